// The item slot's pop-up menu: a right click offers what may be done with
// the item; the chosen entry comes back to the slot as a message, which
// carries the operation out.
#include <algorithm>

#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "engine/core/Input.h"
#include "engine/game/GameData.h"
#include "gui/MenuManager.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "world/Character.h"
#include "world/PlayerSeams.h"

namespace {

constexpr UINT kMenuSplitReply = 1324, kMenuOperateReply = 3114, kMenuOpenCode = 526;
constexpr int kMenuEntryHeight = 21;
constexpr int kMenuUsePack = 253, kMenuDestroyPack = 252;

// An entry of the item menu and the item classes it is offered for.
struct SItemMenuEntry {
  UINT nCode;
  int nIndex;
  const char* pszText;
  bool (*pfnOffered)(const tagGood& good);
};

bool OffersRestaurant(const tagGood& good) {
  const int m = good.GetStdMode();
  return m == 24 || m == 28 || m == 29 || m == 33 || m == 37 || (m >= 60 && m <= 63);
}
bool OffersUseAll(const tagGood& good) {
  const int shape = good.GetShape();
  return good.GetStdMode() == 268 && (shape == 60 || shape == 1601 || shape == 1661);
}

const SItemMenuEntry kItemMenu[] = {
    {kMenuSplitReply, 0, "拆分", [](const tagGood& g) { return CCtrlGoodIcon::IsSplitableGood(&g, true); }},
    {kMenuOperateReply, CCtrlGoodIcon::kOperateToRestaurant, "导入餐厅", OffersRestaurant},
    {kMenuOperateReply, CCtrlGoodIcon::kOperateUseAll, "全部使用", OffersUseAll},
    {kMenuOperateReply, CCtrlGoodIcon::kOperateAskDestroy, "销毁",
     [](const tagGood& g) { return CCtrlGoodIcon::CanDestroy(&g); }},
};

void MenuMousePos(const CControl& control, int& x, int& y) {
  if (control.m_pRootInput) {
    x = control.m_pRootInput->GetCursorX();
    y = control.m_pRootInput->GetCursorY();
  }
}

// The record with that serial in the pack, with its slot.
tagGood* FindInPack(int pack, DWORD serial, int& slot) {
  int slots = 0;
  tagGood* head = CCtrlGoodIcon::FindPack(pack, slots);
  for (slot = 0; head && slot < slots; slot++) {
    if (head[slot].GetSerial() == serial) return &head[slot];
  }
  return nullptr;
}

}  // namespace

bool CCtrlGoodIcon::OnRightButtonUp(int x, int y) {
  if (m_bInert) return CControl::OnRightButtonUp(x, y);
  if (m_nOtherMode) {
    OtherDClickOper();
  } else if (m_nPack != 18 && m_nPack != 19 && !IsLocked()) {
    CallGoodMenu(x, y);
  }
  return CControl::OnRightButtonUp(x, y);
}

void CCtrlGoodIcon::CallGoodMenu(int x, int y) {
  const tagGood* good = GetGood();
  if (!good || !good->GetSerial() || !CanSplitInPack(m_nPack) || !g_pGameData) return;
  CMenuManager& menu = g_pGameData->m_MenuManager;
  menu.BeginMenu();
  const intptr_t self = reinterpret_cast<intptr_t>(this);
  int count = 0;
  tagMenuItem item;
  for (const SItemMenuEntry& entry : kItemMenu) {
    if (!entry.pfnOffered(*good)) continue;
    menu.AddItem(item.Set(entry.nCode, entry.nIndex, self, entry.pszText));
    count++;
  }
  menu.AddItem(item.Set(kMenuOpenCode, 0, self, "关闭"));
  menu.EndMenu();
  MenuMousePos(*this, x, y);
  // The menu opens upward from above the mouse, one entry height a line.
  menu.m_nX = x;
  menu.m_nY = y - kMenuEntryHeight * (count + 1);
  PostWnd(kMenuOpenCode, 1, reinterpret_cast<intptr_t>(GetParent()));
}

bool CCtrlGoodIcon::Msg(UINT code, intptr_t type, intptr_t data) {
  if (code == kMenuSplitReply) {
    tagGood* good = GetGood();
    if (good && CanSplitInPack(m_nPack) && IsSplitableGood(good, true)) {
      PostWnd(827, m_nSlot << 16 | m_nPack, reinterpret_cast<intptr_t>(good));
    }
    return true;
  }
  if (code == kMenuOperateReply) {
    if (data == reinterpret_cast<intptr_t>(this)) OperateGood(static_cast<int>(type));
    return true;
  }
  return CControl::Msg(code, type, data);
}

void CCtrlGoodIcon::OperateGood(int code) {
  CCharacter* me = g_pCharacter;
  tagGood* good = GetGood();
  if (!me || !good || !good->GetSerial()) return;
  switch (code) {
    case kOperateInlay:
    case kOperateTakeAttribute:
    case kOperateClearHoles: {
      if (me->m_nHoldMode != 1 || !me->m_HandItem.GetSerial()) return;
      const BYTE operation = code == kOperateInlay ? 0 : static_cast<BYTE>(code);
      if (g_pGameControl) g_pGameControl->SEND_JEWEL_OPERATE(good->GetSerial(), me->m_HandItem.GetSerial(), operation);
      ReturnItems(0, 0);
      return;
    }
    case kOperateUseAll:
    case kOperateDestroy: {
      int slot = 0;
      tagGood* record = FindInPack(m_nPack, good->GetSerial(), slot);
      if (!record || !IsUsableGood(record)) return;
      if (code == kOperateUseAll) {
        const DWORD amount = record->IsPet() ? 0 : record->GetAmount();
        PlayerSeams().SendGoodOperate(record, m_nPack, slot, kMenuUsePack, 0, 0, amount, 0);
      } else {
        PlayerSeams().SendGoodOperate(record, m_nPack, slot, kMenuDestroyPack, 0, 0, 0, 0);
      }
      return;
    }
    case kOperateAskDestroy:
      CMsgBoxMgr::PopSimpleComfirm("你确定要销毁该物品吗？", kMenuOperateReply, kOperateDestroy,
                                   reinterpret_cast<intptr_t>(this), 0, 4, 5);
      return;
    default:
      return;
  }
}
