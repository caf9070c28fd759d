/*
 * Draws the player's surroundings from the map's small picture and reacts to clicks on it.
 * OnCreate loads the shape mask, derives the picture area from it and then places the parts for
 * the current state. While the map is wanted expanded, Draw follows whether the map has a picture,
 * refreshes the texture when the player's picture point changes and lays the markers over it.
 * SwitchState records the user's choice in the class-wide WantedShown, while FollowState changes
 * the state without touching it. The tile conversion, member lookup and closing routine are free
 * functions the enlarged map calls too.
 */
#include "mainwnd/MiniMapWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <vector>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "model/chat/TeamMember.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/WeatherButton.h"
#include "net/GameControl.h"
#include "model/pk/PKMgr.h"
#include "platform/win32/Clock.h"
#include "controls/ArcLayout.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kMiniPKStatusBit = 8;
constexpr int kMiniPKLook = 467, kMiniPKStates = 2, kMiniPKSound = 14;
constexpr int kMiniPKButtonY[2] = {142, 26};  // expanded, collapsed
constexpr int kMiniTextY[2] = {122, 7};
constexpr int kMiniSwitchY[2] = {120, 5};
constexpr int kMiniColourIndex = 6;
constexpr int kMiniNameColour = 255, kMiniCoordColour = 251;  // palette entries
constexpr int kMiniGlyphWidth = 6, kMiniTextHeight = 12;      // the name's bytes advance the coordinates
constexpr DWORD kMiniBlinkPeriod = 500, kMiniBlinkFirst = 251;
constexpr DWORD kMiniNpcColour = 0xFF00FF00, kMiniStallColour = 0xFFFFC070;
constexpr DWORD kMiniGuardColour = 0xFF0000FF, kMiniOtherColour = 0xFFFF0000;
constexpr DWORD kMiniMemberColour[2] = {0xFF0000FF, 0xFF00FFFF};
constexpr DWORD kMiniSelfColour[2] = {0xFFFF8000, 0xFFFFFF00};
constexpr int kMiniKindPlayer = 0, kMiniKindNpc = 2, kMiniKindStall = 3;
constexpr WORD kMiniGuardTypes[2] = {101, 102};
constexpr WORD kMiniOpaque = 0xF000;

const char kMiniTipText[] = "当前位置";
const char kMiniTipPicture[] = "点击打开大地图";
const char kMiniTipSwitch[] = "小地图打开/隐藏";
const char kMiniTipPK[] = "竞技";

// The 16-bit type number of another character: its figure word.
WORD MiniCharacterType(const CSimpleCharacter& c) { return c.GetFigure(); }

bool MiniBlinkFirst() { return GetTickCount() % kMiniBlinkPeriod < kMiniBlinkFirst; }

}  // namespace

// x and y are written only on success, so a caller's defaults survive a false. The name lookup
// needs the member's character in the world model at this moment; one that is not there has no
// tile.
bool MapMemberTile(const STeamMember& member, int& x, int& y) {
  if (member.wValue != 0 || !g_pGlobalData) return false;
  if (g_pCharacter && member.HasName(g_pCharacter->GetName())) return false;
  const CSimpleCharacter* c = g_pGlobalData->m_MapArray.FindCharacterByName(member.szName, kMiniKindPlayer);
  if (!c) return false;
  x = c->m_nX;
  y = c->m_nY;
  return true;
}

// Divides before it multiplies, in floats, and cuts the fraction: tile 100 of 400 on a picture 256
// wide gives 0.25 x 256 = 64. A tile equal to mapSide gives pictureSide, one past the last pixel,
// so callers that index the picture test the range.
int MapTileToPicture(int tile, int mapSide, int pictureSide) {
  if (mapSide <= 0) return 0;
  return static_cast<int>(static_cast<float>(tile) / static_cast<float>(mapSide) * static_cast<float>(pictureSide));
}

bool SMiniMapMask::Bit(int x, int y) const { return MaskBit(pBits.get(), nWidth, nHeight, x, y); }

bool SMiniMapMask::Bounds(RECT& out) const {
  // The box starts inverted, so the first set bit replaces all four values; right still at -1
  // afterwards means no bit was found.
  int left = nWidth, top = nHeight, right = -1, bottom = -1;
  for (int y = 0; y < nHeight; y++) {
    for (int x = 0; x < nWidth; x++) {
      if (!Bit(x, y)) continue;
      if (x < left) left = x;
      if (x > right) right = x;
      if (y < top) top = y;
      bottom = y;
    }
  }
  if (right < 0) return false;
  // Columns 27 to 136 and rows 7 to 115 give {27, 7, 110, 109}: the last two are sizes, not
  // coordinates.
  out = {left, top, right - left + 1, bottom - top + 1};
  return true;
}

void BuildMiniMapView(const SMapPicture& picture, int left, int top, int width, int height, const SMiniMapMask& mask,
                      int maskX, int maskY, std::vector<WORD>& out) {
  out.assign(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0), 0);
  if (!picture.pPixels) return;
  for (int vy = 0; vy < height; vy++) {
    const int sy = top + vy;
    if (sy < 0 || sy >= picture.wHeight) continue;
    for (int vx = 0; vx < width; vx++) {
      const int sx = left + vx;
      // Near the picture's border the window reaches outside it: with left = -5 the first five
      // columns stay 0.
      if (sx < 0 || sx >= picture.wWidth) continue;
      if (mask.Has() && !mask.Bit(vx + maskX, vy + maskY)) continue;
      const WORD p = picture.pPixels[static_cast<size_t>(sy) * picture.wWidth + sx];
      out[static_cast<size_t>(vy) * width + vx] = p > 0x0FFF ? static_cast<WORD>(p | kMiniOpaque) : p;
    }
  }
}

BYTE& CMiniMapWndQ::WantedShown() {
  static BYTE wanted = 1;
  return wanted;
}

void StoreMapWindowValues(CCtrlWindowS& wnd) {
  if (!wnd.m_pTabHolder) {
    wnd.SetClassPos(wnd.m_nX, wnd.m_nY);
    wnd.SetClassPage(wnd.m_nCurPage);
  }
  wnd.SetClassFlag(false);
  wnd.SetClassState(wnd.m_nState);
}

CMiniMapWndQ::CMiniMapWndQ() = default;

CMiniMapWndQ::~CMiniMapWndQ() {
  GuardedCall("CMiniMapWndQ::~CMiniMapWndQ", __LINE__, [this] {
    StoreMapWindowValues(*this);
    if (g_pGraphic) g_pGraphic->DeleteTexture(&m_pMapTex);
    m_Mask = SMiniMapMask{};
    // The choice ends with the window: the next one created starts out wanted expanded even if the
    // user had collapsed this one.
    WantedShown() = 1;
  });
}

void CMiniMapWndQ::OnCreate() {
  GUARD("CMiniMapWndQ::OnCreate");
  ArrangeButtonsOnArc(0, 0, RING_RADIUS, RING_POINTS, 360 / RING_POINTS, m_Ring, true);
  Move((g_pGraphic ? g_pGraphic->GetWidth() : 0) - m_nWidth, 0);
  if (g_pGraphic && !m_pMapTex) {
    m_pMapTex = g_pGraphic->NewTexture();
    const std::vector<WORD> blank(TEXTURE_SIDE * TEXTURE_SIDE, 0);
    if (m_pMapTex && !m_pMapTex->CreateTex(TEXTURE_SIDE, TEXTURE_SIDE, blank.data())) g_pGraphic->DeleteTexture(&m_pMapTex);
  }
  SetColorIndex(kMiniColourIndex);
  if (g_pCharacter && g_pCharacter->m_SelfHelper.CheckStatus(kMiniPKStatusBit)) {
    m_pPKButton = new CCtrlButtonS;
    m_pPKButton->SetClickSound(kMiniPKSound);
    AddControl(m_pPKButton, -1);
    AddAlwaysDraw(m_pPKButton);
    m_pPKButton->Create(this, 0, kMiniPKButtonY[0], kMiniPKLook, kMiniPKStates);
    m_pPKButton->SetTips(kMiniTipPK);
    UpdatePKStatus();
  }
  auto* weather = new CWeatherButton;
  m_pWeatherButton = weather;
  AddControl(weather, -1);
  weather->Create(this, m_nWidth - CWeatherButton::kWidth, kMiniPKButtonY[0], CWeatherButton::kWidth,
                  CWeatherButton::kHeight, CS_NOBACK, 0xFFFFFFFF, nullptr);
  // The mask has to be read before its bounds are taken. If the read fails the bounds fail too,
  // and m_PictureArea keeps its default rectangle.
  SetMiniBitMask(MASK_ENTRY);
  GetBitMaskOffset();
  LoadHitMask();
  // Comes after the PK button was created at the expanded height, so that a window opened
  // collapsed gets its button moved.
  PlaceForState();
}

void CMiniMapWndQ::LoadHitMask() {
  // Each frame number owns two consecutive entries, picked by the state: frame 3 in state 1 reads
  // 20000 + 6 + 1 = 20007.
  SetMask(HIT_MASK_BASE + 2 * GetClassFrame() + m_nState, m_nWidth, m_nHeight);
}

bool CMiniMapWndQ::SetMiniBitMask(int entry) {
  GUARD("CMiniMapWndQ::SetMiniBitMask");
  // The old shape goes first, so that a failure below leaves none instead of an outdated one.
  m_Mask = SMiniMapMask{};
  if (m_nWidth < 1 || m_nHeight < 1) return false;
  int read = 0;
  BYTE* bits = ReadMaskEntry(kMaskPack, entry, m_nWidth, m_nHeight, read);
  if (!bits) return false;
  m_Mask.pBits.reset(bits);
  m_Mask.nWidth = m_nWidth;
  m_Mask.nHeight = m_nHeight;
  return true;
}

bool CMiniMapWndQ::GetBitMaskOffset() {
  RECT bounds;
  if (!m_Mask.Bounds(bounds)) return false;
  m_PictureArea = bounds;
  return true;
}

bool CMiniMapWndQ::IsInPicture(int x, int y) const {
  if (!m_Mask.Has()) return true;
  if (m_nState != STATE_S_NORMAL) return false;
  return m_Mask.Bit(x, y);
}

void CMiniMapWndQ::PlaceForState() {
  const int s = m_nState == STATE_S_NORMAL ? 0 : 1;
  m_TextPos.y = kMiniTextY[s];
  m_SwitchArea.top = kMiniSwitchY[s];
  if (m_pPKButton) m_pPKButton->Move(0, kMiniPKButtonY[s]);
}

// A refused change leaves WantedShown alone, since it is written only after FollowState succeeded
// and then from the new m_nState.
bool CMiniMapWndQ::SwitchState() {
  GUARD("CMiniMapWndQ::SwitchState");
  if (!FollowState(m_nState == STATE_S_NORMAL ? STATE_S_SWITCHED : STATE_S_NORMAL)) return false;
  WantedShown() = m_nState == STATE_S_NORMAL ? 1 : 0;
  return true;
}

// The frame pictures, hit mask and places of a state; the user's choice
// (wanted-shown) stays.
bool CMiniMapWndQ::FollowState(int state) {
  if (state == STATE_S_NORMAL && !(g_pGameMap && g_pGameMap->HasPicture())) return false;
  // LoadHitMask and PlaceForState both read m_nState, so the state must change before they run.
  ChangeState(state);
  LoadHitMask();
  PlaceForState();
  return true;
}

void CMiniMapWndQ::ResetDrawCache() {
  // Both keys must go: with the tile alone reset, DrawMiniMap would find the same picture point
  // again and skip the copy.
  m_LastTile = {-1000, -1000};
  m_LastPicturePoint = {-1000, -1000};
}

void CMiniMapWndQ::UpdatePKStatus() {
  if (!m_pPKButton || !g_pCharacter) return;
  const int type = g_pCharacter->GetMapPKType();
  m_pPKButton->SetShow(CPKMgr::IsShowPKButton(type) ? 1 : 0);
  m_pPKButton->SetEnable(CPKMgr::IsEnablePKButton(type) ? 1 : 0);
  m_pPKButton->SetState(CPKMgr::IsPKMapType(type) ? 1 : 0);
}

bool CMiniMapWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMiniMapWndQ::Msg");
  if (code == CN_CLICK && m_pPKButton && data == reinterpret_cast<intptr_t>(m_pPKButton)) {
    if (g_pGameControl) g_pGameControl->SEND_PK_Status_Query(1, 1);
    UpdatePKStatus();
    return true;
  }
  if (code == MW_BROADCAST_ARENA) {
    UpdatePKStatus();
    return true;
  }
  if (code == MW_MINIMAP_RESET) {
    ResetDrawCache();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

bool CMiniMapWndQ::OnLeftButtonDown(int x, int y) {
  if (y >= m_nHeight - BUTTON_STRIP) return true;
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

bool CMiniMapWndQ::OnLeftButtonUp(int x, int y) {
  GUARD("CMiniMapWndQ::OnLeftButtonUp");
  if (y >= m_nHeight - BUTTON_STRIP) {
    m_bLeftHeld = 0;
    return true;
  }
  const bool taken = CCtrlWindowS::OnLeftButtonUp(x, y);
  const bool inArea = PointInRect(x, y, m_PictureArea.left, m_PictureArea.top, m_PictureArea.right, m_PictureArea.bottom);
  // The switch area of the collapsed strip overlaps the picture area, so a click there must fail
  // this test while collapsed to reach the switch below.
  if (inArea && m_nState == STATE_S_NORMAL) {
    if (g_pGameMap && (g_pGameMap->m_nWidth > LARGE_MAP_WIDTH || g_pGameMap->m_nHeight > LARGE_MAP_HEIGHT)) {
      PostWnd(WND_ZOOM_MAP, 1, 0);
      // This window hides and disables itself while the enlarged map is open; that one's close
      // handler posts the message for the mini map.
      SetShow(0);
      SetEnable(0);
    }
  } else if (PointInRect(x, y, m_SwitchArea.left, m_SwitchArea.top, m_SwitchArea.right, m_SwitchArea.bottom)) {
    SwitchState();
  }
  return taken;
}

void CMiniMapWndQ::Draw() {
  GUARD("CMiniMapWndQ::Draw");
  if (g_pGraphic && g_pGraphic->IsSkipDraw() && g_pGameMap && g_pGameMap->m_bLoaded) return;
  CCtrlWindowS::Draw();
  const bool hasPicture = g_pGameMap && g_pGameMap->HasPicture();
  if (WantedShown()) {
    // The map follows the maps with pictures on its own.
    if (hasPicture == (m_nState == STATE_S_SWITCHED)) FollowState(hasPicture ? STATE_S_NORMAL : STATE_S_SWITCHED);
    if (m_nState == STATE_S_NORMAL && g_pCharacter) DrawMiniMap(g_pCharacter->m_nX, g_pCharacter->m_nY);
  }
  char name[96];
  std::snprintf(name, sizeof name, "%s ", g_pGameData ? g_pGameData->GetMapName() : "");
  const DWORD nameColour = g_pGameData ? g_pGameData->GetColor(kMiniNameColour) : 0xFFFFFFFF;
  const DWORD coordColour = g_pGameData ? g_pGameData->GetColor(kMiniCoordColour) : 0xFFFFFFFF;
  TextOut(m_TextPos.x, m_TextPos.y, name, nameColour, 0, 0, 0, 1);
  char coords[32];
  std::snprintf(coords, sizeof coords, "%d:%d", g_pCharacter ? g_pCharacter->m_nX : 0, g_pCharacter ? g_pCharacter->m_nY : 0);
  // A name of 6 bytes plus its space is 7 x 6 = 42 pixels, so the coordinates start at 6 + 42 =
  // 48. A two-byte character thus counts as 12 pixels.
  TextOut(m_TextPos.x + kMiniGlyphWidth * static_cast<int>(std::strlen(name)), m_TextPos.y, coords, coordColour, 0, 0, 0, 1);
  m_nTextWidth = kMiniGlyphWidth * static_cast<int>(std::strlen(name) + std::strlen(coords));
  UpdateTip();
}

void CMiniMapWndQ::UpdateTip() {
  int tip = TIP_NONE;
  if (m_pRoot && HitTest(m_pRoot->m_nPointerX, m_pRoot->m_nPointerY)) {
    const int x = m_pRoot->m_nPointerX - m_nScreenX, y = m_pRoot->m_nPointerY - m_nScreenY;
    // The text overlaps the switch area, so it is tested first; otherwise the switch's tip would
    // hide the text's there.
    if (PointInRect(x, y, m_TextPos.x, m_TextPos.y, m_nTextWidth, kMiniTextHeight)) {
      tip = TIP_TEXT;
    } else if (PointInRect(x, y, m_SwitchArea.left, m_SwitchArea.top, m_SwitchArea.right, m_SwitchArea.bottom)) {
      tip = TIP_SWITCH;
    } else if (m_nState == STATE_S_NORMAL &&
               PointInRect(x, y, m_PictureArea.left, m_PictureArea.top, m_PictureArea.right, m_PictureArea.bottom)) {
      tip = TIP_PICTURE;
    }
  }
  if (tip == m_nTipIndex) return;
  m_nTipIndex = tip;
  static const char* const kTips[] = {kMiniTipText, kMiniTipPicture, kMiniTipSwitch};
  SetTips(tip == TIP_NONE ? nullptr : kTips[tip]);
}

void CMiniMapWndQ::DrawMiniMap(int x, int y) {
  GUARD("CMiniMapWndQ::DrawMiniMap");
  CGameMap* map = g_pGameMap;
  if (!map) return;
  const SMapPicture& picture = map->m_SmallMap;
  if (!picture.pPixels) {
    FollowState(STATE_S_SWITCHED);
    return;
  }
  // MarkerPoint and DrawMarkers divide by the map's sides without a test of their own and rely on
  // this one.
  if (!picture.wWidth || !picture.wHeight || map->m_nWidth <= 0 || map->m_nHeight <= 0 || !m_pMapTex || !g_pGraphic) return;
  const int areaW = m_PictureArea.right, areaH = m_PictureArea.bottom;
  // Two steps save copies. An unchanged tile skips everything; a new tile may still fall on the
  // same pixel, as tiles 100 and 101 of 400 both give 50 on a picture 200 wide.
  if (x != m_LastTile.x || y != m_LastTile.y) {
    const int px = MapTileToPicture(x, map->m_nWidth, picture.wWidth);
    const int py = MapTileToPicture(y, map->m_nHeight, picture.wHeight);
    if (px < 0 || py < 0 || px >= picture.wWidth || py >= picture.wHeight) return;
    if (px != m_LastPicturePoint.x || py != m_LastPicturePoint.y) {
      // The window of the picture around the point, with the shape applied,
      // goes into the texture in one copy.
      std::vector<WORD> view;
      // The point sits in the middle: with px = 64 and an area 110 wide the view starts at 64 - 55
      // = 9. The mask is addressed in window coordinates, hence the area's corner as its offset.
      BuildMiniMapView(picture, px - areaW / 2, py - areaH / 2, areaW, areaH, m_Mask, m_PictureArea.left, m_PictureArea.top, view);
      // The view fills the texture's top left corner, so the area must not exceed TEXTURE_SIDE
      // either way.
      g_pGraphic->UpdateTextureSimple(m_pMapTex, areaW, areaH, view.data(), 0, 0, areaW, areaH);
      m_nTextureCopies++;
      m_LastPicturePoint = {px, py};
    }
    m_LastTile = {x, y};
  }
  g_pGraphic->DrawTextureRect(m_nScreenX + m_PictureArea.left, m_nScreenY + m_PictureArea.top, m_pMapTex, 0, 0, areaW, areaH,
                              0, 0, 0xFFFFFFFF);
  DrawMarkers(x, y, *map);
}

// Multiplies before dividing, in integers: 10 tiles to the right on a 400-tile map with a
// 256-pixel picture is 2560 / 400 = 6 pixels, so from a centre of 82 the marker lies at 88. px and
// py are set even when the result is false.
bool CMiniMapWndQ::MarkerPoint(int tx, int ty, int selfX, int selfY, const CGameMap& map, int& px, int& py) const {
  const SMapPicture& picture = map.m_SmallMap;
  const int cx = m_PictureArea.left + m_PictureArea.right / 2, cy = m_PictureArea.top + m_PictureArea.bottom / 2;
  px = cx + (tx - selfX) * picture.wWidth / map.m_nWidth;
  py = cy + (ty - selfY) * picture.wHeight / map.m_nHeight;
  return !m_Mask.Has() || m_Mask.Bit(px, py);
}

void CMiniMapWndQ::DrawMarkers(int x, int y, const CGameMap& map) {
  if (!g_pTexManage) return;
  CTexture* member = g_pTexManage->GetTex(0, kInterfacePack, PIC_MEMBER, 0, 0);
  CTexture* mark = g_pTexManage->GetTex(0, kInterfacePack, PIC_MARK, 0, 0);
  CTexture* npc = g_pTexManage->GetTex(0, kInterfacePack, PIC_NPC, 0, 0);
  if (!member || !mark || !npc) return;
  int px = 0, py = 0;
  if (g_pGlobalData) {
    for (const auto& entry : g_pGlobalData->m_MapArray.Characters()) {
      const CSimpleCharacter* c = entry.second;
      if (!c || c->m_bHidden || c->GetKind() == kMiniKindPlayer) continue;
      if (!MarkerPoint(c->m_nX, c->m_nY, x, y, map, px, py)) continue;
      const int kind = c->GetKind();
      const WORD type = MiniCharacterType(*c);
      if (kind == kMiniKindNpc) DrawTex(px, py, npc, kMiniNpcColour);
      else if (kind == kMiniKindStall) DrawTex(px, py, mark, kMiniStallColour);
      else DrawTex(px, py, mark, type == kMiniGuardTypes[0] || type == kMiniGuardTypes[1] ? kMiniGuardColour : kMiniOtherColour);
    }
  }
  const int blink = MiniBlinkFirst() ? 0 : 1;
  const SMapPicture& picture = map.m_SmallMap;
  for (const STeamMember& m : g_pGameData ? g_pGameData->m_TeamMembers : std::list<STeamMember>{}) {
    int mx = 0, my = 0;
    if (!MapMemberTile(m, mx, my)) continue;
    const int dx = (mx - x) * picture.wWidth / map.m_nWidth, dy = (my - y) * picture.wHeight / map.m_nHeight;
    // Without a shape MarkerPoint accepts every point, so this keeps members inside the area: for
    // a width of 110, dx from -54 to 54 passes.
    if (std::abs(dx) >= m_PictureArea.right / 2 || std::abs(dy) >= m_PictureArea.bottom / 2) continue;
    if (MarkerPoint(mx, my, x, y, map, px, py)) DrawTex(px, py, member, kMiniMemberColour[blink]);
  }
  // Both offsets are 0, so this yields the centre of the area; the player is marked there whatever
  // the shape says, after the others and so on top of them.
  MarkerPoint(x, y, x, y, map, px, py);
  DrawTex(px, py, member, kMiniSelfColour[blink]);
  if (g_pCharacter && g_pCharacter->HasStateSlotId(RING_STATE)) {
    // The counter runs from 0 to 239 and a quarter of it indexes the 60 points, so each point
    // stays for four frames. RING_STEPS must not exceed four times RING_POINTS or the index leaves
    // the array.
    const POINT& p = m_Ring[m_nRingCounter / 4];
    DrawTexById(p.x + RING_RADIUS, p.y + RING_RADIUS, PIC_RING, kInterfacePack, GetColor());
    m_nRingCounter = (m_nRingCounter + 1) % RING_STEPS;
  }
}
