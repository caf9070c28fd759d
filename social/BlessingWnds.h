// The festival windows of the NPCs: the blessings, ten to a page, those
// addressed to the player blinking, the next page asked for from the server;
// the pet race vote, ten entries a page, the player's own entries blinking;
// the drifting bottle (sending and reading) and the wish, whose texts go to
// the NPC the window was opened from.
#pragma once

#include <cstdint>
#include <string>

#include "gui/CtrlWindowS.h"
#include "engine/game/HandArgument.h"

class CCtrlButtonS;
class CCtrlMultiEdit;
class CCtrlRadioGroup;

// The alpha of a blinking row at a tick: 255 but for the first half of each
// 768 ms, where it dips to 79 at 192 ms.
int BlinkAlpha(DWORD tick);

class CXmasBlessWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kListX = 30, kListY = 72, kListWidth = 288, kRowHeight = 21, kRowClick = 15;
  static constexpr int kWidth = 350, kHeight = 400;

  ~CXmasBlessWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnClickCloseButton() override;
  // Both page buttons on and the tick noted (a page arrived).
  void Update();
  void EnablePage(bool on);
  // The row of the page under a window point, or -1.
  static int RowAt(int x, int y);

  DWORD m_dwUpdateTick = 0;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pClose = nullptr;
};

class CPetRunWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kListX = 88, kListY = 71, kListWidth = 292, kRowHeight = 23, kRowClick = 16;
  static constexpr int kRowsPerPage = 10, kWidth = 400, kHeight = 340;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnClickCloseButton() override;
  // The entry and page counts of the list shown; page and selection stay.
  void Update();
  // The entry under a window point, or -1.
  int EntryAt(int x, int y) const;

  int m_nList = 4;  // all entries
  int m_nCount = 0;
  int m_nPages = 0;
  int m_nPage = 0;
  int m_nSelected = 0;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pExtra[2] = {};
  CCtrlRadioGroup* m_pGroups = nullptr;
};

class CDrifterSendWnd : public CCtrlWindowS, public IHandArgument {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum { MODE_BOTTLE = 1, MODE_BLESSING = 2 };
  static constexpr int kWidth = 320, kHeight = 150;
  // The mode's explanation: a box of this width at this point, in lines of this height.
  static constexpr int kExplainX = 23, kExplainY = 43, kExplainWidth = 108, kExplainLineHeight = 16;
  // The mode comes from the opening code's type, before the window is created.
  void TakeHandArgument(intptr_t arg) override { m_nMode = static_cast<int>(arg); }
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  // The bytes the edit accepts in a mode: 64, 100, or none.
  static int TextLimit(int mode);

  int m_nMode = 0;
  int32_t m_nNpcId = 0;
  CCtrlMultiEdit* m_pEdit = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
};

class CDrifterRecvWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 0, 138)

 public:
  CDrifterRecvWnd() { ClassValues().bFlag = true; }
  static constexpr UINT kFill = 3083;
  static constexpr int kWidth = 320, kHeight = 150;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  std::string m_strSender = "无名氏";
  CCtrlMultiEdit* m_pEdit = nullptr;
  CCtrlButtonS* m_pButtons[3] = {};
};

class CMakeAWishWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 420, kHeight = 110, kLimit = 42;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  int32_t m_nNpcId = 0;
  CCtrlMultiEdit* m_pEdit = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
};
