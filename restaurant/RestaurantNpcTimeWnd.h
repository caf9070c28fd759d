// CRestaurantNpcTimeWnd ("顾客时间"): the own restaurant's customer-time
// cards, four rows a page, each activating or ending its card, and the
// player's rich-guest invitation cards counted over the bag and pack 6, with
// a button that uses one.
#pragma once

#include "data/Good.h"
#include "restaurant/RestaurantContainer.h"

class CCtrlButtonS;

class CNpcTimeItem : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kWidth = 457, kHeight = 68;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  // A card id above 0 shows the row; 0 or less hides it.
  void UpdateItem(int cardId);
  void OnBtUse();
  void OnBtClose();

  CCtrlButtonS* m_pUse = nullptr;
  CCtrlButtonS* m_pEnd = nullptr;
  int m_nRow = 0;
  int m_nCardId = 0;
};

class CRestaurantNpcTimeWnd : public CRestaurantContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kRows = 4;
  static constexpr WORD kCardIndexes[3] = {7779, 7780, 20158};
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  // Rows of page p show cards 4(p - 1) + 1 ... 4p; rows past the count hide.
  void ShowPage(int page);
  void OnBtUseGood();
  void OnBtBuyGood();
  // The invitation cards (items of the three indexes) in the bag and pack 6.
  static int CountInvitationCards();

  CNpcTimeItem* m_pRows[kRows] = {};
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pUseGood = nullptr;
  CCtrlButtonS* m_pBuyGood = nullptr;
  // The invitation card as the window shows it (its picture and item tip).
  tagGood m_Display;
  int m_nCardCount = 0;
  int m_nPage = 1;
  int m_nPageCount = 0;
};
