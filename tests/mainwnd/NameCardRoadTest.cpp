// The name card on the whole road: the cards come from a scripted game server
// through the socket and the hub; the player edits the own card, another
// player's card arrives while it is open, and the player's clicks and keys go
// through the platform queue.
#include <atomic>
#include <string>

#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "mainwnd/MainWndRoad.h"
#include "social/NameCardWnd.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Message;

// A card as the server sends it: {field index, text, NUL} records.
std::string CardBody(const std::string& name, const std::string& freeText) {
  return std::string(1, '\0') + name + '\0' + '\x0F' + freeText + '\0';
}

class NameCardRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    g_pGlobalData = &global;
    m_Player.SetName("Me");
    g_pGameData->SetCharName("Me");
    // The close and OK buttons (skin 4) and the page button (skin 9).
    for (int skin : {4, 9}) {
      for (int face = 0; face < 3; face++) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(skin, face))] = {40, 20};
    }
  }
  void TearDown() override {
    m_pRoot->Msg(WND_NAME_CARD, 0, 0);
    for (int skin : {4, 9}) {
      for (int face = 0; face < 3; face++) test::FakeImages().erase(test::ImageKey(kInterfacePack, GetSkinTexId(skin, face)));
    }
    MainWndRoadTest::TearDown();
    g_pGlobalData = nullptr;
  }
  CNameCardWnd* Card() { return dynamic_cast<CNameCardWnd*>(m_pRoot->m_pNameCard); }
  // The free text 15, the last edit of the first page.
  static CControl* FreeText(CNameCardWnd* card) { return card->m_pEdits[6]; }
  CGlobalData global;
};

// The own card is open for editing when Ann's card arrives: the window shows
// hers read-only, without OK, and a click where OK was sends nothing; the own
// card, back again, is edited and sent as the player's alone.
TEST_F(NameCardRoadTest, AnotherPlayersCardArrivingOverTheOwnIsShownReadOnlyAndNeverSent) {
  std::atomic<bool> clickedAway{false};
  CScriptServer server({
      SServerStep::Send(Message(459, 0, 0, 0, 0, CardBody("Me", "mine"))),
      SServerStep::Send(Message(459, 0, 0, 0, 0, CardBody("Ann", "hers"))),
      SServerStep::WaitUntil([&clickedAway] { return clickedAway.load(); }),
      SServerStep::Send(Message(459, 0, 0, 0, 0, CardBody("Me", "mine"))),
      // The first request the client sends: the own card with the typed text.
      SServerStep::Expect(Message(64, 0, 0, 0, 0, std::string("\0Me\0\x0Fmine!\0", 11))),
      SServerStep::Send(Message(459, 0, 0, 0, 0, CardBody("Me", "kept"))),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());

  ASSERT_TRUE(FramesUntil([&] {
    const CNameCardWnd* card = Card();
    return card && !card->Editable() && card->m_pEdits[6] && std::string(card->m_pEdits[6]->GetText()) == "hers";
  })) << server.Error();
  CNameCardWnd* card = Card();
  EXPECT_EQ(card->m_pOK, nullptr);
  for (CControl* edit : card->m_pEdits) {
    if (edit) {
      EXPECT_FALSE(edit->IsEnable());
    }
  }
  // Where the own card's OK was, and into Ann's free text.
  road.RunUntilFrame();
  PressAt(card, 167 + 5, 212 + 5);
  ClickOn(FreeText(card));
  test::FrameRoad::Type("x");
  road.RunUntilFrame();
  EXPECT_EQ(std::string(FreeText(card)->GetText()), "hers");
  clickedAway = true;

  ASSERT_TRUE(FramesUntil([&] { return Card() && Card()->Editable() && Card()->m_pOK; })) << server.Error();
  card = Card();
  road.RunUntilFrame();
  EXPECT_EQ(std::string(FreeText(card)->GetText()), "mine");
  ClickOn(FreeText(card));
  test::FrameRoad::Post(WM_KEYDOWN, VK_END, 0, 0);
  test::FrameRoad::Type("!");
  ASSERT_TRUE(FramesUntil([&] { return std::string(FreeText(card)->GetText()) == "mine!"; }));
  ClickOn(card->m_pOK);
  // The server's answer to the request it expected shows in the open card.
  EXPECT_TRUE(FramesUntil([&] { return Card() && std::string(FreeText(Card())->GetText()) == "kept"; })) << server.Error();
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
