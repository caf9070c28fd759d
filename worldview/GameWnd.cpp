// The world view's life: construction, the view's geometry and pictures,
// the window codes 2305-2322, and the view's arithmetic.
#include "worldview/GameWnd.h"

#include "controls/CtrlTip.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/MsgTimer.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/Action.h"
#include "world/AutoFight.h"
#include "world/Character.h"
#include "world/MapArray.h"
#include "world/TexShow.h"
#include "worldview/AutoPlayDriver.h"

DWORD g_dwViewFrame = 0;

namespace {

// The geometry of the two screens: tiles drawn and tiles left of and above
// the centre tile.
struct SViewGeometry {
  int nScreenWidth;
  int nViewWidth, nViewHeight;
  // The centre tile need not be in the middle: the narrow view has 6 columns on either side of it,
  // but 10 rows above and 8 below; the wide one has 8 columns left and 7 right, 12 rows above and
  // 11 below.
  int nHalfWidth, nHalfHeight;
};
const SViewGeometry kNarrowView = {800, 13, 19, 6, 10};
const SViewGeometry kWideView = {1024, 16, 24, 8, 12};

constexpr int kNarrowHeight = 600, kWideHeight = 768;

// The interface pictures the view loads once: 2611-2618 and 2641-2650 of the
// pack "interface", 10001-10020 of the pack "others".
constexpr int kViewInterfacePack = 3;
constexpr int kViewOthersPack = 6;
constexpr int kFirstBadgePicture = 2611, kBadgePictures = 8;
constexpr int kFirstBoxPicture = 2641;
constexpr int kFirstOthersPicture = 10001;

// The position in this list is the cell effect's index, so reordering it recolours the effects.
const DWORD kCellEffectColours[CGameWnd::CELL_EFFECTS] = {
    0xFFC0C0FC, 0xFFBC9AFA, 0xFFBA90C8, 0xFFC890BB, 0xFFA77A93, 0xFFC48990, 0xFFE4B3A4, 0xFFE4CEA4,
    0xFFE4DDA4, 0xFFB7B180, 0xFFB3CF84, 0xFFA5CE93, 0xFF7DAE94, 0xFF99D3D4, 0xFFA1C1D8, 0xFFFFFFFF,
};

// Code 2321: a value of 1-999 with a control asks; 1000 and 2000 answer.
constexpr intptr_t kClickRequestMax = 999;
// Both lie above kClickRequestMax, so an answer can never be read as a request.
constexpr intptr_t kClickAnswerFirst = 1000, kClickAnswerSecond = 2000;

// Null when there is no graphics object or it gives no texture. The caller owns the result and
// gives it back through DeleteTexture.
CTexture* LoadViewPicture(int pack, int image) {
  if (!g_pGraphic) return nullptr;
  CTexture* texture = g_pGraphic->NewTexture();
  if (texture) texture->LoadTex(pack, image, nullptr);
  return texture;
}

}  // namespace

// ---- the view's arithmetic ------------------------------------------------------------

SViewRect ComputeViewRect(int x, int y, int offsetX, int offsetY, int halfWidth, int halfHeight, int viewWidth,
                          int viewHeight) {
  // The edges are inclusive, hence the -1: x 100 with 6 tiles to the left and a width of 13 gives
  // columns 94 to 106.
  SViewRect r;
  r.nLeft = x - halfWidth;
  r.nTop = y - halfHeight;
  r.nRight = r.nLeft + viewWidth - 1;
  r.nBottom = r.nTop + viewHeight - 1;
  // One axis: a positive offset moves the near edge by whole tiles and the far
  // edge by tiles rounded up; a negative one reaches one tile further back.
  struct SAxis {
    int offset, size;
    int &nearEdge, &farEdge, &shift;
  };
  // The edges and shifts are references into r, so the loop writes the result directly. A tile is
  // 64 wide and 32 high.
  SAxis axes[] = {{offsetX, 64, r.nLeft, r.nRight, r.nShiftX}, {offsetY, 32, r.nTop, r.nBottom, r.nShiftY}};
  for (SAxis& a : axes) {
    a.shift = 0;
    if (a.offset > 0) {
      // Offset 70 on the 64 axis: the near edge moves 1 tile, the far edge 2, and the shift is -6,
      // so the first column is drawn 6 pixels out of view and an extra one fills the far side.
      a.nearEdge += a.offset / a.size;
      a.farEdge += (a.offset + a.size - 1) / a.size;
      a.shift = (-a.offset) % a.size;
    } else if (a.offset < 0) {
      // Offset -10 on the 64 axis: the near edge goes back 1 tile, the far edge stays, and the
      // shift is -54. An offset of exactly -64 moves both edges back 1 tile with shift 0.
      a.nearEdge -= (a.size - 1 - a.offset) / a.size;
      a.farEdge += a.offset / a.size;
      // The remainder takes the sign of its left side. Subtracting three sizes keeps that side at
      // or below 0 for offsets down to -3 tiles, so the shift stays between 1 - size and 0.
      a.shift = (-3 * a.size - a.offset) % a.size;
    }
  }
  return r;
}

int RoundCentreTile(int tile, int offset, int size) {
  // Rounds up for both signs, since division cuts towards zero: with size 64, offset 1 adds a
  // tile, -63 adds none and -64 takes one off. This is the same rounding as the far edge in
  // ComputeViewRect.
  return tile + (offset > 0 ? (offset + size - 1) / size : offset / size);
}

int QuakeShift(DWORD end, DWORD now, int duration, int amplitude) {
  // The signed difference keeps working when the tick count wraps between now and end.
  const int32_t left = static_cast<int32_t>(end - now);
  if (left <= 0 || duration <= 0) return 0;
  // The shift fades evenly to 0: amplitude 20 over 1000 ms gives 5 with 250 ms left. The product
  // is taken in 64 bits so that it cannot overflow.
  return static_cast<int>(static_cast<int64_t>(amplitude) * left / duration);
}

// ---- life ------------------------------------------------------------------------------

CGameWnd::CGameWnd() {
  m_nKind = CTRL_GAMEWND;
  m_nTideFactor = SpeedFactor();
  m_dwFrameTime = GetTickCount();
  // An end that is already reached makes QuakeShift return 0, so the view starts at rest.
  m_dwQuakeEnd = m_dwFrameTime;
  m_MapPathFinder.SetLimit(CPathFinder::WINDOW_LIMIT);
  m_MapPathFinder.SetMode(1);
  InitCellEffectTable();
  // The view can be made before there is a player; the centre offsets then keep their defaults.
  if (g_pCharacter) {
    m_nCentreOffX = g_pCharacter->m_nPixelX;
    m_nCentreOffY = g_pCharacter->m_nPixelY;
    g_pCharacter->m_dwSelTarget = 0;
  }
  LoadDefaultKeyboardLayout();
  CAutoFight::InitMembers();
  InstallAutoPlay();  // the stepping drives the game's automatic play from now on
}

CGameWnd::~CGameWnd() {
  GUARD("CGameWnd::~CGameWnd");
  g_CommandLine.bGiven = false;
  // The view owns these three sets of picture lists and frees them here, along with its interface
  // pictures.
  FreeTexShowList(&m_pBottomShows);
  FreeTexShowList(&m_pTopShows);
  for (tex_show_t*& list : m_pRowShows) FreeTexShowList(&list);
  FreeInterfaceTextures();
  if (m_pHoverTip) {
    RemoveControl(&m_pHoverTip);
    m_pHoverTip = nullptr;
  }
  if (g_pGameControl) {
    g_pGameControl->SEND_Objects_Position();
    g_pGameControl->SEND_Chat_List();
  }
}

bool CGameWnd::Create(CControl* parent) {
  GUARD("CGameWnd::Create");
  const int width = g_pGraphic ? g_pGraphic->GetWidth() : kNarrowView.nScreenWidth;
  const int height = g_pGraphic && g_pGraphic->GetHeight() == kNarrowHeight ? kNarrowHeight : kWideHeight;
  // The tile geometry follows the width alone: 800 takes the narrow view, any other width the wide
  // one. The height is chosen separately, 600 or else 768.
  const SViewGeometry& g = width == kNarrowView.nScreenWidth ? kNarrowView : kWideView;
  m_nViewWidth = g.nViewWidth;
  m_nViewHeight = g.nViewHeight;
  m_nHalfWidth = g.nHalfWidth;
  m_nHalfHeight = g.nHalfHeight;
  // The middle of the centre tile on the screen: (416, 336) in the narrow view and (544, 400) in
  // the wide one. It depends on the half sizes set just above.
  m_nCentreScreenX = m_nHalfWidth * 64 + 32;
  m_nCentreScreenY = m_nHalfHeight * 32 + 16;
  if (g_pCharacter) {
    CCharacter& me = *g_pCharacter;
    SetupAction(&me.m_CurAction, me.GetPattern(), me.GetLooks2(), nullptr, KIND_PLAYER, 0, 0);
  }
  LoadInterfaceTextures();
  // The -1 fallback becomes 0xFFFFFFFF through the cast.
  m_dwDefaultLight = static_cast<DWORD>(GetGameIniInt("DefaultLight", -1));
  // The view lies under every other window: a click in the world gives it the
  // focus without raising it over the HUD and the chat box.
  m_bBottomPinned = 1;
  return CCtrlWindow::Create(parent, 0, 0, width, height, CS_NOBACK, 0xFFFFFFFF, nullptr);
}

void CGameWnd::OnCreate() {
  GUARD("CGameWnd::OnCreate");
  m_pHoverTip = new CCtrlTip;
  AddControl(m_pHoverTip, -1);
  m_pHoverTip->Create(this);
  m_pHoverTip->SetText("");
}

void CGameWnd::LoadInterfaceTextures() {
  for (int i = 0; i < INTERFACE_TEXTURES; i++) {
    // Two picture ranges share one array: slots 0-7 are 2611-2618, and slot 8 starts again at
    // 2641.
    const int image = i < kBadgePictures ? kFirstBadgePicture + i : kFirstBoxPicture + i - kBadgePictures;
    // Filled slots are skipped, so a second call neither reloads nor leaks a picture.
    if (!m_pInterfaceTex[i]) m_pInterfaceTex[i] = LoadViewPicture(kViewInterfacePack, image);
  }
  for (int i = 0; i < OTHERS_TEXTURES; i++) {
    if (!m_pOthersTex[i]) m_pOthersTex[i] = LoadViewPicture(kViewOthersPack, kFirstOthersPicture + i);
  }
}

void CGameWnd::FreeInterfaceTextures() {
  for (CTexture*& t : m_pInterfaceTex) {
    // The graphics object does the deleting, so it must still exist when the view goes.
    if (t && g_pGraphic) g_pGraphic->DeleteTexture(&t);
  }
  for (CTexture*& t : m_pOthersTex) {
    if (t && g_pGraphic) g_pGraphic->DeleteTexture(&t);
  }
}

void CGameWnd::InitCellEffectTable() {
  for (int i = 0; i < CELL_EFFECTS; i++) m_CellEffects[i] = {0, 0, kCellEffectColours[i]};
}

// ---- window codes ----------------------------------------------------------------------

bool CGameWnd::Msg(UINT code, intptr_t data, intptr_t control) {
  GUARD("CGameWnd::Msg");
  const DWORD now = GetTickCount();
  switch (code) {
    case GW_CHAR_NEXT_STEP:
      // The data is the character's address, not its id, so the sender must pass one that is still
      // alive.
      CharDoNextStep(reinterpret_cast<CSimpleCharacter*>(data));
      return true;
    case GW_PLAYER_NEXT_STEP:
      PlayerDoNextStep();
      return true;
    case GW_AREA_MODE:
      m_nAreaMode = static_cast<int>(data);
      return true;
    case GW_PICK_UP:
      // The first pick-up always passes; later ones need more than PICKUP_GAP_MS since the last.
      // Both times are the frame's, so repeated requests within one frame pick up only once.
      if (!m_bPickedUp || m_dwFrameTime - m_dwLastPickup > PICKUP_GAP_MS) {
        GetDropedObject();
        m_dwLastPickup = m_dwFrameTime;
        m_bPickedUp = 1;
      }
      return true;
    case GW_NEXT_STEP:
      m_nNextStep[0] = static_cast<int>(data);
      m_nNextStep[1] = 0;
      return true;
    case GW_FOLLOW:
      if (g_pGlobalData) StartFollow(g_pGlobalData->m_MapArray.FindCharacter(static_cast<DWORD>(data)));
      return true;
    case GW_QUAKE:
      OnQuake(data);
      return true;
    case GW_TREASURE:
      // A new request replaces the one before it. An answer switches the request off and clears
      // its value but leaves its time and control as they were; any other value is swallowed
      // without effect.
      if (data >= 1 && data <= kClickRequestMax && control) {
        m_ClickRequest = {1, static_cast<int>(data), now, reinterpret_cast<CControl*>(control)};
      } else if (data == kClickAnswerFirst || data == kClickAnswerSecond) {
        m_ClickRequest.bOn = 0;
        m_ClickRequest.nValue = 0;
      }
      return true;
    case GW_FLY_EFFECT: {
      const DWORD key = static_cast<DWORD>(data);
      m_FlyEffects.emplace(key, SFlyEffect{key, key, control, now});
      return true;
    }
    default:
      return CCtrlWindow::Msg(code, data, control);
  }
}

void CGameWnd::OnQuake(intptr_t data) {
  const DWORD value = static_cast<DWORD>(data);
  // The low 16 bits are the duration in ms and the high 16 the amplitude: 0x000A03E8 asks for 1000
  // ms at amplitude 10, before the cap.
  const int ms = static_cast<int>(value & 0xFFFF);
  const int amplitude = static_cast<int>(value >> 16);
  // A new quake replaces a running one instead of adding to it. End, duration and amplitude must
  // be set together, because QuakeShift scales the time left by the duration.
  m_dwQuakeEnd = GetTickCount() + static_cast<DWORD>(ms);
  m_nQuakeDuration = ms;
  m_nQuakeAmplitude = amplitude < QUAKE_MAX ? amplitude : QUAKE_MAX;
}

// ---- drawn and stepped by the parts still to come ---------------------------------------

