/*
 * Turns marked-up lines into paragraphs, stacks them in a scrolling document and copies out the
 * text selected across them. PushMsg has the builder make a paragraph; InsertNewParagraph then
 * numbers it, lays it out through Update, drops the oldest above the limit and reports the new
 * height to the attached viewer. Layout takes its width from the document, so a paragraph must
 * belong to one before Update can do its work. Selections name paragraphs by id, not index, so
 * dropping old ones does not shift them.
 */
#include "gui/TextContext.h"

#include <algorithm>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "gui/RichTextViewer.h"
#include "gui/SimpleBuilder.h"

namespace {

// The copy buffer of every document.
char g_szCopy[CTextContext::kCopySize];

}  // namespace

bool operator<(const STextPos& a, const STextPos& b) {
  return a.nParagraph != b.nParagraph ? a.nParagraph < b.nParagraph : a.nOffset < b.nOffset;
}

// ---- CRichParagraph ------------------------------------------------------

CRichParagraph::CRichParagraph() = default;

CRichParagraph::~CRichParagraph() {
  GuardedCall("CRichParagraph::~CRichParagraph", __LINE__, [this] { RemoveBufBlock(nullptr); });
}

void CRichParagraph::Clear() {
  GUARD("CRichParagraph::Clear");
  CBlock::Clear();
  m_nType = 12;
  m_strText.clear();
  RemoveBufBlock(nullptr);
  m_nCursorX = m_nCursorY = 0;
  m_nIndent = 0;
  m_nId = 0;
  m_SpeakerKey[0] = m_SpeakerKey[1] = 0;
  m_dwFlags = 0;
}

int CRichParagraph::AddPlantText(const char* text, int length) {
  GUARD("CRichParagraph::AddPlantText");
  if (text) m_strText.append(text, length < 0 ? strlen(text) : static_cast<size_t>(length));
  return GetTextLength();
}

void CRichParagraph::UpdateNextLinePos(int, int y) {
  m_nContinueX = m_nIndent;
  // Keeps the lowest edge seen: with the next line at 20, a call with 14 leaves it at 20, so a
  // short block cannot pull the next line up into a taller one.
  m_nNextLineY = std::max(m_nNextLineY, y);
  SetSize(m_nWidth, m_nNextLineY);
}

void CRichParagraph::SetSpeakerKey(const int* key) {
  m_SpeakerKey[0] = key ? key[0] : 0;
  m_SpeakerKey[1] = key ? key[1] : 0;
}

const char* CRichParagraph::GetAddressor() {
  for (CBlock* b : m_BufBlocks) {
    if (b->GetTagClass() == &CNameBlock::s_TagClass) return static_cast<CNameBlock*>(b)->GetName();
  }
  return nullptr;
}

void CRichParagraph::Update() {
  GUARD("CRichParagraph::Update");
  // Calls the base version, because this class's own Clear would also wipe the text and the buffer
  // blocks the layout is made from.
  CBlock::Clear();
  m_nCursorX = m_nCursorY = 0;
  m_nContinueX = 0;
  m_nNextLineY = 0;
  CTextContext* doc = GetContext();
  if (!doc) return;
  SetSize(doc->m_nWidth, 0);
  for (CBlock* b : m_BufBlocks) b->Format();
  // Every line's blocks share their lower edge: children with the same y,
  // one after the other, form a line.
  for (size_t i = 0; i < m_Children.size();) {
    const int y = m_Children[i]->m_nY;
    size_t j = i;
    int bottom = y;
    // Finds the whole line before anything moves, since MoveTo changes the y that groups it. For
    // blocks at y 40 with heights 12 and 20 the bottom is 60, and the shorter one moves to y 48.
    for (; j < m_Children.size() && m_Children[j]->m_nY == y; j++) {
      bottom = std::max(bottom, y + m_Children[j]->m_nHeight);
    }
    for (size_t k = i; k < j; k++) {
      CBlock* b = m_Children[k];
      b->MoveTo(b->m_nX, bottom - b->m_nHeight);
    }
    i = j;
  }
}

// ---- CTextContext --------------------------------------------------------

CTextContext::CTextContext() : m_pBuilder(std::make_unique<CSimpleBuilder2>()) {}

// The viewer is read here, so one that is destroyed first has to be detached with
// AttatchViewer(nullptr) beforehand.
CTextContext::~CTextContext() {
  // A viewer still showing the document forgets it.
  if (m_pViewer && m_pViewer->m_pDoc == this) m_pViewer->m_pDoc = nullptr;
}

void CTextContext::Clear() {
  GUARD("CTextContext::Clear");
  CBlock::Clear();
  // Ids start again from 1, so the selection must go too: its old ids would otherwise match new
  // paragraphs.
  m_nParagraphCounter = 0;
  g_szCopy[0] = 0;
  ClearSelection();
  Restack();
  if (m_pViewer) m_pViewer->UpdateSize(m_nHeight, 0);
}

void CTextContext::GetViewUpLeft(int& x, int& y) {
  x = m_nViewLeft;
  y = m_nViewTop;
}

void CTextContext::GetViewDownRight(int& x, int& y) {
  x = m_nViewRight;
  y = m_nViewBottom;
}

void CTextContext::GetViewSize(int& width, int& height) {
  width = m_nViewRight - m_nViewLeft;
  height = m_nViewBottom - m_nViewTop;
}

void CTextContext::PushMsg(int type, const char* text, int color, DWORD flags, const int* speakerKey, int length,
                           int fontMode, int markKind) {
  GUARD("CTextContext::PushMsg");
  if (!text) return;
  if (length < 0) length = static_cast<int>(strlen(text));
  CRichParagraph* para =
      m_pBuilder->ParseRawText(text, type, color, flags, speakerKey, length, fontMode, markKind);
  if (!para) return;
  para->SetSpeakerKey(speakerKey);
  para->m_dwFlags = flags;
  InsertNewParagraph(para);
}

const char* CTextContext::InsertNewParagraph(CRichParagraph* paragraph) {
  GUARD("CTextContext::InsertNewParagraph");
  if (!AddFormatBlock(paragraph)) return nullptr;
  paragraph = static_cast<CRichParagraph*>(m_Children.back());
  // Counted up first, so ids begin at 1 and 0 is free to mean no selection.
  paragraph->m_nId = ++m_nParagraphCounter;
  paragraph->Update();
  const int top = m_nHeight;  // the others are stacked: the new one goes under them
  int removed = 0;
  // The lower bound of 1 keeps the new paragraph, which is last, from being deleted even with a
  // limit of 0.
  while (static_cast<int>(m_Children.size()) > std::max(1, m_nParagraphLimit)) {
    CBlock* oldest = m_Children.front();
    removed += oldest->m_nHeight;
    m_Children.erase(m_Children.begin());
    delete oldest;
  }
  // The paragraphs left move up by the removed height: their origin moves,
  // not each of them (a full chat box drops a line with every new one).
  m_nY -= removed;
  // Subtracting m_nY makes the position relative to the origin. From an origin of 0, a height of
  // 300 and 20 removed, m_nY becomes -20 and the paragraph's own y is 300, which is 280 in the
  // document.
  paragraph->MoveTo(0, top - removed - m_nY);
  SetSize(m_nWidth, top - removed + paragraph->m_nHeight);
  // Each drop lowers m_nY and raises the y given to new paragraphs; restacking starts both afresh
  // long before they could overflow an int.
  if (m_nY < -kOriginDrift) Restack();
  if (m_pViewer) m_pViewer->UpdateSize(m_nHeight, removed);
  return paragraph->GetText();
}

bool CTextContext::BuildsLike(const CTextContext& other) const {
  return m_pBuilder->m_nTypeMarkIndent == other.m_pBuilder->m_nTypeMarkIndent;
}

// Takes over content but neither layout nor id: InsertNewParagraph lays the copy out at this
// document's width and numbers it here, so the two documents may differ in width.
const char* CTextContext::InsertCopy(const CRichParagraph& source) {
  GUARD("CTextContext::InsertCopy");
  auto* para = new CRichParagraph;
  para->m_nType = source.m_nType;
  para->m_strText = source.m_strText;
  para->m_nIndent = source.m_nIndent;
  para->m_nLineSpacing = source.m_nLineSpacing;
  para->SetSpeakerKey(source.m_SpeakerKey);
  para->m_dwFlags = source.m_dwFlags;
  // The source's blocks have their parent: each is appended as a clone.
  for (CBlock* block : source.m_BufBlocks) para->AddBufBlock(block);
  return InsertNewParagraph(para);
}

void CTextContext::Restack() {
  m_nY = 0;
  int y = 0;
  for (CBlock* para : m_Children) {
    para->MoveTo(0, y);
    y += para->m_nHeight;
  }
  SetSize(m_nWidth, y);
}

void CTextContext::SetBuilderMode(int indent) { m_pBuilder->m_nTypeMarkIndent = indent; }

void CTextContext::SizeView(int width, int height) {
  GUARD("CTextContext::SizeView");
  m_nViewRight = m_nViewLeft + width;
  m_nViewBottom = m_nViewTop + height;
  // Update reads m_nWidth from the document, so the new width is stored first; a change of height
  // alone needs no new layout.
  if (width != m_nWidth) {
    m_nWidth = width;
    for (CBlock* para : m_Children) static_cast<CRichParagraph*>(para)->Update();
  }
  Restack();
  if (m_pViewer) m_pViewer->UpdateSize(m_nHeight, 0);
  ClearSelection();
}

void CTextContext::MoveView(int x, int y) {
  int width = 0, height = 0;
  GetViewSize(width, height);
  m_nViewLeft = x;
  m_nViewTop = y;
  m_nViewRight = x + width;
  m_nViewBottom = y + height;
}

void CTextContext::AttatchViewer(CRichTextViewer* viewer) {
  GUARD("CTextContext::AttatchViewer");
  m_pViewer = viewer;
  if (viewer) {
    viewer->UpdateSize(m_nHeight, 0);
  } else {
    MoveView(0, 0);
  }
}

void CTextContext::DrawMe() {
  GUARD("CTextContext::DrawMe");
  for (CBlock* para : m_Children) para->Draw();
}

bool CTextContext::SelParagraph(int x, int y, int op) {
  GUARD("CTextContext::SelParagraph");
  x += m_nViewLeft;
  y += m_nViewTop;
  // By index: a click may add lines to this document.
  for (size_t i = 0; i < m_Children.size(); i++) {
    if (m_Children[i]->Mouse(x, y, op)) break;
  }
  return true;
}

void CTextContext::ClearSelection() { m_SelStart = m_SelEnd = m_SelFirst = m_SelLast = STextPos(); }

void CTextContext::SetSelStart(int paragraph, int offset, int x) {
  m_SelStart = STextPos{paragraph, offset, x};
  m_SelFirst = m_SelStart;
}

// m_SelStart stays as the anchor, so each call orders the pair afresh. Dragging from paragraph 5,
// offset 3 up to paragraph 4, offset 10 gives (4, 10) as the first place and (5, 3) as the last.
void CTextContext::SetSelEnd(int paragraph, int offset, int x) {
  m_SelEnd = STextPos{paragraph, offset, x};
  const bool backwards = m_SelEnd < m_SelStart;
  m_SelFirst = backwards ? m_SelEnd : m_SelStart;
  m_SelLast = backwards ? m_SelStart : m_SelEnd;
}

// The returned pointer is the shared buffer, so its text lasts until the next copy or Clear in any
// document; a failed copy leaves it empty.
const char* CTextContext::CopySelection() {
  GUARD("CTextContext::CopySelection");
  g_szCopy[0] = 0;
  if (!HasSelection()) return nullptr;
  std::string out;
  for (CBlock* b : m_Children) {
    auto* para = static_cast<CRichParagraph*>(b);
    if (para->m_nId < m_SelFirst.nParagraph || para->m_nId > m_SelLast.nParagraph) continue;
    const int length = para->GetTextLength();
    // Only the end paragraphs are cut; those between are taken whole. With "hello" from offset 2
    // and "world" up to 3 the result is "llo", a line break and "wor". Clamping keeps an offset
    // beyond the text from reading past it.
    const int from = para->m_nId == m_SelFirst.nParagraph ? std::clamp(m_SelFirst.nOffset, 0, length) : 0;
    const int to = para->m_nId == m_SelLast.nParagraph ? std::clamp(m_SelLast.nOffset, 0, length) : length;
    if (to > from) {
      // A copy that would fill the buffer fails whole.
      if (out.size() + (to - from) >= static_cast<size_t>(kCopySize)) return nullptr;
      out.append(para->GetText() + from, to - from);
    }
    // One byte stays reserved for the terminating zero; a line break that would take it is left
    // out and the copy goes on.
    if (para->m_nId != m_SelLast.nParagraph && out.size() + 1 < static_cast<size_t>(kCopySize)) out += '\n';
  }
  memcpy(g_szCopy, out.c_str(), out.size() + 1);
  return g_szCopy;
}

CRichParagraph* CTextContext::Paragraph(int index) const {
  return index >= 0 && index < ParagraphCount() ? static_cast<CRichParagraph*>(m_Children[index]) : nullptr;
}

std::vector<std::string> CTextContext::Paragraphs() const {
  std::vector<std::string> texts;
  for (CBlock* b : m_Children) texts.push_back(static_cast<CRichParagraph*>(b)->m_strText);
  return texts;
}

// ---- CTextColor ----------------------------------------------------------

int CTextColor::GetColorIndex(int kind) {
  static const int kIndex[] = {158, 125, 251, 128, 251, 1, 251, 251, 87};
  return kind >= 0 && kind < static_cast<int>(sizeof kIndex / sizeof kIndex[0]) ? kIndex[kind] : 0;
}

// The caller's buffer must have room for 6 bytes. Kind 6 gives 1, 0, 251, 0, 0, 0.
BYTE* CTextColor::GetTextStyle(BYTE* out, int kind) {
  memset(out, 0, 6);
  out[0] = kind == 6 ? 1 : 0;
  out[2] = static_cast<BYTE>(GetColorIndex(kind));
  return out;
}
