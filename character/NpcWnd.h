// The NPC talk windows: the dialogue (window code 780), the NPC's portrait and
// its words six lines a page, some words being links, or a picture the
// player clicks into; and the options (813), the answers offered once the
// end of the words is on screen. Both read the NPC talk state and send the
// chosen command back to the NPC; neither reads a command itself, but for
// the automatic mail delivery, which pages and answers on its own.
#pragma once

#include <string>
#include <vector>

#include "controls/NpcTalkLines.h"
#include "gui/CtrlWindowS.h"
#include "model/shop/ExchangeState.h"

class CCtrlButtonS;
struct SExchangeState;

class CNpcWndQ final : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 19)

 public:
  static constexpr int kPageSize = 6;
  static constexpr int kLineHeight = kNpcLineHeight;
  static constexpr int kTextX = 196, kTextY = 60;
  static constexpr int kPortraitX = 10, kPortraitY = 18;
  static constexpr int kPortraitBase = 2800;
  static constexpr int kMaxCommand = kNpcMaxCommand;  // a command this long or longer is never sent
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

// The portrait face of the NPC talked to: the talk's own, else its map
// character's; 0 when neither is known.
int NpcFace(const SExchangeState& state);
// The face number an NPC on the map carries (0: none).
int MapNpcFace(DWORD npc);
// Whether the mail delivery talks to a mail NPC of this title now.
bool MailDeliveryTalking(const SExchangeState& state);

