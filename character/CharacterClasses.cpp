// Registrations of the character windows' classes.
#include "character/CharEquipWnd.h"
#include "character/CharPackWnd.h"
#include "character/CharPanels.h"
#include "character/MarketWnd.h"
#include "character/NpcTradeWnd.h"
#include "character/NpcWnd.h"
#include "character/SplitWnd.h"
#include "character/TradeWnd.h"

REGISTER_TAG_CLASS(CCharEquipWndS, CCtrlWindowSAuto, "CCharEquipWndS", 1);
REGISTER_TAG_CLASS(COtherPlayerWndQ, CStubAutoWnd, "COtherPlayerWndQ", 1);
REGISTER_TAG_CLASS(CCharPackWndS, CCtrlWindowSAuto, "CCharPackWndS", 1);
REGISTER_TAG_CLASS(CNewPackWnd, CCtrlWindowSAuto, "CNewPackWnd", 1);
REGISTER_TAG_CLASS(CCharSettingWndS, CCtrlWindowSAuto, "CCharSettingWndS", 1);
REGISTER_TAG_CLASS(CRalationCharWndS, CCtrlWindowSAuto, "CRalationCharWndS", 1);
REGISTER_TAG_CLASS(CCharPropWndS, CCtrlWindowS, "CCharPropWndS", 1);
REGISTER_TAG_CLASS(CTradeWndQ, CCtrlWindowS, "CTradeWndQ", 1);
REGISTER_TAG_CLASS(CCtrlSplitWndQ, CCtrlWindowS, "CCtrlSplitWndQ", 1);
REGISTER_TAG_CLASS(CNpcWndQ, CCtrlWindowS, "CNpcWndQ", 1);
REGISTER_TAG_CLASS(CNpcWndQ2, CCtrlWindowS, "CNpcWndQ2", 1);
REGISTER_TAG_CLASS(CMarketWnd, CCtrlWindowS, "CMarketWnd", 1);
REGISTER_TAG_CLASS(CMarketPopWnd, CCtrlWindowS, "CMarketPopWnd", 1);
REGISTER_TAG_CLASS(CNpcBaseWnd, CCtrlWindowS, "CNpcBaseWnd", 1);
REGISTER_TAG_CLASS(CNpcTradeWndQ, CNpcBaseWnd, "CNpcTradeWndQ", 1);
REGISTER_TAG_CLASS(CNpcTradeWndS, CNpcBaseWnd, "CNpcTradeWndS", 1);
