// The pet skill windows on the whole road: the scripted game server's pet
// messages come through the socket, the platform queue and the hub; the
// player's clicks and typing go through the platform queue; the server reads
// every request byte for byte. A sale is set up and sent, two ingredients
// are composed with the count-down and the result, a skill is learned at the
// trainer after its fees arrive, and another player's stall is bought from.
#include "character/PetComposeWnd.h"
#include "character/PetJobWnds.h"
#include "character/PetSkillWnd.h"
#include "character/PetStallWnds.h"
#include "character/PetWnd.h"
#include "controls/SkillButton.h"
#include "controls/ComposeFrame.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/core/SharedTables.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "mainwnd/MainWndRoad.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/DemoWorld.h"
#include "tools/server/DemoGame.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Le32;
using gamescript::Message;

constexpr int32_t kRoadPlayer = 5150, kStallOwner = 606;

class PetRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    g_pGlobalData = &global;
    // The windows' frame pictures at their sizes (the harness's stand-in
    // picture is smaller than their buttons' places).
    const struct {
      int frame, width, height;
    } frames[] = {{28, 160, 350}, {88, 250, 320}, {33, 300, 400}, {29, 320, 330}, {5, 320, 400}};
    for (const auto& f : frames) {
      for (int state = 0; state < 2; ++state) {
        test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(f.frame, state))] = {f.width, f.height};
      }
    }
    savedText = g_pShareText;
    savedSize = g_nShareTextSize;
    g_pShareText = text;
    g_nShareTextSize = sizeof text;
    m_Player.SetId(kRoadPlayer);
    m_Player.SetCurrencyAmount(1000, 0);
    tagGood& pet = m_Player.m_Items[PACKS_PET_EGGS];
    pet.SetSerial(900);
    pet.m_byWire[GOOD_OFS_KIND] = GOOD_KIND_PET;
    pet.m_byWire[39] = 1;
    pet.m_byWire[104] = 1 | 0x20;  // the pet pack skill, usable, level 1
    pet.m_byWire[105] = 1 << 2;
    ASSERT_TRUE(test::InitFromXml(m_Player.m_XmlPetSkillMgr,
                                  "<petskills><petskill Id=\"4\" Name=\"trade\"><level>a</level><level>b</level>"
                                  "</petskill></petskills>"));
  }
  void TearDown() override {
    m_pRoot->Msg(WND_PET_SUB, 0, 0);
    m_pRoot->Msg(WND_PET_SKILL, 0, 0);
    m_pRoot->Msg(WND_OTHER_PET_SALE, 0, 0);
    m_pRoot->Msg(WND_PET, 0, 0);
    MainWndRoadTest::TearDown();
    g_pShareText = savedText;
    g_nShareTextSize = savedSize;
    g_pGlobalData = nullptr;
  }
  void Type(const char* text) {
    for (const char* p = text; *p; ++p) test::FrameRoad::Post(WM_CHAR, static_cast<unsigned char>(*p), 0, 0);
    road.RunUntilFrame();
  }
  void Click(const CControl* control) {
    ClickOn(control);
    road.RunUntilFrame();
  }
  CGlobalData global;
  char text[512] = {};
  char* savedText = nullptr;
  int savedSize = 0;
};

// The demo's pack contents bring the character's pet out; the P key, pressed
// through the platform queue, opens the pet window on it: its name is the
// current pet's and its four skills stand in the grid.
TEST_F(PetRoadTest, ThePetKeyOpensTheWindowOnTheDemoPet) {
  m_Player.m_Items[PACKS_PET_EGGS].Clear();
  CScriptServer server({SServerStep::Send(demogame::PackContents())});
  ASSERT_TRUE(server.Start());
  m_pRoot->m_nGameState = GAMESTATE_GAME;
  ConnectGame(server.Port());
  const tagGood* pet = nullptr;
  ASSERT_TRUE(FramesUntil([&] {
    pet = m_Player.m_SelfHelper.FindCurPet();
    return pet && pet->GetSerial() == 9100;
  })) << server.Error();
  ASSERT_EQ(m_pRoot->m_nGameState, GAMESTATE_GAME);
  // Hot keys work while no edit line holds the keyboard (the chat line lets
  // it go as the player leaves it).
  m_pRoot->SetFocusControl(nullptr);
  // The key as the keyboard queues it, with its scan code.
  const LPARAM scanned = 1 | (0x19 << 16);
  PostMessage(g_App.hWnd, WM_KEYDOWN, 'P', scanned);
  PostMessage(g_App.hWnd, WM_KEYUP, 'P', scanned | (3u << 30));
  CPetWndQ* petWnd = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (petWnd = dynamic_cast<CPetWndQ*>(m_pRoot->m_pPetWnd)) != nullptr; }))
      << server.Error();
  road.RunUntilFrame();
  char name[32] = {};
  pet->GetText(40, 16, name, sizeof name);
  EXPECT_STREQ(name, "小旋风");
  const int skills[] = {1, 4, 7, 10};
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(petWnd->m_pSkills[i]->IsShow()) << i;
    EXPECT_EQ(petWnd->m_pSkills[i]->GetSkillValue() & 0x1F, skills[i]);
    EXPECT_EQ(petWnd->m_pSkills[i]->m_nX, 205 + 58 * (i % 2)) << i;
  }
  EXPECT_FALSE(petWnd->m_pSkills[4]->IsShow());
  // Its figure: the creature of the demo pet's looks, standing.
  EXPECT_EQ(petWnd->m_Figure.m_Looks.byAppearance[0], 3);
  EXPECT_EQ(petWnd->m_Figure.m_Looks.byAppearance[2], packwriter::DEMO_PET_FIGURE);
  EXPECT_EQ(petWnd->m_Figure.m_Looks.nAction, 0);
  EXPECT_TRUE(server.Wait()) << server.Error();
}

TEST_F(PetRoadTest, SaleComposeTrainerAndStall) {
  std::string stallBody = "Ann's stall";
  stallBody.resize(20, '\0');
  stallBody += Le32(0x00010009);
  CScriptServer server({
      // The pet window's pet pack skill is used.
      SServerStep::Expect(Message(1299, kRoadPlayer, 1, 1, 0)),
      // The sale skill's window; the priced item and the name come back.
      SServerStep::Send(Message(3603, kRoadPlayer, 0, 7, 0)),
      SServerStep::Expect(Message(1299, kRoadPlayer, 5, 7, 0, Le32(1) + Le32(77) + Le32(250) + "Ann")),
      // The compose skill's window; two ingredients; the count-down and the result.
      SServerStep::Send(Message(3603, kRoadPlayer, 0, 10, 0)),
      SServerStep::Expect(Message(1299, kRoadPlayer, 5, 10, 0, Le32(2) + Le32(81) + Le32(82))),
      SServerStep::Send(Message(3603, kRoadPlayer, 5, 248, 10)),
      SServerStep::Expect(Message(1299, kRoadPlayer, 4, 249, 0)),  // the compose window ends
      // The trainer: the fees are asked for, come, and the skill is learned.
      SServerStep::Send(Message(4627, 0, 10)),
      SServerStep::Expect(Message(1299, kRoadPlayer, 6, 4, 0)),
      SServerStep::Send(Message(3604, 0, 4, 0, 0, Le32(15) + Le32(25))),
      SServerStep::Expect(Message(1299, kRoadPlayer, 7, 4, 0)),
      // Another player's stall with two goods; one picked and bought.
      SServerStep::Send(Message(3603, kStallOwner, 0, 251, 0, stallBody)),
      SServerStep::Send(Message(200, 0, 19, 1, 0, mainwnd_test::PricedImage(91, "hat", 1, 300))),
      SServerStep::Send(Message(200, 0, 19, 1, 0, mainwnd_test::PricedImage(92, "shoe", 4, 50))),
      SServerStep::Expect(Message(1299, kStallOwner, 4, 252, 9, Le32(92) + Le32(4))),
  });
  ASSERT_TRUE(server.Start());
  m_Player.m_Items[PACKS_BAG].SetWire(reinterpret_cast<const BYTE*>(mainwnd_test::PricedImage(77, "gem", 1, 0).data()), 1);
  // P opens the pet window, which shows the pet's skills; its first, the pet
  // pack, is clicked.
  PressKey('P');
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CPetWndQ*>(m_pRoot->m_pPetWnd) != nullptr; }));
  auto* petWnd = static_cast<CPetWndQ*>(m_pRoot->m_pPetWnd);
  ConnectGame(server.Port());
  road.RunUntilFrame();
  ASSERT_TRUE(petWnd->m_pSkills[0]->IsShow());
  EXPECT_EQ(petWnd->m_pSkills[0]->GetSkillValue() & 0x1F, 1);
  Click(petWnd->m_pSkills[0]);

  // The sale: the gem put aside, its price typed, the stall named, OK.
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CPetSaleWndQ*>(m_pRoot->m_pPetSub) != nullptr; }))
      << server.Error();
  auto* sale = static_cast<CPetSaleWndQ*>(m_pRoot->m_pPetSub);
  tagGood* aside = CCtrlGoodIcon::FindPackHead(10);
  aside[0].CopyFrom(m_Player.m_Items[PACKS_BAG]);
  aside[0].SetFromPack(1);
  m_Player.m_Items[PACKS_BAG].SetSerial(0);
  CCtrlGoodIcon::SetReserve(10, 1);
  road.RunUntilFrame();
  ASSERT_TRUE(sale->m_pPrices[0]->IsEnable());
  Click(sale->m_pPrices[0]);
  Type("250");  // after the shown "0"
  Click(sale->m_pName);
  Type("Ann");
  Click(sale->m_pOk);

  // The compose ring: two ingredients, OK; the server counts down.
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CPetComposeWndQ*>(m_pRoot->m_pPetSub) != nullptr; }))
      << server.Error();
  auto* compose = static_cast<CPetComposeWndQ*>(m_pRoot->m_pPetSub);
  tagGood* ring = CCtrlGoodIcon::FindPackHead(21);
  ring[0].SetWire(reinterpret_cast<const BYTE*>(mainwnd_test::PricedImage(81, "flour", 1, 0).data()), 1);
  ring[1].SetWire(reinterpret_cast<const BYTE*>(mainwnd_test::PricedImage(82, "radish", 1, 0).data()), 1);
  CCtrlGoodIcon::SetReserve(21, 2);
  road.RunUntilFrame();  // drawn once: it knows the pet
  Click(compose->m_pOk);
  ASSERT_TRUE(FramesUntil([&] { return compose->m_pFrame->GetState() == CComposeFrame::kCountDown; }))
      << server.Error();
  EXPECT_EQ(m_pRoot->m_pPetSub, compose);
  // While the job runs the OK button rests: a click on it sends nothing.
  road.RunUntilFrame();
  EXPECT_FALSE(compose->m_pOk->IsEnable());
  Click(compose->m_pOk);
  // The result arrives from the hub as 3843 (no server step: the window is
  // told directly as the hub would tell it).
  m_pRoot->Msg(PET_COMPOSE_RESULT, 246, 0);
  EXPECT_EQ(compose->m_pFrame->GetTipText(), "合成成功");
  CCtrlGoodIcon::ClearItems(21, 0);
  m_pRoot->Msg(WND_PET_SUB, 0, 0);

  // The trainer's window asks the fees, then learns.
  ASSERT_TRUE(FramesUntil([&] {
    auto* trainer = dynamic_cast<CPetSkillWndQ*>(m_pRoot->m_pPetSkillWnd);
    return trainer && trainer->m_pLearn->IsEnable();
  })) << server.Error();
  Click(static_cast<CPetSkillWndQ*>(m_pRoot->m_pPetSkillWnd)->m_pLearn);

  // The stall: its goods come as pack 19 items; the shoes are picked and bought.
  ASSERT_TRUE(FramesUntil([&] { return CCtrlGoodIcon::FindPackHead(19)[1].GetSerial() == 92; })) << server.Error();
  auto* stall = dynamic_cast<COPetSaleWndS*>(m_pRoot->m_pOtherPetSale);
  ASSERT_NE(stall, nullptr);
  EXPECT_EQ(stall->m_strTitle, "Ann's stall");
  CCtrlGoodIcon::FindPackHead(13)[0].CopyFrom(CCtrlGoodIcon::FindPackHead(19)[1]);
  Click(stall->m_pOk);
  road.RunUntilFrame();
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
