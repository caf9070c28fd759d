// The program's server-message handlers: one table of rows per message family
// (each beside its handlers), and the list of every family the hub is built
// with. A new family adds its table to kMsgFamilies.
#pragma once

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
extern const CGameControl::SMsgTable kCharServerMsgs;
extern const CGameControl::SMsgTable kNpcMsgs;

extern const CGameControl::SMsgTable* const kMsgFamilies[];
extern const int kMsgFamilyCount;
