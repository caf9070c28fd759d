// The index of characters and ground items: buckets of (x mod 30, y mod 30),
// stale positions, the one report of a broken index, deletion, the clearing
// at a map change, names, marks and boards.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "model/chat/ZerbOrvek.h"
#include "platform/modules/Messenger.h"
#include "engine/core/FixedBlockPool.h"
#include "engine/game/GameData.h"
#include "platform/http/Http.h"
#include "world/MapArray.h"
#include "world/WorldFixture.h"

namespace {

// Drives the character and ground item index of the global data through its public calls and
// checks the bucket chains after each step. The fixture first builds the world of WorldTest, then
// hooks HTTP so that request bodies land in reports, where tests count the index's complaints.
// Appear files a character under an id and gives it a kind, a name and a tile; InBucket reads the
// chain back, so a test can compare both the order and the membership of a bucket. Ground items go
// through matching calls, while marks and boards are read straight from the bucket.
class MapArrayTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    platform::SetHttpHook([this](const platform::HttpRequest& request, std::string&) {
      reports.push_back(request.body);
      return true;
    });
  }
  void TearDown() override {
    // The hook captured this fixture, so it goes before the base class tears down and before
    // reports is destroyed.
    platform::SetHttpHook(nullptr);
    WorldTest::TearDown();
  }
  CMapArray& Index() { return g_pGlobalData->m_MapArray; }
  // Added at (x, y) and moved there, as the appearance message does.
  CSimpleCharacter* Appear(DWORD id, int x, int y, int kind = KIND_MONSTER, const char* name = "") {
    // Passing false lets the index create a character for an id it does not know; with true an
    // unknown id gives nullptr.
    CSimpleCharacter* c = Index().AddCharacter(x, y, id, false);
    BYTE record[CHAR_RECORD_SIZE] = {};
    record[CHAR_KIND] = static_cast<BYTE>(kind);
    // The size of 16 leaves room for 15 characters and the terminator; a longer name is cut. The
    // rest of the record stays zero.
    std::snprintf(reinterpret_cast<char*>(record + CHAR_TEXTS), 16, "%s", name);
    c->SetInfo(record, sizeof(record));
    c->SetId(id);
    // AddCharacter picks the bucket but does not store the tile. Without this call the stored tile
    // would stay (0, 0) and no longer match the bucket.
    c->MoveTo(x, y);
    return c;
  }
  // The ids of the characters in the bucket of (x, y), head first.
  std::vector<DWORD> InBucket(int x, int y) {
    std::vector<DWORD> ids;
    for (CSimpleCharacter* c = Index().Bucket(x, y).pCharacters; c; c = c->m_pNext) ids.push_back(c->GetId());
    return ids;
  }

  std::vector<std::string> reports;
};

TEST_F(MapArrayTest, BucketsFoldTheMapIntoThirtyByThirtyTiles) {
  struct Case {
    int x, y, index;
  };
  // The index is (x mod 30) * 30 + (y mod 30), with remainders that are never negative: (5, 7)
  // gives 5 * 30 + 7 = 157, and (-2, -1) folds to (28, 29), so 28 * 30 + 29 = 869. A plain C++ %
  // would leave negative remainders here.
  const Case cases[] = {{0, 0, 0}, {5, 7, 157}, {35, 7, 157}, {-1, 0, 870}, {-2, -1, 869}, {-31, 29, 899}};
  for (const Case& c : cases) EXPECT_EQ(CMapArray::BucketIndex(c.x, c.y), c.index) << c.x << "," << c.y;

  CSimpleCharacter* a = Appear(1, 5, 7);
  EXPECT_EQ(Index().FindCharacter(1), a);
  EXPECT_EQ(Index().AddCharacter(5, 7, 1, true), a);   // heads its bucket: untouched
  EXPECT_EQ(Index().AddCharacter(35, 7, 1, true), a);  // the same bucket
  EXPECT_EQ(InBucket(5, 7), std::vector<DWORD>{1});
  EXPECT_EQ(Index().AddCharacter(5, 7, 2, true), nullptr);  // only existing ones
  EXPECT_EQ(Index().CharacterCount(), 1);
  Appear(2, 5, 7);
  Appear(3, 5, 7);
  // A new character becomes the head of its chain, so the newest id comes first.
  EXPECT_EQ(InBucket(5, 7), (std::vector<DWORD>{3, 2, 1}));
  // AddCharacter relinks the existing character into the new bucket, and MoveTo then brings the
  // stored tile into line with it. The chain 3, 2, 1 must close up to 3, 1.
  Index().AddCharacter(6, 7, 2, true)->MoveTo(6, 7);  // from the middle of a bucket
  EXPECT_EQ(InBucket(5, 7), (std::vector<DWORD>{3, 1}));
  EXPECT_EQ(InBucket(6, 7), std::vector<DWORD>{2});
  Index().DeleteCharacter(3);  // the head
  EXPECT_EQ(InBucket(5, 7), std::vector<DWORD>{1});
  EXPECT_EQ(Index().FindCharacter(3), nullptr);
  Index().DeleteCharacter(99);  // unknown: nothing
  EXPECT_EQ(Index().CharacterCount(), 2);
}

TEST_F(MapArrayTest, AStalePositionIsFoundByLookingAtEveryBucket) {
  CSimpleCharacter* c = Index().AddCharacter(12, 13, 5, false);  // never moved: the stored tile is (0, 0)
  c->SetId(5);
  // The stored tile (0, 0) points to bucket 0, but the character hangs in bucket 12 * 30 + 13 =
  // 373. It still has to be unlinked there and filed under 20 * 30 + 21 = 621, without a report.
  EXPECT_EQ(Index().AddCharacter(20, 21, 5, true), c);
  EXPECT_TRUE(InBucket(12, 13).empty());
  EXPECT_EQ(InBucket(20, 21), std::vector<DWORD>{5});
  EXPECT_TRUE(reports.empty());
}

TEST_F(MapArrayTest, ABrokenIndexIsReportedOnceAndChangesNothing) {
  Appear(5, 12, 13);
  Appear(6, 14, 15);
  Index().Bucket(12, 13).pCharacters = nullptr;  // the index lost its head
  Index().Bucket(14, 15).pCharacters = nullptr;
  // Id 5 is still known, yet no bucket holds it, so the move is refused with nullptr and the
  // report goes out.
  EXPECT_EQ(Index().AddCharacter(1, 1, 5, true), nullptr);
  // The second failure, on another character, must not add a second report.
  Index().DeleteCharacter(6);
  EXPECT_NE(Index().FindCharacter(6), nullptr);  // nothing removed
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("MapArray"), std::string::npos);
  EXPECT_NE(reports[0].find("272"), std::string::npos);
  Index().Clear();  // takes them all the same
}

TEST_F(MapArrayTest, PlayersLeavingTheViewAreToldToTheMessenger) {
  platform::ResetMessengerStandIn();
  CZerbOrvek::Init("t");
  CZerbOrvek::s.bLoggedIn = 1;  // players come and go only to a logged-in messenger
  const auto disappearances = [] {
    const auto& calls = platform::MessengerStandIn().calls;
    // Searching backwards from position 0 can match only at the start, so this counts the calls
    // that begin with the word.
    return std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("someOneDisappear", 0) == 0; });
  };
  g_pGameData->SetMapName("长乐城");  // the display name the map-name message brought
  Appear(1, 1, 1, KIND_PLAYER, "amy");
  Appear(2, 2, 2, KIND_MONSTER, "wolf");
  Appear(3, 3, 3, KIND_PLAYER, "bo");
  g_pGameData->SetMapName("");
  // Each part of the text comes from a different place: the name from the record, the map from
  // SetMapName, the tile from MoveTo.
  EXPECT_EQ(platform::MessengerStandIn().Last("otherMoveto"), "otherMoveto bo 长乐城/ 3,3");
  Index().DeleteCharacter(2);
  EXPECT_EQ(disappearances(), 0);
  Index().DeleteCharacter(1);
  EXPECT_EQ(platform::MessengerStandIn().Last("someOneDisappear"), "someOneDisappear amy");
  Index().SetTileMark(3, 3, 33, true);
  Index().SetTileBoard(3, 3, this);
  // Only bo is left by now, so this adds one disappearance to amy's, which makes two.
  Index().Clear();
  EXPECT_EQ(platform::MessengerStandIn().Last("someOneDisappear"), "someOneDisappear bo");
  EXPECT_EQ(disappearances(), 2);
  // The messenger state is static and would otherwise stay logged in for the tests that follow.
  CZerbOrvek::s = CZerbOrvek::SState{};
  EXPECT_EQ(Index().CharacterCount(), 0);
  EXPECT_EQ(Index().Bucket(3, 3).dwMark, 0u);
  EXPECT_EQ(Index().Bucket(3, 3).pBoard, nullptr);
  // Deleted and cleared characters alike must have gone back to their pool.
  EXPECT_EQ(GetNamedPool(POOL_SIMPLECHARACTERNODE, sizeof(CSimpleCharacter)).GetChunkCount(), 0);
}

TEST_F(MapArrayTest, NamesFindTheLowestIdOfTheKind) {
  Appear(9, 1, 1, KIND_MONSTER, "wolf");
  Appear(4, 2, 2, KIND_MONSTER, "wolf");
  Appear(2, 3, 3, KIND_NPC, "wolf");
  // Id 9 was added first and also sits in the lower bucket, 31 against 62, so neither order of
  // adding nor bucket order would give 4.
  EXPECT_EQ(Index().FindCharacterByName("wolf", KIND_MONSTER)->GetId(), 4u);
  EXPECT_EQ(Index().FindCharacterByName("wolf", KIND_NPC)->GetId(), 2u);
  EXPECT_EQ(Index().FindCharacterByName("wol", KIND_MONSTER), nullptr);
  EXPECT_EQ(Index().FindCharacterByName("", KIND_MONSTER), nullptr);
  EXPECT_EQ(Index().FindCharacterByName(nullptr, KIND_MONSTER), nullptr);
}

TEST_F(MapArrayTest, MarksAndBoardsIgnoreNegativeTiles) {
  Index().SetTileMark(4, 5, 33, true);  // bit 33 is bit 1
  Index().SetTileMark(4, 5, 0, true);
  // Bits 1 and 0 are set: 2 + 1 = 3.
  EXPECT_EQ(Index().Bucket(4, 5).dwMark, 3u);
  // Tile (34, 5) shares the bucket of (4, 5), so clearing bit 1 there leaves 1.
  Index().SetTileMark(34, 5, 1, false);
  EXPECT_EQ(Index().Bucket(4, 5).dwMark, 1u);
  // Folding would put this mark into bucket 29 * 30 + 5 = 875, which belongs to tile (29, 5) as
  // well; the setter must therefore refuse it.
  Index().SetTileMark(-1, 5, 0, true);
  Index().SetTileBoard(0, -1, this);
  EXPECT_EQ(Index().Bucket(-1, 5).dwMark, 0u);
  EXPECT_EQ(Index().Bucket(0, -1).pBoard, nullptr);
}

TEST_F(MapArrayTest, GroundItemsAreFiledAndNamedLikeCharacters) {
  tagMapGood* item = Index().AddGood(3, 4, 70, false);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->dwColour, 0xff800080u);
  EXPECT_GE(item->nPhase, 0);
  EXPECT_LE(item->nPhase, 100);
  item->SetPos(3, 4);
  item->SetName("0123456789012345678901234567890");  // 31 bytes
  EXPECT_STREQ(item->szName, "0123456789012345678901234567890");
  // The name field holds 31 bytes and the terminator. A longer name empties the field instead of
  // being cut.
  item->SetName("01234567890123456789012345678901");  // 32: too long
  EXPECT_STREQ(item->szName, "");
  item->SetName("gold");
  item->SetPicture(12);
  // Id 0 wipes the name and the picture; the real id is put back below so that the lookups find
  // the item again.
  item->SetId(0);
  EXPECT_STREQ(item->szName, "");
  EXPECT_EQ(item->nPicture, 0);
  item->SetId(70);
  EXPECT_EQ(Index().AddGood(33, 34, 70, true), item);
  EXPECT_EQ(Index().AddGood(5, 5, 70, true), item);
  EXPECT_EQ(Index().Bucket(3, 4).pGoods, nullptr);
  EXPECT_EQ(Index().AddGood(5, 5, 71, true), nullptr);
  // SetPos was not called after the move to (5, 5), yet deletion has to find the item in that
  // bucket.
  Index().DeleteGood(70);
  EXPECT_EQ(Index().FindGood(70), nullptr);
  EXPECT_EQ(Index().Bucket(5, 5).pGoods, nullptr);
}

TEST_F(MapArrayTest, TheViewedPlayersRecordKeepsNineBytesAndItsTexts) {
  COPInfo& info = g_pGlobalData->m_OPInfo;
  BYTE record[COPInfo::SIZE];
  // Letters that repeat every 26 bytes make a text read from a wrong offset show up as a mismatch.
  for (int i = 0; i < COPInfo::SIZE; ++i) record[i] = static_cast<BYTE>('a' + i % 26);
  info.SetInfo(record, sizeof(record));
  EXPECT_EQ(std::string(info.GetInfoText(0)), std::string(reinterpret_cast<char*>(record + 25), 16));
  EXPECT_EQ(std::string(info.GetInfoText(9)), std::string(reinterpret_cast<char*>(record + 165), 2));
  // Texts are numbered 0 to 9; an index past them gives nullptr, not an empty string.
  EXPECT_EQ(info.GetInfoText(10), nullptr);
  // Clear zeroes the record except bytes 16 to 24; the checks below sit on both edges of that
  // range.
  info.Clear();
  EXPECT_EQ(info.m_byInfo[15], 0);
  EXPECT_EQ(info.m_byInfo[16], record[16]);
  EXPECT_EQ(info.m_byInfo[24], record[24]);
  EXPECT_EQ(info.m_byInfo[25], 0);
  EXPECT_STREQ(info.GetInfoText(0), "");
  info.SetInfo(record, 20);  // a short record: the rest is zero
  EXPECT_EQ(info.m_byInfo[19], record[19]);
  // Clear had kept byte 20, so a zero here shows that SetInfo wipes what a short record does not
  // cover.
  EXPECT_EQ(info.m_byInfo[20], 0);
}

}  // namespace
