// The newcomer's road, end to end and headless: the demo folder written by
// the demo-data and font tools as the run command writes it, the demo's
// login, character and game servers on loopback ports with the settings the
// run command gives them, and the client's own root, renderer, packs and data
// loading driven through the platform message queue and the frame loop. The
// account and password are typed, the quiet group and the one character
// chosen, the greeting confirmed, a tile clicked and walked to, a chat line
// typed and its echo drawn, the chat box's tabs lit by the demo's lines, a
// long line and an emote, the wheel over the box back to the long line's
// speaker, the lit tabs chosen, a skill cast with F1, the mini map, the system
// menu with the settings, the skill window, the house's notice, an NPC's
// words and the story its link plays, a monster struck until it falls and
// drops a herb, the herb picked up, the chat box grown by its top edge to
// show two private lines and the mini map's tip at the screen's edge. Each
// screen is kept as a golden frame (the later ones as crops of the window or
// place).
// Regenerate on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R engine_app.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/FontCache.h"
#include "engine/game/GlobalData.h"
#include "events/HealthNotice.h"
#include "events/StoryWnd.h"
#include "gui/Control.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/RichTextViewer.h"
#include "gui/TextContext.h"
#include "login/LoginWnd.h"
#include "login/SelectCharWnd.h"
#include "login/SelectServerWnd.h"
#include "login/UserLoginWnd.h"
#include "chat/PanelEdit.h"
#include "controls/CtrlTip.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "mainwnd/ExtraMsgWnd.h"
#include "mainwnd/GamePanelWnd.h"
#include "mainwnd/MiniMapWnd.h"
#include "mainwnd/SystemWnd.h"
#include "help/TraceTitle.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "platform/win32/WindowSystem.h"
#include "support/app/DemoClientRoad.h"
#include "support/app/NpcLinks.h"
#include "support/platform/Poll.h"
#include "tools/packwriter/MagicFileWriter.h"
#include "tools/packwriter/MapWriter.h"
#include "tools/server/DemoGame.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MagicShow.h"
#include "world/SimpleCharacter.h"
#include "world/MapArray.h"
#include "worldview/GameWnd.h"

namespace newcomer_road {

// The newcomer's road is one test, the demo client's road fixture as it is.
class NewcomerRoadTest : public test::DemoClientRoad {};

TEST_F(NewcomerRoadTest, TheDemoAccountLogsInEntersTheWorldWalksAndChats) {
  // The login screen once its logo has played.
  g_pMainWnd->m_nGameState = 0;
  g_pMainWnd->Msg(GAMESTATE_LOGIN, 0, 0);
  // Its opening logo at full strength, between the fade in and the fade out.
  Frames(30);
  ASSERT_EQ(Login()->GetLogoIndex(), 0);
  ExpectScreen("login_logo");
  ASSERT_TRUE(Until([&] { return Login()->GetLogoIndex() == 1 && Login()->IsEnable(); }));
  Frames(40);
  ExpectScreen("login");

  // The account and the password typed; the password shows as stars.
  CUserLoginWnd* accountWnd = Login()->GetUserLoginWnd();
  ASSERT_NE(accountWnd, nullptr);
  Type(account);
  Enter();
  Type(password);
  Frames(2);
  EXPECT_EQ(std::string(accountWnd->m_pAccount->GetText()), account);
  EXPECT_EQ(std::string(accountWnd->m_pPassword->GetText()), password);
  ExpectScreen("account_typed");

  // The two groups with their lights; the quiet one is chosen.
  Enter();
  // The group window asks for the load lights when it is first drawn.
  ASSERT_TRUE(Await([&] { return Login()->GetSelectServerWnd() != nullptr; })) << login->Error();
  ASSERT_TRUE(Await([&] { return g_pGameData->GetGroupLoad(1) == 85; })) << login->Error();
  EXPECT_EQ(g_pGameData->GetGroupLoad(0), 20);
  Frames(10);
  ExpectScreen("groups");
  ClickOn(Login()->GetSelectServerWnd()->m_pGroupButtons[0]);
  ASSERT_TRUE(Await([&] { return g_pMainWnd->m_nGameState == GAMESTATE_SELECT; })) << login->Error();

  // The account's one character, shown once the scenery has scrolled.
  auto* selection = static_cast<CSelectCharWndQ*>(g_pMainWnd->m_pSelectCharWnd);
  ASSERT_NE(selection, nullptr);
  ASSERT_TRUE(Await([&] { return std::string(g_pGlobalData->m_CharSlots[0].szName) == character; })) << chars->Error();
  ASSERT_TRUE(Until([&] {
    return CLoginWnd::Scenery().fPos >= 800 && selection->GetInfoPanel()->IsShow() &&
           selection->GetInfoPanel()->m_pEnter->IsEnable();
  }));
  Frames(10);
  ExpectScreen("characters");

  // Entered: the game server's greeting in its notice, whose OK is usable a
  // second after it shows.
  ClickOn(selection->GetInfoPanel()->m_pEnter);
  // The server's yes starts the rainbow, whose end connects to the game server.
  ASSERT_TRUE(Await([&] { return selection->IsRainbowOn(); })) << chars->Error();
  ASSERT_TRUE(Until([&] { return g_pMainWnd->m_nGameState == GAMESTATE_GAME; })) << chars->Error();
  ASSERT_TRUE(Await([&] { return g_pCharacter->m_bInGreeting != 0 && g_pMainWnd->m_pHealthNotice; })) << game->Error();
  EXPECT_STREQ(g_pGameData->GetCharName(), character.c_str());
  auto* notice = static_cast<CHealthNoticeWnd*>(g_pMainWnd->m_pHealthNotice);
  ASSERT_TRUE(notice->IsKindOf(&CHealthNoticeWnd::s_TagClass));
  ASSERT_TRUE(Until([] { return g_pCharacter->m_bInGreeting == 0; }));
  Frames(5);
  ExpectScreen("greeting");

  // Its OK enters the demo map's town, among the NPCs and monsters. The
  // town's answer is taken whole (its last message, the trace list, among
  // it): a part read a few frames later would show up in the screens.
  ClickOn(notice->m_pOkButton);
  ASSERT_TRUE(Await([] {
    return g_pMainWnd->m_pHealthNotice == nullptr && g_pGameMap->m_bLoaded && g_pCharacter->m_nX == demogame::kEntryX &&
           g_pGlobalData->m_MapArray.FindCharacter(3003) != nullptr && !g_TraceActivityTitle.m_Entries.empty();
  })) << game->Error();
  EXPECT_EQ(g_pCharacter->m_nY, demogame::kEntryY);
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_pGameWnd->GetCentreX() == demogame::kEntryX; }));
  Frames(10);
  ExpectScreen("world");

  // A click on the ground three tiles to the right walks there.
  const POINT target = TileAt(3, 0);
  platform::NoteCursorPos(target);
  Click(target.x, target.y);
  const auto arrived = [] {
    const CCharacter& me = *g_pCharacter;
    return me.m_CurAction.nKind == 0 && me.m_nX == demogame::kEntryX + 3 && me.m_nY == demogame::kEntryY &&
           me.m_nPixelX == 0;
  };
  ASSERT_TRUE(Until(arrived)) << game->Error();
  // The view took the focus and stayed under the HUD.
  EXPECT_EQ(g_pMainWnd->GetFocusControl(), g_pMainWnd->m_pGameWnd);
  EXPECT_NE(g_pMainWnd->m_pFirstChild, g_pMainWnd->m_pGameWnd);
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_pGameWnd->GetCentreX() == demogame::kEntryX + 3; }));
  Frames(10);
  ExpectScreen("walked");

  // A click on the game panel's chat line gives it the keys; the line typed
  // and sent with Enter comes back as the player's near talk and is drawn.
  auto* panel = static_cast<CGamePanelWndQ*>(g_pMainWnd->m_pGamePanel);
  ASSERT_NE(panel, nullptr);
  // A press held there for a while does not walk the player under it.
  const CControl* edit = panel->GetEdit();
  const int editX = edit->m_nScreenX + edit->m_nWidth / 2, editY = edit->m_nScreenY + edit->m_nHeight / 2;
  MouseTo(editX, editY);
  Press(editX, editY);
  Frames(20);
  Release(editX, editY);
  Frame();
  EXPECT_EQ(g_pMainWnd->GetFocusControl(), panel->GetEdit());
  EXPECT_EQ(g_pCharacter->m_nX, demogame::kEntryX + 3);
  EXPECT_EQ(g_pCharacter->m_nY, demogame::kEntryY);
  EXPECT_EQ(g_pCharacter->m_CurAction.nKind, 0);
  Type("hello");
  Enter();
  const auto& lines = g_pGlobalData->m_TalkMgr.Lines();
  const std::string echo = character + ": hello";
  // Other lines may come after the echo (the server's own lines run on their clock).
  ASSERT_TRUE(Await([&] {
    return std::any_of(lines.begin(), lines.end(), [&](const STalkLine& line) { return line.strText == echo; });
  })) << game->Error();
  Frames(5);
  ExpectScreen("chat");

  // The chat box over the game panel: the demo's lines after the entry light
  // the guild and private tabs (the public tab is shown).
  auto* box = static_cast<CExtraMsgWnd*>(g_pMainWnd->m_pExtraMsg);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->IsKindOf(&CExtraMsgWnd::s_TagClass));
  CChannelViewer* viewer = box->m_pViewers[0];
  ASSERT_NE(viewer, nullptr);
  *chatDue = true;
  ASSERT_TRUE(Await([] {
    return BoxDocHas(3, demogame::kDemoPrivateLine) && BoxDocHas(5, demogame::kDemoGuildLine) &&
           BoxDocHas(1, demogame::kDemoNotice);
  })) << game->Error();
  const auto tabOf = [&](int channel) {
    const auto found = std::find(viewer->m_Channels.begin(), viewer->m_Channels.end(), channel);
    return viewer->m_pTabs->m_Buttons.at(static_cast<size_t>(found - viewer->m_Channels.begin()));
  };
  EXPECT_TRUE(tabOf(3)->m_bBlink);
  EXPECT_TRUE(tabOf(5)->m_bBlink);
  EXPECT_FALSE(tabOf(0)->m_bBlink);
  EXPECT_EQ(viewer->CurrentChannel(), 0);

  // A long line wraps in the box: its echo ends the public channel, of which
  // the box shows the newest row, below its speaker.
  Click(editX, editY);
  Frame();
  const std::string longWords =
      "the long road east of the town passes the old mill, the fields of herbs and the river ford";
  Type(longWords);
  // A frame takes at most 64 window messages in a row: the line's characters
  // go in over two frames, the Enter with the second.
  Frame();
  Enter();
  ASSERT_TRUE(Await([&] { return BoxDocHas(0, character + ": " + longWords); })) << game->Error();
  // A typed emote command goes out as typed and comes back from the server
  // as the sentence of the demo's emote table, aimed at Ann.
  Click(editX, editY);
  Frame();
  Type("\\wave Ann");
  Enter();
  ASSERT_TRUE(Await([] { return BoxDocHas(1, "Ann") && BoxDocHas(1, "挥手致意"); })) << game->Error();
  // A private line to Ann ("/Ann " and the words) gets her answer.
  Click(editX, editY);
  Frame();
  Type("/Ann see you at the ford");
  Enter();
  ASSERT_TRUE(Await([] { return BoxDocHas(3, std::string(demogame::kDemoPrivateAnswer) + "see you at the ford"); }))
      << game->Error();
  Frames(5);
  ExpectWindow("chat_box", box);

  // The wheel over the box scrolls back to older lines a row a notch, up to
  // the long line's first row with its speaker.
  CRichTextViewer* view = BoxView();
  ASSERT_NE(view, nullptr);
  CTextContext* doc = view->m_pDoc;
  ASSERT_NE(doc, nullptr);
  const CRichParagraph* longLine = nullptr;
  for (int i = 0; i < doc->ParagraphCount(); i++) {
    if (std::string(doc->Paragraph(i)->GetText()).find(longWords) != std::string::npos) longLine = doc->Paragraph(i);
  }
  ASSERT_NE(longLine, nullptr);
  ASSERT_GT(longLine->m_nHeight, view->m_nHeight) << "the long line wraps to more rows than the box shows";
  const int wheelX = view->m_nScreenX + view->m_nWidth / 2, wheelY = view->m_nScreenY + view->m_nHeight / 2;
  MouseTo(wheelX, wheelY);
  Frame();
  const int newest = doc->m_nViewTop;
  Wheel(1, wheelX, wheelY);
  Frame();
  EXPECT_LT(doc->m_nViewTop, newest);
  for (int notch = 0; notch < 40 && doc->m_nViewTop > longLine->m_nY; notch++) {
    Wheel(1, wheelX, wheelY);
    Frame();
  }
  EXPECT_EQ(doc->m_nViewTop, longLine->m_nY) << "the speaker's row at the top of the box";
  Frames(2);
  ExpectWindow("chat_box_speaker", box);

  // Choosing a lit tab shows its channel and puts out its light; the public
  // tab is chosen again.
  for (int channel : {1, 3, 5}) {
    CCtrlButtonS* tab = tabOf(channel);
    ClickOn(tab);
    ASSERT_TRUE(Until([&] { return viewer->CurrentChannel() == channel; }));
    EXPECT_FALSE(tab->m_bBlink);
  }
  ClickOn(tabOf(0));
  ASSERT_TRUE(Until([&] { return viewer->CurrentChannel() == 0; }));

  // F1 casts the skill of the first key at the tile under the pointer: its
  // show, a ring in the skill's colour, widens around the player, and the
  // demo game server answers the cast with the player's magic action.
  const POINT aim = TileAt(1, 1);
  platform::NoteCursorPos(aim);
  MouseTo(aim.x, aim.y);
  Frames(2);
  Key(VK_F1);
  const std::vector<uint16_t> firstSkill = {packwriter::DEMO_SKILLS[0].id};
  // The server's acceptance taken too, not only the cast received: it times
  // the show, which a frame or two later would draw otherwise.
  ASSERT_TRUE(Await([&] { return world->Casts() == firstSkill && !g_pCharacter->IsWaitingServer(); })) << game->Error();
  EXPECT_NE(g_pCharacter->m_MagicShow.FindShowByMask(firstSkill[0], g_pCharacter->GetId(), SHOW_OWN_CAST, nullptr), nullptr);
  Frames(4);
  const POINT feet = TileAt(0, 0);
  ExpectRegion("skill_show", feet.x - 80, feet.y - 96, 160, 128);

  // The mini map: the demo map's picture around the player, the player's mark
  // at its middle, the NPCs' and monsters' marks, the map's number and tile.
  ExpectWindow("minimap", g_pMainWnd->m_pMiniMap);

  // 设置 on the game panel opens the system menu, whose first button opens
  // the settings window beside it; both close again from the menu.
  ClickOn(panel->m_pButtons[CGamePanelWndQ::kButtons - 1]);
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_pSystemWnd != nullptr; }));
  auto* menu = static_cast<CSystemWndQ*>(g_pMainWnd->m_pSystemWnd);
  ASSERT_TRUE(menu->IsKindOf(&CSystemWndQ::s_TagClass));
  Frames(2);
  ClickOn(menu->m_pButtons[CSystemWndQ::BUTTON_SETTINGS]);
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_pSystemConfig != nullptr; }));
  ASSERT_TRUE(g_pMainWnd->m_pSystemConfig->IsKindOf(&CSystemConfigWndQ::s_TagClass));
  Frames(3);
  const CControl* settings = g_pMainWnd->m_pSystemConfig;
  ASSERT_GT(settings->m_nWidth, 0);
  ExpectRegion("settings", menu->m_nScreenX, menu->m_nScreenY,
               settings->m_nScreenX + settings->m_nWidth - menu->m_nScreenX,
               std::max(menu->m_nHeight, settings->m_nScreenY + settings->m_nHeight - menu->m_nScreenY));
  ClickOn(menu->m_pButtons[CSystemWndQ::BUTTON_CLOSE]);
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_pSystemWnd == nullptr && g_pMainWnd->m_pSystemConfig == nullptr; }));

  // 技能 on the game panel opens the skill window in its frame, the skill
  // tree with the character's skills; the button closes it again.
  CControl* skillButton = panel->m_pButtons[CGamePanelWndQ::kButtons - 2];
  ClickOn(skillButton);
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_pSkillWnd != nullptr; }));
  Frames(3);
  ASSERT_GT(g_pMainWnd->m_pSkillWnd->m_nWidth, 0);
  ExpectWindow("skill_window", g_pMainWnd->m_pSkillWnd);
  ClickOn(skillButton);
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_pSkillWnd == nullptr; }));

  // 小屋 on the game panel: the demo character's magic house is not open yet,
  // which the house's notice says in its frame; its OK closes it.
  int home = 0;
  while (home < CGamePanelWndQ::kButtons && std::string(CGamePanelWndQ::GetButtonText(0, home)) != "小屋") home++;
  ASSERT_LT(home, CGamePanelWndQ::kButtons);
  CCharacter::ResetCabinPrompts();
  ClickOn(panel->m_pButtons[home]);
  ASSERT_TRUE(Until([] { return g_pMainWnd->GetSonCtrl(&CNewbieMsgBox::s_TagClass) != nullptr; }));
  auto* houseNotice = static_cast<CNewbieMsgBox*>(g_pMainWnd->GetSonCtrl(&CNewbieMsgBox::s_TagClass));
  EXPECT_NE(houseNotice->Request().strText.find("魔法小屋"), std::string::npos);
  Frames(3);
  ASSERT_GT(houseNotice->m_nWidth, 0);
  ExpectWindow("house_notice", houseNotice);
  ClickOn(houseNotice->m_pOkButton);
  ASSERT_TRUE(Until([] { return g_pMainWnd->GetSonCtrl(&CNewbieMsgBox::s_TagClass) == nullptr; }));

  // A click on the NPC south-west of the player opens its words from the demo
  // script; its first choice turns to the script's second page.
  const CSimpleCharacter* npc = g_pGlobalData->m_MapArray.FindCharacter(demogame::kDemoNpcId);
  ASSERT_NE(npc, nullptr);
  const POINT npcAt = HoverOver(demogame::kDemoNpcId, npc->m_nX - g_pCharacter->m_nX, npc->m_nY - g_pCharacter->m_nY);
  ASSERT_GE(npcAt.x, 0) << "the pointer found no place over the NPC";
  Click(npcAt.x, npcAt.y);
  ASSERT_TRUE(Await([] { return g_pMainWnd->m_pNpcWnd != nullptr && g_pMainWnd->m_pNpcWnd->IsShow(); })) << game->Error();
  Frames(5);
  ExpectWindow("npc_dialogue", g_pMainWnd->m_pNpcWnd);

  // "打听消息" turns to the second page, whose story link ends the talk and
  // plays the guide's story from page 3: the guide and her bubble; a right
  // click on the story skips it.
  for (const char* command : {demogame::kDemoNpcMoreCommand, demogame::kDemoNpcStoryCommand}) {
    POINT link{};
    ASSERT_TRUE(Await([&] { return test::NpcLinkCentre(command, link); })) << command << game->Error();
    platform::NoteCursorPos(link);
    Click(link.x, link.y);
  }
  // The pointer goes back over the village head, where the story's frame
  // was taken.
  platform::NoteCursorPos(npcAt);
  MouseTo(npcAt.x, npcAt.y);
  ASSERT_TRUE(Await([] { return g_pMainWnd->m_pBuOuIntroduce != nullptr; })) << game->Error();
  const auto* story = dynamic_cast<const CBUOUIntroduceWnd*>(g_pMainWnd->m_pBuOuIntroduce);
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->m_nPage, 3);
  Frames(120);
  ASSERT_EQ(story->m_wPhase, CBUOUIntroduceWnd::PHASE_OPENING);
  ExpectScreen("story");
  const POINT skip{story->m_nScreenX + story->m_nWidth / 2, story->m_nScreenY + story->m_nHeight / 2};
  MouseTo(skip.x, skip.y);
  Post(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(skip.x, skip.y));
  Post(WM_RBUTTONUP, 0, MAKELPARAM(skip.x, skip.y));
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_pBuOuIntroduce == nullptr; }));

  // Clicks on a monster of the field until it dies: the player walks up to it
  // and strikes, each hit shows its damage, the third kills it, and it leaves
  // a herb on its tile.
  CSimpleCharacter* monster = g_pGlobalData->m_MapArray.FindCharacter(demogame::kDemoMonsterId);
  ASSERT_NE(monster, nullptr);
  // The first hit's damage rises over the monster in the digit pictures
  // (the player strikes on, so later hits may come within one wait).
  StrikeUntilDead(monster, [&] {
    const POINT struck = TileAt(monster->m_nX - g_pCharacter->m_nX, monster->m_nY - g_pCharacter->m_nY);
    ASSERT_TRUE(Until([&] { return HitDigitsDrawn(struck.x - 96, struck.y - 240, 192, 240); }))
        << "no damage digits over the monster";
  });
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Await([] { return g_pGlobalData->m_MapArray.FindGood(demogame::kDemoFirstDrop) != nullptr; }))
      << game->Error();
  // The figures stand still here (nothing makes them wander), so the screen
  // of the fallen monster with its herb is the same on every run once the
  // pointer is off the field and the strikes, digits and the fall have played.
  const POINT away = TileAt(-4, -3);
  platform::NoteCursorPos(away);
  MouseTo(away.x, away.y);
  const auto settled = [&] {
    const SCurAction& fall = monster->m_CurAction;
    return Standing() && g_pCharacter->m_MagicShow.GetShowList() == nullptr && fall.nElapsed + 1 >= fall.nDuration;
  };
  ASSERT_TRUE(Until(settled));
  // The herb sparkles in the first frames of each cycle of frames it is
  // drawn, counted from the frame its drop came in, which the server's timing
  // moves: the shot is taken at one place of that cycle, between two
  // sparkles, on every run (where the strikes settle when the drop comes with
  // the fall).
  constexpr int kSparkleCycle = CGameWnd::kSparkleCycle, kSettledInCycle = 38;
  static_assert(kSettledInCycle + 10 >= CGameWnd::kSparkleFrames && kSettledInCycle + 10 < kSparkleCycle);
  const tagMapGood* herb = g_pGlobalData->m_MapArray.FindGood(demogame::kDemoFirstDrop);
  ASSERT_NE(herb, nullptr);
  ASSERT_TRUE(Until([herb] { return herb->nValue % kSparkleCycle == kSettledInCycle; }));
  Frames(10);
  const POINT fallen = TileAt(monster->m_nX - g_pCharacter->m_nX, monster->m_nY - g_pCharacter->m_nY);
  ExpectRegion("monster_fallen", fallen.x - 96, fallen.y - 80, 192, 112);
  // The backquote picks up what lies around the player: the herb leaves the
  // ground for the bag.
  Type("`");
  ASSERT_TRUE(Await([] {
    const auto& bag = g_pCharacter->m_Items;
    return g_pGlobalData->m_MapArray.FindGood(demogame::kDemoFirstDrop) == nullptr &&
           std::any_of(bag + PACKS_BAG, bag + PACKS_BAG + 43, [](const tagGood& item) {
             return item.GetSerial() == demogame::kDemoFirstDrop;
           });
  })) << game->Error();
  Frames(10);
  ExpectRegion("herb_picked_up", fallen.x - 96, fallen.y - 80, 192, 112);

  // The box opens one text row high, its newest line shown. A player who
  // wants Ann's two private lines at once drags the top edge up by a row:
  // both lines show whole, each after its channel label (the golden).
  ClickOn(tabOf(3));
  ASSERT_TRUE(Until([&] { return viewer->CurrentChannel() == 3; }));
  const auto growBox = [&](int by) {
    // The viewer takes a press on itself: the edge is grabbed in the margin
    // left of it.
    const int edgeX = box->m_nScreenX + 2, edgeY = box->m_nScreenY + 2;
    const int height = box->m_nHeight + by;
    MouseTo(edgeX, edgeY);
    Frame();
    Press(edgeX, edgeY);
    Frame();
    MouseTo(edgeX, edgeY - by / 2);
    Frame();
    MouseTo(edgeX, edgeY - by);
    Frame();
    Release(edgeX, edgeY - by);
    ASSERT_TRUE(Until([&] { return box->m_nHeight == height && viewer->IsShow() && !box->m_dwResizeStamp; }));
    Frames(2);
  };
  // A line's words stand on the lowest rows of its line, as high as the font.
  const auto wholeInView = [&](int fromEnd) {
    CRichTextViewer* shown = BoxView();
    const CTextContext* lines = shown->m_pDoc;
    const int index = lines->ParagraphCount() - 1 - fromEnd;
    if (index < 0) return false;
    const CRichParagraph* line = lines->Paragraph(index);
    const int bottom = line->m_nY + line->m_nHeight;
    return bottom - CFontCacheD3D::GetFontSize(1) >= lines->m_nViewTop && bottom <= lines->m_nViewTop + shown->m_nHeight;
  };
  ASSERT_TRUE(BoxDocHas(3, demogame::kDemoPrivateLine));
  EXPECT_TRUE(wholeInView(0));
  EXPECT_FALSE(wholeInView(1)) << "one text row as the box opens";
  growBox(20);
  EXPECT_TRUE(wholeInView(0));
  EXPECT_TRUE(wholeInView(1)) << "the line before the newest, after the box grew by a row";
  ExpectWindow("chat_box_two_rows", box);
  growBox(-20);
  ClickOn(tabOf(0));
  ASSERT_TRUE(Until([&] { return viewer->CurrentChannel() == 0; }));

  // The pointer over the map's right part, by the screen's edge: the tip
  // "点击打开大地图" follows it but stays whole on the screen, its words
  // inside its box. (No golden: the marks of the map under it move.)
  {
    const auto* map = static_cast<const CMiniMapWndQ*>(g_pMainWnd->m_pMiniMap);
    const RECT area = map->m_PictureArea;
    const int tipX = map->m_nScreenX + std::min<int>(area.left + area.right, map->m_nWidth) - 6;
    const int tipY = map->m_nScreenY + area.top + area.bottom / 2;
    MouseTo(tipX, tipY);
    CCtrlTip* tip = g_pMainWnd->m_pHoverTip;
    ASSERT_TRUE(Until([&] { return tip->IsShow() && tip->GetText() && std::string(tip->GetText()) == "点击打开大地图"; }));
    Frames(2);
    EXPECT_GT(tip->m_nScreenX, tipX - tip->m_nWidth) << "beside the pointer";
    EXPECT_LE(tip->m_nScreenX + tip->m_nWidth, kRoadWidth);
    EXPECT_LE(tip->m_nScreenY + tip->m_nHeight, kRoadHeight);
    EXPECT_LE(STRLEN(tip->GetText(), 1) + 2 * 4, tip->m_nWidth) << "the words inside the box";
  }

  // 设置, 离开游戏 and 选择角色: the character selection lists the character
  // again (the demo servers serve the client for its whole run, however
  // often it comes back) without a word of a failed connection, and its
  // enter button brings the player back into the peopled town.
  // The ways out stand beside the system menu each time, also after an
  // entry that closed them with every other window.
  std::optional<POINT> besideMenu;
  const auto leaveBy = [&](int choice) {
    LeaveFor(choice, [&](const CControl* menu, const CControl* ways) {
      const POINT place{ways->m_nScreenX - menu->m_nScreenX, ways->m_nScreenY - menu->m_nScreenY};
      if (!besideMenu) besideMenu = place;
      EXPECT_EQ(place.x, besideMenu->x);
      EXPECT_EQ(place.y, besideMenu->y);
    });
  };
  const auto noBox = [] { return g_pMainWnd->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass) == nullptr; };
  leaveBy(CSystemYesNoWndQ::BUTTON_SELECTION);
  ASSERT_NO_FATAL_FAILURE(AwaitSelectionAgain(selection));
  Frames(10);
  EXPECT_TRUE(noBox());
  EnterFromSelection();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(noBox());

  // 离开游戏 and 登录界面: the login screen; the account and the password
  // typed whole (the connection the typing starts is answered), Enter lists
  // the server groups.
  panel = static_cast<CGamePanelWndQ*>(g_pMainWnd->m_pGamePanel);
  leaveBy(CSystemYesNoWndQ::BUTTON_LOGIN);
  ASSERT_TRUE(Until([&] {
    return g_pMainWnd->m_nGameState == GAMESTATE_LOGIN && Login() && Login()->GetUserLoginWnd() && Login()->IsEnable();
  }));
  accountWnd = Login()->GetUserLoginWnd();
  if (std::string(accountWnd->m_pAccount->GetText()).empty()) {
    Type(account);
    Enter();
  }
  Type(password.substr(0, 1));
  ASSERT_TRUE(Await([] { return g_pGameNet->GetSlot(0)->bConnected != 0; })) << login->Error();
  Frames(5);
  Type(password.substr(1));
  Frames(2);
  EXPECT_TRUE(noBox());
  EXPECT_EQ(std::string(accountWnd->m_pAccount->GetText()), account);
  EXPECT_EQ(std::string(accountWnd->m_pPassword->GetText()), password);
  Enter();
  ASSERT_TRUE(Await([&] { return Login()->GetSelectServerWnd() != nullptr; })) << login->Error();
  EXPECT_TRUE(noBox());

  // The demo data carries every mask its windows asked for on the way.
  EXPECT_EQ(dir.Read("focusErr.log").find("MaskIndexErr"), std::string::npos) << dir.Read("focusErr.log");
}

}  // namespace newcomer_road
