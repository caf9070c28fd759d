// CSelectServerWnd: the choice of a server group after the login server
// accepted the account. One button a group, each with a light for the group's
// load; the loads are asked for every 500 frames; a click sends the group and
// waits for the hand-over, giving up after ten seconds. Started with a
// command-line "servername", it chooses that group by itself and stays unseen.
#pragma once

#include <string>

#include "engine/game/GameData.h"
#include "gui/CtrlWindowS.h"

class CCtrlButtonS;

class CSelectServerWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, kFrame)

 public:
  static constexpr int kFrame = 35;
  static constexpr int kLoadRequestFrames = 500;
  static constexpr DWORD kPendingTimeoutMs = 10000;

  CSelectServerWnd();
  ~CSelectServerWnd() override;
  using CCtrlWindowS::Create;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
  void OnClickCloseButton() override;

  // The numeric account the login server sent (kept for the help assistant).
  void SetNumericAccount(const char* text);

  // The light picture of a load figure, and its tip.
  static int LightPicture(int load);
  static const char* LightTip(int picture);

  CCtrlButtonS* m_pGroupButtons[MAX_SERVER_GROUP] = {};
  int m_nGroupCount = 0;
  DWORD m_dwClickTick = 0;
  std::string m_strNumericAccount;

 private:
  void ChooseGroup(int group);
};

// Frames drawn since the last load request (starts at 0: the first frame asks).
extern int g_nLoadRequestFrame;
