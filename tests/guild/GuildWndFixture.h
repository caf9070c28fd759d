// The guild windows' fixture: the main window's harness (recording renderer,
// fake pictures) with a connection that keeps the requests sent, the player
// "hero" heading a guild, and a small guild card file loaded.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "controls/GuildCardCtrls.h"
#include "model/guild/GuildCards.h"
#include "support/app/ConnectedMainWndFixture.h"
#include "support/app/MsgBoxes.h"
#include "tools/packwriter/GuildWriter.h"

namespace guild_test {

class GuildWndTest : public mainwnd_test::ConnectedMainWndTest {
 protected:
  void SetUp() override {
    ConnectedMainWndTest::SetUp();
    m_Player.SetName("hero");
    Mgr().info.headName = "hero";
    Mgr().info.guildName = "Wolves";
    LoadCards(Cards());
  }
  void TearDown() override {
    CGuildSkillCard::s_bLearnMode = 0;
    ConnectedMainWndTest::TearDown();
  }

  // Buildings 1-5 (1 with three levels, the others one), skill 1 with two
  // levels, skill 2 with none, power 2.
  static std::vector<packwriter::GuildCard> Cards() {
    using packwriter::GuildCard;
    GuildCard castle{"Building", "主城", 1, 0, 0, "main", {}};
    for (int level = 0; level < 3; level++) castle.levels.push_back({100 * (level + 1), level, 0, 0, 0, 0, ""});
    return {castle,
            {"Building", "仓库", 2, 0, 0, "b2", {{10, 0, 0, 0, 0, 0, ""}}},
            {"Building", "学堂", 3, 0, 0, "b3", {{10, 0, 0, 0, 0, 0, ""}}},
            {"Building", "工坊", 4, 0, 0, "b4", {{40, 2, 0, 0, 0, 0, ""}}},
            {"Building", "祭坛", 5, 0, 0, "b5", {{50, 0, 0, 0, 0, 0, ""}}},
            {"Skill", "坚韧", 1, 0, 0, "def", {{50, 0, 1, 5, 10, 20, "DEF+5"}, {80, 0, 2, 8, 20, 30, "DEF+10"}}},
            {"Skill", "迅捷", 2, 0, 0, "", {}},
            {"Power", "神谕", 2, 0, 3, "call", {}}};
  }
  void LoadCards(const std::vector<packwriter::GuildCard>& cards) {
    ASSERT_TRUE(packwriter::WriteXmlFile(m_Dir.File("guildcard.xml"), packwriter::GuildCardDocument(cards)));
    m_Player.m_GuildCardData.AutoLoadFile(m_Dir.File("guildcard").c_str());
  }

  CGuildMgr& Mgr() { return m_Player.m_GuildMgr; }
  static void SetLevel(std::map<BYTE, SkillLevel>& levels, int id, int level) {
    levels[static_cast<BYTE>(id)] = SkillLevel{static_cast<BYTE>(id), static_cast<BYTE>(level)};
  }
  // The boxes asked for since the last call.
  std::vector<tagMsgBoxInfo> TakeBoxes() { return test::TakeMsgBoxes(); }
  // The draw log of one control's drawing, with the pictures it asked for
  // loaded.
  std::string Drawn(CControl& ctrl) {
    ctrl.Draw();
    LoadQueuedTextures();
    test::DrawLog().clear();
    ctrl.Draw();
    return test::JoinDrawLog();
  }
  static bool Has(const std::string& log, const std::string& part) { return log.find(part) != std::string::npos; }

  TempDir m_Dir;
};

}  // namespace guild_test
