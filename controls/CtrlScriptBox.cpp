/*
 * Loads help pages into shared page objects, draws the visible lines and follows the links clicked
 * on them. A press only stores its point; the next OnDraw compares that point with each link it
 * draws and records the links under it, and the release follows those records. A link is therefore
 * followed only when a draw ran between press and release. The box holds just a pointer to the
 * page it shows and a stack of earlier pointers, while loads write into the page chosen by source
 * kind. A newly chosen page must be laid out for the box width before it is drawn.
 */
#include "controls/CtrlScriptBox.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/AppState.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/Internet.h"
#include "engine/core/SharedTables.h"
#include "engine/core/TextFile.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlScroll.h"
#include "gui/TextContext.h"
#include "model/help/HelpText.h"
#include "model/help/ScriptData.h"
#include "engine/game/RootWindow.h"
#include "platform/win32/Shell.h"
#include "platform/win32/Window.h"

REGISTER_TAG_CLASS(CCtrlScriptBox, CControlContainer, "CCtrlScriptBox", 1);

namespace {

const char kScriptBoxOpenError[] = "文件打开错误";
const char kHelpFolder[] = "help/";
constexpr int kHelpSettingBytes = 256;
// Gap and bar together fill kScrollWidth: 4 + 16 = 20.
constexpr int kScriptBoxBarGap = 4, kScriptBoxBarWidth = 16;
constexpr DWORD kScriptBoxPicturePriority = 0x80000000;
constexpr int kScriptBoxAsyncLoad = 2;

bool IsLinkKind(int kind) {
  return kind == SCRIPT_LINK_HTTP || kind == SCRIPT_LINK_LOCAL || kind == SCRIPT_LINK_BACK ||
         kind == SCRIPT_LINK_BROWSER;
}

// Counts bytes, not characters: "abc" takes 18 pixels and a two-byte character 12. Link rectangles
// and the start of the next item both rest on this width.
int TextWidth(const std::string& text) { return CCtrlScriptBox::kByteWidth * static_cast<int>(text.size()); }

// Gives opaque white while there is no game data. The constructor calls it once for each colour,
// so a box built that early keeps white.
DWORD PaletteOfTextKind(int kind) {
  return g_pGameData ? g_pGameData->GetColor(CTextColor::GetColorIndex(kind)) : 0xFFFFFFFF;
}

// Bits 16-23 of the id go to GetTex as its second argument and the low 16 bits as its third:
// 0x030010 asks for 3 and 16.
CTexture* ScriptPicture(DWORD id) {
  if (!g_pTexManage) return nullptr;
  return g_pTexManage->GetTex(0, static_cast<int>((id >> 16) & 0xFF), static_cast<int>(id & 0xFFFF),
                              kScriptBoxPicturePriority, kScriptBoxAsyncLoad);
}

// The window actions a local link may name: "@1", "@2" and "@3@text".
void RunScriptAction(const char* action) {
  constexpr int kNoAction = 1000;  // any number past the three actions
  int number = 0;
  const char* digitsEnd = action + 1;
  for (; *digitsEnd >= '0' && *digitsEnd <= '9'; digitsEnd++) {
    // The cap holds a long row of digits at 1000, so the product never passes 10009 and cannot
    // overflow.
    number = std::min(number * 10 + (*digitsEnd - '0'), kNoAction);
  }
  switch (number) {
    case 1:
      PostWnd(WND_SERVICE, 1, 0);
      break;
    case 2:
      PostWnd(WND_LOOK_FOR_MASTER, 0, 1);
      break;
    case 3:
      // The text must follow a second "@" right after the digits: "@3@abc" passes "abc", while
      // "@3" or "@3x" does nothing.
      if (*digitsEnd != '@') break;
      PostWnd(WND_HELP, 1, 0);
      // The text goes through the shared buffer, cut to its size, before the second message is
      // posted. Without a buffer both messages are still posted.
      if (g_pShareText && g_nShareTextSize > 0) BoundedGbkCopy(g_pShareText, g_nShareTextSize, digitsEnd + 1);
      PostWnd(WND_HELP, 3, 5);
      break;
    default:
      break;
  }
}

}  // namespace

CCtrlScriptBox::CCtrlScriptBox()
    : m_dwLinkColor(PaletteOfTextKind(1)),
      m_dwPressedColor(PaletteOfTextKind(2)),
      m_dwTextColor(PaletteOfTextKind(0)),
      m_pInternet(new CInternet(g_App.hWnd)) {}

// Defined here because the header only declares CInternet, and the unique_ptr needs the full type
// to delete it.
CCtrlScriptBox::~CCtrlScriptBox() = default;

// The two help kinds double as indexes into m_NoticeScript, so their enum values must stay 0 and
// 1. The pages belong to the global data objects, not to the box.
CScriptData* CCtrlScriptBox::PageOfKind(int kind) {
  switch (kind) {
    case SCRIPT_BOX_HELP:
    case SCRIPT_BOX_SECOND_HELP:
      return g_pGameData ? &g_pGameData->m_NoticeScript[kind] : nullptr;
    case SCRIPT_BOX_LINKED_HELP:
      return g_pGlobalData ? &g_pGlobalData->m_ImportHelp.LinkedHelpPage() : nullptr;
    case SCRIPT_BOX_LINKED_NEWBIE:
      return g_pGlobalData ? &g_pGlobalData->m_ImportHelp.LinkedNewBiePage() : nullptr;
    default:
      return nullptr;
  }
}

namespace {

// The linked pages keep their width; the help pages take the text as it is.
void SetPageText(int kind, const char* text) {
  // Both linked cases below use g_pGlobalData directly, so they must not be reached without it.
  // The help kinds go through PageOfKind, which makes its own test.
  if (!g_pGlobalData && kind >= SCRIPT_BOX_LINKED_HELP) return;
  switch (kind) {
    case SCRIPT_BOX_LINKED_HELP:
      g_pGlobalData->m_ImportHelp.SetLinkedHelp(text);
      break;
    case SCRIPT_BOX_LINKED_NEWBIE:
      g_pGlobalData->m_ImportHelp.SetLinkedNewBie(text);
      break;
    default:
      if (CScriptData* page = CCtrlScriptBox::PageOfKind(kind)) page->SetScript(text);
      break;
  }
}

}  // namespace

bool CCtrlScriptBox::Create(CControl* parent, int x, int y, int width, int height, CScriptData* script,
                            int sourceKind) {
  GUARD("CCtrlScriptBox::Create");
  m_nSourceKind = sourceKind;
  if (sourceKind == SCRIPT_BOX_HELP) {
    char help[kHelpSettingBytes] = {};
    GetGameIniText("Help", help, sizeof help, "");
    // "http" anywhere in the setting, not just at its start, chooses the network; anything else is
    // taken as a local name.
    if (strstr(help, "http")) {
      URLGetInternet(help, SCRIPT_BOX_HELP);
    } else {
      URLGetLocal(help, SCRIPT_BOX_HELP);
    }
    m_pScript = PageOfKind(SCRIPT_BOX_HELP);
  } else if (sourceKind == SCRIPT_BOX_SECOND_HELP) {
    m_pScript = PageOfKind(SCRIPT_BOX_SECOND_HELP);
  } else {
    m_pScript = script;
  }
  // The layout uses the width without the scroll strip, the same width ShowFromTop later gets by
  // subtracting kScrollWidth.
  if (m_pScript) m_pScript->Layout(width);
  if (!CControlContainer::Create(parent, x, y, width, height, CS_NOBACK, static_cast<DWORD>(-1), nullptr)) {
    return false;
  }
  m_pScroll = new CCtrlScroll(0);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, width + kScriptBoxBarGap, 0, kScriptBoxBarWidth, height, 0);
  // From here on m_nWidth includes the scroll strip: a page width of 300 puts the bar at 304 and
  // makes the box 320 wide. Code that needs the page width must take kScrollWidth off.
  ReSize(width + kScrollWidth, height);
  return true;
}

void CCtrlScriptBox::URLGetInternet(const char* url, int kind) {
  GUARD("CCtrlScriptBox::URLGetInternet");
  // A returned status text replaces the page's content; null leaves the page as it is.
  const char* status = m_pInternet->InternetGet(url, kind);
  if (status) SetPageText(kind, status);
}

bool CCtrlScriptBox::LocalPagePath(const char* name, std::string& path) {
  if (!name) return false;
  // Only one leading "help/" is dropped, so "help/a.txt" and "a.txt" name the same file. What is
  // left must be a bare name: "help/sub/a.txt" is refused, and so is a name with ".." anywhere in
  // it. A refusal leaves `path` unchanged.
  if (strncmp(name, kHelpFolder, sizeof kHelpFolder - 1) == 0) name += sizeof kHelpFolder - 1;
  if (!*name || strchr(name, '/') || strchr(name, '\\') || strstr(name, "..")) return false;
  path = std::string(g_szBasePath) + "data/" + kHelpFolder + name;
  return true;
}

void CCtrlScriptBox::URLGetLocal(const char* name, int kind) {
  GUARD("CCtrlScriptBox::URLGetLocal");
  if (!name) return;
  // Actions return before any page text is set, so the page of `kind` keeps its content.
  if (name[0] == '@') {
    RunScriptAction(name);
    return;
  }
  std::string path, text;
  if (!LocalPagePath(name, path)) {
    LogException("CCtrlScriptBox::URLGetLocal: a link outside the help folder", __LINE__);
    text = kScriptBoxOpenError;
  } else if (!ReadDataFile(path.c_str(), text, kMaxLocalPage)) {
    LogException("CCtrlScriptBox::URLGetLocal: a page file that does not open or is over the size limit", __LINE__);
    text = kScriptBoxOpenError;
  }
  // Both failures arrive here too, so the reader sees the error text in place of the page.
  SetPageText(kind, text.c_str());
}

int CCtrlScriptBox::GetUrl(const SLinkRecord& link) {
  GUARD("CCtrlScriptBox::GetUrl");
  // A box on one of the two linked pages loads into that same page; a box of any other kind loads
  // into the second help page.
  const int fetchKind = m_nSourceKind == SCRIPT_BOX_LINKED_HELP || m_nSourceKind == SCRIPT_BOX_LINKED_NEWBIE
                            ? m_nSourceKind
                            : SCRIPT_BOX_SECOND_HELP;
  switch (link.nKind) {
    case SCRIPT_LINK_HTTP:
      URLGetInternet(link.strTarget.c_str(), fetchKind);
      break;
    case SCRIPT_LINK_LOCAL:
      URLGetLocal(link.strTarget.c_str(), fetchKind);
      break;
    case SCRIPT_LINK_BROWSER:
      // The shell opens plain http and https addresses only; others are refused.
      ShellExecute(g_App.hWnd, "open", "iexplore.exe", link.strTarget.c_str(), nullptr, SW_SHOWNORMAL);
      break;
    default:
      break;
  }
  return 1;
}

bool CCtrlScriptBox::OnLeftButtonDown(int x, int y) {
  GUARD("CCtrlScriptBox::OnLeftButtonDown");
  // The point is compared with item positions counted from the box's own top left corner, not from
  // the screen's.
  m_nDownX = x;
  m_nDownY = y;
  m_bPressed = 1;
  m_Links.clear();  // a release follows only what this press drew
  return CControl::OnLeftButtonDown(x, y);
}

bool CCtrlScriptBox::OnLeftButtonUp(int x, int y) {
  GUARD("CCtrlScriptBox::OnLeftButtonUp");
  m_nDownX = m_nDownY = -1;
  m_bPressed = 0;
  const bool result = CControl::OnLeftButtonUp(x, y);
  std::vector<SLinkRecord> links;
  // Taking the records out first leaves m_Links empty for the next press and lets the loop run on
  // a list that following a link cannot change.
  links.swap(m_Links);
  for (const SLinkRecord& link : links) {
    // The release must lie strictly inside the rectangle: a link from 60 to 96 accepts x from 61
    // to 95.
    if (!(link.left < x && x < link.right && link.top < y && y < link.bottom)) continue;
    if (link.nKind == SCRIPT_LINK_BACK) {
      // With no history the current page stays, but it still returns to its top below.
      if (!m_History.empty()) {
        m_pScript = m_History.back();
        m_History.pop_back();
      }
    } else {
      m_History.push_back(m_pScript);
      GetUrl(link);
      if (link.strTarget[0] == '@') continue;
      if (m_nSourceKind == SCRIPT_BOX_LINKED_HELP || m_nSourceKind == SCRIPT_BOX_LINKED_NEWBIE) {
        // The box may have been given another page by Create or SetPage, so it switches to the
        // page the load has just written to.
        m_pScript = PageOfKind(m_nSourceKind);
      }
    }
    ShowFromTop();
  }
  return result;
}

void CCtrlScriptBox::ShowFromTop() {
  if (m_pScript) m_pScript->Layout(m_nWidth - kScrollWidth);
  // The bar and m_nScrollPos are both set, so the bar and the first line drawn agree.
  if (m_pScroll) m_pScroll->SetPos(0);
  m_nScrollPos = 0;
}

bool CCtrlScriptBox::Msg(UINT code, intptr_t param, intptr_t data) {
  GUARD("CCtrlScriptBox::Msg");
  if (code == CN_SCROLL) {
    // The position counts lines, not pixels; OnDraw uses it as an index into the page's lines and
    // checks its range there.
    m_nScrollPos = static_cast<int>(param);
    return true;
  }
  return CControl::Msg(code, param, data);
}

void CCtrlScriptBox::AddLinkRecord(int kind, const std::string& target, int left, int top, int right, int bottom) {
  // Every draw while the button is held meets the same link again. Without this test one release
  // would follow the link once for each of those draws.
  for (const SLinkRecord& link : m_Links) {
    if (link.nKind == kind && link.left == left && link.top == top && link.strTarget == target) return;
  }
  m_Links.push_back({kind, target, left, top, right, bottom});
}

int CCtrlScriptBox::DrawLine(const SScriptLine& line, int top, int lineHeight) {
  int x = 0, extra = 0;
  for (const SScriptItem& item : line.items) {
    switch (item.nKind) {
      case SCRIPT_TEXT:
      case SCRIPT_COLOR_TEXT:
        TextOut(x, top, item.strText.c_str(), item.dwValue, 0, 0, 0, 1);
        x += TextWidth(item.strText);
        break;
      case SCRIPT_PICTURE: {
        CTexture* picture = ScriptPicture(item.dwValue & 0xFFFFFF);
        // A picture that cannot be had is replaced by a text label, and x moves on by the label's
        // width. The name is cut at 200 bytes so that the label fits its buffer.
        if (!picture || !g_pGraphic) {
          char label[300];
          snprintf(label, sizeof label, "[%.200s:%d]", item.strText.c_str(), static_cast<int>(item.dwValue & 0xFFFFFF));
          TextOut(x, top, label, m_dwTextColor, 0, 0, 0, 1);
          x += kByteWidth * static_cast<int>(strlen(label));
          break;
        }
        // The top byte is the zoom in 64ths: 32 draws at half size, 128 at double, and 0 means the
        // original size.
        const int scale64 = static_cast<int>(item.dwValue >> 24);
        const float scale = scale64 ? scale64 / 64.0f : 1.0f;
        g_pGraphic->DrawTextureZoom(m_nScreenX + x, m_nScreenY + top, picture, scale, scale, 0xFFFFFFFF, nullptr);
        x += static_cast<int>(picture->GetImageWidth() * scale);
        // Starts at 0, so a picture lower than the line changes nothing; one 50 pixels high in a
        // 16 pixel line adds 34.
        extra = std::max(extra, static_cast<int>(picture->GetImageHeight() * scale) - lineHeight);
        break;
      }
      default:
        // Items of an unknown kind draw nothing and take no width.
        if (!IsLinkKind(item.nKind)) break;
        const int width = TextWidth(item.strText);
        // The right and bottom edges are excluded, so a press on the border between two
        // neighbouring links matches only one of them.
        const bool pressed = m_bPressed && m_nDownX >= x && m_nDownX < x + width && m_nDownY >= top &&
                             m_nDownY < top + lineHeight;
        if (pressed) AddLinkRecord(item.nKind, item.strLink, x, top, x + width, top + lineHeight);
        TextOut(x, top, item.strText.c_str(), pressed ? m_dwPressedColor : m_dwLinkColor, 1, 0, 0, 1);
        x += width;
        break;
    }
  }
  return extra;
}

void CCtrlScriptBox::DrawBackground(int lineHeight) {
  // Reads m_pScript without a test; OnDraw has already returned if it is null.
  if (!m_pScript->m_dwBackId || !g_pTexManage || !g_pGraphic) return;
  CTexture* back = g_pTexManage->GetTex(0, static_cast<int>(m_pScript->m_dwBackId >> 16),
                                        static_cast<int>(m_pScript->m_dwBackId & 0xFFFF), kScriptBoxPicturePriority,
                                        kScriptBoxAsyncLoad);
  if (!back) return;
  // Shifts the part of the picture that is shown, so the background scrolls with the text:
  // position 5 at line height 16 starts 80 pixels down.
  const int top = lineHeight * m_nScrollPos;
  g_pGraphic->DrawTextureRect(m_nScreenX, m_nScreenY, back, 0, top, m_nWidth - kScrollWidth, m_nHeight + top, 0, 0,
                              0xFFFFFFFF);
}

void CCtrlScriptBox::OnDraw() {
  GUARD("CCtrlScriptBox::OnDraw");
  if (!m_pScript || !m_pScroll) return;
  const int lineHeight = m_pScript->m_nLineHeight;
  const int lines = static_cast<int>(m_pScript->m_Lines.size());
  // A line height of 0 keeps the previous count instead of dividing by zero.
  if (lineHeight != 0) m_nShownLines = m_nHeight / lineHeight;
  if (lines > m_nShownLines) {
    // The range is the number of lines that do not fit: 50 lines with 20 shown give 30.
    m_pScroll->SetRange(lines - m_nShownLines);
    m_pScroll->SetEnable(1);
    m_pScroll->SetShow(1);
  } else {
    m_pScroll->SetEnable(0);
    m_pScroll->SetShow(0);
  }
  // An empty page, or a position past the end of a page, draws nothing, not even the background.
  if (m_nScrollPos < 0 || m_nScrollPos >= lines) return;
  DrawBackground(lineHeight);
  // A count of 0, as when a line is higher than the box, removes the limit and lets the loop run
  // on to the last line or kHeightLimit.
  const int end = m_nShownLines == 0 ? lines : std::min(lines, m_nScrollPos + m_nShownLines);
  int top = 0;
  for (int i = m_nScrollPos; i < end && top < kHeightLimit; i++) {
    // DrawLine gets `top` before it is raised. With line height 16, a 50 pixel picture returns 34
    // and the next line starts 50 pixels lower.
    top += lineHeight + DrawLine(m_pScript->m_Lines[i], top, lineHeight);
  }
}
