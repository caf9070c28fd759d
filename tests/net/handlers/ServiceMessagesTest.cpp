// The other services: the name check's alerts, the page token and its limit,
// the forwards of the garden, restaurant and community framework, item
// searches offered to the windows, and the requests byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game/GameData.h"
#include "garden/GardenMgr.h"
#include "mainwnd/IGFCallBack.h"
#include "net/handlers/FamilyFixture.h"
#include "platform/modules/Modules.h"
#include "model/restaurant/RestaurantMgr.h"
#include "controls/EmbedIE.h"
#include "world/Character.h"

namespace service_test {

using family_test::Message;
using family_test::SPost;

// Feeds hand-built server messages to the hub and checks what they leave behind: alerts, stored
// fields, or posts to the recording root window. The last test goes the other way, calling the
// request senders and comparing the bytes queued for the server. Both directions use Message,
// which builds a 12-byte header (type, a 32-bit value, three words) with an optional body.
class ServiceMessagesTest : public family_test::FamilyTest {};

TEST_F(ServiceMessagesTest, NameCheckAnswersByResult) {
  const std::pair<int32_t, const char*> cases[] = {
      {0, "恭喜您，这个角色名未被使用！"}, {1, "很遗憾，这个角色名已被使用！"}, {2, "很遗憾，这个角色名不合法！"},
      {3, nullptr},                         {4, "很遗憾，这个角色名含有敏感词！"}, {-1, nullptr}};
  // Results 3 and -1 expect an empty list, so silence is checked as strictly as the wording.
  // Alerts are taken on each pass, so one case cannot lend its alert to the next.
  for (const auto& [result, text] : cases) {
    Feed(Message(264, result));
    EXPECT_EQ(TakeAlerts(), text ? std::vector<std::string>{text} : std::vector<std::string>{}) << result;
  }
}

TEST_F(ServiceMessagesTest, TokenMessagesOfMoreThan1024BytesAreIgnored) {
  CEmbedIE* host = CEmbedIE::GetInstance();
  const std::string head = Message(1152, 7, 8, 0x0005, 1);
  // The limit counts the 12-byte header: 1013 characters make 1025 bytes, one too many. The
  // oversized message goes first, because a token wrongly stored from it would be hidden once the
  // accepted one had been written.
  Feed(head + std::string(1025 - 12, 't'));
  EXPECT_EQ(host->m_strToken, "");
  EXPECT_NE(world.Log().find("at most 1024"), std::string::npos);
  Feed(head + std::string(1024 - 12, 't'));
  EXPECT_EQ(host->m_strToken.size(), 1012u);
  EXPECT_EQ(host->m_nTokenResult, 5);
  // The header values 7, 8, 5 and 1 come back as page number, page value, result and tag. They are
  // distinct, so a swapped pair of fields would fail.
  EXPECT_EQ(host->m_dwPageNumber, 7u);
  EXPECT_EQ(host->m_wPageValue, 8);
  EXPECT_EQ(host->m_nPageTag, 1);
}

TEST_F(ServiceMessagesTest, ForwardsPassTheMessageWhole) {
  const std::string garden = Message(884, 1, 522, 5);
  const std::string restaurant = Message(886, 1, 7, 9, 0);  // the own garden level
  const std::string veltrim = Message(871, 0, 0, 0, 0, "community");
  Feed(garden);
  Feed(restaurant);
  Feed(veltrim);
  EXPECT_EQ(CGardenMgr::GetYieldEstimate(), 5);
  EXPECT_EQ(g_RestaurantMgr.GetRestaurant(true).GetGardenLevel(), 9);
  CIGFMgr* igf = CIGFMgr::GetSingleton();
  EXPECT_EQ(igf->GetIGFCallBack(), GetIGFCallBack());
  // The stored copy includes the header, so it is compared with the complete message and not just
  // with its body.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(igf->LastRecv()), igf->LastRecvLength()), veltrim);

  // The second header value, 3, sets how much of the body is taken: "abcdef" is cut to "abc" and
  // followed by a zero byte.
  Feed(Message(1434, 0, 3, 0, 0, "abcdef"));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_pGameData->GetVeltrimBuildingData()), 4),
            std::string("abc\0", 4));
}

TEST_F(ServiceMessagesTest, SearchesAndTheAwardReachTheOpenWindows) {
  const std::string search = Message(1716, 0, 0, 0, 0, "found");
  Feed(search);
  Feed(Message(1718));
  Feed(Message(887, 5000, 1));
  std::vector<SPost> posts = TakePosts();
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_EQ(posts[0].code, 3132u);
  // The length posted is that of the whole message, 12 header bytes plus the 5 of "found", or 17.
  EXPECT_EQ(posts[0].type, static_cast<intptr_t>(search.size()));
  EXPECT_EQ(posts[1].code, 3139u);
  EXPECT_EQ(posts[2].code, 3076u);
  EXPECT_EQ(posts[2].type, 4);
  g_pMainWnd = nullptr;  // before the main window exists: nothing
  Feed(search);
  g_pMainWnd = &root;
  EXPECT_TRUE(TakePosts().empty());
}

TEST_F(ServiceMessagesTest, RequestsByteForByte) {
  g_pCharacter->m_dwExtStatus[0] = 1u << 4;  // the player has status 5
  // Status n is bit n - 1. Statuses 0 and 57 are out of range and 5 is already held, so these
  // three send nothing. Numbers 1 to 32 go out under 23 unchanged, 33 to 56 under 42 less 32, so
  // 56 becomes 24.
  for (int status : {0, 1, 5, 32, 33, 56, 57}) control.SEND_Player_StatusEx(status);
  control.SEND_Look_Player_Info(-1, 2, 3, 4);
  control.SEND_IsValid_Char_Name("hero");
  control.SEND_IsValid_Char_Name("  ");
  control.SEND_IsValid_Char_Name("");
  control.SEND_Adorn_SkillStar(9);
  CEmbedIE::GetInstance()->SetGuidState(3);
  control.SEND_ShoppingGUID("pageid", 2, 1);
  EXPECT_EQ(CEmbedIE::GetInstance()->m_nTokenResult, 0);
  control.SEND_ShoppingGUID(nullptr, 0, 1);
  control.SEND_BuySingleByItemIndex(1, 2, 3);
  MsgHeader head;
  head.recog = 4;
  head.param1 = 501;
  // The caller's header supplies the values while each sender puts in its own type, so the same
  // head leaves once as 884 and once as 886.
  control.SEND_Garden(head, "g", 1);
  control.SEND_Restaurant(head);
  control.SEND_ItemSearch(6, "ring", 4);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{
                            Message(1538, 0, 23, 1), Message(1538, 0, 23, 32), Message(1538, 0, 42, 1),
                            Message(1538, 0, 42, 24), Message(82, -1, 2, 3, 4), Message(99, 0, 0, 0, 0, "hero"),
                            Message(928, 0, 9, 0, 0, std::string(2, '\0')), Message(1152, 0, 1, 0, 2, "pageid"),
                            Message(1152, 0, 1), Message(848, 0, 1, 2, 3), Message(884, 4, 501, 0, 0, "g"),
                            Message(886, 4, 501), Message(1716, 6, 0, 0, 0, "ring")}));
}

}  // namespace service_test
