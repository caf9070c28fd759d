// The newbie guides' prompt window: CNewbiePromptMsgWnd shows the prompt of
// model/help/NewbiePrompt.h with the portrait hanging left of the window. (The guide's message box, CNewbieMsgBox, is in
// mainwnd/CtrlMsgBoxS.h.)
#pragma once

#include <string>

#include "gui/CtrlWindowSAuto.h"
#include "model/help/NewbiePrompt.h"

class CRichTextViewer;
class CTextContext;


// Texture 7500 + portrait ending at the window's left edge.
void DrawNewbiePortrait(CControl& wnd, WORD portrait);
// A rich-text viewer at (11, 17) of width 360 showing a document of the
// text in 12-pixel text.
CRichTextViewer* AddNewbieText(CControl& wnd, CTextContext*& doc, const std::string& text, int height);

class CNewbiePromptMsgWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kTextHeight = 225;
  static constexpr int kPanelWidth = 382, kPanelHeight = 256;
  static constexpr intptr_t kFocusType = 6;

  CNewbiePromptMsgWnd();
  ~CNewbiePromptMsgWnd() override;
  using CCtrlWindowSAuto::Create;
  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  CRichTextViewer* m_pViewer = nullptr;
  CTextContext* m_pDoc = nullptr;
};
