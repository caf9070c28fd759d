/*
 * Defines the single global object that the header declares extern.
 */
#include "restaurant/XmlRestaurantMgr.h"

CXmlRestaurantMgr g_XmlRestaurantMgr;
