// The demo road's later steps, each played headless against the demo servers
// on the demo folder the run command writes, as a player plays them: the
// login and the entry by keys and clicks, then the step's windows opened by
// their HUD or panel buttons, keys and clicks on the world, all posted to the
// client's queue at places read from the windows, every box answered by a
// click on its button. Each step keeps a golden frame of its window
// (tests/engine/app/golden/road_*; ORVEK_UPDATE_GOLDEN=1 writes them anew).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "character/CharPackWnd.h"
#include "character/SafePackWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "controls/CtrlTip.h"
#include "controls/CtrlTemplateIcon.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/game/RootWindow.h"
#include "gui/NearestPlace.h"
#include "events/NewEggWnd.h"
#include "garden/GardenLandItem.h"
#include "garden/GardenMgr.h"
#include "garden/GardenPanels.h"
#include "garden/GardenWeatherReport.h"
#include "garden/GardenProductEstimate.h"
#include "garden/GardenStores.h"
#include "garden/GardenWnd.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMenuWndQ.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/CtrlWindowQ.h"
#include "gui/CtrlMultiEdit.h"
#include "guild/GuildCreateWnd.h"
#include "guild/GuildFunWnd.h"
#include "login/SelectCharWnd.h"
#include "mainwnd/SystemWnd.h"
#include "model/guild/GuildRequests.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MiniMapWnd.h"
#include "mainwnd/MonitorWnd.h"
#include "chat/PanelEdit.h"
#include "model/events/TreasureBox.h"
#include "model/house/DoodadAppear.h"
#include "house/HomeEditWnd.h"
#include "model/house/HouseData.h"
#include "model/house/HouseScene.h"
#include "house/HousePowerWnd.h"
#include "house/HouseRepairWnd.h"
#include "house/HouseWndBase.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "mainwnd/GamePanelWnd.h"
#include "platform/win32/WindowSystem.h"
#include "restaurant/RestaurantChooseChefEatWnd.h"
#include "restaurant/RestaurantContainer.h"
#include "restaurant/RestaurantEmployeeManage.h"
#include "restaurant/RestaurantEmployeeRecruit.h"
#include "restaurant/RestaurantFriendWnd.h"
#include "restaurant/RestaurantKitchenWnd.h"
#include "restaurant/RestaurantResBuyWnd.h"
#include "restaurant/RestaurantTableCtrl.h"
#include "restaurant/RestaurantMenuWnd.h"
#include "model/restaurant/RestaurantMgr.h"
#include "model/social/NameGroup.h"
#include "restaurant/RestaurantWnd.h"
#include "controls/ArcLayout.h"
#include "shop/HotItems.h"
#include "shop/MessageBoardWnds.h"
#include "shop/TicketChange.h"
#include "model/shop/YuanBao.h"
#include "shop/YuanBaoWnds.h"
#include "controls/EmbedIE.h"
#include "social/ClubGuildItem.h"
#include "social/ClubItem.h"
#include "social/ClubWnds.h"
#include "social/CtrlFolderR.h"
#include "social/TeamWnd.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/DemoHouse.h"
#include "tools/packwriter/DemoInterface.h"
#include "tools/packwriter/RestaurantWriter.h"
#include "tools/server/DemoBoards.h"
#include "tools/server/DemoExchange.h"
#include "tools/server/DemoMall.h"
#include "tools/server/DemoSocial.h"
#include "support/app/DemoClientRoad.h"
#include "support/app/GameState.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MapArray.h"

namespace test {
namespace {

class DemoRoadFeaturesTest : public DemoClientRoad {
 protected:
  void TearDown() override {
    // The house scene is the game's one scene of its kind: the next road
    // starts in the town.
    CHouseScene::EndEdit();
    CHouseScene::SetInHouse(0);
    CDoodadAppearMgr::Clear();
    CHouseScene::InitDefaultFloorAndWall();
    // The restaurant (its guests, tables and the champion's notice) is the
    // game's one of its kind too.
    CRestaurantWnd::ChampionShown() = false;
    RenewRestaurants();
    // The capsule machine's box is the game's one too.
    g_CapsuleBox = CTreasureBoxMgr();
    DemoClientRoad::TearDown();
  }
  static CMonitorWndQ* Hud() { return static_cast<CMonitorWndQ*>(g_pMainWnd->m_pMonitorWnd); }
  // The HUD's button of the slot, clicked once it shows with its picture.
  void ClickHud(int slot) {
    CMonitorWndQ* hud = Hud();
    ASSERT_NE(hud, nullptr);
    CCtrlButtonS* button = hud->m_pButtons[slot];
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(Until([button] { return button->IsShow() && button->IsEnable() && button->m_nWidth > 0; }));
    PointerTo({button->m_nScreenX + button->m_nWidth / 2, button->m_nScreenY + button->m_nHeight / 2});
    Frame();
    ClickOn(button);
  }
  // The entry of that caption of the open pop-up menu, clicked.
  void ChooseFromMenu(const std::string& caption) {
    ASSERT_TRUE(Until([] { return CCtrlMenuWndQ::GetOpenMenu() && !CCtrlMenuWndQ::GetOpenMenu()->m_Buttons.empty(); }));
    CCtrlMenuWndQ* menu = CCtrlMenuWndQ::GetOpenMenu();
    size_t entry = 0;
    while (entry < menu->m_Items.size() && caption != menu->m_Items[entry].szText) entry++;
    ASSERT_LT(entry, menu->m_Buttons.size()) << caption;
    CControl* button = menu->m_Buttons[entry];
    ASSERT_TRUE(Until([button] { return button->m_nWidth > 0; }));
    PointerTo({button->m_nScreenX + button->m_nWidth / 2, button->m_nScreenY + button->m_nHeight / 2});
    Frame();
    ClickOn(button);
    ASSERT_TRUE(Until([] { return CCtrlMenuWndQ::GetOpenMenu() == nullptr; }));
  }
  static CControl* PanelEdit() {
    auto* panel = static_cast<CGamePanelWndQ*>(g_pMainWnd->m_pGamePanel);
    return panel ? panel->GetEdit() : nullptr;
  }
  // A press, the pointer moved with the button held in a few steps, and the
  // release, as a hand drags.
  void DragFromTo(POINT from, POINT to) {
    PointerTo(from);
    Frame();
    Press(from.x, from.y);
    Frame();
    for (int step = 1; step <= 4; step++) {
      const int x = from.x + (to.x - from.x) * step / 4, y = from.y + (to.y - from.y) * step / 4;
      platform::NoteCursorPos({x, y});
      Post(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
      Frame();
    }
    Release(to.x, to.y);
    Frame();
  }
  // Logged in with the player's record, the HUD's restaurant button opens
  // the own restaurant with its menu; a sub-window that opens with it is
  // closed by its close button.
  void EnterOwnRestaurant(CRestaurantWnd*& restaurant) {
    *socialDue = true;  // the player's record names the owner the button asks for
    ASSERT_NO_FATAL_FAILURE(LogInAndEnter());
    ASSERT_TRUE(Await([&] { return std::string(g_pCharacter->GetName()) == character; })) << game->Error();
    ASSERT_NO_FATAL_FAILURE(ClickHud(CMonitorWndQ::SLOT_RESTAURANT));
    const CRestaurant& own = g_RestaurantMgr.GetRestaurant(true);
    ASSERT_TRUE(Await([&] {
      restaurant = dynamic_cast<CRestaurantWnd*>(Auto(AUTO_RESTAURANT));
      return restaurant && own.IsLoaded() && !own.MenuItems().empty();
    })) << game->Error();
    Frames(3);
    if (restaurant->GetSubWnd()) {
      ClickOn(restaurant->GetSubWnd()->CloseButton());
      ASSERT_TRUE(Until([&] { return restaurant->GetSubWnd() == nullptr; }));
    }
  }
  static CControl* Auto(int code) { return g_pMainWnd->FindAutoWnd(code); }
  // A click on the door tile, a step left of the start, walks into the
  // player's furnished house. The step is walked with the clock running; the
  // house's answer is awaited at a held moment, so that the frames drawn do
  // not hang on its timing.
  void EnterTheHouse() {
    const POINT door =
        TileAt(packwriter::DEMO_HOUSE_DOOR_X - demogame::kEntryX, packwriter::DEMO_HOUSE_DOOR_Y - demogame::kEntryY);
    PointerTo(door);
    Frame();
    Click(door.x, door.y);
    ASSERT_TRUE(Until([] { return CHouseScene::IsInHouse() || g_pCharacter->m_nX == packwriter::DEMO_HOUSE_DOOR_X; }));
    ASSERT_TRUE(Await([] {
      return CHouseScene::IsInHouse() &&
             CHouseScene::GetDoodadCount() == static_cast<int>(packwriter::DemoHouseDoodads().size()) &&
             g_pGameMap->m_bLoaded && g_pCharacter->m_nY == packwriter::DEMO_HOUSE_ENTRY_Y;
    })) << game->Error();
    Frames(5);
  }
  static CCtrlMsgBoxS* OpenBox() {
    return static_cast<CCtrlMsgBoxS*>(g_pMainWnd->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass));
  }
  // The open message box answered by a click on its OK; its words.
  std::string AnswerBox() {
    CCtrlMsgBoxS* box = nullptr;
    EXPECT_TRUE(Until([&] { return (box = OpenBox()) != nullptr && box->m_pOkButton->m_nWidth > 0; }));
    if (!box) return {};
    const std::string words = box->Request().strText;
    ClickOn(box->m_pOkButton);
    EXPECT_TRUE(Until([box] { return !g_pMainWnd->HasChild(box); })) << words;
    return words;
  }
};

// README step 21: the HUD's safe-pack button, without bound personal data,
// offers its options; the option that opens the pack directly asks the demo
// server, whose answer opens the pack of ten slots with its two gems, the
// second row expired; its close button closes it.
TEST_F(DemoRoadFeaturesTest, TheSafePackOpensFromItsHudButtonThroughItsOptions) {
  ASSERT_NO_FATAL_FAILURE(LogInAndEnter());
  ASSERT_NO_FATAL_FAILURE(ClickHud(CMonitorWndQ::SLOT_SAFE_PACK));
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_pSafePackSubmit != nullptr; }));
  auto* options = dynamic_cast<CSafePackSubmitWnd*>(g_pMainWnd->m_pSafePackSubmit);
  ASSERT_NE(options, nullptr);
  Frames(3);
  ExpectWindow("safe_pack_options", options);
  const CCtrlWindowS::CLinkText& open = options->m_Links.at(1);
  EXPECT_EQ(open.m_strText, "不绑定个人资料，直接打开保保箱");
  const POINT at{options->m_nScreenX + open.m_nX + 4, options->m_nScreenY + open.m_nY + 4};
  PointerTo(at);
  Frame();
  Click(at.x, at.y);
  ASSERT_TRUE(Await([] { return g_pMainWnd->m_pSafePack != nullptr; })) << game->Error();
  auto* pack = dynamic_cast<CSafePackWnd*>(g_pMainWnd->m_pSafePack);
  ASSERT_NE(pack, nullptr);
  ExpectClearOfTopRightHud(pack);
  ExpectClearOfHudMonitors(pack);
  EXPECT_EQ(g_pMainWnd->m_pSafePackSubmit, nullptr);
  ASSERT_TRUE(Await([pack] { return pack->m_pSlots[0]->IsEnable() && !pack->m_pSlots[6]->IsEnable(); })) << game->Error();
  Frames(3);
  // The player record that came with the opening hid the HUD's buttons for
  // a frame; shown again, none of them lies under the pack.
  CMonitorWndQ* hud = Hud();
  ASSERT_NE(hud, nullptr);
  for (CCtrlButtonS* button : hud->m_pButtons) {
    if (!button || !button->IsShow() || button->m_nWidth <= 0) continue;
    EXPECT_TRUE(pack->m_nScreenX >= button->m_nScreenX + button->m_nWidth ||
                button->m_nScreenX >= pack->m_nScreenX + pack->m_nWidth ||
                pack->m_nScreenY >= button->m_nScreenY + button->m_nHeight ||
                button->m_nScreenY >= pack->m_nScreenY + pack->m_nHeight)
        << "the pack at " << pack->m_nScreenX << "," << pack->m_nScreenY << " covers the HUD button at "
        << button->m_nScreenX << "," << button->m_nScreenY;
  }
  ExpectWindow("safe_pack", pack);
  ClickOn(pack->m_pCloseButton);
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_pSafePack == nullptr; }));
}

// README step 20: the demo server announces nine hot items on the entry; B
// opens the bag with the hot-sale panel beside it, whose "更多" turns to the
// second page; a click on an item asks with its price, and OK buys it.
TEST_F(DemoRoadFeaturesTest, TheHotItemsBesideTheBagTurnTheirPageAndOneIsBought) {
  ASSERT_NO_FATAL_FAILURE(LogInAndEnter());
  ASSERT_TRUE(Await([] { return CHotItemMgr::GetCount(0) == 9; })) << game->Error();
  Key('B');
  ASSERT_TRUE(Until([] { return Auto(AUTO_NEW_PACK) != nullptr && Auto(AUTO_HOT_SALE_ITEM) != nullptr; }));
  auto* panel = dynamic_cast<CHotSaleItemWnd*>(Auto(AUTO_HOT_SALE_ITEM));
  ASSERT_NE(panel, nullptr);
  Frames(3);
  ExpectWindow("hot_items", panel);
  ASSERT_GT(panel->m_nPages, 1);
  // The first page is full: every slot shows a listed item with its picture.
  for (CCtrlTemplateIcon* icon : panel->m_pIcons) {
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->IsShow() && icon->GetGood()) << "template " << icon->GetTemplate();
  }
  ClickOn(panel->m_pMore);
  ASSERT_TRUE(Until([panel] { return panel->m_nPage == 1; }));
  ClickOn(panel->m_pMore);
  ASSERT_TRUE(Until([panel] { return panel->m_nPage == 0; }));
  const WORD item = panel->m_pIcons[0]->GetTemplate();
  ClickOn(panel->m_pIcons[0]);
  ASSERT_TRUE(Until([] { return Auto(AUTO_HOT_SALE_CONFIRM) != nullptr; }));
  auto* confirm = dynamic_cast<CHotSaleConfirmWnd*>(Auto(AUTO_HOT_SALE_CONFIRM));
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->m_wItem, item);
  // The question stands inside the screen beside the panel, clear of the
  // bag and of the panel's items.
  const auto apart = [](const CControl* a, const CControl* b) {
    return a->m_nScreenX >= b->m_nScreenX + b->m_nWidth || b->m_nScreenX >= a->m_nScreenX + a->m_nWidth ||
           a->m_nScreenY >= b->m_nScreenY + b->m_nHeight || b->m_nScreenY >= a->m_nScreenY + a->m_nHeight;
  };
  EXPECT_TRUE(apart(confirm, Auto(AUTO_NEW_PACK))) << confirm->m_nScreenX << "," << confirm->m_nScreenY;
  EXPECT_TRUE(apart(confirm, panel)) << confirm->m_nScreenX << "," << confirm->m_nScreenY;
  EXPECT_TRUE(confirm->m_nScreenX >= 0 && confirm->m_nScreenY >= 0 && confirm->m_nScreenX + confirm->m_nWidth <= kRoadWidth &&
              confirm->m_nScreenY + confirm->m_nHeight <= kRoadHeight);
  ExpectClearOfTopRightHud(confirm);
  PointerTo({confirm->m_nScreenX + confirm->m_nWidth / 2, confirm->m_nScreenY + 120});  // off the item and its tip
  Frames(3);
  ExpectWindow("hot_item_confirm", confirm);
  ClickOn(confirm->m_pOk);
  ASSERT_TRUE(Await([] { return Auto(AUTO_HOT_SALE_CONFIRM) == nullptr; })) << game->Error();
  // The server hands the piece over: it shows in the open bag's grid and the
  // chat tells what came.
  auto* bag = dynamic_cast<CNewPackWnd*>(Auto(AUTO_NEW_PACK));
  ASSERT_NE(bag, nullptr);
  const auto shownInBag = [bag, item]() -> const CCtrlGoodIcon* {
    for (CCtrlGoodIcon* icon : bag->m_pBody) {
      const tagGood* good = icon ? icon->GetGood() : nullptr;
      if (icon && icon->IsShow() && good && good->GetSerial() == demogame::kDemoFirstBought && good->GetIndex() == item) {
        return icon;
      }
    }
    return nullptr;
  };
  const std::string line = "获得" + packwriter::DemoItemName(item);
  ASSERT_TRUE(Await([&] { return shownInBag() != nullptr && TalkHas(line); })) << game->Error();
  PointerTo({bag->m_nScreenX + bag->m_nWidth / 2, bag->m_nScreenY + 10});  // off the items and their tips
  Frames(3);
  ExpectWindow("hot_item_bought", bag);
}

// The hot-sale panel hangs beside the bag on the screen: at its right edge,
// at its left edge while the bag is dragged where the right has no room, and
// at its right edge again when the bag opens anew after either, so that the
// bag's close button stays clear of it (a panel that kept its last screen
// place as the place beside the bag stood off the screen or over the bag).
TEST_F(DemoRoadFeaturesTest, TheHotItemsPanelStaysBesideTheBagOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(LogInAndEnter());
  ASSERT_TRUE(Await([] { return CHotItemMgr::GetCount(0) == 9; })) << game->Error();
  CNewPackWnd* bag = nullptr;
  CControl* panel = nullptr;
  const auto open = [&] {
    Key('B');
    ASSERT_TRUE(Until([&] {
      bag = dynamic_cast<CNewPackWnd*>(Auto(AUTO_NEW_PACK));
      panel = Auto(AUTO_HOT_SALE_ITEM);
      return bag && panel && panel->m_nWidth > 0;
    }));
    Frames(2);
  };
  const auto at = [&] {
    return "bag " + std::to_string(bag->m_nScreenX) + ".." + std::to_string(bag->m_nScreenX + bag->m_nWidth) +
           ", panel " + std::to_string(panel->m_nScreenX) + ".." + std::to_string(panel->m_nScreenX + panel->m_nWidth);
  };
  const auto expectBeside = [&](bool right) {
    EXPECT_EQ(panel->m_nScreenX, right ? bag->m_nScreenX + bag->m_nWidth : bag->m_nScreenX - panel->m_nWidth) << at();
    EXPECT_EQ(panel->m_nScreenY, bag->m_nScreenY);
    EXPECT_TRUE(panel->m_nScreenX >= 0 && panel->m_nScreenX + panel->m_nWidth <= kRoadWidth) << at();
  };
  const auto dragBag = [&](int dx) {
    const POINT top{bag->m_nScreenX + 200, bag->m_nScreenY + 10};
    DragFromTo(top, {top.x + dx, top.y});
  };
  struct Step {
    const char* what;
    int dragBy;           // the bag dragged by its top this far right
    bool reopen;          // then closed by Esc and opened again by B
    bool panelRight;      // where the panel hangs after
  };
  const Step steps[] = {
      {"opened", 0, false, true},
      {"dragged to the screen's right edge", 400, false, false},
      {"dragged back", -400, false, true},
      {"dragged right, closed and opened", 400, true, true},
      {"dragged a little right, closed and opened", 60, true, true},
  };
  ASSERT_NO_FATAL_FAILURE(open());
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.dragBy) dragBag(step.dragBy);
    if (step.reopen) {
      Key(VK_ESCAPE);
      ASSERT_TRUE(Until([] { return Auto(AUTO_NEW_PACK) == nullptr && Auto(AUTO_HOT_SALE_ITEM) == nullptr; }));
      ASSERT_NO_FATAL_FAILURE(open());
    }
    expectBeside(step.panelRight);
  }
  // The bag's × is clear of the panel: a click on it closes the bag.
  ClickOn(bag->m_pCloseButton);
  EXPECT_TRUE(Until([] { return Auto(AUTO_NEW_PACK) == nullptr; })) << at();
}

// README step 12: a click on the guild envoy opens the naming dialogue, whose
// edit takes the typed name at once; its check asks whether the name is free
// (the envoy says so in the chat box) and its OK founds the guild, whose
// board names it. The HUD's guild button and its menu's "旅团功能" then ask
// the demo server for the guild, whose data fill the guild function window.
TEST_F(DemoRoadFeaturesTest, TheEnvoysNamingAndTheGuildWindowFromTheHud) {
  ASSERT_NO_FATAL_FAILURE(LogInAndEnter());
  const POINT envoy = HoverOverFigure(demogame::kGuildEnvoy);
  ASSERT_GE(envoy.x, 0) << "the pointer found no place over the envoy";
  Click(envoy.x, envoy.y);
  ASSERT_TRUE(Await([] { return g_pMainWnd->m_pGuildCreate != nullptr; })) << game->Error();
  auto* naming = dynamic_cast<CGuildCreateWndQ*>(g_pMainWnd->m_pGuildCreate);
  ASSERT_NE(naming, nullptr);
  Frame();
  const std::string name = "Wolves";
  Type(name);
  ASSERT_TRUE(Until([&] { return std::string(naming->m_pName->GetText()) == name; })) << naming->m_pName->GetText();
  Frames(3);
  ExpectWindow("guild_naming", naming);
  ClickOn(naming->m_pDetect);
  const std::string free = "“" + name + "”这个名字可以使用";
  ASSERT_TRUE(Await([&] {
    const auto& lines = g_pGlobalData->m_TalkMgr.Lines();
    return std::any_of(lines.begin(), lines.end(), [&](const STalkLine& line) {
      return line.strText.find(free) != std::string::npos;
    });
  })) << game->Error();
  ClickOn(naming->m_pOk);
  ASSERT_TRUE(Await([&] { return g_pMainWnd->m_pGuildCreate == nullptr && g_pGameData->m_GuildData.guildName == name; }))
      << game->Error();

  CGuildMgr& guild = g_pCharacter->m_GuildMgr;
  ASSERT_NO_FATAL_FAILURE(ClickHud(CMonitorWndQ::SLOT_GUILD));
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu("旅团功能"));
  // The groups, and the guild's other data after them (its friends and foes,
  // words and events, which the window lists at its right).
  ASSERT_TRUE(Await([&] {
    return guild.groups.size() == 2 && !guild.friendlyGuilds.empty() && Auto(AUTO_GUILD_FUN) != nullptr;
  })) << game->Error();
  auto* functions = dynamic_cast<CGuildFunWnd*>(Auto(AUTO_GUILD_FUN));
  ASSERT_NE(functions, nullptr);
  Frames(5);
  ExpectClearOfHudMonitors(functions);
  ExpectClearOfTopRightHud(functions);
  ExpectWindow("guild_functions", functions);
  ClickOn(functions->m_pCloseButton);
  ASSERT_TRUE(Until([] { return Auto(AUTO_GUILD_FUN) == nullptr; }));
}

// The guild's data are asked for while the client has none: 旅团功能 chosen
// again closes the window and once more opens it on the data it has, asking
// nothing; leaving for the character selection takes the data with the game,
// and 旅团功能 in the new entry asks again and lists each group once.
TEST_F(DemoRoadFeaturesTest, TheGuildsDataAreAskedForOnceAnEntry) {
  *guildDue = true;
  LogInAndEnter();
  if (HasFatalFailure()) return;
  const auto asks = [&] {
    const std::vector<std::string> read = world->GuildRequests();
    return std::count_if(read.begin(), read.end(), [](const std::string& request) {
      return request.size() >= 8 && static_cast<uint8_t>(request[6]) == (GUILD_REQ_ASK & 0xFF) &&
             static_cast<uint8_t>(request[7]) == (GUILD_REQ_ASK >> 8);
    });
  };
  const auto chooseGuildFunctions = [&] {
    ASSERT_TRUE(Await([] { return g_pGameData->m_GuildData.guildName == "晨星旅团"; })) << game->Error();
    ASSERT_NO_FATAL_FAILURE(ClickHud(CMonitorWndQ::SLOT_GUILD));
    ASSERT_NO_FATAL_FAILURE(ChooseFromMenu("旅团功能"));
  };
  const auto filled = [] {
    const CGuildMgr& guild = g_pCharacter->m_GuildMgr;
    return guild.groups.size() == 2 && guild.memberCount == 5 && Auto(AUTO_GUILD_FUN) != nullptr;
  };
  ASSERT_NO_FATAL_FAILURE(chooseGuildFunctions());
  ASSERT_TRUE(Await(filled)) << game->Error();
  EXPECT_EQ(asks(), 1);

  ASSERT_NO_FATAL_FAILURE(chooseGuildFunctions());
  ASSERT_TRUE(Until([] { return Auto(AUTO_GUILD_FUN) == nullptr; }));
  ASSERT_NO_FATAL_FAILURE(chooseGuildFunctions());
  ASSERT_TRUE(Until(filled));

  ASSERT_NO_FATAL_FAILURE(LeaveFor(CSystemYesNoWndQ::BUTTON_SELECTION));
  CSelectCharWndQ* selection = nullptr;
  ASSERT_NO_FATAL_FAILURE(AwaitSelectionAgain(selection));
  EXPECT_TRUE(g_pCharacter->m_GuildMgr.groups.empty());
  ASSERT_NO_FATAL_FAILURE(EnterFromSelection());
  ASSERT_NO_FATAL_FAILURE(chooseGuildFunctions());
  // The new entry's answer has come, so every request before it has been
  // read: the first entry's ask and this one's, none for the choices between.
  ASSERT_TRUE(Await(filled)) << game->Error();
  EXPECT_EQ(asks(), 2);
  ClickOn(static_cast<CGuildFunWnd*>(Auto(AUTO_GUILD_FUN))->m_pCloseButton);
  ASSERT_TRUE(Until([] { return Auto(AUTO_GUILD_FUN) == nullptr; }));
}

// README step 22: the HUD's 扭蛋 opens the choice of machines; the first opens
// the demo's capsule machine with its ten capsules and prizes, its start
// button clear of the prizes' places, the pointer over the first prize's
// place shows it, and the start button turns it.
TEST_F(DemoRoadFeaturesTest, TheCapsuleButtonOpensTheMachineWhoseStartTurnsIt) {
  LogInAndEnter();
  if (HasFatalFailure()) return;
  ASSERT_NO_FATAL_FAILURE(ClickHud(CMonitorWndQ::SLOT_CAPSULE));
  CNewEggSelectWnd* select = nullptr;
  ASSERT_TRUE(Until([&] {
    select = dynamic_cast<CNewEggSelectWnd*>(g_pMainWnd->m_pNewEggSelect);
    return select && select->machineButtons[0]->m_nWidth > 0;
  }));
  Frames(2);
  ClickOn(select->machineButtons[0]);
  // The machine with its prizes, their counts and, after them, its title and
  // notice.
  ASSERT_TRUE(Await([] {
    return g_pMainWnd->m_pNewEgg != nullptr && g_CapsuleBox.capsuleCounts.size() == 10 &&
           !g_CapsuleBox.capsuleNotice.empty();
  })) << game->Error();
  auto* machine = dynamic_cast<CNewEggWnd*>(g_pMainWnd->m_pNewEgg);
  ASSERT_NE(machine, nullptr);
  EXPECT_EQ(g_CapsuleBox.prizeRecords.size(), 10u);
  ASSERT_TRUE(Until([&] { return machine->startButton && machine->startButton->m_nWidth > 0; }));
  const CControl& start = *machine->startButton;
  int covered = 0;
  for (int y = start.m_nY; y < start.m_nY + start.m_nHeight; y++) {
    for (int x = start.m_nX; x < start.m_nX + start.m_nWidth; x++) covered += CNewEggWnd::PlaceAt(x, y) >= 0;
  }
  EXPECT_EQ(covered, 0) << "the start button, " << start.m_nWidth << "x" << start.m_nHeight << ", covers prizes";
  Frames(2);
  ExpectWindow("capsule_machine", machine);
  PointerTo({machine->m_nScreenX + 332, machine->m_nScreenY + 242});
  ASSERT_TRUE(Until([&] { return machine->tip && machine->tip->IsShow(); }));
  ClickOn(machine->startButton);
  ASSERT_TRUE(Await([&] { return machine->turning == 1; })) << game->Error();
  EXPECT_EQ(g_CapsuleBox.machineKind, 0);
  // The handle shows turned while the machine turns (the machine's left
  // part: the handle at (63, 196), the outlet at (148, 390)).
  Frames(2);
  ASSERT_EQ(machine->turning, 1);
  ExpectRegion("capsule_turning", machine->m_nScreenX, machine->m_nScreenY + 180, 200, 270);
}

// The mass quiz is taller than the screen leaves below the HUD: it lies over
// the whole HUD, its close button where no HUD part shows beside it, and a
// click where the capsule button stands under it reaches the quiz, not the
// button; left by its close button (and OK), the same click opens the
// capsules.
TEST_F(DemoRoadFeaturesTest, TheMassQuizLiesOverTheWholeHudWhichTakesNoClickUnderIt) {
  ASSERT_NO_FATAL_FAILURE(LogInAndEnter());
  CMonitorWndQ* hud = Hud();
  ASSERT_NE(hud, nullptr);
  CCtrlButtonS* capsule = hud->m_pButtons[CMonitorWndQ::SLOT_CAPSULE];
  ASSERT_TRUE(Until([capsule] { return capsule->IsShow() && capsule->m_nWidth > 0; }));
  g_pMainWnd->Msg(AUTO_WANREN_DATI, AUTO_TYPE_OPEN, 0);  // set-up: the village head's link opens it (QuizRoadTest)
  CCtrlWindowS* quiz = nullptr;
  ASSERT_TRUE(Until([&] { return (quiz = dynamic_cast<CCtrlWindowS*>(Auto(AUTO_WANREN_DATI))) != nullptr; }));
  Frames(3);
  const RECT area = ScreenRectOf(*quiz);
  for (const RECT& r : RootWindow()->HudRects()) {
    EXPECT_TRUE(area.left <= r.left && area.top <= r.top && area.right >= r.right && area.bottom >= r.bottom)
        << "a HUD part at " << r.left << "," << r.top << " shows half under the quiz";
  }
  const POINT under{capsule->m_nScreenX + capsule->m_nWidth / 2, capsule->m_nScreenY + capsule->m_nHeight / 2};
  PointerTo(under);
  Frame();
  Click(under.x, under.y);
  Frames(5);
  EXPECT_EQ(g_pMainWnd->m_pNewEggSelect, nullptr) << "the capsule button under the quiz took the click";
  EXPECT_EQ(Auto(AUTO_WANREN_DATI), quiz);
  ASSERT_NE(quiz->m_pCloseButton, nullptr);
  ClickOn(quiz->m_pCloseButton);
  EXPECT_EQ(AnswerBox(), "你确定退出智力竞赛吗?");
  ASSERT_TRUE(Until([] { return Auto(AUTO_WANREN_DATI) == nullptr; }));
  PointerTo(under);
  Frame();
  Click(under.x, under.y);
  EXPECT_TRUE(Until([] { return g_pMainWnd->m_pNewEggSelect != nullptr; })) << "the click there opens the capsules";
}

// The mall, 10 pixels narrower than the screen, opened by the HUD's mall
// button: it lies over the whole HUD, no strip of the HUD's buttons showing
// beside it, and a click where the capsule button stands under it opens no
// capsules.
TEST_F(DemoRoadFeaturesTest, TheMallLiesOverTheWholeHudWhichTakesNoClickUnderIt) {
  ASSERT_NO_FATAL_FAILURE(LogInAndEnter());
  CCtrlButtonS* capsule = Hud()->m_pButtons[CMonitorWndQ::SLOT_CAPSULE];
  ASSERT_TRUE(Until([capsule] { return capsule->IsShow() && capsule->m_nWidth > 0; }));
  const POINT under{capsule->m_nScreenX + capsule->m_nWidth / 2, capsule->m_nScreenY + capsule->m_nHeight / 2};
  ASSERT_NO_FATAL_FAILURE(ClickHud(CMonitorWndQ::SLOT_MALL));
  CControl* mall = nullptr;
  ASSERT_TRUE(Await([&] { return (mall = g_pMainWnd->m_pShoppingMall) != nullptr; })) << game->Error();
  Frames(3);
  const RECT area = ScreenRectOf(*mall);
  for (const RECT& r : RootWindow()->HudRects()) {
    EXPECT_TRUE(area.left <= r.left && area.top <= r.top && area.right >= r.right && area.bottom >= r.bottom)
        << "a HUD part at " << r.left << "," << r.top << " shows half under the mall at " << area.left << ","
        << area.top;
  }
  PointerTo(under);
  Frame();
  Click(under.x, under.y);
  Frames(5);
  EXPECT_EQ(g_pMainWnd->m_pNewEggSelect, nullptr) << "the capsule button under the mall took the click";
  EXPECT_EQ(g_pMainWnd->m_pShoppingMall, mall);
}

// README step 14: Ann's party window shows from the social entry; a right
// click on her row offers whispering, finding, following and trading, and
// "悄悄话" starts a private line to her in the chat line.
TEST_F(DemoRoadFeaturesTest, ARightClickOnAnnsPartyRowOffersHerMenu) {
  *socialDue = true;
  ASSERT_NO_FATAL_FAILURE(LogInAndEnter());
  CTeamWndQ* party = nullptr;
  ASSERT_TRUE(Await([&] {
    party = dynamic_cast<CTeamWndQ*>(g_pMainWnd->m_pTeamWnd);
    return party && party->m_nHeight >= 2 * CTeamWndQ::kRowHeight;
  })) << game->Error();
  int annX = 0, annY = 0;
  ASSERT_TRUE(party->GetMemberPos(demogame::kDemoPartner, &annX, &annY));
  RightClickWith(0, {party->m_nScreenX + 20, annY});
  ASSERT_TRUE(Until([] { return CCtrlMenuWndQ::GetOpenMenu() != nullptr; }));
  const CCtrlMenuWndQ* menu = CCtrlMenuWndQ::GetOpenMenu();
  std::vector<std::string> entries;
  for (const tagMenuItem& item : menu->m_Items) entries.push_back(item.szText);
  EXPECT_EQ(entries, (std::vector<std::string>{"悄悄话", "寻找", "跟随", "交易"}));
  // The menu lies in front of the party window, which took the focus with the click.
  EXPECT_EQ(g_pMainWnd->FirstChild(), menu);
  Frames(3);
  ExpectRegion("party_menu", party->m_nScreenX, party->m_nScreenY,
               std::max(party->m_nWidth, menu->m_nScreenX + menu->m_nWidth - party->m_nScreenX),
               std::max(party->m_nHeight, menu->m_nScreenY + menu->m_nHeight - party->m_nScreenY));
  ASSERT_NO_FATAL_FAILURE(ChooseFromMenu("悄悄话"));
  CControl* edit = PanelEdit();
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(Until([edit] { return std::string(edit->GetText()).rfind("/Ann ", 0) == 0; })) << edit->GetText();
}

// README step 13: 伙伴 on the game panel opens the club on its friends
// entry: the master group and the game friends, each folded until a click on
// its header lists its members (Cy on line; Ann on line, Bob off line); a
// click on the guild entry's title closes the friends and lists the guild's
// groups the demo server sends.
TEST_F(DemoRoadFeaturesTest, TheFriendsButtonOpensTheClubAndItsGuildEntry) {
  constexpr int kNewGroupLook = 253;
  *socialDue = true;
  ASSERT_NO_FATAL_FAILURE(LogInAndEnter());
  ASSERT_TRUE(Await([] {
    const CNameBase* friends = g_pGlobalData->m_NameGroup[0].FindTeam("游戏圈");
    return friends && friends->MemberCount() == 2;
  })) << game->Error();
  CControl* button = PanelButton("伙伴");
  ASSERT_NE(button, nullptr);
  ClickOn(button);
  CMMClubWndS* club = nullptr;
  ASSERT_TRUE(Until([&] {
    club = dynamic_cast<CMMClubWndS*>(g_pMainWnd->m_pClubMaster);
    return club && club->m_pItems[CCtrlClubItem::KIND_FRIEND]->IsOpen();
  }));
  CCtrlClubItem* friends = club->m_pItems[CCtrlClubItem::KIND_FRIEND];
  std::vector<CCtrlFolderR*> pages;
  ASSERT_TRUE(Until([&] {
    pages.clear();
    for (CControl* c = friends->m_pFolder ? friends->m_pFolder->m_pFirstChild : nullptr; c; c = c->m_pNext) {
      if (auto* page = dynamic_cast<CCtrlFolderR*>(c)) pages.push_back(page);
    }
    return pages.size() == 2;
  }));
  EXPECT_STREQ(pages[0]->Header()->GetText(), demogame::kDemoMasterGroup);
  EXPECT_STREQ(pages[1]->Header()->GetText(), "本服好友");
  // The groups and their members as the demo server's lists and notices leave them.
  // The game friends are kept by their role names, the relations by their names.
  const auto onLine = [](int list, const char* group, const char* name) {
    const CNameBase* team = g_pGlobalData->m_NameGroup[list].FindTeam(group);
    const int index = !team ? -1 : list == 0 ? team->FindMember(nullptr, name) : team->FindMember(name);
    return index < 0 ? -1 : static_cast<int>(team->GetMemberFlags(index) & NM_ONLINE);
  };
  ASSERT_TRUE(Await([&] { return onLine(1, demogame::kDemoMasterGroup, demogame::kDemoMaster) == 1; })) << game->Error();
  EXPECT_EQ(onLine(0, "游戏圈", "Ann"), 1);
  EXPECT_EQ(onLine(0, "游戏圈", "Bob"), 0);
  CCtrlFolderR* master = pages[0];
  CCtrlFolderR* gameFriends = pages[1];
  const int closedHeight = gameFriends->m_nHeight;
  EXPECT_EQ(master->m_nHeight, closedHeight);  // folded: the header alone
  ClickOn(master->Header());
  ASSERT_TRUE(Until([&] { return master->m_nHeight == closedHeight + master->m_nLineHeight; }));
  ClickOn(gameFriends->Header());
  ASSERT_TRUE(Until([&] { return gameFriends->m_nHeight == closedHeight + 2 * gameFriends->m_nLineHeight; }));
  Frames(3);
  ExpectWindow("club_friends", club);

  CCtrlClubItem* guild = club->m_pItems[CCtrlClubItem::KIND_GUILD];
  ClickOn(guild);
  ASSERT_TRUE(Until([&] { return guild->IsOpen() && !friends->IsOpen(); }));
  auto* guildItem = dynamic_cast<CClubGuildItem*>(guild);
  ASSERT_NE(guildItem, nullptr);
  ASSERT_TRUE(Await([&] {
    for (CControl* c = guildItem->m_pGuildPage ? guildItem->m_pGuildPage->m_pFirstChild : nullptr; c; c = c->m_pNext) {
      auto* page = dynamic_cast<CCtrlFolderR*>(c);
      if (page && std::string(page->GetText()) == "新星组") return !g_pCharacter->m_GuildMgr.friendlyGuilds.empty();
    }
    return false;
  })) << game->Error();
  Frames(3);
  ExpectWindow("club_guild", club);

  // Under the pointer the entry's 组 (a new guild group) shows its own face
  // under the pointer, no other picture.
  CCtrlButtonS* group = nullptr;
  for (CCtrlButtonS* b : guildItem->m_pTitleButtons) {
    if (b && b->m_nSkinType == kNewGroupLook) group = b;
  }
  ASSERT_NE(group, nullptr);
  PointerTo({group->m_nScreenX + group->m_nWidth / 2, group->m_nScreenY + group->m_nHeight / 2});
  Frames(3);
  ExpectWindow("club_group_hover", club);

  // The open guild entry's strip carries 旅团功能 above the partner entry:
  // a click on it opens the guild's functions and leaves the partner closed.
  CCtrlClubItem* partner = club->m_pItems[CCtrlClubItem::KIND_PARTNER];
  ASSERT_NE(guildItem->m_pFunctionButton, nullptr);
  EXPECT_GE(partner->m_nScreenY, guildItem->m_pFunctionButton->m_nScreenY + guildItem->m_pFunctionButton->m_nHeight);
  ClickOn(guildItem->m_pFunctionButton);
  ASSERT_TRUE(Until([] { return Auto(AUTO_GUILD_FUN) != nullptr; }));
  EXPECT_FALSE(partner->IsOpen());
  EXPECT_TRUE(guild->IsOpen());
}

// README step 18: the love board south of the entry; a double click asks the
// demo server for it and opens the owner's ring: "发言" writes a title and a
// message, which the board then carries and its "发言" shows; "放置红豆糕"
// brings the ring back, whose "说明" counts the cake; "销毁" with the box's
// OK empties the board.
TEST_F(DemoRoadFeaturesTest, TheLoveBoardsFourEntries) {
  ASSERT_NO_FATAL_FAILURE(LogInAndEnter());
  ASSERT_NO_FATAL_FAILURE(WalkByClicks(demogame::kDemoLoveBoardX - 1, demogame::kDemoLoveBoardY - 1));
  const DWORD id = demogame::kDemoLoveBoardId;
  ASSERT_TRUE(Await([id] { return g_pGlobalData->m_MapArray.FindCharacter(id) != nullptr; })) << game->Error();
  const auto openRing = [&](int mode) -> CLoveAdWnd* {
    CLoveAdWnd* ring = nullptr;
    // The ring stands around the board's figure on screen: a click is aimed
    // once it has stood still for a frame (the view may still be following
    // the player's steps when the server's answer opens it).
    if (!Until([&] {
          ring = dynamic_cast<CLoveAdWnd*>(g_pMainWnd->m_pLoveAd);
          if (!ring || ring->m_dwOpenTick != 0 || ring->m_nMode != mode) return false;
          const POINT before = ring->m_Centre;
          Frame();
          ring = dynamic_cast<CLoveAdWnd*>(g_pMainWnd->m_pLoveAd);
          return ring && ring->m_Centre.x == before.x && ring->m_Centre.y == before.y;
        })) {
      ring = dynamic_cast<CLoveAdWnd*>(g_pMainWnd->m_pLoveAd);
      ADD_FAILURE() << "no ring of mode " << mode << " (ring " << ring << " mode " << (ring ? ring->m_nMode : -1)
                    << " topic " << CEmbedIE::GetInstance()->m_BBS.dwTopic << ", under the pointer "
                    << g_pMainWnd->m_dwHoverId << ", the player at " << g_pCharacter->m_nX << "," << g_pCharacter->m_nY
                    << "): " << game->Error();
      return nullptr;
    }
    return ring;
  };
  // The page host takes a board request at most every two seconds: each ask
  // comes that long after what went before. The press takes the object the
  // frame before it found under the pointer, so each ask finds the board
  // under the pointer afresh (a window left over it would take the click)
  // and clicks in the next frame.
  const auto askBoard = [&] {
    const DWORD from = roadClock->now;
    ASSERT_TRUE(Until([&] { return roadClock->now - from > CEmbedIE::kRequestGap; }));
    POINT at{-1, -1};
    ASSERT_TRUE(Until([&] { return (at = HoverOverFigure(id)).x >= 0; }))
        << "the pointer found no place over the board; the player at " << g_pCharacter->m_nX << ","
        << g_pCharacter->m_nY;
    DoubleClick(at.x, at.y);
  };
  askBoard();
  CLoveAdWnd* ring = openRing(CLoveAdWnd::MODE_EMPTY);
  ASSERT_NE(ring, nullptr);
  Frames(3);
  ExpectRegion("love_board_ring", ring->m_Centre.x - 160, ring->m_Centre.y - 160, 320, 320);

  // "发言": the title and the message typed, OK posts them.
  CCtrlButtonS* write = ring->ButtonOfKind(CLoveAdWnd::ACTION_WRITE);
  ASSERT_NE(write, nullptr);
  EXPECT_STREQ(write->GetTips(), "发言");
  ClickOn(write);
  CMessageBoard* words = nullptr;
  ASSERT_TRUE(Until([&] { return (words = dynamic_cast<CMessageBoard*>(g_pMainWnd->m_pMessageBoard)) != nullptr; }));
  ClickOn(words->m_pTitle);
  Frame();
  Type("爱你");
  ClickOn(words->m_pMessage);
  Frame();
  Type("一生一世");
  ASSERT_TRUE(Until([&] { return CMessageBoard::TypedText(words->m_pMessage) == "一生一世"; }));
  EXPECT_EQ(CMessageBoard::TypedText(words->m_pTitle), "爱你");
  Frames(3);
  ASSERT_NO_FATAL_FAILURE(FrameWithCaretHidden());
  ExpectWindow("love_board_message", words);
  ClickOn(words->m_pOk);
  ASSERT_TRUE(Await([id] {
    const CSimpleCharacter* figure = g_pGlobalData->m_MapArray.FindCharacter(id);
    return g_pMainWnd->m_pMessageBoard == nullptr && figure && std::string(figure->GetInfoText(0)) == "爱你";
  })) << game->Error();

  // The written board's "发言" shows what it carries.
  askBoard();
  ring = openRing(CLoveAdWnd::MODE_WRITTEN);
  ASSERT_NE(ring, nullptr);
  ClickOn(ring->ButtonOfKind(CLoveAdWnd::ACTION_READ));
  ASSERT_TRUE(Await([&] {
    words = dynamic_cast<CMessageBoard*>(g_pMainWnd->m_pMessageBoard);
    return words && CMessageBoard::TypedText(words->m_pMessage) == "一生一世";
  })) << game->Error();
  ClickOn(words->m_pCancel);
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_pMessageBoard == nullptr; }));

  // "放置红豆糕": the server's answer brings the ring back; its "说明" counts the cake.
  askBoard();
  ring = openRing(CLoveAdWnd::MODE_WRITTEN);
  ASSERT_NE(ring, nullptr);
  ClickOn(ring->ButtonOfKind(CLoveAdWnd::ACTION_CAKE));
  ASSERT_TRUE(Await([] { return CEmbedIE::GetInstance()->m_BBS.bCakes == 1; })) << game->Error();
  ring = openRing(CLoveAdWnd::MODE_WRITTEN);
  ASSERT_NE(ring, nullptr);
  ClickOn(ring->ButtonOfKind(CLoveAdWnd::ACTION_EXPLAIN));
  CMessageBoardExplainWnd* explain = nullptr;
  ASSERT_TRUE(Until([&] {
    return (explain = dynamic_cast<CMessageBoardExplainWnd*>(g_pMainWnd->GetSonCtrl(&CMessageBoardExplainWnd::s_TagClass)));
  }));
  Frames(3);
  ExpectWindow("love_board_explained", explain);
  ClickOn(explain->m_pOk);
  ASSERT_TRUE(Until([] { return g_pMainWnd->GetSonCtrl(&CMessageBoardExplainWnd::s_TagClass) == nullptr; }));

  // "销毁" and the box's OK: the board is empty again.
  askBoard();
  ring = openRing(CLoveAdWnd::MODE_WRITTEN);
  ASSERT_NE(ring, nullptr);
  ClickOn(ring->ButtonOfKind(CLoveAdWnd::ACTION_DESTROY));
  EXPECT_EQ(AnswerBox(), "销毁这个公告板，您在这个公告板上的所有内容都会消失，您要继续吗？");
  ASSERT_TRUE(Await([id] {
    const CSimpleCharacter* figure = g_pGlobalData->m_MapArray.FindCharacter(id);
    return figure && std::string(figure->GetInfoText(0)).empty();
  })) << game->Error();
}

// README step 19: the notary, reached by clicks on the ground; each of its
// three links twice in a row, each time after a new talk: the purchase of a
// listing confirmed by the box, the sale of typed prices and counts, and the
// prize exchange of the ticket the notary hands over, taken from the bag and
// dropped into the window's slot, whose chosen prize comes into the bag.
TEST_F(DemoRoadFeaturesTest, TheNotarysPurchaseSaleAndPrizeExchangeEachTwice) {
  *socialDue = true;  // the player's record brings the point coupons to sell
  ASSERT_NO_FATAL_FAILURE(LogInAndEnter());
  ASSERT_TRUE(Await([] { return g_pCharacter->GetCurrencyAmount(2) == demogame::kDemoPointCoupons; })) << game->Error();
  // The notary at the view's right edge, clear of the windows its links open.
  ASSERT_NO_FATAL_FAILURE(WalkByClicks(demogame::kNotaryX - 5, demogame::kNotaryY - 1));
  const auto talk = [&](const char* link) {
    const POINT notary = HoverOverFigure(demogame::kNotary);
    ASSERT_GE(notary.x, 0) << "the pointer found no place over the notary";
    Click(notary.x, notary.y);
    ASSERT_NO_FATAL_FAILURE(ClickLink(link));
  };
  const auto bagHas = [](uint32_t serial) {
    const tagGood* bag = CCtrlGoodIcon::FindPackHead(CCharPackWndS::kBodyPack);
    for (int i = 0; bag && i < CNewPackWnd::kGridSlots; i++) {
      if (bag[i].GetSerial() == serial) return i;
    }
    return -1;
  };
  // The talk stays open under the window its link opened (the exchange
  // answers the NPC whose talk it is): that window, opened at the same
  // corner, hides the talk's words whole, so that no × beside it reads as
  // its own.
  const auto expectWordsHidden = [](const CControl* wnd) {
    auto* words = dynamic_cast<CCtrlWindowR*>(g_pMainWnd->m_pNpcWnd);
    ASSERT_NE(words, nullptr) << "the talk closed";
    const CControl* cross = words->m_pCloseButton;
    ASSERT_NE(cross, nullptr);
    EXPECT_TRUE(cross->m_nScreenX >= wnd->m_nScreenX && cross->m_nScreenY >= wnd->m_nScreenY &&
                cross->m_nScreenX + cross->m_nWidth <= wnd->m_nScreenX + wnd->m_nWidth &&
                cross->m_nScreenY + cross->m_nHeight <= wnd->m_nScreenY + wnd->m_nHeight)
        << "the talk's × at " << cross->m_nScreenX << "," << cross->m_nScreenY << " beside " << wnd->GetDTIName()
        << " at " << wnd->m_nScreenX << "," << wnd->m_nScreenY << " " << wnd->m_nWidth << "x" << wnd->m_nHeight;
  };
  CYuanBaoMgr& coupons = g_pCharacter->m_YuanBao;
  for (int round = 0; round < 2; round++) {
    SCOPED_TRACE("round " + std::to_string(round));
    // "购买点券": the second listing, its OK and the box's OK.
    ASSERT_NO_FATAL_FAILURE(talk(demogame::kNotaryBuyLink));
    ASSERT_TRUE(Await([&] { return g_pMainWnd->m_pYuanBaoBuy != nullptr && coupons.GetYuanBaoCount() == 4; }))
        << game->Error();
    auto* buy = dynamic_cast<CYuanBaoBuyWnd*>(g_pMainWnd->m_pYuanBaoBuy);
    ASSERT_NE(buy, nullptr);
    CYuanBaoIcon* second = buy->m_pIcons[1];
    ASSERT_TRUE(Until([&] { return second->IsShow() && second->m_pFace && second->m_pFace->m_nWidth > 0; }));
    ClickOn(second->m_pFace);
    ASSERT_TRUE(Until([&] { return coupons.GetYuanBao(1)->TestStatusBit(0); }));
    expectWordsHidden(buy);
    if (round == 0) {
      Frames(3);
      ExpectWindow("notary_purchase", buy);
    }
    ClickOn(buy->m_pOk);
    AnswerBox();
    ASSERT_TRUE(Await([] { return g_pMainWnd->m_pYuanBaoBuy == nullptr; })) << game->Error();

    // "出售点券": two faces priced and counted, the total below, OK.
    ASSERT_NO_FATAL_FAILURE(talk(demogame::kNotarySellLink));
    ASSERT_TRUE(Await([] { return g_pMainWnd->m_pYuanBaoSale != nullptr; })) << game->Error();
    auto* sale = dynamic_cast<CYuanBaoSaleWnd*>(g_pMainWnd->m_pYuanBaoSale);
    ASSERT_NE(sale, nullptr);
    ASSERT_TRUE(Until([&] { return sale->m_pOk->m_nWidth > 0 && sale->m_pIcons[1]->m_pQuantity != nullptr; }));
    // The first price is typed with the caret before the "0" the field
    // shows: each digit goes in where the caret stands, so "150" reads 1500
    // (the window's refresh after each digit must not move the caret).
    CCtrlEdit* const firstPrice = sale->m_pIcons[0]->m_pPrice;
    ASSERT_TRUE(Until([firstPrice] { return std::string(firstPrice->GetText()) == "0"; })) << firstPrice->GetText();
    const POINT left{firstPrice->m_nScreenX + 1, firstPrice->m_nScreenY + firstPrice->m_nHeight / 2};
    PointerTo(left);
    Frame();
    Click(left.x, left.y);
    ASSERT_TRUE(Until([firstPrice] { return firstPrice->IsFocused() != 0; }));
    Type("150");
    ASSERT_TRUE(Until([firstPrice] { return std::string(firstPrice->GetText()) == "1500"; })) << firstPrice->GetText();
    for (const auto& field : std::vector<std::pair<CCtrlEdit*, std::string>>{
             {sale->m_pIcons[0]->m_pQuantity, "2"},
             {sale->m_pIcons[1]->m_pPrice, "900"},
             {sale->m_pIcons[1]->m_pQuantity, "3"}}) {
      CCtrlEdit* const edit = field.first;
      const std::string& text = field.second;
      ClickOn(edit);
      ASSERT_TRUE(Until([edit] { return edit->IsFocused() != 0; }));
      Type(text);
      ASSERT_TRUE(Until([edit, text] { return std::string(edit->GetText()) == text; }))
          << edit->GetText() << " for " << text << ", box: " << (OpenBox() ? OpenBox()->Request().strText : "");
    }
    ASSERT_TRUE(Until([&] { return std::string(sale->m_pTotal->GetText()) == "5,700"; }));
    expectWordsHidden(sale);
    if (round == 0) {
      Frames(3);
      ExpectWindow("notary_sale", sale);
    }
    ClickOn(sale->m_pOk);
    ASSERT_TRUE(Await([] { return g_pMainWnd->m_pYuanBaoSale == nullptr; })) << game->Error();

    // "兑换奖品": the ticket comes into the bag and the exchange opens; the
    // ticket dropped into its slot shows the prizes; the second, and OK.
    ASSERT_NO_FATAL_FAILURE(talk(demogame::kNotaryTicketLink));
    ASSERT_TRUE(Await([&] { return bagHas(demogame::kDemoTicketSerial) >= 0 && Auto(AUTO_TICKET_CHANGE) != nullptr; }))
        << game->Error();
    auto* exchange = dynamic_cast<CTicketChangeWnd*>(Auto(AUTO_TICKET_CHANGE));
    ASSERT_NE(exchange, nullptr);
    ExpectClearOfHudMonitors(exchange);
    // The ticket shows a picture of its own, none of the item templates'.
    const WORD ticketLooks = CCtrlGoodIcon::FindPackHead(CCharPackWndS::kBodyPack)[bagHas(demogame::kDemoTicketSerial)].GetLooks();
    EXPECT_GT(ticketLooks, packwriter::DemoItemLooks(packwriter::kDemoItemTemplates));
    if (!Auto(AUTO_NEW_PACK)) Key('B');
    ASSERT_TRUE(Until([] { return Auto(AUTO_NEW_PACK) != nullptr; }));
    auto* pack = dynamic_cast<CNewPackWnd*>(Auto(AUTO_NEW_PACK));
    ASSERT_NE(pack, nullptr);
    Frames(2);
    // The bag opens at the screen's left, over the exchange's left part, its
    // hot-sale panel beside it: the exchange is dragged by its top right of
    // the panel and, where it would reach the mini map there, below it.
    ASSERT_TRUE(Until([] { return Auto(AUTO_HOT_SALE_ITEM) != nullptr; }));
    const CControl* hot = Auto(AUTO_HOT_SALE_ITEM);
    if (exchange->m_nScreenX < hot->m_nScreenX + hot->m_nWidth) {
      POINT to{hot->m_nScreenX + hot->m_nWidth + 4, exchange->m_nScreenY};
      for (const RECT& r : RootWindow()->HudRects()) {
        if (RectsMeet(r, RECT{to.x, to.y, to.x + exchange->m_nWidth, to.y + exchange->m_nHeight})) {
          to.y = std::max<int>(to.y, r.bottom + 4);
        }
      }
      const POINT top{exchange->m_nScreenX + exchange->m_nWidth * 7 / 8, exchange->m_nScreenY + 5};
      DragFromTo(top, {top.x + to.x - exchange->m_nScreenX, top.y + to.y - exchange->m_nScreenY});
      ASSERT_EQ(exchange->m_nScreenX, to.x);
      ASSERT_EQ(exchange->m_nScreenY, to.y);
    }
    EXPECT_LE(exchange->m_nScreenX + exchange->m_nWidth, kRoadWidth);
    ExpectClearOfTopRightHud(exchange);
    ClickOn(pack->m_pBody[bagHas(demogame::kDemoTicketSerial)]);
    ASSERT_TRUE(Until([] { return g_pCharacter->m_nHoldMode == 1; }));
    ClickOn(exchange->m_pTicket);
    ASSERT_TRUE(Await([&] { return CTicketChangeMgr::GetCount() == 5 && exchange->m_pPrizes[4]->IsShow(); }))
        << game->Error();
    ClickOn(exchange->m_pPrizes[1]);
    ASSERT_TRUE(Until([&] { return exchange->m_wPrize != 0; }));
    if (round == 0) {
      PointerTo({exchange->m_nScreenX + 160, exchange->m_nScreenY + 190});  // off the prizes and their tips
      Frames(3);
      ExpectWindow("notary_prizes", exchange);
    }
    ClickOn(exchange->m_pOk);
    ASSERT_TRUE(Await([&] {
      return bagHas(demogame::kDemoPrizeSerial) >= 0 && bagHas(demogame::kDemoTicketSerial) < 0 &&
             Auto(AUTO_TICKET_CHANGE) == nullptr;
    })) << game->Error();
  }
}

// README step 15: a click on the door tile, a step left of the start, walks
// into the player's furnished house; a click on the floor lamp asks the demo
// server to switch it, whose answer lights it. The house windows' tab column
// reaches the repair window (a piece picked and repaired, the answer picks it
// again) and the power window with its meter and its crystal page.
TEST_F(DemoRoadFeaturesTest, TheHouseDoorLampRepairAndPower) {
  ASSERT_NO_FATAL_FAILURE(LogInAndEnter());
  ASSERT_NO_FATAL_FAILURE(EnterTheHouse());
  // The mini map shows the house's picture, not its bare strip.
  EXPECT_TRUE(g_pGameMap->HasPicture());
  ASSERT_NE(g_pMainWnd->m_pMiniMap, nullptr);
  EXPECT_EQ(g_pMainWnd->m_pMiniMap->m_nHeight, packwriter::DEMO_MINI_MAP_HEIGHT);

  // From the entry the lamp stands in the view, clear of the player's and
  // the pet's monitors, which draw over the world: the pointer finds it,
  // and no place where the view hovers it lies under them.
  Frames(5);
  CDoodad* lamp = CHouseScene::FindDoodadById(packwriter::DEMO_LAMP_ID);
  ASSERT_NE(lamp, nullptr);
  int lampSubX = 0, lampSubY = 0, lampX = 0, lampY = 0;
  lamp->GetSubCell(lampSubX, lampSubY);
  const auto hoveringLamp = [&](bool all) {
    CHouseScene::SubCellToScreen(lampSubX, lampSubY, lampX, lampY);
    std::vector<POINT> places;
    for (int dy = 24; dy >= -120 && (all || places.empty()); dy -= 8) {
      for (int dx : {0, 8, 16, -8, 24, 32}) {
        const POINT at{lampX + dx, lampY + dy};
        PointerTo(at);
        Frames(2);
        if (CHouseScene::GetHoveredDoodad() != lamp) continue;
        places.push_back(at);
        if (!all) break;
      }
    }
    return places;
  };
  const std::vector<POINT> fromEntry = hoveringLamp(true);
  ASSERT_FALSE(fromEntry.empty()) << "the pointer found no place over the lamp";
  for (const CControl* monitor : {g_pMainWnd->m_pPlayerMon, g_pMainWnd->m_pPetMonitor}) {
    for (const POINT& at : fromEntry) {
      EXPECT_FALSE(at.x >= monitor->m_nScreenX && at.x < monitor->m_nScreenX + monitor->m_nWidth &&
                   at.y >= monitor->m_nScreenY && at.y < monitor->m_nScreenY + monitor->m_nHeight)
          << "the lamp at " << at.x << "," << at.y << " under " << monitor->GetDTIName();
    }
  }
  // From the entry, the pointer over the lamp hovers it, and a click there
  // switches it (the press finds what the last frame drew under the pointer).
  const POINT over = fromEntry.front();
  PointerTo(over);
  ASSERT_TRUE(Until([lamp] { return CHouseScene::GetHoveredDoodad() == lamp; }));
  Click(over.x, over.y);
  ASSERT_TRUE(Await([lamp] { return lamp->GetStateByte() == 1; })) << game->Error();
  ASSERT_TRUE(Until([lamp] { return lamp->GetAction().nFrame == packwriter::DEMO_LAMP_FRAMES - 1; }));
  const POINT away = TileAt(2, -3);
  PointerTo(away);
  Frames(3);
  ExpectRegion("house_lamp_lit", lampX - 100, lampY - 160, 200, 200);

  CHomeEditWnd* edit = nullptr;
  ASSERT_TRUE(Until([&] { return (edit = dynamic_cast<CHomeEditWnd*>(Auto(AUTO_HOME_EDIT))) && edit->m_pTabs; }));
  ClickOn(edit->m_pTabs->m_Buttons[CHouseWndBase::TAB_REPAIR]);
  CHouseRepairWnd* repair = nullptr;
  ASSERT_TRUE(Until([&] { return (repair = dynamic_cast<CHouseRepairWnd*>(Auto(AUTO_HOUSE_REPAIR))) != nullptr; }));
  ASSERT_TRUE(Until([repair] { return repair->m_pIcons[0]->GetGood() != nullptr; }));
  const DWORD piece = repair->m_pIcons[0]->GetGood()->GetSerial();
  ClickOn(repair->m_pIcons[0]);
  ASSERT_TRUE(Until([repair, piece] { return repair->GetPickSerial() == piece; }));
  ASSERT_TRUE(Until([repair] { return repair->m_pRepair->IsShow() && repair->m_pRepair->m_nWidth > 0; }));
  ClickOn(repair->m_pRepair);
  ASSERT_TRUE(Await([repair] { return repair->m_nFxX == CHouseRepairWnd::kFxX; })) << game->Error();
  EXPECT_EQ(repair->GetPickSerial(), piece);
  Frames(3);
  ExpectWindow("house_repair", repair);

  ClickOn(repair->m_pTabs->m_Buttons[CHouseWndBase::TAB_POWER]);
  CHousePowerWnd* power = nullptr;
  ASSERT_TRUE(Until([&] { return (power = dynamic_cast<CHousePowerWnd*>(Auto(AUTO_HOUSE_POWER))) != nullptr; }));
  ASSERT_TRUE(Until([power] { return power->m_pTabButtons2[CHousePowerWnd::TAB_CRYSTAL]->m_nWidth > 0; }));
  Frames(3);
  ExpectWindow("house_power", power);
  ClickOn(power->m_pTabButtons2[CHousePowerWnd::TAB_CRYSTAL]);
  ASSERT_TRUE(Until([power] { return power->m_nTab == CHousePowerWnd::TAB_CRYSTAL; }));
}

// Back in the town from the house, 小屋 on the game panel opens the house's
// details docked at the top, clear of the HUD's mini map and buttons; with
// the details open, 设置 on the panel still opens the system menu.
TEST_F(DemoRoadFeaturesTest, TheHouseDetailsLeaveThePanelsButtonsFree) {
  ASSERT_NO_FATAL_FAILURE(LogInAndEnter());
  ASSERT_NO_FATAL_FAILURE(EnterTheHouse());
  // On this screen the house window docks left of the HUD's buttons, over
  // the player: it is put away by its close button before the step out.
  auto* edit = dynamic_cast<CCtrlWindowS*>(Auto(AUTO_HOME_EDIT));
  ASSERT_NE(edit, nullptr);
  ExpectClearOfTopRightHud(edit);
  ASSERT_NE(edit->m_pCloseButton, nullptr);
  ClickOn(edit->m_pCloseButton);
  ASSERT_TRUE(Until([] { return Auto(AUTO_HOME_EDIT) == nullptr; }));
  const POINT below = TileAt(0, 1);
  PointerTo(below);
  Frame();
  Click(below.x, below.y);
  ASSERT_TRUE(Until([] { return !CHouseScene::IsInHouse() || g_pCharacter->m_nY == packwriter::DEMO_HOUSE_EXIT_Y; }));
  ASSERT_TRUE(Await([] { return !CHouseScene::IsInHouse() && g_pGameMap->m_bLoaded; })) << game->Error();
  Frames(5);
  ClickOn(PanelButton("小屋"));
  CControl* details = nullptr;
  ASSERT_TRUE(Await([&] { return (details = Auto(AUTO_HOME_DETAIL)) != nullptr && details->m_nWidth > 0; }))
      << game->Error();
  Frames(3);
  EXPECT_EQ(details->m_nScreenY, 0);
  ExpectClearOfTopRightHud(details);
  CControl* settings = PanelButton("设置");
  ASSERT_NE(settings, nullptr);
  PointerTo({settings->m_nScreenX + settings->m_nWidth / 2, settings->m_nScreenY + settings->m_nHeight / 2});
  Frame();
  ClickOn(settings);
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_pSystemWnd != nullptr; })) << "设置 opened no system menu";
  EXPECT_NE(Auto(AUTO_HOME_DETAIL), nullptr) << "the details stay open";
}

// README step 16: the HUD's garden button asks the demo server for the own
// garden and opens it full screen; land 6 is ploughed and sown with the seed
// strip's first seed (its estimate's sow), every land watered from 务农's
// row, and the ripe land 1 harvested, each answered by the demo server. Closed, the mini map's weather
// button opens the weather report with the server's forecast.
TEST_F(DemoRoadFeaturesTest, TheGardenFromItsHudButtonAndTheWeatherReport) {
  constexpr int kRowCaptionHeight = 14;  // the captions the row writes under its icons
  ASSERT_NO_FATAL_FAILURE(LogInAndEnter());
  ASSERT_NO_FATAL_FAILURE(ClickHud(CMonitorWndQ::SLOT_GARDEN));
  CGardenWnd* garden = nullptr;
  ASSERT_TRUE(Await([&] {
    garden = dynamic_cast<CGardenWnd*>(Auto(AUTO_GARDEN));
    return garden && CGardenMgr::Lands().size() == 6 && CGardenMgr::IsOwnGarden();
  })) << game->Error();
  ASSERT_TRUE(Until([&] { return garden->Plot(1)->IsRipeForOwner(); }));
  // A tool chosen by its button, then the land clicked; the server's answer awaited.
  const auto useOn = [&](int land, const std::function<bool()>& answered) {
    ClickOn(garden->Plot(land)->Tile());
    ASSERT_TRUE(Await(answered)) << game->Error();
  };
  const auto hover = [&](const CControl* c) {
    PointerTo({c->m_nScreenX + c->m_nWidth / 2, c->m_nScreenY + c->m_nHeight / 2});
  };
  ClickOn(garden->Button(807));
  ASSERT_TRUE(Until([&] { return garden->ToolMode() == CGardenWnd::TOOL_PLOW; }));
  ASSERT_NO_FATAL_FAILURE(useOn(6, [&] { return garden->Plot(6)->Tile()->Land().Kind() == 1; }));

  hover(garden->Button(808));
  CGardenSeedWnd* strip = nullptr;
  ASSERT_TRUE(Await([&] {
    strip = dynamic_cast<CGardenSeedWnd*>(garden->SlotWnd(CGardenWnd::SLOT_SEED));
    return strip && strip->Cell(0)->PlantId() != 0;
  })) << game->Error();
  Frames(3);
  // The strip is a plain holder: each seed shows as its icon, a well with the seed.
  ExpectWindow("garden_seed_strip", strip);
  ClickOn(strip->Cell(0));
  CGardenProductEstimate* estimate = nullptr;
  ASSERT_TRUE(Await([&] {
    estimate = dynamic_cast<CGardenProductEstimate*>(garden->SlotWnd(CGardenWnd::SLOT_ESTIMATE));
    return estimate != nullptr;
  })) << game->Error();
  Frames(3);
  ClickOn(estimate->m_pSow);
  ASSERT_TRUE(Until([&] { return garden->ToolMode() == CGardenWnd::TOOL_SOW; }));
  ASSERT_NO_FATAL_FAILURE(useOn(6, [] { return CGardenMgr::HasCrop(6); }));

  // 务农's row opens over it while the pointer rests on it; its 浇水 waters
  // every land that is not yet fully watered.
  hover(garden->Button(809));
  CCtrlButtonS* water = nullptr;
  ASSERT_TRUE(Until([&] {
    water = garden->SubOper()->Button(CGardenSubOperWnd::BTN_WATER);
    return water && garden->SubOper()->IsShow() && water->m_nWidth > 0;
  }));
  hover(water);
  Frames(2);
  ASSERT_EQ(garden->SubOper()->Button(CGardenSubOperWnd::BTN_WATER), water);
  // The row's icons with their captions under them, and the top of the
  // bottom bar the row stands over: the captions' feet stand clear of it.
  const CControl* bugs = garden->SubOper()->Button(CGardenSubOperWnd::BTN_BUGS);
  ASSERT_NE(bugs, nullptr);
  constexpr int kBarTopRows = 4;
  ExpectRegion("garden_farm_row", water->m_nScreenX, water->m_nScreenY, bugs->m_nScreenX + bugs->m_nWidth - water->m_nScreenX,
               water->m_nHeight + kRowCaptionHeight + kBarTopRows);
  ClickOn(water);
  ASSERT_TRUE(Until([&] { return garden->ToolMode() == CGardenWnd::TOOL_WATER; }));
  ASSERT_NO_FATAL_FAILURE(useOn(2, [] {
    for (BYTE land = 1; land <= 6; ++land) {
      LandRecord rec;
      if (!CGardenMgr::GetLand(land, rec) || rec.Moisture() != 3) return false;
    }
    return true;
  }));
  // Watered (and ploughed), the lands keep their levels.
  for (BYTE land = 1; land <= 6; ++land) {
    LandRecord rec;
    ASSERT_TRUE(CGardenMgr::GetLand(land, rec));
    EXPECT_EQ(rec.LandLevel(), land > 3 ? 1 : 0) << "land " << int(land);
  }

  ClickOn(garden->Button(810));
  ASSERT_TRUE(Until([&] { return garden->ToolMode() == CGardenWnd::TOOL_REAP; }));
  ASSERT_NO_FATAL_FAILURE(useOn(1, [&] {
    const auto texts = garden->Plot(1)->PopTexts();
    return std::find(texts.begin(), texts.end(), "收获数量：10") != texts.end();
  }));
  Frames(5);
  ExpectScreen("garden");

  ClickOn(garden->m_pCloseButton);
  ASSERT_TRUE(Until([] { return Auto(AUTO_GARDEN) == nullptr; }));
  CControl* weather = static_cast<CMiniMapWndQ*>(g_pMainWnd->m_pMiniMap)->m_pWeatherButton;
  ASSERT_NE(weather, nullptr);
  hover(weather);
  Frame();
  ClickOn(weather);
  ASSERT_TRUE(Await([] { return Auto(AUTO_GARDEN_WEATHER_REPORT) != nullptr && CGardenMgr::Forecast(3).m_wKind == 2; }))
      << game->Error();
  auto* report = static_cast<CGardenWeatherReportQ*>(Auto(AUTO_GARDEN_WEATHER_REPORT));
  Frames(3);
  // No golden of the whole report: its periods carry the demo server's dates
  // and hours. The column of the periods' weather icons has none.
  ExpectRegion("weather_report_icons", report->m_nScreenX + 21, report->m_nScreenY + 39, 32, 3 * 76 + 32);
  // The report opened in front of the chat box and the HUD (a chat box grown
  // taller stands over its 确定 at the lower edge otherwise); its 确定 closes it.
  int reportAt = -1, chatAt = -1, miniMapAt = -1;
  ASSERT_TRUE(g_pMainWnd->GetControlIndex(report, reportAt));
  ASSERT_TRUE(g_pMainWnd->GetControlIndex(g_pMainWnd->m_pExtraMsg, chatAt));
  ASSERT_TRUE(g_pMainWnd->GetControlIndex(g_pMainWnd->m_pMiniMap, miniMapAt));
  EXPECT_LT(reportAt, chatAt) << "the report lies behind the chat box";
  EXPECT_LT(reportAt, miniMapAt) << "the report lies behind the mini map";
  ClickOn(report->m_pExtraClose);
  ASSERT_TRUE(Until([] { return Auto(AUTO_GARDEN_WEATHER_REPORT) == nullptr; })) << "确定 did not close the report";
}

// README step 17, its opening: the HUD's restaurant button asks the demo
// server for the own restaurant, whose data open it (a sub-window that opens
// with it is closed by its close button), and "信息" opens the information
// window.
TEST_F(DemoRoadFeaturesTest, TheRestaurantButtonOpensTheOwnRestaurant) {
  world->ownRestaurant = packwriter::DemoRestaurant(world->character, true);  // as demo_server serves it
  *socialDue = true;  // the player's record names the owner the button asks for
  ASSERT_NO_FATAL_FAILURE(LogInAndEnter());
  ASSERT_TRUE(Await([&] { return std::string(g_pCharacter->GetName()) == character; })) << game->Error();
  ASSERT_NO_FATAL_FAILURE(ClickHud(CMonitorWndQ::SLOT_RESTAURANT));
  const CRestaurant& own = g_RestaurantMgr.GetRestaurant(true);
  CRestaurantWnd* restaurant = nullptr;
  ASSERT_TRUE(Await([&] {
    restaurant = dynamic_cast<CRestaurantWnd*>(Auto(AUTO_RESTAURANT));
    return restaurant && own.IsLoaded() && !own.MenuItems().empty();
  })) << game->Error();
  EXPECT_EQ(restaurant->GetMode(), CRestaurantWnd::MODE_OWN);
  Frames(3);
  if (restaurant->GetSubWnd()) {
    ClickOn(restaurant->GetSubWnd()->CloseButton());
    ASSERT_TRUE(Until([&] { return restaurant->GetSubWnd() == nullptr; }));
  }
  ClickOn(restaurant->GetButton(0));
  ASSERT_TRUE(Await([&] { return restaurant->GetSubWnd() != nullptr; })) << game->Error();
  EXPECT_STREQ(restaurant->GetSubWnd()->GetDTIName(), "CRestaurantInfoWnd");
  // The window asks for the restaurant's records and events as it opens: its
  // picture is taken once both answers are in.
  ASSERT_TRUE(Await([&] { return !own.Records().empty() && !own.Events().empty(); })) << game->Error();
  Frames(3);
  ExpectWindow("restaurant_info", restaurant->GetSubWnd());

  // The help button beside the close button opens the help window on the
  // restaurant's own page.
  ClickOn(restaurant->GetButton(14));
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_pHelpWnd != nullptr; }));
  Frames(3);
  ExpectWindow("restaurant_help", g_pMainWnd->m_pHelpWnd);
}

// README step 17, the owner's sub-windows: the bar's 采购, 厨房 and 厨师 each
// open theirs in the restaurant's place for sub-windows, filled from the demo
// server's answers: the purchase of ingredients on its kitchenware page with
// the offers and the time to their refresh, the kitchen with its first dish's
// chef chosen, the staff sheet with its first employee.
TEST_F(DemoRoadFeaturesTest, TheRestaurantsPurchaseKitchenAndStaffSheet) {
  world->ownRestaurant = packwriter::DemoRestaurant(world->character, true);  // as demo_server serves it
  CRestaurantWnd* restaurant = nullptr;
  ASSERT_NO_FATAL_FAILURE(EnterOwnRestaurant(restaurant));

  ClickOn(restaurant->GetButton(3));
  CRestaurantResBuyWnd* buy = nullptr;
  ASSERT_TRUE(Await([&] {
    buy = dynamic_cast<CRestaurantResBuyWnd*>(restaurant->GetSubWnd());
    return buy && buy->GetPage() == CRestaurantResBuyWnd::PAGE_KITCHENWARE && buy->GetCountdown() != 0;
  })) << game->Error();
  Frames(3);
  ExpectWindow("restaurant_purchase", buy);
  ExpectControlsWholeAndApart(buy, {buy->RefreshButton(), buy->SeniorRefreshButton()});

  ClickOn(restaurant->GetButton(1));
  CRestaurantKitchenWnd* kitchen = nullptr;
  ASSERT_TRUE(Await([&] {
    kitchen = dynamic_cast<CRestaurantKitchenWnd*>(restaurant->GetSubWnd());
    return kitchen && kitchen->Selected() != nullptr;
  })) << game->Error();
  Frames(3);
  ExpectWindow("restaurant_kitchen", kitchen);

  ClickOn(restaurant->GetButton(2));
  CRestaurantEmployeeManage* staff = nullptr;
  ASSERT_TRUE(Await([&] {
    staff = dynamic_cast<CRestaurantEmployeeManage*>(restaurant->GetSubWnd());
    return staff && staff->Selected() != nullptr;
  })) << game->Error();
  Frames(3);
  ExpectWindow("restaurant_staff", staff);

  // The sheet's recruit button opens the candidates: a recruit button under
  // each of the four, and the two refreshes, stand whole and apart.
  ClickOn(staff->RecruitButton());
  CRestaurantEmployeeRecruit* recruit = nullptr;
  ASSERT_TRUE(Until([&] {
    recruit = dynamic_cast<CRestaurantEmployeeRecruit*>(staff->SubWnd(CRestaurantEmployeeManage::SUB_RECRUIT));
    return recruit && recruit->RefreshButton() != nullptr;
  }));
  ExpectControlsWholeAndApart(recruit, {recruit->RecruitButton(0), recruit->RecruitButton(1), recruit->RecruitButton(2),
                                        recruit->RecruitButton(3), recruit->RefreshButton(),
                                        recruit->SeniorRefreshButton()});
}

// README step 17, a guest's order form: from the own restaurant's 好友, a
// double click on the neighbour visits his restaurant; a click on an open
// table with a free seat offers 就餐, which lists the player's staff to sit
// down; the first one seated, the demo server starts the order and the order
// form opens with the neighbour's menu.
TEST_F(DemoRoadFeaturesTest, AGuestAtTheNeighboursTableGetsTheOrderForm) {
  world->ownRestaurant = packwriter::DemoRestaurant(world->character, true);  // as demo_server serves them
  world->neighbour = "邻居阿明";
  world->neighbourRestaurant = packwriter::DemoRestaurant(world->neighbour, false);
  CRestaurantWnd* restaurant = nullptr;
  ASSERT_NO_FATAL_FAILURE(EnterOwnRestaurant(restaurant));

  ClickOn(restaurant->GetButton(8));
  CRestaurantFriendWnd* friends = nullptr;
  ASSERT_TRUE(Await([&] {
    friends = dynamic_cast<CRestaurantFriendWnd*>(restaurant->GetSubWnd());
    return friends && !g_RestaurantMgr.Friends().empty();
  })) << game->Error();
  ASSERT_EQ(g_RestaurantMgr.Friends()[0].Owner(), world->neighbour);
  Frames(2);
  const POINT row{friends->m_nScreenX + CRestaurantFriendWnd::kListX + 26,
                  friends->m_nScreenY + CRestaurantFriendWnd::kListY + CRestaurantFriendWnd::kRowHeight / 2};
  PointerTo(row);
  Frame();
  DoubleClick(row.x, row.y);
  ASSERT_TRUE(Await([&] {
    return restaurant->GetMode() == CRestaurantWnd::MODE_VISITED &&
           g_RestaurantMgr.GetCurRestaurant().GetOwnerName() == world->neighbour;
  })) << game->Error();

  CRestaurantTableCtrl* table = nullptr;
  ASSERT_TRUE(Until([&] {
    for (int i = 0; i < CRestaurantWnd::TABLES && !table; i++) {
      CRestaurantTableCtrl* t = restaurant->GetTable(i);
      if (t && t->IsShow() && t->IsTableOpen() && t->HasFreeSeat() && t->Record() && t->Record()->GetShape() == 0) table = t;
    }
    return table != nullptr;
  }));
  const POINT seat{table->m_nScreenX + 60, table->m_nScreenY + 150};
  PointerTo(seat);
  Frame();
  Click(seat.x, seat.y);
  ASSERT_TRUE(Until([&] { return table->m_pEatButton && table->m_pEatButton->IsShow() && table->m_pEatButton->m_nY == 56; }));
  ClickOn(table->m_pEatButton);
  CRestaurantChooseChefEatWnd* eaters = nullptr;
  ASSERT_TRUE(Await([&] {
    eaters = dynamic_cast<CRestaurantChooseChefEatWnd*>(restaurant->GetSubWnd());
    return eaters && eaters->RowButton(0)->IsShow() && eaters->RowButton(0)->IsEnable() &&
           eaters->RowButton(0)->m_nWidth > 0;
  })) << game->Error();
  Frames(2);
  ClickOn(eaters->RowButton(0));
  CRestaurantMenuWnd* form = nullptr;
  ASSERT_TRUE(Until([&] {
    form = dynamic_cast<CRestaurantMenuWnd*>(restaurant->GetSubWnd());
    return form && form->OrderButton() && form->EntryOfRow(0) != nullptr;
  })) << game->Error();
  Frames(3);
  ExpectWindow("restaurant_order_form", form);
  ExpectControlsWholeAndApart(form, {form->OrderButton(), form->CloseButton()});
}

}  // namespace
}  // namespace test
