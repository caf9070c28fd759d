/*
 * Builds a column of buttons from one table and turns a click on one into a web page. The row
 * index ties it together: OnCreate stores the button of each row at that index, Msg finds the
 * clicked button's index, and RowLabel and RowLink read the table with it. Closing is passed to
 * the root window instead of being done here.
 */
#include "mainwnd/ServiceWnd.h"

#include "engine/core/AppState.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/ServiceLinks.h"
#include "platform/win32/Window.h"

namespace {

constexpr int kServiceCloseX = 167, kServiceCloseY = 13, kServiceCloseStyle = 1;
constexpr int kServiceButtonStyle = 252;
constexpr int kServiceButtonX = 25, kServiceButtonY = 64, kServiceButtonStep = 27;
constexpr int kServiceTitleCentre = 80, kServiceTitleY = 25;
constexpr int kServiceFont = 1;

// The rows: a fixed label (or the site's name, or the hotline) and the page
// they open; the suggestion row's mail is the suggestion page.
enum EServiceLabel { LABEL_FIXED, LABEL_SITE_NAME, LABEL_HOTLINE };
// The label kind decides how szLabel is used: as it stands, not at all for the site name, or as
// the prefix of the hotline number.
struct SServiceWndRow {
  const char* szLabel;
  EServiceLabel eLabel;
  int nPage;  // an EWebPage, or -1 for none
};
// Table order is the order on screen, from top to bottom.
const SServiceWndRow kServiceWndRows[CServiceWndQ::kRowCount] = {
    {"我要找密码", LABEL_FIXED, WEB_SUPPORT_PAGE},
    {"我要提问题", LABEL_FIXED, WEB_SUPPORT_PAGE},
    {"我要提建议", LABEL_FIXED, WEB_SUGGEST_PAGE},
    {"我要查询历史事件", LABEL_FIXED, WEB_SUPPORT_PAGE},
    {"", LABEL_SITE_NAME, WEB_SUPPORT_SITE},
    {"客服热线：", LABEL_HOTLINE, -1},
};

}  // namespace

std::string CServiceWndQ::RowLabel(int row) {
  if (row < 0 || row >= kRowCount) return std::string();
  const SServiceWndRow& r = kServiceWndRows[row];
  switch (r.eLabel) {
    case LABEL_SITE_NAME: return SupportSiteName();
    case LABEL_HOTLINE: return std::string(r.szLabel) + ServiceHotline();
    default: return r.szLabel;
  }
}

std::string CServiceWndQ::RowLink(int row) {
  // The test for a negative page comes before the cast, so -1 never reaches WebPageAddress as a
  // page.
  if (row < 0 || row >= kRowCount || kServiceWndRows[row].nPage < 0) return std::string();
  return WebPageAddress(static_cast<EWebPage>(kServiceWndRows[row].nPage));
}

bool CServiceWndQ::Create(CControl* parent, int page) {
  GUARD("CServiceWndQ::Create");
  // The base Create runs first because the size tested below is known only after it.
  const bool created = CCtrlWindowS::Create(parent, page);
  // Without a frame picture the window is a plain panel around its buttons.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  return created;
}

void CServiceWndQ::OnCreate() {
  GUARD("CServiceWndQ::OnCreate");
  SetCloseButton(kServiceCloseX, kServiceCloseY, kServiceCloseStyle);
  for (int row = 0; row < kRowCount; row++) {
    m_pButtons[row] = new CCtrlButtonS;
    AddControl(m_pButtons[row], -1);
    // Rows are 27 pixels apart, so row 0 is at y 64 and row 5 at 64 + 135 = 199.
    m_pButtons[row]->Create(this, kServiceButtonX, kServiceButtonY + kServiceButtonStep * row, kServiceButtonStyle, 1);
    m_pButtons[row]->SetText(RowLabel(row).c_str());
  }
}

void CServiceWndQ::OnDraw() {
  TextOutAlign(kServiceTitleCentre, kServiceTitleY, 0, "客服中心", 1, 0xFFFFFFFF, 0, 0, 0, kServiceFont);
}

bool CServiceWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CServiceWndQ::Msg");
  if (code == CN_CLICK) {
    for (int row = 0; row < kRowCount; row++) {
      // The sender is recognised by its address alone. An empty place in the array is skipped, so
      // a null sender cannot match it.
      if (!m_pButtons[row] || data != reinterpret_cast<intptr_t>(m_pButtons[row])) continue;
      const std::string link = RowLink(row);
      // The hotline row has no link: its click is still consumed, but the game is not minimised.
      if (!link.empty()) {
        // The game window is minimised first so that it does not cover the browser.
        ShowWindow(g_App.hWnd, SW_MINIMIZE);
        OpenWebAddress(link);
      }
      return true;
    }
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// The root gets the window's code with type 0, and nothing in this class is touched afterwards.
void CServiceWndQ::OnClickCloseButton() {
  if (g_pMainWnd) g_pMainWnd->Msg(WND_SERVICE, 0, 0);
}
