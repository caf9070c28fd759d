// Registrations of the events' state classes: the activity bulletins and
// their queue.
#include "gui/TagClass.h"
#include "model/events/ActivityBulletin.h"

REGISTER_TAG_CLASS(CActivityBulletin, CCtrlBaseTag, "CActivityBulletin", 1);
REGISTER_TAG_CLASS(CActivityBulletinMgr, CCtrlBaseTag, "CActivityBulletinMgr", 1);
