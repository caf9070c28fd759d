// The pet family: pet-skill replies by sub-operation, the fees, a
// character's board text within its limits, the viewed pet, the ranking
// records with a bad field, the resource query, the vote lists, and the
// requests byte for byte (a refused pet skill sends nothing).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/character/PetRequest.h"
#include "engine/core/Compress.h"
#include "engine/core/SharedTables.h"
#include "engine/game/GlobalData.h"
#include "mainwnd/ArrangePlayer.h"
#include "net/handlers/FamilyFixture.h"
#include "model/shop/ExchangeState.h"
#include "social/SocialData.h"
#include "tools/packwriter/SocialListWriter.h"
#include "support/app/XmlFixture.h"
#include "world/Character.h"
#include "world/SimpleCharacter.h"

namespace pet_test {

using family_test::Message;
using family_test::SPost;

class PetMessagesTest : public family_test::FamilyTest {};

TEST_F(PetMessagesTest, PetSkillRepliesBySubOperation) {
  g_pCharacter->SetId(500);
  struct Case {
    uint16_t subOperation;
    int32_t recog;
    std::vector<SPost> posts;
  };
  const Case cases[] = {
      {19, 0, {{796, 0, 0}, {4375, 0, 0}, {4366, 1, 0}}},
      {245, 0, {{3843, 245, 0}}},
      {248, 0, {{3842, 7, 9}}},
      {251, 501, {{784, 1, 501}}},
      {251, 500, {{784, 2, 500}}},
      {253, 501, {{784, 3, 501}}},
      {30, 0, {}},
  };
  for (const Case& c : cases) {
    root.ClearChildControl();
    TakePosts();
    Feed(Message(3603, c.recog, 7, c.subOperation, 9));
    // The hub's own posts come first; what the opened windows post follows.
    std::vector<SPost> posts = TakePosts();
    if (posts.size() > c.posts.size() && !c.posts.empty()) posts.resize(c.posts.size());
    EXPECT_EQ(posts, c.posts) << c.subOperation;
  }
  // The trade skill's goods: whole item images only; any other skill's
  // message leaves the list.
  ASSERT_NE(GetExchangeState(), nullptr);
  std::vector<tagGood>& goods = GetExchangeState()->serviceList;
  std::string images(156 * 2, '\0');
  images[4] = 1;
  images[156 + 4] = 2;
  Feed(Message(3603, 0, 7, 4, 0, images + std::string(10, '\0')));
  ASSERT_EQ(goods.size(), 2u);
  EXPECT_EQ(goods[1].GetSerial(), 2u);
  const std::vector<SPost> tradePosts = TakePosts();
  EXPECT_NE(std::find(tradePosts.begin(), tradePosts.end(), SPost{796, 4, 7}), tradePosts.end());
  Feed(Message(3603, 0, 7, 5, 0, images.substr(0, 156)));
  EXPECT_EQ(goods.size(), 2u);
  Feed(Message(3603, 0, 7, 3, 0, images));
  EXPECT_EQ(TakePosts().back(), (SPost{796, 3, 7}));
}

// The pending pet-query byte (set by the character tooltip's stall query,
// cleared by a click on a pet in the world): while it is set, the sale
// list's answer 251 only clears the stall's goods (live records ask the skill
// windows to refresh) and opens no sale window; answer 253 opens it anyway.
TEST_F(PetMessagesTest, ThePendingPetQueryKeepsTheSaleWindowShut) {
  g_pCharacter->SetId(500);
  const struct {
    BYTE query;
    uint16_t subOperation;
    bool opens;
  } cases[] = {{0, 251, true}, {1, 251, false}, {0, 253, true}, {1, 253, true}};
  for (const auto& c : cases) {
    g_pCharacter->m_bViewFlag = c.query;
    OtherPetSaleMode() = 2;
    TakePosts();
    Feed(Message(3603, 501, 0, c.subOperation));
    bool opened = false;
    for (const SPost& post : TakePosts()) opened |= post.code == static_cast<UINT>(WND_OTHER_PET_SALE);
    EXPECT_EQ(opened, c.opens) << int(c.query) << " " << c.subOperation;
    // Withheld, the stall's mode is cleared (an opened view sets its own).
    if (!c.opens) EXPECT_EQ(OtherPetSaleMode(), 0) << int(c.query) << " " << c.subOperation;
    root.ClearChildControl();
  }
  g_pCharacter->m_bViewFlag = 0;
}

TEST_F(PetMessagesTest, TheBodyReachesTheSharedTextOnlyWhenItFits) {
  Feed(Message(3603, 0, 0, 30, 0, "abc"));
  EXPECT_EQ(std::string(g_pShareText, 8), std::string("\x03\0\0\0" "abc\0", 8));
  const std::string fits(SHARE_TEXT_SIZE - 5, 'f');
  Feed(Message(3603, 0, 0, 30, 0, fits));
  EXPECT_EQ(g_pShareText[4], 'f');
  EXPECT_EQ(g_pShareText[SHARE_TEXT_SIZE - 1], 0);
  g_pShareText[4] = 'x';
  Feed(Message(3603, 0, 0, 30, 0, fits + "g"));  // one byte more: the buffer keeps what it held
  EXPECT_EQ(g_pShareText[4], 'x');
}

TEST_F(PetMessagesTest, BoardTextTakesOneTo115Bytes) {
  CSimpleCharacter* board = g_pGlobalData->m_MapArray.AddCharacter(10, 10, 77, 0);
  ASSERT_NE(board, nullptr);
  Feed(Message(173, 77, 0x0005, 0x0001, 0, ""));
  Feed(Message(173, 77, 0x0005, 0x0001, 0, std::string(116, 'w')));
  EXPECT_EQ(board->m_nBillBoardValue, 0);
  Feed(Message(173, 77, 0x0005, 0x0001, 0, std::string(115, 'w')));
  EXPECT_EQ(board->m_nBillBoardValue, 0x10005);
  EXPECT_EQ(board->m_szTalk[0], 'w');
  Feed(Message(173, 78, 0, 0, 0, "nobody"));  // not in view: nothing
}

TEST_F(PetMessagesTest, RankingKeepsTheRecordsBeforeABadField) {
  const std::string looks = "LOOKS123";
  const std::string ann = "Ann/1/900/" + looks + "3/4/";
  Feed(Message(518, 0, 0, 0, 0, ann + "Bo/0/x1/" + looks + "1/2/"));
  ASSERT_EQ(CArrangePlayerMgr::s_Players.size(), 1u);
  const SArrangePlayer& first = CArrangePlayerMgr::s_Players[0];
  EXPECT_STREQ(first.szName, "Ann");
  EXPECT_EQ(first.nSex, 1);
  EXPECT_EQ(first.nValue, 900);
  // The 13 looks bytes start at the 8-byte field and take the 5 after it.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(first.byLooks), 13), looks + "3/4/B");
  EXPECT_EQ(first.nProfession, 3);
  EXPECT_EQ(first.nLastValue, 4);
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{4435, 1, 0}}));
  // The open window is closed first (which empties the list), so the next
  // message shows its own records; a record cut short ends it; text beyond
  // 4,095 bytes is not read.
  Feed(Message(518, 0, 0, 0, 0, ann + "Cy/0/5/LOO"));
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{4435, 0, 0}, {4435, 1, 0}}));
  EXPECT_EQ(CArrangePlayerMgr::s_Players.size(), 1u);
  std::string many;
  while (many.size() + ann.size() <= 4095) many += ann;
  const size_t whole = many.size() / ann.size();
  Feed(Message(518, 0, 0, 0, 0, many + ann));
  EXPECT_EQ(CArrangePlayerMgr::s_Players.size(), whole);
}

TEST_F(PetMessagesTest, PetStatePositionQueryAndVotes) {
  std::string image(156, '\0');
  image[4] = 42;
  Feed(Message(26712, 0, 0, 0, 0, image.substr(0, 155)));  // short: dropped
  EXPECT_TRUE(TakePosts().empty());
  // The owner block {16-byte text, 14-byte text, u16} goes into its holder,
  // not into the pet's extension; bytes past it are not read.
  const std::string owner = std::string("Ann") + std::string(13, '\0') + std::string(14, 'k') + "\x07\x01";
  Feed(Message(26712, 0, 0, 0, 0, image + owner + std::string(8, 'x')));
  EXPECT_EQ(g_pGlobalData->m_OPPet.GetSerial(), 42u);
  EXPECT_EQ(g_pGlobalData->m_OPPet.GetExt()[31], 0);
  const tagOtherPetInfo& holder = g_pGlobalData->m_OtherPetInfo;
  EXPECT_STREQ(holder.szOwnerText1, "Ann");
  EXPECT_EQ(std::string(holder.szOwnerText2), std::string(14, 'k'));
  EXPECT_EQ(holder.wOwnerNumber, 0x107);
  // Clearing the viewed record first refreshes the skill windows, as every
  // cleared item or pet record does.
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{1305, 0, 0}, {1301, 0, 0}, {1306, 0, 0}, {783, 0, 0}}));

  Feed(Message(172, 0, 0, 0, 0, std::string(63, 'p')));
  EXPECT_EQ(PetPositionText(), std::string(63, 'p'));
  Feed(Message(172, 0, 0, 0, 0, std::string(64, 'p')));
  EXPECT_EQ(PetPositionText(), "");

  Feed(Message(1092));
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"暂时只支持原料以及模具的查询，或者该物品暂无可用配方"});
  const std::string found = Message(1092, 0, 0, 0, 0, "recipes");
  Feed(found);
  std::vector<SPost> posts = TakePosts();
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0], (SPost{838, 1, 1}));
  EXPECT_EQ(posts[1].code, 3079u);
  EXPECT_EQ(posts[1].type, static_cast<intptr_t>(found.size()));

  const std::string records = packwriter::PetRunRecords({{5, "Ann", "Fluffy", 3, 1, 2}, {6, "Bo", "Rex", 9, 0, 5}}, 48);
  int packed = 0;
  const unsigned char* compressed = CompMsg(packed, records.data(), static_cast<int>(records.size()));
  ASSERT_NE(compressed, nullptr);
  const std::string body(reinterpret_cast<const char*>(compressed), packed);
  CPetRunMgr::Clear();
  Feed(Message(1111, 0, 48, 0, 0, "not zlib"));
  EXPECT_EQ(CPetRunMgr::GetCount(CPetRunMgr::kAll), 0);
  Feed(Message(1111, 0, 48, 0, 0, body));
  ASSERT_EQ(CPetRunMgr::GetCount(CPetRunMgr::kAll), 2);
  EXPECT_EQ(CPetRunMgr::GetCount(1), 1);  // Rex's group is 5 mod 4
  EXPECT_STREQ(CPetRunMgr::GetRecord(1, 0)->GetPet(), "Rex");
  Feed(Message(1113, 0, 0, 0, 0, packwriter::PetRunRecords({{6, "Bo", "Rex", 10, 0, 5}}, 44)));
  EXPECT_EQ(CPetRunMgr::GetRecord(CPetRunMgr::kAll, 1)->GetVotes(), 10);
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{880, 1, 0}, {880, 1, 0}, {880, 2, 0}}));
}

TEST_F(PetMessagesTest, RequestsByteForByteAndARefusedSkillSendsNothing) {
  PetRequestBuffer() = {'A', 'B', 'C'};
  // Skill 9 is learned while no skill of the pet carries vigour: the pet skill
  // data refuses it and tells the player why (the second box replaces the first).
  packwriter::XmlElement skills("petskills");
  skills.Add(packwriter::XmlElement("petskill")).Attr("Id", 9).Add(packwriter::XmlElement("level"));
  ASSERT_TRUE(test::InitFromXml(g_pCharacter->m_XmlPetSkillMgr, skills));
  g_pCharacter->m_XmlPetSkillMgr.UpdateSkill(9 | 1 << 10);
  const BYTE* x = reinterpret_cast<const BYTE*>("xyz");
  EXPECT_EQ(control.SEND_PetSkill(1, 2, 9, 3, 0), 0);
  EXPECT_EQ(control.SEND_PetSkillEx(1, 9, x, 1, 2), 0);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(TakeAlerts(), (std::vector<std::string>{"你的宠物宝宝需要补充活力！"}));
  control.SEND_PetSkill(1, 2, 8, 2, 4);
  control.SEND_PetSkillEx(5, 8, x, 3, 6);
  control.SEND_PetSkillEx(5, 8, nullptr, 3, 6);
  control.SEND_Player_Pet_State(77);
  control.SEND_PetUseSP(3, 4);
  control.SEND_PetPack_Clear();
  control.SEND_QueryResource(1, 10, 0x00020001, nullptr);
  control.SEND_QueryResource(0, 10, 0, "ore");
  control.SEND_QueryResource(0, 10, 0, nullptr);
  control.SEND_QueryResource(1, 10, 0, "ab");  // a name pointer counts even for kind 1
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{
                            Message(1299, 1, 2, 8, 4, "AB"), Message(1299, 5, 6, 8, 0, "xyz"), Message(1299, 5, 6, 8),
                            Message(34967, 77), Message(221, 3, 4, 0, 1), Message(1031), Message(1091, 10, 1, 1, 2),
                            Message(1091, 0, 1, 0, 0, "ore"), Message(1091, 10), Message(1091, 10, 1, 0, 0, std::string(2, '\0'))}));
}

}  // namespace pet_test
