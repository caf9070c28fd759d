/*
 * Shows the player's missions page by page, with a second window for the details of one.
 * QueryMissionList draws the current page from the cached list and asks the server for records it
 * lacks; ReceiveMission adds each answer and counts down m_nExpected, and the buttons stay
 * disabled until the count ends or an end mark comes. Abandoning runs in steps: the detail window
 * asks for confirmation, the list sends the request, the result word is stored and reported, and a
 * fresh copy of the record shows whether the mission is gone. m_bRefreshing marks that last step.
 */
#include "help/MissionWnd.h"

#include <algorithm>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/PlainPanel.h"
#include "gui/RichTextViewer.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "engine/gfx/Graphic.h"
#include "world/Character.h"

namespace {

constexpr int kCloseX = 199, kCloseY = 14, kCloseStyle = 1;
constexpr int kKindsX = 21, kKindsY = 51, kKindsPicture = 302, kKindsSpacing = 29;
const char* const kKindTips[CMissionMgr::kListCount] = {"显示任务列表",     "显示职业任务列表", "显示宠物任务列表",
                                                         "显示婚姻任务列表", "显示旅团任务列表", "显示社区任务列表",
                                                         "显示其他任务列表"};
struct SPlacedButton {
  int x, y, picture;
};
const SPlacedButton kHeads[] = {{23, 105, 309}, {83, 105, 310}, {168, 105, 311}};
const SPlacedButton kPrev{24, 366, 312}, kTrace{86, 366, 314}, kNext{160, 366, 313};
constexpr int kLevelX = 25, kMissionNameX = 57, kStatusX = 164;
constexpr int kLevelPicture = 315, kNamePicture = 316, kStatusPicture = 317;
constexpr int kQuestStatusBit = 12;
constexpr int kAbandonChatChannel = 12;
constexpr DWORD kAbandonChatColour = 223;
constexpr WORD kAbandonConfirm = 3078, kMissionRecord = 3077;
constexpr int kDetailWidth = CMissionWndQPlus::kWidth, kDetailGap = 188;
// The window's tip over the kind choice.
constexpr RECT kKindTipArea = {21, 16, 149, 44};

const char kDone[] = "已完成";
const char kDeleted[] = "已删除";
const char kHolyFlameTask[] = "圣火令任务";
const char kHonourTask[] = "荣誉任务";

std::string g_strMissionResult;

}  // namespace

void NoteMissionResult(const BYTE* message, int length) {
  // Body bytes 8 to 11 of a message with a 12-byte header.
  constexpr int kResultAt = MsgHeader::kSize + 8, kResultSize = 4;
  // Cleared first, so a short message leaves no word from an earlier result. The message needs at
  // least 12 + 8 + 4 = 24 bytes, and a word under four bytes ends at its zero.
  g_strMissionResult.clear();
  if (!message || length < kResultAt + kResultSize) return;
  const char* word = reinterpret_cast<const char*>(message) + kResultAt;
  g_strMissionResult.assign(word, strnlen(word, kResultSize));
}

const std::string& MissionResult() { return g_strMissionResult; }

// ---- the list -----------------------------------------------------------------------------

int& CMissionWndQ::ListKind() {
  // Static, so the chosen list is the same at the next opening.
  static int kind = 0;
  return kind;
}

CMissionWndQ::CMissionWndQ() {
  if (g_pCharacter) {
    m_pMissions = &g_pCharacter->m_MissionMgr;
    // Cached records are dropped at each opening, so OnCreate's query fetches them anew.
    m_pMissions->ClearMission(CMissionMgr::kAllLists);
  }
}

bool CMissionWndQ::Create(CControl* parent, int flag) {
  GUARD("CMissionWndQ::Create");
  const bool created = CCtrlWindowS::Create(parent, flag);
  MakePlainPanel(*this, kWidth, kHeight);
  return created;
}

void CMissionWndQ::OnCreate() {
  GUARD("CMissionWndQ::OnCreate");
  SetCloseButton(kCloseX, kCloseY, kCloseStyle);
  ListKind() = std::clamp(ListKind(), 0, CMissionMgr::kListCount - 1);
  m_pKinds = new CCtrlRadioGroup;
  AddControl(m_pKinds, -1);
  m_pKinds->Create(this, kKindsX, kKindsY, kKindsPicture, CMissionMgr::kListCount, ListKind(), kKindsSpacing, 0);
  for (int i = 0; i < CMissionMgr::kListCount; i++) {
    m_pKinds->SetRadioByttonType(kKindsPicture + i, i);
    m_pKinds->SetRadioTips(kKindTips[i], i);
  }
  for (const SPlacedButton& head : kHeads) {
    // Headings only: their pointers are not kept, so Msg matches no click to them.
    CCtrlButtonS* button = nullptr;
    CreateButton(head.x, head.y, &button, head.picture, 1, 1, nullptr);
  }
  CreateButton(kPrev.x, kPrev.y, &m_pPrev, kPrev.picture, 1, 1, nullptr);
  CreateButton(kTrace.x, kTrace.y, &m_pTrace, kTrace.picture, 1, 1, nullptr);
  CreateButton(kNext.x, kNext.y, &m_pNext, kNext.picture, 1, 1, nullptr);
  for (int line = 0; line < kLines; line++) {
    const int y = kLineY + kLineStep * line;
    CreateButton(kLevelX, y, &m_pLevel[line], kLevelPicture, 1, 1, nullptr);
    CreateButton(kMissionNameX, y, &m_pName[line], kNamePicture, 1, 1, nullptr);
    CreateButton(kStatusX, y, &m_pStatus[line], kStatusPicture, 1, 1, nullptr);
  }
  // The current list must be set before the query, which returns at once without one. With no
  // character there is no list, and the lines stay empty.
  if (m_pMissions) m_pCurrentList = &m_pMissions->List(ListKind());
  QueryMissionList(1, 0, kLines);
  if (g_pGameControl) g_pGameControl->SEND_Player_StatusEx(kQuestStatusBit);
}

void CMissionWndQ::ProcessParameter(intptr_t parameter) {
  // Turns on the arrow tip that Draw shows until a line is clicked.
  if (parameter == kHintParameter) m_bHint = true;
}

bool CMissionWndQ::CanRequest() const {
  // Unsigned tick subtraction stays right when the counter wraps.
  return m_nExpected == 0 || GetTickCount() - m_dwRequestTick > kRequestWaitMs;
}

// Outside a refresh the arguments are replaced: the page is drawn from the cache and only the gap
// is requested. Supposing 8 lines a page, page 1 with 11 records draws 3 and asks for 5 after the
// last known id. During a refresh the page is left alone and the arguments are sent as given.
void CMissionWndQ::QueryMissionList(int ask, int lastId, int count) {
  GUARD("CMissionWndQ::QueryMissionList");
  if (!m_pCurrentList) return;
  CMissionMgr::SList& list = *m_pCurrentList;
  if (!m_bRefreshing) {
    for (int line = 0; line < kLines; line++) SetLineBTText_Color(line, 0, "", "", kGuideColour);
    m_nFilledLines = 0;
    const int first = kLines * list.page;
    const int size = static_cast<int>(list.records.size());
    // A page that starts past the last record counts as full, so it is drawn empty and nothing is
    // asked.
    const int shown = size < first ? kLines : std::min(size - first, kLines);
    for (int i = 0; i < shown && first + i < size; i++) {
      AddSingleInfo(i, list.records[first + i]);
      m_nFilledLines++;
    }
    if (shown == kLines || list.complete) {
      EnableAllBT(true, m_nFilledLines);
      return;
    }
    m_nSelectedLine = -1;
    ask = 1;
    lastId = list.records.empty() ? 0 : list.records.back().m_wId;
    count = kLines - shown;
  }
  m_nExpected = count;
  m_dwRequestTick = GetTickCount();
  // Locked until ReceiveMission has the records or the end mark; clicks meanwhile would move the
  // page under the incoming lines.
  EnableAllBT(false, 0);
  if (g_pGameControl) {
    g_pGameControl->SEND_Querry_Mission_List(static_cast<WORD>(lastId), static_cast<WORD>(count),
                                             static_cast<BYTE>(ask), CMissionMgr::ListName(ListKind()));
  }
}

void CMissionWndQ::AddSingleInfo(int line, const CMissionData& record) {
  BYTE colour = kPlainColour;
  // Done wins over the guide colour, so a finished mission with a guide text still looks done.
  if (record.m_strStatus == kDone) {
    colour = kDoneColour;
  } else if (!record.m_strGuide.empty()) {
    colour = kGuideColour;
  }
  SetLineBTText_Color(line, record.m_wLevel, record.m_strName.c_str(), record.m_strStatus.c_str(), colour);
}

void CMissionWndQ::SetLineBTText_Color(int line, int level, const char* name, const char* status, BYTE colour) {
  if (line < 0 || line >= kLines || !m_pLevel[line]) return;
  // Kept in a local because cells holds only a pointer to its characters. Level 0 gives an empty
  // cell, and an empty cell gets no tip.
  const std::string levelText = level ? std::to_string(level) : "";
  const struct {
    CCtrlButtonS* button;
    const char* text;
    const char* tip;
  } cells[] = {{m_pLevel[line], levelText.c_str(), "显示任务等级"},
               {m_pName[line], name ? name : "", "点击查询任务信息，点击任务引导员可自动寻路"},
               {m_pStatus[line], status ? status : "", "显示任务状态"}};
  for (const auto& cell : cells) {
    cell.button->SetText(cell.text);
    cell.button->SetTips(*cell.text ? cell.tip : "");
    cell.button->SetColorIndex(colour);
  }
}

void CMissionWndQ::SetLineBTEnable(int line, bool enabled) {
  if (line < 0 || line >= kLines) return;
  for (CCtrlButtonS* button : {m_pLevel[line], m_pName[line], m_pStatus[line]}) {
    if (button) button->SetEnable(enabled ? 1 : 0);
  }
}

void CMissionWndQ::EnableAllBT(bool enabled, int count) {
  const BYTE on = enabled ? 1 : 0;
  for (CControl* control : {static_cast<CControl*>(m_pKinds), static_cast<CControl*>(m_pPrev),
                            static_cast<CControl*>(m_pTrace), static_cast<CControl*>(m_pNext)}) {
    if (control) control->SetEnable(on);
  }
  for (int line = 0; line < kLines; line++) {
    // A line can be clicked only if it is filled and its record has a guide text, which is what
    // the detail window shows.
    const CMissionData* record = enabled && line < std::min(count, kLines) ? RecordOfLine(line) : nullptr;
    SetLineBTEnable(line, record && !record->m_strGuide.empty());
  }
}

BYTE CMissionWndQ::SetTaskDetailDemand(const CMissionData& record) {
  // The order matters: an abandonable mission gets the stop link even if its name matches one
  // below.
  if (record.m_wAbandonable) return CMissionWndQPlus::DEMAND_ABANDON;
  if (record.m_strName == kHolyFlameTask) return CMissionWndQPlus::DEMAND_MONSTERS;
  if (record.m_strName == kHonourTask) return CMissionWndQPlus::DEMAND_LEVEL_PAGE;
  return CMissionWndQPlus::DEMAND_NONE;
}

CMissionData* CMissionWndQ::RecordOfLine(int line) {
  if (!m_pCurrentList || line < 0 || line >= kLines) return nullptr;
  const size_t index = static_cast<size_t>(kLines * m_pCurrentList->page + line);
  return index < m_pCurrentList->records.size() ? &m_pCurrentList->records[index] : nullptr;
}

int CMissionWndQ::LineOf(const CControl* control) const {
  for (int line = 0; line < kLines; line++) {
    // The null test keeps a message without a sender from matching a button that was not created.
    if (control && (control == m_pLevel[line] || control == m_pName[line] || control == m_pStatus[line])) return line;
  }
  return -1;
}

void CMissionWndQ::Deselect() {
  m_nSelectedLine = -1;
  PostWnd(WND_MISSION_PLUS, 0, 0);
}

void CMissionWndQ::ReceiveMission(const BYTE* message, int length) {
  GUARD("CMissionWndQ::ReceiveMission");
  MsgHeader head;
  if (!m_pCurrentList || !m_pMissions || !ReadMsgHeader(message, length, head)) return;
  CMissionData record;
  // A zero param2 marks the end of the list rather than a record.
  const bool carries = head.param2 != 0;
  if (carries) record.AnalyseAndInit(message, length);
  // While an abandon's check runs, the record answers that and is not added to the page.
  if (carries && m_bRefreshing) {
    Refreshed(record);
    return;
  }
  if (carries) {
    AddSingleInfo(m_nFilledLines, record);
    m_nFilledLines++;
    // Only awaited records are stored, in the list of their own kind; the last one awaited unlocks
    // the buttons.
    if (m_nExpected > 0) {
      m_pMissions->List(CMissionMgr::ListOfKind(record.m_wKind)).records.push_back(record);
      if (--m_nExpected == 0) EnableAllBT(true, m_nFilledLines);
    }
    return;
  }
  // The end mark closes the list even while an abandon's fresh copy is
  // awaited; only a record answers that.
  m_pCurrentList->complete = 1;
  m_nExpected = 0;
  if (!m_bRefreshing) EnableAllBT(true, m_nFilledLines);
}

// The fresh copy of the mission an abandon asked about: the same id replaces
// the record, another marks it deleted.
void CMissionWndQ::Refreshed(const CMissionData& record) {
  if (m_nSelectedLine < 0 || m_nSelectedLine >= kLines) return;
  m_bRefreshing = false;
  if (m_nExpected > 0) m_nExpected--;
  std::vector<CMissionData>& records = m_pCurrentList->records;
  if (!records.empty()) {
    // Clamped to the last record so that the index is valid even if the list ends before the
    // selected line.
    const size_t index = std::min(static_cast<size_t>(kLines * m_pCurrentList->page + m_nSelectedLine), records.size() - 1);
    CMissionData& kept = records[index];
    if (record.m_wId == kept.m_wId) {
      kept = record;
      AddSingleInfo(m_nSelectedLine, kept);
    } else {
      kept.SetStatus(kDeleted);
      // Without a guide text EnableAllBT leaves the line disabled, so a deleted mission cannot be
      // opened again.
      kept.m_strGuide.clear();
      SetLineBTText_Color(m_nSelectedLine, kept.m_wLevel, kept.m_strName.c_str(), kDeleted, kPlainColour);
    }
  }
  // Deselect comes last because the selected line was needed above to find the record.
  Deselect();
  EnableAllBT(true, m_nFilledLines);
}

void CMissionWndQ::OnAbandonResult() {
  CMissionData* record = RecordOfLine(m_nSelectedLine);
  if (!record) return;
  // Set before the query, which then skips the page drawing and sends its arguments unchanged.
  m_bRefreshing = true;
  const std::string& word = MissionResult();
  std::string line;
  if (word == "成功") {
    line = "删除“" + record->m_strName + "”任务成功";
  } else if (word == "失败") {
    line = "删除“" + record->m_strName + "”任务失败";
  } else {
    line = "您尝试删除“" + record->m_strName + "”的任务";
  }
  if (g_pGlobalData) g_pGlobalData->m_TalkMgr.PushLineMsg(kAbandonChatChannel, line.c_str(), kAbandonChatColour);
  // For id 57 this asks for one record after 56. If 57 comes back the mission still exists;
  // another id tells Refreshed that it is gone.
  QueryMissionList(1, record->m_wId - 1, 1);
}

void CMissionWndQ::OnLineClick(int line) {
  if (line == m_nSelectedLine) {
    Deselect();
    return;
  }
  m_bHint = false;
  m_nSelectedLine = line;
  const CMissionData* record = RecordOfLine(line);
  if (!record) return;
  if (record->m_strGuide.empty()) {
    PostWnd(WND_MISSION_PLUS, 0, 0);
    return;
  }
  const int screenWidth = m_pParent ? m_pParent->m_nWidth : 0;
  // To the right if the detail fits there, else to the left.
  const int x = m_nX < screenWidth - kDetailWidth - m_nWidth ? m_nX + m_nWidth : m_nX - kDetailGap;
  const int y = m_nY + kLineY + kLineStep * line;
  // The demand byte goes first and may be 0, so it is assigned by count. The string is a member
  // because the message carries only a pointer to its text, which a local would leave dangling
  // once this returns.
  m_strDetail.assign(1, static_cast<char>(SetTaskDetailDemand(*record)));
  m_strDetail += record->m_strGuide;
  // x 300 and y 200 pack to 0x00C8012C, with y in the high half.
  const intptr_t place = static_cast<intptr_t>((static_cast<uint32_t>(y & 0xFFFF) << 16) | static_cast<uint32_t>(x & 0xFFFF));
  PostWnd(WND_MISSION_PLUS, place, reinterpret_cast<intptr_t>(m_strDetail.c_str()));
}

bool CMissionWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMissionWndQ::Msg");
  if (code == kMissionRecord) {
    if (type && data > 0) ReceiveMission(reinterpret_cast<const BYTE*>(type), static_cast<int>(data));
    return true;
  }
  // The confirmation asked for by the detail window: the request goes out for the selected line,
  // and the buttons are locked for the answer.
  if (code == kAbandonConfirm) {
    const CMissionData* record = RecordOfLine(m_nSelectedLine);
    if (!record || !g_pGameControl) return false;
    EnableAllBT(false, 0);
    m_nExpected = 1;
    m_dwRequestTick = GetTickCount();
    const std::string body = CMissionMgr::ListName(CMissionMgr::ListOfKind(record->m_wKind)) + std::to_string(record->m_wId);
    g_pGameControl->SEND_Query_Mission(record->m_wParam, record->m_wId, true, body.c_str());
    return false;  // the code is offered to the other windows as well
  }
  if (code == MW_MISSION_INFO) {
    // The word read there is the one NoteMissionResult stored last, so that must run first.
    if (type == 1) OnAbandonResult();
    return true;
  }
  if (code != CN_CLICK) return CCtrlWindowS::Msg(code, type, data);
  const auto* from = reinterpret_cast<const CControl*>(data);
  if (from == m_pKinds && m_pMissions) {
    if (type == ListKind() || type < 0 || type >= CMissionMgr::kListCount) return true;
    ListKind() = static_cast<int>(type);
    m_pCurrentList = &m_pMissions->List(ListKind());
    Deselect();
    QueryMissionList(1, 0, kLines);
    return true;
  }
  if (!m_pCurrentList) return CCtrlWindowS::Msg(code, type, data);
  CMissionMgr::SList& list = *m_pCurrentList;
  if (from && from == m_pPrev) {
    if (list.page <= 0) return true;
    list.page--;
    Deselect();
    QueryMissionList(0, 0, kLines);
    return true;
  }
  if (from && from == m_pNext) {
    // Next is refused only when the list is known to be complete and this page is not full;
    // otherwise the query asks for what the new page lacks.
    if (list.complete && static_cast<int>(list.records.size()) < kLines * list.page + kLines) return true;
    list.page++;
    Deselect();
    QueryMissionList(1, 0, kLines);
    return true;
  }
  if (from && from == m_pTrace) {
    PostWnd(AUTO_TASK_TRACE, 1, 0);
    PostWnd(AUTO_ACTIVITY_TRACE, 1, 0);
    return true;
  }
  if (const int line = LineOf(from); line >= 0) {
    OnLineClick(line);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CMissionWndQ::Draw() {
  CCtrlWindowS::Draw();
  if (!m_bVisible) return;
  if (m_bHint && m_pName[0]) {
    // The tip's panel stands above the first name and its arrow points down at it.
    const CControl& name = *m_pName[0];
    DrawArrowTips("点击此处查询任务信息！", 0, name.m_nScreenX + name.m_nWidth / 2, name.m_nScreenY);
  }
  const int mx = m_nMouseX, my = m_nMouseY;
  if (m_bPointerInside && mx >= kKindTipArea.left && mx <= kKindTipArea.right && my >= kKindTipArea.top &&
      my <= kKindTipArea.bottom) {
    SetTips("随着等级的提高还会有更多的任务哦！");
  }
}

bool CMissionWndQ::OnMouseMove(int x, int y) {
  m_nMouseX = x;
  m_nMouseY = y;
  return CCtrlWindowS::OnMouseMove(x, y);
}

void CMissionWndQ::OnClickCloseButton() { PostWnd(WND_MISSION, 0, 0); }

// ---- the detail ---------------------------------------------------------------------------

namespace {

constexpr int kViewerX = 2, kViewerY = 10, kViewerWidth = 188, kViewerHeight = 96;
constexpr RECT kLinkArea = {100, 106, 162, 118};
constexpr DWORD kFrameColour = 0x80150800;
constexpr DWORD kLinkNormal = 0xFF00FF00, kLinkHover = 0xFF00FFFF, kLinkPressed = 0xFF526BA5;
constexpr int kDetailFontSize = 12, kDetailColour = 251;
constexpr int kHelpOpen = 1, kHelpGoLink = 3, kHelpLocalLink = 5;
constexpr int kUpperLevelPage = 50, kMiddleLevelPage = 30;

}  // namespace

CMissionWndQPlus::~CMissionWndQPlus() {
  // The viewer points at m_Context, a member destroyed before the base class part of the window.
  // It is detached here so that it cannot reach a dead document.
  if (m_pViewer) m_pViewer->SetDoc(nullptr);
}

bool CMissionWndQPlus::Create(CControl* parent, int flag) {
  const bool created = CCtrlWindowS::Create(parent, flag);
  MakePlainPanel(*this, kWidth, kHeight);
  return created;
}

void CMissionWndQPlus::OnCreate() {
  m_pViewer = new CRichTextViewer;
  AddControl(m_pViewer, -1);
  m_pViewer->Create(this, kViewerX, kViewerY, kViewerWidth, kViewerHeight, CS_NOBACK, 0, nullptr);
  m_pViewer->SetDoc(&m_Context);
}

bool CMissionWndQPlus::OnLink(int x, int y) {
  return x >= kLinkArea.left && x <= kLinkArea.right && y >= kLinkArea.top && y <= kLinkArea.bottom;
}

// Takes the string OnLineClick built: a demand byte that picks the link, then the guide text up to
// its zero. Null leaves everything as it was.
void CMissionWndQPlus::SetEditText(const char* data) {
  if (!data) return;
  m_byDemand = static_cast<BYTE>(data[0]);
  switch (m_byDemand) {
    case DEMAND_NONE: m_strLink.clear(); break;
    case DEMAND_ABANDON: m_strLink = "<停止任务>"; break;
    case DEMAND_MONSTERS:
    case DEMAND_LEVEL_PAGE: m_strLink = "<怪物信息>"; break;
    default: break;
  }
  // The demand byte is often 0 (a mission without a link): the text follows it all the same.
  m_Context.Clear();
  if (data[1]) m_Context.PushMsg(kDetailFontSize, data + 1, kDetailColour, 0, nullptr, -1, 0, 0);
  if (m_pViewer) m_pViewer->SetDoc(&m_Context);
}

void CMissionWndQPlus::OnDraw() {
  if (g_pGraphic) {
    g_pGraphic->DrawRect(kFrameColour, m_nScreenX, m_nScreenY, m_nScreenX + m_nWidth, m_nScreenY + m_nHeight, 1);
  }
  if (m_byDemand == DEMAND_NONE) return;
  const bool over = m_bPointerInside && OnLink(m_nMouseX, m_nMouseY);
  const DWORD colour = !over ? kLinkNormal : m_bPressed ? kLinkPressed : kLinkHover;
  TextOut(kLinkX, kLinkY, m_strLink.c_str(), colour, 0, 0, 0, 1);
}

bool CMissionWndQPlus::OnMouseMove(int x, int y) {
  m_nMouseX = x;
  m_nMouseY = y;
  return CCtrlWindowS::OnMouseMove(x, y);
}

bool CMissionWndQPlus::OnLeftButtonDown(int x, int y) {
  m_nMouseX = x;
  m_nMouseY = y;
  m_bPressed = true;
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

void CMissionWndQPlus::OpenHelpPage(const char* page) {
  // The viewer must be open before it can take the link, and the page name must be in the shared
  // buffer before the second post, since CHelpWndQ::Msg reads it from there.
  PostWnd(WND_HELP, kHelpOpen, 0);
  if (g_pShareText && g_nShareTextSize > 0) {
    strncpy(g_pShareText, page, static_cast<size_t>(g_nShareTextSize) - 1);
    // strncpy adds no zero when the name fills the buffer, so it is set here.
    g_pShareText[g_nShareTextSize - 1] = '\0';
    PostWnd(WND_HELP, kHelpGoLink, kHelpLocalLink);
  }
}

bool CMissionWndQPlus::OnLeftButtonUp(int x, int y) {
  const bool wasPressed = m_bPressed;
  m_bPressed = false;
  // Both the press and the release count: a button pressed outside this window and released over
  // the link does nothing.
  if (wasPressed && OnLink(x, y)) {
    switch (m_byDemand) {
      case DEMAND_ABANDON:
        // kAbandonConfirm is the code CMissionWndQ::Msg waits for before it sends the request.
        CMsgBoxMgr::PopSimpleComfirm("确定要删除当前任务吗？", kAbandonConfirm, 0, 0, 0, 4, 5);
        return true;
      case DEMAND_MONSTERS:
        OpenHelpPage("help/taskmon.txt");
        return true;
      case DEMAND_LEVEL_PAGE: {
        // Without a character the level counts as 0, which opens the lowest page.
        const int level = g_pCharacter ? g_pCharacter->GetLevel() : 0;
        OpenHelpPage(level >= kUpperLevelPage ? "help/41-60.txt" : level >= kMiddleLevelPage ? "help/21-40.txt" : "help/1-20.txt");
        return true;
      }
      default:
        break;
    }
  }
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

bool CMissionWndQPlus::SetFocus() {
  // The focus is passed on at once to the root frame, so the detail does not keep it; without a
  // frame the result is false.
  CCtrlWindowS::SetFocus();
  return RootFrame() ? RootFrame()->SetFocus() : false;
}
