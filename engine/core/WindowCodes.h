// The codes of the program's windows, one name for each code: the main
// window's private messages, and the window codes of the root window's Msg
// (code, type, data) by its ranges. Control notifications (513-528) are beside
// the controls (gui/Control.h), input codes (257-270) beside CInput.
#pragma once

#include "platform/win32/Types.h"

// Private messages of the main window.
enum : UINT {
  WM_GAME_HTTP_TEXT = 1074,    // fetched HTTP text (wParam text, lParam kind)
  WM_GAME_HTTP_ERROR = 1075,   // HTTP fetch failed (wParam kind)
  WM_GAME_TOGGLE_FPS = 1076,
  WM_GAME_TOGGLE_NET = 1077,
  WM_GAME_TOGGLE_TEX = 1079,
  WM_GAME_TOGGLE_PROF = 1081,
  WM_GAME_CHAT_WINDOW = 1082,  // wParam: open (non-zero) or close
  WM_GAME_FLASH = 1083,
  WM_GAME_SOCKET = 1124,       // socket event (wParam socket, lParam event and error)
};

// The screen the root window shows (769-771).
enum : int { GAMESTATE_LOGIN = 769, GAMESTATE_SELECT = 770, GAMESTATE_GAME = 771 };

// The ranges of window codes that the root window's Msg routes, each to the
// part of the program that owns it.
struct SCodeRange {
  UINT nFirst, nLast;
  constexpr bool Has(UINT code) const { return code >= nFirst && code <= nLast; }
};
inline constexpr SCodeRange RANGE_INPUT{257, 270};          // input codes of CInput
inline constexpr SCodeRange RANGE_HAND_MANAGED{769, 944};   // hand-managed windows and the screen states
inline constexpr SCodeRange RANGE_SERVICES{1281, 1339};     // main-window services
inline constexpr SCodeRange RANGE_MSGBOX_REPLIES{1537, 1732};
inline constexpr SCodeRange RANGE_GAME_PANEL{2049, 2061};
inline constexpr SCodeRange RANGE_WORLD_VIEW{2305, 2322};
inline constexpr SCodeRange RANGE_LOGIN{2561, 2586};        // the login screen container
inline constexpr SCodeRange RANGE_SELECT_CHAR{2817, 2827};  // the character selection
inline constexpr SCodeRange RANGE_BROADCAST{3073, 3140};    // offered to every open window
inline constexpr SCodeRange RANGE_CLUB{3585, 3630};         // the club windows
inline constexpr SCodeRange RANGE_PET_PACK{3841, 3844};     // the pet pack windows
inline constexpr SCodeRange RANGE_REJECTED{4097, 4108};     // refused with a debug text
inline constexpr SCodeRange RANGE_AUTO{4353, 4478};         // automatically managed windows

// Hand-managed windows (772-944), named after the window a code reaches.
enum : UINT {
  WND_OTHER_PET = 783,           // the inspected pet (type 0: the server's pet state arrived)
  WND_PET_SALE = 784,            // the pet-sale windows: type 1 another player's, 2 the own, 3 by id
  WND_RESERVED_788 = 788,        // a code without a window
  WND_PET_SUB = 796,             // the pet sub-windows (type 0: the pet pack the pet monitor asked for)
  WND_GUILD_CREATE = 789,        // type 0 closes it
  WND_RESERVED_798 = 798,        // a code without a window: a chat line missed an offline player
  WND_RESERVED_799 = 799,        // the same, when the line is to be left as a word
  WND_ACCEL = 804,               // the shortcut bar; type 2 switches its page (data: the page)
  WND_ZOOM_MAP = 814,            // the enlarged map; type 0 closes it (the small map changed)
  WND_TUTORIAL = 817,
  WND_IMPORT_HELP = 824,         // the important-help notice; type: the notice kind
  WND_CHOICE_LIST = 825,         // data a choice edit: opens its drop-down list (the same edit again, or none, closes it)
  WND_CHOICE_FILL = 826,         // a choice edit to its parent: fill the choice list and send 825
  WND_TALK_NAME = 833,           // the talk-name list of the game panel
  WND_ITEM_SERVICE = 838,        // the item-service windows
  WND_MIC_VOLUME = 840,          // the microphone volume window
  WND_DATING_CENTRE_PAGE2 = 853,
  WND_EXTRA_MSG = 857,           // the chat box apart from the game panel
  WND_SINGLE_ARENA = 869,        // type 1 the list, 2 the own team, 4 the list of kind 13
  WND_GROUP_ARENA = 870,         // type 1 the teams, 2 the matches
  WND_CHALLENGE = 871,           // type 1-3 the challenge forms, 4 entering, 5 leaving with the comment
  WND_ARENA_OBSERVE = 872,
  WND_MELEE_ARENA = 873,
  WND_MSGBOX = 878,              // message boxes: data 0 opens one (type 3 a guide box), a box as data closes it
  WND_XMAS_BLESS = 879,
  WND_PET_RUN = 880,             // the pet-race votes: type 1 the list, 2 one record
  WND_ACCEL_EXT = 882,           // the shortcut bar's extension; type 2 closes it
  WND_PK_SCORE_RANK = 885,
  WND_SAFE_PACK = 887,           // the rented storage, refreshed by the server version
  WND_PK_BOARD = 890,            // the arena betting board; type 3 refreshes it
  WND_STORY = 893,               // the story window; data: its picture set
  WND_WEB_CHARGE = 896,          // the charge page (its token arrived)
  WND_WEB_MALL = 897,            // the web mall (its token arrived)
  WND_HEALTH_NOTICE = 900,       // the health notice, also the greeting box
  WND_ITEM_PROPERTIES = 906,     // type 1 with an item record: its properties window
  WND_LOVE_AD = 908,             // the love-advertisement board (data: the board record)
  WND_WEB_FORUM = 909,           // the forum page of a board (its token arrived)
  WND_MESSAGE_BOARD = 911,       // the message board: type 3 its title, 4 its content (data: the text)
  WND_WINDOW_HELP = 920,         // the window-help window (type 1 opens it for the data window)
  WND_PET_APEND = 924,           // the pet's extension window: type 0 hides, 1 shows it
  WND_NEW_HEALTH_NOTICE = 925,
  WND_NEW_EGG = 926,             // the new-egg window (type: the body, data: its length)
  WND_ORVEK_BABY = 933,
  WND_BABY_NAME = 934,
  WND_CAPSULE_CHECK = 941,
};

// Main-window services (1281-1339).
enum : UINT {
  MW_SERVER_CHANGED = 1287,      // nothing to do
  MW_MISSION_INFO = 1297,        // the quest information arrived: type 1 current, 2 the other form
  MW_UPDATE_SKILL_BUTTONS = 1301,
  MW_UPDATE_SKILL_LIST = 1305,
  MW_ASSISTANT = 1312,           // the help assistant on the HUD; type 9: it has a new tip
  MW_BROADCAST = 1311,           // every window hears it (windows that ask to close on it close)
  MW_PET_SKILL_WND = 1314,       // the pet skill window: the fees of a skill arrived
  MW_BROADCAST_ARENA = 1332,     // likewise, when an arena map is entered or left
  MW_ENTERED_GAME = 1334,        // nothing to do
  MW_SWITCH_PACK_STYLE = 1336,   // the classic and the new pack window swap
};

// Message-box replies (1537-1732) that the program sends itself.
enum : UINT {
  MB_BACK_TO_LOGIN = 1550,
  MB_PET_SKILL_STUDY = 1576,     // learn, upgrade or delete a pet skill (the button as data)
  MB_OPEN_TUTORIAL = 1608,
  MB_NEWCOMER_GUIDE_PAGE = 1625,
};

// Game panel (2049-2061).
enum : UINT {
  GP_PRIVATE_TO_TARGET = 2055,   // a speaker's name was clicked: a private line to the talk target
  GP_FLASH_BUTTON = 2056,        // type mod 10: the function button
};

// World view (2305-2322).
enum : UINT {
  GW_FLY_EFFECT = 2322,          // a character's talk line asks for a fly effect (type id, data kind)
};

// Login screen container (2561-2586).
enum : UINT {
  LOGIN_FOCUS_GAINED = 2567,     // the root window got the input focus
};

// Codes offered to every open window (3073-3140).
enum : UINT {
  BC_MONITOR = 3076,             // the HUD layer: type 4 the online award (data: the message)
  BC_QUERY_RESOURCE = 3079,      // a resource query's result (type: the length, data: the message)
  BC_ITEM_SEARCH = 3132,         // an item search's result (type: the length, data: the message)
  BC_WANREN_DATI = 3138,         // the mass quiz's data (type: the length, data: the message)
  BC_POINT_ITEM_SEARCH = 3139,   // a point-shop item search's result (type: the length, data: the message)
};

// Club windows (3585-3630).
enum : UINT {
  CLUB_GUILD = 3585,             // the guild page of the club window (type 1: the guild changed)
};

// Pet pack windows (3841-3844).
enum : UINT {
  PET_COMPOSE_COUNTDOWN = 3842,  // the compose panel counts down (type: seconds)
  PET_COMPOSE_RESULT = 3843,     // the compose panel's result (type: 243-246)
};

// Automatically managed windows (4353-4478), named after the window class of
// their row; codes of the range without a row reach no window.
enum : UINT {
  AUTO_CLOSE_WINDOW = 4353,      // type 0 with the window as data closes it
  AUTO_HOME_SETTING = 4354,           // CHomeSettingWnd
  AUTO_HOME_DETAIL = 4355,            // CHomeDetailWnd
  AUTO_HOME_EDIT = 4356,              // CHomeEditWnd
  AUTO_HOME_ENTRY = 4357,             // CHomeEntryWnd
  AUTO_DOODAD_ENTRY = 4358,           // CDoodadEntryWnd
  AUTO_NEW_PACK = 4360,               // CNewPackWnd
  AUTO_HOUSE_REPAIR = 4361,           // CHouseRepairWnd
  AUTO_HOUSE_POWER = 4363,            // CHousePowerWnd
  AUTO_HOUSE_RECYCLE = 4364,          // CHouseRecycleWnd
  AUTO_HOUSE_TEMPLATE = 4365,         // CHouseTemplateWnd
  AUTO_FURNITURE_CONTENT = 4366,      // CFurnitureContentWnd
  AUTO_MAGIC_WISH = 4367,             // CMagicWishWnd
  AUTO_MAGIC_WISH_LEARN = 4368,       // CMagicWishLearnWnd
  AUTO_MAGIC_WISH_CFG = 4369,         // CMagicWishCfgWnd
  AUTO_MAGIC_WISH_HELP = 4370,        // CMagicWishHelpWnd
  AUTO_TREASURE_BOX = 4371,           // CTreasureBoxWnd
  AUTO_FURNITURE_CARD = 4372,         // CFurnitureCardWnd
  AUTO_FIREPLACE_JUMP = 4373,         // CFireplaceJumpWnd
  AUTO_HOME_HELP_ASSIS = 4374,        // CHomeHelpAssisWnd
  AUTO_FURNITURE_HELP = 4375,         // CFurnitureHelpWnd
  AUTO_FIREPLACE_TRANSPORT = 4376,    // CFireplaceTransportWnd
  AUTO_HOUSE_POPULARITY = 4377,       // CHousePopularityWnd
  AUTO_POINTING_TRANSPORT = 4378,     // CPointingTransportWnd
  AUTO_COUNT_DOWN = 4379,             // CCountDownWnd
  AUTO_CHAR_PACK = 4380,              // CCharPackWndS
  AUTO_TICKET_CHANGE = 4381,          // CTicketChangeWnd
  AUTO_NEWBIE_PROMPT_MSG = 4382,      // CNewbiePromptMsgWnd
  AUTO_PT_INTRODUCE = 4383,           // CPTIntroduceWnd
  AUTO_FIREPLACE_INTRO = 4384,        // CFireplaceIntroWnd
  AUTO_PT_LEADER = 4385,              // CPTLearderWnd
  AUTO_PIG = 4386,                    // CPigWnd
  AUTO_PIG_MONITOR = 4387,            // CPigMonitorWnd
  AUTO_PIG_PLAY = 4388,               // CPigPlayWnd
  AUTO_HOT_SALE_ITEM = 4389,          // CHotSaleItemWnd
  AUTO_HOT_SALE_ITEM_EQP = 4390,      // CHotSaleItemEqpWnd
  AUTO_HOT_SALE_ITEM_OTHER = 4391,    // CHotSaleItemOtherWnd
  AUTO_OTHER_PLAYER = 4392,           // COtherPlayerWndQ
  AUTO_CHAR_SETTING = 4393,           // CCharSettingWndS
  AUTO_CHAR_EQUIP = 4394,             // CCharEquipWndS
  AUTO_HOT_SALE_CONFIRM = 4395,       // CHotSaleConfirmWnd
  AUTO_PIG_FEED = 4396,               // CPigFeedWnd
  AUTO_VALENTINE_DAY_SEND = 4397,     // CValentineDaySendWnd
  AUTO_VALENTINE_DAY_RESV = 4398,     // CValentineDayResvWnd
  AUTO_PIG_LEAVE_GAME = 4399,         // CPigLeaveGameWnd
  AUTO_RELATION_CHAR = 4400,          // CRalationCharWndS
  AUTO_PIG_PLAY_LR = 4401,            // CPigPlayLRWnd
  AUTO_POWER_UPGRADE = 4402,          // CPowerUpgradeWnd
  AUTO_FUR_ELE_CHANGE = 4403,         // CFurEleChangeWnd
  AUTO_FUR_UPGRADE_MAIN = 4404,       // CFurUpgradeMainWnd
  AUTO_FUR_UPGRADE_RESULT = 4405,     // CFurUpgradeResultWnd
  AUTO_BLESS_OIL = 4406,              // CBlessOilWnd
  AUTO_MOUSE_GAME = 4407,             // CMouseGameWnd
  AUTO_QUESTION_BAR = 4408,           // CQuestionBarWnd
  AUTO_VOLCANO_ISLAND_MON = 4409,     // CVolcanoIslandMonWnd
  AUTO_SOLE_BALL = 4410,              // CSoleBallWnd
  AUTO_ALTAR_BASIC = 4411,            // CAltarBasicWnd
  AUTO_PUB_SOUL_BALL_CLOSE = 4412,    // CPubSoulBallCloseWnd
  AUTO_PUB_SOUL_BALL_OPEN = 4413,     // CPubSoulBallOpenWnd
  AUTO_AUTO_SALE = 4414,              // CAutoSaleWnd
  AUTO_PUB_SOUL_BALL_EXP = 4416,      // CPubSoulBallExpWnd
  AUTO_PROTECTION = 4417,             // CProtectionWnd
  AUTO_PROTECTION_DETAIL = 4418,      // CProtectionDetailWnd
  AUTO_UNPROTECTION = 4420,           // CUnprotectionWnd
  AUTO_CONFIRM_UNPROTECTION = 4421,   // CConfirmUnprotectionWnd
  AUTO_COUNT_DOWN_RELIVE = 4422,      // CCountDownReliveWnd
  AUTO_COMMON_VOLCANO_MSG = 4423,     // CCommonVolcanoMsgWnd
  AUTO_VOLCANO_WIZARD = 4424,         // CVolcanoWizardWnd
  AUTO_ALTAR_GET_REWARD = 4425,       // CAltarGetRewardWnd
  AUTO_USE_LUCKY = 4426,              // CUseLuckyWnd
  AUTO_MAGIC_CRYSTAL_INFO = 4427,     // CMagicCrystalInfoWnd
  AUTO_MAGIC_CRYSTAL_CHANGE = 4428,   // CMagicCrystalChangeWnd
  AUTO_PIG_REPAIR = 4429,             // CPigRepairWnd
  AUTO_SHOPPING_MALL_NEW = 4430,      // CShoppingMallNewWnd
  AUTO_CLOTH_COLOR = 4431,            // CClothColorWnd
  AUTO_SHOPPING_MALL_TRADE = 4432,    // CShoppingMallTradeWnd
  AUTO_CUT_PRICE_TRADE = 4433,        // CCutPriceTradeWnd
  AUTO_BLESS_TIME = 4434,             // CBlessTimeWnd
  AUTO_ARRANGE_PLAYER = 4435,         // CArrangePlayerWnd
  AUTO_TREASURE_BOX_SET = 4436,       // CTreasureBoxSetWnd
  AUTO_TREASURE_BOX_REC = 4437,       // CTreasureBoxRecWnd
  AUTO_NONSUCH_BALL = 4438,           // CNonsuchBallWnd
  AUTO_EXP_BALL_BOX = 4439,           // CEXPBallBoxWnd
  AUTO_LINKE_ITEM_SALE = 4440,        // CLinkeItemSaleWnd
  AUTO_LINKE_ITEM_BUY = 4441,         // CLinkeItemBuyWnd
  AUTO_DECO = 4442,                   // CDecoWnd
  AUTO_TREASURE_GRID = 4443,          // CTreasureGridWnd
  AUTO_HUNDRED_GRID = 4444,           // CHundredGridWnd
  AUTO_HUNDRED_GRID_SUB = 4445,       // CHundredGridSubWnd
  AUTO_NPC_LIST = 4446,               // CNpcListWnd
  AUTO_GUILD_FUN = 4447,              // CGuildFunWnd
  AUTO_GUILD_MCRYSTAL = 4448,         // CGuildMCrystalWnd
  AUTO_GUILD_SET_MC_NUM = 4449,       // CGuildSetMCNum
  AUTO_CORE_RANK = 4450,              // CCoreRankWnd
  AUTO_ASSN_RANK = 4451,              // CAssnRankWnd
  AUTO_GUILD_INPUT = 4452,            // CGuildInputWnd
  AUTO_GARDEN = 4453,                 // CGardenWnd
  AUTO_GARDEN_EXCHANGE = 4462,        // CGardenExchangeWnd
  AUTO_GARDEN_WEATHER_REPORT = 4468,  // CGardenWeatherReportQ
  AUTO_ITEM_SEARCH = 4470,            // CItemSearchWnd
  AUTO_RESTAURANT = 4471,             // CRestaurantWnd
  AUTO_WANREN_DATI = 4472,            // CWanrenDatiWnd
  AUTO_TASK_TRACE = 4473,             // CTaskTraceWnd
  AUTO_ACTIVITY_TRACE = 4474,         // CActivityTraceWnd
  AUTO_DEGRADE_TICKET = 4475,         // CDegradeTicketWnd
  AUTO_BLESS_BULLETIN = 4476,         // CBlessBulletinWnd
  AUTO_GUESS_DIGIT = 4477,            // CGuessDigitWnd
  AUTO_POINT_ITEM_SEARCH = 4478,      // CPointItemSearchWnd
};

// The type word of an automatically managed window's code.
enum : int {
  AUTO_TYPE_CLOSE = 0,
  AUTO_TYPE_OPEN = 1,            // open with new data (an open window may be made anew)
  AUTO_TYPE_TOGGLE = 2,
  AUTO_TYPE_MOVE = 3,            // x and y as signed 16-bit halves of the data
  AUTO_TYPE_PASS = 4,            // 4 and above 5: handed to the open window
  AUTO_TYPE_HELP = 5,
};
