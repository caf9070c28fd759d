// CAutoTip: the automatic tips, small panels in the middle of the screen that
// show a few lines for a while and disappear by themselves. One global
// container, attached to the main window when that is created; the main
// window draws it every frame after the hover tip panel. Handlers queue tips
// (at most ten; adding to a full queue first drops the tip on show).
//
// A tip string is a header {u32 display time in frames, u16 line count, byte
// flags (bit 0: show the button)} followed by that many line records {u32 ARGB
// colour, u16 font (1 or 2), byte alignment (0 left, 1 centred, 2 right), text
// ending in a zero byte}; integers little-endian. A text is cut into lines at
// its line feeds and every 50 bytes (49 where a two-byte character would
// cross); a text holds at most 1,023 bytes, and a tip keeps at most 64 lines.
// The life counts down one a frame while the pointer is not on the panel.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "gui/ControlContainer.h"
#include "platform/win32/Types.h"

class CCtrlButtonS;
class CCtrlMainWin;

struct STipLine {
  DWORD dwColor = 0;
  int nFont = 1;
  int nAlign = 1;
  std::string strText;
};

struct STip {
  DWORD dwFrames = 0;
  BYTE byFlags = 0;
  std::vector<STipLine> lines;
};

class CAutoTip : public CControlContainer {
 public:
  static const int kMaxTips = 10;
  static const int kMaxText = 1023;
  static const int kMaxLines = 64;
  static const int kLineBytes = 50;
  static const int kHeaderSize = 7;
  static const int kLineHeader = 7;  // colour, font, alignment; the text follows
  static const DWORD kTitleFrames = 150;
  static const DWORD kTitleColor = 0xFF00FF00;

  // Remembers the root and creates the hidden OK button (button style 4).
  void AttachRoot(CCtrlMainWin* root);
  // Removes the tips and the button and forgets the root (the root's
  // destructor calls it).
  void DetachRoot();
  void RemoveAllTips();
  // Drops the shown tip and lays out the next; hidden when none is left.
  void RemoveFirst();
  // Centres the panel on the screen for the shown tip, with the OK button
  // below its lines when the tip has one.
  void OnTipChanged();
  int TipCount() const { return static_cast<int>(m_Tips.size()); }

  // Queues a tip string; false (nothing queued) when it does not read whole:
  // a line record or text running past the string, or a text longer than
  // 1,023 bytes.
  bool AddTip(const BYTE* tip, int length);
  // A tip of one centred green line in font 1, shown for 150 frames.
  void AddTitle(const char* text);
  // The lines of one text: cut at line feeds and every 50 bytes, never
  // inside a two-byte character (bytes from 0x80 up lead one).
  static std::vector<std::string> CutTipText(const std::string& text);
  // Appends a header, and one line record, to a tip string.
  static void AppendStyle(std::string& tip, DWORD frames, int lines, BYTE flags);
  static void AppendLine(std::string& tip, const char* text, DWORD color, int align, int font);
  const std::deque<STip>& Tips() const { return m_Tips; }

  // Takes nothing while no tip is shown.
  bool Msg(UINT code, intptr_t param, intptr_t data) override;
  bool SetFocus() override { return true; }
  bool OnMouseMove(int, int) override { return true; }
  // A click on the panel removes the shown tip, a right click all of them.
  bool OnClick(int index) override;
  bool OnRightButtonUp(int x, int y) override;
  // Draws nothing while no tip is shown.
  void Draw() override;

  CCtrlMainWin* m_pOwner = nullptr;
  CCtrlButtonS* m_pOkButton = nullptr;

 private:
  std::deque<STip> m_Tips;
};

extern CAutoTip& g_AutoTip;
