// The character server's messages fed to the hub and its requests read back
// from the connection's pending area: the character list into the records,
// the deleted list with the live slots it removes, the game server's address,
// the verification pictures, creation, restore and the requests' bytes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/GameObjects.h"
#include "engine/game/CharSlot.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "net/handlers/MsgTable.h"
#include "platform/win32/Clock.h"
#include "support/app/GameWorld.h"
#include "support/app/MsgBoxes.h"
#include "tools/server/CharScript.h"
#include "tools/server/GameScript.h"

namespace char_server_msg_test {

using charscript::SCharacter;
using charscript::SDeleted;
using gamescript::Message;

// A root that notes the window codes of the character selection and the
// game state (type and data; the picture's bytes as text).
class SelectionRoot : public CMainWnd {
 public:
  // The code is noted before the base class handles it, so a code sent from inside that handling
  // lands later in the list. For SELCHAR_PICTURE, type is the address of the bytes and data their
  // length, so the bytes are copied as text here. WND_MSGBOX is left out because message boxes are
  // checked through Alerts.
  bool Msg(UINT code, intptr_t type, intptr_t data) override {
    if (code == SELCHAR_PICTURE) {
      codes.push_back(std::to_string(code) + "(" + std::string(reinterpret_cast<const char*>(type), data) + ")");
    } else if (code != WND_MSGBOX) {
      codes.push_back(std::to_string(code) + "(" + std::to_string(type) + "," + std::to_string(data) + ")");
    }
    return CMainWnd::Msg(code, type, data);
  }
  // Grows until a test clears it; a check after several messages compares the whole sequence, so
  // an unexpected extra code fails it too.
  std::vector<std::string> codes;
};

// Fills the fields that most list tests leave alone; lastPlayed, looks and looksByte keep their
// defaults unless the test sets them on the result.
SCharacter Character(const std::string& name, int level, int profession = 0) {
  SCharacter c;
  c.name = name;
  c.look = 1;
  c.level = level;
  c.sex = 1;
  c.profession = profession;
  return c;
}

class CharServerMsgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here skips the test body but not TearDown, which therefore has to cope with
    // a net that was not made yet.
    ASSERT_TRUE(LoadGameData());
    net = std::make_unique<CGameNet>(1, nullptr, 1124, 0);
    g_pGameNet = net.get();
    g_pGameControl = &control;
    g_pMainWnd = &root;
    CMsgBoxMgr::Clear();
    // The account and session set here are the "acct/777" expected in the requests below.
    g_pGameData->SetAccount("acct");
    g_pGameData->SetLoginSession(777);
    // The selections and the creation mode are globals, so they are reset both before and after a
    // test; otherwise one test's selected slot would decide what the next one sends.
    g_nSelectedCharSlot = g_nSelectedDeletedSlot = 0;
    g_wCreateCharMode = 0;
  }
  void TearDown() override {
    CMsgBoxMgr::Clear();
    g_nSelectedCharSlot = g_nSelectedDeletedSlot = 0;
    g_wCreateCharMode = 0;
    // The globals are nulled before the objects behind them go: net is destroyed two lines on,
    // control and root with the fixture.
    g_pMainWnd = nullptr;
    g_pGameControl = nullptr;
    g_pGameNet = nullptr;
    net.reset();
  }
  // Hands the payload straight to the hub, without a socket or framing; the bytes need to live
  // only for the duration of the call.
  void Feed(const std::string& payload) {
    control.GCL_DoMsg(reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));
  }
  // Reading also empties the pending area, so a second call returns just what was queued since the
  // first. A test may therefore check its requests step by step.
  std::vector<std::string> Sent() {
    std::vector<std::string> sent = PendingPayloads(*net);
    net->GetSlot(0)->nPending = 0;
    return sent;
  }
  // Takes boxes until none is left, so a later call starts from nothing. Inserting at the front
  // reverses the order in which they are taken. An entry is the text, a bar and the code of the OK
  // button, as in "...|2825".
  std::vector<std::string> Alerts() {
    std::vector<std::string> out;
    tagMsgBoxInfo box;
    while (test::TakeMsgBox(box)) out.insert(out.begin(), box.strText + "|" + std::to_string(box.nOkCode));
    return out;
  }
  // Records 0 to 2 are the live characters and 3 to 6 the deleted ones; the tests below rely on
  // this split.
  CharSlot& Slot(int i) { return g_pGlobalData->m_CharSlots[i]; }
  // The semicolon follows empty names as well, so their positions stay visible: three records with
  // two names give "one;two;;".
  std::string Names(int first, int count) {
    std::string names;
    for (int i = first; i < first + count; i++) names += std::string(Slot(i).szName) + ";";
    return names;
  }
  int LogLines() const { return world.LogLines(); }

  test::GameWorld world;
  platform::ScopedManualClock clock;
  std::unique_ptr<CGameNet> net;
  CGameControl control{kMsgFamilies, kMsgFamilyCount};
  SelectionRoot root;
};

// A message with a type and no body, 12 bytes long; the expected requests append their text to it.
std::string Header(uint16_t type) { return Message(type); }

TEST_F(CharServerMsgTest, RequestsCarryTheAccountTheSessionAndTheNames) {
  control.SEND_Selchar_SelectCharServer();
  control.SEND_Deleted_Char_Info();
  control.SEND_Delete_Character("hero");
  control.SEND_Restore_Char("gone");
  control.SEND_Create_Character("acct/neo/3/4/0/1/1", 18);
  control.SEND_IsValid_Char_Name("neo1");
  control.SEND_IsValid_Char_Name("   ");  // blank: nothing
  control.SEND_IsValid_Char_Name("");
  // Nine calls leave seven requests, in the order of the calls. The 18 passed with the creation
  // text is that text's length and does not show up as a field of its own.
  EXPECT_EQ(Sent(), (std::vector<std::string>{Header(100) + "acct/777", Header(98), Header(104) + "acct/777",
                                              Header(102) + "hero", Header(105) + "gone",
                                              Header(101) + "acct/neo/3/4/0/1/1", Header(99) + "neo1"}));
}

TEST_F(CharServerMsgTest, EnteringNamesTheSelectedCharacterAndLowerCasesTheCode) {
  EXPECT_EQ(control.SEND_Selchar_SelectChar(), 0);  // an empty slot
  Slot(1).SetName("hero");
  g_nSelectedCharSlot = 1;
  // The manual clock makes the switch tick predictable: entering stores this value, which is
  // checked below.
  clock.now = 4321;
  control.SEND_Selchar_SelectChar();
  control.SEND_Selchar_SelectChar("AbC9xY");
  control.SEND_Selchar_SelectChar(std::string(200, 'Q').c_str());
  std::vector<std::string> sent = Sent();
  // Three requests from four calls: the attempt on the empty slot queued nothing.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], Header(103) + "acct/hero");
  EXPECT_EQ(sent[1], Header(103) + "acct/hero/abc9xy");
  EXPECT_EQ(sent[2], Header(103) + "acct/hero/" + std::string(127, 'q'));  // within its 128 bytes
  EXPECT_STREQ(g_pGameData->GetCharName(), "hero");
  EXPECT_EQ(g_pGameData->m_dwSwitchTick, 4321u);
  // Slot 3 lies past the live records and has no name in this test, so the call returns 0 and
  // queues nothing.
  g_nSelectedCharSlot = 3;
  EXPECT_EQ(control.SEND_Selchar_SelectChar(), 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(CharServerMsgTest, TheListFillsTheSlotsInOrderAndMarksTheLastPlayed) {
  SCharacter first = Character("one", 10, 3), second = Character("two", 0, 4);
  second.lastPlayed = true;
  // Twelve different values make a shifted or swapped byte visible. With 0x77 put in after the 9,
  // the record holds thirteen bytes: 1 to 9, 0x77, then 10 to 12.
  for (int i = 0; i < 12; i++) second.looks[i] = static_cast<char>(i + 1);
  second.looksByte = 0x77;
  // The list carries two characters, so this third name has to disappear; a handler that merely
  // overwrote the first slots would leave it standing.
  Slot(2).SetName("stale");
  Feed(charscript::ListMessage({first, second}));
  EXPECT_EQ(Names(0, 3), "one;two;;");
  // The second character is the one marked as last played, hence index 1.
  EXPECT_EQ(g_nSelectedCharSlot, 1);
  EXPECT_EQ(Slot(0).nProfession, 3);
  EXPECT_EQ(Slot(1).nProfession, 4);
  EXPECT_EQ(Slot(0).nLevel, 10);
  EXPECT_EQ(Slot(1).nSex, 1);
  // The looks byte goes after the ninth of the twelve.
  const BYTE looks[13] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0x77, 10, 11, 12};
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Slot(1).byAppearance), 13),
            std::string(reinterpret_cast<const char*>(looks), 13));
  // A list with characters sends two codes; the empty list below sends a different, single one.
  EXPECT_EQ(root.codes, (std::vector<std::string>{"1286(0,0)", "2827(0,0)"}));

  // An empty list: the names go, the selection is the first slot.
  root.codes.clear();
  Feed(Message(544));
  EXPECT_EQ(Names(0, 3), ";;;");
  EXPECT_EQ(g_nSelectedCharSlot, 0);
  EXPECT_EQ(root.codes, std::vector<std::string>{"2826(0,0)"});
}

TEST_F(CharServerMsgTest, AListCutShortEndsAtTheFirstFieldThatCannotBeRead) {
  // Both cuts are taken from a well-formed message, so the missing end is the one thing wrong with
  // them.
  const std::string whole = charscript::ListMessage({Character("one", 5), Character("two", 6)});
  const std::string cuts[] = {
      whole.substr(0, whole.size() - 2),         // the second's looks byte unfinished: one character
      whole.substr(0, 12 + 12),                  // the first's looks cut: none
  };
  // In the first cut the complete character before the break is kept; in the second nothing is.
  // The "old" name put into slot 1 is gone in both, so the earlier list does not survive a broken
  // one.
  const std::string expected[] = {"one;;;", ";;;"};
  for (int i = 0; i < 2; i++) {
    Slot(1).SetName("old");
    Feed(cuts[i]);
    EXPECT_EQ(Names(0, 3), expected[i]) << i;
  }
  // A name longer than its record is cut there, never inside a character.
  Feed(charscript::ListMessage({Character("abcdefghijklm中文", 1)}));
  // Thirteen letters and the first wide character fit; the second is left out whole instead of
  // leaving half of it at the end.
  EXPECT_STREQ(Slot(0).szName, "abcdefghijklm中");
}

TEST_F(CharServerMsgTest, TheDeletedListFillsFourRecordsAndTakesDeletedCharactersOutOfTheList) {
  // One row gives the deleted characters the server names, the selection before, and the names and
  // selection expected afterwards. The live list starts as a, b, c in every row.
  struct Case {
    const char* what;
    std::vector<SDeleted> deleted;
    int selectedBefore;
    std::string live;     // the live names afterwards
    std::string gone;     // the deleted names afterwards
    int selectedAfter;
  };
  const Case cases[] = {
      {"none", {}, 2, "a;b;c;", ";;;;", 2},
      {"two clear the others", {{"x", 0, 5, 0, "t"}, {"y", 1, 6, 1, "u"}}, 0, "a;b;c;", "x;y;;;", 0},
      {"the second live slot", {{"b", 0, 5, 0, "t"}}, 1, "a;c;;", "b;;;;", 0},
      {"a selection after it moves down", {{"b", 0, 5, 0, "t"}}, 2, "a;c;;", "b;;;;", 1},
      {"the first", {{"a", 0, 5, 0, "t"}}, 1, "b;c;;", "a;;;;", 0},
      {"five: four kept",
       {{"p", 0, 1, 0, ""}, {"q", 0, 1, 0, ""}, {"r", 0, 1, 0, ""}, {"s", 0, 1, 0, ""}, {"t", 0, 1, 0, ""}},
       0,
       "a;b;c;",
       "p;q;r;s;",
       0},
  };
  for (const Case& c : cases) {
    // Cleared first because the rows share the fixture's records and an earlier row may have
    // removed or moved names.
    for (int i = 0; i < CHAR_SLOT_RECORDS; i++) Slot(i).Clear();
    Slot(0).SetName("a");
    Slot(1).SetName("b");
    Slot(2).SetName("c");
    // Old names in the four deleted records show that a shorter list clears the rest: two new ones
    // give "x;y;;;".
    for (int i = 0; i < 4; i++) Slot(3 + i).SetName("old");
    g_nSelectedCharSlot = c.selectedBefore;
    g_nSelectedDeletedSlot = 3;
    // With nothing deleted the server's message is the bare type without a body, which must still
    // clear the old records.
    Feed(c.deleted.empty() ? Message(534) : charscript::DeletedMessage(c.deleted));
    EXPECT_EQ(Names(0, 3), c.live) << c.what;
    EXPECT_EQ(Names(3, 4), c.gone) << c.what;
    // Taking out a character at or before the selection moves the selection down by one: with b
    // removed, 2 becomes 1 and 1 becomes 0. Without a removal it stays.
    EXPECT_EQ(g_nSelectedCharSlot, c.selectedAfter) << c.what;
    EXPECT_EQ(g_nSelectedDeletedSlot, 0) << c.what;
  }
}

TEST_F(CharServerMsgTest, ADeletedRecordKeepsItsLevelSexAndBoundedText) {
  // The body is split at slashes: the name comes first, the level third and the deletion text
  // sixth. The 99 in fourth place differs from the level so that a mix-up shows.
  Feed(Message(534, 0, 0, 0, 0, "gone/1/42/99/1/" + std::string(80, 'w') + "/"));
  const CharSlot& gone = Slot(3);
  EXPECT_STREQ(gone.szName, "gone");
  EXPECT_EQ(gone.nLook, 1);
  EXPECT_EQ(gone.nLevel, 42);  // not the fourth field
  EXPECT_EQ(gone.nSex, 1);
  // Of the 80 letters 63 are kept, and the text still ends with a zero, since it is read back here
  // as a C string.
  EXPECT_EQ(std::string(gone.szDeletionText), std::string(63, 'w'));
}

TEST_F(CharServerMsgTest, TheGameServerIsNamedOnlyWithAnAddressOfEightBytesAndAPort) {
  // The flag rainbow is true for the bodies that are accepted: window code 2824 and no box. For
  // the others it is the reverse.
  struct Case {
    std::string body;
    bool rainbow;
  };
  const Case cases[] = {
      {"1.2.3.4/7000", false},     // 7 bytes
      {"10.0.0.10/0", false},      // port 0
      {"10.0.0.10", false},        // no port
      {"", false},
      {"10.0.0.1/7200", true},
      {"game.example/7300", true},
  };
  for (const Case& c : cases) {
    root.codes.clear();
    Feed(Message(525, 0, 0, 0, 0, c.body));
    if (c.rainbow) {
      EXPECT_EQ(root.codes, std::vector<std::string>{"2824(0,0)"}) << c.body;
      EXPECT_TRUE(Alerts().empty()) << c.body;
    } else {
      EXPECT_TRUE(root.codes.empty()) << c.body;
      EXPECT_EQ(Alerts(), std::vector<std::string>{"服务器暂未开放|0"}) << c.body;
    }
  }
  // The last accepted row stays in place, which gives the overlong address below something it must
  // not overwrite.
  EXPECT_STREQ(g_pGameData->GetServerIp(), "game.example");
  EXPECT_EQ(g_pGameData->GetServerPort(), 7300);
  // An address longer than the field it is kept in is dropped with one line.
  const int before = LogLines();
  Feed(Message(525, 0, 0, 0, 0, std::string(40, '1') + "/7000"));
  EXPECT_EQ(LogLines(), before + 1);
  EXPECT_STREQ(g_pGameData->GetServerIp(), "game.example");
  // The one code is left over from the last row of the loop, so the dropped message added neither
  // a code nor a box.
  EXPECT_TRUE(root.codes.size() == 1 && Alerts().empty());
}

TEST_F(CharServerMsgTest, PicturesBeforeEnteringAndTheWrongCode) {
  // The 4 is the picture's byte count; the body has six bytes, and the two beyond the count are
  // not passed on.
  Feed(Message(519, 0, 4, 0, 0, "BMxyzz"));
  Feed(Message(519, 0, 0, 0, 0, "BMxy"));  // no count: nothing
  const int before = LogLines();
  Feed(Message(519, 0, 9, 0, 0, "BMxy"));  // a count beyond the body: dropped
  EXPECT_EQ(LogLines(), before + 1);
  EXPECT_EQ(root.codes, std::vector<std::string>{"2823(BMxy)"});
  root.codes.clear();
  // Type 107 reports the wrong code. With a picture it also sends the picture code; without one
  // just the box appears, so two messages give one code and two boxes.
  Feed(Message(107, 0, 2, 0, 0, "BM"));
  Feed(Message(107));
  EXPECT_EQ(root.codes, std::vector<std::string>{"2823(BM)"});
  EXPECT_EQ(Alerts(), (std::vector<std::string>{
                          "    您填写的验证码不正确，请重新选择角色并填写正确的验证码来开始游戏！|2825",
                          "    您填写的验证码不正确，请重新选择角色并填写正确的验证码来开始游戏！|2825"}));
}

TEST_F(CharServerMsgTest, CreationRestoreAndTheCreationMode) {
  // Creation asks for the character list again with type 100 alone, while the restore message 533
  // further down asks for both the list and the deleted list.
  Feed(Message(521));
  EXPECT_EQ(root.codes, (std::vector<std::string>{"2819(0,0)", "2817(0,0)"}));
  EXPECT_EQ(Sent(), std::vector<std::string>{Header(100) + "acct/777"});  // without the 98
  // Reasons 0, 2 and 4 have their own texts. Others, such as 1 and 0x305, share the one with two
  // exclamation marks.
  const struct {
    int reason;
    const char* text;
  } refusals[] = {{0, "创建角色失败！"},
                  {2, "创建角色失败：角色名已经存在！"},
                  {4, "创建角色失败：角色名含有敏感词！"},
                  {1, "创建角色失败！！"},
                  {0x305, "创建角色失败！！"}};
  for (const auto& r : refusals) {
    Feed(Message(522, r.reason));
    EXPECT_EQ(Alerts(), std::vector<std::string>{std::string(r.text) + "|0"}) << r.reason;
  }
  Feed(Message(532));
  EXPECT_EQ(Alerts(), std::vector<std::string>{"已经有三个角色或者未知错误！|0"});
  Feed(Message(533));
  EXPECT_EQ(Sent(), (std::vector<std::string>{Header(100) + "acct/777", Header(98)}));
  Feed(Message(131, 0, 9));
  EXPECT_EQ(g_wCreateCharMode, 9);
}

TEST_F(CharServerMsgTest, TheGameServerConnectionGoesToTheNamedServerAndEntersTheGameState) {
  // Address and port are set directly here; in play they come from message 525.
  g_pGameData->SetServerIp("127.0.0.1");
  g_pGameData->SetServerPort(7400);
  control.ConnectGameServer();
  EXPECT_EQ(net->GetSlot(0)->strAddr, "127.0.0.1");
  EXPECT_EQ(net->GetSlot(0)->nPort, 7400);
  ASSERT_FALSE(root.codes.empty());
  // Just the first code is compared, since the change to the game state may send more.
  EXPECT_EQ(root.codes[0], "771(0,0)");
  EXPECT_EQ(root.m_nGameState, GAMESTATE_GAME);
  // Closes the connection slot while the fixture's objects are still in place.
  net->Close(0);
}

}  // namespace char_server_msg_test
