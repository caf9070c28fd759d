/*
 * Shows the deleted characters as rows and lets the user pick one to restore. The constructor
 * requests the list, and OnDraw reads the shared character slots afresh each time, so rows appear
 * once those slots are filled. A click stores the chosen row in a global; the restore button asks
 * for confirmation, and the confirming code then sends the character's name to the server. RowAt
 * and OnDraw must keep the same row geometry, or clicks would select a different row from the one
 * drawn.
 */
#include "login/RecoverCharWnd.h"

#include <cstdio>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/CharSlot.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "login/LoginWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"

namespace {

const int kRestoreX = 45, kRestoreY = 187, kRestoreStyle = 81;
const int kGiveUpX = 230, kGiveUpY = 187, kGiveUpStyle = 82;
const char kRestoreTip[] = "在上面的角色中选择一个，点\n击这里，就可以看到恢复的角\n色了";
const char kGiveUpTip[] = "取消恢复角色，回\n到角色登陆界面";
const char kRestoreAskFront[] = "你真的要恢复'";
const char kRestoreAskBack[] = "'这个角色吗？";
const int kRecoverFrameStyle = 36;
const int kRestoreOkStyle = 4, kRestoreCancelStyle = 5;
const int kLeftEdge = 22;
// The columns of a row: name, sex, level, how it was deleted.
const int kSexX = 139, kLevelX = 185, kDeletionTextX = 217;
const int kTextDown = 5;
const char* const kRecoverSexNames[2] = {"男", "女"};
const DWORD kSelectedRowMask = 0xFFFF0000u;  // alpha and red stay: a red line

// Deleted characters sit in the same array as the others, from CHAR_FIRST_DELETED on, so row 0
// here is that entry. The result is null without global data, and callers must test it.
CharSlot* DeletedSlots() { return g_pGlobalData ? g_pGlobalData->m_CharSlots + CHAR_FIRST_DELETED : nullptr; }

}  // namespace

CRecoverCharWnd::CRecoverCharWnd() {
  m_nFrameBase = GetStyleTexId(kRecoverFrameStyle);
  if (g_pGameControl) g_pGameControl->SEND_Deleted_Char_Info();
}

void CRecoverCharWnd::OnCreate() {
  GUARD("CRecoverCharWnd::OnCreate");
  // Centred using the window's own size, so the size has to be set before this runs.
  if (g_pGraphic) Move((g_pGraphic->GetWidth() - m_nWidth) / 2, (g_pGraphic->GetHeight() - m_nHeight) / 2);
  m_pRestore = NewLoginButton(this, kRestoreX, kRestoreY, kRestoreStyle, kRestoreTip);
  m_pCancel = NewLoginButton(this, kGiveUpX, kGiveUpY, kGiveUpStyle, kGiveUpTip);
}

// Truncated toward zero: the 25 pixels above the first row count as row 0.
int CRecoverCharWnd::RowAt(int x, int y) {
  // Both edges are excluded: x 22 is outside and 23 is inside. Only the sides give -1 directly; a
  // point below the list gives a row past the last one, so callers must check the range
  // themselves.
  if (x <= kLeftEdge || x >= kRightEdge) return -1;
  return (y - kFirstRow) / kRowHeight;
}

bool CRecoverCharWnd::OnLeftButtonDown(int x, int y) {
  GUARD("CRecoverCharWnd::OnLeftButtonDown");
  const int row = RowAt(x, y);
  m_nClickRow = row;
  const CharSlot* deleted = DeletedSlots();
  // Only an occupied row changes the selection; a click on an empty row or beside the list leaves
  // the earlier choice in place.
  if (deleted && row >= 0 && row < CHAR_DELETED_SLOTS && !deleted[row].IsFree()) g_nSelectedDeletedSlot = row;
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

void CRecoverCharWnd::OnRecover() {
  GUARD("CRecoverCharWnd::OnRecover");
  const CharSlot* deleted = DeletedSlots();
  // An empty first slot is taken to mean that the whole list is empty, so no question is asked.
  if (!deleted || deleted[0].IsFree()) return;
  const int chosen = g_nSelectedDeletedSlot >= 0 && g_nSelectedDeletedSlot < CHAR_DELETED_SLOTS ? g_nSelectedDeletedSlot : 0;
  const std::string ask = std::string(kRestoreAskFront) + deleted[chosen].szName + kRestoreAskBack;
  CMsgBoxMgr::PopSimpleComfirm(ask.c_str(), SELCHAR_RESTORE_CONFIRMED, 0, 0, 0, kRestoreOkStyle, kRestoreCancelStyle);
  if (m_pParent) m_pParent->Msg(SELCHAR_CREATE_WND, 0, 0);
}

void CRecoverCharWnd::OnClickCloseButton() {
  if (m_pParent) m_pParent->Msg(SELCHAR_RESTORE_CLOSE, 0, 0);
}

bool CRecoverCharWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRecoverCharWnd::Msg");
  switch (code) {
    case CN_CLICK:
      // Buttons are recognised by comparing pointers. The null test keeps a click message without
      // a sender from matching a button that was not created.
      if (m_pRestore && reinterpret_cast<CControl*>(data) == m_pRestore) {
        OnRecover();
        return true;
      }
      if (m_pCancel && reinterpret_cast<CControl*>(data) == m_pCancel) {
        OnClickCloseButton();  // this window is gone afterwards
        // Returning at once matters: falling through to the base class would use members of a
        // window that no longer exists.
        return true;
      }
      break;
    case CN_EDIT_ENTER:
      return true;
    case CN_EDIT_ESCAPE:
      if (CCtrlEdit* edit = reinterpret_cast<CCtrlEdit*>(data)) edit->ClearText();
      return true;
    case SELCHAR_RESTORE_CONFIRMED: {
      const CharSlot* deleted = DeletedSlots();
      const int chosen = g_nSelectedDeletedSlot;
      // The global is checked again before it indexes the slots, because this code arrives
      // separately from the click that set it.
      if (deleted && chosen >= 0 && chosen < CHAR_DELETED_SLOTS && g_pGameControl) {
        g_pGameControl->SEND_Restore_Char(deleted[chosen].szName);
      }
      return true;
    }
    default:
      break;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CRecoverCharWnd::OnDraw() {
  GUARD("CRecoverCharWnd::OnDraw");
  const CharSlot* deleted = DeletedSlots();
  if (!deleted) return;
  for (int i = 0; i < CHAR_DELETED_SLOTS; i++) {
    const CharSlot& slot = deleted[i];
    // An empty slot leaves a gap instead of moving later rows up, so the row number always equals
    // the slot index.
    if (slot.IsFree()) continue;
    const DWORD colour = i == g_nSelectedDeletedSlot ? m_dwTextColor & kSelectedRowMask : m_dwTextColor;
    const int y = kFirstRow + i * kRowHeight + kTextDown;
    char level[16];
    snprintf(level, sizeof level, "%d", slot.nLevel);
    TextOut(kFirstColumn, y, slot.szName, colour, 0, 0, 0, 1);
    // Any sex value other than 0 takes the second name, which keeps the index inside the two-entry
    // table.
    TextOut(kSexX, y, kRecoverSexNames[slot.nSex == 0 ? 0 : 1], colour, 0, 0, 0, 1);
    TextOut(kLevelX, y, level, colour, 0, 0, 0, 1);
    TextOut(kDeletionTextX, y, slot.szDeletionText, colour, 0, 0, 0, 1);
  }
}
