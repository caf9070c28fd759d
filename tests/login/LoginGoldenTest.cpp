// Frames of the login screens drawn by the real renderer on the headless
// device from the demo data's interface pictures: the login screen (halved),
// the account window in its two modes and the server-group window. Regenerate
// the images on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R login.
#include "engine/core/SharedTables.h"
#include "gui/CtrlEdit.h"
#include "login/LoginGoldenFixture.h"
#include "login/LoginIgaWnd.h"
#include "login/SoftKBQ.h"
#include "login/UserLoginWnd.h"
#include "login/UserRegisterWnd.h"
#include "platform/win32/Shell.h"
#include "tools/packwriter/IgaWriter.h"

namespace login_golden_test {

using login_golden::LoginGoldenTest;

TEST_F(LoginGoldenTest, TheLoginScreenWithTheAccountWindow) {
  CUserLoginWnd* account = login->GetUserLoginWnd();
  ASSERT_NE(account, nullptr);
  account->m_pAccount->SetText("hero");
  account->m_pPassword->SetText("secret");
  account->m_pPassword->SetFocus();
  PastTheLogo();
  ExpectHalved("login_screen");
  ExpectRegion("account_window", account);
}

TEST_F(LoginGoldenTest, TheAccountWindowWithAVerificationPicture) {
  const packwriter::Bytes picture = packwriter::DemoCodePicture(100, 50);
  g_pGameData->SetCodeImage(picture.data(), static_cast<int>(picture.size()));
  g_pGameData->SetCodeImageSize(static_cast<int>(picture.size()));
  login->Msg(LOGIN_ACCOUNT_WND, 3, 0);
  CUserLoginWnd* account = login->GetUserLoginWnd();
  ASSERT_EQ(account->GetMode(), CUserLoginWnd::MODE_PICTURE);
  EXPECT_TRUE(account->IsPictureLoaded());
  account->m_pAccount->SetText("hero");
  account->m_pCode->SetText("K7Q2");
  PastTheLogo();
  ExpectRegion("account_window_picture", account);
}

TEST_F(LoginGoldenTest, TheServerGroupWindowWithItsLights) {
  const struct {
    const char* name;
    int load;
  } groups[] = {{"east", 40}, {"west", 75}, {"north", 95}, {"south", -1}};
  g_pGameData->SetGroupCount(4);
  for (int i = 0; i < 4; i++) {
    g_pGameData->SetGroup(i, groups[i].name, groups[i].name);
    g_pGameData->SetGroupLoad(i, groups[i].load);
  }
  login->Msg(LOGIN_SERVER_GROUPS, reinterpret_cast<intptr_t>("10086"), 0);
  ASSERT_NE(login->GetSelectServerWnd(), nullptr);
  PastTheLogo();
  ExpectRegion("server_groups", login->GetSelectServerWnd());
}

// The particles drifting over the scenery and the fairy hovering at the end
// of her entry flight with her bubble, on the third text of the restore step
// (the hotline sentence, whose digits the pattern font shows), the generator
// seeded by the driven clock.
TEST_F(LoginGoldenTest, TheFairyHoversWithHerBubbleAmongTheParticles) {
  dir.Write("data/game.ini", "[Config]\r\nServiceHotline=400-123-4567\r\n");
  PastTheLogo();
  ASSERT_NE(g_pFairy, nullptr);
  int frames = 0;
  while (!g_pFairy->m_bTalking && frames++ < 1000) DrawFrames(1);
  ASSERT_TRUE(g_pFairy->m_bTalking);
  g_pFairy->m_nStep = 6;
  CFairy::s_nTextIndex = 2;
  clock.now += 6000;
  DrawFrames(2);
  ASSERT_EQ(CFairy::s_nTextIndex, 3);
  ExpectHalved("login_fairy_bubble");
}

TEST_F(LoginGoldenTest, TheSoftKeyboard) {
  CUserLoginWnd* account = login->GetUserLoginWnd();
  account->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(account->m_pSoftKeyboard));
  login->Msg(LOGIN_SOFT_KEYBOARD, 0, 0);
  CSoftKBQ* kb = login->GetSoftKeyboard();
  ASSERT_NE(kb, nullptr);
  kb->m_pKeys[CSoftKBQ::KEY_CAPS]->SetState(1);
  kb->Move(20, 20);  // above the demo's account window it would lie off the screen
  PastTheLogo();
  ExpectRegion("soft_keyboard", kb);
}

// The advertisement window with the demo's picture, stretched to 320 x 240.
TEST_F(LoginGoldenTest, TheAdvertisementWindow) {
  auto* iga = new CLoginIgaWnd;
  login->AddControl(iga, 0);
  iga->Create(login, 0);
  const packwriter::Bytes file = packwriter::IgaPacket(packwriter::DemoIgaPicture(160, 120));
  dir.Write("data/help/iga_bmp.pkt", std::string(file.begin(), file.end()));
  BuildShareText();
  ASSERT_TRUE(iga->LoadTgaFile(dir.File("data/help/iga_bmp.pkt").c_str()));
  FreeShareText();
  iga->Move(30, 30);
  PastTheLogo();
  ExpectRegion("advertisement_window", iga);
}

// The registration page's window, its page handed to the browser: a panel
// of the page's size with its close button, centred.
TEST_F(LoginGoldenTest, TheRegistrationWindow) {
  platform::SetWebPageHook([](const char*, void*) {}, nullptr);
  PastTheLogo();
  CUserRegisterWnd* wnd = login->OpenRegisterWnd();
  ASSERT_NE(wnd, nullptr);
  DrawFrames(2);
  ExpectRegion("registration_window", wnd);
  platform::SetWebPageHook(nullptr, nullptr);
}

}  // namespace login_golden_test
