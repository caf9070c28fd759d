// Registrations of the garden's window classes.
#include "garden/GardenExchangeWnd.h"
#include "garden/GardenLandItem.h"
#include "garden/GardenWeatherReport.h"
#include "garden/GardenWnd.h"

REGISTER_TAG_CLASS(CGardenExchangeWnd, CCtrlWindowSAuto, "CGardenExchangeWnd", 1);
REGISTER_TAG_CLASS(CGardenWeatherReport, CCtrlWindowSAuto, "CGardenWeatherReport", 1);
REGISTER_TAG_CLASS(CGardenWeatherReportQ, CGardenWeatherReport, "CGardenWeatherReportQ", 1);
REGISTER_TAG_CLASS(CGardenWnd, CCtrlWindowSAuto, "CGardenWnd", 1);
REGISTER_TAG_CLASS(CGardenLandItem, CControlContainer, "CGardenLandItem", 1);
REGISTER_TAG_CLASS(CLandItem, CControl, "CLandItem", 1);
REGISTER_TAG_CLASS(CLandButtonS, CCtrlButtonS, "CLandButtonS", 1);
