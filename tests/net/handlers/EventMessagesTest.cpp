// The events family: the baby's record and options, the treasure box's
// sub-operations as a table, the pig, the grids, the quiz window, the pet's
// extension kept inside its record, the soul absorption, and the requests.
#include <gtest/gtest.h>

#include "shop/TicketChange.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/game/GlobalData.h"
#include "model/events/EventData.h"
#include "model/events/TreasureBox.h"
#include "model/house/HouseData.h"
#include "mainwnd/BlessBulletinWnd.h"
#include "net/handlers/FamilyFixture.h"
#include "net/handlers/HandlerHelpers.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace event_test {

using family_test::Message;
using family_test::SPost;
using test::Le16;

// Feeds hand-built messages into the message dispatcher and checks what they leave behind: fields
// of the game-wide records, window codes posted to the root window and queued alerts. The
// fixture's Take calls empty what they return, so a comparison covers everything since the
// previous one and the order of steps within a test matters. Short bodies and patches that overrun
// are fed beside well-formed ones to pin down the limits. The last test goes the other way: it
// calls the request senders and compares the bytes left pending on an idle connection.
class EventMessagesTest : public family_test::FamilyTest {
 protected:
  // A patch: {u16 length, u16 offset, bytes}.
  static std::string Patch(uint16_t offset, const std::string& bytes) {
    return Le16(static_cast<uint16_t>(bytes.size())) + Le16(offset) + bytes;
  }
  // The elements of a stream.
  static std::string Element(int tag, const std::string& payload) {
    // The size is cast to one byte, so a payload must stay below 256 bytes; the 156-byte items
    // used below fit.
    return std::string{static_cast<char>(payload.size()), static_cast<char>(tag), 0} + payload;
  }
};

TEST_F(EventMessagesTest, BabyRecordOptionsNameAndBuffs) {
  CBabyInfo& baby = g_pGlobalData->m_BabyInfo;
  Feed(Message(909, 0, 0, 1, 0, std::string(200, 'b')));  // longer than the record: 177 bytes kept
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{933, 2, 0}}));
  EXPECT_EQ(baby.m_byData[176], 'b');
  // The record ends at index 176, so the one-byte patch there fits exactly: 176 + 1 = 177. Two
  // patches in one body also show that the walk goes on to the second.
  Feed(Message(910, 0, 0, 0, 0, Patch(8, "zz") + Patch(176, "x")));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(baby.m_byData) + 8, 2), "zz");
  EXPECT_EQ(baby.m_byData[176], 'x');
  Feed(Message(910, 0, 0, 0, 0, Patch(176, "yy")));  // past the record: not applied
  EXPECT_EQ(baby.m_byData[176], 'x');
  Feed(Message(911, 42, 0, 0, 0, std::string(20, 'n')));
  EXPECT_EQ(TakePosts(), std::vector<SPost>{});  // no open flag
  EXPECT_EQ(baby.m_nBabyId, 42);
  EXPECT_EQ(std::string(baby.m_szName), std::string(15, 'n'));  // the 15 bytes the name edit holds
  // The second buff is the high byte of its word: 0x0700 gives 7. The other two checked come whole
  // from the header's first and last fields, and the -5 keeps its sign.
  Feed(Message(913, -5, 0x0700, 8, 9));
  EXPECT_EQ(baby.m_nMotherBuff1, -5);
  EXPECT_EQ(baby.m_wMotherBuff2, 7);
  EXPECT_EQ(baby.m_nMotherBuff4, 9);
}

TEST_F(EventMessagesTest, TreasureBoxSubOperations) {
  struct Case {
    uint16_t subOperation;
    std::vector<SPost> posts;
  };
  // Sub-operations outside 1-200, and those not listed, change nothing.
  for (uint16_t ignored : {0, 8, 201, 65535}) {
    Feed(Message(837, 0, ignored, 0, 0, Element(26, "")));
    EXPECT_TRUE(g_TreasureBox.prizeRecords.empty()) << ignored;
  }
  EXPECT_TRUE(TakePosts().empty());

  // The second number of tag 30 ends up as cardExpFull and the second of tag 50 as wheelValue. The
  // empty tag 0 sits before tag 50, so wheelValue is set only if the walk passes it.
  const std::string prizes = Element(26, "") + Element(30, test::Le32(5) + test::Le32(90)) + Element(0, "") +
                             Element(50, test::Le32(1) + test::Le32(3));
  Feed(Message(837, 0, 1, 0, 0, prizes));
  ASSERT_EQ(g_TreasureBox.prizeRecords.size(), 1u);
  EXPECT_EQ(g_TreasureBox.prizeRecords[0].nPicture, 2100);
  EXPECT_EQ(g_TreasureBox.cardExpFull, 90);
  EXPECT_EQ(g_TreasureBox.wheelValue, 3);  // tag 0 does not end the box's walk
  EXPECT_EQ(g_TreasureBox.dataArrived, 1);

  g_TreasureBox.cardActive = 1;
  Feed(Message(837, 0, 2));
  EXPECT_EQ(g_TreasureBox.cardActive, 0);
  Feed(Message(837, 0, 3));
  EXPECT_EQ(g_TreasureBox.numberWon, 1);
  Feed(Message(837, 0, 5));
  EXPECT_EQ(g_TreasureBox.numberWon, 0);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"你的钱数不够！"});
  Feed(Message(837, 0, 6));
  Feed(Message(837, 0, 6));  // the window is open now: not opened again
  Feed(Message(837, 0, 13));
  EXPECT_EQ(g_TreasureBox.sideVerdict, 1);
  // These are all the posts since the ignored sub-operations, so a second opening by the repeated
  // 6 would show up as an extra entry.
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{4371, 0, 0}, {4388, 1, 0}}));

  std::vector<std::string> shown;
  // Post 926 passes a pointer in type and a byte count in data. The bytes are copied while the
  // post is being handled, because TakePosts would return only the pointer, with no promise that
  // its target still exists.
  root.onPost = [&](UINT code, intptr_t type, intptr_t data) {
    if (code == 926) shown.emplace_back(reinterpret_cast<const char*>(type), data);
  };
  Feed(Message(837, 0, 53, 0, 2, Element(25, std::string(156, '\0'))));
  EXPECT_EQ(shown, std::vector<std::string>{Element(25, std::string(156, '\0'))});
  EXPECT_EQ(g_CapsuleBox.prizeRecords.size(), 1u);
  EXPECT_EQ(g_CapsuleBox.machineKind, 2);
  // Each count is a pair of 16-bit words, four bytes, so the trailing "xy" is too short for a
  // third pair and is dropped.
  Feed(Message(837, 0, 54, 0, 1, test::Le16(3) + test::Le16(9) + test::Le16(1) + test::Le16(2) + "xy"));
  EXPECT_EQ(g_CapsuleBox.capsuleCounts, (std::vector<std::pair<WORD, WORD>>{{3, 9}, {1, 2}}));
  // The leading word is the title's length, 5 here; the notice starts after the two dashes that
  // follow the title.
  Feed(Message(837, 0, 200, 0, 1, test::Le16(5) + "title" + "--" + "notice"));
  EXPECT_EQ(g_CapsuleBox.capsuleTitle, "title");
  EXPECT_EQ(g_CapsuleBox.capsuleNotice, "notice");
  Feed(Message(837, 0, 200, 0, 1, test::Le16(0) + "--rest"));
  EXPECT_EQ(g_CapsuleBox.capsuleTitle, "");
  EXPECT_EQ(g_CapsuleBox.capsuleNotice, "");
}

TEST_F(EventMessagesTest, QuizWindowOpensClosesAndTakesDataOnlyWhenOpen) {
  Feed(Message(401, 0, 5));  // closed: nothing
  Feed(Message(401, 0, 3));
  EXPECT_TRUE(TakePosts().empty());
  Feed(Message(401, 0, 0, 2, 1));
  // The third header parameter becomes the high half and the second the low half: 1 * 65536 + 2 =
  // 65538.
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{4472, 1, 65538}}));
  ASSERT_TRUE(IsAutoWndOpen(4472));
  Feed(Message(401, 0, 0, 2, 1));  // open already
  const std::string data = Message(401, 0, 7, 0, 0, "q");
  Feed(data);
  std::vector<SPost> posts = TakePosts();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].code, 3138u);
  EXPECT_EQ(posts[0].type, static_cast<intptr_t>(data.size()));
  Feed(Message(401, 0, 5));
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{4472, 0, 0}}));
  Feed(Message(401, 0, 0, 0xFFFF, 0xFFFF));  // the data word holds both halves whole
  // The expected value is the positive 4294967295; a signed 32-bit result widened to the data
  // field would give -1 and fail.
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{4472, 1, 0xFFFFFFFFLL}}));
}

TEST_F(EventMessagesTest, PetExtensionWholeAndPatchedStaysInsideItsRecord) {
  tagGood& pet = g_pCharacter->m_Items[PACKS_PET_EGGS];
  BYTE image[GOOD_IMAGE_SIZE] = {1};  // a pet
  pet.SetWire(image, 1);
  pet.SetSerial(9);
  pet.SetPetMood(1);  // the one out
  // The extension messages below name no pet in their headers, so the test depends on this slot
  // being the one FindCurPet picks.
  ASSERT_EQ(g_pCharacter->m_SelfHelper.FindCurPet(), &pet);
  Feed(Message(875, 0, 0, 0, 0, std::string(64, 'e')));  // short: dropped
  EXPECT_TRUE(TakePosts().empty());
  Feed(Message(875, 0, 0, 0, 0, std::string(65, 'e')));
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{924, 1, 0}}));
  EXPECT_EQ(pet.GetExt()[64], 'e');
  // The extension is 65 bytes long. The first patch ends exactly there, 63 + 2 = 65, while the
  // second would reach 66 and is dropped whole, which is why byte 64 still reads Q.
  Feed(Message(876, 0, 0, 0, 0, Patch(63, "PQ") + Patch(64, "RS")));  // the second passes the record
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(pet.GetExt()) + 63, 2), "PQ");
  EXPECT_EQ(pet.GetExt()[64], 'Q');
}

TEST_F(EventMessagesTest, SmallEventsReachTheirManagers) {
  Feed(Message(1714, 0, 0, 0, 0, std::string(80, 'p')));
  EXPECT_EQ(g_PigData.m_Data[74], 'p');
  // The grid takes results 0 and 1 with a click pending, not other kinds.
  const std::string prize = std::string(1, '\x9c') + std::string(2, '\0') + std::string(156, '\0');
  // The prize message does not say which cell it is for; the record takes its index from the
  // pending click, here 4.
  g_TreasureGridMgr.m_Pending.push_back(4);
  Feed(Message(1799, 0, 7, 0, 0, prize));
  EXPECT_TRUE(g_TreasureGridMgr.m_Records.empty());
  Feed(Message(1799, 0, 1, 0, 0, prize));
  ASSERT_EQ(g_TreasureGridMgr.m_Records.size(), 1u);
  EXPECT_EQ(g_TreasureGridMgr.m_Records[0].nIndex, 4);
  Feed(Message(1799, 0, 3));
  // The hundred grid's dig result: its cell, then the offer.
  Feed(Message(256, 0, 1, 0, 0, std::string("\x2a\0", 2)));
  EXPECT_EQ(g_HundredGridMgr.m_nCurrentCell, 42);
  EXPECT_EQ(g_HundredGridMgr.m_nOfferState, CHundredGridMgr::OFFER_ARRIVED);
  Feed(Message(1430, 0, 10, 20, 1));
  Feed(Message(1430, 0, 10, 20, 3));  // no such kind
  ASSERT_FALSE(CDoodadAppearMgr::Appears().empty());
  const CDoodadAppear& soul = *CDoodadAppearMgr::Appears().back();
  EXPECT_EQ(std::vector<float>({soul.m_fTargetX, soul.m_fTargetY, soul.m_fStartX, soul.m_fStartY}),
            std::vector<float>({200, 21, 640, 640}));
  EXPECT_EQ(soul.m_nKind, 3);
  Feed(Message(1443, 77, 0, 0, 0, "goods"));  // two whole prizes, the odd byte unread
  Feed(Message(873, 5));
  // The list is compared in order across the messages fed so far. The 77 and the 5 in it are the
  // first header fields of messages 1443 and 873, passed through unchanged.
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{4443, 7, 1}, {4443, 0, 0}, {4444, 6, 0}, {4381, 1, 0}, {4381, 8, 77}, {4381, 7, 0}, {4477, 8, 5}}));
  ASSERT_EQ(CTicketChangeMgr::GetCount(), 2);
  EXPECT_EQ(CTicketChangeMgr::GetIndex(1), 'o' | 'd' << 8);
  Feed(Message(276, 0, 1, 2, 3, std::string("feast") + '\0' + "junk"));
  ASSERT_FALSE(g_pGlobalData->m_ActivityBulletin.m_Queue.empty());
  EXPECT_EQ(g_pGlobalData->m_ActivityBulletin.m_Queue.back().m_strWords, "feast");
  EXPECT_EQ(g_pGlobalData->m_ActivityBulletin.m_Queue.back().m_wPicture, 2);
  EXPECT_EQ(g_pGlobalData->m_ActivityBulletin.m_Queue.back().m_wCartoon, 3);
  Feed(Message(2068, 0, 0, 0, 0, "bless"));
  EXPECT_EQ(CBlessBulletinWnd::Offer().strData, "bless");
  ASSERT_FALSE(CSelfHelper::FrameMsgs().empty());
  EXPECT_EQ(CSelfHelper::FrameMsgs().back().nCode, 4476u);
  EXPECT_EQ(CSelfHelper::FrameMsgs().back().nFrames, 10);
}

TEST_F(EventMessagesTest, GridResultTwoNamesTheClosedGameOnlyWithEnoughPoints) {
  // 500 is just enough and 499 one short, so the pair fixes the boundary. Result 2 raises its
  // alert even though this test queues no pending click.
  g_pCharacter->SetCurrencyAmount(500, 2);
  Feed(Message(1799, 0, 2));
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"藏宝格游戏目前处于关闭状态，具体开放时间请您留意官方公告！"});
  g_pCharacter->SetCurrencyAmount(499, 2);
  Feed(Message(1799, 0, 2));
  std::vector<std::string> alerts = TakeAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_NE(alerts[0].find("5"), std::string::npos);
}

TEST_F(EventMessagesTest, RequestsByteForByte) {
  MsgHeader head;
  head.recog = 3;
  head.param1 = 4;
  head.param2 = 5;
  head.param3 = 6;
  control.SEND_Baby_Request();
  control.SEND_TreasureBoxOper(1, 2, 3, -4);
  control.SEND_PigPlayOper(5, 6);
  control.SEND_PigGold(700);
  control.SEND_PigDataRequest(false);
  control.SEND_PigDataRequest(true, 0x12345);  // only the low 16 bits
  control.SEND_TreasureGrid(9);
  control.SEND_OperHundredGrid(2, 300);
  control.SEND_WanrenDati(head, "a", 1);
  control.SEND_BlessBulletin(head);
  control.SEND_EGGPACT_EXTDATE();
  control.SEND_TicketChange(-1, 8);
  // The expected order is the call order. Box and pig operations share code 836; the box call puts
  // its last two numbers in the body as 32-bit words, so -4 survives, while the pig call uses only
  // header fields.
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{
                            Message(915), Message(836, 1, 2, 0, 0, test::Le32(3) + test::Le32(static_cast<uint32_t>(-4))),
                            Message(836, 0, 5, 6), Message(1715, 0, 700), Message(1713),
                            Message(1713, 0, 1, 0, 0x2345), Message(1799, 9), Message(256, 0, 2, 300),
                            Message(401, 3, 4, 5, 6, "a"), Message(2068, 3, 4, 5, 6), Message(874),
                            Message(1442, -1, 8)}));
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{924, 0, 0}}));
}

}  // namespace event_test
