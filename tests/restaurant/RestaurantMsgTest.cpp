// The restaurant dispatch: every sub-type through the hub to the holder, what
// it tells the restaurant window now or by the GUI timer, the holder's own
// lists and the requests byte for byte.
#include <gtest/gtest.h>

#include <list>

#include <algorithm>
#include <functional>

#include "controls/CtrlGoodIcon.h"
#include "gui/CtrlButton.h"
#include "restaurant/RestaurantFixture.h"
#include "restaurant/RestaurantBag.h"
#include "restaurant/RestaurantNpcTimeWnd.h"
#include "tools/server/DemoGame.h"

namespace restaurant_test {

using packwriter::PropList;

// The rows share one holder and run in order, so the values checked after the loop are what the
// rows have left behind. A new row that changes one of them changes those checks too.
TEST_F(RestaurantTest, EachSubTypeTellsTheWindowAsItsRowSays) {
  struct Case {
    const char* what;
    std::string msg;
    std::vector<SPost> now;
    int frames, firings;  // a timed note: the frames before each firing and the firings
    SPost later;
    std::string tip;
  } cases[] = {
      {"enter the own", RestaurantMsg(1, 0, 0, 0, "Ann"), {{4471, 1, 0}, {4471, 100, 0}}, 0, 0, {}, ""},
      {"enter without a body", RestaurantMsg(1), {{4471, 1, 0}, {4471, 100, 0}}, 0, 0, {}, ""},
      {"no restaurant", RestaurantMsg(1, 0, 1), {}, 0, 0, {}, "该玩家没有餐厅!"},
      {"visited data", RestaurantMsg(2), {{4471, 131, 0}}, 0, 0, {}, ""},
      {"own data", RestaurantMsg(3), {{4471, 131, 0}}, 0, 0, {}, ""},
      {"boss effect", RestaurantMsg(6), {}, 150, 2, {4471, 112, 0}, ""},
      {"garden level", RestaurantMsg(7, 0, 5), {}, 0, 0, {}, ""},
      {"table effect", RestaurantMsg(9, 0, 4), {}, 50, 2, {4471, 122, 4}, ""},
      {"order placed", RestaurantMsg(10), {}, 50, 1, {4471, 108, 0}, ""},
      {"order ended", RestaurantMsg(10, 0, 0, 1), {}, 0, 0, {}, ""},
      {"order timed out", RestaurantMsg(10, 0, 1), {}, 1, 1, {4471, 123, 0}, "90秒内未点菜,自动离开!"},
      {"order accepted", RestaurantMsg(10, 0, 2), {}, 1, 1, {4471, 123, 0}, ""},
      {"order refused, reason 13", RestaurantMsg(10, 0, 2, 13), {}, 0, 0, {}, "该菜仅供顾客食用"},
      {"reason 14 is none", RestaurantMsg(10, 0, 2, 14), {}, 0, 0, {}, ""},
      {"seat taken", RestaurantMsg(10, 0, 3), {}, 1, 1, {4471, 123, 0}, "有客人要坐这张桌子，你离开了座位!"},
      {"guest flag", RestaurantMsg(12), {}, 0, 0, {}, ""},
      {"washing event", RestaurantMsg(19, 0, 1), {{4471, 125, 19}}, 0, 0, {}, ""},
      {"washing event 2 is ignored", RestaurantMsg(19, 0, 2), {}, 0, 0, {}, ""},
      {"friends", RestaurantMsg(31, 0, 0, 17), {{4471, 118, 31}}, 0, 0, {}, ""},
      {"words set", RestaurantMsg(32), {}, 0, 0, {}, "设置留言成功,次日生效!"},
      {"champion info", RestaurantMsg(33), {{4471, 127, 33}}, 0, 0, {}, ""},
      {"pay-off", RestaurantMsg(35, 0, 1), {{4471, 126, 35}}, 0, 0, {}, ""},
      {"washing starts", RestaurantMsg(50), {{4471, 124, 50}}, 0, 0, {}, ""},
      {"washing cancelled", RestaurantMsg(51, 0, 3), {{4471, 124, 51}}, 0, 0, {}, ""},
      {"washing ends", RestaurantMsg(52), {{4471, 124, 52}}, 0, 0, {}, ""},
      {"strengthened", RestaurantMsg(59, 0, 0, 3), {}, 1, 1, {4471, 135, 3}, "强化成功,当前等级3"},
      {"not strengthened", RestaurantMsg(59, 0, 1, 2), {}, 1, 1, {4471, 136, 2}, "强化失败,当前等级2"},
      {"kitchenware of param1 1", RestaurantMsg(60, 0, 1), {}, 0, 0, {}, ""},
      {"employees refreshed", RestaurantMsg(62, 0, 7), {{4471, 107, 7}}, 0, 0, {}, ""},
      {"champions", RestaurantMsg(1000, 0, 56), {}, 0, 0, {}, ""},
      {"unknown sub-types", RestaurantMsg(14), {}, 0, 0, {}, ""},
      {"past the table", RestaurantMsg(63), {}, 0, 0, {}, ""},
  };
  for (const Case& c : cases) {
    // Without this the tip of an earlier row would still be the last one, and the rows that expect
    // no tip would fail.
    g_AutoTip.RemoveAllTips();
    root.Msg(4471, 0, 0);  // each row meets the window closed
    // Closing the window can leave notes of its own; they are dropped here so that only those of
    // the message are compared.
    TakeNotes();
    Feed(c.msg);
    EXPECT_EQ(TakeNotes(), c.now) << c.what;
    EXPECT_EQ(LastTip(), c.tip) << c.what;
    // A row without firings must not leave a timer behind either, even one that would fire much
    // later.
    if (c.firings == 0) {
      EXPECT_EQ(CMsgTimer::Count(), 0) << c.what;
      continue;
    }
    // Stopping one frame early keeps each later step around a single firing. For 150 frames the
    // steps end at 149, 299 and 449, with firings at 150 and 300, and the step to 599 shows that
    // there is no third.
    EXPECT_TRUE(Tick(c.frames - 1).empty()) << c.what;
    for (int i = 0; i < c.firings; i++) EXPECT_EQ(Tick(c.frames), std::vector<SPost>{c.later}) << c.what;
    EXPECT_TRUE(Tick(c.frames).empty()) << c.what;
    CMsgTimer::Clear();
  }
  // Only event 1 was filed; the row with event 2 left the list alone.
  EXPECT_EQ(g_RestaurantMgr.WashEvents(), (std::list<DWORD>{1}));
  EXPECT_EQ(Own().GetGardenLevel(), 5);
  // The 3 is param1 of the cancelled washing.
  EXPECT_EQ(g_RestaurantMgr.GetWashedDishes(), 3);
  // The refused order that comes after the accepted one does not take this flag back.
  EXPECT_EQ(g_RestaurantMgr.m_bOrderAccepted, 1);
  EXPECT_EQ(g_RestaurantMgr.m_bOrderFailed, 1);
}

TEST_F(RestaurantTest, TheGuestsOrderFollowsTheOrderState) {
  clock.now = 7000;
  g_RestaurantMgr.m_bOrderActive = 1;
  Feed(RestaurantMsg(10));
  // A placed order starts its time at the clock's tick and leaves the order active. A last header
  // value other than 0 ends it, as the next message shows with 2.
  EXPECT_EQ(g_RestaurantMgr.m_dwOrderTick, 7000u);
  EXPECT_EQ(g_RestaurantMgr.m_bOrderActive, 1);
  Feed(RestaurantMsg(10, 0, 0, 2));
  EXPECT_EQ(g_RestaurantMgr.m_bOrderActive, 0);
  Feed(RestaurantMsg(10, 0, 4));  // another state: nothing
  EXPECT_EQ(g_RestaurantMgr.m_bOrderFailed, 0);
}

TEST_F(RestaurantTest, EnteringShowsAndResetsTheRestaurantNamedByTheBody) {
  packwriter::RestaurantRecord record;
  record.owner = "Ann";
  record.level = 4;
  FeedOwn({{1, packwriter::RestaurantRecordBytes(record)}});
  // Both restaurants are filled first, so that it shows which one an entry resets and which it
  // leaves alone.
  Feed(RestaurantMsg(2, 0, 0, 0, PropList({{1, packwriter::RestaurantRecordBytes(record)}})));
  ASSERT_TRUE(Own().IsLoaded());
  // Another owner: the visited restaurant is shown, and reset.
  Feed(RestaurantMsg(1, 0, 0, 0, "Bo"));
  EXPECT_FALSE(g_RestaurantMgr.IsShowingOwn());
  EXPECT_EQ(&g_RestaurantMgr.GetCurRestaurant(), &Visited());
  EXPECT_FALSE(Visited().IsLoaded());
  EXPECT_TRUE(Own().IsLoaded());
  // No body: the shown one stays.
  Feed(RestaurantMsg(1));
  EXPECT_FALSE(g_RestaurantMgr.IsShowingOwn());
  // The own name: the body's text up to its zero, at most 16 bytes, counts.
  Feed(RestaurantMsg(1, 0, 0, 0, "Annx"));
  // The whole name has to match: a body that only begins with the own name is another owner.
  EXPECT_FALSE(g_RestaurantMgr.IsShowingOwn());
  // The bytes behind the zero are not compared, so this is "Ann" again, and the entry resets the
  // own restaurant: its level falls from 4 to 0.
  Feed(RestaurantMsg(1, 0, 0, 0, std::string("Ann\0garbage", 11)));
  EXPECT_TRUE(g_RestaurantMgr.IsShowingOwn());
  EXPECT_FALSE(Own().IsLoaded());
  EXPECT_EQ(Own().GetLevel(), 0);
}

TEST_F(RestaurantTest, FriendRecordsTakeAtMostSeventeenBytesAndALengthOfZeroReadsNothing) {
  const std::string ann = packwriter::RestaurantFriendBytes("Ann", true), bo = packwriter::RestaurantFriendBytes("Bo", false);
  // The header gives a record length of 20, but a record takes 17 bytes at most. The second one
  // therefore starts at byte 17; a step of 20 would cut into Bo's name.
  Feed(RestaurantMsg(31, 0, 0, 20, ann + bo));
  ASSERT_EQ(g_RestaurantMgr.Friends().size(), 2u);
  EXPECT_EQ(g_RestaurantMgr.Friends()[0].Owner(), "Ann");
  EXPECT_TRUE(g_RestaurantMgr.Friends()[0].HasDirtyDishes());
  EXPECT_EQ(g_RestaurantMgr.Friends()[1].Owner(), "Bo");
  // A last record cut short takes the bytes left, zero-filled.
  Feed(RestaurantMsg(31, 0, 0, 17, ann + "Cy"));
  ASSERT_EQ(g_RestaurantMgr.Friends().size(), 2u);
  EXPECT_EQ(g_RestaurantMgr.Friends()[1].Owner(), "Cy");
  // The flag lies behind the two bytes that came, so it is read from the zero fill.
  EXPECT_FALSE(g_RestaurantMgr.Friends()[1].HasDirtyDishes());
  // The log is counted before the message, because a refused length shows itself only by a new
  // line there and by the emptied list.
  const int lines = LogLines();
  Feed(RestaurantMsg(31, 0, 0, 0, ann));
  EXPECT_TRUE(g_RestaurantMgr.Friends().empty());
  EXPECT_GT(LogLines(), lines);
}

TEST_F(RestaurantTest, ChampionRecordsKeepTheFirstOfAKindAndAreZeroFilled) {
  // The header's 56 is the length of a record. Ann and Bo both have kind 1, and the record that
  // comes first stays, although Bo's value is higher.
  Feed(RestaurantMsg(1000, 0, 56, 0,
                     packwriter::ChampionRecordBytes("Ann", "", "Fine Diner", 5000, 1) +
                         packwriter::ChampionRecordBytes("Bo", "", "Late", 9000, 1) +
                         packwriter::ChampionRecordBytes("Cy", "Chef Li", "Wok", 77, 3)));
  SChampionRecord r;
  ASSERT_TRUE(g_RestaurantMgr.GetChampionRecord(1, r));
  EXPECT_EQ(r.Owner(), "Ann");
  EXPECT_EQ(r.Restaurant(), "Fine Diner");
  EXPECT_EQ(r.Value(), 5000u);
  ASSERT_TRUE(g_RestaurantMgr.GetChampionRecord(3, r));
  EXPECT_EQ(r.Chef(), "Chef Li");
  EXPECT_FALSE(g_RestaurantMgr.GetChampionRecord(2, r));
  // 52-byte records: the kind is the zero fill.
  Feed(RestaurantMsg(1000, 0, 52, 0, packwriter::ChampionRecordBytes("Di", "", "", 1, 4).substr(0, 52)));
  EXPECT_FALSE(g_RestaurantMgr.GetChampionRecord(1, r));
  EXPECT_FALSE(g_RestaurantMgr.GetChampionRecord(4, r));
  ASSERT_TRUE(g_RestaurantMgr.GetChampionRecord(0, r));
  EXPECT_EQ(r.Owner(), "Di");
  Feed(RestaurantMsg(1000, 0, 0, 0, "abc"));  // length 0: refused, the map emptied
  EXPECT_FALSE(g_RestaurantMgr.GetChampionRecord(0, r));
}

TEST_F(RestaurantTest, RankingsReplaceTheirListsAndFileDishRowsByName) {
  using packwriter::RestaurantRankRowBytes;
  const std::string money = RestaurantRankRowBytes(0, "Ann", 900, "Diner") + RestaurantRankRowBytes(0, "Bo", 800, "Wok");
  // Rows are filed under the name of their dish: id 0 stands for all dishes, id 2 has a name in
  // the dish data, and id 250 has none and is dropped. That leaves two keys from three rows.
  const std::string dishes = RestaurantRankRowBytes(0, "Ann", 1, "") + RestaurantRankRowBytes(2, "Bo", 2, "") +
                             RestaurantRankRowBytes(250, "Cy", 3, "");  // no dish 250
  // The body is a compressed property list, and each entry's type chooses the list its rows go to.
  Feed(RestaurantMsg(34, 0, 0, 0,
                     packwriter::RestaurantCompressed(PropList({{0, money}, {3, dishes}, {4, std::string(100, 'x')}}))));
  ASSERT_EQ(g_RestaurantMgr.RankList(CRestaurantMgr::RANK_MONEY).size(), 2u);
  EXPECT_EQ(g_RestaurantMgr.RankList(CRestaurantMgr::RANK_MONEY)[1][2], 'B');
  // A part that is not made of whole rows is refused as a whole; no rows are taken from its
  // beginning.
  EXPECT_TRUE(g_RestaurantMgr.RankList(CRestaurantMgr::RANK_WASHING).empty());  // not a multiple of 142
  const auto& byDish = g_RestaurantMgr.DishRanks();
  ASSERT_EQ(byDish.size(), 2u);
  EXPECT_EQ(byDish.at("所有菜").size(), 1u);
  EXPECT_EQ(byDish.at("清蒸鱼").size(), 1u);
  // Rankings are stored without a note to the window.
  EXPECT_TRUE(TakeNotes().empty());
  // A body that does not inflate changes nothing.
  Feed(RestaurantMsg(34, 0, 0, 0, "not zlib"));
  // The body is inflated before any list is emptied, so the two rows from before are still there.
  EXPECT_EQ(g_RestaurantMgr.RankList(CRestaurantMgr::RANK_MONEY).size(), 2u);
}

TEST_F(RestaurantTest, KitchenwareOffersComeOnlyWithParam1ZeroAndPointAtAKeptHeader) {
  packwriter::ItemImage board;
  board.serial = 31;
  board.name = "砧板";
  const packwriter::Bytes bytes = packwriter::ItemImageBytes(board);
  const std::string image(bytes.begin(), bytes.end());
  // Each offer is one byte for bought or not and then the item image. The second has only that
  // byte and no image. The last two are there to pass the limit of five.
  const packwriter::PropEntries offers = {{0, "\1" + image}, {0, std::string(1, '\0')}, {0, std::string(1, '\0') + image.substr(0, 20)},
                                          {0, "\1" + image}, {0, "\1" + image}, {0, "\1" + image}, {0, "\1" + image}};
  const std::string msg = RestaurantMsg(60, 77, 0, 0, PropList(offers));
  Feed(msg);
  const auto notes = TakeNotes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].type, 110);
  // The note carries a pointer, not a value. It is read here after the message has been handled,
  // so it has to point at a copy of the 12 header bytes that the holder keeps.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(notes[0].data), 12), msg.substr(0, 12));
  EXPECT_EQ(g_RestaurantMgr.GetKitchenwareRefresh(), 77u);
  const auto& list = g_RestaurantMgr.Kitchenware();
  ASSERT_EQ(list.size(), 4u);  // five looked at, the one of a byte skipped
  EXPECT_EQ(list[0].byBought, 1);
  EXPECT_EQ(list[0].item.GetSerial(), 31u);
  EXPECT_EQ(list[1].byBought, 0);
  EXPECT_EQ(list[1].item.GetSerial(), 31u);  // a short image: what came, the rest cleared
  // The durability lies beyond the 20 bytes that came and must read 0, not what an earlier item
  // left there.
  EXPECT_EQ(list[1].item.GetDura(), 0);
  // With param1 1 neither the list nor the refresh value is touched: 77 stays and the 5 is not
  // taken.
  Feed(RestaurantMsg(60, 5, 1));
  EXPECT_EQ(g_RestaurantMgr.Kitchenware().size(), 4u);
  EXPECT_EQ(g_RestaurantMgr.GetKitchenwareRefresh(), 77u);
}

TEST_F(RestaurantTest, ChampionInfoAndWashingRewards) {
  // Param1 and the body are both 300 bytes long here; the next two messages let first the one and
  // then the other be the shorter.
  Feed(RestaurantMsg(33, 0, 300, 0, std::string(300, 'c')));
  EXPECT_EQ(g_RestaurantMgr.ChampionInfo()[277], 'c');
  // Param1 limits the copy to four bytes of the eight, and the rest of the block is cleared, so
  // none of the earlier letters are left.
  Feed(RestaurantMsg(33, 0, 4, 0, "abcdefgh"));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_RestaurantMgr.ChampionInfo()), 6), std::string("abcd\0\0", 6));
  // Here the body sets the limit: two bytes are copied, and byte 2 is 0 instead of the 'c' of the
  // message before.
  Feed(RestaurantMsg(33, 0, 200, 0, "xy"));  // the body is shorter than param1
  EXPECT_EQ(g_RestaurantMgr.ChampionInfo()[2], 0);

  packwriter::RestaurantRecord record;
  record.washReward = 0x10005;  // the low 16 bits count
  // The entry has to come before the data, since entering resets the restaurant it shows and would
  // clear the reward again.
  Feed(RestaurantMsg(1, 0, 0, 0, "Bo"));
  Feed(RestaurantMsg(2, 0, 0, 0, PropList({{1, packwriter::RestaurantRecordBytes(record)}})));
  // The reward is the low half of 0x10005, which is 5, for each of 20000 dishes: 100000, more than
  // 16 bits hold.
  Feed(RestaurantMsg(51, 0, 20000));
  EXPECT_EQ(g_RestaurantMgr.GetWashReward(), 100000u);  // kept in 32 bits
  // The reward is that of the restaurant being shown. Ann's has just been reset and has none, so
  // three dishes give 0.
  Feed(RestaurantMsg(1, 0, 0, 0, "Ann"));
  Feed(RestaurantMsg(51, 0, 3));
  EXPECT_EQ(g_RestaurantMgr.GetWashReward(), 0u);
}

TEST_F(RestaurantTest, RequestsByteForByte) {
  EnterRestaurant("Ann");
  VisitRestaurant("Bo");
  g_RestaurantMgr.LeaveRestaurant();
  g_RestaurantMgr.RequestFriendList(1);
  // Nothing is sent for this kind, which the exact list below confirms.
  g_RestaurantMgr.RequestFriendList(3);  // no such list
  Feed(RestaurantMsg(8, 0, 0, 0, std::string(4, '\0')));  // no candidates for now: asked again
  // The friend list is asked for with the own name, although the restaurant visited last is Bo's.
  // The leaving request carries no name at all.
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{RestaurantMsg(1, 0, 0, 0, "Ann"), RestaurantMsg(5, 0, 0, 0, "Bo"),
                                                  RestaurantMsg(6), RestaurantMsg(31, 0, 1, 0, "Ann"),
                                                  RestaurantMsg(10)}));
}

TEST_F(RestaurantTest, HostileMessagesAreDroppedWhole) {
  const int lines = LogLines();
  // Five bytes do not even fill the header of 12, so the message is refused before any field is
  // read, and a line is logged.
  g_RestaurantMgr.ParseRestaurantMsg(reinterpret_cast<const BYTE*>("short"), 5);
  EXPECT_GT(LogLines(), lines);
  // Texts without a terminator end at the message's end.
  Feed(RestaurantMsg(11, 0, 0, 0, std::string("first\0second", 12)));
  EXPECT_EQ(Own().Records(), (std::vector<std::string>{"first", "second"}));
  // Note 35 comes only with texts in the body; the message without a body at the end gives note 12
  // alone.
  EXPECT_EQ(TakeNotes(), (std::vector<SPost>{{4471, 126, 35}, {4471, 126, 12}}));
  // An empty body of this sub-type tells the window nothing, unlike sub-type 11 just below.
  Feed(RestaurantMsg(18));
  EXPECT_TRUE(TakeNotes().empty());
  Feed(RestaurantMsg(11));
  EXPECT_EQ(TakeNotes(), (std::vector<SPost>{{4471, 126, 12}}));
}

// The demo's game server of Ann, with Bo's restaurant next door: each
// request asked is answered and its replies fed.
using Feeder = std::function<void(const std::string&)>;
// The returned function is synchronous: the replies of a request are fed in their order before it
// returns, so a test can check the model right after asking. The game behind the script lives on
// between the calls, so each request meets the state the earlier ones left.
Feeder DemoServerOfAnn(Feeder feed) {
  auto game = std::make_shared<demogame::SDemoGame>();
  game->character = "Ann";
  game->ownRestaurant = packwriter::DemoRestaurant("Ann", true);
  game->neighbour = "Bo";
  game->neighbourRestaurant = packwriter::DemoRestaurant("Bo", false);
  return [script = demogame::Script(game), feed](const std::string& request) {
    // The list is new for each request; otherwise earlier replies would be fed again.
    std::vector<std::string> replies;
    script[0].serve(request, replies);
    for (const std::string& reply : replies) feed(reply);
  };
}

TEST_F(RestaurantTest, TheDemoServerServesTheOwnRestaurantAndANeighbours) {
  const Feeder ask = DemoServerOfAnn([this](const std::string& msg) { Feed(msg); });
  // One request brings the record, the employees, the stock and the equipment, which the checks
  // below read without asking further.
  ask(RestaurantMsg(1, 0, 0, 0, "Ann"));
  EXPECT_TRUE(g_RestaurantMgr.IsShowingOwn());
  EXPECT_EQ(Own().GetLevel(), 3);
  EXPECT_EQ(Own().CountChefs(), 3);
  EXPECT_EQ(Own().CountWaiters(), 2);
  EXPECT_FALSE(Own().MaterialStock().empty());
  EXPECT_TRUE(g_RestaurantEquipMgr.IsHaveEquipData());
  ask(RestaurantMsg(5, 0, 0, 0, "Bo"));
  EXPECT_FALSE(g_RestaurantMgr.IsShowingOwn());
  EXPECT_EQ(Visited().GetOwnerName(), "Bo");
  EXPECT_EQ(Visited().GetLevel(), 5);
  EXPECT_EQ(Visited().MenuItems().size(), 6u);
  EXPECT_EQ(Own().GetName(), "Ann的餐厅");  // the own one kept meanwhile
  // The tip must come from the request for Cy alone, so older ones are removed first.
  g_AutoTip.RemoveAllTips();
  // The demo has only the restaurants of Ann and Bo, so this is answered with the refusal.
  ask(RestaurantMsg(5, 0, 0, 0, "Cy"));
  EXPECT_EQ(LastTip(), "该玩家没有餐厅!");
}

TEST_F(RestaurantTest, TheDemoServerSellsMaterialsImportsFruitsAndOffersKitchenware) {
  const Feeder ask = DemoServerOfAnn([this](const std::string& msg) { Feed(msg); });
  ask(RestaurantMsg(1, 0, 0, 0, "Ann"));
  ask(RestaurantMsg(3, 0, 0));
  ask(RestaurantMsg(3, 0, 3));
  // The two requests before are both needed: the first brings the stock, the second the garden's
  // fruits, which are kept as the price of the produce.
  ASSERT_EQ(Own().ProduceGoods().size(), 2u);
  EXPECT_EQ(Own().ProduceGoods()[0].dwPrice, 12u) << "the garden's fruits";
  ask(RestaurantMsg(3, 0, 2, 0, packwriter::RestaurantStockBytes({{101, 5}})));
  EXPECT_EQ(Own().GetCoupons(), 260u);
  EXPECT_EQ(Own().MaterialGoods()[0].dwCount, 45u);
  // Ten of the twelve fruits are imported, which leaves 2 in the garden and puts the ten into the
  // stock.
  ask(RestaurantMsg(3, 0, 4, 0, packwriter::RestaurantStockBytes({{7, 10}})));
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"导入成功!"});
  EXPECT_EQ(Own().ProduceGoods()[0].dwPrice, 2u);
  EXPECT_EQ(Own().ProduceGoods()[0].dwCount, 19u);
  // The storage's destroyed material is gone from the store for good; the
  // coupons stay.
  ask(RestaurantMsg(3, 0, 1, 101));
  EXPECT_EQ(Own().MaterialGoods()[0].dwCount, 0u);
  EXPECT_EQ(Own().GetCoupons(), 260u);
  ask(RestaurantMsg(3, 0, 1, 101));  // nothing left to destroy: no answer
  // A full stock leaves goods it does not name as they are, so the 0 here shows both that the
  // removal cleared the count and that the server no longer lists the material.
  ask(RestaurantMsg(3, 0, 0));
  EXPECT_EQ(Own().MaterialGoods()[0].dwCount, 0u);
  EXPECT_TRUE(std::none_of(Own().MaterialStock().begin(), Own().MaterialStock().end(),
                           [](const SRestaurantStock& s) { return s.wId == 101; }));

  ask(RestaurantMsg(60, 0, 0, 0, "Ann"));
  ASSERT_EQ(g_RestaurantMgr.Kitchenware().size(), 5u);
  // The offer is named by its serial; only the second one becomes bought.
  ask(RestaurantMsg(60, 7002, 3, 0, "Ann"));
  EXPECT_EQ(g_RestaurantMgr.Kitchenware()[1].byBought, 1);
  EXPECT_EQ(g_RestaurantMgr.Kitchenware()[0].byBought, 0);
  ask(RestaurantMsg(60, 0, 1, 0, "Ann"));
  EXPECT_EQ(g_RestaurantMgr.Kitchenware()[1].byBought, 0) << "a refresh brings new offers";

  // The kitchen: the menu, then dish 5 given to chef 103 at 120%.
  ask(RestaurantMsg(2, 0, 0, 0, "Ann"));
  ASSERT_EQ(Own().FullMenu().size(), 6u);
  // The changes below reach the shown menu only if the dish is in it, and type 0 lets every dish
  // in.
  Own().FilterMenuByType(0);
  ask(RestaurantMsg(2, 103, 2, 5, "Ann"));
  ask(RestaurantMsg(2, 120, 3, 5, "Ann"));
  const auto& shown = Own().ShownMenu();
  // The dish is searched by id because its place depends on the sorting.
  const auto dish5 = std::find_if(shown.begin(), shown.end(), [](const CRestaurantMenuDish& d) { return d.m_nId == 5; });
  ASSERT_NE(dish5, shown.end());
  EXPECT_EQ(dish5->dwChef, 103u);
  EXPECT_EQ(dish5->wPricePercent, 120);

  // At the neighbour's table: the seat starts the order, the dish is accepted.
  Tick(1);  // the notes before
  ask(RestaurantMsg(11, 101, 0, 3));
  // One frame short of the 50 nothing may come; the next single frame brings the note.
  EXPECT_TRUE(Tick(49).empty());
  EXPECT_EQ(Tick(1), (std::vector<SPost>{{4471, 108, 0}})) << "the order form opens 50 frames later";
  // The accepted flag is set while the reply is handled, so no tick is needed before the check.
  ask(RestaurantMsg(11, 0, 2, 3, std::string(8, '\1')));
  EXPECT_EQ(g_RestaurantMgr.m_bOrderAccepted, 1);
}

// The demo character's invitation cards come with the pack contents after the
// entry; the customer-time window of the demo's own restaurant counts them,
// pages through the demo's five cards and uses the bag's first stack.
TEST_F(RestaurantTest, TheDemoBagCarriesInvitationCardsTheCustomerTimeWindowCountsAndUses) {
  // The window reads the five customer-time cards from the restaurant data, so the demo's own data
  // has to be loaded before it opens.
  ASSERT_TRUE(test::InitFromXml(g_XmlRestaurantMgr, packwriter::DemoRestaurantDataXml()));
  Feed(demogame::PackContents());
  // The cards are spread over two packs, and both have to be found for the count to be right.
  const tagGood* bag = CCtrlGoodIcon::FindPackHead(1);
  const tagGood* second = CCtrlGoodIcon::FindPackHead(6);
  ASSERT_NE(bag, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(bag[4].GetAmount(), 25) << "the guild's cores stay beside the cards";
  const struct {
    const tagGood& good;
    WORD index, amount;
  } cards[] = {{bag[5], 7779, 3}, {bag[6], 7780, 1}, {second[0], 20158, 2}};
  for (const auto& c : cards) {
    // The index alone does not make an invitation card; the good has to be of the item kind as
    // well.
    EXPECT_EQ(c.good.GetKind(), GOOD_KIND_ITEM) << c.index;
    EXPECT_EQ(c.good.GetIndex(), c.index);
    EXPECT_EQ(c.good.GetAmount(), c.amount) << c.index;
  }

  const Feeder ask = DemoServerOfAnn([this](const std::string& msg) { Feed(msg); });
  ask(RestaurantMsg(1, 0, 0, 0, "Ann"));
  ASSERT_NE(g_pRestaurantWnd, nullptr);
  // The entry may have left another sub-window open; it is closed so that the one found after the
  // click is the one the click opened.
  g_pRestaurantWnd->CloseSubWnd();
  g_pRestaurantWnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(g_pRestaurantWnd->GetButton(13)));
  auto* window = dynamic_cast<CRestaurantNpcTimeWnd*>(g_pRestaurantWnd->GetSubWnd());
  ASSERT_NE(window, nullptr);
  // The count adds the amounts of all three stacks, 3 + 1 + 2, not the number of stacks.
  EXPECT_EQ(CRestaurantNpcTimeWnd::CountInvitationCards(), 6);
  // Five cards at four rows a page need a second page for the last one.
  EXPECT_EQ(window->m_nPageCount, 2);
  // The own restaurant's record gives cards 1-4 their uses.
  const DWORD uses[] = {2, 3, 1, 4};
  for (int i = 0; i < 4; i++) {
    CNpcTime card;
    EXPECT_EQ(window->m_pRows[i]->m_nCardId, i + 1);
    ASSERT_TRUE(g_XmlRestaurantMgr.GetNpcTimeByID(i + 1, card));
    EXPECT_EQ(card.m_dwNum, uses[i]) << i + 1;
  }
  // The requests sent on the way here are dropped, so the next check sees only the use.
  TakeSent();
  // Row 1 shows card 2, and the request carries that card id, not the row.
  window->m_pRows[1]->OnBtUse();
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{RestaurantMsg(16, 0, 2, 0, "Ann")}));
  window->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(window->m_pNext));
  // The rows are used again for the next page: the first takes card 5, and the three without a
  // card are hidden.
  EXPECT_EQ(window->m_pRows[0]->m_nCardId, 5);
  EXPECT_TRUE(window->m_pRows[0]->IsShow());
  EXPECT_FALSE(window->m_pRows[1]->IsShow());
  window->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(window->m_pUseGood));
  // The bag's first stack is used, by its serial (a use carries no slots).
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{gamescript::Message(1000, 9501, 1 | 253 << 8, 0, 0)}));
}
TEST_F(RestaurantTest, TheDemoServerListsHiresAndRefreshesCandidatesAndTheBagCarriesStaffCards) {
  Feed(demogame::PackContents());
  const struct {
    int shape;
    WORD amount;
  } cards[] = {{CARD_STONE, 5}, {CARD_CHEF_EXP, 2}, {CARD_RETRAIN, 1}, {CARD_SENIOR_RETRAIN, 1}, {CARD_RENAME, 1},
               {CARD_WASH_POINTS, 1}};
  for (const auto& c : cards) {
    // The cards are looked up by shape, wherever in the bag they are.
    const tagGood* card = FindRestaurantCard(c.shape);
    ASSERT_NE(card, nullptr) << c.shape;
    EXPECT_EQ(card->GetAmount(), c.amount) << c.shape;
  }
  const Feeder ask = DemoServerOfAnn([this](const std::string& msg) { Feed(msg); });
  ask(RestaurantMsg(1, 0, 0, 0, "Ann"));
  ask(RestaurantMsg(10));
  ASSERT_EQ(Own().Candidates().size(), 3u);
  // The id is kept as a value, because the candidates are replaced by the refresh further down.
  const DWORD first = Own().Candidates()[0].GetId();
  // The hired candidate stays in the list and only its state changes to 1.
  ask(RestaurantMsg(10, static_cast<int32_t>(first), 1));
  EXPECT_EQ(Own().GetCandidateState(first), 1u);
  ask(RestaurantMsg(10, 0, 6, 1));
  ASSERT_EQ(Own().Candidates().size(), 3u);
  EXPECT_NE(Own().Candidates()[0].GetId(), first) << "a new list";
  // The packs are shared by all tests, so the demo's goods are cleared again; otherwise later
  // tests would find these cards.
  for (int pack : {1, 6}) {
    tagGood* head = CCtrlGoodIcon::FindPackHead(pack);
    for (int i = 0; head && i < CCtrlGoodIcon::FindPackMax(pack); i++) head[i] = tagGood();
  }
}
TEST_F(RestaurantTest, TheDemoServerSendsItsWardrobeAndStrengthensItsCookwareFailingEveryThirdAttempt) {
  const Feeder ask = DemoServerOfAnn([this](const std::string& msg) { Feed(msg); });
  ask(RestaurantMsg(1, 0, 0, 0, "Ann"));
  ask(RestaurantMsg(57));
  // Decorations on every wardrobe page: the hats, and a weapon and a coat of each decoration class.
  for (uint32_t slot : {0u, 1u, 48u, 96u, 144u, 192u}) {
    EXPECT_EQ(g_RestaurantEquipMgr.GetPackHead()[slot].GetSerial(), 9900u + slot) << slot;
  }
  std::list<tagGood> boards;
  g_RestaurantEquipMgr.GetChujuByType(5, boards);
  ASSERT_EQ(boards.size(), 3u);
  EXPECT_EQ(CRestaurantEmloyeeEquipMgr::GetChujuLevel(&boards.back()), 11) << "up to +11";
  // The reference stays on the slot while the server strengthens the item, so the last check reads
  // the level the replies wrote there.
  const tagGood& board = g_RestaurantEquipMgr.GetPackHead()[241];
  ASSERT_EQ(board.GetSerial(), 9841u);
  const std::string strengthen = RestaurantMsg(59, 0, 0, 0, packwriter::U32Bytes(9841) + packwriter::U32Bytes(0));
  // The board starts at level 3. Two attempts raise it to 4 and 5, and the third fails and takes
  // nothing away, so 5 is also the level at the end.
  const char* const tips[] = {"强化成功,当前等级4", "强化成功,当前等级5", "强化失败,当前等级5"};
  for (const char* tip : tips) {
    ask(strengthen);
    EXPECT_EQ(LastTip(), tip);
  }
  EXPECT_EQ(CRestaurantEmloyeeEquipMgr::GetChujuLevel(&board), 5);
  // The equipment holder is global, so it is emptied for the tests that follow.
  g_RestaurantEquipMgr.Clear();
}
}  // namespace restaurant_test
