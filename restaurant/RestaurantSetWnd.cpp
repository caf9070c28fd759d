/*
 * Runs the settings panel of the player's own restaurant, one page at a time. OnCreate resets the
 * members and lets InitBase or InitVigor copy the restaurant's current values into them and build
 * that page's controls. Clicks and list choices come back through Msg: a choice delivers only its
 * position in the list, which is turned into a reward or a chef index held here until a button
 * sends it. The answer to a refill also arrives through Msg and makes the chef list be read again.
 * Both pages share the cancel and drop buttons, so the drop handler asks m_nPage which list to
 * open.
 */
#include "restaurant/RestaurantSetWnd.h"

#include <cstdio>
#include <cstring>
#include <list>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/TexManage.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/CtrlWindow.h"
#include "model/house/PropRecord.h"
#include "engine/game/RootWindow.h"
#include "net/GameControl.h"
#include "restaurant/RestaurantBag.h"
#include "model/restaurant/RestaurantMgr.h"
#include "model/restaurant/XmlRestaurantMgr.h"
#include "model/shop/ShopData.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CRestaurantSetWnd, CRestaurantContainer, "CRestaurantSetWnd", 1);

namespace {

enum : WORD { REQ_SAVE_SETTINGS = 30, REQ_REFILL_CHEF = 62 };
enum : WORD { PROP_LEAVE_WORDS = 1, PROP_WASH_REWARD = 2 };
constexpr intptr_t kRefillResult = 107;
constexpr int kMeatPicture = 2311, kItemPicturePack = 5;
constexpr DWORD kSetWhite = 0xFFFFFFFF, kSetCyan = 0xFF00FAFF, kSetYellow = 0xFFFFFF00, kSetPale = 0xFFC7EDCC;

CRestaurant& SetOwnRestaurant() { return g_RestaurantMgr.GetRestaurant(true); }

// The null test matters because a page creates only some of the controls: a missing one must not
// match a message whose data is 0.
bool IsSetCtrl(const CControl* control, intptr_t data) { return control && data == reinterpret_cast<intptr_t>(control); }

// The choices are static in CEditPoper and so shared by all edits; the caller has to clear and
// fill them before calling this.
void OpenChoices(CChoiceEdit* edit) {
  CEditPoper::ChoiceAlign = CEditPoper::ALIGN_CENTER;
  if (RootWindow() && edit) PostWnd(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(edit));
}

}  // namespace

// The reward is split by shifts into four bytes, lowest first, whatever the machine's byte order:
// 300 becomes 2C 01 00 00. The words follow with their length in bytes, without a terminator.
std::string CRestaurantSetWnd::SettingsBody(int32_t reward, const std::string& words) {
  std::string body;
  const BYTE le[4] = {static_cast<BYTE>(reward), static_cast<BYTE>(reward >> 8), static_cast<BYTE>(reward >> 16),
                      static_cast<BYTE>(reward >> 24)};
  AppendPropRecord(body, PROP_WASH_REWARD, 4, le);
  AppendPropRecord(body, PROP_LEAVE_WORDS, static_cast<int>(words.size()), words.data());
  return body;
}

std::string CRestaurantSetWnd::ShownLeaveWords(const std::string& words) {
  char shown[kLeaveWordsShown + 1];
  BoundedGbkCopy(shown, sizeof shown, words.c_str());
  return shown;
}

// Both the count in UpdateGood and the use in OnBtUse pass this test, so the number shown and the
// item consumed follow the same rule. A good with serial 0 is an empty slot and does not count;
// either of the two indexes will do.
bool CRestaurantSetWnd::IsChefMeat(const tagGood& good) {
  return good.GetSerial() && good.GetKind() == 0 && (good.GetIndex() == kMeatIndex || good.GetIndex() == kMeatIndexB);
}

// The upper figure is the chef's attribute 4 times 200, so a value of 12 shows a maximum of 2400.
// The field and the choice list both use this text, cut to 79 bytes if longer.
std::string CRestaurantSetWnd::ChefLine(const CRestaurantEmployee& chef) {
  char line[80];
  std::snprintf(line, sizeof line, "%s    %u/%u", chef.GetName().c_str(), chef.GetStamina(),
                static_cast<unsigned>(chef.GetAttribute(4)) * 200u);
  return line;
}

// Only forgets the controls and deletes none. OnCreate calls it before the page is built, so what
// the new page does not create stays null and cannot match in Msg.
void CRestaurantSetWnd::CleanData() {
  m_pPages = nullptr;
  m_pConfirm = m_pCancel = m_pDrop = m_pUse = m_pBuy = m_pRefill = nullptr;
  m_pWords = nullptr;
  m_pRewardField = m_pChefField = nullptr;
  m_nReward = 0;
  m_nItemCount = 0;
  m_nChef = -1;
  m_Item = tagGood();
  m_strWords.clear();
  m_Chefs.clear();
}

void CRestaurantSetWnd::OnCreate() {
  GUARD("CRestaurantSetWnd::OnCreate");
  // The size has to be settled first, since centring and the close button depend on it: with the
  // fallback width of 360 the button stands at x 325.
  SetPageTex(8505, m_nPage);
  if (m_nWidth <= 0 || m_nHeight <= 0) ReSize(360, 260);  // no picture: a panel of its size
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 35, 5, 1);
  CleanData();
  m_pPages = new CCtrlRadioGroup;
  AddControl(m_pPages, -1);
  m_pPages->Create(this, 20, 45, 909, 2, m_nPage, 80, 0);
  if (m_nPage == PAGE_BASE) InitBase();
  else InitVigor();
}

void CRestaurantSetWnd::InitBase() {
  const CRestaurant& own = SetOwnRestaurant();
  // OnConfirm sends this number, not the text of the reward field, so whatever changes the reward
  // must change m_nReward too.
  m_nReward = static_cast<int32_t>(own.GetWashReward());
  m_strWords = own.GetLeaveWords();
  CreateButton(56, 218, &m_pConfirm, 584, 1, 1, nullptr);
  CreateButton(222, 218, &m_pCancel, 585, 1, 1, nullptr);
  m_pWords = new CCtrlEdit;
  AddControl(m_pWords, -1);
  m_pWords->Create(this, 1, -1, kSetWhite, 1, 30, 95, 298, 14);
  m_pWords->SetMaxLength(kLeaveWordsChars);
  m_pWords->SetText(ShownLeaveWords(m_strWords).c_str());
  m_pRewardField = new CChoiceEdit;
  AddControl(m_pRewardField, -1);
  m_pRewardField->Create(this, 1, -1, kSetWhite, 2049, 30, 165, 279, 14);
  m_pRewardField->m_bTyping = 0;
  char text[16];
  std::snprintf(text, sizeof text, "%d", m_nReward);
  m_pRewardField->SetText(text);
  CreateButton(309, 166, &m_pDrop, 405, 1, 1, nullptr);
}

// Takes a copy of the chefs. m_nChef and the lines of the choice list are positions in this copy,
// so they hold only until the next call.
void CRestaurantSetWnd::ReadChefs() {
  std::list<CRestaurantEmployee> chefs;
  SetOwnRestaurant().ListChefs(chefs);
  m_Chefs.assign(chefs.begin(), chefs.end());
}

void CRestaurantSetWnd::ShowSelectedChef() {
  // The list may have become shorter since the choice was made: index 2 with two chefs left falls
  // back to no selection.
  if (m_nChef >= static_cast<int>(m_Chefs.size())) m_nChef = -1;
  if (!m_pChefField) return;
  m_pChefField->SetText(m_nChef >= 0 ? ChefLine(m_Chefs[static_cast<size_t>(m_nChef)]).c_str()
                        : m_Chefs.empty() ? "没有可选择的厨师" : "");
}

void CRestaurantSetWnd::InitVigor() {
  // This good is put together by hand, not taken from the bag. OnBtBuy passes it on as the article
  // to buy and OnDraw hands it to the cursor while the picture is hovered; its amount stays 0
  // until the first UpdateGood.
  m_Item.SetName("厨师烤肉");
  m_Item.SetSerial(0xFFFFFFFF);
  m_Item.SetIndex(kMeatIndex);
  m_Item.SetMoneyType(2);
  m_Item.SetAmount(0);
  m_Item.SetTagValue(0);
  m_Item.SetLooks(kMeatPicture);
  m_Item.SetStdMode(268);
  m_Item.SetShape(1616);
  ReadChefs();
  CreateButton(56, 218, &m_pRefill, 999, 1, 1, nullptr);
  CreateButton(222, 218, &m_pCancel, 585, 1, 1, nullptr);
  m_pChefField = new CChoiceEdit;
  AddControl(m_pChefField, -1);
  m_pChefField->Create(this, 1, -1, kSetWhite, 2049, 30, 95, 279, 14);
  m_pChefField->m_bTyping = 0;
  // The first chef is preselected, which needs ReadChefs to have run; -1 means there is none to
  // choose.
  m_nChef = m_Chefs.empty() ? -1 : 0;
  ShowSelectedChef();
  CreateButton(310, 95, &m_pDrop, 405, 1, 1, nullptr);
  CreateButton(246, 140, &m_pUse, 980, 1, 1, nullptr);
  CreateButton(246, 164, &m_pBuy, 981, 1, 1, nullptr);
}

// Only the base page has something to send. The window closes in either case and does not wait for
// an answer.
void CRestaurantSetWnd::OnConfirm() {
  if (m_nPage == PAGE_BASE && g_pGameControl) {
    m_strWords = m_pWords ? m_pWords->GetText() : "";
    const std::string body = SettingsBody(m_nReward, m_strWords);
    SendRestaurantRequest(REQ_SAVE_SETTINGS, 0, 0, 0, body.data(), static_cast<int>(body.size()));
  }
  OnCloseButton();
}

void CRestaurantSetWnd::OnDragDown() {
  if (m_nPage == PAGE_BASE) OnPopReward();
  else OnPopChef();
}

void CRestaurantSetWnd::OnPopReward() {
  CWashReward band;
  if (!g_XmlRestaurantMgr.GetWashRewardByLevel(SetOwnRestaurant().GetLevel(), band)) return;
  CEditPoper::ClearChoice();
  // Both ends are included and the values go up by one, so the line at position i stands for
  // m_nMin + i; OnSetReward relies on this. A band of 50 to 55 gives six lines.
  for (int value = band.m_nMin; value <= band.m_nMax; value++) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    CEditPoper::PushChoice(text, kSetWhite);
  }
  OpenChoices(m_pRewardField);
}

void CRestaurantSetWnd::OnPopChef() {
  CEditPoper::ClearChoice();
  // The lines follow the order of m_Chefs without reading the chefs anew, so the position chosen
  // is directly the index OnSetChef expects.
  for (const CRestaurantEmployee& chef : m_Chefs) CEditPoper::PushChoice(ChefLine(chef).c_str(), kSetWhite);
  OpenChoices(m_pChefField);
}

void CRestaurantSetWnd::OnSetReward(int index) {
  CWashReward band;
  if (!g_XmlRestaurantMgr.GetWashRewardByLevel(SetOwnRestaurant().GetLevel(), band)) return;
  m_nReward = band.m_nMin + index;
}

void CRestaurantSetWnd::OnSetChef(int index) {
  m_nChef = index >= 0 && index < static_cast<int>(m_Chefs.size()) ? index : -1;
}

// Checks the reserve before the selection, as no chef can be refilled from an empty one; that case
// goes straight on to buying the item. The request carries the chef's id, with the player's name
// as its body. The stamina shown does not change here but in OnRecruitResult.
void CRestaurantSetWnd::OnBtRecruit() {
  if (m_nPage != PAGE_VIGOR) return;
  if (SetOwnRestaurant().GetChefFood() == 0) {
    CRestaurantMgr::ShowTip("没有体力储备,请使用\"厨师烤肉\"增加体力储备");
    OnBtBuy();
    return;
  }
  if (m_nChef < 0) {
    CRestaurantMgr::ShowTip("请选择要补充体力的厨师");
    return;
  }
  if (m_nChef >= static_cast<int>(m_Chefs.size())) {
    m_nChef = -1;
    return;
  }
  const char* name = g_pCharacter ? g_pCharacter->GetName() : "";
  SendRestaurantRequest(REQ_REFILL_CHEF, static_cast<int32_t>(m_Chefs[static_cast<size_t>(m_nChef)].GetId()), 0, 0,
                        name, static_cast<int>(std::strlen(name)));
}

// Result 0 reports a short reserve. Result 1 reads the chefs again, because m_Chefs is a copy that
// still holds the old stamina. Other values are ignored, and so is an answer that comes after the
// player has left the stamina page.
void CRestaurantSetWnd::OnRecruitResult(intptr_t result) {
  if (m_nPage != PAGE_VIGOR) return;
  if (result == 0) {
    CRestaurantMgr::ShowTip("体力储备库存不足");
  } else if (result == 1) {
    ReadChefs();
    ShowSelectedChef();
  }
}

void CRestaurantSetWnd::UpdateGood() {
  m_nItemCount = CountCarriedItems(IsChefMeat);
  // The good takes only the low 16 bits of the count, while the text in OnDraw uses the full
  // m_nItemCount.
  m_Item.SetAmount(m_nItemCount & 0xFFFF);
}

void CRestaurantSetWnd::OnBtUse() {
  if (!UseCarriedItem(IsChefMeat)) CRestaurantMgr::ShowTip("没有可使用的物品");
}

void CRestaurantSetWnd::OnBtBuy() { BuyIntoBasket(m_Item, 2); }

bool CRestaurantSetWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantSetWnd::Msg");
  if (code == CN_CLICK && data) {
    if (IsSetCtrl(m_pPages, data)) {
      // Clicking the page already open rebuilds nothing, so entries not yet confirmed are kept.
      if (m_pPages->m_nSelected != m_nPage) SwitchToPage(m_pPages->m_nSelected);
      return true;
    }
    struct SClick {
      CCtrlButtonS* button;
      void (CRestaurantSetWnd::*action)();
    } const clicks[] = {{m_pConfirm, &CRestaurantSetWnd::OnConfirm}, {m_pCancel, &CRestaurantSetWnd::OnCancel},
                        {m_pDrop, &CRestaurantSetWnd::OnDragDown},   {m_pRefill, &CRestaurantSetWnd::OnBtRecruit},
                        {m_pUse, &CRestaurantSetWnd::OnBtUse},       {m_pBuy, &CRestaurantSetWnd::OnBtBuy}};
    for (const SClick& click : clicks) {
      // Returns at once after the action, since it may have closed the window.
      if (IsSetCtrl(click.button, data)) return (this->*click.action)(), true;
    }
  }
  if (code == CN_CHOICE && IsSetCtrl(m_pRewardField, data)) return OnSetReward(static_cast<int>(type)), true;
  if (code == CN_CHOICE && IsSetCtrl(m_pChefField, data)) return OnSetChef(static_cast<int>(type)), true;
  // The list is shared, so a field that asks for its choices gets them built afresh instead of
  // what another field left there.
  if (code == WND_CHOICE_FILL && IsSetCtrl(m_pRewardField, data)) return OnPopReward(), true;
  if (code == WND_CHOICE_FILL && IsSetCtrl(m_pChefField, data)) return OnPopChef(), true;
  // Here type tells which restaurant event it is and data carries its result.
  if (code == AUTO_RESTAURANT && type == kRefillResult) return OnRecruitResult(data), true;
  return CRestaurantContainer::Msg(code, type, data);
}

void CRestaurantSetWnd::OnDraw() {
  DrawPlainPanel();
  TextOut(150, 15, "餐厅设置", kSetWhite, 0, 0, 0, 1);
  if (m_nPage == PAGE_BASE) {
    DrawTexById(25, 92, 8982, 3, kSetWhite);
    DrawTexById(25, 162, 8982, 3, kSetWhite);
    TextOut(28, 77, "设置餐厅循环标语：", kSetWhite, 0, 0, 0, 1);
    TextOut(102, 119, "（最多只可输入20个汉字）", kSetCyan, 0, 0, 0, 1);
    TextOut(28, 147, "设置刷盘工报酬：", kSetWhite, 0, 0, 0, 1);
    TextOut(26, 191, "（其他人帮你刷盘时，会从你的资金中扣除设定的报酬）", kSetCyan, 0, 0, 0, 1);
    return;
  }
  // Counts the carried items at each draw of this page, before the number and the hover good below
  // use it, so a use or purchase shows without any message.
  UpdateGood();
  DrawTexById(26, 91, 8982, 3, kSetWhite);
  DrawTexById(26, 138, 8983, 3, kSetWhite);
  DrawTexById(32, 144, kMeatPicture, kItemPicturePack, kSetWhite);
  char line[64];
  TextOut(97, 75, "请选择需要回复体力的厨师", kSetPale, 0, 0, 0, 1);
  std::snprintf(line, sizeof line, "当前体力储备：%u", SetOwnRestaurant().GetChefFood());
  TextOut(112, 117, line, kSetCyan, 0, 0, 0, 1);
  TextOut(85, 145, "厨师烤肉", kSetYellow, 0, 0, 0, 1);
  std::snprintf(line, sizeof line, "剩余数量：%d", m_nItemCount);
  TextOut(85, 168, line, kSetWhite, 0, 0, 0, 1);
  TextOut(78, 192, "每份厨师烤肉可增加10000点体力储备", kSetCyan, 0, 0, 0, 1);
  // The good is shown only while the panel itself is under the cursor, not one of its controls.
  // The cursor is first made relative to the window: at screen x 240 with the window at 200, x is
  // 40 and lies within the picture's 27 to 75.
  if (m_pRoot && m_pRoot->m_pHover == this && g_pInput) {
    const int x = g_pInput->GetCursorX() - m_nScreenX, y = g_pInput->GetCursorY() - m_nScreenY;
    if (x >= 27 && x <= 75 && y >= 139 && y <= 187) m_pRoot->SetCursorType(-3, &m_Item);
  }
}
