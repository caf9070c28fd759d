#include "mainwnd/WndHelpWnd.h"

#include <string>
#include <vector>

#include "data/WindowHelpMgr.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "gui/TextContext.h"
#include "mainwnd/MainWnd.h"

namespace {

constexpr int kTextFont = 1;  // 12-pixel text
constexpr int kLineHeight = 14;
constexpr DWORD kTextColor = 0xFF000000;
constexpr int kViewerX = 10, kViewerY = 20;
constexpr int kHelpButtonY = 0;  // where the automatically managed windows put their help button

// Shows the paragraphs of a text document line by line at 12 pixels, broken
// at the viewer's width and cut at its height. It stands where the rich-text
// viewer shows the document once that viewer is part of the tree.
class CHelpTextView : public CControl {
 public:
  explicit CHelpTextView(const CTextContext* doc) : m_pDoc(doc) {}
  void OnDraw() override {
    if (!m_pDoc) return;
    int y = 0;
    for (const std::string& paragraph : m_pDoc->Paragraphs()) {
      std::vector<std::string> lines;
      ParseStringToMultiLine(paragraph.c_str(), m_nWidth, kTextFont, lines);
      for (const std::string& line : lines) {
        if (y + kLineHeight > m_nHeight) return;
        TextOut(0, y, line.c_str(), kTextColor, 0, 0, 0, kTextFont);
        y += kLineHeight;
      }
    }
  }

 private:
  const CTextContext* m_pDoc;
};

}  // namespace

CWndHelpWnd::CWndHelpWnd() {
  m_nFirstPiecePic = kFirstFramePicture;
  SetStyleEx(STYLEEX_FRAME);
}

CWndHelpWnd::~CWndHelpWnd() {
  // The viewer goes with the other children; the document is this window's.
  delete m_pDoc;
}

void CWndHelpWnd::OnCreate() {
  GUARD("CWndHelpWnd::OnCreate");
  SetBack(kBackColor, nullptr);
  delete m_pDoc;
  m_pDoc = new CTextContext;
  const CXmlWndHelp* help = m_pTarget ? g_WindowHelpMgr.FindHelp(m_pTarget->GetDTIName()) : nullptr;
  if (help) {
    m_pDoc->PushMsg(GbkFontSize(kTextFont), help->GetText(), static_cast<int>(kTextColor), 0, nullptr, -1, 0, 0);
    m_nHelpWidth = help->m_nWidth ? help->m_nWidth : kDefaultWidth;
    m_nHelpHeight = help->m_nHeight ? help->m_nHeight : m_pTarget->m_nHeight;
    ReSize(m_nHelpWidth, m_nHelpHeight);
    m_rcViewer = {kViewerX, kViewerY, m_nHelpWidth - kViewerX, m_nHelpHeight - kViewerY};
    m_pViewer = new CHelpTextView(m_pDoc);
    AddControl(m_pViewer, -1);
    m_pViewer->Create(this, kViewerX, kViewerY, m_nHelpWidth - 2 * kViewerX, m_nHelpHeight - 2 * kViewerY, CS_NOBACK,
                      0, nullptr);
  }
  SetCloseButton(0, kHelpButtonY, kCloseButtonLook);
}

bool CWndHelpWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CWndHelpWnd::Msg");
  if (code == CN_CLICK && m_pCloseButton && data == reinterpret_cast<intptr_t>(m_pCloseButton)) {
    if (g_pMainWnd) g_pMainWnd->Msg(WND_WINDOW_HELP, 0, reinterpret_cast<intptr_t>(this));
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}
