// The love tree windows: the tree of one bonded partner with its gauges,
// weather, condition and the care operations (a press picks an operation by
// its area, the release sends it); the supply purchase with its caps and
// prices; and the care window (pruning, the gardener's consignment, felling).
#pragma once

#include <string>

#include "gui/CtrlWindowS.h"
#include "controls/VTextLink.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlMultiEdit;
class CLoveTreeData;
class CLoverData;

// The operations of request 1098.
enum ETreeOperation {
  TREE_BUY = 0, TREE_PRUNE = 1, TREE_CONSIGN = 2, TREE_CANCEL_CONSIGN = 3, TREE_FELL = 4,
  TREE_WATER = 5, TREE_FERTILISE = 6, TREE_INSECTS = 7, TREE_PICK = 8,
};

class CLoveTreeWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 330, kHeight = 380;
  static constexpr DWORD kReplyMs = 3000;
  static constexpr float kDryRatio = 0.15f;

  // Shows the first partner after slot 1 and starts on that tree's page.
  CLoveTreeWnd();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnClickCloseButton() override;

  // On to the next slot with a partner (after 1: 2, 3, 1); the own record
  // takes that tree's id. 1 when it is a love tree (page 1), else 0.
  int CirculateLover();
  // The tree of the slot shown, or null.
  CLoveTreeData* Tree() const;
  // The operation whose area of the page holds the point, or -1.
  static int OperationAt(int page, int x, int y);
  // The line about the tree's water.
  static std::string WaterLine(int water, int need, int overWatering);
  // Filled segments of a 12-segment gauge.
  static int GaugeSegments(int value, int maximum);
  void ToggleDisasterBox();

  int m_nSlot = 1;
  int m_nStartPage = 0;
  int m_nPending = -1;
  bool m_bWaiting = false;
  DWORD m_dwSendTick = 0;
  CCtrlMultiEdit* m_pDisasterBox = nullptr;
  CCtrlButtonS* m_pDisaster = nullptr;
  CCtrlButtonS* m_pNextLover = nullptr;
  CCtrlButtonS* m_pSupplies = nullptr;
  CCtrlButtonS* m_pCare = nullptr;
};

class CLoveTreeStockWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum { WATER, FERTILISER, INSECTICIDE, SUPPLIES };
  static constexpr int kCaps[SUPPLIES] = {150, 30, 900};
  static constexpr int kUnits[SUPPLIES] = {20, 325, 50};
  static constexpr int kWidth = 330, kHeight = 180;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  // The whole part of count × unit × index, saturated at the int range.
  static double Price(int count, int unit, float index);
  // Checks the caps and sends the order; false when refused.
  bool OnOk();

  CCtrlEdit* m_pEdits[SUPPLIES] = {};
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
};

class CLoveTreeConsignWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum { LINK_PRUNE = 1, LINK_GARDENER = 2, LINK_FELL = 3, LINK_CONSIGN = 4, LINK_CANCEL = 5 };
  static constexpr int kWidth = 340, kHeight = 420;
  static constexpr double kDailyFee = 130000;

  CLoveTreeConsignWnd();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnClickCloseButton() override;
  // The tree whose id the own record holds, or null.
  CLoveTreeData* SelectedTree() const;
  // Days × 130,000 × index, whole part, saturated.
  static double ConsignFee(int days, float index);
  void OnLink(int id);

  CVTextLink m_Links;
  CCtrlEdit* m_pDays = nullptr;
};
