#pragma once
// Where the phone-prize page and its pop-ups are kept in the built-in resource store, and the
// drawing layer every pop-up opens on (the page itself opens on layer 0).
struct UIPathName {
  static constexpr int PhoneUIModleLayOut = 1;
  static constexpr const char* PhoneSign = "Phone/PhoneUIPrefab/PhoneSign";
  static constexpr const char* PhoneReward = "Phone/PhoneUIPrefab/PhoneReward";
  static constexpr const char* PhoneEmaile = "Phone/PhoneUIPrefab/PhoneEmaile";
  static constexpr const char* PhoneUIFrom = "Phone/PhoneUIPrefab/PhoneUIFrom";
  static constexpr const char* PhoneTost = "Phone/PhoneUIPrefab/PhoneTost";
};
