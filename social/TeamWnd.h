// CTeamWndQ: the party's members, one 38-pixel row each with the name in its
// colour, an HP bar and the leader's mark; a menu a row (whisper, find,
// follow, trade, expel), the leader's expel mode, the team voice button, and
// the member under the mouse as the target of the party heal.
#pragma once

#include <cstdint>

#include "gui/CtrlWindowS.h"
#include "model/chat/TeamMember.h"
#include "platform/win32/Types.h"

class CCtrlButtonS;
struct STeamMember;

class CTeamWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(10, 160, 0)

 public:
  static constexpr int kRowHeight = 38, kRowWidth = 220, kMinWidth = 114, kNameWidth = 110;
  static constexpr int kMemberButtons = 10;
  static constexpr int kHealSkill = kTeamHealSkill;
  enum EMenu { MENU_WHISPER = 0, MENU_FIND = 1, MENU_FOLLOW = 2, MENU_TRADE = 3, MENU_EXPEL = 4 };

  CTeamWndQ();
  ~CTeamWndQ() override;
  void OnCreate() override;
  void OnDraw() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  // The character id of the member row under the mouse (0: none), kept for
  // the world view's heal; cleared on every draw.
  static DWORD GetHoverMember() { return g_dwTeamHoverMember; }
  static void ResetHoverMember();
  // The screen point of a member's row by name; false when not in the party.
  bool GetMemberPos(const char* name, int* x, int* y) const;
  // Expel mode: the expel button is pressed.
  bool IsDeleting() const;

  bool m_bLeader = false;
  CCtrlButtonS* m_pExpel = nullptr;
  CCtrlButtonS* m_pVoice = nullptr;
  CCtrlButtonS* m_pMembers[kMemberButtons] = {};
  static int s_nHoverRow;

 private:
  // Pass 0 measures and takes the hover, pass 1 draws; the row's width.
  int DrawMember(int row, int pass, const STeamMember& member);
  int DrawMemberButton(int row, int pass, const STeamMember& member);
  void AskExpel(int row);
};
