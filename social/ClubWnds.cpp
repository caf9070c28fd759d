/*
 * Runs the club windows, which build their entries through CCtrlClubItem::MakeItem and pass club
 * codes on to them. The main window stacks several entries and keeps at most one open through its
 * own handling, while each small window holds a single entry that it opens itself. A refresh
 * replaces an entry with a new one, so pointers to entries must not be kept across it. Positions
 * are set anew after each change, because heights follow the open state.
 */
#include "social/ClubWnds.h"

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "gui/PlainPanel.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "social/ClubItem.h"

REGISTER_TAG_CLASS(CMMClubWndS, CCtrlWindowS, "CMMClubWndS", 1);
REGISTER_TAG_CLASS(CClubWndBase, CCtrlWindowS, "CClubWndBase", 1);
REGISTER_TAG_CLASS(CClubWndS_Friend, CClubWndBase, "CClubWndS_Friend", 1);
REGISTER_TAG_CLASS(CClubWndS_Lover, CClubWndBase, "CClubWndS_Lover", 1);
REGISTER_TAG_CLASS(CClubWndS_Group, CClubWndBase, "CClubWndS_Group", 1);
REGISTER_TAG_CLASS(CClubWndS_Guild, CClubWndBase, "CClubWndS_Guild", 1);

namespace {

constexpr UINT CLUB_OPEN_ITEM = 3629, CLUB_UPDATE_ITEM = 3630;
// The windows' corner marks: the usual close cross and fold switch (the OK
// and panel buttons' looks stood there before, over the window's title).
constexpr int kClubCloseSkin = 1, kClubSwitchSkin = 2;
// The player status pages the club windows ask for when they open.
constexpr int kStatusFriends = 33, kStatusGroups = 32, kStatusClub = 10;

// Does nothing without a game control, so windows can be built before one exists.
void AskPlayerStatus(int page) {
  if (g_pGameControl) g_pGameControl->SEND_Player_StatusEx(page);
}

// The club codes go to the entries, which take the ones they act on.
bool IsClubEntryCode(UINT code) { return RANGE_CLUB.Has(code); }

// A frameless club window is a plain panel of its own size.
void ClubPanel(CCtrlWindowS& wnd, int width, int height) {
  // A window that already has a size keeps it.
  if (wnd.m_nWidth <= 0 || wnd.m_nHeight <= 0) MakePlainPanel(wnd, width, height);
}

}  // namespace

// ---- the main club window ----

CMMClubWndS::CMMClubWndS() {
  // Page 0 goes with all entries shut, page 1 with one open; OpenItem switches between them.
  m_nPageCount = 2;
  m_bRebuildOnPage = 0;
}

void CMMClubWndS::OnCreate() {
  GUARD("CMMClubWndS::OnCreate");
  ClubPanel(*this, kWidth, kHeight);
  if (!m_pCloseButton) SetCloseButton(185, 15, kClubCloseSkin);
  // The entries are built before the status pages are asked for.
  UpdateItem(kAllSlots);
  AskPlayerStatus(kStatusClub);
  AskPlayerStatus(kStatusFriends);
}

void CMMClubWndS::UpdateItem(int slot) {
  GUARD("CMMClubWndS::UpdateItem");
  for (int s = 0; s < kSlots; s++) {
    if (slot != kAllSlots && slot != s) continue;
    if (s != CCtrlClubItem::KIND_ELF && s != CCtrlClubItem::KIND_FRIEND && s != CCtrlClubItem::KIND_GUILD &&
        s != CCtrlClubItem::KIND_PARTNER) {
      continue;
    }
    // The old entry leaves the window before its replacement comes in. The new one starts shut,
    // even if the old one was open.
    RemoveControl(&m_pItems[s]);
    CCtrlClubItem* item = CCtrlClubItem::MakeItem(s);
    AddControl(item, -1);
    item->Create(this);
    item->OpenItem(0);
    m_pItems[s] = item;
  }
  ArrangeItems();
}

// Works as an accordion: with entry 2 open, slot 3 shuts it and opens 3 on page 1; slot 3 again
// shuts everything and returns to page 0. An empty slot in range also shuts the others.
void CMMClubWndS::OpenItem(int slot) {
  GUARD("CMMClubWndS::OpenItem");
  if (slot < 0 || slot >= kSlots) return;
  for (int s = 0; s < kSlots; s++) {
    CCtrlClubItem* item = m_pItems[s];
    if (!item) continue;
    item->OpenItem(s == slot ? !item->IsOpen() : 0);
  }
  SwitchToPage(m_pItems[slot] && m_pItems[slot]->IsOpen() ? 1 : 0);
  ArrangeItems();
}

// Must run after any opening, shutting or rebuilding, as each entry starts where the heights above
// it end: below two entries of 35, the third stands at kFirstItemY + 70. Empty slots take no room.
void CMMClubWndS::ArrangeItems() {
  int y = kFirstItemY;
  for (CCtrlClubItem* item : m_pItems) {
    if (!item) continue;
    item->Move(kItemX, y);
    y += item->m_nHeight;
  }
}

// The value is only compared with the stored pointers and never dereferenced, so any number may
// come in. Clicks of other controls give -1 and go on to the base window.
int CMMClubWndS::SlotOf(intptr_t control) const {
  for (int s = 0; s < kSlots; s++) {
    if (m_pItems[s] && reinterpret_cast<intptr_t>(m_pItems[s]) == control) return s;
  }
  return -1;
}

bool CMMClubWndS::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMMClubWndS::Msg");
  if (code == CLUB_OPEN_ITEM) {
    OpenItem(static_cast<int>(type));
    return true;
  }
  if (code == CLUB_UPDATE_ITEM) {
    UpdateItem(static_cast<int>(type));
    return true;
  }
  if (code == CN_CLICK) {
    const int slot = SlotOf(data);
    if (slot >= 0) {
      OpenItem(slot);
      return true;
    }
  }
  if (IsClubEntryCode(code)) {
    bool taken = false;
    for (CCtrlClubItem* item : m_pItems) {
      // The loop does not stop at the first taker, so several entries can act on one code.
      if (item && item->Msg(code, type, data)) taken = true;
    }
    if (taken) return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CMMClubWndS::OnClickCloseButton() { PostWnd(WND_CLUB, 0, 0); }

// ---- the small club windows ----

CClubWndBase::CClubWndBase(int kind, UINT closeCode) : m_nKind(kind), m_nCloseCode(closeCode) {
  m_nPageCount = 2;
  m_bRebuildOnPage = 0;
}

void CClubWndBase::OnCreate() {
  GUARD("CClubWndBase::OnCreate");
  ClubPanel(*this, kWidth, kHeight);
  if (!m_pSwitchButton) SetSwitchButton(168, 7, kClubSwitchSkin);
  if (!m_pCloseButton) SetCloseButton(190, 26, kClubCloseSkin);
  UpdateItem();
}

void CClubWndBase::UpdateItem() {
  GUARD("CClubWndBase::UpdateItem");
  RemoveControl(&m_pItem);
  // An unknown kind gives null, which the other methods check for before they use the entry.
  m_pItem = CCtrlClubItem::MakeItem(m_nKind);
  if (!m_pItem) return;
  AddControl(m_pItem, -1);
  m_pItem->Create(this);
  // Always opened with 1, not toggled as in the main window, so a repeated open code leaves the
  // entry open.
  m_pItem->OpenItem(1);
  ArrangeItem();
}

void CClubWndBase::OpenItem() {
  if (m_pItem) m_pItem->OpenItem(1);
  SwitchToPage(1);
  ArrangeItem();
}

void CClubWndBase::ArrangeItem() {
  if (m_pItem) m_pItem->Move(kItemX, kItemY);
}

bool CClubWndBase::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CClubWndBase::Msg");
  // Codes for another kind are not handled here; they may still reach the entry or the base window
  // below.
  if (code == CLUB_OPEN_ITEM && type == m_nKind) {
    OpenItem();
    return true;
  }
  if (code == CLUB_UPDATE_ITEM && type == m_nKind) {
    UpdateItem();
    return true;
  }
  if (IsClubEntryCode(code) && m_pItem && m_pItem->Msg(code, type, data)) return true;
  return CCtrlWindowS::Msg(code, type, data);
}

// Closing goes through the code given to the constructor, so the derived windows share this
// method.
void CClubWndBase::OnClickCloseButton() { PostWnd(m_nCloseCode, 0, 0); }

CClubWndS_Friend::CClubWndS_Friend() : CClubWndBase(CCtrlClubItem::KIND_FRIEND, WND_CLUB_FRIEND) {
  AskPlayerStatus(kStatusFriends);
}
// Asks for no status page here: the partner entry sends its own request in OnOpenItem.
CClubWndS_Lover::CClubWndS_Lover() : CClubWndBase(CCtrlClubItem::KIND_PARTNER, WND_CLUB_LOVER) {}
CClubWndS_Group::CClubWndS_Group() : CClubWndBase(CCtrlClubItem::KIND_GROUP, WND_CLUB_GROUP) {
  AskPlayerStatus(kStatusGroups);
}
CClubWndS_Guild::CClubWndS_Guild() : CClubWndBase(CCtrlClubItem::KIND_GUILD, WND_CLUB_GUILD) {}
