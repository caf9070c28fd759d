// The volcano island's explanation windows and the quick purchase window:
// placement, scripts and their tags, the altar minutes, the server text's life
// time, and the purchase and its server offers.
#include <gtest/gtest.h>

#include "events/EventsFixture.h"
#include "model/events/VolcanoIsland.h"
#include "events/VolcanoWnds.h"
#include "controls/CtrlTemplateIcon.h"
#include "gui/CtrlButton.h"
#include "tools/server/EventScript.h"
#include "tools/server/GameScript.h"

namespace events_test {
namespace {

// Drives the explanation windows and the quick purchase window through the same messages and mouse
// clicks as the program, on an 800 x 600 screen. Each script slot is filled with its own number,
// so a window's text tells which slot it read. Some windows are opened directly by Send, others by
// raw server messages passed to the hub. Time moves only as the tests advance frames or the clock,
// which lets them check both sides of a limit, such as 4999 and 5000 ms.
class VolcanoWndsTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    for (int slot = 0; slot < CXmlVolcanoMgr::kScripts; slot++) {
      g_XmlVolcanoMgr.m_strScripts[slot] = "script " + std::to_string(slot);
    }
  }
  void FeedServer(const std::string& msg) {
    hub.GCL_DoMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
  }
  // Looks the window up and casts it; it does not open one, so the opening message has to come
  // first.
  template <class T>
  T* Open(UINT code) {
    return dynamic_cast<T*>(Auto(code));
  }
  void ClickButton(CControl* button) {
    ASSERT_NE(button, nullptr);
    // Two pixels inside the button's screen corner, so the click passes through the normal mouse
    // path instead of calling the window directly.
    Click(button->m_nScreenX + 2, button->m_nScreenY + 2);
  }
};

TEST_F(VolcanoWndsTest, MembersOpenAtTheirPlaceBesideTheirSidePicture) {
  // Side picture 7704 is 40 x 20: the window sits 30 to the left of the
  // requested point and 19 below it.
  const struct {
    const char* name;
    intptr_t data;
    int x, y;
  } cases[] = {
      {"a requested point", 0x0034010A, 266 - 30, 52 + 19},
      {"centred", 0, (800 - 232) / 2 - 30, (600 - 167) / 2 + 19},
      {"pulled up from the bottom", 0x024E0064, 100 - 30, 600 - 20 - 167},
  };
  // Data holds y in the high word and x in the low: 0x0034010A is x 266, y 52. Data 0 centres the
  // window before the side offsets are added: 284 - 30 = 254 and 216 + 19 = 235. In the last case
  // y is 0x024E = 590, and 590 + 19 would leave the screen, so the window stops 20 above the
  // bottom, at 413.
  for (const auto& c : cases) {
    Send(AUTO_SOLE_BALL, AUTO_TYPE_OPEN, c.data);
    auto* wnd = Open<CSoleBallWnd>(AUTO_SOLE_BALL);
    ASSERT_NE(wnd, nullptr) << c.name;
    EXPECT_EQ(wnd->m_nX, c.x) << c.name;
    EXPECT_EQ(wnd->m_nY, c.y) << c.name;
    EXPECT_EQ(wnd->m_nWidth, 232) << c.name;
    EXPECT_EQ(wnd->m_nHeight, 167) << c.name;
    // The picture keeps its offsets and moves with the window.
    EXPECT_EQ(wnd->m_nSideDx, -30) << c.name;
    EXPECT_EQ(wnd->m_nSideDy, 19) << c.name;
    ASSERT_NE(wnd->m_pCloseButton, nullptr);
    EXPECT_EQ(wnd->m_pCloseButton->m_nX, 232 - 23) << c.name;
    EXPECT_EQ(wnd->m_pCloseButton->m_nY, 9) << c.name;
    EXPECT_EQ(wnd->m_strText, "script 0") << c.name;
    // A second opening leaves the window as it is.
    Send(AUTO_SOLE_BALL, AUTO_TYPE_OPEN, 0);
    EXPECT_EQ(Auto(AUTO_SOLE_BALL), wnd) << c.name;
    EXPECT_EQ(wnd->m_nX, c.x) << c.name;
    // Without this close the next case would find the old window still open and keep its place.
    Send(AUTO_SOLE_BALL, AUTO_TYPE_CLOSE);
  }
  // Side picture 7703 (kind 0) sits left of the window, which is 100 higher;
  // pushed down to 20 from the top of the screen.
  test::FakeImages()[test::ImageKey(kInterfacePack, CVolcanoScriptBassWnd::kLeftPicture)] = {60, 80};
  // Built by hand because the side and position must be set before Create works out the placement.
  // The picture is 60 wide, which puts the window 59 to the right; y would be 60 - 100 = -40 and
  // is held at 20, while the picture's offset stays -100.
  auto* left = new CSoleBallWnd;
  left->SetSidePicture(CVolcanoScriptBassWnd::SIDE_LEFT);
  left->SetPos(200, 60);
  m_pRoot->AddControl(left, -1);
  left->Create(m_pRoot, 0);
  EXPECT_EQ(left->m_nX, 200 + 59);
  EXPECT_EQ(left->m_nY, 20);
  EXPECT_EQ(left->m_nSideDy, -100);
  m_pRoot->RemoveControl(reinterpret_cast<CControl**>(&left));
}

TEST_F(VolcanoWndsTest, TargetNamesReplaceTheTagOnce) {
  g_XmlVolcanoMgr.m_strScripts[0] = "[TargetName] and [TargetName]";
  Send(AUTO_SOLE_BALL, AUTO_TYPE_OPEN);
  auto* wnd = Open<CSoleBallWnd>(AUTO_SOLE_BALL);
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(Send(AUTO_SOLE_BALL, 7, 0));  // no name: nothing
  EXPECT_EQ(wnd->m_strText, "[TargetName] and [TargetName]");
  // The first name replaces both tags. The tags are then gone from the text, so a second name is
  // stored but changes nothing on show.
  Send(AUTO_SOLE_BALL, 7, reinterpret_cast<intptr_t>("ann"));
  EXPECT_EQ(wnd->m_strText, "ann and ann");
  Send(AUTO_SOLE_BALL, 7, reinterpret_cast<intptr_t>("bo"));
  EXPECT_EQ(wnd->m_strText, "ann and ann");
  EXPECT_EQ(wnd->m_strTargetName, "bo");
}

TEST_F(VolcanoWndsTest, TheAltarWindowShowsWholeMinutesAndClosesAtZero) {
  g_XmlVolcanoMgr.m_strScripts[2] = "opens in [AltarTIME] min";
  Frame();
  // Property 7 carries the 61 seconds that the window counts down.
  const std::string props = gamescript::VolcanoU32(7, 61) + gamescript::VolcanoU32(8, 600);
  g_VolcanoIslandMgr.ParseProperty(reinterpret_cast<const BYTE*>(props.data()), static_cast<int>(props.size()));
  Send(AUTO_PUB_SOUL_BALL_CLOSE, AUTO_TYPE_OPEN);
  auto* wnd = Open<CPubSoulBallCloseWnd>(AUTO_PUB_SOUL_BALL_CLOSE);
  ASSERT_NE(wnd, nullptr);
  // Minutes are rounded up: 61 seconds show as 2, and 59 still show as 1.
  EXPECT_EQ(wnd->m_strText, "opens in 2 min");
  Frames(2, 1000);  // 59 s left: 1 minute
  EXPECT_EQ(wnd->m_strText, "opens in 1 min");
  // The windows draw before the frame's tick is stored: the tick of the
  // frame before reaches 0 one frame later.
  Frames(2, 59000);
  EXPECT_EQ(wnd->m_strText, "opens in 0 min");
  Frame();
  EXPECT_EQ(Auto(AUTO_PUB_SOUL_BALL_CLOSE), nullptr);
}

TEST_F(VolcanoWndsTest, TheServersTextLivesFromTheWindowsFirstCreation) {
  Frame();
  FeedServer(gamescript::VolcanoTextMsg(5, "first"));
  auto* wnd = Open<CCommonVolcanoMsgWnd>(AUTO_COMMON_VOLCANO_MSG);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_strText, "first");
  EXPECT_EQ(wnd->m_nX, 266 - 30);
  // The second text arrives 3 s into the 5 s life and does not restart it: 3000 + 1999 = 4999 ms
  // is still open, and one more millisecond ends it.
  Frames(1, 3000);
  FeedServer(gamescript::VolcanoTextMsg(5, "second"));
  EXPECT_EQ(Auto(AUTO_COMMON_VOLCANO_MSG), wnd);
  EXPECT_EQ(wnd->m_strText, "second");
  Frames(1, 1999);
  EXPECT_NE(Auto(AUTO_COMMON_VOLCANO_MSG), nullptr);
  Frames(3, 1);  // the frame tick reaches 5 s, the window asks, then closes
  EXPECT_EQ(Auto(AUTO_COMMON_VOLCANO_MSG), nullptr);
  // Without a life time the text stays until closed.
  FeedServer(gamescript::VolcanoTextMsg(0, "stays"));
  Frames(3, 60000);
  ASSERT_NE(Open<CCommonVolcanoMsgWnd>(AUTO_COMMON_VOLCANO_MSG), nullptr);
  EXPECT_EQ(Open<CCommonVolcanoMsgWnd>(AUTO_COMMON_VOLCANO_MSG)->m_strText, "stays");
}

TEST_F(VolcanoWndsTest, QuickPurchaseShowsItsOfferAndBuysOne) {
  const struct {
    const char* name;
    int item, x, y;
    const char* text;
    int script;
    int wndX, wndY;  // -1: centred
    bool side;
  } cases[] = {
      {"revive coin", 3121, 0, 0, "", 11, 445 - 30, 50 + 19, true},
      {"full drug", 3120, 0, 0, "", 12, 150 - 30, 10 + 19, true},
      {"a text of 4 bytes is not used", 2855, 300, 300, "abcd", 13, -1, -1, false},
      {"another item has no script", 4000, 0, 0, "", 16, -1, -1, false},
      {"an own text at its own place", 3121, 300, 200, "ab/cdef", 3121, 300 - 30, 200 + 19, true},
  };
  for (const auto& c : cases) {
    // No close between the cases: a new request replaces the window that is still open, so the
    // pointer is fetched again each time.
    PopNoticeData request{c.item, c.x, c.y, c.text};
    Send(AUTO_AUTO_SALE, AUTO_TYPE_OPEN, reinterpret_cast<intptr_t>(&request));
    auto* wnd = Open<CAutoSaleWnd>(AUTO_AUTO_SALE);
    ASSERT_NE(wnd, nullptr) << c.name;
    EXPECT_EQ(wnd->m_nScript, c.script) << c.name;
    EXPECT_EQ(wnd->m_pSidePicture != nullptr, c.side) << c.name;
    // The window is 200 high here, not 167, which gives y 200 when centred. The 4-byte text also
    // loses its requested 300, 300.
    EXPECT_EQ(wnd->m_nX, c.wndX >= 0 ? c.wndX : (800 - 232) / 2) << c.name;
    EXPECT_EQ(wnd->m_nY, c.wndY >= 0 ? c.wndY : (600 - 200) / 2) << c.name;
    // Scripts below 16 come from the filled slots, 16 means no text, and for an own text the
    // script number is the item itself.
    const std::string shown = c.script < 16 ? "script " + std::to_string(c.script) : c.script == 16 ? "" : g_XmlVolcanoMgr.GetCustomText();
    EXPECT_EQ(wnd->m_strText, shown) << c.name;
    ASSERT_NE(wnd->m_pIcon, nullptr);
    EXPECT_EQ(wnd->m_pIcon->GetTemplate(), c.item) << c.name;
    EXPECT_FALSE(wnd->m_pIcon->IsEnable()) << c.name;
  }
  // The slash splits the text into lines, each padded to 31 characters with the odd space on the
  // right: "ab" leaves 29, so 14 before and 15 after; "cdef" leaves 27, so 13 and 14.
  EXPECT_EQ(g_XmlVolcanoMgr.GetCustomText(),
            std::string(14, ' ') + "ab" + std::string(15, ' ') + std::string(13, ' ') + "cdef" + std::string(14, ' '));
  // Every request shows afresh; the buy button sends one purchase and closes.
  PopNoticeData coin{3121, 0, 0, ""};
  Send(AUTO_AUTO_SALE, AUTO_TYPE_OPEN, reinterpret_cast<intptr_t>(&coin));
  auto* wnd = Open<CAutoSaleWnd>(AUTO_AUTO_SALE);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_nScript, 11);
  ASSERT_NE(wnd->m_pBuy, nullptr);
  EXPECT_EQ(wnd->m_pBuy->m_nX, (232 - wnd->m_pBuy->m_nWidth) / 2);
  EXPECT_EQ(wnd->m_pBuy->m_nY, 160);
  ForgetSent();
  ClickButton(wnd->m_pBuy);
  EXPECT_EQ(PendingPayloads(*net), std::vector<std::string>{gamescript::Message(848, 0, 3121, 0, 1)});
  Frame();
  EXPECT_EQ(Auto(AUTO_AUTO_SALE), nullptr);
}

TEST_F(VolcanoWndsTest, ServerOffersOfOneItemWaitFifteenSeconds) {
  FeedServer(gamescript::PopNoticeMsg(6001, "anything"));
  auto* wnd = Open<CAutoSaleWnd>(AUTO_AUTO_SALE);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_wItem, 6001);
  EXPECT_EQ(wnd->m_nY, 70);
  EXPECT_EQ(wnd->m_nX, (800 - 232) / 2);
  // The window shows its own wording for this item, not the "anything" that the server sent; rfind
  // with position 0 tests for a prefix.
  EXPECT_EQ(wnd->m_strText.rfind("装备小金锤后", 0), 0u);
  Send(AUTO_AUTO_SALE, AUTO_TYPE_CLOSE);
  const struct {
    DWORD after;
    uint16_t item;
    bool opens;
  } offers[] = {{14999, 6001, false}, {0, 3121, true}, {1, 3121, false}, {15000, 3121, true}};
  // The 6001 offer above started its wait: 14999 ms later it is still refused, while 3121 opens at
  // the same moment. 3121 is then refused after 1 ms and opens again 15001 ms after its first
  // showing. Closing first in each pass makes sure that an open window comes from this offer.
  for (const auto& o : offers) {
    Send(AUTO_AUTO_SALE, AUTO_TYPE_CLOSE);
    clock.Advance(o.after);
    FeedServer(gamescript::PopNoticeMsg(o.item));
    EXPECT_EQ(Auto(AUTO_AUTO_SALE) != nullptr, o.opens) << o.item << " +" << o.after;
  }
}

}  // namespace
}  // namespace events_test
