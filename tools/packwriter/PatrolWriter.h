// Writer of a map's patrol file "Patrol/<map number>.txt": one waypoint a
// line, tab-separated: name, flags, map number, x, y, link number, place
// text, NPC name (texts without spaces).
#pragma once

#include <string>
#include <vector>

namespace packwriter {

struct PatrolPoint {
  std::string name;
  int flags = 16;
  int mapNo = 0;
  int x = 0, y = 0;
  int link = 0;
  std::string place = "-";
  std::string npc = "-";
};

// A comment line, then the points.
std::string PatrolText(const std::vector<PatrolPoint>& points);

}  // namespace packwriter
