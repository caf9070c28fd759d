#include "garden/XmlGardenMgr.h"

CXmlGardenMgr g_XmlGardenMgr;
