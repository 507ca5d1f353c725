#pragma once
// The outcome of one purchase, handed to the pay callback.
#include <cstdint>
#include <optional>
#include <string>

struct HasBuyProductItem {
  std::optional<std::string> myOrderId;
  int storeCommodityId = 0;
  std::string productId;
  std::string currency;
  std::string money;
  std::string token;
  std::string developPayload;
  std::string googleOrderId;
  int64_t purchaseTime = 0;
  int64_t userId = 0;
  std::optional<std::string> transactionId;
  std::optional<std::string> msg;
};
