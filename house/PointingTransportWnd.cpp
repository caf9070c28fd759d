/*
 * Lets the player choose a teleport target, either a point on a map or a recently used one, and
 * sends the request after a confirmation. The map window puts the chosen map, point, recent entry
 * and mode into the static CPointingTransportMgr. A player without a team confirms directly in a
 * box; one in a team gets CPTLearderWnd, which asks for single or team travel and builds its
 * request from those statics, so they must be set before it opens. g_nTransportMarkerFollow goes
 * to 0 when a point is picked and back to 1 when the question is cancelled or that window goes
 * away.
 */
#include "house/PointingTransportWnd.h"

#include <cstring>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "controls/HouseDrawing.h"
#include "model/house/TransportData.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "world/GameMap.h"
#include "world/SelfHelper.h"
#include "engine/game/RootWindow.h"

REGISTER_TAG_CLASS(CPointingTransportWnd, CCtrlWindowSAuto, "CPointingTransportWnd", 1);
REGISTER_TAG_CLASS(CPTIntroduceWnd, CCtrlWindowSAuto, "CPTIntroduceWnd", 1);
REGISTER_TAG_CLASS(CPTLearderWnd, CCtrlWindowSAuto, "CPTLearderWnd", 1);

namespace {

constexpr WORD kPointOperation = 41, kRecentOperation = 42;
constexpr uint32_t kTransportTimeoutMs = 30000;
constexpr int kPtViewX = 20, kPtViewY = 64;
constexpr int kPtCloseX = 630, kPtCloseY = 4, kPtCloseLook = 1;
constexpr int kPtZoomX = 17, kPtZoomY = 43;
constexpr int kPtRecentX = 554, kPtRecentY = 414;
constexpr int kPtEditX = 320, kPtEditY = 40, kPtEditW = 173, kPtEditH = 14;
constexpr int kPtTitleX = 280, kPtTitleY = 13, kPtHeadingX = 585, kPtHeadingY = 42;
constexpr int kPtCellX = 77, kPtCellY = 47;
constexpr int kPtHintBalloonX = 291, kPtHintBalloonY = 212, kPtMapBalloonX = 477, kPtMapBalloonY = 39;
constexpr int kPtRowFrameW = 133, kPtRowFrameH = 20, kPtRowFrameShift = 3;
constexpr DWORD kPtRowText = 0xFFDEDED6, kPtChosenAlpha = 0x70000000;
constexpr DWORD kPtWhite = 0xFFFFFFFF;
const char kPtMapPrompt[] = "地图选择";

constexpr int kPtIntroCloseX = 239, kPtIntroCloseY = 1, kPtIntroTitleX = 122, kPtIntroTitleY = 11;
constexpr int kPtIntroPictureX = 117, kPtIntroPictureY = 110;
constexpr int kPtLeaderButtonY = 103, kPtLeaderModeX = 40, kPtLeaderModeStep = 85, kPtLeaderModeY = 64;
constexpr int kPtLeaderTextX = 32, kPtLeaderTextY = 28;

bool PlayerInTeam() { return g_pGameData && !g_pGameData->m_TeamMembers.empty(); }

// The price of a journey for one; the team price is worked out in CPTLearderWnd from the number of
// members.
std::string CostText() { return std::string(kTransportCostPrefix) + "1" + kTransportCostSuffix; }

}  // namespace

// ---- the pointing transport window

CPointingTransportWnd::CPointingTransportWnd() : CTransportMapWnd(kPtViewX, kPtViewY) {}

CPointingTransportWnd::~CPointingTransportWnd() {
  GuardedCall("CPointingTransportWnd::~CPointingTransportWnd", __LINE__, [] {
    // The manager, the map picture and the follow flag all outlive the window, so its end has to
    // put them back. The game map may already be gone by then.
    CPointingTransportMgr::Reset();
    if (g_pGameMap) g_pGameMap->FreeMapPicture();
    g_nTransportMarkerFollow = 0;
  });
}

// The values are read from the manager on each call, so the view picks up a newly loaded map
// without being told. Picture size and map size are separate pairs.
CTransportMapWnd::SMapPicture CPointingTransportWnd::GetMapPicture() const {
  return {CPointingTransportMgr::s_pPicture, CPointingTransportMgr::s_wPicWidth, CPointingTransportMgr::s_wPicHeight,
          CPointingTransportMgr::s_nMapWidth, CPointingTransportMgr::s_nMapHeight};
}

void CPointingTransportWnd::OnCreate() {
  GUARD("CPointingTransportWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  InitMap();
  m_MarkerEffect.Push(MARKER_EFFECT);
  m_MarkerEffect.SetPlayMode(CMagicEffectPlayer::MODE_REPEAT);
  SetCloseButton(kPtCloseX, kPtCloseY, kPtCloseLook);
  CreateZoomButtons(kPtZoomX, kPtZoomY);
  // Draw shows this button once s_byHasRecent is set.
  CreateButton(kPtRecentX, kPtRecentY, &m_pRecent, RECENT_LOOK, 0, 1, nullptr);
  m_pMapEdit = new CChoiceEdit;
  AddControl(m_pMapEdit, -1);
  m_pMapEdit->Create(this, 1, -1, kPtWhite, 0, kPtEditX, kPtEditY, kPtEditW, kPtEditH);
  m_pMapEdit->m_bTyping = 0;
  // The prompt is placeholder text in the same field that ChooseMap reads; as long as no map bears
  // that name, choosing it changes nothing.
  m_pMapEdit->SetText(kPtMapPrompt);
  // The drop button sits flush against the right end of the edit, at x = 320 + 173 = 493.
  CreateButton(kPtEditX + kPtEditW, kPtEditY, &m_pMapDrop, DROP_LOOK, 1, 1, nullptr);
  // Opened at the screen's corner, where the HUD's buttons stand over a
  // window this wide on a small screen, it moves the least way clear of them.
  MoveClearOfHudWhenUnplaced(*this, EHudMove::kAnyWay);
}

void CPointingTransportWnd::InitMap() {
  GUARD("CPointingTransportWnd::InitMap");
  // The window opens on the current map if the list has it, otherwise on the default map with an
  // empty name. Edge scrolling is switched off for the default map and for map 1; other maps keep
  // the setting the window started with.
  if (const STransportMap* map = CPointingTransportMgr::FindMapById(CPointingTransportMgr::s_nCurrentMap)) {
    CPointingTransportMgr::s_ChosenMap = *map;
    CPointingTransportMgr::LoadMap(map->nMapFile);
    if (map->nMapId == DEFAULT_MAP_ID) {
      m_bEdgeScroll = 0;
      TargetXY(kTownCellX, kTownCellY);
    } else {
      if (map->nMapId == 1) m_bEdgeScroll = 0;
      TargetXY(0, 0);
    }
    return;
  }
  CPointingTransportMgr::s_ChosenMap = {DEFAULT_MAP_FILE, DEFAULT_MAP_ID, std::string()};
  CPointingTransportMgr::LoadMap(DEFAULT_MAP_FILE);
  TargetXY(kTownCellX, kTownCellY);
  m_bEdgeScroll = 0;
}

void CPointingTransportWnd::ChooseMap(const char* name) {
  for (const STransportMap& map : CPointingTransportMgr::s_Maps) {
    // The first map with the name wins. A null or unknown name matches nothing and leaves the
    // present map and view as they are.
    if (!name || map.strName != name) continue;
    CPointingTransportMgr::s_ChosenMap = map;
    CPointingTransportMgr::LoadMap(map.nMapFile);
    // The previous map may have switched edge scrolling off, so it is switched on first and then
    // off again for the two maps that go without it.
    m_bEdgeScroll = 1;
    const bool town = map.nMapFile == DEFAULT_MAP_FILE && map.nMapId == DEFAULT_MAP_ID;
    if (town) TargetXY(kTownCellX, kTownCellY);
    else TargetXY(0, 0);
    if (town || map.nMapId == 1) m_bEdgeScroll = 0;
    return;
  }
}

void CPointingTransportWnd::PopMapChoices() {
  PopMapNames(CPointingTransportMgr::s_Maps, m_pMapEdit);
}

bool CPointingTransportWnd::PickPoint(int x, int y) {
  GUARD("CPointingTransportWnd::PickPoint");
  int cellX = 0, cellY = 0;
  // A press outside the map counts as handled but changes nothing, so the marker and an earlier
  // point stay.
  if (!ScreenToMap(x, y, cellX, cellY)) return true;
  // The point is kept twice: the window's own request reads the marker members, while
  // CPTLearderWnd reads the manager's statics.
  m_nMarkerX = cellX, m_nMarkerY = cellY;
  m_bMarkerActive = 1;
  // The marker stops following the pointer while the question is open; cancelling sets the flag
  // again.
  g_nTransportMarkerFollow = 0;
  CPointingTransportMgr::s_nPointX = cellX;
  CPointingTransportMgr::s_nPointY = cellY;
  CPointingTransportMgr::s_nChosenRecent = m_nChosenRow;
  if (PlayerInTeam()) {
    CPointingTransportMgr::s_nMode = CPointingTransportMgr::MODE_POINT;
    PostWnd(AUTO_PT_LEADER, AUTO_TYPE_OPEN, 0);
  } else {
    PopTransportConfirm(CostText().c_str(), MB_POINTING_GO, MB_TRANSPORT_CANCEL, kTransportTimeoutMs);
  }
  return true;
}

bool CPointingTransportWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CPointingTransportWnd::Msg");
  // A control that was never created is null and must not match a message whose data is 0.
  const auto from = [data](const void* control) { return control && data == reinterpret_cast<intptr_t>(control); };
  if (code == CN_CLICK) {
    if (from(m_pZoomOut)) return ZoomBy(2.0f), true;
    if (from(m_pZoomIn)) return ZoomBy(0.5f), true;
    if (from(m_pMapDrop)) {
      m_bMapBalloon = 0;
      PopMapChoices();
      return true;
    }
    if (from(m_pRecent)) {
      // Without a chosen entry the click is swallowed and no question comes up.
      if (!m_bRecentChosen) return true;
      CPointingTransportMgr::s_nChosenRecent = m_nChosenRow;
      if (PlayerInTeam()) {
        CPointingTransportMgr::s_nMode = CPointingTransportMgr::MODE_RECENT;
        PostWnd(AUTO_PT_LEADER, AUTO_TYPE_OPEN, 0);
      } else {
        // The answer comes back to this method as AUTO_POINTING_TRANSPORT with TYPE_SEND_RECENT,
        // and the request goes out there.
        CMsgBoxMgr::PopSimpleComfirm(CostText().c_str(), AUTO_POINTING_TRANSPORT, TYPE_SEND_RECENT, 0, 0, 4, 5);
      }
      return true;
    }
  }
  if (code == CN_CHOICE && from(m_pMapEdit)) {
    ChooseMap(m_pMapEdit->GetText());
    return true;
  }
  if (code == WND_CHOICE_FILL && from(m_pMapEdit)) {
    m_bMapBalloon = 0;
    PopMapChoices();
    return true;
  }
  if (code == MB_TRANSPORT_CANCEL) {
    // The marker is set free here, and the base class still gets the message for its own part.
    g_nTransportMarkerFollow = 1;
    return CTransportMapWnd::Msg(code, type, data);
  }
  if (code == static_cast<UINT>(AUTO_POINTING_TRANSPORT)) {
    if (type == TYPE_SEND_POINT) {
      // The last argument is the party flag; this path is for one traveller, so it is 0.
      SendTransportRequest(kPointOperation, PointingPointBody(CPointingTransportMgr::s_ChosenMap.nMapId, m_nMarkerX, m_nMarkerY, 0));
      return CTransportMapWnd::Msg(code, type, data);
    }
    if (type == TYPE_SEND_RECENT) {
      // The body builder is handed only the party flag, so the chosen entry has to be in the
      // manager before the call.
      CPointingTransportMgr::s_nChosenRecent = m_nChosenRow;
      SendTransportRequest(kRecentOperation, PointingRecentBody(0));
      return true;
    }
    // The position is packed as x in the low 16 bits and y in the next 16: 0x00640032 is x 50, y
    // 100.
    if (type == TYPE_PICK) return PickPoint(static_cast<int>(data & 0xFFFF), static_cast<int>((data >> 16) & 0xFFFF));
  }
  return CTransportMapWnd::Msg(code, type, data);
}

int CPointingTransportWnd::RecentRowAt(int x, int y) const {
  // Bounded by both the row count and the list, so a returned row is a valid index into s_Recent.
  const int shown = std::min<int>(ROWS, static_cast<int>(CPointingTransportMgr::s_Recent.size()));
  for (int i = 0; i < shown; i++) {
    const int rx = ROW_X, ry = ROW_Y + ROW_STEP * i;
    // The comparisons are strict, so a pixel on a row's border belongs to no row.
    if (x > rx && x < rx + ROW_W && y > ry && y < ry + ROW_H) return i;
  }
  return -1;
}

bool CPointingTransportWnd::OnLeftButtonDown(int x, int y) {
  GUARD("CPointingTransportWnd::OnLeftButtonDown");
  // While the marker is out, a press picks a target and never starts a drag; PickPoint returns
  // true in every case, so the base class doesn't see the press.
  if (m_bMarkerActive) return PickPoint(x, y);
  ViewPress(x, y);
  return CTransportMapWnd::OnLeftButtonDown(x, y);
}

bool CPointingTransportWnd::OnLeftButtonUp(int x, int y) {
  GUARD("CPointingTransportWnd::OnLeftButtonUp");
  const int row = RecentRowAt(x, y);
  // A row without text can't be chosen. What is kept is the entry's own nIndex, not its place on
  // screen, and drawing compares against the same number.
  if (row >= 0 && !CPointingTransportMgr::s_Recent[row].strText.empty()) {
    m_bRecentChosen = 1;
    m_nChosenRow = CPointingTransportMgr::s_Recent[row].nIndex;
  }
  // The release ends a drag of the map, wherever the pointer is.
  m_nDragX = m_nDragY = -1;
  m_bOutsidePress = 0;
  return CTransportMapWnd::OnLeftButtonUp(x, y);
}

bool CPointingTransportWnd::OnRightButtonDown(int x, int y) {
  if (m_bMarkerActive) return PickPoint(x, y);
  return CTransportMapWnd::OnRightButtonDown(x, y);
}

bool CPointingTransportWnd::OnMouseMove(int x, int y) {
  if (ViewDrag(x, y)) return true;
  return CTransportMapWnd::OnMouseMove(x, y);
}

void CPointingTransportWnd::DrawRecentPoints() {
  if (!g_pGraphic) return;
  int px = 0, py = 0;
  PointerInWindow(px, py);
  const int hover = RecentRowAt(px, py);
  const DWORD highlight = HouseHighlightColour();
  const int shown = std::min<int>(ROWS, static_cast<int>(CPointingTransportMgr::s_Recent.size()));
  for (int i = 0; i < shown; i++) {
    const SRecentPoint& point = CPointingTransportMgr::s_Recent[i];
    // An empty entry leaves a gap, because positions go by the index and later rows don't move up.
    if (point.strText.empty()) continue;
    const int x = m_nScreenX + ROW_X, y = m_nScreenY + ROW_Y + ROW_STEP * i;
    g_pGraphic->DrawRect(kPtRowText, x - kPtRowFrameShift, y - kPtRowFrameShift, x - kPtRowFrameShift + kPtRowFrameW,
                         y - kPtRowFrameShift + kPtRowFrameH, 1);
    if (m_bRecentChosen && point.nIndex == m_nChosenRow) {
      // The chosen row takes the highlight's colour with its own alpha: 0xFF3366CC becomes
      // 0x703366CC. The hover fill comes after it and the text last, so the text stays on top.
      g_pGraphic->FillRect((highlight & 0x00FFFFFF) | kPtChosenAlpha, x, y, x + ROW_W, y + ROW_H);
    }
    if (i == hover) g_pGraphic->FillRect(highlight, x, y, x + ROW_W, y + ROW_H);
    TextOut(ROW_X, ROW_Y + ROW_STEP * i, point.strText.c_str(), kPtRowText, 0, 0, 0, 1);
  }
}

void CPointingTransportWnd::Draw() {
  GUARD("CPointingTransportWnd::Draw");
  if (m_pRecent && CPointingTransportMgr::s_byHasRecent) {
    m_pRecent->SetShow(1);
  }
  CTransportMapWnd::Draw();
  // The title and the heading in the window's colour with its low byte cleared.
  const DWORD titleColour = m_dwBackColor & 0xFFFFFF00;
  const char* title = "定点传送仪";
  TextOut(kPtTitleX - STRLEN(title, 1) / 2, kPtTitleY, title, titleColour, 0, 0, 0, 1);
  const char* heading = "最近传送过的点";
  TextOut(kPtHeadingX - STRLEN(heading, 1) / 2, kPtHeadingY, heading, titleColour, 0, 0, 0, 1);
  // Under a modal question the map isn't drawn, and neither FollowPointer nor EdgeScroll runs, so
  // the marker and the view hold still until it is answered.
  if (ModalChildUp()) return;
  DrawMapPicture();
  DrawPointerCell(kPtCellX, kPtCellY);
  FollowPointer();
  if (m_bHintShown) DrawTexById(m_HintRect.left, m_HintRect.top, HINT_PICTURE, kInterfacePack, kPtWhite);
  DrawRecentPoints();
  // The marker must come after the map picture, which would cover it; the balloons follow later
  // for the same reason.
  DrawMarker();
  EdgeScroll();
  if (m_bHintShown) DrawTipBalloon(m_nScreenX + kPtHintBalloonX, m_nScreenY + kPtHintBalloonY, "请选择目标地点", false);
  if (m_bMapBalloon) {
    DrawTipBalloon(m_nScreenX + kPtMapBalloonX, m_nScreenY + kPtMapBalloonY, "请选择要到达的地图", false);
  }
}

// ---- the introduction

void CPTIntroduceWnd::OnCreate() {
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  SetCloseButton(kPtIntroCloseX, kPtIntroCloseY, kPtCloseLook);
}

// Both pictures go to the same spot, so the second lies over the first and their order matters.
void CPTIntroduceWnd::Draw() {
  GUARD("CPTIntroduceWnd::Draw");
  CCtrlWindowSAuto::Draw();
  const char* title = "定点传送仪";
  TextOut(kPtIntroTitleX - STRLEN(title, 1) / 2, kPtIntroTitleY, title, kPtWhite, 0, 0, 0, 1);
  DrawTexById(kPtIntroPictureX, kPtIntroPictureY, 3205, kInterfacePack, kPtWhite);
  DrawTexById(kPtIntroPictureX, kPtIntroPictureY, 2103, 5, kPtWhite);
}

// ---- the teleport mode

CPTLearderWnd::~CPTLearderWnd() { g_nTransportMarkerFollow = 1; }

void CPTLearderWnd::OnCreate() {
  GUARD("CPTLearderWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  SetCloseButton(0, kPtLeaderButtonY, 5);
  // The buttons are created at x 0 and moved afterwards, because the sum needs their width. In a
  // window 250 wide with buttons of 50, OK lands at 50 and the close button at 150, the same
  // distance from the middle.
  if (m_pCloseButton) m_pCloseButton->Move((m_nWidth - m_pCloseButton->m_nWidth + 100) / 2, kPtLeaderButtonY);
  CreateButton(0, kPtLeaderButtonY, &m_pOk, 4, 1, 1, nullptr);
  m_pOk->Move((m_nWidth - m_pOk->m_nWidth - 100) / 2, kPtLeaderButtonY);
  const char* captions[2] = {"单人传送", "团队传送"};
  for (int i = 0; i < 2; i++) {
    auto* button = new CCtrlButtonS;
    button->m_bCheckBox = 1;
    AddControl(button, -1);
    button->Create(this, kPtLeaderModeX + kPtLeaderModeStep * i, kPtLeaderModeY, MODE_LOOK, 2);
    button->SetAppText(captions[i]);
    // Both boxes start off, so Selected gives -1 until the player picks one. Index 0 is single
    // travel and 1 is the team.
    button->SetState(0);
    m_pModes[i] = button;
  }
}

int CPTLearderWnd::Selected() const {
  for (int i = 0; i < 2; i++) {
    if (m_pModes[i] && m_pModes[i]->m_nState) return i;
  }
  return -1;
}

// The mode left in the manager by the map window decides which request goes out. With any other
// mode nothing is sent and the window stays open.
void CPTLearderWnd::Send(int party) {
  if (CPointingTransportMgr::s_nMode == CPointingTransportMgr::MODE_RECENT) {
    SendTransportRequest(kRecentOperation, PointingRecentBody(party));
  } else if (CPointingTransportMgr::s_nMode == CPointingTransportMgr::MODE_POINT) {
    SendTransportRequest(kPointOperation, PointingPointBody(CPointingTransportMgr::s_ChosenMap.nMapId,
                                                     CPointingTransportMgr::s_nPointX, CPointingTransportMgr::s_nPointY,
                                                     party));
  } else {
    return;
  }
  CSelfHelper::PushFrameMsg(AUTO_PT_LEADER, AUTO_TYPE_CLOSE, 0);
}

bool CPTLearderWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CPTLearderWnd::Msg");
  const auto from = [data](const void* control) { return control && data == reinterpret_cast<intptr_t>(control); };
  if (code == CN_CLICK) {
    for (int i = 0; i < 2; i++) {
      if (!from(m_pModes[i])) continue;
      // The two check boxes act as a pair: the clicked one goes on and the other off, and a second
      // click on the same box leaves it on.
      m_pModes[i]->SetState(1);
      if (m_pModes[1 - i]) m_pModes[1 - i]->SetState(0);
      return true;
    }
    if (from(m_pOk)) {
      const int mode = Selected();
      if (mode < 0) {
        CMsgBoxMgr::PopSimpleAlert("您还没有选择传送方式！", 0, 0, 0, 0);
      } else if (mode == 0) {
        const std::string text = std::string("你是否要传送到这个目标点？传送将消耗") + "1" + "个竹蜻蜓。";
        CMsgBoxMgr::PopSimpleComfirm(text.c_str(), AUTO_PT_LEADER, TYPE_SINGLE, 0, 0, 4, 5);
      } else if (g_pGameData && !g_pGameData->m_TeamMembers.empty()) {
        const std::string text = "如果要进行团队传送,将向你收取" + std::to_string(g_pGameData->m_TeamMembers.size()) +
                                 "个竹蜻蜓。";
        CMsgBoxMgr::PopSimpleComfirm(text.c_str(), AUTO_PT_LEADER, TYPE_TEAM, 0, 0, 4, 5);
      }
      return true;
    }
  }
  // The confirm boxes above answer with these two types, and only here does the request go out.
  if (code == static_cast<UINT>(AUTO_PT_LEADER) && (type == TYPE_SINGLE || type == TYPE_TEAM)) {
    Send(type == TYPE_TEAM ? 1 : 0);
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CPTLearderWnd::Draw() {
  CCtrlWindowSAuto::Draw();
  TextOut(kPtLeaderTextX, kPtLeaderTextY, "你想进行哪种传送方式？", kPtWhite, 0, 0, 0, 1);
}
