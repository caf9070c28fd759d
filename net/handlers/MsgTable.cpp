/*
 * Gathers the per-family message tables into one list of pointers, so the hub can be built by
 * walking a single array. It also supplies the family of types that all go to MSG_Ignore, and a
 * second list pairing five message types with functions that report their sub-types. The header's
 * extern declarations give these const objects external linkage; without them each would be
 * private to this file.
 */
#include "net/handlers/MsgTable.h"

#include "garden/GardenMgr.h"
#include "model/guild/GuildMgr.h"
#include "model/restaurant/RestaurantMgr.h"

namespace {

// Types the server sends that the client has no use for.
const CGameControl::SMsgHandler kIgnoredRows[] = {
    MSG_HANDLER(6, MSG_Ignore, 12),     MSG_HANDLER(7, MSG_Ignore, 12),     MSG_HANDLER(21, MSG_Ignore, 12),
    MSG_HANDLER(32, MSG_Ignore, 12),    MSG_HANDLER(41, MSG_Ignore, 12),    MSG_HANDLER(70, MSG_Ignore, 12),
    MSG_HANDLER(212, MSG_Ignore, 12),   MSG_HANDLER(520, MSG_Ignore, 12),
    MSG_HANDLER(635, MSG_Ignore, 12),   MSG_HANDLER(636, MSG_Ignore, 12),   MSG_HANDLER(640, MSG_Ignore, 12),
    MSG_HANDLER(659, MSG_Ignore, 12),   MSG_HANDLER(663, MSG_Ignore, 12),   MSG_HANDLER(666, MSG_Ignore, 12),
    MSG_HANDLER(736, MSG_Ignore, 12),   MSG_HANDLER(750, MSG_Ignore, 12),   MSG_HANDLER(754, MSG_Ignore, 12),
    MSG_HANDLER(801, MSG_Ignore, 12),   MSG_HANDLER(896, MSG_Ignore, 12),   MSG_HANDLER(901, MSG_Ignore, 12),
    MSG_HANDLER(944, MSG_Ignore, 12),   MSG_HANDLER(1102, MSG_Ignore, 12),  MSG_HANDLER(1137, MSG_Ignore, 12),
    MSG_HANDLER(1431, MSG_Ignore, 12),  MSG_HANDLER(34177, MSG_Ignore, 12),
};

}  // namespace

// The rows stay file-local and are reached only through this table; the division yields their
// number, 25 now, so added rows are counted automatically.
const CGameControl::SMsgTable kIgnoredMsgs = {kIgnoredRows, sizeof kIgnoredRows / sizeof kIgnoredRows[0]};

// Holds addresses only, so filling it doesn't depend on the other files' tables being initialized
// first.
const CGameControl::SMsgTable* const kMsgFamilies[] = {
    &kIgnoredMsgs,
    &kGameEntryMsgs,
    &kPlayerStateMsgs,
    &kMonsterMsgs,
    &kItemMsgs,
    &kSelfActionMsgs,
    &kMapMsgs,
    &kServerBoxMsgs,
    &kChatMsgs,
    &kLoginMsgs,
    &kGuildMsgs,
    &kArenaMsgs,
    &kEventMsgs,
    &kHouseMsgs,
    &kGuideMsgs,
    &kServiceMsgs,
    &kPetMsgs,
    &kNpcDialogueMsgs,
    &kNpcTradeMsgs,
    &kPlayerTradeMsgs,
    &kTeamMsgs,
    &kShopMsgs,
    &kFriendMsgs,
    &kSocialServiceMsgs,
    &kCharServerMsgs,
    &kNpcMsgs,
};
// Computed here because the header declares the array without a bound, where sizeof can't work.
const int kMsgFamilyCount = sizeof kMsgFamilies / sizeof kMsgFamilies[0];

// Rows aren't sorted by type, so a lookup must scan them. Each function builds its vector when
// called.
const SSubTypeFamily kSubTypeFamilies[] = {
    {884, "garden", CGardenMgr::SubTypes},
    {886, "restaurant", CRestaurantMgr::SubTypes},
    {1428, "house operation", HouseOperationSubTypes},
    {837, "treasure box", TreasureBoxSubTypes},
    {883, "guild", CGuildMgr::SubTypes},
};
const int kSubTypeFamilyCount = sizeof kSubTypeFamilies / sizeof kSubTypeFamilies[0];
