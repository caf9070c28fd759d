// The jump graph: the map jump file's sections and lines, the grouping of
// nearby jump tiles into one edge, and the order of the edges a route takes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/app/GameWorld.h"
#include "tools/packwriter/MapJumpWriter.h"
#include "tools/packwriter/PackWriter.h"
#include "world/MapJumpInfo.h"
#include "world/RouteText.h"

namespace {

using packwriter::JumpLine;
using packwriter::JumpMap;

// Edges as "from>to:x1,y1;x1,y1..." in node and edge order.
std::vector<std::string> EdgesOf(const CMapJumpInfo& graph) {
  std::vector<std::string> out;
  for (const tagMapNode& node : graph.Nodes()) {
    for (const tagRouteLeg& edge : node.edges) {
      std::string s = std::to_string(edge.nFromMap) + ">" + std::to_string(edge.nToMap) + ":";
      // Only the tile on the from map is printed, so a wrong arrival tile would not show in these
      // strings.
      for (const tagJumpPoint& p : edge.points) s += std::to_string(p.x1) + "," + std::to_string(p.y1) + ";";
      out.push_back(s);
    }
  }
  return out;
}

// Jump lines name maps by the first field, while edges carry the third: a jump from 1 to 2 reads
// 3>5, the sign of -5 being dropped.
const std::vector<JumpMap> kThreeMaps = {{1, "town", 3, 0}, {2, "field", -5, 7}, {3, "cave", 9, 0}};

// One jump file and the edges expected from it, in the form EdgesOf prints. The order of the jumps
// matters, since a tile can join only the edge of the line before it.
struct JumpFileCase {
  const char* what;
  std::vector<JumpLine> jumps;
  std::vector<std::string> edges;
};

// Tiles join an edge when they lie at most 12 apart on both axes. In the first case (22, 22) is 12
// from (10, 10) and joins. (30, 10) is only 8 and 12 away from (22, 22) but 20 from (10, 10), and
// starts a new edge: being near the latest tile is not enough.
TEST(MapJumpInfoTest, JumpLinesBecomeEdgesOfTheirFromMap) {
  const JumpFileCase cases[] = {
      {"two nearby tiles form one edge, one 20 tiles away a second",
       {{1, 10, 10, 2, 5, 5}, {1, 22, 22, 2, 6, 6}, {1, 30, 10, 2, 7, 7}},
       {"3>5:10,10;22,22;", "3>5:30,10;"}},
      {"13 tiles apart on one axis is too far", {{1, 10, 10, 2, 5, 5}, {1, 10, 23, 2, 5, 6}}, {"3>5:10,10;", "3>5:10,23;"}},
      {"only the previous line's edge takes a tile",
       {{1, 10, 10, 2, 5, 5}, {1, 40, 40, 3, 1, 1}, {1, 11, 11, 2, 5, 6}},
       {"3>5:10,10;", "3>9:40,40;", "3>5:11,11;"}},
      {"a negative map number counts by its size", {{2, 1, 2, 1, 3, 4}}, {"5>3:1,2;"}},
      {"unknown ids drop the line", {{4, 1, 1, 1, 2, 2}, {1, 1, 1, 8, 2, 2}, {3, 6, 6, 1, 7, 7}}, {"9>3:6,6;"}},
  };
  for (const JumpFileCase& c : cases) {
    CMapJumpInfo graph;
    // The writer turns the maps and jumps into the text form of the file, so these cases also tie
    // the writer to the reader.
    graph.ReadText(packwriter::MapJumpText(kThreeMaps, c.jumps));
    EXPECT_EQ(EdgesOf(graph), c.edges) << c.what;
  }
}

// The texts are written by hand here because the writer would not produce such input. A skipped
// header leaves the section before it in force: after "[JUMPPOINT" without its bracket, the line
// with 9,9 is still read as a map line and gives no edge. A jump counts only if both its maps were
// recorded, so a rejected map section leaves the graph without edges. When an id is listed twice
// the first entry stays, which is why the last case expects 1>2 and not 4>2.
TEST(MapJumpInfoTest, SectionsCommentsAndLongLines) {
  struct {
    const char* what;
    std::string text;
    std::vector<std::string> edges;
  } cases[] = {
      {"lines before a header and in other sections are ignored",
       "1 ,a 1 ,0\n1 1,1 -> 1 2,2\n[OTHER]\n1 ,a 1 ,0\n[MAPLOAD]\n2 ,b 2 ,0\n3 ,c 3 ,0\n[JUMPPOINT]\n2 1,1 -> 3 2,2\n"
       "1 1,1 -> 3 2,2",
       {"2>3:1,1;"}},
      {"a header is compared up to its last ']', one without ']' is skipped",
       "[MAPLOAD] maps\n1 ,a 1 ,0\n2 ,b 2 ,0\n[JUMPPOINT\n1 9,9 -> 2 4,4\n[JUMPPOINT]x\n;1 1,1 -> 2 2,2\n1 3,3 -> 2 4,4\n",
       {"1>2:3,3;"}},
      {"a header with text after a later ']' is another section", "[MAPLOAD] a]\n1 ,a 1 ,0\n2 ,b 2 ,0\n[JUMPPOINT]\n1 3,3 -> 2 4,4", {}},
      {"a line longer than 255 bytes is skipped and reading goes on",
       "[MAPLOAD]\n1 ,a 1 ,0\n2 ,b 2 ,0\n[JUMPPOINT]\n1 5,5 -> 2 6,6" + std::string(260, ' ') +
           "\n1 50,50 -> 2 6,6\r\n1 60,60 -> 2",
       {"1>2:50,50;"}},
      {"a map id is recorded once; the last line may end at the end of the text",
       "[MAPLOAD]\n1 ,a 1 ,0\n1 ,a 4 ,0\n2 ,b 2 ,0\n[JUMPPOINT]\n1 5,5 -> 2 6,6", {"1>2:5,5;"}},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh graph, so maps recorded by one text cannot make the jumps of another
    // valid.
    CMapJumpInfo graph;
    graph.ReadText(c.text);
    EXPECT_EQ(EdgesOf(graph), c.edges) << c.what;
  }
}

TEST(MapJumpInfoTest, TheFileIsReadComplementedFromTheDataFolder) {
  test::GameWorld world;
  CMapJumpInfo graph;
  // The new world has no jump file yet: Load reports failure and leaves the graph empty.
  EXPECT_FALSE(graph.Load(kMapJumpFilePath));
  EXPECT_TRUE(graph.Nodes().empty());
  // MapJumpFile gives the bytes as they lie on disk, while ReadText above took plain text. The
  // path must be the one kMapJumpFilePath leads to.
  packwriter::WriteFileBytes(world.dir.File("data/mail.mjp"), packwriter::MapJumpFile(kThreeMaps, {{1, 10, 10, 3, 1, 1}}));
  ASSERT_TRUE(graph.Load(kMapJumpFilePath));
  EXPECT_EQ(EdgesOf(graph), (std::vector<std::string>{"3>9:10,10;"}));
}

// The search is depth first and follows edges in file order, so it returns the first route it
// completes, not the shortest: from 1 to 5 it gives three legs by way of 2 and 4, although 3 would
// need two.
TEST(MapJumpInfoTest, RoutesTakeTheFirstDirectEdgeAndComeInWalkingOrder) {
  // 1 -> 2 -> 4 -> 5 and 1 -> 3 -> 5: the search goes deep along 2 first.
  const std::vector<JumpMap> maps = {{1, "a", 1, 0}, {2, "b", 2, 0}, {3, "c", 3, 0}, {4, "d", 4, 0}, {5, "e", 5, 0}};
  CMapJumpInfo graph;
  graph.ReadText(packwriter::MapJumpText(maps, {{1, 10, 10, 2, 1, 1},
                                                {1, 50, 50, 3, 1, 1},
                                                {2, 20, 20, 4, 2, 2},
                                                {4, 30, 30, 5, 3, 3},
                                                {4, 70, 70, 5, 9, 9},
                                                {3, 40, 40, 5, 4, 4},
                                                {5, 1, 1, 1, 1, 1}}));
  RouteLegs legs;
  ASSERT_TRUE(graph.FindRoute(1, 0, 0, 5, 0, 0, legs));
  // Two edges lead from 4 to 5, since their tiles are 40 apart; the one listed first, at (30, 30),
  // is taken.
  EXPECT_EQ(test::LegsOf(legs), (std::vector<std::string>{"1>2@10,10/1,1 f4", "2>4@20,20/2,2 f4", "4>5@30,30/3,3 f4"}));
  // The same list is used again, so it is emptied to keep the legs of one search out of the next
  // comparison.
  legs.clear();
  ASSERT_TRUE(graph.FindRoute(3, 0, 0, 5, 0, 0, legs));  // an edge straight to the goal wins
  EXPECT_EQ(test::LegsOf(legs), (std::vector<std::string>{"3>5@40,40/4,4 f4"}));
  legs.clear();
  ASSERT_TRUE(graph.FindRoute(2, 0, 0, 3, 0, 0, legs));  // 2 -> 4 -> 5 -> 1 -> 3, each map visited once
  EXPECT_EQ(test::LegsOf(legs).size(), 4u);
  // Map 6 is not in the file: as a goal and as a start it gives false.
  EXPECT_FALSE(graph.FindRoute(1, 0, 0, 6, 0, 0, legs));
  EXPECT_FALSE(graph.FindRoute(6, 0, 0, 1, 0, 0, legs));
}

}  // namespace
