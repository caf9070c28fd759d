// The general dialog: its property data, its layout, the reply bytes of its
// buttons and its countdown, its scrolling text under a driven clock, its
// choice list, and its life in the root's set of general dialogs.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "mainwnd/CommonDlgWnd.h"
#include "platform/win32/Clock.h"
#include "support/core/LogCapture.h"
#include "mainwnd/HudFixture.h"
#include "tools/server/GameScript.h"

namespace common_dlg_test {

using gamescript::Le16;
using gamescript::Le32;
using gamescript::PropRecord;

// Appends by length, so zero bytes inside a record survive the joining. The order of the arguments
// is the order of the bytes, which the parser and reply checks depend on.
std::string Records(std::initializer_list<std::string> records) {
  std::string out;
  for (const std::string& r : records) out += r;
  return out;
}

// The descriptor only borrows the bytes of data, which stay valid through InitialData because the
// caller's string outlives this call. The style comes back by value, so each case starts from
// fresh defaults.
CCommonDlgWnd::tagWndStyle Parse(const std::string& data, int32_t id = 0) {
  CCommonDlgWnd::tagWndStyle style;
  SCommonDlgDesc desc{static_cast<int32_t>(data.size()), id, reinterpret_cast<const BYTE*>(data.data())};
  style.InitialData(desc);
  return style;
}

// A record is a 16-bit tag, a 16-bit length and that many bytes. Parsing stops at the first record
// it can't use and keeps what came before: in "flags need 4 bytes" the text "t" stays, the flags
// keep their default 1 and the reply "r" is never read. "length past the end" announces 40 bytes
// but carries 5, so only the earlier "ok" is taken.
TEST(CommonDlgStyle, PropertiesFillTheStyleAndEndAtAnUnknownTagOrARecordThatDoesNotFit) {
  const struct {
    const char* name;
    std::string data;
    uint32_t flags;
    std::string text, choices, reply;
    WORD timeoutButton, countdown;
    bool logged;
  } cases[] = {
      {"empty", "", 1, "无标题", "", "", 2, 0, false},
      {"every tag",
       Records({PropRecord(0, Le32(0x4000B)), PropRecord(1, "hello"), PropRecord(2, std::string("a\0bc", 4)),
                PropRecord(3, Le16(1)), PropRecord(4, Le16(10)), PropRecord(5, "back")}),
       0x4000B, "hello", std::string("a\0bc", 4), "back", 1, 10, false},
      {"unknown tag ends it", Records({PropRecord(0, Le32(2)), PropRecord(9, "x"), PropRecord(1, "late")}), 2,
       "无标题", "", "", 2, 0, false},
      {"flags need 4 bytes", Records({PropRecord(1, "t"), PropRecord(0, Le16(2)), PropRecord(5, "r")}), 1, "t", "",
       "", 2, 0, true},
      {"countdown needs 2 bytes", Records({PropRecord(4, "\x05"), PropRecord(1, "t")}), 1, "无标题", "", "", 2, 0,
       true},
      {"button needs 2 bytes", Records({PropRecord(3, ""), PropRecord(1, "t")}), 1, "无标题", "", "", 2, 0, true},
      {"length past the end", Records({PropRecord(1, "ok"), Le16(5) + Le16(40) + "short"}), 1, "ok", "", "", 2, 0,
       true},
      {"cut head", Records({PropRecord(1, "ok"), Le16(5)}), 1, "ok", "", "", 2, 0, true},
      {"longer flags read the first four", PropRecord(0, Le32(3) + "zz"), 3, "无标题", "", "", 2, 0, false},
  };
  for (const auto& c : cases) {
    // Built inside the loop so that the text checked below belongs to this case alone.
    test::ExceptionLogCapture log;
    const CCommonDlgWnd::tagWndStyle style = Parse(c.data, 77);
    EXPECT_EQ(style.dwFlags, c.flags) << c.name;
    EXPECT_EQ(style.strText, c.text) << c.name;
    EXPECT_EQ(style.strChoices, c.choices) << c.name;
    EXPECT_EQ(style.strReply, c.reply) << c.name;
    EXPECT_EQ(style.wTimeOutButton, c.timeoutButton) << c.name;
    EXPECT_EQ(style.wCountdown, c.countdown) << c.name;
    EXPECT_EQ(style.nDialogId, 77) << c.name;
    // An unknown tag ends the parsing quietly, while a record that is too short or cut off leaves
    // a log entry. The two endings give similar styles, so the log is what tells them apart.
    EXPECT_EQ(!log.Text().empty(), c.logged) << c.name << ": " << log.Text();
  }
}

// A width of -1 stands for a missing button. With both present the positions are (width - ok -
// 100) / 2 and (width - second + 100) / 2; a lone button gets (width - its own width) / 2, so 320
// and 60 give 130.
TEST(CommonDlgLayout, ButtonsAreCentredAndTheDivisionsTruncate) {
  const struct {
    int width, ok, second, okX, secondX;
  } cases[] = {
      {320, 60, 60, 80, 180},  // both: 100 pixels apart around the centre
      {321, 61, 60, 80, 180},  // (321-61-100)/2 = 80, (321-60+100)/2 = 180 (180.5 truncated)
      {320, 60, -1, 130, -7},  // OK alone, centred
      {320, -1, 61, -7, 129},  // the second alone, centred (129.5 truncated)
      {50, 60, 60, -55, 45},   // narrower than the buttons: truncated toward zero
  };
  for (const auto& c : cases) {
    // The starting value -7 is a marker: where a case expects -7 back, the layout must leave the
    // missing button's position unwritten.
    int okX = -7, secondX = -7;
    LayoutCommonDlgButtons(c.width, c.ok, c.second, okX, secondX);
    EXPECT_EQ(okX, c.okX) << c.width << " " << c.ok << " " << c.second;
    EXPECT_EQ(secondX, c.secondX) << c.width << " " << c.ok << " " << c.second;
  }
}

// Dialogs are opened by server message bytes and their answers read from the recorded requests.
// Time moves only through the manual clock, so a test sets the time with Frame, calls OnDraw to
// let the dialog notice it, and calls RunFrameMsgs to carry out the closing.
class CommonDlgTest : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    platform::SetClockSource(&clock);
    clock.now = 100000;
    // The player's frame tick is a second time value beside the clock source; both start equal
    // here and Frame keeps them equal.
    m_Player.m_dwFrameTick = clock.now;
  }
  void TearDown() override {
    HudTest::TearDown();
    // The clock is a member of the fixture, so the global pointer to it must be dropped before the
    // fixture is destroyed. The base teardown runs first, still under the manual clock.
    platform::SetClockSource(nullptr);
  }
  // The dialog the server's message opens through the hub and the root.
  CCommonDlgWnd* Open(const std::string& data, int32_t id = 5) {
    // A copy of the set from before the message. The new dialog is found as the one not in it,
    // which works with several dialogs open; if none was added the result is null.
    const std::set<CControl*> before = ExtraControlSet();
    const std::string payload = gamescript::Message(2812, id, 0, 0, 0, data);
    hub.GCL_DoMsg(reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));
    for (CControl* dialog : ExtraControlSet()) {
      if (!before.count(dialog)) return static_cast<CCommonDlgWnd*>(dialog);
    }
    return nullptr;
  }
  // The loop runs on after a match, so the last dialog among the root's children wins. Null means
  // the root has no general dialog left, a check separate from the extra control set.
  CCommonDlgWnd* Newest() {
    CCommonDlgWnd* found = nullptr;
    for (CControl* c = m_pRoot->FirstChild(); c; c = c->m_pNext) {
      if (c->IsKindOf(&CCommonDlgWnd::s_TagClass)) found = static_cast<CCommonDlgWnd*>(c);
    }
    return found;
  }
  // Only moves the time; nothing reacts until the test calls OnDraw.
  void Frame(DWORD ms) {
    clock.Advance(ms);
    m_Player.m_dwFrameTick = clock.now;
  }
  // What the frame's deferred messages do: the root closes the dialogs.
  void RunFrameMsgs() { CSelfHelper::ExecuteFrameMsg(); }
  // Collects the 2015 requests recorded since the last ForgetSent, so a test that counts replies
  // per dialog has to forget the earlier ones first.
  std::vector<hud_test::SRequest> Replies() {
    std::vector<hud_test::SRequest> out;
    for (const hud_test::SRequest& r : Sent()) {
      if (r.type == 2015) out.push_back(r);
    }
    return out;
  }

  platform::ManualClock clock;
};

// With no flags record the default flags 1 apply, which give the OK button alone.
TEST_F(CommonDlgTest, AnEmptyMessageGivesAnUntitledDialogWithAnOkButton) {
  CCommonDlgWnd* dlg = Open("");
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->Style().strText, "无标题");
  EXPECT_NE(dlg->m_pOkButton, nullptr);
  EXPECT_EQ(dlg->m_pSecondButton, nullptr);
  EXPECT_EQ(dlg->m_pEdit, nullptr);
  EXPECT_EQ(dlg->GetClassFrame(), CCommonDlgWnd::kFrame);
  EXPECT_EQ(dlg->m_pOkButton->m_nY, 103);
  ASSERT_NE(dlg->m_pTextArea, nullptr);
  EXPECT_FALSE(dlg->m_pTextArea->IsShow());
  EXPECT_EQ(ExtraControlSet().count(dlg), 1u);
}

TEST_F(CommonDlgTest, FlagsChooseTheControls) {
  CCommonDlgWnd* second = Open(PropRecord(0, Le32(0x2)));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->m_pOkButton, nullptr);
  ASSERT_NE(second->m_pSecondButton, nullptr);
  EXPECT_EQ(second->m_pSecondButton->m_nY, 103);
  // The same integer division as in the layout function for a button standing alone.
  EXPECT_EQ(second->m_pSecondButton->m_nX, (second->m_nWidth - second->m_pSecondButton->m_nWidth) / 2);

  // 0xB: both buttons and a choice edit that takes no typing and shows the first entry.
  CCommonDlgWnd* choice = Open(PropRecord(0, Le32(0xB)) + PropRecord(2, std::string("red\0blue", 8)));
  ASSERT_NE(choice, second);
  ASSERT_TRUE(choice->m_pEdit && choice->m_pEdit->IsKindOf(&CChoiceEdit::s_TagClass));
  EXPECT_EQ(static_cast<CChoiceEdit*>(choice->m_pEdit)->m_bTyping, 0);
  EXPECT_STREQ(choice->m_pEdit->GetText(), "red");
  // An edit moves the buttons up from 103 to 68, making room for the edit line at 105, and selects
  // the other frame.
  EXPECT_EQ(choice->m_pOkButton->m_nY, 68);
  EXPECT_EQ(choice->m_pSecondButton->m_nY, 68);
  EXPECT_EQ(choice->GetClassFrame(), CCommonDlgWnd::kEditFrame);
  EXPECT_EQ(choice->m_pTextArea->m_nHeight, 80 - 28);
  EXPECT_EQ(choice->m_pEdit->m_nX, 28);
  EXPECT_EQ(choice->m_pEdit->m_nY, 105);

  // An edit line that refuses spaces, with the focus; a capturing dialog.
  CCommonDlgWnd* edit = Open(PropRecord(0, Le32(0x40105)));
  ASSERT_TRUE(edit->m_pEdit && !edit->m_pEdit->IsKindOf(&CChoiceEdit::s_TagClass));
  EXPECT_EQ(edit->m_bModal, 1);
  EXPECT_TRUE(edit->m_pEdit->m_bFocused);
  // Characters go straight to the edit; the space is dropped without ending the input, so the "b"
  // after it still arrives.
  edit->m_pEdit->OnChar('a');
  edit->m_pEdit->OnChar(' ');
  edit->m_pEdit->OnChar('b');
  EXPECT_STREQ(edit->m_pEdit->GetText(), "ab");
  // The three dialogs stay open together: opening one doesn't replace another.
  EXPECT_EQ(ExtraControlSet().size(), 3u);
}

TEST_F(CommonDlgTest, ButtonsReplyWithTheirRecordsAndCloseTheDialog) {
  // The second button, no edit, no reply data: {7,2,2}{5,0}.
  CCommonDlgWnd* dlg = Open(PropRecord(0, Le32(0x3)), 0x01020304);
  // The dialog tells its buttons apart by the control pointer in the last argument.
  dlg->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(dlg->m_pSecondButton));
  std::vector<hud_test::SRequest> replies = Replies();
  ASSERT_EQ(replies.size(), 1u);
  // The id from the opening message returns in the reply's recog field, which ties the answer to
  // its dialog.
  EXPECT_EQ(replies[0].recog, 0x01020304);
  EXPECT_EQ(replies[0].body, Records({PropRecord(7, Le16(2)), PropRecord(5, "")}));
  // A second press before the root removes it sends nothing more.
  dlg->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(dlg->m_pOkButton));
  EXPECT_EQ(Replies().size(), 1u);
  // Closing is deferred to here, which is why dlg could still be used for the second press. After
  // this call the pointer must not be used again.
  RunFrameMsgs();
  EXPECT_EQ(Newest(), nullptr);
  EXPECT_TRUE(ExtraControlSet().empty());
  ForgetSent();

  // OK with an edit line and reply data: {7,2,1}{6,text}{5,data}.
  dlg = Open(PropRecord(0, Le32(0x5)) + PropRecord(5, "ticket"), 9);
  dlg->m_pEdit->SetText("Ann");
  dlg->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(dlg->m_pOkButton));
  replies = Replies();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].body, Records({PropRecord(7, Le16(1)), PropRecord(6, "Ann"), PropRecord(5, "ticket")}));
  ForgetSent();

  // An empty edit gives a record of length 0.
  dlg = Open(PropRecord(0, Le32(0x6)), 9);
  // Record 6 is sent because an edit exists, not because it has text; the dialog without an edit
  // above sent no such record.
  dlg->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(dlg->m_pSecondButton));
  ASSERT_EQ(Replies().size(), 1u);
  EXPECT_EQ(Replies()[0].body, Records({PropRecord(7, Le16(2)), PropRecord(6, ""), PropRecord(5, "")}));
}

// Tag 3 names the button to press at the end of the countdown. If the flags left that button out,
// the other one is pressed, and with neither the dialog just closes.
TEST_F(CommonDlgTest, TheCountdownPressesAButtonOrClosesWithoutAReply) {
  const struct {
    const char* name;
    uint32_t flags;
    WORD timeoutButton;
    int pressed;  // 0: no reply
  } cases[] = {
      {"tag 3 = 1 presses OK", 0x3, 1, 1},
      {"tag 3 = 2 presses the second", 0x3, 2, 2},
      {"tag 3 = 1 without OK presses the second", 0x2, 1, 2},
      {"tag 3 = 2 without the second presses OK", 0x1, 2, 1},
      {"no button closes unanswered", 0x0, 1, 0},
  };
  for (const auto& c : cases) {
    // Drops the previous case's reply, which would otherwise break the check that nothing is sent
    // before the time is up.
    ForgetSent();
    CCommonDlgWnd* dlg =
        Open(PropRecord(0, Le32(c.flags)) + PropRecord(3, Le16(c.timeoutButton)) + PropRecord(4, Le16(10)));
    ASSERT_NE(dlg, nullptr) << c.name;
    Frame(9000);
    dlg->OnDraw();
    EXPECT_TRUE(Replies().empty()) << c.name;
    // 9000 + 1001 ms puts the clock 1 ms past the countdown of 10 seconds.
    Frame(1001);
    dlg->OnDraw();
    // The dialog still exists at this second draw, since the deferred close hasn't run, so it must
    // remember that its countdown has ended.
    dlg->OnDraw();  // once only
    const std::vector<hud_test::SRequest> replies = Replies();
    if (c.pressed) {
      ASSERT_EQ(replies.size(), 1u) << c.name;
      // The first six bytes are the whole button record: tag, length and a 16-bit button number.
      EXPECT_EQ(replies[0].body.substr(0, 6), PropRecord(7, Le16(static_cast<uint16_t>(c.pressed)))) << c.name;
    } else {
      EXPECT_TRUE(replies.empty()) << c.name;
    }
    RunFrameMsgs();
    EXPECT_EQ(Newest(), nullptr) << c.name;
  }
}

TEST_F(CommonDlgTest, TheTextScrollsAfterFiveSecondsAndAClickToggles) {
  CCommonDlgWnd* dlg = Open(PropRecord(1, "text"));
  dlg->OnDraw();
  EXPECT_EQ(dlg->ScrollState(), CCommonDlgWnd::SCROLL_WAITING);
  Frame(5000);
  dlg->OnDraw();
  EXPECT_EQ(dlg->ScrollState(), CCommonDlgWnd::SCROLL_WAITING);  // strictly after 5 s
  Frame(1);
  dlg->OnDraw();
  EXPECT_EQ(dlg->ScrollState(), CCommonDlgWnd::SCROLL_RUNNING);
  // 484 ms after scrolling began, 484 / 128 = 3.78, and only whole steps count, so the offset is
  // 3.
  Frame(128 * 3 + 100);
  dlg->OnDraw();
  EXPECT_EQ(dlg->ScrollOffset(), 3);  // one pixel per 128 ms

  // A click inside the text area stops it, the next resumes from there.
  const CCtrlMultiEdit* area = dlg->m_pTextArea;
  dlg->OnLeftButtonUp(area->m_nX + 1, area->m_nY + 1);
  EXPECT_EQ(dlg->ScrollState(), 0u);
  // Time spent stopped must not count: the offset stays 3, and 256 ms after resuming it is 3 + 2 =
  // 5.
  Frame(1000);
  dlg->OnDraw();
  EXPECT_EQ(dlg->ScrollOffset(), 3);
  dlg->OnLeftButtonUp(area->m_nX + 1, area->m_nY + 1);
  Frame(256);
  dlg->OnDraw();
  EXPECT_EQ(dlg->ScrollOffset(), 5);
  // On the area's edge is not inside.
  dlg->OnLeftButtonUp(area->m_nX, area->m_nY + 1);
  EXPECT_EQ(dlg->ScrollState(), CCommonDlgWnd::SCROLL_RUNNING);

  // A click in the first five seconds starts scrolling at once.
  CCommonDlgWnd* early = Open(PropRecord(1, "text"));
  early->OnLeftButtonUp(early->m_pTextArea->m_nX + 5, early->m_pTextArea->m_nY + 5);
  EXPECT_EQ(early->ScrollState(), CCommonDlgWnd::SCROLL_RUNNING);
  // Exactly 128 ms is already a full step, unlike the five-second wait, which has to be exceeded.
  Frame(128);
  early->OnDraw();
  EXPECT_EQ(early->ScrollOffset(), 1);
  early->OnLeftButtonUp(early->m_pTextArea->m_nX + 5, early->m_pTextArea->m_nY + 5);
  EXPECT_EQ(early->ScrollState(), 0u);
}

TEST_F(CommonDlgTest, TheChoiceEditAsksForEveryEntryOfTheList) {
  // The length 9 is given because the literal would otherwise end at its first zero byte. Two zero
  // bytes in a row enclose an empty entry, which must be kept.
  CCommonDlgWnd* dlg = Open(PropRecord(0, Le32(0x9)) + PropRecord(2, std::string("red\0\0blue", 9)));
  // The choices are held statically by CEditPoper, not by the dialog, so leftovers are cleared
  // before the list is compared.
  CEditPoper::ClearChoice();
  dlg->Msg(WND_CHOICE_FILL, 1, reinterpret_cast<intptr_t>(dlg->m_pEdit));
  ASSERT_NE(m_pRoot->m_pEditPoper, nullptr);  // 825 opened the list under the edit
  std::vector<std::string> texts;
  for (const EditPoperChoice& c : CEditPoper::Choices()) texts.push_back(c.strText);
  EXPECT_EQ(texts, (std::vector<std::string>{"red", "", "blue"}));
  // Another sender adds nothing but still has the list shown or hidden.
  CEditPoper::ClearChoice();
  dlg->Msg(WND_CHOICE_FILL, 1, reinterpret_cast<intptr_t>(dlg));
  EXPECT_TRUE(CEditPoper::Choices().empty());
}

// Clearing the root removes the dialogs at once, with no deferred messages run and no button
// pressed. The closing message at the end carries 12345, which is no dialog's address, so the root
// has to look the value up among its dialogs before using it as a pointer.
TEST_F(CommonDlgTest, TheRootClearsItsDialogsWithoutReplies) {
  Open(PropRecord(0, Le32(0x3)));
  Open(PropRecord(0, Le32(0x1)));
  ASSERT_EQ(ExtraControlSet().size(), 2u);
  m_pRoot->ClearChildControl();
  EXPECT_TRUE(ExtraControlSet().empty());
  EXPECT_EQ(Newest(), nullptr);
  EXPECT_TRUE(Replies().empty());
  // A close for a dialog already gone does nothing.
  m_pRoot->Msg(WND_COMMON_DLG, 0, 12345);
}

}  // namespace common_dlg_test
