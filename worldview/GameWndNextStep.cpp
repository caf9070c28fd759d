// The local player's next action once its step is over: taken from the
// server's queue, a forcing state, the pending own request or the idle timer,
// and carried out by kind (walk, run, move-to, attack or pick-up or treasure
// box, magic, struck, death, idle, face actions). Each sets up the current
// action, sends its request and sets the pause before the next step.
//
// The input record's words by use: the style is its sub-kind, the target its
// source id, the direction the magic-id word, the server's move sub-kind or
// the item its value, and the magic its variant.
#include <cstdlib>
#include <cstring>
#include <string>

#include "controls/AutoTip.h"
#include "engine/core/Direction.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "net/GameControl.h"
#include "model/pk/PKMgr.h"
#include "platform/win32/Clock.h"
#include "world/Action.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MagicCase.h"
#include "world/MapArray.h"
#include "worldview/GameWnd.h"

namespace {

constexpr int kServerFlag = 2, kDirectionFlag = 4;
constexpr DWORD kHaltStates = 0x8 | 0x20 | 0x1000 | 0x2000000, kServerOnlyState = 0x2000000;
constexpr DWORD kCastMoveGapMs = 600;  // own moves within this long of magic 36 or 63 are dropped
constexpr int kMoveTo = 20;
constexpr int kChargeMagic = 63;
constexpr WORD kDeathShow = 562;

// The attribute record's words the attack reads.
enum : int {
  kAttackSpeedByte = 12,
  kWeaponWord = 360,
  kStepLooksKindByte = 354,
  kFlagWord = 294,
};
constexpr BYTE kNoAttackLooks = 4;
constexpr DWORD kHintFlag = 0x100;
constexpr int kHintLevel = 12, kHintEvery = 6, kHintHelp = 47;

// Treasure boxes by their figure; the two named ones need a key from the bag.
struct STreasureKey {
  const char* pszBox;
  int nShape;
  const char* pszNoKey;
};
const STreasureKey kTreasureKeys[] = {
    {"赤金宝箱", 1815, "很抱歉，您包裹内没有开启宝箱所需要的“赤金钥匙”，无法开启。"},
    {"赤铜宝箱", 1774, "很抱歉，您包裹内没有开启宝箱所需要的“赤铜钥匙”，无法开启。"},
};
constexpr int kKeyStdMode = 268;
const char kPackFullTip[] = "很抱歉，您包裹空间不足，请腾出一个空位后再来开启宝箱，谢谢。";
constexpr DWORD kTipFrames = 150, kTipColour = 0xFF00FF00;

bool IsTreasureFigure(int figure) { return figure == 259 || figure == 277 || figure == 278; }

bool IsOwnMove(const SNextAction& r) {
  return !(r.nFlags & kServerFlag) && (r.nKind == ACTION_WALK || r.nKind == ACTION_RUN || r.nKind == kMoveTo);
}

void ShowBoxTip(const char* text) {
  std::string tip;
  CAutoTip::AppendStyle(tip, kTipFrames, 1, 0);
  CAutoTip::AppendLine(tip, text, kTipColour, 1, 1);
  g_AutoTip.AddTip(reinterpret_cast<const BYTE*>(tip.data()), static_cast<int>(tip.size()));
}

void SendOpenTreasure(DWORD id) {
  if (!g_pGameControl) return;
  MsgHeader header{};
  header.recog = static_cast<int32_t>(id);
  g_pGameControl->SEND_OPEN_TREASURE(header, nullptr, 0);
}

// The player's state mask: the set of its switched-on skills.
DWORD StateMask(const CCharacter& me) { return me.GetSkillSwitchMask(); }

}  // namespace

void CGameWnd::StandPlayer() {
  CCharacter& me = *g_pCharacter;
  SetupAction(&me.m_CurAction, me.GetPattern(), me.GetLooks2(), nullptr, KIND_PLAYER, 0, 0);
}

void CGameWnd::PlayerDoNextStep() {
  if (!g_pCharacter) return;
  // A magic that turns into a chase asks for the next step again: once.
  for (int pass = 0; pass < 2; pass++) {
    // MagicStep asks for a second pass after ChaseInstead, and TakeNextStep has zeroed both step
    // counters by then, so the chase can start in the same call. Two passes are the limit, so
    // casts that keep turning into chases cannot loop here.
    if (!TakeNextStep()) return;
  }
}

bool CGameWnd::TakeNextStep() {
  CCharacter& me = *g_pCharacter;
  if (m_nStepFrames < m_nStepLength) return false;
  const int source = me.GetNextStepSource();
  if (source == 0) return false;
  const DWORD state = me.GetStateBits();
  if ((state & kHaltStates) && !((state & kServerOnlyState) && source == 4)) return false;
  me.ClrMagicCase();
  SNextAction r;
  InitNextAction(&r);
  if (!me.PopSNextAction(&r)) return false;
  // Its destructor runs at whichever return below is taken, so the popped record's targets are
  // released on each path.
  struct SFreeTargets {
    SNextAction& r;
    ~SFreeTargets() { ClearNextActionTargets(&r); }
  } freeTargets{r};
  // The record is already out of the queue, so the move is dropped and not put off. With the magic
  // time at 1000, a move at 1500 is lost and one at 1600 goes ahead; the unsigned difference also
  // holds when the tick count wraps, and a magic time of 0 turns the test off.
  if (IsOwnMove(r) && me.m_dwMagicTime && GetTickCount() - me.m_dwMagicTime < kCastMoveGapMs) return false;
  // Branches that set no length of their own leave zero here, so the next action need not wait for
  // a pause.
  m_nStepFrames = 0;
  m_nStepLength = 0;
  const int x = me.m_nX, y = me.m_nY;
  const bool fromServer = (r.nFlags & kServerFlag) != 0;
  SCurAction& a = me.m_CurAction;
  switch (r.nKind) {
    case ACTION_WALK:
      if (fromServer) {
        ServerWalk(r, x, y);
      } else {
        PlayerMove(&r, x, y, 1, false);
      }
      a.nInfo[1] = me.GetDir();
      return false;
    case ACTION_RUN:
      if (!fromServer) PlayerMove(&r, x, y, GetMoveMode(), false);
      a.nInfo[1] = me.GetDir();
      return false;
    case kMoveTo:
      PlayerMove(&r, x, y, GetMoveMode(), false);
      return false;
    case ACTION_ATTACK:
      AttackStep(r, x, y);
      return false;
    case ACTION_WORK:
      return fromServer ? false : MagicStep(r, x, y);
    case ACTION_STRUCK:
      SetupAction(&a, me.GetPattern(), me.GetLooks2(), &r, KIND_PLAYER, 1, 0);
      m_nStepLength = a.nDuration;
      return false;
    case ACTION_DEATH:
      DeathStep(r);
      return false;
    case ACTION_IDLE:
      SetupAction(&a, me.GetPattern(), me.GetLooks2(), &r, KIND_PLAYER, 1, 0);
      a.nKind = 0;
      a.nSubKind = ACTION_IDLE;
      if (g_pGameControl) g_pGameControl->SEND_Player_Face_Action(ACTION_IDLE, me.GetDir(), 0);
      return false;
    case 9:
    case 10:
    case 13:
      SetupAction(&a, me.GetPattern(), me.GetLooks2(), &r, KIND_PLAYER, 1, 0);
      if (g_pGameControl) g_pGameControl->SEND_Player_Face_Action(static_cast<WORD>(r.nKind), me.GetDir(), 0);
      return false;
    case 21:
      return false;
    default:  // 8, 11, 12, 14, 15-19 and unknown kinds play locally
      SetupAction(&a, me.GetPattern(), me.GetLooks2(), &r, KIND_PLAYER, 1, 0);
      return false;
  }
}

// ---- walks the server queued -------------------------------------------------------------

void CGameWnd::ServerWalk(SNextAction& r, int x, int y) {
  CCharacter& me = *g_pCharacter;
  SCurAction& a = me.m_CurAction;
  const int gx = r.nX, gy = r.nY;
  if (g_pGameMap && g_pGameMap->IsBlocked(gx, gy)) {
    StandPlayer();
    return;
  }
  SetupAction(&a, me.GetPattern(), me.GetLooks2(), &r, KIND_PLAYER, 1, 0);
  const int sub = TakeMoveRecord(a, r, x, y);
  const int d = GetDir8(gx, gy, x, y) & 7;
  // Knock-backs (5 and unknown sub-kinds) slide the player facing away.
  const bool facing = sub == 3 || sub == 4 || sub == 7;
  // A knock-back turns the player against the movement: pushed in direction 2, the player faces 6.
  me.SetDir(static_cast<BYTE>(facing ? d : (d + 4) % 8));
  if (sub == 3 || sub == 4 || sub == 5 || sub == 7) {
    // The step time of the action table, doubled at 50 frames a second like
    // every frame count taken from it.
    const int frames = CalcStepTime(x, y, gx, gy) * SpeedFactor();
    a.nDuration = frames > 0 ? frames : 1;
  }
  if (sub == 7) {
    me.SetWaitingServer(0);
    me.SetSentAction(1);
    CSimpleCharacter* target =
        g_pGlobalData && r.dwSourceId ? g_pGlobalData->m_MapArray.FindCharacter(r.dwSourceId) : nullptr;
    if (target) {
      // The charge ends beside the target, on the player's side.
      const int bx = target->m_nX + (x > target->m_nX) - (x < target->m_nX);
      // The offset is one tile towards the player's side or none: a target at y 20 and a player at
      // y 17 give 19, equal rows give 20.
      const int by = target->m_nY + (y > target->m_nY) - (y < target->m_nY);
      me.MoveTo(bx, by);
      me.SetPixelOffset(0, 0);
      a.nStartX = bx;
      a.nStartY = by;
      a.nKind = ACTION_WORK;
      a.nInfo2[0] = kChargeMagic;
      a.nPixelX = gx;
      a.nPixelY = gy;
      if (IMagicCase* c = me.m_MagicShow.CreateMagicCase(me.GetId(), nullptr, kChargeMagic)) {
        me.SetMagicCase(c);
        // The last argument packs the tile with y in the high word: (100, 200) gives 200 * 65536 +
        // 100 = 13107300.
        c->Start(nullptr, kChargeMagic, gx, gy, static_cast<DWORD>(gy) << 16 | static_cast<WORD>(gx));
      }
    }
  }
  m_nStepLength = a.nDuration;
}

// ---- attacks, pick-ups and treasure boxes --------------------------------------------------

void CGameWnd::AttackStep(SNextAction& r, int x, int y) {
  // Works out the tile first, then does one thing: pick up, open a box, step closer or strike. The
  // id in t may name a character or a good, which decides the way.
  CCharacter& me = *g_pCharacter;
  SCurAction& a = me.m_CurAction;
  CMapArray* index = g_pGlobalData ? &g_pGlobalData->m_MapArray : nullptr;
  const DWORD t = r.dwSourceId;
  CSimpleCharacter* character = index && t ? index->FindCharacter(t) : nullptr;
  tagMapGood* good = nullptr;
  int gx = 0, gy = 0;
  if (r.nFlags & kDirectionFlag) {
    if (character) {
      gx = character->m_nX;
      gy = character->m_nY;
    } else {
      int dx = 0, dy = 0;
      GetDirStep(r.nMagicId & 7, dx, dy);
      gx = x + dx;
      gy = y + dy;
    }
  } else {
    if (!t) return;
    if (character && !character->IsDead()) {
      gx = character->m_nX;
      gy = character->m_nY;
    } else if (index && (good = index->FindGood(t)) != nullptr) {
      character = nullptr;
      gx = good->nX;
      gy = good->nY;
    } else {
      // DealStepEnd repeats an attack while this id is set, so clearing it ends the repeats once
      // the target is gone.
      me.m_LastOwnAction.dwSourceId = 0;
      return;
    }
  }
  // Close enough means the same tile or one of its eight neighbours, measured from the window's
  // centre tile. Wiping the last own action keeps DealStepEnd from asking for the same good again.
  if (good && std::abs(good->nX - m_nCentreX) <= 1 && std::abs(good->nY - m_nCentreY) <= 1) {
    StandPlayer();
    InitNextAction(&me.m_LastOwnAction);
    m_nStepLength = 0;
    if (g_pGameControl) g_pGameControl->SEND_Object_Pickup(good->nX, good->nY);
    return;
  }
  // Tested before the distance, so a box is opened from where the player stands.
  if (character && IsTreasureFigure(character->GetFigure())) {
    OpenTreasure(*character);
    return;
  }
  // Too far to strike: the record gets the target's present tile and becomes a step towards it.
  // DealStepEnd can queue the attack again once that step is over.
  if (std::abs(gx - x) > 1 || std::abs(gy - y) > 1) {
    r.nX = gx;
    r.nY = gy;
    PlayerMove(&r, x, y, GetMoveMode(), true);
    return;
  }
  if (me.InfoByte(kStepLooksKindByte) == kNoAttackLooks) return;
  SetupAction(&a, me.GetPattern(), me.GetLooks2(), &r, KIND_PLAYER, 1, me.InfoByte(kAttackSpeedByte));
  a.nFlags = r.nFlags;
  a.nInfo[0] = static_cast<int>(t);
  a.nPixelX = gx;
  a.nPixelY = gy;
  m_nStepLength = a.nDuration;
  const int d = gx == x && gy == y ? me.GetDir() : GetDir8(gx, gy, x, y) & 7;
  me.SetDir(static_cast<BYTE>(d));
  a.nInfo[1] = d;
  int style = r.nSubKind;
  int magic = r.nVariant;
  // Profession 0 outside the PK map types ignores the style and magic of the record: the style is
  // drawn from 0 to 2 and the magic comes from the switched-on skills, or is 0 when the weapon
  // word is 0. Skills 50, 62 and 60 then fix the style at 2, 1 and 0.
  if (me.GetProfession() == 0 && !CPKMgr::IsPKMapType(me.GetMapPKType())) {
    style = platform::Random() % 3;
    int s = me.InfoU16(kWeaponWord) ? me.m_MagicShow.GetStateSkill(StateMask(me)) : 0;
    if (s == 50) {
      style = 2;
    } else if (s == 62) {
      style = 1;
    } else if (s == 60) {
      // Skill 60 needs a character that is not in state 0x80000; otherwise the strike goes out
      // with no magic and the drawn style.
      const bool stall = character && (character->GetStateBits() & 0x80000);
      if (character && !stall) {
        style = 0;
      } else {
        s = 0;
      }
    }
    if (s) {
      const tagKnownSkill* known = me.m_MagicData.FindMagic(s, OWNER_PLAYER);
      // A cost equal to the mana left also drops the skill: with 10 left, a cost of 10 fails and 9
      // passes. The style chosen for the skill stays.
      if (known && known->GetManaCost() >= me.GetMp()) s = 0;
    }
    magic = s;
    a.nInfo2[0] = s;
    r.nVariant = s;
  }
  a.nSubKind = style;
  if (g_pGameControl) {
    g_pGameControl->SEND_Player_Attack(static_cast<BYTE>(d), static_cast<BYTE>(style), static_cast<int32_t>(t),
                                       static_cast<WORD>(magic));
  }
  if (magic == 50) {
    if (magic_show_t* show = me.m_MagicShow.CreateMagic(50, 0, me.GetId(), t)) {
      if (show->pRecord) {
        show->pRecord->wTargetX = static_cast<WORD>(gx);
        show->pRecord->wTargetY = static_cast<WORD>(gy);
      }
    }
    me.ClearSkillSwitch(static_cast<int>(me.m_MagicShow.GetDesSkillId(50)));
  }
  CountAttackHint();
}

void CGameWnd::CountAttackHint() {
  CCharacter& me = *g_pCharacter;
  if (me.GetProfession() != 1 || me.GetLevel() >= kHintLevel || !(me.InfoU32(kFlagWord) & kHintFlag)) return;
  // At 0 the hint is tried and the count goes to 6, dropping to 5 in the same call. It is back at
  // 0 after the sixth attack, so the seventh tries again. A hint that AddImportHelp refuses
  // restarts the count as well.
  if (m_nAttackHint == 0) {
    if (g_pGlobalData && g_pGlobalData->m_ImportHelp.AddImportHelp(kHintHelp, 1, 2)) PostWnd(WND_IMPORT_HELP, 2);
    m_nAttackHint = kHintEvery;
  }
  m_nAttackHint--;
}

void CGameWnd::OpenTreasure(CSimpleCharacter& box) {
  CCharacter& me = *g_pCharacter;
  const char* name = box.GetInfoText(0);
  for (const STreasureKey& key : kTreasureKeys) {
    // A box without a name matches no key and falls to the plain opening at the end. A box found
    // in the table is settled inside the loop, with the key asked for before the free space.
    if (!name || std::strcmp(name, key.pszBox) != 0) continue;
    StandPlayer();
    InitNextAction(&me.m_LastOwnAction);
    if (!me.m_SelfHelper.FindPackGoodByKind(kKeyStdMode, key.nShape)) {
      ShowBoxTip(key.pszNoKey);
    } else if (me.m_SelfHelper.IsPackFull()) {
      ShowBoxTip(kPackFullTip);
    } else {
      SendOpenTreasure(box.GetId());
    }
    return;
  }
  if (m_ClickRequest.bOn) return;
  StandPlayer();
  InitNextAction(&me.m_LastOwnAction);
  SendOpenTreasure(box.GetId());
}

// ---- magic -----------------------------------------------------------------------------------

bool CGameWnd::MagicStep(SNextAction& r, int x, int y) {
  CCharacter& me = *g_pCharacter;
  SCurAction& a = me.m_CurAction;
  CMapArray* index = g_pGlobalData ? &g_pGlobalData->m_MapArray : nullptr;
  int m = r.nVariant;
  DWORD t = r.dwSourceId;
  int gx = r.nX, gy = r.nY;
  if (m == kChargeMagic) {
    DWORD aim = m_Chase.dwTarget;
    if (!aim && RootWindow()) aim = RootFrame()->m_dwHoverId;
    CSimpleCharacter* c = index && aim ? index->FindCharacter(aim) : nullptr;
    const int dx = c ? std::abs(c->m_nX - x) : 0, dy = c ? std::abs(c->m_nY - y) : 0;
    // The charge runs along the eight directions only: offsets of 3 and 0 or 3 and 3 will do, 3
    // and 2 will not. Without a target or a straight line it becomes a chase, and the true result
    // makes PlayerDoNextStep look for the next action at once.
    if (!c || !(dx == 0 || dy == 0 || dx == dy)) {
      ChaseInstead(aim);
      return true;
    }
    t = aim;
    gx = c->m_nX;
    gy = c->m_nY;
  }
  CSimpleCharacter* target = index && t ? index->FindCharacter(t) : nullptr;
  // These magics land on the tile the player faces, whatever the record says. For others the
  // player turns to the goal, unless it is the player's own tile, which gives no direction.
  if (CMagicShowControl::IsFrontTileMagic(m)) {
    int dx = 0, dy = 0;
    GetDirStep(me.GetDir() & 7, dx, dy);
    gx = x + dx;
    gy = y + dy;
  } else if (gx != x || gy != y) {
    me.SetDir(static_cast<BYTE>(GetDir8(gx, gy, x, y) & 7));
  }
  const SMagicRecord* record = me.m_MagicData.GetMagic(m);
  const bool checked = record && (record->dwFlags & 0x2);
  const DWORD now = GetTickCount();
  // Records without flag 0x2 skip these tests. The two calls have opposite senses: CheckCastTarget
  // must give true and CheckRange false for the cast to go on. A refusal sends nothing and leaves
  // no pause.
  if (checked) {
    if (!me.m_MagicData.CheckCastTarget(m, record, now, t, target)) return false;
    if (target && me.m_MagicData.CheckRange(m, record, now, x, y, target->m_nX, target->m_nY)) return false;
  }
  const bool slow = IsSlowAction(m);
  if (slow) r.nSubKind = 1;
  if (m == 37) {
    if (g_pGameControl) g_pGameControl->SEND_Player_Quest_Magic(37, 1, 0);
  } else {
    if (!IsMagicCaseSkill(m)) {
      // 104 and 105 borrow the show of 101, while the server must still get their own number;
      // hence m is changed to 101 after the messages. From then on they also count as magic case
      // skills, so a case is created for them below.
      const WORD show = static_cast<WORD>(m == 104 || m == 105 ? 101 : m);
      if (magic_show_t* s = me.m_MagicShow.CreateMagic(show, SHOW_OWN_CAST, me.GetId(), t)) {
        if (s->pRecord) {
          s->pRecord->dwTarget = t;
          s->pRecord->wTargetX = static_cast<WORD>(gx);
          s->pRecord->wTargetY = static_cast<WORD>(gy);
        }
      }
    }
    if (g_pGameControl) {
      if (r.nValue) {
        g_pGameControl->SEND_Player_Attack_Item(static_cast<DWORD>(r.nValue), static_cast<int32_t>(t), gx, gy,
                                                static_cast<WORD>(m));
      } else {
        g_pGameControl->SEND_Player_Attack_Magic(static_cast<int32_t>(t), gx, gy, static_cast<WORD>(m));
      }
    }
  }
  if (m == 104 || m == 105) m = 101;
  me.m_MagicShow.SelectMagic(static_cast<DWORD>(m));
  // Both have already been sent at this point; the chase takes the place of a casting action, so
  // no step length is set.
  if (m == 36 || m == kChargeMagic) {
    ChaseInstead(m_Chase.dwTarget);
    return true;
  }
  SetupAction(&a, me.GetPattern(), me.GetLooks2(), &r, KIND_PLAYER, 1, 0);
  a.nInfo2[0] = m;
  a.nStartX = x;
  a.nStartY = y;
  a.nPixelX = gx;
  a.nPixelY = gy;
  a.nFlags = r.nFlags;
  a.nInfo[0] = static_cast<int>(t);
  a.nSubKind = r.nSubKind;
  a.nInfo[1] = me.GetDir();
  m_nStepLength = a.nDuration;
  if (IsMagicCaseSkill(m)) {
    if (IMagicCase* c = me.m_MagicShow.CreateMagicCase(me.GetId(), nullptr, m)) {
      me.SetMagicCase(c);
      c->Start(nullptr, m, gx, gy, static_cast<DWORD>(gy) << 16 | static_cast<WORD>(gx));
    }
    m_nStepLength = a.nDuration;
  } else if (slow) {
    a.nDuration = a.nDuration * 9 / 2;
    a.nSubKind = 1;
  } else if (m == 34) {
    a.nDuration = 36 * SpeedFactor();
  }
  const bool flagged = checked;
  if (me.GetProfession() == 0 && m == 64 && flagged) me.m_MagicShow.CreateMagic(382, 0, me.GetId(), me.GetId());
  if (me.GetProfession() == 1 && (m == 70 || m == 71 || m == 72) && flagged) {
    me.m_MagicShow.CreateMagic(381, 0, me.GetId(), me.GetId());
  }
  return false;
}

void CGameWnd::ChaseInstead(DWORD target) {
  CCharacter& me = *g_pCharacter;
  m_Chase.bOn = m_Chase.bStarted = 1;
  // A request already waiting wins over the chase. The attack carries no tile, since AttackStep
  // looks the target up by its id; with target 0 the flags are set and nothing is queued.
  if (me.GetPendingAction().nKind == 0 && target) {
    SNextAction attack = NextActionAt(ACTION_ATTACK, 0, 0);
    attack.dwSourceId = target;
    me.SetPendingAction(attack);
  }
}

// ---- death -----------------------------------------------------------------------------------

void CGameWnd::DeathStep(SNextAction& r) {
  CCharacter& me = *g_pCharacter;
  // With variant 1 or the dead state set, queued actions are flushed, and the death show, the
  // window messages and the clearing of state bits are left out.
  const bool dying = r.nVariant == 1 || (me.GetStateBits() & STATE_DEAD);
  if (dying) {
    me.FlushActions(true);
  } else {
    if (g_pGlobalData) g_pGlobalData->m_AutoPick.SetAutoFlagOn(0, false);
    me.m_MagicShow.CreateMagic(kDeathShow, 0, me.GetId(), me.GetId());
    // Clears the low 16 state bits and keeps the high ones: 0x00081004 becomes 0x00080000.
    me.SetStateBits(me.GetStateBits() & ~0xFFFFu);
    PostWnd(WND_SYSTEM, 2);
    PostWnd(WND_SYSTEM_SUB, 2);
  }
  SetupAction(&me.m_CurAction, me.GetPattern(), me.GetLooks2(), &r, KIND_PLAYER, 1, 0);
  if (dying) me.m_CurAction.nInfo2[0] = 1;
}
