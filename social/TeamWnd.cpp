/*
 * Draws the party list from the game data's member list and turns clicks on its rows into window
 * messages, trade requests and expel questions. OnDraw lays the window out anew each time: pass 0
 * of DrawMember finds the width, the hovered row and whether the player leads, and pass 1 paints
 * with those results. Rows are passed around as indexes, which PartyMemberAt checks against the
 * list at each lookup. The right-click menu carries its row back to Msg. OnCreate also hooks the
 * window up to answer member positions, and the destructor undoes that.
 */
#include "social/TeamWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "model/chat/TalkMgr.h"
#include "model/chat/ZerbOrvek.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "model/events/VolcanoIsland.h"
#include "gui/CtrlButton.h"
#include "gui/MenuManager.h"
#include "gui/TextContext.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "social/FolderGroupQ.h"
#include "world/Character.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

REGISTER_TAG_CLASS(CTeamWndQ, CCtrlWindowS, "CTeamWndQ", 1);

int CTeamWndQ::s_nHoverRow = -1;

namespace {

constexpr int kExpelLook = 263, kVoiceLook = 453, kMemberLook = 727;
constexpr int kPartyLeaderMark = 3230;
constexpr int kTeamMenu = 3102;
constexpr int kFindOpen = 2, kFindShow = 4;
constexpr DWORD kNoFollowState = 0x200000;
constexpr int kPartyOwnerPlayer = 1;
constexpr int kPartyBarCells = 13;
constexpr int kPartyDigitTex = 4282, kPartyDigitStep = 17, kPartyDigitDrop = 8;

// The open party window, whose rows the volcano island points at.
CTeamWndQ* g_pOpenParty = nullptr;

bool OpenPartyMemberPos(const char* name, int& x, int& y) {
  return g_pOpenParty && g_pOpenParty->GetMemberPos(name, &x, &y);
}

// Null for a row outside the list, which callers use both as a bounds check and as the end of a
// loop. The pointer leads into the list itself, so it must not be kept past a change of the party.
const STeamMember* PartyMemberAt(int row) {
  if (!g_pGameData || row < 0 || row >= static_cast<int>(g_pGameData->m_TeamMembers.size())) return nullptr;
  return &*std::next(g_pGameData->m_TeamMembers.begin(), row);
}

int PartyCount() { return g_pGameData ? static_cast<int>(g_pGameData->m_TeamMembers.size()) : 0; }

bool IsOwnPartyRow(const STeamMember& member) { return g_pCharacter && member.HasName(g_pCharacter->GetName()); }

// The member's character on the current map, or none.
CSimpleCharacter* PartyFigure(const STeamMember& member) {
  return g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacterByName(member.szName, 0) : nullptr;
}

// The first two kept bytes form a little-endian percentage, clamped so that the bar cannot
// overrun: 0x2C, 0x01 is 300 and becomes 100, a full bar.
int PartyHp(const STeamMember& member) { return std::clamp(member.byKept[0] | member.byKept[1] << 8, 0, 100); }

void PlacePartyButton(CCtrlButtonS* button, bool shown, int x, int y) {
  if (!button) return;
  button->SetShow(shown ? 1 : 0);
  button->SetEnable(shown ? 1 : 0);
  button->Move(x, y);
}

}  // namespace

CTeamWndQ::CTeamWndQ() { ResetHoverMember(); }

CTeamWndQ::~CTeamWndQ() {
  ResetHoverMember();
  // Only the registered window unhooks itself: if a later party window has taken the hook in its
  // own OnCreate, the end of the older one must leave it in place.
  if (g_pOpenParty == this) {
    g_pOpenParty = nullptr;
    SetTeamMemberPosHook(nullptr);
  }
}

// The hover is static, shared by all instances, so it is cleared when a window is made, destroyed
// or redrawn; otherwise the heal could still aim at a member no longer under the pointer.
void CTeamWndQ::ResetHoverMember() {
  s_nHoverRow = -1;
  g_dwTeamHoverMember = 0;
}

void CTeamWndQ::OnCreate() {
  GUARD("CTeamWndQ::OnCreate");
  ResetHoverMember();
  m_pExpel = new CCtrlButtonS;
  AddControl(m_pExpel, -1);
  m_pExpel->Create(this, 0, 0, kExpelLook, 2);
  m_pExpel->SetTips("点击后选中队友名即可\n将其踢除出队");
  m_pVoice = new CCtrlButtonS;
  AddControl(m_pVoice, -1);
  // The expel button must exist by now, as its width sets this position.
  m_pVoice->Create(this, m_pExpel->m_nWidth + 5, 0, kVoiceLook, 2);
  m_pVoice->SetTips("开/关组队语音");
  for (CCtrlButtonS*& button : m_pMembers) {
    CreateButton(kNameWidth, 0, &button, kMemberLook, 0, 0, nullptr);
  }
  g_pOpenParty = this;
  SetTeamMemberPosHook(OpenPartyMemberPos);
}

bool CTeamWndQ::IsDeleting() const { return m_pExpel && m_pExpel->GetState() != 0; }

// The point is a fixed offset inside the row: row 2 gives y = 2 * 38 + 17 = 93 below the window's
// top. For an unknown name x and y are left untouched.
bool CTeamWndQ::GetMemberPos(const char* name, int* x, int* y) const {
  for (int row = 0; const STeamMember* member = PartyMemberAt(row); row++) {
    if (!member->HasName(name)) continue;
    if (x) *x = m_nScreenX + 40;
    if (y) *y = m_nScreenY + row * kRowHeight + 17;
    return true;
  }
  return false;
}

int CTeamWndQ::DrawMember(int row, int pass, const STeamMember& member) {
  const int top = row * kRowHeight;
  const DWORD lineColour = g_EngineSettings.InterfaceColor(1);
  const bool inside = m_pRoot && PointInRect(m_pRoot->m_nPointerX - m_nScreenX, m_pRoot->m_nPointerY - m_nScreenY, 0,
                                              top, kRowWidth, kRowHeight);
  if (inside) {
    if (IsDeleting() && pass == 1) {
      g_pGraphic->DrawRect(lineColour, m_nScreenX, m_nScreenY + top, m_nScreenX + m_nWidth - 1,
                           m_nScreenY + top + kRowHeight - 1, 1);
    }
    // The hover needs both the heal skill and a figure on the current map, because the id stored
    // is the figure's. Without either, the row is not highlighted in pass 1.
    if (pass == 0 && g_pCharacter && g_pCharacter->m_MagicData.FindMagic(kHealSkill, kPartyOwnerPlayer)) {
      if (const CSimpleCharacter* figure = PartyFigure(member)) {
        s_nHoverRow = row;
        g_dwTeamHoverMember = figure->GetId();
      }
    }
  }
  if (pass == 1) {
    if (row == s_nHoverRow) {
      // The mask leaves only the top bit of the alpha byte, so an opaque 0xFF becomes 0x80 and the
      // fill is about half transparent.
      g_pGraphic->FillRect(lineColour & 0x80FFFFFF, m_nScreenX, m_nScreenY + top, m_nScreenX + m_nWidth,
                           m_nScreenY + top + kRowHeight);
    }
    TextOut(0, top + 4, member.szName, CFolderGroupQ::ParseColor(member.wValue), 0, 0, 0, 1);
    DrawBar(2, top + 18, kPartyBarCells, PartyHp(member) / 100.0f, 0);
  }
  if (member.IsLeader()) {
    if (pass == 1) DrawTexById(STRLEN(member.szName, 1), top - 2, kPartyLeaderMark, kInterfacePack, 0xFFFFFFFF);
    // OnDraw clears this flag before pass 0, so a lost lead shows at the next draw; the expel
    // button and the menu's expel entry depend on it.
    if (IsOwnPartyRow(member)) m_bLeader = true;
  }
  return kNameWidth + DrawMemberButton(row, pass, member);
}

// The volcano island's protection button of a row (rows 0 to 9): its look and
// visibility follow the member's protection state in pass 0; in pass 1 a shown
// state-2 button has the remaining seconds drawn right of it as digits, 8
// pixels below its top.
int CTeamWndQ::DrawMemberButton(int row, int pass, const STeamMember& member) {
  CCtrlButtonS* button = row < kMemberButtons ? m_pMembers[row] : nullptr;
  if (!button) return 0;
  const SVolcanoTeamButton state = VolcanoTeamRowButton(member.szName, IsOwnPartyRow(member));
  if (state.nLook == 0) return 0;
  const int top = row * kRowHeight;
  if (pass == 0) {
    if (button->m_nSkinType != state.nLook) button->ChangeType(state.nLook);
    PlacePartyButton(button, state.bShown, kNameWidth, top);
  } else if (state.bSeconds && button->IsShow()) {
    const std::string digits = std::to_string(state.dwSeconds);
    int x = button->m_nX + button->m_nWidth;
    for (const char digit : digits) {
      // The texture is picked by character code: '0' is 48, so the digits use 4330 to 4339.
      DrawTexById(x, button->m_nY + kPartyDigitDrop, kPartyDigitTex + static_cast<unsigned char>(digit), kInterfacePack, 0xFFFFFFFF);
      x += kPartyDigitStep;
    }
  }
  return state.bShown ? button->m_nWidth : 0;
}

void CTeamWndQ::OnDraw() {
  GUARD("CTeamWndQ::OnDraw");
  ResetHoverMember();
  // All row buttons are hidden first, because rows that have left the party, or have no look now,
  // are not placed below and would otherwise stay on screen.
  for (CCtrlButtonS* button : m_pMembers) PlacePartyButton(button, false, button ? button->m_nX : 0, button ? button->m_nY : 0);
  m_bLeader = false;
  const int count = PartyCount();
  if (count == 0 || !g_pGraphic) return;
  int width = kMinWidth;
  // The width must be known before anything is painted: a shown button 40 wide gives 110 + 40 =
  // 150, while without any the minimum of 114 holds.
  for (int row = 0; row < count; row++) width = std::max(width, DrawMember(row, 0, *PartyMemberAt(row)));
  if (width != m_nWidth) ReSize(width, m_nHeight);
  for (int row = 0; row < count; row++) DrawMember(row, 1, *PartyMemberAt(row));
  const int buttonsY = count * kRowHeight + 4;
  PlacePartyButton(m_pExpel, m_bLeader, 0, buttonsY);
  if (m_pVoice) {
    PlacePartyButton(m_pVoice, CZerbOrvek::IsRunning(), m_bLeader && m_pExpel ? m_pExpel->m_nWidth + 5 : 0, buttonsY);
    // The state is copied from the voice at each draw, so Msg only switches the voice and leaves
    // the button alone.
    m_pVoice->SetState(CZerbOrvek::IsTeamVoiceOn() ? 1 : 0);
  }
  int h = m_pVoice ? m_pVoice->m_nHeight : 0;
  if (m_bLeader && m_pExpel) h = std::max(h, m_pExpel->m_nHeight);
  // Three rows with buttons 20 high give 3 * 38 + 20 + 12 = 146; the buttons start at 118, which
  // leaves 8 pixels below them. The voice button's height counts even while it is hidden.
  const int height = count * kRowHeight + h + 12;
  if (width != m_nWidth || height != m_nHeight) ReSize(width, height);
}

// Removes nobody itself: it only puts up the question, with the row as the number that goes with
// MB_GROUP_DELETE. A row past the last member is ignored, so a click below the rows asks nothing.
void CTeamWndQ::AskExpel(int row) {
  const STeamMember* member = PartyMemberAt(row);
  if (!member) return;
  char text[128];
  std::snprintf(text, sizeof text, "你真的想从编组中删除%s这个成员吗？", member->szName);
  CMsgBoxMgr::PopSimpleComfirm(text, MB_GROUP_DELETE, row, 0, 0, 4, 5);
}

bool CTeamWndQ::OnLeftButtonDown(int x, int y) {
  GUARD("CTeamWndQ::OnLeftButtonDown");
  (void)x;
  // The sign is tested first because integer division rounds toward zero: y = -5 would otherwise
  // give row 0.
  if (IsDeleting() && y >= 0) AskExpel(y / kRowHeight);
  return true;  // the window is not dragged
}

bool CTeamWndQ::OnRightButtonUp(int x, int y) {
  GUARD("CTeamWndQ::OnRightButtonUp");
  const int row = y >= 0 ? y / kRowHeight : -1;
  const STeamMember* member = PartyMemberAt(row);
  if (member && g_pGameData && m_pRoot) {
    const bool self = IsOwnPartyRow(*member);
    const bool noFollow = g_pCharacter && (g_pCharacter->GetStateBits() & kNoFollowState);
    CMenuManager& menu = g_pGameData->m_MenuManager;
    menu.BeginMenu();
    tagMenuItem item{};
    // The menu code, the entry and the row given here come back to Msg as code, type and data. The
    // player's own row gets neither follow nor trade.
    menu.AddItem(item.Set(kTeamMenu, MENU_WHISPER, row, "悄悄话"));
    menu.AddItem(item.Set(kTeamMenu, MENU_FIND, row, "寻找"));
    if (!self && !noFollow) menu.AddItem(item.Set(kTeamMenu, MENU_FOLLOW, row, "跟随"));
    if (!self) menu.AddItem(item.Set(kTeamMenu, MENU_TRADE, row, "交易"));
    if (m_bLeader) menu.AddItem(item.Set(kTeamMenu, MENU_EXPEL, row, "驱逐成员"));
    menu.EndMenu();
    menu.m_nX = m_pRoot->m_nPointerX;
    menu.m_nY = m_pRoot->m_nPointerY;
    menu.m_dwMenuWord = 0;
    m_pRoot->Msg(CN_POPUPMENU, 1, reinterpret_cast<intptr_t>(this));
  }
  return CCtrlWindowS::OnRightButtonUp(x, y);
}

bool CTeamWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CTeamWndQ::Msg");
  if (code == CN_CLICK && m_pVoice && data == reinterpret_cast<intptr_t>(m_pVoice)) {
    CZerbOrvek::ZERB_setEnableAudio(0, !CZerbOrvek::IsTeamVoiceOn());
    return true;
  }
  if (code == CN_CLICK) {
    for (int row = 0; row < kMemberButtons; row++) {
      const STeamMember* member = PartyMemberAt(row);
      if (!member || !m_pMembers[row] || data != reinterpret_cast<intptr_t>(m_pMembers[row])) continue;
      CCtrlButtonS* button = m_pMembers[row];
      VolcanoTeamRowClick(member->szName, button->m_nScreenX + button->m_nWidth / 2,
                          button->m_nScreenY + button->m_nHeight / 2);
      return true;
    }
  }
  if (code != static_cast<UINT>(kTeamMenu)) return CCtrlWindowS::Msg(code, type, data);
  // The party may have shrunk while the menu was open, so the row is looked up again; if it is
  // gone, the message is consumed without effect.
  const STeamMember* member = PartyMemberAt(static_cast<int>(data));
  if (!member || !RootWindow()) return true;
  switch (type) {
    case MENU_WHISPER:
      if (g_pGlobalData && g_pGlobalData->m_TalkMgr.SetTalkTarget(member->szName)) {
        PostWnd(GP_PRIVATE_TO_TARGET, 0, 0);
      }
      break;
    case MENU_FIND:
      // The request to open the map is posted ahead of the one to show the row.
      PostWnd(WND_ZOOM_MAP, kFindOpen, 0);
      PostWnd(WND_ZOOM_MAP, kFindShow, data);
      break;
    case MENU_FOLLOW:
      // A member without a figure on the current map has no id to follow, so the choice does
      // nothing; trade works the same way.
      if (const CSimpleCharacter* figure = PartyFigure(*member)) PostWnd(GW_FOLLOW, figure->GetId(), 0);
      break;
    case MENU_TRADE:
      if (const CSimpleCharacter* figure = PartyFigure(*member); figure && g_pGameControl) {
        g_pGameControl->SEND_Trade_Goin(static_cast<int32_t>(figure->GetId()));
      }
      break;
    case MENU_EXPEL: AskExpel(static_cast<int>(data)); break;
    default: break;
  }
  return true;
}

void CTeamWndQ::OnClickCloseButton() {
  PostWnd(WND_TEAM, 0, 0);  // closed from the queue: not inside its own handlers
}
