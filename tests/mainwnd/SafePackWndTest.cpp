// The safe pack: rows locked by their rent counters, the counters running
// down while the grid is drawn, the renewal and capacity lines, the layout
// sent on closing, the option list and the personal data form with its
// checks; what the windows send is read back from the hub.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/SafePackWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "data/PackContents.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "mainwnd/HudFixture.h"
#include "mainwnd/MonitorWnd.h"
#include "platform/win32/Clock.h"
#include "support/app/MsgBoxes.h"
#include "tools/packwriter/DataFileWriter.h"

namespace safe_pack_test {

std::string U32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
std::string U16(uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); }

class SafePackWndTest : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    g_PackTrailer = SPackTrailer();
    clock.now = 50000;
    test::TakeMsgBoxTexts();
  }
  void TearDown() override {
    m_pRoot->CloseMember(m_pRoot->m_pSafePack);
    m_pRoot->CloseMember(m_pRoot->m_pSafePackSubmit);
    m_pRoot->CloseMember(m_pRoot->m_pSafePackInfo);
    g_PackTrailer = SPackTrailer();
    m_Player.ClearPacks();
    HudTest::TearDown();
  }
  // The safe pack's capacity byte (pack 30's slot count) and its items.
  void SetCapacity(int capacity) { m_Player.SetInfoByte(PLAYER_SAFE_PACK_SIZE, static_cast<BYTE>(capacity)); }
  void Put(int slot, uint32_t serial) {
    packwriter::ItemImage image;
    image.serial = serial;
    image.name = "gem";
    const packwriter::Bytes bytes = packwriter::ItemImageBytes(image);
    CCtrlGoodIcon::FindPackHead(30)[slot].SetData(bytes.data());
  }
  CSafePackWnd* Store() { return dynamic_cast<CSafePackWnd*>(m_pRoot->m_pSafePack); }
  std::vector<hud_test::SRequest> Requests(WORD type) {
    std::vector<hud_test::SRequest> out;
    for (const hud_test::SRequest& r : Sent()) {
      if (r.type == type) out.push_back(r);
    }
    return out;
  }

  platform::ScopedManualClock clock;
};

TEST_F(SafePackWndTest, RowsLockByTheirCountersAndTheLinesNameWhatIsClosed) {
  const struct {
    int capacity;
    std::vector<int> counters;
    const char* renew;
    const char* closed;
  } cases[] = {
      {0, {0, 0, 0, 0, 0, 0}, "", "未购买仓库使用权"},
      {10, {5, 0, 0, 0, 0, 0}, "第2行请续费才能使用", "第3,4,5,6行未开启"},
      {30, {0, 4, 0, 4, 4, 4}, "第1 3行请续费才能使用", nullptr},
      {5, {3, 0, 0, 0, 0, 0}, "", "第2，3,4,5,6行未开启"},
      {25, {1, 1, 1, 1, 1, 0}, "", "第6行未开启"},
  };
  for (const auto& c : cases) {
    for (int k = 0; k < 6; k++) SafePackRowCounter(k) = c.counters[k];
    EXPECT_EQ(CSafePackWnd::RenewLine(c.capacity), c.renew) << c.capacity;
    const char* closed = CSafePackWnd::CapacityLine(c.capacity);
    EXPECT_STREQ(closed ? closed : "", c.closed ? c.closed : "") << c.capacity;
  }
  // Capacity 10, row 2 expired: its empty slots are locked, row 1's are not.
  SetCapacity(10);
  SafePackRowCounter(0) = 5;
  SafePackRowCounter(1) = 0;
  Send(WND_SAFE_PACK, 1);
  CSafePackWnd* wnd = Store();
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(wnd->m_pSlots[4]->IsEnable());
  EXPECT_FALSE(wnd->m_pSlots[5]->IsEnable());
  EXPECT_FALSE(wnd->m_pSlots[29]->IsEnable());
}

// The texts each window draws, where and in which colour, read from the
// font's log relative to the window.
TEST_F(SafePackWndTest, EachWindowDrawsItsTextsAtTheirPlaces) {
  auto drawn = [](CControl* wnd) { return hud_test::DrawnTexts(wnd); };
  auto has = [](const std::vector<std::string>& lines, const std::string& prefix) {
    for (const std::string& line : lines) {
      if (line.rfind(prefix, 0) == 0) return true;
    }
    return false;
  };
  // Capacity 10 with row 2 expired: the renewal line, then the closed rows below it, in red.
  SetCapacity(10);
  SafePackRowCounter(0) = 5;
  Send(WND_SAFE_PACK, 1);
  ASSERT_NE(Store(), nullptr);
  std::vector<std::string> lines = drawn(Store());
  EXPECT_TRUE(has(lines, "text(第2行请续费才能使用)@315,70#FFFF0000")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(has(lines, "text(第3,4,5,6行未开启)@315,90#FFFF0000")) << ::testing::PrintToString(lines);
  // Nothing expired: the capacity's line takes the first place.
  SafePackRowCounter(1) = 7;
  lines = drawn(Store());
  EXPECT_TRUE(has(lines, "text(第3,4,5,6行未开启)@315,70#FFFF0000")) << ::testing::PrintToString(lines);

  Send(WND_SAFE_PACK_SUBMIT, 2);
  lines = drawn(m_pRoot->m_pSafePackSubmit);
  EXPECT_TRUE(has(lines, "scroll(请选择您需要更改的信息：)@32,40#FFFFFFFF/340x204")) << ::testing::PrintToString(lines);

  Send(WND_SAFE_PACK_INFO, 1);
  lines = drawn(m_pRoot->m_pSafePackInfo);
  EXPECT_TRUE(has(lines,
                  "scroll(如果信息有误，会导致您无法取出日后存放的物品，所以请务必确保以下信息的正确和有效。"
                  "（手机目前只支持中国移动用户）)@24,26#FFFFFFFF/232x48"))
      << ::testing::PrintToString(lines);
}

TEST_F(SafePackWndTest, CountersRunDownEveryThousandDrawsAndFreeTheirRowsAgain) {
  SetCapacity(10);
  SafePackRowCounter(0) = 1;
  SafePackRowCounter(1) = 2;
  Put(1, 70);
  Send(WND_SAFE_PACK, 1);
  CSafePackWnd* wnd = Store();
  ASSERT_NE(wnd, nullptr);
  for (int i = 0; i < 999; i++) wnd->OnDraw();
  EXPECT_EQ(SafePackRowCounter(0), 1);
  wnd->OnDraw();
  EXPECT_EQ(SafePackRowCounter(0), 0);
  EXPECT_EQ(SafePackRowCounter(1), 1);
  // Row 1 expired: its empty slots lock, the one holding an item keeps its state.
  EXPECT_FALSE(wnd->m_pSlots[0]->IsEnable());
  EXPECT_TRUE(wnd->m_pSlots[1]->IsEnable());
  EXPECT_TRUE(wnd->m_pSlots[5]->IsEnable());
  EXPECT_EQ(CSafePackWnd::RenewLine(10), "第1行请续费才能使用");
  SafePackRowCounter(0) = 3;
  wnd->FrushSafe();
  EXPECT_TRUE(wnd->m_pSlots[0]->IsEnable());
}

TEST_F(SafePackWndTest, ClosingSendsTheLayoutOfEveryOccupiedSlot) {
  SetCapacity(10);
  SafePackRowCounter(0) = SafePackRowCounter(1) = 9;
  // Empty: operation 1 with an empty body.
  Send(WND_SAFE_PACK, 1);
  ForgetSent();
  Send(WND_SAFE_PACK, 0);
  std::vector<hud_test::SRequest> sent = Requests(290);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].p3, 1);
  EXPECT_EQ(sent[0].body, "");
  Put(0, 0x11223344);
  Put(7, 5);
  Send(WND_SAFE_PACK, 1);
  ForgetSent();
  Send(WND_SAFE_PACK, 2);  // the toggle closes it
  EXPECT_EQ(Store(), nullptr);
  sent = Requests(290);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, U32(0x11223344) + U16(0) + U32(5) + U16(7));
}

// The HUD's safe pack: without bound data the options of kind 1 come first
// and nothing is sent; with bit 17 of the setting word the box is asked for at
// once. Bit 17 of the status word (a timed event) binds nothing.
TEST_F(SafePackWndTest, TheHudAsksForTheBoxAtOnceOnlyWithTheDataBound) {
  CMonitorWndQ hud;
  m_Player.m_SelfHelper.SetStatus(17);
  ForgetSent();
  hud.DoSafePack();
  EXPECT_TRUE(Requests(290).empty());
  auto* options = dynamic_cast<CSafePackSubmitWnd*>(m_pRoot->m_pSafePackSubmit);
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->m_nKind, 1);
  m_pRoot->CloseMember(m_pRoot->m_pSafePackSubmit);

  m_Player.m_dwLockWord = 1u << 17;
  hud.DoSafePack();
  const std::vector<hud_test::SRequest> sent = Requests(290);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].p3 & 0xFF, 0);
  EXPECT_TRUE(sent[0].body.empty());
  EXPECT_EQ(m_pRoot->m_pSafePackSubmit, nullptr);
  m_Player.m_dwLockWord = 0;
}

TEST_F(SafePackWndTest, OptionsOpenTheBoxTheFormTheWardrobeOrAskAboutThePhone) {
  m_Player.SetId(4242);
  Send(WND_SAFE_PACK_SUBMIT, 1);
  auto* options = dynamic_cast<CSafePackSubmitWnd*>(m_pRoot->m_pSafePackSubmit);
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->m_nKind, 1);
  EXPECT_EQ(options->GetClassFrame(), 182);
  ASSERT_EQ(options->m_Links.size(), 5u);
  ForgetSent();
  options->Msg(CSafePackSubmitWnd::kOptionCode, CSafePackSubmitWnd::OPTION_OPEN, 0);
  std::vector<hud_test::SRequest> sent = Requests(290);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].p3, 0);
  options->Msg(CSafePackSubmitWnd::kOptionCode, CSafePackSubmitWnd::OPTION_WARDROBE, 0);
  ASSERT_EQ(Requests(291).size(), 1u);
  EXPECT_EQ(Requests(291)[0].recog, 4242);
  options->Msg(CSafePackSubmitWnd::kOptionCode, CSafePackSubmitWnd::OPTION_BIND, 0);
  EXPECT_NE(dynamic_cast<CSafePackInfoWnd*>(m_pRoot->m_pSafePackInfo), nullptr);
  options->Msg(CSafePackSubmitWnd::kOptionCode, CSafePackSubmitWnd::OPTION_WHY, 0);
  EXPECT_EQ(test::TakeMsgBoxTexts().size(), 1u);

  // Kind 2: the phone unbinding, confirmed or refused.
  Send(WND_SAFE_PACK_SUBMIT, 2);
  options = dynamic_cast<CSafePackSubmitWnd*>(m_pRoot->m_pSafePackSubmit);
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->GetClassFrame(), 44);
  ASSERT_EQ(options->m_Links.size(), 2u);
  ForgetSent();
  // An answer it did not ask for (the data form's) changes nothing here.
  Send(CSafePackSubmitWnd::kConfirmCode, 0, 0);
  EXPECT_TRUE(Requests(290).empty());
  EXPECT_NE(m_pRoot->m_pSafePackSubmit, nullptr);
  options->Msg(CSafePackSubmitWnd::kOptionCode, CSafePackSubmitWnd::OPTION_UNBIND_PHONE, 0);
  test::TakeMsgBoxTexts();
  Send(CSafePackSubmitWnd::kConfirmCode, 0, 0);
  ASSERT_EQ(Requests(290).size(), 1u);
  EXPECT_EQ(Requests(290)[0].p3, 3);
  EXPECT_EQ(m_pRoot->m_pSafePackSubmit, nullptr);
  Send(WND_SAFE_PACK_SUBMIT, 2);
  options = dynamic_cast<CSafePackSubmitWnd*>(m_pRoot->m_pSafePackSubmit);
  options->Msg(CSafePackSubmitWnd::kOptionCode, CSafePackSubmitWnd::OPTION_UNBIND_PHONE, 0);
  test::TakeMsgBoxTexts();
  ForgetSent();
  Send(CSafePackSubmitWnd::kConfirmCode, 2, 0);
  EXPECT_TRUE(Requests(290).empty());
  EXPECT_EQ(test::TakeMsgBoxTexts(), std::vector<std::string>{"您的此次修改失败"});
  EXPECT_EQ(m_pRoot->m_pSafePackSubmit, nullptr);
}

TEST_F(SafePackWndTest, TheFormChecksEachFieldInOrderAndSendsTheDataOnce) {
  using Info = CSafePackInfoWnd;
  const struct {
    int field;
    const char* text;
    bool ok;
  } checks[] = {
      {Info::FIELD_NAME, "张三", true},       {Info::FIELD_NAME, "张a", false},
      {Info::FIELD_NAME, "", false},          {Info::FIELD_NAME, "\xd5\xc5\xc8\xff", false},  // a pair ending in 0xFF
      {Info::FIELD_MOBILE, "13912345678", true},
      {Info::FIELD_MOBILE, "13312345678", false}, {Info::FIELD_MOBILE, "1391234567", false},
      {Info::FIELD_MOBILE, "13412345678", true},  {Info::FIELD_MAIL, "x", true},
      {Info::FIELD_MAIL, "", false},
  };
  for (const auto& c : checks) EXPECT_EQ(Info::CheckText(c.field, c.text), c.ok) << c.text;

  Send(WND_SAFE_PACK_INFO, 1);
  auto* form = dynamic_cast<Info*>(m_pRoot->m_pSafePackInfo);
  ASSERT_NE(form, nullptr);
  form->m_pEdits[Info::FIELD_NAME]->SetText("张三");
  form->m_pEdits[Info::FIELD_MOBILE]->SetText("13312345678");
  form->m_pEdits[Info::FIELD_MAIL]->SetText("a@b.c");
  ForgetSent();
  form->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(form->m_pOk));
  EXPECT_EQ(test::TakeMsgBoxTexts(), std::vector<std::string>{"我们目前只支持中国移动用户，请重新输入"});
  EXPECT_STREQ(form->m_pEdits[Info::FIELD_MOBILE]->GetText(), "13312345678");  // kept
  form->m_pEdits[Info::FIELD_MOBILE]->SetText("13912345678");
  form->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(form->m_pOk));
  EXPECT_EQ(test::TakeMsgBoxTexts().size(), 1u);  // the confirmation
  EXPECT_TRUE(Requests(290).empty());
  Send(Info::kConfirmCode, 0, 0);
  const std::vector<hud_test::SRequest> sent = Requests(290);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].p3, 2);
  EXPECT_EQ(sent[0].body, std::string("张三\0" "13912345678\0" "a@b.c", 22));
  EXPECT_EQ(m_pRoot->m_pSafePackInfo, nullptr);
}

}  // namespace safe_pack_test
