#include "gui/RichTextViewer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/Clipboard.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "gui/CtrlScroll.h"
#include "gui/TextContext.h"

namespace {

constexpr int kPageStep = 5;
constexpr int kSkinOption1 = 115, kSkinOther = 338;

}  // namespace

CRichTextViewer::CRichTextViewer(int scrollOption) : m_nScrollOption(scrollOption) {}

CRichTextViewer::~CRichTextViewer() {
  GuardedCall("CRichTextViewer::~CRichTextViewer", __LINE__, [this] {
    if (m_pDoc && m_pDoc->GetAttatchedViewer() == this) m_pDoc->AttatchViewer(nullptr);
  });
}

void CRichTextViewer::OnCreate() {
  GUARD("CRichTextViewer::OnCreate");
  auto* bar = new CCtrlScroll(m_nScrollOption == 1 ? kSkinOption1 : kSkinOther);
  AddControl(bar, -1);
  m_pScroll = bar;
  bar->Create(this, m_nWidth - kScrollWidth, 0, kScrollWidth, m_nHeight, 0);
  bar->SetPos(0);
  bar->m_nPageStep = kPageStep;
  OnReSize();
}

void CRichTextViewer::OnReSize() {
  GUARD("CRichTextViewer::OnReSize");
  if (!m_pDoc) return;
  m_pDoc->SizeView(m_nWidth - kScrollWidth, m_nHeight);
  if (m_pScroll) {
    m_pScroll->Move(m_nWidth - kScrollWidth, 0);
    m_pScroll->ReSize(kScrollWidth, m_nHeight);
    m_pScroll->SetPos(m_pScroll->m_nRange - 1);
  }
  m_pDoc->MoveView(m_pDoc->m_nViewLeft, std::max(0, m_pDoc->m_nHeight - m_nHeight));
}

void CRichTextViewer::SetDoc(CTextContext* doc) {
  GUARD("CRichTextViewer::SetDoc");
  if (m_pDoc) {
    m_pDoc->AttatchViewer(nullptr);
    m_pDoc->ClearSelection();
  }
  m_pDoc = doc;
  if (!doc) return;
  doc->AttatchViewer(this);
  OnReSize();
  UpdateSize(doc->m_nHeight, 0);
}

// A view at (or within a pixel of) the end follows new lines; one scrolled
// back keeps showing the same lines, moved up by what was dropped above them.
void CRichTextViewer::UpdateSize(int docHeight, int removed) {
  GUARD("CRichTextViewer::UpdateSize");
  if (!m_pScroll || !m_pDoc) return;
  const int top = m_pDoc->m_nViewTop;
  const bool follow = top >= m_pScroll->m_nRange - 1;
  const int range = std::max(0, docHeight - m_nHeight);
  m_pScroll->SetRange(range);
  const int pos = follow ? range : std::max(0, top - removed);
  m_pScroll->SetPos(pos);
  m_pDoc->MoveView(m_pDoc->m_nViewLeft, pos);
}

void CRichTextViewer::ScrollToTop() {
  if (m_pScroll) m_pScroll->SetPos(0);
  if (m_pDoc) m_pDoc->MoveView(m_pDoc->m_nViewLeft, 0);
}

void CRichTextViewer::SetScrollShow(bool show) {
  if (m_pScroll) m_pScroll->SetShow(show ? 1 : 0);
}

void CRichTextViewer::SetScrollStep(int step) {
  if (m_pScroll && step >= 1) m_pScroll->m_nPageStep = step;
}

int CRichTextViewer::GetDocHeight() const { return m_pDoc ? m_pDoc->m_nHeight : 0; }

bool CRichTextViewer::CopyToClipboard() {
  GUARD("CRichTextViewer::CopyToClipboard");
  const char* text = m_pDoc ? m_pDoc->CopySelection() : nullptr;
  return text && CopyTextToClipboard(text, static_cast<int>(strlen(text)));
}

bool CRichTextViewer::Msg(UINT code, intptr_t param, intptr_t data) {
  GUARD("CRichTextViewer::Msg");
  if (code == CN_SCROLL && m_pScroll && data == reinterpret_cast<intptr_t>(m_pScroll)) {
    if (m_pDoc) m_pDoc->MoveView(m_pDoc->m_nViewLeft, static_cast<int>(param));
    return true;
  }
  if (code == INPUT_WHEEL && m_pScroll) {
    if (!WheelByView(static_cast<int16_t>(param))) m_pScroll->Msg(code, param, data);
  }
  return CControlContainer::Msg(code, param, data);
}

// On a bar whose track is much shorter than its range, a pixel of the thumb
// stands for more document than the viewer shows, and a notch through the
// bar would jump over whole rows (a wrapped line's first row, with its
// speaker, could never come into view). There a notch moves the view a row:
// its top goes to the top of the row before (or after) it, and the thumb
// follows.
bool CRichTextViewer::WheelByView(int16_t value) {
  if (!m_pDoc || m_nHeight <= 0 || m_pScroll->m_nTrackLength <= 0) return false;
  const int range = m_pScroll->m_nRange;
  if (range <= m_nHeight * m_pScroll->m_nTrackLength) return false;
  std::vector<int> rows;
  CollectRowTops(m_pDoc, rows);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  const int notches = value / 120 ? value / 120 : value > 0 ? 1 : -1;
  int top = m_pDoc->m_nViewTop;
  for (int n = 0; n < std::abs(notches); n++) {
    if (notches > 0) {
      const auto before = std::lower_bound(rows.begin(), rows.end(), top);
      top = before == rows.begin() ? 0 : *(before - 1);
    } else {
      const auto after = std::upper_bound(rows.begin(), rows.end(), top);
      top = after == rows.end() ? range : *after;
    }
  }
  top = std::clamp(top, 0, range);
  m_pScroll->SetPos(top);
  m_pDoc->MoveView(m_pDoc->m_nViewLeft, top);
  return true;
}

void CRichTextViewer::CollectRowTops(const CBlock* block, std::vector<int>& tops) {
  for (const CBlock* child : block->m_Children) {
    tops.push_back(child->AbsY());
    CollectRowTops(child, tops);
  }
}

void CRichTextViewer::OnDraw() {
  GUARD("CRichTextViewer::OnDraw");
  if (m_pDoc) m_pDoc->DrawMe();
}

bool CRichTextViewer::OnLeftButtonDown(int x, int y) {
  GUARD("CRichTextViewer::OnLeftButtonDown");
  m_nPressX = x;
  m_nPressY = y;
  if (m_pDoc) m_pDoc->ClearSelection();
  return CControlContainer::OnLeftButtonDown(x, y);
}

// A press becomes a drag once the pointer leaves it by more than 5 pixels
// sideways or by any pixel up or down. The viewer takes the pointer, so the
// wheel comes to it.
bool CRichTextViewer::OnMouseMove(int x, int y) {
  GUARD("CRichTextViewer::OnMouseMove");
  if (!m_bLeftHeld || !m_pDoc) return true;
  if (m_nPressX >= 0 && (std::abs(x - m_nPressX) > kDragThreshold || y != m_nPressY)) {
    m_pDoc->ClearSelection();
    m_pDoc->SelParagraph(m_nPressX, m_nPressY, BLOCK_SEL_START);
    m_nPressX = m_nPressY = -1;
  } else {
    m_pDoc->SelParagraph(x, y, BLOCK_SEL_EXTEND);
  }
  return true;
}

bool CRichTextViewer::OnLeftButtonUp(int x, int y) {
  GUARD("CRichTextViewer::OnLeftButtonUp");
  if (m_nPressX >= 0 && m_pDoc) m_pDoc->SelParagraph(m_nPressX, m_nPressY, BLOCK_CLICK);
  m_nPressX = m_nPressY = -1;
  return CControlContainer::OnLeftButtonUp(x, y);
}

bool CRichTextViewer::OnRightButtonUp(int x, int y) {
  GUARD("CRichTextViewer::OnRightButtonUp");
  if (m_pDoc) m_pDoc->SelParagraph(x, y, BLOCK_RCLICK);
  return CControlContainer::OnRightButtonUp(x, y);
}

bool CRichTextViewer::OnKeyDown(int high, intptr_t param) {
  GUARD("CRichTextViewer::OnKeyDown");
  const int key = static_cast<int>(param & 0xFF);
  const bool ctrl = m_pRootInput && m_pRootInput->IsCtrlDown();
  if ((key == 'C' || key == 'c') && ctrl && CopyToClipboard()) return true;
  return CControlContainer::OnKeyDown(high, param);
}
