// The root's message-box replies: the service boxes' replies with their
// answers (Table A), the root's own box opened, answered and closed through
// 1537 (Table B) and 1538 with its edit (Table C), and the services 1281-1339.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "chat/PanelEdit.h"
#include "model/chat/ZerbOrvek.h"
#include "engine/core/Config.h"
#include "engine/core/SharedTables.h"
#include "engine/game/CharSlot.h"
#include "controls/CtrlMsgBoxQ.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "model/house/TransportData.h"
#include "mainwnd/HudFixture.h"
#include "mainwnd/MsgBoxReplies.h"
#include "platform/win32/Launch.h"
#include "platform/win32/Profile.h"
#include "platform/win32/Shell.h"
#include "world/AutoFight.h"
#include "world/RecordingSeams.h"
#include "world/PlayerSeams.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"
#include "support/app/MsgBoxes.h"

namespace {

using hud_test::SRequest;

class MsgBoxRepliesTest : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    BuildShareText();
    ForgetSent();
  }
  void TearDown() override {
    SetTalkTargetId(0);
    HudTest::TearDown();
    FreeShareText();
  }
  bool Reply(UINT code, intptr_t type = 0, intptr_t data = 0, const std::string& input = "", bool checked = false,
             int number = 0) {
    SBoxAnswer answer;
    answer.bChecked = checked;
    answer.bHasInput = !input.empty();
    answer.strInput = input;
    answer.nNumber = number;
    return RunServiceReply(*m_pRoot, code, type, data, answer);
  }
  CCtrlMsgBoxQ* OwnBox() { return static_cast<CCtrlMsgBoxQ*>(m_pRoot->m_pMsgBox); }
  int Boxes() { return CMsgBoxMgr::QueuedCount() + CMsgBoxMgr::TrackedCount(); }
  std::string LastBoxText() {
    std::string text;
    for (CControl* c = m_pRoot->FirstChild(); c; c = c->m_pNext) {
      if (c->IsKindOf(&CCtrlMsgBoxS::s_TagClass) && text.empty()) text = static_cast<CCtrlMsgBoxS*>(c)->Request().strText;
    }
    return text;
  }
};

TEST_F(MsgBoxRepliesTest, ServiceRepliesSendTheirRequests) {
  SetTalkTargetId(41);
  g_pGameData->m_TeamMembers.assign(2, STeamMember{});
  std::strcpy(g_pGameData->m_TeamMembers.front().szName, "a");
  std::strcpy(g_pGameData->m_TeamMembers.back().szName, "b");
  struct SCase {
    UINT code;
    intptr_t type;
    intptr_t data;
    const char* input;
    WORD sent;  // 0: nothing
    int32_t recog;
    WORD p1;
    const char* body;
  } cases[] = {
      {MB_GROUP_DELETE, 1, 0, "", 1022, 0, 0, "b"},
      {MB_GROUP_DELETE, 2, 0, "", 0, 0, 0, ""},  // the row is past the party
      {MB_NPC_MSGBOX, 0, 0, "hello", 26769, 41, 0, "hello"},
      {MB_GUILD_NOTICE, 0, 0, "", 0, 0, 0, ""},
      {MB_GUILD_NOTICE, 0, 0, "notice", 883, 0, 104, "notice"},
      {MB_GUILD_MEMBER, 0, reinterpret_cast<intptr_t>("Ann"), "", 883, 0, 105, "Ann"},
      {MB_GUILD_MEMBER, 0, 0, "", 0, 0, 0, ""},
      {MB_GUILD_MEMBER_TITLE, 0, reinterpret_cast<intptr_t>("Ann"), "", 0, 0, 0, ""},  // a group renamed to nothing
      {MB_NPC_BUY, 0, 0, "", 1014, 41, 0, ""},
      {MB_ENGAGE, 3, 0, "", 292, 41, 3, ""},
      {MB_FRIEND_TEAM_DELETE, 0, reinterpret_cast<intptr_t>("team"), "", 71, 0, 0, "team"},
      {MB_CONFIRM_OPER, 6, 6, "", 868, 0, 0, ""},  // the dye box: its data is the colour
      {MB_RESTAURANT_INPUT, 3, 0, "menu", 886, 3, 10, "menu"},  // employee 3 renamed
      {MB_RESTAURANT_NAME, 0, 0, "fourteen bytes", 886, 0, 14, "fourteen bytes"},
      {MB_RESTAURANT_NAME, 0, 0, "fifteen bytes!!", 0, 0, 0, ""},
      {MB_TRADE_MONEY, 0, 0, "", 0, 0, 0, ""},
  };
  for (const SCase& c : cases) {
    ForgetSent();
    EXPECT_TRUE(Reply(c.code, c.type, c.data, c.input)) << c.code;
    const std::vector<SRequest> sent = Sent();
    if (!c.sent) {
      EXPECT_TRUE(sent.empty()) << c.code << " " << c.input;
      continue;
    }
    ASSERT_EQ(sent.size(), 1u) << c.code;
    EXPECT_EQ(sent[0].type, c.sent) << c.code;
    EXPECT_EQ(sent[0].recog, c.recog) << c.code;
    EXPECT_EQ(sent[0].p1, c.p1) << c.code;
    EXPECT_EQ(sent[0].body, c.body) << c.code;
  }
  // A 15-byte restaurant name is refused with an alert.
  EXPECT_EQ(LastBoxText(), "餐厅名字太长!");
  // The guild title: the member's name, a zero byte and the title.
  ForgetSent();
  Reply(MB_GUILD_MEMBER_TITLE, 0, reinterpret_cast<intptr_t>("Ann"), "boss");
  EXPECT_EQ(Sent()[0].body, std::string("Ann\0boss", 8));
  EXPECT_EQ(Sent()[0].p1, 106);
  // The coat dye: the colour number is the box's data, sent at byte 10.
  ForgetSent();
  Reply(MB_CONFIRM_OPER, 0, 7);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].p3 & 0xFF, 7);
  EXPECT_FALSE(Reply(MB_ACK_1551));
}

TEST_F(MsgBoxRepliesTest, TransportRepliesSendWhatTheDevicesHold) {
  CFireplaceTransportMgr::s_Selected = {1, "Ann", "Bo", 3, 4};
  CFireplaceTransportMgr::s_strFireplaceMapId = "12";
  CFireplaceTransportMgr::s_strSearchMapId = "205";
  CFireplaceTransportMgr::s_nCentreX = 0x10102, CFireplaceTransportMgr::s_nCentreY = 7;  // low 16 bits are sent
  CPointingTransportMgr::s_ChosenMap = {1, 9, "Town"};
  CPointingTransportMgr::s_nPointX = 70000, CPointingTransportMgr::s_nPointY = 81;
  struct SCase {
    UINT code;
    BYTE crossMap;
    WORD subOperation;  // 0: nothing sent
    std::string body;
  } cases[] = {
      {MB_FIREPLACE_GO, 0, 37, std::string("Ann\0Bo", 6)},
      {MB_FIREPLACE_SEARCH, 0, 34, std::string("\x02\x01\x07\0" "12", 6)},
      {MB_FIREPLACE_SEARCH, 1, 39, std::string("\x02\x01\x07\0" "205", 7)},
      {MB_FIREPLACE_PAY, 0, 45, ""},
      {MB_POINTING_GO, 0, 41, std::string("9\0" "4464\0" "81\0" "0", 11)},
      {MB_TRANSPORT_CANCEL, 0, 0, ""},
  };
  for (const SCase& c : cases) {
    ForgetSent();
    CFireplaceTransportMgr::s_byCrossMap = c.crossMap;
    g_nTransportMarkerFollow = 0;
    EXPECT_TRUE(Reply(c.code)) << c.code;
    const std::vector<SRequest> sent = Sent();
    if (!c.subOperation) {
      EXPECT_TRUE(sent.empty()) << c.code;
      EXPECT_EQ(g_nTransportMarkerFollow, 1);  // a cancel lets the marker follow again
      continue;
    }
    ASSERT_EQ(sent.size(), 1u) << c.code;
    EXPECT_EQ(sent[0].type, 1428) << c.code;
    EXPECT_EQ(sent[0].p3, c.subOperation) << c.code;
    EXPECT_EQ(sent[0].body, c.body) << c.code;
  }
}

TEST_F(MsgBoxRepliesTest, TradeMoneyIsAskedAgainUntilItFits) {
  m_Player.SetCurrencyAmount(500, 0);
  g_pGameData->m_nTradeMoney = 100;
  Reply(MB_TRADE_MONEY, 0, 0, "900", false, 900);
  EXPECT_EQ(LastBoxText(), "你没有这么多钱!");
  Reply(MB_TRADE_MONEY, 0, 0, "80", false, 80);
  EXPECT_EQ(LastBoxText(), "您放的金币只能比原来多，不能减少，请重新输入：");
  EXPECT_TRUE(Sent().empty());
  Reply(MB_TRADE_MONEY, 0, 0, "300", false, 300);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].type, 1029);
  EXPECT_EQ(Sent()[0].recog, 300);
  EXPECT_EQ(m_pRoot->GetTradeState(), 0);
}

// The money typed into a bag item's money box goes whole, as the use
// request's 32-bit extra: in the header at 8 (over the slots) and in the
// body with amount 0 and no target serial. No money, or an item no longer in
// the bag, asks nothing.
TEST_F(MsgBoxRepliesTest, MoneyPutIntoABagItemIsSentWhole) {
  constexpr DWORD kMoneyBoxSerial = 0x01020304;
  const struct {
    DWORD serial;
    int number;
    std::string payload;  // empty: nothing sent
  } cases[] = {
      {kMoneyBoxSerial, 70000,
       std::string("\x04\x03\x02\x01\xE8\x03\x01\xFD\x70\x11\x01\x00"
                   "\x70\x11\x01\x00\x00\x00\x00\x00\x00\x00",
                   22)},
      {kMoneyBoxSerial, 9999999,
       std::string("\x04\x03\x02\x01\xE8\x03\x01\xFD\x7F\x96\x98\x00"
                   "\x7F\x96\x98\x00\x00\x00\x00\x00\x00\x00",
                   22)},
      {kMoneyBoxSerial, 0, ""},
      {kMoneyBoxSerial + 1, 500, ""},
  };
  for (const auto& c : cases) {
    tagGood& item = m_Player.m_Items[PACKS_BAG + 5];
    item.SetSerial(kMoneyBoxSerial);
    m_Player.m_SelfHelper.EndSubmit();
    ForgetSent();
    Reply(MB_SPLIT_PACK_ITEM, static_cast<intptr_t>(c.serial), 0, std::to_string(c.number), false, c.number);
    const std::vector<std::string> sent = PendingPayloads(*net);
    if (c.payload.empty()) {
      EXPECT_TRUE(sent.empty()) << c.number;
    } else {
      ASSERT_EQ(sent.size(), 1u) << c.number;
      EXPECT_EQ(sent[0], c.payload) << c.number;
    }
  }
  m_Player.m_SelfHelper.EndSubmit();
  m_Player.m_Items[PACKS_BAG + 5].SetSerial(0);
  g_pGameData->m_TeamMembers.clear();
}

TEST_F(MsgBoxRepliesTest, RepliesWithoutAnAnsweredBoxDoNothing) {
  g_pGameData->m_TeamMembers.assign(1, STeamMember{});
  std::strcpy(g_pGameData->m_TeamMembers.front().szName, "a");
  Send(MB_GROUP_DELETE, 0);
  EXPECT_TRUE(Sent().empty());
  // With the box answered last, the reply acts.
  tagMsgBoxInfo info;
  CMsgBoxMgr::PushMsg(info);
  ASSERT_EQ(CMsgBoxMgr::TrackedCount(), 1);
  CControl* box = nullptr;
  for (CControl* c = m_pRoot->FirstChild(); c; c = c->m_pNext) {
    if (c->IsKindOf(&CCtrlMsgBoxS::s_TagClass)) box = c;
  }
  CMsgBoxMgr::SetLastAnswered(box);
  Send(MB_GROUP_DELETE, 0);
  EXPECT_EQ(SentTypes(), (std::vector<WORD>{1022}));
  g_pGameData->m_TeamMembers.clear();
}

// A service box is answered with what the player left in it: the typed text
// and its number, and the check box as the player set it.
TEST_F(MsgBoxRepliesTest, AServiceBoxAnswersWithItsInputAndCheckBox) {
  auto answeredBox = [&] {
    CCtrlMsgBoxS* box = nullptr;
    for (CControl* c = m_pRoot->FirstChild(); c; c = c->m_pNext) {
      if (c->IsKindOf(&CCtrlMsgBoxS::s_TagClass)) box = static_cast<CCtrlMsgBoxS*>(c);
    }
    return box;
  };
  CMsgBoxMgr::PopEditBox("notice?", MB_GUILD_NOTICE, 0, 0, false, 0, 0, 0, 0);
  CCtrlMsgBoxS* box = answeredBox();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->m_pEdit, nullptr);
  box->m_pEdit->SetText("new notice");
  ForgetSent();
  box->OnClickOkButton();
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].p1, 104);
  EXPECT_EQ(Sent()[0].body, "new notice");
  CMsgBoxMgr::Clear();
  // The amount typed into a digits-only box is the reply's number.
  m_Player.SetCurrencyAmount(500, 0);
  g_pGameData->m_nTradeMoney = 100;
  CMsgBoxMgr::PopEditBox("money?", MB_TRADE_MONEY, 0, 0, true, 7, 0, 0, 0);
  box = answeredBox();
  ASSERT_NE(box, nullptr);
  for (char digit : std::string("300")) box->m_pEdit->OnChar(digit);
  ForgetSent();
  box->OnClickOkButton();
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].type, 1029);
  EXPECT_EQ(Sent()[0].recog, 300);
  CMsgBoxMgr::Clear();
  // The check box ticked by the player, not the request's first state.
  CZerbOrvek::PromptDelFriend("amy", 0, 0, nullptr);  // a question of the messenger waits
  CMsgBoxMgr::Clear();
  CMsgBoxMgr::PopCheckedBox("join?", MB_IM_INVITE, 0, 0, "accept", 0, 0, 0);
  box = answeredBox();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->m_pCheckBox, nullptr);
  box->m_pCheckBox->SetState(1);
  ASSERT_EQ(CZerbOrvek::PendingType(), CZerbOrvek::IM_DELETE_FRIEND);
  box->OnClickOkButton();
  EXPECT_EQ(CZerbOrvek::PendingType(), 0) << "answered";
  CMsgBoxMgr::Clear();
}

TEST_F(MsgBoxRepliesTest, OtherReplies) {
  // Marbles: the automatic use inverts.
  Reply(MB_SMART_MARBLES);
  EXPECT_EQ(m_Player.m_SelfHelper.GetAutoHoodle(), 1);
  Reply(MB_SMART_MARBLES);
  EXPECT_EQ(m_Player.m_SelfHelper.GetAutoHoodle(), 0);
  // The club input is cut on a character boundary to the shared buffer.
  Reply(MB_CLUB_INPUT, 0, 0, "abc");
  EXPECT_STREQ(g_pShareText, "abc");
  std::string longInput = "a";
  while (static_cast<int>(longInput.size()) < g_nShareTextSize + 4) longInput += "中";
  Reply(MB_CLUB_INPUT, 0, 0, longInput);
  const size_t kept = strlen(g_pShareText);
  EXPECT_LT(kept, static_cast<size_t>(g_nShareTextSize));
  EXPECT_EQ(kept % 2, 1u);  // "a" and whole characters only
  EXPECT_EQ(longInput.compare(0, kept, g_pShareText), 0);
  // Invitations by the check box.
  for (const UINT code : {MB_IM_INVITE, MB_IM_VOICE_INVITE}) {
    CZerbOrvek::PromptDelFriend("amy", 0, 0, nullptr);
    CMsgBoxMgr::Clear();
    Reply(code, 0, 0, "", true);
    EXPECT_EQ(CZerbOrvek::PendingType(), 0) << code;
  }
  // Dropping the held item.
  m_Player.m_nHoldMode = 1;
  m_Player.m_HandItem.Clear(321);
  m_Player.m_HandItem.m_nFromPack = 1;
  m_Player.m_HandItem.m_nFromPos = 4;
  Reply(MB_DROP_HELD_ITEM);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].type, 1000);
  EXPECT_EQ(Sent()[0].recog, 321);
  EXPECT_EQ(m_Player.m_nHoldMode, 0);
  EXPECT_EQ(m_Player.m_HandItem.GetSerial(), 0u);
  // The drop warning ticked: switched off.
  Reply(MB_DROP_WARNING, 0, 0, "", true);
  char value[8];
  GetConfigString("DropGoodAlert", value, sizeof value);
  EXPECT_STREQ(value, "no");
  // The pages of the account service and the newcomer guide come from the settings.
  std::vector<std::string> opened;
  platform::SetWebPageHook([](const char* address, void* list) { static_cast<std::vector<std::string>*>(list)->push_back(address); },
                           &opened);
  Reply(MB_ADULT_INFO_PAGE);
  EXPECT_TRUE(opened.empty());
  WritePrivateProfileString("Config", "NewcomerGuidePage", "https://guide.example/Start", (std::string(g_szBasePath) + "data/game.ini").c_str());
  Reply(MB_NEWCOMER_GUIDE_PAGE);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://guide.example/Start"}));
  platform::SetWebPageHook(nullptr, nullptr);
  // Entering the game: the requests, the flag and automatic play.
  ForgetSent();
  m_Player.m_bEnterGamePending = 1;
  Reply(MB_ENTER_GAME);
  EXPECT_EQ(SentTypes(), (std::vector<WORD>{1018, 2826, 1033}));
  EXPECT_EQ(m_Player.m_bEnterGamePending, 0);
  EXPECT_TRUE(CAutoFight::IsActive());
}

// A player sent off by the server leaves through the launcher: only a program
// named in the settings, lying in the install's own folder, started by its
// path; anything else just ends the program.
TEST_F(MsgBoxRepliesTest, TheLauncherIsOnlyAProgramOfTheInstallFolder) {
  std::vector<std::string> started;
  platform::SetLaunchHook([&started](const std::vector<std::string>& argv) {
    started.insert(started.end(), argv.begin(), argv.end());
    return true;
  });
  const std::string base = g_szBasePath;
  const std::string ini = base + "data/game.ini";
  m_dir.Write("launch.sh", "#!/bin/sh\n");
  std::filesystem::permissions(m_dir.File("launch.sh"), std::filesystem::perms::owner_all);
  m_dir.Write("notes.txt", "text");
  m_Player.m_bKickedForCheating = 1;
  struct SCase {
    const char* configured;  // nullptr: no setting
    bool starts;
  } cases[] = {{nullptr, false},       {"launch.sh", true},          {"../launch.sh", false}, {"data/../launch.sh", false},
               {"missing.sh", false},  {"notes.txt", false},         {"launch.sh\x01", false}};
  for (const SCase& c : cases) {
    WritePrivateProfileString("Config", "Launcher", c.configured, ini.c_str());
    for (UINT code : {static_cast<UINT>(MB_BACK_TO_LOGIN), static_cast<UINT>(MW_BACK_TO_LOGIN)}) {
      started.clear();
      if (code == MB_BACK_TO_LOGIN) Reply(code);
      else Send(code);
      const std::vector<std::string> expected =
          c.starts ? std::vector<std::string>{std::filesystem::canonical(m_dir.File(c.configured)).string()}
                   : std::vector<std::string>{};
      EXPECT_EQ(started, expected) << (c.configured ? c.configured : "(none)") << " " << code;
    }
  }
  platform::SetLaunchHook(nullptr);
}

TEST_F(MsgBoxRepliesTest, TheOwnBoxOpensAnswersAndCloses) {
  // 1537 opens it with its style and reply code; OK sends the reply.
  Send(MB_OWN_BOX, 2, MB_LEAVE_WORDS_READ);
  ASSERT_NE(OwnBox(), nullptr);
  EXPECT_EQ(OwnBox()->GetKind(), 2);
  EXPECT_EQ(OwnBox()->m_nScreenX, (800 - OwnBox()->m_nWidth) / 2);
  EXPECT_EQ(m_pRoot->SetMsgText("words"), 1);
  g_pGameData->m_LeaveWords.push_back({});
  OwnBox()->OnClickOKButton();
  EXPECT_EQ(OwnBox(), nullptr);
  EXPECT_TRUE(g_pGameData->m_LeaveWords.empty());
  EXPECT_EQ(m_pRoot->SetMsgText("words"), 0);
  // Cancel only closes it; code 0 goes nowhere.
  Send(MB_OWN_BOX, 2, MB_LEAVE_WORDS_READ);
  g_pGameData->m_LeaveWords.push_back({});
  OwnBox()->OnClickCancelButton();
  EXPECT_EQ(OwnBox(), nullptr);
  EXPECT_EQ(g_pGameData->m_LeaveWords.size(), 1u);
  // A second 1537 while open is an answer with reply code 2: re-posted.
  Send(MB_OWN_BOX, 2, MB_LEAVE_WORDS_READ);
  test::EventLog().clear();
  Send(MB_OWN_BOX, MB_TO_SKILL_WND, 77);
  EXPECT_EQ(OwnBox(), nullptr);
  EXPECT_EQ(test::JoinEvents(), "root:1537(1575,77) root:1302(0,0)");
  Send(MB_OWN_BOX, 2, 0);
  Send(MB_OWN_BOX, 2, 99);
  EXPECT_EQ(OwnBox(), nullptr);  // taken as the answer with reply code 2
  Send(MB_OWN_BOX, 2, 0);
  test::EventLog().clear();
  Send(MB_OWN_BOX, WND_RESERVED_790, 99);
  EXPECT_EQ(test::JoinEvents(), "root:1537(790,99) root:790(99,0)");
  // 1539 closes it.
  Send(MB_OWN_BOX, 2, 0);
  Send(MB_OWN_EDIT_BOX, MB_OWN_BOX_CLOSE, 0);
  EXPECT_EQ(OwnBox(), nullptr);
  // Opening with 1541 marks the game as being entered.
  Send(MB_OWN_BOX, 2, MB_ENTER_GAME);
  EXPECT_EQ(m_Player.m_bEnterGamePending, 1);
  Send(MB_OWN_BOX, MB_OWN_BOX_CLOSE);
  // 1543 selects the chosen character without a verification code.
  CharSlot& hero = global.m_CharSlots[0];
  hero.Clear();
  hero.SetName("Hero");
  g_nSelectedCharSlot = 0;
  m_Player.m_bEnterGamePending = 0;
  Send(MB_OWN_BOX, 2, MB_SELECT_CHARACTER);
  m_Player.m_bEnterGamePending = 0;
  ForgetSent();
  OwnBox()->OnClickOKButton();
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].type, 103);
  EXPECT_EQ(Sent()[0].body, std::string(g_pGameData->GetAccount()) + "/Hero");
  EXPECT_EQ(m_Player.m_bEnterGamePending, 1);
  hero.Clear();
}

TEST_F(MsgBoxRepliesTest, TheOwnEditBoxAnswers) {
  SetTalkTargetId(41);
  m_Player.SetCurrencyAmount(500, 0);
  g_pGameData->m_nTradeMoney = 100;
  // 1560: too much money keeps the box with a chat line; too little changes its text.
  Send(MB_OWN_EDIT_BOX, MB_TRADE_MONEY, 0);
  ASSERT_NE(OwnBox(), nullptr);
  EXPECT_EQ(OwnBox()->GetKind(), 8);
  OwnBox()->SetEditText("600");
  OwnBox()->OnClickOKButton();
  ASSERT_NE(OwnBox(), nullptr);
  EXPECT_EQ(global.m_TalkMgr.Lines().back().strText, "你没有这么多钱!");
  OwnBox()->SetEditText("50");
  OwnBox()->OnClickOKButton();
  ASSERT_NE(OwnBox(), nullptr);
  EXPECT_EQ(OwnBox()->Text(), "您放的金币只能比原来多，不能减少，请重新输入：");
  OwnBox()->SetEditText("200");
  OwnBox()->OnClickOKButton();
  EXPECT_EQ(OwnBox(), nullptr);
  EXPECT_EQ(SentTypes(), (std::vector<WORD>{1029}));
  // Requests with the input.
  const std::pair<UINT, WORD> requests[] = {{MB_GROUP_CREATE, 1020}, {MB_GROUP_ADD, 1021}, {MB_GUILD_DELETE_MEMBER, 1039},
                                            {MB_GUILD_ADD_MEMBER, 1038}, {MB_ADD_FRIEND, 66},   {MB_NPC_MSGBOX, 26769}};
  for (const auto& [reply, type] : requests) {
    ForgetSent();
    Send(MB_OWN_EDIT_BOX, reply, 0);
    OwnBox()->SetEditText("Cid");
    OwnBox()->OnClickOKButton();
    EXPECT_EQ(OwnBox(), nullptr) << reply;
    ASSERT_EQ(Sent().size(), 1u) << reply;
    EXPECT_EQ(Sent()[0].type, type) << reply;
    EXPECT_EQ(Sent()[0].body, "Cid") << reply;
  }
  // 1565: ending a guild relation with the typed guild; blanks send nothing.
  for (const char* typed : {"Owls", "  "}) {
    ForgetSent();
    Send(MB_OWN_EDIT_BOX, MB_GUILD_ALLY_NAME, 0);
    OwnBox()->SetEditText(typed);
    OwnBox()->OnClickOKButton();
    const std::vector<SRequest> sent = Sent();
    EXPECT_EQ(sent.size(), *typed == 'O' ? 1u : 0u) << typed;
    if (!sent.empty()) {
      EXPECT_EQ(sent[0].body, "@取消联盟 Owls");
    }
  }
  // 1570: the blessing's words, then the fee to confirm, then the words go to the NPC.
  Send(MB_OWN_EDIT_BOX, MB_BLESSING_INPUT, 0);
  OwnBox()->SetEditText("good luck");
  OwnBox()->OnClickOKButton();
  ASSERT_NE(OwnBox(), nullptr);
  EXPECT_EQ(OwnBox()->GetKind(), 2);
  EXPECT_EQ(OwnBox()->Text(), "您发送的这条祝福要收取10万金币做为费用，请确认!");
  ForgetSent();
  OwnBox()->OnClickOKButton();
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].type, 26737);
  EXPECT_EQ(Sent()[0].p1, 0);
  EXPECT_EQ(Sent()[0].p2, 2);
  EXPECT_EQ(Sent()[0].body, "good luck");
  // A reply without a row is re-posted with the input.
  test::EventLog().clear();
  Send(MB_OWN_EDIT_BOX, WND_RESERVED_790, 5);
  OwnBox()->SetEditText("x");
  OwnBox()->OnClickOKButton();
  EXPECT_EQ(test::EventLog().back(), "root:790(" + std::to_string(reinterpret_cast<intptr_t>(m_pRoot->m_szInput)) + ",5)");
}

TEST_F(MsgBoxRepliesTest, ServicesHideShowAndForward) {
  CGamePanelWndQ* panel = OpenPanel();
  CMonitorWndQ* monitor = OpenMonitor();
  Send(WND_SKILL, 1);
  Send(AUTO_DECO, AUTO_TYPE_OPEN);
  CControl* skill = m_pRoot->m_pSkillWnd;
  // 1292 hides all but the HUD; 1293 shows them again.
  Send(MW_HIDE_WINDOWS);
  EXPECT_FALSE(skill->IsShow());
  EXPECT_FALSE(Auto(AUTO_DECO)->IsShow());
  EXPECT_TRUE(panel->IsShow());
  EXPECT_TRUE(monitor->IsShow());
  Send(MW_SHOW_WINDOWS);
  EXPECT_TRUE(skill->IsShow());
  EXPECT_TRUE(Auto(AUTO_DECO)->IsShow());
  // 1335 by its mask: 0x024 with data 0 hides the mini map and the panel only.
  Send(WND_MINI_MAP, 1);
  Send(MW_SHOW_HUD, 0x124 & ~0x100, 0);
  EXPECT_FALSE(panel->IsShow());
  EXPECT_TRUE(monitor->IsShow());
  EXPECT_TRUE(skill->IsShow());
  Send(MW_SHOW_HUD, 0x020, 1);
  EXPECT_TRUE(panel->IsShow());
  // Not while every window is closing.
  g_bClearingChildren = true;
  Send(MW_SHOW_HUD, 0x020, 0);
  g_bClearingChildren = false;
  EXPECT_TRUE(panel->IsShow());
  // 1312 reaches the monitor.
  Send(MW_ASSISTANT, 7);
  EXPECT_EQ(monitor->m_bMoveAssistant, 1);
  // 1284: a player's name into the chat line; not a masked one.
  CSimpleCharacter* ann = global.m_MapArray.AddCharacter(5, 5, 901, false);
  BYTE record[CHAR_RECORD_SIZE] = {};
  record[CHAR_ID] = 901 & 0xFF, record[CHAR_ID + 1] = 901 >> 8;
  memcpy(record + CHAR_TEXTS, "Ann", 4);
  ann->SetInfo(record, CHAR_RECORD_SIZE);
  Send(MW_CHAT_PLAYER_NAME, 901, 0);
  EXPECT_STREQ(panel->GetEdit()->GetText(), "/Ann ");
  Send(MW_CHAT_PLAYER_NAME, 902, 0);
  EXPECT_STREQ(panel->GetEdit()->GetText(), "/Ann ");
  // 1286: the character list's pictures are asked for, as many as the actions
  // have frames: the body always, the hair only when worn (the records carry
  // no weapon).
  memset(global.m_CharInfo1, 0, sizeof global.m_CharInfo1);
  global.m_CharInfo1[0][0][2] = 2;
  global.m_CharInfo1[0][1][2] = 1;
  CharSlot& hero = global.m_CharSlots[0];
  hero.Clear();
  hero.SetName("Hero");
  hero.nLook = 45;
  Send(MW_PRELOAD_CHARACTERS);
  for (int i = 0; i < 3; i++) EXPECT_TRUE(PictureRequested((10u << 16) | (6001 + i)));  // body: pack 8 + 45 / 20
  EXPECT_FALSE(PictureRequested((10u << 16) | 6004));
  EXPECT_FALSE(PictureRequested((79u << 16) | 1));
  hero.SetHairStyle(60);
  Send(MW_PRELOAD_CHARACTERS);
  for (int i = 0; i < 3; i++) EXPECT_TRUE(PictureRequested((80u << 16) | (12001 + i)));  // hair: pack 79 + 60 / 50
  hero.Clear();
  // 1288: the missed line left as a word, cut to 80 bytes on a character boundary.
  g_pGameData->m_OfflineMsg.strName = "Bob";
  g_pGameData->m_OfflineMsg.strWords = std::string(79, 'x') + "中文";
  ForgetSent();
  Send(MW_LEAVE_WORD);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].body, "##Bob " + std::string(79, 'x'));
  // 1329, 1330, 1331.
  // The item is used through the player's helper; the player menu on a
  // character out of view does nothing.
  test::RecordingSeams seams;
  SetPlayerSeams(&seams);
  m_Player.m_Items[20].Clear(55);
  Send(MW_USE_ITEM, 55);
  EXPECT_NE(seams.Joined().find("SendGoodOperate(55,"), std::string::npos) << seams.Joined();
  CZerbOrvek::SetMenuToNameUIN("amy", 9, 0);  // a messenger user while the player is not logged in
  Send(MW_IM_MENU, 4);
  tagMsgBoxInfo menuBox;
  ASSERT_TRUE(test::TakeMsgBox(menuBox));
  EXPECT_EQ(menuBox.strText, "对方使用了海卓缇索，您只有安装海卓缇索之后\n才可使用此功能。");
  seams.calls.clear();
  Send(MW_PLAYER_MENU, 901, 3);
  EXPECT_EQ(seams.Joined(), "");
  SetPlayerSeams(nullptr);
}

}  // namespace
