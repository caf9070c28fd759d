// Founding a guild on the whole road: an NPC's dialogue makes it the talk
// target, its message box (operation 3) opens the guild dialogue in the
// naming mode, a name is typed, detect and OK are clicked through the main
// window's platform queue, and the scripted server reads the detect request
// and the NPC answer byte for byte; the guild board that answers names the
// new guild.
#include <cctype>
#include <string>

#include "engine/game/GameData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "guild/GuildCreateWnd.h"
#include "mainwnd/MainWndRoad.h"
#include "tools/packwriter/GuildWriter.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Message;

constexpr int32_t kNpc = 2002;
constexpr uint16_t kNpcBoxMsg = 4627, kNpcMenuMsg = 643, kBoardMsg = 753;
constexpr uint16_t kCreateGuildOp = 3;

class GuildCreateRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    CGuildCreateWndQ::ClassValues() = SWindowClassValues();
    // The naming frame and the buttons' pictures, so that they have a size
    // to click.
    test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(57, 0))] = {330, 160};
    for (int style : {4, 5, 277}) {
      for (int piece = 0; piece < 3; piece++) {
        test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(style, piece))] = {40, 20};
      }
    }
  }
  void TearDown() override {
    MainWndRoadTest::TearDown();
    CGuildCreateWndQ::ClassValues() = SWindowClassValues();
    CGuildCreateWndQ::s_bCentreOnOpen = true;
  }
  static void Type(const std::string& text) {
    for (char c : text) test::FrameRoad::Post(WM_CHAR, static_cast<unsigned char>(c), 0, 0);
  }
};

TEST_F(GuildCreateRoadTest, AnNpcAsksForTheNameWhichIsDetectedAndSent) {
  const std::string name = "Wolves";
  CScriptServer server(
      {SServerStep::Send(Message(kNpcMenuMsg, kNpc, 0, 1, 0, std::string("Envoy/Found a guild?\\<Found/@foundguild>") + '\0')),
       SServerStep::Send(Message(kNpcBoxMsg, kNpc, kCreateGuildOp, 0, 0, "")),
       SServerStep::Expect(Message(2320, 0, 0, 0, CGuildCreateWndQ::DETECT_GUILD_NAME, name)),
       SServerStep::Expect(Message(26769, kNpc, 0, 0, 0, name)),
       SServerStep::Send(Message(kBoardMsg, 0, 0, 0, 0, packwriter::GuildBoardText({name, "hero"}) + '\0'))});
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());

  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pGuildCreate != nullptr; }));
  auto* wnd = dynamic_cast<CGuildCreateWndQ*>(m_pRoot->m_pGuildCreate);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_nMode, CGuildCreateWndQ::MODE_NEW_GUILD);
  ClickOn(wnd->m_pName);
  Type(name);
  ASSERT_TRUE(FramesUntil([&] { return std::string(wnd->m_pName->GetText()) == name; })) << wnd->m_pName->GetText();
  ClickOn(wnd->m_pDetect);
  ClickOn(wnd->m_pOk);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pGuildCreate == nullptr; }));
  EXPECT_TRUE(server.Wait()) << server.Error();
  EXPECT_TRUE(FramesUntil([&] { return g_pGameData->m_GuildData.guildName == name; }));
}

// The naming dialogue takes the keys as it opens: a name typed before any
// click goes into its edit, and the letters are not the HUD's keys (B opens
// the bag elsewhere).
TEST_F(GuildCreateRoadTest, TheNameIsTypedWithoutAClickFirst) {
  CScriptServer server(
      {SServerStep::Send(Message(kNpcMenuMsg, kNpc, 0, 1, 0, std::string("Envoy/Found a guild?\\<Found/@foundguild>") + '\0')),
       SServerStep::Send(Message(kNpcBoxMsg, kNpc, kCreateGuildOp, 0, 0, "")), SServerStep::AwaitClose()});
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pGuildCreate != nullptr; }));
  auto* wnd = dynamic_cast<CGuildCreateWndQ*>(m_pRoot->m_pGuildCreate);
  ASSERT_NE(wnd, nullptr);
  road.RunUntilFrame();
  for (char c : std::string("Bob")) {
    const WPARAM key = static_cast<WPARAM>(std::toupper(static_cast<unsigned char>(c)));
    test::FrameRoad::Post(WM_KEYDOWN, key, 0, 0);
    test::FrameRoad::Post(WM_CHAR, static_cast<unsigned char>(c), 0, 0);
    test::FrameRoad::Post(WM_KEYUP, key, 0, 0);
  }
  ASSERT_TRUE(FramesUntil([&] { return std::string(wnd->m_pName->GetText()) == "Bob"; })) << wnd->m_pName->GetText();
  EXPECT_EQ(Auto(AUTO_NEW_PACK), nullptr);
  EXPECT_EQ(Auto(AUTO_CHAR_PACK), nullptr);
  ClickOn(wnd->m_pCloseButton);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pGuildCreate == nullptr; }));
  net->Close(0);
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
