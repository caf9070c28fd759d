// Frames of the login screens drawn by the real renderer on the headless
// device from the demo data's interface pictures: the login screen (halved),
// the account window in its two modes and the server-group window. Regenerate
// the images on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R login.
#include "gui/CtrlEdit.h"
#include "login/LoginGoldenFixture.h"
#include "login/UserLoginWnd.h"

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

}  // namespace login_golden_test
