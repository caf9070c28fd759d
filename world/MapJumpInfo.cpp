/*
 * Turns the jump file into a graph of maps and answers route questions by searching it depth
 * first. Load and LoadBytes complement the bytes back to plain text, ReadText splits that into
 * lines, and ReadLine carries the current section from one line to the next. Ids are resolved as
 * soon as a jump line is read, so map lines must come before the jump lines that use them; a jump
 * with an unknown id is dropped. A map gets a node only when a jump leaves it, and FindRoute
 * passes over a map without one unless it is the goal.
 */
#include "world/MapJumpInfo.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/TextFile.h"
#include "world/TextLines.h"

CMapJumpInfo g_MapJumpInfo;

namespace {

// Lines before the first header and in sections of other names are ignored.
enum EJumpSection { JUMP_SECTION_NONE, JUMP_SECTION_OTHER, JUMP_SECTION_JUMPS, JUMP_SECTION_MAPS };

struct SJumpSectionName {
  const char* header;
  int section;
};

const SJumpSectionName kJumpSections[] = {
    {"[JUMPPOINT]", JUMP_SECTION_JUMPS},
    {"[MAPLOAD]", JUMP_SECTION_MAPS},
};

// Both axes must be within the limit, so the area is a square, border included.
bool WithinTiles(int a, int b, int c, int d, int tiles) { return abs(a - c) <= tiles && abs(b - d) <= tiles; }

}  // namespace

void AddRouteLeg(int fromMap, int x1, int y1, int toMap, int x2, int y2, RouteLegs& legs, int flags) {
  tagRouteLeg leg;
  leg.nFromMap = fromMap;
  leg.nToMap = toMap;
  // A crossing adds bit 4 to the caller's flags (0x10 becomes 0x14); a leg within one map keeps
  // them unchanged.
  leg.nFlags = fromMap != toMap ? flags | tagRouteLeg::FLAG_EXACT : flags;
  leg.points.push_back({x1, y1, x2, y2});
  legs.push_back(std::move(leg));
}

void AppendJumpLeg(const tagRouteLeg& edge, RouteLegs& legs) {
  tagRouteLeg leg;
  leg.nFromMap = edge.nFromMap;
  leg.nToMap = edge.nToMap;
  leg.nFlags = edge.nFlags;
  if (!edge.points.empty()) leg.points.push_back(edge.points.front());
  legs.push_back(std::move(leg));
}

void CMapJumpInfo::Clear() {
  m_Nodes.clear();
  m_MapIds.clear();
  m_NodeOfMap.clear();
  m_NoOfId.clear();
  // These index the vectors just emptied; left set, the next AddJump would read an edge that is
  // gone.
  m_nLastNode = m_nLastEdge = -1;
}

bool CMapJumpInfo::Load(const char* path) {
  Clear();
  std::string bytes;
  if (!ReadDataFile(path, bytes)) return false;
  LoadBytes(bytes);
  return true;
}

void CMapJumpInfo::LoadBytes(const std::string& bytes) {
  Clear();
  std::string text(bytes);
  // Complementing is its own inverse: a stored 0xA4 becomes 0x5B, which is '['.
  for (char& c : text) c = static_cast<char>(~static_cast<unsigned char>(c));
  ReadText(text);
}

void CMapJumpInfo::ReadText(const std::string& text) {
  int section = JUMP_SECTION_NONE;
  ForEachBoundedLine<MAX_LINE>(text, [&](const char* line, size_t) { ReadLine(line, section); });
}

void CMapJumpInfo::ReadLine(const char* line, int& section) {
  if (line[0] == ';') return;
  if (line[0] == '[') {
    const char* close = strrchr(line, ']');
    // An unclosed header is skipped and the section before it goes on.
    if (!close) return;
    const size_t headerLength = static_cast<size_t>(close - line) + 1;
    section = JUMP_SECTION_OTHER;
    for (const SJumpSectionName& s : kJumpSections) {
      if (strlen(s.header) == headerLength && memcmp(s.header, line, headerLength) == 0) section = s.section;
    }
    return;
  }
  if (section == JUMP_SECTION_MAPS) {
    int id = 0, mapNo = 0, fourth = 0;
    char name[MAX_LINE + 1];
    // %255s reads up to white space, commas included, so a space must follow the name: "5 ,town,
    // 12 ,0" is accepted, while "5,town,12,0" yields two values and is skipped. The fourth number
    // must be present but is not kept.
    if (sscanf(line, "%d ,%255s %d ,%d", &id, name, &mapNo, &fourth) != 4) return;
    if (m_NoOfId.count(id)) return;
    m_NoOfId.emplace(id, mapNo);
    m_MapIds.emplace_back(id, mapNo);
  } else if (section == JUMP_SECTION_JUMPS) {
    int fromId = 0, x1 = 0, y1 = 0, toId = 0, x2 = 0, y2 = 0;
    if (sscanf(line, "%d %d,%d -> %d %d,%d", &fromId, &x1, &y1, &toId, &x2, &y2) != 6) return;
    AddJump(fromId, x1, y1, toId, x2, y2);
  }
}

int CMapJumpInfo::MapNoOfId(int id) const {
  const auto it = m_NoOfId.find(id);
  if (it == m_NoOfId.end()) return -1;
  // A negative map number counts by its absolute value (INT_MIN stays unknown).
  return it->second < 0 ? (it->second == INT_MIN ? -1 : -it->second) : it->second;
}

int CMapJumpInfo::NodeIndex(int mapNo) const {
  const auto it = m_NodeOfMap.find(mapNo);
  return it == m_NodeOfMap.end() ? -1 : it->second;
}

const tagMapNode* CMapJumpInfo::FindNode(int mapNo) const {
  const int index = NodeIndex(mapNo);
  return index < 0 ? nullptr : &m_Nodes[index];
}

void CMapJumpInfo::AddJump(int fromId, int x1, int y1, int toId, int x2, int y2) {
  const int fromMap = MapNoOfId(fromId);
  const int toMap = MapNoOfId(toId);
  if (fromMap < 0 || toMap < 0) return;
  int node = NodeIndex(fromMap);
  if (node < 0) {
    node = static_cast<int>(m_Nodes.size());
    m_Nodes.push_back(tagMapNode{fromMap, {}});
    m_NodeOfMap.emplace(fromMap, node);
  }
  // Only the edge of the last accepted jump can grow. The distance is taken from its first point,
  // so a group cannot creep along: with that point at (10, 10), a jump at (22, 10) joins it and
  // one at (23, 10) starts a new edge.
  if (m_nLastNode >= 0) {
    tagRouteLeg& last = m_Nodes[m_nLastNode].edges[m_nLastEdge];
    const tagJumpPoint& first = last.points.front();
    if (last.nFromMap == fromMap && last.nToMap == toMap && WithinTiles(first.x1, first.y1, x1, y1, GROUP_TILES)) {
      last.points.push_back({x1, y1, x2, y2});
      return;
    }
  }
  RouteLegs& edges = m_Nodes[node].edges;
  tagRouteLeg edge;
  edge.nFromMap = fromMap;
  edge.nToMap = toMap;
  edge.nFlags = tagRouteLeg::FLAG_EXACT;
  edge.points.push_back({x1, y1, x2, y2});
  edges.push_back(std::move(edge));
  m_nLastNode = node;
  m_nLastEdge = static_cast<int>(edges.size()) - 1;
}

bool CMapJumpInfo::FindRoute(int fromMap, int, int, int toMap, int, int, RouteLegs& out) const {
  const int start = NodeIndex(fromMap);
  if (start < 0) return false;
  // An explicit stack in place of recursion: a long chain of maps in a
  // damaged file cannot exhaust the thread's stack.
  struct SFrame {
    int node;
    size_t nextEdge;
  };
  std::vector<char> visited(m_Nodes.size(), 0);
  std::vector<SFrame> stack;
  // Marks the map visited and looks for an edge straight to the goal. When there is one the map is
  // not pushed, so on success the last map is missing from the stack.
  auto enter = [&](int node) -> const tagRouteLeg* {
    visited[node] = 1;
    for (const tagRouteLeg& edge : m_Nodes[node].edges) {
      if (edge.nToMap == toMap) return &edge;
    }
    stack.push_back({node, 0});
    return nullptr;
  };
  const tagRouteLeg* last = enter(start);
  while (!last && !stack.empty()) {
    SFrame& frame = stack.back();
    const RouteLegs& edges = m_Nodes[frame.node].edges;
    if (frame.nextEdge >= edges.size()) {
      stack.pop_back();
      continue;
    }
    // The cursor moves on before enter is called, because the push there can reallocate the stack
    // and invalidate frame.
    const int next = NodeIndex(edges[frame.nextEdge++].nToMap);
    if (next >= 0 && !visited[next]) last = enter(next);
  }
  if (!last) return false;
  // The stack holds, in walking order, each map's edge taken (the one before
  // its cursor), then the edge into the goal map.
  for (const SFrame& frame : stack) AppendJumpLeg(m_Nodes[frame.node].edges[frame.nextEdge - 1], out);
  // For a route 1 -> 2 -> 3 the stack gave the leg 1 -> 2 and this adds 2 -> 3. Legs are appended
  // to what out already holds.
  AppendJumpLeg(*last, out);
  return true;
}
