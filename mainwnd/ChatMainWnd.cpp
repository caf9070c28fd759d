// The root of the chat side window.
#include "controls/CtrlTip.h"
#include "engine/core/AppState.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "mainwnd/ExtraMsgWnd.h"
#include "mainwnd/MainWnd.h"

namespace {

constexpr int kChatTexSet = 1;  // the side window's texture set
constexpr int kControlTipKind = -1;

CTexture* ChatPicture(int index) {
  return g_pTexManage ? g_pTexManage->GetTexImm(kChatTexSet, kInterfacePack, index, 0) : nullptr;
}

}  // namespace

CChatMainWnd::CChatMainWnd() { g_pChatRoot = this; }

CChatMainWnd::~CChatMainWnd() {
  GuardedCall("CChatMainWnd::~CChatMainWnd", __LINE__, [this] {
    // The tip is not among the controls, so it is deleted by hand. The message window was handed
    // over with AddControl, so its pointer is only cleared.
    delete m_pTip;
    m_pTip = nullptr;
    m_pFocus = nullptr;
    RemoveAll();
    m_pExtraMsgWnd = nullptr;
  });
}

void CChatMainWnd::OnCreate() {
  GUARD("CChatMainWnd::OnCreate");
  ReSize(g_App.rcChat.right - g_App.rcChat.left, g_App.rcChat.bottom - g_App.rcChat.top);
  m_pExtraMsgWnd = new CExtraMsgWnd;
  AddControl(m_pExtraMsgWnd, -1);
  m_pExtraMsgWnd->Create(this, 0);
  // The tip hangs under the root without being one of its controls: drawn
  // once, on top, after the controls have chosen it.
  m_pTip = new CCtrlTip(true);
  m_pTip->Create(this);
  m_pTip->SetText("", 0, 0);
  m_pTip->SetShow(1);
}

void CChatMainWnd::OnReSize() {
  // The child is null until OnCreate has made it. If it refuses the new size it keeps its old one,
  // and OnDraw then lays the background by the child's size.
  if (m_pExtraMsgWnd && m_pExtraMsgWnd->IsSizeAllowed(m_nWidth, m_nHeight)) {
    m_pExtraMsgWnd->ReSize(m_nWidth, m_nHeight);
  }
}

bool CChatMainWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CChatMainWnd::Msg");
  if (code == INPUT_MOUSEMOVE) {
    // The position is packed in one value, x in the low 16 bits and y in the next 16: 0x00500020
    // is x 32, y 80.
    m_nMouseX = static_cast<int>(type & 0xFFFF);
    m_nMouseY = static_cast<int>((type >> 16) & 0xFFFF);
  }
  KeepPointer(code, type);
  return CCtrlMainWin::Msg(code, type, data);
}

void CChatMainWnd::OnDraw() {
  if (!g_pGraphic) return;
  g_pGraphic->FillRect(kBackColor, m_nScreenX, m_nScreenY, m_nScreenX + m_nWidth - 1, m_nScreenY + m_nHeight - 1);
  const int width = m_pExtraMsgWnd ? m_pExtraMsgWnd->m_nWidth : m_nWidth;
  const int height = m_pExtraMsgWnd ? m_pExtraMsgWnd->m_nHeight : m_nHeight;
  DrawTiles(width, height);
}

// With a frame offset each step lays a pair of copies, the second one frame
// and one offset further right and down.
void CChatMainWnd::DrawTiles(int width, int height) {
  // Background number 0 means no picture, as does a missing store. The tiles are drawn before the
  // corner picture, which therefore lies over them.
  const CExtraMsgMgr* store = g_pGlobalData ? &g_pGlobalData->m_ExtraMsg : nullptr;
  const int tile = store ? store->GetBackground(CExtraMsgMgr::BACKGROUND_TILE) : 0;
  const int corner = store ? store->GetBackground(CExtraMsgMgr::BACKGROUND_SINGLE) : 0;
  if (tile) {
    if (CTexture* tex = ChatPicture(kFirstTilePicture + tile)) {
      const int w = tex->GetImageWidth(), h = tex->GetImageHeight();
      const int ox = tex->GetOffsetX(), oy = tex->GetOffsetY();
      const bool paired = ox || oy;
      // A picture 60 wide with offset 4 gives a step of 128, with the second copy at x + 64. An
      // offset on one axis is enough to pair both; with none the step is the picture's own size.
      const int stepX = paired ? 2 * (w + ox) : w + ox, stepY = paired ? 2 * (h + oy) : h + oy;
      // The tests for a positive step keep a picture of no size from looping forever.
      for (int y = 0; stepY > 0 && y < height; y += stepY) {
        for (int x = 0; stepX > 0 && x < width; x += stepX) {
          g_pGraphic->DrawTex(m_nScreenX + x, m_nScreenY + y, tex, 0xFFFFFFFF);
          if (paired) g_pGraphic->DrawTex(m_nScreenX + x + w + ox, m_nScreenY + y + h + oy, tex, 0xFFFFFFFF);
        }
      }
    }
  }
  if (corner) {
    if (CTexture* tex = ChatPicture(kFirstCornerPicture + corner)) {
      // Aligned to the lower right: with a width of 300 a picture 80 wide starts at 220.
      g_pGraphic->DrawTex(m_nScreenX + width - tex->GetImageWidth(), m_nScreenY + height - tex->GetImageHeight(), tex,
                          0xFFFFFFFF);
    }
  }
}

void CChatMainWnd::Draw() {
  GUARD("CChatMainWnd::Draw");
  // The cursor choice is cleared before the controls draw, because they make it anew while
  // drawing. The cursor picture and the tip come after them, to use that choice and to lie on top.
  m_nCursorType = 0;
  m_pCursorOwner = nullptr;
  CCtrlWindow::Draw();
  if (g_pGraphic && g_pGraphic->IsSelfCursor() && !m_nMouseOutside && m_nMouseX >= m_nX && m_nMouseX <= m_nWidth &&
      m_nMouseY >= m_nY) {
    // The flag that keeps this window from drawing a cursor when the pointer is elsewhere is set
    // on the main window while the cursor is drawn here.
    if (g_pMainWnd) g_pMainWnd->m_nMouseOutside = 1;
    DrawCursorPicture(kChatTexSet, m_nMouseX, m_nMouseY);
  }
  DrawTip();
}

void CChatMainWnd::DrawTip() {
  if (!m_pTip) return;
  const int kind = m_nCursorType;
  // The owner is cast to CControl, so whoever sets kind -1 must store a control. Another kind, or
  // -1 without an owner, hides and empties the tip; kind 0 leaves it as it was.
  if (kind == kControlTipKind && m_pCursorOwner) {
    m_pTip->DumpControl(static_cast<CControl*>(m_pCursorOwner)->GetHoverTip(g_pGraphic ? g_pGraphic->GetFrameCount() : 0));
  } else if (kind) {
    m_pTip->SetShow(0);
    m_pTip->SetText("", 0, 0);
  }
  if (m_pTip->IsShow()) m_pTip->Draw();
}
