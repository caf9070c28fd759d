// The automatically managed windows: the table of window codes and classes,
// the links of child windows to their parents, the opening, closing, moving
// and feeding of a window by its code (4353-4478), and the window-help pop-ups.
#include "mainwnd/MainWnd.h"

#include "model/character/PackStyle.h"
#include "engine/core/ExceptionLog.h"
#include "gui/CtrlWindowSAuto.h"
#include "gui/TagClass.h"
#include "model/help/NewBieGuide.h"
#include "mainwnd/WndHelpWnd.h"

namespace {

// The class is given by name, so the table needs no header of the window classes. InitAutoMsgList
// turns the name into a class record.
struct SAutoWndRow {
  int nCode;
  const char* szClass;
};

// Every code of the range with a window, and its window's class.
const SAutoWndRow kAutoWndRows[] = {
    {AUTO_HOME_SETTING, "CHomeSettingWnd"},
    {AUTO_HOME_DETAIL, "CHomeDetailWnd"},
    {AUTO_HOME_EDIT, "CHomeEditWnd"},
    {AUTO_HOME_ENTRY, "CHomeEntryWnd"},
    {AUTO_DOODAD_ENTRY, "CDoodadEntryWnd"},
    {AUTO_NEW_PACK, "CNewPackWnd"},
    {AUTO_HOUSE_REPAIR, "CHouseRepairWnd"},
    {AUTO_HOUSE_POWER, "CHousePowerWnd"},
    {AUTO_HOUSE_RECYCLE, "CHouseRecycleWnd"},
    {AUTO_HOUSE_TEMPLATE, "CHouseTemplateWnd"},
    {AUTO_FURNITURE_CONTENT, "CFurnitureContentWnd"},
    {AUTO_MAGIC_WISH, "CMagicWishWnd"},
    {AUTO_MAGIC_WISH_LEARN, "CMagicWishLearnWnd"},
    {AUTO_MAGIC_WISH_CFG, "CMagicWishCfgWnd"},
    {AUTO_MAGIC_WISH_HELP, "CMagicWishHelpWnd"},
    {AUTO_TREASURE_BOX, "CTreasureBoxWnd"},
    {AUTO_FURNITURE_CARD, "CFurnitureCardWnd"},
    {AUTO_FIREPLACE_JUMP, "CFireplaceJumpWnd"},
    {AUTO_HOME_HELP_ASSIS, "CHomeHelpAssisWnd"},
    {AUTO_FURNITURE_HELP, "CFurnitureHelpWnd"},
    {AUTO_FIREPLACE_TRANSPORT, "CFireplaceTransportWnd"},
    {AUTO_HOUSE_POPULARITY, "CHousePopularityWnd"},
    {AUTO_POINTING_TRANSPORT, "CPointingTransportWnd"},
    {AUTO_COUNT_DOWN, "CCountDownWnd"},
    {AUTO_CHAR_PACK, "CCharPackWndS"},
    {AUTO_TICKET_CHANGE, "CTicketChangeWnd"},
    {AUTO_NEWBIE_PROMPT_MSG, "CNewbiePromptMsgWnd"},
    {AUTO_PT_INTRODUCE, "CPTIntroduceWnd"},
    {AUTO_FIREPLACE_INTRO, "CFireplaceIntroWnd"},
    {AUTO_PT_LEADER, "CPTLearderWnd"},
    {AUTO_PIG, "CPigWnd"},
    {AUTO_PIG_MONITOR, "CPigMonitorWnd"},
    {AUTO_PIG_PLAY, "CPigPlayWnd"},
    {AUTO_HOT_SALE_ITEM, "CHotSaleItemWnd"},
    {AUTO_HOT_SALE_ITEM_EQP, "CHotSaleItemEqpWnd"},
    {AUTO_HOT_SALE_ITEM_OTHER, "CHotSaleItemOtherWnd"},
    {AUTO_OTHER_PLAYER, "COtherPlayerWndQ"},
    {AUTO_CHAR_SETTING, "CCharSettingWndS"},
    {AUTO_CHAR_EQUIP, "CCharEquipWndS"},
    {AUTO_HOT_SALE_CONFIRM, "CHotSaleConfirmWnd"},
    {AUTO_PIG_FEED, "CPigFeedWnd"},
    {AUTO_VALENTINE_DAY_SEND, "CValentineDaySendWnd"},
    {AUTO_VALENTINE_DAY_RESV, "CValentineDayResvWnd"},
    {AUTO_PIG_LEAVE_GAME, "CPigLeaveGameWnd"},
    {AUTO_RELATION_CHAR, "CRalationCharWndS"},
    {AUTO_PIG_PLAY_LR, "CPigPlayLRWnd"},
    {AUTO_POWER_UPGRADE, "CPowerUpgradeWnd"},
    {AUTO_FUR_ELE_CHANGE, "CFurEleChangeWnd"},
    {AUTO_FUR_UPGRADE_MAIN, "CFurUpgradeMainWnd"},
    {AUTO_FUR_UPGRADE_RESULT, "CFurUpgradeResultWnd"},
    {AUTO_BLESS_OIL, "CBlessOilWnd"},
    {AUTO_MOUSE_GAME, "CMouseGameWnd"},
    {AUTO_QUESTION_BAR, "CQuestionBarWnd"},
    {AUTO_VOLCANO_ISLAND_MON, "CVolcanoIslandMonWnd"},
    {AUTO_SOLE_BALL, "CSoleBallWnd"},
    {AUTO_ALTAR_BASIC, "CAltarBasicWnd"},
    {AUTO_PUB_SOUL_BALL_CLOSE, "CPubSoulBallCloseWnd"},
    {AUTO_PUB_SOUL_BALL_OPEN, "CPubSoulBallOpenWnd"},
    {AUTO_AUTO_SALE, "CAutoSaleWnd"},
    {AUTO_PUB_SOUL_BALL_EXP, "CPubSoulBallExpWnd"},
    {AUTO_PROTECTION, "CProtectionWnd"},
    {AUTO_PROTECTION_DETAIL, "CProtectionDetailWnd"},
    {AUTO_UNPROTECTION, "CUnprotectionWnd"},
    {AUTO_CONFIRM_UNPROTECTION, "CConfirmUnprotectionWnd"},
    {AUTO_COUNT_DOWN_RELIVE, "CCountDownReliveWnd"},
    {AUTO_COMMON_VOLCANO_MSG, "CCommonVolcanoMsgWnd"},
    {AUTO_VOLCANO_WIZARD, "CVolcanoWizardWnd"},
    {AUTO_ALTAR_GET_REWARD, "CAltarGetRewardWnd"},
    {AUTO_USE_LUCKY, "CUseLuckyWnd"},
    {AUTO_MAGIC_CRYSTAL_INFO, "CMagicCrystalInfoWnd"},
    {AUTO_MAGIC_CRYSTAL_CHANGE, "CMagicCrystalChangeWnd"},
    {AUTO_PIG_REPAIR, "CPigRepairWnd"},
    {AUTO_SHOPPING_MALL_NEW, "CShoppingMallNewWnd"},
    {AUTO_CLOTH_COLOR, "CClothColorWnd"},
    {AUTO_SHOPPING_MALL_TRADE, "CShoppingMallTradeWnd"},
    {AUTO_CUT_PRICE_TRADE, "CCutPriceTradeWnd"},
    {AUTO_BLESS_TIME, "CBlessTimeWnd"},
    {AUTO_ARRANGE_PLAYER, "CArrangePlayerWnd"},
    {AUTO_TREASURE_BOX_SET, "CTreasureBoxSetWnd"},
    {AUTO_TREASURE_BOX_REC, "CTreasureBoxRecWnd"},
    {AUTO_NONSUCH_BALL, "CNonsuchBallWnd"},
    {AUTO_EXP_BALL_BOX, "CEXPBallBoxWnd"},
    {AUTO_LINKE_ITEM_SALE, "CLinkeItemSaleWnd"},
    {AUTO_LINKE_ITEM_BUY, "CLinkeItemBuyWnd"},
    {AUTO_DECO, "CDecoWnd"},
    {AUTO_TREASURE_GRID, "CTreasureGridWnd"},
    {AUTO_HUNDRED_GRID, "CHundredGridWnd"},
    {AUTO_HUNDRED_GRID_SUB, "CHundredGridSubWnd"},
    {AUTO_NPC_LIST, "CNpcListWnd"},
    {AUTO_GUILD_FUN, "CGuildFunWnd"},
    {AUTO_GUILD_MCRYSTAL, "CGuildMCrystalWnd"},
    {AUTO_GUILD_SET_MC_NUM, "CGuildSetMCNum"},
    {AUTO_CORE_RANK, "CCoreRankWnd"},
    {AUTO_ASSN_RANK, "CAssnRankWnd"},
    {AUTO_GUILD_INPUT, "CGuildInputWnd"},
    {AUTO_GARDEN, "CGardenWnd"},
    {AUTO_GARDEN_EXCHANGE, "CGardenExchangeWnd"},
    {AUTO_GARDEN_WEATHER_REPORT, "CGardenWeatherReportQ"},
    {AUTO_ITEM_SEARCH, "CItemSearchWnd"},
    {AUTO_RESTAURANT, "CRestaurantWnd"},
    {AUTO_WANREN_DATI, "CWanrenDatiWnd"},
    {AUTO_TASK_TRACE, "CTaskTraceWnd"},
    {AUTO_ACTIVITY_TRACE, "CActivityTraceWnd"},
    {AUTO_DEGRADE_TICKET, "CDegradeTicketWnd"},
    {AUTO_BLESS_BULLETIN, "CBlessBulletinWnd"},
    {AUTO_GUESS_DIGIT, "CGuessDigitWnd"},
    {AUTO_POINT_ITEM_SEARCH, "CPointItemSearchWnd"},
};

// A child window opened while its parent is open moves with the parent.
const std::pair<int, int> kAutoLinks[] = {
    {AUTO_CHAR_EQUIP, AUTO_CHAR_SETTING},  {AUTO_CHAR_EQUIP, AUTO_HOT_SALE_ITEM_EQP},
    {AUTO_CHAR_EQUIP, AUTO_RELATION_CHAR}, {AUTO_CHAR_PACK, AUTO_HOT_SALE_ITEM},
    {AUTO_NEW_PACK, AUTO_HOT_SALE_ITEM},   {AUTO_OTHER_PLAYER, AUTO_HOT_SALE_ITEM_OTHER},
};

// The hot-sale windows are kept away while the basic guide runs.
constexpr SCodeRange kHotSaleCodes{AUTO_HOT_SALE_ITEM, AUTO_HOT_SALE_ITEM_OTHER};

}  // namespace

// Fills the table with one closed row per code. Clearing it forgets window pointers without
// closing their windows, and FindAutoWnd hands out references to the rows' fields, one of which
// OpenAutoWnd records as an open slot. The table must therefore not be rebuilt while such a window
// is open.
void CMainWnd::InitAutoMsgList() {
  m_AutoWnds.clear();
  for (const SAutoWndRow& row : kAutoWndRows) m_AutoWnds.push_back({row.nCode, nullptr, CTagClass::FindType(row.szClass)});
}

void CMainWnd::InitAutoLinkList() {
  // Each pair is parent first, child second: AUTO_CHAR_SETTING, for example, is attached to
  // AUTO_CHAR_EQUIP.
  for (const auto& [parent, child] : kAutoLinks) PushAutoLink(parent, child);
}

// Returns the row's own pointer field by reference, so a caller can test the window and also store
// or clear it, as OpenAutoWnd and RemoveAutoControl do.
CCtrlWindowSAuto*& CMainWnd::FindAutoWnd(int code) {
  for (SAutoWnd& row : m_AutoWnds) {
    if (row.nCode == code) return row.pWnd;
  }
  // An unknown code gets a shared spare field. It is set to null on each such call, so a pointer
  // written through an earlier reference is not mistaken for an open window.
  m_pEmptyAutoWnd = nullptr;
  return m_pEmptyAutoWnd;
}

int CMainWnd::FindAutoMsgId(const void* wnd) const {
  // Rows of closed windows hold null, so without this test a null argument would match the first
  // closed row and return its code.
  if (!wnd) return 0;
  for (const SAutoWnd& row : m_AutoWnds) {
    if (row.pWnd == wnd) return row.nCode;
  }
  return 0;
}

// Only the row's pointer changes; a window stored there before is neither closed nor deleted. The
// result is false when no row has the code.
bool CMainWnd::SetAutoWnd(int code, CCtrlWindowSAuto* wnd) {
  for (SAutoWnd& row : m_AutoWnds) {
    if (row.nCode != code) continue;
    row.pWnd = wnd;
    return true;
  }
  return false;
}

// Changes which class CreateWndByMsgId uses the next time. A window that is already open stays as
// it is.
bool CMainWnd::SetAutoWndClass(int code, CTagClass* record) {
  for (SAutoWnd& row : m_AutoWnds) {
    if (row.nCode != code) continue;
    row.pClass = record;
    return true;
  }
  return false;
}

// Makes the object of the row's class but neither registers nor creates its window; OpenAutoWnd
// does that. The result is null when the code is unknown, the row has no class record or the class
// cannot make objects.
CCtrlWindowSAuto* CMainWnd::CreateWndByMsgId(int code) {
  GUARD("CMainWnd::CreateWndByMsgId");
  for (const SAutoWnd& row : m_AutoWnds) {
    if (row.nCode != code || !row.pClass) continue;
    CCtrlBaseTag* object = row.pClass->m_pfnCreateObject ? row.pClass->m_pfnCreateObject() : nullptr;
    // The cast is valid only for objects derived from CCtrlWindowSAuto, so the kind is tested
    // first and an object of another kind is deleted.
    if (object && object->IsKindOf(&CCtrlWindowSAuto::s_TagClass)) return static_cast<CCtrlWindowSAuto*>(object);
    delete object;
    return nullptr;
  }
  return nullptr;
}

// Closes a window step by step: DoBeforeClose while it is still linked, then its ties to other
// windows, its help window, its table row and at last the control itself. A null field returns at
// once, so callers need not test whether the window is open.
void CMainWnd::RemoveAutoControl(CCtrlWindowSAuto*& field) {
  GUARD("CMainWnd::RemoveAutoControl");
  CCtrlWindowSAuto* wnd = field;
  if (!wnd) return;
  wnd->DoBeforeClose();
  // Looked up now because FindAutoMsgId searches by pointer and would find nothing once the row is
  // cleared. The code is still needed for the guide report at the end.
  const int code = FindAutoMsgId(wnd);
  // A window that closes attached, or whose holder closes, keeps no place of
  // its own: its class place is a distance from the holder.
  for (const auto& [parent, child] : m_AutoLinks) {
    if (child == code) {
      if (CCtrlWindowSAuto* holder = FindAutoWnd(parent)) {
        if (wnd->m_pTabHolder == holder) wnd->m_bHolderClosed = 1;
        holder->RemoveTabTarget(wnd);
      }
      // The search goes on because a child may have several parents: AUTO_HOT_SALE_ITEM is linked
      // to both AUTO_CHAR_PACK and AUTO_NEW_PACK.
      continue;
    }
    if (parent == code) {
      // The targets are flagged while they are still in the list. One pass covers all of them, so
      // the remaining links of the same parent need no visit.
      for (CCtrlWindowS* target : wnd->m_TabTargets) target->m_bHolderClosed = 1;
      wnd->RemoveTabTarget(nullptr);
      break;
    }
  }
  // The help status is stored before the help window is dealt with, because RemoveHelpWnd calls
  // UpdateHelpStatus(0) on its target.
  wnd->SetAutoFlag(wnd->m_byHelpStatus);
  for (CWndHelpWnd* help : m_HelpWnds) {
    if (help->m_pTarget != wnd) continue;
    Msg(WND_WINDOW_HELP, 0, reinterpret_cast<intptr_t>(help));
    // Leaving the loop right after the message matters: RemoveHelpWnd erases from m_HelpWnds, and
    // a range loop must not continue over a changed list.
    break;
  }
  // The row is emptied before the control is removed, so a lookup by code during the removal no
  // longer finds the closing window.
  SetAutoWnd(code, nullptr);
  field = nullptr;
  // The row's field stays in the open-slot list.
  RemoveControl(&wnd);
  ReportGuideWindow(code, 0);
}

// Tells the open windows that they are about to close and forgets them. Unlike RemoveAutoControl
// it does not detach them, remove their controls or report to the guide.
void CMainWnd::ClearAutoMsgList() {
  for (SAutoWnd& row : m_AutoWnds) {
    if (row.pWnd) row.pWnd->DoBeforeClose();
    row.pWnd = nullptr;
  }
}

// Carries out one request for the window of a code, with the type choosing the action. Outside the
// running game the request is dropped, and the result is true in every case.
bool CMainWnd::Msg_AutoManageChild(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMainWnd::Msg_AutoManageChild");
  if (m_nGameState != GAMESTATE_GAME) return true;
  // The code is translated first, so the guide test, the table lookup and the message passed on
  // all use the same result.
  code = CPackStyleHelper::PackCode(code);
  if (g_NewBieGuide.m_nActive && kHotSaleCodes.Has(code)) return true;
  const int wndCode = static_cast<int>(code);
  // A reference to the row's field, so opening and closing below update the table directly. For a
  // code without a row it is null, and closing, moving or passing on then does nothing.
  CCtrlWindowSAuto*& wnd = FindAutoWnd(wndCode);
  switch (type) {
    case AUTO_TYPE_CLOSE:
      RemoveAutoControl(wnd);
      break;
    case AUTO_TYPE_OPEN:
      // An open window starts again from the new data unless it keeps itself.
      if (wnd && !(wnd->m_dwAutoFlags & CCtrlWindowSAuto::AUTO_REOPEN)) break;
      RemoveAutoControl(wnd);
      OpenAutoWnd(wndCode, data);
      break;
    case AUTO_TYPE_TOGGLE:
      if (wnd) RemoveAutoControl(wnd);
      else OpenAutoWnd(wndCode, data);
      break;
    case AUTO_TYPE_MOVE:
      if (wnd) MoveAutoWnd(wnd, data);
      break;
    case AUTO_TYPE_HELP:
      if (wnd) wnd->CallWndHelp();
      break;
    default:
      // Types above AUTO_TYPE_HELP belong to the windows themselves and reach Msg with type and
      // data unchanged. Other unhandled types are dropped, as are messages to a closed window.
      if (wnd && (type == AUTO_TYPE_PASS || type > AUTO_TYPE_HELP)) wnd->Msg(code, type, data);
      break;
  }
  // A window that closes itself names itself in the data.
  if (code == AUTO_CLOSE_WINDOW && type == AUTO_TYPE_CLOSE) {
    // The pointer in the data is only compared with the table, not followed. A window that is no
    // longer listed gives 0, so a repeated close request does nothing.
    if (const int closing = FindAutoMsgId(reinterpret_cast<const void*>(data))) RemoveAutoControl(FindAutoWnd(closing));
  }
  return true;
}

// Makes, registers and shows the window of a code. The row must be empty on entry, because its
// pointer is overwritten: the open request closes an old window first, and the toggle comes here
// only when none is open. If no window can be made, the row stays as it was.
void CMainWnd::OpenAutoWnd(int code, intptr_t data) {
  GUARD("CMainWnd::OpenAutoWnd");
  CCtrlWindowSAuto* wnd = CreateWndByMsgId(code);
  if (!wnd) return;
  CCtrlWindowSAuto*& field = FindAutoWnd(code);
  // The row, the code and the parameter are all set before Create, so that the window's own
  // creation code can already rely on them.
  field = wnd;
  wnd->SetWndCode(code);
  AddControl(wnd, -1);
  RecordOpenSlot(&field);
  wnd->ProcessParameter(data);
  wnd->Create(this, 0);
  wnd->SetFocus();
  wnd->OnAfterCreate();
  ReportGuideWindow(code, 1);
  for (const auto& [parent, child] : m_AutoLinks) {
    if (child != code) continue;
    // The child joins the first parent found open, and the break keeps it from hanging on two
    // holders. AUTO_HOT_SALE_ITEM, for instance, may find both pack windows open.
    if (CCtrlWindowSAuto* holder = FindAutoWnd(parent)) {
      holder->AddTabTarget(wnd);
      break;
    }
  }
  // A place that would leave part of the window off the screen (a stored
  // place from a larger screen, a frame larger than the place allows for,
  // beside a holder at the screen's edge) is moved inside it.
  wnd->KeepInsideScreen();
}

// x and y are signed 16-bit halves: negative counts from the right or bottom
// edge, 0 centres.
void CMainWnd::MoveAutoWnd(CCtrlWindowSAuto* wnd, intptr_t packedXY) {
  // The low half is x and the high half is y; the cast restores the sign, so 0xFFF6 becomes -10.
  // With a main window 1024 wide and a window 200 wide, x is then -10 + 824 = 814. Since 0 means
  // centring, the left edge itself cannot be asked for.
  int x = static_cast<int16_t>(packedXY & 0xFFFF);
  int y = static_cast<int16_t>((packedXY >> 16) & 0xFFFF);
  if (x < 0) x += m_nWidth - wnd->m_nWidth;
  else if (x == 0) x = (m_nWidth - wnd->m_nWidth) >> 1;
  if (y < 0) y += m_nHeight - wnd->m_nHeight;
  else if (y == 0) y = (m_nHeight - wnd->m_nHeight) >> 1;
  wnd->Move(x, y);
}

// Ties a new help window to its target in three ways: m_pTarget, the entry in m_HelpWnds and the
// tab target. RemoveHelpWnd undoes them, so a new tie added here needs its counterpart there.
void CMainWnd::AddHelpWnd(CCtrlWindowSAuto* wnd) {
  GUARD("CMainWnd::AddHelpWnd");
  if (!IsAutoWnd(wnd)) return;
  auto* help = new CWndHelpWnd;
  AddControl(help, -1);
  // Set before Create, so the help window knows its target while it is being built.
  help->m_pTarget = wnd;
  help->Create(this, 0);
  m_HelpWnds.push_back(help);
  wnd->AddTabTarget(help);
  wnd->UpdateHelpStatus(1);
  help->SetFocus();
}

// Looks the pointer up in m_HelpWnds before following it, so a help window that is not listed is
// ignored.
void CMainWnd::RemoveHelpWnd(CWndHelpWnd* help) {
  GUARD("CMainWnd::RemoveHelpWnd");
  for (size_t i = 0; i < m_HelpWnds.size();) {
    if (m_HelpWnds[i] != help) {
      i++;
      continue;
    }
    // The target is used only while IsAutoWnd accepts it, in case it has gone before its help
    // window.
    if (IsAutoWnd(help->m_pTarget)) {
      help->m_pTarget->RemoveTabTarget(help);
      help->m_pTarget->UpdateHelpStatus(0);
    }
    // The index is not advanced after the erase, because the next entry has moved into this
    // position.
    m_HelpWnds.erase(m_HelpWnds.begin() + static_cast<long>(i));
    RemoveControl(&help);
  }
}
