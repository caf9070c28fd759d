/*
 * Draws the player's and the pet's status monitors from the live character and turns clicks on
 * their portraits into window codes. Both lay out their value bars in tables that one helper hands
 * row by row to CSelfHelper::DrawValue, so a bar is moved or recoloured in its row. The pet
 * monitor looks the current pet up again at each OnDraw and picks its portrait from the pet's
 * looks, its state byte and the held mouse button. CallPet runs apart from the drawing: it steps
 * through the pet pack by m_nCallIndex and sends a use operation for one slot.
 */
#include "mainwnd/StatusMonitors.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "model/character/PetPortraits.h"
#include "model/chat/TalkMgr.h"
#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/SystemWnd.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

// A value bar of a monitor: its kind (CSelfHelper::DrawValue), place, size
// and colour.
struct SMonitorBar {
  int nKind;
  int nX, nY, nWidth, nHeight;
  DWORD dwColour;
};

// In drawing order: health, mana, level, experience, vigour.
const SMonitorBar kPlayerBars[] = {
    {0, 92, 4, 73, 8, 0xFFF03214},  {1, 92, 19, 73, 8, 0xFF00B4F0}, {3, 65, 47, 21, 22, 0xFF00FFFF},
    {4, 88, 52, 22, 12, 0xFFFFFFFF}, {2, 92, 34, 73, 8, 0xFFFFFF00},
};
// Vigour, intimacy, level.
const SMonitorBar kPetBars[] = {
    {5, 77, 29, 59, 8, 0xFFFFB400}, {6, 77, 43, 59, 8, 0xFF0064FF}, {7, 53, 32, 16, 16, 0xFFFFFFFF},
};

// Without a character the helper stays null and the loop does not run, so callers need no check of
// their own.
void DrawMonitorBars(CControl* wnd, const SMonitorBar* bars, int count) {
  CSelfHelper* helper = g_pCharacter ? &g_pCharacter->m_SelfHelper : nullptr;
  for (int i = 0; helper && i < count; i++) {
    const SMonitorBar& b = bars[i];
    helper->DrawValue(wnd, b.nX, b.nY, b.nWidth, b.nHeight, b.dwColour, b.nKind, 1);
  }
}

constexpr int kPortraitX = 6, kPortraitY = 5, kPortraitSize = 64;
constexpr int kPortraitLook = 456;
constexpr float kMonitorPortraitZoom = 0.8f;

constexpr int kPetMaskEntry = 3143;
constexpr int kPetPortraitX = -3, kPetPortraitY = -1;
constexpr int kPetStateX = 54, kPetStateY = 7;
constexpr int kPetNoticeRing = 10;
constexpr int kPetUseTarget = 253;  // a pack operation's target that uses the item
constexpr int kPetTipLeft = 50, kPetTipDown = 17;
constexpr int kPetPlainLooks = 9;    // appearances 0-9 have their own state pictures
constexpr int kPetPlainStateShift = 96;

// The portrait offset of a pet state byte; 1 for the others.
struct SPetStateOffset {
  BYTE byState;
  int nOffset;
};
// Matched by equality, not as bits: a state of 3 finds no row and keeps the offset 1.
const SPetStateOffset kPetStateOffsets[] = {{1, 3}, {2, 5}, {4, 4}};

// Zero is the resting state: CallPet takes any other value as a pet that is already out, and the
// portrait choice shifts its picture for nonzero states alone.
BYTE PetStateByte(const tagGood& pet) { return pet.GetByte(GOOD_OFS_PET_MOOD); }

}  // namespace

// ---- the player monitor ----------------------------------------------------------

CPlayerMonWnd::CPlayerMonWnd() { FlagClassOnce<CPlayerMonWnd>(); }

void CPlayerMonWnd::OnCreate() {
  GUARD("CPlayerMonWnd::OnCreate");
  m_pPortrait = new CCtrlButtonS;
  AddControl(m_pPortrait, -1);
  m_pPortrait->Create(this, kPortraitX, kPortraitY, kPortraitLook, 1);
}

bool CPlayerMonWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CPlayerMonWnd::Msg");
  // A click carries the address of the clicked control in data, which tells the portrait from
  // other controls.
  if (code == CN_CLICK && m_pPortrait && data == reinterpret_cast<intptr_t>(m_pPortrait)) {
    PostWnd(AUTO_CHAR_EQUIP, 2, 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CPlayerMonWnd::Draw() {
  GUARD("CPlayerMonWnd::Draw");
  CCtrlWindowS::Draw();
  // The portrait is drawn after the base window, at the place of the button; without a character
  // the base part is all there is.
  if (!g_pCharacter) return;
  CSelfHelper::DrawPortait(this, kPortraitX, kPortraitY, kPortraitSize, kPortraitSize, g_pCharacter->GetLooks2(), 0,
                           g_pCharacter->GetSex(), kMonitorPortraitZoom);
}

void CPlayerMonWnd::OnDraw() { DrawMonitorBars(this, kPlayerBars, static_cast<int>(std::size(kPlayerBars))); }

// ---- the pet monitor ----------------------------------------------------------

CPetMonitorWnd::CPetMonitorWnd() { FlagClassOnce<CPetMonitorWnd>(); }

void CPetMonitorWnd::OnCreate() {
  GUARD("CPetMonitorWnd::OnCreate");
  SetMask(kPetMaskEntry, m_nWidth, m_nHeight);
}

// Without mask bits no point counts as portrait. The base IsInMask is named outright because this
// class's own override answers true everywhere.
bool CPetMonitorWnd::InPortrait(int x, int y) { return m_pMaskBits && CControl::IsInMask(x, y); }

bool CPetMonitorWnd::OnLeftButtonDown(int x, int y) {
  GUARD("CPetMonitorWnd::OnLeftButtonDown");
  if (InPortrait(x, y)) return CControl::OnLeftButtonDown(x, y);
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

bool CPetMonitorWnd::OnLeftButtonUp(int x, int y) {
  GUARD("CPetMonitorWnd::OnLeftButtonUp");
  // The pet window is asked for on the release, with this monitor's address as data; the base
  // class gets the release in either case.
  if (InPortrait(x, y)) PostWnd(WND_PET, 1, reinterpret_cast<intptr_t>(this));
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

void CPetMonitorWnd::GetNewbieTipPos(int& x, int& y) {
  CCtrlWindowS::GetNewbieTipPos(x, y);
  x -= kPetTipLeft;
  y += kPetTipDown;
}

// For a pet whose base is B, state 0 gives B+1. State 2 gives B+5, or B+101 when the appearance is
// 0-9, because the shift of 96 is added on top. Pressed returns B itself, before the pet is even
// looked at.
int CPetMonitorWnd::GetPetIconPicture(const tagGood* pet, bool pressed) {
  const int looks = pet ? pet->GetLooks() : 0;
  const int base = PetIconBase(looks);
  if (pressed) return base;
  if (!pet) return base + 1;
  const BYTE state = PetStateByte(*pet);
  int offset = 1;
  for (const SPetStateOffset& s : kPetStateOffsets) {
    if (s.byState == state) offset = s.nOffset;
  }
  if (state != 0 && PetAppearance(looks) <= kPetPlainLooks) offset += kPetPlainStateShift;
  return base + offset;
}

CTexture* CPetMonitorWnd::GetPetIconTex(const tagGood* pet, bool pressed) {
  return GetInterfaceTex(GetPetIconPicture(pet, pressed));
}

void CPetMonitorWnd::CallPet() {
  GUARD("CPetMonitorWnd::CallPet");
  if (!g_pCharacter || g_pCharacter->m_SelfHelper.CheckSubmit()) return;
  int count = 0;
  tagGood* pets = CCtrlGoodIcon::FindPack(kPetPack, count);
  if (!pets || count <= 0) return;
  // The pack may hold fewer slots than at the last call, so the index is wrapped first: 5 with
  // three slots becomes 2. The remainder keeps the sign of the index, hence the correction below
  // it.
  m_nCallIndex %= count;
  if (m_nCallIndex < 0) m_nCallIndex += count;
  // An empty slot passes this call to the next slot, and no further.
  int tried = m_nCallIndex;
  if (pets[tried].GetSerial() == 0) tried = (tried + 1) % count;
  tagGood& pet = pets[tried];
  if (pet.GetSerial() != 0) {
    // A pet that is out already passes the next call on.
    if (PetStateByte(pet) != 0) m_nCallIndex++;
    if (g_pGameControl) g_pGameControl->SEND_Good_Operate(&pet, kPetPack, tried, kPetUseTarget, 0);
  }
  // Wraps the step made for a pet that is out: with three slots, 2 goes to 3 and then to 0.
  m_nCallIndex %= count;
}

// The product is taken in 64 bits so that a large flag word cannot overflow, and the age in DWORD
// arithmetic so that it survives the tick counter's wrap. With a flag of 10 and 2500 ms gone,
// (7500 + 999) / 1000 appends 8. A zero duration or one that has run out gives the bare text.
std::string CPetMonitorWnd::PetStateText(const tagTalkLine& line, DWORD now) {
  const int64_t duration = static_cast<int64_t>(line.nFlags) * 1000;
  const int64_t elapsed = static_cast<DWORD>(now - line.dwTick);
  if (duration <= 0 || elapsed > duration) return line.pszText;
  return line.pszText + std::to_string((duration - elapsed + 999) / 1000);
}

void CPetMonitorWnd::DrawPetState() {
  const CTalkMsg* ring = g_pGlobalData ? g_pGlobalData->m_TalkMgr.GetTalk(kPetNoticeRing) : nullptr;
  const tagTalkLine* line = ring ? ring->GetLine(0) : nullptr;
  if (!line) return;
  TextOut(kPetStateX, kPetStateY, PetStateText(*line, GetTickCount()).c_str(), line->dwColor, 0, 0, 0, 1);
}

void CPetMonitorWnd::OnDraw() {
  DrawPetState();
  m_pPet = g_pCharacter ? g_pCharacter->m_SelfHelper.FindCurPet() : nullptr;
  const DWORD id = m_pPet ? m_pPet->GetSerial() : 0;
  // The flag is raised on a change of serial, not on every draw; a pet going away counts too, as
  // its serial becomes 0.
  if (id != m_dwLastPet) {
    m_dwLastPet = id;
    g_bPetPackRequest = 1;
  }
  if (m_pPet) DrawMonitorBars(this, kPetBars, static_cast<int>(std::size(kPetBars)));
  // The pointer is kept in screen coordinates and the mask in the window's, so the window's origin
  // is taken off.
  const int px = m_pRoot ? m_pRoot->m_nPointerX - m_nScreenX : -1;
  const int py = m_pRoot ? m_pRoot->m_nPointerY - m_nScreenY : -1;
  // Holding the button elsewhere in the window does not press the portrait, and dragging off it
  // releases the picture.
  const bool pressed = m_bLeftHeld && InPortrait(px, py);
  DrawTex(kPetPortraitX, kPetPortraitY, GetPetIconTex(m_pPet, pressed), 0xFFFFFFFF);
}
