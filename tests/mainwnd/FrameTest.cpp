// The root window's frame on the recording renderer: the order of its steps,
// the picture under the pointer by the hold mode and the cast selection, the
// hover-tip kinds, the comparison tip, the software cursor, the crafting
// recount's throttle and the HUD windows shown by place.
#include "character/CharEquipWnd.h"
#include "character/OtherPlayerWnds.h"
#include "controls/CtrlTip.h"
#include "gui/CtrlWindowS.h"
#include "gui/GuiHooks.h"
#include "gui/HoverTipBox.h"
#include "support/app/MainWndFixture.h"
#include "engine/core/AppState.h"
#include "engine/core/Input.h"
#include "model/events/EventData.h"
#include "platform/modules/Modules.h"
#include "platform/win32/Clock.h"

namespace {

using test::DrawLog;
using test::EventLog;
using test::JoinDrawLog;
using test::JoinEvents;

constexpr int kMouseX = 300, kMouseY = 200;

// A window that, while it draws, names a hover-tip kind and object, and logs
// the window codes it hears into the draw log.
class TipSetter : public CControlContainer {
 public:
  TipSetter(std::string name, bool) : m_strName(std::move(name)) {}
  void Draw() override {
    DrawLog().push_back("draw(" + m_strName + ")");
    if (m_nKind) m_pRoot->SetCursorType(m_nKind, m_pObject);
  }
  bool Msg(UINT code, intptr_t type, intptr_t data) override {
    if (code >= 769) DrawLog().push_back("msg(" + std::to_string(code) + ")");
    return CControlContainer::Msg(code, type, data);
  }
  std::string m_strName;
  int m_nKind = 0;
  void* m_pObject = nullptr;
};

class FrameTest : public mainwnd_test::MainWndTest {
 protected:
  void SetUp() override {
    MainWndTest::SetUp();
    Feed(260, kMouseX, kMouseY);
    m_pGraphic->SetSelfCursor(0);
    g_HoverTipBox.Reset();
    g_nCursorKind = 1;
    CMagicDataMgr::ClearCastSkill();
  }
  void TearDown() override {
    g_HoverTipBox.Reset();
    CMagicDataMgr::ClearCastSkill();
    g_VolcanoIslandMgr = CVolcanoIslandMgr();
    CIGFMgr::GetSingleton()->CloseVeltrim();
    m_pGraphic->SetSelfCursor(0);
    MainWndTest::TearDown();
  }
  // A frame after the pictures it asked for have loaded.
  std::string Frame() {
    DrawFrame();
    LoadQueuedTextures();
    return DrawFrame();
  }
  // The draw log entries of pack `pack`, in order.
  std::string PicturesOfPack(int pack) {
    std::string out;
    const std::string prefix = "tex(" + std::to_string(pack) + ":";
    for (const std::string& entry : DrawLog()) {
      if (entry.rfind(prefix, 0) == 0) out += (out.empty() ? "" : " ") + entry.substr(0, entry.find('#'));
    }
    return out;
  }
};

TEST_F(FrameTest, StepsRunInTheirOrder) {
  platform::ScopedManualClock clock;
  clock.now = 123456;
  TipSetter* w = AddWindow<TipSetter>("w");
  w->m_nKind = -11;
  CCtrlWindowS link;
  link.m_strHoverLinkTip = "tip";
  w->m_pObject = &link;
  m_Player.m_nHoldMode = 2;
  g_HoverTipBox.AddLine(1, "line");
  m_pGraphic->SetSelfCursor(1);
  CSelfHelper::PushFrameMsg(901, 0, 0, w, 1);
  Frame();
  CSelfHelper::PushFrameMsg(901, 0, 0, w, 1);
  const std::string frame = DrawFrame();
  // Deferred message, windows, held money, hover tip, tip panel, cursor.
  const size_t msg = frame.find("msg(901)"), wnd = frame.find("draw(w)"), money = frame.find("tex(5:2121)"),
               tip = frame.find("text(tip)"), panel = frame.find("text(line)"), cursor = frame.find("tex(4:1)");
  ASSERT_NE(cursor, std::string::npos) << frame;
  EXPECT_LT(msg, wnd);
  EXPECT_LT(wnd, money);
  EXPECT_LT(money, tip);
  EXPECT_LT(tip, panel);
  EXPECT_LT(panel, cursor);
  EXPECT_EQ(m_Player.m_dwFrameTick, GetTickCount());
}

TEST_F(FrameTest, ThePointerCarriesTheHeldItemOrMoney) {
  m_Player.m_HandItem.SetLooks(77);
  const struct {
    int hold;
    const char* drawn;
  } cases[] = {
      {0, ""},
      {1, "tex(5:77)@280,190"},  // centred: 40 x 20 pictures
      {3, "tex(5:77)@280,190"},
      {2, "tex(5:2121)@280,190"},
      {4, ""},
  };
  for (const auto& c : cases) {
    m_Player.m_nHoldMode = c.hold;
    Frame();
    EXPECT_EQ(PicturesOfPack(5), c.drawn) << c.hold;
  }
}

TEST_F(FrameTest, ACastSkillFollowsThePointerOnceItLeftThePointOfTheSelection) {
  CMagicDataMgr::SelectCastSkill(CAST_OWN_SKILL, 7, 2, 0, kMouseX, kMouseY);
  Frame();
  EXPECT_EQ(PicturesOfPack(3), "");
  Feed(260, kMouseX + 2, kMouseY - 2);
  Frame();
  EXPECT_EQ(PicturesOfPack(3), "");
  Feed(260, kMouseX + 3, kMouseY);
  Frame();
  EXPECT_EQ(PicturesOfPack(3), "tex(3:3323)@277,174");  // the third icon, 26 pixels up and left
  Feed(260, kMouseX, kMouseY);
  Frame();
  EXPECT_EQ(PicturesOfPack(3), "tex(3:3323)@274,174");  // once moved, always
  // A pet skill: the second picture of its icon set, 20 pixels up and left.
  CMagicDataMgr::SelectCastSkill(CAST_PET_SKILL, 4, 4, 0, kMouseX, kMouseY);
  Frame();
  EXPECT_EQ(PicturesOfPack(3), "tex(3:1536)@280,180");  // skin 345's set: 3 x 345 + 500, then + 1
  // While the pointer holds an item, the item shows instead.
  m_Player.m_nHoldMode = 1;
  Frame();
  EXPECT_EQ(PicturesOfPack(3), "");
}

TEST_F(FrameTest, HoverTipKindsChooseTheirBuilders) {
  TipSetter* w = AddWindow<TipSetter>("w");
  CCtrlWindowS link;
  CCtrlWindowS* window = &link;
  window->m_strHoverLinkTip = "link";
  auto* plain = AddWindow("plain");
  plain->SetTips("hello");
  plain->m_nHoverStart = -100;
  const struct {
    int kind;
    void* object;
    const char* text;  // none: no tip
  } cases[] = {
      {-11, window, "link"},
      {-11, plain, nullptr},     // not a skinned window
      {-1, plain, "hello"},
      {-1, nullptr, nullptr},    // needs its control
      {-3, nullptr, nullptr},    // needs its item
      {-2, nullptr, nullptr},    // no character or ground item of that id
      {1234, nullptr, nullptr},
      {0, plain, nullptr},
  };
  for (const auto& c : cases) {
    w->m_nKind = c.kind;
    w->m_pObject = c.object;
    m_pRoot->m_pHoverTip->SetShow(0);
    const std::string frame = Frame();
    const bool shown = frame.find("text(") != std::string::npos;
    EXPECT_EQ(shown, c.text != nullptr) << c.kind << " " << frame;
    if (c.text) {
      EXPECT_NE(frame.find(std::string("text(") + c.text + ")"), std::string::npos) << c.kind;
    }
  }
  // No tip while the pointer is outside the window.
  w->m_nKind = -11;
  w->m_pObject = window;
  m_pRoot->m_nMouseOutside = 1;
  EXPECT_EQ(Frame().find("text(link)"), std::string::npos);
}

TEST_F(FrameTest, TheComparisonItemShowsBesideTheTip) {
  TipSetter* w = AddWindow<TipSetter>("w");
  CCtrlWindowS window;
  window.m_strHoverLinkTip = "link";
  w->m_nKind = -11;
  w->m_pObject = &window;
  Frame();
  CCtrlTip* tip = m_pRoot->m_pHoverTip;
  const int x = tip->m_nX, y = tip->m_nY, width = tip->m_nWidth;
  tagGood compare;
  compare.SetSerial(9);
  Send(AUTO_CHAR_EQUIP, AUTO_TYPE_OPEN);
  Send(AUTO_CHAR_EQUIP, AUTO_TYPE_MOVE, PackXY(1, 1));  // away from the pointer
  static_cast<CCharEquipWndS*>(m_pRoot->FindAutoWnd(AUTO_CHAR_EQUIP))->m_pCompareGood = &compare;
  Frame();
  EXPECT_EQ(tip->m_nX, x + width - 5);
  EXPECT_EQ(tip->m_nY, y + 5);
  EXPECT_EQ(tip->m_bFollowMouse, 1);
  // Near the right edge it goes to the left of the tip instead.
  Feed(260, 795, kMouseY);
  Frame();
  const int edgeX = 800 - width;  // where the tip itself was kept
  EXPECT_EQ(tip->m_nX, edgeX - tip->m_nWidth + 5);
  // An item of id 0 is nothing to compare: the other player's window may name one.
  compare.SetSerial(0);
  tagGood other;
  other.SetSerial(3);
  Send(AUTO_OTHER_PLAYER, AUTO_TYPE_OPEN);
  Send(AUTO_OTHER_PLAYER, AUTO_TYPE_MOVE, PackXY(1, 100));
  static_cast<COtherPlayerWndQ*>(m_pRoot->FindAutoWnd(AUTO_OTHER_PLAYER))->m_pCompareGood = &other;
  Feed(260, kMouseX, kMouseY);
  Frame();
  EXPECT_EQ(tip->m_nX, x + width - 5);
  other.SetSerial(0);
  Frame();
  EXPECT_EQ(tip->m_nX, x);
}

TEST_F(FrameTest, TheSoftwareCursorDrawsItsKind) {
  m_pGraphic->SetSelfCursor(1);
  const struct {
    int kind;
    const char* drawn;
    int stored;
  } cases[] = {
      {0, "tex(4:1)@300,200", 1},  {13, "tex(4:1)@300,200", 1}, {1, "tex(4:1)@300,200", 1},
      {2, "tex(4:2)@284,184", 2},  {3, "tex(4:3)@284,184", 3},  {7, "tex(4:7)@284,184", 7},
      {12, "tex(4:12)@300,200", 12}, {5, "tex(4:5)@300,200", 5},
  };
  for (const auto& c : cases) {
    g_nCursorKind = c.kind;
    Frame();
    EXPECT_EQ(PicturesOfPack(4), c.drawn) << c.kind;
    EXPECT_EQ(g_nCursorKind, c.stored) << c.kind;
  }
  // The armed skill's icon replaces cursor 5, centred on the pointer.
  m_Player.m_MagicData.m_dwArmedSkill = 7;
  Frame();
  EXPECT_EQ(PicturesOfPack(4), "");
  EXPECT_EQ(PicturesOfPack(3), "tex(3:3323)@280,190");
  m_Player.m_MagicData.m_dwArmedSkill = 0;
  // A window that drew its own pointer picture leaves the cursor out for one frame.
  m_pRoot->m_bSkipPointerOnce = 1;
  DrawFrame();
  EXPECT_EQ(PicturesOfPack(4), "");
  EXPECT_EQ(m_pRoot->m_bSkipPointerOnce, 0);
  Frame();
  EXPECT_NE(PicturesOfPack(4), "");
  // While the community view is open the cursor is the plain one.
  CIGFMgr::GetSingleton()->OpenVeltrim(nullptr, "hero");
  g_nCursorKind = 7;
  Frame();
  EXPECT_EQ(g_nCursorKind, 1);
  CIGFMgr::GetSingleton()->CloseVeltrim();
  // Nothing while the pointer is outside; a missing picture turns the own cursor off.
  m_pRoot->m_nMouseOutside = 1;
  Frame();
  EXPECT_EQ(PicturesOfPack(4), "");
  m_pRoot->m_nMouseOutside = 0;
  test::MissingImages().insert(test::ImageKey(4, 9));
  g_nCursorKind = 9;
  Frame();
  EXPECT_FALSE(m_pGraphic->IsSelfCursor());
}

// The chat side window draws the same cursor, but the armed skill's icon
// hangs up and left of its pointer, and it hides the main window's tips.
TEST_F(FrameTest, TheSideWindowsCursorHangsTheArmedSkillUpAndLeft) {
  m_pGraphic->SetSelfCursor(1);
  const RECT chatArea = g_App.rcChat;
  g_App.rcChat = {800, 0, 1020, 600};
  auto* side = new CChatMainWnd;
  g_pChatMainWnd = side;
  side->Create();
  side->Msg(INPUT_MOUSEMOVE, (60 << 16) | 100, 0);
  g_nCursorKind = 5;
  m_Player.m_MagicData.m_dwArmedSkill = 7;
  // Where the skill's icon (picture 3323) was drawn.
  auto drawSide = [&] {
    DrawLog().clear();
    side->Draw();
    std::string icon;
    for (const std::string& entry : DrawLog()) {
      if (entry.rfind("tex(3:3323)", 0) == 0) icon = entry.substr(0, entry.find('#'));
    }
    return icon;
  };
  drawSide();
  LoadQueuedTextures();
  EXPECT_EQ(drawSide(), "tex(3:3323)@74,34");
  EXPECT_EQ(m_pRoot->m_nMouseOutside, 1);
  m_Player.m_MagicData.m_dwArmedSkill = 0;
  m_pRoot->m_nMouseOutside = 0;
  g_pChatMainWnd = nullptr;
  delete side;
  g_App.rcChat = chatArea;
}

TEST_F(FrameTest, TheCraftingPackIsRecountedAtMostEveryTenSeconds) {
  platform::ScopedManualClock clock;
  clock.now = 50000;
  tagGood& ore = m_Player.m_Items[19];  // the bag's first slot
  ore.SetSerial(5);
  ore.SetName("ore");
  ore.SetAmount(1);
  DrawFrame();
  EXPECT_EQ(m_Player.m_ACMethodMgr.FindCount("ore"), nullptr);  // not while crafting is off
  m_Player.m_ACMethodMgr.m_dwRunState = CACMethodMgr::RUN_CRAFT;
  // The amount the bag holds at each frame, and the amount last counted.
  const struct {
    DWORD at;
    int amount, counted;
  } steps[] = {{50000, 1, 1}, {55000, 2, 1}, {60000, 3, 1}, {60001, 4, 4}, {70001, 5, 4}, {70002, 6, 6}};
  for (const auto& s : steps) {
    clock.now = s.at;
    ore.SetAmount(s.amount);
    DrawFrame();
    const SACCount* count = m_Player.m_ACMethodMgr.FindCount("ore");
    ASSERT_NE(count, nullptr) << s.at;
    EXPECT_EQ(count->nTotal, s.counted) << s.at;
  }
}

TEST_F(FrameTest, ThePetMonitorsRequestOpensThePetPackOnce) {
  g_bPetPackRequest = 1;
  EventLog().clear();
  DrawFrame();
  DrawFrame();
  EXPECT_EQ(JoinEvents(), "root:796(0,0)");
  EXPECT_EQ(g_bPetPackRequest, 0);
}

TEST_F(FrameTest, HudWindowsAreShownByWhereThePlayerIs) {
  Send(AUTO_PIG_MONITOR, AUTO_TYPE_OPEN);
  Send(AUTO_VOLCANO_ISLAND_MON, AUTO_TYPE_OPEN);
  Send(AUTO_VOLCANO_WIZARD, AUTO_TYPE_OPEN);
  m_pRoot->m_pPetMonitor = AddWindow("pet");
  m_pRoot->m_pMiniMap = AddWindow("map");
  const struct {
    const char* place;
    BYTE island, altar;
    BYTE hideMonitor, mana;
    int level;
    WORD newbie;
    const char* shown;  // pig monitor, island monitor, pet monitor, mini map, wizard
  } cases[] = {
      {"town", 0, 0, 0, 0, 20, 0, "10110"},
      {"newbie", 0, 0, 0, 0, 14, 0, "00110"},
      {"old newbie", 0, 0, 0, 0, 14, 1, "10110"},
      {"island", 1, 0, 0, 0, 14, 0, "11010"},
      {"monitor hidden", 1, 0, 1, 1, 20, 0, "10010"},
      {"mana outside the altar stage", 1, 0, 0, 3, 20, 0, "11010"},
      {"wizard", 0, 1, 0, 1, 20, 0, "11001"},
      {"no mana", 0, 1, 0, 0, 20, 0, "11010"},
  };
  for (const auto& c : cases) {
    g_VolcanoIslandMgr.m_byIsland = c.island;
    g_VolcanoIslandMgr.m_byAltar = c.altar;
    g_VolcanoIslandMgr.m_byHideMonitor = c.hideMonitor;
    g_VolcanoIslandMgr.m_byWizardMana = c.mana;
    m_Player.SetLevel(c.level);
    m_Player.m_wNewbie = c.newbie;
    DrawFrame();
    std::string shown;
    for (CControl* wnd : {static_cast<CControl*>(Auto(AUTO_PIG_MONITOR)), static_cast<CControl*>(Auto(AUTO_VOLCANO_ISLAND_MON)),
                          m_pRoot->m_pPetMonitor, m_pRoot->m_pMiniMap, static_cast<CControl*>(Auto(AUTO_VOLCANO_WIZARD))}) {
      EXPECT_EQ(wnd->IsShow(), wnd->m_bEnabled != 0) << c.place;
      shown += wnd->IsShow() ? "1" : "0";
    }
    EXPECT_EQ(shown, c.shown) << c.place;
  }
}

}  // namespace
