// CXmlRestaurantMgr: the restaurant's data file, read as plain XML the first
// time the restaurant needs it. Its elements are read by the restaurant's own
// data classes.
#pragma once

#include "data/XmlObj.h"

constexpr char kRestaurantDataPath[] = "../data/help/RestaurantMgr.xml";

class CXmlRestaurantMgr : public CXmlFileStandIn {};

extern CXmlRestaurantMgr g_XmlRestaurantMgr;
