/*
 * Keeps chat lines as pieces in a ring of slots whose text lies in one shared block. PushLineMsg
 * fills a model record, walks the text by pixel width and hands each finished stretch to
 * StorePiece, which asks Advance for the slot to fill. Head, tail and count move in Advance, and
 * GetLine maps an age index onto the slots through them. Init must give the ring a capacity before
 * a push stores anything.
 */
#include "model/chat/TalkMsg.h"

#include <cstring>

#include "platform/win32/Clock.h"

namespace {

// A slot's text has room for the width, its terminator and slack.
constexpr int kSlotSlack = 4;

}  // namespace

void CTalkMsg::Init(int lines, int width) {
  m_pSlots.reset();
  m_pText.reset();
  m_nCapacity = lines > 0 && width > 0 ? lines : 0;
  m_nWidth = m_nCapacity ? width : 0;
  if (m_nCapacity) {
    const int stride = m_nWidth + kSlotSlack;
    m_pSlots = std::make_unique<tagTalkLine[]>(static_cast<size_t>(m_nCapacity));
    m_pText = std::make_unique<char[]>(static_cast<size_t>(m_nCapacity) * stride);
    for (int i = 0; i < m_nCapacity; i++) m_pSlots[i].pszText = &m_pText[static_cast<size_t>(i) * stride];
  }
  Clear();
}

void CTalkMsg::Clear() {
  m_nCount = m_nHead = m_nTail = 0;
  m_SelBegin = SSelPoint();
  m_SelEnd = SSelPoint();
}

const tagTalkLine* CTalkMsg::GetLine(int i) const {
  if (i < 0 || i >= m_nCount) return nullptr;
  return &m_pSlots[(m_nHead + i) % m_nCapacity];
}

tagTalkLine& CTalkMsg::Advance() {
  if (m_nCount == 0) {
    m_nHead = m_nTail = 0;
    m_nCount = 1;
    return m_pSlots[0];
  }
  m_nTail = (m_nTail + 1) % m_nCapacity;
  if (m_nCount < m_nCapacity) {
    m_nCount++;
    return m_pSlots[m_nTail];
  }
  // Full: the oldest piece goes and every held line moves up by one, the
  // selection with them.
  m_nHead = (m_nTail + 1) % m_nCapacity;
  if (m_SelBegin.nLine > 0) m_SelBegin.nLine--;
  else if (m_SelBegin.nLine == 0) m_SelBegin = {0, 0, 0};
  if (m_SelEnd.nLine > 0) {
    m_SelEnd.nLine--;
  } else if (m_SelEnd.nLine == 0) {
    m_SelBegin = SSelPoint();
    m_SelEnd = SSelPoint();
  }
  return m_pSlots[m_nTail];
}

void CTalkMsg::StorePiece(const char* from, int length, bool continued, const tagTalkLine& model) {
  if (length <= 0) return;
  tagTalkLine& slot = Advance();
  char* text = const_cast<char*>(slot.pszText);  // the slot's own part of the text block
  memcpy(text, from, static_cast<size_t>(length));
  text[length] = '\0';
  // The model's pszText does not point into the block, so the slot's own pointer is kept across
  // the copy; losing it would cut the slot off from its storage.
  const char* keep = slot.pszText;
  slot = model;
  slot.pszText = keep;
  slot.nContinued = continued ? 1 : 0;
}

void CTalkMsg::PushLineMsg(int kind, const char* text, DWORD color, int flags, DWORD color2, bool breakAtNewline,
                           const BYTE* extra) {
  if (!m_nCapacity || !m_nWidth || !text || !*text) return;
  tagTalkLine model;
  model.nKind = kind;
  model.dwColor = color;
  model.dwColor2 = color2;
  model.dwTick = GetTickCount();
  model.nFlags = flags;
  if (extra) memcpy(model.extra, extra, sizeof model.extra);
  const int limit = m_nWidth * kPixelsPerByte;
  const char* start = text;
  const char* p = text;
  int pixels = 0;
  bool continued = false;
  while (*p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (breakAtNewline && (c == '\r' || c == '\n')) {
      // Two line breaks in a row give a stretch of length 0, which StorePiece skips, so blank
      // lines take no slot.
      StorePiece(start, static_cast<int>(p - start), continued, model);
      continued = continued || p > start;
      p += (c == '\r' && p[1] == '\n') ? 2 : 1;
      start = p;
      pixels = 0;
      continue;
    }
    int bytes = 1, width = kPixelsPerByte;
    if (c >= 0x80) {
      if (!p[1]) break;  // a lead byte without its second byte ends the text
      bytes = 2;
      width = c == 0xFF ? kFacePixels : 2 * kPixelsPerByte;
    }
    // With a width of 10 the limit is 60 pixels: three faces take 48 and a fourth would reach 64,
    // so it starts the next piece.
    if (pixels + width > limit) {
      StorePiece(start, static_cast<int>(p - start), continued, model);
      continued = true;
      start = p;
      pixels = 0;
    }
    pixels += width;
    p += bytes;
  }
  StorePiece(start, static_cast<int>(p - start), continued, model);
}
