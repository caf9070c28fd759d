/*
 * Turns waypoints into tab-separated text with CRLF line ends, a ';' line first and then one row
 * per point in the order given.
 */
#include "tools/packwriter/PatrolWriter.h"

#include <cstdio>

namespace packwriter {

std::string PatrolText(const std::vector<PatrolPoint>& points) {
  std::string text = ";patrol points\r\n";
  for (const PatrolPoint& p : points) {
    char line[512];
    snprintf(line, sizeof(line), "%s\t%d\t%d\t%d\t%d\t%d\t%s\t%s\r\n", p.name.c_str(), p.flags, p.mapNo, p.x, p.y, p.link,
             p.place.c_str(), p.npc.c_str());
    text += line;
  }
  return text;
}

}  // namespace packwriter
