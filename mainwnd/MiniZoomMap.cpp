/*
 * Shows the current map's small picture in a window the user can zoom, drag and scroll, and turns
 * clicks into tiles for routes and patrol points. The place shown is a centre in picture pixels
 * and a zoom, the number of picture pixels per view pixel; a change of either is followed by
 * Clamp, which works on m_Visible, the part on view. TileToView and TileFromPoint convert through
 * m_Visible in opposite directions, so it must be current before they run. OnDraw computes the
 * player's view point and scrolls at the edges; Draw paints the picture first and the markers over
 * it.
 */
#include "mainwnd/MiniZoomMap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/chat/TeamMember.h"
#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "data/TieRenMgr.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindow.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MiniMapWnd.h"
#include "net/GameControl.h"
#include "world/AutoFight.h"
#include "world/AutoMapRouting.h"
#include "world/AutoPatrol.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MapPathFinder.h"
#include "worldview/GameWnd.h"

namespace {

struct SZoomButton {
  int x, y, look;
  CCtrlButtonS* CMiniZoomMapQ::*pMember;
};
const SZoomButton kZoomButtons[] = {
    {19, 15, 111, &CMiniZoomMapQ::m_pZoomIn},  {43, 15, 112, &CMiniZoomMapQ::m_pZoomOut},
    {67, 15, 212, &CMiniZoomMapQ::m_pAlpha},   {260, 14, 775, &CMiniZoomMapQ::m_pNpcList},
    {365, 14, 697, &CMiniZoomMapQ::m_pHome},
};
constexpr int kZoomCloseX = 494, kZoomCloseY = 8, kZoomCloseLook = 1;
constexpr int kZoomClickSound = 15;
// The zoom counts picture pixels per view pixel, so halving it enlarges the picture and doubling
// it shrinks it.
constexpr float kZoomInFactor = 0.5f, kZoomOutFactor = 2.0f;
constexpr DWORD kZoomOpaque = 0xFFFFFFFF, kZoomSeeThrough = 0xB0FFFFFF;
constexpr DWORD kZoomHaloColour = 0xC0FFFFFF, kZoomRouteColour = 0xFFFF0000;
constexpr int kZoomHaloDrop = 4, kZoomFigureDrop = 6;
constexpr int kZoomNameX = 102, kZoomNameY = 20, kZoomGlyphWidth = 6;
constexpr int kZoomNameColour = 255, kZoomCoordColour = 251;  // palette entries, as the mini map's
constexpr int kZoomEdgeStep = 4;
constexpr int kZoomScrollCursor = 3;
constexpr int kZoomLinearFilter = 20, kZoomPointFilter = 21;
constexpr WORD kZoomHomeState = 161, kZoomHouseTransport = 40;
constexpr int kZoomBagPack = 47;  // the bag's 43 slots
constexpr int kZoomPointTarget = 2;
const char kZoomRouteName[] = "Balabala";

// The pointing transport device (an item of class 161) lies in the bag.
bool BagHoldsPointingDevice() {
  const tagGood* bag = CCtrlGoodIcon::FindPackHead(kZoomBagPack);
  const int slots = CCtrlGoodIcon::FindPackMax(kZoomBagPack);
  for (int i = 0; bag && i < slots; i++) {
    if (bag[i].GetSerial() && bag[i].GetStdMode() == kZoomHomeState) return true;
  }
  return false;
}
// The places of the arrows' events, drawn while they lead the player.
struct SZoomPlace {
  int image, x, y;
};
const SZoomPlace kZoomEventPlaces[] = {{8077, 579, 528}, {8078, 411, 611}, {8079, 431, 214}};
constexpr int kZoomEventShiftX = 2, kZoomEventShiftY = 21;
constexpr float kZoomEventScale = 0.5f;
// Map 1's fixed places: their picture and the sign above the second.
const POINT kZoomMapOnePlaces[] = {{383, 214}, {648, 400}};
constexpr int kZoomPlaceImage = 8076, kZoomPlaceShiftX = 22, kZoomPlaceShiftY = 20;
constexpr int kZoomSignImage = 8075, kZoomSignShiftX = 10, kZoomSignShiftY = 38;

// The router's one target lives as long as the program: the router keeps a pointer.
tagRouteTableEntry g_ZoomRouteEntry;

int ZoomMapNumber() { return g_pGameMap ? MapNumberOfName(g_pGameMap->GetMapName()) : 0; }

CTexture* ZoomPicture(int image) { return g_pTexManage ? g_pTexManage->GetTex(0, kInterfacePack, image, 0, 0) : nullptr; }

// Strictly inside the viewport: the right and bottom edges excluded.
bool ZoomStrictlyVisible(int vx, int vy) {
  return vx >= 0 && vx < CMiniZoomMapQ::VIEW_WIDTH && vy >= 0 && vy < CMiniZoomMapQ::VIEW_HEIGHT;
}

// Unlike the strict test, a point on the right or bottom edge passes; team members use this one.
// Both reject the (-1, -1) that TileToView gives on failure.
bool ZoomVisible(int vx, int vy) {
  return vx >= 0 && vx <= CMiniZoomMapQ::VIEW_WIDTH && vy >= 0 && vy <= CMiniZoomMapQ::VIEW_HEIGHT;
}

}  // namespace

DWORD& CMiniZoomMapQ::PictureColour() {
  static DWORD colour = kZoomOpaque;
  return colour;
}

BYTE& CMiniZoomMapQ::CentreOnFirstOpen() {
  static BYTE centre = 1;
  return centre;
}

CMiniZoomMapQ::CMiniZoomMapQ() {
  FlagClassOnce<CMiniZoomMapQ>();
  m_bUseClassPage = 0;
}

CMiniZoomMapQ::~CMiniZoomMapQ() {
  GuardedCall("CMiniZoomMapQ::~CMiniZoomMapQ", __LINE__, [this] {
    StoreMapWindowValues(*this);
  });
}

void CMiniZoomMapQ::OnCreate() {
  GUARD("CMiniZoomMapQ::OnCreate");
  SetCloseButton(kZoomCloseX, kZoomCloseY, kZoomCloseLook);
  for (const SZoomButton& b : kZoomButtons) {
    auto* button = new CCtrlButtonS;
    button->SetClickSound(kZoomClickSound);
    AddControl(button, -1);
    button->Create(this, b.x, b.y, b.look, 1);
    this->*b.pMember = button;
  }
  m_pHome->m_bBlink = 1;
  // Only the first window of a run centres itself; without graphics the flag stays set for the
  // next one.
  if (CentreOnFirstOpen() && g_pGraphic) {
    Move((g_pGraphic->GetWidth() - m_nWidth) / 2, (g_pGraphic->GetHeight() - m_nHeight) / 2);
    CentreOnFirstOpen() = 0;
  }
  if (g_pCharacter) TargetXY(g_pCharacter->m_nX, g_pCharacter->m_nY);
  m_SpecialPoints.clear();
  int pw = 0, ph = 0;
  if (PictureSize(pw, ph)) {
    // The tiles become picture pixels of whichever map is current at creation; DrawPlaces uses
    // them only on map 1.
    for (const POINT& tile : kZoomMapOnePlaces) {
      m_SpecialPoints.push_back({MapTileToPicture(tile.x, g_pGameMap->m_nWidth, pw), MapTileToPicture(tile.y, g_pGameMap->m_nHeight, ph)});
    }
  }
}

// Guards the other methods: true means g_pGameMap exists and its sides and the picture's are
// positive, so callers may use the pointer and divide by them. The sizes may have been written
// even when the result is false.
bool CMiniZoomMapQ::PictureSize(int& width, int& height) const {
  if (!g_pGameMap || g_pGameMap->m_nWidth <= 0 || g_pGameMap->m_nHeight <= 0) return false;
  width = g_pGameMap->m_SmallMap.wWidth;
  height = g_pGameMap->m_SmallMap.wHeight;
  return width > 0 && height > 0;
}

// The largest zoom at which the view stays filled: for a view of 400 x 300 and a picture of 800 x
// 450 the ratios are 2 and 1.5, and the smaller wins. At 2 the view would need 600 rows and the
// picture has 450. Without a picture it is 1.
float CMiniZoomMapQ::FillZoom() const {
  int pw = 0, ph = 0;
  if (!PictureSize(pw, ph)) return 1.0f;
  return std::min(static_cast<float>(pw) / VIEW_WIDTH, static_cast<float>(ph) / VIEW_HEIGHT);
}

void CMiniZoomMapQ::Clamp() {
  int pw = 0, ph = 0;
  if (!PictureSize(pw, ph)) return;
  ClampPictureView(m_Visible, m_nCentreX, m_nCentreY, static_cast<int>(VIEW_WIDTH * m_fZoom),
                   static_cast<int>(VIEW_HEIGHT * m_fZoom), pw, ph);
}

void CMiniZoomMapQ::ZoomBy(float factor) {
  m_fZoom *= factor;
  const float fill = FillZoom();
  if (m_fZoom > fill) m_fZoom = fill;
  if (m_fZoom < kMinZoom) m_fZoom = kMinZoom;
  int pw = 0, ph = 0;
  // A zoom step returns to the player and gives up a place reached by dragging; without a
  // character the old centre stays.
  if (PictureSize(pw, ph) && g_pCharacter) {
    m_nCentreX = MapTileToPicture(g_pCharacter->m_nX, g_pGameMap->m_nWidth, pw);
    m_nCentreY = MapTileToPicture(g_pCharacter->m_nY, g_pGameMap->m_nHeight, ph);
  }
  Clamp();
}

// Shows as much of the picture as fills the view, centred as near the tile as Clamp allows.
// Without a picture the centre stays. The closing OnDraw brings the player's view point in line
// with the new rectangle at once.
void CMiniZoomMapQ::TargetXY(int x, int y) {
  int pw = 0, ph = 0;
  if (PictureSize(pw, ph)) {
    m_nCentreX = MapTileToPicture(x, g_pGameMap->m_nWidth, pw);
    m_nCentreY = MapTileToPicture(y, g_pGameMap->m_nHeight, ph);
  }
  m_fZoom = FillZoom();
  Clamp();
  OnDraw();
}

void CMiniZoomMapQ::SetFocusIn() {
  m_bZoomedInOnce = 1;
  if (m_pZoomIn) m_pZoomIn->OnClick(0);
}

void CMiniZoomMapQ::SetMarkMember(int index) {
  // Clearing first makes an index outside the list, such as -1, remove the mark. The mark is kept
  // as a name, so it does not depend on the member's later position in the list.
  m_szMarkedName[0] = '\0';
  if (!g_pGameData || index < 0 || index >= static_cast<int>(g_pGameData->m_TeamMembers.size())) return;
  const STeamMember& member = *std::next(g_pGameData->m_TeamMembers.begin(), index);
  BoundedGbkCopy(m_szMarkedName, sizeof m_szMarkedName, member.szName);
  int x = 0, y = 0;
  if (MapMemberTile(member, x, y)) TargetXY(x, y);
}

void CMiniZoomMapQ::TileToView(int tx, int ty, int& vx, int& vy) const {
  int pw = 0, ph = 0;
  vx = vy = -1;
  if (!PictureSize(pw, ph) || m_fZoom <= 0) return;
  const int px = MapTileToPicture(tx, g_pGameMap->m_nWidth, pw), py = MapTileToPicture(ty, g_pGameMap->m_nHeight, ph);
  // With left at 100 and zoom 2, picture column 300 gives (300 - 100) / 2 = 100. The cut goes
  // towards zero, so a point one pixel left of the view gives -0.5 and lands on 0, still visible.
  vx = static_cast<int>((px - m_Visible.left) / m_fZoom);
  vy = static_cast<int>((py - m_Visible.top) / m_fZoom);
}

bool CMiniZoomMapQ::InView(int x, int y) const {
  return x >= VIEW_X && x < VIEW_X + VIEW_WIDTH && y >= VIEW_Y && y < VIEW_Y + VIEW_HEIGHT;
}

// The reverse of TileToView. In a view 400 wide showing columns 200 to 1000, an offset of 100 is
// 800 x 100 / 400 + 200 = 400 in the picture; with 300 tiles on 1200 pixels that is tile 100. On
// false tx and ty stay untouched, which DrawName relies on.
bool CMiniZoomMapQ::TileFromPoint(int x, int y, int& tx, int& ty) const {
  int pw = 0, ph = 0;
  if (!InView(x, y) || !PictureSize(pw, ph)) return false;
  const int mx = x - VIEW_X, my = y - VIEW_Y;
  const int mapW = g_pGameMap->m_nWidth, mapH = g_pGameMap->m_nHeight;
  tx = static_cast<int>(static_cast<float>((m_Visible.right - m_Visible.left) * mx / VIEW_WIDTH + m_Visible.left) * mapW / pw);
  ty = static_cast<int>(mapH * static_cast<float>((m_Visible.bottom - m_Visible.top) * my / VIEW_HEIGHT + m_Visible.top) / ph);
  return true;
}

void CMiniZoomMapQ::RouteToTile(int tx, int ty) {
  CAutoMapRouting* router = CAutoFight::GetRouting();
  if (!router) return;
  tagRouteTableEntry& entry = g_ZoomRouteEntry;
  // The one entry is reused, so a new target overwrites the one before it; clearing it drops
  // values of the earlier route.
  entry = {};
  BoundedGbkCopy(entry.szName, sizeof entry.szName, kZoomRouteName);
  entry.nFlags = kZoomPointTarget;
  entry.nMapNo = ZoomMapNumber();
  entry.nX = tx;
  entry.nY = ty;
  router->SetTargetTable(&entry, 1);
  router->SetActive(1);
  router->RouteTo(kZoomRouteName);
  if (g_pMainWnd && g_pMainWnd->m_pGameWnd) g_pMainWnd->m_pGameWnd->m_pNpcRoute = router;
}

bool CMiniZoomMapQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMiniZoomMapQ::Msg");
  if (code != CN_CLICK || !data) return CCtrlWindowS::Msg(code, type, data);
  const auto* from = reinterpret_cast<const CControl*>(data);
  if (from == m_pZoomIn) {
    ZoomBy(kZoomInFactor);
  } else if (from == m_pZoomOut) {
    ZoomBy(kZoomOutFactor);
  } else if (from == m_pAlpha) {
    PictureColour() = PictureColour() == kZoomOpaque ? kZoomSeeThrough : kZoomOpaque;
  } else if (from == m_pNpcList) {
    PostWnd(AUTO_NPC_LIST, 2, 0);
  } else if (from == m_pHome) {
    m_pHome->m_bBlink = 0;
    // Either the state slot or the device in the bag is enough for the transport; with neither,
    // the introduction is posted instead.
    if (g_pCharacter && (g_pCharacter->HasStateSlotType(kZoomHomeState) || BagHoldsPointingDevice())) {
      if (g_pGameControl) g_pGameControl->SEND_HouseOper(kZoomHouseTransport);
    } else {
      PostWnd(AUTO_PT_INTRODUCE, 1, 0);
    }
  } else {
    return CCtrlWindowS::Msg(code, type, data);
  }
  return true;
}

void CMiniZoomMapQ::OnClickCloseButton() {
  // Closing is also the way back: the mini map hid itself when it opened this window, so it has to
  // be asked to show again.
  PostWnd(WND_ZOOM_MAP, 0, 0);
  PostWnd(WND_MINI_MAP, 1, 0);
}

bool CMiniZoomMapQ::OnLeftButtonDown(int x, int y) {
  GUARD("CMiniZoomMapQ::OnLeftButtonDown");
  if (!InView(x, y)) {
    // Remembered until the release, so that a press begun on the frame ends in the base class even
    // if the pointer is over the picture by then; OnDraw also does not scroll meanwhile.
    m_bPressedOutside = 1;
    return CCtrlWindowS::OnLeftButtonDown(x, y);
  }
  if (m_pRootInput && m_pRootInput->IsCtrlDown()) {
    int tx = 0, ty = 0;
    if (TileFromPoint(x, y, tx, ty)) {
      if (CAutoPatrolKillMonster* patrol = CAutoFight::GetPatrol()) patrol->AddPatrolPoint(g_pGameMap, tx, ty);
    }
    return true;
  }
  // The start point and centre are kept so that OnMouseMove can work from them each time; adding
  // up single moves would pile up rounding.
  m_nPressX = x;
  m_nPressY = y;
  m_nPressCentreX = m_nCentreX;
  m_nPressCentreY = m_nCentreY;
  m_bDragging = 1;
  return CControl::OnLeftButtonDown(x, y);
}

bool CMiniZoomMapQ::OnLeftButtonUp(int x, int y) {
  GUARD("CMiniZoomMapQ::OnLeftButtonUp");
  const bool wasOutside = m_bPressedOutside != 0;
  m_bPressedOutside = 0;
  // The second half catches releases without a drag, after a Ctrl press or after the drag ended at
  // the view's edge. m_bLeftHeld is cleared here because the base handler does not run.
  if (m_bDragging || (!wasOutside && InView(x, y))) {
    m_bDragging = 0;
    m_nPressX = m_nPressY = -1;
    m_bLeftHeld = 0;
    return true;
  }
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

bool CMiniZoomMapQ::OnRightButtonDown(int x, int y) {
  GUARD("CMiniZoomMapQ::OnRightButtonDown");
  if (!InView(x, y)) {
    m_bPressedOutside = 1;
    return CCtrlWindowS::OnRightButtonDown(x, y);
  }
  int tx = 0, ty = 0;
  if (!TileFromPoint(x, y, tx, ty)) return true;
  if (m_pRootInput && m_pRootInput->IsCtrlDown()) {
    if (CAutoPatrolKillMonster* patrol = CAutoFight::GetPatrol()) {
      patrol->RemovePatrolPoint(g_pGameMap, tx, ty, PATROL_REMOVE_DISTANCE);
    }
  } else {
    RouteToTile(tx, ty);
  }
  return true;
}

bool CMiniZoomMapQ::OnMouseMove(int x, int y) {
  GUARD("CMiniZoomMapQ::OnMouseMove");
  if (!m_bDragging) return CCtrlWindowS::OnMouseMove(x, y);
  if (!InView(x, y)) {
    // Leaving the view ends the drag for good; coming back with the button held does not resume
    // it.
    m_bDragging = 0;
    m_nPressX = m_nPressY = -1;
    return true;
  }
  // The centre moves against the pointer so the picture follows it: 10 pixels to the right at zoom
  // 2 lower the centre by 20 picture pixels.
  m_nCentreX = m_nPressCentreX - static_cast<int>((x - m_nPressX) * m_fZoom);
  m_nCentreY = m_nPressCentreY - static_cast<int>((y - m_nPressY) * m_fZoom);
  Clamp();
  return true;
}

void CMiniZoomMapQ::OnDraw() {
  GUARD("CMiniZoomMapQ::OnDraw");
  if (!g_pCharacter) return;
  m_nSelfX = g_pCharacter->m_nX;
  m_nSelfY = g_pCharacter->m_nY;
  int pw = 0, ph = 0;
  if (!PictureSize(pw, ph)) return;
  const int px = MapTileToPicture(m_nSelfX, g_pGameMap->m_nWidth, pw), py = MapTileToPicture(m_nSelfY, g_pGameMap->m_nHeight, ph);
  if (px < 0 || py < 0 || px >= pw || py >= ph) return;
  TileToView(m_nSelfX, m_nSelfY, m_nSelfViewX, m_nSelfViewY);
  // Everything above only places the player; from here on the pointer may scroll the view, but not
  // while a press or drag is going on.
  if (!m_pRoot || m_bPressedOutside || m_bLeftHeld || m_bDragging) return;
  const int mx = m_pRoot->m_nPointerX - m_nScreenX, my = m_pRoot->m_nPointerY - m_nScreenY;
  if (!HitTest(m_pRoot->m_nPointerX, m_pRoot->m_nPointerY)) return;
  if (mx <= VIEW_X || mx >= VIEW_X + VIEW_WIDTH || my <= VIEW_Y || my >= VIEW_Y + VIEW_HEIGHT) return;
  // Four view pixels per call, in picture pixels: zoom 1.5 gives 6. A zoom below 0.25 would be cut
  // to 0 and not scroll.
  const int step = static_cast<int>(kZoomEdgeStep * m_fZoom);
  int dx = 0, dy = 0;
  if (mx - VIEW_X < EDGE_SCROLL) dx = -step;
  else if (VIEW_X + VIEW_WIDTH - mx < EDGE_SCROLL) dx = step;
  if (my - VIEW_Y < EDGE_SCROLL) dy = -step;
  else if (VIEW_Y + VIEW_HEIGHT - my < EDGE_SCROLL) dy = step;
  if (!dx && !dy) return;
  m_nCentreX += dx;
  m_nCentreY += dy;
  Clamp();
  g_nCursorKind = kZoomScrollCursor;
}

void CMiniZoomMapQ::Draw() {
  GUARD("CMiniZoomMapQ::Draw");
  CCtrlWindowS::Draw();
  if (m_pSwitchButton && static_cast<CCtrlButtonS*>(m_pSwitchButton)->m_nState == 1) return;
  if (!g_pGameMap || !g_pGraphic) return;
  if (CTexture* tex = g_pGameMap->m_pSmallMapTex) {
    const RECT source = m_Visible;
    // The reciprocal fits the source to the view: 600 columns at zoom 1.5 are drawn 400 wide.
    const float scale = m_fZoom > 0 ? 1.0f / m_fZoom : 1.0f;
    // Linear filtering serves the scaled picture only; the point filter is set again before the
    // small images are drawn.
    g_pGraphic->SetBlendMode(kZoomLinearFilter);
    g_pGraphic->DrawTextureZoom(m_nScreenX + VIEW_X + m_nOffsetX, m_nScreenY + VIEW_Y + m_nOffsetY, tex, scale, scale,
                                PictureColour(), &source);
    g_pGraphic->SetBlendMode(kZoomPointFilter);
  }
  DrawName();
  DrawMembers();
  if (ZoomStrictlyVisible(m_nSelfViewX, m_nSelfViewY) && g_pCharacter) {
    const bool marked = m_szMarkedName[0] && std::strcmp(m_szMarkedName, g_pCharacter->GetName()) == 0;
    DrawFigure(m_nSelfViewX, m_nSelfViewY, g_pCharacter->GetSex() == 1 ? PIC_SELF_FEMALE : PIC_SELF, marked);
  }
  DrawPlaces();
  DrawRoute();
}

void CMiniZoomMapQ::DrawName() {
  if (!g_pGameData || !*g_pGameData->GetMapName()) return;
  const char* name = g_pGameData->GetMapName();
  char text[96];
  std::snprintf(text, sizeof text, "%s ", name);
  TextOut(kZoomNameX, kZoomNameY, text, g_pGameData->GetColor(kZoomNameColour), 0, 0, 0, 1);
  int tx = m_nSelfX, ty = m_nSelfY;
  if (m_pRoot) TileFromPoint(m_pRoot->m_nPointerX - m_nScreenX, m_pRoot->m_nPointerY - m_nScreenY, tx, ty);
  std::snprintf(text, sizeof text, "%d:%d", tx, ty);
  TextOut(kZoomNameX + kZoomGlyphWidth * static_cast<int>(std::strlen(name)), kZoomNameY, text,
          g_pGameData->GetColor(kZoomCoordColour), 0, 0, 0, 1);
}

void CMiniZoomMapQ::DrawFigure(int vx, int vy, int image, bool halo) {
  const int x = vx + m_nOffsetX + VIEW_X, y = vy + m_nOffsetY + VIEW_Y;
  if (halo) {
    if (CTexture* tex = ZoomPicture(PIC_HALO)) {
      DrawTex(x - tex->GetImageWidth() / 2, y - tex->GetImageHeight() / 2 + kZoomHaloDrop, tex, kZoomHaloColour);
    }
  }
  if (CTexture* tex = ZoomPicture(image)) {
    // Anchored at its foot: an image of 20 x 30 at (100, 100) is drawn from (90, 76), its lower
    // edge 6 below the point.
    DrawTex(x - tex->GetImageWidth() / 2, y + kZoomFigureDrop - tex->GetImageHeight(), tex, 0xFFFFFFFF);
  }
}

void CMiniZoomMapQ::DrawMembers() {
  if (!g_pGameData) return;
  int hovered = -1, index = 0;
  const int mx = m_pRoot ? m_pRoot->m_nPointerX - m_nScreenX - VIEW_X - m_nOffsetX : -1000;
  const int my = m_pRoot ? m_pRoot->m_nPointerY - m_nScreenY - VIEW_Y - m_nOffsetY : -1000;
  const STeamMember* hoveredMember = nullptr;
  for (const STeamMember& member : g_pGameData->m_TeamMembers) {
    int tx = 0, ty = 0, vx = 0, vy = 0;
    if (MapMemberTile(member, tx, ty)) {
      TileToView(tx, ty, vx, vy);
      if (ZoomVisible(vx, vy)) {
        DrawFigure(vx, vy, PIC_MEMBER, m_szMarkedName[0] && member.HasName(m_szMarkedName));
        // When several members lie close together, the last one in the list gives the tip.
        if (std::abs(vx - mx) < HOVER_DISTANCE && std::abs(vy - my) < HOVER_DISTANCE) {
          hovered = index;
          hoveredMember = &member;
        }
      }
    }
    index++;
  }
  if (hovered == m_nHoverMember) return;
  m_nHoverMember = hovered;
  SetTips(hoveredMember ? hoveredMember->szName : nullptr);
}

void CMiniZoomMapQ::DrawPlaces() {
  int vx = 0, vy = 0;
  if (g_TieRenMgr.GetMode() != 0) {
    for (const SZoomPlace& place : kZoomEventPlaces) {
      TileToView(place.x, place.y, vx, vy);
      if (!ZoomStrictlyVisible(vx, vy)) continue;
      CTexture* tex = ZoomPicture(place.image);
      if (!tex || !g_pGraphic) continue;
      // The images shrink with the picture: half size at zoom 1, a quarter at zoom 2. The shifts
      // stay in screen pixels.
      const float scale = kZoomEventScale / m_fZoom;
      g_pGraphic->DrawTextureZoom(m_nScreenX + VIEW_X + m_nOffsetX + vx - kZoomEventShiftX,
                                  m_nScreenY + VIEW_Y + m_nOffsetY + vy - kZoomEventShiftY, tex, scale, scale, 0xFFFFFFFF,
                                  nullptr);
    }
  }
  if (ZoomMapNumber() != 1) return;
  for (size_t i = 0; i < m_SpecialPoints.size(); i++) {
    // These points are in picture pixels already, so only the step from picture to view is left.
    vx = static_cast<int>((m_SpecialPoints[i].x - m_Visible.left) / m_fZoom);
    vy = static_cast<int>((m_SpecialPoints[i].y - m_Visible.top) / m_fZoom);
    if (!ZoomStrictlyVisible(vx, vy)) continue;
    const int x = vx + VIEW_X + m_nOffsetX, y = vy + VIEW_Y + m_nOffsetY;
    DrawTexById(x - kZoomPlaceShiftX, y - kZoomPlaceShiftY, kZoomPlaceImage, kInterfacePack, 0xFFFFFFFF);
    if (i == 1) DrawTexById(x - kZoomSignShiftX, y - kZoomSignShiftY, kZoomSignImage, kInterfacePack, 0xFFFFFFFF);
  }
}

void CMiniZoomMapQ::DrawRoute() {
  const SCurrentRoute& route = CurrentRoute();
  if (!route.pPath || !route.pPath->HasPath()) return;
  CTexture* tex = ZoomPicture(PIC_ROUTE);
  if (!tex) return;
  // Centres the route image on a tile; used for the target and for each point of the path.
  auto mark = [&](int tx, int ty) {
    int vx = 0, vy = 0;
    TileToView(tx, ty, vx, vy);
    DrawTex(vx + VIEW_X + m_nOffsetX - tex->GetImageWidth() / 2, vy + VIEW_Y + m_nOffsetY - tex->GetImageHeight() / 2, tex,
            kZoomRouteColour);
  };
  if (route.pRouter) mark(route.pRouter->GetTarget().nX, route.pRouter->GetTarget().nY);
  for (const PathPoint_t* p : route.pPath->GetPath()) {
    if (p) mark(p->x, p->y);
  }
}
