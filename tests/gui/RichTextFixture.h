// Rich text under the GUI harness: chat-line hooks with a small table of
// speakers, and a readable description of what a builder made.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "gui/GuiHooks.h"
#include "gui/RichTextViewer.h"
#include "gui/SimpleBuilder.h"
#include "gui/TextContext.h"
#include "support/app/GuiHarness.h"

namespace rich_test {

// What the hooks saw, one line per call.
inline std::vector<std::string>& HookLog() {
  // The function is inline, so every source file including this header shares one log. It outlives
  // a test and is emptied by Hooks::Install.
  static std::vector<std::string> log;
  return log;
}

// The flags are static and steer what Speaker reports. Install clears them, so a test sets the
// ones it wants after SetUp and before it pushes a line.
struct Hooks {
  static inline bool trusted = false;
  static inline bool timeStamp = false;
  static inline bool statusMark = false;
  static inline bool imMember = false;
  static inline bool dating = false;

  // "Bob", "gmAnn", names starting with "Long" and names behind an icon
  // (0xFF, a code and a space) speak; "Me" is the local player. A name ends
  // before ":".
  static SChatSpeaker Speaker(const char* text, int, const int*) {
    // The result carries a pointer into this string, so it has to outlive the call. The next text
    // with a colon overwrites it.
    static std::string name;
    SChatSpeaker s;
    const char* colon = strchr(text, ':');
    if (!colon) return s;
    name.assign(text, colon - text);
    // rfind with position 0 can match only at the start, which makes it a prefix test. The cast
    // matters where char is signed: there a 0xFF byte would read as -1 and never equal 0xFF.
    const bool known = name == "Bob" || name == "gmAnn" || name == "Me" || name.rfind("Long", 0) == 0 ||
                       (!name.empty() && static_cast<unsigned char>(name[0]) == 0xFF);
    if (!known) return s;
    s.pszName = name.c_str();
    s.bSelf = name == "Me";
    // A fixed value that tests can recognise in the log, as in "status0:Bob/5".
    s.dwStatusFlags = 5;
    s.bStatusMark = statusMark;
    s.nStatusTex = 2664;
    s.bDatingListed = dating;
    s.bIMMember = imMember;
    s.bTimeStamp = timeStamp;
    return s;
  }
  // Kind 12 with mark 0 gives 2642, and kind 1 with mark 1 gives 2731. Kinds above 20 give 0.
  static int ChannelTex(int kind, int mark) { return kind > 20 ? 0 : 2630 + kind + 100 * mark; }
  static bool Trusted() { return trusted; }
  static int NameColor(const BYTE* image) { return image[0]; }
  static void OpenItem(const BYTE* image) { HookLog().push_back("item:" + std::to_string(image[0])); }
  static bool Route(const char* name) {
    HookLog().push_back(std::string("route:") + name);
    return true;
  }
  static void NameClick(int op, const char* name, const int* key, int flag, CControl*) {
    // Only the first key number is logged, and a null key shows as -1: op 2 on "Bob" with key {41,
    // 42} and flag 1 gives "name2:Bob/41/1".
    HookLog().push_back("name" + std::to_string(op) + ":" + name + "/" + std::to_string(key ? key[0] : -1) + "/" +
                        std::to_string(flag));
  }
  static bool StatusMenu(int mode, const char* name, const int*, DWORD flags, CControl*) {
    HookLog().push_back("status" + std::to_string(mode) + ":" + name + "/" + std::to_string(flags));
    return true;
  }

  static void Install() {
    // Statics keep their values from one test to the next, so both flags and log start afresh
    // here.
    trusted = timeStamp = statusMark = imMember = dating = false;
    HookLog().clear();
    g_GuiHooks.pfnChatSpeaker = Speaker;
    g_GuiHooks.pfnChannelTex = ChannelTex;
    g_GuiHooks.pfnTrustedMarkup = Trusted;
    g_GuiHooks.pfnItemNameColor = NameColor;
    g_GuiHooks.pfnOpenLinkedItem = OpenItem;
    g_GuiHooks.pfnRouteToNpc = Route;
    g_GuiHooks.pfnNameClick = NameClick;
    g_GuiHooks.pfnNameStatusMenu = StatusMenu;
  }
};

// The style of a text block where it is not that of plain palette text.
inline std::string Style(const CTextBlock& b) {
  char out[96];
  snprintf(out, sizeof out, "c%d", b.m_byColor);
  std::string s = out;
  // Values that plain text has are left out: colour 251 with back 255, no direct colour, underline
  // and font 2 gives "c251/u/f2".
  if (b.m_byBack != 255) s += "/b" + std::to_string(b.m_byBack);
  if (b.m_dwColor) {
    snprintf(out, sizeof out, "/#%08X", b.m_dwColor);
    s += out;
  }
  if (b.HasFlag(TB_UNDERLINE)) s += "/u";
  if (b.HasFlag(TB_BLINK)) s += "/k";
  if (b.HasFlag(TB_OUTLINE)) s += "/o";
  if (b.Font() != 1) s += "/f" + std::to_string(b.Font());
  return s;
}

// The buffer blocks of a paragraph, one word each; empty text runs are left out.
inline std::string Describe(CRichParagraph* p) {
  // A missing paragraph stays distinct from an empty one, which gives "".
  if (!p) return "null";
  std::string out;
  auto add = [&](const std::string& word) { out += (out.empty() ? "" : " ") + word; };
  for (CBlock* b : p->m_BufBlocks) {
    // The tag class picks the word for a block, while the casts below give access to its fields.
    const CTagClass* cls = b->GetTagClass();
    if (cls == &CNewLineMark::s_TagClass) {
      add("br");
    } else if (auto* image = dynamic_cast<CImageBlock*>(b)) {
      const char* kind = cls == &CTypeMarkVex::s_TagClass ? "oo" : cls == &CTypeMark::s_TagClass ? "mark" : "img";
      add(std::string(kind) + "(" + std::to_string(image->m_wPack) + ":" + std::to_string(image->m_wImage) + ")");
    } else if (auto* text = dynamic_cast<CTextBlock*>(b)) {
      if (text->m_nEnd <= text->m_nStart) continue;
      // Blocks hold byte offsets into the paragraph's text, with the end exclusive: 2 to 5 takes
      // three bytes.
      std::string run = p->m_strText.substr(text->m_nStart, text->m_nEnd - text->m_nStart);
      std::string kind = cls == &CNameBlock::s_TagClass       ? "name"
                         : cls == &CItemBlock::s_TagClass     ? "item"
                         : cls == &CSaleItemBlock::s_TagClass ? "sale"
                         : cls == &CLinkNPCBlock::s_TagClass  ? "npc"
                                                              : "";
      std::string word = kind + "[" + run + "]" + Style(*text);
      // The target follows the style, so a link "go" to Guard starts with "npc[go]" and ends with
      // "->Guard".
      if (auto* npc = dynamic_cast<CLinkNPCBlock*>(b)) word += "->" + npc->m_strName;
      if (auto* sale = dynamic_cast<CSaleItemBlock*>(b)) word += "=" + std::to_string(sale->m_nSaleId);
      add(word);
    }
  }
  return out;
}

// The laid-out pieces of a paragraph: "x,y:text" for runs, "x,y:#pic" for pictures.
inline std::string Layout(CRichParagraph* p) {
  std::string out;
  // These are the pieces after line breaking, unlike the buffer blocks in Describe: one run
  // "abcdefgh" at width 30 becomes "0,0:abcde | 0,16:fgh".
  for (CBlock* b : p->m_Children) {
    std::string piece = std::to_string(b->m_nX) + "," + std::to_string(b->m_nY) + ":";
    if (auto* text = dynamic_cast<CTextBlock*>(b)) {
      piece += p->m_strText.substr(text->m_nStart, text->m_nEnd - text->m_nStart);
    } else if (auto* image = dynamic_cast<CImageBlock*>(b)) {
      piece += "#" + std::to_string(image->m_wImage);
    }
    out += (out.empty() ? "" : " | ") + piece;
  }
  return out;
}

class RichTextTest : public test::GuiTest {
 protected:
  void SetUp() override {
    test::GuiTest::SetUp();
    Hooks::Install();
    // NPC links route at most once a second, so a click in an earlier test could otherwise swallow
    // the first one here.
    ResetNpcLinkTimer();
    // Each palette entry carries its own index in the low byte, so a resolved colour tells which
    // entry it came from: index 59 becomes 0xFF00003B.
    for (int i = 0; i < 256; i++) g_pGameData->m_dwColorTable[i] = 0xFF000000u | static_cast<DWORD>(i);
  }
};

}  // namespace rich_test
