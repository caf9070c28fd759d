#include "events/EventData.h"

CVolcanoIslandMgr g_VolcanoIslandMgr;

