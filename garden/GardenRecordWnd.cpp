/*
 * Fills a text document from the garden model's event records and shows it in a scrolling viewer.
 * OnCreate builds the content, sends the request and shows the list already held; the later notice
 * reaches Msg, which rebuilds the text through UpdateRecord. The viewer is given the document, but
 * this window owns it and deletes it in CloseContent.
 */
#include "garden/GardenRecordWnd.h"

#include "engine/core/ExceptionLog.h"
#include "garden/GardenMgr.h"
#include "gui/PlainPanel.h"
#include "gui/RichTextViewer.h"
#include "gui/TextContext.h"

namespace {

constexpr WORD kRecordRequest = 24, kRecordChildCode = 4456, kRecordRefresh = 6;
constexpr int kRecordColour = 251;

}  // namespace

CGardenRecordWnd::~CGardenRecordWnd() { CloseContent(); }

void CGardenRecordWnd::OnCreate() {
  GUARD("CGardenRecordWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  SetCloseButton(m_nWidth - 38, 4, 1);
  if (CControl* parent = GetParent()) Move((parent->m_nWidth - m_nWidth) / 2, (parent->m_nHeight - m_nHeight) / 2);
  InitContent();
  RequestRecord();
  UpdateRecord();
}

void CGardenRecordWnd::InitContent() {
  m_pDoc = new CTextContext;
  m_pDoc->SetBuilderMode(4);
  m_pViewer = new CRichTextViewer(0);
  AddControl(m_pViewer, -1);
  m_pViewer->Create(this, 20, 43, 408, 312, 1, 0xFFFFFFFF, nullptr);
  m_pViewer->SetDoc(m_pDoc);
  m_pViewer->SetScrollStep(16);
}

void CGardenRecordWnd::RequestRecord() { CGardenMgr::SendRequest(kRecordRequest); }

// Rebuilds the whole document; without the Clear a second notice would add the list again below
// the first.
void CGardenRecordWnd::UpdateRecord() {
  if (!m_pDoc) return;
  m_pDoc->Clear();
  const auto& records = CGardenMgr::GardenRecords();
  if (records.empty()) {
    m_pDoc->PushMsg(0, "当前没有记录", kRecordColour, 0, nullptr, -1, 0, 0);
    return;
  }
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    m_pDoc->PushMsg(0, it->c_str(), kRecordColour, 0, nullptr, -1, 0, 0);
  }
}

void CGardenRecordWnd::CloseContent() {
  if (!m_pDoc) return;
  // The viewer is a child control that is not removed here, so it must let go of the document
  // before the delete.
  if (m_pViewer) m_pViewer->SetDoc(nullptr);
  m_pDoc->Clear();
  delete m_pDoc;
  // The null makes a second call, or a later UpdateRecord, return at once.
  m_pDoc = nullptr;
}

void CGardenRecordWnd::OnClickCloseButton() {
  if (CControl* parent = GetParent()) parent->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(this));
}

bool CGardenRecordWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGardenRecordWnd::Msg");
  if (code == kRecordChildCode && type == kRecordRefresh) return UpdateRecord(), true;
  if (code == CN_CLICK && data && data == reinterpret_cast<intptr_t>(m_pCloseButton)) return OnClickCloseButton(), true;
  return CCtrlWindowSAuto::Msg(code, type, data);
}
