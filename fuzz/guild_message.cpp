// The guild message (883) from a hostile server: a run of messages, each a
// u16 length and its bytes, applied in order to a fresh guild manager; then
// the queries the windows make and a walk of the groups and the chat list.
// The lists stay within their caps and every member is found by its name.
#include <cstdint>

#include "engine/game/GameData.h"
#include "fuzz/support/FuzzSupport.h"
#include "model/guild/GuildMgr.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/handlers/MsgTable.h"
#include "platform/bytes/ByteReader.h"
#include "world/Character.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::LoadDemoGameData();
  g_pMainWnd = new CMainWnd;
  g_pGameControl = new CGameControl(kMsgFamilies, kMsgFamilyCount);
  g_pGameNet = new CGameNet(1, nullptr, 1124, 0);
  if (g_pCharacter) g_pCharacter->SetName("hero");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!g_pCharacter) return 0;
  CGuildMgr& guild = g_pCharacter->m_GuildMgr;
  guild = CGuildMgr();
  ByteReader r(data, static_cast<int>(size));
  while (r.Remaining() >= 2) {
    int length = r.U16() % 4096;
    if (length > r.Remaining()) length = r.Remaining();
    guild.ParseData(r.Span(length), length);
  }
  guild.IsHeader();
  guild.IsAgentHeader();
  guild.IsSubHeader();
  guild.IsSubHeader("");
  if (guild.leaveWords.size() > CGuildMgr::kMaxTexts || guild.events.size() > CGuildMgr::kMaxTexts) {
    fuzz::Fail("more than ten leave words or events");
  }
  if (guild.memberCount < 0) fuzz::Fail("a negative member count");
  for (const std::string& name : guild.friendlyGuilds) {
    if (name.size() > CGuildMgr::kGuildNameSize) fuzz::Fail("a friendly guild's name longer than its field");
  }
  for (const GuildGroup& group : guild.groups) {
    for (const auto& [key, member] : group.members) {
      if (!guild.FindMember(member.name)) fuzz::Fail("a member is not found by its name");
    }
  }
  for (const GuildMember& member : guild.chatList) guild.IsSubHeader(member.name.c_str());
  guild.SortGroup();
  guild.SortMemberMoHe();
  guild.SetGuildChatList();
  size_t members = 0;
  for (const GuildGroup& group : guild.groups) members += group.members.size();
  if (guild.chatList.size() != members) fuzz::Fail("the chat list misses members of the groups");
  return 0;
}
