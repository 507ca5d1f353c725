/*
 * Creates the shared holder on first use; its manager pointer starts empty.
 */
#include "rewards/LoadConigData.h"

LoadConigData& LoadConigData::Intance() {
  static const std::unique_ptr<LoadConigData> instance = std::make_unique<LoadConigData>();
  return *instance;
}
