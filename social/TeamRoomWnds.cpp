/*
 * Shows the list of team rooms and the room the player is in, both read from their manager
 * singletons on each draw. In the list, a join click sends the name of that row's leader and
 * closes the window. In the member window, creation decides whether the player leads the room and
 * makes the buttons for that role; the action buttons only open a confirm box, whose reply is
 * addressed to WND_TEAM_MEMBER with a number naming the action. In both windows OnDraw also shows
 * and hides the row buttons, so they follow the data from draw to draw.
 */
#include "social/TeamRoomWnds.h"

#include <cstdio>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "social/TeamRooms.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CTeamRoomWnd, CCtrlWindowS, "CTeamRoomWnd", 1);
REGISTER_TAG_CLASS(CTeamMemberWnd, CCtrlWindowS, "CTeamMemberWnd", 1);

namespace {

constexpr DWORD kRoomTextColor = 0xFFFFFFFF, kRoomTitleColor = 0xFFFFE080, kRoomHeadColor = 0xFFA0C0FF;
constexpr int kRoomCloseSkin = 4, kRoomPrevLook = 97, kRoomNextLook = 98, kRoomJoinLook = 740;
constexpr int kRoomOkStyle = 4, kRoomCancelStyle = 5;
constexpr int kRoomFoldLook = 99, kRoomUnfoldLook = 100, kRoomActionLook = 4, kRoomRemoveLook = 9;
constexpr int kRoomLeaderMark = 3230;
constexpr int kRoomColumns[] = {19, 95, 196, 260};
const char* const kRoomTitles[] = {"房间序号", "队长", "加入条件", "当前人数"};
constexpr WORD kRoomJoin = 1;
constexpr int kRoomPageY = 270, kRoomPrevX = 110, kRoomNextX = 250;

// A framed panel of the window's own size when it has no frame picture.
void PlainRoomPanel(CCtrlWindowS& wnd, int width, int height) {
  // A window that already has a size keeps it; only a missing width or height brings in the plain
  // panel.
  if (wnd.m_nWidth <= 0 || wnd.m_nHeight <= 0) MakePlainPanel(wnd, width, height);
}

void RoomCentred(CControl& wnd, int centreX, int y, const char* text, DWORD color) {
  // Half of the measured text is taken off the centre: a result of 40 around 171 starts the text
  // at 151.
  wnd.TextOut(centreX - STRLEN(text, 1) / 2, y, text, color, 0, 0, 0, 1);
}

void ShowRoomButton(CCtrlButtonS* button, bool on) {
  // Null is an expected argument: a button that was not created is simply skipped. Showing and
  // enabling change together, so a hidden button is disabled as well.
  if (!button) return;
  button->SetShow(on ? 1 : 0);
  button->SetEnable(on ? 1 : 0);
}

}  // namespace

// ---- the room list ----

CTeamRoomWnd::CTeamRoomWnd() {
  const int rooms = static_cast<int>(CTeamRoomMgr::Instance().m_Rooms.size());
  // Rounds up, so one room beyond a full page adds a page and no rooms give 0 pages. The count is
  // fixed here, while OnDraw and Msg check each row against the current list.
  m_nPageCount = (rooms + kRowsPerPage - 1) / kRowsPerPage;
}

void CTeamRoomWnd::OnCreate() {
  GUARD("CTeamRoomWnd::OnCreate");
  PlainRoomPanel(*this, kWidth, kHeight);
  if (!m_pCloseButton) SetCloseButton(m_nWidth - 20, 4, kRoomCloseSkin);
  CreateButton(kRoomPrevX, kRoomPageY, &m_pPrev, kRoomPrevLook, 1, 1, nullptr);
  CreateButton(kRoomNextX, kRoomPageY, &m_pNext, kRoomNextLook, 1, 1, nullptr);
  // One join button per row is made once and reused on every page; OnDraw decides which of them
  // are shown.
  for (int i = 0; i < kRowsPerPage; i++) {
    CreateButton(kJoinX, kFirstRowY + i * kRowHeight - 2, &m_pJoin[i], kRoomJoinLook, 0, 0, "加入房间");
  }
}

void CTeamRoomWnd::OnDraw() {
  GUARD("CTeamRoomWnd::OnDraw");
  RoomCentred(*this, 171, 12, "组队房间", kRoomTitleColor);
  char pages[32];
  std::snprintf(pages, sizeof pages, "%d / %d", m_nPageCount ? m_nPage + 1 : 0, m_nPageCount);
  RoomCentred(*this, (kRoomPrevX + kRoomNextX + 16) / 2, kRoomPageY + 2, pages, kRoomTextColor);
  const std::vector<CTeamRoomMgr::SRoom>& rooms = CTeamRoomMgr::Instance().m_Rooms;
  for (int c = 0; c < 4; c++) TextOut(kRoomColumns[c], 37, kRoomTitles[c], kRoomHeadColor, 0, 0, 0, 1);
  for (int i = 0; i < kRowsPerPage; i++) {
    const size_t index = static_cast<size_t>(m_nPage * kRowsPerPage + i);
    const bool exists = index < rooms.size();
    // The button is updated before the row is skipped, and the loop goes on past the last room, so
    // that buttons left over from a fuller page are hidden.
    ShowRoomButton(m_pJoin[i], exists);
    if (!exists) continue;
    const CTeamRoomMgr::SRoom& room = rooms[index];
    const int y = kFirstRowY + i * kRowHeight;
    const std::string* fields[] = {&room.strNumber, &room.strLeader, &room.strCondition, &room.strCount};
    for (int c = 0; c < 4; c++) TextOut(kRoomColumns[c], y, fields[c]->c_str(), kRoomTextColor, 0, 0, 0, 1);
    TextOut(kJoinX + 24, y, "加入", kRoomTextColor, 0, 0, 0, 1);
  }
}

bool CTeamRoomWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CTeamRoomWnd::Msg");
  // Anything but a click with a sender goes to the base class; below this line data can be
  // compared with the button pointers.
  if (code != CN_CLICK || !data) return CCtrlWindowS::Msg(code, type, data);
  if (m_pNext && data == reinterpret_cast<intptr_t>(m_pNext)) {
    if (m_nPage < m_nPageCount - 1) m_nPage++;
    return true;
  }
  if (m_pPrev && data == reinterpret_cast<intptr_t>(m_pPrev)) {
    if (m_nPage > 0) m_nPage--;
    return true;
  }
  for (int i = 0; i < kRowsPerPage; i++) {
    if (!m_pJoin[i] || data != reinterpret_cast<intptr_t>(m_pJoin[i])) continue;
    const std::vector<CTeamRoomMgr::SRoom>& rooms = CTeamRoomMgr::Instance().m_Rooms;
    // The row is turned into a room the same way as in OnDraw. The list may have become shorter
    // since the last draw, and then the click is consumed without sending.
    const size_t index = static_cast<size_t>(m_nPage * kRowsPerPage + i);
    if (index >= rooms.size()) return true;
    // A copy, so the bytes handed to the send do not depend on the room list staying unchanged
    // during the call.
    const std::string leader = rooms[index].strLeader;
    if (g_pGameControl) {
      g_pGameControl->SEND_TeamRoom_Oper(kRoomJoin, reinterpret_cast<const BYTE*>(leader.data()),
                                         static_cast<int>(leader.size()));
    }
    // The window closes at once and does not wait for an answer to the request.
    OnClickCloseButton();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CTeamRoomWnd::OnClickCloseButton() {
  PostWnd(WND_TEAM_ROOM, 0, 0);  // closed from the queue: not inside its own handlers
}

// ---- the room the player is in ----

namespace {

// Entry 0 stands for the joined room. The result may be null, and each user has to test it.
const CTeamMemberMgr::SRoom* JoinedRoom() { return CTeamMemberMgr::Instance().GetMember(0); }

void ConfirmRoom(const char* text, int replyType) {
  CMsgBoxMgr::PopSimpleComfirm(text, WND_TEAM_MEMBER, replyType, 0, 0, kRoomOkStyle, kRoomCancelStyle);
}

// REPLY_REMOVE has to stay the highest value: the member's row is added to it, so row 0 replies 10
// and row 2 replies 12. A new reply numbered above 10 would collide with a row.
enum ERoomReply { REPLY_START = 7, REPLY_DISSOLVE = 8, REPLY_LEAVE = 9, REPLY_REMOVE = 10 };
constexpr int kRoomActionY = 280;

}  // namespace

CTeamMemberWnd::CTeamMemberWnd() { SetClassPos(kHomeX, kHomeY); }

void CTeamMemberWnd::OnCreate() {
  GUARD("CTeamMemberWnd::OnCreate");
  PlainRoomPanel(*this, kWidth, kHeight);
  const CTeamMemberMgr::SRoom* room = JoinedRoom();
  // Settled once, at creation. The buttons made below depend on it, so a later change of leader
  // does not alter them while this window lives. Without a room or a character the player counts
  // as a member.
  m_bLeader = room && g_pCharacter && room->strLeader == g_pCharacter->GetName();
  // The start tick and the room's countdown are stored as a pair; SecondsLeft works out the rest
  // from them, so no timer has to count down.
  m_dwStartTick = GetTickCount();
  m_nCountdown = room ? room->wCountdown : 0;
  // Both buttons share one spot. The fold button starts active and the unfold button hidden, and
  // Msg swaps them.
  CreateButton(kFoldX, 4, &m_pCollapse, kRoomFoldLook, 1, 1, "界面缩进");
  CreateButton(kFoldX, 4, &m_pExpand, kRoomUnfoldLook, 0, 0, "界面展开");
  if (m_bLeader) {
    CreateButton(40, kRoomActionY, &m_pStart, kRoomActionLook, 1, 1, nullptr);
    CreateButton(170, kRoomActionY, &m_pDissolve, kRoomActionLook, 1, 1, nullptr);
    // Made hidden for each row; OnDraw shows those beside a member who can be removed.
    for (int i = 0; i < kRemoveButtons; i++) {
      CreateButton(260, kFirstRowY + i * kRowHeight - 2, &m_pRemove[i], kRoomRemoveLook, 0, 0, "将该队员踢出房间");
    }
  } else {
    CreateButton(105, kRoomActionY, &m_pLeave, kRoomActionLook, 1, 1, "退出当前组队");
  }
}

int CTeamMemberWnd::SecondsLeft() const {
  // Whole seconds are taken off: a countdown of 90 after 12500 ms gives 90 - 12 = 78. The unsigned
  // tick difference survives a wrap of the counter, and a result below zero is returned as 0.
  const int left = m_nCountdown - static_cast<int>((GetTickCount() - m_dwStartTick) / 1000);
  return left > 0 ? left : 0;
}

void CTeamMemberWnd::OnDraw() {
  GUARD("CTeamMemberWnd::OnDraw");
  RoomCentred(*this, 120, 8, "当前房间信息", kRoomTitleColor);
  const int seconds = SecondsLeft();
  char countdown[48];
  // 125 seconds are shown as 2 minutes and 5 seconds.
  std::snprintf(countdown, sizeof countdown, "出发倒计时:%d分%d秒", seconds / 60, seconds % 60);
  TextOut(16, 30, countdown, kRoomTextColor, 0, 0, 0, 1);
  if (m_bLeader) {
    if (m_pStart) TextOut(m_pStart->m_nX + 4, kRoomActionY + 4, "立即出发", kRoomTextColor, 0, 0, 0, 1);
    if (m_pDissolve) TextOut(m_pDissolve->m_nX + 4, kRoomActionY + 4, "解散房间", kRoomTextColor, 0, 0, 0, 1);
  } else if (m_pLeave) {
    TextOut(m_pLeave->m_nX + 4, kRoomActionY + 4, "离开队伍", kRoomTextColor, 0, 0, 0, 1);
  }
  const int columns[] = {30, 140, 200};
  const char* const heads[] = {"成员", "等级", "职业"};
  for (int c = 0; c < 3; c++) TextOut(columns[c], kFirstRowY - 20, heads[c], kRoomHeadColor, 0, 0, 0, 1);
  const CTeamMemberMgr::SRoom* room = JoinedRoom();
  // Without a room the count is 0, which keeps both loops below from touching the null pointer.
  const size_t count = room ? room->members.size() : 0;
  for (size_t i = 0; i < count; i++) {
    const CTeamMemberMgr::SMember& m = room->members[i];
    const int y = kFirstRowY + static_cast<int>(i) * kRowHeight;
    if (m.strName == room->strLeader) DrawTexById(10, y - 2, kRoomLeaderMark, kInterfacePack, 0xFFFFFFFF);
    TextOut(columns[0], y, m.strName.c_str(), kRoomTextColor, 0, 0, 0, 1);
    TextOut(columns[1], y, m.strLevel.c_str(), kRoomTextColor, 0, 0, 0, 1);
    TextOut(columns[2], y, m.strClass.c_str(), kRoomTextColor, 0, 0, 0, 1);
  }
  // Runs over the buttons rather than the members, so a row emptied by a member leaving loses its
  // button. The leader's own row never gets one.
  for (int i = 0; m_bLeader && i < kRemoveButtons; i++) {
    const bool removable = static_cast<size_t>(i) < count && room->members[i].strName != room->strLeader;
    ShowRoomButton(m_pRemove[i], removable);
  }
}

bool CTeamMemberWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CTeamMemberWnd::Msg");
  if (code != CN_CLICK || !data) return CCtrlWindowS::Msg(code, type, data);
  // The null test matters because a leader has no leave button and a member has no start, dissolve
  // or remove buttons.
  const auto is = [data](const CCtrlButtonS* button) { return button && data == reinterpret_cast<intptr_t>(button); };
  if (is(m_pCollapse) || is(m_pExpand)) {
    // Folding moves the window to kAwayX at the same height instead of closing it, and swaps the
    // two buttons so that the unfold one can bring it back.
    const bool collapse = is(m_pCollapse);
    ShowRoomButton(m_pCollapse, !collapse);
    ShowRoomButton(m_pExpand, collapse);
    MoveScreen(collapse ? kAwayX : kHomeX, kHomeY);
    return true;
  }
  if (is(m_pStart)) ConfirmRoom("你确定要立即出发吗？", REPLY_START);
  else if (is(m_pDissolve)) ConfirmRoom("你确定要取消组队房间吗？", REPLY_DISSOLVE);
  else if (is(m_pLeave)) ConfirmRoom("你确定要离开房间吗？", REPLY_LEAVE);
  else {
    for (int i = 0; i < kRemoveButtons; i++) {
      // The row travels inside the reply number, so the reply names a position in the member list,
      // not a member's name.
      if (is(m_pRemove[i])) ConfirmRoom("你确定要请该队员离开房间吗？", REPLY_REMOVE + i);
    }
  }
  // Every click with a sender ends here, even one matching no button, unlike in the room list,
  // which passes such clicks to the base class.
  return true;
}
