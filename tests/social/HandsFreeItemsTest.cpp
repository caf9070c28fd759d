// The hands-free setting entries: a page per named item group and one per
// potion colour, the list area and margin, the switch of the line picked last
// turned over on the release after a drag, and the blue page reading and
// writing the blue potions only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "data/AutoPickMgr.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "mainwnd/HudFixture.h"
#include "social/HandsFreeItems.h"
#include "SocialPanelHelpers.h"
#include "tools/packwriter/AutoPickWriter.h"

namespace {

using social_test::Pages;

class HandsFreeItemsTest : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    const std::vector<packwriter::AutoPickGroup> groups = {
        {"药品", {{"金创药", 1, 200, 1}, {"魔法药", 1, -300, 0}, {"大魔法药", 1, -600, 1}}},
        {"杂物", {{"石头", 0, 0, 0}, {"木头", 1, 0, 0}}},
        {"", {{"无名", 1, 0, 0}}},
    };
    const std::string path = dir.File("autopick.xml");
    ASSERT_TRUE(packwriter::WriteXmlFile(path, packwriter::AutoPickDocument(groups)));
    ASSERT_TRUE(Settings().LoadFile(path.c_str()));
    Settings().ClearConfig();
    host = AddWindow("host", false, 100, 100);
    host->ReSize(400, 300);
  }
  CXmlAutoPickMgr& Settings() { return global.m_AutoPick; }
  template <class T>
  T* OpenEntry() {
    auto* entry = new T;
    host->AddControl(entry, -1);
    entry->Create(host);
    entry->OpenItem(1);
    return entry;
  }
  // The screen y inside the text band of line `line` of an open page.
  static int LineY(CCtrlFolderR* page, int line) {
    return page->m_nScreenY + page->Header()->m_nHeight + 16 * (line + 1) - 14 + 1;
  }

  TempDir dir;
  mainwnd_test::CodeProbe* host = nullptr;
};

TEST_F(HandsFreeItemsTest, PagesPerNamedGroupInTheListArea) {
  auto* picks = OpenEntry<CHandsFreeType>();
  ASSERT_NE(picks->m_pFolder, nullptr);
  EXPECT_EQ(picks->m_pFolder->m_nMargin, 5);
  EXPECT_EQ(picks->m_nWidth, 250 + 18);
  EXPECT_EQ(picks->m_nHeight, 220);
  EXPECT_EQ(picks->m_pScroll->m_nX, 250);
  EXPECT_EQ(picks->m_pBody->m_nHeight, 220);
  std::vector<std::string> captions;
  for (CCtrlFolderR* page : Pages(picks->m_pFolder)) captions.push_back(page->GetText());
  EXPECT_EQ(captions, (std::vector<std::string>{"药品", "杂物"}));
  EXPECT_STREQ(Pages(picks->m_pFolder)[0]->Header()->GetTips(), "点选后自动捡取");

  auto* drugs = OpenEntry<CAutoDrugType>();
  EXPECT_EQ(drugs->m_nWidth, 126 + 18);
  EXPECT_EQ(drugs->m_nHeight, 218);
  captions.clear();
  for (CCtrlFolderR* page : Pages(drugs->m_pFolder)) captions.push_back(page->GetText());
  EXPECT_EQ(captions, (std::vector<std::string>{"半成品红药", "半成品蓝药"}));
}

TEST_F(HandsFreeItemsTest, TheReleaseTurnsOverTheLinePickedLast) {
  auto* picks = OpenEntry<CHandsFreeType>();
  CCtrlFolderR* misc = Pages(picks->m_pFolder)[1];
  misc->SetOpen(true);
  DrawFrame();
  DrawFrame();
  ASSERT_EQ(Settings().IsItemPickOn("石头"), 0);
  ASSERT_EQ(Settings().IsItemPickOn("木头"), 1);
  const int x = misc->m_nScreenX + 5;
  Feed(INPUT_MOUSEMOVE, x, LineY(misc, 0));
  Feed(INPUT_LBUTTONDOWN, x, LineY(misc, 0));
  DrawFrame();
  EXPECT_EQ(misc->GetCurPick().strName, "石头");
  Feed(INPUT_MOUSEMOVE, x, LineY(misc, 1));
  DrawFrame();
  EXPECT_EQ(misc->GetCurPick().strName, "木头");
  Feed(INPUT_LBUTTONUP, x, LineY(misc, 1));
  EXPECT_EQ(Settings().IsItemPickOn("石头"), 0);
  EXPECT_EQ(Settings().IsItemPickOn("木头"), 0);
  // A name the settings do not know counts as switched on.
  EXPECT_EQ(Settings().IsItemPickOn("未知"), 1);
  EXPECT_EQ(Settings().IsUseSemiOn("未知", 1), 1);
}

TEST_F(HandsFreeItemsTest, TheBluePageReadsAndWritesTheBluePotionsOnly) {
  auto* drugs = OpenEntry<CAutoDrugType>();
  auto* blue = dynamic_cast<CAutoDrugItem*>(Pages(drugs->m_pFolder)[1]);
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(blue->m_nKind, 1);
  blue->SetOpen(true);
  DrawFrame();
  DrawFrame();
  // The blue list: 魔法药 then 大魔法药.
  const int x = blue->m_nScreenX + 5;
  Feed(INPUT_MOUSEMOVE, x, LineY(blue, 0));
  Feed(INPUT_LBUTTONDOWN, x, LineY(blue, 0));
  DrawFrame();
  ASSERT_EQ(blue->GetCurPick().strName, "魔法药");
  Feed(INPUT_LBUTTONUP, x, LineY(blue, 0));
  EXPECT_EQ(Settings().IsUseSemiOn("魔法药", 1), 1);
  EXPECT_EQ(Settings().IsUseSemiOn("大魔法药", 1), 1);
  // A red potion is not switched through the blue kind.
  Settings().SetUseSemiOn("金创药", 1, 0);
  EXPECT_EQ(Settings().IsUseSemiOn("金创药", 0), 1);
  Settings().SetUseSemiOn("金创药", 0, 0);
  EXPECT_EQ(Settings().IsUseSemiOn("金创药", 0), 0);
}

}  // namespace
