// The guild tests' fixture: the handler-family fixture with the player named
// "hero", an empty guild manager, and a guild of two groups loaded on demand.
#pragma once

#include <string>
#include <vector>

#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "net/handlers/FamilyFixture.h"
#include "tools/packwriter/GuildWriter.h"
#include "world/Character.h"

namespace guild_test {

using family_test::SPost;
using packwriter::GuildMemberData;
using packwriter::GuildMessage;
using packwriter::GuildProp;

class GuildTest : public family_test::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    g_pCharacter->m_GuildMgr = CGuildMgr();
    g_pCharacter->SetName("hero");
  }
  void TearDown() override {
    g_pCharacter->m_GuildMgr = CGuildMgr();
    CGuildMgr::s_pfnLocalTime = m_pfnTime;
    FamilyTest::TearDown();
  }
  CGuildMgr& Mgr() { return g_pCharacter->m_GuildMgr; }
  void Guild(uint16_t subType, uint16_t a = 0, uint16_t b = 0, const std::string& body = std::string()) {
    Feed(GuildMessage(subType, a, b, body));
  }
  static GuildMemberData Data(uint8_t level, bool online, uint8_t stars = 0) {
    GuildMemberData d;
    d.level = level;
    d.online = online;
    d.stars = stars;
    return d;
  }
  // Head "hero", agent "ann", sub-heads "bob" and "cy"; group "<XXX>" with
  // the three leaders and "dan", group "新星组" with "eve".
  void LoadGuild() {
    packwriter::GuildInfoFields info;
    info.guildName = "Wolves";
    info.headName = "hero";
    info.agentName = "ann";
    info.subHeads = {"bob", "cy"};
    Guild(200, 0, 0, packwriter::GuildInfoBody(info));
    Guild(201, 0, 0,
          packwriter::GuildGroupsBody({{"<XXX>", {{"hero", Data(50, true)}, {"ann", Data(40, true)},
                                                  {"bob", Data(30, false)}, {"dan", Data(20, true)}}},
                                       {"新星组", {{"eve", Data(10, true)}}}}));
    TakePosts();
  }
  // The names of a group's members in key order, with their keys.
  std::vector<std::pair<DWORD, std::string>> Members(size_t group) {
    std::vector<std::pair<DWORD, std::string>> out;
    for (const auto& [key, m] : Mgr().groups.at(group).members) out.emplace_back(key, m.name);
    return out;
  }
  const GuildMember* Find(const std::string& name) { return Mgr().FindMember(name); }

 private:
  CGuildMgr::LocalTimeFn m_pfnTime = CGuildMgr::s_pfnLocalTime;
};

}  // namespace guild_test
