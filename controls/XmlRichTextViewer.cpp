/*
 * Ties an XML document's lifetime to a rich-text viewer: made and attached on creation, refilled
 * by each SetText, detached before it is destroyed.
 */
#include "controls/XmlRichTextViewer.h"

#include "engine/core/ExceptionLog.h"
#include "gui/CtrlScroll.h"
#include "model/help/XmlAnswer.h"

REGISTER_TAG_CLASS(CXmlRichTextViewer, CRichTextViewer, "CXmlRichTextViewer", 1);

CXmlRichTextViewer::CXmlRichTextViewer() = default;

// The viewer lets go of its document before the document goes.
CXmlRichTextViewer::~CXmlRichTextViewer() {
  GuardedCall("CXmlRichTextViewer::~CXmlRichTextViewer", __LINE__, [this] {
    SetDoc(nullptr);
    if (m_pContext) m_pContext->Clear();
    m_pContext.reset();
  });
}

void CXmlRichTextViewer::OnCreate() {
  GUARD("CXmlRichTextViewer::OnCreate");
  CRichTextViewer::OnCreate();
  m_pContext = std::make_unique<CXmlTextContext>();
  SetDoc(m_pContext.get());
}

void CXmlRichTextViewer::SetText(const char* text) {
  GUARD("CXmlRichTextViewer::SetText");
  // Before OnCreate there is no document, and the text is dropped.
  if (!m_pContext) return;
  m_pContext->SetText(text);
  // The scroll bar and the view are set separately, so both go to the top.
  if (m_pScroll) m_pScroll->SetPos(0);
  m_pContext->MoveView(0, 0);
}
