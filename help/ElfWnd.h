// The help assistant (code 918): the question service's hot questions and
// answers in a rich-text viewer, an edit to type a question, and the
// player's portrait. Each frame it lets the question adapter poll for the
// result of the assistant's page; the pages the adapter reports are not
// followed, so the window stays on its first page.
#pragma once

#include <string>

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlMultiEdit;
class CCtrlRadioGroup;
class CXmlRichTextViewer;

class CElfWnd final : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 470, kHeight = 390;
  static constexpr int kQuestionBytes = 128;
  // Check-button and result-choice states: checked, not checked, not chosen.
  static constexpr int kStateChecked = 0x90, kStateUnchecked = 0x91, kStateNotChosen = 146;

  CElfWnd();
  ~CElfWnd() override;
  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int flag) override;
  void OnCreate() override;
  void OnDraw() override;
  void OnClickCloseButton() override;
  // The close button and Esc close; the adapter's reports and the other
  // buttons' clicks are taken and left alone.
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  // Shows and enables each control for the page.
  void UpdatePage();
  // The check button follows the "ElfOn" setting.
  void UpdateElfShow();
  void UpdateResultradio();
  // Nothing typed (or no edit to type in): closing needs no confirmation.
  bool IsNoQuestion() const;

  // The state a button of the window shows for one of the states above.
  static int FaceOfState(int state) { return state == kStateChecked ? 1 : 0; }

  int m_nPage = 0;  // page: no operation changes it
  std::string m_strText;
  CCtrlButtonS* m_pResultButtons[2] = {};
  CCtrlRadioGroup* m_pResults = nullptr;  // the result choices; none is made
  CCtrlButtonS* m_pAsk = nullptr;         // picture 582
  CCtrlButtonS* m_pTop = nullptr;         // picture 457
  CCtrlButtonS* m_pPrevious = nullptr;    // the previous answer (picture 470)
  CCtrlMultiEdit* m_pQuestion = nullptr;
  CXmlRichTextViewer* m_pViewer = nullptr;
  CCtrlButtonS* m_pBeside = nullptr;  // picture 607, left of the window
  CCtrlButtonS* m_pElfShow = nullptr;
  int m_nValues[3] = {};
};

// The open assistant; null while none is.
extern CElfWnd* g_pElfWnd;
