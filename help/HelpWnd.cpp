/*
 * Shows two script pages side by side and follows the links in them. Page hands out the two page
 * objects, which belong to the game data rather than to the window. OnCreate loads the left page
 * and sets a flag; the first link drawn after that triggers RunLink, which fills the right page
 * and sizes the scroll bar. Drawing also records the boxes of links under the pressed mouse, and
 * the button release looks the click up in them. The pending link and saved scroll position are
 * static and outlive the window.
 */
#include "help/HelpWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "controls/CtrlScriptBox.h"
#include "engine/core/AppState.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/Internet.h"
#include "engine/core/SharedTables.h"
#include "engine/core/TextFile.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlScroll.h"
#include "gui/PlainPanel.h"
#include "gui/TextContext.h"
#include "model/help/ScriptData.h"
#include "engine/game/RootPost.h"
#include "platform/win32/Shell.h"
#include "platform/win32/Window.h"
#include "engine/game/RootWindow.h"

CHelpWndQ* g_pHelpWnd = nullptr;

namespace {

const char kOpenError[] = "文件打开错误";
const char kRestaurantPage[] = "help/restaurantmain.txt";
constexpr int kStartPageBytes = 256;
constexpr int kByteWidth = 6;  // pixels a byte of text takes
constexpr int kServiceCommand = 1;
constexpr DWORD kPicturePriority = 0x80000000;
constexpr int kAsyncLoad = 2;
// The left pane's links: normal, hovered, pressed.
constexpr DWORD kLeftLinkColors[3] = {0xFF1E50A0, 0xFFFF6600, 0xFFFF0000};

bool IsLinkKind(int kind) { return kind == SCRIPT_LINK_HTTP || kind == SCRIPT_LINK_LOCAL || kind == SCRIPT_LINK_BROWSER; }

DWORD PaletteOfTextKind(int kind) {
  return g_pGameData ? g_pGameData->GetColor(CTextColor::GetColorIndex(kind)) : 0xFFFFFFFF;
}

CTexture* Picture(int pack, int index) {
  return g_pTexManage ? g_pTexManage->GetTex(0, pack, index, kPicturePriority, kAsyncLoad) : nullptr;
}

// "@=pack,index" of a link drawn as a picture.
bool LinkPicture(const std::string& text, int& pack, int& index) {
  // "@=3,120" gives pack 3 and index 120; both numbers must parse, or the link is drawn as text.
  return text.compare(0, 2, "@=") == 0 && sscanf(text.c_str() + 2, "%d,%d", &pack, &index) == 2;
}

}  // namespace

CHelpWndQ::CHelpWndQ() : m_pInternet(new CInternet(g_App.hWnd)) {}

// The right pane's scroll position and the window's place wait for the next opening.
CHelpWndQ::~CHelpWndQ() {
  SavedScrollPos() = m_nScrollPos;
  SetClassPos(m_nX, m_nY);
  if (g_pHelpWnd == this) g_pHelpWnd = nullptr;
}

CHelpWndQ::SPendingLink& CHelpWndQ::PendingLink() {
  static SPendingLink link;
  return link;
}

int& CHelpWndQ::SavedScrollPos() {
  static int position = 0;
  return position;
}

// Null for an unknown pane or without game data, so callers test the result before use.
CScriptData* CHelpWndQ::Page(int pane) {
  return g_pGameData && (pane == PANE_LEFT || pane == PANE_RIGHT) ? &g_pGameData->m_NoticeScript[pane] : nullptr;
}

bool CHelpWndQ::Create(CControl* parent, int flag) {
  GUARD("CHelpWndQ::Create");
  const bool created = CCtrlWindowS::Create(parent, flag);
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  // Opened at the screen's corner, where the HUD's buttons stand over a
  // window this wide on a small screen, it moves the least way clear of them.
  MoveClearOfHudWhenUnplaced(*this, EHudMove::kAnyWay);
  return created;
}

void CHelpWndQ::OnCreate() {
  GUARD("CHelpWndQ::OnCreate");
  g_pHelpWnd = this;
  for (int i = 0; i < 3; i++) {
    m_LeftColors[i] = kLeftLinkColors[i];
    m_RightColors[i] = PaletteOfTextKind(i + 1);
  }
  if (CScriptData* left = Page(PANE_LEFT)) {
    left->Clear();
    left->SetParam64(kLeftWidth, kLeftLineHeight);
  }
  if (CScriptData* right = Page(PANE_RIGHT)) {
    right->Clear();
    right->SetParam64(kRightWidth, kRightLineHeight);
  }
  SetCloseButton(kCloseX, kCloseY, kCloseStyle);
  m_pScroll = new CCtrlScroll(kScrollStyle);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, kScrollX, kScrollY, kScrollWidth, kScrollHeight, 0);
  m_pScroll->SetPos(0);
  // No link runs here: the flag makes the next DrawLink start the pending link, or the first link
  // drawn if none is pending.
  m_bRunPending = 1;
  char start[kStartPageBytes] = {};
  if (m_nStartMode == START_RESTAURANT) {
    snprintf(start, sizeof start, "%s", kRestaurantPage);
  } else {
    GetGameIniString("Help", start, sizeof start, "");
  }
  // A start value containing "http" is fetched from the web; anything else is a local page name. A
  // non-null return from InternetGet is put in the pane as its text.
  if (strstr(start, "http")) {
    if (const char* status = m_pInternet->InternetGet(start, PANE_LEFT)) {
      if (CScriptData* left = Page(PANE_LEFT)) left->SetScript(status);
    }
  } else {
    LocalGet(start, PANE_LEFT);
  }
}

void CHelpWndQ::LocalGet(const char* name, int pane) {
  GUARD("CHelpWndQ::LocalGet");
  if (!name) return;
  if (name[0] == '@') {
    // Names starting with '@' are commands: "@1" posts the service window, other numbers do
    // nothing, and the pane stays as it is.
    if (atoi(name + 1) == kServiceCommand) PostWnd(WND_SERVICE, 1, 0);
    return;
  }
  std::string path, text;
  if (!CCtrlScriptBox::LocalPagePath(name, path)) {
    LogException("CHelpWndQ::LocalGet: a page outside the help folder", __LINE__);
    text = kOpenError;
  } else if (!ReadDataFile(path.c_str(), text, CCtrlScriptBox::kMaxLocalPage)) {
    text = kOpenError;
  }
  CScriptData* page = Page(pane);
  if (!page) return;
  page->SetScript(text.c_str());
  // A new left page forgets the link followed before, so that a waiting run falls to the first
  // link drawn.
  if (pane == PANE_LEFT) PendingLink() = SPendingLink();
}

// Nothing is loaded here: the link waits until DrawLink next draws a link in either pane. Both the
// saved and the live scroll position go to 0, since RunLink takes the saved one.
void CHelpWndQ::GoLink(int kind, const char* text) {
  PendingLink().strText = text ? text : "";
  PendingLink().nKind = kind;
  m_bRunPending = 1;
  SavedScrollPos() = 0;
  m_nScrollPos = 0;
  if (m_pScroll) m_pScroll->SetPos(0);
}

void CHelpWndQ::RunLink(int kind, const std::string& link) {
  GUARD("CHelpWndQ::RunLink");
  switch (kind) {
    case SCRIPT_LINK_HTTP:
      if (const char* status = m_pInternet->InternetGet(link.c_str(), PANE_RIGHT)) {
        if (CScriptData* right = Page(PANE_RIGHT)) right->SetScript(status);
      }
      break;
    case SCRIPT_LINK_LOCAL:
      LocalGet(link.c_str(), PANE_RIGHT);
      break;
    case SCRIPT_LINK_BROWSER:
      // The opener takes plain http and https addresses only.
      ShellExecute(g_App.hWnd, "open", "iexplore.exe", link.c_str(), nullptr, SW_SHOWNORMAL);
      break;
    default:
      break;
  }
  if (!m_pScroll) return;
  const CScriptData* right = Page(PANE_RIGHT);
  // 40 lines leave 40 - 23 = 17 scroll steps; 23 lines or fewer disable the bar. The saved
  // position is clamped because the new page may be shorter.
  const int range = right ? static_cast<int>(right->m_Lines.size()) - kVisibleLines : 0;
  if (range > 0) {
    m_pScroll->SetRange(range);
    m_pScroll->SetEnable(1);
    m_nScrollPos = std::clamp(SavedScrollPos(), 0, range);
  } else {
    m_pScroll->SetEnable(0);
    m_nScrollPos = 0;
  }
  m_pScroll->SetPos(m_nScrollPos);
}

// Draws one link, moves x past it and, while the button is held over it, records its box for
// OnLeftButtonUp. Without a picture the width is 6 pixels a byte, so 8 bytes take 48.
void CHelpWndQ::DrawLink(const SScriptItem& item, int& x, int y, int lineHeight, const DWORD colors[3]) {
  int pack = 0, index = 0;
  CTexture* picture = LinkPicture(item.strText, pack, index) ? Picture(pack, index) : nullptr;
  const int width = picture ? picture->GetImageWidth() : kByteWidth * static_cast<int>(item.strText.size());
  const int height = picture ? picture->GetImageHeight() : lineHeight;
  const bool hovered = m_nMouseX >= x && m_nMouseX < x + width && m_nMouseY >= y && m_nMouseY < y + height;
  if (hovered && m_bLeftDown) m_Boxes.push_back({item.nKind, x, y, x + width, y + height, item.strLink});
  const DWORD color = !hovered ? colors[0] : m_bLeftDown ? colors[2] : colors[1];
  if (picture && g_pGraphic) {
    g_pGraphic->DrawTex(m_nScreenX + x, m_nScreenY + y, picture, 0xFFFFFFFF);
  } else {
    TextOut(x, y, item.strText.c_str(), color, 1, 0, 0, 1);
  }
  if (m_bRunPending) {
    // Cleared before the run, so one request runs once even though many links may be drawn.
    m_bRunPending = 0;
    SPendingLink& pending = PendingLink();
    if (pending.strText.empty()) {
      pending.strText = item.strLink;
      pending.nKind = item.nKind;
    }
    // A copy, because RunLink takes a reference and the pending link is shared static state that
    // can change meanwhile.
    const SPendingLink run = pending;
    RunLink(run.nKind, run.strText);
  }
  x += width;
}

// Drawing stops after count lines, at the end of the page or below y 389. At line height 16 the
// 23rd line stands at 36 + 22 * 16 = 388 and still fits.
void CHelpWndQ::DrawPane(const CScriptData& page, int x0, int first, int count, const DWORD colors[3]) {
  const int lineHeight = page.m_nLineHeight;
  int y = kPageY;
  const int end = std::min(static_cast<int>(page.m_Lines.size()), first + count);
  for (int i = std::max(first, 0); i < end && y <= kLastLineY; i++) {
    // The pane may be filled again by a link run while it draws.
    if (i >= static_cast<int>(page.m_Lines.size())) break;
    // Copied, since a link run inside the loop can replace the page's lines while these items are
    // still being walked.
    const SScriptLine line = page.m_Lines[i];
    int x = x0, extra = 0;
    for (const SScriptItem& item : line.items) {
      switch (item.nKind) {
        case SCRIPT_TEXT:
        case SCRIPT_COLOR_TEXT:
          TextOut(x, y, item.strText.c_str(), item.dwValue, 0, 0, 0, 1);
          x += kByteWidth * static_cast<int>(item.strText.size());
          break;
        case SCRIPT_PICTURE: {
          // Bits 16 to 23 hold the pack, the low 16 the index, the top byte the scale in 64ths,
          // with 0 meaning full size: 0x20030078 is pack 3, index 120, scale 0.5.
          CTexture* picture = Picture(static_cast<int>((item.dwValue >> 16) & 0xFF), static_cast<int>(item.dwValue & 0xFFFF));
          if (!picture || !g_pGraphic) break;
          const float scale = item.dwValue > 0xFFFFFF ? static_cast<float>(item.dwValue >> 24) / 64.0f : 1.0f;
          const int width = static_cast<int>(picture->GetImageWidth() * scale);
          // At y 380 only 20 pixels remain above 400; at scale 0.5 they take 40 rows of the
          // source.
          const int height = std::min(static_cast<int>(picture->GetImageHeight() * scale), kPictureBottom - y);
          if (height > 0) {
            // Cut at the bottom of the page area.
            const RECT source{0, 0, picture->GetImageWidth(), static_cast<int>(height / scale)};
            g_pGraphic->DrawTextureZoom(m_nScreenX + x, m_nScreenY + y, picture, scale, scale, 0xFFFFFFFF, &source);
          }
          // A picture taller than the line pushes the next line down: 50 pixels on a 16-pixel line
          // add 34.
          extra = std::max(extra, height - lineHeight);
          x += width;
          break;
        }
        default:
          if (IsLinkKind(item.nKind)) DrawLink(item, x, y, lineHeight, colors);
          break;
      }
    }
    y += lineHeight + extra;
  }
}

void CHelpWndQ::OnDraw() {
  GUARD("CHelpWndQ::OnDraw");
  m_Boxes.clear();
  if (const CScriptData* left = Page(PANE_LEFT)) DrawPane(*left, kPageX, 0, static_cast<int>(left->m_Lines.size()), m_LeftColors);
  if (const CScriptData* right = Page(PANE_RIGHT)) {
    DrawPane(*right, kPageX + kRightOffset, m_nScrollPos, kVisibleLines, m_RightColors);
  }
}

bool CHelpWndQ::OnMouseMove(int x, int y) {
  m_nMouseX = x;
  m_nMouseY = y;
  const bool inPage = x > kAreaLeft && x < kAreaRight && y > kAreaTop && y < kAreaBottom;
  if (inPage && m_bDragging) return true;
  return CCtrlWindowS::OnMouseMove(x, y);
}

bool CHelpWndQ::OnLeftButtonDown(int x, int y) {
  // DrawLink tests hover against this position, so it is set on a press as well as on a move.
  m_nMouseX = x;
  m_nMouseY = y;
  m_bLeftDown = 1;
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

bool CHelpWndQ::OnLeftButtonUp(int x, int y) {
  GUARD("CHelpWndQ::OnLeftButtonUp");
  m_bLeftDown = 0;
  std::vector<SLinkBox> boxes;
  // The boxes are taken away first: they are spent after one release, and RunLink cannot disturb
  // the loop.
  boxes.swap(m_Boxes);
  for (const SLinkBox& box : boxes) {
    if (!(box.left < x && x < box.right && box.top < y && y < box.bottom)) continue;
    SPendingLink& pending = PendingLink();
    // Commands starting with '@' are not remembered as the page followed last. Clicking the link
    // already pending keeps the saved scroll position.
    if (box.strLink != pending.strText && box.strLink.compare(0, 1, "@") != 0) {
      pending.strText = box.strLink;
      pending.nKind = box.nKind;
      SavedScrollPos() = 0;
    }
    RunLink(box.nKind, box.strLink);
    break;
  }
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

bool CHelpWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CHelpWndQ::Msg");
  if (code == CN_SCROLL) {
    m_nScrollPos = static_cast<int>(type);
    return true;
  }
  constexpr intptr_t kGoLink = 3;
  if (code == WND_HELP && type == kGoLink) {
    // The link text waits in the shared work buffer.
    const std::string text = g_pShareText ? std::string(g_pShareText, strnlen(g_pShareText, g_nShareTextSize)) : "";
    GoLink(static_cast<int>(data), text.c_str());
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CHelpWndQ::OnClickCloseButton() { PostWnd(WND_HELP, 0, 0); }
