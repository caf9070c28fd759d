// CHomeSettingWnd: the owner's house settings: the house name and mood text,
// who may enter, and the house password (set, removed or recovered by the
// server's own dialogue; the password never passes through this window).
// Changes stay in the window until a modify button is confirmed; then they
// go to the server as property records and are applied locally at once.
#pragma once

#include <string>

#include "house/HouseWndBase.h"

class CChoiceEdit;
class CCtrlEdit;
class CCtrlMultiEdit;

class CHomeSettingWnd : public CHouseWndBase {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 208)

 public:
  // Which part a modify button sends: name and mood, or the privacy.
  enum { PART_TEXTS = 0, PART_PRIVACY = 1 };
  // The own code's types: keep-alive changed, password changed, confirmed.
  enum { TYPE_KEEP_ALIVE = 10, TYPE_PASSWORD = 11, TYPE_CONFIRMED = 12 };
  enum : WORD { OP_SETTINGS = 4, OP_PASSWORD = 31, OP_RECOVER = 35 };
  static constexpr int kPanelWidth = 190, kPanelHeight = 530;
  static constexpr int kNameBytes = 16, kMoodBytes = 1000;
  static constexpr int kPasswordSetLook = 667, kPasswordNoneLook = 668;
  // The manual's button: the interface's help look, under the keep-alive notice.
  static constexpr int kManualX = 55, kManualY = 300, kManualLook = 451;
  // The story window's data of the manual page, shown in its manual mode.
  static constexpr intptr_t kManualStoryData = 60, kManualStoryMode = 1;

  CHomeSettingWnd();

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  void InitSetting();
  // The property records of the part that differ from the house's; empty when nothing changed.
  std::string BuildSettingSpecified(int part);
  void UpdatePsw();
  void DoPsw();
  void RetrievePsw();
  void PopPrivacySelect();
  // The furniture editor's manual: the story window on its manual page.
  void DoManual();

  CCtrlEdit* m_pName = nullptr;
  CCtrlMultiEdit* m_pMood = nullptr;
  CChoiceEdit* m_pPrivacy = nullptr;
  CCtrlButtonS* m_pPrivacyDrop = nullptr;
  CCtrlButtonS* m_pModifyTexts = nullptr;
  CCtrlButtonS* m_pModifyPrivacy = nullptr;
  CCtrlButtonS* m_pPassword = nullptr;
  CCtrlButtonS* m_pRecover = nullptr;
  CCtrlButtonS* m_pManual = nullptr;
  int m_nPrivacy = 0;
};
