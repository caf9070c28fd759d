// The newbie guides' prompt: CNewbiePromptMsgMgr holds the one prompt of a
// guide step (the guide, a portrait, the step, a rich text) and opens its
// window (code 4382) beside the lower left corner; the prompt goes when its
// guide leaves the step. CNewbiePromptMsgWnd shows it with the portrait
// hanging left of the window. (The guide's message box, CNewbieMsgBox, is in
// mainwnd/CtrlMsgBoxS.h.)
#pragma once

#include <string>

#include "gui/CtrlWindowSAuto.h"

class CRichTextViewer;
class CTextContext;

class CNewbiePromptMsgMgr {
 public:
  enum : BYTE { GUIDE_NONE = 0, GUIDE_HOUSE = 1, GUIDE_BASIC = 2 };
  // 4382 type 3: x 80 from the left, y 100 above the bottom (signed halves).
  static constexpr intptr_t kPromptPlace = static_cast<intptr_t>(0xFF9C0050u);

  // Keeps the prompt (a null text clears it), then opens its window anew
  // and places it.
  void SetMsg(BYTE kind, WORD portrait, WORD step, const char* text, int length);
  void ClearMsg();
  // Keeps the prompt while its guide is at its step; clears it otherwise.
  void CheckMsg();

  BYTE m_byKind = GUIDE_NONE;
  WORD m_wPortrait = 0;
  WORD m_wStep = 0;
  std::string m_strText;
};

extern CNewbiePromptMsgMgr g_NewbiePromptMsgMgr;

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
