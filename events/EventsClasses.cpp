// The registrations of the events' windows.
#include "events/HealthNotice.h"
#include "gui/TagClass.h"

REGISTER_TAG_CLASS(CHealthNoticeWnd, CCtrlWindowS, "CHealthNoticeWnd", 1);
