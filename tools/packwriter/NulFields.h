// Texts of the server's NUL-separated field lists (the transport devices'
// maps, hits and recent points): GBK fields joined by single NUL bytes,
// numbers as decimal text, no terminator after the last field. Shared by the
// tests, the fuzz seeds and the demo server.
#pragma once

#include <string>
#include <vector>

namespace packwriter {

// The fields joined by single NUL bytes; an empty field stays (two NULs).
std::string NulFields(const std::vector<std::string>& fields);

// One map of a transport's map list {map id, map file, name}.
struct TransportMapEntry {
  int mapId = 0;
  int mapFile = 0;
  std::string name;
};
// One search hit {name, owner (empty for a player), x, y}.
struct TransportTargetEntry {
  std::string name;
  std::string owner;
  int x = 0, y = 0;
};

std::string TransportMapFields(const std::vector<TransportMapEntry>& maps);
std::string TransportTargetFields(const std::vector<TransportTargetEntry>& targets);
// The pointing device's answer: device value, current map id, recent points.
std::string PointingDeviceFields(int deviceValue, int currentMap, const std::vector<std::string>& recent);

}  // namespace packwriter
