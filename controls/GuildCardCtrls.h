// The cards of the guild function window: a building, a guild skill and a
// guild power. Each draws its entry of the guild card file with the guild's
// state, colours each requirement by whether it is met, and (buildings and
// skills) carries the buttons with which the head upgrades and a member
// learns, each asking for confirmation before the request goes out.
#pragma once

#include <string>
#include <vector>

#include "gui/ControlContainer.h"

class CCtrlButtonS;

// The lines a text is wrapped into: line feeds skipped, a line ending once
// its pixel width (font 1) reaches width - 32, at 127 bytes, or at the text's
// end; a two-byte character is never split.
std::vector<std::string> WrapTextLines(const char* text, int width);
// Draws those lines at (x + 8, y), (x + 8, y + lineHeight) ..., relative to
// the control.
void DrawWrapText(CControl& ctrl, int x, int y, const char* text, int width, int lineHeight, DWORD color);

// The guild building id of a card index: 1-3 the same, 4 and 5 one more.
int GuildBuildingId(int index);

class CConstructionCard : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kReplyUpgrade = 3123;
  explicit CConstructionCard(int index = 1) : m_wIndex(static_cast<WORD>(index)) {}

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  CCtrlButtonS* m_pUpgrade = nullptr;
  WORD m_wIndex;
};

class CGuildSkillCard : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kReplyUpgrade = 3124;
  static constexpr int kReplyLearn = 3125;
  // The learn mode all skill cards share: 1 shows the player's own levels
  // and the learn buttons. A new card clears it.
  static inline BYTE s_bLearnMode = 0;

  explicit CGuildSkillCard(int skill = 0) : m_wSkill(static_cast<WORD>(skill)) { s_bLearnMode = 0; }

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  // The buttons of the mode: learn in learn mode, else upgrade for the head.
  void UpdateBtnState();
  // The player's own level of the skill is below the guild's.
  bool CanUpGradeSelfSkill() const;

  CCtrlButtonS* m_pUpgrade = nullptr;
  CCtrlButtonS* m_pLearn = nullptr;
  WORD m_wSkill;
};

class CTheoPowerCard : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  explicit CTheoPowerCard(int kind = 0) : m_wKind(static_cast<WORD>(kind)) {}

  bool Msg(UINT code, intptr_t type, intptr_t data) override { return CControl::Msg(code, type, data); }
  void OnDraw() override;
  // The command's argument word of a power kind ("" for unknown kinds).
  static const char* ArgumentWord(int kind);

  WORD m_wKind;
};
