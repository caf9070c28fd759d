// CGameWnd: the mouse in the world. A left press on the ground walks there
// with the click marker, on a monster attacks it, on an NPC talks to it; with
// Shift it follows a player or pet or attacks toward the pointer; a release
// drops the item the mouse carries; a double click on empty ground toggles
// the auto-run. Holding the button keeps walking toward the pointer: the
// frame's stepping reads the held button. A right press near the standing
// player turns it (a right drag at most every 500 ms), farther away runs.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/chat/TeamMember.h"
#include "platform/win32/Clock.h"
#include "data/Good.h"
#include "engine/core/ConfigData.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "model/help/NewBieGuide.h"
#include "model/house/HouseData.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "model/pk/PKMgr.h"
#include "world/Action.h"
#include "world/AutoFight.h"
#include "world/AutoSendMail.h"
#include "world/Character.h"
#include "world/MagicDataMgr.h"
#include "world/MagicShow.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "worldview/GameWnd.h"

namespace {

// Monsters below this type, and type 183, are not attacked by a click.
constexpr int kFirstAttackableType = 103, kUnclickableMonster = 183, kPKUnchasedMonster = 182;
// With this show flag the player cannot click monsters of kEscortMonster.
constexpr DWORD kEscortShowFlag = 0x200000;
constexpr int kEscortMonster = 184;
const char kEscortCartName[] = "镖车";
// The attack's target given by a direction.
constexpr int kInputDirectionFlag = 4;
// NPC types that are notice boards; appearance byte 7 of a house door.
constexpr int kBoardFirst = 101, kBoardLast = 102;
constexpr BYTE kHouseDoorByte = 2;
constexpr DWORD kPetAnswerState = 0x80000, kPetOtherState = 0x200000;
// The pet requests of a click: the own pet's action 7, another player's pet's
// sale list (251) or its other query (253).
constexpr int kPetOwnMode = 1, kPetOwnAction = 7, kPetOtherMode = 4, kPetOtherSale = 251, kPetOtherQuery = 253;
// The click marker and its placement within the tile.
constexpr WORD kMouseWaveShow = 561;
constexpr int kWaveBaseX = 128, kWaveBaseY = 150;
// The furniture that asks before it is dropped, and its wear word.
constexpr int kFurnitureMode = 209, kFurnitureWearOffset = 50, kFurnitureNewWear = 100;
constexpr int kGroundPack = 254, kShelfPack = 18;
constexpr int kHoldItem = 1, kInputHoldMoney = 2;
constexpr DWORD kHouseDoodadHover = static_cast<DWORD>(-12);  // the hover id of a house doodad
constexpr DWORD kMaskedMark = 8;  // the mark bits of a masked character, as the figures read them
// Right button: the spin state and its timed show; the turn's reach and throttle.
constexpr DWORD kSpinningState = 0x1000, kNoMouseState = 0x8;
constexpr WORD kSpinShow = 514;
constexpr int kTurnReachX = 1, kTurnReachY = 2;
constexpr DWORD kTurnGapMs = 500;
constexpr int kRunCursor = 2, kRunToTile = 2;
constexpr int kAccelMenuLook = 6;
constexpr UINT kNameToChatCode = 1284, kOpenChatInputCode = 2055, kNameListCode = 820;
constexpr int kTalkOwnerSize = 32;

bool GuideRuns() { return g_NewBieGuide.GetCurStep() || g_HouseGuide.GetCurStep(); }

void ClearFollowRecord(CGameWnd::SFollowRecord& record) { record = CGameWnd::SFollowRecord{}; }

void SetFollowRecord(CGameWnd::SFollowRecord& record, CSimpleCharacter& c) {
  record.bFound = 0;
  record.bOn = record.bStarted = 1;
  record.dwTarget = c.GetId();
  record.pTarget = &c;
  std::snprintf(record.szName, sizeof(record.szName), "%s", c.GetShowName());
}

// On a PK map a click chases a living fighter that is hostile, a player of
// another team who is not masked, or a monster that may be attacked (not the
// escort carts 182 and 183); anything else is a plain click.
bool IsChasedOnPKMap(const CSimpleCharacter& c) {
  if (c.IsDead() || !IsCombatKind(c.GetKind())) return false;
  if (c.GetHostility()) return true;
  if (c.GetKind() == KIND_PLAYER) return FindTeamMember(c.GetInfoText(0)) < 0 && !c.HasMark(kMaskedMark);
  const int type = c.GetFigure();
  return type >= kFirstAttackableType && type != kPKUnchasedMonster && type != kUnclickableMonster;
}

CSimpleCharacter* FindCharacterOf(DWORD id) {
  return g_pGlobalData && id ? g_pGlobalData->m_MapArray.FindCharacter(id) : nullptr;
}

}  // namespace

bool CGameWnd::OnLeftButtonDown(int x, int y) {
  GUARD("CGameWnd::OnLeftButtonDown");
  // The point of the press, not of the last frame drawn: a press that comes
  // with the move in one frame walks to where it fell.
  SetMouse(x, y);
  m_dwButtonDownTime = GetTickCount();
  if (m_pNpcRoute) ArriveNpcRoute();
  if (!g_pCharacter || g_pCharacter->m_dwMoveLock) return false;
  if (CHouseScene::OnLeftButtonDown(x, y)) return true;
  CCharacter& me = *g_pCharacter;
  if (g_NewBieGuide.GetCurStep()) {
    m_bLeftHeld = m_bRightHeld = 0;
    m_bLeftReleased = m_bAutoRun = 0;
    return true;
  }
  // The open name list takes the click for the object under the mouse.
  if (RootWindow() && RootWindow()->NameListQWnd()) {
    PostWnd(kNameListCode, static_cast<intptr_t>(RootFrame()->m_dwHoverId), 0);
    return true;
  }
  if (me.m_nHoldMode != 0 || CMagicDataMgr::GetCastSkill() != 0) return true;
  m_bAutoRun = 0;
  m_Follow.bStarted = 0;
  m_Chase.bStarted = 0;
  const DWORD hover = RootFrame() ? RootFrame()->m_dwHoverId : 0;
  CSimpleCharacter* hovered = FindCharacterOf(hover);
  if ((me.GetShowFlags() & kEscortShowFlag) && hovered && hovered->GetKind() == KIND_MONSTER &&
      hovered->GetFigure() == kEscortMonster) {
    return true;
  }
  const bool shift = g_pInput && g_pInput->IsShiftDown();
  if (shift && !(me.GetShowFlags() & kEscortShowFlag)) {
    if (!hovered) {
      ClearFollowRecord(m_Follow);
      ClearFollowRecord(m_Chase);
      GoToMouseTile(1);
    } else if (hovered->HasMark(kMaskedMark)) {
    } else if (StartFollow(hovered)) {
      ClearFollowRecord(m_Chase);
    } else {
      ClearFollowRecord(m_Follow);
      SNextAction attack = NextActionAt(ACTION_ATTACK, 0, 0);
      attack.nFlags = kInputDirectionFlag;
      attack.dwSourceId = hover;
      attack.nMagicId = GetMouseDir(x, y);
      me.SetPendingAction(attack);
      me.m_dwSelTarget = hover;
    }
  } else if (g_pInput && g_pInput->IsCtrlDown() && !g_pInput->IsAltDown()) {
    if (hover == 0) {
      me.m_dwSelTarget = 0;
      GoToMouseTile(1);
      CreateMouseWave();
    } else if (hovered && !hovered->HasMark(kMaskedMark)) {
      ChooseTalkTarget(*hovered);
    }
  } else if (hover == 0 || hover == me.GetId()) {
    me.m_dwSelTarget = 0;
    GoToMouseTile(1);
    CreateMouseWave();
  } else if (hover == kHouseDoodadHover) {
    if (CHouseScene::PickMenuDoodad(RootFrame()->m_pHoverObject)) {
      GoToMouseTile(1);
      CreateMouseWave();
    }
  } else if (CPKMgr::IsPKMapType(me.GetMapPKType())) {
    if (hovered && IsChasedOnPKMap(*hovered)) {
      SetFollowRecord(m_Chase, *hovered);
      me.m_dwSelTarget = hover;
    } else {
      ClickObject(hover, 0);
    }
  } else {
    ClearFollowRecord(m_Chase);
    ClickObject(hover, 0);
  }
  if (g_HouseGuide.GetCurStep()) {
    m_bLeftHeld = m_bRightHeld = 0;
    m_bLeftReleased = m_bAutoRun = 0;
    return true;
  }
  CCtrlWindow::OnLeftButtonDown(x, y);
  return true;
}

// Ctrl+click: the private chat goes to the character. A pet's talk target is
// its owner, the text in its show name after the first "(" without the last
// byte, cut to the 32-byte buffer without splitting a character.
void CGameWnd::ChooseTalkTarget(CSimpleCharacter& c) {
  const char* name = c.GetShowName();
  char owner[kTalkOwnerSize] = {};
  const char* target = name;
  if (c.GetKind() == KIND_PET) {
    const char* open = name ? std::strchr(name, '(') : nullptr;
    const size_t after = open ? std::strlen(open + 1) : 0;
    target = nullptr;
    if (after > 0) {
      std::string text(open + 1, after - 1);
      BoundedGbkCopy(owner, sizeof(owner), text.c_str());
      target = owner;
    }
  } else if (c.GetKind() == KIND_NPC && m_bOnlyNpc) {
    target = nullptr;
  }
  if (target && g_pGlobalData) g_pGlobalData->m_TalkMgr.SetTalkTarget(target);
  PostWnd(kOpenChatInputCode, 0, 0);
}

bool CGameWnd::ClickObject(DWORD id, int menu) {
  GUARD("CGameWnd::ClickObject");
  if (!g_pCharacter || !g_pGlobalData) return false;
  CCharacter& me = *g_pCharacter;
  CSimpleCharacter* c = FindCharacterOf(id);
  if (!c) {
    if (!g_pGlobalData->m_MapArray.FindGood(id)) return false;
    SNextAction pick = NextActionAt(ACTION_ATTACK, 0, 0);
    pick.dwSourceId = id;
    me.SetPendingAction(pick);
    return true;
  }
  me.m_dwSelTarget = id;
  switch (c->GetKind()) {
    case KIND_MONSTER:
      if (c->IsDead() || c->GetFigure() < kFirstAttackableType || c->GetFigure() == kUnclickableMonster) {
        GoToMouseTile(1);
        me.m_dwSelTarget = 0;
      } else {
        SNextAction attack = NextActionAt(ACTION_ATTACK, 0, 0);
        attack.dwSourceId = id;
        me.SetPendingAction(attack);
      }
      break;
    case KIND_NPC: {
      if (!g_pGameControl || g_AutoSendMail.IsActive()) break;
      const int type = c->GetFigure();
      if (type >= kBoardFirst && type <= kBoardLast) {
        g_pGameControl->SEND_Query_BBS(static_cast<int32_t>(id), menu == 1 ? 3 : 0);
      } else if (static_cast<BYTE>(static_cast<WORD>(c->RecordU16(CHAR_WEAPON)) >> 8) == kHouseDoorByte) {
        if (menu == 1) {
          const BYTE body[4] = {static_cast<BYTE>(id), static_cast<BYTE>(id >> 8), static_cast<BYTE>(id >> 16),
                                static_cast<BYTE>(id >> 24)};
          g_pGameControl->SEND_HouseOper(0, body, sizeof(body));
        } else {
          // A single click asks for the house's entry window on the next frame.
          CHomeDetailMgr::EntranceId() = id;
          CSelfHelper::PushFrameMsg(AUTO_HOME_ENTRY, 1, 0, nullptr);
        }
      } else {
        g_pGameControl->SEND_Exchange_Goin(static_cast<int32_t>(id));
        me.m_dwSelTarget = 0;
      }
      break;
    }
    case KIND_PET: {
      // A pet request clears the pending-query byte, so that the server's
      // answer opens its window.
      const DWORD state = c->GetStateBits();
      const bool own = id != 0 && id == me.m_SelfHelper.CurPetId();
      if ((state & kPetAnswerState) && g_pGameControl) {
        g_pGameControl->SEND_PetSkill(static_cast<int32_t>(id), own ? kPetOwnMode : kPetOtherMode,
                                      own ? kPetOwnAction : kPetOtherSale, 0, 0);
        me.m_bViewFlag = 0;
      } else if (!own && (state & kPetOtherState) && g_pGameControl) {
        g_pGameControl->SEND_PetSkill(static_cast<int32_t>(id), kPetOtherMode, kPetOtherQuery, 0, 0);
      } else {
        GoToMouseTile(1);
      }
      break;
    }
    default:
      GoToMouseTile(1);
      break;
  }
  return true;
}

bool CGameWnd::OnLeftButtonUp(int x, int y) {
  GUARD("CGameWnd::OnLeftButtonUp");
  g_nCursorKind = 1;
  if (CHouseScene::OnLeftButtonUp(x, y)) {
    m_bLeftHeld = m_bRightHeld = 0;
    m_bLeftReleased = m_bAutoRun = 0;
    return true;
  }
  if (g_NewBieGuide.GetCurStep()) return true;
  if (g_pCharacter && g_pCharacter->m_nHoldMode != 0) {
    CCharacter& me = *g_pCharacter;
    if (me.m_SelfHelper.CheckSubmit()) return true;
    if (me.m_nHoldMode == kInputHoldMoney) {
      me.m_SelfHelper.MoveGold(0);
      return true;
    }
    if (me.m_nHoldMode == kHoldItem) {
      tagGood& item = me.m_HandItem;
      const bool alert = g_pGameData && g_pGameData->m_Config.m_bDropGoodAlert;
      if (me.m_nHoldPack == kShelfPack) {
      } else if (alert) {
        CMsgBoxMgr::PopCheckedBox("你确定要丢弃该物品吗？", 1578, 1, 0, "不再提示", 1578, 0, 0);
      } else if (item.GetStdMode() == kFurnitureMode && item.GetWord(kFurnitureWearOffset) <= kFurnitureNewWear) {
        CMsgBoxMgr::PopSimpleComfirm("你确定要丢弃家具吗？丢弃后该家具将成为二手家具，该家具所产生的功能效果将减少", 1577,
                                     0, 0, 0, 4, 5);
      } else {
        char name[64] = {};
        item.GetName(name, sizeof(name));
        CAutoFight::AddPickFail(item.GetSerial(), 0, 0, name);
        if (g_pGameControl) g_pGameControl->SEND_Good_Operate(&item, me.m_nHoldPack, me.m_nHoldSlot, kGroundPack, 0);
      }
      return true;
    }
  }
  if (g_HouseGuide.GetCurStep()) return true;
  m_bLeftReleased = 1;
  CCtrlWindow::OnLeftButtonUp(x, y);
  return true;
}

bool CGameWnd::OnLeftButtonDClick(int, int) {
  GUARD("CGameWnd::OnLeftButtonDClick");
  if (GuideRuns() || !g_pInput) return true;
  const DWORD hover = RootFrame() ? RootFrame()->m_dwHoverId : 0;
  // Escorting, a double click on a cart is swallowed: it would attack it.
  if (g_pCharacter && (g_pCharacter->GetShowFlags() & kEscortShowFlag)) {
    const CSimpleCharacter* hovered = FindCharacterOf(hover);
    if (hovered && strstr(hovered->GetInfoText(0), kEscortCartName)) return true;
  }
  if (g_pInput->IsCtrlDown() || g_pInput->IsAltDown() || g_pInput->IsShiftDown()) return true;
  if (hover != 0) {
    ClickObject(hover, 1);
  } else {
    m_bAutoRunSaved = !m_bAutoRunSaved;
    m_bAutoRun = m_bAutoRunSaved;
  }
  return true;
}

int CGameWnd::CreateMouseWave() {
  GUARD("CGameWnd::CreateMouseWave");
  if (!g_pCharacter) return 1;
  CCharacter& me = *g_pCharacter;
  int tx = 0, ty = 0;
  GetMouseTile(tx, ty);
  const DWORD id = me.GetId();
  if (magic_show_t* old = me.m_MagicShow.FindShow(kMouseWaveShow, id, id, nullptr); old && old->pRecord) {
    old->pRecord->dwKind |= SHOW_ENDED;
  }
  magic_show_t* wave = CreateMagic(kMouseWaveShow, 0, id, id);
  if (wave && wave->pRecord) {
    wave->pRecord->wTargetX = static_cast<WORD>(tx);
    wave->pRecord->wTargetY = static_cast<WORD>(ty);
    // C remainders keep the sign of the dividend.
    wave->fOffsetX = static_cast<float>((m_nMouseX + me.m_nPixelX) % 64 + kWaveBaseX);
    wave->fOffsetY = static_cast<float>((m_nMouseY + me.m_nPixelY) % 32 + kWaveBaseY);
  }
  return 1;
}

bool CGameWnd::StartFollow(CSimpleCharacter* c) {
  GUARD("CGameWnd::StartFollow");
  if (!c || (c->GetKind() != KIND_PLAYER && c->GetKind() != KIND_PET)) return false;
  SetFollowRecord(m_Follow, *c);
  return true;
}

// True when the tile under the mouse lies within the turn's reach of the
// standing player.
static bool TurnsInPlace(const CGameWnd& view) {
  const CCharacter& me = *g_pCharacter;
  int tx = 0, ty = 0;
  view.GetMouseTile(tx, ty);
  return std::abs(tx - me.m_nX) <= kTurnReachX && std::abs(ty - me.m_nY) <= kTurnReachY && me.m_CurAction.nKind == 0;
}

// Turns the player to the direction (8: the player's own point) unless it
// faces it already; true when it turned.
static bool TurnToward(int dir) {
  if (dir == 8 || dir == g_pCharacter->GetDir()) return false;
  if (g_pGameControl) g_pGameControl->SEND_Player_Turn(dir);
  g_pCharacter->SetDir(static_cast<BYTE>(dir));
  return true;
}

bool CGameWnd::OnRightButtonDown(int x, int y) {
  GUARD("CGameWnd::OnRightButtonDown");
  SetMouse(x, y);
  m_dwButtonDownTime = GetTickCount();
  m_bAutoRun = 0;
  if (m_pNpcRoute) ArriveNpcRoute();
  if (!g_pCharacter || g_pCharacter->m_dwMoveLock) return false;
  CCharacter& me = *g_pCharacter;
  if (CHouseScene::IsHoldingDoodad()) return CCtrlWindow::OnRightButtonDown(x, y);
  if (GuideRuns()) return true;
  const DWORD id = me.GetId();
  if (me.GetStateBits() & kSpinningState) {
    magic_show_t* spin = me.m_MagicShow.FindShow(kSpinShow, id, id, nullptr);
    if (spin && spin->pRecord && spin->pRecord->wTimed && g_pGameControl) g_pGameControl->SEND_Player_Quest_Magic(14, 0, 0);
    return true;
  }
  m_Follow.bStarted = 0;
  const DWORD hover = RootFrame() ? RootFrame()->m_dwHoverId : 0;
  if (hover != 0 && g_pInput) {
    if (g_pInput->IsAltDown()) {
      PostWnd(kNameToChatCode, static_cast<intptr_t>(hover), 0);
      return true;
    }
    if (g_pInput->IsCtrlDown()) return OnRClickChar();
    if (g_pInput->IsShiftDown() && !CPKMgr::IsArenaMapType(me.GetMapPKType())) {
      me.m_SelfHelper.ExecuteAccelMenu(hover, kAccelMenuLook);
      return true;
    }
  }
  if (me.m_CurAction.nKind == ACTION_WORK && IsSlowAction(me.m_CurAction.nInfo2[0])) return true;
  m_Chase.bStarted = 0;
  if (TurnsInPlace(*this)) {
    TurnToward(GetMouseDir(x, y));
  } else {
    if (g_nCursorKind < kRunCursor) g_nCursorKind = kRunCursor;
    GoToMouseTile(kRunToTile);
  }
  CreateMouseWave();
  return CCtrlWindow::OnRightButtonDown(x, y);
}

bool CGameWnd::OnRightButtonUp(int x, int y) {
  GUARD("CGameWnd::OnRightButtonUp");
  g_nCursorKind = 1;
  if (CHouseScene::OnRightButtonUp(x, y)) {
    m_bRightHeld = 0;
    m_bAutoRun = 0;
    return true;
  }
  if (GuideRuns()) return true;
  if (g_pInput && g_pInput->IsCtrlDown()) OnRClickChar();
  return CCtrlWindow::OnRightButtonUp(x, y);
}

bool CGameWnd::OnRightButtonDClick(int, int) {
  GUARD("CGameWnd::OnRightButtonDClick");
  const DWORD hover = RootFrame() ? RootFrame()->m_dwHoverId : 0;
  const bool modifier = g_pInput && (g_pInput->IsAltDown() || g_pInput->IsShiftDown() || g_pInput->IsCtrlDown());
  if (!GuideRuns() && !modifier && (hover == 0 || hover == static_cast<DWORD>(-1))) {
    m_bAutoRunSaved = !m_bAutoRunSaved;
    m_bAutoRun = m_bAutoRunSaved;
  }
  return true;
}

bool CGameWnd::IsLeftHeldHere() const { return m_bLeftHeld && g_pInput && g_pInput->IsLButtonDown(); }

bool CGameWnd::IsRightHeldHere() const { return m_bRightHeld && g_pInput && g_pInput->IsRButtonDown(); }

bool CGameWnd::OnMouseMove(int x, int y) {
  GUARD("CGameWnd::OnMouseMove");
  SetMouse(x, y);
  if (GuideRuns()) return true;
  if (!g_pCharacter || (g_pCharacter->GetStateBits() & kNoMouseState)) return false;
  CCharacter& me = *g_pCharacter;
  if (!m_bLeftHeld) {
    g_nCursorKind = 1;
  } else if (g_pInput && g_pInput->IsShiftDown() && me.m_CurAction.nKind == ACTION_ATTACK) {
    return true;
  }
  if (!m_bRightHeld) return true;
  if (TurnsInPlace(*this) && (m_dwLastTurnTime == 0 || m_dwFrameTime - m_dwLastTurnTime > kTurnGapMs) &&
      TurnToward(GetMouseDir(x, y))) {
    m_dwLastTurnTime = m_dwFrameTime;
  }
  return true;
}

bool CGameWnd::OnRClickChar() {
  GUARD("CGameWnd::OnRClickChar");
  CSimpleCharacter* c = FindCharacterOf(RootFrame() ? RootFrame()->m_dwHoverId : 0);
  if (!c || !g_pGameControl) return true;
  if (c->GetKind() == KIND_PLAYER) {
    g_pGameControl->SEND_Look_Player_Info(static_cast<int32_t>(c->GetId()), c->RecordU16(CHAR_SERVER_X),
                                          c->RecordU16(CHAR_SERVER_X + 2), c->GetDir());
  } else if (c->GetKind() == KIND_PET) {
    g_pGameControl->SEND_Player_Pet_State(static_cast<int32_t>(c->GetId()));
  }
  return true;
}
