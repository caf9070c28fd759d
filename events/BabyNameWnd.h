// The baby naming window (window code 934): the player types a name for the
// baby the server asked about and OK sends it back with the baby's id.
#pragma once

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlEdit;

class CBabyNameWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 352, kHeight = 169;
  static constexpr int kMaxName = 15;

  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int flag) override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  // Sends a typed name and closes; an empty edit sends nothing.
  void OnChoose();

  // The window keeps its place between openings; only the first is centred.
  static bool s_bPlaced;
  static int s_nX, s_nY;

  CCtrlEdit* m_pName = nullptr;
  CCtrlButtonS* m_pOkButton = nullptr;
};
