// The market windows: the list of goods players sell on commission through a
// market NPC (window code 836), one page of the server's list shown six rows
// at a time, searched with one of two texts and paged by number; and the
// purchase (837), how many of the picked goods to buy. The list is the market
// manager's (item pack 23); the windows show it and ask for pages.
#pragma once

#include <string>

#include "gui/CtrlWindowS.h"
#include "engine/game/HandArgument.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlGoodIcon;
class CCtrlScroll;
class CMarketMgr;
struct tagGood;

class CMarketWnd final : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 46)

 public:
  static constexpr int kRows = 6;
  static constexpr int kSearches = 2;
  static constexpr int kMarketPack = 23;
  static constexpr int kMaxPage = 250;  // the page edit takes as many digits as this has

  // The market's NPC is forgotten with the window: the next list takes the
  // NPC the player talks to.
  ~CMarketWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  // Back to the top of the page the server sent, nothing selected.
  void UpdatePage();
  void GoPage(int page);
  void Search(int which);
  // The title: the category's, or the search text's sale list.
  static std::string Title(const CMarketMgr& market);

  CCtrlButtonS* m_pBuy = nullptr;
  CCtrlGoodIcon* m_pRows[kRows] = {};
  const tagGood* m_pSelected = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlEdit* m_pSearchEdits[kSearches] = {};
  CCtrlButtonS* m_pSearchButtons[kSearches] = {};
  CCtrlEdit* m_pPageEdit = nullptr;
  CCtrlButtonS* m_pGo = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
};

class CMarketPopWnd final : public CCtrlWindowS, public IHandArgument {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 47)

 public:
  // The record to buy, as the window code's data (its serial is kept: the
  // list may be replaced while the window is open).
  void TakeHandArgument(intptr_t arg) override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  // The most that may be bought of the record: its stack, 1 for a pet or an
  // amount of 0.
  static int MostOf(const tagGood& good);
  // The edit's count within 1..most (an empty edit counts 0 when allowed).
  int ClampedCount(bool emptyIsZero);
  void OnOk();
  // The picked record in the current list; null once it is gone.
  const tagGood* Picked() const;

  DWORD m_dwSerial = 0;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlEdit* m_pCount = nullptr;
  CCtrlGoodIcon* m_pSlot = nullptr;
};

