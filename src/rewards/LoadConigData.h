#pragma once
// Where every reward lookup finds the configuration manager the first game state made.
#include <memory>

#include "rewards/LoadConigDataMrg.h"

class LoadConigData {
 public:
  static LoadConigData& Intance();
  std::shared_ptr<LoadConigDataMrg> loadConigDataMrg;
};
