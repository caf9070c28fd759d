// CXmlGardenMgr: the garden's data file, read as plain XML the first time the
// garden needs it. Its elements are read by the garden's own data classes.
#pragma once

#include "data/XmlObj.h"

constexpr char kGardenDataPath[] = "../data/help/GardenMgr.xml";

class CXmlGardenMgr : public CXmlFileStandIn {};

extern CXmlGardenMgr g_XmlGardenMgr;
