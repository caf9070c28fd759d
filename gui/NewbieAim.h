// The arrows and tip panels of the four newbie guides (basic, house, garden,
// restaurant). A control whose aim step is a guide's current step records
// itself as that guide's target while it draws; the innermost container
// around it then draws the guide's panel after its children, once a frame.
#pragma once

#include "platform/win32/Types.h"

class CControl;

enum : int { GUIDE_BASIC, GUIDE_HOUSE, GUIDE_GARDEN, GUIDE_RESTAURANT, GUIDE_COUNT };

struct SGuideTipState {
  BYTE bTipShown = 0;  // the panel was drawn this frame, or aiming is off
  int nTargetX = -1, nTargetY = -1;
  DWORD dwFlags = 0;   // 0x2: the panel stands below the target
};

SGuideTipState& GuideTipState(int guide);

// Whether the current step of a guide is marked done.
bool GuideStepDone(int guide);
// The aim test of a control that completes guide steps when clicked: the
// plain control's test, while the guide's current step is not done yet.
bool AimedAtOpenStep(CControl& control, int guide);
// A click on a control that a guide points at: the step of the first guide
// (basic, house, garden, restaurant) whose plain aim test holds is marked
// done, and the garden and restaurant guides go on to their next step.
void CompleteAimedGuideStep(CControl& control);

void SetNewbieTipTarget(int x, int y, DWORD flags);
bool GetNewbieTipTarget(int& x, int& y, DWORD& flags);
void SetHomeGuideTipTarget(int x, int y, DWORD flags);
bool GetHomeGuideTipTarget(int& x, int& y, DWORD& flags);
void SetGardenGuideTipTarget(int x, int y, DWORD flags);
bool GetGardenGuideTipTarget(int& x, int& y, DWORD& flags);
void SetRestaurantGuideTipTarget(int x, int y, DWORD flags);
bool GetRestaurantGuideTipTarget(int& x, int& y, DWORD& flags);

// false also forgets the target and the flags for the next frame.
void SetNewbieArrowHidden(BYTE hidden);
void SetHomeGuideArrowHidden(BYTE hidden);
void SetGardenGuideArrowHidden(BYTE hidden);
void SetRestaurantGuideArrowHidden(BYTE hidden);

// The panels of the basic and house guides at their targets.
void DrawNewbieTips(const char* text);
void DrawHomeGuideTips(const char* text);

// Panel geometry, shared by the guide panels.
constexpr int GUIDE_TILE_W = 36;
constexpr int GUIDE_TILE_H = 20;
constexpr int GUIDE_ARROW_UP = 4469;    // panel above the target
constexpr int GUIDE_ARROW_DOWN = 4470;  // panel below the target
