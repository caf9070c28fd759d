// CGuildCreateWndQ (789): one small dialogue for nine guild questions, chosen
// by the mode the window code opens it with: naming a new guild, naming a
// guild for a hostile or a friendly relation, naming the member who becomes
// head, four confirmations and the guild function switch. OK answers the NPC
// dialogue that asked for the name or asks for the relation; detect asks the
// server whether the typed name is usable.
#pragma once

#include <cstdint>

#include "gui/CtrlWindowS.h"
#include "engine/game/HandArgument.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlRadioGroup;

class CGuildCreateWndQ : public CCtrlWindowS, public IHandArgument {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum EMode : int {
    MODE_NEW_GUILD = 1,
    MODE_DISBAND = 2,
    MODE_HOSTILE = 3,
    MODE_FRIENDLY = 4,
    MODE_NEW_HEAD = 5,
    MODE_RESIGN = 6,
    MODE_HEAD_OFFER = 7,
    MODE_FUNCTION = 8,
    MODE_LEAVE = 9,
  };
  // The kinds of name the detect request asks about.
  enum : WORD { DETECT_GUILD_NAME = 0, DETECT_MEMBER_NAME = 1, DETECT_OTHER_GUILD = 2 };
  // The relation kinds of the batch request.
  enum : BYTE { RELATION_FRIENDLY = 4, RELATION_HOSTILE = 5 };
  // The group kind whose open flag is the guild function.
  static constexpr BYTE kGuildFunctionGroup = 2;

  CGuildCreateWndQ() = default;
  ~CGuildCreateWndQ() override;

  // The window code's type word: the mode, fixed before the window is made.
  void TakeHandArgument(intptr_t arg) override { m_nMode = static_cast<int>(arg); }

  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  // A dialogue that asks for a name gives the focus to its edit, so that the
  // keys typed once it opens (or after a click on it) go into the name, until
  // Esc in the edit hands the keys to the dialogue (whose next Esc closes it).
  bool SetFocus() override;
  void OnClickCloseButton() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  void OnOK();
  void OnDetect();

  // Set until the first window of the run is made, which is centred.
  static bool s_bCentreOnOpen;

  int m_nMode = MODE_NEW_GUILD;
  CCtrlEdit* m_pName = nullptr;
  bool m_bNameLetGo = false;  // Esc in the name edit: the dialogue keeps the focus
  CCtrlButtonS* m_pDetect = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlRadioGroup* m_pChoice = nullptr;
  CCtrlButtonS* m_pJoin = nullptr;

 private:
  void CreateNameControls(int x, int y, int width, int height);
  void SyncJoinToggle();
};
