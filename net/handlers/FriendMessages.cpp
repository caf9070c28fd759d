// Friends, friend groups, the name card and the name lists: the friend list
// and its changes in the groups and on the messenger's list, friend errors
// and notices, group edits and moves, the name card shown, the chat and block
// histories. The requests are in model/requests/FriendRequests.cpp.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "model/chat/TalkMgr.h"
#include "model/chat/ZerbOrvek.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/TextFields.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/handlers/HandlerHelpers.h"
#include "net/handlers/BodyText.h"
#include "net/handlers/MsgTable.h"
#include "platform/bytes/ByteReader.h"
#include "model/social/NameLists.h"
#include "world/Character.h"

namespace {

// Turns the server's friend messages into changes of the messenger's list (CZerbOrvek), the two
// name groups in the global data, the name card and the character's name lists. The table at the
// end ties message numbers to the handlers, and most of these split the body at slashes, with a
// position that moves on from field to field. Where a handler can address both the messenger and
// the groups, a zero low byte of param1 selects the messenger. Handlers that need a missing global
// object return without a change.
constexpr int kFriendNameSize = 64;
constexpr int kDeletedNameLimit = 63;
constexpr int kNoticeNameLimit = 49;
// The first message length that MSG_Friend_Edit drops: 1035 is still handled, 1036 is not.
constexpr int kFriendEditLimit = 1036;
constexpr int kNameCardSelf = 3, kNameCardOther = 1;
constexpr UINT kFriendListWnd = 791, kNameCardWnd = 829;
constexpr int kNoticeChannel = 12, kNoticeColour = 251;
constexpr int kMessengerOnline = 5, kMessengerOffline = 6;

// The values of param2 in MSG_Friend_Edit; another value changes no group.
enum EFriendEdit { FRIEND_GROUP_ADD = 1, FRIEND_GROUP_DELETE = 2, FRIEND_GROUP_RENAME = 3 };

// Friend errors by code: a fixed text, or the name followed by a text.
struct SFriendError {
  // With bNamed set this is the tail of a sentence, put directly behind the name from the body.
  const char* pszText;
  bool bNamed;
};
// The position is the code less one, so rows must keep their order: code 1 is the full friend
// list, code 2 the name followed by "不存在或不在线。", code 10 the last row.
const SFriendError kFriendErrors[] = {
    {"很抱歉，你的好友数量已满，无法通过验证。", false},
    {"不存在或不在线。", true},
    {"超过其好友的规定数。", true},
    {"拒绝了你的好友申请。", true},
    {"已经是你的好友。", true},
    {"添加好友出错。", false},
    {"删除好友出错。", false},
    {"对不起，您的级别不够，还不能添加好友。", false},
    {"的级别不够，还不能成为您的好友。", true},
    {"玩家暂时不能被添加为好友，添加失败。", true},
};
// The words of a friend notice by relation; the last serves every other.
const char* const kRelationWords[] = {"好友", "师父", "徒弟", "伴侣"};

// Group edits and moves work on entry 0, while the list, additions and notices work on entry 1
// through Relations(). Both give null without the global data, which callers test before use.
CNameGroup* Friends() { return g_pGlobalData ? &g_pGlobalData->m_NameGroup[0] : nullptr; }
CNameGroup* Relations() { return g_pGlobalData ? &g_pGlobalData->m_NameGroup[1] : nullptr; }

// For relation "好友", name "A" and online true the line reads "你的好友[A]上线了". A line longer than 159
// bytes is cut by snprintf.
void PushFriendLine(const char* relation, const char* name, bool online) {
  if (!g_pGlobalData) return;
  char line[160];
  std::snprintf(line, sizeof line, "你的%s[%s]%s线了", relation, name, online ? "上" : "下");
  // Shown in the information ring and on the chat tab the player looks at.
  g_pGlobalData->m_TalkMgr.PushLineMsg(kNoticeChannel, line, kNoticeColour, 0, 0, 0, 1);
}

}  // namespace

// The low byte of param1 picks the form of the body: 0 is a flat run of names whose count is in
// param2, anything else is a run of groups that replaces the stored ones.
void CGameControl::MSG_Friend_List(const SMsg& msg) {
  CNameGroup* groups = Relations();
  if (!groups) return;
  const std::string list = msg.BodyText();
  const char* text = list.c_str();
  int pos = 0;
  char name[kFriendNameSize];
  if ((msg.head.param1 & 0xFF) == 0) {
    // The messenger's list: count names, the last one marked.
    const int count = msg.head.param2;
    // Stops at the count or at the first field that cannot be read, whichever comes first.
    for (int i = 0; i < count && GetSlashField(text, pos, name); i++) CZerbOrvek::AddGameFriend(name, 0, i + 1 == count);
    return;
  }
  // The old groups go first, so a body without a readable group leaves the list empty.
  groups->Clear();
  int count = 0;
  // Each group is its name, its member count and then that many names: "A/2/x/y/B/1/z/" gives A
  // with x and y, then B with z. The position is shared by both loops, so the inner one leaves it
  // at the next group's name.
  while (GetSlashField(text, pos, name) && GetSlashFieldInt(text, pos, count, true)) {
    CNameBase* group = groups->AddTeam();
    // The name must be stored before the member loop, which reads into the same buffer.
    group->SetName(name);
    // Members start with no flags, thus not online; MSG_Friend_Notice sets NM_ONLINE later.
    for (int i = 0; i < count && GetSlashField(text, pos, name); i++) group->AddMemberName(name, nullptr, 0, 0, 0, NAME_ORDER_B);
  }
  PostWnd(kFriendListWnd, 0, 0);
}

// For the messenger the first field is the friend's name; for the groups it is the group's name
// and the friend follows in the second field.
void CGameControl::MSG_Add_Friend_Success(const SMsg& msg) {
  CNameGroup* groups = Relations();
  if (!groups) return;
  const std::string list = msg.BodyText();
  int pos = 0;
  char first[kFriendNameSize], name[kFriendNameSize];
  if (!GetSlashField(list.c_str(), pos, first)) return;
  if ((msg.head.param1 & 0xFF) == 0) {
    CZerbOrvek::AddGameFriend(first, kMessengerOnline, true);
    return;
  }
  // Read before the group is looked up, so a body without a friend's name creates no empty group.
  if (!GetSlashField(list.c_str(), pos, name)) return;
  CNameBase* group = groups->FindTeam(first);
  // A group the client does not hold yet is created on its first member.
  if (!group) {
    group = groups->AddTeam();
    group->SetName(first);
  }
  group->AddMemberName(name, nullptr, 0, 0, NM_ONLINE, NAME_ORDER_B);
  PostWnd(kFriendListWnd, 0, 0);
}

// Only the messenger's list loses the name; the groups are left as they are.
void CGameControl::MSG_Del_Friend_Success(const SMsg& msg) {
  CZerbOrvek::RemoveGameFriend(BoundedBodyText(msg, kDeletedNameLimit).c_str(), 1);
}

void CGameControl::MSG_Friend_Error(const SMsg& msg) {
  // Codes without a text (0 and above the table) show nothing.
  const int code = msg.head.recog;
  if (code < 1 || code > static_cast<int>(std::size(kFriendErrors))) return;
  const SFriendError& error = kFriendErrors[code - 1];
  // The body is read only for named errors; for the others it is ignored.
  const std::string text = (error.bNamed ? msg.BodyText() : std::string()) + error.pszText;
  CMsgBoxMgr::PopSimpleAlert(text.c_str(), 0, 0, 0, 0);
}

// The state byte carries two facts: 1 and 3 mean online and all else offline, while only 0 and 1
// also give a chat line. State 3 therefore marks a friend online silently, and 2 marks one offline
// silently.
void CGameControl::MSG_Friend_Notice(const SMsg& msg) {
  const int state = msg.head.recog & 0xFF;
  const int relation = msg.head.param1 & 0xFF;
  const bool online = state == 1 || state == 3;
  const bool spoken = state == 0 || state == 1;
  const std::string name = BoundedBodyText(msg, kNoticeNameLimit);
  if (relation == 0) {
    const int changed = CZerbOrvek::SetFriendState(name.c_str(), online ? kMessengerOnline : kMessengerOffline, 1);
    // The messenger's line also needs a nonzero result from SetFriendState; the groups' line below
    // depends on the state byte alone.
    if (changed && spoken) PushFriendLine(kRelationWords[0], name.c_str(), online);
    return;
  }
  CNameGroup* groups = Relations();
  if (!groups) return;
  for (CNameBase& group : groups->m_Teams) {
    const int index = group.FindMember(name.c_str());
    // The search ends at the first group holding the name, so a name in two groups is updated in
    // the earlier one only.
    if (index < 0) continue;
    const DWORD flags = group.GetMemberFlags(index);
    // Starts from the member's present flags and changes NM_ONLINE alone, which keeps the other
    // bits.
    group.AddMemberName(name.c_str(), nullptr, 0, 0, online ? flags | NM_ONLINE : flags & ~NM_ONLINE, NAME_ORDER_B);
    // Relations 1 to 3 take their own word (师父, 徒弟, 伴侣); 4 and above fall back to the first, 好友.
    // The bound also keeps the index inside the table.
    const char* word = relation < static_cast<int>(std::size(kRelationWords)) ? kRelationWords[relation] : kRelationWords[0];
    if (spoken) PushFriendLine(word, name.c_str(), online);
    return;
  }
}

// The server's answer to an ignore request carries nothing the client keeps.
void CGameControl::MSG_Friend_Ignore(const SMsg&) {}

// param2 is the operation and the first field the group; only a rename reads a second field, the
// new name.
void CGameControl::MSG_Friend_Edit(const SMsg& msg) {
  CNameGroup* groups = Friends();
  if (!groups || msg.nLength >= kFriendEditLimit) return;
  const std::string list = msg.BodyText();
  int pos = 0;
  char group[kFriendNameSize], second[kFriendNameSize];
  if (!GetSlashField(list.c_str(), pos, group)) return;
  switch (msg.head.param2) {
    case FRIEND_GROUP_ADD: groups->AddTeam()->SetName(group); break;
    case FRIEND_GROUP_DELETE: groups->DelTeam(group); break;
    case FRIEND_GROUP_RENAME:
      // A rename needs both a known group and a new name; otherwise the group keeps its name.
      if (CNameBase* team = groups->FindTeam(group); team && GetSlashField(list.c_str(), pos, second)) team->SetName(second);
      break;
    default: break;
  }
  // Reached for unknown operations and failed renames as well.
  PostWnd(kFriendListWnd, 0, 0);
}

// The body is "name/from/to/": "x/A/B/" moves x from A to B. A nonzero param1 changes nothing.
void CGameControl::MSG_Friend_GroupChange(const SMsg& msg) {
  CNameGroup* groups = Friends();
  if (!groups || msg.head.param1 != 0) return;
  const std::string list = msg.BodyText();
  int pos = 0;
  char name[kFriendNameSize], from[kFriendNameSize], to[kFriendNameSize];
  if (!GetSlashField(list.c_str(), pos, name) || !GetSlashField(list.c_str(), pos, from) ||
      !GetSlashField(list.c_str(), pos, to)) {
    return;
  }
  CNameBase* old = groups->FindTeam(from);
  CNameBase* target = groups->FindTeam(to);
  // Both groups must exist before the member is taken out, or it would be lost from the old one
  // with nowhere to go.
  if (!old || !target) return;
  // The removal returns the member's flags, which go along to the new group, so its online mark
  // survives the move.
  const DWORD flags = old->DelMemberName(name);
  target->AddMemberName(name, nullptr, 0, 0, flags, NAME_ORDER_B);
}

void CGameControl::MSG_Friend_Detail(const SMsg& msg) {
  if (!g_pGlobalData) return;
  CNameCard& card = g_pGlobalData->m_NameCard;
  // Cleared first, so fields the message leaves out do not keep the text of the card shown before.
  card.ClearInfo();
  ByteReader body = msg.Body();
  const BYTE* bytes = body.Span(body.Remaining());
  const int length = msg.BodyLength();
  // Entries {byte index, zero-terminated text}; one running past the body ends them.
  for (int pos = 0; pos < length;) {
    // The bytes 0,'A','b',0,2,'C',0 give field 0 "Ab" with pos moving to 4, then field 2 "C" with
    // pos at 7, the end.
    const int index = bytes[pos++];
    // The search is bounded by the body's end; an index as the very last byte leaves zero bytes to
    // search and ends the loop.
    const void* zero = std::memchr(bytes + pos, 0, length - pos);
    if (!zero) break;
    const char* text = reinterpret_cast<const char*>(bytes + pos);
    // An index outside the card is skipped, but its text is still stepped over, so later entries
    // are read.
    if (index < CNameCard::kFieldCount) card.AssignInfo(index, text);
    pos = static_cast<int>(static_cast<const BYTE*>(zero) - bytes) + 1;
  }
  const char* own = g_pGameData ? g_pGameData->GetCharName() : "";
  // Field 0 is compared with the player's own name to choose between the two window types; a
  // missing field counts as another player's card.
  const char* shown = card.GetInfoText(0);
  PostWnd(kNameCardWnd, shown && std::strcmp(shown, own) == 0 ? kNameCardSelf : kNameCardOther, 0);
}

// Names are added to the history already held; nothing is cleared here.
void CGameControl::MSG_Chat_List(const SMsg& msg) {
  if (!g_pCharacter) return;
  const std::string list = msg.BodyText();
  int pos = 0;
  char name[kFriendNameSize];
  while (GetSlashField(list.c_str(), pos, name)) g_pCharacter->m_NameHistory.PushName(name);
}

// Adds to the character's black list in the same way, without clearing it first.
void CGameControl::MSG_Block_List(const SMsg& msg) {
  if (!g_pCharacter) return;
  const std::string list = msg.BodyText();
  int pos = 0;
  char name[kFriendNameSize];
  while (GetSlashField(list.c_str(), pos, name)) g_pCharacter->m_BlackList.PushName(name);
}

namespace {

// A handler is reachable through kFriendMsgs only with a row here; 456 and 457 have none.
const CGameControl::SMsgHandler kFriendRows[] = {
    MSG_HANDLER(449, MSG_Friend_List, MsgHeader::kSize),
    MSG_HANDLER(450, MSG_Add_Friend_Success, MsgHeader::kSize),
    MSG_HANDLER(451, MSG_Del_Friend_Success, MsgHeader::kSize),
    MSG_HANDLER(452, MSG_Friend_Error, MsgHeader::kSize),
    MSG_HANDLER(453, MSG_Friend_Notice, MsgHeader::kSize),
    MSG_HANDLER(454, MSG_Friend_Ignore, MsgHeader::kSize),
    MSG_HANDLER(455, MSG_Friend_Edit, MsgHeader::kSize),
    MSG_HANDLER(458, MSG_Friend_GroupChange, MsgHeader::kSize),
    MSG_HANDLER(459, MSG_Friend_Detail, MsgHeader::kSize),
    MSG_HANDLER(460, MSG_Chat_List, MsgHeader::kSize),
    MSG_HANDLER(461, MSG_Block_List, MsgHeader::kSize),
};

}  // namespace

// The count comes from the array's size, so a new row needs no change here.
const CGameControl::SMsgTable kFriendMsgs = {kFriendRows, sizeof kFriendRows / sizeof kFriendRows[0]};
