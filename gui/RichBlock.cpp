/*
 * Lays out, draws and handles the mouse for the pieces of rich text: text runs, names, links,
 * pictures and line breaks. Blocks form a tree in which a parent owns its children and positions
 * are relative to the parent. Format leaves a text or picture block where it is and adds clones of
 * it to the paragraph at the paragraph's cursor. Draw walks down the tree and hands visible blocks
 * their clipping, while Mouse walks it until a block reports the operation as used. Text blocks
 * hold only offsets into the paragraph's text, so they need a paragraph to be measured or drawn.
 */
#include "gui/RichBlock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlWindow.h"
#include "gui/GuiHooks.h"
#include "gui/RichTextViewer.h"
#include "gui/TextContext.h"
#include "platform/win32/Clock.h"

namespace {

constexpr int kMinBlockSize = 16;
constexpr DWORD kRichSelectionColor = 0xC0FF0000;
constexpr int kLinkCursor = -15;
constexpr int kMissingPicture = 2661;  // interface pack
constexpr int kTallFaceHeight = 24;
constexpr DWORD kRouteInterval = 1000;  // ms between two NPC-link routings
constexpr int kBlinkPeriod = 768, kBlinkHalf = 384, kBlinkMid = 192;
// Counts the closing zero, so a name has at most 63 bytes.
constexpr int kNameSize = 64;

// The pictures of pack 4 that the numbered codes may show.
bool ShownFacePicture(int id) {
  return (id >= 301 && id <= 323) || (id >= 501 && id <= 527) || (id >= 1201 && id <= 1433);
}
bool TallFacePicture(int id) { return id >= 1201 && id <= 1433; }


// Takes block coordinates. Both edges count as inside, so a point on the border of two neighbours
// hits both, and the one that Mouse reaches first gets it.
bool Inside(const CBlock& b, int x, int y) { return x >= 0 && x <= b.m_nWidth && y >= 0 && y <= b.m_nHeight; }

// The link cursor on the root of the viewer showing the block.
void SetLinkCursor(CBlock& block) {
  CRichTextViewer* viewer = block.GetAttatchedViewer();
  if (viewer && viewer->GetRoot()) viewer->GetRoot()->SetCursorType(kLinkCursor, viewer);
}

// While this is false the time below is not looked at, so the first click on an NPC link is routed
// whatever the clock says.
bool g_bRouted = false;
DWORD g_dwLastRoute = 0;

}  // namespace

void ResetNpcLinkTimer() { g_bRouted = false; }

// ---- CBlock --------------------------------------------------------------

CBlock::CBlock(const CBlock& other)
    : CCtrlBaseTag(other),
      m_nX(other.m_nX),
      m_nY(other.m_nY),
      m_nWidth(other.m_nWidth),
      m_nHeight(other.m_nHeight) {}

// Only position and size are taken over. The parent and the children stay those of this block,
// since copying the pointers would give the children two owners.
CBlock& CBlock::operator=(const CBlock& other) {
  if (this == &other) return *this;
  m_nX = other.m_nX;
  m_nY = other.m_nY;
  m_nWidth = other.m_nWidth;
  m_nHeight = other.m_nHeight;
  return *this;
}

CBlock::~CBlock() {
  // Deletes the children. The call names CBlock's own Clear because the derived part of the object
  // is already gone here.
  GuardedCall("CBlock::~CBlock", __LINE__, [this] { CBlock::Clear(); });
}

// The factory in the block's class record makes the new object, and OnClone then fills in its
// fields. A made object that is not a CBlock is deleted and null is returned. Children are not
// copied by CBlock's OnClone. The caller has to hand the clone to a list or delete it.
CBlock* CBlock::Clone() {
  GUARD("CBlock::Clone");
  CTagClass* record = GetTagClass();
  CCtrlBaseTag* made = record && record->m_pfnCreateObject ? record->m_pfnCreateObject() : nullptr;
  CBlock* clone = dynamic_cast<CBlock*>(made);
  if (!clone) {
    delete made;
    return nullptr;
  }
  OnClone(clone);
  return clone;
}

void CBlock::Clear() {
  GUARD("CBlock::Clear");
  RemoveChildBlock(m_Children, nullptr);
}

void CBlock::OnDraw(int, int, int, int) {}

// Overrides call their base class first and then add their own fields. A new field of a derived
// block must be copied in its override, or it is lost in layout, because what Format places are
// clones.
void CBlock::OnClone(CBlock* target) {
  if (!target) return;
  target->m_nX = m_nX;
  target->m_nY = m_nY;
  target->m_nWidth = m_nWidth;
  target->m_nHeight = m_nHeight;
}

bool CBlock::OnMouseOperation(int, int, int) { return false; }

// The document above this block; none for a document itself.
static CTextContext* DocumentOf(CBlock* block) {
  // GetContext starts at the block itself, so a document finds itself. That case becomes null
  // here, which keeps the view getters below from passing a document's call back to the same
  // document.
  CTextContext* doc = block->GetContext();
  return doc != block ? doc : nullptr;
}

CRichTextViewer* CBlock::GetAttatchedViewer() {
  CTextContext* doc = DocumentOf(this);
  return doc ? doc->GetAttatchedViewer() : nullptr;
}

void CBlock::GetViewUpLeft(int& x, int& y) {
  x = y = 0;
  if (CTextContext* doc = DocumentOf(this)) doc->GetViewUpLeft(x, y);
}

void CBlock::GetViewDownRight(int& x, int& y) {
  x = y = 0;
  if (CTextContext* doc = DocumentOf(this)) doc->GetViewDownRight(x, y);
}

void CBlock::GetViewSize(int& width, int& height) {
  width = height = 0;
  if (CTextContext* doc = DocumentOf(this)) doc->GetViewSize(width, height);
}

// The list takes ownership. A block that already has a parent is cloned instead of moved, so the
// returned pointer may differ from the argument and is the one to go on with. List order is also
// the order of drawing and of mouse handling.
CBlock* CBlock::AddChildBlock(std::vector<CBlock*>& list, CBlock* block) {
  GUARD("CBlock::AddChildBlock");
  if (!block) return nullptr;
  if (block->m_pParent) {
    block = block->Clone();
    if (!block) return nullptr;
  }
  // A line of chat holds a few blocks: room for them at once rather than
  // growing the list one allocation at a time.
  if (list.empty()) list.reserve(4);
  list.push_back(block);
  block->m_pParent = this;
  return block;
}

// Null removes and deletes all blocks of the list. A block that is not in the list is left alone
// and not deleted.
void CBlock::RemoveChildBlock(std::vector<CBlock*>& list, CBlock* block) {
  GUARD("CBlock::RemoveChildBlock");
  if (!block) {
    std::vector<CBlock*> doomed;
    // The list is emptied before the first delete, so code that runs in a destructor never finds a
    // half-deleted block in it.
    doomed.swap(list);
    for (CBlock* b : doomed) delete b;
    return;
  }
  auto it = std::find(list.begin(), list.end(), block);
  if (it == list.end()) return;
  list.erase(it);
  delete block;
}

// The block is not taken out of any list here, so it must not stand in one that is still used.
void CBlock::RemoveBlockGlobal(CBlock* block) { delete block; }

// Adds up the offsets from this block to the root: a block at 5 in a paragraph at 20 in a document
// at 0 gives 25.
int CBlock::AbsX() const {
  int x = 0;
  for (const CBlock* b = this; b; b = b->m_pParent) x += b->m_nX;
  return x;
}

int CBlock::AbsY() const {
  int y = 0;
  for (const CBlock* b = this; b; b = b->m_pParent) y += b->m_nY;
  return y;
}

void CBlock::SetSize(int width, int height) {
  m_nWidth = width;
  m_nHeight = height;
}

CRichParagraph* CBlock::GetParagraph() {
  for (CBlock* b = this; b; b = b->m_pParent) {
    // The class must match exactly, unlike in GetContext, where derived classes count too. The
    // search begins with the block itself, so a paragraph returns itself; the Format methods test
    // for that.
    if (b->GetTagClass() == &CRichParagraph::s_TagClass) return static_cast<CRichParagraph*>(b);
  }
  return nullptr;
}

CTextContext* CBlock::GetContext() {
  for (CBlock* b = this; b; b = b->m_pParent) {
    if (b->IsKindOf(&CTextContext::s_TagClass)) return static_cast<CTextContext*>(b);
  }
  return nullptr;
}

// Turns the document position into a screen position by way of the scrolled view. With the viewer
// at y 100, the block at 250 in the document and the view's top at 200, y becomes 150. On false, x
// and y are left unchanged.
bool CBlock::ScreenPos(int& x, int& y) {
  CRichTextViewer* viewer = GetAttatchedViewer();
  if (!viewer) return false;
  int left = 0, top = 0;
  GetViewUpLeft(left, top);
  x = viewer->m_nScreenX + AbsX() - left;
  y = viewer->m_nScreenY + AbsY() - top;
  return true;
}

// A block wholly outside the view is skipped together with its children, so children must lie
// within their parent's rectangle to be sure of being drawn.
void CBlock::Draw() {
  GUARD("CBlock::Draw");
  int left = 0, top = 0, right = 0, bottom = 0;
  GetViewUpLeft(left, top);
  GetViewDownRight(right, bottom);
  const int bl = AbsX(), bt = AbsY(), br = bl + m_nWidth, bb = bt + m_nHeight;
  if (br <= left || bl >= right || bb <= top || bt >= bottom) return;
  // The first two values are positive by the rows or columns cut at the left and top, the last two
  // negative by those cut at the right and bottom. A block from y 90 to 110 in a view from 100 to
  // 300 gets 10 and 190: ten rows cut above, none below.
  OnDraw(left - bl, top - bt, right - br, bottom - bb);
  for (CBlock* child : m_Children) child->Draw();
}

// Takes document coordinates and gives each block its own. The parent is asked before its
// children, and the first true ends the walk. There is no bounds test here, so OnMouseOperation
// also gets points outside the block and must test them itself.
bool CBlock::Mouse(int x, int y, int op) {
  GUARD("CBlock::Mouse");
  if (OnMouseOperation(x - AbsX(), y - AbsY(), op)) return true;
  for (CBlock* child : m_Children) {
    if (child->Mouse(x, y, op)) return true;
  }
  return false;
}

// Places the block as one piece that cannot be split. In a paragraph 200 wide with the cursor at
// 190, a 16 wide clone would end at 206 and so goes to the next line. A clone wider than the
// paragraph is not refused; it sticks out on its line.
void CBlock::PlaceClone() {
  CRichParagraph* para = GetParagraph();
  if (!para || para == this || para->m_nWidth <= 0) return;
  CBlock* clone = para->AddFormatBlock(Clone());
  if (!clone) return;
  int x = para->m_nCursorX, y = para->m_nCursorY;
  if (x + clone->m_nWidth > para->m_nWidth) {
    x = para->m_nContinueX;
    y = para->m_nNextLineY;
  }
  clone->MoveTo(x, y);
  para->SetCursor(x + clone->m_nWidth, y);
  para->UpdateNextLinePos(0, y + clone->m_nHeight + para->m_nLineSpacing);
}

void CBlock::Format() {
  GUARD("CBlock::Format");
  PlaceClone();
}

void CNewLineMark::Format() {
  GUARD("CNewLineMark::Format");
  if (CRichParagraph* para = GetParagraph()) para->NewLine();
}

// ---- CTextBlock ----------------------------------------------------------

CTextBlock::CTextBlock() = default;

// The object is never deleted, so the reference stays valid even while other static objects are
// being destroyed.
const CTextBlock& CTextBlock::GetDefaultBlock() {
  static const CTextBlock* style = new CTextBlock;  // kept for the program's life
  return *style;
}

void CTextBlock::CopyStyle(const CTextBlock& style) {
  m_dwFlags = style.m_dwFlags;
  m_byColor = style.m_byColor;
  m_byBack = style.m_byBack;
  m_dwColor = style.m_dwColor;
}

void CTextBlock::Clear() {
  GUARD("CTextBlock::Clear");
  CBlock::Clear();
  m_dwFlags = 0;
  m_byColor = 0;
  m_byBack = 0;
  m_dwColor = 0;
}

void CTextBlock::OnClone(CBlock* target) {
  CBlock::OnClone(target);
  auto* text = dynamic_cast<CTextBlock*>(target);
  if (!text) return;
  text->CopyStyle(*this);
  text->m_nStart = m_nStart;
  text->m_nEnd = m_nEnd;
}

const char* CTextBlock::GetTextSource() {
  CRichParagraph* para = GetParagraph();
  return para ? para->GetText() : nullptr;
}

// Offsets are bytes in the paragraph's text, with the end not included; an end before the start is
// raised to the start. The block must already be in its paragraph, since the text to measure comes
// from there. Without it, or with a range beyond the text, the size becomes 0 by 0.
void CTextBlock::SetStartEnd(int start, int end) {
  GUARD("CTextBlock::SetStartEnd");
  m_nStart = start;
  m_nEnd = std::max(start, end);
  const char* text = GetTextSource();
  CRichParagraph* para = GetParagraph();
  if (!text || !para || m_nStart < 0 || m_nEnd > para->GetTextLength()) {
    SetSize(0, 0);
    return;
  }
  SetSize(STRLENRANGE(text + m_nStart, text + m_nEnd, Font()),
          std::max(kMinBlockSize, CFontCacheD3D::GetFontSize(Font())));
}

DWORD CTextBlock::DrawColor() const {
  // A colour of 0 means that none was set, and the palette entry is used instead.
  DWORD color = m_dwColor ? m_dwColor : g_EngineSettings.Color(m_byColor);
  if (!HasFlag(TB_BLINK)) return color;
  const int t = static_cast<int>(GetTickCount() % kBlinkPeriod);
  if (t >= kBlinkHalf) return color;
  // The dip runs from 0 up to 1 and back within the first half of the period. At t = 0 alpha is
  // 255, at 96 it is 167, and at 192 it reaches its lowest value, 79. In the second half the
  // colour is returned unchanged.
  const double dip = 1.0 - std::abs(t - kBlinkMid) / static_cast<double>(kBlinkMid);
  const DWORD alpha = static_cast<DWORD>(255 - dip * 176);
  return (color & 0x00FFFFFF) | alpha << 24;
}

// The run is cut into the widest pieces that fit from the cursor; every piece
// after the first starts on a new line at the paragraph's indent.
void CTextBlock::Format() {
  GUARD("CTextBlock::Format");
  CRichParagraph* para = GetParagraph();
  const char* text = GetTextSource();
  if (!para || para == static_cast<CBlock*>(this) || para->m_nWidth <= 0 || !text || m_nStart >= m_nEnd) return;
  const int length = para->GetTextLength();
  if (m_nStart < 0 || m_nEnd > length) return;
  const char* end = text + m_nEnd;
  const char* s = text + m_nStart;
  const int font = Font();
  // In a paragraph 100 wide with the cursor at 40, ten characters of 12 each are cut into five
  // that end exactly at 100 and five on the next line. The step goes by whole GBK characters, so a
  // two-byte character is not split between lines.
  while (s < end) {
    const char* fit = s;
    // The width of s to fit grows by one character's at a time: a run is
    // measured character by character as the font walks it, so the sum is
    // its width.
    int fitWidth = 0;
    for (const char* p = s; p < end;) {
      const char* next = NextGbkCharIn(p, end);
      const int width = fitWidth + STRLENRANGE(p, next, font);
      if (para->m_nCursorX + width > para->m_nWidth) break;
      fitWidth = width;
      fit = p = next;
    }
    if (fit == s) {
      // Not one character fits. Off the line's start a new line may give room;
      // at its start one character is placed anyway, so that layout ends.
      if (para->m_nCursorX > para->m_nContinueX) {
        para->NewLine();
        continue;
      }
      fit = NextGbkCharIn(s, end);
    }
    auto* clone = static_cast<CTextBlock*>(para->AddFormatBlock(Clone()));
    if (!clone) return;
    // Only now, with the clone inside the paragraph, can its piece be measured; the width and
    // height used below come from this call.
    clone->SetStartEnd(static_cast<int>(s - text), static_cast<int>(fit - text));
    const int y = para->m_nCursorY;
    clone->MoveTo(para->m_nCursorX, y);
    para->UpdateNextLinePos(0, y + clone->m_nHeight + para->m_nLineSpacing);
    if (fit == end) {
      // The cursor stays right behind the last piece, so the next block continues on the same
      // line.
      para->SetCursor(para->m_nCursorX + clone->m_nWidth, y);
      return;
    }
    para->NewLine();
    s = fit;
  }
}

void CTextBlock::OnDraw(int clipInX, int clipInY, int clipOutX, int clipOutY) {
  GUARD("CTextBlock::OnDraw");
  CRichParagraph* para = GetParagraph();
  CTextContext* doc = GetContext();
  const char* text = GetTextSource();
  int sx = 0, sy = 0;
  if (!para || !doc || !text || !ScreenPos(sx, sy) || !g_pGraphic || !g_pFontCache) return;
  // Text cut at a side is not drawn; only rows are cut.
  if (clipInX > 0 || clipOutX < 0 || m_nEnd <= m_nStart || m_nEnd > para->GetTextLength()) return;
  const int font = Font();
  const int size = CFontCacheD3D::GetFontSize(font);
  const int lowered = m_nHeight - size;  // the text stands at the block's bottom
  // The blank rows above the glyphs are cut first. With a block height of 16 and a font size of
  // 14, a cut of 5 rows takes 2 blank ones and 3 of the glyphs. Zero or less means that the glyphs
  // are whole at the top.
  const int cutTop = clipInY - lowered;
  const int cutBottom = -clipOutY;
  if (cutTop >= size || cutBottom >= size) return;

  if (doc->HasSelection()) {
    const STextPos& first = doc->SelFirst();
    const STextPos& last = doc->SelLast();
    const STextPos runStart{para->m_nId, m_nStart, 0}, runEnd{para->m_nId, m_nEnd, 0};
    if (runStart < last && first < runEnd) {
      const bool startsInside = first.nParagraph == para->m_nId && first.nOffset >= m_nStart && first.nOffset < m_nEnd;
      const bool endsInside = last.nParagraph == para->m_nId && last.nOffset > m_nStart && last.nOffset <= m_nEnd;
      // A selection that starts before the run is painted from its left edge, and one that ends
      // after it up to its right edge. For a run of offsets 10 to 20 and a selection of 14 to 30,
      // only the stored x of the start is used. The bar is filled before the text is drawn, so the
      // glyphs stay on top.
      const int x0 = startsInside ? first.nX : 0, x1 = endsInside ? last.nX : m_nWidth;
      const int top = sy + std::max(0, clipInY), bottom = sy + m_nHeight + std::min(0, clipOutY);
      g_pGraphic->FillRect(kRichSelectionColor, sx + x0, top, sx + x1, bottom);
    }
  }

  const std::string run(text + m_nStart, text + m_nEnd);
  const DWORD color = DrawColor();
  // The value 255 is not looked up in the palette but gives back colour 0.
  const DWORD back = m_byBack == 255 ? 0 : g_EngineSettings.Color(m_byBack);
  const BYTE underline = HasFlag(TB_UNDERLINE), outline = HasFlag(TB_OUTLINE);
  const int glyphTop = sy + lowered;
  // The string textures keep two rows above the glyphs: a top cut passes two
  // more, a bottom cut as many fewer as the font is shorter than 14.
  if (cutTop > 0) {
    g_pFontCache->DrawTextPart(sx, glyphTop + cutTop, run.c_str(), color, cutTop + 2, font, underline, back, outline);
  } else if (cutBottom > 0) {
    g_pFontCache->DrawTextPart(sx, glyphTop - 2, run.c_str(), color, size - cutBottom - 14, font, underline, back,
                               outline);
  } else {
    g_pFontCache->DrawTextA(sx, glyphTop, run.c_str(), color, font, underline, back, outline);
  }
}

// Finds the first character whose right edge reaches x. With characters 8 wide, x = 10 gives the
// second one with edges 8 and 16, while x = 8 still gives the first. The offset counts from the
// start of the paragraph's text, the edges from the block's left side. On false, left and right
// may have been changed.
bool CTextBlock::CharAt(int x, int& offset, int& left, int& right) {
  const char* text = GetTextSource();
  CRichParagraph* para = GetParagraph();
  if (!text || !para || m_nEnd <= m_nStart || m_nEnd > para->GetTextLength()) return false;
  const char* start = text + m_nStart;
  const char* end = text + m_nEnd;
  for (const char* p = start; p < end;) {
    const char* next = NextGbkCharIn(p, end);
    left = STRLENRANGE(start, p, Font());
    right = STRLENRANGE(start, next, Font());
    if (right >= x) {
      offset = static_cast<int>(p - text);
      return true;
    }
    p = next;
  }
  return false;
}

void CTextBlock::Select(int x, int y, int op) {
  if (!Inside(*this, x, y) || (op != BLOCK_SEL_START && op != BLOCK_SEL_EXTEND)) return;
  CRichParagraph* para = GetParagraph();
  CTextContext* doc = GetContext();
  int offset = 0, left = 0, right = 0;
  if (!para || !doc || !CharAt(x, offset, left, right)) return;
  // The start takes the offset and left edge of the character under the mouse, the end the offset
  // after it and its right edge, so both characters are selected. From a character at byte 4 to a
  // two-byte one at 6, the range is 4 to 8.
  if (op == BLOCK_SEL_START) {
    doc->SetSelStart(para->m_nId, offset, left);
  } else {
    const char* text = GetTextSource();
    const int after = static_cast<int>(NextGbkCharIn(text + offset, text + m_nEnd) - text);
    doc->SetSelEnd(para->m_nId, after, right);
  }
}

bool CTextBlock::OnMouseOperation(int x, int y, int op) {
  GUARD("CTextBlock::OnMouseOperation");
  Select(x, y, op);
  // Selecting does not use up the operation, so Mouse goes on to the other blocks.
  return false;
}

// ---- links ---------------------------------------------------------------

const char* CNameBlock::GetName() {
  static char name[kNameSize];
  const char* text = GetTextSource();
  const int length = m_nEnd - m_nStart;
  if (!text || length <= 0 || length >= kNameSize || text[m_nStart] == 0) return nullptr;
  memcpy(name, text + m_nStart, length);
  name[length] = 0;
  // An icon in front of the name is a byte 0xFF, its code and a space.
  if (static_cast<BYTE>(name[0]) == 0xFF) return length > 3 ? name + 3 : nullptr;
  return name;
}

bool CNameBlock::OnMouseOperation(int x, int y, int op) {
  GUARD("CNameBlock::OnMouseOperation");
  if (op == BLOCK_SEL_START || op == BLOCK_SEL_EXTEND) return CTextBlock::OnMouseOperation(x, y, op);
  if (!Inside(*this, x, y)) return false;
  const char* name = GetName();
  CRichParagraph* para = GetParagraph();
  if (!name || !para) return false;
  // The hook is called without a null test, so it must be set before a name can be clicked. The
  // paragraph supplies the speaker's key and the menu flag.
  g_GuiHooks.pfnNameClick(op, name, para->m_SpeakerKey, para->GetMenuFlag(), GetAttatchedViewer());
  return true;
}

void CItemBlock::SetGood(const BYTE* image) {
  GUARD("CItemBlock::SetGood");
  if (!image) return;
  // The string serves as a byte buffer. The length is passed because the image may contain zero
  // bytes, and image must point to at least that many readable bytes.
  m_strGood.assign(reinterpret_cast<const char*>(image), kGoodImageSize);
  // The forced alpha also keeps the colour from being 0, so DrawColor uses it even when the
  // palette gives black.
  m_dwColor = g_EngineSettings.Color(g_GuiHooks.pfnItemNameColor(image)) | 0xFF000000;
}

void CItemBlock::OnClone(CBlock* target) {
  CTextBlock::OnClone(target);
  if (auto* item = dynamic_cast<CItemBlock*>(target)) item->m_strGood = m_strGood;
}

bool CItemBlock::OnMouseOperation(int x, int y, int op) {
  GUARD("CItemBlock::OnMouseOperation");
  if (!Inside(*this, x, y)) return CTextBlock::OnMouseOperation(x, y, op);
  if (const BYTE* good = GetGood()) g_GuiHooks.pfnOpenLinkedItem(good);
  return true;
}

void CSaleItemBlock::OnClone(CBlock* target) {
  CTextBlock::OnClone(target);
  if (auto* sale = dynamic_cast<CSaleItemBlock*>(target)) sale->m_nSaleId = m_nSaleId;
}

bool CSaleItemBlock::OnMouseOperation(int x, int y, int op) {
  GUARD("CSaleItemBlock::OnMouseOperation");
  // Outside the block the base call selects nothing and returns false, so the walk goes on.
  // Inside, the operation counts as used.
  if (!Inside(*this, x, y)) return CTextBlock::OnMouseOperation(x, y, op);
  return true;
}

void CLinkNPCBlock::OnClone(CBlock* target) {
  CTextBlock::OnClone(target);
  if (auto* npc = dynamic_cast<CLinkNPCBlock*>(target)) npc->m_strName = m_strName;
}

bool CLinkNPCBlock::OnMouseOperation(int x, int y, int op) {
  GUARD("CLinkNPCBlock::OnMouseOperation");
  const bool inside = Inside(*this, x, y);
  if (inside && op == BLOCK_CLICK) {
    // One routing a second for all NPC links together.
    const DWORD now = GetTickCount();
    // After a routing at 5000 ms, a click at 5600 is used up without effect and one at 6000 is
    // routed again. The unsigned difference stays right when the tick count wraps around.
    if (!g_bRouted || now - g_dwLastRoute >= kRouteInterval) {
      g_bRouted = true;
      g_dwLastRoute = now;
      g_GuiHooks.pfnRouteToNpc(m_strName.c_str());
    }
    return true;
  }
  if (!inside || op == BLOCK_SEL_EXTEND) SetLinkCursor(*this);
  return CTextBlock::OnMouseOperation(x, y, op);
}

// ---- pictures ------------------------------------------------------------

void CImageBlock::OnClone(CBlock* target) {
  CBlock::OnClone(target);
  if (auto* image = dynamic_cast<CImageBlock*>(target)) {
    image->m_wImage = m_wImage;
    image->m_wPack = m_wPack;
  }
}

// The pack must be set before this call, as it decides what is loaded. Id 0 stands for an empty
// square of the smallest size. If no texture can be made, the old size is kept.
void CImageBlock::SetImage(int id) {
  GUARD("CImageBlock::SetImage");
  m_wImage = static_cast<WORD>(id);
  if (id == 0) {
    SetSize(kMinBlockSize, kMinBlockSize);
    return;
  }
  CTexture* tex = g_pGraphic ? g_pGraphic->NewTexture() : nullptr;
  if (!tex) return;
  bool loaded = (m_wPack != kCursorPack || ShownFacePicture(id)) && tex->LoadTex(m_wPack, id, nullptr);
  if (!loaded) {
    // Pack and number are both replaced, so that OnDraw later fetches the same substitute that is
    // measured here.
    m_wPack = kRichInterfacePack;
    m_wImage = kMissingPicture;
    loaded = tex->LoadTex(m_wPack, m_wImage, nullptr);
  }
  if (loaded) {
    const int width = std::max(kMinBlockSize, tex->GetImageWidth() + tex->GetOffsetX());
    int height = std::max(kMinBlockSize, tex->GetImageHeight() + tex->GetOffsetY());
    if (m_wPack == kCursorPack && TallFacePicture(m_wImage)) height = kTallFaceHeight;
    SetSize(width, height);
  }
  // This texture served only to find the size; OnDraw gets its own from g_pTexManage.
  g_pGraphic->DeleteTexture(&tex);
}

void CImageBlock::OnDraw(int clipInX, int clipInY, int clipOutX, int clipOutY) {
  GUARD("CImageBlock::OnDraw");
  CRichTextViewer* viewer = GetAttatchedViewer();
  int sx = 0, sy = 0;
  if (!viewer || !g_pTexManage || !g_pGraphic || !ScreenPos(sx, sy)) return;
  CTexture* tex = g_pTexManage->GetTex(0, m_wPack, m_wImage, 0, 0);
  if (!tex) return;  // still loading
  if (clipInX <= 0 && clipInY <= 0 && clipOutX >= 0 && clipOutY >= 0) {
    viewer->DrawTex(sx - viewer->m_nScreenX, sy - viewer->m_nScreenY, tex, 0xFFFFFFFF);
    return;
  }
  // Cut: only the rows and columns of the picture inside the view.
  const int offX = tex->GetOffsetX(), offY = tex->GetOffsetY();
  const int width = tex->GetImageWidth(), height = tex->GetImageHeight();
  if (-clipOutY > height) return;
  RECT source;
  // The clip values count from the block's edge, but the picture starts at its offset, so the
  // offset is taken off. With 10 rows cut above and an offset of 4, the first row drawn is row 6
  // of the picture.
  source.left = std::max(0, clipInX - offX);
  source.top = std::max(0, clipInY - offY);
  source.right = std::min(width, m_nWidth + std::min(0, clipOutX) - offX);
  source.bottom = std::min(height, m_nHeight + std::min(0, clipOutY) - offY);
  if (source.right <= source.left || source.bottom <= source.top) return;
  g_pGraphic->DrawTextureZoom(sx + source.left, sy + source.top, tex, 1.0f, 1.0f, 0xFFFFFFFF, &source);
}

void CTypeMarkVex::OnClone(CBlock* target) {
  CImageBlock::OnClone(target);
  if (auto* mark = dynamic_cast<CTypeMarkVex*>(target)) mark->m_dwStatusFlags = m_dwStatusFlags;
}

bool CTypeMarkVex::OnMouseOperation(int x, int y, int op) {
  GUARD("CTypeMarkVex::OnMouseOperation");
  if (!Inside(*this, x, y) || (op != BLOCK_CLICK && op != BLOCK_RCLICK)) return false;
  CRichParagraph* para = GetParagraph();
  const char* name = para ? para->GetAddressor() : nullptr;
  if (!name) return false;
  // The hook's answer is passed on: if it returns false, Mouse offers the click to the blocks that
  // follow.
  return g_GuiHooks.pfnNameStatusMenu(op == BLOCK_CLICK ? 0 : 1, name, para->m_SpeakerKey, m_dwStatusFlags,
                                      GetAttatchedViewer());
}
