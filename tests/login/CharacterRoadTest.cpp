// The road from the login to the game server against the scripted login,
// character and game servers, through the real platform message queue: the
// password token and the security card answered in their windows, the group
// chosen, then at the character server the list shown, a character created
// (after names refused here and by the server), deleted, restored and chosen
// with the answer to its verification picture; the rainbow, the connection to
// the game server, the game state and the greeting.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/game/CharSlot.h"
#include "engine/game/GlobalData.h"
#include "login/CharacterFixture.h"
#include "login/CreateCharWnd.h"
#include "login/RecoverCharWnd.h"
#include "login/RoadFixture.h"
#include "login/SafeCardWnd.h"
#include "login/SelectCharWnd.h"
#include "login/SelkoWnd.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "platform/win32/Adapter.h"
#include "support/app/MsgBoxes.h"
#include "tools/packwriter/DemoInterface.h"
#include "tools/server/CharScript.h"
#include "tools/server/DemoGame.h"
#include "tools/server/GameScript.h"
#include "tools/server/LoginScript.h"
#include "world/Character.h"

namespace character_road_test {

using gamescript::Message;
using test::FrameRoad;

const char kSecretDigest[] = "5EBE2294ECD0E0F08EAB7690D2A6EE69";

class CharacterRoadTest : public road_test::RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    character_test::InstallCharacterWorld();
    platform::SetAdapterRoot(m_dir.File("no-adapters"));
  }
  void TearDown() override {
    platform::SetAdapterRoot("");
    RoadTest::TearDown();
    character_test::RemoveCharacterWorld();
  }
  CSelectCharWndQ* Selection() const { return static_cast<CSelectCharWndQ*>(m_pRoot->m_pSelectCharWnd); }
  void TypeInto(const CControl* field, const char* text) {
    ClickOn(field);
    ASSERT_TRUE(Until([&] { return m_pRoot->GetFocusControl() == field; }));
    Type(text);
  }
  static void Escape() {
    FrameRoad::Post(WM_KEYDOWN, VK_ESCAPE, 0, 0);
    FrameRoad::Post(WM_KEYUP, VK_ESCAPE, 0, 0);
  }
  // Waits for a box and closes it; its text.
  std::string NextBox() {
    std::string box;
    return Until([&] { return !(box = TakeBox()).empty(); }) ? box : std::string();
  }
  // Waits for a box and clicks its OK; its text once the box has closed.
  std::string AnswerBox() {
    CCtrlMsgBoxS* box = nullptr;
    if (!Until([&] { return (box = static_cast<CCtrlMsgBoxS*>(m_pRoot->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass))); }))
      return std::string();
    const std::string text = box->Request().strText;
    ClickOn(box->m_pOkButton);
    return Until([&] { return !m_pRoot->HasChild(box); }) ? text : std::string();
  }
  std::string LiveNames() const {
    std::string names;
    for (int i = 0; i < CHAR_LIVE_SLOTS; i++) names += std::string(g_pGlobalData->m_CharSlots[i].szName) + ";";
    return names;
  }
};

TEST_F(CharacterRoadTest, FromTheTokenAndCardToTheGameServersGreeting) {
  CScriptServer game({SServerStep::Expect("**10001/hero/777/20200824/0/"),
                      SServerStep::Send(Message(658, 0, 5, 6, 0, "welcome")), SServerStep::AwaitClose()},
                     40000);
  ASSERT_TRUE(game.Start());
  charscript::SCharServer characters;
  characters.account = "10001";
  characters.session = 777;
  charscript::SCharacter hero;
  hero.name = "hero";
  hero.level = 31;
  hero.profession = 1;
  hero.lastPlayed = true;
  characters.characters = {hero};
  characters.takenNames = {"taken1"};
  const packwriter::Bytes bmp = packwriter::DemoCodePicture(100, 50);
  characters.picture.assign(bmp.begin(), bmp.end());
  characters.answer = "k7q2";
  characters.gamePort = game.Port();
  auto charLog = std::make_shared<charscript::SCharLog>();
  CScriptServer chars(charscript::Script(characters, charLog));
  ASSERT_TRUE(chars.Start());
  loginscript::SLoginServer login;
  login.account = "10001";
  login.digest = kSecretDigest;
  login.tokenPositions = "257";
  login.tokenAnswer = "428";
  login.cardCells = "\2B12|H3|A1";
  login.cardAnswer = "B12:12|H3:34|A1:56";
  login.loads = {{"w1", 20}};
  login.groupNick = "w1";
  login.charPort = chars.Port();
  login.session = 777;
  auto loginLog = std::make_shared<loginscript::SLoginLog>();
  CScriptServer server(loginscript::Script(login, loginLog));
  ASSERT_TRUE(server.Start());
  WriteServerSettings(server.Port(), "GroupNum=1\r\nGroup0=west\r\nGroupNick0=w1\r\n");

  // The account and password; the server asks for three digits of the token.
  ASSERT_TRUE(LoginScreenReady());
  Type("10001");
  Enter();
  Type("secret");
  Enter();
  ASSERT_TRUE(Until([&] { return Login()->GetSelkoWnd() != nullptr; }));
  CSelkoWnd* token = Login()->GetSelkoWnd();
  ASSERT_EQ(token->m_Digits.size(), 3u);
  const char* digits[] = {"4", "2", "8"};
  for (int i = 0; i < 3; i++) TypeInto(token->m_Digits[i], digits[i]);
  ASSERT_TRUE(Until([&] { return std::string(token->m_Digits[2]->GetText()) == "8"; }));
  Enter();

  // Then the security card's three cells, typed and clicked on its pad.
  ASSERT_TRUE(Until([&] { return Login()->GetSafeCardWnd() != nullptr; }));
  CSafeCardWnd* card = Login()->GetSafeCardWnd();
  EXPECT_EQ(card->m_Coordinates[0].strText, "B12");
  TypeInto(card->m_pAnswers[0], "12");
  TypeInto(card->m_pAnswers[1], "3");
  ASSERT_TRUE(Until([&] { return std::string(card->m_pAnswers[1]->GetText()) == "3"; }));
  ClickOn(card->m_pNumbers[4]);
  TypeInto(card->m_pAnswers[2], "56");
  ASSERT_TRUE(Until([&] { return std::string(card->m_pAnswers[2]->GetText()) == "56"; }));
  EXPECT_STREQ(card->m_pAnswers[1]->GetText(), "34");
  ClickOn(card->m_pLogin);

  // The card's report, then the acceptance (whose group window closes the
  // report's box): the group, and the hand-over to the character server.
  ASSERT_TRUE(Until([&] { return Login()->GetSelectServerWnd() != nullptr; }));
  EXPECT_EQ(Login()->GetSelkoWnd(), nullptr);
  EXPECT_EQ(Login()->GetSafeCardWnd(), nullptr);
  ASSERT_TRUE(Until([&] { return g_pGameData->GetGroupLoad(0) == 20; }));
  ClickOn(Login()->GetSelectServerWnd()->m_pGroupButtons[0]);
  ASSERT_TRUE(Until([&] { return m_pRoot->m_nGameState == GAMESTATE_SELECT; })) << server.Error();
  EXPECT_TRUE(server.Wait()) << server.Error();

  // The list shows once the scenery has scrolled to the selection's half.
  CSelectCharWndQ* sel = Selection();
  ASSERT_NE(sel, nullptr);
  test::DrawLog().clear();
  ASSERT_TRUE(Until([&] { return test::JoinDrawLog().find("text(名字： hero)") != std::string::npos; }));
  EXPECT_EQ(g_wCreateCharMode, 9);
  CCharPanelQ* buttons = sel->GetButtonPanel();
  ASSERT_TRUE(buttons->m_pCreate->IsEnable() && sel->GetInfoPanel()->m_pEnter->IsEnable());

  // Creation: names refused here, a name the server has, then an accepted one.
  ClickOn(buttons->m_pCreate);
  ASSERT_TRUE(Until([&] { return sel->GetCreateWnd() != nullptr; }));
  CCreateCharWndQ* create = sel->GetCreateWnd();
  TypeInto(create->m_pName, "ab");
  Enter();
  EXPECT_EQ(NextBox().substr(0, 16), "角色名不合法，请");
  TypeInto(create->m_pName, "");
  Escape();
  Type("xgm1");
  Enter();
  EXPECT_EQ(NextBox(), "你的大名包含不当文字,请重设");
  TypeInto(create->m_pName, "");
  Escape();
  Type("taken1");
  Enter();
  EXPECT_EQ(NextBox(), "创建角色失败：角色名已经存在！");
  TypeInto(create->m_pName, "");
  Escape();
  Type("neo1");
  Enter();
  ASSERT_TRUE(Until([&] { return sel->GetCreateWnd() == nullptr && LiveNames() == "hero;neo1;;"; })) << chars.Error();
  EXPECT_TRUE(buttons->IsShow());

  // Deletion of the new character, chosen by its portrait.
  ASSERT_TRUE(Until([&] { return sel->GetPortrait(1)->m_nX != 0; }));
  ClickOn(sel->GetPortrait(1));
  ASSERT_TRUE(Until([&] { return g_nSelectedCharSlot == 1; }));
  ClickOn(buttons->m_pDelete);
  EXPECT_EQ(AnswerBox().substr(0, 16), "你真的要删除neo1");
  ASSERT_TRUE(Until([&] { return LiveNames() == "hero;;;"; })) << chars.Error();
  EXPECT_STREQ(g_pGlobalData->m_CharSlots[CHAR_FIRST_DELETED].szName, "neo1");
  EXPECT_EQ(g_nSelectedCharSlot, 0);

  // Restore: the window lists it; its row, the button, the confirmation.
  ClickOn(buttons->m_pRestore);
  ASSERT_TRUE(Until([&] { return sel->GetRecoverWnd() != nullptr; }));
  CRecoverCharWnd* restore = sel->GetRecoverWnd();
  FrameRoad::Post(WM_MOUSEMOVE, 0, restore->m_nScreenX + 60, restore->m_nScreenY + 90);
  FrameRoad::Post(WM_LBUTTONDOWN, 0, restore->m_nScreenX + 60, restore->m_nScreenY + 90);
  FrameRoad::Post(WM_LBUTTONUP, 0, restore->m_nScreenX + 60, restore->m_nScreenY + 90);
  ClickOn(restore->m_pRestore);
  EXPECT_EQ(AnswerBox(), "你真的要恢复'neo1'这个角色吗？");
  ASSERT_TRUE(Until([&] { return LiveNames() == "hero;neo1;;"; })) << chars.Error();
  EXPECT_TRUE(buttons->IsShow());

  // Entering with the hero: the verification picture, then its answer.
  ClickOn(sel->GetPortrait(0));
  ASSERT_TRUE(Until([&] { return g_nSelectedCharSlot == 0; }));
  ClickOn(sel->GetInfoPanel()->m_pEnter);
  ASSERT_TRUE(Until([&] { return sel->HasPicture() && sel->GetCodeEdit()->IsShow(); })) << chars.Error();
  TypeInto(sel->GetCodeEdit(), "K7Q2");
  Enter();

  // 525: the rainbow, the game server, the game state and the greeting.
  ASSERT_TRUE(Until([&] { return sel->IsRainbowOn(); })) << chars.Error();
  ASSERT_TRUE(Until([&] { return m_pRoot->m_nGameState == GAMESTATE_GAME; }));
  EXPECT_EQ(g_pGameNet->GetSlot(0)->nPort, game.Port());
  ASSERT_TRUE(Until([&] { return g_pGameData->GetGameSessionId() == 5; })) << game.Error();
  EXPECT_STREQ(g_pGameData->GetCharName(), "hero");
  EXPECT_EQ(g_pCharacter->m_bEnterGamePending, 1);
  g_pGameNet->Close(0);
  EXPECT_TRUE(game.Wait()) << game.Error();
  EXPECT_TRUE(chars.Wait()) << chars.Error();

  // The bytes the servers read.
  auto has = [](const std::vector<std::string>& log, const std::string& request) {
    return std::find(log.begin(), log.end(), request) != log.end();
  };
  using charscript::Request;
  EXPECT_TRUE(has(loginLog->requests, Request(2046, "428")));
  EXPECT_TRUE(has(loginLog->requests, Request(2045, "B12:12|H3:34|A1:56")));
  const std::vector<std::string>& r = charLog->requests;
  ASSERT_GE(r.size(), 2u);
  EXPECT_EQ(r[0], Request(100, "10001/777"));
  EXPECT_EQ(r[1], Request(98));
  std::vector<std::string> created;  // the creations that reached the server
  for (const std::string& request : r) {
    if (request.compare(0, 12, Request(101)) == 0) created.push_back(request.substr(12, request.find('/', 18) - 12));
  }
  EXPECT_EQ(created, (std::vector<std::string>{"10001/taken1", "10001/neo1"}));
  EXPECT_TRUE(has(r, Request(102, "neo1")));
  EXPECT_TRUE(has(r, Request(104, "10001/777")));
  EXPECT_TRUE(has(r, Request(105, "neo1")));
  EXPECT_TRUE(has(r, Request(103, "10001/hero")));
  EXPECT_EQ(r.back(), Request(103, "10001/hero/k7q2"));
}

// The demo's login and character servers (the ones `tools/dev run` starts):
// the demo account typed, the quiet group chosen among its two lights, the
// account's one character entered, and the demo game server greeted.
TEST_F(CharacterRoadTest, TheDemoAccountReachesTheGameServersGreeting) {
  demogame::SDemoAccount demo;
  demo.account = "demo";
  demo.digest = kSecretDigest;
  demo.character = "旅人";
  demo.groups[0] = "dawn";
  demo.groups[1] = "star";
  auto world = std::make_shared<demogame::SDemoGame>();
  world->character = demo.character;
  CScriptServer game(demogame::Script(world));
  ASSERT_TRUE(game.Start());
  CScriptServer chars(charscript::Script(demogame::CharServer(demo, game.Port())));
  ASSERT_TRUE(chars.Start());
  CScriptServer login(loginscript::Script(demogame::LoginServer(demo, chars.Port())));
  ASSERT_TRUE(login.Start());
  WriteServerSettings(login.Port(), "GroupNum=2\r\nGroup0=晨曦\r\nGroupNick0=dawn\r\nGroup1=星辰\r\nGroupNick1=star\r\n");

  ASSERT_TRUE(LoginScreenReady());
  Type("demo");
  Enter();
  Type("secret");
  Enter();

  // Two groups, the first quiet and the second busy; the first is chosen.
  ASSERT_TRUE(Until([&] { return Login()->GetSelectServerWnd() != nullptr; })) << login.Error();
  ASSERT_TRUE(Until([&] { return g_pGameData->GetGroupLoad(1) == 85; })) << login.Error();
  EXPECT_EQ(g_pGameData->GetGroupLoad(0), 20);
  ClickOn(Login()->GetSelectServerWnd()->m_pGroupButtons[0]);
  ASSERT_TRUE(Until([&] { return m_pRoot->m_nGameState == GAMESTATE_SELECT; })) << login.Error();

  // The one character, entered.
  auto* sel = static_cast<CSelectCharWndQ*>(m_pRoot->m_pSelectCharWnd);
  ASSERT_TRUE(Until([&] { return std::string(g_pGlobalData->m_CharSlots[0].szName) == "旅人"; })) << chars.Error();
  ASSERT_TRUE(Until([&] { return sel->GetInfoPanel()->m_pEnter->IsEnable(); }));
  ClickOn(sel->GetInfoPanel()->m_pEnter);
  ASSERT_TRUE(Until([&] { return m_pRoot->m_nGameState == GAMESTATE_GAME; })) << chars.Error();
  ASSERT_TRUE(Until([&] { return g_pCharacter->m_bInGreeting != 0; })) << game.Error();
  EXPECT_STREQ(g_pGameData->GetCharName(), "旅人");
  g_pGameNet->Close(0);
  EXPECT_FALSE(game.Wait());  // the game server serves until the client goes
}

}  // namespace character_road_test
