// CHomeEditWnd: the window of the house's furniture placing. While it is open
// the house scene is in edit mode. It lists the furniture of the bag ten at a
// time in two categories (by the upgrade word); a click on one hands it to
// the scene to place. Four tools turn the held piece, move a placed one, put
// everything back and drop the selection; the preview shows the picked
// item's picture and scrolling description, or the furniture the house
// recommends with a button to the item mall.
#pragma once

#include <string>

#include "house/HouseWndBase.h"

class CCtrlTip;

class CHomeEditWnd : public CHouseWndBase {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 207)

 public:
  enum { TOOL_TURN, TOOL_MOVE, TOOL_PUT_ALL_BACK, TOOL_CANCEL, TOOL_COUNT };
  enum { ICONS = 10, MAX_SLOTS = 43 };
  // The own code's types: refresh the list, clear the pick, put all back confirmed.
  enum { TYPE_REFRESH = 9, TYPE_CLEAR_PICK = 10, TYPE_PUT_ALL_BACK = 11 };
  static constexpr int kPanelWidth = 190, kPanelHeight = 545;
  static constexpr int kUpgradeSplit = 100;  // category 1 above, 0 at most
  static constexpr int kRefreshFrames = 50;  // twice as many at half speed
  static constexpr int kAnchorX = 96, kAnchorY = 128;
  static constexpr int kScrollMsPerPixel = 128;
  static constexpr int kPageTextY = 270;
  static constexpr RECT kPreview{35, 321, 35 + 123, 321 + 136};
  static constexpr RECT kDescription{39, 467, 39 + 118, 467 + 64};

  CHomeEditWnd();
  ~CHomeEditWnd() override;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnKeyDown(int high, intptr_t param) override;
  void OnSetPickId(const tagGood* good) override;

  void ShowControls(int flag);
  void UpdatePackView();
  // Whether a bag item shows under the filter.
  static bool PassesFilter(const tagGood& good, int filter);
  // The page counter "page / pages".
  std::string PageText() const;

  int m_nFilter = 1;
  int m_nExpanded = 1;
  int m_nPage = 0;
  int m_nPageCount = 0;
  int m_Slots[MAX_SLOTS] = {};
  int m_nSlotCount = 0;
  WORD m_wRefresh = 0;
  CCtrlRadioGroup* m_pFilter = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pTools[TOOL_COUNT] = {};
  CDoodadEditIcon* m_pIcons[ICONS] = {};
  CCtrlTip* m_pTip = nullptr;
  CCtrlButtonS* m_pMall = nullptr;
  std::string m_strDescription;
  DWORD m_dwDescStart = 0;  // 0: no description drawn

 private:
  void OnTool(int tool);
  // The recommended furniture's picture and text, or none.
  bool Recommendation(int& picture, std::string& text) const;
};
