#pragma once
// Receiving end of the story app's store: the host reports the product list and each purchase's
// outcome as text messages to the object "PurchaseManager". Nothing here unlocks anything in the
// game; it only turns the messages into records and hands an outcome to the pay callback.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/HostMessageReceiver.h"
#include "legacy/HasBuyProductItem.h"
#include "legacy/PlatformProductItem.h"

class PurchaseManager : public host::HostMessageReceiver {
 public:
  using PayCallBack = std::function<void(bool, const HasBuyProductItem&)>;

  PurchaseManager();
  void OnCreate() override;
  void OnDestroy() override;

  // The live manager, made on an object of its own on first use.
  static PurchaseManager* Instance();

  int BuyProdectReceiptIndex() { return _buyProductReceiptIndex++; }
  void BuyProdectReceiptIndex(int v) { _buyProductReceiptIndex = v; }
  int GetMyOrderId() { return _myOrderId++; }

  std::string NeedRequestProductListStr();
  void ToRequestProductList();
  std::string CheckPriceByProduct(const std::string& vProductName) const;
  int GetStoreCommodityByProductId(const std::string& vProductId) const;
  const PlatformProductItem* GetProductInfo(const std::string& vProdectID) const;
  std::string GetPricesByCountry(const std::string& vProdectID) const;
  bool CheckCanBuy();
  void BuySuccSendServerDataReturnHandler() { BuySuccSendServerReturn = true; }
  void DoSaveTokenInClient(const std::string&, const HasBuyProductItem&) {}
  void DoRemoveTokenInClient(const std::string&) {}

  // Host messages.
  void ReturnProductList(const std::string& msg);
  void GetProductListFail(const std::string& msg);
  void BuyProductSucc(const std::string& msg);
  void BuyProductFail(const std::string& msg);
  void PurchseLog(const std::string& msg);

  std::string RequestProductListStr;
  bool HasToReqProductListInLoading = false;
  bool HasProductList = false;
  bool BuySuccSendServerReturn = false;
  bool hasSendUnVerifyTokenToServer = false;
  int CurServerTime = 0;
  int CurSendServerOrderId = -1;
  std::vector<PlatformProductItem> PlatformProductList;
  std::map<std::string, PlatformProductItem> PlatformProductDic;
  std::map<std::string, HasBuyProductItem> HasBuySuccProductDic;
  PayCallBack mPayCallBack;
  std::string mOrderId;

 private:
  static inline engine::Handle<PurchaseManager> _PurchaseManager;
  int _myOrderId = 1;
  int _buyProductReceiptIndex = 1;
  int _buyIntervalTime = 2;
};
