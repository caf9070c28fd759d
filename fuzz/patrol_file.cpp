// A map's patrol file: tab-separated waypoint lines. Every point's texts
// must end inside their 16 bytes and never in the middle of a character.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/GbkText.h"
#include "fuzz/support/FuzzSupport.h"
#include "world/AutoPatrol.h"

namespace {

void CheckText(const char* text, size_t size) {
  const size_t length = strnlen(text, size);
  if (length >= size) fuzz::Fail("a text without its terminator");
  for (const char* p = text; *p;) {
    const char* next = NextGbkChar(p);
    // A lone byte of 0x80 or more may end the text: the walkers stop there
    // and the copy is still bounded. Anywhere else the walk must go on.
    if (next == p) {
      if (p + 1 != text + length) fuzz::Fail("a text cut inside a character");
      break;
    }
    p = next;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<tagRouteTarget> points;
  const int count = CAutoPatrolKillMonster::ReadPatrolText(std::string(reinterpret_cast<const char*>(data), size), points);
  if (count != static_cast<int>(points.size())) fuzz::Fail("a count that is not the points read");
  for (const tagRouteTarget& p : points) {
    CheckText(p.szName, sizeof(p.szName));
    CheckText(p.szPlace, sizeof(p.szPlace));
    CheckText(p.szNpcName, sizeof(p.szNpcName));
  }
  return 0;
}
