// CRestaurantRankWnd: the server's five restaurant rankings by tab (funds,
// fame, chef fame, dish level by a chosen dish, plates washed), ten rows of
// at most 100; the selected row's player below with portrait and ranking
// words; a double click visits that player. Tab and the last request's tick
// outlive the window: rankings are asked for at most every 30 seconds.
// CRestaurantRankWordsWnd ("排行感言"): the owner's ranking words.
#pragma once

#include <string>
#include <vector>

#include "restaurant/RestaurantContainer.h"
#include "model/restaurant/RestaurantMgr.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlRadioGroup;
class CCtrlScroll;
class CChoiceEdit;
class CRestaurantRankWordsWnd;

class CRestaurantRankWnd : public CRestaurantContainer {
  DECLARE_TAG_CLASS()

 public:
  enum { TAB_DISHES = 3, TABS = 5 };
  static constexpr int kMaxRows = 100, kShownRows = 10, kRowsY = 85, kRowHeight = 21;
  static constexpr DWORD kRequestGap = 30000;
  static constexpr char kAllDishes[] = "所有菜";

  CRestaurantRankWnd() { m_nPageCount = TABS; }
  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  static int& StoredTab();
  static DWORD& RequestTick();
  // Asks for the rankings when more than 30 s passed since the last request.
  static bool RequestRanks();

  void RebuildTabControls();
  void PopDishList();
  void ToggleWords();
  void CloseWords();
  // The current tab's ranking (tab 3: the chosen dish's) and its shown size.
  const std::vector<SRestaurantRankRow>& CurrentRanking();
  int RankingSize();
  int ShownRows();

  int GetTab() const { return m_nTab; }
  int GetHover() const { return m_nHover; }
  int GetSelected() const { return m_nSelected; }
  CCtrlScroll* Scroll() const { return m_pScroll; }
  CCtrlRadioGroup* Tabs() const { return m_pTabs; }
  CChoiceEdit* DishEdit() const { return m_pDishEdit; }
  CCtrlButtonS* DishDrop() const { return m_pDishDrop; }
  CCtrlButtonS* ChampionButton() const { return m_pChampion; }
  CCtrlButtonS* WordsButton() const { return m_pWordsButton; }
  CRestaurantRankWordsWnd* WordsWnd() const { return m_pWords; }

 private:
  int FirstShown();
  void DrawRow(const SRestaurantRankRow& row, int place, int y);

  int m_nTab = 0;
  int m_nHover = -1;
  int m_nSelected = -1;
  CCtrlRadioGroup* m_pTabs = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  CChoiceEdit* m_pDishEdit = nullptr;
  CCtrlButtonS* m_pDishDrop = nullptr;
  CCtrlButtonS* m_pChampion = nullptr;
  CCtrlButtonS* m_pWordsButton = nullptr;
  CRestaurantRankWordsWnd* m_pWords = nullptr;
};

class CRestaurantRankWordsWnd : public CRestaurantContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kMaxBytes = 56;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  CCtrlButtonS* OkButton() const { return m_pOk; }
  CCtrlButtonS* CancelButton() const { return m_pCancel; }
  CCtrlEdit* Edit() const { return m_pEdit; }

 private:
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlEdit* m_pEdit = nullptr;
};
