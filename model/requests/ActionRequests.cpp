// The player's actions on the wire. The moving and attacking requests lock
// the player until the server answers or a local deadline passes: the
// deadline is the step's duration for a walk or run (its frames of 40 ms,
// less 10 ms), the attack speed's frames for an attack (22 at 10 or less) and
// 880 ms for magic and items. Turning, face actions and quest magic send
// without the lock; the message boxes answer the server here too.
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/Action.h"
#include "world/Character.h"

namespace {

constexpr DWORD kFrameMs = 40;
constexpr DWORD kStepSlack = 10;
constexpr DWORD kCastMs = 880;
constexpr int kSlowestAttack = 22;  // frames, for an attack speed of 10 or less
constexpr int kMaxReplyText = 500;
// Magic codes whose request time the player keeps.
constexpr int kTimedMagic1 = 36, kTimedMagic2 = 63;

enum { LOCK_WALK = 1, LOCK_RUN = 2, LOCK_ATTACK = 3, LOCK_CAST = 4 };

// The lock every move and attack request takes before it is sent.
void LockAction(int kind, DWORD ms) {
  if (!g_pCharacter) return;
  CCharacter& me = *g_pCharacter;
  me.SetWaitingServer(1);
  me.SetSentAction(0);
  me.m_nActionKind = kind;
  me.m_dwActionDeadline = GetTickCount() + ms;
  // The next own action waits until this request is 500 ms old.
  me.StampAction(GetTickCount());
  me.m_MagicShow.SetActionTime(static_cast<DWORD>(kind));
}

// A step's deadline: the walk or run row of the player's action table.
DWORD StepMs(int actionKind) {
  int frames = 0, duration = 0;
  GetActionRow(actionKind, frames, duration);
  return static_cast<DWORD>(duration) * kFrameMs - kStepSlack;
}

// u16 at 6 is a check word of the tile, (x + y + 1) wrapped.
WORD TileCheck(int x, int y) { return static_cast<WORD>(x + y + 1); }

}  // namespace

int CGameControl::SEND_Player_Walk(int x, int y) {
  GUARD("CGameControl::SEND_Player_Walk");
  ByteWriter w = BeginRequest(3011, 0, TileCheck(x, y), static_cast<WORD>(x), static_cast<WORD>(y));
  LockAction(LOCK_WALK, StepMs(ACTION_WALK));
  return SendRequest(w);
}

int CGameControl::SEND_Player_Run(int x, int y) {
  GUARD("CGameControl::SEND_Player_Run");
  ByteWriter w = BeginRequest(3013, 0, TileCheck(x, y), static_cast<WORD>(x), static_cast<WORD>(y));
  LockAction(LOCK_RUN, StepMs(ACTION_RUN));
  return SendRequest(w);
}

int CGameControl::SEND_Player_Turn(int dir) {
  GUARD("CGameControl::SEND_Player_Turn");
  return SendRequest(BeginRequest(3010, 0, static_cast<WORD>(dir + 1), 0, static_cast<WORD>(dir & 0xFF)));
}

int CGameControl::SEND_Player_Attack(BYTE b10, BYTE b11, int32_t target, WORD code) {
  GUARD("CGameControl::SEND_Player_Attack");
  ByteWriter w = BeginRequest(3014, target, code, 0, static_cast<WORD>(b10 | b11 << 8));
  const int speed = g_pCharacter && g_pCharacter->m_byAttackSpeed > 10 ? g_pCharacter->m_byAttackSpeed : kSlowestAttack;
  LockAction(LOCK_ATTACK, static_cast<DWORD>(speed) * kFrameMs);
  return SendRequest(w);
}

int CGameControl::SEND_Player_Attack_Magic(int32_t target, int x, int y, WORD code) {
  GUARD("CGameControl::SEND_Player_Attack_Magic");
  ByteWriter w = BeginRequest(3017, target, code, static_cast<WORD>(x), static_cast<WORD>(y));
  LockAction(LOCK_CAST, kCastMs);
  if (g_pCharacter && (code == kTimedMagic1 || code == kTimedMagic2)) g_pCharacter->m_dwMagicTime = GetTickCount();
  return SendRequest(w);
}

int CGameControl::SEND_Player_Attack_Item(DWORD item, int32_t target, int x, int y, WORD code) {
  GUARD("CGameControl::SEND_Player_Attack_Item");
  ByteWriter w = BeginRequest(1006, target, code, static_cast<WORD>(x), static_cast<WORD>(y));
  w.U32(item);
  LockAction(LOCK_CAST, kCastMs);
  return SendRequest(w);
}

int CGameControl::SEND_Player_Quest_Magic(BYTE code, BYTE flag, DWORD value) {
  GUARD("CGameControl::SEND_Player_Quest_Magic");
  return SendRequest(BeginRequest(3018, 0, static_cast<WORD>(code | flag << 8), static_cast<WORD>(value & 0xFFFF),
                                  static_cast<WORD>(value >> 16)));
}

int CGameControl::SEND_Player_Face_Action(WORD action, int dir, int32_t target) {
  GUARD("CGameControl::SEND_Player_Face_Action");
  return SendRequest(BeginRequest(3021, target, action, static_cast<WORD>(dir + 1), static_cast<WORD>(dir & 0xFF)));
}

int CGameControl::SEND_Messagebox_Reply(int32_t box, const char* text) {
  GUARD("CGameControl::SEND_Messagebox_Reply");
  ByteWriter w = BeginRequest(2014, box);
  // A text of 500 bytes or more is left out: the bare header goes.
  const int length = text ? static_cast<int>(strnlen(text, kMaxReplyText)) : 0;
  if (length > 0 && length < kMaxReplyText) w.Bytes(text, length);
  return SendRequest(w);
}
