// The characters around the player (monsters, NPCs, other players) in step
// with the server: they appear, move, act, change their options and vanish;
// the shows the server starts on characters and house furniture; and the
// record of another player being viewed. A message about a character that
// is not in view creates none.
#include <algorithm>
#include <cstdlib>

#include "model/chat/ZerbOrvek.h"
#include "engine/core/Audio.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "model/house/HouseData.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/handlers/ActionCodes.h"
#include "net/handlers/MsgTable.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MagicCase.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"

namespace {

constexpr DWORD kMoveBlocked = 0x10000;  // state bit: the character does not walk
constexpr int kPlaceAtOnce = 9;          // move mode: placed without walking
constexpr int kGroupEntry = 12;          // {u32 id, u16 x, u16 y, 4 bytes}
constexpr int kOtherPlayerInfo = COPInfo::SIZE;
constexpr int kViewedEquip = 19;
constexpr int kViewedRidePets = 2;
constexpr int kThrownFlight = 580;       // the magic and case of a character thrown in
constexpr int kVanish = 20;              // the action kind of a character fading out
constexpr int kHearingDistance = 9;      // a monster closer than this is heard appearing
constexpr WORD kTurnInFade = 2000, kSizeFade = 3600;
constexpr DWORD kContinuous = 0x8000000, kEnding = SHOW_ENDING;

enum {
  SHOW_DEAD_PLAYER = 562,
  SHOW_SELF_HIT = 563,
  SHOW_TURNED = 581,
  SHOW_BOSS = 582,
  SHOW_THROWN_OUT = 584,
  SHOW_GLOW = 353,
  SHOW_SIZE_FADE = 389,
  SHOW_STAR = 502,
  SHOW_HOUSE_OBJECT = 454,
};

CMapArray* Index() { return g_pGlobalData ? &g_pGlobalData->m_MapArray : nullptr; }

CSimpleCharacter* FindOnMap(DWORD id) { return Index() ? Index()->FindCharacter(id) : nullptr; }

bool IsSelf(DWORD id) { return g_pCharacter && g_pCharacter->GetId() == id; }

CMagicShowControl* Shows() { return g_pCharacter ? &g_pCharacter->m_MagicShow : nullptr; }

magic_show_t* StartShow(WORD show, DWORD kind, DWORD owner, DWORD target) {
  return Shows() ? Shows()->CreateMagic(show, kind, owner, target) : nullptr;
}

// Dead: the death byte, or a player with the dead state bits.
bool IsDeadChar(const CSimpleCharacter& c) {
  return c.IsDead() == 1 || (c.GetKind() == KIND_PLAYER && c.HasState(STATE_DEAD));
}

// The height a show on the character rises by: the local player's or the character's.
int HeightOf(DWORD id) {
  if (IsSelf(id)) return g_pCharacter->m_nHeight;
  const CSimpleCharacter* c = FindOnMap(id);
  return c ? c->m_nHeight : 0;
}

// The hits of a list owned here until it is handed on; what is left is freed.
struct SHits {
  STargetData* pList = nullptr;
  ~SHits() { FreeTargetDataList(&pList); }
};

// Queues the action on the character, which takes its hits; a record the
// queue refuses keeps them, and they are freed.
void Queue(CSimpleCharacter& c, SNextAction& action) {
  if (!c.PushSNextAction(&action, false)) ClearNextActionTargets(&action);
}

SNextAction Walk(int x, int y, int magicField, DWORD objectId) {
  SNextAction walk = ServerWalk(x, y);
  walk.nMagicId = magicField;
  walk.dwSourceId = objectId;
  return walk;
}

// A kind-4 action of the magic value 3 is a character's way out of the view.
bool IsLeaving(const CSimpleCharacter& c) {
  if (c.m_CurAction.nKind == ACTION_WORK && c.m_CurAction.nSubKind == 3) return true;
  for (const SNextAction* a = c.m_Queue.pHead; a; a = a->pNext) {
    if (a->nKind == ACTION_WORK && a->nSubKind == 3) return true;
  }
  return false;
}

void QueueVanish(CSimpleCharacter& c) {
  SNextAction vanish;
  InitNextAction(&vanish);
  vanish.nKind = kVanish;
  vanish.nValue = 1;
  Queue(c, vanish);
}

// The thrown flight: the current action runs from `from` to (x, y) with magic
// 580, and the world view's case 580 carries the character.
void StartFlight(CSimpleCharacter& c, int fromX, int fromY, int x, int y) {
  SNextAction flight = NextActionAt(ACTION_WORK, x, y);
  flight.nMagicId = kThrownFlight;
  SetupAction(&c.m_CurAction, c.GetPattern(), c.GetLooks2(), &flight, c.GetKind(), 1, 0);
  c.m_CurAction.nStartX = fromX;
  c.m_CurAction.nStartY = fromY;
  if (!Shows()) return;
  if (IMagicCase* flightCase = Shows()->CreateMagicCase(c.GetId(), &c, kThrownFlight)) {
    flightCase->Start(&c, kThrownFlight, x, y, static_cast<DWORD>(y) << 16 | static_cast<DWORD>(x));
  }
}

// A new character in view: filed at (x, y) with its record (the index's key
// stays the message's id), then standing, or lying dead. Null when it is the
// local player, already in view, or the index refuses it.
CSimpleCharacter* Appear(DWORD id, int x, int y, const SMsg& msg) {
  if (IsSelf(id) || !Index() || Index()->FindCharacter(id)) return nullptr;
  CSimpleCharacter* c = Index()->AddCharacter(x, y, id, false);
  if (!c) return nullptr;
  ByteReader body = msg.Body();
  c->SetInfo(body.Span(body.Remaining()), msg.BodyLength());
  c->SetId(id);
  c->MoveTo(x, y);
  if (!IsDeadChar(*c)) {
    SetupAction(&c->m_CurAction, c->GetPattern(), c->GetLooks2(), nullptr, c->GetKind(), 1, 0);
    return c;
  }
  const bool deadState = c->GetKind() == KIND_PLAYER && c->HasState(STATE_DEAD);
  if (deadState) c->SetDead(1);
  SNextAction death;
  InitNextAction(&death);
  death.nKind = ACTION_DEATH;
  SetupAction(&c->m_CurAction, c->GetPattern(), c->GetLooks2(), &death, c->GetKind(), 1, 0);
  c->m_CurAction.nElapsed = std::max(c->m_CurAction.nDuration - 1, 0);  // lying on its last frame
  if (c->GetKind() == KIND_PLAYER && !deadState) StartShow(SHOW_DEAD_PLAYER, 0, id, id);
  return c;
}

// Ends what a leaving character shows: its state effects, its magic case,
// its texture layers and the map music it played.
void EndShows(CSimpleCharacter& c) {
  const DWORD id = c.GetId();
  if (Shows()) Shows()->EndStateEffects(id, c.GetStateBits());
  c.ClrMagicCase();
  c.ClrTexFront();
  c.ClrTexBack();
  if (g_pGameMap && g_pGameMap->m_dwMusicOwner == id) {
    g_pGameMap->m_dwMusicOwner = 0;
    g_pGameMap->PlayMapMusic(nullptr);
  }
}

// Fades the character out when `vanish` asks for it, else removes it.
void VanishOrRemove(CSimpleCharacter& c, bool vanish) {
  if (vanish) {
    QueueVanish(c);
  } else {
    Index()->DeleteCharacter(c.GetId());
  }
}

// After a character left: the player's pending action that named it is dropped.
void ForgetPendingAction(DWORD id) {
  if (g_pCharacter && g_pCharacter->GetPendingAction().dwSourceId == id) g_pCharacter->ClearPendingAction();
}

// The show timing of the long value shows; `first` also sets the limit.
void TimeShow(magic_show_t* show, int limit, int variant) { SetShowTiming(show, limit, limit, variant); }

void StartObjectShowOn(DWORD id, WORD show) {
  if (CDoodad* object = CHouseScene::FindDoodadById(id, false)) object->AddShow(show, 0, id, id);
}

}  // namespace

void CGameControl::MSG_Monster_Action(const SMsg& msg) {
  const DWORD id = static_cast<DWORD>(msg.head.recog);
  const int stage = msg.head.param1 & 0xFF;
  int code = msg.head.param1 >> 8;
  const int x = msg.head.param2, y = msg.head.param3;
  DWORD objectId = 0, magicId = 0;
  SHits hits;
  if (msg.nLength >= 20) {
    ByteReader body = msg.Body();
    objectId = body.U32();
    magicId = body.U32();
    code = RemapActionCode(code, magicId);
    const int rest = body.Remaining();
    if (rest > 0) BuildTargetList(&hits.pList, body.Span(rest), rest, id, code);
  }
  CSimpleCharacter* c = FindOnMap(id);
  SNextAction action;
  InitNextAction(&action);
  int magicLow = static_cast<int>(magicId & 0xFF);
  bool fill = false;
  switch (stage) {
    case 1:
      action.nKind = 3;
      fill = true;
      break;
    case 2: {
      if (code == 8) magicLow = 0;
      if (code == 36 || code == 63) {
        if (c && c->m_CurAction.nKind == ACTION_WALK) {
          SetActionTargets(&c->m_CurAction, &hits.pList);
        } else if (c && c->m_Queue.pHead) {
          SetNextActionTargets(c->m_Queue.pHead, &hits.pList);
        } else {
          ApplyTargetHits(&hits.pList);
        }
        return;
      }
      if (code == 100) return;
      if (code == 147 && g_pCharacter) {
        for (const STargetData* t = hits.pList; t; t = t->pNext) {
          if (!IsSelf(t->dwTargetId)) continue;
          const DWORD self = g_pCharacter->GetId();
          StartShow(SHOW_SELF_HIT, 0, self, self);
          break;
        }
      }
      // An action of nobody with a magic whose kind hits at once. The kind is
      // the description's word after its aura word.
      if (id == 0 && hits.pList && Shows()) {
        const magic_des_t* des = Shows()->GetMagicDes(static_cast<DWORD>(code));
        if (des && des->dwUnused != 0 && des->dwUnused != 6) ApplyTargetHits(&hits.pList);
      }
      action.nKind = code == 246 ? 3 : 4;
      fill = true;
      break;
    }
    case 3:
    case 4:
      if (c) {
        action.nKind = c->GetKind() != KIND_PLAYER ? 1 : stage == 4 ? 2 : 1;
        action.nX = x;
        action.nY = y;
        c->SetServerPos(static_cast<WORD>(x), static_cast<WORD>(y));
      }
      break;
    case 5:
      action.nKind = 17;
      action.nX = x;
      action.nY = y;
      break;
    case 6:
      action.nKind = 18;
      break;
    default:
      return;
  }
  if (fill) {
    action.nY = y;
    action.nSubKind = magicLow;
    action.nX = x;
    action.nValue = code;
    action.dwSourceId = objectId;
    action.nMagicId = static_cast<int>(magicId);
    SetNextActionTargets(&action, &hits.pList);
    if (code == 63) c = nullptr;
    static const int kPlayerMagicCodes[] = {34, 35, 36, 52, 63, 64, 65, 66, 67, 68};
    if (c && c->GetKind() == KIND_PLAYER && action.nKind == 3 &&
        std::find(std::begin(kPlayerMagicCodes), std::end(kPlayerMagicCodes), code) != std::end(kPlayerMagicCodes)) {
      action.nKind = 4;
    }
  }
  action.nFlags &= ~2;
  if (c) {
    Queue(*c, action);
  } else {
    ApplyTargetHits(&action.pTargets);
    ApplyTargetHits(&hits.pList);
  }
}

void CGameControl::MSG_Monster_Move(const SMsg& msg) {
  const DWORD id = static_cast<DWORD>(msg.head.recog);
  const int mode = msg.head.param1 >> 8;
  const int x = msg.head.param2, y = msg.head.param3;
  ByteReader body = msg.Body();
  const int length = msg.BodyLength();
  if (mode == kPlaceAtOnce) {
    if (MsgTooShort(msg, MsgHeader::kSize + 1)) return;
    const BYTE dir = body.U8();
    if (IsSelf(id)) {
      g_pCharacter->FlushActions(true);
      g_pCharacter->MoveTo(x, y);
      g_pCharacter->SetDir(dir);
    } else if (CSimpleCharacter* c = FindOnMap(id)) {
      c->FlushActions();
      c->SetServerPos(static_cast<WORD>(x), static_cast<WORD>(y));
      c->SetDir(dir);
    }
    return;
  }
  DWORD objectId = 0;
  if (length > 0) {
    ByteReader first = msg.Body();
    objectId = first.U32();
    // Each entry walks its character as well.
    MoveGroupAlongPath(body.Span(length), length / kGroupEntry, 0, 0);
  }
  SNextAction walk = Walk(x, y, mode, objectId);
  if (IsSelf(id)) {
    if (g_pCharacter->HasState(kMoveBlocked)) return;
    g_pCharacter->FlushActions(true);
    g_pCharacter->PushSNextAction(&walk, false);
  } else if (CSimpleCharacter* c = FindOnMap(id)) {
    if (c->HasState(kMoveBlocked)) return;
    c->SetServerPos(static_cast<WORD>(x), static_cast<WORD>(y));
    c->FlushActions();
    Queue(*c, walk);
  }
}

void CGameControl::MSG_Monster_SetOption(const SMsg& msg) {
  const DWORD id = static_cast<DWORD>(msg.head.recog);
  ByteReader body = msg.Body();
  const BYTE* list = body.Span(body.Remaining());
  const int length = msg.BodyLength();
  if (IsSelf(id)) {
    CCharacter& me = *g_pCharacter;
    const bool wasDead = me.HasState(STATE_DEAD);
    me.SetOption(list, length);
    if (wasDead && !me.HasState(STATE_DEAD) && me.m_bDead) me.SetDead(0);
    return;
  }
  CSimpleCharacter* c = FindOnMap(id);
  if (!c) return;
  const bool wasDead = IsDeadChar(*c);
  c->SetOption(list, length);
  // The index knows the character by the message's id.
  if (c->GetId() != id) c->SetId(id);
  if (c->GetKind() == KIND_PLAYER && wasDead && !c->HasState(STATE_DEAD) && c->IsDead()) c->SetDead(0);
}

void CGameControl::MSG_Monster_Appearance(const SMsg& msg) {
  const DWORD id = static_cast<DWORD>(msg.head.recog);
  const int x = msg.head.param1, y = msg.head.param2;
  CSimpleCharacter* c = Appear(id, x, y, msg);
  if (!c) return;
  if (c->GetKind() == KIND_PLAYER) {
    const char* map = g_pGameData ? g_pGameData->GetMapName() : "";
    CZerbOrvek::ZERB_someOneAppear(c->GetInfoText(0), map, map, x, y);
  }
  if (IsDeadChar(*c) || c->GetKind() != KIND_MONSTER || !g_pCharacter) return;
  const CCharacter& me = *g_pCharacter;
  if (TileDistance(me.m_nX, me.m_nY, x, y) < kHearingDistance) {
    AudioPlayWorldSound(c->GetFigure() * 7, x - me.m_nX, y - me.m_nY, TileDistance(me.m_nX, me.m_nY, x, y));
  }
}

void CGameControl::MSG_Monster_AppearEx(const SMsg& msg) {
  const DWORD id = static_cast<DWORD>(msg.head.recog);
  const int x = msg.head.param1, y = msg.head.param2;
  const int mode = msg.head.param3;
  CSimpleCharacter* c = Appear(id, x, y, msg);
  if (!c) return;
  if (mode == 1) {
    const int fromX = std::max(x - 8, 1), fromY = std::max(y - 8, 1);
    StartFlight(*c, fromX, fromY, x, y);
    Index()->AddCharacter(fromX, fromY, id, true);
    c->MoveTo(fromX, fromY);
  } else if (mode == 0) {
    StartShow(SHOW_TURNED, 0, id, id);
    const DWORD oldId = c->RecordU32(CHAR_TURNED_FROM);
    // A character never turns out of itself.
    CSimpleCharacter* old = oldId != id ? FindOnMap(oldId) : nullptr;
    if (!old) return;
    c->SetShowFade(old->GetScale(), c->GetScale(), static_cast<int>(GetTickCount()), kTurnInFade);
    Index()->DeleteCharacter(oldId);
  }
}

void CGameControl::MSG_Monster_Disappearance(const SMsg& msg) {
  const DWORD id = static_cast<DWORD>(msg.head.recog);
  CSimpleCharacter* c = FindOnMap(id);
  if (c) {
    if (CSelfHelper* helper = GetSelfHelper()) helper->CloseNpcWnd(&id);
    EndShows(*c);
    VanishOrRemove(*c, !IsDeadChar(*c) && IsLeaving(*c));
  }
  ForgetPendingAction(id);
}

void CGameControl::MSG_Monster_DisAppearEx(const SMsg& msg) {
  const DWORD id = static_cast<DWORD>(msg.head.recog);
  const int x = msg.head.param1, y = msg.head.param2;
  const int mode = msg.head.param3;
  CSimpleCharacter* c = FindOnMap(id);
  if (c) {
    if (CSelfHelper* helper = GetSelfHelper()) helper->CloseNpcWnd(&id);
    const bool vanish = (!IsDeadChar(*c) && IsLeaving(*c)) || mode != 0;
    EndShows(*c);
    // The flight's case starts after the old shows ended, or it would end with them.
    if (vanish && mode == 1) {
      StartFlight(*c, c->m_nX, c->m_nY, x, y);
      StartShow(SHOW_THROWN_OUT, 0, id, id);
    }
    VanishOrRemove(*c, vanish);
  }
  ForgetPendingAction(id);
}

void CGameControl::MSG_Char_Show(const SMsg& msg) {
  const DWORD id = static_cast<DWORD>(msg.head.recog);
  const WORD s = msg.head.param1;
  const WORD v = msg.head.param2;
  const bool withBody = msg.nLength >= MsgHeader::kSize + 10;
  switch (s) {
    case SHOW_GLOW:
      if (!withBody) break;
      if (magic_show_t* show = StartShow(SHOW_GLOW, 0, id, id)) {
        ByteReader body = msg.Body();
        SetShowValues(show, body.Span(10), 10);
        int variant = 0;
        if (IsSelf(id)) variant = g_pCharacter->m_byEffectKind == 0 ? 7 : g_pCharacter->m_byEffectKind == 1 ? 25 : 0;
        TimeShow(show, 300, variant);
      }
      return;
    case 374:
    case 375:
      SetNumberShow(StartShow(SHOW_STAR, 0, id, id), v, HeightOf(id));
      return;
    case 501:
    case 565:
      SetNumberShow(StartShow(s, 0, id, id), v, HeightOf(id));
      return;
    case SHOW_SIZE_FADE:
      if (CSimpleCharacter* c = FindOnMap(id)) {
        c->SetShowFade(static_cast<WORD>(c->GetScale() * 2), c->GetScale(), static_cast<int>(GetTickCount()),
                       kSizeFade);
      }
      StartShow(SHOW_SIZE_FADE, 0, id, id);
      return;
    case 391:
      StartObjectShowOn(id, SHOW_HOUSE_OBJECT);
      return;
    case 392:
    case 393:
      CHouseScene::ShowDoodadAppear(id, s - 392);
      return;
    case 394:
    case 395:
    case 396:
    case 398:
      if (magic_show_t* show = StartShow(SHOW_GLOW, 0, id, id)) {
        if (show->pRecord) {
          show->pRecord->wKindLow = s;
          show->pRecord->wValues[0] = v;
        }
        // The counting show lasts by its value: 32 ticks for every 50,000.
        TimeShow(show, s == 396 ? (v + 49999) / 50000 * 32 + 1 : 300, 0);
      }
      return;
    default:
      if (s >= 761 && s <= 768) {
        StartObjectShowOn(id, s);
        return;
      }
      break;
  }
  if (IsSelf(id) || FindOnMap(id)) {
    StartShow(s, 0, id, id);
  } else {
    StartObjectShowOn(id, s);
  }
}

void CGameControl::MSG_Char_Face_Action(const SMsg& msg) {
  CSimpleCharacter* c = FindOnMap(static_cast<DWORD>(msg.head.recog));
  if (!c) return;
  SNextAction action;
  InitNextAction(&action);
  action.nKind = msg.head.param3 >> 8;
  action.nSubKind = msg.head.param1;
  action.nValue = msg.head.param2;
  action.nVariant = msg.head.param3 & 0xFF;
  Queue(*c, action);
}

void CGameControl::MSG_Magic_Continue_Begin(const SMsg& msg) {
  const DWORD id = static_cast<DWORD>(msg.head.recog);
  const int kind = msg.head.param1;
  int number = 0;
  switch (kind) {
    case 11: number = 11; break;
    case 12: number = 513; break;
    case 13: number = 515; break;
    case 15: number = 365; break;
    default:
      if (kind >= 17 && kind <= 37) number = kind + 423;
      break;
  }
  if (!number || !Shows()) return;
  magic_show_t* show = Shows()->FindShowByMask(static_cast<WORD>(number), id, kContinuous, nullptr);
  if (!show || (show->pRecord->dwKind & kEnding)) show = StartShow(static_cast<WORD>(number), kContinuous, id, id);
  if (!show || !show->pRecord) return;
  magic_ref_count_t& record = *show->pRecord;
  record.wTargetX = record.wStartX = msg.head.param2;
  record.wTargetY = record.wStartY = msg.head.param3;
  record.dwKind &= ~kEnding;
}

void CGameControl::MSG_Magic_Continue_End(const SMsg& msg) {
  const DWORD id = static_cast<DWORD>(msg.head.recog);
  if (!Shows()) return;
  for (magic_show_t* show = Shows()->FindShowByOwner(id, nullptr); show; show = Shows()->FindShowByOwner(id, show)) {
    magic_ref_count_t& record = *show->pRecord;
    if (record.wTargetX == msg.head.param2 && record.wTargetY == msg.head.param3) {
      record.dwKind |= kEnding;
      return;
    }
  }
}

void CGameControl::MSG_Other_Player_Info(const SMsg& msg) {
  if (!g_pGlobalData) return;
  CGlobalData& global = *g_pGlobalData;
  ByteReader body = msg.Body();
  global.m_OPInfo.Clear();
  global.m_OPInfo.SetInfo(body.Span(kOtherPlayerInfo), kOtherPlayerInfo);
  for (tagGood& equip : global.m_OPEquip) equip.SetSerial(0);
  for (tagGood& pet : global.m_OPRidePets) pet.SetSerial(0);
  // Entries above the equipment slots fill the two further records in turn:
  // the third goes to the first again, the fourth to the second, and so on.
  int further = 0;
  while (body.Remaining() >= 1 + GOOD_IMAGE_SIZE) {
    const int slot = body.U8();
    const BYTE* image = body.Span(GOOD_IMAGE_SIZE);
    if (slot < kViewedEquip) {
      global.m_OPEquip[slot].SetData(image);
    } else {
      global.m_OPRidePets[further].SetData(image);
      further = (further + 1) % kViewedRidePets;
    }
  }
  PostWnd(AUTO_OTHER_PLAYER, AUTO_TYPE_OPEN, 0);
}

void CGameControl::MSG_Monster_BossExit(const SMsg& msg) {
  const DWORD id = static_cast<DWORD>(msg.head.recog);
  const int mode = msg.head.param1;
  BossExitState = {id, mode, msg.head.param2};
  // The boss windows by mode: the story's picture sets and the puppet's effect.
  constexpr int kPuppetTime = 3000;
  switch (mode) {
    case 1:
      PostWnd(WND_STORY, 0, 37);
      if (id) StartShow(SHOW_BOSS, 0, id, id);
      break;
    case 2:
      PostWnd(WND_PUPPET_EFFECT, 1, kPuppetTime);
      break;
    case 3:
      PostWnd(WND_PUPPET_EFFECT, 1, kPuppetTime);
      PostWnd(WND_PUPPET_EFFECT, 3, 1);
      break;
    case 4:
      PostWnd(WND_STORY, 0, 44);
      break;
    case 5:
      PostWnd(WND_STORY, 0, 49);
      break;
    default:
      break;
  }
}

void CGameControl::MSG_BabyHurt_Show(const SMsg& msg) {
  const WORD show = msg.head.param1;
  if (show != 501 && show != 565) return;
  ByteReader body = msg.Body();
  while (body.Remaining() >= 8) {
    const DWORD id = body.U32();
    const WORD value = body.U16();
    body.Skip(2);
    SetNumberShow(StartShow(show, 0, id, id), value, HeightOf(id));
  }
}

namespace {

const CGameControl::SMsgHandler kMonsterRows[] = {
    MSG_HANDLER(10, MSG_Monster_Appearance, MsgHeader::kSize),
    MSG_HANDLER(11, MSG_Monster_Move, MsgHeader::kSize),
    MSG_HANDLER(30, MSG_Monster_Disappearance, MsgHeader::kSize),
    MSG_HANDLER(417, MSG_Monster_Action, MsgHeader::kSize),
    MSG_HANDLER(433, MSG_Monster_SetOption, MsgHeader::kSize + 1),
    MSG_HANDLER(434, MSG_Char_Show, MsgHeader::kSize),
    MSG_HANDLER(689, MSG_Monster_SetOption, MsgHeader::kSize + 1),
    MSG_HANDLER(751, MSG_Other_Player_Info, MsgHeader::kSize + COPInfo::SIZE),
    MSG_HANDLER(804, MSG_Magic_Continue_Begin, MsgHeader::kSize),
    MSG_HANDLER(805, MSG_Magic_Continue_End, MsgHeader::kSize),
    MSG_HANDLER(808, MSG_Monster_AppearEx, MsgHeader::kSize),
    MSG_HANDLER(809, MSG_Monster_BossExit, MsgHeader::kSize),
    MSG_HANDLER(816, MSG_Monster_DisAppearEx, MsgHeader::kSize),
    MSG_HANDLER(916, MSG_BabyHurt_Show, MsgHeader::kSize + 8),
    MSG_HANDLER(3021, MSG_Char_Face_Action, MsgHeader::kSize),
};

}  // namespace

const CGameControl::SMsgTable kMonsterMsgs = {kMonsterRows, sizeof kMonsterRows / sizeof kMonsterRows[0]};
