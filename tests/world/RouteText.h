// Route legs as text for the routing tests: "from>to@x1,y1/x2,y2 fFLAGS",
// the first jump point of each leg.
#pragma once

#include <string>
#include <vector>

#include "world/MapJumpInfo.h"

namespace test {

inline std::vector<std::string> LegsOf(const RouteLegs& legs) {
  std::vector<std::string> out;
  for (const tagRouteLeg& leg : legs) {
    const tagJumpPoint& p = leg.points.front();
    out.push_back(std::to_string(leg.nFromMap) + ">" + std::to_string(leg.nToMap) + "@" + std::to_string(p.x1) + "," +
                  std::to_string(p.y1) + "/" + std::to_string(p.x2) + "," + std::to_string(p.y2) + " f" +
                  std::to_string(leg.nFlags));
  }
  return out;
}

}  // namespace test
