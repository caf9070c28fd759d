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
extern const CGameControl::SMsgTable kPetMsgs;
extern const CGameControl::SMsgTable kEventMsgs;
extern const CGameControl::SMsgTable kRankingMsgs;

extern const CGameControl::SMsgTable* const kMsgFamilies[];
extern const int kMsgFamilyCount;
