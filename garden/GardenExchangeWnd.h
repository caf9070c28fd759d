// CGardenExchangeWnd (4462): the garden's small trade window. Page 0 sells
// fruits of the fruit store at the market price, page 1 gives fruits to a
// friend (1-10 a day), page 2 buys seeds with wealth, or with gene points for
// gene plants. The garden items open it with (4462, 1), the page (4462, 7),
// the item (4462, 8) and the deferred focus (4462, 6).
#pragma once

#include "garden/GardenRecords.h"
#include "garden/XmlGardenMgr.h"
#include "gui/CtrlWindowSAuto.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlScroll;
class CChoiceEdit;

class CGardenExchangeWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 289)

 public:
  enum { PAGE_SALE = 0, PAGE_GIFT = 1, PAGE_BUY = 2, PAGE_COUNT = 3 };
  enum : intptr_t { TYPE_FOCUS = 6, TYPE_PAGE = 7, TYPE_DATA = 8, TYPE_CONFIRM_GENE = 9 };
  static constexpr int kSaleMax = 600, kGiftMax = 10, kBuyMax = 600;
  // The panel of a window without its frame pictures.
  static constexpr int kPanelWidth = 300, kPanelHeight = 250;

  CGardenExchangeWnd();
  DECLARE_HELP_FLAG(false)

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  void DoSwitchWnd(int page);
  void DoSetData(intptr_t data);
  void DoConfirmGene();
  void OnConfirm();
  void OnSetNum(bool plus);
  void OnScrollMove(int position);
  void OnPopFriend();
  // Brings the typed quantity into minimum..maximum, writing it back when it
  // had to change.
  void UpdateEditInput();

  int m_nQuantity = 1;
  int m_nMax = 1, m_nMin = 1;
  int m_nUnitPrice = 0;
  WORD m_wItemId = 0;
  CPlantItem m_Plant;
  SPlantKind m_Kind;
  CCtrlButtonS* m_pPlus = nullptr;
  CCtrlButtonS* m_pMinus = nullptr;
  CCtrlButtonS* m_pConfirm = nullptr;
  CCtrlButtonS* m_pFriendButton = nullptr;
  CChoiceEdit* m_pFriend = nullptr;
  CCtrlEdit* m_pQuantity = nullptr;
  CCtrlScroll* m_pBar = nullptr;

 private:
  void InitGeneral();
  void InitSale();
  void InitPresent();
  void InitBuy();
  void SetLimits(int maximum, int barRange);
  void ShowQuantity();
  void DrawPlantPic();
  void CloseLater();
  void CloseNow();
};
