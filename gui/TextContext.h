// CTextContext: a scrolling rich-text document of at most 256 paragraphs, the
// oldest dropped, with its visible rectangle (the view a CRichTextViewer
// scrolls) and a text selection that can be copied; CRichParagraph: one line
// of chat, notice or help text laid out into lines of blocks; CTextColor: the
// text colours of the windows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/RichBlock.h"
#include "platform/win32/Types.h"

class CSimpleBuilder2;

class CRichParagraph : public CBlock {
  DECLARE_TAG_CLASS()

 public:
  CRichParagraph();
  ~CRichParagraph() override;

  void Clear() override;
  // Lays the paragraph out at its document's width.
  virtual void Update();

  // The buffer list: blocks the builders appended, neither drawn nor hit.
  CBlock* AddBufBlock(CBlock* block) { return AddChildBlock(m_BufBlocks, block); }
  void RemoveBufBlock(CBlock* block) { RemoveChildBlock(m_BufBlocks, block); }
  // Appends to the text (nothing for null); the new length.
  int AddPlantText(const char* text) { return AddPlantText(text, text ? -1 : 0); }
  int AddPlantText(const char* text, int length);
  int GetTextLength() const { return static_cast<int>(m_strText.size()); }
  const char* GetText() const { return m_strText.c_str(); }
  void SetCursor(int x, int y) {
    m_nCursorX = x;
    m_nCursorY = y;
  }
  // Continuation x becomes the indent; the next line starts no higher than y;
  // the paragraph's height follows. The first value is not used.
  void UpdateNextLinePos(int ignored, int y);
  // Moves the cursor to the start of a new line.
  void NewLine() { SetCursor(m_nContinueX, m_nNextLineY); }
  void SetSpeakerKey(const int* key);
  // The name of the first name block of the buffer list, or null.
  const char* GetAddressor();
  // Bit 0 of the flags for line kinds 3 and 7 (the name-menu flag), else 0.
  int GetMenuFlag() const { return (m_nType == 3 || m_nType == 7) ? static_cast<int>(m_dwFlags & 1) : 0; }

  int m_nType = 12;
  std::string m_strText;
  std::vector<CBlock*> m_BufBlocks;  // owned
  int m_nCursorX = 0, m_nCursorY = 0;
  int m_nContinueX = 0;
  int m_nNextLineY = 0;
  int m_nLineSpacing = 0;
  int m_nIndent = 16;
  int m_nId = 0;
  int m_SpeakerKey[2] = {0, 0};
  DWORD m_dwFlags = 0;
};

// A place in a document: paragraph id, byte offset in its text, and the x in
// pixels inside the block where it lies. Places compare by id, then offset.
struct STextPos {
  int nParagraph = 0;
  int nOffset = 0;
  int nX = 0;
};
bool operator<(const STextPos& a, const STextPos& b);

class CTextContext : public CBlock {
  DECLARE_TAG_CLASS()

 public:
  static const int kMaxParagraphs = 256;
  static const int kCopySize = 512;  // the copy buffer all documents share
  // How far up the paragraphs' origin may move before they are stacked from
  // 0 again (see m_nY below).
  static const int kOriginDrift = 1 << 20;

  CTextContext();
  ~CTextContext() override;
  CTextContext(const CTextContext&) = delete;
  CTextContext& operator=(const CTextContext&) = delete;

  void Clear() override;
  CRichTextViewer* GetAttatchedViewer() override { return m_pViewer; }
  void GetViewUpLeft(int& x, int& y) override;
  void GetViewDownRight(int& x, int& y) override;
  void GetViewSize(int& width, int& height) override;

  // Builds a paragraph of a marked-up line (a negative length means the whole
  // text) and inserts it; nothing for null text.
  void PushMsg(int type, const char* text, int color, DWORD flags, const int* speakerKey, int length, int fontMode,
               int markKind);
  // Appends, lays out and stacks a paragraph (the document owns it after);
  // drops the oldest above 256. The paragraph's text.
  const char* InsertNewParagraph(CRichParagraph* paragraph);
  // Whether a line pushed here is built as the other document builds it (the
  // same channel-label indent).
  bool BuildsLike(const CTextContext& other) const;
  // Inserts a copy of a paragraph of a document that builds lines alike: what
  // PushMsg of the same line would insert, without building it again. The
  // copy's text.
  const char* InsertCopy(const CRichParagraph& source);
  // The channel-label indent of the markup builder (0: no labels, no hanging indent).
  void SetBuilderMode(int indent);
  // The layout width and the view's size: a new width lays every paragraph out again.
  void SizeView(int width, int height);
  void MoveView(int x, int y);
  void AttatchViewer(CRichTextViewer* viewer);
  void DrawMe();
  // The operation at a point of the viewer, offered to the paragraphs in
  // order until one takes it. Always true.
  bool SelParagraph(int x, int y, int op);

  void ClearSelection();
  void SetSelStart(int paragraph, int offset, int x);
  void SetSelEnd(int paragraph, int offset, int x);
  bool HasSelection() const { return m_SelStart.nParagraph != 0 && m_SelEnd.nParagraph != 0; }
  const STextPos& SelFirst() const { return m_SelFirst; }
  const STextPos& SelLast() const { return m_SelLast; }
  // The selected text in the shared buffer, paragraphs joined by "\n"; null
  // without a selection or when it would not fit in 511 bytes.
  const char* CopySelection();

  // The document's own y (it has no parent) is the origin of its paragraphs:
  // a paragraph lies at its m_nY plus the document's in document
  // coordinates, which AbsY gives. Dropping the oldest paragraphs moves the
  // origin up by their height; stacking sets it to 0 again.
  int ParagraphCount() const { return static_cast<int>(m_Children.size()); }
  CRichParagraph* Paragraph(int index) const;
  // The plain texts of the paragraphs, oldest first.
  std::vector<std::string> Paragraphs() const;

  CRichTextViewer* m_pViewer = nullptr;
  int m_nViewLeft = 0, m_nViewTop = 0, m_nViewRight = 0, m_nViewBottom = 0;
  int m_nParagraphLimit = kMaxParagraphs;
  std::unique_ptr<CSimpleBuilder2> m_pBuilder;
  int m_nParagraphCounter = 0;
  STextPos m_SelStart, m_SelEnd, m_SelFirst, m_SelLast;

 private:
  // Puts the paragraphs under each other; the document takes their height.
  void Restack();
};

class CTextColor : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  // The palette index of a text kind; 0 above kind 8.
  static int GetColorIndex(int kind);
  // The 6-byte text style the windows draw with: byte 0 is 1 for kind 6,
  // byte 2 the kind's palette index, the rest 0. Returns out.
  static BYTE* GetTextStyle(BYTE* out, int kind);
};
