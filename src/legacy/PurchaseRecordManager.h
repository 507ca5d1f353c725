#pragma once
#include <map>
#include <memory>
#include <string>

#include "framework/CSingleton.h"

class PurchaseRecordManager : public CSingleton<PurchaseRecordManager> {
 public:
  void Init() override;
  const std::map<std::string, std::string>* records() const { return records_.get(); }

 private:
  std::unique_ptr<std::map<std::string, std::string>> records_;
};
