// The messenger library's entry points ("orvek_<op>"), bound by name like the
// exports of a loaded library. The program ships an in-process stand-in that
// logs the client in to nothing: it keeps its state in memory, answers with a
// user number made from the character's name, fires the status callback on
// the caller's (main) thread and sends nothing anywhere. Tests replace or
// remove single entries to run every path of the adapter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/Types.h"

namespace platform {

// The records the library and the adapter pass by value.
struct SOrvekOwnStatus {
  BYTE bytes[304];
};
struct SOrvekFriendStatus {
  BYTE bytes[136];
};
struct SOrvekRoleDetail {
  BYTE bytes[456];
};

// Callbacks the adapter registers.
using OrvekVolumeCB = int (*)(const char* roleName, int level);
using OrvekRoleInfoCB = int (*)(const char* roleName, int, int);
using OrvekChatCB = int (*)(DWORD userLow, DWORD userHigh, const char* text);
using OrvekFriendOpCB = int (*)(int kind, DWORD userLow, DWORD userHigh, const char* name, const char* roleName,
                                const char* group, int valid);
using OrvekGroupOpCB = int (*)(int kind, const char* group, const char* newName, int valid);
using OrvekFriendListCB = int (*)(const SOrvekFriendStatus* records, int count);
using OrvekFriendStatusCB = int (*)(SOrvekFriendStatus record);
using OrvekOwnStatusCB = int (*)(SOrvekOwnStatus record);
using OrvekRoleDetailCB = int (*)();
using OrvekHintCB = int (*)(int, int, int);

// The entry points the adapter calls.
using OrvekTextFn = int (*)(const char* text);
using OrvekVoidFn = int (*)();
using OrvekIntFn = int (*)(int value);
using OrvekIntIntFn = int (*)(int kind, int value);
using OrvekLoginFn = int (*)(const BYTE* record92, int follow, const char* account, int started);
using OrvekPositionFn = int (*)(const BYTE* position52);
using OrvekNamedPositionFn = int (*)(const char* roleName, const BYTE* position52);
using OrvekAddFriendFn = int (*)(const char* roleName, DWORD userLow, DWORD userHigh, const BYTE* validation8,
                                 int confirmed);
using OrvekOpFriendFn = int (*)(int op, DWORD userLow, DWORD userHigh, const char* group);
using OrvekOpGroupFn = int (*)(int op, const char* group, const char* newName);
using OrvekChatFn = int (*)(DWORD userLow, DWORD userHigh, const char* text);
using OrvekRoleInfoFn = int (*)(const char* roleName, DWORD userLow, DWORD userHigh);
using OrvekStatusFn = const BYTE* (*)(BYTE* buffer304);
using OrvekRoleDetailFn = int (*)(SOrvekRoleDetail detail);
using OrvekNumberFn = int (*)(DWORD userLow, DWORD userHigh);
using OrvekShareFn = int (*)(int kind, int value, const char* text);
using OrvekHintFn = int (*)(int, int, int);
template <class CB>
using OrvekRegFn = int (*)(CB callback);

// Loads the library file (the stand-in stands for any path): false while
// the messenger module is missing.
bool LoadMessengerLibrary(const char* path);
// The entry point of that name, or null (module missing or no such entry).
void* GetMessengerProc(const char* name);
// Tests: replace an entry (null removes it) or bring back the stand-in's table.
void SetMessengerProc(const char* name, void* fn);
void ResetMessengerProcs();

// What the stand-in was asked, one "op args" line a call, and its state.
struct SMessengerStandIn {
  std::vector<std::string> calls;
  bool bLoggedIn = false;
  uint64_t qwUin = 0;
  OrvekOwnStatusCB pfnOwnStatus = nullptr;
  OrvekChatCB pfnChat = nullptr;
  OrvekFriendListCB pfnFriendList = nullptr;
  OrvekFriendStatusCB pfnFriendStatus = nullptr;
  OrvekVolumeCB pfnVolume = nullptr;
  OrvekRoleInfoCB pfnRoleInfo = nullptr;
  OrvekFriendOpCB pfnFriendOp = nullptr;
  OrvekGroupOpCB pfnGroupOp = nullptr;
  OrvekRoleDetailCB pfnRoleDetail = nullptr;
  // The last of the calls whose line starts with op ("" when none).
  std::string Last(const char* op) const;
};
SMessengerStandIn& MessengerStandIn();
// Forgets the calls, logs out and unregisters the callbacks.
void ResetMessengerStandIn();

}  // namespace platform
