// Registrations of the garden's window classes.
#include "garden/GardenCellWnd.h"
#include "garden/GardenExchangeWnd.h"
#include "garden/GardenFriendWnd.h"
#include "garden/GardenLandItem.h"
#include "garden/GardenPlantItem.h"
#include "garden/GardenPanels.h"
#include "garden/GardenProductEstimate.h"
#include "garden/GardenRank.h"
#include "garden/GardenRecordWnd.h"
#include "garden/GardenResearchWnd.h"
#include "garden/GardenSetWnd.h"
#include "garden/PlantLvlUpWnd.h"
#include "garden/GardenStores.h"
#include "garden/GardenTaskWnd.h"
#include "garden/GardenToolCardWnd.h"
#include "garden/GardenWeatherReport.h"
#include "garden/GardenWnd.h"

// Registers the garden's windows and their parts with the tag class system, one macro line for
// each class. Each line gives the class, a base class, the class's own name as a string and 1.
// CGardenCellWnd shows how the two halves belong together: its header derives it from
// CCtrlWindowSAuto and puts DECLARE_TAG_CLASS() in the class body, and its line here names the
// same base. The string is a literal separate from the first argument, so renaming a class means
// changing both.
REGISTER_TAG_CLASS(CGardenExchangeWnd, CCtrlWindowSAuto, "CGardenExchangeWnd", 1);
REGISTER_TAG_CLASS(CGardenWeatherReport, CCtrlWindowSAuto, "CGardenWeatherReport", 1);
REGISTER_TAG_CLASS(CGardenWeatherReportQ, CCtrlWindowSAuto, "CGardenWeatherReportQ", 1);
REGISTER_TAG_CLASS(CGardenWnd, CCtrlWindowSAuto, "CGardenWnd", 1);
// Not every class here is a full window: the second argument is CControlContainer for this one and
// CControl for the next two. When a class changes its base, its line has to follow.
REGISTER_TAG_CLASS(CGardenLandItem, CControlContainer, "CGardenLandItem", 1);
REGISTER_TAG_CLASS(CLandItem, CControl, "CLandItem", 1);
REGISTER_TAG_CLASS(CLandButtonS, CControl, "CLandButtonS", 1);
REGISTER_TAG_CLASS(CGardenTipsWnd, CControlContainer, "CGardenTipsWnd", 1);
REGISTER_TAG_CLASS(CGardenPlantItem, CControlContainer, "CGardenPlantItem", 1);
REGISTER_TAG_CLASS(CGardenSeedWnd, CCtrlWindowSAuto, "CGardenSeedWnd", 1);
REGISTER_TAG_CLASS(CGardenFruitWnd, CCtrlWindowSAuto, "CGardenFruitWnd", 1);
REGISTER_TAG_CLASS(CGardenShopWnd, CCtrlWindowSAuto, "CGardenShopWnd", 1);
REGISTER_TAG_CLASS(CGardenSeedInfoWnd, CCtrlWindowSAuto, "CGardenSeedInfoWnd", 1);
REGISTER_TAG_CLASS(CGardenSeedRankWnd, CCtrlWindowSAuto, "CGardenSeedRankWnd", 1);
REGISTER_TAG_CLASS(CGardenResearchRuleWnd, CControlContainer, "CGardenResearchRuleWnd", 1);
REGISTER_TAG_CLASS(CGardenProductEstimate, CCtrlWindowSAuto, "CGardenProductEstimate", 1);
REGISTER_TAG_CLASS(CGardenResearchWnd, CCtrlWindowSAuto, "CGardenResearchWnd", 1);
REGISTER_TAG_CLASS(CGardenCellWnd, CCtrlWindowSAuto, "CGardenCellWnd", 1);
REGISTER_TAG_CLASS(CGardenTaskWnd, CCtrlWindowSAuto, "CGardenTaskWnd", 1);
REGISTER_TAG_CLASS(CGardenRecordWnd, CCtrlWindowSAuto, "CGardenRecordWnd", 1);
REGISTER_TAG_CLASS(CGardenSetWnd, CCtrlWindowSAuto, "CGardenSetWnd", 1);
REGISTER_TAG_CLASS(CGardenFriendWnd, CCtrlWindowSAuto, "CGardenFriendWnd", 1);
REGISTER_TAG_CLASS(CGardenRank, CCtrlWindowSAuto, "CGardenRank", 1);
REGISTER_TAG_CLASS(CGardenToolCardWnd, CCtrlWindowSAuto, "CGardenToolCardWnd", 1);
