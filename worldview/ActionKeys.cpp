/*
 * Turns a digit key into either a face action sent through the game control or a pose left pending
 * on the own player. DoActionKey drops keys other than digits and calls made without a player, so
 * the helpers use g_pCharacter unchecked. Key '5' first compares the worn clothes, head and weapon
 * with a table and answers a mismatch with a chat line. The time of that line is the one state
 * kept between calls, until ResetActionKeys clears it.
 */
#include "worldview/ActionKeys.h"

#include "engine/game/GlobalData.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/Action.h"
#include "world/Character.h"

namespace {

constexpr int kSystemChatChannel = 11;
constexpr DWORD kRefusalColour = 223;
constexpr DWORD kRefusalGapMs = 2000;
constexpr int kInfoTextFace = 10;  // the 11th info text

// Keys '1'-'4': the face actions they send.
constexpr WORD kFaceActions[4] = {23, 14, 11, 12};

// The set of clothes 121-128 that key '5' needs: head and weapon by clothes.
struct SSuitSet {
  WORD clothes, head, weapon;
};
constexpr SSuitSet kSuitSets[] = {{121, 97, 89},  {122, 98, 91},  {123, 97, 88},  {124, 98, 90},
                                  {125, 99, 101}, {126, 100, 101}, {127, 99, 100}, {128, 100, 100}};

// When the last refusal line was pushed (0: never).
DWORD g_dwSuitRefusal = 0;

void RequestAction(int kind) {
  SNextAction pose = NextActionAt(kind, g_pCharacter->m_nX, g_pCharacter->m_nY);
  g_pCharacter->SetPendingAction(pose);
}

void SendFace(WORD action) {
  if (g_pGameControl) g_pGameControl->SEND_Player_Face_Action(action, g_pCharacter->GetDir(), 0);
}

bool WearsSuitSet() {
  const int clothes = g_pCharacter->GetPattern(), head = g_pCharacter->GetLooks2(), weapon = g_pCharacter->GetWeapon();
  for (const SSuitSet& s : kSuitSets) {
    // Each clothes number is in the table once, so its row alone decides: 125 needs head 99 and
    // weapon 101.
    if (s.clothes == clothes) return s.head == head && s.weapon == weapon;
  }
  return false;
}

}  // namespace

void DoActionKey(int key) {
  if (!g_pCharacter || key < '0' || key > '9') return;
  switch (key) {
    case '0': {
      const char* face = g_pCharacter->GetInfoText(kInfoTextFace);
      if (face && (face[0] == 'y' || face[0] == 'z')) SendFace(22);
      else RequestAction(8);
      return;
    }
    case '1': case '2': case '3': case '4':
      SendFace(kFaceActions[key - '1']);
      return;
    case '5': {
      if (WearsSuitSet()) {
        RequestAction(13);
        return;
      }
      const DWORD now = GetTickCount();
      // The unsigned difference stays right when the tick count wraps.
      if (g_dwSuitRefusal && now - g_dwSuitRefusal <= kRefusalGapMs) return;
      // 0 stands for "never", so a tick count of exactly 0 is stored as 1.
      g_dwSuitRefusal = now ? now : 1;
      if (g_pGlobalData) {
        g_pGlobalData->m_TalkMgr.PushLineMsg(kSystemChatChannel, "您的套装不完整,不能执行该动作。", kRefusalColour);
      }
      return;
    }
    case '6': case '7': {
      const int body = g_pCharacter->GetFigure();
      // With other bodies keys '6' and '7' do nothing, without a chat line.
      if (body >= 46 && body <= 49) RequestAction(key == '6' ? 9 : 10);
      return;
    }
    default:
      RequestAction(key == '8' ? 16 : 17);
      return;
  }
}

void ResetActionKeys() { g_dwSuitRefusal = 0; }
