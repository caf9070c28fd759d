// CGamePanelWndQ: the bar at the bottom of the game screen: the chat input
// line with its emote and chat-name buttons, and ten function buttons that
// open the player's main windows. Enter in the line sends it (mainwnd/
// ChatLine.h says what it becomes). Creating the panel sends the first frame
// on the game-server connection. The root hands it the codes 2049-2061.
#pragma once

#include "controls/PanelDigits.h"
#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CPanelEdit;

class CGamePanelWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kButtons = 10;
  static constexpr int kPlainChannel = 12;
  static constexpr int kChatBarKind = 18;  // the control kind of the chat input bar

  CGamePanelWndQ();
  ~CGamePanelWndQ() override;
  using CCtrlWindowS::Create;
  // The frame by the screen width, then docked at the bottom of the screen.
  virtual bool Create(CControl* root);
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
  bool OnKeyDown(int high, intptr_t param) override;
  bool OnMouseMove(int x, int y) override;

  bool IsEditFocus() const;
  CPanelEdit* GetEdit() const { return m_pEdit; }
  // Inserts a text into the chat line and gives it the focus; 0 without a line.
  int SetEditText(const char* text);
  // Whether the root's pointer lies strictly inside the chat-name button.
  bool IsMouseOnNameButton() const;
  // The house button (and the house hot key of the root).
  static void CallHome();
  // A button's label (set 0) or tip (set 1), index 0-9; none otherwise.
  static const char* GetButtonText(int set, int index);
  // A number centred on x at the screen row y, in the small or big digits;
  // a negative number draws nothing.
  static void DrawValue(int x, int y, int value, bool big) { DrawPanelDigits(x, y, value, big); }

  CCtrlButtonS* m_pButtons[kButtons] = {};
  CPanelEdit* m_pEdit = nullptr;
  CCtrlButtonS* m_pEmoteButton = nullptr;
  CCtrlButtonS* m_pNameButton = nullptr;
  int m_nRowHeight = 45;          // the input row: 38 on an 800-pixel screen
  int m_nTransparentWidth = 514;  // clicks left of it in the input row go to the world: 411 at 800
  int m_nPanelHeight = 0;         // the frame's height; the window adds the input row
  int m_nChannel = kPlainChannel;
  BYTE m_bMissionHint = 0;

 private:
  // Enter in the chat line: the line becomes a request, a local command or
  // nothing, and the line is emptied.
  void SendLine();
  // Code 2055: a private line ("/" or "$") to the talk target.
  void StartPrivate(intptr_t type);
  void OnButton(int index);
  bool InTransparentPart(intptr_t param) const;
};

// When an advertisement ("&") was last sent (tick count), 0 before the first.
extern DWORD g_dwLastAdvertTick;
