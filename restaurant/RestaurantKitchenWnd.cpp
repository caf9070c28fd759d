/*
 * Runs the kitchen window, where the own restaurant's dishes are listed and given a chef, a price
 * and two flags. The menu lives in the restaurant model; the window keeps a first row and a
 * selected visible row, and Selected turns them into an entry. Choosing a dish goes through
 * SwitchDish, which rebuilds the chef candidates and then the expected quality. Choices are sent
 * as menu requests, and notes handled in Msg bring the outcome back. Choice lists are answered by
 * index, so they must be filled in the same order as the vector that is read afterwards.
 */
#include "restaurant/RestaurantKitchenWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/DrawHelpers.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/CtrlScroll.h"
#include "gui/HoverTipBox.h"
#include "model/help/NewBieGuide.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "platform/bytes/ByteReader.h"
#include "model/restaurant/RestaurantMgr.h"
#include "model/restaurant/XmlRestaurantMgr.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CRestaurantKitchenWnd, CRestaurantContainer, "CRestaurantKitchenWnd", 1);

namespace {

constexpr WORD kKitchenStockRequest = 3, kKitchenMenuRequest = 2;
enum : WORD { MENU_ASK = 0, MENU_CHEF = 2, MENU_RATE = 3, MENU_SPECIAL = 5, MENU_SOLD = 6 };
enum : intptr_t { NOTE_CLOSE_CHILD = 101, NOTE_MENU = 115, NOTE_SPECIAL = 116 };
enum : intptr_t { MENU_LISTED = 0, MENU_CHEF_SET = 4, MENU_CHEF_FAILED = 5, MENU_RATE_FAILED = 7, MENU_CHEF_REMOVED = 8 };

// Without its picture: the panel round its controls (the drop-down buttons
// end at x 713, the flag buttons at y 501), low enough to stand between the
// restaurant's close button and its level-up arrow.
constexpr int kKitchenWidth = 720, kKitchenHeight = 510;
constexpr int kKitchenPicture = 8509, kKitchenTabStyle = 917, kKitchenDropStyle = 405, kKitchenQuickStyle = 732;
constexpr int kKitchenFlagStyle = 506, kKitchenEditStyle = 2049;
constexpr int kKitchenRowHeight = 21;
constexpr DWORD kKitchenWhite = 0xFFFFFFFF, kKitchenCaption = 0xFF00FAFF, kKitchenYellow = 0xFFFFFF00;
constexpr DWORD kKitchenGrey = 0xFFA0A0A0, kKitchenCyan = 0xFF00FFFF, kKitchenFlagText = 0xFFD99694;
constexpr DWORD kKitchenDisabledChef = 0xFF606060;
// The special-dish button's hover rectangle; the sold-to-players one lies 110 to the right.
constexpr int kFlagTipX = 147, kFlagTipY = 485, kFlagTipW = 80, kFlagTipH = 16, kNotSellTipDx = 110;

// These two dishes need no bought materials: their count is shown as MAX, quick buy refuses them,
// and they do not count towards the dishes a chef cooks at once.
bool IsKitchenFreeDish(int id) { return id == 1001 || id == 1002; }
// The null test comes first so that a control not yet created does not match a message whose data
// is 0.
bool IsKitchenCtrl(const CControl* control, intptr_t data) {
  return control && data == reinterpret_cast<intptr_t>(control);
}

CRestaurant& OwnRestaurant() { return g_RestaurantMgr.GetRestaurant(true); }

std::string PriceText(int price, int rate) {
  char text[48];
  // Multiplied in 64 bits before dividing, so a large price does not overflow; the division drops
  // fractions. A price of 250 at 110 gives "275(110%)", and 33 at 150 gives 49.
  std::snprintf(text, sizeof text, "%d(%d%%)", static_cast<int>(static_cast<int64_t>(price) * rate / 100), rate);
  return text;
}

}  // namespace

// One value for the whole run, shared by all kitchen windows, so a window opened later starts on
// the tab used last. It is returned by reference because Msg assigns through it.
int& CRestaurantKitchenWnd::DishType() {
  static int type = 0;
  return type;
}

CRestaurantKitchenWnd::~CRestaurantKitchenWnd() { m_Candidates.clear(); }

// One special dish at level 3 and one more per level, so level 8 allows 6.
int CRestaurantKitchenWnd::SpecialLimit(int level) { return static_cast<WORD>(level - 2); }

// Two dishes per level from level 3: 2 at level 3, 6 at level 5, 12 at level 8, and none below
// level 3.
int CRestaurantKitchenWnd::NotSoldLimit(int level) { return level >= 3 ? 2 * (level - 2) : 0; }

// ---- building -----------------------------------------------------------------------

void CRestaurantKitchenWnd::OnCreate() {
  GUARD("CRestaurantKitchenWnd::OnCreate");
  SetPageTex(kKitchenPicture, 0);
  // Comes before centring and before the close button, since both depend on the window's size.
  if (!m_pBackTex) ReSize(kKitchenWidth, kKitchenHeight);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 36, 3, 1);
  if (m_pCloseButton) m_pCloseButton->m_nRestaurantGuideAimStep = 19;
  m_pTabs = new CCtrlRadioGroup;
  AddControl(m_pTabs, -1);
  // Tab i (all dishes, then dish types 1-5) wears style 917 + i: the
  // captions are in the tabs' pictures, so each tab has its own.
  m_pTabs->Create(this, 18, 38, kKitchenTabStyle, 6, DishType(), 70, 0);
  // Builds one choice box and its drop-down button. Typing is switched off, so values come from
  // the list; the box and the button have separate y values because the chef pair is offset by one
  // pixel.
  const auto makeEdit = [this](CChoiceEdit** edit, CCtrlButtonS** drop, int y, int dropY) {
    *edit = new CChoiceEdit;
    AddControl(*edit, -1);
    (*edit)->Create(this, 1, -1, kKitchenWhite, kKitchenEditStyle, 577, y, 121, 14);
    (*edit)->m_bTyping = 0;
    CreateButton(697, dropY, drop, kKitchenDropStyle, 1, 1, nullptr);
  };
  makeEdit(&m_pPriceEdit, &m_pPriceDrop, 51, 51);
  makeEdit(&m_pChefEdit, &m_pChefDrop, 238, 239);
  // Step 13 is the one OnRestaurantNewbie waits for, and opening the chef list moves the guide on
  // from it.
  if (m_pChefDrop) m_pChefDrop->m_nRestaurantGuideAimStep = 13;
  CreateButton(567, 352, &m_pQuickBuy, kKitchenQuickStyle, 1, 1, nullptr);
  if (m_pQuickBuy) m_pQuickBuy->m_nRestaurantGuideAimStep = 14;
  const bool flagsAllowed = OwnRestaurant().GetLevel() >= 3;
  const struct {
    CCtrlButtonS** button;
    int x;
    const char* caption;
  } flags[] = {{&m_pSpecial, 130, "设置为特色菜"}, {&m_pNotSell, 240, "设置为不出售给玩家"}};
  for (const auto& f : flags) {
    auto* button = new CCtrlButtonS;
    button->m_bCheckBox = 1;
    AddControl(button, -1);
    button->Create(this, f.x, 487, kKitchenFlagStyle, 2);
    button->SetAppText(f.caption);
    button->m_dwNormalColor = button->m_dwHoverColor = button->m_dwPressedColor = kKitchenFlagText;
    *f.button = button;
  }
  // Only the special-dish box is disabled below level 3. The other box stays clickable, and
  // OnBtNotSell refuses it there because its limit is 0.
  if (!flagsAllowed) m_pSpecial->SetEnable(0);
  m_pScroll = new CCtrlScroll(SCROLL_DEFAULT_SKIN);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 425, 84, 20, 295, 0);
  m_pScroll->SetRange(0);
  // The grid must be set up before the menu can arrive. RequestMenuInfo empties the menu, so the
  // boxes start with "--" until the MENU_LISTED note runs SwitchDishType.
  InitListContainer();
  RequestGoodInfo();
  RequestMenuInfo();
  SetNullDish();
}

void CRestaurantKitchenWnd::InitListContainer() {
  m_Grid.Init(46, 83, 418, 379, static_cast<float>(kKitchenRowHeight), kRows, 1);
  m_Grid.ClearColumns();
  // Five columns in the order DrawDishList fills them: name, price, level, chef and stamina.
  for (int width : {116, 45, 45, 110, 50}) m_Grid.AddColumn(width);
  m_Grid.m_dwTextColour = kKitchenWhite;
  m_Grid.m_dwHoverTextColour = 0xF0BBE9C1;
  m_Grid.m_dwSelTextColour = kKitchenYellow;
  // Zero is fully transparent: the grid paints no bar of its own for the selection, as
  // DrawDishSelBack draws that one.
  m_Grid.m_dwRowBackColour = m_Grid.m_dwSelBackColour = 0;
  m_Grid.m_dwHoverBackColour = 0x90432C02;
}

// The stock list, then the garden counts.
void CRestaurantKitchenWnd::RequestGoodInfo() {
  SendRestaurantRequest(kKitchenStockRequest, 0, 0, 0, nullptr, 0);
  SendRestaurantRequest(kKitchenStockRequest, 0, 3, 0, nullptr, 0);
}

// The menu; both menu lists stay empty until it comes.
void CRestaurantKitchenWnd::RequestMenuInfo() {
  SendMenuRequest(MENU_ASK, 0, 0);
  OwnRestaurant().ClearMenu();
}

void CRestaurantKitchenWnd::SendMenuRequest(WORD operation, int32_t value, WORD dish) {
  const std::string name = g_pCharacter ? g_pCharacter->GetName() : "";
  // Mind the order: this method takes the operation before the value, while the request takes the
  // value before the operation. Without a character the name is sent empty.
  SendRestaurantRequest(kKitchenMenuRequest, value, operation, dish, name.data(), static_cast<int>(name.size()));
}

// ---- the list -----------------------------------------------------------------------

const CRestaurantMenuDish* CRestaurantKitchenWnd::Selected() const {
  const auto& shown = OwnRestaurant().ShownMenu();
  const int index = m_Grid.m_nFirstRow + m_nSelRow;
  if (m_nSelRow < 0 || index < 0 || index >= static_cast<int>(shown.size())) return nullptr;
  return &shown[static_cast<size_t>(index)];
}

void CRestaurantKitchenWnd::SetNullDish() {
  for (CChoiceEdit* edit : {m_pPriceEdit, m_pChefEdit}) {
    if (!edit) continue;
    edit->SetText("--");
    edit->m_dwTextColor = kKitchenWhite;
  }
}

// Refilters the menu for the current tab and starts again at the top with the first dish selected.
// The row numbers must be set before SwitchDish, which reads them through Selected.
void CRestaurantKitchenWnd::SwitchDishType() {
  CRestaurant& own = OwnRestaurant();
  own.FilterMenuByType(DishType());
  const int rows = static_cast<int>(own.ShownMenu().size());
  m_Grid.m_nTotalRows = rows;
  m_Grid.m_nFirstRow = 0;
  if (rows > 0) {
    m_nSelRow = 0;
    m_Grid.m_nSelRow = 0;
    if (m_pScroll) {
      // The range is the number of rows that do not fit, so a list no longer than the window gets
      // range 0.
      m_pScroll->SetRange(std::max(rows - kRows, 0));
      m_pScroll->SetPos(0);
    }
    SwitchDish();
    return;
  }
  // With no dish of this type, figures, candidates and selection of the previous tab are wiped;
  // otherwise they would still be drawn beside an empty list.
  m_fQuality = 0;
  m_bQualityColour = 0;
  m_nPopularity = 0;
  m_nSelRow = -1;
  m_Grid.m_nSelRow = -1;
  m_nHighlight = -1;
  m_Candidates.clear();
  if (m_pScroll) m_pScroll->SetRange(0);
  SetNullDish();
}

// Brings boxes, candidates and figures in line with the selected entry. It reads them back from
// the model, so it also undoes a choice that was shown but not accepted.
void CRestaurantKitchenWnd::SwitchDish() {
  const CRestaurantMenuDish* entry = Selected();
  if (!entry) {
    SetNullDish();
    m_nHighlight = -1;
    if (m_pSpecial) m_pSpecial->SetState(0);
    return;
  }
  if (m_pPriceEdit) {
    m_pPriceEdit->SetText(PriceText(entry->m_nPrice, entry->wPricePercent).c_str());
    m_pPriceEdit->m_dwTextColor = g_XmlRestaurantMgr.GetFluctuationColor(entry->wPricePercent);
  }
  if (m_pChefEdit) {
    m_pChefEdit->SetText(entry->strChef.c_str());
    m_pChefEdit->m_dwTextColor = entry->dwChefColour;
  }
  // UpdateChef has to run first: it drops the previewed candidate, so the quality that follows is
  // that of the chef really assigned.
  UpdateChef();
  UpdateQualityAndPopularity();
  if (m_pSpecial) m_pSpecial->SetState(entry->bySpecial ? 1 : 0);
}

// Rebuilds the list of chefs who could take over the selected dish. It works on copies of the
// employees, so the verdict written to m_dwSpare does not touch the model.
void CRestaurantKitchenWnd::UpdateChef() {
  m_Candidates.clear();
  m_nHighlight = -1;
  const CRestaurantMenuDish* entry = Selected();
  if (!entry) return;
  const CRestaurant& own = OwnRestaurant();
  std::list<CRestaurantEmployee> chefs;
  own.ListChefs(chefs);
  const WORD dish = static_cast<WORD>(entry->m_nId);
  for (CRestaurantEmployee& chef : chefs) {
    // Skips entries without an id and the chef already cooking this dish, since choosing that one
    // would change nothing.
    if (chef.GetId() == 0 || chef.GetId() == entry->dwChef) continue;
    if (!chef.CanCookDish(dish)) {
      chef.m_dwSpare = CHEF_CANNOT;
    } else if (static_cast<int64_t>(chef.GetStamina()) < entry->m_nCost) {
      chef.m_dwSpare = CHEF_TIRED;
    } else {
      int cooking = 0;
      for (const CRestaurantMenuDish& d : own.ShownMenu()) {
        // Counts the chef's dishes in the shown list, leaving out the two that need no materials.
        if (d.dwChef == chef.GetId() && !IsKitchenFreeDish(d.m_nId)) cooking++;
      }
      const int limit = chef.GetDishesAtOnce();
      // With a limit of 2, a chef cooking 1 dish is free and one cooking 2 is full. At exactly 2 a
      // dish without materials may still be added; at 3 even that is refused.
      chef.m_dwSpare = cooking < limit || (IsKitchenFreeDish(dish) && cooking == limit) ? CHEF_FREE : CHEF_FULL;
    }
    if (chef.m_dwSpare == CHEF_FREE) m_Candidates.push_back(chef);
  }
  // Highest talent first; the stable sort keeps chefs of equal talent in the order the model
  // listed them.
  std::stable_sort(m_Candidates.begin(), m_Candidates.end(),
                   [](const CRestaurantEmployee& a, const CRestaurantEmployee& b) { return a.GetTalent() > b.GetTalent(); });
  // A dish that has a chef also gets an entry for taking the chef off. It is inserted after the
  // sort so that it stays at the top, which shifts the real chefs to index 1 and on.
  if (entry->dwChef) {
    CRestaurantEmployee none;
    none.InitNone();
    m_Candidates.insert(m_Candidates.begin(), none);
  }
}

// Works out the expected figures for the previewed candidate if there is one, otherwise for the
// dish's own chef. The values are reset first, so without a selection they stay 0 and DrawInfo
// uses white.
void CRestaurantKitchenWnd::UpdateQualityAndPopularity() {
  m_fQuality = 0;
  m_bQualityColour = 0;
  m_nPopularity = 0;
  const CRestaurantMenuDish* entry = Selected();
  if (!entry) return;
  DWORD chef = entry->dwChef;
  if (m_nHighlight >= 0 && m_nHighlight < static_cast<int>(m_Candidates.size())) {
    chef = m_Candidates[static_cast<size_t>(m_nHighlight)].GetId();
  }
  CRestaurantMgr::CalcDishQuality(OwnRestaurant().FindEmployee(chef), g_XmlRestaurantMgr.FindDish(entry->m_nId),
                                  m_fQuality, m_nPopularity);
  m_dwQualityColour = g_XmlRestaurantMgr.GetQualityColorByValue(m_fQuality);
  m_bQualityColour = 1;
}

// Hovering a name in the open list previews that chef's quality; nothing is sent. An index outside
// the candidates leaves the preview as it is.
void CRestaurantKitchenWnd::OnChefMoveOn(int index) {
  if (index < 0 || index >= static_cast<int>(m_Candidates.size())) return;
  m_nHighlight = index;
  UpdateQualityAndPopularity();
}

// Back to -1 means no preview, so the figures return to the assigned chef's.
void CRestaurantKitchenWnd::OnChefMoveOut() {
  m_nHighlight = -1;
  UpdateQualityAndPopularity();
}

// ---- choices ------------------------------------------------------------------------

void CRestaurantKitchenWnd::OnRestaurantNewbie() {
  if (g_RestaurantGuide.GetCurStep() && g_RestaurantGuide.m_nCurStep == 13) g_RestaurantGuide.NextStep();
}

void CRestaurantKitchenWnd::OnPopChef() {
  OnRestaurantNewbie();
  // Rebuilds the candidates just before they are listed, so that the indexes reported by the
  // choice list fit m_Candidates.
  SwitchDish();
  if (m_Candidates.empty()) {
    CRestaurantMgr::ShowTip("没有可选择的厨师");
    return;
  }
  CEditPoper::ClearChoice();
  // Pushed in vector order without skipping one, because OnSetChef and OnChefMoveOn use the chosen
  // index directly on m_Candidates.
  for (const CRestaurantEmployee& chef : m_Candidates) {
    const std::string name = chef.GetName();
    CEditPoper::PushChoice(name.c_str(), chef.m_dwSpare == CHEF_FREE ? chef.GetTalentArgb() : kKitchenDisabledChef);
  }
  PostWnd(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(m_pChefEdit));
}

// Handles a pick from the chef list. Refused picks show a tip and call SwitchDish, which puts the
// real chef's name back in the box.
void CRestaurantKitchenWnd::OnSetChef(int index) {
  if (index < 0 || index >= static_cast<int>(m_Candidates.size())) return;
  const CRestaurantMenuDish* entry = Selected();
  if (!entry) return;
  g_HoverTipBox.Reset();
  // A copy, because SwitchDish clears m_Candidates and a reference into it would dangle.
  const CRestaurantEmployee chef = m_Candidates[static_cast<size_t>(index)];
  const WORD dish = static_cast<WORD>(entry->m_nId);
  const WORD rate = entry->wPricePercent;
  switch (chef.m_dwSpare) {
    case CHEF_TIRED: CRestaurantMgr::ShowTip("厨师体力不足"); SwitchDish(); return;
    case CHEF_FULL: CRestaurantMgr::ShowTip("已经达到厨师做菜数量的上限"); SwitchDish(); return;
    case CHEF_CANNOT: CRestaurantMgr::ShowTip("厨师未学会这道菜"); SwitchDish(); return;
    case CHEF_FREE: break;
    default: SwitchDish(); return;
  }
  // Keeps the picked chef as the preview, so a later UpdateQualityAndPopularity shows the figures
  // for this pick.
  m_nHighlight = index;
  if (chef.GetId()) {
    if (m_pChefEdit) {
      m_pChefEdit->SetText(chef.GetName().c_str());
      m_pChefEdit->m_dwTextColor = chef.GetTalentArgb();
    }
    SendMenuRequest(MENU_CHEF, static_cast<int32_t>(chef.GetId()), dish);
    // The dish's current price rate is sent again right after the new chef, so both requests name
    // the same dish.
    SendMenuRequest(MENU_RATE, rate, dish);
    return;
  }
  if (m_pChefEdit) {
    m_pChefEdit->SetText("无");
    m_pChefEdit->m_dwTextColor = kKitchenWhite;
  }
  // Chef id 0 stands for taking the chef off; no rate goes with it.
  SendMenuRequest(MENU_CHEF, 0, dish);
}

void CRestaurantKitchenWnd::OnPopPrice() {
  const CRestaurantMenuDish* entry = Selected();
  if (!entry) return;
  CEditPoper::ClearChoice();
  // One choice per rate, in the order of Fluctuations, which OnSetPrice indexes with the answer. A
  // price of 200 with a rate of 90 is listed as "180(90%)".
  for (const CFluctuation& f : g_XmlRestaurantMgr.Fluctuations()) {
    CEditPoper::PushChoice(PriceText(entry->m_nPrice, f.m_nValue).c_str(), f.m_dwColor);
  }
  PostWnd(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(m_pPriceEdit));
}

void CRestaurantKitchenWnd::OnSetPrice(int index) {
  const auto& rates = g_XmlRestaurantMgr.Fluctuations();
  const CRestaurantMenuDish* entry = Selected();
  if (!entry || index < 0 || index >= static_cast<int>(rates.size())) return;
  const CFluctuation& f = rates[static_cast<size_t>(index)];
  if (m_pPriceEdit) m_pPriceEdit->m_dwTextColor = f.m_dwColor;
  const WORD dish = static_cast<WORD>(entry->m_nId), rate = static_cast<WORD>(f.m_nValue);
  // The model takes the new rate at once, so the list shows the new price before an answer comes.
  // If the change is refused, On_MENU_CHANGE_PRICE_FAIL shows the restored rate.
  OwnRestaurant().SetShownRate(dish, rate);
  SendMenuRequest(MENU_RATE, rate, dish);
}

void CRestaurantKitchenWnd::OnBtSpecial() {
  const CRestaurantMenuDish* entry = Selected();
  if (!entry || !m_pSpecial) return;
  // The box has already changed when the click is handled, so this is the wanted state; refusing
  // therefore means setting it back to 0.
  const bool on = m_pSpecial->IsOn();
  int specials = 0;
  // Counted over the full menu, not the filtered one, since the limit holds for the restaurant and
  // not for the open tab.
  for (const CRestaurantMenuDish& d : OwnRestaurant().FullMenu()) specials += d.bySpecial ? 1 : 0;
  if (entry->dwState && on) {
    m_pSpecial->SetState(0);
    CRestaurantMgr::ShowTip("未上架菜不可设置为特色菜");
    return;
  }
  // At level 5 the limit is 3: with 3 specials present a fourth is refused. Taking the flag off is
  // not limited and goes straight to the request.
  if (!entry->dwState && specials >= SpecialLimit(OwnRestaurant().GetLevel()) && on) {
    m_pSpecial->SetState(0);
    CRestaurantMgr::ShowTip("已经达到设置特色菜数量上限");
    return;
  }
  SendMenuRequest(MENU_SPECIAL, on ? 1 : 0, static_cast<WORD>(entry->m_nId));
}

void CRestaurantKitchenWnd::OnBtNotSell() {
  const CRestaurantMenuDish* entry = Selected();
  if (!entry || !m_pNotSell) return;
  const WORD dish = static_cast<WORD>(entry->m_nId);
  // The box says "not sold" while the request says "sold", so the value is reversed: unticked
  // sends 1, ticked sends 0.
  if (!m_pNotSell->IsOn()) {
    SendMenuRequest(MENU_SOLD, 1, dish);
    return;
  }
  const int level = OwnRestaurant().GetLevel();
  // Outside levels 1 to 8 nothing is sent and no tip is shown.
  if (level == 0 || level > 8) return;
  int notSold = 0;
  for (const CRestaurantMenuDish& d : OwnRestaurant().FullMenu()) notSold += d.bySoldToPlayers ? 0 : 1;
  // Level 4 allows 4 unsold dishes, so a fifth is refused. The box needs no reset here:
  // DrawDishSelBack sets it from the entry at the next draw.
  if (notSold >= NotSoldLimit(level)) {
    CRestaurantMgr::ShowTip("已经达到设置不出售菜数量上限");
    return;
  }
  SendMenuRequest(MENU_SOLD, 0, dish);
}

void CRestaurantKitchenWnd::OnBtQuickBuy() {
  const CRestaurantMenuDish* entry = Selected();
  if (!entry) return;
  if (IsKitchenFreeDish(entry->m_nId)) {
    g_HoverTipBox.Reset();
    CRestaurantMgr::ShowTip("不需要购买材料");
    return;
  }
  // While the guide is active and at step 15 or earlier, buying is held back until a chef is
  // chosen; the test goes by the text in the chef box.
  if (g_RestaurantGuide.GetCurStep() && g_RestaurantGuide.m_nCurStep <= 15 && m_pChefEdit &&
      std::strcmp(m_pChefEdit->GetText(), "无") == 0) {
    CMsgBoxMgr::PopSimpleAlert("请先选择厨师，再进行下一步", 0, 0, 0, 0);
    return;
  }
  SwitchQuickBuyWnd();
}

// One click opens the purchase window and the next closes it; the member pointer doubles as the
// sign that it is open.
void CRestaurantKitchenWnd::SwitchQuickBuyWnd() {
  if (m_pQuickBuyWnd) {
    RemoveControl(&m_pQuickBuyWnd);
    return;
  }
  const CRestaurantMenuDish* entry = Selected();
  m_pQuickBuyWnd = NewRestaurantQuickBuyWnd(this, entry ? static_cast<WORD>(entry->m_nId) : 0);
}

void CRestaurantKitchenWnd::OnCloseChildControl(CControl* child) {
  // The purchase window is removed through its member, so that the toggle notices it has gone;
  // other children are left to the container.
  if (child && child == m_pQuickBuyWnd) {
    RemoveControl(&m_pQuickBuyWnd);
    return;
  }
  CRestaurantContainer::OnCloseChildControl(child);
}

void CRestaurantKitchenWnd::On_MENU_CHANGE_COOK_FAIL() { CRestaurantMgr::ShowTip("设置厨师失败"); }

void CRestaurantKitchenWnd::On_MENU_CHANGE_PRICE_FAIL() {
  CRestaurantMgr::ShowTip("设置价格失败");
  SwitchDish();  // the model gave the entry its rate back
}

// Keeps the same dish selected while it remains in view. With first row 0 and selected row 3,
// scrolling to 2 gives 3 + 0 - 2 = row 1; scrolling to 5 gives -2, so the top row is selected
// instead.
void CRestaurantKitchenWnd::OnScrollMove(int position) {
  const int oldFirst = m_Grid.m_nFirstRow;
  // Read before m_nFirstRow changes, as it serves as the limit for the moved row.
  const int visibleBefore = m_Grid.GetVisibleRowCount();
  const int rows = static_cast<int>(OwnRestaurant().ShownMenu().size());
  // The last possible first row leaves a full page, so the position is held between 0 and the row
  // count less kRows.
  const int first = std::clamp(position, 0, std::max(rows - kRows, 0));
  if (m_nSelRow < 0) {
    m_nSelRow = 0;
  } else {
    const int moved = m_nSelRow + oldFirst - first;
    m_nSelRow = moved <= 0 || moved >= visibleBefore ? 0 : moved;
  }
  m_Grid.m_nFirstRow = first;
  m_Grid.m_nSelRow = m_nSelRow;
  SwitchDish();
}

void CRestaurantKitchenWnd::OnSpecialResult(const BYTE* record) {
  if (!record) return;
  // Reads 12 bytes: the result in the first 4, then 6 skipped, then the dish id in the last 2. The
  // caller must supply at least that many.
  ByteReader r(record, 12);
  const int32_t result = r.I32();
  r.Skip(6);
  const WORD dish = r.U16();
  if (r.Failed()) return;
  if (result == 10) {
    DebugPrint("更改特色菜成功:%d\n", dish);
    for (const CRestaurantMenuDish& d : OwnRestaurant().ShownMenu()) {
      // The box is set from the model's entry rather than from the record, so it agrees with the
      // list.
      if (d.m_nId == dish && m_pSpecial) m_pSpecial->SetState(d.bySpecial ? 1 : 0);
    }
  } else if (result == 11) {
    DebugPrint("更改特色菜失败:%d\n", dish);
  }
}

// ---- messages and the mouse ---------------------------------------------------------

bool CRestaurantKitchenWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantKitchenWnd::Msg");
  if (code == CN_CLICK) {
    if (IsKitchenCtrl(m_pTabs, data)) {
      const int old = DishType();
      DishType() = static_cast<int>(type);
      // Clicking the tab that is already open does nothing, so selection and scroll position
      // survive it.
      if (old != DishType()) SwitchDishType();
      return true;
    }
    // Pairs each button with the method its click runs. A button that was not created is null and
    // is passed over by IsKitchenCtrl.
    const struct {
      CControl* control;
      void (CRestaurantKitchenWnd::*action)();
    } clicks[] = {{m_pChefDrop, &CRestaurantKitchenWnd::OnPopChef},   {m_pPriceDrop, &CRestaurantKitchenWnd::OnPopPrice},
                  {m_pQuickBuy, &CRestaurantKitchenWnd::OnBtQuickBuy}, {m_pSpecial, &CRestaurantKitchenWnd::OnBtSpecial},
                  {m_pNotSell, &CRestaurantKitchenWnd::OnBtNotSell}};
    for (const auto& c : clicks) {
      if (!IsKitchenCtrl(c.control, data)) continue;
      (this->*c.action)();
      return true;
    }
  }
  if (code == CN_SCROLL && IsKitchenCtrl(m_pScroll, data)) {
    OnScrollMove(static_cast<int>(type));
    return true;
  }
  if (code == CN_CHOICE && IsKitchenCtrl(m_pPriceEdit, data)) {
    OnSetPrice(static_cast<int>(type));
    return true;
  }
  if (code == CN_CHOICE && IsKitchenCtrl(m_pChefEdit, data)) {
    OnSetChef(static_cast<int>(type));
    return true;
  }
  if (code == CN_CHOICE_HOVER && IsKitchenCtrl(m_pChefEdit, data)) {
    OnChefMoveOn(static_cast<int>(type));
    return true;
  }
  if (code == CN_CHOICE_LEAVE && IsKitchenCtrl(m_pChefEdit, data)) {
    OnChefMoveOut();
    return true;
  }
  // A box can also ask for its list itself; this takes the same path as its drop-down button.
  if (code == WND_CHOICE_FILL && (IsKitchenCtrl(m_pPriceEdit, data) || IsKitchenCtrl(m_pChefEdit, data))) {
    if (IsKitchenCtrl(m_pPriceEdit, data)) OnPopPrice();
    else OnPopChef();
    return true;
  }
  if (code == AUTO_RESTAURANT && type == NOTE_MENU) {
    // A new menu rebuilds the list from the top, while a changed or removed chef only refreshes
    // the figures and keeps the selection.
    switch (data) {
      case MENU_LISTED: SwitchDishType(); break;
      case MENU_CHEF_SET:
      case MENU_CHEF_REMOVED: UpdateQualityAndPopularity(); break;
      case MENU_CHEF_FAILED: On_MENU_CHANGE_COOK_FAIL(); break;
      case MENU_RATE_FAILED: On_MENU_CHANGE_PRICE_FAIL(); break;
      default: break;
    }
    return true;
  }
  if (code == AUTO_RESTAURANT && type == NOTE_CLOSE_CHILD && m_pQuickBuyWnd && IsKitchenCtrl(m_pQuickBuyWnd, data)) {
    OnCloseChildControl(m_pQuickBuyWnd);
    return true;
  }
  if (code == AUTO_RESTAURANT && type == NOTE_SPECIAL) {
    // The message data is the address of the answer record here, not a number.
    OnSpecialResult(reinterpret_cast<const BYTE*>(data));
    return true;
  }
  return CRestaurantContainer::Msg(code, type, data);
}

bool CRestaurantKitchenWnd::OnLeftButtonUp(int x, int y) {
  if (m_Grid.m_nTotalRows > 0) {
    int row = -1, column = 0;
    // The row is a visible one, counted from the first shown. A click below the last dish may
    // leave Selected null, and SwitchDish then shows "--".
    if (m_Grid.HitTestRow(x, y, &row, &column) && row >= 0) {
      m_nSelRow = row;
      m_nSelColumn = column;
      m_Grid.m_nSelRow = row;
      SwitchDish();
    } else {
      // A click outside the rows keeps the dish, so the grid is given the window's row again.
      m_Grid.m_nSelRow = m_nSelRow;
    }
  }
  return CRestaurantContainer::OnLeftButtonUp(x, y);
}

bool CRestaurantKitchenWnd::OnMouseMove(int x, int y) {
  // Cleared at each move, so that DrawDishTips stops showing a tip once the mouse has left the
  // rows.
  m_nHoverRow = -1;
  m_nHoverColumn = -1;
  if (m_Grid.m_nTotalRows > 0) {
    int row = -1, column = -1;
    if (m_Grid.HitTest(x, y, &row, &column) && row >= 0) {
      m_nHoverRow = row;
      m_nHoverColumn = column;
    }
  }
  g_HoverTipBox.Reset();
  const int n = OwnRestaurant().GetLevel();
  char count[32];
  if (PointInRect(x, y, kFlagTipX, kFlagTipY, kFlagTipW, kFlagTipH)) {
    // The counts repeat the limits used for the clicks: level 5 shows 3 special dishes here and 6
    // unsold dishes in the tip beside it.
    if (n > 2) {
      g_HoverTipBox.AddLine(4, "特色菜说明", 1);
      g_HoverTipBox.AddLine(1, "设置为特色菜后,客人点这道菜的几率会");
      g_HoverTipBox.AddLine(1, "变高,有助于培养指定的厨师");
      std::snprintf(count, sizeof count, "%d道特色菜", n - 2);
      g_HoverTipBox.AddFormatLine(1, "当前等级可以设置:", 11, count);
      g_HoverTipBox.AddLine(9, "( 3级以后每升1级增加一道特色菜 )", 1);
    } else {
      g_HoverTipBox.AddLine(3, "需要餐厅等级达到3级", 1);
    }
  } else if (PointInRect(x, y, kFlagTipX + kNotSellTipDx, kFlagTipY, kFlagTipW, kFlagTipH)) {
    if (n < 3) {
      g_HoverTipBox.AddLine(3, "需要餐厅等级达到3级", 1);
    } else if (n <= 8) {
      g_HoverTipBox.AddLine(4, "出售菜说明", 1);
      g_HoverTipBox.AddLine(1, "设置成不出售给玩家后，玩家不可在你餐厅");
      g_HoverTipBox.AddLine(1, "中品尝该菜，仅可让顾客品尝");
      std::snprintf(count, sizeof count, "%d道不出售菜", 2 * (n - 2));
      g_HoverTipBox.AddFormatLine(1, "当前等级可以设置:", 11, count);
      g_HoverTipBox.AddLine(9, "( 3级以后每升1级增加两道不出售菜 )", 1);
    }
  }
  return CRestaurantContainer::OnMouseMove(x, y);
}

// ---- texts --------------------------------------------------------------------------

std::string CRestaurantKitchenWnd::NameCell(const CRestaurantMenuDish& entry) {
  char text[96];
  const char* name = entry.m_strName.c_str();
  const bool free = IsKitchenFreeDish(entry.m_nId);
  const int portions = static_cast<int>(entry.dwPortions);
  if (entry.dwState) {
    if (entry.dwState & CRestaurantMenuDish::STATE_NO_COOK) {
      std::snprintf(text, sizeof text, "%.40s(未掌握)", name);
    } else if (entry.bySpecial) {
      if (free) std::snprintf(text, sizeof text, "%.40s(MAX)…特", name);
      else std::snprintf(text, sizeof text, "%.40s(%d)…特", name, portions);
    } else if (free) {
      std::snprintf(text, sizeof text, "%.40s(MAX)", name);
    } else {
      std::snprintf(text, sizeof text, "%.40s(%d)", name, portions);
    }
    return text;
  }
  if (free) std::snprintf(text, sizeof text, entry.bySpecial ? "%.40s(MAX)[特]" : "%.40s(MAX)", name);
  else std::snprintf(text, sizeof text, entry.bySpecial ? "%.40s(%d)[特]" : "%.40s(%d)", name, portions);
  return text;
}

// Gives the amount text for one eating effect; an empty result tells DrawImpactInfo to leave the
// line out.
std::string CRestaurantKitchenWnd::BonusText(const char* name, int value, int time, float quality) {
  char text[48];
  // Compares 8 bytes, the length of the four two-byte characters, so a longer name with this
  // beginning matches too.
  if (name && std::strncmp(name, "厨师体力", 8) == 0) {
    const double v = static_cast<double>(static_cast<uint32_t>(value));
    // Half the value is certain and up to three quarters more depend on quality: 100 at quality 80
    // gives 60 + 50, shown as "+110".
    std::snprintf(text, sizeof text, "+%d", static_cast<int>(v * quality * 0.75 / 100 + v * 0.5));
  } else if (value >= 1 && time >= 1) {
    std::snprintf(text, sizeof text, "+%d (+%d小时)", value, time);
  } else if (value >= 1) {
    std::snprintf(text, sizeof text, "+%d", value);
  } else {
    return "";
  }
  return text;
}

// The state is a set of bits and the first match wins, so a dish lacking both chef and portions
// reports the chef, which has to be settled first.
const char* CRestaurantKitchenWnd::StateTip(DWORD state) {
  if (state & CRestaurantMenuDish::STATE_NO_COOK) return "厨师未掌握这道菜";
  if (state & CRestaurantMenuDish::STATE_NO_CHEF) return "未设置厨师";
  if (state & CRestaurantMenuDish::STATE_TIRED) return "厨师体力不足，请补充体力";
  if (state & CRestaurantMenuDish::STATE_NO_PORTIONS) return "原料不足，需要购买";
  return "";
}

// ---- drawing ------------------------------------------------------------------------

// A previewed candidate shows the figures it was listed with, and the stamina
// the model holds for it now ("--" once the model has lost it); the "无"
// candidate shows no chef. Otherwise the selected dish's chef as the model
// holds it.
std::array<std::string, 5> CRestaurantKitchenWnd::ChefPanel() const {
  std::array<std::string, 5> values;
  values.fill("--");
  const CRestaurant& own = OwnRestaurant();
  const CRestaurantEmployee* chef = nullptr;
  if (m_nHighlight >= 0 && m_nHighlight < static_cast<int>(m_Candidates.size())) {
    chef = &m_Candidates[static_cast<size_t>(m_nHighlight)];
    if (!chef->GetId()) return values;
  } else {
    const CRestaurantMenuDish* entry = Selected();
    chef = entry ? own.FindEmployee(entry->dwChef) : nullptr;
    if (!chef) return values;
  }
  // The attribute order 0 to 3 must match the first four labels in DrawChefInfo.
  for (int i = 0; i < 4; i++) values[static_cast<size_t>(i)] = std::to_string(chef->GetAttribute(i));
  if (const CRestaurantEmployee* held = own.FindEmployee(chef->GetId())) values[4] = std::to_string(held->GetStamina());
  return values;
}

void CRestaurantKitchenWnd::OnDraw() {
  GUARD("CRestaurantKitchenWnd::OnDraw");
  if (!g_pGraphic) return;
  DrawPlainPanel();
  DrawInfo();
  DrawPropertyInfo();
  DrawChefInfo();
  DrawMaterialInfo();
  DrawDishInfo();
  DrawImpactInfo();
  DrawPopularityInfo();
  // The selection bar goes before the list so that the row's text is drawn on top of it.
  DrawDishSelBack();
  DrawDishList();
  DrawDishTips();
}

void CRestaurantKitchenWnd::DrawInfo() {
  TextOut(329, 13, "厨房", kKitchenWhite, 0, 0, 0, 1);
  const struct {
    int x;
    const char* text;
  } captions[] = {{56, "菜名(数量)"}, {176, "价格"}, {221, "等级"}, {296, "厨师"}, {367, "厨师体力"}};
  for (const auto& c : captions) TextOut(c.x, 67, c.text, kKitchenCaption, 0, 0, 0, 1);
  TextOut(514, 52, "设置价格", kKitchenWhite, 0, 0, 0, 1);
  TextOut(514, 241, "掌勺厨师", kKitchenWhite, 0, 0, 0, 1);
  TextOut(571, 213, "预计质量：", kKitchenWhite, 0, 0, 0, 1);
  char quality[32];
  std::snprintf(quality, sizeof quality, "%.1f%%", static_cast<double>(m_fQuality));
  TextOut(637, 213, quality, m_bQualityColour ? m_dwQualityColour : kKitchenWhite, 0, 0, 0, 1);
}

void CRestaurantKitchenWnd::DrawDishSelBack() {
  // The bar follows the visible row at 21 pixels each, so row 3 lies at y 145. Without an entry
  // behind the row no bar is drawn.
  if (m_nSelRow >= 0 && Selected()) DrawHBar(24, m_nSelRow * kKitchenRowHeight + 82, 396, kKitchenWhite);
  // A refused change of the flag shows the entry's own flag again.
  const CRestaurantMenuDish* entry = Selected();
  if (m_pNotSell && entry) m_pNotSell->SetState(entry->bySoldToPlayers ? 0 : 1);
}

void CRestaurantKitchenWnd::DrawDishList() {
  const CRestaurant& own = OwnRestaurant();
  const auto& shown = own.ShownMenu();
  // Taken from the model at each draw, so clearing or refiltering the menu shows at once.
  m_Grid.m_nTotalRows = static_cast<int>(shown.size());
  m_Grid.m_nHoverRow = m_nHoverRow;
  const int sx = m_nScreenX, sy = m_nScreenY;
  for (int row = 0; row < kRows; row++) {
    const size_t index = static_cast<size_t>(m_Grid.m_nFirstRow + row);
    // The index only grows, so the first row past the end finishes the loop.
    if (index >= shown.size()) break;
    const CRestaurantMenuDish& entry = shown[index];
    const CRestaurantEmployee* chef = own.FindEmployee(entry.dwChef);
    char level[16], stamina[16], price[16];
    if (entry.byLevel) std::snprintf(level, sizeof level, "%d级", entry.byLevel);
    else std::snprintf(level, sizeof level, "无");
    if (chef) std::snprintf(stamina, sizeof stamina, "%u", chef->GetStamina());
    else std::snprintf(stamina, sizeof stamina, "--");
    const std::string name = NameCell(entry);
    // Dishes off the shelf are grey in all five columns and show the base price; those on the
    // shelf show the price with the rate applied and leave most colours to the grid.
    if (entry.dwState) {
      std::snprintf(price, sizeof price, "%d", entry.m_nPrice);
      m_Grid.DrawCellTextEx(sx, sy, row, 0, name.c_str(), kKitchenGrey, false, kCellBytes);
      m_Grid.DrawCellTextEx(sx, sy, row, 1, price, kKitchenGrey, true, kCellBytes);
      m_Grid.DrawCellTextEx(sx, sy, row, 2, level, kKitchenGrey, true, kCellBytes);
      m_Grid.DrawCellTextEx(sx, sy, row, 3, entry.strChef.c_str(), kKitchenGrey, true, kCellBytes);
      m_Grid.DrawCellTextEx(sx, sy, row, 4, stamina, kKitchenGrey, true, kCellBytes);
    } else {
      std::snprintf(price, sizeof price, "%d", static_cast<int>(static_cast<int64_t>(entry.m_nPrice) * entry.wPricePercent / 100));
      m_Grid.DrawCellText(sx, sy, row, 0, name.c_str(), false, kCellBytes);
      m_Grid.DrawCellText(sx, sy, row, 1, price, true, kCellBytes);
      m_Grid.DrawCellText(sx, sy, row, 2, level, true, kCellBytes);
      m_Grid.DrawCellTextEx(sx, sy, row, 3, entry.strChef.c_str(), entry.dwChefColour, true, kCellBytes);
      m_Grid.DrawCellText(sx, sy, row, 4, stamina, true, kCellBytes);
    }
    if (entry.bySoldToPlayers) DrawTexById(25, row * kKitchenRowHeight + 86, 8099, kInterfacePack, kKitchenWhite);
  }
}

void CRestaurantKitchenWnd::DrawDishTips() {
  const auto& shown = OwnRestaurant().ShownMenu();
  const size_t index = static_cast<size_t>(m_Grid.m_nFirstRow + m_nHoverRow);
  // The hover row is tested first: with no hover it is -1, and added to first row 0 and made
  // unsigned that would be a huge index.
  if (m_nHoverRow >= 0 && index < shown.size() && shown[index].dwState) {
    SetTips(StateTip(shown[index].dwState));
    if (RootWindow()) RootFrame()->SetCursorType(-1, this);
  } else {
    SetTips(nullptr);
  }
}

void CRestaurantKitchenWnd::DrawPropertyInfo() {
  TextOut(531, 80, "所需属性", kKitchenCaption, 0, 0, 0, 1);
  const char* labels[] = {"选料：", "刀工：", "调味：", "火候：", "体力值消耗："};
  for (int i = 0; i < 5; i++) TextOut(514, 102 + 21 * i, labels[i], kKitchenWhite, 0, 0, 0, 1);
  const CRestaurantMenuDish* entry = Selected();
  const int values[] = {entry ? entry->m_nChoose : 0, entry ? entry->m_nKnife : 0, entry ? entry->m_nSeason : 0,
                        entry ? entry->m_nCook : 0, entry ? entry->m_nCost : 0};
  for (int i = 0; i < 5; i++) {
    const std::string text = entry ? std::to_string(values[i]) : "--";
    // The fifth label is longer than the others, so its value starts further right.
    TextOut(i == 4 ? 588 : 552, 102 + 21 * i, text.c_str(), kKitchenWhite, 0, 0, 0, 1);
  }
}

void CRestaurantKitchenWnd::DrawChefInfo() {
  TextOut(644, 80, "厨师信息", kKitchenCaption, 0, 0, 0, 1);
  const char* labels[] = {"选料：", "刀工：", "调味：", "火候：", "体力值："};
  for (int i = 0; i < 5; i++) TextOut(628, 102 + 21 * i, labels[i], kKitchenWhite, 0, 0, 0, 1);
  const std::array<std::string, 5> values = ChefPanel();
  for (int i = 0; i < 5; i++) {
    TextOut(i == 4 ? 680 : 668, 102 + 21 * i, values[static_cast<size_t>(i)].c_str(), kKitchenWhite, 0, 0, 0, 1);
  }
}

void CRestaurantKitchenWnd::DrawMaterialInfo() {
  TextOut(586, 268, "所需材料", kKitchenCaption, 0, 0, 0, 1);
  const CRestaurantMenuDish* entry = Selected();
  if (!entry) return;
  if (entry->m_Materials.empty()) {
    TextOut(511, 289, "不消耗任何材料", kKitchenWhite, 0, 0, 0, 1);
    return;
  }
  for (size_t i = 0; i < entry->m_Materials.size(); i++) {
    const CMaterial& m = entry->m_Materials[i];
    char text[64];
    std::snprintf(text, sizeof text, "%.32s(%d)", m.m_strName.c_str(), m.m_nNum);
    // Two columns filled left to right: even indexes at x 511, odd ones at 621, a new line after
    // each pair. Index 3 lands at 621, 310.
    TextOut(i % 2 ? 621 : 511, 289 + 21 * static_cast<int>(i / 2), text, kKitchenWhite, 0, 0, 0, 1);
  }
}

void CRestaurantKitchenWnd::DrawDishInfo() {
  const CRestaurantMenuDish* entry = Selected();
  if (!entry) return;
  if (entry->m_nTex) DrawTexById(17, 407, entry->Picture(), 91, kKitchenWhite);
  TextOut(132, 410, entry->m_strName.c_str(), kKitchenYellow, 0, 0, 0, 1);
  char text[48];
  if (entry->byLevel) std::snprintf(text, sizeof text, "等级：%d", entry->byLevel);
  else std::snprintf(text, sizeof text, "等级：无");
  // Starts 10 pixels after the measured end of the name, which begins at 132, so a long name
  // pushes the level along.
  TextOut(142 + STRLEN(entry->m_strName.c_str(), 1), 410, text, kKitchenCyan, 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "知名度：%d", entry->m_nPopularity);
  TextOut(295, 410, text, kKitchenWhite, 0, 0, 0, 1);
  if (g_pFontCache) {
    // 16 pixels a line: the font's 12 and 4 between lines (16 is the gap of a scrolling text).
    g_pFontCache->DrawScrollText(m_nScreenX + 124, m_nScreenY + 428, entry->GetText(), kKitchenWhite, 240, 64, 0, 16, 4,
                                 0);
  }
}

void CRestaurantKitchenWnd::DrawImpactInfo() {
  TextOut(399, 411, "食用效果", kKitchenCaption, 0, 0, 0, 1);
  const CRestaurantMenuDish* entry = Selected();
  if (!entry) return;
  char text[64];
  std::snprintf(text, sizeof text, "（%d级及以上厨师才可食用）", entry->m_nChefLevel);
  TextOut(412, 488, text, kKitchenCaption, 0, 0, 0, 1);
  int y = 434;
  for (const CPlusItem& plus : entry->m_Plus) {
    // Uses the expected quality, so previewing another chef in the open list changes the stamina
    // amount shown here.
    const std::string amount = BonusText(plus.m_strName.c_str(), plus.m_nValue, plus.m_nTime, m_fQuality);
    if (amount.empty()) continue;
    std::snprintf(text, sizeof text, "%.32s：", plus.m_strName.c_str());
    TextOut(399, y, text, kKitchenWhite, 0, 0, 0, 1);
    TextOut(462, y, amount.c_str(), kKitchenWhite, 0, 0, 0, 1);
    // Advances only after a printed line, so effects without an amount leave no gap.
    y += 25;
  }
}

void CRestaurantKitchenWnd::DrawPopularityInfo() {
  TextOut(611, 410, "菜谱星级", kKitchenCaption, 0, 0, 0, 1);
  const CRestaurantMenuDish* entry = Selected();
  // Takes screen coordinates, so the window's own position is added; the TextOut calls use
  // positions inside the window.
  if (entry) DrawNumTex(m_nScreenX + 675, m_nScreenY + 450, entry->m_nStarLevel, kInterfacePack, 8990, 1);
}
