// The demo road step by step, each step a test of its own on a client of its
// own: the demo servers on the demo folder the run command writes, the way in
// through the login screens, and the step played as a player plays it, by
// mouse and key events posted to the queue at places read from the windows.
// Each step keeps a golden frame cropped to the window it shows.
// Regenerate on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R engine_app.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "character/CharEquipWnd.h"
#include "character/ClothesWnd.h"
#include "model/character/ClothesMgr.h"
#include "character/OtherPlayerWnds.h"
#include "character/TradeWnd.h"
#include "chat/FaceWnd.h"
#include "chat/PanelEdit.h"
#include "chat/TalkNameWnd.h"
#include "engine/core/CrashTestSupport.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "model/events/ActivityBulletin.h"
#include "events/ActivityBulletinWnd.h"
#include "events/HealthNotice.h"
#include "events/ImageIdentify.h"
#include "events/StoryWnd.h"
#include "gui/Control.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMenuWndQ.h"
#include "gui/CtrlWindowS.h"
#include "gui/NearestPlace.h"
#include "model/help/NewBieGuide.h"
#include "login/LoginWnd.h"
#include "login/SelectCharWnd.h"
#include "login/SelectServerWnd.h"
#include "login/UserLoginWnd.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "mainwnd/GamePanelWnd.h"
#include "mainwnd/MonitorWnd.h"
#include "mainwnd/SystemWnd.h"
#include "net/GameNet.h"
#include "platform/win32/Clipboard.h"
#include "shop/HotItems.h"
#include "controls/CtrlTemplateIcon.h"
#include "support/app/DemoClientRoad.h"
#include "support/app/NpcLinks.h"
#include "tools/packwriter/MagicFileWriter.h"
#include "tools/packwriter/MapWriter.h"
#include "tools/server/DemoQuizzes.h"
#include "world/AutoFight.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MagicDataMgr.h"
#include "world/MagicShow.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"
#include "worldview/GameWnd.h"

namespace demo_road_steps {

class DemoRoadStepsTest : public test::DemoClientRoad {
 protected:
  // A click on the game panel's button of that caption.
  void ClickPanel(const char* caption) {
    CControl* button = PanelButton(caption);
    ASSERT_NE(button, nullptr) << caption;
    ClickOn(button);
  }
  static CGamePanelWndQ* Panel() { return static_cast<CGamePanelWndQ*>(g_pMainWnd->m_pGamePanel); }
  // The way in, then a click on the village head, whose words open; `at` is
  // where the pointer found him.
  void EnterAndTalkToTheVillageHead(POINT& at) {
    ASSERT_NO_FATAL_FAILURE(LogInAndEnter());
    at = HoverOverFigure(demogame::kDemoNpcId);
    ASSERT_GE(at.x, 0) << "the pointer found no place over the village head";
    Click(at.x, at.y);
    ASSERT_TRUE(Await([] { return g_pMainWnd->m_pNpcWnd != nullptr && g_pMainWnd->m_pNpcWnd->IsShow(); })) << game->Error();
  }
  // Three tiles east, where the field's monster stands clear of the HUD, and
  // clicks on it until it has fallen.
  void FellTheFieldMonster(CSimpleCharacter*& monster) {
    WalkByClicks(demogame::kEntryX + 3, demogame::kEntryY);
    if (HasFatalFailure()) return;
    monster = g_pGlobalData->m_MapArray.FindCharacter(demogame::kDemoMonsterId);
    ASSERT_NE(monster, nullptr);
    StrikeUntilDead(monster);
  }
  // The herb the fight drops is in the bag.
  static bool HerbInBag() {
    const auto& bag = g_pCharacter->m_Items;
    return std::any_of(bag + PACKS_BAG, bag + PACKS_BAG + 43,
                       [](const tagGood& item) { return item.GetSerial() == demogame::kDemoFirstDrop; });
  }
};

// The way in (groups, selection, greeting) with the newcomer's
// guide of the demo run: it points at 包裹 and holds clicks on the world
// until the bag is opened, then points at 人物, whose window ends it, and the
// world takes clicks again.
TEST_F(DemoRoadStepsTest, TheWayInAndTheGuidesPackThenEquipment) {
  world->guide = true;
  LogInAndEnter();
  if (HasFatalFailure()) return;
  CControl* pack = PanelButton("包裹");
  CControl* equip = PanelButton("人物");
  ASSERT_NE(pack, nullptr);
  ASSERT_NE(equip, nullptr);
  ASSERT_TRUE(Until([] { return g_NewBieGuide.m_nCurStep == 4; })) << game->Error();
  EXPECT_TRUE(pack->AnalyseNewbieAim());
  Frames(10);
  const CControl* panel = g_pMainWnd->m_pGamePanel;
  ExpectRegion("guide_pack", panel->m_nScreenX, panel->m_nScreenY - 80, panel->m_nWidth, panel->m_nHeight + 80);

  // A click on the world walks nowhere while the guide holds it.
  const POINT ground = TileAt(2, 0);
  PointerTo(ground);
  Frame();
  Click(ground.x, ground.y);
  Frames(10);
  EXPECT_EQ(g_pCharacter->m_nX, demogame::kEntryX);
  EXPECT_EQ(g_pCharacter->m_CurAction.nKind, 0);

  ClickOn(pack);
  ASSERT_TRUE(Await([] { return g_NewBieGuide.m_nCurStep == 8; })) << game->Error();
  EXPECT_NE(g_pMainWnd->FindAutoWnd(AUTO_NEW_PACK), nullptr);
  EXPECT_TRUE(equip->AnalyseNewbieAim());
  ClickOn(equip);
  ASSERT_TRUE(Await([] { return !g_NewBieGuide.IsActive(); })) << game->Error();
  EXPECT_NE(g_pMainWnd->FindAutoWnd(AUTO_CHAR_EQUIP), nullptr);

  // Freed: the same click on the world walks there.
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  Frames(2);
  PointerTo(ground);
  Frame();
  Click(ground.x, ground.y);
  ASSERT_TRUE(Until([] {
    const CCharacter& me = *g_pCharacter;
    return me.m_CurAction.nKind == 0 && me.m_nX == demogame::kEntryX + 2 && me.m_nPixelX == 0;
  })) << game->Error();
}

// 人物 after the player's record has come: the equipment lists the
// character's level as the character list gives it, and its attributes.
TEST_F(DemoRoadStepsTest, TheEquipmentListsThePlayersRecord) {
  *socialDue = true;
  LogInAndEnter();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Await([] {
    const char* guild = g_pCharacter->GetInfoText(5);
    return guild && std::string(guild) == demogame::kDemoGuildName;
  })) << "the record never came " << game->Error();
  CControl* equip = PanelButton("人物");
  ASSERT_NE(equip, nullptr);
  ClickOn(equip);
  ASSERT_TRUE(Until([] { return g_pMainWnd->FindAutoWnd(AUTO_CHAR_EQUIP) != nullptr; }));
  const struct {
    int row;
    const char* text;
  } rows[] = {{0, "1"}, {1, "340"}, {4, "120/150"}, {5, "60/80"}, {6, "35/200"}, {8, "8-14"}, {11, "4-7"}, {13, "6"}};
  for (const auto& r : rows) EXPECT_EQ(CCharEquipWndS::RowText(r.row), r.text) << "row " << r.row;
}

// Clicks on the ground walk there, and the mini map follows
// with the player's tile under it.
TEST_F(DemoRoadStepsTest, WalkingByClicksAndTheMiniMap) {
  LogInAndEnter();
  if (HasFatalFailure()) return;
  WalkByClicks(demogame::kEntryX + 4, demogame::kEntryY + 3);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_pGameWnd->GetCentreX() == demogame::kEntryX + 4; }));
  PointerTo(TileAt(-3, -3));
  Frames(10);
  ExpectWindow("step_minimap_walked", g_pMainWnd->m_pMiniMap);
}

// With the equipment window open, Shift and a right click on Ann bring her
// player menu; Esc closes that menu alone, and the next Esc the window.
TEST_F(DemoRoadStepsTest, EscClosesAnnsPlayerMenuAndNoWindow) {
  *socialDue = true;  // the player's record with the name, as the demo run sends it
  LogInAndEnter();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Await([] { return g_pCharacter && *g_pCharacter->GetShowName(); })) << game->Error();
  // Down and past Ann (away from the house's door left of the start), so
  // that she stands right of the player, clear of the window that opens at
  // the screen's left.
  for (const int x : {int{demogame::kEntryX}, demogame::kDemoAnnX - 3}) {
    WalkByClicks(x, demogame::kEntryY + 2);
    if (HasFatalFailure()) return;
  }
  const auto equipment = [] { return g_pMainWnd->FindAutoWnd(AUTO_CHAR_EQUIP); };
  Key('I');
  ASSERT_TRUE(Until([&] { return equipment() != nullptr; }));
  Frames(2);
  const POINT ann = HoverOverFigure(demogame::kDemoAnnId);
  ASSERT_GE(ann.x, 0) << "the pointer found no place over Ann ";
  RightClickWith(VK_SHIFT, ann);
  ASSERT_TRUE(Until([] { return CCtrlMenuWndQ::GetOpenMenu() != nullptr; }));
  ASSERT_NE(equipment(), nullptr) << "the right click closed the equipment window";
  Frames(2);
  Key(VK_ESCAPE);
  ASSERT_TRUE(Until([] { return CCtrlMenuWndQ::GetOpenMenu() == nullptr; })) << "Esc left Ann's menu open";
  Frames(3);
  EXPECT_NE(equipment(), nullptr) << "the Esc that closed the menu closed the equipment window too";
  Key(VK_ESCAPE);
  EXPECT_TRUE(Until([&] { return equipment() == nullptr; }));
}

// The account copied with its line end ("demo" and a new line on the
// clipboard) and pasted by Ctrl+V into the login's account field gives the
// account alone, and the login goes on to the server groups.
TEST_F(DemoRoadStepsTest, AnAccountPastedWithItsLineEndLogsIn) {
  ShowLogin();
  if (HasFatalFailure()) return;
  struct ClipboardEmptied {
    ~ClipboardEmptied() { platform::SetClipboardText(""); }
  } emptied;
  ASSERT_TRUE(platform::SetClipboardText(account + "\n"));
  CUserLoginWnd* accountWnd = Login()->GetUserLoginWnd();
  ASSERT_NE(accountWnd, nullptr);
  ASSERT_TRUE(Until([&] { return accountWnd->m_pAccount->IsFocused() != 0; }));
  Chord(VK_CONTROL, 'V');
  ASSERT_TRUE(Until([&] { return std::string(accountWnd->m_pAccount->GetText()) == account; }))
      << "account field: \"" << accountWnd->m_pAccount->GetText() << "\"";
  Enter();
  Type(password);
  ASSERT_TRUE(Until([&] { return std::string(accountWnd->m_pPassword->GetText()) == password; }));
  Enter();
  ASSERT_TRUE(Await([] { return Login()->GetSelectServerWnd() != nullptr; })) << login->Error();
}

// A demo folder whose town map was cut short (half its bytes): the login and
// the entry by keys and clicks end in the damaged-file box naming the map
// and the program's end, not in a black world without a word.
TEST_F(DemoRoadStepsTest, AMapFileCutShortEndsTheEntryWithTheDamagedFileBox) {
  const std::filesystem::path map = dir.File("data/map/" + std::to_string(packwriter::DEMO_MAP_NUMBER) + ".nmp");
  ASSERT_TRUE(std::filesystem::exists(map));
  std::filesystem::resize_file(map, std::filesystem::file_size(map) / 2);
  static int exitCode;
  exitCode = -1;
  RecordedBoxes().clear();
  struct Hooks {
    Hooks() {
      SetMessageBoxFunction(RecordBox);
      SetExitFunction([](int code) {
        exitCode = code;
        ThrowOnExit(code);
      });
    }
    ~Hooks() {
      SetExitFunction(nullptr);
      SetMessageBoxFunction(nullptr);
      RecordedBoxes().clear();
    }
  } hooks;
  LogIn();
  if (HasFatalFailure()) return;
  ChooseGroup();
  if (HasFatalFailure()) return;
  try {
    ConfirmGreeting();
    if (HasFatalFailure()) return;
    Await([] { return exitCode >= 0; });
  } catch (const ProgramExited&) {
    // the end of the program, as the frame that loaded the map saw it
  }
  EXPECT_EQ(exitCode, 1) << game->Error() << " map " << g_pGameMap->GetMapName();
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  const std::string& text = RecordedBoxes()[0].text;
  EXPECT_NE(text.find("Data/Map/" + std::to_string(packwriter::DEMO_MAP_NUMBER) + ".nmp"), std::string::npos) << text;
  EXPECT_NE(text.find("被损坏"), std::string::npos) << text;
}

// Shift and a right click on Ann bring her player menu, whose
// 交易 asks her to trade (the demo's partner opens the trade).
TEST_F(DemoRoadStepsTest, AnnsPlayerMenuAsksHerToTrade) {
  *socialDue = true;  // the player's record with the name, as the demo run sends it
  LogInAndEnter();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Await([] { return g_pCharacter && *g_pCharacter->GetShowName(); })) << game->Error();
  const POINT ann = HoverOverFigure(demogame::kDemoAnnId);
  ASSERT_GE(ann.x, 0) << "the pointer found no place over Ann";
  RightClickWith(VK_SHIFT, ann);
  ASSERT_TRUE(Until([] { return CCtrlMenuWndQ::GetOpenMenu() != nullptr; }));
  const CCtrlMenuWndQ* menu = CCtrlMenuWndQ::GetOpenMenu();
  size_t trade = 0;
  while (trade < menu->m_Items.size() && std::string(menu->m_Items[trade].szText) != "交易") trade++;
  ASSERT_LT(trade, menu->m_Buttons.size());
  Frames(3);
  ExpectWindow("step_ann_menu", menu);
  ClickOn(menu->m_Buttons[trade]);
  // The trade opens, and her offer (an item and money) follows it.
  ASSERT_TRUE(Await([] {
    return g_pMainWnd->m_pTradeWnd != nullptr && g_pCharacter->m_Items[PACKS_TRADE_PEER].GetSerial() != 0 &&
           g_pGameData->m_TradeData.m_nPeerMoney != 0;
  })) << game->Error();
  EXPECT_EQ(CCtrlMenuWndQ::GetOpenMenu(), nullptr);
  EXPECT_EQ(g_pGameData->m_TradeData.m_strPeerName, demogame::kDemoPartner);
  // The bag opens with the trade, in front of it, with the hot items hung at
  // its right: the trade stands beside them, whole on the screen and clear
  // of the HUD at the top right, so that the player sees both.
  ASSERT_TRUE(Until([] {
    return g_pMainWnd->FindAutoWnd(AUTO_NEW_PACK) != nullptr && g_pMainWnd->FindAutoWnd(AUTO_HOT_SALE_ITEM) != nullptr;
  }));
  Frames(5);
  auto* wnd = dynamic_cast<CTradeWndQ*>(g_pMainWnd->m_pTradeWnd);
  ASSERT_NE(wnd, nullptr);
  for (const CControl* other : {g_pMainWnd->FindAutoWnd(AUTO_NEW_PACK), g_pMainWnd->FindAutoWnd(AUTO_HOT_SALE_ITEM)}) {
    EXPECT_FALSE(RectsMeet(ScreenRectOf(*wnd), ScreenRectOf(*other)))
        << "the trade at " << wnd->m_nScreenX << "," << wnd->m_nScreenY << " under " << other->GetDTIName() << " at "
        << other->m_nScreenX << "," << other->m_nScreenY << " " << other->m_nWidth << "x" << other->m_nHeight;
  }
  EXPECT_GE(wnd->m_nScreenX, 0);
  EXPECT_GE(wnd->m_nScreenY, 0);
  EXPECT_LE(wnd->m_nScreenX + wnd->m_nWidth, kRoadWidth);
  EXPECT_LE(wnd->m_nScreenY + wnd->m_nHeight, kRoadHeight);
  ExpectClearOfTopRightHud(wnd);
  ExpectWindow("step_ann_trade", wnd);
  // The money button stands beside the money edit, which takes the typed sum.
  ExpectControlsWholeAndApart(wnd, {wnd->m_pMoney, wnd->m_pMoneyEdit, wnd->m_pLock});
  // The player ends the trade by the window's x, which must lie inside the window.
  const CControl* close = wnd->m_pCloseButton;
  ASSERT_NE(close, nullptr);
  EXPECT_GT(close->m_nWidth, 0);
  EXPECT_GE(close->m_nScreenX, wnd->m_nScreenX);
  EXPECT_GE(close->m_nScreenY, wnd->m_nScreenY);
  EXPECT_LE(close->m_nScreenX + close->m_nWidth, wnd->m_nScreenX + wnd->m_nWidth);
  EXPECT_LE(close->m_nScreenY + close->m_nHeight, wnd->m_nScreenY + wnd->m_nHeight);
  ClickOn(close);
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_pTradeWnd == nullptr; }));
}

// Ctrl and a right click on Ann show her look, whose
// wardrobe button shows her wardrobe; Esc closes the wardrobe, then the look.
TEST_F(DemoRoadStepsTest, AnnsLookShowsHerWardrobe) {
  g_ClothesMgr.Clear();
  LogInAndEnter();
  if (HasFatalFailure()) return;
  const POINT ann = HoverOverFigure(demogame::kDemoAnnId);
  ASSERT_GE(ann.x, 0) << "the pointer found no place over Ann";
  const unsigned asked = world->LookRequests();
  RightClickWith(VK_CONTROL, ann);
  // The press and the release each ask for her look, and each answer opens
  // the window afresh: the window is found again wherever it is used.
  const auto look = [] { return dynamic_cast<COtherPlayerWndQ*>(g_pMainWnd->FindAutoWnd(AUTO_OTHER_PLAYER)); };
  ASSERT_TRUE(Await([&] { return world->LookRequests() == asked + 2 && look() != nullptr; })) << game->Error();
  EXPECT_STREQ(g_pGlobalData->m_OPInfo.GetInfoText(0), demogame::kDemoPartner);
  Frames(5);
  ASSERT_NE(look(), nullptr);
  ASSERT_NE(look()->m_pWardrobe, nullptr);
  ExpectWindow("step_ann_look", look());
  // Her hot items, as the server lists them with her look, fill the panel
  // beside it.
  auto* hers = dynamic_cast<CHotSaleItemWnd*>(g_pMainWnd->FindAutoWnd(AUTO_HOT_SALE_ITEM_OTHER));
  ASSERT_NE(hers, nullptr);
  EXPECT_EQ(std::count_if(std::begin(hers->m_pIcons), std::end(hers->m_pIcons),
                          [](CCtrlTemplateIcon* icon) { return icon && icon->IsShow() && icon->GetTemplate(); }),
            5);
  ExpectWindow("step_ann_hot_items", hers);
  ClickOn(look()->m_pWardrobe);
  ASSERT_TRUE(Await([] { return g_pMainWnd->m_pClothes != nullptr; })) << game->Error();
  EXPECT_EQ(g_ClothesMgr.m_nOwnerId, demogame::kDemoAnnId);
  // Her catalogue's suits on their shelves, the empty shelves bare.
  ASSERT_TRUE(Await([] { return !g_ClothesMgr.m_Items.empty(); })) << game->Error();
  Frames(5);
  ExpectWindow("step_ann_wardrobe", g_pMainWnd->m_pClothes);
  // A suit she does not own (皇家礼服) is drawn as the shadow of its picture:
  // the shadow stands out from the well under it.
  auto* wardrobe = dynamic_cast<CClothesWnd*>(g_pMainWnd->m_pClothes);
  ASSERT_NE(wardrobe, nullptr);
  // Her tops fill the first shelf page: no shelf stands empty.
  for (const CClothesWnd::CCtrlClothesShelf* shelf : wardrobe->m_pShelves) {
    EXPECT_NE(shelf ? shelf->Entry() : nullptr, nullptr) << "an empty shelf on her first page";
  }
  const CControl* unowned = nullptr;
  for (const CClothesWnd::CCtrlClothesShelf* shelf : wardrobe->m_pShelves) {
    const CClothesMgr::SItem* entry = shelf ? shelf->Entry() : nullptr;
    if (entry && CClothesMgr::IsPlaceholder(entry->Good)) unowned = shelf->m_pClothes;
  }
  ASSERT_NE(unowned, nullptr) << "no shelf shows a suit she does not own";
  {
    constexpr int kPictureInset = 4, kDiscCentre = 16, kWellCorner = 4, kStandsOut = 80;
    const std::vector<uint32_t> screen = BackBuffer();
    const auto brightness = [&](int x, int y) {
      const uint32_t p = screen[static_cast<size_t>(y) * kRoadWidth + x];
      return (30 * static_cast<int>(p >> 16 & 0xFF) + 59 * static_cast<int>(p >> 8 & 0xFF) + 11 * static_cast<int>(p & 0xFF)) / 100;
    };
    const int x = unowned->m_nScreenX + kPictureInset, y = unowned->m_nScreenY + kPictureInset;
    const int shadow = brightness(x + kDiscCentre, y + kDiscCentre), well = brightness(x + kWellCorner, y + kWellCorner);
    EXPECT_GE(well - shadow, kStandsOut) << "the shadow " << shadow << " on its well " << well;
    // The figure's name line (奥维克境, dark purple, centred under the figure
    // at x 123, on row 284) is written on a back it reads on: left of the
    // name, between the turn button and the wardrobe's edge.
    constexpr int kBesideNameX = 30, kNameRow = 290, kNameBrightness = 45;
    const int back = brightness(wardrobe->m_nScreenX + kBesideNameX, wardrobe->m_nScreenY + kNameRow);
    EXPECT_GE(back - kNameBrightness, kStandsOut) << "the name's back " << back;
  }
  Key(VK_ESCAPE);
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_pClothes == nullptr; }));
  Key(VK_ESCAPE);
  ASSERT_TRUE(Until([] { return g_pMainWnd->FindAutoWnd(AUTO_OTHER_PLAYER) == nullptr; }));
  g_ClothesMgr.Clear();
}

// After Ann's private line, "/" typed into the empty chat line
// opens the list of recent private partners, a click on her starts "/Ann ",
// and her answer comes back; the face button opens the picker on its faces,
// and "1" typed then is face 2, sent and echoed.
TEST_F(DemoRoadStepsTest, SlashOpensThePartnersAndTheFaceButtonThePicker) {
  CFaceWndQ::ForgetRemembered();
  LogInAndEnter();
  if (HasFatalFailure()) return;
  *chatDue = true;
  ASSERT_TRUE(Await([] { return BoxDocHas(3, demogame::kDemoPrivateLine); })) << game->Error();
  CPanelEdit* edit = Panel()->GetEdit();
  ClickOn(edit);
  ASSERT_TRUE(Until([] { return Panel()->IsEditFocus(); }));
  Type("/");
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_pTalkName != nullptr; }));
  const CControl* list = g_pMainWnd->m_pTalkName;
  Frames(3);
  ExpectWindow("step_partner_list", list);
  const POINT row{list->m_nScreenX + 20, list->m_nScreenY + CTalkNameWndQ::kFirstRowY + 5};
  PointerTo(row);
  Frame();
  Click(row.x, row.y);
  ASSERT_TRUE(Until([&] { return std::string(edit->GetText()) == "/Ann "; })) << edit->GetText();
  EXPECT_EQ(g_pMainWnd->m_pTalkName, nullptr);
  Type("hi");
  Enter();
  ASSERT_TRUE(Await([] { return BoxDocHas(3, std::string(demogame::kDemoPrivateAnswer) + "hi"); })) << game->Error();

  ClickOn(Panel()->m_pEmoteButton);
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_pFaceWnd != nullptr; }));
  auto* faces = static_cast<CFaceWndQ*>(g_pMainWnd->m_pFaceWnd);
  EXPECT_EQ(faces->m_nPage, CFaceWndQ::PAGE_FACES);
  Frames(3);
  ExpectWindow("step_face_picker", faces);
  ClickOn(edit);
  ASSERT_TRUE(Until([] { return Panel()->IsEditFocus(); }));
  Type("1");
  ASSERT_TRUE(Until([&] { return std::string(edit->GetText()) == "\xFF\x02"; })) << edit->GetText();
  Enter();
  ASSERT_TRUE(Await([&] { return TalkHas(character + ": \xFF\x02"); })) << game->Error();
  ClickOn(Panel()->m_pEmoteButton);
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_pFaceWnd == nullptr; }));
}

// Clicks on a monster of the field walk up to it
// and strike until the third hit kills it and it leaves a herb on its tile;
// a click on the herb picks it up into the bag.
TEST_F(DemoRoadStepsTest, TheFightToTheHerbAndItsPickUp) {
  LogInAndEnter();
  if (HasFatalFailure()) return;
  CSimpleCharacter* monster = nullptr;
  FellTheFieldMonster(monster);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Await([] { return g_pGlobalData->m_MapArray.FindGood(demogame::kDemoFirstDrop) != nullptr; }))
      << game->Error();
  ASSERT_TRUE(Until(Standing));
  const tagMapGood* herb = g_pGlobalData->m_MapArray.FindGood(demogame::kDemoFirstDrop);
  const POINT onHerb = TileAt(herb->nX - g_pCharacter->m_nX, herb->nY - g_pCharacter->m_nY);
  PointerTo(onHerb);
  Frames(2);
  Click(onHerb.x, onHerb.y);
  ASSERT_TRUE(Until([&] { return HerbInBag() && g_pGlobalData->m_MapArray.FindGood(demogame::kDemoFirstDrop) == nullptr; }))
      << game->Error();
  // Every item of the bag, the herb among them, has a picture (looks 0 is
  // none: its slot would show a frame and nothing in it).
  for (const tagGood* item = g_pCharacter->m_Items + PACKS_BAG; item < g_pCharacter->m_Items + PACKS_BAG + 43; item++) {
    char name[GOOD_NAME_SIZE] = {};
    item->GetName(name, sizeof name);
    EXPECT_TRUE(!item->GetSerial() || item->GetLooks() != 0) << name << " without a picture";
  }
  // The tile emptied, once the player stands, the pointer is off the field
  // and the strikes and the fall have played.
  const POINT away = TileAt(-4, -3);
  PointerTo(away);
  ASSERT_TRUE(Until([&] {
    const SCurAction& fall = monster->m_CurAction;
    return Standing() && g_pCharacter->m_MagicShow.GetShowList() == nullptr && fall.nElapsed + 1 >= fall.nDuration;
  }));
  Frames(10);
  const POINT fallen = TileAt(monster->m_nX - g_pCharacter->m_nX, monster->m_nY - g_pCharacter->m_nY);
  ExpectRegion("step_herb_picked_up", fallen.x - 96, fallen.y - 80, 192, 112);
}

// As in the running client, the player's own record arrives after the entry
// and brings the character's pick-up settings, by default "pick up what lies
// near". The herb of a monster that falls beside the player is then not left
// on the ground: the client asks for it at once and it comes into the bag
// without a click, so the tile shows no herb and Alt lists no item there.
TEST_F(DemoRoadStepsTest, WithTheRunsSettingsTheHerbBesideThePlayerGoesIntoTheBagByItself) {
  *socialDue = true;
  LogInAndEnter();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Await([] { return g_pGlobalData->m_AutoPick.IsAutoFlagOn(CAutoFight::FLAG_PICK_ALL) != 0; }))
      << "the player's record brought no pick-up settings " << game->Error();
  CSimpleCharacter* monster = nullptr;
  FellTheFieldMonster(monster);
  if (HasFatalFailure()) return;
  // The strikes' last frames may have asked for it already; the bag holds it
  // only after the server's answer to the client's own pick-up. The pointer
  // stays off the field: no click, no key.
  PointerTo(TileAt(-4, -3));
  ASSERT_TRUE(Until([&] { return HerbInBag() && g_pGlobalData->m_MapArray.FindGood(demogame::kDemoFirstDrop) == nullptr; }))
      << game->Error();
  EXPECT_LE(std::abs(monster->m_nX - g_pCharacter->m_nX), 1) << "the monster fell beside the player";
  EXPECT_LE(std::abs(monster->m_nY - g_pCharacter->m_nY), 1);
}

// F1 to F7 cast the character's seven skills at the
// tile under the pointer, each answered by the demo server; 技能 opens the
// skill window and closes it again.
TEST_F(DemoRoadStepsTest, TheSevenSkillKeysCastAndTheSkillWindowOpens) {
  LogInAndEnter();
  if (HasFatalFailure()) return;
  const POINT aim = TileAt(1, 1);
  PointerTo(aim);
  Frames(2);
  std::vector<uint16_t> cast;
  for (int key = 0; key < 7; key++) {
    // A cast waits for the last one's action and cool-down, as a player waits.
    const int id = packwriter::DEMO_SKILLS[key].id;
    ASSERT_TRUE(Until([id] {
      CCharacter& me = *g_pCharacter;
      return me.m_CurAction.nKind == 0 && !me.IsWaitingServer() &&
             me.m_MagicData.CanCast(me.m_MagicData.FindMagic(id, OWNER_PLAYER), true);
    })) << "F" << key + 1;
    Key(VK_F1 + key);
    cast.push_back(packwriter::DEMO_SKILLS[key].id);
    ASSERT_TRUE(Await([&] { return world->Casts() == cast && !g_pCharacter->IsWaitingServer(); }))
        << "F" << key + 1 << game->Error();
    EXPECT_NE(g_pCharacter->m_MagicShow.FindShowByMask(cast.back(), g_pCharacter->GetId(), SHOW_OWN_CAST, nullptr),
              nullptr)
        << "F" << key + 1;
  }
  CControl* skills = PanelButton("技能");
  ASSERT_NE(skills, nullptr);
  ClickOn(skills);
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_pSkillWnd != nullptr && g_pMainWnd->m_pSkillWnd->m_nWidth > 0; }));
  Frames(3);
  ExpectWindow("step_skill_window", g_pMainWnd->m_pSkillWnd);
  ClickOn(skills);
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_pSkillWnd == nullptr; }));
}

// 小屋 on the game panel shows the house's notice (the demo
// character's magic house is not open yet); its OK closes it.
TEST_F(DemoRoadStepsTest, TheHouseButtonShowsTheHouseNotice) {
  LogInAndEnter();
  if (HasFatalFailure()) return;
  CCharacter::ResetCabinPrompts();
  ClickPanel("小屋");
  ASSERT_TRUE(Until([] { return g_pMainWnd->GetSonCtrl(&CNewbieMsgBox::s_TagClass) != nullptr; }));
  auto* notice = static_cast<CNewbieMsgBox*>(g_pMainWnd->GetSonCtrl(&CNewbieMsgBox::s_TagClass));
  EXPECT_NE(notice->Request().strText.find("魔法小屋"), std::string::npos);
  Frames(3);
  ExpectWindow("step_house_notice", notice);
  ClickOn(notice->m_pOkButton);
  ASSERT_TRUE(Until([] { return g_pMainWnd->GetSonCtrl(&CNewbieMsgBox::s_TagClass) == nullptr; }));
}

// 设置's 系统设置 opens the settings window beside the menu;
// its OK closes it, and opened again it stands where it stood, on screen.
TEST_F(DemoRoadStepsTest, TheSettingsWindowOpensAgainWhereItStood) {
  LogInAndEnter();
  if (HasFatalFailure()) return;
  POINT first{};
  for (int round = 0; round < 2; round++) {
    CSystemWndQ* menu = OpenSystemMenu();
    ASSERT_NE(menu, nullptr) << round;
    ClickOn(menu->m_pButtons[CSystemWndQ::BUTTON_SETTINGS]);
    CSystemConfigWndQ* settings = nullptr;
    ASSERT_TRUE(Until([&] {
      settings = dynamic_cast<CSystemConfigWndQ*>(g_pMainWnd->m_pSystemConfig);
      return settings && settings->m_nWidth > 0 && settings->m_pOK->m_nWidth > 0;
    })) << round;
    Frames(3);
    const POINT at{settings->m_nScreenX, settings->m_nScreenY};
    EXPECT_GE(at.x, 0) << round;
    EXPECT_GE(at.y, 0) << round;
    EXPECT_LE(at.x + settings->m_nWidth, kRoadWidth) << round;
    EXPECT_LE(at.y + settings->m_nHeight, kRoadHeight) << round;
    if (round == 0) {
      first = at;
    } else {
      EXPECT_EQ(at.x, first.x);
      EXPECT_EQ(at.y, first.y);
      ExpectWindow("step_settings_again", settings);
    }
    ClickOn(settings->m_pOK);
    ASSERT_TRUE(Until([] { return g_pMainWnd->m_pSystemConfig == nullptr; })) << round;
    if (g_pMainWnd->m_pSystemWnd) {
      ClickOn(static_cast<CSystemWndQ*>(g_pMainWnd->m_pSystemWnd)->m_pButtons[CSystemWndQ::BUTTON_CLOSE]);
      ASSERT_TRUE(Until([] { return g_pMainWnd->m_pSystemWnd == nullptr; })) << round;
    }
  }
}

// A click on the village head opens its words; "打听消息"
// turns the page, whose story link plays the guide's story from page 3; a
// right click skips it.
TEST_F(DemoRoadStepsTest, TheVillageHeadsWordsAndTheStory) {
  POINT npcAt{};
  ASSERT_NO_FATAL_FAILURE(EnterAndTalkToTheVillageHead(npcAt));
  Frames(5);
  ExpectWindow("step_npc_words", g_pMainWnd->m_pNpcWnd);
  ClickLink(demogame::kDemoNpcMoreCommand);
  if (HasFatalFailure()) return;
  ClickLink(demogame::kDemoNpcStoryCommand);
  if (HasFatalFailure()) return;
  PointerTo(npcAt);
  ASSERT_TRUE(Await([] { return g_pMainWnd->m_pBuOuIntroduce != nullptr; })) << game->Error();
  const auto* story = dynamic_cast<const CBUOUIntroduceWnd*>(g_pMainWnd->m_pBuOuIntroduce);
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->m_nPage, 3);
  EXPECT_EQ(g_pMainWnd->m_pNpcWnd == nullptr || !g_pMainWnd->m_pNpcWnd->IsShow(), true) << "the talk ended";
  Frames(120);
  ASSERT_EQ(story->m_wPhase, CBUOUIntroduceWnd::PHASE_OPENING);
  ExpectWindow("step_story", story);
  RightClickWith(0, {story->m_nScreenX + story->m_nWidth / 2, story->m_nScreenY + story->m_nHeight / 2});
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_pBuOuIntroduce == nullptr; }));
}

// The village head's second page opens the picture quiz; three of its
// squares clicked show their red marks over the picture (the demo's three
// blue squares), the pointer's yellow over a fourth, and 确定 sends them.
TEST_F(DemoRoadStepsTest, ThePictureQuizShowsItsMarksOverThePicture) {
  POINT npcAt{};
  ASSERT_NO_FATAL_FAILURE(EnterAndTalkToTheVillageHead(npcAt));
  ClickLink(demogame::kDemoNpcMoreCommand);
  if (HasFatalFailure()) return;
  ClickLink(demogame::kQuizPictureLink);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Await([] {
    const auto* quiz = dynamic_cast<const CImageIdentifyWndQ*>(g_pMainWnd->m_pImageIdentify);
    return quiz && quiz->data.pictureLoaded;
  })) << game->Error();
  auto* quiz = dynamic_cast<CImageIdentifyWndQ*>(g_pMainWnd->m_pImageIdentify);
  EXPECT_EQ(quiz->data.questionString, "请找出三块蓝色的方格");
  const auto middle = [&](int square) {
    const CImageIdentifyWndQ::SSquare& s = quiz->squares[square];
    return POINT{quiz->m_nScreenX + (s.left + s.right) / 2, quiz->m_nScreenY + (s.top + s.bottom) / 2};
  };
  for (int square : {0, 4, 5}) {
    const POINT at = middle(square);
    Click(at.x, at.y);
  }
  ASSERT_TRUE(Until([&] { return quiz->squares[0].marked && quiz->squares[4].marked && quiz->squares[5].marked; }));
  PointerTo(middle(1));
  Frames(3);
  ExpectWindow("step_picture_quiz_marked", quiz);
  ClickOn(quiz->okButton);
  ASSERT_TRUE(Await([] { return g_pMainWnd->m_pImageIdentify == nullptr; })) << game->Error();
}

// The demo game server's three activities show one
// after another at the lower right (words, a picture, an animation); the x of
// each closes it early and brings the next.
TEST_F(DemoRoadStepsTest, TheBulletinsShowOneAfterAnotherAndCloseByTheirX) {
  LogInAndEnter();
  if (HasFatalFailure()) return;
  CActivityBulletinMgr& bulletins = g_pGlobalData->m_ActivityBulletin;
  *bulletinsDue = true;
  for (int kind = 1; kind <= 3; kind++) {
    CActivityBulletinWndQ* shown = nullptr;
    ASSERT_TRUE(Await([&] { return !bulletins.m_Windows.empty() || !bulletins.m_Queue.empty(); })) << game->Error();
    ASSERT_TRUE(Until([&] {
      shown = bulletins.m_Windows.empty() ? nullptr : dynamic_cast<CActivityBulletinWndQ*>(bulletins.m_Windows.front());
      return shown && shown->m_nLifeState == CActivityBulletinWndQ::LIFE_SHOWN && !shown->m_bGliding;
    })) << kind;
    EXPECT_EQ(shown->m_Bulletin.Kind(), kind);
    EXPECT_EQ(bulletins.m_Windows.size(), 1u);
    EXPECT_GT(shown->m_nScreenX + shown->m_nWidth, kRoadWidth * 3 / 4) << "at the right";
    EXPECT_GT(shown->m_nScreenY + shown->m_nHeight, kRoadHeight * 3 / 4) << "at the bottom";
    if (kind < 3) ExpectWindow("step_bulletin_" + std::to_string(kind), shown);
    ASSERT_NE(shown->m_pCloseButton, nullptr);
    // No button of another window stands over the close button (the lower
    // right corner's stand beside the bulletins).
    const CControl* x = shown->m_pCloseButton;
    for (CControl* wnd = g_pMainWnd->FirstChild(); wnd; wnd = wnd->m_pNext) {
      if (wnd == shown || !wnd->IsShow() || !wnd->IsKindOf(&CControlContainer::s_TagClass)) continue;
      for (CControl* c = static_cast<CControlContainer*>(wnd)->FirstChild(); c; c = c->m_pNext) {
        if (!c->IsShow() || !(c->m_dwStyle & CS_BUTTON)) continue;
        EXPECT_FALSE(c->m_nScreenX < x->m_nScreenX + x->m_nWidth && x->m_nScreenX < c->m_nScreenX + c->m_nWidth &&
                     c->m_nScreenY < x->m_nScreenY + x->m_nHeight && x->m_nScreenY < c->m_nScreenY + c->m_nHeight)
            << wnd->GetDTIName() << "'s button at (" << c->m_nScreenX << ", " << c->m_nScreenY << ") over bulletin "
            << kind << "'s close button";
      }
    }
    // Nor does another window lie over the bulletin (the chat box's buttons
    // over the cartoon's left end): a bulletin is a pop-up above the others.
    // The HUD's monitor holder spans the screen and draws only its monitors.
    for (CControl* wnd = g_pMainWnd->FirstChild(); wnd && wnd != shown; wnd = wnd->m_pNext) {
      if (!wnd->IsShow() || wnd->m_nWidth <= 0 || wnd->m_nHeight <= 0 ||
          wnd->IsKindOf(&CMonitorWndQ::s_TagClass))
        continue;
      EXPECT_FALSE(wnd->m_nScreenX < shown->m_nScreenX + shown->m_nWidth &&
                   shown->m_nScreenX < wnd->m_nScreenX + wnd->m_nWidth &&
                   wnd->m_nScreenY < shown->m_nScreenY + shown->m_nHeight &&
                   shown->m_nScreenY < wnd->m_nScreenY + wnd->m_nHeight)
          << wnd->GetDTIName() << " at (" << wnd->m_nScreenX << ", " << wnd->m_nScreenY << ") " << wnd->m_nWidth << "x"
          << wnd->m_nHeight << " lies over bulletin " << kind;
    }
    PointerTo({shown->m_pCloseButton->m_nScreenX + 2, shown->m_pCloseButton->m_nScreenY + 2});
    Frame();
    ClickOn(shown->m_pCloseButton);
    ASSERT_TRUE(Until([&] {
      return std::find(bulletins.m_Windows.begin(), bulletins.m_Windows.end(), shown) == bulletins.m_Windows.end();
    })) << kind;
  }
  EXPECT_TRUE(bulletins.m_Queue.empty());
}

// 设置, 离开游戏 and 选择角色 lead back to the character
// selection without a word of a failed connection, and its enter button into
// the town again; then 离开游戏 and 登录界面 lead to the login screen, where
// the account and password typed whole log in a second time.
TEST_F(DemoRoadStepsTest, BackToTheSelectionAndASecondLogin) {
  LogInAndEnter();
  if (HasFatalFailure()) return;
  const auto noBox = [] { return g_pMainWnd->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass) == nullptr; };
  LeaveFor(CSystemYesNoWndQ::BUTTON_SELECTION);
  if (HasFatalFailure()) return;
  CSelectCharWndQ* selection = nullptr;
  ASSERT_NO_FATAL_FAILURE(AwaitSelectionAgain(selection));
  Frames(10);
  EXPECT_TRUE(noBox());
  ExpectWindow("step_selection_again", selection->GetInfoPanel());
  EnterFromSelection();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(noBox());

  LeaveFor(CSystemYesNoWndQ::BUTTON_LOGIN);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Until([&] {
    return g_pMainWnd->m_nGameState == GAMESTATE_LOGIN && Login() && Login()->GetUserLoginWnd() && Login()->IsEnable();
  }));
  CUserLoginWnd* accountWnd = Login()->GetUserLoginWnd();
  if (std::string(accountWnd->m_pAccount->GetText()).empty()) {
    Type(account);
    Enter();
  }
  Type(password);
  Frames(2);
  EXPECT_TRUE(noBox());
  EXPECT_EQ(std::string(accountWnd->m_pPassword->GetText()), password);
  Enter();
  ASSERT_TRUE(Await([&] { return Login()->GetSelectServerWnd() != nullptr; })) << login->Error();
  ASSERT_TRUE(Await([&] { return g_pGameData->GetGroupLoad(1) == 85; })) << login->Error();
  Frames(10);
  EXPECT_TRUE(noBox());
  ExpectWindow("step_groups_again", Login()->GetSelectServerWnd());
  // The second login goes on as the first: its group, the selection's enter
  // button (once the character server's list has come) and the town.
  ChooseGroupAndEnter();
}

}  // namespace demo_road_steps
