// Registrations of the shared controls' classes.
#include "controls/CtrlTip.h"

REGISTER_TAG_CLASS(CCtrlTip, CControl, "CCtrlTip", 1);
