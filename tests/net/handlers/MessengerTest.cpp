// The messenger adapter: the library bound entry by entry (missing ones are
// no-ops), the service started again only for a changed record, the records
// handed to the library byte for byte, the relays through message 2570 with
// the peers' claims checked against our own asks and the pending question,
// the game friends' cap, the friend status merges and the menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "model/chat/ZerbOrvek.h"
#include "net/handlers/WorldMsgFixture.h"
#include "platform/modules/Messenger.h"
#include "platform/modules/Modules.h"
#include "model/social/NameGroup.h"
#include "world/SimpleCharacter.h"
#include "support/app/MsgBoxes.h"
#include "tools/packwriter/MessengerRecords.h"

namespace messenger_test {

using namespace world_msg_test;
using packwriter::RelayRecord;

std::string g_Captured;  // the bytes a fake library entry was handed last

class MessengerTest : public WorldMsgTest {
 protected:
  void SetUp() override {
    WorldMsgTest::SetUp();
    g_pCharacter->SetName("hero");
    g_pGlobalData->m_NameGroup[0].Clear();
    g_pCharacter->m_NameHistory.Clear();
    g_Captured.clear();
  }
  void TearDown() override {
    g_pGlobalData->m_NameGroup[0].Clear();
    platform::SetModuleMissing(platform::MODULE_MESSENGER, false);
    WorldMsgTest::TearDown();
  }
  void LogIn() {
    test::LogInMessenger("hero");
    m_nSeen = Sent().size();
  }
  // The requests sent since the last call.
  std::vector<std::string> NewSent() {
    std::vector<std::string> all = Sent();
    std::vector<std::string> out(all.begin() + static_cast<long>(std::min(m_nSeen, all.size())), all.end());
    m_nSeen = all.size();
    return out;
  }
  void Relay(const std::string& record) {
    Feed(Message(2570, 0, 0, 0, 0, packwriter::RelayMessageBody(record)));
  }
  static std::string Request(const std::string& target, uint16_t type, uint16_t result, const std::string& tail = "") {
    return Message(2570, 0, 0, 0, 0, packwriter::RelayRequestBody(target, type, result, "hero", tail));
  }
  std::string LastLine() const {
    const auto& lines = g_pGlobalData->m_TalkMgr.Lines();
    return lines.empty() ? "" : lines.back().strText;
  }
  static std::string Box() {
    tagMsgBoxInfo box;
    return test::TakeMsgBox(box) ? box.strText : "(none)";
  }
  static uint64_t OwnUin() { return platform::MessengerStandIn().qwUin; }
  static std::string Le64(uint64_t v) {
    std::string out;
    for (int i = 0; i < 8; i++) out += static_cast<char>(v >> (8 * i));
    return out;
  }
  static void Friend(const char* group, const char* name, const char* role, DWORD low, DWORD flags) {
    NB_AddMember(name, role, low, 0, flags, group);
  }
  size_t m_nSeen = 0;
};

TEST_F(MessengerTest, WithoutTheLibraryEveryOperationIsANoOpAndMissingEntriesAreSkipped) {
  platform::SetModuleMissing(platform::MODULE_MESSENGER, true);
  g_bIMEnable = 1;
  EXPECT_FALSE(CZerbOrvek::Init("t"));
  EXPECT_TRUE(CZerbOrvek::StartService("a", "s", 0, "127.0.0.1", 7000, "area", 0, "hero", 0));
  CZerbOrvek::ZERB_setEnableMic(false);  // the setting is stored all the same
  EXPECT_EQ(g_pGameData->m_Config.m_bIMVoiceTalk, 0);
  EXPECT_EQ(CZerbOrvek::GetInstalled(), 0);
  EXPECT_EQ(CZerbOrvek::ZERB_getCurrentUserUin(), 0u);
  EXPECT_FALSE(CZerbOrvek::CheckInstall(0, 0));
  EXPECT_TRUE(platform::MessengerStandIn().calls.empty());
  platform::SetModuleMissing(platform::MODULE_MESSENGER, false);

  // A library without the group entries: the rest works.
  platform::SetMessengerProc("orvek_joinGroup", nullptr);
  LogIn();
  EXPECT_EQ(CZerbOrvek::GetInstalled(), 1);
  CZerbOrvek::ZERB_joinGroup("ann", 1);
  EXPECT_EQ(test::MessengerCall("joinGroup"), "");
  EXPECT_STREQ(CZerbOrvek::TeamVoiceGroup(), "");
  CZerbOrvek::ZERB_moveto("长乐城", "3", 4, 5);
  EXPECT_EQ(test::MessengerCall("moveto"), "moveto 长乐城/3 4,5");
  CZerbOrvek::ZERB_moveto("105", "3", 4, 5);  // a map name that begins with a digit
  EXPECT_EQ(platform::MessengerStandIn().calls.size(), 1u);
}

TEST_F(MessengerTest, TheProgramsEndStopsAndFinishesTheLibraryOnlyOnceAUserNumberWasRead) {
  g_bIMEnable = 1;
  platform::ResetMessengerStandIn();
  platform::SetMessengerProc("orvek_getCurrentUserUin", nullptr);  // no user number is ever read
  ASSERT_TRUE(CZerbOrvek::Init("t"));
  platform::MessengerStandIn().calls.clear();
  CZerbOrvek::Shutdown();
  EXPECT_TRUE(platform::MessengerStandIn().calls.empty());
  platform::ResetMessengerProcs();
  LogIn();
  ASSERT_NE(CZerbOrvek::ZERB_getCurrentUserUin(), 0u);
  CZerbOrvek::Shutdown();
  EXPECT_NE(test::MessengerCall("logoutServer"), "");
  EXPECT_EQ(test::MessengerCall("fini"), "fini");
  // The library is gone: nothing reaches it any more.
  platform::MessengerStandIn().calls.clear();
  CZerbOrvek::ZERB_moveto("长乐城", "3", 4, 5);
  EXPECT_TRUE(platform::MessengerStandIn().calls.empty());
}

TEST_F(MessengerTest, TheServiceStartsAgainOnlyForAChangedRecord) {
  g_bIMEnable = 1;
  g_pGameData->SetMapName("长乐城");
  ASSERT_TRUE(CZerbOrvek::Init("t"));
  CZerbOrvek::StartService("a", "s", 0, "127.0.0.1", 7000, "area", 0, "hero", 0);
  std::vector<std::string> regs;
  for (const std::string& c : platform::MessengerStandIn().calls) {
    if (c.rfind("reg ", 0) == 0) regs.push_back(c);
  }
  EXPECT_EQ(regs, (std::vector<std::string>{"reg pfnVolume on", "reg pfnRoleInfo on", "reg pfnChat on",
                                            "reg pfnFriendOp on", "reg pfnGroupOp on", "reg pfnFriendList on",
                                            "reg pfnFriendStatus on", "reg pfnOwnStatus on", "reg pfnRoleDetail on"}));
  EXPECT_TRUE(CZerbOrvek::IsLoggedIn());
  platform::MessengerStandIn().calls.clear();
  CZerbOrvek::StartService("a", "s", 0, "127.0.0.1", 7000, "area", 0, "hero", 0);
  ASSERT_EQ(platform::MessengerStandIn().calls.size(), 1u);
  EXPECT_EQ(platform::MessengerStandIn().calls[0].rfind("moveto", 0), 0u) << "the same record only reports the place";
  CZerbOrvek::StartService("a", "s2", 0, "127.0.0.1", 7000, "area", 0, "hero", 0);
  EXPECT_NE(test::MessengerCall("logoutServer"), "");
  EXPECT_EQ(test::MessengerCall("loginServer"), "loginServer hero 0 a 1");
  EXPECT_TRUE(CZerbOrvek::IsLoggedIn());
}

TEST_F(MessengerTest, RecordsAreHandedOverByteForByte) {
  // The first call below hands no record: the fake keeps nothing of it.
  platform::SetMessengerProc("orvek_loginServer", reinterpret_cast<void*>(+[](const BYTE* r, int, const char*, int) {
    if (r) g_Captured.assign(reinterpret_cast<const char*>(r), 92);
    return 1;
  }));
  platform::SetMessengerProc("orvek_moveto", reinterpret_cast<void*>(+[](const BYTE* r) {
    g_Captured.assign(reinterpret_cast<const char*>(r), 52);
    return 1;
  }));
  ASSERT_TRUE(CZerbOrvek::Init("t"));
  CZerbOrvek::ZERB_loginServer(nullptr, 0, "", 0);  // nothing to read
  g_Captured.clear();
  CZerbOrvek::StartService("acct", "north", 0, "10.0.0.2", 7001, "east", 3, "hero", 9);
  // The place is reported last: read the service record from the stored copy.
  const std::string service(reinterpret_cast<const char*>(CZerbOrvek::s.service), 92);
  std::string want = std::string("north") + std::string(15, '\0') + std::string(4, '\0') + "10.0.0.2" +
                     std::string(12, '\0') + "\x59\x1B" + std::string(2, '\0') + "east" + std::string(16, '\0') +
                     "\x03" + std::string(3, '\0') + "hero" + std::string(15, '\0') + "\x09";
  EXPECT_EQ(service, want);
  CZerbOrvek::ZERB_moveto("长乐城", "3", 4, 5);
  want = std::string("\x01\0\0\0", 4) + "长乐城" + std::string(14, '\0') + "3" + std::string(19, '\0') +
         std::string("\x04\0\0\0\x05\0\0\0", 8);
  EXPECT_EQ(g_Captured, want);

  // The role detail: number, name, level and profession, the equipment names.
  platform::SetMessengerProc("orvek_setRoleDetail", reinterpret_cast<void*>(+[](platform::SOrvekRoleDetail d) {
    g_Captured.assign(reinterpret_cast<const char*>(d.bytes), sizeof d.bytes);
    return 1;
  }));
  CZerbOrvek::StopService();
  platform::ResetMessengerProcs();
  platform::SetMessengerProc("orvek_setRoleDetail", reinterpret_cast<void*>(+[](platform::SOrvekRoleDetail d) {
    g_Captured.assign(reinterpret_cast<const char*>(d.bytes), sizeof d.bytes);
    return 1;
  }));
  platform::ResetMessengerStandIn();
  ASSERT_TRUE(CZerbOrvek::Init("t"));
  g_pCharacter->SetLevel(33);
  {
    BYTE info[PLAYER_RECORD_SIZE];
    std::memcpy(info, g_pCharacter->GetInfo(), sizeof info);
    std::memcpy(info + kCharTextFields[5].nOffset, "Wolves", 7);  // the guild's name
    g_pCharacter->SetInfo(info, sizeof info);
  }
  CZerbOrvek::StartService("acct", "north", 0, "10.0.0.2", 7001, "east", 3, "hero", 9);
  ASSERT_EQ(g_Captured.size(), 456u);
  EXPECT_EQ(g_Captured.substr(124, 20), "Wolves" + std::string(14, '\0'));
  EXPECT_EQ(g_Captured.substr(0, 8), Le64(OwnUin()));
  EXPECT_EQ(g_Captured.substr(32, 20), "hero" + std::string(16, '\0'));
  EXPECT_EQ(g_Captured[52], 33);
  EXPECT_EQ(g_Captured[164], 12);
}

// What the adapter answers a peer's record, with what it holds pending.
TEST_F(MessengerTest, RelaysAgainstOurOwnAsksAndThePendingQuestion) {
  LogIn();
  const uint64_t own = OwnUin();
  // A probe from a stranger is not answered; from a recent partner it is (30 bytes).
  Relay(RelayRecord(CZerbOrvek::IM_UIN_PROBE, 0, "eve"));
  EXPECT_TRUE(NewSent().empty());
  g_pCharacter->m_NameHistory.PushName("amy");
  Relay(RelayRecord(CZerbOrvek::IM_UIN_PROBE, 0, "amy"));
  EXPECT_EQ(NewSent(), std::vector<std::string>{Request("amy", 4, 0, Le64(own))});
  // A number answer is believed only after our own probe.
  Relay(RelayRecord(CZerbOrvek::IM_UIN_ANSWER, 0, "amy", true, 77));
  EXPECT_EQ(test::MessengerCall("onRcvRoleInfo"), "");
  RequestRoleInfo_CB("amy", 0, 0);
  EXPECT_EQ(NewSent(), std::vector<std::string>{Request("amy", 3, 0)});
  Relay(RelayRecord(CZerbOrvek::IM_UIN_ANSWER, 0, "amy", true, 77));
  EXPECT_EQ(test::MessengerCall("onRcvRoleInfo"), "onRcvRoleInfo amy 77");
  // A record too short for its type, or to read at all, is dropped with a log line.
  Relay(RelayRecord(CZerbOrvek::IM_FRIEND_REQUEST, 0, "amy"));
  EXPECT_EQ(CZerbOrvek::PendingType(), 0);
  EXPECT_NE(Log().find("a relay of type 1 and 20 bytes dropped"), std::string::npos) << Log();
  Relay(std::string("\x05\0\x01", 3));
  EXPECT_EQ(CZerbOrvek::PendingType(), 0);
  EXPECT_NE(Log().find("a relay record of 3 bytes dropped"), std::string::npos);
  // An acceptance of a call we never offered is ignored.
  Relay(RelayRecord(CZerbOrvek::IM_VOICE_ANSWER, 1, "amy") + std::string(2, '\0'));
  EXPECT_EQ(CZerbOrvek::GetVoicePeer(nullptr), nullptr);

  struct Case {
    const char* name;
    std::string record;
    DWORD waitMs;
    int reply;
    std::string box;     // the question asked ("(none)": refused at once)
    std::string answer;  // the relay sent back
  } cases[] = {
      {"voice invitation accepted", RelayRecord(5, 1, "amy"), 0, 1, "有人慕名而来，在电话亭呼叫您电话语音啦",
       Request("amy", 6, 1, std::string("\x01\0", 2))},
      {"voice invitation refused late", RelayRecord(5, 1, "amy"), 180001, 2,
       "有人慕名而来，在电话亭呼叫您电话语音啦", Request("amy", 6, 7, std::string("\x01\0", 2))},
      {"voice invitation refused in time", RelayRecord(5, 2, "amy"), 1000, 2,
       "缘分从天而降，有人在电话亭呼叫您电话语音啦", Request("amy", 6, 2, std::string("\x02\0", 2))},
      {"friend request refused", RelayRecord(1, 0, "amy", true, 5, "abcdefgh"), 0, 2, "amy 请求将您加为好友",
       Request("amy", 2, 2)},
      {"handshake asked, not taken unasked", RelayRecord(18, 0, "amy", true, 5, "abcdefgh"), 0, 1,
       "amy 请求将您加为好友", Request("amy", 19, 1, Le64(own) + "abcdefgh")},
  };
  for (const Case& c : cases) {
    CZerbOrvek::SetVoicePeer(nullptr, 0, false);
    CMsgBoxMgr::Clear();
    Relay(c.record);
    EXPECT_EQ(Box(), c.box) << c.name;
    clock.now += c.waitMs;
    CZerbOrvek::IM_Answer(c.reply, 5);
    EXPECT_EQ(NewSent(), std::vector<std::string>{c.answer}) << c.name;
    EXPECT_EQ(CZerbOrvek::PendingType(), 0) << c.name;
  }
  EXPECT_EQ(test::MessengerCall("inviteTalk"), "inviteTalk amy") << "the accepted call";

  // During a call another invitation is answered busy without a question,
  // and the call goes on.
  CZerbOrvek::SetVoicePeer("bob", 0, false);
  Relay(RelayRecord(5, 1, "amy"));
  EXPECT_EQ(Box(), "(none)");
  EXPECT_EQ(NewSent(), std::vector<std::string>{Request("amy", 6, 4, std::string("\x01\0", 2))});
  EXPECT_TRUE(CZerbOrvek::IsVoicePeer("bob"));
  // The refuse bit refuses a friend request without a question.
  g_pCharacter->SetInfoByte(PLAYER_STATE + 4, 0x40);
  Relay(RelayRecord(1, 0, "amy", true, 5, "abcdefgh"));
  EXPECT_EQ(Box(), "(none)");
  EXPECT_EQ(NewSent(), std::vector<std::string>{Request("amy", 2, 3)});
  // Ending a call with someone who is not the peer changes nothing.
  CZerbOrvek::ZERB_stopInviteTalk("amy", 1);
  EXPECT_TRUE(CZerbOrvek::IsVoicePeer("bob"));
  CZerbOrvek::ZERB_stopInviteTalk("bob", 1);
  EXPECT_EQ(CZerbOrvek::GetVoicePeer(nullptr), nullptr);
  EXPECT_EQ(NewSent(), std::vector<std::string>{Request("bob", 7, 0)});
}

TEST_F(MessengerTest, AHundredGameFriendsStopTheRequests) {
  for (int i = 0; i < 100; i++) CZerbOrvek::AddGameFriend(("f" + std::to_string(i)).c_str(), 0, false);
  EXPECT_EQ(CZerbOrvek::CountGameFriends(), 100);
  m_nSeen = Sent().size();
  CZerbOrvek::SEND_Add_Friend("amy", 0);
  CZerbOrvek::SEND_Add_Friend("amy", 2);
  EXPECT_TRUE(NewSent().empty());
  EXPECT_EQ(LastLine(), "亲昵好友人数已满，开启海卓缇索可以获取更多服务。");
  CZerbOrvek::SEND_Add_Friend("f3", 2);
  EXPECT_EQ(LastLine(), "f3 已经是您的本服好友!");
  CZerbOrvek::RemoveGameFriend("f3", 0);
  CZerbOrvek::SEND_Add_Friend("amy", 0);
  EXPECT_EQ(NewSent(), std::vector<std::string>{Message(66, 0, 0, 0, 0, "amy")});
  CZerbOrvek::SEND_Add_Friend("amy", 1);  // the messenger's own friends: nothing
  EXPECT_TRUE(NewSent().empty());
}

// The messenger's friend status merged into the two circles; each row starts
// from a game friend "amy" (bit 30) and the messenger's "kit".
TEST_F(MessengerTest, FriendStatusMerges) {
  struct Case {
    const char* name;
    const char* role;
    DWORD number;
    const char* group;
    int kind;
    const char* game;  // "游戏圈" as "role/name#number:flags" entries
    const char* im;    // "好友圈"
  } cases[] = {
      {"a game friend comes on line", "amy", 5, "", 2, "amy/amyIM#5:40000003", "kit/kitIM#9:3"},
      {"a stranger comes on line", "zed", 8, "", 2, "zed/zedIM#8:3 amy/#0:40000000", "kit/kitIM#9:3"},
      {"a game friend goes off line", "amy", 0, "", 1, "amy/#0:40000000", "kit/kitIM#9:3"},
      {"a messenger friend goes off line", "", 9, "好友圈", 1, "amy/#0:40000000", "/kitIM#9:2"},
      {"an unknown messenger friend goes off line", "", 4, "好友圈", 1, "amy/#0:40000000", "kit/kitIM#9:3"},
      {"a messenger friend drops the link", "", 9, "好友圈", 3, "amy/#0:40000000", "/kitIM#9:1"},
      {"a new messenger friend", "joe", 6, "好友圈", 2, "amy/#0:40000000", "joe/joeIM#6:3 kit/kitIM#9:3"},
      {"a linked messenger friend keeps its name", "", 9, "好友圈", 4, "amy/#0:40000000", "kit/kitIM#9:3"},
  };
  auto listing = [](const char* group) {
    std::string out;
    const CNameBase* g = g_pGlobalData->m_NameGroup[0].FindTeam(group);
    for (const tagNameMember& m : g ? g->Members() : std::deque<tagNameMember>{}) {
      char flags[16];
      std::snprintf(flags, sizeof flags, "%x", static_cast<unsigned>(m.dwFlags));
      out += (out.empty() ? "" : " ") + m.strRoleName + "/" + m.strName + "#" + std::to_string(m.dwUserLow) + ":" + flags;
    }
    return out;
  };
  for (const Case& c : cases) {
    g_pGlobalData->m_NameGroup[0].Clear();
    g_pGameData->m_Config.m_bIMFriendAddToLocal = 1;  // no automatic requests here
    CZerbOrvek::AddGameFriend("amy", 0, false);
    CZerbOrvek::RcvFriendStatus("kitIM", "kit", 9, 0, kIMFriendGroup, 2, false);
    const std::string name = std::string(c.role) + (c.number && *c.role ? "IM" : c.number == 9 ? "kitIM" : "");
    CZerbOrvek::RcvFriendStatus(name.c_str(), c.role, c.number, 0, c.group, c.kind, false);
    EXPECT_EQ(listing(kGameFriendGroup), c.game) << c.name;
    EXPECT_EQ(listing(kIMFriendGroup), c.im) << c.name;
  }
}

TEST_F(MessengerTest, MenusFollowTheMembersFlags) {
  BuildShareText();
  LogIn();
  Friend(kIMFriendGroup, "kitIM", "kit", 9, NM_ONLINE | NM_IM_LINKED);
  Friend(kIMFriendGroup, "offIM", "off", 8, NM_IM_LINKED);
  auto entries = [] {
    std::string out;
    tagMenuItem item{};
    for (int i = 0; g_pGameData->m_MenuManager.GetItem(i, item); i++) out += (out.empty() ? "" : ",") + std::to_string(item.nIndex);
    return out;
  };
  Friend(kGameFriendGroup, "geeIM", "gee", 7, NM_ONLINE | NM_IM_LINKED);
  CZerbOrvek::PopContextMenu(3090, "kitIM", 9, 0, kIMFriendGroup, nullptr);
  EXPECT_EQ(entries(), "0,1,8,9,6");
  CZerbOrvek::SetVoicePeer("kit", 0, false);
  CZerbOrvek::PopContextMenu(3090, "kitIM", 9, 0, kIMFriendGroup, nullptr);
  EXPECT_EQ(entries(), "0,5,8,9,6");
  CZerbOrvek::PopContextMenu(3090, "offIM", 8, 0, kIMFriendGroup, nullptr);
  EXPECT_EQ(entries(), "0,2,9,6");
  // A messenger user among the game's circle who is no game friend yet: a close friend.
  CZerbOrvek::PopContextMenu(3090, "gee", 7, 0, kGameFriendGroup, nullptr);
  EXPECT_EQ(entries(), "0,1,8,10,6");
  // Someone the messenger does not know gets the one game entry.
  CZerbOrvek::ContextMenu(3090, "stranger", 0, 0, 0, nullptr);
  EXPECT_EQ(entries(), "7");
  g_bIMEnable = 0;
  g_pGameData->m_MenuManager.BeginMenu();
  g_pGameData->m_MenuManager.EndMenu();
  CZerbOrvek::PopContextMenu(3090, "kitIM", 9, 0, kIMFriendGroup, nullptr);
  EXPECT_EQ(entries(), "") << "no menu while the service is switched off";
  FreeShareText();
}

}  // namespace messenger_test
