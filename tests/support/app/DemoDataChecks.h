// What the start-up data loader makes of the demo's data files: each file of
// the start-up table read whole into its manager.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "data/ItemTemplates.h"
#include "data/NpcListMgr.h"
#include "data/TipsMgr.h"
#include "data/WindowHelpMgr.h"
#include "data/WishMgr.h"
#include "engine/game/GlobalData.h"
#include "model/events/VolcanoIsland.h"
#include "model/house/HomeHelp.h"
#include "world/Character.h"

namespace test {

inline void ExpectDemoStartupFilesRead() {
  EXPECT_EQ(g_XmlSimItemMgr.GetCount(), 1000);
  EXPECT_NE(g_TipsMgr.FindStdMode(350), nullptr);
  EXPECT_NE(g_XmlItemMgr.FindItem("锻造299"), nullptr);
  EXPECT_GT(g_pGlobalData->m_EmoteMgr.Count(), 0);
  EXPECT_FALSE(g_pCharacter->m_GuildCardData.buildings.empty());
  EXPECT_FALSE(g_HomeHelpMgr.m_Series.empty());
  EXPECT_FALSE(g_SeriesContentMgr.m_Folders.empty());
  EXPECT_STREQ(g_XmlVolcanoMgr.GetScript(CXmlVolcanoMgr::kScripts - 1), "经验球/每个3点券");
}

// The program-wide managers outlive the game data: what a test loaded into
// them goes with the test.
inline void ClearStartupManagers() {
  for (CXmlObj* mgr : std::initializer_list<CXmlObj*>{&g_XmlSimItemMgr, &g_XmlItemMgr, &g_TipsMgr, &g_NpcListMgr,
                                                       &g_HomeHelpMgr, &g_SeriesContentMgr, &g_WishMgr,
                                                       &g_WindowHelpMgr, &g_XmlVolcanoMgr}) {
    mgr->Clear();
  }
}

}  // namespace test
