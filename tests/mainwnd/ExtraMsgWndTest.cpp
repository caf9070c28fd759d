// The chat box in its two places, its channel viewers and the side window's
// root, on the harness's root (800 x 600) with a driven clock and the game's
// companion object (whose chat box store the viewers show).
#include <memory>
#include <string>
#include <vector>

#include "model/chat/ExtraMsgMgr.h"
#include "model/chat/ZerbOrvek.h"
#include "controls/CtrlTip.h"
#include "engine/core/AppState.h"
#include "engine/core/Config.h"
#include "engine/core/Input.h"
#include "engine/core/SharedTables.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMenuWndQ.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/MenuManager.h"
#include "gui/RichTextViewer.h"
#include "gui/TextContext.h"
#include "mainwnd/ExtraMsgWnd.h"
#include "mainwnd/GamePanelWnd.h"
#include "platform/win32/Clock.h"
#include "support/app/MainWndFixture.h"
#include "support/app/MsgBoxes.h"

namespace {

constexpr int kPanelHeight = 100;

class ExtraMsgWndTest : public mainwnd_test::MainWndTest {
 protected:
  void SetUp() override {
    MainWndTest::SetUp();
    clock.now = 50000;
    BuildShareText();  // the pop-up menu's entries lie in it
    g_pGlobalData = new CGlobalData;  // the player's status bit 6 is set: the box documents exist
    CExtraMsgWnd::LastHeight() = 0;
    CZerbOrvek::SetVoicePeer(nullptr, 0, false);
    panel = new CGamePanelWndQ;  // only its measures: never created
    m_pRoot->AddControl(panel, -1);
    panel->m_nWidth = 800;
    panel->m_nHeight = kPanelHeight;
    m_pRoot->m_pGamePanel = panel;
    g_pGameData->m_Config.m_bWindowed = 1;
    g_App.bNarrowScreen = 0;
    g_App.rcChat = {800, 0, 1020, 600};
  }
  void TearDown() override {
    delete side;
    side = g_pChatMainWnd = nullptr;
    m_pRoot->CloseMember(m_pRoot->m_pExtraMsg);
    m_pRoot->m_pGamePanel = nullptr;
    delete g_pGlobalData;
    g_pGlobalData = nullptr;
    CZerbOrvek::SetVoicePeer(nullptr, 0, false);
    MainWndTest::TearDown();
    FreeShareText();
  }

  CExtraMsgWnd* BuiltIn() {
    Send(WND_EXTRA_MSG, 1, 7);
    return static_cast<CExtraMsgWnd*>(m_pRoot->m_pExtraMsg);
  }
  CExtraMsgWnd* SideBox() {
    side = new CChatMainWnd;
    g_pChatMainWnd = side;
    side->Create();
    return side->m_pExtraMsgWnd;
  }
  static void ClickTab(CChannelViewer* v, int index) {
    v->m_pTabs->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(v->m_pTabs->m_Buttons[index]));
  }
  // The function menu of the viewer's selected tab as the opened pop-up menu
  // took it, "code/index/sub text" an entry.
  static std::vector<std::string> Menu(CChannelViewer* v) {
    auto* root = static_cast<CCtrlMainWin*>(v->m_pRoot);
    root->Msg(CN_POPUPMENU, 0, 0);
    v->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(v->m_pFuncButton));
    std::vector<std::string> out;
    if (!root->m_pPopupMenu) return out;
    for (const tagMenuItem& item : root->m_pPopupMenu->m_Items) {
      out.push_back(std::to_string(item.dwCode) + "/" + std::to_string(item.nIndex) + "/" +
                    std::to_string(item.nSubIndex) + " " + item.szText);
    }
    root->Msg(CN_POPUPMENU, 0, 0);
    return out;
  }
  static std::vector<std::string> Lines(int box) { return g_pGlobalData->m_ExtraMsg.GetDoc(box)->Paragraphs(); }

  platform::ScopedManualClock clock;
  CGamePanelWndQ* panel = nullptr;
  CChatMainWnd* side = nullptr;
};

// Built in, the box sits on the game panel, as wide as its chat part, 52
// pixels high the first time and as high as it was left afterwards.
TEST_F(ExtraMsgWndTest, BuiltInBoxSitsOnThePanelAndReopensAtItsLastHeight) {
  CExtraMsgWnd* box = BuiltIn();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Mode(), CExtraMsgWnd::MODE_BUILT_IN);
  EXPECT_EQ(box->m_nWidth, panel->m_nTransparentWidth);
  EXPECT_EQ(box->m_nHeight, 52);
  EXPECT_EQ(box->m_nY, 600 - kPanelHeight - 52);
  EXPECT_EQ(box->m_dwBackColor, 0xE5656662u);
  EXPECT_EQ(box->m_wSizeLimits[CExtraMsgWnd::LIMIT_INDEX_MAX_HEIGHT], 600 - kPanelHeight - 70);
  ASSERT_NE(box->m_pViewers[0], nullptr);
  EXPECT_EQ(box->m_pViewers[1], nullptr);
  EXPECT_EQ(box->m_pViewers[0]->m_Channels, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(box->m_pViewers[0]->m_nTabHeight, 30);
  EXPECT_EQ(box->m_pSwitchButton->m_nSkinType, 449);
  EXPECT_STREQ(box->m_pSwitchButton->GetTips(), "切换外置聊天框");

  box->ReSize(box->m_nWidth, 140);
  Send(WND_EXTRA_MSG, 0, 0);
  EXPECT_EQ(m_pRoot->m_pExtraMsg, nullptr);
  EXPECT_EQ(CExtraMsgWnd::LastHeight(), 140);
  box = BuiltIn();
  EXPECT_EQ(box->m_nHeight, 140);
  EXPECT_EQ(box->m_nY, 600 - kPanelHeight - 140);

  // 1311 shrinks it back onto the panel instead of closing it.
  m_pRoot->Msg(MW_BROADCAST, 0, 0);
  ASSERT_EQ(m_pRoot->m_pExtraMsg, box);
  EXPECT_EQ(box->m_nHeight, 52);
  EXPECT_EQ(box->m_nY, 600 - kPanelHeight - 52);
}

// The built-in box grows by its top edge; the next built-in box opens at
// the height it was given.
TEST_F(ExtraMsgWndTest, BuiltInBoxGrowsByItsTopEdge) {
  CExtraMsgWnd* box = BuiltIn();
  ASSERT_NE(box, nullptr);
  const int x = box->m_nScreenX + box->m_nWidth / 2, y = box->m_nScreenY + 2;
  Feed(260, x, y);
  Feed(262, x, y);
  Feed(260, x, y - 40);
  EXPECT_FALSE(box->m_pViewers[0]->IsShow()) << "hidden while the border is dragged";
  Feed(263, x, y - 40);
  EXPECT_EQ(box->m_nHeight, 92);
  EXPECT_EQ(box->m_nY, 600 - kPanelHeight - 92);
  clock.now += 501;
  box->Draw();
  EXPECT_TRUE(box->m_pViewers[0]->IsShow());
  Send(WND_EXTRA_MSG, 0, 0);
  EXPECT_EQ(BuiltIn()->m_nHeight, 92);
}

// In the side window the box fills it with two viewers split at half its
// height; the switch button sits on the divider.
TEST_F(ExtraMsgWndTest, SideBoxFillsTheSideWindowWithTwoViewers) {
  CExtraMsgWnd* box = SideBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(side->m_nWidth, 220);
  EXPECT_EQ(box->Mode(), CExtraMsgWnd::MODE_SIDE);
  EXPECT_EQ(box->m_nWidth, 220);
  EXPECT_EQ(box->m_nHeight, 600);
  EXPECT_EQ(box->m_wDividerY, 300);
  EXPECT_TRUE(box->m_dwStyle & CS_NOBACK);
  EXPECT_EQ(box->m_pViewers[0]->m_Channels, (std::vector<int>{0, 1, 2, 4, 5, 6}));
  EXPECT_EQ(box->m_pViewers[1]->m_Channels, (std::vector<int>{3}));
  EXPECT_EQ(box->m_pViewers[0]->m_dwOptions, 1u);
  EXPECT_EQ(box->m_pViewers[1]->m_dwOptions, 0u);
  EXPECT_EQ(box->m_pSwitchButton->m_nSkinType, 450);
  EXPECT_EQ(box->m_pSwitchButton->m_nY, 305);
  EXPECT_EQ(box->m_pSwitchButton->m_nX, 220 - 40 - box->m_pSwitchButton->m_nWidth);
  EXPECT_EQ(box->m_pHangUpButton->m_nX, box->m_pSwitchButton->m_nX - 5 - box->m_pHangUpButton->m_nWidth);
  // Each viewer shows its first tab's document.
  EXPECT_EQ(box->m_pViewers[0]->m_pView->GetDoc(), g_pGlobalData->m_ExtraMsg.GetDoc(0));
  EXPECT_EQ(box->m_pViewers[1]->m_pView->GetDoc(), g_pGlobalData->m_ExtraMsg.GetDoc(3));
}

// A size change hides the viewers; 500 ms after the last one they come back,
// laid out, with the divider kept 89 pixels from the inner top and bottom.
TEST_F(ExtraMsgWndTest, ViewersSettleHalfASecondAfterResizingAndTheDividerIsClamped) {
  CExtraMsgWnd* box = SideBox();
  ASSERT_NE(box, nullptr);
  const struct {
    int divider;
    bool low;  // clamped to the top bound, else to the bottom one
  } cases[] = {{10, true}, {590, false}};
  for (const auto& c : cases) {
    box->m_wDividerY = static_cast<WORD>(c.divider);
    box->ReSize(220, 580);
    EXPECT_FALSE(box->m_pViewers[0]->IsShow());
    EXPECT_FALSE(box->m_pViewers[1]->IsShow());
    clock.now += 500;
    box->Draw();
    EXPECT_FALSE(box->m_pViewers[0]->IsShow()) << "not yet at 500 ms";
    clock.now += 1;
    box->Draw();
    EXPECT_TRUE(box->m_pViewers[0]->IsShow());
    EXPECT_TRUE(box->m_pViewers[1]->IsShow());
    EXPECT_EQ(box->m_dwResizeStamp, 0u);
    const int expected = c.low ? box->m_wTopBand + 89 : box->m_wBottomRow - 89;
    EXPECT_EQ(box->m_wDividerY, expected) << c.divider;
    EXPECT_EQ(box->m_pViewers[1]->m_nY, expected + 5);
    EXPECT_EQ(box->m_pViewers[0]->m_nHeight, expected - 10);
    EXPECT_EQ(box->m_pViewers[1]->m_nHeight, 580 - expected - 15);
  }
}

// A tab shows its channel's document and tells the game panel the input
// channel; a viewer without the option tells nothing.
TEST_F(ExtraMsgWndTest, TabsShowTheirChannelAndSetThePanelChannel) {
  CChannelViewer* v = BuiltIn()->m_pViewers[0];
  const struct {
    int tab, panelChannel;
  } cases[] = {{3, 3}, {4, 2}, {5, 1}, {0, 12}, {1, 12}, {6, 12}};
  for (const auto& c : cases) {
    panel->m_nChannel = -1;
    ClickTab(v, c.tab);
    EXPECT_EQ(v->CurrentChannel(), c.tab);
    EXPECT_EQ(v->m_pView->GetDoc(), g_pGlobalData->m_ExtraMsg.GetDoc(c.tab));
    EXPECT_EQ(panel->m_nChannel, c.panelChannel) << c.tab;
  }
  v->m_dwOptions = 0;
  panel->m_nChannel = -1;
  ClickTab(v, 3);
  EXPECT_EQ(panel->m_nChannel, -1);
}

// The function menu by channel and place, and what its replies do.
TEST_F(ExtraMsgWndTest, FunctionMenuByChannelAndPlaceAndItsReplies) {
  CChannelViewer* v = BuiltIn()->m_pViewers[0];
  CExtraMsgMgr& store = g_pGlobalData->m_ExtraMsg;
  const struct {
    int tab;
    std::vector<std::string> entries;
  } cases[] = {
      {0, {"3085/0/0 清除当前频道"}},
      {2, {"3085/2/0 清除当前频道"}},
      {5, {"3085/5/0 清除当前频道", "3087/5/1 移出公共频道"}},
      {3, {"3085/3/0 清除当前频道", "3087/3/1 移出公共频道", "3086/0/0 隐藏私聊时间"}},
  };
  for (const auto& c : cases) {
    ClickTab(v, c.tab);
    EXPECT_EQ(Menu(v), c.entries) << c.tab;
  }
  // The replies reach the viewers through the root.
  Send(BC_EXTRA_PUBLIC, 3, 1);
  EXPECT_TRUE(store.IsPublicExcluded(3));
  Send(BC_EXTRA_SHOW_TIME, 0, 0);
  EXPECT_FALSE(store.IsTypeShow(0));
  EXPECT_EQ(Menu(v), (std::vector<std::string>{"3085/3/0 清除当前频道", "3087/3/0 加入公共频道", "3086/1/0 显示私聊时间"}));
  g_pGlobalData->m_TalkMgr.PushLineMsg(3, "Ann: hi", 0);
  EXPECT_EQ(Lines(3).size(), 1u);
  EXPECT_TRUE(Lines(0).empty()) << "kept out of the public channel";
  Send(BC_EXTRA_CLEAR, 3, 0);
  EXPECT_TRUE(Lines(3).empty());
  CZerbOrvek::SetMenuToNameUIN("Ann", 9, 0);  // a messenger user while the player is not logged in
  Send(BC_EXTRA_MESSENGER, 4, 0);
  EXPECT_EQ(CZerbOrvek::PendingType(), 0);
  tagMsgBoxInfo menuBox;
  ASSERT_TRUE(test::TakeMsgBox(menuBox));
  EXPECT_EQ(menuBox.strText, "对方使用了海卓缇索，您只有安装海卓缇索之后\n才可使用此功能。");
  for (int i = 0; i < 5; i++) Send(BC_EXTRA_BACKGROUND, CExtraMsgMgr::BACKGROUND_SINGLE, 0);
  EXPECT_EQ(store.GetBackground(CExtraMsgMgr::BACKGROUND_SINGLE), 1) << "counted modulo 4";
  EXPECT_EQ(store.GetBackground(CExtraMsgMgr::BACKGROUND_TILE), 0);
}

TEST_F(ExtraMsgWndTest, BackgroundEntriesOnlyInTheSideWindow) {
  CExtraMsgWnd* box = SideBox();
  side->m_pRootInput = g_pInput;  // the side window's own input, as the engine gives it
  EXPECT_EQ(Menu(box->m_pViewers[0]),
            (std::vector<std::string>{"3085/0/0 清除当前频道", "3089/0/0 更换底纹", "3089/1/0 更换主题形象"}));
  side->m_pRootInput = nullptr;
  EXPECT_TRUE(Menu(box->m_pViewers[0]).empty()) << "no menu without an input object";
}

// A new line on a mark-taking channel lights its tab in every viewer that
// shows it on another tab; choosing the tab clears the light.
TEST_F(ExtraMsgWndTest, NewLinesHighlightTheirTabsUntilChosen) {
  CExtraMsgWnd* box = SideBox();
  CChannelViewer* v = box->m_pViewers[0];
  auto blink = [&](int tab) { return v->m_pTabs->m_Buttons[tab]->m_bBlink; };
  g_pGlobalData->m_TalkMgr.PushLineMsg(1, "Guild: gather", 0);  // kind 1: box 5, tab 4 of the top viewer
  EXPECT_EQ(blink(4), 1);
  EXPECT_EQ(blink(0), 0);
  EXPECT_EQ(Lines(5), (std::vector<std::string>{"Guild: gather"}));
  EXPECT_EQ(Lines(0), (std::vector<std::string>{"Guild: gather"}));
  ClickTab(v, 4);
  EXPECT_EQ(blink(4), 0);
  // The selected tab is not lit; the private viewer's only tab is selected.
  g_pGlobalData->m_TalkMgr.PushLineMsg(1, "Guild: again", 0);
  g_pGlobalData->m_TalkMgr.PushLineMsg(3, "Ann: psst", 0);
  EXPECT_EQ(blink(4), 0);
  EXPECT_EQ(box->m_pViewers[1]->m_pTabs->m_Buttons[0]->m_bBlink, 0);
  EXPECT_EQ(box->m_pViewers[1]->m_pView->GetDoc()->ParagraphCount(), 1);
}

// The wheel over a viewer reaches its view: older lines come into sight.
TEST_F(ExtraMsgWndTest, TheWheelOverAViewerScrollsItsLines) {
  CExtraMsgWnd::LastHeight() = 200;  // a box grown by its top edge
  CExtraMsgWnd* box = BuiltIn();
  ASSERT_NE(box, nullptr);
  CChannelViewer* v = box->m_pViewers[0];
  clock.now += 501;  // the viewer shows once the box has settled
  box->Draw();
  ASSERT_TRUE(v->IsShow());
  for (int i = 0; i < 20; i++) g_pGlobalData->m_TalkMgr.PushLineMsg(0, ("Ann: line " + std::to_string(i)).c_str(), 0);
  CTextContext* doc = v->m_pView->GetDoc();
  ASSERT_NE(doc, nullptr);
  const int newest = doc->m_nViewTop;
  ASSERT_GT(newest, 0);
  v->Msg(INPUT_WHEEL, 120, 0);
  EXPECT_LT(doc->m_nViewTop, newest);
}

// Where the store puts a line of each kind, and box 0's share of it.
TEST_F(ExtraMsgWndTest, StoreRoutesLinesByKind) {
  CExtraMsgMgr& store = g_pGlobalData->m_ExtraMsg;
  const struct {
    int kind;
    DWORD color;
    std::vector<int> boxes;  // the boxes holding the line afterwards
  } cases[] = {
      {0, 0, {0}},         {1, 0, {0, 5}},        {2, 0, {0, 4}},     {3, 0, {0, 3}},
      {7, 0, {0, 3}},      {4, 0, {0, 1}},        {15, 0, {0, 1, 6}}, {11, 0, {2}},
      {12, 0, {2}},        {14, 0, {0, 8}},       {17, 0, {0, 1}},    {20, 253, {0, 6}},
      {20, 0, {0, 1}},     {4, 253, {0, 1, 7}},   {6, 0, {0}},  // no box of its own: the public one only
  };
  for (const auto& c : cases) {
    for (int box = 0; box < CExtraMsgMgr::kBoxes; box++) store.ClearBox(box);
    const char* stored = store.PushMsg(c.kind, "line", c.color, 0, nullptr, 1, 0);
    std::vector<int> holding;
    for (int box = 0; box < CExtraMsgMgr::kBoxes; box++) {
      if (!Lines(box).empty()) holding.push_back(box);
    }
    EXPECT_EQ(holding, c.boxes) << "kind " << c.kind << " colour " << c.color;
    EXPECT_EQ(stored != nullptr, !c.boxes.empty()) << c.kind;
  }
  // A channel kept out of the public channel reaches only its own box.
  store.ClearBox(0);
  store.SetPublicExcluded(5, true);
  store.PushMsg(1, "guild", 0, 0, nullptr, 1, 0);
  EXPECT_TRUE(Lines(0).empty());
  EXPECT_EQ(Lines(5).back(), "guild");
  // Kinds 9 and 10 and lines marked after the speaker's name stay out.
  g_pGlobalData->m_TalkMgr.PushLineMsg(9, "quiet", 0);
  g_pGlobalData->m_TalkMgr.PushLineMsg(0, std::string("Bo:\x01\xF9hey").c_str(), 0);
  g_pGlobalData->m_TalkMgr.PushLineMsg(0, "Bo: hey", 0);
  EXPECT_EQ(Lines(0), (std::vector<std::string>{"Bo: hey"}));
}

// Without the player's status bit 6 at its making the store has no documents.
TEST_F(ExtraMsgWndTest, NoDocumentsWithoutTheChatBoxStatus) {
  m_Player.m_SelfHelper.ClearStatus(6);
  CExtraMsgMgr store;
  EXPECT_EQ(store.GetDoc(0), nullptr);
  EXPECT_EQ(store.PushMsg(1, "guild", 0, 0, nullptr, 1, 0), nullptr);
}

// The hang-up button shows only during a one-to-one voice call and ends it.
TEST_F(ExtraMsgWndTest, HangUpButtonOnlyDuringAVoiceCall) {
  CExtraMsgWnd* box = BuiltIn();
  box->Draw();
  EXPECT_FALSE(box->m_pHangUpButton->IsShow());
  CZerbOrvek::SetVoicePeer("Ann", 0, false);
  box->Draw();
  EXPECT_TRUE(box->m_pHangUpButton->IsShow());
  box->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(box->m_pHangUpButton));
  EXPECT_EQ(CZerbOrvek::GetVoicePeer(nullptr), nullptr) << "the call ended";
  box->Draw();
  EXPECT_FALSE(box->m_pHangUpButton->IsShow());
}

// The switch button moves the box to the other place (857 with data 0, so
// the choice is remembered).
TEST_F(ExtraMsgWndTest, SwitchButtonAsksForTheOtherPlace) {
  CExtraMsgWnd* box = BuiltIn();
  box->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(box->m_pSwitchButton));
  EXPECT_EQ(m_pRoot->m_pExtraMsg, nullptr);
  char value[16] = {};
  GetConfigString("ExtraStandAlone", value, sizeof value);
  EXPECT_STREQ(value, "yes");
}

// The side window's background: the plain colour, tiles of the chosen
// pattern (in pairs when the picture has a frame offset) and the corner
// picture at the bottom right.
TEST_F(ExtraMsgWndTest, SideWindowTilesItsBackground) {
  SideBox();
  ASSERT_NE(side, nullptr);
  CExtraMsgMgr& store = g_pGlobalData->m_ExtraMsg;
  auto tiles = [&] {
    test::DrawLog().clear();
    side->OnDraw();
    std::vector<std::string> out;
    for (const std::string& line : test::DrawLog()) out.push_back(line.substr(0, line.find('#')));
    return out;
  };
  EXPECT_EQ(tiles().size(), 1u) << "tile 0: the plain background";
  store.m_wBackground[0] = 1;
  test::FakeImages()[test::ImageKey(kInterfacePack, 3910)] = {110, 300};
  test::FakeImages()[test::ImageKey(kInterfacePack, 3911)] = {60, 200, 50, 100};
  auto drawn = tiles();
  ASSERT_EQ(drawn.size(), 1u + 2 * 2);  // two columns, two rows
  EXPECT_EQ(drawn[1], "tex(3:3910)@0,0");
  EXPECT_EQ(drawn[4], "tex(3:3910)@110,300");
  store.m_wBackground[0] = 2;
  drawn = tiles();
  ASSERT_EQ(drawn.size(), 1u + 2);  // one pair, a step of 220 x 600
  EXPECT_EQ(drawn[1], "tex(3:3911)@0,0");
  EXPECT_EQ(drawn[2], "tex(3:3911)@110,300");
  store.m_wBackground[0] = 0;
  store.m_wBackground[1] = 3;
  test::FakeImages()[test::ImageKey(kInterfacePack, 3922)] = {70, 90};
  drawn = tiles();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1], "tex(3:3922)@150,510");
}

// The cursor is drawn in the side window only while the pointer is inside
// it, and then the game window shows none.
TEST_F(ExtraMsgWndTest, SideWindowCursorOnlyInside) {
  SideBox();
  g_pGraphic->SetSelfCursor(1);
  const struct {
    int x, y;
    bool drawn;
  } cases[] = {{30, 40, true}, {221, 40, false}, {220, 599, true}};
  for (const auto& c : cases) {
    m_pRoot->m_nMouseOutside = 0;
    side->Msg(INPUT_MOUSEMOVE, c.y << 16 | c.x, 0);
    test::DrawLog().clear();
    side->Draw();
    bool cursor = false;
    for (const std::string& line : test::DrawLog()) cursor |= line.rfind("tex(4:", 0) == 0;
    EXPECT_EQ(cursor, c.drawn) << c.x;
    EXPECT_EQ(m_pRoot->m_nMouseOutside, c.drawn ? 1 : 0) << c.x;
  }
  g_pGraphic->SetSelfCursor(0);
}

// A control that names a tip kind for itself each frame, as the hovered
// control of a frame does.
class TipKindSetter : public CControl {
 public:
  void Draw() override { static_cast<CCtrlMainWin*>(m_pRoot)->SetCursorType(m_nKind, this); }
  int m_nKind = -1;
};

// Only a control's own tip (kind -1) shows in the side window; another kind
// hides the tip and empties it.
TEST_F(ExtraMsgWndTest, SideWindowShowsOnlyControlTips) {
  CExtraMsgWnd* box = SideBox();
  auto* hovered = new TipKindSetter;  // a control of the box, drawn after the box names itself
  box->AddControl(hovered, -1);
  hovered->Create(box, 0, 0, 10, 10, CS_NOBACK, 0, nullptr);
  hovered->SetTips("switch places");
  hovered->m_nHoverStart = -1000;  // hovered long enough for its tip
  side->Draw();
  ASSERT_TRUE(side->m_pTip->IsShow());
  EXPECT_STREQ(side->m_pTip->GetText(), "switch places");
  hovered->m_nKind = -2;  // an item's tip: not in the side window
  side->Draw();
  EXPECT_FALSE(side->m_pTip->IsShow());
  const char* emptied = side->m_pTip->GetText();
  EXPECT_TRUE(!emptied || !*emptied) << emptied;
}

}  // namespace
