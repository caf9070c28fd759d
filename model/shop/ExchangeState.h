// SExchangeState: the state of the NPC menu the player uses: the NPC talked
// to, its dialogue (name, lines of plain and link segments), the item placed
// into an NPC service, the NPC's goods and trade menu, and a few markers.
// CGameData holds three of them; the NPC handlers fill the first and the NPC
// windows read it. The members keep the order of the record the NPC windows
// were written against; the comments say what each holds in this program.
#pragma once

#include <string>
#include <vector>

#include "data/Good.h"
#include "platform/win32/Types.h"

// A piece of a dialogue line: the text shown and the command sent back when
// it is clicked (empty for plain text).
struct SDialogueSegment {
  std::string strText;
  std::string strCommand;
};
using SDialogueLine = std::vector<SDialogueSegment>;

// An entry of the NPC's trade menu: its name and four values whose meaning
// the NPC trade windows know.
struct STradeMenuItem {
  std::string strName;
  int32_t nValueA = 0, nValueB = 0, nValueC = 0, nValueD = 0;
};

// A record of the goods the player stored with the NPC: a name and three
// values, the third being the stored item's id.
struct SStoredGoods {
  std::string strName;
  DWORD dwValue[3] = {};
  bool operator==(const SStoredGoods& other) const {
    return dwValue[0] == other.dwValue[0] && dwValue[1] == other.dwValue[1] && dwValue[2] == other.dwValue[2];
  }
};

struct SExchangeState {
  SExchangeState();
  // The per-game reset (see the members' comments for what it leaves).
  void Clear();
  // Empties the dialogue: the NPC name, both line lists and the trade menu;
  // the selection indexes to -1 and the picture id to 0.
  void ClearExchangeMenu();

  // Whether the service item holds an item.
  bool HasServiceItem() const { return serviceItem.GetSerial() != 0; }
  // Empties the service item and zeroes the quoted price and its extra.
  void ClearServiceItem();

  WORD menuWordA = 0;           // the getback page of the storage windows (kept by Clear)
  WORD menuWordB = 0;           // the dialogue kind, the u16 at 8 of the last dialogue (kept)
  BYTE busy = 0;
  tagGood serviceItem;          // the item placed into an NPC service (sale, repair, forge, bless)
  std::vector<tagGood> serviceList;  // the NPC goods list, the item slots' pack 18
  tagGood secondItem;           // kept by Clear
  std::vector<tagGood> secondList;   // kept by Clear
  int32_t stateValue = 0;       // the quoted price of the service item
  BYTE readyFlag = 1;           // the quote's extra; 1 again after Clear
  BYTE flagA = 0;
  BYTE flagB = 0;               // the shelf kind the NPC trade window shows (kept)
  BYTE flagC = 0;               // read by the NPC windows when a menu entry is clicked (kept)
  DWORD talkTargetId = 0;       // the NPC (or house object) whose menu is open
  int32_t targetValueA = 0;
  int32_t targetValueB = 0;
  std::vector<SStoredGoods> listA;    // the goods stored with the NPC
  std::vector<SDialogueLine> listB;   // the dialogue's main lines
  std::vector<SDialogueLine> listC;   // the dialogue's extra lines (kept by Clear)
  std::string menuText;               // the NPC's name
  std::vector<STradeMenuItem> listD;  // the trade menu
  int32_t indexA = -1;
  int32_t secondMenuValue = 0;  // the trade menu's mode (kept)
  int32_t valueC = 0;           // the tray window's value of a service window of mode 13
  BYTE flagD = 0;
  int32_t selectedIndex = -1;   // the entry the NPC windows chose
  std::string extraText;        // the text of the last service window (kept)
  int32_t forgeFigure = -1;     // the forge percentage: the last forge result mod 10000

  // The dialogue's picture and the rest of the dialogue's state (kept by
  // Clear; the dialogue handler sets them).
  int32_t indexB = -1, indexC = -1;  // the NPC windows' two further selections
  DWORD dwPictureId = 0;
  BYTE bPicture = 0;            // 1 while a picture is shown
  int32_t nTalkMode = 0;        // 1 picture, 0 text
  BYTE bKeepServiceWnd = 0;     // set by the NPC windows: a new dialogue leaves the service window open
};

// The record the NPC handlers and windows use: the first of CGameData's
// three; null without the game data.
SExchangeState* GetExchangeState();
