// SAction: a character's current action, and the two operations the map
// entry and the server change use on the local player's.
#pragma once

struct SAction {
  int nKind = 0;
  int nMode = 0;
  int nLook = 0;
  int nTargetCount = 0;
};

// Fills an action: kind 6 with a source is the death pose, without one the
// standing pose.
void SetupAction(SAction* action, int look, const void* lookData, const void* source, int kind, int a5, int a6);
// Drops the action's targets.
void ClearActionTargets(SAction* action);
