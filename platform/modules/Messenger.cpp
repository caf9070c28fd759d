/*
 * Plays the messenger library inside the process. A caller looks an entry up by name in a table of
 * untyped function pointers, casts it to the matching signature and calls it. Entries mainly
 * append an "op args" line to the call log in one shared state object, which also holds the login
 * and the registered callbacks. Login and logout change that state first and then pass a status
 * record built from it to the own-status callback, so the callback has to be registered beforehand
 * to hear of them.
 */
#include "platform/modules/Messenger.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "platform/modules/Modules.h"

namespace platform {

namespace {

// The character name of the service record (offset 72) names the stand-in's user.
constexpr int kServiceNameAt = 72, kServiceNameField = 19;
// The user number fills bytes 8 to 15 of the status record, low byte first.
constexpr int kStatusUinAt = 8;

// Building a std::string from a null pointer is undefined, so null arguments are logged as empty
// text.
std::string Text(const char* text) { return text ? text : ""; }

// Declared ahead because Place uses it before its definition.
std::string Field(const BYTE* record, int at, int size);

// Joins four bytes, low byte first, so the record needs no alignment. The top byte is made
// unsigned before the shift because a value of 0x80 or more would not fit a signed int; FF FF FF
// FF gives -1, and 2C 01 00 00 gives 300.
int32_t I32At(const BYTE* record, int at) {
  return static_cast<int32_t>(record[at] | record[at + 1] << 8 | record[at + 2] << 16 |
                              static_cast<uint32_t>(record[at + 3]) << 24);
}

// "A/B x,y" of a position record.
std::string Place(const BYTE* pos) {
  // Reads up to byte 51, so pos must point to at least 52 bytes.
  return Field(pos, 4, 20) + "/" + Field(pos, 24, 20) + " " + std::to_string(I32At(pos, 44)) + "," +
         std::to_string(I32At(pos, 48));
}

// Copies the whole field, then cuts it at the first NUL. A field filled to its last byte has no
// NUL; find then returns npos and substr keeps all size characters.
std::string Field(const BYTE* record, int at, int size) {
  std::string out(reinterpret_cast<const char*>(record) + at, static_cast<size_t>(size));
  return out.substr(0, out.find('\0'));
}

void Log(const std::string& line) { MessengerStandIn().calls.push_back(line); }

// Builds the record afresh from the shared state, with unused bytes zero. A user number of 0x0102
// puts 2 in byte 8 and 1 in byte 9.
SOrvekOwnStatus OwnStatus() {
  SOrvekOwnStatus status{};
  const SMessengerStandIn& s = MessengerStandIn();
  status.bytes[0] = s.bLoggedIn ? 1 : 0;
  for (int i = 0; i < 8; i++) status.bytes[kStatusUinAt + i] = static_cast<BYTE>(s.qwUin >> (8 * i));
  return status;
}

// Runs the callback before the calling entry returns, so the state must be final by then. Without
// a registered callback nothing happens.
void FireOwnStatus() {
  if (OrvekOwnStatusCB cb = MessengerStandIn().pfnOwnStatus) cb(OwnStatus());
}

// A user number for a character name: never 0, the same for the same name.
uint64_t UinOfName(const std::string& name) {
  // Each byte is xored in and multiplied; the unsigned product wraps, which is well defined.
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  // The result lies between 10000 and 90009999, so it fits an int and its high 32 bits are zero.
  // Different names can share a number.
  return 10000 + (h % 90000000ull);
}

int SInit(const char* title) {
  Log("init " + Text(title));
  return 1;
}
int SFini() {
  Log("fini");
  return 1;
}
// A null record or an empty name counts as no user: the state becomes logged out with number 0.
// The callback fires and the result is 1 in that case too, so callers learn the outcome from the
// status record.
int SLoginServer(const BYTE* record, int follow, const char* account, int started) {
  const std::string name = record ? Field(record, kServiceNameAt, kServiceNameField) : "";
  Log("loginServer " + name + " " + std::to_string(follow) + " " + Text(account) + " " + std::to_string(started));
  SMessengerStandIn& s = MessengerStandIn();
  s.bLoggedIn = !name.empty();
  s.qwUin = s.bLoggedIn ? UinOfName(name) : 0;
  FireOwnStatus();
  return 1;
}
int SLogoutServer() {
  Log("logoutServer");
  SMessengerStandIn& s = MessengerStandIn();
  // Remembered before the state is cleared, so that a logout while already logged out is logged
  // but fires no callback.
  const bool was = s.bLoggedIn;
  s.bLoggedIn = false;
  s.qwUin = 0;
  if (was) FireOwnStatus();
  return 1;
}
int SMoveto(const BYTE* pos) {
  Log("moveto " + Place(pos));
  return 1;
}
int SOtherMoveto(const char* role, const BYTE* pos) {
  Log("otherMoveto " + Text(role) + " " + Place(pos));
  return 1;
}
int SAppear(const char* role, const BYTE* pos) {
  Log("someOneAppear " + Text(role) + " " + Place(pos));
  return 1;
}
int SDisappear(const char* role) {
  Log("someOneDisappear " + Text(role));
  return 1;
}
int SJoinGroup(const char* group) {
  Log("joinGroup " + Text(group));
  return 1;
}
int SLeaveGroup(const char* group) {
  Log("leaveGroup " + Text(group));
  return 1;
}
int SSetEnableAudio(int kind, int on) {
  Log("setEnableAudio " + std::to_string(kind) + " " + std::to_string(on));
  return 1;
}
int SInviteTalk(const char* role) {
  Log("inviteTalk " + Text(role));
  return 1;
}
int SStopInviteTalk(const char* role) {
  Log("stopInviteTalk " + Text(role));
  return 1;
}
int SSetEnableMic(int on) {
  Log("setEnableMic " + std::to_string(on));
  return 1;
}
int SSetAudioVolume(int volume) {
  Log("setAudioVolume " + std::to_string(volume));
  return 1;
}
// Gives 0 while logged out, and leaves no line in the call log.
int SGetCurrentUserUin() { return static_cast<int>(MessengerStandIn().qwUin); }
int SAddIMFriend(const char* role, DWORD low, DWORD high, const BYTE*, int confirmed) {
  Log("addIMFriend " + Text(role) + " " + std::to_string(low) + " " + std::to_string(high) + " " +
      std::to_string(confirmed));
  return 1;
}
int SOpIMFriend(int op, DWORD low, DWORD, const char* group) {
  Log("opIMFriend " + std::to_string(op) + " " + std::to_string(low) + " " + Text(group));
  return 1;
}
int SOpFriendGroup(int op, const char* group, const char* newName) {
  Log("opFriendGroup " + std::to_string(op) + " " + Text(group) + " " + Text(newName));
  return 1;
}
// The line is logged even while logged out, when the result is 0; the log therefore shows
// attempts, not deliveries.
int SSendChatMsg(DWORD low, DWORD, const char* text) {
  Log("sendChatMsg " + std::to_string(low) + " " + Text(text));
  return MessengerStandIn().bLoggedIn ? 1 : 0;
}
int SOnRcvRoleInfo(const char* role, DWORD low, DWORD) {
  Log("onRcvRoleInfo " + Text(role) + " " + std::to_string(low));
  return 1;
}
// Copies the record out because the status is a local; buffer must hold 304 bytes. Not logged.
const BYTE* SGetMyIMStatus(BYTE* buffer) {
  if (!buffer) return nullptr;
  const SOrvekOwnStatus status = OwnStatus();
  std::memcpy(buffer, status.bytes, sizeof status.bytes);
  return buffer;
}
int SSetRoleDetail(SOrvekRoleDetail detail) {
  Log("setRoleDetail " + Field(detail.bytes, 32, 20));
  return 1;
}
int SInviteGame(DWORD low, DWORD) {
  Log("inviteGame " + std::to_string(low));
  return 1;
}
int SShareHappiness(int kind, int value, const char* text) {
  Log("shareHappiness " + std::to_string(kind) + " " + std::to_string(value) + " " + Text(text));
  return 1;
}
int SOpHintMsg(int a, int b, int c) {
  Log("opHintMsg " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
  return 1;
}

// Defines one registration entry. The field name serves both as the member that stores the
// callback and, through #field, as the logged text: registering a chat callback logs "reg pfnChat
// on", and a null one unregisters and logs "reg pfnChat off".
#define REGISTER_ENTRY(fnName, CB, field)                  \
  int fnName(CB cb) {                                      \
    MessengerStandIn().field = cb;                         \
    Log(std::string("reg ") + #field + (cb ? " on" : " off")); \
    return 1;                                              \
  }
// Of these callbacks, only the own-status one is fired by the entries here; the others are just
// kept in the shared state.
REGISTER_ENTRY(SRegVolume, OrvekVolumeCB, pfnVolume)
REGISTER_ENTRY(SRegRoleInfo, OrvekRoleInfoCB, pfnRoleInfo)
REGISTER_ENTRY(SRegChat, OrvekChatCB, pfnChat)
REGISTER_ENTRY(SRegFriendOp, OrvekFriendOpCB, pfnFriendOp)
REGISTER_ENTRY(SRegGroupOp, OrvekGroupOpCB, pfnGroupOp)
REGISTER_ENTRY(SRegFriendList, OrvekFriendListCB, pfnFriendList)
REGISTER_ENTRY(SRegFriendStatus, OrvekFriendStatusCB, pfnFriendStatus)
REGISTER_ENTRY(SRegOwnStatus, OrvekOwnStatusCB, pfnOwnStatus)
REGISTER_ENTRY(SRegRoleDetail, OrvekRoleDetailCB, pfnRoleDetail)
#undef REGISTER_ENTRY
int SRegHint(OrvekHintCB) { return 1; }

// The casts to void* drop the signatures, so the compiler cannot notice a mismatch. Changing the
// parameters of an entry means changing the function type its callers cast to as well.
std::map<std::string, void*> StandInTable() {
  return {
      {"orvek_init", reinterpret_cast<void*>(&SInit)},
      {"orvek_fini", reinterpret_cast<void*>(&SFini)},
      {"orvek_loginServer", reinterpret_cast<void*>(&SLoginServer)},
      {"orvek_logoutServer", reinterpret_cast<void*>(&SLogoutServer)},
      {"orvek_moveto", reinterpret_cast<void*>(&SMoveto)},
      {"orvek_otherMoveto", reinterpret_cast<void*>(&SOtherMoveto)},
      {"orvek_someOneAppear", reinterpret_cast<void*>(&SAppear)},
      {"orvek_someOneDisappear", reinterpret_cast<void*>(&SDisappear)},
      {"orvek_joinGroup", reinterpret_cast<void*>(&SJoinGroup)},
      {"orvek_leaveGroup", reinterpret_cast<void*>(&SLeaveGroup)},
      {"orvek_setEnableAudio", reinterpret_cast<void*>(&SSetEnableAudio)},
      {"orvek_inviteTalk", reinterpret_cast<void*>(&SInviteTalk)},
      {"orvek_stopInviteTalk", reinterpret_cast<void*>(&SStopInviteTalk)},
      {"orvek_setEnableMic", reinterpret_cast<void*>(&SSetEnableMic)},
      {"orvek_RegVolumeObserver", reinterpret_cast<void*>(&SRegVolume)},
      {"orvek_setAudioVolume", reinterpret_cast<void*>(&SSetAudioVolume)},
      {"orvek_getCurrentUserUin", reinterpret_cast<void*>(&SGetCurrentUserUin)},
      {"orvek_addIMFriend", reinterpret_cast<void*>(&SAddIMFriend)},
      {"orvek_opIMFriend", reinterpret_cast<void*>(&SOpIMFriend)},
      {"orvek_opFriendGroup", reinterpret_cast<void*>(&SOpFriendGroup)},
      {"orvek_sendChatMsg", reinterpret_cast<void*>(&SSendChatMsg)},
      {"orvek_RegChatObserver", reinterpret_cast<void*>(&SRegChat)},
      {"orvek_RegRequestRoleInfo", reinterpret_cast<void*>(&SRegRoleInfo)},
      {"orvek_onRcvRoleInfo", reinterpret_cast<void*>(&SOnRcvRoleInfo)},
      {"orvek_RegOpIMFriendObserver", reinterpret_cast<void*>(&SRegFriendOp)},
      {"orvek_RegOpIMFriendGroupObserver", reinterpret_cast<void*>(&SRegGroupOp)},
      {"orvek_RegFriendListObserver", reinterpret_cast<void*>(&SRegFriendList)},
      {"orvek_RegFriendStatusObserver", reinterpret_cast<void*>(&SRegFriendStatus)},
      {"orvek_RegShowHintMsg", reinterpret_cast<void*>(&SRegHint)},
      {"orvek_RegIMStatusObserver", reinterpret_cast<void*>(&SRegOwnStatus)},
      {"orvek_getMyIMStatus", reinterpret_cast<void*>(&SGetMyIMStatus)},
      {"orvek_RegRequestRoleDetail", reinterpret_cast<void*>(&SRegRoleDetail)},
      {"orvek_setRoleDetail", reinterpret_cast<void*>(&SSetRoleDetail)},
      {"orvek_inviteGame", reinterpret_cast<void*>(&SInviteGame)},
      {"orvek_shareHappiness", reinterpret_cast<void*>(&SShareHappiness)},
      {"orvek_opHintMsg", reinterpret_cast<void*>(&SOpHintMsg)},
  };
}

// The live table, filled on first use and then edited in place by SetMessengerProc.
std::map<std::string, void*>& Table() {
  static std::map<std::string, void*> table = StandInTable();
  return table;
}

}  // namespace

bool LoadMessengerLibrary(const char*) { return ModuleAvailable(MODULE_MESSENGER); }

// Presence is checked at each lookup, but a pointer fetched earlier keeps working after the module
// is marked missing. Using find keeps unknown names from adding empty entries.
void* GetMessengerProc(const char* name) {
  if (!name || !ModuleAvailable(MODULE_MESSENGER)) return nullptr;
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second;
}

// Affects later lookups only; a caller that already holds the old pointer goes on using it.
void SetMessengerProc(const char* name, void* fn) {
  if (!name) return;
  if (fn) Table()[name] = fn;
  else Table().erase(name);
}

void ResetMessengerProcs() { Table() = StandInTable(); }

SMessengerStandIn& MessengerStandIn() {
  static SMessengerStandIn standIn;
  return standIn;
}

// Assigns to the same object, so references to it stay valid. The entry table is left alone;
// ResetMessengerProcs restores that.
void ResetMessengerStandIn() { MessengerStandIn() = SMessengerStandIn{}; }

std::string SMessengerStandIn::Last(const char* op) const {
  // The trailing space keeps op from matching a longer name that begins with the same letters.
  const std::string prefix = std::string(op ? op : "") + " ";
  for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
    // The second test finds lines without arguments, such as "fini" and "logoutServer", which have
    // no space after the op.
    if (it->compare(0, prefix.size(), prefix) == 0 || *it == op) return *it;
  }
  return "";
}

}  // namespace platform
