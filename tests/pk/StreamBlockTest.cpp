// Element streams: the walk, its end at tag 0, lists back to back, and
// streams cut inside an element.
#include <gtest/gtest.h>

#include <string>

#include "model/pk/PKMgr.h"
#include "model/pk/StreamBlock.h"
#include "support/app/GameWorld.h"

namespace stream_block_test {

// Keeps every element it is given, as the base rule answers.
class RecordingBlock : public CStreamBlockBase {
 public:
  struct SElement {
    BYTE byTag;
    BYTE byExtra;
    std::string strPayload;
  };
  bool ParseData(BYTE tag, int length, const BYTE* payload, BYTE extra) override {
    if (tag != 0) m_Elements.push_back({tag, extra, std::string(reinterpret_cast<const char*>(payload), length)});
    return CStreamBlockBase::ParseData(tag, length, payload, extra);
  }
  std::vector<SElement> m_Elements;
};

const BYTE* Bytes(const std::string& s) { return reinterpret_cast<const BYTE*>(s.data()); }
int Size(const std::string& s) { return static_cast<int>(s.size()); }

// A name AB, a level of 30, a profession of 2, then the end of the list.
const std::string kOnePlayer("\x02\x02\x00" "AB" "\x01\x01\x00\x1E" "\x01\x07\x00\x02" "\x00\x00\x00", 16);

TEST(StreamBlockTest, AListEndsAfterItsTerminatorAndTheNextListFollows) {
  RecordingBlock block;
  const std::string two = kOnePlayer + std::string("\x01\x03\x09\x05\x00\x00\x00", 7);
  const BYTE* next = block.ReadData(Bytes(two), Size(two));
  EXPECT_EQ(next, Bytes(two) + 16);
  ASSERT_EQ(block.m_Elements.size(), 3u);
  EXPECT_EQ(block.m_Elements[0].byTag, 2);
  EXPECT_EQ(block.m_Elements[0].strPayload, "AB");
  EXPECT_EQ(block.m_Elements[1].strPayload, "\x1E");
  block.m_Elements.clear();
  EXPECT_EQ(block.ReadData(next, Size(two) - 16), Bytes(two) + Size(two));
  ASSERT_EQ(block.m_Elements.size(), 1u);
  EXPECT_EQ(block.m_Elements[0].byExtra, 9);
}

TEST(StreamBlockTest, EdgesOfTheWalk) {
  struct Case {
    std::string stream;
    int consumed;
    size_t elements;
  };
  const Case cases[] = {
      {std::string(3, '\0'), 3, 0},                       // only a terminator
      {std::string("\x02\x00\x00xy\x01\x01\x00\x01", 9), 5, 0},  // a terminator of length 2
      {std::string("\x00\x05\x00", 3), 3, 1},             // an empty payload
      {std::string("\x01\x01\x00\x01", 4), 4, 1},         // no terminator: to the end
      {std::string("\x01\x01\x00\x01\x05\x02\x00" "ab", 9), 9, 1},  // cut inside an element
      {std::string("\x01\x01", 2), 2, 0},                 // cut inside a head
  };
  test::GameWorld world;
  for (const Case& c : cases) {
    RecordingBlock block;
    EXPECT_EQ(block.ReadData(Bytes(c.stream), Size(c.stream)) - Bytes(c.stream), c.consumed) << Size(c.stream);
    EXPECT_EQ(block.m_Elements.size(), c.elements) << Size(c.stream);
  }
  EXPECT_NE(world.Log().find("runs past the end"), std::string::npos);
  RecordingBlock block;
  EXPECT_EQ(block.ReadData(nullptr, 5), nullptr);
  EXPECT_EQ(block.ReadData(Bytes(kOnePlayer), 0), Bytes(kOnePlayer));
}

TEST(StreamBlockTest, ScoreReadsFourListsAndACutStreamLogsOnce) {
  test::GameWorld world;
  // Team 0's record, its member, team 1's record, its member.
  const std::string list("\x01\x02\x00" "A" "\x00\x00\x00", 7);
  const std::string four = list + list + list + list;
  CPKMgr::ReadPKScore(Bytes(four), Size(four), 0, 1, 2, 3);
  const CPkScore& score = CPKMgr::m_Score;
  EXPECT_STREQ(score.GetTeam(1).m_szName, "A");
  EXPECT_EQ(score.GetMemberCount(0), 1u);
  EXPECT_EQ(score.GetMemberCount(1), 1u);
  EXPECT_EQ(score.m_wParam, 3);
  const std::string cut = list + std::string("\x09\x02\x00", 3);
  CPKMgr::ReadPKScore(Bytes(cut), Size(cut), 0, 1, 2, 3);
  EXPECT_STREQ(score.GetTeam(0).m_szName, "A");
  EXPECT_EQ(score.GetMemberCount(0), 0u);
  const std::string log = world.Log();
  EXPECT_EQ(log.find("runs past"), log.rfind("runs past"));
  CPKMgr::Clear();
}

}  // namespace stream_block_test
