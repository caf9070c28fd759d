// The newbie guides: five global guides (basic, house, volcano, garden and
// restaurant), each a list of numbered steps of which one is current. The GUI
// reads the current step of four of them to aim arrows and draw tip panels.
#pragma once

#include <string>

#include "platform/win32/Types.h"

// One guide step. Bit 0 of the flags is the step's done mark; bit 1 puts the
// garden and restaurant tip panel below its target.
class CNewBieGuideSeq {
 public:
  WORD m_wStep = 0;
  WORD m_wKind = 0;
  std::string m_strText;
  DWORD m_dwFlags = 0;
};

class CNewBieGuide {
 public:
  static constexpr int kMaxSteps = 48;

  CNewBieGuide() = default;
  virtual ~CNewBieGuide();
  virtual void Clear();

  // The step whose number is the current step; null while idle.
  CNewBieGuideSeq* GetCurStep();
  // A new current step; the guide's prompt is kept only at its own step.
  void GotoStep(int step);
  // Takes ownership; false when the list is full.
  bool AddStep(CNewBieGuideSeq* step);
  // An item arrived in or left a pack. The steps that wait for items come with
  // the guides' scripts; until then the last event is kept (pack, item kind).
  void CheckGoodStep(int pack, int kind);
  int m_nLastGoodPack = -1;
  int m_nLastGoodKind = -1;
  // The house scene offers the guide what the player did (kind, sub-kind,
  // action, value) and a window event (code, type). The steps that wait for
  // them come with the guides' scripts; until then the last offer is kept and
  // accepted.
  struct SStepOffer {
    int nKind = 0, nSubKind = 0, nAction = 0, nValue = 0;
  };
  bool CheckMsgStep(int kind, int subKind, int action, int value) {
    m_LastMsgStep = {kind, subKind, action, value};
    return true;
  }
  bool CheckWndStep(int code, int type) {
    m_LastWndStep = {code, type, 0, 0};
    return true;
  }
  SStepOffer m_LastMsgStep, m_LastWndStep;

  int m_nActive = 0;
  int m_nCurStep = 0;
  int m_nStepCount = 0;
  CNewBieGuideSeq* m_pSteps[kMaxSteps] = {};
};

// The garden and restaurant guides advance themselves when a step is done.
class CNewBieGuide_Garden : public CNewBieGuide {
 public:
  // Starts the next step number, or ends the guide when there is none.
  virtual void NextStep();
};

class CNewBieGuide_Restaurant : public CNewBieGuide_Garden {};

extern CNewBieGuide g_NewBieGuide;
extern CNewBieGuide g_HouseGuide;
extern CNewBieGuide g_VolcanoGuide;
extern CNewBieGuide_Garden g_GardenGuide;
extern CNewBieGuide_Restaurant g_RestaurantGuide;

// The guides the controls aim at, by the guide numbers of gui/NewbieAim.h:
// basic, house, garden, restaurant (anything else: the restaurant guide).
CNewBieGuide& GuideOf(int guide);
