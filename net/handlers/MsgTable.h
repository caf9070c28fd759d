// The program's server-message handlers: one table of rows per message family
// (each beside its handlers), and the list of every family the hub is built
// with. A new family adds its table to kMsgFamilies.
#pragma once

#include <vector>

#include "net/GameControl.h"

extern const CGameControl::SMsgTable kIgnoredMsgs;
extern const CGameControl::SMsgTable kGameEntryMsgs;
extern const CGameControl::SMsgTable kPlayerStateMsgs;
extern const CGameControl::SMsgTable kMonsterMsgs;
extern const CGameControl::SMsgTable kItemMsgs;
extern const CGameControl::SMsgTable kSelfActionMsgs;
extern const CGameControl::SMsgTable kMapMsgs;
extern const CGameControl::SMsgTable kServerBoxMsgs;
extern const CGameControl::SMsgTable kChatMsgs;
extern const CGameControl::SMsgTable kLoginMsgs;
extern const CGameControl::SMsgTable kGuildMsgs;
extern const CGameControl::SMsgTable kArenaMsgs;
extern const CGameControl::SMsgTable kEventMsgs;
extern const CGameControl::SMsgTable kHouseMsgs;
extern const CGameControl::SMsgTable kGuideMsgs;
extern const CGameControl::SMsgTable kServiceMsgs;
extern const CGameControl::SMsgTable kPetMsgs;
extern const CGameControl::SMsgTable kNpcDialogueMsgs;
extern const CGameControl::SMsgTable kNpcTradeMsgs;
extern const CGameControl::SMsgTable kPlayerTradeMsgs;
extern const CGameControl::SMsgTable kTeamMsgs;
extern const CGameControl::SMsgTable kShopMsgs;
extern const CGameControl::SMsgTable kFriendMsgs;
extern const CGameControl::SMsgTable kSocialServiceMsgs;
extern const CGameControl::SMsgTable kCharServerMsgs;
extern const CGameControl::SMsgTable kNpcMsgs;

extern const CGameControl::SMsgTable* const kMsgFamilies[];
extern const int kMsgFamilyCount;

// The message types whose handler dispatches again on a sub-type in header
// param1 (the garden, the restaurant, the house operations, the treasure box
// and the guild), each with the sub-types its table takes.
struct SSubTypeFamily {
  WORD wType;
  const char* szName;
  std::vector<WORD> (*pfnSubTypes)();
};
extern const SSubTypeFamily kSubTypeFamilies[];
extern const int kSubTypeFamilyCount;

std::vector<WORD> HouseOperationSubTypes();
std::vector<WORD> TreasureBoxSubTypes();
