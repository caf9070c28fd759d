// The automatic crafting windows (865, 868) over the player's recipe
// manager: the mode box and the condition button by mode, a search that finds
// nothing, the list read from its end, the rows a click can reach, a click
// that crafts at once or toggles a recipe, and the condition rows.
#include <gtest/gtest.h>

#include "character/AutoCompositeWnd.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "mainwnd/HudFixture.h"
#include "support/app/MsgBoxes.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/DataFileWriter.h"

namespace hud_test {
namespace {

class AutoCompositeWndTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    packwriter::XmlElement root("autocomposite");
    for (int r = 0; r < 3; ++r) {
      root.children.push_back(packwriter::RecipeElement("烹饪", "面点", 1, {"饼" + std::to_string(r), 1},
                                                        {{"面粉", 2}, {"水", 1}}));
    }
    ASSERT_TRUE(test::InitFromXml(m_Player.m_ACMethodMgr, root));
    test::TakeMsgBoxTexts();
  }
  void TearDown() override {
    Send(WND_AUTO_COMPOSITE_CONFIG, 0, 0);
    Send(WND_AUTO_COMPOSITE, 0, 0);
    CSelfHelper::FrameMsgs().clear();
    m_Player.m_ACMethodMgr.Clear();
    HudTest::TearDown();
  }
  CAutoCompositeWnd* Open(DWORD mode) {
    m_Player.m_ACMethodMgr.m_dwRunState = mode;
    Send(WND_AUTO_COMPOSITE, 1, 0);
    return dynamic_cast<CAutoCompositeWnd*>(m_pRoot->m_pAutoComposite);
  }
  void Click(CAutoCompositeWnd* wnd, CControl* c) { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(c)); }
};

TEST_F(AutoCompositeWndTest, TheModeBoxAndTheConditionButtonByMode) {
  const struct {
    DWORD mode;
    const char* box;
    const char* alert;  // of the condition button with no active recipe
  } cases[] = {
      {0, "", "只有在条件合成和综合合成中才能设置此项"},
      {1, "立即合成", "只有在条件合成和综合合成中才能设置此项"},
      {2, "条件合成", "您尚未设置需要条件合成的合成公式"},
      {3, "综合合成", "您尚未设置需要条件合成的合成公式"},
  };
  for (const auto& c : cases) {
    CAutoCompositeWnd* wnd = Open(c.mode);
    ASSERT_NE(wnd, nullptr);
    EXPECT_STREQ(wnd->m_pMode->GetText(), c.box) << c.mode;
    Click(wnd, wnd->m_pCondition);
    const std::vector<std::string> boxes = test::TakeMsgBoxTexts();
    ASSERT_EQ(boxes.size(), 1u) << c.mode;
    EXPECT_NE(boxes[0].find(c.alert), std::string::npos) << c.mode;
    Send(WND_AUTO_COMPOSITE, 0, 0);
  }
  // On and off: mode 0 becomes 1 and back.
  CAutoCompositeWnd* wnd = Open(0);
  Click(wnd, wnd->m_pOnOff);
  EXPECT_EQ(m_Player.m_ACMethodMgr.m_dwRunState, 1u);
  Click(wnd, wnd->m_pOnOff);
  EXPECT_EQ(m_Player.m_ACMethodMgr.m_dwRunState, 0u);
}

TEST_F(AutoCompositeWndTest, ASearchMissIsToldOnceAndTheListReadsFromItsEnd) {
  CAutoCompositeWnd* wnd = Open(2);
  EXPECT_EQ(CAutoCompositeWnd::CraftSkill(1), 13);
  EXPECT_EQ(CAutoCompositeWnd::CraftSkill(4), 19);
  ASSERT_NE(wnd->RecipeOfRow(0), nullptr);
  EXPECT_STREQ(wnd->RecipeOfRow(0)->GetItem(0)->GetName(), "饼2");
  EXPECT_STREQ(wnd->RecipeOfRow(2)->GetItem(0)->GetName(), "饼0");
  EXPECT_EQ(wnd->RecipeOfRow(3), nullptr);
  wnd->m_pSearch->SetText("没有");
  Click(wnd, wnd->m_pSearchButton);
  wnd->OnDraw();
  wnd->OnDraw();
  const std::vector<std::string> boxes = test::TakeMsgBoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("未找到相关内容"), std::string::npos);
}

TEST_F(AutoCompositeWndTest, ClicksReachRowsOnlyInsideTheList) {
  const struct {
    int x, y, row;
  } cases[] = {{100, 60, -1}, {27, 70, -1}, {488, 70, -1}, {28, 61, 0}, {487, 77, 1}, {100, 61 + 16 * 14, 14}};
  for (const auto& c : cases) EXPECT_EQ(CAutoCompositeWnd::RowAt(c.x, c.y), c.row) << c.x << "," << c.y;
  // In mode 2 a row's click switches its recipe on; mode 1 without a pet is refused.
  CAutoCompositeWnd* wnd = Open(2);
  wnd->OnLeftButtonUp(100, 70);
  EXPECT_EQ(m_Player.m_ACMethodMgr.GetActiveList().size(), 1u);
  Send(WND_AUTO_COMPOSITE, 0, 0);
  wnd = Open(1);
  wnd->OnLeftButtonUp(100, 70);
  const std::vector<std::string> boxes = test::TakeMsgBoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("宠物未释放或者宠物相关技能不够"), std::string::npos);
}

// The formula under the pointer names its tip: the product, the makeable
// count or a material of the row's upper twelve pixels; elsewhere no tip.
TEST_F(AutoCompositeWndTest, TheFormulaUnderThePointerNamesItsTip) {
  packwriter::XmlElement tips("tips");
  tips.Add(packwriter::XmlElement("Tip")).Attr("ItemName", "饼2").Text("烙饼");
  tips.Add(packwriter::XmlElement("Tip")).Attr("ItemName", "饼1").Text("薄饼");
  tips.Add(packwriter::XmlElement("Tip")).Attr("ItemName", "面粉").Text("磨的粉");
  ASSERT_TRUE(test::InitFromXml(m_Player.m_ACTipsMgr, tips));
  CAutoCompositeWnd* wnd = Open(2);
  ASSERT_NE(wnd, nullptr);
  wnd->ReSize(500, 330);  // its frame's size (the harness's stand-in picture is smaller)
  // Row 0 reads "饼2(0) = 面粉*2 + 水": 18 pixels of product, 18 of count, 18
  // of " = ", then 面粉 with "*2 + " over 54.
  const int x0 = CAutoCompositeWnd::kListX, y0 = CAutoCompositeWnd::kListY, row = CAutoCompositeWnd::kRowHeight;
  const struct {
    int x, y;
    const char* tip;
  } cases[] = {
      {x0 + 5, y0 + 5, "烙饼"},      {x0 + 20, y0 + 5, "您可以合成的数量"}, {x0 + 60, y0 + 11, "磨的粉"},
      {x0 + 5, y0 + 13, nullptr},   {x0 + 5, y0 + row + 2, "薄饼"},          {x0 - 12, y0 + 5, nullptr},
      {x0 + 5, y0 + 5 * row, nullptr}, {x0 + 5, y0 + 5, "烙饼"},
  };
  for (const auto& c : cases) {
    m_pRoot->m_nPointerX = wnd->m_nScreenX + c.x;
    m_pRoot->m_nPointerY = wnd->m_nScreenY + c.y;
    wnd->OnDraw();
    if (c.tip) {
      EXPECT_STREQ(wnd->GetTips(), c.tip) << c.x << "," << c.y;
    } else {
      EXPECT_EQ(wnd->GetTips(), nullptr) << c.x << "," << c.y;
    }
  }
  m_Player.m_ACTipsMgr.Clear();
}

TEST_F(AutoCompositeWndTest, TheConditionRowsShowTheActiveRecipes) {
  CAutoCompositeWnd* wnd = Open(2);
  wnd->OnLeftButtonUp(100, 70);
  Click(wnd, wnd->m_pCondition);
  CSelfHelper::ExecuteFrameMsg();
  auto* config = dynamic_cast<CAutoCompositeConfigWnd*>(m_pRoot->m_pAutoCompositeConfig);
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(m_pRoot->m_pAutoComposite, nullptr);
  EXPECT_TRUE(config->m_pMaterials[0]->IsEnable());
  EXPECT_FALSE(config->m_pMaterials[1]->IsEnable());
  config->m_pMaterials[0]->SetText("面粉");
  config->m_pCounts[0]->SetText("12");
  config->UpdateAutoCompositeConfig();
  const CACMethod* active = m_Player.m_ACMethodMgr.GetActiveList()[0];
  EXPECT_EQ(active->m_strTrigger, "面粉");
  EXPECT_EQ(active->m_nThreshold, 12);
}

}  // namespace
}  // namespace hud_test
