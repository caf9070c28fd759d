// The health notice (window code 900): a notice text with an OK button. It
// shows the game server's greeting, whose OK enters the game, and the
// server's message texts; OK runs the reply the notice was given, if any,
// then closes the notice.
#pragma once

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlMultiEdit;
struct SMsgReply;

class CHealthNoticeWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 404, kHeight = 428;
  static constexpr int kPicture = 364;

  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int flag) override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // The text to show and the reply OK runs (none when null).
  void SetWndData(const char* text, const SMsgReply* reply);

  // The time the first notice of the run was drawn (0: none yet); a second
  // after it, drawing a notice lifts the player's greeting lock.
  static DWORD s_dwFirstDrawn;

  CCtrlMultiEdit* m_pText = nullptr;
  CCtrlButtonS* m_pOkButton = nullptr;
  void (*m_pfnReply)() = nullptr;
};
