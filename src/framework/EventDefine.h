/*
 * Defines event names as compile-time strings, each with the same text as its identifier.
 * EventDispatcher finds listeners by comparing that text, so a sender and a listener meet only if
 * both use exactly the same spelling, odd ones included.
 */
#pragma once
// Event names of the story screens; only kept so the names stay taken.

struct EventDefine {
  static constexpr const char* MainPanleRequire1v1RoomMatch = "MainPanleRequire1v1RoomMatch";
  static constexpr const char* MainPanleReply1v1RoomMatch = "MainPanleReply1v1RoomMatch";
  static constexpr const char* BattlePanelBackEvent = "BattlePanelBackEvent";
  static constexpr const char* CreateUserErrorEvent = "CreateUserErrorEvent";
  static constexpr const char* BattleSettlementEvent = "BattleSettlementEvent";
  static constexpr const char* ClearUIFSMStack_BackToMainUIPanel = "ClearUIFSMStack_BackToMainUIPanel";
  static constexpr const char* UpdateGameMoneyInfo = "UpdateGameMoneyInfo";
  static constexpr const char* UpdateBagItemInfo = "UpdateBagItemInfo";
};
