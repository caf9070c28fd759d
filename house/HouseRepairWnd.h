// The house windows that work on the furniture lists of the house
// switchboard: the repair window shows the placed furniture, the bag's
// furniture or the recycle bin six at a time with durabilities, repairs the
// picked piece or a whole list with the repair drugs of the bag and links to
// the furniture handbook and its help; the recycle bin shows the pieces worn
// to durability 0 ten at a time and takes them back into the bag. The
// template window is a member of the family without content of its own.
#pragma once

#include "house/HouseWndBase.h"

class CHouseRepairWnd : public CHouseWndBase {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum { ICONS = 6, FUNCS = 3 };
  // The own code's types: the lists changed, the repair drugs were counted.
  enum { TYPE_LISTS = 9, TYPE_DRUGS = 10 };
  enum : WORD { OP_REPAIR = 10, OP_REPAIR_ALL = 13 };
  static constexpr int kPanelWidth = 190, kPanelHeight = 545;
  static constexpr int kDrugFrames = 20;  // the drugs are recounted every 20 frames
  static constexpr int kFxX = -45, kFxY = 80;

  CHouseRepairWnd();

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  const tagGood* FindGoodByInd(DWORD id) override;

  void RepairDoodad();
  void RepairAll();
  void OnFunc(int i);
  void Update();
  // Icon k shows entry page × 6 + k of the current location.
  void ReindexIcons();

  int m_nLocation = 0;
  int m_nPage = 0, m_nPageCount = 0;
  CCtrlRadioGroup* m_pLocations = nullptr;
  CRepairIcon* m_pIcons[ICONS] = {};
  CCtrlButtonS* m_pFuncs[FUNCS] = {};
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlGoodIcon* m_pDrug = nullptr;
  CCtrlButtonS* m_pRepair = nullptr;
  CCtrlButtonS* m_pRepairAll = nullptr;
};

class CHouseRecycleWnd : public CHouseWndBase {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum { ICONS = 10 };
  enum { TYPE_LISTS = 9 };
  enum : WORD { OP_BACK_TO_PACK = 6 };
  static constexpr int kPanelWidth = 190, kPanelHeight = 545;
  static constexpr RECT kPreview{34, 321, 158, 457};

  CHouseRecycleWnd();

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  void OnBackToPkg();
  void OnBackToPkgAll();
  void Update();
  void ReindexIcons();

  int m_nPage = 0, m_nPageCount = 0;
  CRepairIcon* m_pIcons[ICONS] = {};
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pBack = nullptr;
  CCtrlButtonS* m_pBackAll = nullptr;
};

class CHouseTemplateWnd : public CHouseWndBase {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kPanelWidth = 190, kPanelHeight = 545;
  CHouseTemplateWnd() { m_nTabIndex = TAB_TEMPLATE; }
  void OnCreate() override;
};
