#pragma once
// The process-wide user record. The audio code reads the two sound switches.
#include <string>
#include <vector>

struct UserData {
  std::string UserID;
  int KeyNum = 0;
  int DiamondNum = 0;
  int CurSelectBookID = 0;
  int BgMusicIsOn = 1;
  int TonesIsOn = 1;
  int IsFirstEnter = 0;
  int IsFirstLogin = 0;
  int IsSelectFirstBook = 0;
  int IsStartReadBook = 0;
  std::string IdToken;
  std::string UserName;
  int PlatformType = 0;
  std::string JPushId;
  int TicketNum = 0;
  std::vector<int> bookList;
  std::string bookNickName;
};
