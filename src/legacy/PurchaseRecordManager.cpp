#include "legacy/PurchaseRecordManager.h"

void PurchaseRecordManager::Init() {
  CSingleton::Init();
  records_ = std::make_unique<std::map<std::string, std::string>>();
}
