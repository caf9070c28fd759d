// The game panel: its layout at both widths, what creating it sends, the
// chat line sent by Enter, the function and chat buttons, the panel codes,
// the house button and the digits it draws for other windows.
#include <algorithm>
#include <string>
#include <vector>

#include "chat/PanelEdit.h"
#include "model/chat/ZerbOrvek.h"
#include "engine/core/Config.h"
#include "gui/CtrlButton.h"
#include "model/house/HouseData.h"
#include "mainwnd/HudFixture.h"

namespace {

using hud_test::SRequest;

constexpr DWORD kSeparateChat = 1 << 6;

class GamePanelTest : public hud_test::HudTest {
 protected:
  CCtrlButtonS* Button(int i) { return panel->m_pButtons[i]; }
  void ClickButton(int i) { Send(CN_CLICK, 0, reinterpret_cast<intptr_t>(Button(i))); }
  // The panel's Msg, as the root hands it codes.
  bool ToPanel(UINT code, intptr_t type = 0, intptr_t data = 0) { return panel->Msg(code, type, data); }
  void TypeLine(const std::string& text) {
    panel->GetEdit()->SetText(text.c_str());
    ToPanel(CN_EDIT_ENTER, 0, reinterpret_cast<intptr_t>(panel->GetEdit()));
  }
  std::vector<std::string> ChatBodies() {
    std::vector<std::string> out;
    for (const SRequest& r : Sent()) {
      if (r.type == 3030) out.push_back(r.body);
    }
    return out;
  }

  CGamePanelWndQ* panel = nullptr;
};

TEST_F(GamePanelTest, LayoutByTheScreenWidth) {
  struct SWidth {
    int width, height;
    int row, transparent, firstX, step, lookOffset, editWidth;
  } widths[] = {{800, 600, 38, 411, 415, 38, 10, 358}, {1024, 768, 45, 514, 520, 50, 0, 463}};
  const int looks[] = {6, 7, 8, 11, 9, 10, 12, 13, 14, 15};
  for (const SWidth& w : widths) {
    m_pGraphic->SetSize(w.width, w.height);
    panel = OpenPanel();
    EXPECT_EQ(panel->m_nRowHeight, w.row);
    EXPECT_EQ(panel->m_nTransparentWidth, w.transparent);
    EXPECT_EQ(panel->m_nHeight, panel->m_nPanelHeight + w.row);
    EXPECT_EQ(panel->m_nScreenY + panel->m_nHeight, w.height);
    EXPECT_EQ(panel->m_nScreenX, 0);
    for (int i = 0; i < CGamePanelWndQ::kButtons; i++) {
      EXPECT_EQ(Button(i)->m_nX, w.firstX + i * w.step) << i;
      EXPECT_EQ(Button(i)->m_nY, 0) << i;
      EXPECT_EQ(Button(i)->m_nSkinType, looks[i] + w.lookOffset) << i;
      EXPECT_STREQ(Button(i)->GetText(), CGamePanelWndQ::GetButtonText(0, i));
      EXPECT_STREQ(Button(i)->GetTips(), CGamePanelWndQ::GetButtonText(1, i));
    }
    EXPECT_EQ(panel->GetEdit()->m_nWidth, w.editWidth);
    EXPECT_EQ(panel->GetEdit()->m_nY, w.row + 5);
    EXPECT_EQ(panel->m_pNameButton->m_nX, 3);
    m_pRoot->CloseMember(m_pRoot->m_pGamePanel);
  }
  EXPECT_STREQ(CGamePanelWndQ::GetButtonText(1, 9), "系统功能");
  EXPECT_EQ(CGamePanelWndQ::GetButtonText(0, 10), nullptr);
  EXPECT_EQ(CGamePanelWndQ::GetButtonText(2, 0), nullptr);
}

TEST_F(GamePanelTest, CreationGreetsTheGameServerAndOpensTheBars) {
  g_pGameData->SetAccount("acct");
  test::EventLog().clear();
  panel = OpenPanel();
  const std::vector<std::string> frames = PendingPayloads(*net);
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames[0].rfind("**acct/", 0), 0u);
  // The shortcut bar toggles with the panel as data; no chat bar without status bit 6.
  EXPECT_EQ(test::JoinEvents(), "root:804(1," + std::to_string(reinterpret_cast<intptr_t>(panel)) + ")");
  m_pRoot->CloseMember(m_pRoot->m_pGamePanel);

  // With the separate chat allowed, the chat bar opens apart or docked by the setting.
  m_Player.m_SelfHelper.SetStatusWord(kSeparateChat);
  for (const auto& [value, type] : {std::pair<const char*, int>{nullptr, 2}, {"No", 1}, {"YES", 2}}) {
    if (value) SetConfigString("ExtraStandAlone", value);
    test::EventLog().clear();
    panel = OpenPanel();
    const std::string expected = "root:857(" + std::to_string(type) + "," + std::to_string(reinterpret_cast<intptr_t>(panel)) + ")";
    EXPECT_NE(std::find(test::EventLog().begin(), test::EventLog().end(), expected), test::EventLog().end())
        << test::JoinEvents();
    m_pRoot->CloseMember(m_pRoot->m_pGamePanel);
  }
}

TEST_F(GamePanelTest, EnterSendsTheLineAndEmptiesIt) {
  panel = OpenPanel();
  ForgetSent();
  TypeLine("hello");
  ToPanel(GP_SET_CHANNEL, 8);
  TypeLine("near all");
  TypeLine("@fps");  // local: not sent
  ToPanel(GP_SET_CHANNEL, 12);
  TypeLine("大哭");
  EXPECT_EQ(ChatBodies(), (std::vector<std::string>{"hello", "!near all", "~大哭"}));
  EXPECT_STREQ(panel->GetEdit()->GetText(), "");
  // A private line to the last partner, and one through the messenger.
  m_Player.m_NameHistory.SetLastTarget("Bob", 0, 0);
  ToPanel(GP_SET_CHANNEL, 3);
  ForgetSent();
  TypeLine("psst");
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].body, "/Bob psst");
  m_Player.m_NameHistory.SetLastTarget("Bob", 7, 9);
  TypeLine("by messenger");
  // No messenger logged in: the adapter answers with its notice and forgets the partner.
  ASSERT_FALSE(g_pGlobalData->m_TalkMgr.Lines().empty());
  EXPECT_NE(g_pGlobalData->m_TalkMgr.Lines().back().strText.find("你没有登陆缇索"), std::string::npos);
  EXPECT_EQ(CZerbOrvek::s.dwChatTarget[0], 0u);
}

TEST_F(GamePanelTest, ARefusedAdvertisementClearsTheLineAndAlerts) {
  panel = OpenPanel();
  ForgetSent();
  m_Player.m_SelfHelper.SetStatusWord(1);
  m_Player.SetLevel(5);
  TypeLine("&selling swords");
  EXPECT_TRUE(ChatBodies().empty());
  EXPECT_STREQ(panel->GetEdit()->GetText(), "");
  EXPECT_EQ(CMsgBoxMgr::QueuedCount() + CMsgBoxMgr::TrackedCount(), 1);
  EXPECT_EQ(g_dwLastAdvertTick, 0u);
}

TEST_F(GamePanelTest, FunctionButtonsOpenTheirWindows) {
  panel = OpenPanel();
  Button(8)->m_bBlink = 1;
  ClickButton(8);
  EXPECT_NE(m_pRoot->m_pSkillWnd, nullptr);
  EXPECT_EQ(Button(8)->m_bBlink, 0);
  ClickButton(8);
  EXPECT_EQ(m_pRoot->m_pSkillWnd, nullptr);
  ClickButton(0);
  EXPECT_NE(Auto(AUTO_CHAR_EQUIP), nullptr);
  ClickButton(9);
  EXPECT_NE(m_pRoot->m_pSystemWnd, nullptr);
  ClickButton(6);
  EXPECT_NE(m_pRoot->m_pNameList, nullptr);
  ClickButton(4);
  EXPECT_NE(m_pRoot->m_pClubMaster, nullptr);
  ClickButton(5);
  EXPECT_NE(m_pRoot->m_pClubGroup, nullptr);
  // The emote and chat-name buttons.
  Send(CN_CLICK, 0, reinterpret_cast<intptr_t>(panel->m_pNameButton));
  ASSERT_NE(m_pRoot->m_pTalkName, nullptr);
  // The partner list stands on the chat line, at its left end.
  const CControl* line = panel->GetEdit();
  EXPECT_EQ(m_pRoot->m_pTalkName->m_nScreenX, line->m_nScreenX);
  EXPECT_EQ(m_pRoot->m_pTalkName->m_nScreenY + m_pRoot->m_pTalkName->m_nHeight, line->m_nScreenY);
  // Sending a line closes the chat-name window.
  TypeLine("x");
  EXPECT_EQ(m_pRoot->m_pTalkName, nullptr);
}

TEST_F(GamePanelTest, TheMissionButtonShowsItsHintOnce) {
  panel = OpenPanel();
  ToPanel(GP_MISSION_HINT);
  EXPECT_EQ(panel->m_bMissionHint, 1);
  test::EventLog().clear();
  ClickButton(7);
  ClickButton(7);
  EXPECT_EQ(panel->m_bMissionHint, 0);
  const std::vector<std::string> log = test::EventLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "root:821(100,0)"), log.end()) << test::JoinEvents();
  EXPECT_NE(std::find(log.begin(), log.end(), "root:821(1,0)"), log.end()) << test::JoinEvents();
}

TEST_F(GamePanelTest, PanelCodes) {
  panel = OpenPanel();
  CPanelEdit* edit = panel->GetEdit();
  m_pRoot->SetFocusControl(nullptr);
  EXPECT_TRUE(Send(GP_ACTIVATE_CHAT));
  EXPECT_TRUE(panel->IsEditFocus());
  Send(GP_SET_TEXT, 0, reinterpret_cast<intptr_t>("abc"));
  EXPECT_STREQ(edit->GetText(), "abc");
  Send(GP_INSERT_TEXT, 0, reinterpret_cast<intptr_t>("de"));
  EXPECT_STREQ(edit->GetText(), "abcde");
  // A short text carried in the type word itself: an icon's two bytes.
  Send(GP_INSERT_SHORT_TEXT, 0xA0FF);
  EXPECT_EQ(std::string(edit->GetText()), std::string("abcde\xFF\xA0"));
  Send(GP_STORE_VALUE, 77);
  EXPECT_EQ(edit->m_nStoredValue, 77);
  Send(GP_FLASH_BUTTON, 13);
  EXPECT_EQ(Button(3)->m_bBlink, 1);
  Send(BC_GUIDE_STEP, 16);
  EXPECT_EQ(Button(1)->m_nNewbieAimStep, 16);
  // The private line to the talk target replaces the old partner.
  global.m_TalkMgr.SetTalkTarget("Cid");
  Send(GP_SET_TEXT, 0, reinterpret_cast<intptr_t>("/Ann how are you"));
  Send(GP_PRIVATE_TO_TARGET, 0);
  EXPECT_STREQ(edit->GetText(), "/Cid how are you");
  Send(GP_PRIVATE_TO_TARGET, 1);
  EXPECT_STREQ(edit->GetText(), "$Cid how are you");
  // An item link: one at a time.
  tagGood& ring = m_Player.m_Items[PACKS_BAG];  // bag (pack 1) slot 0
  ring.SetSerial(5);
  ring.SetName("ring");
  edit->ClearText();
  Send(GP_INSERT_ITEM, 1, reinterpret_cast<intptr_t>(&ring));
  EXPECT_STREQ(edit->GetText(), "[ring]");
  EXPECT_FALSE(edit->PushItem(&ring, 1));
  const std::string tagged = edit->TranslateToTaggedText(nullptr);
  EXPECT_EQ(tagged.rfind("#I", 0), 0u);
  EXPECT_NE(tagged.find("#i[ring]#t"), std::string::npos);
  ring.SetSerial(0);
  // Without a panel the codes are swallowed.
  m_pRoot->CloseMember(m_pRoot->m_pGamePanel);
  EXPECT_TRUE(Send(GP_SET_TEXT, 0, reinterpret_cast<intptr_t>("x")));
}

TEST_F(GamePanelTest, TheInputRowsLeftFallsThroughToTheWorld) {
  panel = OpenPanel();
  const int top = panel->m_nScreenY;
  EXPECT_FALSE(panel->Msg(INPUT_LBUTTONDOWN, PackXY(100, top + 10), 0));
  EXPECT_FALSE(panel->Msg(INPUT_LBUTTONUP, PackXY(410, top + 37), 0));
  // The keys of the chat views are taken, others are not.
  for (int key : {33, 34, 38, 40}) EXPECT_TRUE(panel->OnKeyDown(0, key)) << key;
  for (int key : {13, 65, 121}) EXPECT_FALSE(panel->OnKeyDown(0, key)) << key;
}

TEST_F(GamePanelTest, TheHouseButtonByTheHouseState) {
  panel = OpenPanel();
  ForgetSent();
  ClickButton(3);  // the magic cabin is closed: nothing
  EXPECT_EQ(Auto(AUTO_HOME_DETAIL), nullptr);
  m_Player.SetInfoU32(PLAYER_SHOW_FLAGS, 0x400);
  CHouseMiscMgr::HouseState() = 0;
  ClickButton(3);
  EXPECT_NE(Auto(AUTO_HOME_DETAIL), nullptr);
  ClickButton(3);  // a house window is open: all close
  EXPECT_EQ(Auto(AUTO_HOME_DETAIL), nullptr);
  CHouseMiscMgr::HouseState() = 2;
  CGamePanelWndQ::CallHome();
  EXPECT_NE(Auto(AUTO_HOME_EDIT), nullptr);
  CGamePanelWndQ::CallHome();
  CHouseMiscMgr::HouseState() = 5;
  CGamePanelWndQ::CallHome();
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].type, 1428);
  EXPECT_EQ(Sent()[0].p3, 11);
  CHouseMiscMgr::HouseState() = 0;
}

TEST_F(GamePanelTest, ValuesAreDrawnCentredInDigits) {
  test::DrawLog().clear();
  CGamePanelWndQ::DrawValue(100, 40, 305, false);
  CGamePanelWndQ::DrawValue(100, 40, -1, true);
  CGamePanelWndQ::DrawValue(200, 60, 0, true);
  LoadQueuedTextures();
  test::DrawLog().clear();
  CGamePanelWndQ::DrawValue(100, 40, 305, false);
  CGamePanelWndQ::DrawValue(100, 40, -1, true);
  CGamePanelWndQ::DrawValue(200, 60, 0, true);
  const std::string log = test::JoinDrawLog();
  // Three digits 10 wide around x 100: the last at 100 - 5 + 10.
  EXPECT_NE(log.find("tex(3:3104)@85,40"), std::string::npos) << log;
  EXPECT_NE(log.find("tex(3:3101)@95,40"), std::string::npos) << log;
  EXPECT_NE(log.find("tex(3:3106)@105,40"), std::string::npos) << log;
  EXPECT_NE(log.find("tex(3:3111)@193,60"), std::string::npos) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '@'), 4);
}

}  // namespace
