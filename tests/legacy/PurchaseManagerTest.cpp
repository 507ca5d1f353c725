/*
 * Feeds the purchase manager the text messages a host would send and checks the product list, the
 * pay callback and the lookups built on them. Rows and purchase fields are separated by "#", the
 * fields within a product row by "^". The manager is a singleton on its own game object, while the
 * shop items it asks for come from UserDataManager. Later tests cover the request string, the
 * pause between purchases and the running numbers.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "framework/GameDataMgr.h"
#include "framework/UserDataManager.h"
#include "legacy/PurchaseManager.h"
#include "legacy/StoryReplyRecords.h"
#include "support/EngineFixture.h"

namespace {

class PurchaseManagerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pm = PurchaseManager::Instance();
  }
  void TearDown() override {
    // UserDataManager is not recreated per test. A shop reply left here would break the check that
    // needs no reply to have arrived.
    UserDataManager::Instance().shopList.reset();
    EngineTest::TearDown();
  }
  std::vector<std::string> LogTexts() {
    std::vector<std::string> out;
    for (const auto& e : engine::Logger::Get().Recent()) out.push_back(e.text);
    return out;
  }
  PurchaseManager* pm = nullptr;
};

TEST_F(PurchaseManagerTest, IsItsOwnObjectNamedForTheHostMessages) {
  EXPECT_EQ(pm->gameObject()->name(), "PurchaseManager");
  EXPECT_EQ(PurchaseManager::Instance(), pm);
  // The return value tells whether the name is a known message: an unknown one is refused with
  // false.
  EXPECT_TRUE(pm->ReceiveHostMessage("ReturnProductList", "a^USD^1^1"));
  EXPECT_FALSE(pm->ReceiveHostMessage("Unknown", ""));
}

TEST_F(PurchaseManagerTest, ProductListRowsNeedFourFields) {
  struct Case {
    const char* message;
    std::vector<std::string> ids;
  };
  // A row with fewer than four fields is dropped without harm to its neighbours, and fields beyond
  // the fourth are ignored. In the first case p2 has three fields, so only p1 remains.
  const Case cases[] = {
      {"p1^USD^0.99^0.99#p2^USD^1.99", {"p1"}},
      {"p1^USD^0.99^0.99^extra#p2^EUR^1.99^1.89", {"p1", "p2"}},
      {"", {}},
      {"p1^USD^0.99", {}},
      {"p1^USD^0.99^0.99#p1^USD^5^5", {"p1", "p1"}},  // the list keeps both, the map the first
  };
  for (const auto& c : cases) {
    pm->ReturnProductList(c.message);
    std::vector<std::string> ids;
    for (const auto& p : pm->PlatformProductList) ids.push_back(p.productID);
    EXPECT_EQ(ids, c.ids) << c.message;
    // The flag follows the latest message: a list without a usable row sets it back to false, even
    // after a good one.
    EXPECT_EQ(pm->HasProductList, !c.ids.empty()) << c.message;
  }
  // The last message gave p1 twice, at 0.99 and at 5, and the lookup returns the first.
  EXPECT_EQ(pm->GetProductInfo("p1")->price, "0.99");
  EXPECT_EQ(pm->GetPricesByCountry("p1"), "0.99");
  EXPECT_EQ(pm->GetPricesByCountry("nope"), "");
}

TEST_F(PurchaseManagerTest, ASuccessNeedsThreeFieldsAndCallsThePayCallbackOnce) {
  // The list has to be there first, because the purchase takes its currency and amount from it.
  // The amount is the third field, 0.99, and not the fourth, 0.89.
  pm->ReturnProductList("p1^USD^0.99^0.89");
  int calls = 0;
  HasBuyProductItem got;
  pm->mOrderId = "order-7";
  pm->mPayCallBack = [&](bool ok, const HasBuyProductItem& item) {
    ++calls;
    EXPECT_TRUE(ok);
    got = item;
  };
  pm->BuySuccSendServerReturn = true;
  // Two fields are too few. The message is ignored, and both the callback and the flag stay as
  // they were for a proper message.
  pm->BuyProductSucc("p1#tok");
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(pm->BuySuccSendServerReturn);
  pm->BuyProductSucc("p1#secret-token-123#tx#extra");
  // The callback was used up by the message before, so this one calls nothing and "tx" remains the
  // recorded transaction.
  pm->BuyProductSucc("p1#secret-token-123#tx2");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(got.transactionId, "tx");
  EXPECT_EQ(got.token, "secret-token-123");
  EXPECT_EQ(got.myOrderId, "order-7");
  EXPECT_EQ(got.currency, "USD");
  EXPECT_EQ(got.money, "0.99");
  EXPECT_FALSE(pm->BuySuccSendServerReturn);
  // The token goes to the callback but must not show up in any log line.
  for (const auto& line : LogTexts()) EXPECT_EQ(line.find("secret-token"), std::string::npos) << line;
}

TEST_F(PurchaseManagerTest, AFailureReachesThePayCallbackWithItsText) {
  int calls = 0;
  pm->mOrderId = "o";
  pm->mPayCallBack = [&](bool ok, const HasBuyProductItem& item) {
    ++calls;
    EXPECT_FALSE(ok);
    EXPECT_EQ(item.msg, "card declined");
    EXPECT_EQ(item.myOrderId, "o");
  };
  pm->ReceiveHostMessage("BuyProductFail", "card declined");
  // A failure uses up the callback just as a success does, so the second message reaches nobody.
  pm->ReceiveHostMessage("BuyProductFail", "again");
  EXPECT_EQ(calls, 1);
}

TEST_F(PurchaseManagerTest, TheRequestListComesFromTheShopsStoreItems) {
  EXPECT_EQ(pm->NeedRequestProductListStr(), "");  // no shop reply yet
  auto shop = std::make_shared<HttpInfoReturn<ShopListCont>>();
  shop->data = std::make_shared<ShopListCont>();
  ShopItemInfo key{};
  key.productName = "keys10";
  key.id = 3;
  key.price = "0.99";
  // A copy of the key, so it differs in name alone. Even so, the ticket list is left out of the
  // request string, although the lookup by product finds ticket1.
  ShopItemInfo ticket = key;
  ticket.productName = "ticket1";
  ShopItemInfo gems = key;
  gems.productName = "gems";
  // The gems have a price type other than the 0 of the key, and they do not appear in the request.
  gems.pricetype = 1;
  PackageItemInfo pack{};
  pack.productName = "pack";
  pack.id = 8;
  shop->data->bkeyarr = std::vector<ShopItemInfo>{key};
  shop->data->diamondarr = std::vector<ShopItemInfo>{gems};
  shop->data->ticketarr = std::vector<ShopItemInfo>{ticket};
  shop->data->packagearr = std::vector<PackageItemInfo>{pack};
  UserDataManager::Instance().shopList = shop;
  EXPECT_EQ(pm->NeedRequestProductListStr(), "keys10,pack,");
  EXPECT_EQ(pm->NeedRequestProductListStr(), "keys10,pack,");  // cached
  EXPECT_EQ(pm->CheckPriceByProduct("keys10"), "0.99");
  EXPECT_EQ(pm->GetStoreCommodityByProductId("pack"), 8);
  EXPECT_EQ(pm->GetStoreCommodityByProductId("ticket1"), 3);
  // A product that is in none of the lists gives 0, so 0 cannot be told apart from an item whose
  // id is 0.
  EXPECT_EQ(pm->GetStoreCommodityByProductId("none"), 0);
}

TEST_F(PurchaseManagerTest, PurchasesAreAtLeastTwoSecondsApart) {
  GameDataMgr::CreateInstance();
  EXPECT_TRUE(pm->CheckCanBuy());
  EXPECT_FALSE(pm->CheckCanBuy());
  Frames(60);
  EXPECT_FALSE(pm->CheckCanBuy());
  // That makes 121 frames since the purchase, just over two seconds at 60 per second. Only 61 have
  // passed since the last refusal, so a refused attempt does not restart the wait.
  Frames(61);
  EXPECT_TRUE(pm->CheckCanBuy());
  GameDataMgr::DestroyInstance();
}

TEST_F(PurchaseManagerTest, ReceiptAndOrderNumbersCountUpFromOne) {
  EXPECT_EQ(pm->BuyProdectReceiptIndex(), 1);
  EXPECT_EQ(pm->BuyProdectReceiptIndex(), 2);
  // Passing a number sets what the next call returns, here 10. Order numbers have their own
  // counter and still begin at 1.
  pm->BuyProdectReceiptIndex(10);
  EXPECT_EQ(pm->BuyProdectReceiptIndex(), 10);
  EXPECT_EQ(pm->GetMyOrderId(), 1);
  EXPECT_EQ(pm->GetMyOrderId(), 2);
}

}  // namespace
