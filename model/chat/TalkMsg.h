// CTalkMsg: a fixed-size ring of chat line pieces. A pushed line is cut into
// pieces that fit the pane's width (6 pixels a byte, 16 a face), the oldest
// piece is overwritten when the ring is full, and the pane's text selection
// follows the lines while they scroll out. Everything is allocated in Init;
// a push only copies bytes.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/win32/Types.h"

// One stored piece of a chat line.
struct tagTalkLine {
  int nKind = 0;
  int nContinued = 0;         // 0 for the first piece of a pushed line
  DWORD dwColor = 0xFFFFFFFF;  // ARGB
  DWORD dwColor2 = 0;         // the second (outline) colour, ARGB
  DWORD dwTick = 0;           // when the piece was stored
  int nIndent = 0;            // pixels the piece is drawn further right
  int nFlags = 0;             // the push's flag word (the pet notice keeps its seconds here)
  const char* pszText = "";   // into the ring's text block, at most the ring's width
  BYTE extra[8] = {};         // the sender's messenger id of a relayed line
};

class CTalkMsg {
 public:
  static constexpr int kPixelsPerByte = 6;
  static constexpr int kFacePixels = 16;

  // A selection end: the line counted from the oldest held, the byte offset
  // in it and the pixel x; -1 for none.
  struct SSelPoint {
    int nLine = -1, nOffset = -1, nX = -1;
  };

  // Allocates `lines` slots of `width` text bytes and empties the ring.
  void Init(int lines, int width);
  // Stores a line as pieces of at most width x 6 pixels; a CR (with its LF)
  // or a lone LF also ends a piece when breakAtNewline is set. An empty
  // text, or a ring without capacity, stores nothing.
  void PushLineMsg(int kind, const char* text, DWORD color, int flags, DWORD color2, bool breakAtNewline,
                   const BYTE* extra);
  // Piece i counted from the oldest; null outside 0 to count - 1.
  const tagTalkLine* GetLine(int i) const;
  int GetCount() const { return m_nCount; }
  int GetCapacity() const { return m_nCapacity; }
  int GetWidth() const { return m_nWidth; }
  void Clear();

  void SetSelBegin(int line, int offset, int x) { m_SelBegin = {line, offset, x}; }
  void SetSelEnd(int line, int offset, int x) { m_SelEnd = {line, offset, x}; }
  const SSelPoint& GetSelBegin() const { return m_SelBegin; }
  const SSelPoint& GetSelEnd() const { return m_SelEnd; }

 private:
  // Moves the tail to the next slot, overwriting the oldest piece of a full
  // ring; returns the slot.
  tagTalkLine& Advance();
  void StorePiece(const char* from, int length, bool continued, const tagTalkLine& model);

  std::unique_ptr<tagTalkLine[]> m_pSlots;
  std::unique_ptr<char[]> m_pText;
  int m_nCount = 0, m_nHead = 0, m_nTail = 0;
  int m_nCapacity = 0, m_nWidth = 0;
  SSelPoint m_SelBegin, m_SelEnd;
};
