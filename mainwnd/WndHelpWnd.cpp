#include "mainwnd/WndHelpWnd.h"

#include "data/WindowHelpMgr.h"
#include "engine/core/ExceptionLog.h"
#include "gui/RichTextViewer.h"
#include "gui/TextContext.h"
#include "mainwnd/MainWnd.h"

namespace {

// The help text is one rich-text message of 12-pixel text, black (palette
// index 0) on the pop-up's light background.
constexpr int kHelpTextKind = 12;
constexpr int kHelpTextColor = 0;
constexpr int kHelpFontMode = 1;
constexpr int kHelpViewerX = 10, kHelpViewerY = 20;
constexpr int kHelpButtonY = 0;  // where the automatically managed windows put their help button

}  // namespace

CWndHelpWnd::CWndHelpWnd() {
  m_nFirstPiecePic = kFirstFramePicture;
  SetStyleEx(STYLEEX_FRAME);
}

CWndHelpWnd::~CWndHelpWnd() {
  // The viewer goes with the other children; the document is this window's.
  if (m_pViewer) m_pViewer->SetDoc(nullptr);
  delete m_pDoc;
}

void CWndHelpWnd::OnCreate() {
  GUARD("CWndHelpWnd::OnCreate");
  SetBack(kBackColor, nullptr);
  delete m_pDoc;
  m_pDoc = new CTextContext;
  const CXmlWndHelp* help = m_pTarget ? g_WindowHelpMgr.FindHelp(m_pTarget->GetDTIName()) : nullptr;
  if (help) {
    m_pDoc->PushMsg(kHelpTextKind, help->GetText(), kHelpTextColor, 0, nullptr, -1, kHelpFontMode, 0);
    m_nHelpWidth = help->m_nWidth ? help->m_nWidth : kDefaultWidth;
    m_nHelpHeight = help->m_nHeight ? help->m_nHeight : m_pTarget->m_nHeight;
    ReSize(m_nHelpWidth, m_nHelpHeight);
    m_rcViewer = {kHelpViewerX, kHelpViewerY, m_nHelpWidth - kHelpViewerX, m_nHelpHeight - kHelpViewerY};
    m_pViewer = new CRichTextViewer;
    AddControl(m_pViewer, -1);
    m_pViewer->Create(this, kHelpViewerX, kHelpViewerY, m_nHelpWidth - 2 * kHelpViewerX,
                      m_nHelpHeight - 2 * kHelpViewerY, CS_NOBACK, 0, nullptr);
    m_pViewer->SetDoc(m_pDoc);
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
