// CLowerRightWndQ: the strip of buttons near the lower right corner of the
// game screen: the shortcut bar's switch on the first row; on the second the
// names ranking (with status bit 5), the important help offered for the
// player's level and profession, the rankings and the help window.
#pragma once

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;

class CLowerRightWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(-1, 530, 0)

 public:
  static constexpr int kNarrowY = 465;
  static constexpr int kNamesRankingStatusBit = 5;

  struct SHelpKey {
    int nGroup = 0, nIndex = 0;
  };

  CLowerRightWndQ();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  // The important-help key of a level and profession.
  static SHelpKey HelpKeyOf(int level, int profession);

  CCtrlButtonS* m_pShortcut = nullptr;
  CCtrlButtonS* m_pNamesRanking = nullptr;
  CCtrlButtonS* m_pHelpLevel = nullptr;
  CCtrlButtonS* m_pRanking = nullptr;
  CCtrlButtonS* m_pHelp = nullptr;
  SHelpKey m_HelpKey;
  int m_nHelpKind = 0;  // 0: none
};
