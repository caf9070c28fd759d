// The guild family from the server (the requests are in
// net/requests/GuildRequests.cpp): the guild manager's messages, the guild's
// information board, its teams and members, the list of guilds, alliances and
// the replies of guild operations.
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/handlers/HandlerHelpers.h"
#include "net/handlers/MsgTable.h"
#include "world/Character.h"

namespace {

// Guild texts separate fields with a carriage return and the entries of a
// field (and team members) with a form feed.
constexpr char kGuildField = 13;
constexpr char kGuildEntry = 12;
constexpr char kGuildListField = '/';
constexpr int kGuildListFieldMax = 63;
constexpr int kNoRefresh = -1;
const char kBulletinTitle[] = "旅团公告";

// The reply of a guild operation: the alert of a type and result. A row
// without a result (kGuildAnyResult) answers every result not listed before it;
// a row without a text shows nothing.
constexpr int kGuildAnyResult = 0x7FFFFFFF;
struct SGuildAlert {
  WORD wType;
  int nResult;
  const char* pszText;
};
const SGuildAlert kGuildAlerts[] = {
    {762, kGuildAnyResult, "建立旅团成功！"},
    {763, -6, "旅团已经存在！"},
    {763, -5, "级别不够！"},
    {763, -4, "旅团名称非法！"},
    {763, -3, "缺少必要物品！"},
    {763, -2, "缺少创建费用！"},
    {763, -1, "已加入旅团！"},
    {763, kGuildAnyResult, "未知错误！"},
    {760, 2, "不是本旅团成员！"},
    {760, kGuildAnyResult, nullptr},
    {758, -4, "申请加入的会员已经时其他行会的成员了！"},
    {758, -3, "组成员达到上限！"},
    {758, -2, "申请加入的会员没有与会长面对面！"},
    {758, -1, "旅团成员达到上限！"},
    {758, kGuildAnyResult, "对方不允许加入旅团！"},
    {761, 0, nullptr},
    {761, -7, "职位重复或出错！"},
    {761, -6, "不能添加/删除成员！"},
    {761, -5, "旅团会旗设定失败！"},
    {761, -4, "一个旅团只能有两个掌门人！"},
    {761, -2, "掌门人位置是空的！"},
    {761, kGuildAnyResult, "编辑封号失败！"},
    {769, 1, "联盟双方没有面对面"},
    {769, 2, "对方是敌对旅团"},
    {769, 3, "对方已经是联盟旅团"},
    {769, 4, "对方没有允许联盟"},
    {769, 5, "联盟旅团个数已经达到上限"},
    {769, 6, "对方不是旅团团长"},
    {769, kGuildAnyResult, "联盟失败！"},
    {771, kGuildAnyResult, "取消联盟失败！"},
    {768, kGuildAnyResult, "结盟成功。"},
    {770, kGuildAnyResult, "联盟取消。"},
};

void GuildAlert(WORD type, int result) {
  for (const SGuildAlert& row : kGuildAlerts) {
    if (row.wType != type || (row.nResult != result && row.nResult != kGuildAnyResult)) continue;
    if (row.pszText) CMsgBoxMgr::PopSimpleAlert(row.pszText, 0, 0, 0, 0);
    return;
  }
}

// The entries of a field, split at form feeds.
template <class List>
void FillGuildEntries(List& list, std::string field) {
  list.clear();
  std::string entry;
  while (!field.empty()) {
    ParseSubString(entry, field, kGuildEntry);
    list.push_back(entry);
  }
}

std::string NextGuildField(std::string& text, char separator) {
  std::string field;
  ParseSubString(field, text, separator);
  return field;
}

bool GuildDigitsOnly(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

CGuildData* GuildDataOf() { return g_pGameData ? &g_pGameData->m_GuildData : nullptr; }

}  // namespace

// param1: the sub-type; the guild manager reads the whole message.
void CGameControl::MSG_Guild(const SMsg& msg) {
  if (g_pCharacter) g_pCharacter->m_GuildMgr.ParseData(msg.pPayload, msg.nLength);
}

// The guild's information board: fields of name, head, a flag, a state
// value, the bulletin, the team names and two lists.
void CGameControl::MSG_Guild_MessageQ(const SMsg& msg) {
  PostWnd(WND_GUILD_CREATE, 0, 0);
  CGuildData* guild = GuildDataOf();
  if (!guild) return;
  std::string text = msg.BodyText();
  guild->SetGuildName(NextGuildField(text, kGuildField).c_str());
  guild->SetHeaderName(NextGuildField(text, kGuildField).c_str());
  guild->flagA = atoi(NextGuildField(text, kGuildField).c_str()) == 1 ? 1 : 0;
  guild->stateValue = atoi(NextGuildField(text, kGuildField).c_str());

  std::list<std::string> lines;
  FillGuildEntries(lines, NextGuildField(text, kGuildField));
  guild->bulletin.clear();
  guild->SetBulletin(kBulletinTitle);
  guild->SetBulletin(" ");
  for (const std::string& line : lines) guild->SetBulletin(line.c_str());
  guild->SetBulletin(" ");

  FillGuildEntries(guild->teamNames, NextGuildField(text, kGuildField));
  guild->teams.clear();
  for (const std::string& name : guild->teamNames) guild->teams.push_back(GuildTeam{std::string(), name, {}});

  FillGuildEntries(guild->listB, NextGuildField(text, kGuildField));
  FillGuildEntries(guild->listC, NextGuildField(text, kGuildField));
  guild->lines = guild->bulletin;
  guild->lines.insert(guild->lines.end(), guild->listC.begin(), guild->listC.end());

  if (guild->stateValue != kNoRefresh) {
    PostWnd(WND_RESERVED_788, 0, 0);
    PostWnd(CLUB_GUILD, 1, 0);
  }
}

// The team's name, then its members.
void CGameControl::MSG_Guild_Team_ListR(const SMsg& msg) {
  CGuildData* guild = GuildDataOf();
  if (!guild) return;
  std::string text = msg.BodyText();
  GuildTeam* team = guild->FindTeam(NextGuildField(text, kGuildField));
  if (team) FillGuildEntries(team->members, text);
}

// Byte 0 set to 1: nothing changed. Otherwise the member moves to the team.
void CGameControl::MSG_Guild_Member_EditR(const SMsg& msg) {
  CGuildData* guild = GuildDataOf();
  if (!guild || msg.pPayload[0] == 1) return;
  std::string text = msg.BodyText();
  const std::string member = NextGuildField(text, kGuildField);
  for (GuildTeam& team : guild->teams) team.members.remove(member);
  if (GuildTeam* team = guild->FindTeam(text)) team->members.push_back(member);
}

// recog: 1 adds a team, 2 removes it, 3 renames it (old name, new name).
void CGameControl::MSG_Guild_Team_EditR(const SMsg& msg) {
  CGuildData* guild = GuildDataOf();
  if (!guild) return;
  std::string text = msg.BodyText();
  switch (msg.head.recog) {
    case 1:
      guild->teams.push_back(GuildTeam{std::string(), text, {}});
      break;
    case 2:
      guild->teams.remove_if([&](const GuildTeam& team) { return team.name == text; });
      break;
    case 3: {
      const std::string old = NextGuildField(text, kGuildField);
      if (GuildTeam* team = guild->FindTeam(old)) team->name = text;
      break;
    }
    default:
      break;
  }
}

// Up to ten entries of guild name, head and member count, each field ended
// by "/"; a count that is not all digits ends the list. param2: the page;
// param3: the second value of the list.
void CGameControl::MSG_Guild_List(const SMsg& msg) {
  if (!g_pGlobalData) return;
  CGuildListMgr& list = g_pGlobalData->m_GuildList;
  list.ClearData();
  std::string text = msg.BodyText();
  auto field = [&](std::string& out) {
    if (text.empty()) return false;
    ParseSubString(out, text, kGuildListField);
    if (out.size() > kGuildListFieldMax) out.resize(kGuildListFieldMax);
    return true;
  };
  int count = 0;
  std::string name, head, members;
  while (count < CGuildListMgr::kEntries && field(name)) {
    CGuildList& entry = list.entries[count];
    entry.ReadGuildName(name.c_str());
    if (!field(head)) break;
    entry.ReadHeaderName(head.c_str());
    if (!field(members) || !GuildDigitsOnly(members)) break;
    entry.memberCount = static_cast<WORD>(atoi(members.c_str()));
    count++;
  }
  list.count = count;
  list.page = msg.head.param2;
  list.valueB = msg.head.param3;
}

void CGameControl::MSG_Guild_Create_Success(const SMsg& msg) { GuildAlert(msg.head.type, 0); }
void CGameControl::MSG_Guild_Create_Fail(const SMsg& msg) { GuildAlert(msg.head.type, msg.head.recog); }
void CGameControl::MSG_Guild_Delete_Member_Failed(const SMsg& msg) { GuildAlert(msg.head.type, msg.pPayload[0]); }
void CGameControl::MSG_Guild_Addin_Guild_Failed(const SMsg& msg) { GuildAlert(msg.head.type, msg.head.recog); }
void CGameControl::MSG_Guild_Member_Title_Edit_Failed(const SMsg& msg) { GuildAlert(msg.head.type, msg.head.recog); }
void CGameControl::MSG_Guild_Align_Failed(const SMsg& msg) { GuildAlert(msg.head.type, msg.head.recog); }
void CGameControl::MSG_Guild_Align_Cancel_Failed(const SMsg& msg) { GuildAlert(msg.head.type, 0); }
void CGameControl::MSG_Guild_Ally_Ok(const SMsg& msg) { GuildAlert(msg.head.type, 0); }
void CGameControl::MSG_Guild_Ally_Cancel(const SMsg& msg) { GuildAlert(msg.head.type, 0); }

// The members are asked for again.
void CGameControl::MSG_Guild_Delete_Member_Success(const SMsg&) { SEND_Guild_Look_Member_List(); }

void CGameControl::MSG_Guild_War_Message(const SMsg& msg) {
  CMsgBoxMgr::PopSimpleAlert(msg.BodyText().c_str(), 0, 0, 0, 0);
}

namespace {

const CGameControl::SMsgHandler kGuildRows[] = {
    MSG_HANDLER(714, MSG_Guild_List, MsgHeader::kSize),
    MSG_HANDLER(717, MSG_Guild_Member_EditR, MsgHeader::kSize),
    MSG_HANDLER(753, MSG_Guild_MessageQ, MsgHeader::kSize),
    MSG_HANDLER(756, MSG_Guild_Team_ListR, MsgHeader::kSize),
    MSG_HANDLER(758, MSG_Guild_Addin_Guild_Failed, MsgHeader::kSize),
    MSG_HANDLER(759, MSG_Guild_Delete_Member_Success, MsgHeader::kSize),
    MSG_HANDLER(760, MSG_Guild_Delete_Member_Failed, MsgHeader::kSize),
    MSG_HANDLER(761, MSG_Guild_Member_Title_Edit_Failed, MsgHeader::kSize),
    MSG_HANDLER(762, MSG_Guild_Create_Success, MsgHeader::kSize),
    MSG_HANDLER(763, MSG_Guild_Create_Fail, MsgHeader::kSize),
    MSG_HANDLER(764, MSG_Guild_Team_EditR, MsgHeader::kSize),
    MSG_HANDLER(767, MSG_Guild_War_Message, MsgHeader::kSize),
    MSG_HANDLER(768, MSG_Guild_Ally_Ok, MsgHeader::kSize),
    MSG_HANDLER(769, MSG_Guild_Align_Failed, MsgHeader::kSize),
    MSG_HANDLER(770, MSG_Guild_Ally_Cancel, MsgHeader::kSize),
    MSG_HANDLER(771, MSG_Guild_Align_Cancel_Failed, MsgHeader::kSize),
    MSG_HANDLER(883, MSG_Guild, MsgHeader::kSize),
};

}  // namespace

const CGameControl::SMsgTable kGuildMsgs = {kGuildRows, sizeof kGuildRows / sizeof kGuildRows[0]};
