// The registration page's window (its page through the safe opener, its life
// time, the account the page hands back) and the advertisement window (its
// compressed picture file, and the files it refuses).
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/SharedTables.h"
#include "login/LoginFixture.h"
#include "login/LoginIgaWnd.h"
#include "login/UserRegisterWnd.h"
#include "platform/d3d/D3d8.h"
#include "platform/win32/Shell.h"
#include "support/core/LogCapture.h"
#include "tools/packwriter/IgaWriter.h"
#include "world/SelfHelper.h"

namespace register_iga_test {

using login_test::LoginTest;

// Checks the registration page's window and the advertisement window. For the first, a hook puts
// each address that would be opened into the test's vector, the fake clock is moved past the
// window's limits, and a frame draws the window and then runs the deferred close. For the second,
// packed picture files are written to the test's folder and loaded while a device of the fixture's
// own replaces the global graphic, until TearDown puts the saved one back.
void NoteAddress(const char* address, void* context) {
  static_cast<std::vector<std::string>*>(context)->push_back(address);
}

class RegisterTest : public LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    platform::SetWebPageHook(&NoteAddress, &opened);
    CSelfHelper::ClearFrameMsgs();
  }
  void TearDown() override {
    // The hook holds the address of the member opened, so it must go before the fixture does.
    platform::SetWebPageHook(nullptr, nullptr);
    CSelfHelper::ClearFrameMsgs();
    LoginTest::TearDown();
  }
  void Setting(const std::string& value) { m_dir.Write("data/game.ini", "[Config]\r\nOrvekRegist=" + value + "\r\n"); }
  CUserRegisterWnd* Open() {
    OpenLoginScreen();
    return Login()->OpenRegisterWnd();
  }
  // A frame: the window draws (and may ask to close), the deferred messages
  // follow.
  void Frame() {
    // The window is removed in ExecuteFrameMsg, not while it draws, so it is fetched anew for each
    // frame and a pointer kept from before may be dead afterwards.
    if (CUserRegisterWnd* wnd = Login()->GetRegisterWnd()) wnd->Draw();
    CSelfHelper::ExecuteFrameMsg();
  }

  std::vector<std::string> opened;
};

TEST_F(RegisterTest, ThePageIsTheSettingOrTheDefaultThroughTheSafeOpener) {
  const std::string fallback = "https://passport.orvek.example/register";
  const struct {
    std::string setting, address;
    bool opens;
  } cases[] = {
      {"", fallback, true},
      {"abcde", fallback, true},  // 5 bytes count as none
      {"https://reg.example/new", "https://reg.example/new", true},
      {"file:///etc/passwd", "", false},  // only http and https open
  };
  for (const auto& c : cases) {
    Setting(c.setting);
    opened.clear();
    // Five bytes count as no setting, six or more are returned as they are, so the file address
    // comes through here and is refused only by OpenRegPage.
    EXPECT_EQ(CUserRegisterWnd::RegPageAddress(), c.setting.size() > 5 ? c.setting : fallback);
    CUserRegisterWnd wnd;
    wnd.OpenRegPage();
    EXPECT_EQ(wnd.m_bPageOpen, c.opens) << c.setting;
    EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.address} : std::vector<std::string>{}) << c.setting;
  }
}

TEST_F(RegisterTest, TheWindowLivesEightMinutesThenTheContainerRemovesIt) {
  CUserRegisterWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(CUserRegisterWnd::Current(), wnd);
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(wnd->IsShow());
  // Centred on the 800 x 600 screen.
  EXPECT_EQ(wnd->m_nScreenX, (800 - CUserRegisterWnd::kPanelWidth) / 2);
  // The limit itself still belongs to the window's life; it goes one millisecond later.
  clock.now += CUserRegisterWnd::kLifeMs;
  Frame();
  EXPECT_EQ(Login()->GetRegisterWnd(), wnd);
  clock.now += 1;
  Frame();
  EXPECT_EQ(Login()->GetRegisterWnd(), nullptr);
  EXPECT_EQ(CUserRegisterWnd::Current(), nullptr);
  EXPECT_TRUE(Account()->IsShow());
}

TEST_F(RegisterTest, TheWatchedKeyInAnyCaseHandsBackTheAccountAndTwoMinutesRemain) {
  CRegPageCallBack& page = CRegPageCallBack::Instance();
  EXPECT_FALSE(page.OnKeyValue("OrvekRegID", "early")) << "no window yet";
  CUserRegisterWnd* wnd = Open();
  clock.now += 100000;
  EXPECT_FALSE(page.OnKeyValue("OrvekRegName", "other"));
  EXPECT_STRNE(Account()->m_pAccount->GetText(), "other");
  EXPECT_TRUE(page.OnKeyValue("orvekregid", "newhero"));
  EXPECT_STREQ(Account()->m_pAccount->GetText(), "newhero");
  // 120,000 ms from the key on; the eight minutes no longer count.
  clock.now += 120000;
  Frame();
  EXPECT_EQ(Login()->GetRegisterWnd(), wnd);
  // That is 220,001 ms after opening, well short of the 480,000 of the eight minutes, so the key
  // has replaced the limit.
  clock.now += 1;
  Frame();
  EXPECT_EQ(Login()->GetRegisterWnd(), nullptr);
}

TEST_F(RegisterTest, TheCloseButtonAndTheServerGroupsRemoveTheWindow) {
  CUserRegisterWnd* wnd = Open();
  // No frame follows: the button removes the window at once, and wnd must not be used after it.
  wnd->OnClickCloseButton();
  EXPECT_EQ(Login()->GetRegisterWnd(), nullptr);
  EXPECT_EQ(CUserRegisterWnd::Current(), nullptr);
  Open();
  m_pRoot->Msg(LOGIN_SERVER_GROUPS, reinterpret_cast<intptr_t>("7"), 0);
  EXPECT_EQ(Login()->GetRegisterWnd(), nullptr);
  EXPECT_EQ(CUserRegisterWnd::Current(), nullptr);
}

class IgaTest : public test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    BuildShareText();
    platform::ResetD3dAdapter();
    device.CreateWindowDX(nullptr, 0, 0, 64, 64, 3, 0, -1);
    saved = g_pGraphic;
    g_pGraphic = &device;
  }
  void TearDown() override {
    // device is a member, so the global must stop pointing at it before the fixture is destroyed.
    g_pGraphic = saved;
    FreeShareText();
    GuiTest::TearDown();
  }
  std::string Write(const packwriter::Bytes& bytes) {
    m_dir.Write("data/help/iga_bmp.pkt", std::string(bytes.begin(), bytes.end()));
    return m_dir.File("data/help/iga_bmp.pkt");
  }

  CGraphicD3Dn device;
  CGraphic* saved = nullptr;
};

TEST_F(IgaTest, ThePictureOfTheFileAndTheFilesRefused) {
  const packwriter::Bytes picture = packwriter::DemoIgaPicture(320, 240);
  const packwriter::Bytes packet = packwriter::IgaPacket(picture);
  packwriter::Bytes big = packwriter::IgaPacket(packwriter::Bytes(400000, 7));
  big.resize(CLoginIgaWnd::kMaxFileBytes + 1, 0);  // compressed, but larger than the buffer
  const struct {
    const char* name;
    packwriter::Bytes file;
    bool loads;
  } cases[] = {
      {"picture", packet, true},
      {"uncompressed", picture, false},
      {"not a picture", packwriter::IgaPacket(packwriter::Bytes(5000, 'x')), false},
      {"cut short", packwriter::Bytes(packet.begin(), packet.begin() + 40), false},
      {"empty", {}, false},
      {"larger than the buffer", big, false},
  };
  // One window loads all the files in turn, so each refusal after the first case must also clear
  // the picture and the flag that case left.
  CLoginIgaWnd wnd;
  for (const auto& c : cases) {
    test::ExceptionLogCapture log;
    EXPECT_EQ(wnd.LoadTgaFile(Write(c.file).c_str()), c.loads) << c.name;
    EXPECT_EQ(wnd.m_bLoaded, c.loads) << c.name;
    EXPECT_EQ(wnd.m_pPicture != nullptr, c.loads) << c.name;
    // Only files over 159,776 bytes are logged as refused; the others that fail do so without that
    // word.
    EXPECT_EQ(log.Text().find("refused") != std::string::npos, c.file.size() > 159776u) << c.name << log.Text();
  }
  EXPECT_FALSE(wnd.LoadTgaFile(m_dir.File("data/help/none.pkt").c_str()));
  EXPECT_FALSE(wnd.Msg(CN_CLICK, 0, 0));
  EXPECT_FALSE(wnd.Msg(LOGIN_REGISTRATION, 1, 0));
}

TEST_F(IgaTest, TheWindowReadsItsFileBesideTheProgram) {
  Write(packwriter::IgaPacket(packwriter::DemoIgaPicture(32, 24)));
  std::filesystem::create_directories(m_dir.File("bin"));
  const std::filesystem::path was = std::filesystem::current_path();
  // The window's constructor looks for its file by a path relative to the current folder. From bin
  // that leads to data/help in the folder above, and the old folder is restored before the check
  // because it belongs to the whole process.
  std::filesystem::current_path(m_dir.File("bin"));
  CLoginIgaWnd wnd;
  std::filesystem::current_path(was);
  EXPECT_TRUE(wnd.m_bLoaded);
}

}  // namespace register_iga_test
