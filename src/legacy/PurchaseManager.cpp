/*
 * Turns the host's store messages into product records and purchase outcomes. The constructor ties
 * five message names to methods; ReturnProductList fills the product list and map, from which
 * BuyProductSucc later takes currency and price. Shop prices and commodity ids come from
 * elsewhere, the last shop reply held by UserDataManager. An outcome goes to mPayCallBack, so that
 * and mOrderId must be set before the host answers.
 */
#include "legacy/PurchaseManager.h"

#include "engine/GameObject.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/GameDataMgr.h"
#include "framework/LOG.h"
#include "framework/UserDataManager.h"
#include "legacy/StoryReplyRecords.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<PurchaseManager>("PurchaseManager"); });

// Runs one step past the end to emit the last field. Empty fields are kept, so "a##b" gives three,
// and an empty string gives one; the result therefore has at least one element.
std::vector<std::string> SplitAt(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == sep) {
      out.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

// The shop lists of the story app's last shop reply, or nothing.
const ShopListCont* ShopLists() {
  const auto& shop = UserDataManager::Instance().shopList;
  return shop && shop->data ? shop->data.get() : nullptr;
}

// Walks the key, diamond and package lists in that order until `visit` answers true.
template <class F>
void ForEachShopItem(const ShopListCont& lists, bool withTickets, F visit) {
  // Tickets, when wanted, come third, before the packages; otherwise a null pointer takes their
  // place and is skipped, as is a list that is not set.
  for (const auto* list : {&lists.bkeyarr, &lists.diamondarr, withTickets ? &lists.ticketarr : nullptr}) {
    if (!list || !*list) continue;
    for (const auto& item : **list)
      if (visit(item.productName, item.price, item.id, item.pricetype)) return;
  }
  if (!lists.packagearr) return;
  for (const auto& item : *lists.packagearr)
    if (visit(item.productName, item.price, item.id, item.pricetype)) return;
}
}  // namespace

PurchaseManager::PurchaseManager() {
  RegisterMessage("ReturnProductList", [this](const std::string& m) { ReturnProductList(m); });
  RegisterMessage("GetProductListFail", [this](const std::string& m) { GetProductListFail(m); });
  RegisterMessage("BuyProductSucc", [this](const std::string& m) { BuyProductSucc(m); });
  RegisterMessage("BuyProductFail", [this](const std::string& m) { BuyProductFail(m); });
  RegisterMessage("PurchseLog", [this](const std::string& m) { PurchseLog(m); });
}

void PurchaseManager::OnCreate() {
  // The first live instance keeps the handle; a second one does not replace it.
  if (!_PurchaseManager.alive()) _PurchaseManager = engine::Handle<PurchaseManager>(this);
  engine::Object::DontDestroyOnLoad(gameObject());
}

void PurchaseManager::OnDestroy() {
  // Only the registered instance clears the handle, so destroying a duplicate leaves the live one
  // reachable.
  if (_PurchaseManager.get() == this) _PurchaseManager.reset();
}

PurchaseManager* PurchaseManager::Instance() {
  if (_PurchaseManager.alive()) return _PurchaseManager.get();
  engine::GameObject* go = engine::GameObject::Create("PurchaseManager");
  PurchaseManager* pm = go->AddComponent<PurchaseManager>();
  _PurchaseManager = engine::Handle<PurchaseManager>(pm);
  return pm;
}

std::string PurchaseManager::NeedRequestProductListStr() {
  const ShopListCont* lists = ShopLists();
  // A list once built is reused even if the shop reply changes, until RequestProductListStr is
  // emptied. Without shop lists the empty string is returned and a later call tries again.
  if (!RequestProductListStr.empty() || !lists) return RequestProductListStr;
  std::string ids;
  // Tickets are bought with in-game currency, never through the store.
  ForEachShopItem(*lists, false, [&](const std::string& name, const std::string&, int, int pricetype) {
    // Each name is followed by a comma, the last one too: products a and b give "a,b,". Returning
    // false keeps the walk going.
    if (pricetype == 0) ids += name + ",";
    return false;
  });
  RequestProductListStr = ids;
  LOG::Info("--需要请求的商品ID列表-->" + ids);
  return ids;
}

void PurchaseManager::ToRequestProductList() { RequestProductListStr = NeedRequestProductListStr(); }

// Gives the price of the first item with this name, tickets included, or an empty string.
std::string PurchaseManager::CheckPriceByProduct(const std::string& vProductName) const {
  std::string price;
  if (const ShopListCont* lists = ShopLists()) {
    ForEachShopItem(*lists, true, [&](const std::string& name, const std::string& p, int, int) {
      if (name != vProductName) return false;
      price = p;
      return true;
    });
  }
  return price;
}

// Works like CheckPriceByProduct but yields the item's id; 0 means that no item matched.
int PurchaseManager::GetStoreCommodityByProductId(const std::string& vProductId) const {
  int found = 0;
  if (const ShopListCont* lists = ShopLists()) {
    ForEachShopItem(*lists, true, [&](const std::string& name, const std::string&, int id, int) {
      if (name != vProductId) return false;
      found = id;
      return true;
    });
  }
  return found;
}

// The pointer leads into PlatformProductDic and dangles once ReturnProductList clears the map, so
// it should not be kept.
const PlatformProductItem* PurchaseManager::GetProductInfo(const std::string& vProdectID) const {
  auto it = PlatformProductDic.find(vProdectID);
  return it == PlatformProductDic.end() ? nullptr : &it->second;
}

std::string PurchaseManager::GetPricesByCountry(const std::string& vProdectID) const {
  const PlatformProductItem* item = GetProductInfo(vProdectID);
  return item ? item->unitPrice : std::string();
}

// Not a mere query: a true answer also records the time, so call it once per attempt. After a
// purchase at 1000, 1001 is refused and 1002 accepted; a refusal leaves the recorded time alone.
bool PurchaseManager::CheckCanBuy() {
  const int now = GameDataMgr::HasInstance() ? GameDataMgr::Instance()->GetCurrentUTCTime() : 0;
  // Widened: a clock far from the last purchase must not overflow the difference.
  if (static_cast<int64_t>(now) - CurServerTime < _buyIntervalTime) return false;
  CurServerTime = now;
  return true;
}

// Replaces the earlier list. Rows are separated by '#' and fields by '^', as in
// "p1^USD^0.99^$0.99". Rows with fewer than four fields are dropped, including the empty one after
// a trailing '#', and HasProductList turns true only if a row was kept.
void PurchaseManager::ReturnProductList(const std::string& msg) {
  LOG::Info("--ReturnProductList--->" + msg);
  HasProductList = false;
  PlatformProductList.clear();
  PlatformProductDic.clear();
  for (const auto& row : SplitAt(msg, '#')) {
    auto f = SplitAt(row, '^');
    if (f.size() < 4) continue;
    PlatformProductItem item{f[0], f[1], f[2], f[3]};
    PlatformProductList.push_back(item);
    // For a repeated id the map keeps the first row, while the list holds them all.
    PlatformProductDic.emplace(item.productID, item);
    HasProductList = true;
    LOG::Info("==>item.productId:" + item.productID + " item.currency:" + item.currency + " item.price:" + item.price +
              " item.unitPrice:" + item.unitPrice);
  }
}

void PurchaseManager::GetProductListFail(const std::string& msg) { LOG::Info("===失败===GetProductListFail====>" + msg); }

void PurchaseManager::BuyProductSucc(const std::string& msg) {
  auto f = SplitAt(msg, '#');
  // The purchase token is a credential of the player's store account: the log shows its length.
  std::string logged = f.size() >= 2 ? f[0] + "#<token of " + std::to_string(f[1].size()) + " characters>" : msg;
  for (size_t i = 2; i < f.size(); ++i) logged += "#" + f[i];
  LOG::Info("=== 购买成功 ===ReturnInfo====>" + logged);
  if (f.size() < 3) return;
  HasBuyProductItem item;
  item.myOrderId = mOrderId;
  item.productId = f[0];
  item.token = f[1];
  item.transactionId = f[2];
  // The outcome is delivered even for a product missing from the map; currency, money and
  // commodity id then stay as constructed.
  if (const PlatformProductItem* product = GetProductInfo(item.productId)) {
    item.currency = product->currency;
    item.money = product->price;
    item.storeCommodityId = GetStoreCommodityByProductId(item.productId);
  }
  // Lowered before the callback runs, so that a callback reaching
  // BuySuccSendServerDataReturnHandler can raise it again.
  BuySuccSendServerReturn = false;
  if (mPayCallBack) {
    // The member is emptied before the call because the callback may start another purchase and
    // install a new one, which clearing afterwards would wipe out. The explicit null is needed
    // since a moved-from std::function has no specified content.
    auto callback = std::move(mPayCallBack);
    mPayCallBack = nullptr;
    callback(true, item);
  }
}

void PurchaseManager::BuyProductFail(const std::string& msg) {
  LOG::Info("===失败===FailInfo====>" + msg);
  if (!mPayCallBack) return;
  HasBuyProductItem item;
  item.myOrderId = mOrderId;
  item.msg = msg;
  auto callback = std::move(mPayCallBack);
  mPayCallBack = nullptr;
  callback(false, item);
}

void PurchaseManager::PurchseLog(const std::string& msg) { LOG::Info("===Purchase LogInfo====>" + msg); }
