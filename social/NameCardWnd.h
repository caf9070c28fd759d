// CNameCardWnd: the name card of the game-wide object on two pages of edits,
// read-only for another player's card, editable (with OK, which sends the
// card) for the player's own.
#pragma once

#include <cstdint>

#include "gui/CtrlWindowS.h"
#include "engine/game/HandArgument.h"

class CCtrlButtonS;
class CControl;

class CNameCardWnd : public CCtrlWindowS, public IHandArgument {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kOwnCard = 3;
  static constexpr int kPages = 2;
  static constexpr int kMaxFields = 8;
  static constexpr int kWidth = 270, kHeight = 240;
  struct SField {
    int nField;
    int nX, nY, nWidth, nHeight;
  };

  explicit CNameCardWnd(int mode = 0);
  void TakeHandArgument(intptr_t arg) override { m_nMode = static_cast<int>(arg); }
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  bool Editable() const { return m_nMode == kOwnCard; }
  // The fields of a page in order, and their count.
  static const SField* PageFields(int page, int* count);

  int m_nMode;
  int m_nPage = 0;
  CCtrlButtonS* m_pOK = nullptr;
  CCtrlButtonS* m_pPageButton = nullptr;
  CControl* m_pEdits[kMaxFields] = {};

 private:
  void SaveEdits();
};
