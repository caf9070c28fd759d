// Today's events board (the day's file of the server date, fetched from a
// loopback events server through the platform queue) and the customer-service
// window (its rows and the pages they open).
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/RichTextViewer.h"
#include "gui/TextContext.h"
#include "mainwnd/EventsBoardWnd.h"
#include "mainwnd/MainWndRoad.h"
#include "mainwnd/ServiceWnd.h"
#include "platform/win32/Shell.h"
#include "tools/server/HttpListener.h"

namespace {

// Appends each address the hook receives, in order. The cast is unchecked, so the context passed
// with this function has to be a vector of strings, here the fixture's `opened`.
void NoteOpened(const char* address, void* context) {
  static_cast<std::vector<std::string>*>(context)->push_back(address);
}

class EventsServiceTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    platform::SetWebPageHook(&NoteOpened, &opened);
    global = std::make_unique<CGlobalData>();
    g_pGlobalData = global.get();
  }
  // Undoes SetUp in reverse: the board goes while the events document its viewer shows still
  // exists, and the base comes last because the root is needed for that first message.
  void TearDown() override {
    m_pRoot->Msg(WND_EVENTS_BOARD, 0, 0);  // its fetcher goes with it
    g_pGlobalData = nullptr;
    global.reset();
    // The hook holds the address of `opened`, which dies with the fixture, so it must not stay set
    // after the test.
    platform::SetWebPageHook(nullptr, nullptr);
    MainWndRoadTest::TearDown();
  }
  // Joins the paragraphs without separators, and gives an empty string while nothing has arrived.
  // It reads the shared document rather than a window, so it works across a reopening of the
  // board.
  std::string BoardText() {
    std::string all;
    for (const std::string& p : g_pGlobalData->m_Board.Paragraphs()) all += p;
    return all;
  }

  std::unique_ptr<CGlobalData> global;
  std::vector<std::string> opened;
};

TEST_F(EventsServiceTest, TheDaysFileIsTheServerDateAsLocalTime) {
  m_dir.Write("data/game.ini", "[Config]\r\nEventsServer=https://events.example/\r\n");
  const struct {
    DWORD seconds;
    int zone;
    const char* address;
  } cases[] = {
      {1199534400, 0, "https://events.example/new/huodong/20080105.txt"},    // 5 January 2008, noon UTC
      {1199476800, 480, "https://events.example/new/huodong/20080105.txt"},  // 4 January 20:00 UTC, 04:00 at +8
      {1199476800, 0, "https://events.example/new/huodong/20080104.txt"},
      {0, 0, ""},                                                           // no server time yet
  };
  for (const auto& c : cases) {
    // The zone is in minutes: 480 adds 28800 seconds, which carries 1199476800 past midnight into
    // 5 January, while zone 0 leaves the same moment on the 4th.
    road.clock.zoneMinutes = c.zone;
    EXPECT_EQ(CEventsBoardWnd::DailyFileAddress(c.seconds), c.address) << c.seconds << " " << c.zone;
  }
  road.clock.zoneMinutes = 0;
  EXPECT_EQ(CEventsBoardWnd::ColumnLine(), std::string("  活动时间      活动名称              活动地点"));
}

// Opening the board fetches the day's file into the events document; opening
// it again fetches it again and shows only the latest text.
TEST_F(EventsServiceTest, TheBoardShowsTheDaysFileOfTheEventsServer) {
  // Each day's file has its own wording, so the text on the board tells which one was fetched. The
  // server comes before the ini file because its address goes into it.
  CHttpListener server({{"/new/huodong/20080105.txt", 200, "09:00 fishing contest"},
                        {"/new/huodong/20080106.txt", 200, "10:00 races"}});
  m_dir.Write("data/game.ini", "[Config]\r\nEventsServer=" + server.Url("/") + "\r\nWebSite=https://www.example/\r\n");
  // Set before the board opens, since the opening picks the file by this time.
  m_Player.m_SelfHelper.SetServerTime(1199534400);
  m_pRoot->Msg(WND_EVENTS_BOARD, 1, 0);
  auto* board = static_cast<CEventsBoardWnd*>(m_pRoot->m_pEventsBoard);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->m_pViewer->GetDoc(), &g_pGlobalData->m_Board);
  // The text arrives through the queue some frames later, so the test runs frames until it shows.
  ASSERT_TRUE(FramesUntil([&] { return BoardText().find("fishing") != std::string::npos; })) << BoardText();
  EXPECT_EQ(server.Requested(), std::vector<std::string>{"/new/huodong/20080105.txt"});

  // One day of 86400 seconds moves the date from 20080105 to 20080106.
  m_Player.m_SelfHelper.SetServerTime(1199534400 + 86400);
  m_pRoot->Msg(WND_EVENTS_BOARD, 1, 0);  // made anew
  // The reopened board is a new window, so the pointer is taken from the root again.
  board = static_cast<CEventsBoardWnd*>(m_pRoot->m_pEventsBoard);
  ASSERT_TRUE(FramesUntil([&] { return BoardText().find("races") != std::string::npos; })) << BoardText();
  EXPECT_EQ(BoardText().find("fishing"), std::string::npos);

  // The link opens the game's site through the safe opener.
  board->Msg(CEventsBoardWnd::kLinkCode, 0, 0);
  // Exactly one entry also shows that neither fetch went through the web page hook.
  EXPECT_EQ(opened, std::vector<std::string>{"https://www.example/"});
  board->OnClickCloseButton();
  EXPECT_EQ(m_pRoot->m_pEventsBoard, nullptr);
}

TEST_F(EventsServiceTest, WithoutAServerTimeNothingIsFetched) {
  // Serves no files but still records requests, so an empty list means nobody asked.
  CHttpListener server({});
  m_dir.Write("data/game.ini", "[Config]\r\nEventsServer=" + server.Url("/") + "\r\n");
  m_pRoot->Msg(WND_EVENTS_BOARD, 1, 0);
  auto* board = static_cast<CEventsBoardWnd*>(m_pRoot->m_pEventsBoard);
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->m_strFetched.empty());
  // Gives a request started by the opening a frame to go out before the list is checked.
  road.RunUntilFrame();
  EXPECT_TRUE(server.Requested().empty());
}

TEST_F(EventsServiceTest, TheServiceRowsOpenTheirPagesAndTheHotlineRowNone) {
  m_dir.Write("data/game.ini",
              "[Config]\r\nSupportPage=https://help.example/q\r\nSuggestPage=https://help.example/suggest\r\n"
              "SupportSite=https://site.example/\r\nServiceHotline=400-1\r\n");
  m_pRoot->Msg(WND_SERVICE, 1, 0);
  auto* service = static_cast<CServiceWndQ*>(m_pRoot->m_pServiceWnd);
  ASSERT_NE(service, nullptr);
  // In button order, with at least kRowCount entries because the loop indexes by row. Three rows
  // share SupportPage, and a null link marks the row that opens nothing.
  const struct {
    const char* label;
    const char* link;
  } rows[] = {
      {"我要找密码", "https://help.example/q"},   {"我要提问题", "https://help.example/q"},
      {"我要提建议", "https://help.example/suggest"}, {"我要查询历史事件", "https://help.example/q"},
      {"海卓客服网站", "https://site.example/"},    {"客服热线：400-1", nullptr},
  };
  for (int row = 0; row < CServiceWndQ::kRowCount; row++) {
    // Emptied for each row, so an address left by the row before cannot satisfy the check.
    opened.clear();
    EXPECT_STREQ(service->m_pButtons[row]->GetText(), rows[row].label);
    // Rows are 27 pixels apart from y 64, so the last, row 5, sits at 199.
    EXPECT_EQ(service->m_pButtons[row]->m_nY, 64 + 27 * row);
    // The click message carries the button's pointer as its data, which is how the window is told
    // which row was pressed.
    service->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(service->m_pButtons[row]));
    EXPECT_EQ(opened, rows[row].link ? std::vector<std::string>{rows[row].link} : std::vector<std::string>{}) << row;
  }
  service->OnClickCloseButton();
  EXPECT_EQ(m_pRoot->m_pServiceWnd, nullptr);
}

}  // namespace
