/*
 * Searches for players by class, sex and level range, lists them in pages and sends a request to
 * the one clicked. SendQuery packs the four edits; the reply comes back through Msg as
 * kMasterResults, which adds rows to m_List and stores the continuation value for the next batch.
 * A click on a row opens a confirm box, and its kMasterConfirm message sends the request.
 * m_nSelected counts rows from the top of the current page, whereas m_nConfirmRow is an index into
 * the whole list. m_nType switches the texts, the reminder box and the kind of request.
 */
#include "social/MasterSearchWnd.h"

#include <cstdio>

#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindow.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"
#include "controls/ShopWndParts.h"

REGISTER_TAG_CLASS(CLookForMasterWnd, CCtrlWindowS, "CLookForMasterWnd", 1);

namespace {

constexpr UINT kMasterResults = 3092, kMasterConfirm = 3093;
constexpr DWORD kMasterText = 0xFFFFFFFF, kMasterTitle = 0xFFFFE080;
constexpr int kMasterCloseSkin = 1, kMasterSearchLook = 434, kMasterPrevLook = 90, kMasterNextLook = 91;
constexpr int kMasterCheckLook = 146, kMasterOkStyle = 4, kMasterCancelStyle = 5;
constexpr DWORD kMasterEditStyle = 0, kMasterEditColour = 0xFFFFFFFF;
// Travels in the argument where SendQuery puts m_nType.
constexpr WORD kReminderOff = 2;
constexpr char kLowestOnSearch[] = "45", kLowestOnNextBatch[] = "30", kHighest[] = "99";
constexpr int kLevelFirst = 45, kLevelLast = 99;

struct SMasterEdit {
  int x, y, width;
};
// Shares its index with m_pEdits, so the entries must stay in the order of the EDIT_ constants.
constexpr SMasterEdit kMasterEdits[CLookForMasterWnd::EDIT_COUNT] = {{180, 89, 71}, {70, 89, 39}, {71, 114, 41}, {141, 114, 41}};
// The class and sex texts are both the list entries and the values sent, so changing one here
// changes the query as well.
const char* const kMasterSexes[] = {"不限", "男", "女"};
const char* const kMasterClasses[] = {"不限", "战士", "法师", "猎人", "牧师"};

}  // namespace

CLookForMasterWnd::CLookForMasterWnd() = default;

CLookForMasterWnd::~CLookForMasterWnd() {
  // The reminder switched off goes with the window.
  if (m_nType == TYPE_MASTER && m_pReminder && m_pReminder->IsOn() && g_pGameControl) {
    g_pGameControl->SEND_Master_QueryInfo(0, kReminderOff, 1, reinterpret_cast<const BYTE*>("a"), 1);
  }
}

void CLookForMasterWnd::OnCreate() {
  GUARD("CLookForMasterWnd::OnCreate");
  shopwnd::EnsurePanel(*this, kWidth, kHeight);
  SetCloseButton(277, 19, kMasterCloseSkin);
  CreateButton(216, 112, &m_pSearch, kMasterSearchLook, 1, 1, nullptr);
  for (int i = 0; i < EDIT_COUNT; i++) {
    auto* edit = new CChoiceEdit;
    AddControl(edit, -1);
    edit->Create(this, 1, -1, kMasterEditColour, kMasterEditStyle, kMasterEdits[i].x, kMasterEdits[i].y,
                 kMasterEdits[i].width, 14);
    edit->m_bTyping = 0;
    edit->SetText(kAny);
    m_pEdits[i] = edit;
  }
  CreateButton(275, 145, &m_pPrev, kMasterPrevLook, 1, 1, nullptr);
  CreateButton(275, 234, &m_pNext, kMasterNextLook, 1, 1, nullptr);
}

// Only the master search has the reminder box. It is made once; a second call with the same type
// finds m_pReminder set and leaves it.
void CLookForMasterWnd::SetType(int type) {
  m_nType = type;
  if (type != TYPE_MASTER || m_pReminder) return;
  m_pReminder = new CCtrlButtonS;
  m_pReminder->m_bCheckBox = 1;
  AddControl(m_pReminder, -1);
  m_pReminder->Create(this, 25, 257, kMasterCheckLook, 2);
}

// Joins class, sex, lowest and highest level with NULs and puts none at the end. Class and sex go
// out as shown, but a level left at kAny is replaced by a number: a new search with both levels
// open ends in "45\0" and "99".
std::string CLookForMasterWnd::QueryBody(bool nextBatch) const {
  std::string texts[EDIT_COUNT];
  for (int i = 0; i < EDIT_COUNT; i++) texts[i] = m_pEdits[i] ? m_pEdits[i]->GetText() : "";
  if (texts[EDIT_LEVEL_LOW] == kAny) texts[EDIT_LEVEL_LOW] = nextBatch ? kLowestOnNextBatch : kLowestOnSearch;
  if (texts[EDIT_LEVEL_HIGH] == kAny) texts[EDIT_LEVEL_HIGH] = kHighest;
  return texts[EDIT_CLASS] + '\0' + texts[EDIT_SEX] + '\0' + texts[EDIT_LEVEL_LOW] + '\0' + texts[EDIT_LEVEL_HIGH];
}

// Sends nothing until OnCreate has made the edits. m_nContinuation tells where to go on, so a new
// search must set it to 0 before calling.
void CLookForMasterWnd::SendQuery(bool nextBatch) {
  for (CChoiceEdit* edit : m_pEdits) {
    if (!edit) return;
  }
  if (!g_pGameControl) return;
  const std::string body = QueryBody(nextBatch);
  const WORD checked = m_pReminder && m_pReminder->IsOn() ? 1 : 0;
  g_pGameControl->SEND_Master_QueryInfo(m_nContinuation, static_cast<WORD>(m_nType), checked,
                                        reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
}

int CLookForMasterWnd::RowAt(int x, int y) const {
  // The test on y must come before the division, which rounds towards zero: a point just above
  // kRowTop would otherwise count as row 0.
  if (x < kListLeft || x > kListRight || y <= kRowTop + 2) return -1;
  const int row = (y - kRowTop) / kRowHeight;
  // Rows past the last held result give -1, so a click on the empty part of a short page does
  // nothing.
  if (row < 0 || row >= kRowsPerPage || m_List.GetPageBegin() + row >= m_List.GetPageEnd()) return -1;
  return row;
}

bool CLookForMasterWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CLookForMasterWnd::Msg");
  if (code == CN_CLICK && shopwnd::From(data, m_pSearch)) {
    m_List.Reset();
    m_nContinuation = 0;
    m_nSelected = -1;
    SendQuery(false);
    return true;
  }
  if (code == CN_CLICK && shopwnd::From(data, m_pNext)) {
    int held = 0, needed = 0;
    m_List.NextPage(held, needed);
    // The selection is relative to the page and would mark a different player after paging.
    m_nSelected = -1;
    // Asks the server only when the list holds fewer rows than the new page needs; paging back
    // uses rows already held and sends no query.
    if (needed > held) SendQuery(true);
    return true;
  }
  if (code == CN_CLICK && shopwnd::From(data, m_pPrev)) {
    if (m_List.m_nPage > 0) {
      m_List.m_nPage--;
      m_nSelected = -1;
    }
    return true;
  }
  if (code == WND_CHOICE_FILL) {
    int which = -1;
    for (int i = 0; i < EDIT_COUNT; i++) {
      if (shopwnd::From(data, m_pEdits[i])) which = i;
    }
    if (which < 0) return CCtrlWindowS::Msg(code, type, data);
    // The choice list is shared by the edits, so the entries of the last one opened have to go
    // first.
    CEditPoper::ClearChoice();
    if (which == EDIT_CLASS) {
      for (const char* c : kMasterClasses) CEditPoper::PushChoice(c, kMasterText);
    } else if (which == EDIT_SEX) {
      for (const char* s : kMasterSexes) CEditPoper::PushChoice(s, kMasterText);
    } else {
      CEditPoper::PushChoice(kAny, kMasterText);
      // Gives 55 levels, 45 to 99, after the kAny entry.
      for (int level = kLevelFirst; level <= kLevelLast; level++) CEditPoper::PushChoice(std::to_string(level).c_str(), kMasterText);
    }
    PostWnd(WND_CHOICE_LIST, 1, data);
    return true;
  }
  if (code == kMasterResults) {
    // The whole result message: its header value moves the continuation on,
    // its body adds rows.
    if (type <= MsgHeader::kSize || !data) return true;
    const BYTE* message = reinterpret_cast<const BYTE*>(data);
    ByteReader header(message, MsgHeader::kSize);
    m_nContinuation = header.I32();
    m_List.AnalyseTheData(reinterpret_cast<const char*>(message + MsgHeader::kSize), static_cast<int>(type) - MsgHeader::kSize);
    return true;
  }
  if (code == kMasterConfirm) {
    const char* name = m_List.GetItem(m_nConfirmRow, 0);
    if (m_nConfirmRow >= 0 && name && g_pGameControl) {
      g_pGameControl->SEND_Master_SendQuery(m_nType == TYPE_VOLCANO ? TYPE_VOLCANO : 0, name);
    }
    // Forgetting the row keeps a repeated confirm message from sending the request twice.
    m_nConfirmRow = -1;
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// The base class handles the release first so that the controls get it; a hit on a row then counts
// as handled in any case.
bool CLookForMasterWnd::OnLeftButtonUp(int x, int y) {
  const bool handled = CCtrlWindowS::OnLeftButtonUp(x, y);
  const int row = RowAt(x, y);
  if (row < 0) return handled;
  m_nSelected = row;
  // On a page that begins at 12, row 3 becomes 15. As a list index it still names the same player
  // if the page is turned before the box is answered.
  m_nConfirmRow = m_List.GetPageBegin() + row;
  const char* name = m_List.GetItem(m_nConfirmRow, 0);
  char text[128];
  // Both texts must keep exactly one %s, since a single name is passed; a longer result is cut to
  // fit the buffer.
  std::snprintf(text, sizeof text, m_nType == TYPE_VOLCANO ? "你确定邀请玩家%s与你一起去火山探险吗？" : "你真的要拜%s为师吗？",
                name ? name : "");
  CMsgBoxMgr::PopSimpleComfirm(text, kMasterConfirm, 0, 0, 0, kMasterOkStyle, kMasterCancelStyle);
  return true;
}

void CLookForMasterWnd::OnClickCloseButton() { PostWnd(WND_LOOK_FOR_MASTER, 0, 0); }

void CLookForMasterWnd::OnDraw() {
  GUARD("CLookForMasterWnd::OnDraw");
  if (m_nType == TYPE_VOLCANO) {
    TextOut(70, 16, "火山邀请", kMasterTitle, 0, 0, 0, 1);
    TextOut(44, 42, "你可以通过搜索功能找到与你等级职", kMasterText, 0, 0, 0, 1);
    TextOut(20, 59, " 业相符的人，邀请他们与你一起进行火山探险。", kMasterText, 0, 0, 0, 1);
  } else {
    TextOut(70, 16, "师徒速配", kMasterTitle, 0, 0, 0, 1);
    TextOut(44, 42, "想跟随师父踏上最便捷的升级之路吗？想找", kMasterText, 0, 0, 0, 1);
    TextOut(20, 57, "位有缘人一点一滴的与你一同体验这个世界吗？", kMasterText, 0, 0, 0, 1);
    TextOut(20, 72, "点搜索即可帮你找到6位有缘的师傅。", kMasterText, 0, 0, 0, 1);
  }
  const int begin = m_List.GetPageBegin(), end = m_List.GetPageEnd();
  const DWORD hover = g_EngineSettings.InterfaceColor(2);
  const CCtrlMainWin* root = GetRoot();
  if (root && g_pGraphic) {
    // The root holds the pointer in screen coordinates, while the rows are laid out from the
    // window's corner.
    const int px = root->m_nPointerX - m_nScreenX, py = root->m_nPointerY - m_nScreenY;
    const int row = px >= kListLeft && px <= 271 && py >= 145 ? (py - kRowTop) / kRowHeight : -1;
    if (row >= 0 && row < kRowsPerPage && begin + row < end) {
      // The mask holds the top byte, the alpha, to 0x3F at most; the selected row below gets at
      // least 0x70 and so stands out from the hover.
      DrawLightingRect(hover & 0x3FFFFFFF, 26, kRowTop + row * kRowHeight, 272 - 26, kRowHeight);
    }
  }
  if (m_nSelected >= 0 && begin + m_nSelected < end) {
    DrawLightingRect(hover | 0x70000000, 26, kRowTop + m_nSelected * kRowHeight, 272 - 26, kRowHeight);
  }
  // The first row sets the number of columns for the whole page; a missing cell is skipped.
  const int cells = m_List.m_Rows.empty() ? 0 : static_cast<int>(m_List.m_Rows.front().size());
  for (int r = begin; r < end; r++) {
    const int y = 144 + (r - begin) * kRowHeight;
    for (int j = 0; j < cells; j++) {
      const char* cell = m_List.GetItem(r, j);
      // The name starts at 35, the next columns at 135, 175 and 215, 40 pixels apart.
      if (cell) TextOut(j == 0 ? 35 : 95 + 40 * j, y, cell, kMasterText, 0, 0, 0, 1);
    }
  }
  if (m_nType == TYPE_MASTER) TextOut(55, 261, "提示3次以后不要提示", kMasterText, 0, 0, 0, 1);
}
