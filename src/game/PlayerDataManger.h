#pragma once
// The player's global data. Only the debug flag lives here for now; the first game state replaces
// it with the host's answer, so until then every debug line is shown.

class PlayerDataManger {
 public:
  // Made on first read and kept for the life of the app; never missing.
  static PlayerDataManger& Instance();

  bool isDebug = true;
};
