// The house windows under the real main window: the family's shared place,
// tab strip and effect queue, the edit window's bag pages, tools and pick,
// the settings window's records and the detail window by mode. Windows are
// driven by their codes and input; requests are read back as sent.
#include <gtest/gtest.h>

#include <memory>

#include "events/StoryWnd.h"

#include "data/Good.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/ChoiceEdit.h"
#include "gui/MenuManager.h"
#include "engine/core/SharedTables.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/CtrlScroll.h"
#include "model/help/NewBieGuide.h"
#include "model/house/HomeDetail.h"
#include "house/HomeDetailWnd.h"
#include "house/HomeEditWnd.h"
#include "house/HomeSettingWnd.h"
#include "house/HouseFixture.h"
#include "model/house/HouseMiscMgr.h"
#include "model/house/HouseScene.h"
#include "model/house/HouseSceneData.h"
#include "house/HouseWndFixture.h"
#include "model/house/PropRecord.h"
#include "support/app/ConnectedMainWndFixture.h"
#include "platform/win32/Clock.h"
#include "support/app/MsgBoxes.h"

namespace house_wnd_test {

// ---- the window family --------------------------------------------------------------------

TEST_F(HouseWndTest, TheTabStripStandsOnlyInTheOwnHouseStackedByHeightsLessOne) {
  auto* edit = Open<CHomeEditWnd>(AUTO_HOME_EDIT, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(edit->m_pTabs, nullptr);
  // The tabs' positions in the strip are the TAB_ values, so the loop index serves both as button
  // index and as tab number.
  ASSERT_EQ(edit->m_pTabs->GetRadioCount(), 5);
  const int types[] = {621, 622, 617, 619, 620};
  int top = 0;
  for (int i = 0; i < 5; i++) {
    CCtrlButtonS* button = edit->m_pTabs->m_Buttons[static_cast<size_t>(i)];
    EXPECT_EQ(button->m_nY, top) << i;
    EXPECT_EQ(button->GetState(), i == CHouseWndBase::TAB_EDIT ? 1 : 0) << i;
    EXPECT_EQ(CHouseWndBase::TabButtonType(i), types[i]);
    // Neighbouring buttons overlap by one pixel. Five buttons 40 high would stand at 0, 39, 78,
    // 117 and 156, and the strip would count 195, one less than the last button's lower edge.
    top += button->m_nHeight - 1;
  }
  EXPECT_EQ(edit->m_pTabs->m_nHeight, top);
  // This query takes a tab number, while Auto and Send take the window's code.
  EXPECT_TRUE(CHouseWndBase::IsHouseWndOpen(CHouseWndBase::TAB_EDIT));
  EXPECT_TRUE(CHouseMiscMgr::IsHomeWndOpen());
  // Outside the own house: no strip.
  for (int mode : {CHouseMiscMgr::MODE_VISITOR, CHouseMiscMgr::MODE_OWN_OUTSIDE, CHouseMiscMgr::MODE_OTHER_OUTSIDE}) {
    // Opening again while the detail window is up gives one built for the new mode, so the pointer
    // is fetched anew on each pass.
    auto* detail = Open<CHomeDetailWnd>(AUTO_HOME_DETAIL, mode);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->m_pTabs, nullptr) << mode;
  }
  // The detail window's creation closed the edit window.
  EXPECT_EQ(Auto(AUTO_HOME_EDIT), nullptr);
  // The query follows the window's life: it turns false once the edit window has been replaced,
  // without a close message from the test.
  EXPECT_FALSE(CHouseWndBase::IsHouseWndOpen(CHouseWndBase::TAB_EDIT));
}

TEST_F(HouseWndTest, ATabOpensTheOtherWindowAtTheSamePlaceOnTheNextFrame) {
  auto* edit = Open<CHomeEditWnd>(AUTO_HOME_EDIT, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(edit, nullptr);
  // A place away from the centre, so that the settings window cannot land there by chance.
  edit->Move(300, 40);
  // The own tab does nothing.
  edit->Msg(CN_CLICK, CHouseWndBase::TAB_EDIT, reinterpret_cast<intptr_t>(edit->m_pTabs));
  EXPECT_TRUE(CSelfHelper::FrameMsgs().empty());
  // Settings: queued, the edit window still alive while its handler ran.
  edit->Msg(CN_CLICK, CHouseWndBase::TAB_SETTING, reinterpret_cast<intptr_t>(edit->m_pTabs));
  // The click only queues a frame message. Closing the window inside its own handler would destroy
  // the object whose Msg is still running.
  EXPECT_EQ(Auto(AUTO_HOME_EDIT), edit);
  // The shared place is kept as the coordinate plus one: 300 becomes 301 and 40 becomes 41. That
  // leaves 0 free to mean no place, even for a window standing at coordinate 0.
  EXPECT_EQ(CHouseWndBase::SharedX(), 301);
  EXPECT_EQ(CHouseWndBase::SharedY(), 41);
  // Running the queue is what closes the edit window and creates the settings window; until then
  // nothing visible has changed.
  CSelfHelper::ExecuteFrameMsg();
  EXPECT_EQ(Auto(AUTO_HOME_EDIT), nullptr);
  CCtrlWindowSAuto* settings = Auto(AUTO_HOME_SETTING);
  ASSERT_NE(settings, nullptr);
  // The one added on storing is taken off again, so switching back and forth does not make the
  // windows creep.
  EXPECT_EQ(settings->m_nX, 300);
  EXPECT_EQ(settings->m_nY, 40);
  // The close button forgets the place: the next one opens centred.
  settings->OnClickCloseButton();
  EXPECT_EQ(CHouseWndBase::SharedX(), 0);
  EXPECT_EQ(CHouseWndBase::SharedY(), 0);
}

TEST_F(HouseWndTest, AClickOnATabButtonQueuesItsWindow) {
  auto* edit = Open<CHomeEditWnd>(AUTO_HOME_EDIT, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(edit, nullptr);
  const CControl* tab = edit->m_pTabs->m_Buttons[CHouseWndBase::TAB_DETAIL];
  // Goes through the main window's hit testing, unlike a direct Msg call, so it takes screen
  // coordinates. The middle of the button avoids the pixel row shared with its neighbour.
  Click(tab->m_nScreenX + tab->m_nWidth / 2, tab->m_nScreenY + tab->m_nHeight / 2);
  // One click must queue exactly one switch; a second entry would mean that press and release both
  // counted.
  ASSERT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
  CSelfHelper::ExecuteFrameMsg();
  EXPECT_NE(dynamic_cast<CHomeDetailWnd*>(Auto(AUTO_HOME_DETAIL)), nullptr);
}

TEST_F(HouseWndTest, TypeEightDocksTopRightAndPressesInTheTabColumnAreLeftAlone) {
  auto* edit = Open<CHomeEditWnd>(AUTO_HOME_EDIT, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(edit, nullptr);
  Send(AUTO_HOME_EDIT, CHouseWndBase::TYPE_DOCK);
  // Flush with the root's right edge: a window 190 wide on a root of 800 would stand at 610.
  EXPECT_EQ(edit->m_nX, m_pRoot->m_nWidth - edit->m_nWidth);
  EXPECT_EQ(edit->m_nY, 0);
  // The tab column is 30 pixels wide. At x 29 the window reports the press as not taken; x 30 is
  // the first column it handles itself.
  EXPECT_FALSE(edit->OnLeftButtonDown(29, 200));
  EXPECT_TRUE(edit->OnLeftButtonDown(30, 200));
}

TEST_F(HouseWndTest, ThreeEffectIdsPlayOneAFrameAndMoveThePick) {
  auto* edit = Open<CHomeEditWnd>(AUTO_HOME_EDIT, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(edit, nullptr);
  // The slot is filled after the window opened and the pick is set from the item directly, so this
  // test does not depend on the icon list.
  Furniture(0, 500, 200);
  edit->SetPickIconId(&CCtrlGoodIcon::FindPackHead(47)[0]);
  ASSERT_EQ(edit->GetPickSerial(), 500u);
  const std::string body = HouseU32(11) + HouseU32(12) + HouseU32(13);
  // The ids are handed over before the message, since it is the TYPE_FX message that makes the
  // window take them into its queue.
  CHouseMiscMgr::WndFx(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()), 14);
  Send(AUTO_HOME_EDIT, CHouseWndBase::TYPE_FX, 0);
  // The base's effects are none: each entry plays nothing and the target,
  // missing from the window, clears the pick.
  EXPECT_EQ(edit->HasFx(), 3);
  EXPECT_EQ(edit->PeekFx().dwId, 11u);
  EXPECT_EQ(edit->PeekFx().dwFx1, 0u);
  EXPECT_EQ(edit->GetPickSerial(), 0u);
  for (int left = 2; left >= 0; left--) {
    // Each draw uses up one entry even when it has no effect to play, so the count runs 2, 1, 0
    // and an unknown id cannot block the queue.
    edit->Draw();
    EXPECT_EQ(edit->HasFx(), left);
  }
  // Peeking at an empty queue is allowed and gives an entry with id 0.
  EXPECT_EQ(edit->PeekFx().dwId, 0u);
}

TEST_F(HouseWndTest, DurabilityRoundsHundredthsToTheNearestWhole) {
  // Both numbers are rounded on their own: 2949 gives 29 and 2950 gives 30, while a maximum of
  // 3049 still gives 30. A maximum of 50 is the lowest that shows as 1.
  const struct {
    int dura, max;
    const char* text;
  } cases[] = {{2949, 3000, "29/30"}, {2950, 3049, "30/30"}, {0, 50, "0/1"}};
  for (const auto& c : cases) {
    tagGood good;
    good.SetSerial(1);
    good.SetDura(c.dura);
    good.SetDuraMax(c.max);
    EXPECT_EQ(CRepairIcon::DurabilityText(good), c.text);
  }
}

// ---- the edit window --------------------------------------------------------------------------

TEST_F(HouseWndTest, TheBagPagesPadToTensWithTheFirstEmptySlot) {
  Filler(0, 900);
  Filler(1, 901);  // slot 2 is the first empty one
  auto* edit = Open<CHomeEditWnd>(AUTO_HOME_EDIT, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(edit, nullptr);
  // Filter 1 is the upper category, pieces with an upgrade value above 100; it is where the window
  // starts outside the house guide.
  ASSERT_EQ(edit->m_nFilter, 1);
  EXPECT_EQ(edit->PageText(), "1 / 1");
  // With no furniture in the bag the list still has one full page, and its icons all point at the
  // first empty slot, 2. They stay enabled although nothing lies there.
  for (CDoodadEditIcon* icon : edit->m_pIcons) {
    EXPECT_EQ(icon->GetIndex(), 2);
    EXPECT_TRUE(icon->IsEnable());
  }
  // Eleven of the upper category (and one of the lower): two pages.
  for (int i = 0; i < 11; i++) Furniture(3 + i, 1000 + i, 150);
  // Exactly 100 still belongs to the lower category, so this piece must not count among the
  // eleven.
  Furniture(20, 2000, 100);
  // Changing the bag does not rebuild the list by itself; the window would otherwise notice only
  // after its refresh count.
  edit->UpdatePackView();
  EXPECT_EQ(edit->PageText(), "1 / 2");
  // The first page holds ten pieces, slots 3 to 12, so the tenth icon shows slot 12 and the piece
  // in slot 13 falls on page two.
  EXPECT_EQ(edit->m_pIcons[9]->GetIndex(), 12);
  edit->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(edit->m_pNext));
  EXPECT_EQ(edit->PageText(), "2 / 2");
  EXPECT_EQ(edit->m_pIcons[0]->GetIndex(), 13);
  // One real piece and nine fillers make up the second page.
  for (int j = 1; j < 10; j++) EXPECT_EQ(edit->m_pIcons[j]->GetIndex(), 2) << j;
  edit->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(edit->m_pNext));  // the last page stays
  EXPECT_EQ(edit->PageText(), "2 / 2");
  // The lower category: page 1 again, the one piece at most 100.
  edit->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(edit->m_pFilter));
  // The same button switches between the two categories and puts the page back to the first, as
  // page two would not exist here.
  EXPECT_EQ(edit->m_nFilter, 0);
  EXPECT_EQ(edit->PageText(), "1 / 1");
  EXPECT_EQ(edit->m_pIcons[0]->GetIndex(), 20);
  EXPECT_EQ(edit->m_pIcons[1]->GetIndex(), 2);
}

TEST_F(HouseWndTest, TheHouseGuideStartsOnTheLowerCategory) {
  g_HouseGuide.m_nActive = 1;
  auto* edit = Open<CHomeEditWnd>(AUTO_HOME_EDIT, CHouseMiscMgr::MODE_OWN_INSIDE);
  // Put back before the first assertion, since a failed one returns at once and would leave the
  // guide active for later tests. The window has already chosen its category by now.
  g_HouseGuide.m_nActive = 0;
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->m_nFilter, 0);
}

TEST_F(HouseWndTest, ToolsSetTheEditStatesAndPutAllBackAsksFirst) {
  auto* edit = Open<CHomeEditWnd>(AUTO_HOME_EDIT, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(edit, nullptr);
  // Opening the edit window is enough to enter edit mode; the tools below change the state within
  // it.
  EXPECT_TRUE(CHouseScene::IsEditing());
  // The tool buttons share one notification, and the window tells them apart by the control
  // pointer in the last argument.
  const auto click = [edit](int tool) { edit->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(edit->m_pTools[tool])); };
  click(CHomeEditWnd::TOOL_MOVE);
  EXPECT_EQ(CHouseScene::GetEditState(), EDIT_MOVE);
  click(CHomeEditWnd::TOOL_CANCEL);
  EXPECT_EQ(CHouseScene::GetEditState(), EDIT_CHOOSING);
  click(CHomeEditWnd::TOOL_PUT_ALL_BACK);
  tagMsgBoxInfo box;
  // Taking the box out without answering it stands for a cancel, which is why the next check
  // expects no operation.
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "您确定要重放所有家具吗？");
  EXPECT_TRUE(HouseOps().empty());  // cancelled: nothing
  // The box carries the code, type and data of its own confirmation, so sending these three is the
  // same as pressing OK.
  Send(static_cast<UINT>(box.nOkCode), box.nOkType, box.nOkData);
  const auto ops = HouseOps();
  ASSERT_EQ(ops.size(), 1u);
  // Operation 8 has an empty body: the request names no pieces.
  EXPECT_EQ(ops[0].first, 8);
  EXPECT_EQ(ops[0].second, "");
  EXPECT_EQ(CHouseScene::GetEditState(), EDIT_IDLE);
  // Closing the window ends edit mode.
  Send(AUTO_HOME_EDIT, AUTO_TYPE_CLOSE);
  EXPECT_FALSE(CHouseScene::IsEditing());
}

TEST_F(HouseWndTest, AClickedBagPieceIsPickedDescribedAndHeldAndTypeTenClearsThePick) {
  // Placed before the window opens, so the first build of the list already holds it.
  Furniture(4, 777, 300, "wooden chair");
  auto* edit = Open<CHomeEditWnd>(AUTO_HOME_EDIT, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(edit, nullptr);
  CDoodadEditIcon* icon = edit->m_pIcons[0];
  // The click below depends on this: with a single piece in the bag, the first icon must show slot
  // 4 and not a filler.
  ASSERT_EQ(icon->GetIndex(), 4);
  // Press and release on the same point inside the icon make up the click.
  icon->OnLeftButtonDown(5, 5);
  icon->OnLeftButtonUp(5, 5);
  EXPECT_EQ(edit->GetPickSerial(), 777u);
  // The element comes from the item's AC1 value, which Furniture sets to the chair.
  EXPECT_EQ(edit->GetPickElement(), house_test::E_CHAIR);
  // A search limited to position 0, so it tests that the description starts with the item's name
  // and a line break. What follows them is left open.
  EXPECT_EQ(edit->m_strDescription.rfind("wooden chair\n", 0), 0u);
  EXPECT_NE(edit->m_dwDescStart, 0u);
  EXPECT_EQ(CHouseScene::GetEditState(), EDIT_HOLD_PACK);
  // Clears the serial, the description and its start time together; a start time left behind would
  // belong to a text that is gone.
  Send(AUTO_HOME_EDIT, CHomeEditWnd::TYPE_CLEAR_PICK);
  EXPECT_EQ(edit->GetPickSerial(), 0u);
  EXPECT_EQ(edit->m_dwDescStart, 0u);
  EXPECT_TRUE(edit->m_strDescription.empty());
}

TEST_F(HouseWndTest, TheListRefreshesEveryFiftyFramesAndSetsTheAppearAnchor) {
  Filler(0, 900);
  auto* edit = Open<CHomeEditWnd>(AUTO_HOME_EDIT, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(edit, nullptr);
  // Moved so that the anchor checks below use a known place and not the one the window opened at.
  edit->Move(200, 10);
  // Added after the list was built, so it can only appear through the refresh in OnDraw.
  Furniture(3, 42, 200);
  for (int i = 0; i < 50; i++) edit->OnDraw();
  EXPECT_EQ(edit->m_pIcons[0]->GetIndex(), 1);  // not yet: the first empty slot
  // Draws 1 to 50 leave the list as it was; draw 51 rebuilds it and sets the counter back to 0.
  edit->OnDraw();
  EXPECT_EQ(edit->m_pIcons[0]->GetIndex(), 3);
  EXPECT_EQ(edit->m_wRefresh, 0);
  // The anchor is in screen coordinates, so it moves with the window: at a screen position of 200,
  // 10 it is 296, 138.
  EXPECT_EQ(HouseSceneData().nAnchorX, edit->m_nScreenX + 96);
  EXPECT_EQ(HouseSceneData().nAnchorY, edit->m_nScreenY + 128);
}

// ---- the settings window ----------------------------------------------------------------------

TEST_F(HouseWndTest, SettingsSendOnlyWhatChangedAndApplyItAtOnce) {
  // A 20-byte name whose 16th byte would split a character: cut to 15.
  const std::string name = "abcdefghijklmn" "\xD0\xA1" "wxyz";
  Props(Record(CHomeDetailMgr::CHomeProperty::PROP_NAME, name) + Record(CHomeDetailMgr::CHomeProperty::PROP_MOOD, "calm") +
        Record(CHomeDetailMgr::CHomeProperty::PROP_PRIVACY, std::string(1, '\x01')));
  auto* settings = Open<CHomeSettingWnd>(AUTO_HOME_SETTING, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(settings, nullptr);
  // The field holds 16 bytes: fourteen letters and the two-byte character, which ends exactly at
  // the limit. The four letters after it are dropped.
  EXPECT_EQ(std::string(settings->m_pName->GetText()), "abcdefghijklmn\xD0\xA1");
  EXPECT_EQ(std::string(settings->m_pPrivacy->GetText()), "需要验证");
  // Unedited, the cut name differs from the house's: record 1 goes.
  EXPECT_EQ(settings->BuildSettingSpecified(CHomeSettingWnd::PART_TEXTS),
            Record(1, "abcdefghijklmn\xD0\xA1"));
  // Only the mood changed: one record, id 3, after the confirmation.
  Props(Record(CHomeDetailMgr::CHomeProperty::PROP_NAME, "abcdefghijklmn\xD0\xA1"));
  // The new record changes the stored name but not the open field. Both now hold the same 16 bytes
  // and the mood was not touched, so there is no record to send.
  EXPECT_EQ(settings->BuildSettingSpecified(CHomeSettingWnd::PART_TEXTS), "");
  settings->m_pMood->SetText("sunny");
  settings->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(settings->m_pModifyTexts));
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "你真的决定这样来安排你的小屋吗？");
  // Nothing goes out before this confirmation; the click on the button only raised the box.
  Send(static_cast<UINT>(box.nOkCode), box.nOkType, box.nOkData);
  auto ops = HouseOps();
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].first, 4);
  // The name is left out of the body because it equals the stored one, so the request holds the
  // mood record alone.
  EXPECT_EQ(ops[0].second, Record(3, "sunny"));
  // The stored mood changes on confirming, without waiting for an answer; a further click would
  // then find nothing changed.
  EXPECT_EQ(CHomeDetailMgr::Property().m_strMood, "sunny");
  // The same privacy chosen again: no box, nothing sent.
  settings->Msg(CN_CHOICE, 1, reinterpret_cast<intptr_t>(settings->m_pPrivacy));
  // Choosing from the list only fills the field, and the button does the comparing. The house
  // already has privacy 1, so no question is worth asking.
  settings->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(settings->m_pModifyPrivacy));
  EXPECT_FALSE(test::TakeMsgBox(box));
  // Another privacy: record {5, 1, 2}.
  settings->Msg(CN_CHOICE, 2, reinterpret_cast<intptr_t>(settings->m_pPrivacy));
  settings->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(settings->m_pModifyPrivacy));
  ASSERT_TRUE(test::TakeMsgBox(box));
  Send(static_cast<UINT>(box.nOkCode), box.nOkType, box.nOkData);
  ops = HouseOps();
  ASSERT_EQ(ops.size(), 1u);
  // The new value is compared with the stored 1 and goes out as a single byte.
  EXPECT_EQ(ops[0].second, Record(5, std::string(1, '\x02')));
  EXPECT_EQ(CHomeDetailMgr::Property().m_byPrivacy, 2);
}

// Where the settings window puts its fields and buttons, with their bounds and
// tips; its privacy list in value order from the drop button or the field; the
// keep-offline notice.
TEST_F(HouseWndTest, TheSettingsWindowsFieldsListAndNotice) {
  auto* settings = Open<CHomeSettingWnd>(AUTO_HOME_SETTING, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(settings, nullptr);
  // Sent while the window is open, so the password controls are checked in the state they take on
  // when a password is set.
  Props(Record(CHomeDetailMgr::CHomeProperty::PROP_PASSWORD, std::string(1, '\x01')));
  // A size of -1 or a null tip means that this value is not checked for the control.
  const struct {
    const CControl* control;
    int x, y, w, h;
    const char* tip;
  } cases[] = {
      {settings->m_pName, 40, 57, 118, 14, "小屋的名字"},
      {settings->m_pMood, 38, 79, 112, 64, "心情介绍"},
      {settings->m_pModifyTexts, 55, 146, -1, -1, nullptr},
      {settings->m_pPrivacy, 38, 372, 100, 14, nullptr},
      {settings->m_pPrivacyDrop, 138, 372, -1, -1, nullptr},
      {settings->m_pModifyPrivacy, 55, 402, -1, -1, nullptr},
      {settings->m_pPassword, 51, 465, -1, -1, "输入所设置的小屋密码\n进行验证，通过后方可\n解除小屋密码。"},
      {settings->m_pRecover, 51, 500, -1, -1, "如果不小心忘记密码，可以通过回答密码保护问题找回。"},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.control, nullptr) << c.x << "," << c.y;
    EXPECT_EQ(c.control->m_nX, c.x) << c.y;
    EXPECT_EQ(c.control->m_nY, c.y) << c.x;
    if (c.w >= 0) EXPECT_EQ(c.control->m_nWidth, c.w) << c.x << "," << c.y;
    if (c.h >= 0) EXPECT_EQ(c.control->m_nHeight, c.h) << c.x << "," << c.y;
    // A missing tip is turned into an empty text, so the failure prints a readable comparison.
    if (c.tip) EXPECT_STREQ(c.control->GetTips() ? c.control->GetTips() : "", c.tip) << c.x << "," << c.y;
  }
  // The bound counts bytes, not characters, as the cut of a longer house name shows.
  EXPECT_EQ(settings->m_pName->m_nMaxLength, 16);
  EXPECT_EQ(settings->m_pName->m_dwTextColor, 0xFFFFFF00u);
  EXPECT_EQ(settings->m_pMood->m_nMaxLength, 1000);
  EXPECT_EQ(settings->m_pMood->m_nVisibleLines, 4);
  EXPECT_EQ(settings->m_pRecover->m_nSkinType, 675);
  for (bool fromField : {false, true}) {
    // The choices are shared by all edit fields, so each pass starts empty; otherwise the second
    // could pass on what the first left behind.
    CEditPoper::ClearChoice();
    if (fromField) settings->Msg(WND_CHOICE_FILL, 0, reinterpret_cast<intptr_t>(settings->m_pPrivacy));
    else settings->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(settings->m_pPrivacyDrop));
    std::vector<std::string> names;
    for (const EditPoperChoice& c : CEditPoper::Choices()) names.push_back(c.strText);
    // The order matters, not just the contents: a choice's position, 0 to 2, is the privacy value
    // that is stored and sent.
    EXPECT_EQ(names, (std::vector<std::string>{"允许任何人进入", "需要验证", "不允许任何人进入"})) << fromField;
    Send(WND_CHOICE_LIST, 0, 0);
  }
  CEditPoper::ClearChoice();
  EXPECT_NE(DrawFrame().find("下线保留小屋功能暂时关闭"), std::string::npos);
}

TEST_F(HouseWndTest, ThePasswordButtonsFollowPropertyThirtySix) {
  auto* settings = Open<CHomeSettingWnd>(AUTO_HOME_SETTING, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(settings, nullptr);
  // Without the property the password button has its unset look and recovery is hidden, as there
  // is nothing to recover.
  EXPECT_EQ(settings->m_pPassword->m_nSkinType, CHomeSettingWnd::kPasswordNoneLook);
  EXPECT_FALSE(settings->m_pRecover->IsShow());
  Props(Record(CHomeDetailMgr::CHomeProperty::PROP_PASSWORD, std::string(1, '\x01')));  // tells the window (11)
  EXPECT_EQ(settings->m_pPassword->m_nSkinType, CHomeSettingWnd::kPasswordSetLook);
  EXPECT_TRUE(settings->m_pRecover->IsShow());
  // Without the house out: refused with an alert; with it, operation 31.
  settings->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(settings->m_pPassword));
  EXPECT_EQ(test::TakeMsgBoxTexts(), std::vector<std::string>{"你还没有放出自己的小屋"});
  // A house id other than 0 on the player is what counts as having the house out.
  m_Player.SetOwnHouseId(88);
  settings->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(settings->m_pPassword));
  settings->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(settings->m_pRecover));
  // Read once for the whole test, so a count of two also shows that the refused click sent
  // nothing.
  const auto ops = HouseOps();
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0], (std::pair<int, std::string>{31, ""}));
  EXPECT_EQ(ops[1], (std::pair<int, std::string>{35, ""}));
}

// ---- the detail window ------------------------------------------------------------------------

TEST_F(HouseWndTest, TheDetailWindowTakesTitleFrameAndButtonsFromTheMode) {
  const struct {
    int mode;
    const char* title;
    int frame;
    bool enter, release, bbs, rows;
  } cases[] = {
      {0, "欢迎光临", 235, false, false, false, true},
      {1, "详细信息", 209, true, true, true, false},
      {2, "详细信息", 236, false, true, true, true},
      {3, "详细信息", 0, false, false, false, false},
  };
  // The modes run in one go with the window still open, so a button or frame value kept from the
  // mode before would show up here.
  for (const auto& c : cases) {
    auto* detail = Open<CHomeDetailWnd>(AUTO_HOME_DETAIL, c.mode);
    ASSERT_NE(detail, nullptr);
    EXPECT_STREQ(detail->GetTitle(), c.title) << c.mode;
    // The frame belongs to the class values, not to the window object, so it must be read before
    // the next mode is opened.
    EXPECT_EQ(CHomeDetailWnd::ClassValues().nFrame, c.frame) << c.mode;
    // The enter button may be missing or merely hidden, and both count as not offered. The board
    // button and the rows are judged by whether they exist at all.
    EXPECT_EQ(detail->m_pEnter && detail->m_pEnter->IsShow(), c.enter) << c.mode;
    EXPECT_EQ(detail->m_pRelease->IsShow(), c.release) << c.mode;
    EXPECT_EQ(detail->m_pBBS != nullptr, c.bbs) << c.mode;
    EXPECT_EQ(detail->m_pFengShuiRow != nullptr, c.rows) << c.mode;
    EXPECT_EQ(detail->m_Functions.size(), c.mode == 0 ? 5u : 0u) << c.mode;
  }
}

// The feng-shui and energy values are the server's u32s: above 2^31 they
// are written as they are, not negative.
TEST_F(HouseWndTest, FengShuiAndEnergyAboveTwoToTheThirtyOneShowAsTheyAre) {
  // Read as signed, 3000000000 would come out as -1294967296 and 4000000000 as -294967296.
  Props(Record(30, HouseU32(3000000000u)) + Record(13, HouseU32(4000000000u)));
  auto* detail = Open<CHomeDetailWnd>(AUTO_HOME_DETAIL, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(detail, nullptr);
  // Emptied so that the search sees this one draw and no text from the opening.
  test::DrawLog().clear();
  detail->OnDraw();
  // The brackets around the number make the whole text match, so a minus sign or extra digits
  // would fail.
  for (const char* text : {"text(3000000000)@", "text(4000000000)@"}) {
    EXPECT_NE(test::JoinDrawLog().find(text), std::string::npos) << text << " in " << test::JoinDrawLog();
  }
}

TEST_F(HouseWndTest, AVisitorSeesFourFunctionsAndScrollsToTheFifth) {
  auto* detail = Open<CHomeDetailWnd>(AUTO_HOME_DETAIL, CHouseMiscMgr::MODE_VISITOR);
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(detail->m_pScroll->IsShow());
  // Gives the y of each function's button, or -1 when it is hidden, so one comparison covers both
  // place and visibility.
  const auto shown = [detail] {
    std::vector<int> ys;
    for (const auto& f : detail->m_Functions) ys.push_back(f.pButton->IsShow() ? f.pButton->m_nY : -1);
    return ys;
  };
  // Four rows of 31 pixels from 415: 415, 446, 477 and 508. The fifth function has no row and
  // stays hidden until the list is scrolled.
  EXPECT_EQ(shown(), (std::vector<int>{415, 446, 477, 508, -1}));
  // Setting the position does not move the buttons; the notification after it makes the window lay
  // them out again.
  detail->m_pScroll->SetPos(1);
  detail->Msg(CN_SCROLL, 1, reinterpret_cast<intptr_t>(detail->m_pScroll));
  EXPECT_EQ(shown(), (std::vector<int>{-1, 415, 446, 477, 508}));
  EXPECT_EQ(detail->m_Functions[1].pButton->m_nX, 40);
  // Function 2, the mystery gate: operation 46 {u32 2, u16 65535}.
  detail->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(detail->m_Functions[2].pButton));
  const auto ops = HouseOps();
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].first, 46);
  // The body still says 2 although the scroll has put this button in the second row.
  EXPECT_EQ(ops[0].second, HouseU32(2) + std::string("\xFF\xFF", 2));
}

TEST_F(HouseWndTest, WithoutASpouseTheSecondLineIsAHelpLink) {
  // Only the owner's name is given, so the spouse's line has no name to show.
  Props(Record(CHomeDetailMgr::CHomeProperty::PROP_OWNER, "Owner"));
  auto* detail = Open<CHomeDetailWnd>(AUTO_HOME_DETAIL, CHouseMiscMgr::MODE_OWN_OUTSIDE);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->m_Lines[0].strName, "Owner");
  EXPECT_EQ(detail->m_Lines[1].strName, "[配偶尚无]");
  EXPECT_EQ(detail->m_Lines[1].byShown, 0);
  EXPECT_FALSE(detail->m_pNameButtons[1]->IsShow());
  // A link takes the place of the hidden name button, and its command carries the message type
  // that asks for the help.
  ASSERT_EQ(detail->m_Links.size(), 1u);
  EXPECT_EQ(detail->m_Links[0].m_Command.nType, CHomeDetailWnd::TYPE_MARRY_HELP);
}

// The owner's and the spouse's name buttons offer a private line and a
// friend request; the genders follow property 51; the enter button sends the
// house id; the "more functions" message alerts; without a topic the board
// button carries its balloon.
TEST_F(HouseWndTest, TheNameMenusEnterButtonAndBoardBalloonOfTheDetailWindow) {
  // The guards undo their work in their destructors, so a failed assertion that leaves the test
  // early still cleans up.
  struct ShareText {  // the menus' shared buffer, as the game makes it at start
    ShareText() { BuildShareText(); }
    ~ShareText() { FreeShareText(); }
  } shareText;
  // The talk target lives in the game's global data; a test run may hold none.
  struct Global {
    CGlobalData* pOld = g_pGlobalData;
    std::unique_ptr<CGlobalData> own;
    Global() {
      if (!g_pGlobalData) own = std::make_unique<CGlobalData>(), g_pGlobalData = own.get();
    }
    // The old pointer is put back before the member own is destroyed, so the global does not point
    // at freed data in between.
    ~Global() { g_pGlobalData = pOld; }
  } global;
  // A literal such as "\1" becomes a one-byte string. A zero byte could not be written this way,
  // as the text would end at it.
  Props(Record(CHomeDetailMgr::CHomeProperty::PROP_HOUSE_ID, HouseU32(88)) +
        Record(CHomeDetailMgr::CHomeProperty::PROP_OWNER, "Anna") + Record(49, "\1") + Record(50, "Mate") +
        Record(51, "\1"));
  auto* detail = Open<CHomeDetailWnd>(AUTO_HOME_DETAIL, CHouseMiscMgr::MODE_OWN_OUTSIDE);
  ASSERT_NE(detail, nullptr);
  // The one value of property 51 sets both lines: at 1 the owner gets 1 and the spouse the
  // opposite, 0.
  EXPECT_EQ(detail->m_Lines[0].byGender, 1);  // the owner is the lady of the house
  EXPECT_EQ(detail->m_Lines[1].byGender, 0);
  EXPECT_NE(DrawFrame().find("点击此处开启小屋留言"), std::string::npos);
  CMenuManager& menu = g_pGameData->m_MenuManager;
  for (int line = 0; line < 2; line++) {
    detail->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(detail->m_pNameButtons[line]));
    // Still two on the second pass, so the menu is filled afresh for each name and does not grow
    // to four.
    ASSERT_EQ(menu.GetCount(), 2) << line;
    const char* captions[2] = {"私聊密语", "加为好友"};
    for (int item = 0; item < 2; item++) {
      tagMenuItem got{};
      ASSERT_TRUE(menu.GetItem(item, got));
      EXPECT_EQ(got.dwCode, static_cast<DWORD>(AUTO_HOME_DETAIL)) << line;
      // The type tells whose menu it is and the sub-index which item was chosen; the messages sent
      // below are built from the same pair.
      EXPECT_EQ(got.nIndex, line == 0 ? CHomeDetailWnd::TYPE_OWNER_MENU : CHomeDetailWnd::TYPE_SPOUSE_MENU) << line;
      EXPECT_EQ(got.nSubIndex, item) << line;
      EXPECT_STREQ(got.szText, captions[item]) << line;
    }
  }
  // Throws away what opening the window and the menus may have sent, so that the count of one
  // below belongs to the friend request.
  TakeSent();
  Send(AUTO_HOME_DETAIL, CHomeDetailWnd::TYPE_SPOUSE_MENU, 1);
  const auto sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("Mate"), std::string::npos);
  Send(AUTO_HOME_DETAIL, CHomeDetailWnd::TYPE_OWNER_MENU, 0);
  // The private line only sets the talk target to the owner's name.
  EXPECT_STREQ(g_pGlobalData->m_TalkMgr.GetTalkTarget(), "Anna");
  Send(AUTO_HOME_DETAIL, CHomeDetailWnd::TYPE_MORE);
  EXPECT_EQ(test::TakeMsgBoxTexts(), std::vector<std::string>{"更多带有神奇功能的魔法家具即将推出！"});
  detail->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(detail->m_pEnter));
  // Operation 0 carries the house id from the property, not one from the player, whose own house
  // id this test does not set.
  EXPECT_EQ(HouseOps(), (std::vector<std::pair<int, std::string>>{{0, HouseU32(88)}}));
  CSelfHelper::ExecuteFrameMsg();
  EXPECT_EQ(Auto(AUTO_HOME_DETAIL), nullptr);
}

TEST_F(HouseWndTest, TakingTheHouseBackAsksFirstWhenItIsOut) {
  m_Player.SetOwnHouseId(88);
  auto* detail = Open<CHomeDetailWnd>(AUTO_HOME_DETAIL, CHouseMiscMgr::MODE_OWN_OUTSIDE);
  ASSERT_NE(detail, nullptr);
  // With the house out the same button has its recall look, and its click leads to the question
  // below.
  EXPECT_EQ(detail->m_pRelease->m_nSkinType, CHomeDetailWnd::kRecallLook);
  detail->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(detail->m_pRelease));
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "您是否确定要将小屋收回？");
  EXPECT_TRUE(TakeSent().empty());
  Send(static_cast<UINT>(box.nOkCode), box.nOkType, box.nOkData);
  const auto sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  // This request has its own message type, 3017, so HouseOps would pass over it and the type is
  // read from bytes 4 and 5 here.
  EXPECT_EQ(static_cast<uint8_t>(sent[0][4]) + (static_cast<uint8_t>(sent[0][5]) << 8), 3017);
  // The window closes itself on the next frame.
  CSelfHelper::ExecuteFrameMsg();
  EXPECT_EQ(Auto(AUTO_HOME_DETAIL), nullptr);
}

TEST_F(HouseWndTest, TheBoardIsRefusedWithoutATopicOutsideTheOwnersContext) {
  auto* detail = Open<CHomeDetailWnd>(AUTO_HOME_DETAIL, CHouseMiscMgr::MODE_VISITOR);
  ASSERT_NE(detail, nullptr);
  // Sent as a message, without a button, because the board's button does not exist in visitor
  // mode.
  Send(AUTO_HOME_DETAIL, CHomeDetailWnd::TYPE_CALL_BBS);
  EXPECT_EQ(test::TakeMsgBoxTexts(), std::vector<std::string>{"小屋主人尚未发表主题"});
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(HouseWndTest, TheClosedBoardOfTheOwnHouseIsReported) {
  Props(Record(CHomeDetailMgr::CHomeProperty::PROP_HOUSE_ID, HouseU32(88)));
  // The property already names house 88 but the player has no own house id, and it takes the
  // latter to report.
  NotifyOwnBBSClosed(88);  // not the own house yet
  EXPECT_TRUE(HouseOps().empty());
  m_Player.SetOwnHouseId(88);
  NotifyOwnBBSClosed(0);
  NotifyOwnBBSClosed(88);
  // An id of 0 and the early call left no trace; the one matching call is reported once, with an
  // empty body.
  EXPECT_EQ(HouseOps(), (std::vector<std::pair<int, std::string>>{{11, ""}}));
}

}  // namespace house_wnd_test

namespace house_wnd_test {

TEST_F(HouseWndTest, ATypedNameAndTheModifyButtonAskThroughTheInput) {
  auto* settings = Open<CHomeSettingWnd>(AUTO_HOME_SETTING, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(settings, nullptr);
  const CControl* name = settings->m_pName;
  // The click gives the field the keyboard; without it the typed letters would go elsewhere. Four
  // pixels in is inside its 118 by 14 area.
  Click(name->m_nScreenX + 4, name->m_nScreenY + 4);
  Type("Villa");
  // No name record was applied, so the field began empty and holds just what was typed.
  EXPECT_STREQ(settings->m_pName->GetText(), "Villa");
  const CControl* modify = settings->m_pModifyTexts;
  Click(modify->m_nScreenX + modify->m_nWidth / 2, modify->m_nScreenY + modify->m_nHeight / 2);
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  // Shows that the click on the button reached the same question as a direct notification, with
  // the confirmation type the window handles itself.
  EXPECT_EQ(box.nOkType, CHomeSettingWnd::TYPE_CONFIRMED);
}

// The settings window's manual button opens the story window on the
// furniture editor's manual (page 24) in its manual mode.
TEST_F(HouseWndTest, TheManualButtonOpensTheFurnitureManual) {
  auto* settings = Open<CHomeSettingWnd>(AUTO_HOME_SETTING, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(settings, nullptr);
  const CControl* manual = settings->m_pManual;
  ASSERT_NE(manual, nullptr);
  // A button without a width would put the click on its edge and make the failure below hard to
  // read.
  ASSERT_GT(manual->m_nWidth, 0);
  Click(manual->m_nScreenX + manual->m_nWidth / 2, manual->m_nScreenY + manual->m_nHeight / 2);
  // The story window is reached through the root's own pointer; the cast gives null if it was not
  // opened.
  auto* story = dynamic_cast<CBUOUIntroduceWnd*>(m_pRoot->m_pBuOuIntroduce);
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->m_nPage, 24);
  EXPECT_EQ(story->m_nMode, 1);
  Send(WND_STORY, 0);
}

}  // namespace house_wnd_test
