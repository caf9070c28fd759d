// The NPC talk windows: the dialogue (window code 780), the NPC's portrait and
// its words six lines a page, some words being links, or a picture the
// player clicks into; and the options (813), the answers offered once the
// end of the words is on screen. Both read the NPC talk state and send the
// chosen command back to the NPC; neither reads a command itself, but for
// the automatic mail delivery, which pages and answers on its own.
#pragma once

#include <string>
#include <vector>

#include "gui/CtrlWindowS.h"
#include "model/shop/ExchangeState.h"

class CCtrlButtonS;
struct SExchangeState;

// A link or option as it was drawn under the pressed mouse: its rectangle
// in window pixels, where its segment lies in the talk state, its command.
struct SNpcLinkRect {
  int nTop = 0, nBottom = 0, nLeft = 0, nRight = 0;
  int nLine = 0, nSegment = 0;
  std::string strCommand;
  // Strictly inside: a point on the left or top edge is outside.
  bool Contains(int x, int y) const { return nLeft < x && x < nRight && nTop < y && y < nBottom; }
};

class CNpcWndQ final : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 19)

 public:
  static constexpr int kPageSize = 6;
  static constexpr int kLineHeight = 16;
  static constexpr int kTextX = 196, kTextY = 60;
  static constexpr int kPortraitX = 10, kPortraitY = 18;
  static constexpr int kPortraitBase = 2800;
  static constexpr int kMaxCommand = 1024;      // a command this long or longer is never sent
  static constexpr int kClickSound = 12;
  static constexpr DWORD kPictureClickMs = 1500;
  static constexpr int kPictureMargin = 30;
  static constexpr int kPictureMaxMove = 5;
  static constexpr DWORD kMailDelayMs = 1000;
  static constexpr DWORD kBusyState = 0x200000;  // the player's state while the mail delivery waits

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonDown(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  void OnDraw() override;
  void Draw() override;
  // A new talk: both page buttons back, the first page, the mail stamp.
  void Reset();

  // The talk menu's lines as groups of entries (group a, entry b): its
  // entry count, whether an entry is a link (has a command), its label and
  // its command. Indexes outside the menu give 0, false or "".
  static int GetMenuEntryCount(int group);
  static bool IsMenuLink(int group, int entry);
  static const char* GetMenuLabel(int group, int entry);
  static const char* GetMenuText(int group, int entry);

  std::vector<SNpcLinkRect> m_LinkRects;
  int m_nPressX = 0, m_nPressY = 0;
  int m_nPressWndX = 0, m_nPressWndY = 0;
  DWORD m_dwPressTime = 0;
  int m_nFirstLine = 0;
  CCtrlButtonS* m_pPageDown = nullptr;
  CCtrlButtonS* m_pPageUp = nullptr;
  DWORD m_dwMailStamp = 0;

 private:
  void DrawText(const SExchangeState& state);
};

class CNpcWndQ2 final : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 20)

 public:
  static constexpr int kTextX = 35, kTextY = 31;
  static constexpr int kSegmentGap = 8;
  static constexpr int kWideScreen = 1024;

  void OnCreate() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnMouseMove(int x, int y) override;
  void Draw() override;
  void Reset();

  std::vector<SNpcLinkRect> m_OptionRects;
  int m_nPressX = 0, m_nPressY = 0;
  int m_nHoverX = -1, m_nHoverY = -1;
  DWORD m_dwMailStamp = 0;

 private:
  // The mail delivery's own answer, a second after the options opened.
  void AnswerForMail(SExchangeState& state);
};

// The pixels a segment of talk text takes: half a full-width character a byte.
int NpcTextWidth(const std::string& text);
// The portrait face of the NPC talked to: the talk's own, else its map
// character's; 0 when neither is known.
int NpcFace(const SExchangeState& state);
// The face number an NPC on the map carries (0: none).
int MapNpcFace(DWORD npc);
// The palette colour of a text kind (0 plain, 1 link, 2 pressed, 3 hovered,
// 5 warning, 6 title) that the NPC and market windows draw with.
DWORD NpcTextColour(int kind);
// Whether a notification is a click of that control.
bool IsClickFrom(UINT code, intptr_t data, const CControl* control);
// Whether the mail delivery talks to a mail NPC of this title now.
bool MailDeliveryTalking(const SExchangeState& state);

// Writes up to `rows` talk lines from `first` on, 16 pixels apart from
// (x, y): plain segments in `plainColour`, links in the link colour; a
// link under a held press at (pressX, pressY) is underlined in the pressed
// colour and its rectangle recorded in `rects`.
void DrawNpcMenuLines(CControl& wnd, const std::vector<SDialogueLine>& lines, int first, int rows, int x, int y,
                      bool held, int pressX, int pressY, DWORD plainColour, std::vector<SNpcLinkRect>& rects);
// The link laid out under the point (px, py) as those lines are written from
// (x, y), `gap` pixels after each segment: its rectangle, line, segment and
// command in `out`; false when the point lies on no link.
bool NpcLinkAt(const std::vector<SDialogueLine>& lines, int first, int rows, int x, int y, int gap, int px, int py,
               SNpcLinkRect& out);
// The link a release at (x, y) chooses: the recorded rectangle that holds it,
// else (a click quicker than a frame, whose press was never drawn) the link
// laid out under both the press and the release.
const SNpcLinkRect* ChosenNpcLink(const std::vector<SNpcLinkRect>& recorded, const std::vector<SDialogueLine>& lines,
                                  int first, int rows, int x0, int y0, int gap, POINT press, int x, int y,
                                  SNpcLinkRect& laidOut);
// Sends a chosen command to the NPC talked to; false when it is too long to
// send (1,024 bytes or more), and then nothing is sent.
bool SendNpcCommand(DWORD npc, const std::string& command);
