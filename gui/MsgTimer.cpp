#include "gui/MsgTimer.h"

void CMsgTimer::OnTick() {}
void SwitchKeyboardLayout() {}
void ResetKeyboardLayoutSwitch() {}
