/*
 * Tries each pairing of xs and ys and keeps the cheapest accepted place; bestCost is -1 until one
 * is found.
 */
#include "gui/NearestPlace.h"

#include <cstdlib>

POINT NearestPlace(POINT from, const std::vector<int>& xs, const std::vector<int>& ys,
                   const std::function<bool(int x, int y)>& fits) {
  POINT best = from;
  long bestCost = -1;
  for (int x : xs) {
    for (int y : ys) {
      const long cost = std::labs(x - from.x) + std::labs(y - from.y);
      // The cost is tested first, so fits is asked only about places nearer than the best so far.
      if ((bestCost < 0 || cost < bestCost) && fits(x, y)) {
        bestCost = cost;
        best = POINT{x, y};
      }
    }
  }
  return best;
}
