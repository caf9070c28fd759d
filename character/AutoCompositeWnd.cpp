/*
 * Draws and drives two crafting windows over the CACMethodMgr held by the player's character. In
 * the main window, tab and category clicks end in SetSkillChild, which resets the list, while
 * drawing, clicking and confirming turn a row into a recipe through RecipeOfRow. The manager's run
 * state is a pair of bits that decides what a click on a recipe does. The condition window edits a
 * copy, m_Edits, keyed by product name: StoreShownRows reads the controls into it, ShowRowsFrom
 * fills them from it, and OK hands it to the manager. Without a character there is no manager, so
 * null is checked first.
 */
#include "character/AutoCompositeWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "character/PetJobWnds.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlScroll.h"
#include "gui/PlainPanel.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/SelfHelper.h"
#include "gui/CtrlWindow.h"

namespace {

// Indexed by craft number. There are five crafts here but four tabs, so a tab click reaches crafts
// 0 to 3.
constexpr int kAcCraftSkills[] = {10, 13, 11, 12, 19};
const char* const kAcTabs[] = {"烹饪", "缝纫", "打造", "加工"};
constexpr int kAcTabX = 198, kAcTabY = 25, kAcTabStep = 40, kAcCategoryY = 40;
constexpr DWORD kAcTabColour = 0xff10315a, kAcChosenColour = 0xff00ffff, kAcDimColour = 0xffb5a595;
constexpr DWORD kAcCountEvery = 2000;
const char* const kAcModes[] = {"立即合成", "条件合成", "综合合成"};
// Indexed by the run state itself, with entry 0 for "off"; kAcModes has no such entry and is
// indexed by state - 1.
const char* const kAcModeTips[] = {"开启自动合成功能后，在此处选择合成方式", "无需条件，即时合成所选公式",
                                   "当达到设置条件时开始合成", "集成立即合成和条件合成两种方式"};
// Bits of m_dwRunState: 1 is immediate, 2 is conditional, and 3 is both, which is the third entry
// of kAcModes. Test them with &, not ==.
constexpr DWORD kAcImmediate = 1, kAcConditional = 2;
constexpr int kAcOnLook = 463, kAcOffLook = 464;
const char kAcHelpFile[] = "help/zdhecheng.txt";

CACMethodMgr* AcManager() { return g_pCharacter ? &g_pCharacter->m_ACMethodMgr : nullptr; }

// The pet's learned level of a skill: 5 bits from bit 10 of its word in the
// current pet's record; -1 without a pet out.
int PetSkillLevel(int skill) {
  const tagGood* pet = g_pCharacter ? g_pCharacter->m_SelfHelper.FindCurPet() : nullptr;
  if (!pet) return -1;
  // The level sits above the low 10 bits: a word of 0x1400 gives 5. The mask limits the result to
  // 0-31, so -1 cannot be mistaken for a real level.
  const int word = g_pCharacter->m_SelfHelper.FindCurPetSkill(skill);
  return (word >> 10) & 0x1F;
}

}  // namespace

int CAutoCompositeWnd::CraftSkill(int craft) {
  return craft >= 0 && craft < static_cast<int>(std::size(kAcCraftSkills)) ? kAcCraftSkills[craft] : 0;
}

// Rows are 16 pixels high from y = 61: y 61-76 gives row 0, 77 gives row 1, and 300 gives row 14.
// From y = 301 the quotient is 15 or more and the result is -1.
int CAutoCompositeWnd::RowAt(int x, int y) {
  if (x < 28 || x > 487 || y <= 60) return -1;
  const int row = (y - 61) / kRowHeight;
  return row < kRows ? row : -1;
}

CACMethodMgr* CAutoCompositeWnd::Manager() const { return AcManager(); }

// Null means either no manager or a category the craft doesn't have; callers treat both as an
// empty list.
const CACMethodMgr::Group* CAutoCompositeWnd::ShownList() const {
  const CACMethodMgr* mgr = Manager();
  if (!mgr) return nullptr;
  const CACMethodMgr::Craft& craft = mgr->GetCraft(m_nCraft);
  const auto it = craft.find(m_strCategory);
  return it == craft.end() ? nullptr : &it->second;
}

// Maps a row to the list from its end, so the last recipe stands at the top. With 20 recipes and
// scroll position 0, row 0 is index 19 and row 14 is index 5; at scroll position 5, row 14 is
// index 0. A negative row gives null, so the -1 of RowAt can be passed straight in.
CACMethod* CAutoCompositeWnd::RecipeOfRow(int row) const {
  const CACMethodMgr::Group* list = ShownList();
  if (!list || row < 0) return nullptr;
  const int first = m_pScroll ? m_pScroll->GetPos() : 0;
  const int index = static_cast<int>(list->size()) - 1 - row - first;
  return index >= 0 && index < static_cast<int>(list->size()) ? const_cast<CACMethod*>(&(*list)[index]) : nullptr;
}

// Both OnDraw and OnLeftButtonUp take their places from here, which keeps the clickable areas
// under the texts. The width is 6 pixels per byte of the name plus a gap of 10: for craft 1 the
// first text starts at 238, and after a 4-byte name the next starts at 272.
std::map<std::string, int> CAutoCompositeWnd::CategoryPlaces() const {
  std::map<std::string, int> places;
  const CACMethodMgr* mgr = Manager();
  if (!mgr) return places;
  int x = kAcTabX + kAcTabStep * m_nCraft;
  for (const auto& [name, list] : mgr->GetCraft(m_nCraft)) {
    places[name] = x;
    x += 6 * static_cast<int>(name.size()) + 10;
  }
  return places;
}

// The scroll bar has to exist before SetSkillType, because SetSkillChild sets its range and skips
// that step when the pointer is null. The mode box likewise has to exist before
// UpdateButtonAndTips, which returns early without it.
void CAutoCompositeWnd::OnCreate() {
  GUARD("CAutoCompositeWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, 520, 340);
  if (CACMethodMgr* mgr = Manager()) mgr->EnumPackage();
  SetCloseButton(489, 11, 1);
  m_pScroll = new CCtrlScroll(SCROLL_DEFAULT_SKIN);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 501, 50, 18, 255, 0);
  m_pHelp = NewPetButton(this, 447, 28, 457);
  m_pSearchButton = NewPetButton(this, 163, 310, 462);
  m_pCondition = NewPetButton(this, 335, 310, 465);
  const CACMethodMgr* mgr = Manager();
  m_pOnOff = NewPetButton(this, 430, 310, mgr && mgr->m_dwRunState ? kAcOnLook : kAcOffLook);
  m_pMode = new CChoiceEdit;
  AddControl(m_pMode, -1);
  m_pMode->Create(this, 1, -1, 0xFFFFFFFF, CS_NOBACK, 247, 312, 65, 16);
  m_pMode->m_bTyping = 0;
  m_pSearch = new CCtrlEdit;
  AddControl(m_pSearch, -1);
  m_pSearch->Create(this, 1, -1, 0xFFFFFFFF, CS_NOBACK, 41, 311, 108, 16);
  SetSkillType(0);
  if (CACMethodMgr* m = Manager(); m && g_pCharacter) m->LoadConfigFile(g_pCharacter->GetName());
  UpdateButtonAndTips();
}

// Selects the craft, the pet skill its recipes are checked against, and the first category in map
// order. A craft without categories passes an empty name on.
void CAutoCompositeWnd::SetSkillType(int craft) {
  m_nCraft = std::clamp(craft, 0, CACMethodMgr::kCraftCount - 1);
  m_nSkillId = CraftSkill(m_nCraft);
  const CACMethodMgr* mgr = Manager();
  const CACMethodMgr::Craft* crafts = mgr ? &mgr->GetCraft(m_nCraft) : nullptr;
  SetSkillChild(crafts && !crafts->empty() ? crafts->begin()->first : std::string());
}

// Drops the previous search, so its matches lose their highlight, and returns to the top of the
// new list. The scroll range is the number of recipes that don't fit: 20 recipes in 15 rows give
// 5, and 15 or fewer give 0.
void CAutoCompositeWnd::SetSkillChild(const std::string& category) {
  m_strSearch.clear();
  m_strCategory = category;
  const CACMethodMgr::Group* list = ShownList();
  if (m_pScroll) {
    m_pScroll->SetRange(std::max(0, (list ? static_cast<int>(list->size()) : 0) - kRows));
    m_pScroll->SetPos(0);
  }
}

// Brings the mode box in line with the manager's run state. Call it after changing that state; in
// state 0 the box is emptied and disabled, so a mode can be chosen only once crafting is switched
// on.
void CAutoCompositeWnd::UpdateButtonAndTips() {
  const CACMethodMgr* mgr = Manager();
  const int mode = mgr ? static_cast<int>(mgr->m_dwRunState) : 0;
  if (!m_pMode) return;
  m_pMode->SetText(mode >= 1 && mode <= 3 ? kAcModes[mode - 1] : "");
  m_pMode->SetEnable(mode ? 1 : 0);
  m_pMode->SetTips(kAcModeTips[std::clamp(mode, 0, 3)]);
}

// For clicks, data is the control that sent the message and is compared with the window's own
// buttons. Clicks from other controls fall through to the base class.
bool CAutoCompositeWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CAutoCompositeWnd::Msg");
  CACMethodMgr* mgr = Manager();
  const auto* from = reinterpret_cast<const CControl*>(data);
  if (code == CN_CLICK && from && mgr) {
    if (from == m_pCondition) {
      // Conditions make sense only with the conditional bit set (states 2 and 3) and at least one
      // recipe ticked, since the condition window lists the active recipes. When both hold, that
      // window replaces this one.
      if (!(mgr->m_dwRunState & kAcConditional)) {
        CMsgBoxMgr::PopSimpleAlert("只有在条件合成和综合合成中才能设置此项", 0, 0, 0, 0);
      } else if (mgr->GetActiveList().empty()) {
        CMsgBoxMgr::PopSimpleAlert(
            "您尚未设置需要条件合成的合成公式\n请点选您需要的合成公式使其前面的方框高亮\n然后点击条件设置按钮进行相关设置", 0, 0,
            0, 0);
      } else {
        CSelfHelper::PushFrameMsg(WND_AUTO_COMPOSITE, 0, 0);
        CSelfHelper::PushFrameMsg(WND_AUTO_COMPOSITE_CONFIG, 1, 0);
      }
      return true;
    }
    if (from == m_pHelp) {
      PostWnd(WND_HELP, 1, 0);
      // The file name travels through the shared text buffer, so it is written before the message
      // that follows is posted. The copy is bounded by the buffer's size.
      if (g_pShareText && g_nShareTextSize > 0) BoundedGbkCopy(g_pShareText, g_nShareTextSize, kAcHelpFile);
      PostWnd(WND_HELP, 3, 5);
      return true;
    }
    if (from == m_pSearchButton) {
      // The click just stores the text and arms the search; matching happens in the next OnDraw,
      // where the formula texts are built. An empty box leaves the previous search in place.
      if (m_pSearch && *m_pSearch->GetText()) {
        m_strSearch = m_pSearch->GetText();
        m_bSearchPending = 1;
      }
      return true;
    }
    if (from == m_pOnOff) {
      // Switching off forgets the mode: a window in state 3 goes to 0, and the next click brings
      // it back in state 1, not 3.
      mgr->m_dwRunState = mgr->m_dwRunState == 0 ? kAcImmediate : 0;
      m_pOnOff->ChangeType(mgr->m_dwRunState ? kAcOnLook : kAcOffLook);
      UpdateButtonAndTips();
      return true;
    }
  }
  // The chosen mode is recognised by its text, so the strings offered as choices and those
  // compared here must come from the same table. Entry i stands for state i + 1; a text that
  // matches none leaves the state alone.
  if (code == CN_CHOICE && mgr && m_pMode) {
    for (int i = 0; i < 3; ++i) {
      if (std::strcmp(m_pMode->GetText(), kAcModes[i]) == 0) mgr->m_dwRunState = static_cast<DWORD>(i + 1);
    }
    UpdateButtonAndTips();
    mgr->PackageUpdate();
    return true;
  }
  // The choice list is shared between edit boxes, so it is cleared and refilled before the reply,
  // which carries the mode box as its target.
  if (code == 826) {
    CEditPoper::ClearChoice();
    for (const char* mode : kAcModes) CEditPoper::PushChoice(mode, 0xFFFFFFFF);
    PostWnd(825, 1, reinterpret_cast<intptr_t>(m_pMode));
    return true;
  }
  // The answer to the question asked at the end of OnLeftButtonUp; m_nClickedRow carries the row
  // from there to here.
  if (code == kCraftConfirm) {
    if (CACMethod* recipe = RecipeOfRow(m_nClickedRow)) recipe->DoComposite();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// The base class handles the click first, and its result is returned when the click hits no tab,
// category or recipe. Tabs are tested first, then categories, then list rows.
bool CAutoCompositeWnd::OnLeftButtonUp(int x, int y) {
  const bool handled = CCtrlWindowS::OnLeftButtonUp(x, y);
  CACMethodMgr* mgr = Manager();
  if (!mgr) return handled;
  // A tab or a category text.
  for (int i = 0; i < kTabs; ++i) {
    const int tx = kAcTabX + kAcTabStep * i;
    if (x >= tx && x < tx + 24 && y >= kAcTabY && y < kAcTabY + 12) {
      SetSkillType(i);
      return true;
    }
  }
  for (const auto& [name, cx] : CategoryPlaces()) {
    // The 10-pixel gap after a name belongs to no category, so the width here leaves it out.
    if (x >= cx && x < cx + 6 * static_cast<int>(name.size()) && y >= kAcCategoryY && y < kAcCategoryY + 12) {
      SetSkillChild(name);
      return true;
    }
  }
  const int row = RowAt(x, y);
  CACMethod* recipe = RecipeOfRow(row);
  if (!recipe) return handled;
  m_nClickedRow = row;
  // The two bits act independently: state 2 just toggles the recipe's box, state 1 goes on to the
  // crafting question, and state 3 does both with one click. In state 0 the click is consumed
  // without effect.
  if (mgr->m_dwRunState & kAcConditional) recipe->ChangeActive();
  if (!(mgr->m_dwRunState & kAcImmediate)) return true;
  const CACItem* product = recipe->GetItem(0);
  const int level = PetSkillLevel(m_nSkillId);
  if (!product || !*product->GetName()) {
    CMsgBoxMgr::PopSimpleAlert("公式合成错误", 0, 0, 0, 0);
  } else if (level < 0 || level < recipe->m_nSkillLvl) {
    CMsgBoxMgr::PopSimpleAlert("宠物未释放或者宠物相关技能不够", 0, 0, 0, 0);
  } else if (recipe->CalMax() <= 0) {
    CMsgBoxMgr::PopSimpleAlert("原料不足无法合成", 0, 0, 0, 0);
  } else {
    char text[128];
    std::snprintf(text, sizeof text, "现在就合成%d个%s吗？", recipe->m_nMax, product->GetName());
    CMsgBoxMgr::PopSimpleComfirm(text, kCraftConfirm, 0, 0, 0, 4, 5);
  }
  return true;
}

void CAutoCompositeWnd::OnClickCloseButton() { CSelfHelper::PushFrameMsg(WND_AUTO_COMPOSITE, 0, 0); }

void CAutoCompositeWnd::OnDraw() {
  GUARD("CAutoCompositeWnd::OnDraw");
  CACMethodMgr* mgr = Manager();
  if (!mgr) return;
  const DWORD now = GetTickCount();
  // Recounts the bag at most once in two seconds instead of at each draw. The unsigned difference
  // stays right when the tick counter wraps past its 32-bit end.
  if (now - m_dwLastCount >= kAcCountEvery) {
    m_dwLastCount = now;
    mgr->EnumPackage();
  }
  for (int i = 0; i < kTabs; ++i) {
    TextOut(kAcTabX + kAcTabStep * i, kAcTabY, kAcTabs[i], i == m_nCraft ? kAcChosenColour : kAcTabColour, 0, 0, 0, 1);
  }
  for (const auto& [name, cx] : CategoryPlaces()) {
    TextOut(cx, kAcCategoryY, name.c_str(), name == m_strCategory ? kAcChosenColour : kAcTabColour, 0, 0, 0, 1);
  }
  const int level = PetSkillLevel(m_nSkillId);
  // The pointer in the window's own coordinates: the formula under it names
  // its tip.
  const CCtrlMainWin* root = GetRoot();
  const bool pointed = root && HitTest(root->m_nPointerX, root->m_nPointerY);
  // Outside the window px and py are -1 and pointed is false, so no row counts as hovered.
  const int px = pointed ? root->m_nPointerX - m_nScreenX : -1, py = pointed ? root->m_nPointerY - m_nScreenY : -1;
  std::string rowTip;
  for (int row = 0; row < kRows; ++row) {
    CACMethod* recipe = RecipeOfRow(row);
    if (!recipe) continue;
    recipe->CalMax();
    const int y = kListY + kRowHeight * row;
    const bool hovered = pointed && px >= kListX && py >= y && py < y + kRowHeight;
    char equation[256] = {}, tip[256] = {};
    // A row that isn't hovered passes -1 and kRowHeight, a point just outside the row, so that
    // nothing in it lies under the pointer. The hovered row gets the pointer relative to its own
    // text.
    recipe->SprintfEquation(equation, sizeof equation, tip, sizeof tip, hovered ? px - kListX : -1,
                            hovered ? py - y : kRowHeight);
    if (hovered) rowTip = tip;
    DWORD colour = kAcDimColour;
    // A search match outranks the skill colour. A match among the rows drawn here also clears the
    // pending flag, which keeps the "not found" message below from appearing.
    if (!m_strSearch.empty() && std::strstr(equation, m_strSearch.c_str())) {
      colour = kAcChosenColour;
      m_bSearchPending = 0;
    } else if (level >= 0 && level >= recipe->m_nSkillLvl) {
      colour = 0xFFFFFFFF;
    }
    TextOut(kListX, y, equation, colour, 0, 0, 0, 1);
    DrawTexById(32, 64 + kRowHeight * row, recipe->m_byActive ? 4997 : 4996, kInterfacePack, 0xFFFFFFFF);
  }
  // The tip is set again only when its text changes, not at each draw.
  if (rowTip != m_strRowTip) {
    m_strRowTip = rowTip;
    SetTips(rowTip.empty() ? nullptr : rowTip.c_str());
  }
  // Still pending after the loop means no drawn row matched. The flag is cleared before the
  // message pops, so one search gives one message.
  if (m_bSearchPending) {
    m_bSearchPending = 0;
    CMsgBoxMgr::PopSimpleAlert("未找到相关内容", 0, 0, 0, 0);
  }
}

// ---- the condition window ----------------------------------------------------------

void CAutoCompositeConfigWnd::OnCreate() {
  GUARD("CAutoCompositeConfigWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, 440, 280);
  SetCloseButton(423, 7, 1);
  m_pOk = NewPetButton(this, 309, 251, 4);
  m_pCancel = NewPetButton(this, 376, 251, 5);
  m_pScroll = new CCtrlScroll(SCROLL_DEFAULT_SKIN);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 414, 65, 8, 179, 0);
  for (int row = 0; row < kRows; ++row) {
    const int y = 70 + 22 * row;
    m_pMaterials[row] = new CChoiceEdit;
    AddControl(m_pMaterials[row], -1);
    m_pMaterials[row]->Create(this, 1, -1, 0xFFFFFFFF, CS_NOBACK, 144, y, 100, 14);
    m_pMaterials[row]->m_bTyping = 0;
    m_pMaterials[row]->SetEnable(0);
    m_pCounts[row] = new CCtrlEdit;
    AddControl(m_pCounts[row], -1);
    m_pCounts[row]->Create(this, 1, -1, 0xFFFFFFFF, CS_NOBACK, 325, y, 36, 14);
    m_pCounts[row]->SetNumberOnly(1);
    m_pCounts[row]->SetMaxLength(4);
    m_pCounts[row]->SetEnable(0);
  }
  if (const CACMethodMgr* mgr = AcManager()) {
    for (const CACMethod* recipe : mgr->GetActiveList()) {
      const CACItem* product = recipe->GetItem(0);
      // Keyed by product name, so two active recipes for the same product share one entry, and the
      // later one in the list sets it.
      if (product) m_Edits[product->GetName()] = {recipe->m_strTrigger, recipe->m_nThreshold};
    }
  }
  ShowRowsFrom(0);
}

// Must run before m_nFirst changes, because the controls still belong to the recipes starting at
// that index. An empty count is read as 0 by strtol.
void CAutoCompositeConfigWnd::StoreShownRows() {
  const CACMethodMgr* mgr = AcManager();
  if (!mgr) return;
  const std::vector<CACMethod*>& active = mgr->GetActiveList();
  for (int row = 0; row < kRows; ++row) {
    const int index = m_nFirst + row;
    if (index >= static_cast<int>(active.size())) break;
    const CACItem* product = active[index]->GetItem(0);
    if (!product) continue;
    m_Edits[product->GetName()] = {m_pMaterials[row]->GetText(),
                                   static_cast<int>(std::strtol(m_pCounts[row]->GetText(), nullptr, 10))};
  }
}

// Shows the recipes from the given index on. Rows past the end of the active list are emptied and
// disabled; a recipe with no entry in m_Edits keeps enabled but empty fields.
void CAutoCompositeConfigWnd::ShowRowsFrom(int first) {
  m_nFirst = std::max(0, first);
  const CACMethodMgr* mgr = AcManager();
  const std::vector<CACMethod*>* active = mgr ? &mgr->GetActiveList() : nullptr;
  for (int row = 0; row < kRows; ++row) {
    const int index = m_nFirst + row;
    const CACItem* product = active && index < static_cast<int>(active->size()) ? (*active)[index]->GetItem(0) : nullptr;
    const auto it = product ? m_Edits.find(product->GetName()) : m_Edits.end();
    m_pMaterials[row]->SetEnable(product ? 1 : 0);
    m_pCounts[row]->SetEnable(product ? 1 : 0);
    m_pMaterials[row]->SetText(it != m_Edits.end() ? it->second.strItem.c_str() : "");
    m_pCounts[row]->SetText(it != m_Edits.end() ? std::to_string(it->second.nCount).c_str() : "");
  }
}

// The shown rows are stored first, because edits made since the last scroll exist only in the
// controls. The file is saved under the character's name.
void CAutoCompositeConfigWnd::UpdateAutoCompositeConfig() {
  StoreShownRows();
  CACMethodMgr* mgr = AcManager();
  if (!mgr) return;
  mgr->SetConfig(m_Edits);
  if (g_pCharacter) mgr->SaveConfigFile(g_pCharacter->GetName());
}

bool CAutoCompositeConfigWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CAutoCompositeConfigWnd::Msg");
  const auto* from = reinterpret_cast<const CControl*>(data);
  // The null test matters: a message without a sender would otherwise equal a button that wasn't
  // created. PackageUpdate comes after the new conditions have been handed over.
  if (code == CN_CLICK && from == m_pOk && m_pOk) {
    UpdateAutoCompositeConfig();
    CSelfHelper::PushFrameMsg(WND_AUTO_COMPOSITE_CONFIG, 0, 0);
    if (CACMethodMgr* mgr = AcManager()) mgr->PackageUpdate();
    return true;
  }
  // Cancel drops m_Edits without giving it to the manager and returns to the main window.
  if (code == CN_CLICK && from == m_pCancel && m_pCancel) {
    CSelfHelper::PushFrameMsg(WND_AUTO_COMPOSITE_CONFIG, 0, 0);
    CSelfHelper::PushFrameMsg(WND_AUTO_COMPOSITE, 1, 0);
    return true;
  }
  if (code == CN_SCROLL && from == m_pScroll && m_pScroll) {
    // Store, then show: reversed, the old rows' texts would be overwritten before they were kept.
    StoreShownRows();
    ShowRowsFrom(m_pScroll->GetPos());
    return true;
  }
  if (code == 826) {
    const CACMethodMgr* mgr = AcManager();
    for (int row = 0; row < kRows && mgr; ++row) {
      if (from != m_pMaterials[row]) continue;
      const int index = m_nFirst + row;
      if (index >= static_cast<int>(mgr->GetActiveList().size())) break;
      const CACMethod* recipe = mgr->GetActiveList()[index];
      CEditPoper::ClearChoice();
      // Item 0 is the product, so the choices start at 1 and run up to GetItemCount itself: a
      // count of 3 offers items 1, 2 and 3.
      for (int i = 1; i < recipe->GetItemCount() + 1; ++i) {
        if (const CACItem* item = recipe->GetItem(i)) CEditPoper::PushChoice(item->GetName(), 0xFFFFFFFF);
      }
      PostWnd(825, 1, data);
      return true;
    }
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CAutoCompositeConfigWnd::OnClickCloseButton() { CSelfHelper::PushFrameMsg(WND_AUTO_COMPOSITE_CONFIG, 0, 0); }

void CAutoCompositeConfigWnd::OnDraw() {
  GUARD("CAutoCompositeConfigWnd::OnDraw");
  DrawTexById(422, 67, 4998, kInterfacePack, 0xFFFFFFFF);
  const CACMethodMgr* mgr = AcManager();
  if (!mgr) return;
  const std::vector<CACMethod*>& active = mgr->GetActiveList();
  // Set at each draw, so the range follows the active list: 11 recipes in 8 rows give 3.
  if (m_pScroll) m_pScroll->SetRange(std::max(0, static_cast<int>(active.size()) - kRows));
  const DWORD colour = GetColor();
  for (int row = 0; row < kRows; ++row) {
    const int index = m_nFirst + row;
    if (index >= static_cast<int>(active.size())) break;
    const int y = 69 + 22 * row;
    DrawTexById(142, y, 4999, kInterfacePack, 0xFFFFFFFF);
    DrawTexZoom(323, y, 0.35f, 1.0f, 4999, kInterfacePack, 0xFFFFFFFF);
    const CACItem* product = active[index]->GetItem(0);
    // Together with the two edit boxes the texts read as one sentence: product, "when", material,
    // "count >=", number, "start crafting". The x values leave room for the boxes placed in
    // OnCreate.
    TextOut(30, y + 3, product ? product->GetName() : "", colour, 0, 0, 0, 1);
    TextOut(115, y + 3, "：当", colour, 0, 0, 0, 1);
    TextOut(258, y + 3, "数量 >或= ", colour, 0, 0, 0, 1);
    TextOut(363, y + 3, "开始合成", colour, 0, 0, 0, 1);
  }
}
