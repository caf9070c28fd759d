/*
 * Shows the day's events in a rich-text viewer and offers a link to the web site. OnCreate empties
 * the shared events document, attaches it to the viewer and then asks m_pInternet for a file whose
 * name comes from the server's date. The link's click comes back to Msg as kLinkCode, and closing
 * goes through the main window.
 */
#include "mainwnd/EventsBoardWnd.h"

#include <cstdio>

#include "engine/core/AppState.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/Internet.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "gui/PlainPanel.h"
#include "gui/RichTextViewer.h"
#include "gui/TextContext.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/ServiceLinks.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "engine/game/RootWindow.h"

namespace {

constexpr DWORD kBoardTextColor = 0xFFFFFFFF;
constexpr int kBoardFont = 1;
constexpr int kBoardCloseX = 484, kBoardCloseY = 7, kBoardCloseStyle = 1;
constexpr int kBoardViewerX = 24, kBoardViewerY = 66, kBoardViewerWidth = 472, kBoardViewerHeight = 230;
constexpr int kBoardLinkX = 246, kBoardLinkY = 316;
constexpr int kBoardBackPicture = 4454;
constexpr int kBoardTitleCentre = 98, kBoardTitleY = 18;
constexpr int kColumnLineX = 28, kColumnLineY = 42;
constexpr char kDailyFilePath[] = "new/huodong/%04d%02d%02d.txt";

// The heading line's column titles at their byte columns.
struct SBoardColumn {
  int nColumn;
  const char* szTitle;
};
const SBoardColumn kBoardColumns[] = {{2, "活动时间"}, {16, "活动名称"}, {38, "活动地点"}};

}  // namespace

CEventsBoardWnd::CEventsBoardWnd() : m_pInternet(new CInternet(g_App.hWnd)), m_strLink(WebPageAddress(WEB_SITE)) {}

CEventsBoardWnd::~CEventsBoardWnd() {
  // The document belongs to g_pGlobalData, not to this window, so the viewer lets go of it before
  // the window is torn down.
  if (m_pViewer) m_pViewer->SetDoc(nullptr);
  delete m_pInternet;
}

std::string CEventsBoardWnd::DailyFileAddress(DWORD serverTime) {
  SYSTEMTIME day{};
  // An empty address means there is no day to ask for, either because the time is 0 or because it
  // cannot be converted; OnCreate then skips the fetch.
  if (!serverTime || !platform::LocalTimeOf(serverTime, day)) return std::string();
  char path[64];
  // Month and day are padded to two digits, so month 3 and day 5 end the name in 0305.
  std::snprintf(path, sizeof path, kDailyFilePath, day.wYear, day.wMonth, day.wDay);
  return WebPageAddress(WEB_EVENTS_SERVER) + path;
}

std::string CEventsBoardWnd::ColumnLine() {
  std::string line;
  for (const SBoardColumn& c : kBoardColumns) {
    // Pads with spaces up to the title's column, counted in bytes. Because resize also shortens,
    // the columns must ascend and each title must end before the next one starts, or its tail
    // would be cut off.
    line.resize(static_cast<size_t>(c.nColumn), ' ');
    line += c.szTitle;
  }
  return line;
}

bool CEventsBoardWnd::Create(CControl* parent, int page) {
  GUARD("CEventsBoardWnd::Create");
  const bool created = CCtrlWindowS::Create(parent, page);
  // Without a frame picture the window is a plain panel of its layout's size.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  // Opened at the screen's corner, where the HUD's buttons stand over a
  // window this wide on a small screen, it moves the least way clear of them.
  MoveClearOfHudWhenUnplaced(*this, EHudMove::kAnyWay);
  return created;
}

void CEventsBoardWnd::OnCreate() {
  GUARD("CEventsBoardWnd::OnCreate");
  SetCloseButton(kBoardCloseX, kBoardCloseY, kBoardCloseStyle);
  m_pViewer = new CRichTextViewer;
  AddControl(m_pViewer, -1);
  m_pViewer->Create(this, kBoardViewerX, kBoardViewerY, kBoardViewerWidth, kBoardViewerHeight, CS_NOBACK, 0, nullptr);
  if (g_pGlobalData) {
    // Cleared before it is shown, so that lines from an earlier opening do not stand in for
    // today's when no fetch is made.
    g_pGlobalData->m_Board.Clear();
    m_pViewer->SetDoc(&g_pGlobalData->m_Board);
  }
  // Without a character there is no server time; the 0 leads to an empty address and an empty
  // board.
  const DWORD serverTime = g_pCharacter ? g_pCharacter->m_SelfHelper.GetServerTime() : 0;
  m_strFetched = DailyFileAddress(serverTime);
  if (!m_strFetched.empty() && m_pInternet) m_pInternet->InternetGet(m_strFetched.c_str(), kEventsKind);
  const SLinkCommand command{kLinkCode, 0, 0};
  // The address serves as both the link's text and its target, and Msg opens the same string.
  AddLinkedText(m_strLink.c_str(), kBoardLinkX, kBoardLinkY, m_strLink.c_str(), command, nullptr);
}

void CEventsBoardWnd::OnDraw() {
  GUARD("CEventsBoardWnd::OnDraw");
  // The back picture goes first because the title and the column line are drawn over it.
  DrawTexById(0, 0, kBoardBackPicture, kInterfacePack, 0xFFFFFFFF);
  TextOutAlign(kBoardTitleCentre, kBoardTitleY, 0, "今日活动", 1, kBoardTextColor, 0, 0, 0, kBoardFont);
  TextOut(kColumnLineX, kColumnLineY, ColumnLine().c_str(), kBoardTextColor, 0, 0, 0, kBoardFont);
}

bool CEventsBoardWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CEventsBoardWnd::Msg");
  if (code == kLinkCode) {
    OpenWebAddress(m_strLink);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CEventsBoardWnd::OnClickCloseButton() {
  // The window does not close itself; the main window gets its code with type 0.
  if (g_pMainWnd) g_pMainWnd->Msg(WND_EVENTS_BOARD, 0, 0);
}
