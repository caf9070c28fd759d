/*
 * Draws the fireplace's map with the found players and houses on it, and turns clicks into
 * searches or jumps that the player must confirm; a second, smaller window introduces a house
 * device. Map picture, targets and map list are statics of CFireplaceTransportMgr, shared with the
 * code that handles the server's answers, while the view, zoom and marker belong to
 * CTransportMapWnd. Draw finds the target under the pointer and the next press acts on it.
 * Changing the map sets the search map, loads the picture and then moves the view, in that order.
 */
#include "house/FireplaceTransportWnd.h"

#include <cstdio>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/PlainPanel.h"
#include "model/house/Doodad.h"
#include "model/house/HomeHelp.h"
#include "controls/HouseDrawing.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "engine/game/RootWindow.h"

REGISTER_TAG_CLASS(CFireplaceTransportWnd, CCtrlWindowSAuto, "CFireplaceTransportWnd", 1);
REGISTER_TAG_CLASS(CFireplaceIntroWnd, CCtrlWindowSAuto, "CFireplaceIntroWnd", 1);

namespace {

constexpr WORD kMapListOperation = 38;
constexpr uint32_t kFireplaceTimeoutMs = 30000;
constexpr int kFpViewX = 27, kFpViewY = 95;
constexpr int kFpCloseX = 506, kFpCloseY = 7, kFpCloseLook = 1;
constexpr int kFpZoomX = 30, kFpZoomY = 72;
constexpr int kFpTabsX = 8, kFpTabsY = 7, kFpOwnMapTab = 686, kFpCrossMapTab = 685;
constexpr int kFpEditX = 338, kFpEditY = 43, kFpEditW = 173, kFpEditH = 14;
constexpr int kFpCellX = 91, kFpCellY = 78;
constexpr int kFpBalloonX = 291, kFpBalloonY = 212;
constexpr DWORD kFpWhite = 0xFFFFFFFF, kFpBlack = 0xFF000000;
constexpr int kFpAdditiveBlend = 4;
const char kFpMapPrompt[] = "地图选择";
// Town and home share map file 1, so the map id has to tell them apart.
constexpr int kTownMapId = 9, kTownMapFile = 1, kHomeMapId = 1;

constexpr int kIntroCloseX = 313, kIntroCloseY = 1, kIntroTitleY = 11;
// Relative to the window, 109 wide and 106 high; Draw adds the screen position.
constexpr RECT kIntroPicture = {25, 87, 134, 193};
constexpr int kIntroLabelX = 24, kIntroLabelY = 49, kIntroCellX = 154;
constexpr int kIntroTextX = 144, kIntroTextY = 86, kIntroTextW = 184, kIntroTextH = 105;
constexpr int kIntroScrollMsPerPixel = 128, kIntroScrollGap = 16, kIntroLineGap = 4;
// The placeholder of a device kind without its record: an element, or a picture of texture kind 1.
constexpr WORD kIntroFireplaceElement = 277, kIntroCrystalElement = 266;
constexpr int kIntroGatePicture = 232;
constexpr DWORD kIntroElementPictures = 0x70000;

}  // namespace

// ---- the fireplace window

CFireplaceTransportWnd::CFireplaceTransportWnd() : CTransportMapWnd(kFpViewX, kFpViewY) {}

// The manager's state and the map picture are static or global and would otherwise outlast the
// window. The follow flag is cleared with them, so the next window does not start with a marker
// that follows the pointer.
CFireplaceTransportWnd::~CFireplaceTransportWnd() {
  GuardedCall("CFireplaceTransportWnd::~CFireplaceTransportWnd", __LINE__, [] {
    CFireplaceTransportMgr::Reset();
    if (g_pGameMap) g_pGameMap->FreeMapPicture();
    g_nTransportMarkerFollow = 0;
  });
}

// Read anew at each call, so the view works with the current picture after LoadMap has changed it.
CTransportMapWnd::SMapPicture CFireplaceTransportWnd::GetMapPicture() const {
  return {CFireplaceTransportMgr::s_pPicture, CFireplaceTransportMgr::s_wPicWidth, CFireplaceTransportMgr::s_wPicHeight,
          CFireplaceTransportMgr::s_nMapWidth, CFireplaceTransportMgr::s_nMapHeight};
}

// The town opens on a fixed cell, other maps on the character's cell, or on 0, 0 without a
// character. Edge scrolling is switched off for the town and the home map.
void CFireplaceTransportWnd::CentreOnStart(int mapId, int mapFile) {
  (void)mapFile;
  if (mapId == kTownMapId) {
    m_bEdgeScroll = 0;
    TargetXY(kTownCellX, kTownCellY);
    return;
  }
  if (mapId == kHomeMapId) m_bEdgeScroll = 0;
  TargetXY(g_pCharacter ? g_pCharacter->m_nX : 0, g_pCharacter ? g_pCharacter->m_nY : 0);
}

void CFireplaceTransportWnd::OnCreate() {
  GUARD("CFireplaceTransportWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  m_MarkerEffect.Push(MARKER_EFFECT);
  m_MarkerEffect.SetPlayMode(CMagicEffectPlayer::MODE_REPEAT);
  // The map is loaded before the view is centred; SwitchTab and ChooseSearchMap keep the same
  // order.
  CFireplaceTransportMgr::LoadMap(CFireplaceTransportMgr::s_wFireplaceMapFile);
  SetCloseButton(kFpCloseX, kFpCloseY, kFpCloseLook);
  CreateZoomButtons(kFpZoomX, kFpZoomY);
  CentreOnStart(CFireplaceTransportMgr::s_wFireplaceMapId, CFireplaceTransportMgr::s_wFireplaceMapFile);
  m_pTabs = new CCtrlRadioGroup;
  m_pTabs->m_bFitToButton = 1;  // no spacing: each tab follows the one before by its width
  AddControl(m_pTabs, -1);
  // Both tabs are created with the own-map look; the next call gives tab 1 its cross-map look.
  m_pTabs->Create(this, kFpTabsX, kFpTabsY, kFpOwnMapTab, 2, m_nTab, 0, 1);
  m_pTabs->SetRadioByttonType(kFpCrossMapTab, 1);
  m_pTabs->SetRadioTips("进行跨地图传送需要消耗一个竹蜻蜓", 1);
  m_pMapEdit = new CChoiceEdit;
  AddControl(m_pMapEdit, -1);
  m_pMapEdit->Create(this, 1, -1, kFpWhite, 0, kFpEditX, kFpEditY, kFpEditW, kFpEditH);
  // Typing is off because ChooseSearchMap needs the exact name of a listed map.
  m_pMapEdit->m_bTyping = 0;
  m_pMapEdit->SetText(kFpMapPrompt);
  CreateButton(kFpEditX + kFpEditW, kFpEditY, &m_pMapDrop, DROP_LOOK, 1, 1, nullptr);
  // Opened at the screen's corner, where the HUD's buttons stand over a
  // window this wide on a small screen, it moves the least way clear of them.
  MoveClearOfHudWhenUnplaced(*this, EHudMove::kAnyWay);
}

// Runs after m_nTab has been set. The old hits go first, since their cells belong to the map
// searched before. Tab 1 asks for the map list and searches the fireplace's own map until another
// is picked; tab 0 loads that map again, centres the view and drops the list.
void CFireplaceTransportWnd::SwitchTab() {
  GUARD("CFireplaceTransportWnd::SwitchTab");
  CFireplaceTransportMgr::s_Targets.clear();
  if (m_nTab == 1) {
    // The length is given because a string built from a literal would end at the zero byte and
    // send an empty body.
    SendTransportRequest(kMapListOperation, std::string(1, '\0'));
    CFireplaceTransportMgr::SetSearchMap(CFireplaceTransportMgr::s_wFireplaceMapId,
                                         CFireplaceTransportMgr::s_wFireplaceMapFile,
                                         CFireplaceTransportMgr::s_strFireplaceMapName);
    // The window's flag and the manager's must change together; Draw goes by the manager's.
    CFireplaceTransportMgr::s_byCrossMap = m_bCrossMap = 1;
    return;
  }
  if (m_pMapEdit) m_pMapEdit->SetText(kFpMapPrompt);
  CFireplaceTransportMgr::LoadMap(CFireplaceTransportMgr::s_wFireplaceMapFile);
  const bool town = CFireplaceTransportMgr::s_wFireplaceMapFile == kTownMapFile &&
                    CFireplaceTransportMgr::s_wFireplaceMapId == kTownMapId;
  if (town) TargetXY(kTownCellX, kTownCellY);
  else TargetXY(g_pCharacter ? g_pCharacter->m_nX : 0, g_pCharacter ? g_pCharacter->m_nY : 0);
  CFireplaceTransportMgr::s_Maps.clear();
  CFireplaceTransportMgr::s_byCrossMap = m_bCrossMap = 0;
}

// Takes the first map of that name. A null or unknown name, such as the prompt text, changes
// nothing.
void CFireplaceTransportWnd::ChooseSearchMap(const char* name) {
  for (const STransportMap& map : CFireplaceTransportMgr::s_Maps) {
    if (!name || map.strName != name) continue;
    const STransportMap chosen = map;  // SetSearchMap and LoadMap leave the list alone, but keep a copy
    CFireplaceTransportMgr::SetSearchMap(chosen.nMapId, chosen.nMapFile, chosen.strName);
    CFireplaceTransportMgr::LoadMap(chosen.nMapFile);
    // Switched on again first, because the map shown before may have been the town or home, which
    // turn it off.
    m_bEdgeScroll = 1;
    if (chosen.nMapFile == kTownMapFile && chosen.nMapId == kTownMapId) {
      m_bEdgeScroll = 0;
      TargetXY(kTownCellX, kTownCellY);
      return;
    }
    if (chosen.nMapFile == kTownMapFile && chosen.nMapId == kHomeMapId) m_bEdgeScroll = 0;
    TargetXY(g_pCharacter ? g_pCharacter->m_nX : 0, g_pCharacter ? g_pCharacter->m_nY : 0);
    return;
  }
}

void CFireplaceTransportWnd::PopMapChoices() {
  PopMapNames(CFireplaceTransportMgr::s_Maps, m_pMapEdit);
}

// Puts the marker on the clicked cell and asks whether to search around it. The cell is stored in
// the manager as well, so that it is there when the answer comes. Following stops so that the
// marker stays put during the question; MB_TRANSPORT_CANCEL starts it again in Msg. A point that
// maps to no cell does nothing, yet the press still counts as handled.
bool CFireplaceTransportWnd::PickSearchCentre(int x, int y) {
  int cellX = 0, cellY = 0;
  if (!ScreenToMap(x, y, cellX, cellY)) return true;
  m_nMarkerX = CFireplaceTransportMgr::s_nCentreX = cellX;
  m_nMarkerY = CFireplaceTransportMgr::s_nCentreY = cellY;
  m_bMarkerActive = 1;
  g_nTransportMarkerFollow = 0;
  PopTransportConfirm("是否以该点为中心进行搜索？", MB_FIREPLACE_SEARCH, MB_TRANSPORT_CANCEL, kFireplaceTimeoutMs);
  return true;
}

bool CFireplaceTransportWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CFireplaceTransportWnd::Msg");
  const auto from = [data](const void* control) { return control && data == reinterpret_cast<intptr_t>(control); };
  if (code == CN_CLICK) {
    // The scale is picture pixels per view pixel, so zooming out doubles it and zooming in halves
    // it.
    if (from(m_pZoomOut)) return ZoomBy(2.0f), true;
    if (from(m_pZoomIn)) return ZoomBy(0.5f), true;
    if (from(m_pTabs)) {
      // The mask keeps the tab at 0 or 1, and it must be stored before SwitchTab reads it.
      m_nTab = static_cast<int>(type & 1);
      SwitchTab();
      return true;
    }
    if (from(m_pMapDrop)) {
      if (m_nTab == 1) PopMapChoices();
      else CMsgBoxMgr::PopSimpleAlert("只有跨地图传送才能拥有该功能", 0, 0, 0, 0);
      return true;
    }
  }
  if (code == CN_CHOICE && from(m_pMapEdit)) {
    ChooseSearchMap(m_pMapEdit->GetText());
    return true;
  }
  if (code == WND_CHOICE_FILL && from(m_pMapEdit)) {
    if (m_nTab == 1) PopMapChoices();
    else CMsgBoxMgr::PopSimpleAlert("只有跨地图搜索才能拥有该功能", 0, 0, 0, 0);
    return true;
  }
  // There is no return here, so the base class gets the cancel message too.
  if (code == MB_TRANSPORT_CANCEL) g_nTransportMarkerFollow = 1;
  return CTransportMapWnd::Msg(code, type, data);
}

// A target under the pointer comes first, then the search marker, and only then does a press start
// dragging the view. The hovered target is the one found by the last Draw.
bool CFireplaceTransportWnd::OnLeftButtonDown(int x, int y) {
  GUARD("CFireplaceTransportWnd::OnLeftButtonDown");
  if (m_bTargetHovered) {
    // The question carries only message codes, so the target has to be stored before it is asked.
    CFireplaceTransportMgr::SelectTarget(m_Hovered);
    const std::string text = m_Hovered.nKind == 0 ? "你当前选择的是" + m_Hovered.strName + "，是否跟踪传送？"
                                                  : "你当前选择的是" + m_Hovered.strOwner + "的小屋，是否确定进入？";
    PopTransportConfirm(text.c_str(), MB_FIREPLACE_GO, MB_TRANSPORT_CANCEL, kFireplaceTimeoutMs);
    return true;
  }
  if (m_bMarkerActive) return PickSearchCentre(x, y);
  ViewPress(x, y);
  return CTransportMapWnd::OnLeftButtonDown(x, y);
}

// A release inside the view ends the drag here, with -1 meaning no drag point, and does not reach
// the base class. Releases elsewhere are passed on.
bool CFireplaceTransportWnd::OnLeftButtonUp(int x, int y) {
  m_bOutsidePress = 0;
  if (InView(x, y)) {
    m_nDragX = m_nDragY = -1;
    m_bLeftHeld = 0;
    return true;
  }
  return CTransportMapWnd::OnLeftButtonUp(x, y);
}

// While the marker is active the right button picks the centre just as the left one does;
// otherwise the press is swallowed.
bool CFireplaceTransportWnd::OnRightButtonDown(int x, int y) {
  if (m_bMarkerActive) PickSearchCentre(x, y);
  return true;
}

bool CFireplaceTransportWnd::OnMouseMove(int x, int y) {
  if (ViewDrag(x, y)) return true;
  return CTransportMapWnd::OnMouseMove(x, y);
}

// Takes each hit from map cell to picture pixel to view pixel, draws its icon centred there and
// notes the one under the pointer. Where icons overlap, the last one drawn replaces m_Hovered, so
// a click goes to the icon on top.
void CFireplaceTransportWnd::DrawTargets() {
  m_bTargetHovered = 0;
  if (!g_pTexManage || !g_pGraphic || m_fScale <= 0) return;
  const SMapPicture pic = GetMapPicture();
  int mx = 0, my = 0;
  PointerInWindow(mx, my);
  for (const STransportTarget& target : CFireplaceTransportMgr::s_Targets) {
    int px = 0, py = 0;
    CellToPicture(target.nX, target.nY, px, py);
    // A hit off the picture ends this frame's drawing: the hits after it wait.
    if (px < 0 || py < 0 || px >= pic.nWidth || py >= pic.nHeight) break;
    // With the shown part starting at 100 and a scale of 2, picture pixel 300 lands on view pixel
    // (300 - 100) / 2 = 100.
    const int vx = static_cast<int>((px - m_Shown.left) / m_fScale), vy = static_cast<int>((py - m_Shown.top) / m_fScale);
    if (vx < 0 || vy < 0 || vx >= m_nViewW || vy >= m_nViewH) continue;
    CTexture* icon =
        g_pTexManage->GetTex(0, kInterfacePack, target.nKind == 1 ? HOUSE_ICON : PLAYER_ICON, 0, 0);
    if (!icon) continue;
    const int x = m_nViewX + m_nOffsetX + vx - icon->GetImageWidth() / 2;
    const int y = m_nViewY + m_nOffsetY + vy - icon->GetImageHeight() / 2;
    if (icon->IsPointInTex(mx - x, my - y) == 2) {
      g_pGraphic->SetBlendMode(kFpAdditiveBlend);
      m_bTargetHovered = 1;
      m_Hovered = target;
    }
    DrawTex(x, y, icon, m_dwBackColor);
    // Put back after every icon, or the glow of a hovered one would spread to whatever is drawn
    // next.
    g_pGraphic->SetBlendMode(0);
  }
}

void CFireplaceTransportWnd::Draw() {
  GUARD("CFireplaceTransportWnd::Draw");
  CTransportMapWnd::Draw();
  // Nothing below runs while a modal child is up, so the map, the marker and edge scrolling all
  // rest until it closes.
  if (ModalChildUp()) return;
  DrawMapPicture();
  DrawPointerCell(kFpCellX, kFpCellY);
  FollowPointer();
  if (m_bHintShown) {
    DrawTexById(m_HintRect.left, m_HintRect.top, HINT_PICTURE, kInterfacePack, kFpWhite);
    DrawTipBalloon(m_nScreenX + kFpBalloonX, m_nScreenY + kFpBalloonY, "请单击这里开始找朋友", false);
  }
  DrawMarker();
  // Hits not drawn cannot stay hovered: a press would follow one the player cannot see.
  m_bTargetHovered = 0;
  // Hits on the fireplace's own map are always drawn; those of a cross-map search only once
  // s_byTargetsPaid is 1.
  if (CFireplaceTransportMgr::s_byCrossMap == 0 || CFireplaceTransportMgr::s_byTargetsPaid == 1) DrawTargets();
  EdgeScroll();
}

// ---- the device introduction

CFireplaceIntroWnd::CFireplaceIntroWnd() : m_dwOpenTime(GetTickCount()) {}

CFireplaceIntroWnd::~CFireplaceIntroWnd() = default;

void CFireplaceIntroWnd::OnCreate() {
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  SetCloseButton(kIntroCloseX, kIntroCloseY, kFpCloseLook);
}

// The data is a pointer to a record of DoodadRecord::SIZE bytes, and a later record replaces the
// earlier one. A null pointer is still handled but leaves the present device as it is.
bool CFireplaceIntroWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  if (code == static_cast<UINT>(AUTO_FIREPLACE_INTRO) && type == TYPE_RECORD) {
    if (data) {
      m_pDoodad = std::make_unique<CDoodad>();
      m_pDoodad->Assign(reinterpret_cast<const BYTE*>(data), DoodadRecord::SIZE);
    }
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CFireplaceIntroWnd::Draw() {
  GUARD("CFireplaceIntroWnd::Draw");
  CCtrlWindowSAuto::Draw();
  // The remainder keeps a kind past the last introduction inside the table.
  const CCardHelper& card = g_SeriesContentMgr.GetIntro(m_nKind % CSeriesContentMgr::INTRO_COUNT);
  char text[128];
  std::snprintf(text, sizeof text, "%s介绍", card.m_strName.c_str());
  TextOut(m_nWidth / 2 - STRLEN(text, 1) / 2, kIntroTitleY, text, kFpWhite, 0, 0, 0, 1);
  const RECT picture{m_nScreenX + kIntroPicture.left, m_nScreenY + kIntroPicture.top, m_nScreenX + kIntroPicture.right,
                     m_nScreenY + kIntroPicture.bottom};
  if (m_pDoodad) {
    DrawDoodadImage(m_pDoodad->GetElementId(), picture, true);
    std::snprintf(text, sizeof text, "当前%s摆放位置", card.m_strName.c_str());
    TextOut(kIntroLabelX, kIntroLabelY, text, kFpBlack, 0, 0, 0, 1);
    int cellX = 0, cellY = 0;
    m_pDoodad->GetCell(cellX, cellY);
    std::snprintf(text, sizeof text, "坐标: %d, %d", cellX, cellY);
    TextOut(kIntroCellX, kIntroLabelY, text, kFpWhite, 0, 0, 0, 1);
  } else {
    if (m_nKind == 0) DrawDoodadImage(kIntroFireplaceElement, picture, true);
    else if (m_nKind == 1) DrawDoodadImage(kIntroCrystalElement, picture, true);
    else if (g_pTexManage) {
      // A picture of the house element pictures (texture kind 1).
      const DWORD key = kIntroElementPictures + (m_nKind == 2 ? kIntroGatePicture : 0);
      DrawTextureFitted(g_pTexManage->GetTex2(1, key, 0x40000000, 2), picture, true);
    }
    TextOut(kIntroCellX, kIntroLabelY, "[该小屋尚未提供该功能]", kFpWhite, 0, 0, 0, 1);
  }
  const char* body = card.GetText();
  if (g_pFontCache && body && *body) {
    // The text moves one pixel every 128 ms, counted from the window's opening: after 12800 ms the
    // offset is 100.
    const int offset = static_cast<int>((GetTickCount() - m_dwOpenTime) / kIntroScrollMsPerPixel);
    g_pFontCache->DrawScrollText(m_nScreenX + kIntroTextX, m_nScreenY + kIntroTextY, body, kFpWhite, kIntroTextW,
                                 kIntroTextH, offset, kIntroScrollGap, kIntroLineGap, 0);
  }
}
