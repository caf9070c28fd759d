// The furniture handbook windows under the real main window: the contents
// list and its pages, the views and what each shows, the zoomed picture's
// drag, identification and the way into the page window.
#include "house/FurnitureWnd.h"

#include <gtest/gtest.h>

#include <cstring>

#include "controls/ComposeFrame.h"
#include "controls/CtrlGoodIcon.h"
#include "data/ClientGoodBuf.h"
#include "data/Good.h"
#include "data/XmlDocument.h"
#include "engine/core/GbkText.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "model/help/NewBieGuide.h"
#include "model/house/HomeHelp.h"
#include "platform/win32/Clock.h"
#include "support/app/ConnectedMainWndFixture.h"
#include "support/app/MsgBoxes.h"

namespace furniture_wnd_test {

// Drives the handbook windows by messages to the connected main window and by clicks handed to the
// window itself, then checks their fields, the house messages sent and the message boxes raised.
// The fixture loads a small catalogue and contents list into the global managers, and tests that
// need cards report the counts before a window opens. Most checks therefore follow one path: data
// into the managers, a window opened on it, a message or click, and the resulting state. The
// managers, the item packs and the next view are shared by the windows, so leftovers are closed,
// cleared or drained between steps. The second half swaps in a larger catalogue to test the page
// window and its compose frame.
const char kFwtCatalogue[] =
    "<furniture>"
    "<series Name=\"Garden\" SeriesId=\"3\">"
    "<furniture Name=\"Chair\"><grade GradeButtonIndex=\"1\" ItemIndex=\"500\"/></furniture></series>"
    "<series Name=\"Hall\" SeriesId=\"4\">"
    "<furniture Name=\"Lamp\"><grade GradeButtonIndex=\"1\" ItemIndex=\"600\"/></furniture></series>"
    "</furniture>";

// Builds a contents book with two folders, of three and two series, and as many help pages as
// asked for. The list sizes in the tests follow from it: two help pages and an empty More give 14
// entries, and a third help page plus a More text give 16, one over a page of fifteen.
std::string FwtContents(int helps, const char* more) {
  std::string text = std::string("<content Name=\"Book\" More=\"") + more + "\">";
  text += "<seriesfolder Name=\"F1\"><series SeriesId=\"3\" Name=\"Garden\">garden text</series>"
          "<series SeriesId=\"7\" Name=\"S7\"/><series SeriesId=\"8\" Name=\"S8\"/></seriesfolder>"
          "<seriesfolder Name=\"F2\"><series SeriesId=\"4\" Name=\"Hall\"/><series SeriesId=\"9\" Name=\"S9\"/>"
          "</seriesfolder>";
  for (int i = 0; i < helps; ++i) text += "<help Name=\"H" + std::to_string(i) + "\">help</help>";
  return text + "<card>card text</card></content>";
}

// Parses the text and initialises the manager from its root element. A failed parse ends just this
// helper, not the calling test, so the checks after it would run on whatever the manager held
// before. Some tests load twice without a Clear between, and their counts expect the second
// content alone.
void FwtRead(CXmlObj& object, const std::string& text) {
  CXmlDocument doc;
  ASSERT_TRUE(doc.Parse(text.c_str(), text.size()));
  object.Init(doc.RootElement());
}

// Low byte first, so 500 (0x01F4) becomes F4 01. The braces build the string from a list of
// characters, which keeps zero bytes that a C string would stop at.
std::string FwtLe16(uint16_t v) { return std::string{char(v), char(v >> 8)}; }

// Shared setup for both windows: a manual clock, the two managers filled with the small book, and
// helpers to report cards, open the contents and read what was sent.
class FurnitureWndTest : public mainwnd_test::ConnectedMainWndTest {
 protected:
  void SetUp() override {
    ConnectedMainWndTest::SetUp();
    clock.now = 50000;
    FwtRead(g_HomeHelpMgr, kFwtCatalogue);
    FwtRead(g_SeriesContentMgr, FwtContents(2, ""));
    // The next view is static and outlives any window, so a value left by an earlier test would
    // change which view the first window opens on.
    CFurnitureContentWnd::NextView() = CFurnitureContentWnd::VIEW_CARD;
  }
  void TearDown() override {
    // Windows are closed while the main window and the managers' data still exist; the base
    // fixture is torn down last.
    for (UINT code : {AUTO_FURNITURE_CONTENT, AUTO_FURNITURE_CARD, AUTO_FURNITURE_HELP}) Send(code, AUTO_TYPE_CLOSE);
    g_HouseGuide.Clear();
    g_HomeHelpMgr.Clear();
    g_SeriesContentMgr.Clear();
    CFurnitureContentWnd::NextView() = CFurnitureContentWnd::VIEW_CARD;
    ConnectedMainWndTest::TearDown();
  }
  // Feeds the manager a one-entry card list as bytes: index, then count, 16 bits each, so (500, 2)
  // is F4 01 02 00. Calls for different indices add up, which the page tests rely on when they
  // give several grades cards one after another.
  void Cards(uint16_t index, uint16_t count) {
    const std::string body = FwtLe16(index) + FwtLe16(count);
    CHomeHelpMgr::UpdateCard(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()), 0);
  }
  // Gives null when no window opened or when it is of another type, so callers assert on the
  // result before using it.
  CFurnitureContentWnd* OpenContents() {
    Send(AUTO_FURNITURE_CONTENT, AUTO_TYPE_OPEN);
    return dynamic_cast<CFurnitureContentWnd*>(Auto(AUTO_FURNITURE_CONTENT));
  }
  // Picks the house messages out of everything sent and returns each as its operation number and
  // payload. TakeSent drains the queue, so a second call sees just what was sent since, and
  // messages with another id are dropped for good.
  std::vector<std::pair<int, std::string>> FwtHouseOps() {
    std::vector<std::pair<int, std::string>> ops;
    for (const std::string& sent : TakeSent()) {
      // The id sits in bytes 4 and 5, low byte first: 1428 is 0x0594, sent as 94 05. The unsigned
      // casts matter, since 0x94 in a signed char would be negative and spoil the sum. The size
      // check comes first because bytes 10 and 11 are read next.
      if (sent.size() < 12 || static_cast<uint8_t>(sent[4]) + (static_cast<uint8_t>(sent[5]) << 8) != 1428) continue;
      ops.push_back({static_cast<uint8_t>(sent[10]) + (static_cast<uint8_t>(sent[11]) << 8), sent.substr(12)});
    }
    return ops;
  }
  // Writes straight into the array of pack 47 and returns a reference to that slot, not a copy. A
  // caller can therefore go on to change the item in the bag, or empty the slot by assigning a
  // blank tagGood.
  tagGood& BagItem(int slot, DWORD serial, int index) {
    tagGood& good = CCtrlGoodIcon::FindPackHead(47)[slot];
    good.SetSerial(serial);
    good.SetStdMode(274);
    good.SetIndex(index);
    return good;
  }
  // A missing control counts as hidden, so a true result proves that it exists and shows, while a
  // false one does not prove that it was created.
  static bool Shown(CControl* c) { return c && c->IsShow(); }
  platform::ScopedManualClock clock;
};

TEST_F(FurnitureWndTest, TheListRunsHeadingFunctionsHelpFoldersAndPagesByFifteen) {
  // The two cards produce the number in "Garden(2)"; Hall has none, so its row is the bare name.
  Cards(500, 2);
  CFurnitureContentWnd* wnd = OpenContents();
  ASSERT_NE(wnd, nullptr);
  // 1 + 1 + 2 + 1 + (1 + 1 + 3) + (1 + 1 + 2) rows.
  EXPECT_EQ(wnd->m_Entries.size(), 14u);
  EXPECT_EQ(wnd->m_nPageCount, 1);
  // One expected link. Rows are 18 pixels apart from y = 85 and blank rows keep their place: F1 is
  // entry 6, so it stands at 85 + 6 * 18 = 193, although it is link 5. Headings carry code 0 and
  // have no target; data is the help index or the series id.
  struct Row {
    size_t link;
    const char* text;
    int x, y;
    DWORD colour;
    UINT code;
    intptr_t type, data;
  };
  // The blank rows draw nothing, so the links skip them.
  const Row rows[] = {
      {0, "家具制造", 30, 85, 0xFF00FFFF, 0, 0, 0},
      {1, "鉴定精灵书签", 54, 103, 0xFF000000, AUTO_FURNITURE_CONTENT, 13, 0},
      {3, "H1", 54, 139, 0xFF000000, AUTO_FURNITURE_CONTENT, 14, 1},
      {4, "使用家具卡片制作家具", 54, 157, 0xFFD900EC, AUTO_FURNITURE_CONTENT, 15, 0},
      {5, "F1", 30, 193, 0xFF00FFFF, 0, 0, 0},
      {6, "Garden(2)", 54, 211, 0xFF000000, AUTO_FURNITURE_CONTENT, 11, 3},
      {9, "F2", 30, 283, 0xFF00FFFF, 0, 0, 0},
      {10, "Hall", 54, 301, 0xFF000000, AUTO_FURNITURE_CONTENT, 11, 4},
  };
  // 14 entries less the two blank rows, one before each folder.
  ASSERT_EQ(wnd->m_Links.size(), 12u);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    const CCtrlWindowS::CLinkText& link = wnd->m_Links[r.link];
    EXPECT_EQ(link.m_strText, r.text);
    EXPECT_EQ(link.m_nX, r.x);
    EXPECT_EQ(link.m_nY, r.y);
    EXPECT_EQ(link.m_dwNormal, r.colour);
    EXPECT_EQ(link.m_dwHover, 0xFFFF7D00u);
    EXPECT_EQ(link.m_Command.nCode, r.code);
    EXPECT_EQ(link.m_Command.nType, r.type);
    EXPECT_EQ(link.m_Command.nData, r.data);
  }
  // The first series of the first folder is picked, but the window opens on the card view.
  EXPECT_EQ(wnd->m_nPickSeriesId, 3);
  EXPECT_EQ(wnd->m_nView, CFurnitureContentWnd::VIEW_CARD);
}

TEST_F(FurnitureWndTest, SixteenEntriesMakeTwoPagesAndThePageButtonsStopAtTheEnds) {
  // One more help page and a More text bring the 14 entries to 16, so the More row lands alone on
  // the second page.
  FwtRead(g_SeriesContentMgr, FwtContents(3, "more"));
  CFurnitureContentWnd* wnd = OpenContents();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_Entries.size(), 16u);
  EXPECT_EQ(wnd->m_nPageCount, 2);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pNext));
  // The page number counts from 0, so the second click is already past the last page and must
  // change nothing; the two clicks on the previous button below test the other end.
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pNext));
  EXPECT_EQ(wnd->m_nPage, 1);
  ASSERT_EQ(wnd->m_Links.size(), 1u);
  EXPECT_EQ(wnd->m_Links[0].m_strText, "more");
  // Positions restart on each page, so entry 15 stands where the heading stood on the first.
  EXPECT_EQ(wnd->m_Links[0].m_nY, 85);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pPrev));
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pPrev));
  EXPECT_EQ(wnd->m_nPage, 0);
}

TEST_F(FurnitureWndTest, TheSeriesCardCountDecidesColourZoomAndTheWayToCompose) {
  struct Case {
    uint16_t cards;
    bool thumbnail, zoom, compose;
  };
  // Each case adds one effect: one card allows composing, five bring the colour picture, eight the
  // zoom button. The cases fix just these points; where between 1 and 5, or between 5 and 8, the
  // change happens is not tested.
  for (const Case& c : {Case{0, false, false, false}, Case{1, false, false, true}, Case{5, true, false, true},
                        Case{8, true, true, true}}) {
    SCOPED_TRACE(c.cards);
    Cards(500, c.cards);
    CFurnitureContentWnd* wnd = OpenContents();
    ASSERT_NE(wnd, nullptr);
    Send(AUTO_FURNITURE_CONTENT, CFurnitureContentWnd::TYPE_PICK_SERIES, 3);
    EXPECT_EQ(wnd->m_nView, CFurnitureContentWnd::VIEW_SERIES);
    // Garden is the first series of the first folder, so picking by id 3 must resolve to folder 0,
    // entry 0.
    EXPECT_EQ(wnd->m_nPickFolder, 0);
    EXPECT_EQ(wnd->m_nPickEntry, 0);
    EXPECT_EQ(wnd->m_bThumbnail, c.thumbnail);
    EXPECT_EQ(Shown(wnd->m_pZoom), c.zoom);
    EXPECT_EQ(Shown(wnd->m_pEnterCompose), c.compose);
    EXPECT_FALSE(Shown(wnd->m_pCardSlot));
    EXPECT_FALSE(Shown(wnd->m_pComposeFrame));
    // Closing here makes the next case open a fresh window on its new count.
    Send(AUTO_FURNITURE_CONTENT, AUTO_TYPE_CLOSE);
  }
}

TEST_F(FurnitureWndTest, TheCardViewShowsTheSlotAndTheComposeViewTheFrame) {
  CFurnitureContentWnd* wnd = OpenContents();
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(Shown(wnd->m_pCardSlot));
  EXPECT_TRUE(Shown(wnd->m_pIdentify));
  EXPECT_FALSE(Shown(wnd->m_pComposeFrame));
  EXPECT_FALSE(Shown(wnd->m_pComposeButton));
  Send(AUTO_FURNITURE_CONTENT, CFurnitureContentWnd::TYPE_FREE_COMPOSE);
  EXPECT_EQ(wnd->m_nView, CFurnitureContentWnd::VIEW_COMPOSE);
  EXPECT_FALSE(Shown(wnd->m_pCardSlot));
  EXPECT_FALSE(Shown(wnd->m_pIdentify));
  EXPECT_TRUE(Shown(wnd->m_pComposeFrame));
  EXPECT_TRUE(Shown(wnd->m_pComposeButton));
  EXPECT_EQ(wnd->m_pComposeFrame->GetComposeType(), 19);
  Send(AUTO_FURNITURE_CONTENT, CFurnitureContentWnd::TYPE_HELP, 1);
  EXPECT_EQ(wnd->m_nView, CFurnitureContentWnd::VIEW_HELP);
  EXPECT_EQ(wnd->m_nHelpIndex, 1);
  // Showing a help page drops the picked series, and 0 stands for none.
  EXPECT_EQ(wnd->m_nPickSeriesId, 0);
  EXPECT_FALSE(Shown(wnd->m_pComposeFrame));
}

// NextView works once: the opening window takes its view from it and sets it back to the card
// view, so a later opening is not affected.
TEST_F(FurnitureWndTest, TheRepairWindowsHelpButtonOpensTheNextContentsOnHelpOnce) {
  CFurnitureContentWnd::NextView() = CFurnitureContentWnd::VIEW_HELP;
  CFurnitureContentWnd* wnd = OpenContents();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_nView, CFurnitureContentWnd::VIEW_HELP);
  EXPECT_EQ(wnd->m_nHelpIndex, 0);
  EXPECT_EQ(CFurnitureContentWnd::NextView(), CFurnitureContentWnd::VIEW_CARD);
}

TEST_F(FurnitureWndTest, AZoomedPictureDragsWithinItsSizeAndOnlyInsideTheBox) {
  Cards(500, 8);
  CFurnitureContentWnd* wnd = OpenContents();
  ASSERT_NE(wnd, nullptr);
  Send(AUTO_FURNITURE_CONTENT, CFurnitureContentWnd::TYPE_PICK_SERIES, 3);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pZoom));
  ASSERT_TRUE(wnd->m_bZoom);
  // The picture size is set by hand to fix the drag limits. The source rectangle is 233 x 193, so
  // its left can reach 300 - 233 = 67 and its top 200 - 193 = 7.
  wnd->m_nPicWidth = 300, wnd->m_nPicHeight = 200;
  const int bx = 300, by = 100;  // the window's own coordinates
  struct Move {
    int dx, dy;
    long left, top;
  };
  wnd->OnLeftButtonDown(bx, by);
  ASSERT_TRUE(wnd->m_bDragging);
  int x = bx, y = by;
  // The source moves against the mouse: 50 left and 5 up gives (50, 5). The next 50 and 50 would
  // give (100, 55) and stops at (67, 7); moving 100 back both ways stops at (0, 0); the last 10
  // left gives (10, 0). The size stays 233 x 193 throughout, so the picture is never rescaled by a
  // drag.
  for (const Move& m : {Move{-50, -5, 50, 5}, Move{-50, -50, 67, 7}, Move{100, 100, 0, 0}, Move{-10, 0, 10, 0}}) {
    x += m.dx, y += m.dy;
    wnd->OnMouseMove(x, y);
    EXPECT_EQ(wnd->m_rcSource.left, m.left);
    EXPECT_EQ(wnd->m_rcSource.top, m.top);
    EXPECT_EQ(wnd->m_rcSource.right, m.left + 233);
    EXPECT_EQ(wnd->m_rcSource.bottom, m.top + 193);
  }
  wnd->OnLeftButtonUp(x, y);
  EXPECT_FALSE(wnd->m_bDragging);
  // The box's own edge is outside it.
  wnd->OnLeftButtonDown(282, by);
  EXPECT_FALSE(wnd->m_bDragging);
  // The zoom button resets the source.
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pZoom));
  EXPECT_FALSE(wnd->m_bZoom);
  EXPECT_EQ(wnd->m_rcSource.left, 0);
}

// The identify button stands centred under the card slot whatever its
// picture's width.
TEST_F(FurnitureWndTest, TheIdentifyButtonIsCentredUnderTheCardSlot) {
  // The three faces get a known size before the window opens, because the button's width comes
  // from its picture; the later check for 80 shows that the fake was used.
  for (int face = 0; face < 3; face++) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(662, face))] = {80, 24};
  auto* wnd = OpenContents();
  ASSERT_NE(wnd, nullptr);
  const CControl* slot = wnd->m_pCardSlot;
  const CControl* identify = wnd->m_pIdentify;
  ASSERT_NE(slot, nullptr);
  ASSERT_NE(identify, nullptr);
  ASSERT_EQ(identify->m_nWidth, 80);
  // Centres in doubled pixels: equal within the half pixel an odd width leaves.
  EXPECT_NEAR(2 * identify->m_nX + identify->m_nWidth, 2 * slot->m_nX + slot->m_nWidth, 1);
  EXPECT_GE(identify->m_nY, slot->m_nY + slot->m_nHeight);
}

// Both handbook windows centre their page label in the gap between their
// page buttons, whatever the buttons' pictures.
TEST_F(FurnitureWndTest, ThePageLabelIsCentredBetweenThePageButtons) {
  for (int look : {97, 98}) {
    for (int face = 0; face < 3; face++) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(look, face))] = {30, 20};
  }
  Cards(500, 1);
  for (UINT code : {AUTO_FURNITURE_CONTENT, AUTO_FURNITURE_HELP}) {
    Send(code, AUTO_TYPE_OPEN, 3);
    CCtrlButtonS *prev = nullptr, *next = nullptr;
    // One loop serves both windows: the cast that does not match gives null and leaves the
    // pointers alone, and the asserts below catch a window that matched neither.
    if (auto* contents = dynamic_cast<CFurnitureContentWnd*>(Auto(code))) prev = contents->m_pPrev, next = contents->m_pNext;
    if (auto* page = dynamic_cast<CFurnitureHelpWnd*>(Auto(code))) prev = page->m_pPrev, next = page->m_pNext;
    ASSERT_NE(prev, nullptr) << code;
    ASSERT_NE(next, nullptr) << code;
    ASSERT_EQ(prev->m_nWidth, 30);
    // With the window at the origin, its controls' positions can be compared directly with the
    // coordinates in the draw log.
    Auto(code)->Move(0, 0);
    const std::string log = DrawFrame();
    // Midway between the right edge of the previous button and the left edge of the next one: with
    // 100 + 30 and 190 the centre is 160. The label starts half its text width to the left of
    // that, and the comma in the searched text ends the number, so 16 cannot match 160.
    const int centre = (prev->m_nX + prev->m_nWidth + next->m_nX) / 2;
    const std::string label = "text(1 / 1)@" + std::to_string(centre - STRLEN("1 / 1", 1) / 2) + ",";
    EXPECT_NE(log.find(label), std::string::npos) << label << " in " << log;
    Send(code, AUTO_TYPE_CLOSE);
  }
}

TEST_F(FurnitureWndTest, IdentifySendsTheSlotsSerialsOnceAndNothingWhenEmpty) {
  BagItem(0, 0x01020304, 2626);
  CFurnitureContentWnd* wnd = OpenContents();
  ASSERT_NE(wnd, nullptr);
  // The handbook's own card item goes into the slot on opening.
  EXPECT_EQ(g_ClientGoodBufMgr.GetBuf()[0].GetSerial(), 0x01020304u);
  // Throws away what opening the window sent, so that the count below covers the click alone.
  TakeSent();
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pIdentify));
  auto ops = FwtHouseOps();
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].first, 24);
  // The payload is the 32-bit serial, low byte first. The second click must send nothing, as the
  // first has used up the slot's content.
  EXPECT_EQ(ops[0].second, std::string("\x04\x03\x02\x01", 4));
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pIdentify));
  EXPECT_TRUE(FwtHouseOps().empty());
}

TEST_F(FurnitureWndTest, EnterComposeNeedsAPickedSeriesAndOpensItsPage) {
  CFurnitureContentWnd* wnd = OpenContents();
  ASSERT_NE(wnd, nullptr);
  // The card view picks no series.
  Send(AUTO_FURNITURE_CONTENT, CFurnitureContentWnd::TYPE_CARD);
  test::TakeMsgBoxTexts();
  Send(AUTO_FURNITURE_CONTENT, CFurnitureContentWnd::TYPE_ENTER_COMPOSE);
  EXPECT_EQ(test::TakeMsgBoxTexts(), std::vector<std::string>{"您还没有选择家具"});
  EXPECT_NE(Auto(AUTO_FURNITURE_CONTENT), nullptr);
  Send(AUTO_FURNITURE_CONTENT, CFurnitureContentWnd::TYPE_PICK_SERIES, 4);
  // With a series picked, the same message closes the contents and opens the page window in its
  // place.
  Send(AUTO_FURNITURE_CONTENT, CFurnitureContentWnd::TYPE_ENTER_COMPOSE);
  EXPECT_EQ(Auto(AUTO_FURNITURE_CONTENT), nullptr);
  EXPECT_NE(Auto(AUTO_FURNITURE_HELP), nullptr);
}

// Walks through the three states of the button: no blueprint anywhere, one in the bag, and one
// already in the frame. The first two raise a box whose OK and Cancel types decide what follows;
// the third raises none.
TEST_F(FurnitureWndTest, TheComposeButtonAsksForABlueprintOrComposesWithOne) {
  CFurnitureContentWnd* wnd = OpenContents();
  ASSERT_NE(wnd, nullptr);
  Send(AUTO_FURNITURE_CONTENT, CFurnitureContentWnd::TYPE_FREE_COMPOSE);
  test::TakeMsgBoxTexts();
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pComposeButton));
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_NE(box.strText.find("尚无家具图纸"), std::string::npos);
  EXPECT_EQ(box.nOkType, CFurnitureBaseWnd::TYPE_MALL);
  EXPECT_EQ(box.nCancelType, CFurnitureBaseWnd::TYPE_COMPOSE);
  // The blueprint is recognised by its mode and shape, so both are set along with a serial; slot 4
  // is remembered to check where it came from.
  tagGood& print = CCtrlGoodIcon::FindPackHead(1)[4];
  print.SetSerial(77);
  print.SetStdMode(173);
  print.SetShape(1);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pComposeButton));
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_NE(box.strText.find("您的包裹中有家具图纸"), std::string::npos);
  EXPECT_EQ(box.nOkType, CFurnitureBaseWnd::TYPE_BLUEPRINT_COMPOSE);
  // OK: the blueprint moves into the frame, marked as from the bag.
  wnd->PutBluePrintFromPkg();
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(1)[4].GetSerial(), 0u);
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(21)[0].GetSerial(), 77u);
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(21)[0].m_nFromPack, 1);
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(21)[0].m_nFromPos, 4);
  EXPECT_EQ(CCtrlGoodIcon::GetReserve(21), 1);
  // With a blueprint in the frame the button composes at once.
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pComposeButton));
  EXPECT_FALSE(test::TakeMsgBox(box));
  // Takes the blueprint out of pack 21 again, since that pack is static storage and not part of
  // the window.
  CCtrlGoodIcon::ReturnItems(21, 0);
}

TEST_F(FurnitureWndTest, TheCardWindowIdentifiesAndItsLinkGoesBackToTheContents) {
  BagItem(2, 0x0A0B0C0D, 9);
  Send(AUTO_FURNITURE_CARD, AUTO_TYPE_OPEN);
  auto* card = dynamic_cast<CFurnitureCardWnd*>(Auto(AUTO_FURNITURE_CARD));
  ASSERT_NE(card, nullptr);
  // Places the item in the identify buffer by its serial, so the click has something to send
  // whatever opening the window put there.
  g_ClientGoodBufMgr.PutGood(0x0A0B0C0D, false);
  TakeSent();
  card->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(card->m_pIdentify));
  auto ops = FwtHouseOps();
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].second, std::string("\x0D\x0C\x0B\x0A", 4));
  Send(AUTO_FURNITURE_CARD, CFurnitureCardWnd::TYPE_BACK);
  EXPECT_EQ(Auto(AUTO_FURNITURE_CARD), nullptr);
  EXPECT_NE(Auto(AUTO_FURNITURE_CONTENT), nullptr);
}

// ---- the page window ------------------------------------------------------------------------

std::string FwtPageCatalogue() {
  // One series of sixteen furniture, one more than a page holds. Sofa has three grades with items
  // 700 to 702, Bench has one, and F2 to F15 have one each, with item 800 plus their number. A
  // furniture's number is also its index in the series, so index 3 is F3.
  std::string text = "<furniture><series Name=\"Big\" SeriesId=\"5\">";
  text += "<furniture Name=\"Sofa\" Description=\"soft\"><grade GradeButtonIndex=\"1\" ItemIndex=\"700\"/>"
          "<grade GradeButtonIndex=\"2\" ItemIndex=\"701\"/><grade GradeButtonIndex=\"3\" ItemIndex=\"702\">"
          "third</grade></furniture>";
  text += "<furniture Name=\"Bench\"><grade GradeButtonIndex=\"1\" ItemIndex=\"710\"/></furniture>";
  for (int i = 2; i < 16; ++i) {
    text += "<furniture Name=\"F" + std::to_string(i) + "\"><grade ItemTex=\"" + std::to_string(i) +
            "\" ItemIndex=\"" + std::to_string(800 + i) + "\"/></furniture>";
  }
  return text + "</series></furniture>";
}

// Replaces the base fixture's data with the large series 5 and with tab and pop-up texts for the
// grades. The inherited TearDown clears the same managers, so none is needed here.
class FurniturePageTest : public FurnitureWndTest {
 protected:
  void SetUp() override {
    FurnitureWndTest::SetUp();
    FwtRead(g_HomeHelpMgr, FwtPageCatalogue());
    FwtRead(g_SeriesContentMgr,
            "<content><grade_tab>t0</grade_tab><grade_tab>t1</grade_tab><grade_tab_pop>p0</grade_tab_pop>"
            "<grade_tab_pop>p1</grade_tab_pop></content>");
  }
  CFurnitureHelpWnd* OpenPage(int series) {
    Send(AUTO_FURNITURE_HELP, AUTO_TYPE_OPEN, series);
    return dynamic_cast<CFurnitureHelpWnd*>(Auto(AUTO_FURNITURE_HELP));
  }
};

TEST_F(FurniturePageTest, LinkTextsAreThirtySixBytesWithTheNumberAtTheEnd) {
  struct Case {
    const char* name;
    int number;
    std::string text;
  };
  // The number is always kept whole and the name gives way: 4 letters, 31 dashes and 1 digit make
  // 36, while forty letters are cut to 34 before "12". In the two-byte case 35 bytes remain before
  // the 7, which is 17 characters and half of another, so the half is dropped and a dash fills its
  // place.
  const std::string forty(40, 'n');
  const Case cases[] = {
      {"Sofa", 1, "Sofa-------------------------------1"},
      {forty.c_str(), 12, std::string(34, 'n') + "12"},
      // A two-byte character that would be split by the number is left out.
      {"\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0"
       "\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1",
       7, std::string("\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0"
                      "\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1") + "-7"},
  };
  for (const Case& c : cases) {
    const std::string text = CFurnitureHelpWnd::PageLinkText(c.name, c.number);
    EXPECT_EQ(text.size(), 36u);
    EXPECT_EQ(text, c.text);
  }
}

TEST_F(FurniturePageTest, SixteenFurnitureMakeTwoPagesAndTheTopGradeIsChosenAndMarked) {
  // Grades 1 and 3 of Sofa have cards and grade 2 has none, so the highest grade owned is 3, which
  // is index 2 and item 702.
  Cards(700, 1);
  Cards(702, 2);
  Cards(710, 1);
  CFurnitureHelpWnd* wnd = OpenPage(5);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_nPageCount, 2);
  EXPECT_EQ(wnd->m_nCurFurniture, 0);
  EXPECT_EQ(wnd->m_nCurGrade, 2);  // TopGrade 3
  ASSERT_NE(wnd->m_pGrades, nullptr);
  ASSERT_EQ(wnd->m_pGrades->m_Buttons.size(), 3u);
  EXPECT_EQ(wnd->m_pGrades->m_nSelected, 2);
  EXPECT_EQ(wnd->m_pComposeFrame->GetComposeParam(), 702);
  EXPECT_TRUE(Shown(wnd->m_pCopy));
  // Sofa, its marker, Bench (grade 1 only: no marker), then F2..F14.
  ASSERT_EQ(wnd->m_Links.size(), 16u);
  // The first page has fifteen furniture and one marker, which is why there are 16 links and why
  // Bench is link 2. The marker sits 3 pixels left of and 4 above its furniture's place.
  EXPECT_EQ(wnd->m_Links[0].m_Command.nCode, UINT(AUTO_FURNITURE_HELP));
  EXPECT_EQ(wnd->m_Links[0].m_dwNormal, 0xFFFFFFFFu);
  EXPECT_EQ(wnd->m_Links[1].m_wImage, 7310);
  EXPECT_EQ(wnd->m_Links[1].m_dwNormal, 0xFFFFE3B6u);
  EXPECT_EQ(wnd->m_Links[1].m_nX, 27);
  EXPECT_EQ(wnd->m_Links[1].m_nY, 239);
  EXPECT_EQ(wnd->m_Links[2].m_strText.substr(0, 5), "Bench");
  EXPECT_EQ(wnd->m_Links[3].m_dwNormal, 0xFF000000u);   // no cards: black and no target
  EXPECT_EQ(wnd->m_Links[3].m_Command.nCode, 0u);
  // Five to a row, 45 pixels apart: F14 is index 14, so column 4 of row 2. The next page starts
  // again at (30, 243) with F15 alone.
  EXPECT_EQ(wnd->m_Links[15].m_nX, 30 + 45 * 4);
  EXPECT_EQ(wnd->m_Links[15].m_nY, 243 + 45 * 2);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pNext));
  ASSERT_EQ(wnd->m_Links.size(), 1u);
  EXPECT_EQ(wnd->m_Links[0].m_nX, 30);
  EXPECT_EQ(wnd->m_Links[0].m_nY, 243);
}

TEST_F(FurniturePageTest, GradeChoicesNeedCardsAndOnlyTheServersChoiceHighlights) {
  Cards(700, 1);
  Cards(702, 2);
  CFurnitureHelpWnd* wnd = OpenPage(5);
  ASSERT_NE(wnd, nullptr);
  test::TakeMsgBoxTexts();
  // Index 1 is item 701, which has no cards, so the message is ignored and the highlight stays
  // off.
  Send(AUTO_FURNITURE_HELP, CFurnitureHelpWnd::TYPE_GRADE, 1);  // no cards
  EXPECT_EQ(wnd->m_nCurGrade, 2);
  EXPECT_FALSE(wnd->m_bHighlight);
  Send(AUTO_FURNITURE_HELP, CFurnitureHelpWnd::TYPE_GRADE, 0);
  EXPECT_EQ(wnd->m_nCurGrade, 0);
  EXPECT_TRUE(wnd->m_bHighlight);
  EXPECT_EQ(wnd->m_pComposeFrame->GetComposeParam(), 700);
  // A click on the same grade is refused too, but with that grade's pop-up text, and the radio
  // group must go back to 0 or it would disagree with the current grade. The later click on index
  // 2 is accepted and, unlike the message, clears the highlight.
  wnd->Msg(CN_CLICK, 1, reinterpret_cast<intptr_t>(wnd->m_pGrades));
  EXPECT_EQ(test::TakeMsgBoxTexts(), std::vector<std::string>{"p1"});
  EXPECT_EQ(wnd->m_nCurGrade, 0);
  EXPECT_EQ(wnd->m_pGrades->m_nSelected, 0);
  wnd->Msg(CN_CLICK, 2, reinterpret_cast<intptr_t>(wnd->m_pGrades));
  EXPECT_EQ(wnd->m_nCurGrade, 2);
  EXPECT_FALSE(wnd->m_bHighlight);
  // Other furniture, and indices that do not exist.
  Send(AUTO_FURNITURE_HELP, CFurnitureHelpWnd::TYPE_FURNITURE, 99);
  EXPECT_EQ(wnd->m_nCurFurniture, 0);
  Send(AUTO_FURNITURE_HELP, CFurnitureHelpWnd::TYPE_FURNITURE, 3);
  EXPECT_EQ(wnd->m_nCurFurniture, 3);
  EXPECT_EQ(wnd->m_nCurGrade, 0);
  EXPECT_FALSE(Shown(wnd->m_pCopy));
}

TEST_F(FurniturePageTest, CopySendsOneRequestPerFramedBookmarkElseTheBagsOrAlerts) {
  Cards(702, 1);
  CFurnitureHelpWnd* wnd = OpenPage(5);
  ASSERT_NE(wnd, nullptr);
  tagGood* frame = CCtrlGoodIcon::FindPackHead(21);
  // Moves three bookmarks from the bag into the frame by hand: the copy in the frame records its
  // pack and slot, and the bag slot is blanked so that no serial exists twice. The reserve count
  // has to match the three filled slots.
  for (int i = 0; i < 3; ++i) {
    BagItem(10 + i, 0x100 + i, 1);
    frame[i] = CCtrlGoodIcon::FindPackHead(47)[10 + i];
    frame[i].SetFromPack(47);
    frame[i].SetFromPos(10 + i);
    CCtrlGoodIcon::FindPackHead(47)[10 + i] = tagGood();
  }
  CCtrlGoodIcon::SetReserve(21, 3);
  TakeSent();
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pCopy));
  auto ops = FwtHouseOps();
  ASSERT_EQ(ops.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ops[i].first, 25);
    // Each request is a 32-bit serial and the 16-bit item index of the chosen grade: for i = 1
    // that is 01 01 00 00, then BE 02 for 702.
    EXPECT_EQ(ops[i].second, (std::string{char(i), 0x01, 0, 0} + FwtLe16(702)));
  }
  EXPECT_EQ(frame[0].GetSerial(), 0u);
  EXPECT_NE(CClientGoodBufMgr::FindItemByIndex(47, 1), 0u);  // back in the bag
  // Now the bag's bookmark of grade 3 (sub-type 4).
  tagGood& mark = BagItem(20, 0x55, 1);
  mark.SetShape(4);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pCopy));
  ops = FwtHouseOps();
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].second, (std::string{0x55, 0, 0, 0} + FwtLe16(702)));
  // Blanks the bag slot through the reference, leaving neither a framed nor a matching bookmark,
  // so the last click has to end in the alert without sending anything.
  mark = tagGood();
  test::TakeMsgBoxTexts();
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pCopy));
  EXPECT_TRUE(FwtHouseOps().empty());
  const auto alerts = test::TakeMsgBoxTexts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0], "当前无法复制该家具卡片。#r #r请至奥维商城购买“白色书签”。#r #r白色书签是可复制各种家具制造卡片的神奇道具。");
}

TEST_F(FurniturePageTest, ASeriesWithoutCardsOpensWithoutFurnitureAndTheBackButtonReturns) {
  CFurnitureHelpWnd* wnd = OpenPage(5);
  ASSERT_NE(wnd, nullptr);
  // -1 means no furniture is chosen; there is then no grade group at all, so code using m_pGrades
  // has to allow for null.
  EXPECT_EQ(wnd->m_nCurFurniture, -1);
  EXPECT_EQ(wnd->m_pGrades, nullptr);
  EXPECT_FALSE(Shown(wnd->m_pCopy));
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pBack));
  EXPECT_EQ(Auto(AUTO_FURNITURE_HELP), nullptr);
  EXPECT_NE(Auto(AUTO_FURNITURE_CONTENT), nullptr);
}

TEST_F(FurniturePageTest, TheHouseGuidePointsAtTheCardSlotIdentifyFrameSlotsAndComposeButton) {
  CFurnitureContentWnd* contents = OpenContents();
  ASSERT_NE(contents, nullptr);
  EXPECT_EQ(contents->m_pCardSlot->m_nHomeGuideAimStep, 12);
  EXPECT_EQ(contents->m_pIdentify->m_nHomeGuideAimStep, 13);
  // Series 3 is not in this fixture's catalogue, so the test also shows that the compose frame and
  // button are created, with their guide steps, when the page has no furniture to show.
  CFurnitureHelpWnd* page = OpenPage(3);
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->m_pComposeFrame, nullptr);
  EXPECT_EQ(page->m_pComposeFrame->GetItemSlot(0)->m_nHomeGuideAimStep, 15);
  EXPECT_EQ(page->m_pComposeFrame->GetItemSlot(1)->m_nHomeGuideAimStep, 17);
  EXPECT_EQ(page->m_pComposeButton->m_nHomeGuideAimStep, 19);
}

}  // namespace furniture_wnd_test
