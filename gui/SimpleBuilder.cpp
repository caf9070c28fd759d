/*
 * Turns marked-up text into a CRichParagraph of buffer blocks in one pass. CSimpleBuilder reads
 * nested tags such as <C12 text>; CSimpleBuilder2 reads chat lines with "#" codes and adds marks,
 * the speaker's name and a time stamp. In both, bytes gather in m_szRun until markup ends the run;
 * EndBuf then appends the run to the paragraph's text and covers it with a block in the style on
 * top of m_Styles, or with link blocks while a link is open. Each parse starts with Clear, so a
 * builder can serve one text after another, but not two at once.
 */
#include "gui/SimpleBuilder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/core/Compress.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "gui/GuiHooks.h"
#include "gui/TextContext.h"
#include "platform/win32/Clock.h"

namespace {

// Keeps the number at 9999 or below: "#12345" shows picture 1234 and leaves the "5" as text.
constexpr int kMaxPictureDigits = 4;
constexpr int kNpcNameScan = 32;  // bytes "#p" looks ahead for the "#" ending the name
// Bytes for m_byColor and m_byBack. The colour codes in HashCode set the ARGB m_dwColor instead,
// which wins over m_byColor.
constexpr int kDatingColor = 31, kMessengerLineColor = 95, kGmBack = 151, kNpcLinkColor = 250;
constexpr int kLoudspeakerColor = 251;
constexpr BYTE kNoBack = 255;


// The opaque palette colour of a colour code.
DWORD CodeColor(int index) { return g_EngineSettings.Color(index) | 0xFF000000; }

// The leading decimal digits of a run; 0 without any.
int LeadingNumber(const char* run, int length) {
  // The wide type holds value * 10 + 9 before the clamp, so a long row of digits stops at
  // 0x7FFFFFFF instead of overflowing. "12ab" gives 12.
  long long value = 0;
  for (int i = 0; i < length && run[i] >= '0' && run[i] <= '9'; i++) value = std::min(value * 10 + (run[i] - '0'), 0x7FFFFFFFLL);
  return static_cast<int>(value);
}

bool StartsWithGm(const char* name) {
  // The second byte is read only after a "g", so an empty name stops at its terminator. The casts
  // keep bytes above 127 from reaching tolower as negative values.
  return name && std::tolower(static_cast<unsigned char>(name[0])) == 'g' &&
         std::tolower(static_cast<unsigned char>(name[1])) == 'm';
}

}  // namespace

// ---- tags ----------------------------------------------------------------

void CSimpleStyleParser::OnPush(CSimpleBuilder* builder) {
  GUARD("CSimpleStyleParser::OnPush");
  // A copy of the enclosing style: the tag changes one attribute and inherits the rest, so nested
  // tags add up.
  CTextBlock style = builder->GetLastStyle();
  switch (m_nCode) {
    case 'B': style.m_byBack = static_cast<BYTE>(m_nValue); break;
    // "<C12 " gives colour 4. The cast wraps, so 7 gives 255, and a tag without digits counts as 0
    // and gives 248.
    case 'C': style.m_byColor = static_cast<BYTE>(m_nValue - 8); break;
    case 'K': style.SetFlag(TB_BLINK, m_nValue != 0); break;
    case 'U': style.SetFlag(TB_UNDERLINE, m_nValue != 0); break;
    default: break;
  }
  // Pushed even when the value changes nothing, because OnPop takes one style off for each tag.
  builder->PushStyle(style);
}

void CSimpleStyleParser::OnPop(CSimpleBuilder* builder) { builder->PopStyle(); }

void CSimpleImageParser::OnPush(CSimpleBuilder* builder) { builder->AddImage(m_nValue); }

// ---- CSimpleBuilder ------------------------------------------------------

CSimpleBuilder::~CSimpleBuilder() {
  GuardedCall("CSimpleBuilder::~CSimpleBuilder", __LINE__, [this] { Clear(); });
}

// Parsers are deleted without OnPop, which is enough because the styles go too. The paragraph is
// only forgotten, not deleted: it belongs to the caller that ParseRawText returned it to.
void CSimpleBuilder::Clear() {
  for (CSimpleParser* parser : m_Parsers) delete parser;
  m_Parsers.clear();
  m_Styles.clear();
  ClearRun();
  m_nRunLen = 0;
  m_bTextMode = 1;
  m_pParagraph = nullptr;
  m_strItem.clear();
  m_strSaleId.clear();
  m_strNpcName.clear();
}

// Keeps the bottom style, the line's base style in CSimpleBuilder2, so "#n" returns to it and not
// to the default block.
void CSimpleBuilder::ResetStyle() {
  while (m_Styles.size() > 1) m_Styles.pop_back();
}

void CSimpleBuilder::PopStyle() {
  if (!m_Styles.empty()) m_Styles.pop_back();
}

// The reference may point into the style stack, so copy the style before pushing or popping.
const CTextBlock& CSimpleBuilder::GetLastStyle() const {
  return m_Styles.empty() ? CTextBlock::GetDefaultBlock() : m_Styles.back();
}

void CSimpleBuilder::PopParser() {
  GUARD("CSimpleBuilder::PopParser");
  if (m_Parsers.empty()) return;
  CSimpleParser* parser = m_Parsers.back();
  m_Parsers.pop_back();
  parser->OnPop(this);
  delete parser;
}

// Leaves room for the terminator; bytes beyond kRunSize - 1 are dropped until EndBuf starts a new
// run.
void CSimpleBuilder::PushChar(char c) {
  if (m_nRunLen < 0 || m_nRunLen >= kRunSize - 1) return;
  m_szRun[m_nRunLen++] = c;
  m_szRun[m_nRunLen] = 0;
}

// Mode 1 collects visible text, 0 the number of a tag. It leaves m_nRunLen alone, so the run must
// have been ended by EndBuf or reset before.
void CSimpleBuilder::SetTextMode(int mode) {
  m_bTextMode = mode;
  ClearRun();
}

// Only the bytes a run used can be set: the rest of the buffer is zero from
// its start, so this zeroes it all.
void CSimpleBuilder::ClearRun() {
  // Relies on the old length, so callers set m_nRunLen to 0 only afterwards. A run of 5 bytes
  // clears bytes 0 to 5.
  memset(m_szRun, 0, static_cast<size_t>(std::clamp(m_nRunLen, 0, kRunSize - 1)) + 1);
}

void CSimpleBuilder::EndBuf() {
  GUARD("CSimpleBuilder::EndBuf");
  // In tag mode the run is the innermost tag's number, and the tag takes effect here, before any
  // of its text is read.
  if (!m_bTextMode) {
    if (!m_Parsers.empty()) {
      CSimpleParser* parser = m_Parsers.back();
      parser->m_nValue = LeadingNumber(m_szRun, m_nRunLen);
      parser->OnPush(this);
    }
  } else if (m_pParagraph) {
    const int start = m_pParagraph->GetTextLength();
    const int end = m_pParagraph->AddPlantText(m_szRun, m_nRunLen);
    const CTextBlock& style = GetLastStyle();
    const CTextBlock& plain = CTextBlock::GetDefaultBlock();
    // A link's block: the current font, the default colour and blink, no background.
    auto link = [&](CTextBlock* block, DWORD extra) {
      // Only the font survives from the current style. Flags 0x1A (font 2, underline, blink)
      // become 0x0A for a sale link, whose underline comes from extra. The flags must be set
      // before SetStartEnd, which measures in the block's font, and the block must be in the
      // paragraph by then to find its text.
      block->m_dwFlags = (style.m_dwFlags & TB_FONT_MASK) | (plain.m_dwFlags & (TB_UNDERLINE | TB_BLINK)) | extra;
      block->m_byColor = plain.m_byColor;
      block->m_byBack = kNoBack;
      m_pParagraph->AddBufBlock(block);
      block->SetStartEnd(start, end);
    };
    // The link strings stay set after a run, so a code inside a link splits it into several blocks
    // that all carry the link. If several kinds are open, each gets its own block over the same
    // range.
    if (m_strItem.empty() && m_strSaleId.empty() && m_strNpcName.empty()) {
      auto* block = new CTextBlock;
      block->CopyStyle(style);
      m_pParagraph->AddBufBlock(block);
      block->SetStartEnd(start, end);
    } else {
      if (!m_strItem.empty()) {
        auto* item = new CItemBlock;
        link(item, 0);
        // Must follow link(), which would reset the name colour SetGood takes from the image.
        item->SetGood(reinterpret_cast<const BYTE*>(m_strItem.data()));
      }
      if (!m_strSaleId.empty()) {
        auto* sale = new CSaleItemBlock;
        link(sale, TB_UNDERLINE);
        sale->m_nSaleId = LeadingNumber(m_strSaleId.data(), static_cast<int>(m_strSaleId.size()));
      }
      if (!m_strNpcName.empty()) {
        auto* npc = new CLinkNPCBlock;
        link(npc, TB_UNDERLINE | TB_OUTLINE);
        npc->m_byColor = kNpcLinkColor;
        npc->SetName(m_strNpcName.data(), static_cast<int>(m_strNpcName.size()));
      }
    }
  }
  ClearRun();
  m_nRunLen = 0;
}

void CSimpleBuilder::AddImage(int picture) {
  GUARD("CSimpleBuilder::AddImage");
  if (!m_pParagraph) return;
  auto* image = new CImageBlock;
  m_pParagraph->AddBufBlock(image);
  image->SetImage(picture);
}

void CSimpleBuilder::AddTypeMark(int type, int imMarker, int markKind) {
  GUARD("CSimpleBuilder::AddTypeMark");
  if (!m_pParagraph) return;
  // The messenger mark is appended first, so it stands before the channel label.
  if (imMarker) {
    auto* mark = new CTypeMark;
    m_pParagraph->AddBufBlock(mark);
    mark->SetImage(CSimpleBuilder2::kIMMarkPicture);
  }
  auto* label = new CTypeMark;
  m_pParagraph->AddBufBlock(label);
  label->SetImage(g_GuiHooks.pfnChannelTex(type, markKind));
}

// start must be the paragraph's text length before the call, since the block's range is counted
// from it while the name is appended at the end.
void CSimpleBuilder::AddName(int start, const char* name, const CTextBlock* style) {
  GUARD("CSimpleBuilder::AddName");
  if (!m_pParagraph || !name) return;
  m_pParagraph->AddPlantText(name);
  auto* block = new CNameBlock;
  if (style) block->CopyStyle(*style);
  m_pParagraph->AddBufBlock(block);
  block->SetStartEnd(start, start + static_cast<int>(strlen(name)));
}

void CSimpleBuilder::AddTypeMarkOO(DWORD statusFlags, int picture) {
  GUARD("CSimpleBuilder::AddTypeMarkOO");
  if (!m_pParagraph) return;
  auto* mark = new CTypeMarkVex;
  mark->m_dwStatusFlags = statusFlags;
  m_pParagraph->AddBufBlock(mark);
  mark->SetImage(picture);
}

// "a<C12 b>c" gives "a" in the default style, "b" in colour 4 and "c" in the default again. The
// space ends the number and is swallowed; the ">" ends the tag's scope. Null text gives null.
CRichParagraph* CSimpleBuilder::ParseRawText(const char* text) {
  GUARD("CSimpleBuilder::ParseRawText");
  Clear();
  ResetStyle();
  if (!text) return nullptr;
  m_pParagraph = new CRichParagraph;
  SetTextMode(1);
  // Byte by byte: no second byte of a GBK character is "<", ">" or a space.
  for (const char* p = text; *p;) {
    if (*p == '<') {
      EndBuf();
      const char letter = p[1];
      // A "<" at the very end stops here; going on would step over the terminator, which strchr
      // would also accept as a match.
      if (!letter) break;
      if (strchr("BCKU", letter)) {
        auto* parser = new CSimpleStyleParser;
        parser->m_nCode = letter;
        PushParser(parser);
      } else if (letter == 'I') {
        auto* parser = new CSimpleImageParser;
        parser->m_nCode = letter;
        PushParser(parser);
      }
      SetTextMode(0);
      p += 2;
    } else if (*p == '>') {
      EndBuf();
      PopParser();
      SetTextMode(1);
      p++;
    } else if (*p == ' ' && !m_bTextMode) {
      EndBuf();
      SetTextMode(1);
      p++;
    } else {
      PushChar(*p++);
    }
  }
  // Flushes the text after the last tag. Parsers of tags left open stay until the next Clear.
  EndBuf();
  return m_pParagraph;
}

// ---- CSimpleBuilder2 -----------------------------------------------------

CTextBlock& CSimpleBuilder2::AddStyle() {
  // The default goes underneath first, so ResetStyle still has a base to return to. The result is
  // a new top style for the caller to change, valid until the stack changes.
  if (m_Styles.empty()) PushStyle(CTextBlock::GetDefaultBlock());
  PushStyle(m_Styles.back());
  return m_Styles.back();
}

void CSimpleBuilder2::AddNewLine() {
  if (m_pParagraph) m_pParagraph->AddBufBlock(new CNewLineMark);
}

// Builds the bottom style of a line. imMarker and timeStamp are written only for types 3 and 7, so
// the caller must initialise them.
CTextBlock CSimpleBuilder2::BaseStyle(int type, int color, DWORD flags, const int* speakerKey, int fontMode,
                                      const SChatSpeaker& speaker, bool named, int& imMarker, bool& timeStamp) {
  CTextBlock base;
  base.CopyStyle(CTextBlock::GetDefaultBlock());
  if (fontMode == 2) base.SetFont(2);
  switch (type) {
    case 3:
    case 7:
      // Private lines keep the default colour whatever the caller's: only a
      // messenger line or a dating-list speaker change it.
      if (type == 3 && StartsWithGm(speaker.pszName)) base.m_byBack = kGmBack;
      if (flags & 1) base.m_byColor = kMessengerLineColor;
      // Comes after the messenger colour so that a dating-list speaker overrides it.
      if (named && speaker.bDatingListed) base.m_byColor = kDatingColor;
      imMarker = named && !speakerKey && speaker.bIMMember;
      timeStamp = speaker.bTimeStamp;
      break;
    case 4:
      base.m_byBack = 0;  // announcements too keep the default colour
      break;
    case 15:
      base.m_byColor = (flags == 0 || flags == 2) ? kLoudspeakerColor : 255;
      base.m_byBack = 0;
      break;
    default:
      base.m_byColor = static_cast<BYTE>(color);
      base.m_byBack = kNoBack;
      break;
  }
  return base;
}

// The base style is pushed before any code is read and stays at the bottom of the stack for the
// name, "#n" and the time stamp. The caller owns the result, which is null for null text.
CRichParagraph* CSimpleBuilder2::ParseRawText(const char* text, int type, int color, DWORD flags,
                                              const int* speakerKey, int, int fontMode, int markKind) {
  GUARD("CSimpleBuilder2::ParseRawText");
  Clear();
  SChatSpeaker speaker;
  if (text) speaker = g_GuiHooks.pfnChatSpeaker(text, type, speakerKey);
  // The name counts only as the line's own first bytes, and never when it is
  // the local player's.
  const int nameLength = speaker.pszName ? static_cast<int>(strlen(speaker.pszName)) : 0;
  // For "Bob: hi" and the speaker "Bob", the name block covers bytes 0 to 3 and parsing goes on at
  // the ":". Without a match the whole line is parsed as text.
  const bool named = nameLength > 0 && !speaker.bSelf && strncmp(text, speaker.pszName, nameLength) == 0;
  int imMarker = 0;
  bool timeStamp = false;
  PushStyle(BaseStyle(type, color, flags, speakerKey, fontMode, speaker, named, imMarker, timeStamp));
  if (!text) return nullptr;

  m_pParagraph = new CRichParagraph;
  m_pParagraph->m_nType = type;
  // An indent of 0 turns off the messenger mark along with the channel label.
  if (m_nTypeMarkIndent) AddTypeMark(type, imMarker, markKind);
  m_pParagraph->m_nIndent = m_nTypeMarkIndent;
  const char* p = text;
  if (named) {
    // Offset 0 holds because only pictures have been added so far, no text.
    AddName(0, speaker.pszName, &m_Styles.front());
    ClearRun();
    m_nRunLen = 0;
    if (speaker.bStatusMark) AddTypeMarkOO(speaker.dwStatusFlags, speaker.nStatusTex);
    p += nameLength;
  }

  SetTextMode(1);
  const char* end = text + strlen(text);
  bool skip = false;
  while (p && p < end) {
    if (*p != '#') {
      const char* next = NextGbkCharIn(p, end);
      for (; !skip && p < next; p++) PushChar(*p);
      p = next;
      continue;
    }
    // Text before the code must be stored under the styles and links that held for it, before
    // HashCode changes them.
    EndBuf();
    p = HashCode(p + 1, end, skip);
  }
  EndBuf();
  // After the last EndBuf, so that the stamp follows all of the line's text.
  if (timeStamp) AppendTimeStamp();
  return m_pParagraph;
}

// Handles one code, from the character after the "#", and returns where parsing goes on; null ends
// the line, as for a payload longer than the text left.
const char* CSimpleBuilder2::HashCode(const char* code, const char* end, bool& skip) {
  if (code >= end) return nullptr;  // a "#" at the end shows nothing
  const char* after = code + 1;
  switch (*code) {
    case 'R': AddStyle().m_dwColor = CodeColor(249); return after;
    case 'G': AddStyle().m_dwColor = CodeColor(250); return after;
    case 'B': AddStyle().m_dwColor = CodeColor(254); return after;
    case 'L': AddStyle().m_dwColor = CodeColor(252); return after;
    case 'Y':
      // Without the hook's consent the code is swallowed and the style stays as it was.
      if (g_GuiHooks.pfnTrustedMarkup()) AddStyle().m_dwColor = CodeColor(251);
      return after;
    case 'D':
      if (g_GuiHooks.pfnTrustedMarkup()) AddStyle().SetFlag(TB_OUTLINE, true);
      return after;
    // The alpha byte keeps black distinct from 0, which would mean the palette colour.
    case 'K': AddStyle().m_dwColor = 0xFF000000; return after;
    case 'W': AddStyle().m_dwColor = 0xFFFFFFFF; return after;
    case 'u': {
      CTextBlock& style = AddStyle();
      // Toggles what the new style inherited, so a second "#u" ends the underline; "#b" only turns
      // blinking on, and "#n" ends it.
      style.SetFlag(TB_UNDERLINE, !style.HasFlag(TB_UNDERLINE));
      return after;
    }
    case 'b': AddStyle().SetFlag(TB_BLINK, true); return after;
    case 'n': ResetStyle(); return after;
    case 'r': AddNewLine(); return after;
    case '#':
      if (!skip) PushChar('#');
      return after;
    case 'I': return ItemLink(after, end, skip);
    case 'j': {
      // A length byte and the sale id's digits, all inside the text.
      if (after >= end) return nullptr;
      // Through BYTE, so that lengths from 128 to 255 do not turn negative.
      const int n = static_cast<BYTE>(*after);
      const char* payload = after + 1;
      if (n > end - payload) return nullptr;
      m_strSaleId.assign(payload, n);
      return payload + n;
    }
    case 'p': {
      // The NPC's name runs to the next "#" within 32 bytes, which starts the next code.
      const char* limit = std::min(after + kNpcNameScan, end);
      const char* hash = std::find(after, limit, '#');
      // No closing "#" in reach: no link opens, and what follows the "p" is parsed as ordinary
      // text.
      if (hash == limit) {
        m_strNpcName.clear();
        return after;
      }
      m_strNpcName.assign(after, hash - after);
      // "#pBob#G" stores "Bob" and resumes at "#G". The link covers the text after the name, up to
      // "#t".
      return hash;
    }
    case 't':
      // The link's own text was already stored by the EndBuf before this call, so clearing affects
      // only what follows.
      m_strItem.clear();
      m_strSaleId.clear();
      m_strNpcName.clear();
      skip = false;
      return after;
    case 'i':
    case 'm': return after;
    default: break;
  }
  if (*code >= '0' && *code <= '9') {
    const char* digit = code;
    int number = 0;
    for (int n = 0; n < kMaxPictureDigits && digit < end && *digit >= '0' && *digit <= '9'; n++) {
      number = number * 10 + (*digit++ - '0');
    }
    AddImage(number);
    return digit;
  }
  // Any other character is text; the "#" goes.
  const char* next = NextGbkCharIn(code, end);
  for (const char* c = code; !skip && c < next; c++) PushChar(*c);
  return next;
}

// "#I", a length byte n, then n bytes of the encoded, compressed item image.
// A link that does not inflate shows nothing: its text is dropped up to "#t".
const char* CSimpleBuilder2::ItemLink(const char* lengthByte, const char* end, bool& skip) {
  if (lengthByte >= end) return nullptr;
  const int n = static_cast<BYTE>(*lengthByte);
  const char* payload = lengthByte + 1;
  if (n > end - payload) return nullptr;
  const std::string wire = g_GuiHooks.pfnDecodeLink(payload, n);
  int length = 0;
  // An empty decode result counts as a failure without being passed on to DeCompMsg.
  const unsigned char* image =
      wire.empty() ? nullptr : DeCompMsg(length, wire.data(), static_cast<int>(wire.size()));
  if (!image || length <= 0) {
    skip = true;
    return payload;
  }
  // SetGood reads a fixed 156 bytes, so a shorter image is padded with zeros (100 bytes leave 56)
  // and a longer one is cut.
  m_strItem.assign(kGoodImageSize, '\0');
  memcpy(m_strItem.data(), image, std::min(length, kGoodImageSize));
  return payload + n;
}

// Builds its block directly instead of through EndBuf, so a link still open does not cover the
// stamp; the bottom style keeps colour codes off it too.
void CSimpleBuilder2::AppendTimeStamp() {
  if (!m_pParagraph || m_Styles.empty()) return;
  SYSTEMTIME now{};
  // The computer's local time at parsing, for example "[09:05]".
  GetLocalTime(&now);
  char stamp[16];
  snprintf(stamp, sizeof stamp, "[%02d:%02d]", now.wHour, now.wMinute);
  const int start = m_pParagraph->GetTextLength();
  const int end = m_pParagraph->AddPlantText(stamp);
  auto* block = new CTextBlock;
  block->CopyStyle(m_Styles.front());
  m_pParagraph->AddBufBlock(block);
  block->SetStartEnd(start, end);
}
