// The automatically managed windows (4353-4478): every row opens a window of
// its class; each type word on open and closed windows; the pack style, the
// guide block, the links of child windows, closing by pointer, the help
// pop-ups and closing everything.
#include <set>

#include "character/CharEquipWnd.h"
#include "data/WindowHelpMgr.h"
#include "support/app/XmlFixture.h"
#include "gui/CtrlButton.h"
#include "gui/RichTextViewer.h"
#include "gui/TextContext.h"
#include "mainwnd/GameSteps.h"
#include "world/GameMap.h"
#include "support/app/MainWndFixture.h"
#include "mainwnd/SampleAutoWnds.h"
#include "mainwnd/WndHelpWnd.h"

namespace {

using mainwnd_test::CodeProbe;
using mainwnd_test::CSampleAutoWnd;
using test::EventLog;
using test::JoinEvents;

// The codes 4432-4434 open the tests' sample windows, which note what the
// root hands them.
class AutoWndTest : public mainwnd_test::MainWndTest {
 protected:
  void SetUp() override {
    MainWndTest::SetUp();
    mainwnd_test::PlugSampleAutoWnds(*m_pRoot);
  }
  CSampleAutoWnd* Sample(UINT code) { return mainwnd_test::FindSample(*m_pRoot, code); }
  CCtrlWindowSAuto* Open(UINT code, intptr_t data = 0) {
    Send(code, AUTO_TYPE_OPEN, data);
    return Auto(code);
  }
  // A sample opened the same way (none when the code's window is real).
  CSampleAutoWnd* OpenSample(UINT code, intptr_t data = 0) {
    Send(code, AUTO_TYPE_OPEN, data);
    return Sample(code);
  }
};

TEST_F(AutoWndTest, EveryRowOpensAWindowOfItsOwnClass) {
  // The codes of the range without a row.
  const std::set<UINT> rowless = {4353, 4359, 4362, 4415, 4419, 4454, 4455, 4456, 4457, 4458, 4459,
                                  4460, 4461, 4463, 4464, 4465, 4466, 4467, 4469};
  int rows = 0;
  for (UINT code = RANGE_AUTO.nFirst; code <= RANGE_AUTO.nLast; code++) {
    if (code == AUTO_CHAR_PACK) continue;  // answered by the new pack under pack style 0
    // The quick purchase window's and the crystal windows' data are records.
    const bool takesRecord = code == AUTO_AUTO_SALE || code == AUTO_MAGIC_CRYSTAL_INFO || code == AUTO_MAGIC_CRYSTAL_CHANGE;
    Send(code, AUTO_TYPE_OPEN, takesRecord ? 0 : static_cast<intptr_t>(code) * 3);
    CCtrlWindowSAuto* wnd = m_pRoot->FindAutoWnd(static_cast<int>(code));
    if (rowless.count(code)) {
      EXPECT_EQ(wnd, nullptr) << code;
      continue;
    }
    rows++;
    ASSERT_NE(wnd, nullptr) << code;
    EXPECT_EQ(wnd->GetWndCode(), static_cast<int>(code));
    // A sample notes the data it was opened with; a built window keeps it its own way.
    if (wnd->IsKindOf(&CSampleAutoWnd::s_TagClass)) {
      EXPECT_EQ(static_cast<CSampleAutoWnd*>(wnd)->m_nParameter, static_cast<intptr_t>(code) * 3);
    }
    EXPECT_EQ(m_pRoot->FindAutoMsgId(wnd), static_cast<int>(code));
    // Registered under its own class name as tag name.
    const CTagClass* record = CTagClass::FindType(wnd->GetDTIName());
    ASSERT_NE(record, nullptr) << code;
    EXPECT_STREQ(record->m_szTagName, wnd->GetDTIName());
    EXPECT_TRUE(m_pRoot->HasChild(wnd));
  }
  EXPECT_EQ(rows + 1, 107);
  // The house windows replace each other: the template window, made last of
  // them, closed the others.
  for (UINT house : {AUTO_HOME_SETTING, AUTO_HOME_DETAIL, AUTO_HOME_EDIT, AUTO_HOUSE_REPAIR, AUTO_HOUSE_POWER,
                     AUTO_HOUSE_RECYCLE}) {
    EXPECT_EQ(Auto(house), nullptr) << house;
  }
  EXPECT_EQ(m_pRoot->OpenSlotCount(), rows);
  EXPECT_STREQ(Auto(AUTO_CHAR_EQUIP)->GetDTIName(), "CCharEquipWndS");
  EXPECT_STREQ(Auto(AUTO_POINT_ITEM_SEARCH)->GetDTIName(), "CPointItemSearchWnd");
  ASSERT_NE(Auto(AUTO_HOUSE_TEMPLATE), nullptr);
  EXPECT_STREQ(Auto(AUTO_HOUSE_TEMPLATE)->GetDTIName(), "CHouseTemplateWnd");
}

TEST_F(AutoWndTest, EachTypeWordOnAClosedWindow) {
  for (intptr_t type : {0, 3, 4, 5, 6, 100, -1}) {
    EXPECT_TRUE(Send(AUTO_BLESS_TIME, type, 0x10001));
    EXPECT_EQ(Auto(AUTO_BLESS_TIME), nullptr) << type;
  }
  EXPECT_TRUE(m_pRoot->HelpWnds().empty());
  ASSERT_NE(Open(AUTO_BLESS_TIME, 42), nullptr);
  EXPECT_EQ(Sample(AUTO_BLESS_TIME)->m_nParameter, 42);
  Send(AUTO_BLESS_TIME, AUTO_TYPE_CLOSE);
  Send(AUTO_BLESS_TIME, AUTO_TYPE_TOGGLE, 43);
  ASSERT_NE(Auto(AUTO_BLESS_TIME), nullptr);
  EXPECT_EQ(Sample(AUTO_BLESS_TIME)->m_nParameter, 43);
}

TEST_F(AutoWndTest, EachTypeWordOnAnOpenWindow) {
  CSampleAutoWnd* wnd = OpenSample(AUTO_BLESS_TIME);
  ASSERT_NE(wnd, nullptr);
  // 4 and every type above 5 hand the data to the window.
  for (intptr_t type : {4, 6, 20, 141}) {
    EXPECT_TRUE(Send(AUTO_BLESS_TIME, type, type * 2));
    EXPECT_EQ(wnd->m_nLastType, type);
    EXPECT_EQ(wnd->m_nLastData, type * 2);
  }
  EXPECT_EQ(wnd->m_nCodesTaken, 4);
  Send(AUTO_BLESS_TIME, -1, 0);
  EXPECT_EQ(wnd->m_nCodesTaken, 4);
  // 5 opens the window's help.
  EventLog().clear();
  Send(AUTO_BLESS_TIME, AUTO_TYPE_HELP);
  EXPECT_NE(JoinEvents().find("root:920(1,"), std::string::npos);
  ASSERT_EQ(m_pRoot->HelpWnds().size(), 1u);
  // 0 closes.
  Send(AUTO_BLESS_TIME, AUTO_TYPE_CLOSE);
  EXPECT_EQ(Auto(AUTO_BLESS_TIME), nullptr);
  EXPECT_TRUE(m_pRoot->HelpWnds().empty());
  // 2 toggles: twice is open and closed again.
  Send(AUTO_BLESS_TIME, AUTO_TYPE_TOGGLE);
  EXPECT_NE(Auto(AUTO_BLESS_TIME), nullptr);
  Send(AUTO_BLESS_TIME, AUTO_TYPE_TOGGLE);
  EXPECT_EQ(Auto(AUTO_BLESS_TIME), nullptr);
  // Whatever its auto flag.
  Open(AUTO_BLESS_TIME)->m_dwAutoFlags = 0;
  Send(AUTO_BLESS_TIME, AUTO_TYPE_TOGGLE);
  EXPECT_EQ(Auto(AUTO_BLESS_TIME), nullptr);
}

TEST_F(AutoWndTest, OpeningAnOpenWindowMakesItAnewOnlyWithAutoFlagBitOne) {
  CSampleAutoWnd* wnd = OpenSample(AUTO_BLESS_TIME, 7);
  wnd->m_nLastType = 55;  // marks this object
  wnd->m_dwAutoFlags = 0;
  Send(AUTO_BLESS_TIME, AUTO_TYPE_OPEN, 9);
  ASSERT_EQ(Auto(AUTO_BLESS_TIME), wnd);
  EXPECT_EQ(wnd->m_nParameter, 7);
  EXPECT_EQ(wnd->m_nCodesTaken, 0);  // and it hears nothing
  wnd->m_dwAutoFlags = CCtrlWindowSAuto::AUTO_REOPEN;
  const int before = CSampleAutoWnd::BeforeCloseCount();
  Send(AUTO_BLESS_TIME, AUTO_TYPE_OPEN, 9);
  CSampleAutoWnd* made = Sample(AUTO_BLESS_TIME);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->m_nLastType, 0);
  EXPECT_EQ(made->m_nParameter, 9);
  EXPECT_EQ(CSampleAutoWnd::BeforeCloseCount(), before + 1);
  EXPECT_EQ(m_pRoot->OpenSlotCount(), 1);  // the row's field is recorded once
}

TEST_F(AutoWndTest, MovesCentreAndCountFromTheFarEdges) {
  CCtrlWindowSAuto* wnd = Open(AUTO_SHOPPING_MALL_TRADE);
  ASSERT_EQ(wnd->m_nWidth, CSampleAutoWnd::kWidth);
  ASSERT_EQ(wnd->m_nHeight, CSampleAutoWnd::kHeight);
  const struct {
    int x, y;
    int left, top;
  } cases[] = {
      {0, 0, (800 - 160) / 2, (600 - 40) / 2},
      {-10, -10, 800 - 160 - 10, 600 - 40 - 10},
      {100, 50, 100, 50},
      {-1, 0, 800 - 160 - 1, (600 - 40) / 2},
  };
  for (const auto& c : cases) {
    Send(AUTO_SHOPPING_MALL_TRADE, AUTO_TYPE_MOVE, PackXY(c.x, c.y));
    EXPECT_EQ(wnd->m_nX, c.left) << c.x << "," << c.y;
    EXPECT_EQ(wnd->m_nY, c.top) << c.x << "," << c.y;
  }
  Send(AUTO_SHOPPING_MALL_TRADE, AUTO_TYPE_MOVE, PackXY(-10, 0));
  EXPECT_EQ(wnd->m_nX + wnd->m_nWidth, 790);  // 10 pixels left of the root's right edge
}

TEST_F(AutoWndTest, PackStyleDecidesWhichPackWindowAnswersBothCodes) {
  Send(AUTO_CHAR_PACK, AUTO_TYPE_TOGGLE);
  CCtrlWindowSAuto* pack = Auto(AUTO_NEW_PACK);
  ASSERT_NE(pack, nullptr);
  EXPECT_STREQ(pack->GetDTIName(), "CNewPackWnd");
  EXPECT_EQ(Auto(AUTO_CHAR_PACK), nullptr);
  // The pack brings its hot-sale window along and takes it away again.
  CCtrlWindowSAuto* hotSale = Auto(AUTO_HOT_SALE_ITEM);
  ASSERT_NE(hotSale, nullptr);
  EXPECT_EQ(hotSale->m_pTabHolder, pack);
  // Beside the pack, against its right edge, every time it opens.
  for (int opening = 0; opening < 2; opening++) {
    ASSERT_NE(Auto(AUTO_HOT_SALE_ITEM), nullptr) << opening;
    EXPECT_EQ(Auto(AUTO_HOT_SALE_ITEM)->m_nScreenX, Auto(AUTO_NEW_PACK)->m_nScreenX + Auto(AUTO_NEW_PACK)->m_nWidth);
    EXPECT_EQ(Auto(AUTO_HOT_SALE_ITEM)->m_nScreenY, Auto(AUTO_NEW_PACK)->m_nScreenY);
    Send(AUTO_CHAR_PACK, AUTO_TYPE_TOGGLE);
    EXPECT_EQ(Auto(AUTO_NEW_PACK), nullptr);
    EXPECT_EQ(Auto(AUTO_HOT_SALE_ITEM), nullptr);
    if (opening == 0) Send(AUTO_CHAR_PACK, AUTO_TYPE_TOGGLE);
  }

  CPackStyleHelper::SetStyle(1);
  Send(AUTO_NEW_PACK, AUTO_TYPE_TOGGLE);
  ASSERT_NE(Auto(AUTO_CHAR_PACK), nullptr);
  EXPECT_STREQ(Auto(AUTO_CHAR_PACK)->GetDTIName(), "CCharPackWndS");
  EXPECT_EQ(Auto(AUTO_NEW_PACK), nullptr);

  // The switch service closes the one pack and opens the other.
  Send(MW_SWITCH_PACK_STYLE);
  EXPECT_EQ(CPackStyleHelper::GetStyle(), 0);
  EXPECT_EQ(Auto(AUTO_CHAR_PACK), nullptr);
  EXPECT_NE(Auto(AUTO_NEW_PACK), nullptr);
}

TEST_F(AutoWndTest, TheBasicGuideKeepsTheHotSaleWindowsAway) {
  g_NewBieGuide.m_nActive = 1;
  for (UINT code : {AUTO_HOT_SALE_ITEM, AUTO_HOT_SALE_ITEM_EQP, AUTO_HOT_SALE_ITEM_OTHER}) {
    Send(code, AUTO_TYPE_TOGGLE);
    EXPECT_EQ(Auto(code), nullptr) << code;
  }
  EXPECT_NE(Open(AUTO_OTHER_PLAYER), nullptr);
  g_NewBieGuide.m_nActive = 0;
  EXPECT_NE(Open(AUTO_HOT_SALE_ITEM), nullptr);
}

TEST_F(AutoWndTest, OutsideTheGameEveryCodeIsIgnored) {
  for (int state : {0, int{GAMESTATE_LOGIN}, int{GAMESTATE_SELECT}}) {
    m_pRoot->m_nGameState = state;
    EXPECT_TRUE(Send(AUTO_SHOPPING_MALL_TRADE, AUTO_TYPE_TOGGLE));
    EXPECT_EQ(Auto(AUTO_SHOPPING_MALL_TRADE), nullptr) << state;
  }
  m_pRoot->m_nGameState = GAMESTATE_GAME;
  CCtrlWindowSAuto* wnd = Open(AUTO_SHOPPING_MALL_TRADE);
  m_pRoot->m_nGameState = GAMESTATE_SELECT;
  Send(AUTO_CLOSE_WINDOW, AUTO_TYPE_CLOSE, reinterpret_cast<intptr_t>(wnd));
  EXPECT_EQ(Auto(AUTO_SHOPPING_MALL_TRADE), wnd);
}

TEST_F(AutoWndTest, ChildWindowsAttachToTheirOpenParentAndComeLooseWhenItCloses) {
  // Opened while the parent is closed: on its own.
  CCtrlWindowSAuto* lone = Open(AUTO_HOT_SALE_ITEM_EQP);
  EXPECT_EQ(lone->m_pTabHolder, nullptr);
  Send(AUTO_HOT_SALE_ITEM_EQP, AUTO_TYPE_CLOSE);

  CCtrlWindowSAuto* equip = Open(AUTO_CHAR_EQUIP);
  Send(AUTO_CHAR_EQUIP, AUTO_TYPE_MOVE, PackXY(100, 100));
  CCtrlWindowSAuto* setting = Open(AUTO_CHAR_SETTING);
  CCtrlWindowSAuto* hotSale = Open(AUTO_HOT_SALE_ITEM_EQP);
  CCtrlWindowSAuto* relation = Open(AUTO_RELATION_CHAR);
  CCtrlWindowSAuto* unlinked = Open(AUTO_SHOPPING_MALL_TRADE);
  for (CCtrlWindowSAuto* child : {setting, hotSale, relation}) EXPECT_EQ(child->m_pTabHolder, equip);
  EXPECT_EQ(unlinked->m_pTabHolder, nullptr);
  EXPECT_EQ(equip->m_TabTargets.size(), 3u);

  // Dragging the parent takes its children along.
  const int x = hotSale->m_nX, y = hotSale->m_nY;
  equip->MoveDelta(15, -5);
  EXPECT_EQ(hotSale->m_nX, x + 15);
  EXPECT_EQ(hotSale->m_nY, y - 5);

  // A child that closes leaves its parent's list.
  Send(AUTO_CHAR_SETTING, AUTO_TYPE_CLOSE);
  EXPECT_EQ(equip->m_TabTargets.size(), 2u);
  // The equipment window takes its panels with it.
  Send(AUTO_CHAR_EQUIP, AUTO_TYPE_CLOSE);
  EXPECT_EQ(Auto(AUTO_HOT_SALE_ITEM_EQP), nullptr);
  EXPECT_EQ(Auto(AUTO_RELATION_CHAR), nullptr);
  // The look window opens its hot-sale list beside it and takes it
  // along when it closes.
  CCtrlWindowSAuto* other = Open(AUTO_OTHER_PLAYER);
  CCtrlWindowSAuto* otherSale = Auto(AUTO_HOT_SALE_ITEM_OTHER);
  ASSERT_NE(otherSale, nullptr);
  EXPECT_EQ(otherSale->m_pTabHolder, other);
  Send(AUTO_OTHER_PLAYER, AUTO_TYPE_CLOSE);
  EXPECT_EQ(Auto(AUTO_HOT_SALE_ITEM_OTHER), nullptr);
}

TEST_F(AutoWndTest, AWindowClosesByPointer) {
  CCtrlWindowSAuto* wnd = Open(AUTO_SHOPPING_MALL_TRADE);
  CCtrlWindowSAuto* other = Open(AUTO_CUT_PRICE_TRADE);
  int notAWindow = 0;
  Send(AUTO_CLOSE_WINDOW, AUTO_TYPE_CLOSE, reinterpret_cast<intptr_t>(&notAWindow));
  Send(AUTO_CLOSE_WINDOW, AUTO_TYPE_TOGGLE, reinterpret_cast<intptr_t>(wnd));
  EXPECT_EQ(Auto(AUTO_SHOPPING_MALL_TRADE), wnd);
  Send(AUTO_CLOSE_WINDOW, AUTO_TYPE_CLOSE, reinterpret_cast<intptr_t>(wnd));
  EXPECT_EQ(Auto(AUTO_SHOPPING_MALL_TRADE), nullptr);
  EXPECT_FALSE(m_pRoot->HasChild(wnd));
  // Its close button sends the same.
  other->OnClickCloseButton();
  EXPECT_EQ(Auto(AUTO_CUT_PRICE_TRADE), nullptr);
}

TEST_F(AutoWndTest, APointerInTheDataWordArrivesWhole) {
  static_assert(sizeof(intptr_t) == sizeof(void*));
  std::string target = "handed over";
  const intptr_t data = reinterpret_cast<intptr_t>(&target);
  CSampleAutoWnd* wnd = OpenSample(AUTO_CUT_PRICE_TRADE, data);
  EXPECT_EQ(reinterpret_cast<std::string*>(wnd->m_nParameter), &target);
  Send(AUTO_CUT_PRICE_TRADE, 9, data);
  EXPECT_EQ(*reinterpret_cast<std::string*>(wnd->m_nLastData), "handed over");
  // Also through a deferred message, a frame later.
  CSelfHelper::PushFrameMsg(AUTO_CUT_PRICE_TRADE, 10, data, nullptr, 1);
  DrawFrame();
  EXPECT_EQ(wnd->m_nLastType, 10);
  EXPECT_EQ(reinterpret_cast<std::string*>(wnd->m_nLastData), &target);
}

class AutoWndHelpTest : public AutoWndTest {
 protected:
  void SetUp() override {
    AutoWndTest::SetUp();
    test::InitFromXml(g_WindowHelpMgr, "<help><wnd Name='CSampleWndC'/></help>");
  }
  void TearDown() override {
    g_WindowHelpMgr.Clear();
    ResetHelpFlag();
    AutoWndTest::TearDown();
  }
  static void ResetHelpFlag() { mainwnd_test::CSampleWndC::HelpShown() = false; }
};

TEST_F(AutoWndHelpTest, HelpOpensBesideItsWindowAndReopensWithTheNextWindow) {
  CSampleAutoWnd* wnd = OpenSample(AUTO_BLESS_TIME);
  ASSERT_NE(wnd->m_pHelpButton, nullptr);
  EXPECT_TRUE(CSelfHelper::FrameMsgs().empty());  // its help was not showing before
  Send(AUTO_BLESS_TIME, AUTO_TYPE_HELP);
  ASSERT_EQ(m_pRoot->HelpWnds().size(), 1u);
  CWndHelpWnd* help = m_pRoot->HelpWnds()[0];
  EXPECT_EQ(help->m_pTarget, wnd);
  EXPECT_EQ(help->m_pTabHolder, wnd);
  EXPECT_EQ(wnd->m_byHelpStatus, 1);
  EXPECT_FALSE(wnd->m_pHelpButton->IsShow());
  EXPECT_EQ(m_pRoot->GetFocusControl(), help);

  // Closing the window closes its help and remembers that it was showing.
  Send(AUTO_BLESS_TIME, AUTO_TYPE_CLOSE);
  EXPECT_TRUE(m_pRoot->HelpWnds().empty());
  EXPECT_FALSE(m_pRoot->HasChild(help));
  wnd = OpenSample(AUTO_BLESS_TIME);
  ASSERT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
  DrawFrame();  // the help opens again on the next frame
  ASSERT_EQ(m_pRoot->HelpWnds().size(), 1u);
  EXPECT_EQ(m_pRoot->HelpWnds()[0]->m_pTarget, wnd);

  // Closed on its own, the help lets its window show the button again.
  Send(WND_WINDOW_HELP, 0, reinterpret_cast<intptr_t>(m_pRoot->HelpWnds()[0]));
  EXPECT_TRUE(m_pRoot->HelpWnds().empty());
  EXPECT_EQ(wnd->m_byHelpStatus, 0);
  EXPECT_TRUE(wnd->m_pHelpButton->IsShow());
  EXPECT_TRUE(wnd->m_TabTargets.empty());
}

TEST_F(AutoWndHelpTest, ThePopUpTakesItsEntrysSizeOrTheDefaultsAndClosesByItsButton) {
  test::InitFromXml(g_WindowHelpMgr,
                    "<help><wnd Name='CSampleWndC' Width='260' Height='150'>sized&rtn;text</wnd>"
                    "<WND Name='CSampleWndA'>bare</WND></help>");
  const struct {
    const char* name;
    UINT code;
    int width, height;  // -1: the target's height
    const char* text;
  } cases[] = {
      {"sized entry", AUTO_BLESS_TIME, 260, 150, "sized\rtext"},
      {"bare entry", AUTO_SHOPPING_MALL_TRADE, 200, -1, "bare"},
      {"no entry", AUTO_CUT_PRICE_TRADE, 0, 0, nullptr},
  };
  for (const auto& c : cases) {
    CCtrlWindowSAuto* target = Open(c.code);
    ASSERT_NE(target, nullptr) << c.name;
    Send(WND_WINDOW_HELP, 1, reinterpret_cast<intptr_t>(target));
    ASSERT_EQ(m_pRoot->HelpWnds().size(), 1u) << c.name;
    CWndHelpWnd* help = m_pRoot->HelpWnds()[0];
    const int height = c.height < 0 ? target->m_nHeight : c.height;
    EXPECT_EQ(help->m_nWidth, c.width) << c.name;
    EXPECT_EQ(help->m_nHeight, height) << c.name;
    EXPECT_EQ(help->m_dwBackColor, CWndHelpWnd::kBackColor);
    EXPECT_EQ(help->m_nFirstPiecePic, 2771);
    EXPECT_TRUE(help->m_dwStyleEx & (1u << CCtrlWindowS::STYLEEX_FRAME));
    ASSERT_NE(help->m_pCloseButton, nullptr);
    EXPECT_EQ(help->m_pCloseButton->m_nX, 0);
    EXPECT_EQ(help->m_pCloseButton->m_nY, 0);
    EXPECT_EQ(static_cast<CCtrlButtonS*>(help->m_pCloseButton)->m_nSkinType, 721);
    if (c.text) {
      ASSERT_NE(help->m_pViewer, nullptr) << c.name;
      EXPECT_EQ(help->m_pViewer->m_nX, 10);
      EXPECT_EQ(help->m_pViewer->m_nY, 20);
      EXPECT_EQ(help->m_pViewer->m_nWidth, c.width - 20);
      EXPECT_EQ(help->m_pViewer->m_nHeight, height - 40);
      EXPECT_EQ(help->m_pViewer->GetDoc(), help->m_pDoc);
      EXPECT_EQ(help->m_pDoc->Paragraphs(), std::vector<std::string>{c.text});
    } else {
      EXPECT_EQ(help->m_pViewer, nullptr);
      EXPECT_TRUE(help->m_pDoc->Paragraphs().empty());
    }
    // Its close button asks the root to remove it; the target shows its help button again.
    EXPECT_TRUE(help->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(help->m_pCloseButton)));
    EXPECT_TRUE(m_pRoot->HelpWnds().empty()) << c.name;
    EXPECT_EQ(target->m_byHelpStatus, 0);
    Send(c.code, AUTO_TYPE_CLOSE);
  }
}

TEST_F(AutoWndHelpTest, HelpIsOnlyForWindowsOfTheTable) {
  CodeProbe* stranger = AddWindow("stranger");
  Send(WND_WINDOW_HELP, 1, reinterpret_cast<intptr_t>(stranger));
  EXPECT_TRUE(m_pRoot->HelpWnds().empty());
  Send(WND_WINDOW_HELP, 0, reinterpret_cast<intptr_t>(stranger));
  EXPECT_TRUE(m_pRoot->HasChild(stranger));
}

TEST_F(AutoWndTest, ClearingTheWindowsClosesEverythingTheRootOpened) {
  Open(AUTO_SHOPPING_MALL_TRADE);
  Open(AUTO_CUT_PRICE_TRADE);
  Open(AUTO_BLESS_TIME);
  Send(AUTO_SHOPPING_MALL_TRADE, AUTO_TYPE_HELP);
  ASSERT_EQ(m_pRoot->HelpWnds().size(), 1u);
  m_pRoot->m_pGamePanel = AddWindow("panel");
  m_pRoot->RecordOpenSlot(&m_pRoot->m_pGamePanel);
  CodeProbe* dialog = AddWindow("dialog");
  ExtraControlSet().insert(dialog);
  CMsgBoxMgr::PopSimpleAlert("box", 0, 0, 0, 0);
  CodeProbe* kept = AddWindow("kept");  // a window no list knows
  ASSERT_EQ(CMsgBoxMgr::TrackedCount(), 1);

  m_pRoot->ClearChildControl();
  EXPECT_FALSE(g_bClearingChildren);
  EXPECT_EQ(CSampleAutoWnd::BeforeCloseCount(), 3);
  for (UINT code : {AUTO_SHOPPING_MALL_TRADE, AUTO_CUT_PRICE_TRADE, AUTO_BLESS_TIME}) EXPECT_EQ(Auto(code), nullptr);
  EXPECT_EQ(m_pRoot->m_pGamePanel, nullptr);
  EXPECT_TRUE(ExtraControlSet().empty());
  EXPECT_EQ(CMsgBoxMgr::TrackedCount(), 0);
  EXPECT_EQ(m_pRoot->OpenSlotCount(), 0);
  EXPECT_TRUE(m_pRoot->HelpWnds().empty());
  int children = 0;
  for (CControl* c = m_pRoot->FirstChild(); c; c = c->m_pNext) children++;
  EXPECT_EQ(children, 1);
  EXPECT_TRUE(m_pRoot->HasChild(kept));
  // Reopened afterwards, a window is recorded again.
  Open(AUTO_SHOPPING_MALL_TRADE);
  EXPECT_EQ(m_pRoot->OpenSlotCount(), 1);
}

std::vector<std::string>& Steps() {
  static std::vector<std::string> steps;
  return steps;
}

TEST_F(AutoWndTest, LeavingTheGameClosesTheWindowsAndEmptiesTheGameDataInOrder) {
  Open(AUTO_SHOPPING_MALL_TRADE);
  g_RestaurantGuide.m_nActive = 1;
  CGameMap map;
  map.m_bLoaded = 1;
  g_pGameMap = &map;
  Steps().clear();
  SetGameObjectsObserver([](const char* step) { Steps().push_back(step); });
  m_pRoot->CleanGameData();
  SetGameObjectsObserver(nullptr);
  g_pGameMap = nullptr;
  EXPECT_EQ(map.m_bLoaded, 0);
  EXPECT_EQ(Steps(), (std::vector<std::string>{"CIGFMgr::CloseVeltrim", "CMainWnd::ReleaseDrop", "CGameData::Clear",
                                               "CGameMap::FreeSmallMaps", "CMainWnd::ClearChildControl", "CGuildMgr::Clear",
                                               "CNewBieGuide::Clear", "CTraceTaskTitle::Reset", "CGardenMgr::OutGame",
                                               "CRestaurantMgr::Reset", "CRestaurantEmloyeeEquipMgr::Clear",
                                               "CTreasureGridMgr::ClearPrizeItems", "CTraceActivityTitle::Reset",
                                               "CVolcanoIslandMgr::Clear"}));
  EXPECT_EQ(Auto(AUTO_SHOPPING_MALL_TRADE), nullptr);
  EXPECT_EQ(g_RestaurantGuide.m_nActive, 0);
}

}  // namespace
