// The player's party: the answers to forming a party, adding and removing
// members, the member list the server keeps the client in step with (leader
// first), and the team rooms. The requests are in
// net/requests/TeamRequests.cpp.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "model/chat/TeamMember.h"
#include "model/chat/ZerbOrvek.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "model/events/EventData.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/handlers/HandlerHelpers.h"
#include "net/handlers/MsgTable.h"
#include "platform/bytes/ByteReader.h"
#include "social/TeamRooms.h"

namespace {

// Values of param1 in MSG_TeamRoom_Oper; others are ignored.
constexpr WORD kTeamRoomMembers = 0, kTeamRoomList = 3;
constexpr UINT kTeamRoomListWnd = 921, kTeamRoomWnd = 922;

// Values of recog in MSG_Group_Member_Info. TEAM_UPDATE has no case of its own there: the default
// branch does its work.
enum ETeamOperation { TEAM_DISSOLVE = 0, TEAM_UPDATE = 1, TEAM_ADD = 2, TEAM_REMOVE = 3 };

struct STeamAlert {
  int nReason;
  const char* pszText;
};
// The party refused; the last row serves every other reason.
const STeamAlert kCompanyFailed[] = {
    {-2, "被组队人不存在！"}, {-4, "被组队人不允许组队！"}, {-3, "被组队人已经加入其他队伍！"}, {0, "组队失败！"},
};
// The same number means different things in different tables: -1 here concerns adding, in
// kDeleteFailed removing. There is no catch-all row, so an unlisted reason shows nothing.
const STeamAlert kAddFailed[] = {
    {-1, "你不是队长，不能添加成员！"}, {-2, "被加入人不存在！"}, {-4, "被加入人不允许组队！"},
    {-3, "重复加入或被加入人已经加入别的队伍！"},
};
const STeamAlert kDeleteFailed[] = {{-2, "被删除的人不存在！"}, {-1, "你不是队长，不能删除队员！"}};

// Returns null when no row has the reason, which lets the caller choose between a fallback text
// and silence.
const char* TeamAlert(const STeamAlert* first, const STeamAlert* last, int reason) {
  const STeamAlert* row = std::find_if(first, last, [reason](const STeamAlert& a) { return a.nReason == reason; });
  return row == last ? nullptr : row->pszText;
}

void AlertText(const char* text) {
  if (text) CMsgBoxMgr::PopSimpleAlert(text, 0, 0, 0, 0);
}

// Reads the fields in the order they lie in the message, so the calls cannot be reordered. The
// caller first makes sure that STeamMember::kSize bytes remain.
STeamMember ReadTeamMember(ByteReader& body) {
  STeamMember m;
  m.wValue = body.U16();
  m.wLeader = body.U16();
  body.Bytes(m.byKept, sizeof m.byKept);
  body.Bytes(m.szName, STeamMember::kNameSize);
  // A name that fills the whole field has no terminator of its own; its last byte gives way to
  // one, so that later reads of the name stop inside the array.
  m.szName[STeamMember::kNameSize - 1] = '\0';
  return m;
}

}  // namespace

void CGameControl::MSG_Group_Company_Failed(const SMsg& msg) {
  // The search leaves out the last row, which is the fallback: -4 finds its own text, while -7
  // finds none and gets the last row's.
  const char* text = TeamAlert(std::begin(kCompanyFailed), std::end(kCompanyFailed) - 1, msg.head.recog);
  AlertText(text ? text : std::end(kCompanyFailed)[-1].pszText);
}

void CGameControl::MSG_Group_Member_Add_Failed(const SMsg& msg) {
  AlertText(TeamAlert(std::begin(kAddFailed), std::end(kAddFailed), msg.head.recog));
}

void CGameControl::MSG_Group_Member_Delete_Failed(const SMsg& msg) {
  AlertText(TeamAlert(std::begin(kDeleteFailed), std::end(kDeleteFailed), msg.head.recog));
}

// Applies one operation to every whole record in the body, so a single message can add, remove or
// update several members.
void CGameControl::MSG_Group_Member_Info(const SMsg& msg) {
  if (!g_pGameData) return;
  std::list<STeamMember>& team = g_pGameData->m_TeamMembers;
  const int operation = msg.head.recog;
  // Dissolving needs no records: the list is emptied, the voice group is left, and the body is not
  // read.
  if (operation == TEAM_DISSOLVE) {
    g_VolcanoTeamAdcMgr.Clear();
    team.clear();
    CZerbOrvek::ZERB_leaveGroup(CZerbOrvek::TeamVoiceGroup(), 0);
    return;
  }
  ByteReader body = msg.Body();
  // Bytes at the end that do not make up a whole record are ignored.
  while (body.Remaining() >= STeamMember::kSize) {
    const STeamMember member = ReadTeamMember(body);
    // Looked up afresh for each record, because the one before may have erased or moved entries.
    // Only removal and update use the result.
    auto named = std::find_if(team.begin(), team.end(), [&](const STeamMember& m) { return m.HasName(member.szName); });
    switch (operation) {
      case TEAM_ADD:
        // A new leader goes first; the former first member moves to the end.
        if (member.IsLeader() && !team.empty()) {
          // Copied before the front is overwritten. With A, B, C in the list, a new leader D gives
          // D, B, C, A.
          STeamMember former = team.front();
          team.front() = member;
          team.push_back(former);
        } else {
          team.push_back(member);
        }
        // Runs after the list has changed, so the synchronisation can see the new member.
        g_VolcanoTeamAdcMgr.SyncGroupMembers();
        // The voice group goes by the leader's name, so it is joined only when the added member is
        // the leader.
        if (member.IsLeader()) CZerbOrvek::ZERB_joinGroup(member.szName, 0);
        break;
      case TEAM_REMOVE:
        // A name that is not in the list is ignored.
        if (named != team.end()) team.erase(named);
        break;
      default:
        // Overwrites the entry where it stands. The order stays as it was, even if the record
        // marks a different leader.
        if (named != team.end()) *named = member;
        break;
    }
  }
}

void CGameControl::MSG_TeamRoom_Oper(const SMsg& msg) {
  ByteReader body = msg.Body();
  const int length = msg.BodyLength();
  // Takes the whole body at once; the managers parse the raw bytes themselves.
  const BYTE* bytes = body.Span(length);
  switch (msg.head.param1) {
    case kTeamRoomMembers: {
      CTeamMemberMgr& members = CTeamMemberMgr::Instance();
      // Cleared even when the body is empty, so an empty update leaves no members and the window
      // gets 0.
      members.Clear();
      if (length > 0) members.ParseData(bytes, length);
      // A room update without a room record leaves nothing to show: the window closes.
      PostWnd(kTeamRoomWnd, members.GetMember(0) ? 1 : 0, 0);
      break;
    }
    case kTeamRoomList: {
      CTeamRoomMgr& rooms = CTeamRoomMgr::Instance();
      // The new list replaces the old one, and its window gets 1 whether or not any room was sent.
      rooms.Clear();
      rooms.ParseData(bytes, length);
      PostWnd(kTeamRoomListWnd, 1, 0);
      break;
    }
    default: break;
  }
}

namespace {

const CGameControl::SMsgHandler kTeamRows[] = {
    MSG_HANDLER(661, MSG_Group_Company_Failed, MsgHeader::kSize),
    MSG_HANDLER(664, MSG_Group_Member_Add_Failed, MsgHeader::kSize),
    MSG_HANDLER(665, MSG_Group_Member_Delete_Failed, MsgHeader::kSize),
    MSG_HANDLER(667, MSG_Group_Member_Info, MsgHeader::kSize),
    MSG_HANDLER(1044, MSG_TeamRoom_Oper, MsgHeader::kSize),
};

}  // namespace

const CGameControl::SMsgTable kTeamMsgs = {kTeamRows, sizeof kTeamRows / sizeof kTeamRows[0]};
