// CRestaurantKitchenWnd ("厨房"): the own restaurant's menu, fourteen rows at a
// time, filtered by dish type. For the selected dish the owner sets the price
// rate and the chef, marks it special or not sold to players, and opens the
// quick purchase of its ingredients; the panels show what the dish needs and
// gives and the quality the chosen (or previewed) chef would cook it at.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "controls/ListGrid.h"
#include "restaurant/RestaurantContainer.h"
#include "model/restaurant/RestaurantEmployee.h"

class CCtrlButtonS;
class CCtrlRadioGroup;
class CCtrlScroll;
class CChoiceEdit;
struct CRestaurantMenuDish;

class CRestaurantKitchenWnd : public CRestaurantContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kRows = 14;
  static constexpr int kCellBytes = 24;
  // A candidate's state in its spare value.
  enum { CHEF_FREE = 1, CHEF_TIRED = 2, CHEF_FULL = 3, CHEF_CANNOT = 4 };

  ~CRestaurantKitchenWnd() override;
  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void OnCloseChildControl(CControl* child) override;

  // The dish type the kitchen opens on (0 all, 1-5 a type).
  static int& DishType();

  void SwitchDishType();
  void SwitchDish();
  void UpdateChef();
  void UpdateQualityAndPopularity();
  void OnPopChef();
  // The restaurant guide's step 13 (the chef list) goes on.
  void OnRestaurantNewbie();
  void OnSetChef(int index);
  void OnPopPrice();
  void OnSetPrice(int index);
  void OnBtSpecial();
  void OnBtNotSell();
  void OnBtQuickBuy();
  void OnScrollMove(int position);
  // The model refused a chef or a price.
  void On_MENU_CHANGE_COOK_FAIL();
  void On_MENU_CHANGE_PRICE_FAIL();
  void OnChefMoveOn(int index);
  void OnChefMoveOut();
  void OnSpecialResult(const BYTE* record);

  // The most special dishes and dishes not sold to players a level allows.
  static int SpecialLimit(int level);
  static int NotSoldLimit(int level);
  // The name column of an entry as the list shows it.
  static std::string NameCell(const CRestaurantMenuDish& entry);
  // The amount a bonus shows at that quality ("" for no line).
  static std::string BonusText(const char* name, int value, int time, float quality);
  // The tip of an entry's state bits ("" for none).
  static const char* StateTip(DWORD state);

  // The chef panel's values: the four cooking attributes, then the stamina
  // ("--" each where there is no chef to show).
  std::array<std::string, 5> ChefPanel() const;

  // ---- what tests and drawing read
  const CRestaurantMenuDish* Selected() const;
  const std::vector<CRestaurantEmployee>& Candidates() const { return m_Candidates; }
  int GetSelRow() const { return m_nSelRow; }
  int GetFirstRow() const { return m_Grid.m_nFirstRow; }
  int GetHighlight() const { return m_nHighlight; }
  float GetQuality() const { return m_fQuality; }
  CChoiceEdit* PriceEdit() const { return m_pPriceEdit; }
  CChoiceEdit* ChefEdit() const { return m_pChefEdit; }
  CCtrlButtonS* SpecialButton() const { return m_pSpecial; }
  CCtrlButtonS* NotSellButton() const { return m_pNotSell; }
  CCtrlButtonS* QuickBuyButton() const { return m_pQuickBuy; }
  CCtrlRadioGroup* Tabs() const { return m_pTabs; }
  CCtrlScroll* ScrollBar() const { return m_pScroll; }
  CControl* QuickBuyWnd() const { return m_pQuickBuyWnd; }

 private:
  void SetNullDish();
  void SwitchQuickBuyWnd();
  void SendMenuRequest(WORD operation, int32_t value, WORD dish);
  void InitListContainer();
  void RequestGoodInfo();
  void RequestMenuInfo();
  void DrawInfo();
  void DrawDishSelBack();
  void DrawDishList();
  void DrawDishTips();
  void DrawPropertyInfo();
  void DrawChefInfo();
  void DrawMaterialInfo();
  void DrawDishInfo();
  void DrawImpactInfo();
  void DrawPopularityInfo();

  CCtrlRadioGroup* m_pTabs = nullptr;
  CChoiceEdit* m_pPriceEdit = nullptr;
  CChoiceEdit* m_pChefEdit = nullptr;
  CCtrlButtonS* m_pPriceDrop = nullptr;
  CCtrlButtonS* m_pChefDrop = nullptr;
  CCtrlButtonS* m_pQuickBuy = nullptr;
  CCtrlButtonS* m_pSpecial = nullptr;
  CCtrlButtonS* m_pNotSell = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  CListGrid m_Grid;
  std::vector<CRestaurantEmployee> m_Candidates;
  CControl* m_pQuickBuyWnd = nullptr;
  int m_nSelRow = -1, m_nSelColumn = 0;
  int m_nHoverRow = -1, m_nHoverColumn = 0;
  int m_nHighlight = -1;
  float m_fQuality = 0;
  DWORD m_dwQualityColour = 0xFFFFFFFF;
  BYTE m_bQualityColour = 0;  // no colour: the quality is drawn white
  int m_nPopularity = 0;
};

// The quick purchase of a dish's ingredients, a child of the kitchen.
CControl* NewRestaurantQuickBuyWnd(CControl* kitchen, WORD dish);
