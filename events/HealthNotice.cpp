/*
 * Runs two notice windows that share a layout, an OK button position and one background routine.
 * Text arrives through SetWndData after creation: one class puts it into a disabled multi-line
 * edit, the other cuts it into lines, hands the links to a link helper and draws the plain lines
 * itself. Drawing is more than painting here, because it also times and lifts the player's
 * greeting lock and takes the focus. OK posts the window's own code, and in the first class it
 * runs a stored callback before that.
 */
#include "events/HealthNotice.h"

#include <algorithm>

#include "engine/core/AppState.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/TexManage.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/PlainPanel.h"
#include "engine/game/RootWindow.h"
#include "platform/win32/Shell.h"
#include "platform/win32/Window.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "gui/CtrlWindow.h"

namespace {

constexpr int kNoticeOkX = 164, kNoticeOkY = 368, kNoticeOkSkin = 4;
constexpr int kNoticeTextX = 40, kNoticeTextY = 32, kNoticeTextWidth = 320, kNoticeTextHeight = 360;
constexpr DWORD kNoticeLockMs = 1000;
constexpr int kNoticeMaxText = 2048, kNoticeLineWidth = 54, kNoticeLines = 24;

// The notice's picture is drawn on its own; the panel shows where it is missing.
void PlaceNotice(CCtrlWindowS& wnd, CControl* parent) {
  MakePlainPanel(wnd, CHealthNoticeWnd::kWidth, CHealthNoticeWnd::kHeight);
  // Centring reads the window's own size, so the panel has to be made first. A 404 by 428 notice
  // in a 1024 by 768 parent lands at 310, 170.
  if (parent) wnd.Move((parent->m_nWidth - wnd.m_nWidth) / 2, (parent->m_nHeight - wnd.m_nHeight) / 2);
}

// The greeting holds the player's input and item use; a notice lets them go
// a second after the first notice of its class showed, so OK can be pressed.
void DrawNoticePicture(CCtrlWindowS& wnd, DWORD& firstDrawn) {
  const DWORD now = GetTickCount();
  // Zero stands for "not drawn yet". The caller passes its class's static, so the time outlives a
  // single window and a later notice does not start a new wait.
  if (firstDrawn == 0) firstDrawn = now;
  // The unsigned difference stays right when the tick counter wraps. The test is strict, and it
  // runs on each draw, so a lock set again while a notice is up is lifted by the next one.
  if (now - firstDrawn > kNoticeLockMs && g_pCharacter) g_pCharacter->m_bInGreeting = 0;
  if (g_pTexManage) {
    if (CTexture* tex = g_pTexManage->GetTex(0, kInterfacePack, CHealthNoticeWnd::kPicture, 0, 0)) {
      wnd.DrawTex(0, 0, tex, 0xFFFFFFFF);
    }
  }
}

}  // namespace

bool CHealthNoticeWnd::Create(CControl* parent, int flag) {
  GUARD("CHealthNoticeWnd::Create");
  const bool created = CCtrlWindowS::Create(parent, flag);
  PlaceNotice(*this, parent);
  return created;
}

void CHealthNoticeWnd::OnCreate() {
  GUARD("CHealthNoticeWnd::OnCreate");
  CreateButton(kNoticeOkX, kNoticeOkY, &m_pOkButton, kNoticeOkSkin, 1, 1, nullptr);
  m_pText = new CCtrlMultiEdit(kNoticeMaxText, kNoticeLineWidth, kNoticeLines, 1);
  AddControl(m_pText, -1);
  m_pText->Create(this, 0, kNoticeTextX, kNoticeTextY, kNoticeTextWidth, kNoticeTextHeight);
  m_pText->SetEnable(0);
  m_pText->SetShow(1);
}

void CHealthNoticeWnd::SetWndData(const char* text, const SMsgReply* reply) {
  // The edit exists only once OnCreate has run; text given earlier is dropped. Null text empties
  // the edit.
  if (m_pText) m_pText->SetText(text ? text : "");
  // Only the function pointer is kept, so the reply structure need not outlive this call.
  if (reply) m_pfnReply = reply->pfnCallback;
}

DWORD CHealthNoticeWnd::s_dwFirstDrawn = 0;

void CHealthNoticeWnd::OnDraw() {
  DrawNoticePicture(*this, s_dwFirstDrawn);
  SetFocus();
}

bool CHealthNoticeWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CHealthNoticeWnd::Msg");
  if (code == CN_CLICK && m_pOkButton && reinterpret_cast<const CControl*>(data) == m_pOkButton) {
    // Taken before the close, which may delete this window.
    void (*reply)() = m_pfnReply;
    // Cleared before the call, so a second click on OK cannot run the reply again.
    m_pfnReply = nullptr;
    if (reply) reply();
    PostWnd(WND_HEALTH_NOTICE, 0, 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// ---- the new health notice ----------------------------------------------------------

DWORD CNEWHealthNoticeWnd::s_dwFirstDrawn = 0;

// "Rules*Help<page/>" gives a plain line "Rules" and a link with caption "Help" and target "page":
// the mark is at 4, the piece has 11 bytes, and 11 - 2 - 5 leaves 4 bytes of target.
std::vector<CNEWHealthNoticeWnd::SLine> CNEWHealthNoticeWnd::ParseLines(const char* text) {
  std::vector<SLine> lines;
  if (!text) return lines;
  const std::string all(text);
  size_t at = 0;
  while (at < all.size()) {
    // When no "*" is left, find returns npos and the minimum turns it into the text's end, so the
    // last piece needs no separator after it.
    const size_t end = std::min(all.find('*', at), all.size());
    if (end > at) {
      const std::string piece = all.substr(at, end - at);
      SLine line;
      const size_t mark = piece.find('<');
      if (mark != std::string::npos && mark > 0) {
        line.byKind = 1;
        line.strText = piece.substr(0, std::min(mark, kMaxCaption));
        // At least two bytes must follow the "<", or the unsigned length would wrap. With the mark
        // at 4 and a size of 7 the length is exactly 0; a shorter piece keeps an empty target.
        if (piece.size() >= mark + 3) line.strTarget = piece.substr(mark + 1, piece.size() - 2 - (mark + 1));
      } else {
        line.strText = piece;
      }
      lines.push_back(std::move(line));
    }
    at = end + 1;
  }
  return lines;
}

bool CNEWHealthNoticeWnd::Create(CControl* parent, int flag) {
  GUARD("CNEWHealthNoticeWnd::Create");
  const bool created = CCtrlWindowS::Create(parent, flag);
  PlaceNotice(*this, parent);
  return created;
}

void CNEWHealthNoticeWnd::OnCreate() {
  GUARD("CNEWHealthNoticeWnd::OnCreate");
  CreateButton(kNoticeOkX, kNoticeOkY, &m_pOkButton, kNoticeOkSkin, 1, 1, nullptr);
}

void CNEWHealthNoticeWnd::SetWndData(const char* text) {
  GUARD("CNEWHealthNoticeWnd::SetWndData");
  m_Lines = ParseLines(text);
  // Link codes are indexes into m_Lines, so the old links must go whenever the lines are replaced.
  m_Links = CVTextLink();
  for (size_t n = 0; n < m_Lines.size(); ++n) {
    if (m_Lines[n].byKind != 1) continue;
    // The line's index sets both its height and its link code, so links and plain lines keep their
    // places in the text: index 2 sits at 40 + 16 * 2 = 72.
    m_Links.AddLink(kLineX, kFirstLineY + kLineStep * static_cast<int>(n), m_Lines[n].strText.c_str(),
                    static_cast<int>(n), kLinkColour);
  }
}

void CNEWHealthNoticeWnd::OnDraw() {
  DrawNoticePicture(*this, s_dwFirstDrawn);
  if (const CCtrlMainWin* root = GetRoot()) {
    // The pointer is in screen coordinates; taking off the window's position gives the window
    // coordinates in which the links were added.
    m_Links.UpdateHover(root->m_nPointerX - m_nScreenX, root->m_nPointerY - m_nScreenY, 1);
  }
  m_Links.Draw(m_nScreenX, m_nScreenY);
  for (size_t n = 0; n < m_Lines.size(); ++n) {
    // Links were already painted by m_Links.Draw.
    if (m_Lines[n].byKind == 1) continue;
    TextOut(kLineX, kFirstLineY + kLineStep * static_cast<int>(n), m_Lines[n].strText.c_str(), GetColor(), 0, 0, 0, 1);
  }
  SetFocus();
}

bool CNEWHealthNoticeWnd::OnLeftButtonUp(int x, int y) {
  GUARD("CNEWHealthNoticeWnd::OnLeftButtonUp");
  const tagTextLink* link = m_Links.HitTest(x, y);  // window coordinates
  // The code is used as an index below, so it is checked against the current lines first. A click
  // on no link goes to the base class.
  if (!link || link->code < 0 || link->code >= static_cast<int>(m_Lines.size())) {
    return CCtrlWindowS::OnLeftButtonUp(x, y);
  }
  // The shell opens plain http and https addresses only; anything else is refused.
  ShellExecute(g_App.hWnd, "open", "iexplore.exe", m_Lines[link->code].strTarget.c_str(), nullptr, SW_SHOWNORMAL);
  return true;
}

bool CNEWHealthNoticeWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CNEWHealthNoticeWnd::Msg");
  if (code == CN_CLICK && m_pOkButton && reinterpret_cast<const CControl*>(data) == m_pOkButton) {
    PostWnd(WND_NEW_HEALTH_NOTICE, 0, 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}
