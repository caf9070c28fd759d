// The smithy's two small windows: the strengthening help page and the
// target-level choice that hands its level to the window holding it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "restaurant/RestaurantEnhanceSetWnd.h"
#include "restaurant/RestaurantIllusmationWnd.h"
#include "world/SelfHelper.h"
#include "RestaurantFixture.h"

namespace restaurant_test {
namespace {

// A window holding the small windows: it notes what they tell it.
class CEnhanceHolder : public CRestaurantContainer {
 public:
  // Notes are taken before the base class sees the message and the base result is returned
  // unchanged, so recording does not alter how the holder handles it.
  bool Msg(UINT code, intptr_t type, intptr_t data) override {
    if (code == AUTO_RESTAURANT) told.push_back({code, type, data});
    return CRestaurantContainer::Msg(code, type, data);
  }
  std::vector<SPost> told;
};

// Results leave the small windows by two routes: the chosen level reaches the holder through Msg
// at once, while a request to close waits in the CSelfHelper frame queue until something executes
// it.
class RestaurantEnhanceHelpTest : public RestaurantTest {
 protected:
  // The frame queue is emptied last, so that nothing queued while the holder was set up counts in
  // the size checks.
  void SetUp() override {
    RestaurantTest::SetUp();
    root.AddControl(holder, -1);
    holder->Create(&root, 0, 0, 600, 400, CS_NOBACK, 0xFFFFFFFF, nullptr);
    CSelfHelper::ClearFrameMsgs();
  }
  // The queue and the choice list are static and would leak into the next test. The queued
  // messages also carry window addresses.
  void TearDown() override {
    CSelfHelper::ClearFrameMsgs();
    CEditPoper::ClearChoice();
    RestaurantTest::TearDown();
  }
  template <class T>
  T* Open() {
    auto* wnd = new T;
    holder->AddControl(wnd, -1);
    wnd->Create(holder, 0, 0, 0, 0, CS_NOBACK, 0xFFFFFFFF, nullptr);
    return wnd;
  }
  // Sends the click straight to the window with the button's address as data, so neither a mouse
  // position nor a hit test matters.
  static void Press(CControl* wnd, CControl* button) { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(button)); }
  CEnhanceHolder* holder = new CEnhanceHolder;
};

TEST_F(RestaurantEnhanceHelpTest, OkHandsTheChosenLevelToTheHolderAtOnceAndCancelNever) {
  auto* set = Open<CRestaurantEnhanceSetWnd>();
  ASSERT_NE(set->LevelField(), nullptr);
  EXPECT_EQ(set->LevelField()->m_bTyping, 0) << "chosen, never typed";
  EXPECT_STREQ(set->LevelField()->GetText(), "1");
  Press(set, set->DropButton());
  std::vector<std::string> offered;
  for (const EditPoperChoice& c : CEditPoper::Choices()) offered.push_back(c.strText);
  std::vector<std::string> levels;
  for (int i = 1; i <= 15; i++) levels.push_back(std::to_string(i));
  EXPECT_EQ(offered, levels);
  Press(set, set->OkButton());
  EXPECT_EQ(holder->told, (std::vector<SPost>{{AUTO_RESTAURANT, 134, 1}})) << "level 1 untouched";
  ASSERT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
  EXPECT_EQ(CSelfHelper::FrameMsgs()[0].nType, 101);
  EXPECT_EQ(CSelfHelper::FrameMsgs()[0].nData, reinterpret_cast<intptr_t>(set));
  // The queued close has not been executed, so the same window can take a second OK, now with 12.
  set->LevelField()->SetText("12");
  Press(set, set->OkButton());
  EXPECT_EQ(holder->told.back(), (SPost{AUTO_RESTAURANT, 134, 12}));
  holder->told.clear();
  CSelfHelper::ClearFrameMsgs();
  Press(set, set->CancelButton());
  Press(set, set->CloseButton());
  EXPECT_TRUE(holder->told.empty());
  EXPECT_EQ(CSelfHelper::FrameMsgs().size(), 2u) << "both close it";
}

TEST_F(RestaurantEnhanceHelpTest, TheHelpKeepsItsParagraphBreaksAndClosesThroughItsHolder) {
  const std::string text = CRestaurantIllusmationWnd::HelpText();
  // find returns the first match, so a figure such as "12." earlier in the text would shift these
  // positions.
  const size_t second = text.find("2."), third = text.find("3."), fourth = text.find("4.");
  ASSERT_NE(fourth, std::string::npos);
  EXPECT_EQ(text.substr(second - 2, 2), "\n\n");
  EXPECT_EQ(text.substr(third - 2, 2), "\n\n");
  EXPECT_EQ(text[fourth - 1], '\n');
  EXPECT_NE(text[fourth - 2], '\n') << "one break only before the fourth";
  auto* help = Open<CRestaurantIllusmationWnd>();
  Press(help, help->CloseButton());
  ASSERT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
  EXPECT_EQ(CSelfHelper::FrameMsgs()[0].nType, 101);
  EXPECT_EQ(CSelfHelper::FrameMsgs()[0].nData, reinterpret_cast<intptr_t>(help));
}

}  // namespace
}  // namespace restaurant_test
