#pragma once
#include <map>
#include <memory>
#include <string>

#include "framework/CSingleton.h"

// Holder of purchase records, made at start-up with an empty map that nothing reads.
class PurchaseRecordManager : public CSingleton<PurchaseRecordManager> {
 public:
  void Init() override;
  const std::map<std::string, std::string>* records() const { return mPurchaseRecordDic.get(); }

  const std::string SecretsPurchaseFlag = "SrcretsPurchaseRecordInfo";

 private:
  std::unique_ptr<std::map<std::string, std::string>> mPurchaseRecordDic;
};
