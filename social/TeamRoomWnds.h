// The team-room windows: the list of open rooms, eight a page, each with a
// join button; and the room the player is in, with its members, the
// departure countdown, the leader's start, dissolve and remove buttons or a
// member's leave button, and a collapse button that slides it off screen.
#pragma once

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;

class CTeamRoomWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kRowsPerPage = 8;
  static constexpr int kWidth = 380, kHeight = 300;
  static constexpr int kFirstRowY = 58, kRowHeight = 26, kJoinX = 316;

  // The page count is taken from the room list as it stands now.
  CTeamRoomWnd();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  int m_nPage = 0;
  int m_nPageCount = 0;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pJoin[kRowsPerPage] = {};
};

class CTeamMemberWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(10, 100, 0)

 public:
  static constexpr int kRemoveButtons = 10;
  static constexpr int kWidth = 300, kHeight = 320;
  static constexpr int kFirstRowY = 70, kRowHeight = 22;
  static constexpr int kHomeX = 10, kHomeY = 100, kAwayX = -150;
  static constexpr int kFoldX = 152;

  CTeamMemberWnd();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // The seconds left before departure (never below 0).
  int SecondsLeft() const;

  bool m_bLeader = false;
  DWORD m_dwStartTick = 0;
  int m_nCountdown = 0;
  CCtrlButtonS* m_pCollapse = nullptr;
  CCtrlButtonS* m_pExpand = nullptr;
  CCtrlButtonS* m_pStart = nullptr;
  CCtrlButtonS* m_pDissolve = nullptr;
  CCtrlButtonS* m_pLeave = nullptr;
  CCtrlButtonS* m_pRemove[kRemoveButtons] = {};
};
