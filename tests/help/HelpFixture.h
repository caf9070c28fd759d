// The state the help managers read: the game's settings (the assistant
// switch, the current map), the game-wide object holding the managers, and a
// scratch folder for the help files, written with the help-file writer.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "platform/win32/Clock.h"
#include "tools/packwriter/HelpFileWriter.h"

namespace help_test {

class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_pGameData = &game;
    g_pGlobalData = &global;
    game.m_Config.m_bElfOn = 1;
    platform::SeedRandom(1);
  }
  void TearDown() override {
    g_pGlobalData = nullptr;
    g_pGameData = nullptr;
  }

  void LoadHelp(const std::vector<packwriter::HelpArticle>& articles) {
    dir.Write("importhelp.txt", packwriter::ImportHelpText(articles));
    global.m_ImportHelp.Init(dir.File("importhelp.txt").c_str());
  }
  void LoadTips(const std::vector<packwriter::LocalTip>& tips, const std::string& freq = "") {
    dir.Write("localtips.txt", packwriter::LocalTipsText(tips, freq));
    global.m_AssTip.Init(dir.File("localtips.txt").c_str());
  }

  TempDir dir;
  CGameData game;
  CGlobalData global;
};

}  // namespace help_test
