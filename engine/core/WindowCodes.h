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
  WM_GAME_WEB_VALUES = 1084,   // values of hidden web pages wait (CEmbedIE::DeliverPageValues)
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

// Hand-managed windows (772-944), named after the window a code reaches. The
// codes of the range without a name have no handler and do nothing.
enum : UINT {
  WND_SKILL = 773,               // CSkillWndS
  WND_TEAM = 775,                // CTeamWndQ
  WND_TRADE = 776,               // CTradeWndQ
  WND_NPC = 780,                 // CNpcWndQ
  WND_NPC_TRADE_S = 781,         // CNpcTradeWndS or CNpcTradeWndQ (one member with 782)
  WND_NPC_TRADE_Q = 782,         // CNpcTradeWndQ
  WND_OTHER_PET = 783,           // COtherPetWndQ, the viewed pet (type 0: the server's pet state arrived)
  WND_OTHER_PET_SALE = 784,      // COPetSaleWndS, COtherPetSaleWndQ: type 1 another player's, 2 the own, 3 by id
  WND_RESERVED_788 = 788,        // a code without a window
  WND_GUILD_CREATE = 789,        // CGuildCreateWndQ; type 0 closes it
  WND_RESERVED_790 = 790,        // a code without a window: a reply of the root's own box sends it
  WND_CLUB_RELAY = 791,          // handed on to the club windows as CLUB_RELAYED
  WND_PET_SUB = 796,             // the pet sub-windows (type 0: the pet pack the pet monitor asked for)
  WND_PET = 797,                 // CPetWndQ with CPetApendWndQ
  WND_RESERVED_798 = 798,        // a code without a window: a chat line missed an offline player
  WND_RESERVED_799 = 799,        // the same, when the line is to be left as a word
  WND_HELP = 800,                // CHelpWndQ
  WND_MINI_MAP = 803,            // CMiniMapWndQ
  WND_ACCEL = 804,               // CAccelWndQ, the shortcut bar; type 2 switches its page (data: the page)
  WND_REGISTER_SUCCESS = 805,    // CRegisterSuccess
  WND_CLUB = 806,                // CMMClubWndS
  WND_CLUB_FRIEND = 807,         // CClubWndS_Friend
  WND_CLUB_LOVER = 808,          // CClubWndS_Lover
  WND_CLUB_GROUP = 809,          // CClubWndS_Group
  WND_CLUB_GUILD = 810,          // CClubWndS_Guild
  WND_FACE = 812,                // CFaceWndQ
  WND_NPC2 = 813,                // CNpcWndQ2
  WND_ZOOM_MAP = 814,            // CMiniZoomMapQ, the enlarged map; type 0 closes it (the small map changed)
  WND_SYSTEM = 815,              // CSystemWndQ
  WND_SYSTEM_SUB = 816,          // CSystemConfigWndQ, CSystemYesNoWndQ
  WND_TUTORIAL = 817,            // CTutorialWndQ
  WND_NAME_LIST_Q = 820,         // CNameListWndQ
  WND_MISSION = 821,             // CMissionWndQ
  WND_MESSAGE = 822,             // CMessageWndS
  WND_IMPORT_HELP = 824,         // CImportHelpQ, the important-help notice; type: the notice kind
  WND_CHOICE_LIST = 825,         // CEditPoper; data a choice edit: opens its drop-down list (the same edit again, or none, closes it)
  WND_CHOICE_FILL = 826,         // a choice edit to its parent: fill the choice list and send 825
  WND_SPLIT = 827,               // CCtrlSplitWndQ
  WND_NAME_LIST_S = 828,         // CNameListWndS
  WND_NAME_CARD = 829,           // CNameCardWnd
  WND_LEADER_LIST = 830,         // CLeaderListWnd
  WND_GUILD_EDIT = 831,          // CGuildEditWndS
  WND_MISSION_PLUS = 832,        // CMissionWndQPlus
  WND_TALK_NAME = 833,           // CTalkNameWndQ, the talk-name list of the game panel
  WND_SEND_EGG = 834,            // CSendEggWndQ, CMailInfoWndQ, the activity windows
  WND_PET_SKILL = 835,           // CPetSkillWndQ
  WND_MARKET = 836,              // CMarketWnd
  WND_MARKET_POP = 837,          // CMarketPopWnd
  WND_ITEM_SERVICE = 838,        // the item-service windows of kind 0
  WND_RECRUIT_LOVER = 839,       // CRecruitLoverWndQ
  WND_MIC_VOLUME = 840,          // CMicVolWndQ, the microphone volume window
  WND_YUANBAO_BUY = 841,         // CYuanBaoBuyWnd
  WND_YUANBAO_SALE = 842,        // CYuanBaoSaleWnd
  WND_SHOP_CREATE = 843,         // CShopCreateWndQ
  WND_SHOP_LIST = 844,           // CShopListWndQ
  WND_SHOP_BILL = 845,           // CShopBillWnd
  WND_SHOP_ITEM = 846,           // CShopItemWndQ, CShopOperateWndQ, CShopSaleWndQ
  WND_SHOP_SALE_CFM = 848,       // CShopSaleCFMWnd
  WND_IMAGE_IDENTIFY = 849,      // CImageIdentifyWndQ
  WND_SORT = 850,                // COrvekSortWndQ
  WND_SEND_ITEM = 851,           // CSendItemWnd
  WND_DATING_CENTRE = 852,       // the dating-centre page
  WND_DATING_CENTRE_PAGE2 = 853, // the second dating-centre page
  WND_DRIFTER_SEND = 854,        // CDrifterSendWnd
  WND_DRIFTER_RECV = 855,        // CDrifterRecvWnd
  WND_MAKE_A_WISH = 856,         // CMakeAWishWnd
  WND_EXTRA_MSG = 857,           // CExtraMsgWnd, the chat box apart from the game panel
  WND_MARK = 858,                // CMarkWnd
  WND_LOVE_TREE = 859,           // CLoveTreeWnd
  WND_EDIT_POP = 860,            // CEditPopWnd
  WND_COMMON_DLG = 861,          // CCommonDlgWnd
  WND_LOVE_TREE_STOCK = 862,     // CLoveTreeStockWnd
  WND_LOVE_TREE_CONSIGN = 863,   // CLoveTreeConsignWnd
  WND_SERVICE = 864,             // CServiceWndQ
  WND_AUTO_COMPOSITE = 865,      // CAutoCompositeWnd
  WND_ACTIVITY_BULLETIN = 866,   // the activity bulletins
  WND_LOOK_FOR_MASTER = 867,     // CLookForMasterWnd
  WND_AUTO_COMPOSITE_CONFIG = 868,  // CAutoCompositeConfigWnd
  WND_SINGLE_ARENA = 869,        // CSingleArenaWndS: type 1 the list, 2 the own team, 4 the list of kind 13
  WND_GROUP_ARENA = 870,         // CGroupArenaWndS: type 1 the teams, 2 the matches
  WND_ARENA = 871,               // the arena windows (one member for five classes): type 1-3 the challenge
                                 // forms, 4 entering, 5 leaving with the comment
  WND_ARENA_OBSERVE_LIST = 872,  // CArenaOberveListWnd
  WND_MELEE_ARENA = 873,         // CMeleeArenaWndS
  WND_PK_SKILL_STUDY = 874,      // CPKSkillStudyNPCWndS
  WND_HANDS_FREE = 875,          // CHandsFreeWndS
  WND_SHOPPING_MALL = 876,       // CShoppingMallWnd
  WND_DARK_CONTRACT = 877,       // CDarkContractWnd
  WND_MSGBOX = 878,              // message boxes: data 0 opens one (type 3 a guide box), a box as data closes it
  WND_XMAS_BLESS = 879,          // CXmasBlessWnd
  WND_PET_RUN = 880,             // CPetRunWnd, the pet-race votes: type 1 the list, 2 one record
  WND_PET_RENAME = 881,          // CPetRenameWnd
  WND_ACCEL_EXT = 882,           // CAccelExtWnd; type 2 closes it
  WND_MAIL_INFO = 883,           // CMailInfoWndQ
  WND_PK_SCORE = 884,            // CPKScoreWnd
  WND_PK_SCORE_RANK = 885,       // CPKScoreRankWnd
  WND_ITEM_SERVICE_1 = 886,      // the item-service window of kind 1
  WND_SAFE_PACK = 887,           // CSafePackWnd, the rented storage, refreshed by the server version
  WND_SAFE_PACK_SUBMIT = 888,    // CSafePackSubmitWnd
  WND_SAFE_PACK_INFO = 889,      // CSafePackInfoWnd
  WND_PK_BOARD = 890,            // CPkBoardWnd, the arena betting board; type 3 refreshes it
  WND_PK_BOARD_MISC = 891,       // CPkBoardMiscWnd
  WND_EVENTS_BOARD = 892,        // CEventsBoardWnd
  WND_STORY = 893,               // CBUOUIntroduceWnd, the story window; data: its picture set
  WND_PUPPET_SCORE = 894,        // CPuppetScoreWnd
  WND_PUPPET_EFFECT = 895,       // CPuppetEffectWnd
  WND_EMBEDDED_IE = 896,         // CEmbeddedIEWnd, the charge page (its token arrived)
  WND_IE_SHOPPING_MALL = 897,    // CIEShoppingMallWnd, the web mall (its token arrived)
  WND_PLAYER_SEARCH = 898,       // CPlayerSearchWnd
  WND_BUOU_RANK = 899,           // CBuOuRankWnd
  WND_HEALTH_NOTICE = 900,       // CHealthNoticeWnd, also the greeting box
  WND_ITEM_SERVICE_2 = 901,      // the item-service windows of kinds 2-4
  WND_ITEM_SERVICE_3 = 902,
  WND_ITEM_SERVICE_4 = 903,
  WND_CLOTHES = 904,             // CClothesWnd
  WND_JUMP_ITEM = 905,           // CJumpItemWnd
  WND_ITEM_PROPERTIES = 906,     // CItemPropWnd; type 1 with an item record: its properties window
  WND_MISC_SEL_PLY = 907,        // CMiscSelPlyWnd
  WND_LOVE_AD = 908,             // CLoveAdWnd, the love-advertisement board (data: the board record)
  WND_IE_BBS = 909,              // CIEBBSWnd, the forum page of a board (its token arrived)
  WND_MESSAGE_BOARD_EXPLAIN = 910,  // CMessageBoardExplainWnd
  WND_MESSAGE_BOARD = 911,       // CMessageBoard: type 3 its title, 4 its content (data: the text)
  WND_TYPEIN_NAME = 912,         // CTypeinNameWnd
  WND_WEDDING_LIST = 913,        // CWeddingListWnd
  WND_VOTE_RESULT = 915,         // CVoteResultWnd
  WND_COMMON_LIST = 916,         // CCommonListWnd
  WND_ITEM_SERVICE_5 = 917,      // the item-service window of kinds 5-7
  WND_ELF = 918,                 // CElfWnd, the help assistant
  WND_SHOPPING_GIFT = 919,       // CShoppingGiftWnd
  WND_WINDOW_HELP = 920,         // the window-help window (type 1 opens it for the data window)
  WND_TEAM_ROOM = 921,           // CTeamRoomWnd
  WND_TEAM_MEMBER = 922,         // CTeamMemberWnd
  WND_SELKO = 923,               // CSelkoWnd, the password token in the game
  WND_PET_APPEND = 924,          // CPetApendWndQ: type 0 hides it, 1 shows it
  WND_NEW_HEALTH_NOTICE = 925,   // CNEWHealthNoticeWnd
  WND_NEW_EGG = 926,             // CNewEggWnd (type: the body, data: its length)
  WND_POINT_SHOP_CREATE = 927,   // CPointShopCreateWndQ
  WND_POINT_SHOP_LIST = 928,     // CPointShopListWndQ
  WND_POINT_SHOP_BILL = 929,     // CPointShopBillWnd
  WND_POINT_SHOP_ITEM = 930,     // CPointShopItemWndQ, CPointShopOperateWndQ
  WND_BABY = 933,                // COrvekBabyWndQ
  WND_BABY_NAME = 934,           // CBabyNameWndQ
  WND_NEW_EGG_SELECT = 940,      // CNewEggSelectWnd
  WND_CAPSULE_CHECK = 941,       // the capsule check: the root's HandleNeweggCheckRes
  WND_BLACK_NAME = 942,          // CBlackNameWnd
  WND_ITEM_SERVICE_8 = 943,      // the item-service windows of kinds 8 and 9
  WND_ITEM_SERVICE_9 = 944,
};

// Main-window services (1281-1339); every one is taken, those without a name
// do nothing.
enum : UINT {
  MW_CHAT_PLAYER_NAME = 1284,    // the player of the map id (type) into the chat line (data 0: as a whisper)
  MW_MINIMAP_RESET = 1285,       // the mini map draws its picture again
  MW_PRELOAD_CHARACTERS = 1286,  // the character list arrived: their pictures may be loaded ahead
  MW_SERVER_CHANGED = 1287,      // nothing to do
  MW_LEAVE_WORD = 1288,          // the line that missed an offline player is left as a word
  MW_BACK_TO_SELECTION = 1290,   // leaves the game for the character selection
  MW_BACK_TO_LOGIN = 1291,       // leaves the game for the login screen
  MW_HIDE_WINDOWS = 1292,        // every open window but the HUD's is hidden
  MW_SHOW_WINDOWS = 1293,        // every open window is shown
  MW_MISSION_INFO = 1297,        // the quest information arrived: type 1 current, 2 the other form
  MW_FACE_WND = 1299,            // to the emote window
  MW_UPDATE_SKILL_BUTTONS = 1301,
  MW_SKILL_WND = 1302,           // to the skill window
  MW_ACCEL_WND = 1304,           // to the shortcut bar
  MW_UPDATE_SKILL_LIST = 1305,
  MW_PET_WND = 1306,             // to the pet window
  MW_SYMBOL_WND = 1307,          // the special-character window for the edit given as data (type 0 hides it)
  MW_TALK_NAME_WND = 1309,       // to the talk-name window
  MW_MESSAGE_WND = 1310,         // to the chat window
  MW_BROADCAST = 1311,           // every window hears it (windows that ask to close on it close)
  MW_ASSISTANT = 1312,           // to the HUD monitor's assistant; type 9: it has a new tip
  MW_SYSTEM_WND = 1313,          // to the system window
  MW_PET_SKILLS_CHANGED = 1314,  // to the pet skill window: the pet's skills or fees changed
  MW_PET_SKILL_STUDIED = 1315,   // to the pet skill window
  MW_MARKET_WND = 1316,          // to the market window
  MW_SPLIT_AMOUNT = 1317,        // the split window's pending amount (type)
  MW_YUANBAO_BUY_WND = 1318,     // to the premium-currency buy window
  MW_YUANBAO_SALE_WND = 1319,    // to the premium-currency sale window
  MW_SYSTEM_CONFIG_WND = 1320,   // to the settings window
  MW_SHOP_ITEM_WND = 1321,       // to the shop item window
  MW_SHOP_ITEM_WND2 = 1322,      // to the shop item window
  MW_RETURN_ITEMS = 1323,        // the items put aside go back
  MW_TO_CONTROL = 1324,          // the data (a control) gets the code
  MW_TO_CONTROL2 = 1325,
  MW_TO_CONTROL3 = 1326,
  MW_IM_VOICE_ANSWER = 1327,     // the messenger's voice invitation is answered by the root's own box
  MW_USE_ITEM = 1329,            // uses the item of the serial (type)
  MW_IM_MENU = 1330,             // an entry of the messenger's menu (type)
  MW_PLAYER_MENU = 1331,         // an entry (data) of the player menu of a character (type)
  MW_BROADCAST_ARENA = 1332,     // likewise, when an arena map is entered or left
  MW_HANDS_FREE_WND = 1333,      // to the hands-free window
  MW_ENTERED_GAME = 1334,        // nothing to do
  MW_SHOW_HUD = 1335,            // shows (data not 0) or hides the HUD windows of the mask (type)
  MW_SWITCH_PACK_STYLE = 1336,   // the classic and the new pack window swap
  MW_POINT_SHOP_ITEM_WND = 1338, // to the point-shop item window
  MW_POINT_SHOP_ITEM_WND2 = 1339,
};

// Message-box replies (1537-1732): the root's own box and the answers of
// the boxes whose consequence is the root's.
enum : UINT {
  MB_OWN_BOX = 1537,            // the root's own box: opens one (type: style, data: reply), or its answer
  MB_OWN_EDIT_BOX = 1538,       // the root's own box with an edit (type: reply, data), or its answer
  MB_OWN_BOX_CLOSE = 1539,      // as the reply of 1537 or 1538: the own box closes
  MB_LEAVE_WORDS_READ = 1540,
  MB_ENTER_GAME = 1541,
  MB_GUILD_ALLY = 1542,
  MB_SELECT_CHARACTER = 1543,
  MB_DELETE_CHARACTER = 1544,   // the selected character is deleted, then the deleted list asked for
  MB_CREATE_CHARACTER = 1545,
  MB_CREATE_CHARACTER2 = 1546,
  MB_QUIT_GAME = 1547,          // the program ends
  MB_DISPLAY_SETTINGS = 1548,
  MB_QUIT = 1549,
  MB_BACK_TO_LOGIN = 1550,      // back to the login screen; on the login screen the program ends
  MB_ACK_1551 = 1551,         // replies that only close their box
  MB_GUILD_CREATE = 1552,
  MB_GROUP_DELETE = 1553,
  MB_ACK_1554 = 1554,
  MB_ACK_1555 = 1555,
  MB_BLESSING_MESSAGE = 1556,
  MB_PASSCODE = 1557,           // the passcode box: the login is submitted with the entered text
  MB_GOLD_MOVE = 1558,
  MB_NPC_TRADE = 1559,
  MB_TRADE_MONEY = 1560,
  MB_GROUP_CREATE = 1561,
  MB_GROUP_ADD = 1562,
  MB_GUILD_DELETE_MEMBER = 1563,
  MB_GUILD_ADD_MEMBER = 1564,
  MB_GUILD_ALLY_NAME = 1565,
  MB_CLUB_CONFIRM = 1566,
  MB_NPC_MENU_INPUT = 1567,
  MB_ACK_1568 = 1568,
  MB_ADD_FRIEND = 1569,
  MB_BLESSING_INPUT = 1570,
  MB_NPC_MSGBOX = 1571,
  MB_NPC_MSGBOX_TEXT = 1573,
  MB_TO_ACCEL_BAR = 1574,
  MB_TO_SKILL_WND = 1575,
  MB_PET_SKILL_STUDY = 1576,    // learn, upgrade or delete a pet skill (the button as data)
  MB_DROP_HELD_ITEM = 1577,
  MB_DROP_WARNING = 1578,
  MB_PET_PACK = 1579,
  MB_ACK_1580 = 1580,
  MB_GUILD_NOTICE = 1581,
  MB_ACK_1582 = 1582,
  MB_TO_CLUB = 1583,
  MB_GUILD_CANCEL = 1584,
  MB_LEAVE_GUILD = 1585,
  MB_GUILD_MEMBER_TITLE = 1586,
  MB_GUILD_MEMBER = 1587,
  MB_NPC_BUY = 1589,
  MB_ENGAGE = 1590,
  MB_TO_CLUB_DATA = 1591,
  MB_CLUB_INPUT = 1592,
  MB_FRIEND_TEAM_DELETE = 1593,
  MB_FRIEND_TEAM_RENAME = 1594,
  MB_TO_PET_SKILL_WND = 1595,
  MB_IM_INVITE = 1598,
  MB_IM_VOICE_INVITE = 1599,
  MB_SHOP_ITEM = 1600,
  MB_TO_DATA_WINDOW = 1601,
  MB_SMART_MARBLES = 1602,
  MB_AUTO_FIGHT = 1603,
  MB_SMART_MAIL = 1604,
  MB_SHOPPING_MALL = 1605,
  MB_INPUT_TO_LOGIN = 1606,     // an input box of the login: its text goes to the login code of the reply type
  MB_SPLIT_PACK_ITEM = 1607,
  MB_OPEN_TUTORIAL = 1608,
  MB_AUTO_FIGHT_OPTION = 1609,
  MB_TO_WINDOWS = 1610,
  MB_QUERY_BBS = 1611,
  MB_CLOSE_TREASURE_BOX = 1612,
  MB_ACK_1613 = 1613,
  MB_FIREPLACE_GO = 1614,      // follow the chosen player or enter the chosen house
  MB_FIREPLACE_SEARCH = 1616,  // search around the chosen centre
  MB_FIREPLACE_PAY = 1617,     // pay to see the hits on another map
  MB_TRANSPORT_CANCEL = 1618,  // a transport confirmation cancelled
  MB_POINTING_GO = 1619,       // teleport to the chosen point alone
  MB_PIG_GAME_CLOSE = 1620,
  MB_PIG_GAME_RESTART = 1621,
  MB_PIG_GAME_CLOSE2 = 1622,
  MB_CONFIRM_OPER = 1623,
  MB_ADULT_INFO_PAGE = 1624,
  MB_NEWCOMER_GUIDE_PAGE = 1625,
  MB_LOCKED_QUIT = 1626,        // the verification lock: type 2 ends the program
  MB_NEWEGG_CHECK = 1627,
  MB_RESTAURANT_INPUT = 1628,
  MB_RESTAURANT_NAME = 1629,
  MB_YUANBAO_BUY = 1630,
  MB_TO_POINT_SHOP = 1732,
};

// Game panel (2049-2061).
enum : UINT {
  GP_ACTIVATE_CHAT = 2050,       // the chat line takes the focus
  GP_SET_CHANNEL = 2052,         // the current chat channel (type)
  GP_INSERT_SHORT_TEXT = 2053,   // a short text held in the type word itself, into the chat line
  GP_STORE_VALUE = 2054,         // a value (type) for the chat line
  GP_PRIVATE_TO_TARGET = 2055,   // a speaker's name was clicked: a private line to the talk target
  GP_FLASH_BUTTON = 2056,        // type mod 10: the function button
  GP_SET_TEXT = 2057,            // the chat line's text (data)
  GP_INSERT_TEXT = 2058,         // a text (data) at the chat line's caret
  GP_INSERT_ITEM = 2059,         // an item link (data: the item, type: its kind)
  GP_MISSION_HINT = 2061,        // the arrow at the mission button
};

// World view (2305-2322).
enum : UINT {
  GW_CHAR_NEXT_STEP = 2305,      // a character (type) takes its next action
  GW_PLAYER_NEXT_STEP = 2306,    // the player takes its next action
  GW_AREA_MODE = 2312,           // the area mode (data) after a map jump
  GW_PICK_UP = 2314,             // pick up around the player (at most once a second)
  GW_NEXT_STEP = 2315,           // the steps left of a walk cut short by a map change (type)
  GW_SMOOTH = 2318,              // the settings window changed the smoothing (type 1 on, 0 off)
  GW_FOLLOW = 2319,              // follow the character whose id is the type
  GW_QUAKE = 2320,               // shake the view: type = amplitude << 16 | milliseconds
  GW_TREASURE = 2321,            // the treasure's answer (type, data)
  GW_FLY_EFFECT = 2322,          // a character's talk line asks for a fly effect (type id, data kind)
};

// Offered to every open window (3073-3140).
enum : UINT {
  BC_TRADE_MONEY = 3074,         // the own trade offer's money changed (type: amount, data: currency side)
  BC_MONITOR = 3076,             // the HUD layer: 0 hints, 1 loudspeaker, 2 treasure bag, 3 hundred grid,
                                 // 4 online award (data: the server's message)
  BC_ACCEL_CONFIRM = 3078,       // to the shortcut bar
  BC_EXTRA_CLEAR = 3085,         // the chat box menu: clear the channel (type)
  BC_EXTRA_SHOW_TIME = 3086,     // the chat box menu: the time of private lines shown (type 0 or 1)
  BC_EXTRA_PUBLIC = 3087,        // the chat box menu: channel (type) kept out of the public channel (data)
  BC_EXTRA_NEW_LINE = 3088,      // a new line on a chat box channel (type)
  BC_EXTRA_BACKGROUND = 3089,    // the chat box menu: the next tile (type 0) or single (1) background
  BC_EXTRA_MESSENGER = 3090,     // the chat box menu: an entry of the messenger's menu (type)
  BC_RECORD_DATA = 3080,         // a record batch (type: the length, data: the message): the recruit list
  BC_BOTTLE_TEXT = 3083,         // a drifting bottle (type: the length, data: the sender, a NUL and the text)
  BC_SHORT_SEARCH = 3084,        // a dating search's batch held fewer than six (type: list 1's rows modulo 6)
  BC_QUERY_RESOURCE = 3079,      // a resource query's result (type: the length, data: the message)
  BC_HUD_BUTTONS = 3095,         // the HUD's buttons shown or hidden by the player's show flags
  BC_BLESSING = 3096,            // a blessing of the hours in the type
  BC_VISIT_RESTAURANT = 3097,    // data: the owner's name
  BC_VISIT_GARDEN = 3098,        // data: the owner's name
  BC_VISIT_VELTRIM = 3099,       // data: the player's name
  BC_EASY_PLAY = 3100,           // the easy-play menu's entries (type 0, 2-5)
  BC_AUTO_FIGHT_CHOICE = 3101,   // the auto-fight or smart-mail choice (type 0 or 4, data)
  BC_COUNTDOWN = 3103,           // the large countdown: type its length in ms, data its mode
  BC_TIME_COUNT = 3104,          // countdown and clock (data 0-4, type)
  BC_CHAT_TEXT = 3105,           // the chat line's text (data) after a key was released
  BC_CONTRACT_WARNING_OK = 3106, // the last-minute warning of the auto-fight contract was confirmed
  BC_WINDOWS_NOTICE = 3111,
  BC_GUIDE_STEP = 3117,          // a newbie-guide step (type) for the buttons that carry one
  GUILD_LIST_PAGE = 3118,        // a page of the guild list with an entry arrived
  GUILD_INFO_CHANGED = 3121,     // the guild's information (type 0) or its tenet (type 1) changed
  GUILD_EVENTS = 3122,           // guild events arrived
  BC_GUILD_RANK = 3126,
  BC_GUILD_FUNCTIONS = 3127,
  BC_GUILD_CREATE = 3128,
  BC_ITEM_SEARCH = 3132,         // an item search's result (type: the length, data: the message)
  BC_WANREN_DATI = 3138,         // the mass quiz's data (type: the length, data: the message)
  BC_POINT_ITEM_SEARCH = 3139,   // a point-shop item search's result (type: the length, data: the message)
};

// Login screen container (2561-2586); the codes it does not take itself go
// to its child windows. The type word carries the container's first argument
// (a number or a text), the data word its second.
enum : UINT {
  LOGIN_ACCOUNT_WND = 2561,      // type 0 the account window, 3 anew in picture mode, 4 reload the picture
  LOGIN_REGISTERED = 2562,       // an account was created
  LOGIN_CHANGE_PASSWORD = 2563,
  LOGIN_SERVER_GROUPS = 2564,    // the server-group window opens (type: the numeric account text)
  LOGIN_SOFT_KEYBOARD = 2565,    // type 0 shows the soft keyboard, 1 hides it
  LOGIN_SOFT_KEY = 2566,         // a soft-keyboard key (type 0 the character in data, 1 delete, 2 Enter)
  LOGIN_FOCUS_REQUEST = 2567,    // the account window takes the focus (also when the root gets it)
  LOGIN_ANSWERED = 2568,         // the login server answered: the buttons are enabled again
  LOGIN_WRONG_PASSWORD = 2569,
  LOGIN_NO_ACCOUNT = 2570,
  LOGIN_BOX_REPLY_1 = 2571,      // the root's own box answered with it: offered to the login windows
  LOGIN_BOX_REPLY_2 = 2572,
  LOGIN_GROUP_LOADS = 2575,      // the load figures of the server groups arrived
  LOGIN_TOKEN = 2576,            // the password-token window (type: digit count, data: positions)
  LOGIN_CARD_NUMBER = 2577,      // the entered card number (type: the text)
  LOGIN_CHALLENGE_ANSWER = 2578, // the entered token answer (type: the text)
  LOGIN_REGISTER_PAGE = 2579,    // the registration confirmation was answered
  LOGIN_PASSWORD_PAGE = 2580,    // the password-change confirmation was answered
  LOGIN_REGISTRATION = 2581,     // the registration page: 0 ask, 1 new account (data: it), 2 close
  LOGIN_SAFE_CARD = 2583,        // the security card (type: coordinate count, data: coordinates)
  LOGIN_SAFE_CARD_RESULT = 2584,
  LOGIN_AUTHEN = 2585,           // the web authentication, by the kinds below (data: the page's address)
  LOGIN_AUTHEN_CALLBACK = 2586,  // the authentication page's news: kind 5 loaded (data: its title), 6 the verdict is due
};

// The kinds (type words) of 2585 and 2586.
enum : int {
  AUTHEN_OPEN = 0,
  AUTHEN_CLOSE_PAGE = 1,
  AUTHEN_REREQUEST = 2,
  AUTHEN_RELOGIN = 3,
  AUTHEN_SUCCESS = 4,
  AUTHEN_DOC_COMPLETE = 5,
  AUTHEN_RESULT = 6,
};

// Character selection (2817-2827); the codes it does not take itself go to
// its child windows.
enum : UINT {
  SELCHAR_CREATE_WND = 2817,     // data 1 opens the creation window, 0 closes it
  SELCHAR_RESTORE_CLOSE = 2818,  // the restore window closes
  SELCHAR_CREATED = 2819,        // a character was created
  SELCHAR_NAME_REFUSED = 2820,   // the refused name's alert was answered: the name is selected again
  SELCHAR_RESTORE_WND = 2821,    // the restore window opens, or closes when it is open
  SELCHAR_RESTORE_CONFIRMED = 2822,  // the restore was confirmed
  SELCHAR_PICTURE = 2823,        // a verification picture (type: its bytes, data: their count)
  SELCHAR_RAINBOW = 2824,        // the game server is named: the rainbow, then the connection
  SELCHAR_WRONG_CODE = 2825,     // the wrong-code alert was answered
  SELCHAR_EMPTY_LIST = 2826,     // the account has no characters
  SELCHAR_LIST = 2827,           // the character list arrived
};

// Club windows (3585-3630).
enum : UINT {
  CLUB_GUILD = 3585,             // the guild page of the club window (type 1: the guild changed)
  CLUB_CONFIRM = 3587,
  CLUB_OPEN = 3598,
  CLUB_RELAYED = 3616,           // a club notice handed on by the hand-managed code 791
  CLUB_DATA = 3617,
  CLUB_INPUT = 3618,             // the input of a club box waits in the global text buffer
  GUILD_MEMBER_GONE = 3605,      // a member was removed or the player left the guild
  CLUB_FRIEND_PAGE = 3629,       // the club windows show their friend page (type 2)
};

// Pet pack windows (3841-3844).
enum : UINT {
  PET_PACK_OPEN = 3841,
};

// Pet pack windows (3841-3844).
enum : UINT {
  PET_COMPOSE_COUNTDOWN = 3842,  // the compose panel counts down (type: seconds)
  PET_COMPOSE_RESULT = 3843,     // the compose panel's result (type: 243-246)
  PET_COMPOSE_REFUSED = 3844,    // an item the compose kind does not take was refused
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
