// Registrations of the garden's window classes.
#include "garden/GardenExchangeWnd.h"
#include "garden/GardenWeatherReport.h"

REGISTER_TAG_CLASS(CGardenExchangeWnd, CCtrlWindowSAuto, "CGardenExchangeWnd", 1);
REGISTER_TAG_CLASS(CGardenWeatherReport, CCtrlWindowSAuto, "CGardenWeatherReport", 1);
REGISTER_TAG_CLASS(CGardenWeatherReportQ, CGardenWeatherReport, "CGardenWeatherReportQ", 1);
