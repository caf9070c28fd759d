// The map jump file "mail.mjp" (complemented text): map and jump sections.
// Every edge must leave its own node, hold at least one jump point, and
// every route the graph answers must be a chain from map to map.
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "world/MapJumpInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CMapJumpInfo graph;
  graph.LoadBytes(std::string(reinterpret_cast<const char*>(data), size));
  const auto& nodes = graph.Nodes();
  for (const tagMapNode& node : nodes) {
    for (const tagRouteLeg& edge : node.edges) {
      if (edge.nFromMap != node.nMapNo || edge.points.empty()) fuzz::Fail("an edge outside its node");
    }
  }
  for (size_t a = 0; a < nodes.size() && a < 16; ++a) {
    for (size_t b = 0; b < nodes.size() && b < 16; ++b) {
      RouteLegs legs;
      if (!graph.FindRoute(nodes[a].nMapNo, 0, 0, nodes[b].nMapNo, 0, 0, legs)) continue;
      int at = nodes[a].nMapNo;
      for (const tagRouteLeg& leg : legs) {
        if (leg.nFromMap != at || leg.points.size() != 1) fuzz::Fail("a route that is no chain");
        at = leg.nToMap;
      }
      if (at != nodes[b].nMapNo) fuzz::Fail("a route that ends elsewhere");
    }
  }
  return 0;
}
