// The jump graph between maps, read from the map jump file: for each map the
// edges that leave it, each a run of nearby jump tiles leading to one other
// map. CMapJumpInfo::FindRoute chains edges from one map to another.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

// A jump tile (x1, y1) on the from-map and the arrival tile (x2, y2) on the to-map.
struct tagJumpPoint {
  int x1, y1;
  int x2, y2;
};

// A leg of a route, or an edge of the jump graph. A route leg holds one jump
// point; an edge one or more (routing uses only the first).
struct tagRouteLeg {
  enum {
    FLAG_EXACT = 4,     // ends on a jump tile or crosses maps: arrive exactly
    FLAG_ROAMING = 0x10 // arrive within 5 tiles; a strayed walker re-plans
  };
  int nFromMap = 0;
  int nToMap = 0;
  int nFlags = 0;
  std::vector<tagJumpPoint> points;
};

using RouteLegs = std::vector<tagRouteLeg>;

// Appends a leg with the one jump point; crossing maps sets FLAG_EXACT.
void AddRouteLeg(int fromMap, int x1, int y1, int toMap, int x2, int y2, RouteLegs& legs, int flags);
// Appends an edge as a leg with its first jump point and its flags.
void AppendJumpLeg(const tagRouteLeg& edge, RouteLegs& legs);

// The map jump file, beside the other data files.
constexpr char kMapJumpFilePath[] = "../data/mail.mjp";

struct tagMapNode {
  int nMapNo = 0;
  RouteLegs edges;
};

class CMapJumpInfo {
 public:
  enum { MAX_LINE = 255, GROUP_TILES = 12 };

  // Reads the file, whose bytes are stored complemented; a missing file
  // leaves the graph empty. False when it could not be read.
  bool Load(const char* path);
  // Reads the complemented bytes of a jump file (the graph is emptied first).
  void LoadBytes(const std::string& bytes);
  // Reads the plain text of a jump file into the graph.
  void ReadText(const std::string& text);
  void Clear();

  // The edges from one map to the other in walking order. The depth-first
  // search keeps one visited list for the whole search; at each map an edge
  // straight to the goal map wins, in edge order. The tiles play no part.
  bool FindRoute(int fromMap, int x, int y, int toMap, int tx, int ty, RouteLegs& out) const;

  const std::vector<tagMapNode>& Nodes() const { return m_Nodes; }
  const tagMapNode* FindNode(int mapNo) const;
  // The map number of a map id of the map section, or -1 for an unknown id.
  int MapNoOfId(int id) const;

 private:
  void ReadLine(const char* line, int& section);
  void AddJump(int fromId, int x1, int y1, int toId, int x2, int y2);
  int NodeIndex(int mapNo) const;

  std::vector<tagMapNode> m_Nodes;
  std::vector<std::pair<int, int>> m_MapIds;  // map id, map number
  std::unordered_map<int, int> m_NodeOfMap;   // map number -> index in m_Nodes
  std::unordered_map<int, int> m_NoOfId;      // map id -> map number
  int m_nLastNode = -1, m_nLastEdge = -1;     // the edge of the previous jump line
};

extern CMapJumpInfo g_MapJumpInfo;
