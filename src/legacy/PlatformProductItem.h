#pragma once
// One product of the store's list, as the host reported it.
#include <string>

struct PlatformProductItem {
  std::string productID;
  std::string currency;
  std::string price;
  std::string unitPrice;
};
