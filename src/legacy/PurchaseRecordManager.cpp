/*
 * Creates the empty record map; records() returns null until Init has run.
 */
#include "legacy/PurchaseRecordManager.h"

void PurchaseRecordManager::Init() {
  CSingleton::Init();
  mPurchaseRecordDic = std::make_unique<std::map<std::string, std::string>>();
}
