#include "world/Action.h"

void SetupAction(SAction* action, int look, const void*, const void*, int kind, int, int) {
  if (!action) return;
  action->nKind = kind;
  action->nMode = 0;
  action->nLook = look;
  action->nTargetCount = 0;
}

void ClearActionTargets(SAction* action) {
  if (action) action->nTargetCount = 0;
}
