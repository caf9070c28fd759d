/*
 * Gives the house windows their common life: one shared screen place, open flags, tab switching,
 * one picked item and a queue of effects. A new window posts a close to the family's codes, then
 * Create places it at the shared position and sets its flag, which the destructor clears. Slots
 * report clicks to Msg as CN_PICK, and Msg stores the pick. Effect lists also arrive through Msg,
 * fill the queue, and are played one entry at a time by Draw. The front entry stays queued while
 * it plays and is removed when its first effect ends.
 */
#include "house/HouseWndBase.h"

#include <algorithm>
#include <cstdio>

#include "data/Good.h"
#include "data/TipsMgr.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/PlainPanel.h"
#include "house/HomeDetailWnd.h"
#include "house/HomeEditWnd.h"
#include "house/HomeHelpAssisWnd.h"
#include "house/HomeSettingWnd.h"
#include "house/HousePopularityWnd.h"
#include "house/MagicWishWnd.h"
#include "house/HousePowerWnd.h"
#include "house/HouseRepairWnd.h"
#include "model/house/HouseMiscMgr.h"
#include "model/house/HouseScene.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "world/SelfHelper.h"

REGISTER_TAG_CLASS(CHouseWndBase, CCtrlWindowSAuto, "CHouseWndBase", 1);
// Msg and DrawPickHighlight recognise item slots by IsKindOf on this class, so a new kind of slot
// has to derive from CDoodadIcon to be picked and highlighted.
REGISTER_TAG_CLASS(CDoodadIcon, CCtrlGoodIcon, "CDoodadIcon", 1);
REGISTER_TAG_CLASS(CRepairIcon, CDoodadIcon, "CRepairIcon", 1);
REGISTER_TAG_CLASS(CDoodadEditIcon, CDoodadIcon, "CDoodadEditIcon", 1);
// The house windows are made by name: their registrations live here, beside
// the base the house switchboard reads.
REGISTER_TAG_CLASS(CHomeDetailWnd, CHouseWndBase, "CHomeDetailWnd", 1);
REGISTER_TAG_CLASS(CHomeEditWnd, CHouseWndBase, "CHomeEditWnd", 1);
REGISTER_TAG_CLASS(CHomeSettingWnd, CHouseWndBase, "CHomeSettingWnd", 1);
REGISTER_TAG_CLASS(CHouseRepairWnd, CHouseWndBase, "CHouseRepairWnd", 1);
REGISTER_TAG_CLASS(CHouseRecycleWnd, CHouseWndBase, "CHouseRecycleWnd", 1);
REGISTER_TAG_CLASS(CHouseTemplateWnd, CHouseWndBase, "CHouseTemplateWnd", 1);
REGISTER_TAG_CLASS(CHousePowerWnd, CHouseWndBase, "CHousePowerWnd", 1);
// The other house windows open by name too.
REGISTER_TAG_CLASS(CHousePopularityWnd, CCtrlWindowSAuto, "CHousePopularityWnd", 1);
REGISTER_TAG_CLASS(CCtrlWish, CControl, "CCtrlWish", 1);
REGISTER_TAG_CLASS(CMagicWishWnd, CCtrlWindowSAuto, "CMagicWishWnd", 1);
REGISTER_TAG_CLASS(CMagicWishLearnWnd, CCtrlWindowSAuto, "CMagicWishLearnWnd", 1);
REGISTER_TAG_CLASS(CMagicWishCfgWnd, CCtrlWindowSAuto, "CMagicWishCfgWnd", 1);
REGISTER_TAG_CLASS(CMagicWishHelpWnd, CCtrlWindowSAuto, "CMagicWishHelpWnd", 1);
REGISTER_TAG_CLASS(CHomeHelpAssisWnd, CCtrlWindowSAuto, "CHomeHelpAssisWnd", 1);

namespace {

// Indexed by the TAB_ values, so the order here must stay that of the enum.
const UINT kHouseWndCodes[CHouseWndBase::TAB_COUNT] = {AUTO_HOME_DETAIL, AUTO_HOUSE_REPAIR, AUTO_HOME_EDIT,
                                                       AUTO_HOUSE_POWER, AUTO_HOME_SETTING, AUTO_HOUSE_RECYCLE,
                                                       AUTO_HOUSE_TEMPLATE};
// Also in TAB_ order; 0 marks a window without a tab button, and CreateTabStrip skips it.
const int kTabButtonTypes[CHouseWndBase::TAB_COUNT] = {621, 622, 617, 619, 620, 0, 0};
constexpr DWORD kHouseTitleColor = 0xFFFFFFFF;
constexpr DWORD kDurabilityColor = 0xFFFFFFFF;
constexpr int kHouseTextFont = 1;
constexpr DWORD kNoDurabilityTip = 8;  // tips flag: the item shows no durability

struct SHouseWndShared {
  int x = 0, y = 0;
};

// The place belongs to no window, so it survives when one window closes and the next opens. It is
// returned by reference because SwitchTab and the close button write through it.
SHouseWndShared& HouseWndShared() {
  static SHouseWndShared shared;
  return shared;
}

// Wraps any index into 0 to 6, negative ones too: -1 % 7 is -1, plus 7 is 6. NO_TAB is 7 and would
// wrap to 0, the details window, so callers must test for NO_TAB before they use a tab index.
int TabSlot(int i) { return ((i % CHouseWndBase::TAB_COUNT) + CHouseWndBase::TAB_COUNT) % CHouseWndBase::TAB_COUNT; }

}  // namespace

UINT CHouseWndBase::GetHouseWndCode(int i) { return kHouseWndCodes[TabSlot(i)]; }
void CHouseWndBase::SetHouseWndOpen(int i, int flag) {
  const unsigned bit = 1u << TabSlot(i);
  // One bit per tab in a word held by CHouseMiscMgr: the power window, index 3, has bit 8. The
  // flags of the other windows are left as they are.
  unsigned& open = CHouseMiscMgr::OpenHomeWindows();
  open = flag ? open | bit : open & ~bit;
}
bool CHouseWndBase::IsHouseWndOpen(int i) { return (CHouseMiscMgr::OpenHomeWindows() & (1u << TabSlot(i))) != 0; }
int CHouseWndBase::TabButtonType(int i) { return kTabButtonTypes[TabSlot(i)]; }


int& CHouseWndBase::SharedX() { return HouseWndShared().x; }
int& CHouseWndBase::SharedY() { return HouseWndShared().y; }

// Creating a house window closes every other one: the family shares one place.
CHouseWndBase::CHouseWndBase() {
  m_bAbsolutePos = 0;  // the shared place is a position plus one, 0 centred
  if (!RootWindow()) return;
  // Goes to all seven codes, the new window's own included: the derived constructor has not yet
  // set m_nTabIndex, so the base can't tell which one to leave out.
  for (UINT code : kHouseWndCodes) PostWnd(code, AUTO_TYPE_CLOSE, 0);
}

CHouseWndBase::~CHouseWndBase() {
  if (m_nTabIndex != NO_TAB) SetHouseWndOpen(m_nTabIndex, 0);
}

bool CHouseWndBase::Create(CControl* parent, int page) {
  GUARD("CHouseWndBase::Create");
  // The place has to be set before the base class creates the window.
  SetClassPos(SharedX(), SharedY());
  const bool created = CCtrlWindowSAuto::Create(parent, page);
  SetCloseButton(kCloseX, kCloseY, kCloseType);
  // Tabs exist only inside the player's own house. Elsewhere m_pTabs stays null, which StackTabs
  // and Msg check for.
  if (CHouseMiscMgr::HouseMode() == CHouseMiscMgr::MODE_OWN_INSIDE) CreateTabStrip();
  if (m_nTabIndex != NO_TAB) SetHouseWndOpen(m_nTabIndex, 1);
  return created;
}

// Five buttons in a column at the window's left edge, each overlapping the
// one above by a pixel; the recycle bin and the template have none.
void CHouseWndBase::CreateTabStrip() {
  m_pTabs = new CCtrlRadioGroup;
  AddControl(m_pTabs, 0);
  // The recycle bin (5) and the template (6) have no button, so the starting index is limited to
  // 4, the last of the five.
  m_pTabs->Create(this, 0, 0, kTabButtonTypes[TAB_DETAIL], TAB_BUTTONS, std::min<int>(m_nTabIndex, TAB_BUTTONS - 1), -1,
                  1);
  for (int i = 0; i < TAB_COUNT; i++) {
    if (kTabButtonTypes[i]) m_pTabs->SetRadioByttonType(kTabButtonTypes[i], i);
  }
  StackTabs();
  m_pTabs->SetState(m_nTabIndex);
}

// Each button below the one above, by its height less one; run again while
// drawing, so buttons whose pictures size them late still stack.
void CHouseWndBase::StackTabs() {
  if (!m_pTabs) return;
  int top = 0, width = 0;
  for (CCtrlButtonS* button : m_pTabs->m_Buttons) {
    // Moves and resizes only on a difference, as this runs on each draw. Buttons 40 high stand at
    // 0, 39, 78 and so on.
    if (button->m_nY != top) button->Move(button->m_nX, top);
    top += button->m_nHeight - 1;
    width = std::max(width, button->m_nWidth);
  }
  if (m_pTabs->m_nWidth != width || m_pTabs->m_nHeight != top) m_pTabs->ReSize(width, top);
}

std::string CHouseWndBase::PageCounterText(int page, int pageCount) {
  char text[32];
  // The page is counted from 0 inside and from 1 on screen: page 1 of 3 reads "2 / 3".
  std::snprintf(text, sizeof text, "%d / %d", pageCount > 0 ? page + 1 : 0, pageCount);
  return text;
}

void CHouseWndBase::DrawPageCounter(const CControl* prev, const CControl* next, int page, int pageCount) {
  if (!prev || !next) return;
  const std::string text = PageCounterText(page, pageCount);
  // The middle of the gap, from the right edge of one button to the left edge of the other. With a
  // button at 32 that is 20 wide and the next at 122, it is (52 + 122) / 2 = 87.
  const int between = (prev->m_nX + prev->m_nWidth + next->m_nX) / 2;
  TextOut(between - STRLEN(text.c_str(), kHouseTextFont) / 2, prev->m_nY, text.c_str(), kHouseTitleColor, 0, 0, 0,
          kHouseTextFont);
}

void CHouseWndBase::MakeHousePanel(int width, int height) {
  // The old size must be read before the panel changes it. Growing from 0 x 0 to 190 x 545 moves a
  // centred window 95 left and 272 up. A coordinate with a shared place is not shifted, and each
  // is judged on its own.
  const int oldWidth = m_nWidth, oldHeight = m_nHeight;
  MakePlainPanel(*this, width, height);
  Move(m_nX - (SharedX() ? 0 : (width - oldWidth) / 2), m_nY - (SharedY() ? 0 : (height - oldHeight) / 2));
}

void OpenHouseHelpFile(const char* path) {
  PostWnd(WND_HELP, 1, 0);
  // The path is copied before the second post, as that message carries no path itself. The copy is
  // bounded by the size of the shared buffer.
  if (g_pShareText && g_nShareTextSize > 0) BoundedGbkCopy(g_pShareText, g_nShareTextSize, path);
  PostWnd(WND_HELP, 3, 5);
}

void CHouseWndBase::SetTitle(const char* text) { m_strHouseTitle = text ? text : ""; }

void CHouseWndBase::SetPickIconId(const tagGood* good) {
  // A null item clears the pick. Element and index are refreshed even when the serial is the same,
  // but OnSetPickId runs only on a change of serial, and after all three fields are set.
  const DWORD serial = good ? good->GetSerial() : 0;
  const DWORD before = m_dwPickSerial;
  m_dwPickSerial = serial;
  m_wPickElement = good ? good->GetWord(GOOD_OFS_HOUSE_ELEMENT) : 0;
  m_dwPickIndex = good && good->IsItem() ? good->GetIndex() : 0;
  if (serial != before) OnSetPickId(good);
}

SHouseFxPair CHouseWndBase::GetFxPair(bool, int) { return {}; }

WORD CHouseWndBase::CheckFxTarget(DWORD id) {
  const tagGood* good = FindGoodByInd(id);
  // An item not found in this window yields 1, so its effect still plays. An item found with
  // element word 0 yields 0 and its entry is passed over.
  return good ? good->GetWord(GOOD_OFS_HOUSE_ELEMENT) : 1;
}

void CHouseWndBase::ParseFxId(const DWORD* ids, int lengthBytes, int variant) {
  GUARD("CHouseWndBase::ParseFxId");
  if (!ids || lengthBytes < 4) return;
  // The length is in bytes, four to a serial: 12 bytes queue three entries with several true, 4
  // bytes queue one with several false. Bytes left over after the last full serial are ignored.
  const bool several = lengthBytes > 4;
  for (int i = 0; i < lengthBytes / 4; i++) {
    const SHouseFxPair pair = GetFxPair(several, variant);
    PushFx(ids[i], pair.dwFx1, pair.dwFx2);
  }
  PlayNextFx();
}

void CHouseWndBase::PlayNextFx() {
  GUARD("CHouseWndBase::PlayNextFx");
  if (m_FxQueue.empty()) return;
  // The entry is read, not removed; Draw pops it later. Callers must not pop it themselves after
  // starting it.
  const HouseFxEntry entry = m_FxQueue.front();
  const WORD target = CheckFxTarget(entry.dwId);
  const tagGood* good = FindGoodByInd(entry.dwId);
  // Nothing is started here, but the entry is not stuck: once no first effect is running, Draw
  // pops it and tries the next.
  if (!target) return;
  // The pick follows the effect, so the highlight moves to the piece concerned. An item not found
  // clears the pick.
  SetPickIconId(good);
  m_Fx1.Push(static_cast<int>(entry.dwFx1));
  m_Fx1.ClearEndFlag();
  if (!entry.dwFx2) {
    // Without this, the second effect of the entry before could go on beside the new one.
    m_Fx2.Clear();
  } else {
    m_Fx2.Push(static_cast<int>(entry.dwFx2));
    m_Fx2.ClearEndFlag();
  }
}

void CHouseWndBase::PushFx(DWORD id, DWORD fx1, DWORD fx2) { m_FxQueue.push_back({id, fx1, fx2}); }

void CHouseWndBase::PopFx() {
  if (!m_FxQueue.empty()) m_FxQueue.pop_front();
}

// An empty queue gives an entry of zeros instead of reading a missing front.
HouseFxEntry CHouseWndBase::PeekFx() const { return m_FxQueue.empty() ? HouseFxEntry{} : m_FxQueue.front(); }

void CHouseWndBase::SwitchTab(int index) {
  if (index == m_nTabIndex) return;
  // Stored as position plus one and at least 1, because 0 means centred. A window at x 200 stores
  // 201; one at 0 or partly off the left edge stores 1.
  SharedX() = std::max(1, m_nX + 1);
  SharedY() = std::max(1, m_nY + 1);
  // Opened on the next frame: the new window's creation closes this one,
  // which must not happen while this window's handler runs.
  CSelfHelper::PushFrameMsg(GetHouseWndCode(index), AUTO_TYPE_OPEN, index);
}

bool CHouseWndBase::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CHouseWndBase::Msg");
  if (code == CN_CLICK) {
    // The strip reports as one control, with the index of the tab clicked in type.
    if (m_pTabs && data == reinterpret_cast<intptr_t>(m_pTabs)) {
      SwitchTab(static_cast<int>(type));
      return true;
    }
    for (int i = 0; i < TAB_COUNT; i++) {
      if (m_pTabButtons[i] && data == reinterpret_cast<intptr_t>(m_pTabButtons[i])) {
        SwitchTab(i);
        return true;
      }
    }
  }
  if (code == CN_PICK && data) {
    auto* control = reinterpret_cast<CControl*>(data);
    // The kind is tested before the cast, since the message gives just a control pointer.
    if (control->IsKindOf(&CDoodadIcon::s_TagClass)) {
      const tagGood* good = static_cast<CDoodadIcon*>(control)->GetGood();
      // A click on an empty slot keeps the former pick, though the message still counts as
      // handled.
      if (good && good->GetSerial()) SetPickIconId(good);
      return true;
    }
  }
  // Without the NO_TAB test, a window that has no tab would answer to the details window's code.
  if (m_nTabIndex != NO_TAB && code == GetHouseWndCode(m_nTabIndex)) {
    if (type == TYPE_FX) {
      const std::vector<DWORD>& ids = CHouseMiscMgr::WndFxValues();
      ParseFxId(ids.data(), static_cast<int>(ids.size() * 4), static_cast<int>(data));
      return true;
    }
    if (type == TYPE_DOCK) {
      // Docked at the screen's top right the window would stand over the
      // HUD's mini map and its rightmost buttons, hiding them (it takes the
      // focus, in front of the HUD). It docks at the nearest place clear of
      // them: on a screen tall enough, at the right edge below the mini map;
      // on 800 x 600 at the top, left of the HUD's buttons.
      const int screenWidth = RootFrame() ? RootFrame()->m_nWidth : m_nX + m_nWidth;
      // With no root frame the screen width was taken as m_nX + m_nWidth, so x comes out as m_nX
      // and the starting place is the window's present column.
      int x = screenWidth - m_nWidth, y = 0;
      KeepClearOfHud(x, y, m_nWidth, m_nHeight, true);
      Move(x, y);
      return true;
    }
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CHouseWndBase::OnClickCloseButton() {
  CCtrlWindowSAuto::OnClickCloseButton();
  // Closing by hand forgets the place, so the next house window opens centred; switching tabs
  // keeps it.
  SharedX() = 0;
  SharedY() = 0;
}

// The tab column belongs to the strip: the window itself neither takes the
// press nor starts a drag there.
bool CHouseWndBase::OnLeftButtonDown(int x, int y) {
  if (x < kTabColumn) return false;
  return CCtrlWindowSAuto::OnLeftButtonDown(x, y);
}

void CHouseWndBase::DrawPickHighlight() {
  if (!m_dwPickSerial) return;
  // Compares serials, not slots, so the highlight follows the piece when pages or lists change,
  // and nothing is drawn while the piece is in none of the slots.
  for (CControl* child = m_pFirstChild; child; child = child->m_pNext) {
    if (!child->IsKindOf(&CDoodadIcon::s_TagClass)) continue;
    const tagGood* good = static_cast<CDoodadIcon*>(child)->GetGood();
    if (good && good->GetSerial() == m_dwPickSerial) {
      DrawTexById(child->m_nX + 1, child->m_nY + 1, kPickImage, kInterfacePack, 0xFFFFFFFF);
      return;
    }
  }
}

void CHouseWndBase::Draw() {
  GUARD("CHouseWndBase::Draw");
  // Stacking comes before the base class draws, so buttons appear in their right places. Title,
  // highlight and effects come after it and lie on top.
  StackTabs();
  CCtrlWindowSAuto::Draw();
  // A hidden window stops here: its frame count stands still and its effect queue waits.
  if (!IsShow()) return;
  m_nFrame++;
  if (!m_strHouseTitle.empty()) {
    TextOut(kTitleX - STRLEN(m_strHouseTitle.c_str(), kHouseTextFont) / 2, kTitleY, m_strHouseTitle.c_str(),
            kHouseTitleColor, 0, 0, 0, kHouseTextFont);
  }
  DrawPickHighlight();
  const int x = m_nScreenX + m_nFxX, y = m_nScreenY + m_nFxY;
  m_nFx1Running = m_Fx1.Draw(x, y) ? 1 : 0;
  m_Fx2.Draw(x, y);
  // The first effect alone decides when an entry is over; the second may be cut short by the next
  // entry. With A and B queued, the frame in which A's first effect ends removes A and starts B.
  if (!m_nFx1Running && !m_FxQueue.empty()) {
    PopFx();
    PlayNextFx();
  }
}

// ---- item slots -------------------------------------------------------------------------

bool CDoodadIcon::OnLeftButtonUp(int x, int y) {
  // Calls CControl directly, passing over CCtrlGoodIcon, so that the release does not go through
  // the item slot's own handling.
  CControl::OnLeftButtonUp(x, y);
  if (CControl* parent = GetParent()) {
    const tagGood* good = GetGood();
    // The window's Msg reads the item from the icon in data; the serial in type is 0 for an empty
    // slot.
    parent->Msg(CHouseWndBase::CN_PICK, good ? good->GetSerial() : 0, reinterpret_cast<intptr_t>(this));
  }
  return true;
}

// Looked up anew on each call, so a change to the list, m_nLocation or m_nSlot shows at once, and
// the pointer should not be kept. The cast is there to fit the overridden signature.
tagGood* CRepairIcon::GetGood() { return const_cast<tagGood*>(CHouseMiscMgr::GetLocGood(m_nLocation, m_nSlot)); }

int CRepairIcon::GetPackMaxNum(int) { return CHouseMiscMgr::GetLocCount(m_nLocation); }

std::string CRepairIcon::DurabilityText(const tagGood& good) {
  char text[32];
  // Adding 50 rounds to the nearest whole: 1249 gives 12, 1250 gives 13, and 49 gives 0.
  std::snprintf(text, sizeof text, "%d/%d", (good.GetDura() + 50) / 100, (good.GetDuraMax() + 50) / 100);
  return text;
}

void CRepairIcon::OnDraw() {
  if (!(m_dwDoodadFlags & SHOW_DURABILITY)) return;
  const tagGood* good = GetGood();
  if (!good || (g_TipsMgr.GetTipsFlag(good) & kNoDurabilityTip)) return;
  const std::string text = DurabilityText(*good);
  // Starting at m_nHeight puts the text just below the slot, so the window's row spacing has to
  // leave room for it.
  TextOut((m_nWidth - STRLEN(text.c_str(), kHouseTextFont)) / 2, m_nHeight, text.c_str(), kDurabilityColor, 0, 0, 0,
          kHouseTextFont);
}

bool CDoodadEditIcon::OnLeftButtonUp(int x, int y) {
  // The pick comes first, so the window already shows the piece as picked when the scene takes it
  // up. An empty slot goes no further than the notice to the window.
  CDoodadIcon::OnLeftButtonUp(x, y);
  if (const tagGood* good = GetGood(); good && good->GetSerial()) CHouseScene::PickPackDoodad(*good, false);
  return true;
}
