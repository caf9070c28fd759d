// The garden window and its fifteen plots under the main root: placement,
// tile stages, openable lands, function buttons, pick hints, the owner
// notice, the function column of the own and a visited garden, one function
// window at a time, visits and the repeated garden request.
#include <string>
#include <vector>

#include "controls/AutoTip.h"
#include "garden/GardenExchangeWnd.h"
#include "garden/GardenLandItem.h"
#include "garden/GardenPanels.h"
#include "garden/GardenProductEstimate.h"
#include "garden/GardenSetWnd.h"
#include "engine/core/Config.h"
#include "garden/GardenStores.h"
#include "garden/GardenWnd.h"
#include "garden/GardenWndFixture.h"
#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "gui/CtrlButton.h"
#include "gui/MsgTimer.h"
#include "support/app/XmlFixture.h"
#include "gui/NewbieAim.h"
#include "model/help/NewBieGuide.h"
#include "worldview/GameWnd.h"

namespace garden_wnd_test {

using namespace packwriter;

constexpr uint16_t kWeeds = 0x8, kBugs = 0x4, kNoHint = 0x10, kLevelingUp = 0x20;

class GardenWndTest : public garden_test::GardenWndFixture {
 protected:
  // A garden of `owner` (the own one when it is "hero") at `level`, opened.
  CGardenWnd* Show(const std::string& owner, int level, const std::vector<std::string>& lands,
                   const std::vector<std::string>& crops, uint8_t flags = 0) {
    GardenInfo info;
    info.level = static_cast<uint16_t>(level);
    info.wealth = 5000;
    std::string msg = GardenDataMsg(0, owner, info, lands, crops, {{101, 1}, {102, 1}, {103, 1}});
    // The info flags byte (offset 23 of the 76-byte block).
    const size_t at = msg.find(GardenInfoBytes(info));
    if (at != std::string::npos) msg[at + 23] = static_cast<char>(flags);
    Feed(msg);
    CSelfHelper::ExecuteFrameMsg();
    return Garden();
  }
  CGardenWnd* Garden() { return dynamic_cast<CGardenWnd*>(m_pRoot->FindAutoWnd(AUTO_GARDEN)); }
  static std::string Land(int n, int level, int moisture, uint16_t flags) {
    return GardenLandBytes(static_cast<uint8_t>(n), static_cast<uint8_t>(level), static_cast<uint8_t>(moisture), flags);
  }
  static std::string LandCounted(int n, int level, uint16_t flags, uint32_t a, uint32_t b) {
    std::string bytes = Land(n, level, 0, flags);
    bytes.replace(5, 4, GardenLe32(a));
    bytes.replace(9, 4, GardenLe32(b));
    return bytes;
  }
};

TEST(GardenPlotTable, PlacementIsThreeSlantedRowsOfFive) {
  const struct {
    int land, x, y;
  } rows[] = {{1, 210, 30}, {2, 300, 78}, {5, 570, 222}, {6, 124, 77}, {10, 484, 269}, {11, 38, 124}, {15, 398, 316}};
  for (const auto& row : rows) {
    const POINT at = CGardenLandItem::Placement(row.land);
    EXPECT_EQ(at.x, row.x) << row.land;
    EXPECT_EQ(at.y, row.y) << row.land;
  }
}

TEST(GardenPlotTable, TileStagesFollowKindAndMoisture) {
  auto land = [](int kind, int moisture) {
    LandRecord r;
    r.bytes[2] = static_cast<BYTE>(moisture);
    r.SetU16(3, static_cast<WORD>(kind));
    return r;
  };
  const struct {
    int kind, moisture, current, stage;
  } rows[] = {{0, 2, 4, 0}, {1, 0, 0, 1}, {1, 3, 0, 4}, {2, 1, 0, 2}, {1, 4, 0, 3}, {2, 200, 1, 3}, {3, 0, 4, 4}, {3, 2, 1, 1}};
  for (const auto& row : rows) {
    const LandRecord r = land(row.kind, row.moisture);
    EXPECT_EQ(CGardenLandItem::StageOf(&r, row.current), row.stage) << row.kind << "/" << row.moisture;
  }
  EXPECT_EQ(CGardenLandItem::StageOf(nullptr, 3), 0);
}

TEST(GardenPlotTable, AtLevelTwoLandsOneTwoSixSevenElevenAndTwelveMayBeOpened) {
  std::vector<int> openable;
  for (int land = 1; land <= 15; ++land) {
    if (CLandItem::IsOpenableLand(land, 2)) openable.push_back(land);
  }
  EXPECT_EQ(openable, (std::vector<int>{1, 2, 6, 7, 11, 12}));
}

TEST(GardenPlotTable, FunctionButtonsByLandAndGarden) {
  auto land = [](int level, uint16_t flags, DWORD a, DWORD b) {
    LandRecord r;
    r.bytes[1] = static_cast<BYTE>(level);
    r.SetU16(3, flags);
    r.SetU32(5, a);
    r.SetU32(9, b);
    return r;
  };
  using F = std::vector<int>;
  const F up{CGardenLandItem::FUNC_LEVELUP};
  const F manure{CGardenLandItem::FUNC_MANURE, CGardenLandItem::FUNC_SUPER_MANURE};
  const struct {
    LandRecord land;
    bool crop, openable, own;
    int gardenLevel;
    F codes;
  } rows[] = {
      {land(0, 0, 0, 0), false, true, true, 3, {CGardenLandItem::FUNC_OPEN}},
      {land(1, 1, 7, 7), false, false, true, 3, up},
      {land(1, 2, 7, 7), false, false, true, 3, up},
      {land(5, 1, 7, 7), false, false, true, 6, {}},         // level index 5
      {land(2, 1, 7, 7), false, false, true, 3, {}},         // level + 1 not below the garden level
      {land(1, 1 | kLevelingUp, 7, 7), false, false, true, 3, {}},
      {land(1, 1, 7, 8), false, false, true, 3, {}},
      {land(1, 1, 0, 0), false, false, true, 3, {}},
      {land(0, 1, 0, 0), true, false, true, 3, manure},
      {land(0, 2, 0, 0), true, false, true, 3, {}},
      {land(1, 1, 7, 7), true, false, false, 3, {}},         // none when visiting
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    const auto& row = rows[i];
    EXPECT_EQ(CGardenLandItem::FuncCodes(&row.land, row.crop, row.openable, row.own, row.gardenLevel), row.codes)
        << "row " << i;
  }
  EXPECT_TRUE(CGardenLandItem::FuncCodes(nullptr, true, true, true, 6).empty());
}

// The plot notices the garden passes on: a pop-up balloon over the named land
// only, the tips window told of the hovered tile, and the fertiliser flight of
// the named land that leaves the other lands' flights alone.
// The background is the picture of the garden's background key at its level:
// background 1 (picture 400) in a level-3 garden draws picture 403, not the
// record of key 4.
TEST_F(GardenWndTest, TheBackgroundIsTheKeysPictureAtTheGardensLevel) {
  std::vector<GardenPlant> plants = DemoGardenPlants();
  XmlElement data = GardenDataDocument(plants);
  data.Add(XmlElement("background").Attr("id", 1).Attr("name", "one").Attr("tex", 400));
  data.Add(XmlElement("background").Attr("id", 4).Attr("name", "four").Attr("tex", 700));
  g_XmlGardenMgr.Clear();
  ASSERT_TRUE(test::InitFromXml(g_XmlGardenMgr, data));
  GardenInfo info;
  info.level = 3;
  info.background = 1;
  Feed(GardenDataMsg(0, "hero", info, {}, {}, {{101, 1}}));
  CSelfHelper::ExecuteFrameMsg();
  ASSERT_NE(Garden(), nullptr);
  EXPECT_EQ(Garden()->Background(), 403);
  info.background = 9;  // no such record
  Feed(GardenDataMsg(1, "hero", info, {}, {}, {{101, 1}}));
  EXPECT_EQ(Garden()->Background(), CGardenWnd::kDefaultBackground);
}

// While the garden guide runs step 4 (or step 10, once the plot notice marks
// it), the guide's arrow points at land 1's tile.
TEST_F(GardenWndTest, TheGardenGuideAimsAtTheFirstLandsTile) {
  for (int number : {4, 10}) {
    auto* step = new CNewBieGuideSeq;
    step->m_wStep = static_cast<WORD>(number);
    g_GardenGuide.AddStep(step);
  }
  CGardenWnd* garden = Show("hero", 2, {Land(1, 0, 0, 1), Land(2, 0, 0, 1)}, {});
  ASSERT_NE(garden, nullptr);
  CLandItem* tile = garden->Plot(1)->Tile();
  ASSERT_NE(tile, nullptr);
  for (int number : {4, 10}) {
    g_GardenGuide.GotoStep(number);
    ASSERT_TRUE(g_GardenGuide.m_nActive);
    if (number == 10) garden->Plot(1)->Msg(4463, 10, 0);
    SetGardenGuideArrowHidden(0);
    garden->Plot(1)->Draw();
    int x = 0, y = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetGardenGuideTipTarget(x, y, flags)) << number;
    EXPECT_EQ(x, tile->m_nScreenX + tile->m_nWidth / 2) << number;
  }
  g_GardenGuide.Clear();
  SetGardenGuideArrowHidden(0);
}

TEST_F(GardenWndTest, PlotNoticesReachOnlyTheirLand) {
  CGardenWnd* garden = Show("hero", 2, {Land(1, 0, 0, 0), Land(2, 0, 1, 1)}, {GardenCropBytes(101, 2, 600, "hero")});
  ASSERT_NE(garden, nullptr);
  auto notice = [](intptr_t value, WORD type, WORD a, WORD b) {
    GardenNotice n;
    n.value = value;
    n.wCode = 4463;
    n.wType = type;
    n.wA = a;
    n.wB = b;
    return n;
  };
  const std::string text = "浇水成功xyz";
  GardenNotice pop = notice(reinterpret_cast<intptr_t>(text.c_str()), 6, 2, 8);
  garden->Msg(AUTO_GARDEN, 16, reinterpret_cast<intptr_t>(&pop));
  EXPECT_TRUE(garden->Plot(1)->PopTexts().empty());
  CGardenLandItem* plot = garden->Plot(2);
  ASSERT_EQ(plot->PopQueue().Pops().size(), 1u);
  const tagPopInfo& balloon = plot->PopQueue().Pops().front();
  EXPECT_EQ(balloon.strText, "浇水成功");  // the notice's length
  EXPECT_EQ(balloon.nAnchorX, plot->m_nScreenX + 95);
  EXPECT_EQ(balloon.nAnchorY, plot->m_nScreenY + 120);
  EXPECT_EQ(std::vector<long long>({balloon.nFontSize, balloon.wPicture, balloon.dwTextColor, balloon.dwLife,
                                    balloon.nArrowKind, balloon.wBytesPerLine}),
            std::vector<long long>({1, 2641, 0xFFFF0000, 3000, 2, 34}));
  pop.wB = 4;
  garden->Msg(AUTO_GARDEN, 16, reinterpret_cast<intptr_t>(&pop));
  EXPECT_EQ(plot->PopTexts(), (std::vector<std::string>{"浇水"}));  // a new balloon replaces the old
  clock.Advance(3001);
  plot->OnDraw();
  EXPECT_TRUE(plot->PopTexts().empty());

  GardenNotice fly = notice(1, 9, 0, 3);
  garden->Msg(AUTO_GARDEN, 16, reinterpret_cast<intptr_t>(&fly));
  EXPECT_NE(garden->Plot(1)->ShifeiStart(), 0u);
  EXPECT_EQ(plot->ShifeiStart(), 0u);
  fly.value = 2;
  garden->Msg(AUTO_GARDEN, 16, reinterpret_cast<intptr_t>(&fly));
  EXPECT_NE(plot->ShifeiStart(), 0u);
  EXPECT_NE(garden->Plot(1)->ShifeiStart(), 0u) << "land 2's notice stopped land 1";
  garden->Plot(1)->Msg(4463, 9, 0);
  EXPECT_EQ(garden->Plot(1)->ShifeiStart(), 0u);

  // The tips window follows the tile, and keeps it over the opening, level-up
  // and fertiliser buttons only.
  CLandItem* tile = plot->Tile();
  tile->OnMouseEnter(0, 0);
  EXPECT_EQ(plot->Tips()->HoverLand(), tile);
  plot->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(tile));
  ASSERT_NE(plot->FuncButton(CGardenLandItem::FUNC_MANURE), nullptr);
  plot->FuncButton(CGardenLandItem::FUNC_MANURE)->OnMouseEnter(0, 0);
  EXPECT_EQ(plot->Tips()->HoverLand(), tile);
  plot->FuncButton(CGardenLandItem::FUNC_SUPER_MANURE)->OnMouseEnter(0, 0);
  EXPECT_EQ(plot->Tips()->HoverLand(), nullptr);
  tile->OnMouseEnter(0, 0);
  plot->FuncButton(CGardenLandItem::FUNC_MANURE)->OnMouseOut(0, 0, nullptr);
  EXPECT_EQ(plot->Tips()->HoverLand(), nullptr);
  m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);

  // A visited garden never starts the flight.
  garden = Show("rose", 2, {Land(1, 0, 0, 1)}, {});
  fly.value = 1;
  garden->Msg(AUTO_GARDEN, 16, reinterpret_cast<intptr_t>(&fly));
  EXPECT_EQ(garden->Plot(1)->ShifeiStart(), 0u);
}

TEST_F(GardenWndTest, TheOwnGardenLaysOutItsPlotsColumnAndOperations) {
  CGardenWnd* garden = Show("hero", 2, {Land(1, 0, 0, 0), Land(2, 0, 2, 1), Land(3, 0, 0, 0)}, {});
  ASSERT_NE(garden, nullptr);
  EXPECT_EQ(garden->m_nWidth, CGardenWnd::kWidth);
  for (int land = 1; land <= 15; ++land) {
    const POINT at = CGardenLandItem::Placement(land);
    ASSERT_NE(garden->Plot(land), nullptr);
    EXPECT_EQ(garden->Plot(land)->m_nX, at.x);
    EXPECT_EQ(garden->Plot(land)->m_nY, at.y);
  }
  EXPECT_EQ(garden->Plot(2)->Stage(), 3);
  EXPECT_TRUE(garden->Plot(1)->Tile()->IsOpenable());
  EXPECT_FALSE(garden->Plot(3)->Tile()->IsOpenable());  // land 3 needs level 3
  // The column from the right: 设置 first, 返回花园 hidden.
  EXPECT_EQ(garden->Button(819)->m_nX, CGardenWnd::kWidth - 78);
  EXPECT_EQ(garden->Button(845)->m_nX, CGardenWnd::kWidth - 78 - 6 * 43);
  EXPECT_FALSE(garden->Button(820)->IsShow());
  EXPECT_TRUE(garden->Button(815)->IsEnable());
  EXPECT_TRUE(garden->Button(810)->IsEnable());
  EXPECT_EQ(garden->Button(805)->m_nX, 105);
  EXPECT_EQ(garden->Button(813)->m_nX, 105 + 8 * 65);
  EXPECT_EQ(garden->Button(813)->m_nY, CGardenWnd::kHeight - 68);
  EXPECT_EQ(garden->Background(), CGardenWnd::kDefaultBackground);
  // A click on the openable tile offers "开启土地"; again, it is gone.
  garden->Plot(1)->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->Plot(1)->Tile()));
  EXPECT_EQ(garden->Plot(1)->ShownFuncs(), (std::vector<int>{CGardenLandItem::FUNC_OPEN}));
  garden->Plot(2)->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->Plot(2)->Tile()));
  EXPECT_TRUE(garden->Plot(1)->ShownFuncs().empty());
  garden->Plot(1)->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->Plot(1)->Tile()));
  garden->Plot(1)->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->Plot(1)->Tile()));
  EXPECT_TRUE(garden->Plot(1)->ShownFuncs().empty());
  // The opening asks first; its OK sends 34 with the land.
  garden->Plot(1)->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->Plot(1)->Tile()));
  ASSERT_EQ(garden->Plot(1)->ShownFuncs().size(), 1u);
  TakeSent();
  garden->Msg(AUTO_GARDEN, 24, 1);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(34, 0, 1)}));
}

TEST_F(GardenWndTest, AVisitedGardenShowsBackAndNoSettingsAndNoPlotButtons) {
  CGardenWnd* garden = Show("rose", 3, {LandCounted(4, 1, 1, 9, 9)}, {}, 0x8);
  ASSERT_NE(garden, nullptr);
  EXPECT_TRUE(garden->Button(820)->IsShow());
  EXPECT_EQ(garden->Button(820)->m_nX, CGardenWnd::kWidth - 78);
  EXPECT_FALSE(garden->Button(819)->IsShow());
  EXPECT_TRUE(garden->Button(815)->IsShow());
  EXPECT_FALSE(garden->Button(815)->IsEnable());
  EXPECT_FALSE(garden->Button(810)->IsEnable());
  EXPECT_FALSE(garden->Button(813)->IsEnable());
  garden->Plot(4)->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->Plot(4)->Tile()));
  EXPECT_TRUE(garden->Plot(4)->ShownFuncs().empty());
  // Land 4 waits for sowing and the owner accepts notices.
  EXPECT_TRUE(garden->NotifyButton()->IsShow());
  // "返回花园" asks for the own garden without a body.
  TakeSent();
  garden->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->Button(820)));
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(4)}));
}

TEST_F(GardenWndTest, PickHintsAndTheOwnerNotice) {
  // 101 grows 8 hours with a guard of 80 minutes, 102 5 hours with 50.
  const DWORD ripe = 8 * 3600;
  const struct {
    uint16_t flags;
    uint32_t seconds;
    bool pickedByMe;
    bool hint;
    const char* what;
  } rows[] = {{1, ripe + 80 * 60 + 1, false, true, "guard passed"},
              {1, ripe + 60, false, false, "guard not passed"},
              {1, ripe + 90 * 60, true, false, "picked"},
              {1 | kNoHint, ripe + 90 * 60, false, false, "bit 4"},
              {1, 3 * 3600, false, false, "not ripe"}};
  for (const auto& row : rows) {
    std::string crop = GardenCropBytes(101, 1, row.seconds, "rose");
    if (row.pickedByMe) crop[27] = 1;
    CGardenWnd* garden = Show("rose", 3, {Land(1, 0, 1, row.flags)}, {crop}, 0x8);
    ASSERT_NE(garden, nullptr);
    EXPECT_EQ(garden->Plot(1)->ShowsStealHint(), row.hint) << row.what;
    EXPECT_EQ(garden->NotifyButton()->IsShow(), !(row.flags & kNoHint) && row.seconds >= ripe) << row.what;
    m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  }
  // A plant without a guard time (103 grows 12 hours: guard 120) and no
  // notices when the owner does not take them.
  CGardenWnd* garden = Show("rose", 3, {Land(1, 0, 1, 1 | kWeeds | kBugs)}, {GardenCropBytes(103, 1, 13 * 3600, "rose")});
  EXPECT_FALSE(garden->Plot(1)->ShowsStealHint());
  EXPECT_TRUE(garden->Plot(1)->IsRipeForOwner());
  EXPECT_FALSE(garden->NotifyButton()->IsShow());
}

TEST_F(GardenWndTest, OneFunctionWindowAtATime) {
  CGardenWnd* garden = Show("hero", 2, {}, {});
  ASSERT_NE(garden, nullptr);
  garden->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->Button(814)));
  ASSERT_NE(garden->SlotWnd(CGardenWnd::SLOT_RANK), nullptr);
  EXPECT_STREQ(garden->SlotWnd(CGardenWnd::SLOT_RANK)->GetDTIName(), "CGardenRank");
  garden->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->Button(815)));
  EXPECT_EQ(garden->SlotWnd(CGardenWnd::SLOT_RANK), nullptr);
  ASSERT_NE(garden->SlotWnd(CGardenWnd::SLOT_FRUIT), nullptr);
  EXPECT_EQ(garden->CurrentSlot(), CGardenWnd::SLOT_FRUIT);
  garden->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->Button(815)));
  EXPECT_EQ(garden->SlotWnd(CGardenWnd::SLOT_FRUIT), nullptr);
  EXPECT_EQ(garden->CurrentSlot(), -1);
  // The weather report toggles beside the current function window.
  garden->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->Button(816)));
  garden->Msg(AUTO_GARDEN, 23, 0);
  EXPECT_NE(garden->SlotWnd(CGardenWnd::SLOT_WEATHER), nullptr);
  EXPECT_NE(garden->SlotWnd(CGardenWnd::SLOT_SHOP), nullptr);
  garden->Msg(AUTO_GARDEN, 23, 0);
  EXPECT_EQ(garden->SlotWnd(CGardenWnd::SLOT_WEATHER), nullptr);
  // A function window's own 513 closes it; the windows that are still
  // stand-ins report their close button so.
  garden->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->SlotWnd(CGardenWnd::SLOT_SHOP)));
  EXPECT_EQ(garden->SlotWnd(CGardenWnd::SLOT_SHOP), nullptr);
  for (int button : {805, 814, 812}) {
    garden->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->Button(button)));
    ASSERT_GE(garden->CurrentSlot(), 0) << button;
    garden->SlotWnd(garden->CurrentSlot())->OnClickCloseButton();
    EXPECT_EQ(garden->CurrentSlot(), -1) << button;
  }
  // Tools: 犁地 1, 收获 6, 查看 0.
  garden->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->Button(807)));
  EXPECT_EQ(garden->ToolMode(), 1);
  garden->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->Button(810)));
  EXPECT_EQ(garden->ToolMode(), 6);
  garden->Msg(AUTO_GARDEN, 15, 0);
  EXPECT_EQ(garden->ToolMode(), 0);
}

TEST_F(GardenWndTest, TheGardenRequestRepeatsEveryTenSecondsWithoutAPendingVisit) {
  CGardenWnd* garden = Show("rose", 2, {}, {});
  ASSERT_NE(garden, nullptr);
  TakeSent();
  clock.Advance(CGardenWnd::kRequestInterval);
  garden->OnDraw();
  EXPECT_TRUE(TakeSent().empty());
  clock.Advance(1);
  garden->OnDraw();
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(4, 0, 1, 0, "rose")}));
  garden->OnDraw();
  EXPECT_TRUE(TakeSent().empty());
  // A pending visit holds the request until the visited garden arrives.
  garden->Msg(AUTO_GARDEN, 13, 0);
  clock.Advance(CGardenWnd::kRequestInterval + 1);
  garden->OnDraw();
  EXPECT_TRUE(TakeSent().empty());
  g_AutoTip.RemoveAllTips();
  garden->Msg(AUTO_GARDEN, 14, 0);
  EXPECT_FALSE(garden->VisitPending());
  EXPECT_EQ(g_AutoTip.TipCount(), 1);
  garden->OnDraw();
  EXPECT_EQ(TakeSent().size(), 1u);
  // Without a pending visit, 14 shows nothing.
  garden->Msg(AUTO_GARDEN, 14, 0);
  EXPECT_EQ(g_AutoTip.TipCount(), 1);
  g_AutoTip.RemoveAllTips();
}

TEST_F(GardenWndTest, AtLevelSixTheLevelUpButtonHidesAndTheLevelZoneSaysSo) {
  CGardenWnd* garden = Show("hero", 6, {}, {});
  ASSERT_NE(garden, nullptr);
  garden->OnDraw();
  EXPECT_FALSE(garden->LevelUpButton()->IsShow());
  auto lines = garden->HeaderTipLines(300, 10);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, "花园已达最高等级");
  EXPECT_EQ(lines[0].second, 0xFFFF0000u);
  m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  garden = Show("hero", 3, {}, {});
  garden->OnDraw();
  EXPECT_TRUE(garden->LevelUpButton()->IsShow());
  // Below the top: the level, what the next one needs from record 3 (red
  // while it is not met), the land limit below level 5, and the land rule.
  lines = garden->HeaderTipLines(300, 10);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].first, "当前花园等级：3级");
  EXPECT_EQ(lines[1].first, "提升到下一等级需要300点爱心值");
  EXPECT_EQ(lines[1].second, garden->IsLoveEnough() ? 0xFFFFFFFFu : 0xFFFF0000u);
  EXPECT_EQ(lines[2].first, "提升到下一等级需要0块土地，并且需要0块0级土地");
  EXPECT_EQ(lines[2].second, 0xFFFFFFFFu) << "no land is needed";
  EXPECT_EQ(lines[3].first, "升级后可获得土地数上限3块");
  EXPECT_EQ(lines[4].first, "花园等级提升后，土地才可能提升到对应等级");
  // The love zone shows the data file's love tip.
  lines = garden->HeaderTipLines(300, 30);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, "爱心越多，花园越旺");
  EXPECT_EQ(garden->HeaderTipLines(100, 10).size(), 4u);
  EXPECT_EQ(garden->HeaderTipLines(100, 30).front().first, "当前财富：5,000");
  EXPECT_TRUE(garden->HeaderTipLines(600, 300).empty());
}

}  // namespace garden_wnd_test

namespace garden_wnd_test {

class GardenStoresTest : public GardenWndTest {
 protected:
  void SetUp() override {
    GardenWndTest::SetUp();
    garden = Show("hero", 3, {}, {});
    ASSERT_NE(garden, nullptr);
    TakeSent();
  }
  static std::string Seeds(int n) {
    std::vector<std::string> records;
    for (int i = 0; i < n; ++i) records.push_back(GardenLe16(static_cast<uint16_t>(101 + i)) + GardenLe16(1));
    return GardenCountedMsg(505, 4, records);
  }
  static std::string Fruits(int n) {
    std::vector<std::string> records;
    for (int i = 0; i < n; ++i) records.push_back(GardenItemBytes(static_cast<uint16_t>(101 + i % 3), i + 1, 5));
    return GardenCountedMsg(506, 10, records);
  }
  // The demo plants and a Christmas tree (plant 301, type 2), whose seed the
  // seed store holds.
  bool HoldATreeSeed() {
    std::vector<GardenPlant> plants = DemoGardenPlants();
    plants.push_back({301, 400, "tree", 2, 1, 8});
    g_XmlGardenMgr.Clear();
    if (!test::InitFromXml(g_XmlGardenMgr, GardenDataDocument(plants))) return false;
    Feed(GardenCountedMsg(505, 4, {GardenLe16(301) + GardenLe16(1)}));
    return true;
  }
  CGardenWnd* garden = nullptr;
};

TEST_F(GardenStoresTest, SevenSeedsScrollByFivesAndAShrinkingListStepsBack) {
  garden->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->Button(808)));
  auto* strip = dynamic_cast<CGardenSeedWnd*>(garden->SlotWnd(CGardenWnd::SLOT_SEED));
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(16)}));
  EXPECT_EQ(strip->m_nY, 465);
  Feed(Seeds(7));  // the model tells the open strip (4454/6)
  auto cells = [&] {
    std::vector<WORD> ids;
    for (int i = 0; i < CGardenSeedWnd::kCells; ++i) ids.push_back(strip->Cell(i)->IsShow() ? strip->Cell(i)->PlantId() : 0);
    return ids;
  };
  // The model keeps the store in descending ids; seeds outside the data
  // file hide their cells.
  EXPECT_EQ(cells(), (std::vector<WORD>{0, 0, 0, 0, 103}));
  EXPECT_FALSE(strip->Cell(0)->IsEnable());
  EXPECT_EQ(strip->Cell(0)->PlantId(), 107);
  EXPECT_TRUE(strip->Cell(4)->IsEnable());
  strip->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(strip->m_pRight));
  EXPECT_EQ(strip->Offset(), 5);
  EXPECT_EQ(cells(), (std::vector<WORD>{102, 101, 0, 0, 0}));
  strip->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(strip->m_pRight));
  EXPECT_EQ(strip->Offset(), 5);
  // Seeds sown: two left, the next update steps the offset back by five.
  Feed(Seeds(2));
  EXPECT_EQ(strip->Offset(), 0);
  EXPECT_EQ(cells(), (std::vector<WORD>{102, 101, 0, 0, 0}));
  // A plant of the data file that the own garden's plant list lacks.
  Feed(GardenCountedMsg(505, 4, {GardenLe16(201) + GardenLe16(1), GardenLe16(101) + GardenLe16(1)}));
  EXPECT_EQ(cells(), (std::vector<WORD>{0, 101, 0, 0, 0}));
  EXPECT_FALSE(strip->Cell(0)->IsEnable());
  EXPECT_TRUE(strip->Cell(1)->IsEnable());
  // A seed cell's click asks the garden window for the estimate (deferred).
  CSelfHelper::FrameMsgs().clear();
  strip->Cell(1)->OnClick(0);
  ASSERT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
  EXPECT_EQ(CSelfHelper::FrameMsgs().front().nType, 22);
  EXPECT_EQ(CSelfHelper::FrameMsgs().front().nData, 101);
  CSelfHelper::FrameMsgs().clear();
  // Hovering a seed asks for its details through the tip cell.
  TakeSent();
  strip->OnMouseEnterChild(strip->Cell(1));
  EXPECT_TRUE(strip->TipCell()->IsShow());
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(30, 0, 101)}));
  strip->OnMouseLeaveChild(strip->Cell(1), nullptr);
  EXPECT_FALSE(strip->TipCell()->IsShow());
}

// An event's tree hint moves from "播种" to the seed strip, which points at
// the tree seed until the seed's yield estimate opens; the estimate chooses
// the seed for sowing or closes.
TEST_F(GardenStoresTest, TheTreeHintMovesToTheSeedStripUntilTheEstimateOpens) {
  ASSERT_TRUE(HoldATreeSeed());
  g_GardenGuide.Clear();  // the hint moves only outside the garden's newcomer guide
  g_bChristmasTreeHint = true;
  garden->OnMouseEnterChild(garden->Button(808));
  auto* strip = dynamic_cast<CGardenSeedWnd*>(garden->SlotWnd(CGardenWnd::SLOT_SEED));
  ASSERT_NE(strip, nullptr);
  EXPECT_FALSE(g_bChristmasTreeHint);
  EXPECT_TRUE(g_bSeedChristmasTreeHint);
  EXPECT_EQ(strip->Cell(0)->PlantId(), 301);
  test::DrawLog().clear();
  strip->OnDrawTop();
  EXPECT_NE(test::JoinDrawLog().find("tree"), std::string::npos) << test::JoinDrawLog();

  garden->Msg(AUTO_GARDEN, 22, 301);
  auto* estimate = dynamic_cast<CGardenProductEstimate*>(garden->SlotWnd(CGardenWnd::SLOT_ESTIMATE));
  ASSERT_NE(estimate, nullptr);
  EXPECT_EQ(estimate->SeedId(), 301);
  EXPECT_FALSE(g_bSeedChristmasTreeHint);
  test::DrawLog().clear();
  strip->OnDrawTop();
  EXPECT_EQ(test::JoinDrawLog().find("tree"), std::string::npos);
  // Sow closes the window on the next frame and then chooses the seed.
  CSelfHelper::FrameMsgs().clear();
  estimate->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(estimate->m_pSow));
  CSelfHelper::ExecuteFrameMsg();
  EXPECT_EQ(garden->SlotWnd(CGardenWnd::SLOT_ESTIMATE), nullptr);
  EXPECT_EQ(garden->ToolMode(), CGardenWnd::TOOL_SOW);
  EXPECT_EQ(garden->Seed(), 301);
  garden->Msg(AUTO_GARDEN, 22, 301);
  estimate = dynamic_cast<CGardenProductEstimate*>(garden->SlotWnd(CGardenWnd::SLOT_ESTIMATE));
  ASSERT_NE(estimate, nullptr);
  estimate->OnClickCloseButton();
  CSelfHelper::ExecuteFrameMsg();
  EXPECT_EQ(garden->SlotWnd(CGardenWnd::SLOT_ESTIMATE), nullptr);
}

// The window's top layer is drawn with each frame: the tree hint's arrow tip
// at (330, 540) while the garden guide does not run.
TEST_F(GardenStoresTest, TheTreeHintIsDrawnWithTheFrame) {
  g_GardenGuide.Clear();
  g_bChristmasTreeHint = true;
  std::string log = DrawFrame();
  EXPECT_NE(log.find("text(赶快来种圣诞树吧！)"), std::string::npos) << log;
  g_bChristmasTreeHint = false;
  log = DrawFrame();
  EXPECT_EQ(log.find("赶快来种"), std::string::npos) << log;
}

// The arrow drawer takes screen points: with the garden away from the
// screen's corner (centred at 1024 × 768), both tree hints still point at
// their window's own place, (330, 540) of the garden and (66, 15) of the
// seed strip.
TEST_F(GardenStoresTest, TreeHintsPointFromTheirWindowsPlaceOnTheScreen) {
  ASSERT_TRUE(HoldATreeSeed());
  g_GardenGuide.Clear();
  garden->Move(112, 84);
  const auto arrowAt = [this](CControl* wnd, int x) {
    wnd->OnDrawTop();  // asks for the arrow's pictures
    LoadQueuedTextures();
    test::DrawLog().clear();
    wnd->OnDrawTop();
    const std::string log = test::JoinDrawLog();
    const std::string at = ")@" + std::to_string(x) + ",";
    return log.find("tex(3:4469" + at) != std::string::npos || log.find("tex(3:4470" + at) != std::string::npos;
  };
  g_bChristmasTreeHint = true;
  EXPECT_TRUE(arrowAt(garden, garden->m_nScreenX + 330)) << test::JoinDrawLog();
  garden->OnMouseEnterChild(garden->Button(808));  // the hint moves to the seed strip
  auto* strip = dynamic_cast<CGardenSeedWnd*>(garden->SlotWnd(CGardenWnd::SLOT_SEED));
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(g_bSeedChristmasTreeHint);
  EXPECT_TRUE(arrowAt(strip, strip->m_nScreenX + 66)) << test::JoinDrawLog();
  g_bSeedChristmasTreeHint = false;
}

TEST_F(GardenStoresTest, ThirteenFruitsMakeThreePagesAndARefreshKeepsAnExistingPage) {
  garden->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->Button(815)));
  auto* store = dynamic_cast<CGardenFruitWnd*>(garden->SlotWnd(CGardenWnd::SLOT_FRUIT));
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(17)}));
  EXPECT_EQ(store->PageCount(), 0);
  Feed(Fruits(13));
  EXPECT_EQ(store->PageCount(), 3);
  store->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(store->m_pNext));
  store->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(store->m_pNext));
  store->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(store->m_pNext));
  EXPECT_EQ(store->Page(), 2);
  int shown = 0;
  for (int j = 0; j < CGardenFruitWnd::kCells; ++j) shown += store->Cell(j)->IsShow();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(store->Cell(0)->Fruit().nValue1, 13);
  // Fewer fruits: the page that is gone becomes the last one.
  Feed(Fruits(8));
  EXPECT_EQ(store->Page(), 1);
  EXPECT_EQ(store->Cell(1)->Fruit().nValue1, 8);
  // A fruit's sale button opens the exchange window on its sale page.
  store->Cell(1)->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(store->Cell(1)->m_pSale));
  auto* exchange = dynamic_cast<CGardenExchangeWnd*>(m_pRoot->FindAutoWnd(AUTO_GARDEN_EXCHANGE));
  ASSERT_NE(exchange, nullptr);
  EXPECT_EQ(exchange->m_wItemId, store->Cell(1)->Fruit().wId);
  EXPECT_EQ(exchange->m_nMax, 8);  // the sale page sells what the store holds
  ASSERT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
  EXPECT_EQ(CSelfHelper::FrameMsgs().front().nCode, static_cast<UINT>(AUTO_GARDEN_EXCHANGE));
  EXPECT_EQ(CSelfHelper::FrameMsgs().front().nType, CGardenExchangeWnd::TYPE_FOCUS);
  CSelfHelper::FrameMsgs().clear();
  m_pRoot->Msg(AUTO_GARDEN_EXCHANGE, AUTO_TYPE_CLOSE, 0);
  EXPECT_NE(DrawFrame().find("text(2 / 2)"), std::string::npos);
  Feed(GardenMsg(506));
  EXPECT_EQ(store->PageCount(), 0);
  EXPECT_NE(DrawFrame().find("text(0 / 0)"), std::string::npos);
  // Its close button: the garden window closes it.
  store->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(store->m_pCloseButton));
  EXPECT_EQ(garden->SlotWnd(CGardenWnd::SLOT_FRUIT), nullptr);
}

}  // namespace garden_wnd_test

namespace garden_wnd_test {

// The tools on a garden: each row a garden, a tool, a clicked land and what
// goes out or shows over the land.
class GardenToolsTest : public GardenWndTest {
 protected:
  CGardenWnd* Tool(CGardenWnd* garden, int mode) {
    garden->SelectOper(mode);
    TakeSent();
    return garden;
  }
  std::string Body(const std::string& owner) { return owner; }
};

TEST_F(GardenToolsTest, CareToolsSendOneRequestPerLandThatNeedsIt) {
  CGardenWnd* garden = Show("hero", 3, {Land(1, 0, 3, 1), Land(2, 0, 3, 1 | kWeeds), Land(3, 0, 3, 2)}, {});
  ASSERT_NE(garden, nullptr);
  Tool(garden, CGardenWnd::TOOL_WATER)->Msg(AUTO_GARDEN, 8, 1);
  EXPECT_TRUE(TakeSent().empty());  // all watered
  Tool(garden, CGardenWnd::TOOL_BUGS)->Msg(AUTO_GARDEN, 8, 1);
  EXPECT_TRUE(TakeSent().empty());
  Tool(garden, CGardenWnd::TOOL_WEED)->Msg(AUTO_GARDEN, 8, 3);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(8, 0, 2)}));
  m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  // A friend's garden: one water request per dry land, with the owner's name.
  garden = Show("rose", 3, {Land(1, 0, 0, 1), Land(2, 0, 3, 1), Land(4, 0, 2, 2), Land(5, 0, 0, 0)}, {});
  Tool(garden, CGardenWnd::TOOL_WATER)->Msg(AUTO_GARDEN, 8, 2);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(7, 0, 1, 0, "rose"), GardenMsg(7, 0, 4, 0, "rose"),
                                              GardenMsg(7, 0, 5, 0, "rose")}));
  // An undeveloped land refuses every tool but the pick.
  Tool(garden, CGardenWnd::TOOL_WATER)->Msg(AUTO_GARDEN, 8, 5);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(garden->Plot(5)->PopTexts(), (std::vector<std::string>{"该土地尚未开发"}));
  garden->Msg(AUTO_GARDEN, 8, 9);  // no land record
  EXPECT_EQ(garden->Plot(9)->PopTexts(), (std::vector<std::string>{"该土地尚未开发"}));
}

TEST_F(GardenToolsTest, PloughSowAndHarvestInTheOwnGarden) {
  const uint32_t ripe = 9 * 3600;
  CGardenWnd* garden =
      Show("hero", 3,
           {Land(1, 0, 0, 1), Land(2, 0, 0, 2), Land(3, 0, 0, 1), Land(4, 0, 0, 1 | kLevelingUp), Land(12, 0, 0, 1)},
           {GardenCropBytes(101, 1, ripe, "hero"), GardenCropBytes(101, 2, ripe, "hero")});
  ASSERT_NE(garden, nullptr);
  // Plough: kind 2 sends 5; kind 1 without a crop nothing; with a crop it asks.
  Tool(garden, CGardenWnd::TOOL_PLOW)->Msg(AUTO_GARDEN, 8, 2);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(5, 0, 2)}));
  garden->Msg(AUTO_GARDEN, 8, 3);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_TRUE(Alerts().empty());
  garden->Msg(AUTO_GARDEN, 8, 1);
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "您这么做，会把这块地上的作物铲除！真的要这么做吗？");
  EXPECT_NE(box.dwFlags & MSGBOX_CANCEL, 0u) << "the crop's owner may decline";
  EXPECT_EQ(std::vector<intptr_t>({box.nOkCode, box.nOkType, box.nOkData, box.nOkStyle, box.nCancelStyle}),
            std::vector<intptr_t>({AUTO_GARDEN, 12, 1, 4, 5}));
  EXPECT_TRUE(Alerts().empty());
  garden->Msg(AUTO_GARDEN, 12, 1);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(5, 0, 1)}));
  // Sow: a seed the store does not hold is not chosen.
  garden->Msg(AUTO_GARDEN, 10, 102);
  EXPECT_EQ(garden->ToolMode(), CGardenWnd::TOOL_PLOW);
  Feed(GardenCountedMsg(505, 4, {GardenLe16(102) + GardenLe16(3)}));
  garden->Msg(AUTO_GARDEN, 10, 102);
  EXPECT_EQ(garden->ToolMode(), CGardenWnd::TOOL_SOW);
  TakeSent();
  const struct {
    int land;
    const char* refusal;
  } sow[] = {{1, "这里已经有作物了，请收获后再播种"}, {2, "这里已经有作物了，请收获后再播种"},
             {4, "土地升级中，升级完成后才可种植"}, {12, "爱心地只能让好友种植，收获后一人一半"}};
  for (const auto& row : sow) {
    garden->Msg(AUTO_GARDEN, 8, row.land);
    EXPECT_EQ(garden->Plot(row.land)->PopTexts().back(), row.refusal) << row.land;
  }
  EXPECT_TRUE(TakeSent().empty());
  garden->Msg(AUTO_GARDEN, 8, 3);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(6, 0, 3, 102)}));
  // Harvest: land 2 waits for ploughing, so only land 1 is reaped.
  garden->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->Button(810)));
  garden->Msg(AUTO_GARDEN, 8, 3);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(13, 0, 1, 0, "hero")}));
}

TEST_F(GardenToolsTest, PickingAsksForTheCardOnlyOnOrdinaryLands) {
  const uint32_t ripe = 9 * 3600;
  CGardenWnd* garden = Show("rose", 3, {Land(1, 0, 0, 1), Land(2, 0, 0, 1), Land(3, 0, 0, 1), Land(11, 0, 0, 1), Land(12, 0, 0, 1), Land(13, 0, 0, 1)},
                            {GardenCropBytes(101, 1, ripe, "rose"), GardenCropBytes(101, 2, 600, "rose"),
                             GardenCropBytes(101, 11, ripe, "hero"), GardenCropBytes(101, 12, ripe, "rose")});
  ASSERT_NE(garden, nullptr);
  Tool(garden, CGardenWnd::TOOL_STEAL)->Msg(AUTO_GARDEN, 8, 2);
  EXPECT_EQ(garden->Plot(2)->PopTexts(), (std::vector<std::string>{"作物尚未成熟"}));
  garden->Msg(AUTO_GARDEN, 8, 3);
  EXPECT_EQ(garden->Plot(3)->PopTexts(), (std::vector<std::string>{"这块地上没有东西可采摘"}));
  garden->Msg(AUTO_GARDEN, 8, 13);
  EXPECT_EQ(garden->Plot(13)->PopTexts(), (std::vector<std::string>{"这块地上没有东西可收获"}));
  // Land 1 asks; its cancel picks without a card.
  garden->Msg(AUTO_GARDEN, 8, 1);
  EXPECT_EQ(Alerts().size(), 1u);
  EXPECT_TRUE(TakeSent().empty());
  garden->Msg(AUTO_GARDEN, 31, 1);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(13, 0, 1, 0, "rose")}));
  // Its OK without a card in the bag tells of the card instead.
  garden->Msg(AUTO_GARDEN, 30, 1);
  EXPECT_TRUE(TakeSent().empty());
  // A love land never asks: the own crop goes without a card; a friend's crop
  // wants the card the settings use, which the bag lacks.
  Alerts();
  garden->Msg(AUTO_GARDEN, 8, 11);
  EXPECT_TRUE(Alerts().empty());
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(13, 0, 11, 0, "rose")}));
  garden->Msg(AUTO_GARDEN, 8, 12);
  EXPECT_TRUE(Alerts().empty());
  EXPECT_TRUE(TakeSent().empty());
}

// The settings' picking-card switches apply at once: turned off while the
// garden is open, the next pick asks nothing and uses no card.
TEST_F(GardenToolsTest, TheSettingsPickingCardSwitchesApplyWhileTheGardenIsOpen) {
  SetConfigExString("OpenStealCardTip", "Yes");
  SetConfigExString("AutoUseStealCard", "Yes");
  CGardenWnd* garden = Show("hero", 3, {}, {});
  ASSERT_NE(garden, nullptr);
  garden->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->Button(819)));
  auto* set = dynamic_cast<CGardenSetWnd*>(garden->SlotWnd(CGardenWnd::SLOT_SET));
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->TipSwitch()->m_nState, 1);
  set->TipSwitch()->SetState(0);
  set->AutoUseSwitch()->SetState(0);
  set->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(set->OkButton()));
  const uint32_t ripe = 9 * 3600;
  garden = Show("rose", 3, {Land(1, 0, 0, 1)}, {GardenCropBytes(101, 1, ripe, "rose")});
  Alerts();
  Tool(garden, CGardenWnd::TOOL_STEAL)->Msg(AUTO_GARDEN, 8, 1);
  EXPECT_TRUE(Alerts().empty());
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(13, 0, 1, 0, "rose")}));
  // Turned on again: the next pick asks.
  Show("hero", 3, {}, {});
  garden->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->Button(819)));
  set = dynamic_cast<CGardenSetWnd*>(garden->SlotWnd(CGardenWnd::SLOT_SET));
  ASSERT_NE(set, nullptr);
  set->TipSwitch()->SetState(1);
  set->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(set->OkButton()));
  Show("rose", 3, {Land(1, 0, 0, 1)}, {GardenCropBytes(101, 1, ripe, "rose")});
  Tool(garden, CGardenWnd::TOOL_STEAL)->Msg(AUTO_GARDEN, 8, 1);
  EXPECT_EQ(Alerts().size(), 1u);
  EXPECT_TRUE(TakeSent().empty());
}

// Garden data without level records: a garden at level 0 has no record to
// level up by, and its window draws.
TEST_F(GardenToolsTest, WithoutLevelRecordsALevelZeroGardenCannotLevelUp) {
  g_XmlGardenMgr.Clear();
  ASSERT_TRUE(g_XmlGardenMgr.GetLevelDetails().empty());
  CGardenWnd* garden = Show("hero", 0, {Land(1, 0, 0, 1)}, {});
  ASSERT_NE(garden, nullptr);
  EXPECT_FALSE(garden->IsLoveEnough());
  EXPECT_FALSE(garden->CanGardenLvlup());
  garden->Draw();
}

// The love need is read from record k - 1 with k limited to the records, so
// a top garden taking the next level's needs compares with the last record;
// the land needs want that many records.
TEST_F(GardenToolsTest, TheLoveNeedIsReadFromTheLastRecordPastTheTop) {
  GardenInfo info;
  info.level = 6;
  info.love = 600;  // the sixth record's need
  std::string msg = GardenDataMsg(0, "hero", info, {Land(1, 5, 0, 1)}, {}, {});
  msg[msg.find(GardenInfoBytes(info)) + 23] = 0x4;  // take the next level's needs
  Feed(msg);
  CSelfHelper::ExecuteFrameMsg();
  CGardenWnd* garden = Garden();
  ASSERT_NE(garden, nullptr);
  EXPECT_TRUE(garden->IsLoveEnough());
  EXPECT_FALSE(garden->IsLandNeed());
  EXPECT_FALSE(garden->CanGardenLvlup());
}

// The land functions' requests carry the land in the first parameter.
TEST_F(GardenToolsTest, LandFunctionRequestsCarryTheLand) {
  CGardenWnd* garden = Show("hero", 3, {Land(4, 0, 0, 1)}, {});
  ASSERT_NE(garden, nullptr);
  TakeSent();
  const struct {
    intptr_t type;
    uint16_t sub;
  } rows[] = {{24, 34}, {25, 35}, {26, 23}, {44, 47}};
  for (const auto& row : rows) {
    garden->Msg(AUTO_GARDEN, row.type, 4);
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(row.sub, 0, 4)})) << row.type;
  }
}

// The yield estimate (4453/22) and the hive (4453/42, after the cell list)
// are function windows: each closes the function window that was open, and a
// function button clicked while one of them is open closes it.
TEST_F(GardenToolsTest, TheEstimateAndTheHiveTakeTheFunctionSlot) {
  for (int style : {814, 815}) {  // buttons with faces, so that they take clicks
    for (int face = 0; face < 3; ++face) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(style, face))] = {30, 20};
  }
  CGardenWnd* garden = Show("hero", 3, {}, {});
  ASSERT_NE(garden, nullptr);
  const auto click = [this](const CControl* button) {
    Click(button->m_nScreenX + button->m_nWidth / 2, button->m_nScreenY + button->m_nHeight / 2);
  };
  const auto open = [garden] {
    std::vector<int> slots;
    for (int slot = 0; slot < CGardenWnd::SLOT_COUNT; ++slot) {
      if (garden->SlotWnd(slot)) slots.push_back(slot);
    }
    return slots;
  };
  click(garden->Button(815));
  ASSERT_EQ(open(), std::vector<int>{CGardenWnd::SLOT_FRUIT});
  m_pRoot->Msg(AUTO_GARDEN, 22, 101);  // a seed cell's deferred code
  EXPECT_EQ(open(), std::vector<int>{CGardenWnd::SLOT_ESTIMATE});
  click(garden->Button(814));
  EXPECT_EQ(open(), std::vector<int>{CGardenWnd::SLOT_RANK});
  Feed(GardenCellMsg(534, {GardenHoneyBytes(1, 1)}));
  EXPECT_EQ(open(), std::vector<int>{CGardenWnd::SLOT_CELL});
  click(garden->Button(815));
  EXPECT_EQ(open(), std::vector<int>{CGardenWnd::SLOT_FRUIT});
}

// "花园蜂巢" asks for the fruit store and the honey cells (the owner's name
// when visiting); the cells' answer opens the window, and the button closes it.
TEST_F(GardenToolsTest, TheHoneyCellButtonAsksAndTheAnswerOpensTheWindow) {
  CGardenWnd* garden = Show("rose", 3, {}, {});
  ASSERT_NE(garden, nullptr);
  TakeSent();
  garden->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->CellButton()));
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(17), GardenMsg(43, 0, 0, 0, "rose")}));
  EXPECT_EQ(garden->SlotWnd(CGardenWnd::SLOT_CELL), nullptr);
  Feed(GardenCellMsg(534, {GardenHoneyBytes(1, 1)}));
  ASSERT_NE(garden->SlotWnd(CGardenWnd::SLOT_CELL), nullptr);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(17)}));  // the hive asks for the fruit store
  garden->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->CellButton()));
  EXPECT_EQ(garden->SlotWnd(CGardenWnd::SLOT_CELL), nullptr);
  EXPECT_TRUE(TakeSent().empty());
  m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  garden = Show("hero", 3, {}, {});
  TakeSent();
  garden->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->CellButton()));
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(17), GardenMsg(43)}));
}

TEST_F(GardenToolsTest, TheLevelUpAtLevelFiveUsesRecordFourAndTheNotifyNeedsAPlainName) {
  CGardenWnd* garden = Show("hero", 5, {Land(1, 4, 0, 1), Land(2, 4, 0, 1)}, {});
  ASSERT_NE(garden, nullptr);
  garden->LevelUpButton()->m_bBlink = 0;
  garden->OnGardenLevelUp();
  EXPECT_EQ(Alerts(), (std::vector<std::string>{"目前未满足升级条件！"}));
  garden->LevelUpButton()->m_bBlink = 1;
  garden->OnGardenLevelUp();
  // Record 4 of the test data: love 500, 5 hours.
  EXPECT_EQ(Alerts(), (std::vector<std::string>{"升级花园需要扣除500点爱心值\n升级花园需要等待时间18000分钟"}));
  EXPECT_FALSE(garden->IsLoveEnough());  // love 0 of 500
  m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  // A visited owner whose name holds a blank is not sent a chat command.
  garden = Show("ro se", 3, {Land(1, 0, 0, 1)}, {}, 0x8);
  ASSERT_TRUE(garden->NotifyButton()->IsShow());
  garden->NotifyOwner();
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_TRUE(garden->NotifyButton()->IsShow());
}

}  // namespace garden_wnd_test

namespace garden_wnd_test {

TEST_F(GardenStoresTest, TheNurseryLeavesOutTheTreesAndTheStatusShowsItsList) {
  // The own garden knows a Christmas tree (type 2) and a money tree (type 3).
  std::vector<GardenPlant> plants = DemoGardenPlants();
  plants.push_back({301, 400, "tree", 2, 1, 8});
  plants.push_back({302, 410, "money", 3, 1, 8});
  plants.push_back({401, 500, "lily", 0, 5, 8});  // needs garden level 5
  g_XmlGardenMgr.Clear();
  ASSERT_TRUE(test::InitFromXml(g_XmlGardenMgr, GardenDataDocument(plants)));
  m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  GardenInfo info;
  info.level = 3;
  Feed(GardenDataMsg(0, "hero", info, {}, {},
                     {{101, 1}, {301, 1}, {102, 1}, {302, 1}, {103, 1}, {201, 1}, {999, 1}, {401, 1}}));
  CSelfHelper::ExecuteFrameMsg();
  garden = Garden();
  ASSERT_NE(garden, nullptr);
  TakeSent();
  garden->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->Button(816)));
  auto* shop = dynamic_cast<CGardenShopWnd*>(garden->SlotWnd(CGardenWnd::SLOT_SHOP));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(15)}));
  EXPECT_EQ(shop->PageCount(), 1);
  std::vector<WORD> shown;
  for (int j = 0; j < CGardenPagedWnd::kCells; ++j) {
    if (shop->Cell(j)->IsShow()) shown.push_back(shop->Cell(j)->PlantId());
  }
  EXPECT_EQ(shown.size(), 5u);  // 101, 102, 103, 201, 401: no trees, nothing outside the data file
  for (WORD id : shown) EXPECT_TRUE(id != 301 && id != 302 && id != 999) << id;
  // The lily is locked below level 5.
  for (int j = 0; j < CGardenPagedWnd::kCells; ++j) {
    EXPECT_EQ(shop->Cell(j)->IsLocked(), shop->Cell(j)->PlantId() == 401) << j;
  }

  // The status window: list 5 counts every entry; anything but 4 or 5 shows none.
  garden->Msg(AUTO_GARDEN, 39, 5);
  auto* status = dynamic_cast<CGardenSeedInfoWnd*>(garden->SlotWnd(CGardenWnd::SLOT_SEEDINFO));
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->List(), 5);
  EXPECT_EQ(status->PageCount(), 2);
  status->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(status->m_pNext));
  EXPECT_EQ(status->Cell(1)->PlantId(), 401);
  EXPECT_TRUE(status->Cell(1)->IsLocked());
  EXPECT_NE(garden->SlotWnd(CGardenWnd::SLOT_SHOP), nullptr);  // beside the function window
  status->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(status->m_pCloseButton));
  EXPECT_EQ(garden->SlotWnd(CGardenWnd::SLOT_SEEDINFO), nullptr);
  garden->Msg(AUTO_GARDEN, 39, 7);
  status = dynamic_cast<CGardenSeedInfoWnd*>(garden->SlotWnd(CGardenWnd::SLOT_SEEDINFO));
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->List(), 0);
  EXPECT_EQ(status->PageCount(), 0);
  EXPECT_FALSE(status->Cell(0)->IsShow());
  EXPECT_NE(DrawFrame().find("text(0 / 0)"), std::string::npos);

  // A visited garden at level 5: its status (list 4) judges by its level,
  // the own status (list 5) by the own garden's level 3.
  info.level = 5;
  Feed(GardenDataMsg(0, "rose", info, {}, {}, {{401, 1}}));
  CSelfHelper::ExecuteFrameMsg();
  for (int list : {4, 5}) {
    garden->Msg(AUTO_GARDEN, 39, 0);
    garden->Msg(AUTO_GARDEN, 39, list);
    status = dynamic_cast<CGardenSeedInfoWnd*>(garden->SlotWnd(CGardenWnd::SLOT_SEEDINFO));
    ASSERT_NE(status, nullptr);
    ASSERT_EQ(status->List(), list);
    if (list == 5) status->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(status->m_pNext));
    const int at = list == 4 ? 0 : 1;
    ASSERT_EQ(status->Cell(at)->PlantId(), 401) << list;
    EXPECT_EQ(status->Cell(at)->IsLocked(), list == 5) << list;
  }
}

}  // namespace garden_wnd_test

namespace garden_wnd_test {

TEST_F(GardenWndTest, ThePlantPanelHintsOneVisitInFourAndItsClickOpensTheRightList) {
  CGardenWnd* garden = Show("rose", 3, {}, {});
  ASSERT_NE(garden, nullptr);
  CGardenSeedRankWnd* panel = garden->Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->m_nY, CGardenWnd::kHeight - 220);
  EXPECT_EQ(panel->Cell(0)->PlantId(), 101);  // the shown garden's first plants
  // The seeded generator: the hint follows the draws that are multiples of 4.
  platform::SeedRandom(7);
  std::vector<bool> expected;
  for (int i = 0; i < 40; ++i) expected.push_back(platform::Random() % 4 == 0);
  platform::SeedRandom(7);
  int shown = 0;
  for (int i = 0; i < 40; ++i) {
    panel->UpdateHint();
    EXPECT_EQ(panel->HintOn(), expected[static_cast<size_t>(i)]) << i;
    shown += panel->HintOn();
  }
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 40);
  // A click on one of its plants, as on the panel, in a visited garden opens
  // the garden's plant status (list 4).
  panel->Cell(0)->OnClick(0);
  EXPECT_FALSE(panel->HintOn());
  auto* status = dynamic_cast<CGardenSeedInfoWnd*>(garden->SlotWnd(CGardenWnd::SLOT_SEEDINFO));
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->List(), 4);
  // Moved past the garden's edge, it stays at the edge.
  panel->Move(CGardenWnd::kWidth, -50);
  EXPECT_EQ(panel->m_nX, CGardenWnd::kWidth - panel->m_nWidth);
  EXPECT_EQ(panel->m_nY, 0);
  m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);

  // The own garden: never a hint; the click opens the nursery.
  garden = Show("hero", 3, {}, {});
  platform::SeedRandom(7);
  for (int i = 0; i < 20; ++i) {
    garden->Panel()->UpdateHint();
    EXPECT_FALSE(garden->Panel()->HintOn());
  }
  garden->Panel()->DoClickWnd();
  EXPECT_NE(dynamic_cast<CGardenShopWnd*>(garden->SlotWnd(CGardenWnd::SLOT_SHOP)), nullptr);
  // The research rule picture takes its picture's size, 758 x 571 without the
  // picture; its button closes it.
  const int rulePicture = test::ImageKey(kInterfacePack, CGardenResearchRuleWnd::kPicture);
  test::FakeImages()[rulePicture] = test::FakeImage{700, 500};
  garden->Msg(AUTO_GARDEN, 38, 0);
  CCtrlWindowSAuto* rule = garden->SlotWnd(CGardenWnd::SLOT_RULE);
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->m_nWidth, 700);
  EXPECT_EQ(rule->m_nHeight, 500);
  garden->Msg(AUTO_GARDEN, 38, 0);
  EXPECT_EQ(garden->SlotWnd(CGardenWnd::SLOT_RULE), nullptr);
  test::MissingImages().insert(rulePicture);
  garden->Msg(AUTO_GARDEN, 38, 0);
  rule = garden->SlotWnd(CGardenWnd::SLOT_RULE);
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->m_nWidth, 758);
  EXPECT_EQ(rule->m_nHeight, 571);
  rule->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(rule->m_pCloseButton));
  EXPECT_EQ(garden->SlotWnd(CGardenWnd::SLOT_RULE), nullptr);
}

}  // namespace garden_wnd_test

namespace garden_wnd_test {

TEST_F(GardenWndTest, TheFarmAndPickButtonsOfferTheirToolsOnHover) {
  CGardenWnd* garden = Show("rose", 3, {}, {});
  ASSERT_NE(garden, nullptr);
  CGardenSubOperWnd* sub = garden->SubOper();
  garden->OnMouseEnterChild(garden->Button(809));
  ASSERT_TRUE(sub->IsShow());
  ASSERT_NE(sub->Button(858), nullptr);
  sub->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(sub->Button(858)));
  EXPECT_EQ(garden->ToolMode(), CGardenWnd::TOOL_WEED);
  EXPECT_FALSE(sub->IsShow());
  garden->OnMouseEnterChild(garden->Button(811));
  ASSERT_NE(sub->Button(860), nullptr);  // picking: visited gardens only
  sub->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(sub->Button(860)));
  EXPECT_EQ(garden->ToolMode(), CGardenWnd::TOOL_STEAL);
  garden->OnMouseEnterChild(garden->Button(811));
  sub->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(sub->Button(861)));  // the state only hides
  EXPECT_EQ(garden->ToolMode(), CGardenWnd::TOOL_STEAL);
  EXPECT_FALSE(sub->IsShow());
  m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  garden = Show("hero", 3, {}, {});
  garden->OnMouseEnterChild(garden->Button(811));
  EXPECT_EQ(garden->SubOper()->Button(860), nullptr);
  EXPECT_NE(garden->SubOper()->Button(861), nullptr);
}

}  // namespace garden_wnd_test

namespace garden_wnd_test {

// The fertiliser buttons: the first bag slot holding one of the button's item
// types decides, a used-up one (second word 0) as much as none at all.
TEST_F(GardenToolsTest, FertiliserLooksAtTheFirstMatchingBagSlot) {
  tagGood* bag = CCtrlGoodIcon::FindPackHead(47);
  ASSERT_NE(bag, nullptr);
  struct SSlot {
    int slot, type;
    DWORD serial;
  };
  const char* const kShort = "您的农家肥数量不足,请至商城购买吧";
  const char* const kSuperShort = "您的超级农家肥数量不足,请至商城购买吧";
  const struct {
    std::vector<SSlot> slots;
    int button;
    std::vector<std::string> sent;
    const char* tip;
  } rows[] = {
      {{}, CGardenLandItem::FUNC_MANURE, {}, kShort},
      {{{3, 7583, 0}, {5, 7437, 9}}, CGardenLandItem::FUNC_MANURE, {}, kShort},
      {{{2, 6763, 4}, {42, 20157, 9}}, CGardenLandItem::FUNC_MANURE, {GardenMsg(23, 0, 1)}, nullptr},
      {{{0, 6813, 7}}, CGardenLandItem::FUNC_SUPER_MANURE, {GardenMsg(47, 0, 1)}, nullptr},
      {{{0, 7437, 7}}, CGardenLandItem::FUNC_SUPER_MANURE, {}, kSuperShort},
      {{{43, 6813, 7}}, CGardenLandItem::FUNC_SUPER_MANURE, {}, kSuperShort},  // past the bag's 43 slots
  };
  CGardenWnd* garden = Show("hero", 3, {Land(1, 0, 0, 1)}, {GardenCropBytes(101, 1, 600, "hero")});
  ASSERT_NE(garden, nullptr);
  CGardenLandItem* plot = garden->Plot(1);
  for (size_t i = 0; i < std::size(rows); ++i) {
    const auto& row = rows[i];
    ClearGoods(bag, 44);
    for (const SSlot& s : row.slots) {
      bag[s.slot].SetSerial(s.serial);  // 0 clears the record, so the type goes in after it
      bag[s.slot].SetIndex(s.type);
    }
    g_AutoTip.RemoveAllTips();
    TakeSent();
    plot->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(plot->Tile()));
    ASSERT_NE(plot->FuncButton(row.button), nullptr) << "row " << i;
    plot->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(plot->FuncButton(row.button)));
    EXPECT_TRUE(plot->ShownFuncs().empty()) << "row " << i;
    EXPECT_EQ(TakeSent(), row.sent) << "row " << i;
    if (row.tip) {
      ASSERT_EQ(g_AutoTip.TipCount(), 1) << "row " << i;
      ASSERT_FALSE(g_AutoTip.Tips().front().lines.empty());
      EXPECT_EQ(g_AutoTip.Tips().front().lines.front().strText, row.tip) << "row " << i;
      EXPECT_EQ(g_AutoTip.Tips().front().lines.front().dwColor, DWORD{CAutoTip::kTitleColor});
    } else {
      EXPECT_EQ(g_AutoTip.TipCount(), 0) << "row " << i;
    }
  }
  ClearGoods(bag, 44);
  g_AutoTip.RemoveAllTips();
}

// Takes the castle code the root passes on and keeps its owner name.
class CastleProbe : public CControlContainer {
 public:
  bool Msg(UINT code, intptr_t type, intptr_t data) override {
    if (code != 3099) return CControlContainer::Msg(code, type, data);
    owners.emplace_back(data ? reinterpret_cast<const char*>(data) : "");
    return true;
  }
  std::vector<std::string> owners;
};

// "进入城堡" closes the garden and, three frames on, asks for the owner's castle.
TEST_F(GardenWndTest, TheCastleButtonOpensTheOwnersCastleThreeFramesLater) {
  CMsgTimer::Clear();
  CGardenWnd* garden = Show("rose", 3, {}, {});
  ASSERT_NE(garden, nullptr);
  auto* probe = new CastleProbe;
  m_pRoot->AddControl(probe, 0);
  probe->Create(m_pRoot, 0, 0, 1, 1, CS_NOBACK, 0, nullptr);
  garden->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->CastleButton()));
  EXPECT_EQ(Garden(), nullptr);
  CMsgTimer::OnTick();
  CMsgTimer::OnTick();
  EXPECT_TRUE(probe->owners.empty());
  CMsgTimer::OnTick();
  EXPECT_EQ(probe->owners, (std::vector<std::string>{"rose"}));
  EXPECT_EQ(CMsgTimer::Count(), 0);
  m_pRoot->DeleteControl(probe);
}

}  // namespace garden_wnd_test

namespace garden_wnd_test {

// While the garden shows, the world view draws neither its scene nor its
// characters and shows every player; hidden or closed, the view gets back
// what it had.
TEST_F(GardenWndTest, TheGardenTurnsTheWorldViewOffWhileItShows) {
  auto* view = AddWindow<mainwnd_test::CodeProbeOf<CGameWnd>>("view");
  m_pRoot->m_pGameWnd = view;
  view->m_bOnlyNpc = 1;
  auto off = [&] { return std::vector<int>{view->m_bDrawScene, view->m_bDrawCharacters, view->m_bOnlyNpc}; };
  CGardenWnd* garden = Show("hero", 3, {}, {});
  ASSERT_NE(garden, nullptr);
  EXPECT_EQ(off(), (std::vector<int>{0, 0, 0}));
  garden->SetShow(0);
  EXPECT_EQ(off(), (std::vector<int>{1, 1, 1}));
  garden->SetShow(1);
  EXPECT_EQ(off(), (std::vector<int>{0, 0, 0}));
  m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  EXPECT_EQ(Garden(), nullptr);
  EXPECT_EQ(off(), (std::vector<int>{1, 1, 1}));
  m_pRoot->m_pGameWnd = nullptr;
  m_pRoot->DeleteControl(view);
}

}  // namespace garden_wnd_test

namespace garden_wnd_test {

// A tool with an animation record draws its picture for the pointer over a
// land tile, centred, and the root leaves its own pointer out that frame.
TEST_F(GardenWndTest, TheToolsPictureStandsForThePointerOverALand) {
  XmlElement doc = GardenDataDocument(DemoGardenPlants());
  doc.Add(XmlElement("animation").Attr("id", static_cast<int>(CGardenWnd::TOOL_WATER)).Attr("tex", 600).Attr("speed", 80).Attr("loop", 3));
  g_XmlGardenMgr.Clear();
  ASSERT_TRUE(test::InitFromXml(g_XmlGardenMgr, doc));
  CGardenWnd* garden = Show("hero", 3, {Land(1, 0, 0, 1)}, {});
  ASSERT_NE(garden, nullptr);
  m_pRoot->m_nPointerX = 300;
  m_pRoot->m_nPointerY = 200;
  const struct {
    int mode;
    bool overLand;
    bool drawn;
  } rows[] = {{CGardenWnd::TOOL_WATER, true, true}, {CGardenWnd::TOOL_WATER, false, false}, {CGardenWnd::TOOL_WEED, true, false}};
  for (const auto& row : rows) {
    garden->SelectOper(row.mode);
    m_pRoot->SetHoverWnd(row.overLand ? static_cast<CControl*>(garden->Plot(1)->Tile()) : garden, 300, 200);
    m_pRoot->m_bSkipPointerOnce = 0;
    test::DrawLog().clear();
    garden->OnDrawTop();
    const std::string log = test::JoinDrawLog();
    // Centred on the pointer: the test picture is 40 x 20.
    EXPECT_EQ(log.find("tex(91:600)@280,190") != std::string::npos, row.drawn) << row.mode << " " << row.overLand << ": " << log;
    EXPECT_EQ(m_pRoot->m_bSkipPointerOnce, row.drawn ? 1 : 0) << row.mode << " " << row.overLand;
  }
  m_pRoot->SetHoverWnd(nullptr, 0, 0);
  // A click on a land plays the picture, a frame every "speed" ms for "loop" rounds.
  garden->SelectOper(CGardenWnd::TOOL_WATER);
  auto* picture = dynamic_cast<test::FakeTexture*>(garden->PointerPicture());
  ASSERT_NE(picture, nullptr);
  garden->DoLandClick(1);
  EXPECT_EQ(picture->m_nAnimMs, 80);
  EXPECT_EQ(picture->m_nAnimRounds, 3);
}

}  // namespace garden_wnd_test
