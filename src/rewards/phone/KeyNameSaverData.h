#pragma once
// Key table of the phone-prize event: the reward scenes its rows come from, the plain saved
// counters (ints, 0 until first written) and the daily cap on advertisements for a wheel chance.
struct KeyNameSaverData {
  static constexpr const char* sign_in = "lottery_wheel_sign_in_1";
  static constexpr const char* lottery_wheel_70_less = "lottery_wheel_70_less_1";
  static constexpr const char* lottery_wheel_70_greater = "lottery_wheel_70_greater_1";
  static constexpr const char* lottery_wheel_task_3 = "lottery_wheel_task_1";
  static constexpr const char* Had_lottery_All = "Had_lottery_All";
  static constexpr const char* Had_WathTV_All = "Had_WathTV_All";
  static constexpr int ShowAdsMaxNumber = 20;
  static constexpr const char* LastDay = "LastDay";
  static constexpr const char* HadSignDay = "HadSignDay";
  static constexpr const char* ToDayHadSign = "ToDayHadSign";
  static constexpr const char* AllgiftFragment = "AllgiftFragment";
  static constexpr const char* AllphoneFragment = "AllphoneFragment";
  static constexpr const char* LotteryNumber = "LotteryNumber";
  static constexpr const char* Arewd1Btn_CanOpen = "Arewd1Btn_CanOpen";
  static constexpr const char* Arewd2Btn_CanOpen = "Arewd2Btn_CanOpen";
};
