/*
 * Runs the bulletin pop-ups and places them on the screen. Draw works out a window's age from its
 * creation tick and from that sets its life state and fade alpha, then moves it along its glide;
 * OnDraw paints the content with the same alpha. CreateWnd must list a window before its OnCreate
 * runs, since OnCreate records the size in the shared statics and then has ArrangeWndPos send the
 * listed windows to their places. At the end of its life a window posts a removal request, and its
 * destructor takes it off the list and closes the gap.
 */
#include "events/ActivityBulletinWnd.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Audio.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/game/RootWindow.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "gui/CtrlWindow.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kBulletinTextX = 5, kBulletinTextY = 25, kBulletinTextWidth = 157, kBulletinTextHeight = 41;
constexpr DWORD kBulletinScrollStepMs = 128;
constexpr int kBulletinScrollPause = 16, kBulletinScrollLineGap = 4;
constexpr int kBulletinTitleCentre = 99, kBulletinTitleY = 4, kBulletinTitleFont = 1;
constexpr float kBulletinTitleZoom = 1.4f;
constexpr int kBulletinPictureCloseX = 260, kBulletinPictureCloseY = 15;
constexpr DWORD kBulletinTransparentWhite = 0x00FFFFFF, kBulletinOpaqueWhite = 0xFFFFFFFF;

CActivityBulletinWndQ* AsBulletinWindow(CControl* wnd) {
  return wnd && wnd->IsKindOf(&CActivityBulletinWndQ::s_TagClass) ? static_cast<CActivityBulletinWndQ*>(wnd)
                                                                   : nullptr;
}

CActivityBulletinMgr* BulletinMgr() { return g_pGlobalData ? &g_pGlobalData->m_ActivityBulletin : nullptr; }

}  // namespace

int CActivityBulletinWndQ::s_nLastWidth = 0;
int CActivityBulletinWndQ::s_nLastHeight = 0;
int CActivityBulletinWndQ::s_nMargin = CActivityBulletinWndQ::kMargin;

// ---- the text window ----------------------------------------------------------

CActivityBulletinWndQ::CActivityBulletinWndQ() {
  // A pop-up above the other windows that never takes the focus.
  ClassValues().bFlag = true;
  m_bFocusToParent = 1;
  m_dwCreatedTick = GetTickCount();
  s_nMargin = kMargin;
}

// Off the list first, so that ArrangeWndPos does not steer a window being destroyed; the remaining
// ones then glide into the freed place.
CActivityBulletinWndQ::~CActivityBulletinWndQ() {
  if (CActivityBulletinMgr* mgr = BulletinMgr()) {
    mgr->RemoveWnd(this);
    mgr->ArrangeWndPos();
  }
}

// Starts from the present position, so a new target during a glide causes no jump. With ms 0 the
// next Draw puts the window at the target at once.
void CActivityBulletinWndQ::GlideTo(int x, int y, DWORD ms) {
  m_nTargetX = x;
  m_nTargetY = y;
  m_nStartX = m_nX;
  m_nStartY = m_nY;
  m_dwGlideStart = GetTickCount();
  m_dwGlideEnd = m_dwGlideStart + ms;
  m_bGliding = true;
}

void CActivityBulletinWndQ::SetLifeState(int state) {
  // Draw calls this on every frame of a phase; without the early return the fade-out would restart
  // its glide each time.
  if (state == m_nLifeState) return;
  m_nLifeState = state;
  if (state == LIFE_FADING_IN) m_dwBackColor = kBulletinTransparentWhite;
  else if (state == LIFE_SHOWN) m_dwBackColor = kBulletinOpaqueWhite;
  else if (state == LIFE_FADING_OUT) GlideTo(m_nX, m_nY - m_nHeight, kFadeMs);
}

void CActivityBulletinWndQ::OnCreate() {
  GUARD("CActivityBulletinWndQ::OnCreate");
  // It starts at the right edge of the screen and glides into the stack.
  if (m_pParent) Move(m_pParent->m_nWidth - s_nMargin, m_nY);
  // Stored before ArrangeWndPos, which lays out the stack by these values.
  s_nLastWidth = m_nWidth;
  s_nLastHeight = m_nHeight;
  if (CActivityBulletinMgr* mgr = BulletinMgr()) mgr->ArrangeWndPos();
  SetCloseButton(m_nCloseX, m_nCloseY, kCloseStyle);
}

void CActivityBulletinWndQ::Draw() {
  GUARD("CActivityBulletinWndQ::Draw");
  const DWORD now = GetTickCount();
  // Unsigned subtraction gives the right age even when the tick counter wraps to 0.
  const DWORD t = now - m_dwCreatedTick;
  const DWORD life = static_cast<DWORD>(m_nLifeTime);
  // For the text window (life 30000) the fade-in ends at 1000 ms, the fade-out runs from 31000 to
  // 32000, and the removal is asked after that. Alpha at 500 ms is 500 * 255 / 1000 = 127.
  if (t < kFadeMs) {
    SetLifeState(LIFE_FADING_IN);
    m_dwBackColor = (t * 255 / kFadeMs) << 24 | kBulletinTransparentWhite;
  } else if (t < life + kFadeMs) {
    SetLifeState(LIFE_SHOWN);
  } else if (t < life + 2 * kFadeMs) {
    SetLifeState(LIFE_FADING_OUT);
    m_dwBackColor = ((life + 2 * kFadeMs - t) * 255 / kFadeMs) << 24 | kBulletinTransparentWhite;
  } else if (!m_bRemovalAsked) {
    OnClickCloseButton();
  }
  if (m_pCloseButton) m_pCloseButton->m_dwBackColor = m_dwBackColor;
  if (m_bGliding) {
    // Clamped to the glide's time, so that the window ends exactly at its target.
    const DWORD span = m_dwGlideEnd - m_dwGlideStart;
    const DWORD done = std::min(now - m_dwGlideStart, span);
    int x = m_nX, y = m_nY;
    if (span == 0) {
      x = m_nTargetX, y = m_nTargetY;
    } else {
      // The 64-bit cast keeps a leftward distance negative; int times DWORD would be unsigned.
      // From 1870 to 1600 with 250 of 1000 ms done: -270 * 250 / 1000 = -67, so x is 1803.
      if (m_nTargetX != m_nX) x = m_nStartX + static_cast<int>((m_nTargetX - m_nStartX) * static_cast<int64_t>(done) / span);
      if (m_nTargetY != m_nY) y = m_nStartY + static_cast<int>((m_nTargetY - m_nStartY) * static_cast<int64_t>(done) / span);
    }
    if (done >= span) m_bGliding = false;
    if (x != m_nX || y != m_nY) Move(x, y);
  }
  CCtrlWindowS::Draw();
}

void CActivityBulletinWndQ::OnDraw() {
  if (!g_pFontCache) return;
  // Takes red, green and blue from the bulletin and fades its alpha with the window: 0xFFFF00FF at
  // window alpha 0x7F becomes 0x7FFF00FF.
  const DWORD colour = m_Bulletin.m_dwColor & (m_dwBackColor | 0x00FFFFFF);
  const int offset = static_cast<int>((GetTickCount() - m_dwCreatedTick) / kBulletinScrollStepMs);
  g_pFontCache->DrawScrollText(m_nScreenX + kBulletinTextX, m_nScreenY + kBulletinTextY, m_Bulletin.GetWords(), colour, kBulletinTextWidth,
                               kBulletinTextHeight, offset, kBulletinScrollPause, kBulletinScrollLineGap, 0);
}

bool CActivityBulletinWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CActivityBulletinWndQ::Msg");
  if (code == WND_ACTIVITY_BULLETIN) {
    if (type == kGlideAsideType) GlideTo(4, 0, kFadeMs);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CActivityBulletinWndQ::OnClickCloseButton() {
  // Asked once: the main window deletes the window on the next frame.
  m_bRemovalAsked = true;
  // Type 0 with the window's address asks for removal; CheckAndPop sends the same code with a kind
  // and data 0 to ask for a window.
  CSelfHelper::PushFrameMsg(WND_ACTIVITY_BULLETIN, 0, reinterpret_cast<intptr_t>(this));
}

void CActivityBulletinWndQ::DrawTitle() {
  if (!g_pFontCache) return;
  // Half the zoomed width, taken off the centre: a STRLEN of 82 gives 41 * 1.4 = 57, so the text
  // starts at 42.
  const int half = static_cast<int>(STRLEN(m_Bulletin.GetWords(), kBulletinTitleFont) / 2 * kBulletinTitleZoom);
  g_pFontCache->DrawTextZoom(m_nScreenX + kBulletinTitleCentre - half, m_nScreenY + kBulletinTitleY, m_Bulletin.GetWords(),
                             m_dwBackColor, kBulletinTitleZoom, 0, 0, 0, kBulletinTitleFont);
}

// ---- the picture window ----------------------------------------------------------

CActivityBulletinPicWndQ::CActivityBulletinPicWndQ() {
  ClassValues().bFlag = true;
  // Set in the constructor because the base OnCreate places the close button from these.
  m_nCloseX = kBulletinPictureCloseX;
  m_nCloseY = kBulletinPictureCloseY;
  m_nLifeTime = kPictureLifeMs;
}

void CActivityBulletinPicWndQ::OnCreate() {
  GUARD("CActivityBulletinPicWndQ::OnCreate");
  CActivityBulletinWndQ::OnCreate();
  if (m_Bulletin.m_wPicture == kSoundPicture) AudioPlayUiSound(kSound);
}

void CActivityBulletinPicWndQ::OnDraw() {
  DrawTitle();
  if (!g_pTexManage) return;
  CTexture* picture = g_pTexManage->GetTex(0, kInterfacePack, kFirstPicture + m_Bulletin.m_wPicture, 0, 0);
  if (picture) DrawTex(0, 0, picture, m_dwBackColor);
}

// ---- the animation window ----------------------------------------------------------

CActivityBulletinCartoonWndQ::CActivityBulletinCartoonWndQ() {
  ClassValues().bFlag = true;
  m_nCloseX = kBulletinPictureCloseX;
  m_nCloseY = kBulletinPictureCloseY;
  m_nLifeTime = kPictureLifeMs;
  // The base constructor has just set 50, so this must follow it; the next text or picture window
  // sets 50 again.
  s_nMargin = kCartoonMargin;
}

void CActivityBulletinCartoonWndQ::OnCreate() {
  GUARD("CActivityBulletinCartoonWndQ::OnCreate");
  CActivityBulletinWndQ::OnCreate();
  m_nLifeTime = kPictureLifeMs;
  m_dwOpenTick = GetTickCount();
}

int CActivityBulletinCartoonWndQ::FrameOf(WORD& counter, int frames, int cycleDraws, bool smooth) {
  const int per = cycleDraws * (smooth ? 2 : 1);
  // A description without a cycle length shows a frame a draw.
  int frame = per > 0 ? counter * frames / per : counter * frames;
  // With 8 frames over 16 draws, counter 6 gives frame 3 and counter 16 gives 8, which wraps to
  // frame 0 and counter 1.
  if (frame >= frames) {
    counter = 1;
    frame = 0;
  }
  return frame;
}

void CActivityBulletinCartoonWndQ::OnDraw() {
  DrawTitle();
  const effect_des_t* des = g_pCharacter ? g_pCharacter->m_MagicShow.GetEffectDes(m_Bulletin.m_wCartoon) : nullptr;
  if (des && des->wImageCount > 0) {
    const bool smooth = g_pGameData && g_pGameData->m_Config.m_nFrameFactor == 2;
    const int frame = FrameOf(m_wCounter, des->wImageCount, des->wDuration, smooth);
    if (g_pTexManage) {
      // Pictures are numbered from 1 above the base: base 100, frame 0 takes 101.
      if (CTexture* tex = g_pTexManage->GetTex(0, kEffectPack, des->wBase + frame + 1, 0, 0)) {
        DrawTex(0, 0, tex, m_dwBackColor);
      }
    }
  }
  // Counts draws and not time, and does so even when no picture could be fetched.
  m_wCounter++;
}

// The bulletin manager's window side: it makes the windows of its bulletins
// and stacks them.

CControl* CActivityBulletinMgr::CreateWnd(int kind) {
  GUARD("CActivityBulletinMgr::CreateWnd");
  CActivityBulletinWndQ* wnd = nullptr;
  switch (kind) {
    case 1: wnd = new CActivityBulletinWndQ; break;
    case 2: wnd = new CActivityBulletinPicWndQ; break;
    case 3: wnd = new CActivityBulletinCartoonWndQ; break;
    default: return nullptr;
  }
  // An unknown kind has returned above with the queue untouched. The list holds bare pointers,
  // which the window's destructor takes out.
  m_Windows.push_back(wnd);
  wnd->SetAB(PopActivity());
  return wnd;
}

void CActivityBulletinMgr::ArrangeWndPos() {
  GUARD("CActivityBulletinMgr::ArrangeWndPos");
  if (!RootWindow()) return;
  int x = RootFrame()->m_nWidth - CActivityBulletinWndQ::s_nLastWidth - CActivityBulletinWndQ::s_nMargin;
  // The stack rests on the bottom margin, or on the game panel where the
  // panel stands taller than the margin: the panel's function buttons line
  // its top edge, and a bulletin over them would hide them and take their
  // clicks.
  int bottom = RootFrame()->m_nHeight - kBottomMargin;
  if (const CControl* panel = RootWindow()->GamePanelWnd()) bottom = std::min(bottom, RootFrame()->m_nHeight - panel->m_nHeight);
  // The cartoon's margin is measured for a wide screen: on a narrow one the
  // stack reaches over the chat box's right end, whose channel buttons it
  // would hide. It stands right of the box where it fits, else above it.
  static const CTagClass* const chatClass = CTagClass::FindType("CExtraMsgWnd");
  CControl* chat = chatClass ? RootFrame()->GetSonCtrl(chatClass) : nullptr;
  if (chat && chat->IsShow() && chat->m_nWidth > 0 && chat->m_nHeight > 0 && x < chat->m_nScreenX + chat->m_nWidth &&
      bottom > chat->m_nScreenY && bottom - CActivityBulletinWndQ::s_nLastHeight < chat->m_nScreenY + chat->m_nHeight) {
    const int beside = chat->m_nScreenX + chat->m_nWidth;
    // Box right edge 400, window 200 wide: a 640 screen has room for 600, so x is 400; on a 560
    // screen the stack goes above the box.
    if (beside + CActivityBulletinWndQ::s_nLastWidth <= RootFrame()->m_nWidth) x = beside;
    else bottom = std::min(bottom, chat->m_nScreenY);
  }
  int y = bottom - CActivityBulletinWndQ::s_nLastHeight;
  // List order runs upwards: from bottom 700 and height 100 the tops are 600, 500, 400. A window
  // fading out is skipped: it keeps its own glide and takes no place.
  for (CControl* control : m_Windows) {
    CActivityBulletinWndQ* wnd = AsBulletinWindow(control);
    if (!wnd || wnd->m_nLifeState == CActivityBulletinWndQ::LIFE_FADING_OUT) continue;
    wnd->GlideTo(x, y, kGlideMs);
    y -= CActivityBulletinWndQ::s_nLastHeight;
  }
}
