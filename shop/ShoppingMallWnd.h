// CShoppingMallWnd (876): the item mall. Tabs of goods types and sub-types,
// a shelf of ten goods a page, five featured goods, the look preview with the
// name under it, the player's gold and second currency, and three ranking
// lists of mall spenders. The model is CTradeHelper; goods go into the basket
// from the shelves and the basket is confirmed in the purchase window (917).
// CShoppingGiftWnd (919): asks for the receiver and the message of a gift
// when the server wants them.
#pragma once

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlGoodShelf;
class CCtrlHotItem;
class CCtrlMultiEdit;
class CCtrlRadioGroup;

class CShoppingMallWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 790, kHeight = 590;
  static constexpr int kShelves = 10, kFeatured = 5, kTypes = 9;
  static constexpr DWORD kRequestLock = 1000;  // ms the tabs stay locked after a request
  static constexpr int kRankX0 = 65, kRankX1 = 187, kRankY = 410, kRankStep = 19;

  CShoppingMallWnd();
  ~CShoppingMallWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnLeftButtonDClick(int x, int y) override;
  bool OnMouseEnterChild(CControl* child) override;
  void OnClickCloseButton() override;
  void Update();
  void DrawRank();

  int m_nDirection = 4;
  CCtrlButtonS* m_pPrevPage = nullptr;
  CCtrlButtonS* m_pNextPage = nullptr;
  CCtrlRadioGroup* m_pTypes = nullptr;
  CCtrlRadioGroup* m_pSubTypes = nullptr;
  CCtrlGoodShelf* m_pShelves[kShelves] = {};
  CCtrlHotItem* m_pFeatured[kFeatured] = {};
  CCtrlRadioGroup* m_pPreviewModes = nullptr;
  CCtrlEdit* m_pName = nullptr;
  CCtrlButtonS* m_pResetPreview = nullptr;
  CCtrlButtonS* m_pTurnLeft = nullptr;
  CCtrlButtonS* m_pTurnRight = nullptr;
  CCtrlButtonS* m_pHelp = nullptr;
  CCtrlButtonS* m_pToggle = nullptr;
  CCtrlRadioGroup* m_pRankTabs = nullptr;
  CCtrlButtonS* m_pRankRules = nullptr;

 private:
  void ChooseType(int type, int index);
  void TurnPage(int step);
  void LockTabs(bool locked);
};

class CShoppingGiftWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 460, kHeight = 580;
  static constexpr int kReceiverMax = 16, kMessageMax = 128;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  ~CShoppingGiftWnd() override;

  CCtrlEdit* m_pReceiver = nullptr;
  CCtrlMultiEdit* m_pMessage = nullptr;
  CCtrlButtonS* m_pSend = nullptr;
};
