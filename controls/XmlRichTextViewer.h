// CXmlRichTextViewer: a rich-text viewer whose text is XML markup (the
// question service's answers). It owns its document, made when the viewer is
// created; every text given to it replaces the document's content and shows
// it from the top.
#pragma once

#include <memory>

#include "gui/RichTextViewer.h"

class CXmlTextContext;

class CXmlRichTextViewer : public CRichTextViewer {
  DECLARE_TAG_CLASS()

 public:
  CXmlRichTextViewer();
  ~CXmlRichTextViewer() override;
  void OnCreate() override;
  // Parses the text into the document (when it exists) and moves the scroll
  // bar and the view to the top.
  void SetText(const char* text) override;

  CXmlTextContext* Document() const { return m_pContext.get(); }

 private:
  std::unique_ptr<CXmlTextContext> m_pContext;
};
