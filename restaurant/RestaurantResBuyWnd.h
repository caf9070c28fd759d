// CRestaurantResBuyWnd ("采购"): where the owner stocks the own restaurant,
// on three pages: materials bought with food coupons, garden fruits imported
// into the restaurant's store, and the five kitchenware offers the server
// refreshes four times a day or on request for point coupons. Pages 0 and 1
// list their goods nine rows at a time, each shown row with a quantity field
// and a slider; the quantities are kept per page by list row.
#pragma once

#include <map>

#include "controls/ListGrid.h"
#include "restaurant/RestaurantContainer.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlRadioGroup;
class CCtrlScroll;
class CChoiceEdit;
class CRestaurantGoodCtrl;
struct CRestaurantGoodEntry;

class CRestaurantResBuyWnd : public CRestaurantContainer {
  DECLARE_TAG_CLASS()

 public:
  enum { PAGE_STUFF = 0, PAGE_GARDEN = 1, PAGE_KITCHENWARE = 2, ROWS = 9, OFFERS = 5 };
  enum { REFRESH_NORMAL = 0, REFRESH_SENIOR = 1 };
  static constexpr int kMaxQuantity = 9999;
  static constexpr DWORD kRefreshGapMs = 1000;

  CRestaurantResBuyWnd() { m_nPageCount = 3; }
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnWheel(int16_t value) override;
  bool OnMouseMove(int x, int y) override;
  void OnDraw() override;

  // Reads the nine fields into the page's quantities (clamped to 0-9999) and
  // the total of page 0; run every frame the list is drawn.
  void UpdateEditInput();
  void OnScrollMove(int position);
  void OnScrollSetNum(int row);
  void QuickSetAllNum();
  void OnConfirmBuy();
  void OnConfirmImport();
  void OnClearInput();
  void OnPopLevel();
  void OnSetLevel(int index);
  // The offers arrived (the 12-byte header of the list message).
  void OnBuyKicthenwareUpdate(const BYTE* header);
  void OnSendBuyKicthenware(int index);
  void OnUpdate() { Refresh(REFRESH_NORMAL); }
  void OnSeniorUpdate() { Refresh(REFRESH_SENIOR); }
  void OnBuyKicthenwareHintConfirm(int mode);
  void OnBuyKicthenwareRefreshConfirm(int mode);
  void OnBuySwitchPage(int page);

  // Seconds from a server time to the next of 0, 6, 12 and 18 o'clock.
  static DWORD SecondsToNextRefresh(DWORD serverTime);

  // ---- what tests and drawing read
  const std::map<int, WORD>& Quantities(int page) const { return m_Quantities[page == PAGE_GARDEN ? 1 : 0]; }
  int GetTotal() const { return m_nTotal; }
  DWORD GetTotalColour() const { return m_dwTotalColour; }
  int GetListTop() const { return m_nListTop; }
  int GetSelRow() const { return m_nSelRow; }
  int GetHoverRow() const { return m_nHoverRow; }
  bool IsListPresent() const { return m_bListPresent != 0; }
  DWORD GetCountdown() const { return m_dwCountdown; }
  CCtrlEdit* QuantityField(int row) const { return row >= 0 && row < ROWS ? m_pFields[row] : nullptr; }
  CCtrlScroll* Slider(int row) const { return row >= 0 && row < ROWS ? m_pSliders[row] : nullptr; }
  CCtrlScroll* ListBar() const { return m_pListBar; }
  CCtrlRadioGroup* PageGroup() const { return m_pPages; }
  CCtrlButtonS* BuyButton() const { return m_pBuy; }
  CCtrlButtonS* ImportButton() const { return m_pImport; }
  CCtrlButtonS* FillButton() const { return m_pFillAll; }
  CCtrlButtonS* StorageButton() const { return m_pStorage; }
  CCtrlButtonS* RefreshButton() const { return m_pRefresh; }
  CCtrlButtonS* SeniorRefreshButton() const { return m_pSeniorRefresh; }
  CChoiceEdit* LevelField() const { return m_pLevel; }
  CCtrlEdit* CouponsField() const { return m_pCouponsField; }
  CRestaurantGoodCtrl* Offer(int i) const { return i >= 0 && i < OFFERS ? m_pOffers[i] : nullptr; }

 private:
  const std::vector<CRestaurantGoodEntry>& PageList() const;
  std::map<int, WORD>& PageQuantities() { return m_Quantities[m_nPage == PAGE_GARDEN ? 1 : 0]; }
  void ForgetControls();
  void CreatePublic();
  void InitBuyStuff();
  void InitBuyGarden();
  void InitBuyKitchenware();
  void InitList();
  // Shows q in row i's field and slider.
  void ShowQuantity(int row, int quantity);
  int ShownFieldsSum() const;
  void SendEntries(WORD operation);
  void Refresh(int mode);
  void RequestKitchenwareData(WORD bandMax);
  void RequestKitchenwareUpdate(int mode);
  void DrawPageStuff();
  void DrawPageGarden();
  void DrawPageKitchenware();
  void DrawBackTex();
  void DrawSelBackTex();
  void DrawResList();
  void DrawSelGoodInfo();

  CCtrlButtonS* m_pStorage = nullptr;
  CCtrlButtonS* m_pBuy = nullptr;
  CCtrlButtonS* m_pImport = nullptr;
  CCtrlButtonS* m_pFillAll = nullptr;
  CCtrlButtonS* m_pMyKitchenware = nullptr;
  CCtrlButtonS* m_pLevelDrop = nullptr;
  CCtrlButtonS* m_pRefresh = nullptr;
  CCtrlButtonS* m_pSeniorRefresh = nullptr;
  CCtrlRadioGroup* m_pPages = nullptr;
  CCtrlEdit* m_pFields[ROWS] = {};
  CCtrlScroll* m_pSliders[ROWS] = {};
  CCtrlScroll* m_pListBar = nullptr;
  CCtrlEdit* m_pTotalField = nullptr;
  CCtrlEdit* m_pCouponsField = nullptr;
  CChoiceEdit* m_pLevel = nullptr;
  CRestaurantGoodCtrl* m_pOffers[OFFERS] = {};
  CListGrid m_Grid;

  DWORD m_dwListTick = 0;
  DWORD m_dwCountdown = 0;
  DWORD m_dwLastRefresh = 0;
  BYTE m_bRefreshed = 0;  // a refresh was clicked since the window opened
  int m_nListTop = 0;
  int m_nSelRow = -1;
  int m_nHoverRow = -1;
  int m_nTotal = 0;
  DWORD m_dwTotalColour = 0xFFFFFFFF;
  BYTE m_bListPresent = 0;
  // By page (materials, fruits): list row → quantity.
  std::map<int, WORD> m_Quantities[2];
};
