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

// Hand-managed windows (772-944), named after the window a code reaches.
enum : UINT {
  WND_RESERVED_788 = 788,        // a code without a window
  WND_GUILD_CREATE = 789,        // type 0 closes it
  WND_RESERVED_798 = 798,        // a code without a window: a chat line missed an offline player
  WND_RESERVED_799 = 799,        // the same, when the line is to be left as a word
  WND_TUTORIAL = 817,
  WND_IMPORT_HELP = 824,         // the important-help notice; type: the notice kind
  WND_DATING_CENTRE_PAGE2 = 853,
  WND_EXTRA_MSG = 857,           // the chat box apart from the game panel
  WND_SAFE_PACK = 887,           // the rented storage, refreshed by the server version
  WND_HEALTH_NOTICE = 900,       // the health notice, also the greeting box
  WND_ITEM_PROPERTIES = 906,     // type 1 with an item record: its properties window
  WND_WINDOW_HELP = 920,         // the window-help window (type 1 opens it for the data window)
  WND_NEW_HEALTH_NOTICE = 925,
  WND_CAPSULE_CHECK = 941,
};

// Main-window services (1281-1339).
enum : UINT {
  MW_SERVER_CHANGED = 1287,      // nothing to do
  MW_MISSION_INFO = 1297,        // the quest information arrived: type 1 current, 2 the other form
  MW_UPDATE_SKILL_BUTTONS = 1301,
  MW_UPDATE_SKILL_LIST = 1305,
  MW_ASSISTANT = 1312,           // the help assistant on the HUD; type 9: it has a new tip
  MW_ENTERED_GAME = 1334,        // nothing to do
};

// Message-box replies (1537-1732) that the program sends itself.
enum : UINT {
  MB_BACK_TO_LOGIN = 1550,
  MB_OPEN_TUTORIAL = 1608,
  MB_NEWCOMER_GUIDE_PAGE = 1625,
};

// Game panel (2049-2061).
enum : UINT {
  GP_PRIVATE_TO_TARGET = 2055,   // a speaker's name was clicked: a private line to the talk target
  GP_FLASH_BUTTON = 2056,        // type mod 10: the function button
};

// Automatically managed windows (4353-4478).
enum : UINT {
  AUTO_CLOSE_WINDOW = 4353,      // type 0 with the window as data closes it
  AUTO_TASK_TRACE = 4473,        // the task trace panel
  AUTO_ACTIVITY_TRACE = 4474,    // the activity trace panel
};
