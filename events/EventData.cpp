#include "events/EventData.h"

CVolcanoIslandMgr g_VolcanoIslandMgr;
BYTE g_bHundredGridRequested = 0;

