// Stand-ins for the hand-managed windows whose subsystems are not built yet:
// each is a class of the window's own name, registered under that name, that
// draws its name in a small framed panel with a close button, so that the
// codes of its row open, close, move and feed a real window. A subsystem replaces the stand-in by its
// window class.
#pragma once

#include <string>
#include <vector>

#include "gui/CtrlWindowSAuto.h"

// The look of a window without a frame picture: a dark panel with a light
// one-pixel frame, of the given size.
void MakePlainPanel(CCtrlWindowS& wnd, int width, int height);
// The stand-ins' look: a framed panel of its own size when the window has no
// frame picture, placed in a cascade by `slot`, with a close button when asked.
void MakeStubPanel(CCtrlWindowS& wnd, int slot, bool closeButton);
void DrawStubName(CCtrlWindowS& wnd);
// The size of a stand-in's panel.
constexpr int kStubWidth = 160;
constexpr int kStubHeight = 40;

// A stand-in of a hand-managed window (769-944). The root tells it its code,
// the type its close button posts, and the argument its constructor would
// take; it notes the window operations the root calls on it.
class CStubHandWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()

 public:
  CStubHandWnd();
  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int flag) override;
  void Draw() override;
  // Notes the hand-managed codes handed to it.
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // Posts its own code with its close type (none without one).
  void OnClickCloseButton() override;
  // Notes the page asked for (a stand-in has no pages to turn).
  void SwitchToPage(int page) override {
    Note("SwitchToPage", page, 0);
    CCtrlWindowS::SwitchToPage(page);
  }

  // Notes "name(a,b)".
  void Note(const char* name, intptr_t a, intptr_t b);

  UINT m_nWndCode = 0;
  bool m_bClosable = false;
  intptr_t m_nCloseType = 0;
  intptr_t m_nConstructArg = 0;
  std::vector<std::string> m_Calls;  // the operations the root called, in order
  int m_nSerial;                     // counts the stand-ins made, so a new one can be told from an old
  int m_nCodesTaken = 0;
  intptr_t m_nLastType = 0, m_nLastData = 0;
};

// Notes an operation on a window when it is a stand-in (the real window's
// operation takes its place when its subsystem is built).
void NoteStubCall(CControl* wnd, const char* name, intptr_t a, intptr_t b);
