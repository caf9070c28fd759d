// CGameWnd: the left mouse button in the world. A press on the ground walks
// there with the click marker, on a monster attacks it, on an NPC talks to
// it; a release drops the item the mouse carries; a double click on empty
// ground toggles the auto-run. Holding the button keeps walking toward the
// pointer: the frame's stepping reads the held button.
#include <cstdint>

#include "data/Good.h"
#include "engine/core/ConfigData.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "help/NewBieGuide.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "world/Action.h"
#include "world/AutoFight.h"
#include "world/Character.h"
#include "world/MagicDataMgr.h"
#include "world/MagicShow.h"
#include "world/MapArray.h"
#include "worldview/GameWnd.h"

namespace {

// Monsters below this type, and type 183, are not attacked by a click.
constexpr int kFirstAttackableType = 103, kUnclickableMonster = 183;
// With this show flag the player cannot click monsters of kEscortMonster.
constexpr DWORD kEscortShowFlag = 0x200000;
constexpr int kEscortMonster = 184;
// The attack's target given by a direction.
constexpr int kInputDirectionFlag = 4;
// NPC types that are notice boards; appearance byte 7 of a house door.
constexpr int kBoardFirst = 101, kBoardLast = 102;
constexpr BYTE kHouseDoorByte = 2;
constexpr DWORD kPetAnswerState = 0x80000, kPetOtherState = 0x200000;
// The click marker and its placement within the tile.
constexpr WORD kMouseWaveShow = 561;
constexpr int kWaveBaseX = 128, kWaveBaseY = 150;
// The furniture that asks before it is dropped, and its wear word.
constexpr int kFurnitureMode = 209, kFurnitureWearOffset = 50, kFurnitureNewWear = 100;
constexpr int kGroundPack = 254, kShelfPack = 18;
constexpr int kHoldItem = 1, kHoldMoney = 2;

bool GuideRuns() { return g_NewBieGuide.GetCurStep() || g_HouseGuide.GetCurStep(); }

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
  CCharacter& me = *g_pCharacter;
  if (g_NewBieGuide.GetCurStep()) {
    m_bLeftHeld = m_bRightHeld = 0;
    m_bLeftReleased = m_bAutoRun = 0;
    return true;
  }
  if (me.m_nHoldMode != 0 || CMagicDataMgr::GetCastSkill() != 0) return true;
  m_bAutoRun = 0;
  m_Follow.bStarted = 0;
  m_Chase.bStarted = 0;
  const DWORD hover = g_pMainWnd ? g_pMainWnd->m_dwHoverId : 0;
  CSimpleCharacter* hovered = FindCharacterOf(hover);
  if ((me.GetShowFlags() & kEscortShowFlag) && hovered && hovered->GetKind() == KIND_MONSTER &&
      hovered->GetFigure() == kEscortMonster) {
    return true;
  }
  if (hover == 0 || hover == me.GetId()) {
    me.m_dwSelTarget = 0;
    GoToMouseTile(1);
    CreateMouseWave();
  } else {
    m_Chase = SFollowRecord{};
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
      if (!g_pGameControl) break;
      const int type = c->GetFigure();
      if (type >= kBoardFirst && type <= kBoardLast) {
        g_pGameControl->SEND_Query_BBS(static_cast<int32_t>(id), menu == 1 ? 3 : 0);
      } else if (static_cast<BYTE>(static_cast<WORD>(c->RecordU16(CHAR_WEAPON)) >> 8) == kHouseDoorByte) {
        if (menu == 1) {
          const BYTE body[4] = {static_cast<BYTE>(id), static_cast<BYTE>(id >> 8), static_cast<BYTE>(id >> 16),
                                static_cast<BYTE>(id >> 24)};
          g_pGameControl->SEND_HouseOper(0, body, sizeof(body));
        }
      } else {
        g_pGameControl->SEND_Exchange_Goin(static_cast<int32_t>(id));
        me.m_dwSelTarget = 0;
      }
      break;
    }
    case KIND_PET: {
      const DWORD state = c->GetStateBits();
      if ((state & kPetAnswerState) && g_pGameControl) {
        g_pGameControl->SEND_PetSkill(static_cast<int32_t>(id), 4, 251, 0, 0);
      } else if ((state & kPetOtherState) && g_pGameControl) {
        g_pGameControl->SEND_PetSkill(static_cast<int32_t>(id), 4, 253, 0, 0);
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
  if (g_NewBieGuide.GetCurStep()) return true;
  if (g_pCharacter && g_pCharacter->m_nHoldMode != 0) {
    CCharacter& me = *g_pCharacter;
    if (me.m_SelfHelper.CheckSubmit()) return true;
    if (me.m_nHoldMode == kHoldMoney) {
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
  if (g_pInput->IsCtrlDown() || g_pInput->IsAltDown() || g_pInput->IsShiftDown()) return true;
  const DWORD hover = g_pMainWnd ? g_pMainWnd->m_dwHoverId : 0;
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
