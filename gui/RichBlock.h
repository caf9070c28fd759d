// The blocks of rich text. A document (CTextContext) holds paragraphs
// (CRichParagraph), and a paragraph holds blocks: runs of its text, pictures,
// player names, channel and status marks, item, sale and NPC links, and
// forced line breaks. The markup builders append "buffer" blocks that only
// carry a style and a range of the paragraph's text; layout clones them, as
// often as line breaks require, into the paragraph's children, and only those
// clones are drawn and hit by the mouse.
#pragma once

#include <string>
#include <vector>

#include "engine/gfx/Stream.h"
#include "gui/TagClass.h"
#include "platform/win32/Types.h"

class CRichParagraph;
class CRichTextViewer;
class CTextContext;

// The mouse operations the viewer sends to the blocks.
enum : int {
  BLOCK_SEL_START = 0,   // a selection begins at the point
  BLOCK_SEL_EXTEND = 1,  // the selection extends to the point
  BLOCK_CLICK = 2,       // left click
  BLOCK_RCLICK = 3,      // right click
};

// Text style bits of a text block's flags.
enum : DWORD {
  TB_FONT_MASK = 0x7,
  TB_UNDERLINE = 0x8,
  TB_BLINK = 0x10,
  TB_OUTLINE = 0x20,
};

// Picture packs of the image blocks: the face and emblem pictures of the
// numbered codes, and the interface pictures of the channel and status marks.
constexpr int kRichInterfacePack = 3;

// The bytes of an item image, the part of the item record the server sends.
constexpr int kGoodImageSize = 156;

// Lets the next click on an NPC link route at once (tests).
void ResetNpcLinkTimer();

class CBlock : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  CBlock() = default;
  // A copy takes the geometry only: no parent, no children.
  CBlock(const CBlock& other);
  CBlock& operator=(const CBlock& other);
  ~CBlock() override;

  // A new block of the same class (through its class record) with this one's
  // values copied in by OnClone; null when none can be made.
  virtual CBlock* Clone();
  // Deletes every child.
  virtual void Clear();
  // clipIn: how far the view cuts the block at its left and top (positive when
  // cut); clipOut: the same at its right and bottom (negative when cut).
  virtual void OnDraw(int clipInX, int clipInY, int clipOutX, int clipOutY);
  // Places clones of this block into its paragraph's layout.
  virtual void Format();
  virtual void OnClone(CBlock* target);
  // The point relative to the block; true when the block took the operation.
  virtual bool OnMouseOperation(int x, int y, int op);
  virtual CRichTextViewer* GetAttatchedViewer();
  virtual void GetViewUpLeft(int& x, int& y);
  virtual void GetViewDownRight(int& x, int& y);
  virtual void GetViewSize(int& width, int& height);

  // Appends to a list of this block and becomes the block's parent; a block
  // that has a parent already is cloned and the clone appended. The block
  // appended, or null.
  CBlock* AddChildBlock(std::vector<CBlock*>& list, CBlock* block);
  CBlock* AddFormatBlock(CBlock* block) { return AddChildBlock(m_Children, block); }
  // Removes and deletes the block from the list; every block for null.
  void RemoveChildBlock(std::vector<CBlock*>& list, CBlock* block);
  void RemoveFormatBlock(CBlock* block) { RemoveChildBlock(m_Children, block); }
  static void RemoveBlockGlobal(CBlock* block);

  // Places the block in its parent. Blocks keep only their offset in the
  // parent, so moving a paragraph costs nothing for the blocks inside it.
  void MoveTo(int x, int y) {
    m_nX = x;
    m_nY = y;
  }
  // The block's position in the document: its offsets summed up its parents.
  int AbsX() const;
  int AbsY() const;
  void SetSize(int width, int height);
  // This block or the nearest ancestor that is exactly a paragraph; null when none.
  CRichParagraph* GetParagraph();
  // This block or the nearest ancestor that is a document; null when none.
  CTextContext* GetContext();

  // Draws the block and its children where they meet the document's view.
  void Draw();
  // Hit test in document coordinates: the block, then its children in order.
  bool Mouse(int x, int y, int op);

  int m_nX = 0, m_nY = 0;  // relative to the parent
  int m_nWidth = 0, m_nHeight = 0;
  CBlock* m_pParent = nullptr;
  std::vector<CBlock*> m_Children;  // owned

 protected:
  // Where the block's document position lies on the screen (the viewer's
  // position plus the block's less the view's corner); false without a viewer.
  bool ScreenPos(int& x, int& y);
  // Places a clone at the cursor, or on a new line when it does not fit.
  void PlaceClone();
};

// A forced line break.
class CNewLineMark : public CBlock {
  DECLARE_TAG_CLASS()

 public:
  void Format() override;
};

// A run of the paragraph's text in one style. Also the style record of the
// markup builders.
class CTextBlock : public CBlock {
  DECLARE_TAG_CLASS()

 public:
  CTextBlock();

  void Clear() override;
  void OnDraw(int clipInX, int clipInY, int clipOutX, int clipOutY) override;
  void Format() override;
  void OnClone(CBlock* target) override;
  bool OnMouseOperation(int x, int y, int op) override;
  // The paragraph's text, or null.
  virtual const char* GetTextSource();
  // Stores the run (an end before the start is raised to it) and measures it:
  // its pixel width in the block's font, and the larger of 16 and the font size.
  virtual void SetStartEnd(int start, int end);

  // The one default style: font 1, colour 255, background 0, nothing else.
  static const CTextBlock& GetDefaultBlock();

  int Font() const { return static_cast<int>(m_dwFlags & TB_FONT_MASK); }
  void SetFont(int font) { m_dwFlags = (m_dwFlags & ~TB_FONT_MASK) | (static_cast<DWORD>(font) & TB_FONT_MASK); }
  void SetFlag(DWORD bit, bool on) { m_dwFlags = on ? m_dwFlags | bit : m_dwFlags & ~bit; }
  bool HasFlag(DWORD bit) const { return (m_dwFlags & bit) != 0; }
  // Copies the style (flags, colours) of another block.
  void CopyStyle(const CTextBlock& style);
  // The ARGB colour to draw with: the explicit one, else the palette's, with
  // the blink applied.
  DWORD DrawColor() const;

  DWORD m_dwFlags = 1;
  BYTE m_byColor = 255;
  BYTE m_byBack = 0;      // 255: no background
  DWORD m_dwColor = 0;    // explicit ARGB; 0: the palette colour of m_byColor
  int m_nStart = 0, m_nEnd = 0;

 protected:
  // The character under a point: its byte offset and its left and right x.
  bool CharAt(int x, int& offset, int& left, int& right);
  // The selection of text blocks (operations 0 and 1).
  void Select(int x, int y, int op);
};

// A speaker's name: left click makes it the talk target, right click opens the
// player menu.
class CNameBlock : public CTextBlock {
  DECLARE_TAG_CLASS()

 public:
  bool OnMouseOperation(int x, int y, int op) override;
  // The name: the run, without a leading icon (0xFF and two bytes); null when
  // empty, longer than 63 bytes or starting with a zero. The text lives in one
  // buffer that all name blocks share.
  const char* GetName();
};

// An item link; any click opens the item's properties.
class CItemBlock : public CTextBlock {
  DECLARE_TAG_CLASS()

 public:
  void OnClone(CBlock* target) override;
  bool OnMouseOperation(int x, int y, int op) override;
  // Keeps the 156-byte item image and takes its name colour.
  void SetGood(const BYTE* image);
  const BYTE* GetGood() const { return m_strGood.empty() ? nullptr : reinterpret_cast<const BYTE*>(m_strGood.data()); }

  std::string m_strGood;
};

// A sale-item link: it takes clicks and does nothing with them.
class CSaleItemBlock : public CTextBlock {
  DECLARE_TAG_CLASS()

 public:
  void OnClone(CBlock* target) override;
  bool OnMouseOperation(int x, int y, int op) override;

  int m_nSaleId = 0;
};

// An NPC link; a left click walks the player to the NPC.
class CLinkNPCBlock : public CTextBlock {
  DECLARE_TAG_CLASS()

 public:
  void OnClone(CBlock* target) override;
  bool OnMouseOperation(int x, int y, int op) override;
  void SetName(const char* text, int length) { m_strName.assign(text ? text : "", text ? length : 0); }
  const char* GetName() const { return m_strName.c_str(); }

  std::string m_strName;
};

// A picture of a pack: the face pictures of pack 4 by default.
class CImageBlock : public CBlock {
  DECLARE_TAG_CLASS()

 public:
  void OnDraw(int clipInX, int clipInY, int clipOutX, int clipOutY) override;
  void OnClone(CBlock* target) override;
  // Sets the picture and measures the block (at least 16 x 16; pictures that
  // pack 4 may not show, and pictures that fail to load, become the
  // replacement picture of the interface pack).
  void SetImage(int id);

  WORD m_wImage = 0;
  WORD m_wPack = kCursorPack;
};

// A channel label or the messenger mark in front of a line (interface pack).
class CTypeMark : public CImageBlock {
  DECLARE_TAG_CLASS()

 public:
  CTypeMark() { m_wPack = kRichInterfacePack; }
};

// The speaker-status mark after a name; its clicks open the status menu.
class CTypeMarkVex : public CTypeMark {
  DECLARE_TAG_CLASS()

 public:
  void OnClone(CBlock* target) override;
  bool OnMouseOperation(int x, int y, int op) override;

  DWORD m_dwStatusFlags = 0;
};
