// The texture cache's memory budget from the machine's physical memory and the
// "MemoryCost" setting.
#include <cstring>

#include "engine/app/App.h"

namespace {

constexpr int kMaxBudgetMb = 128;

struct CostRule {
  const char* text;
  float factor;
  int mode;
};

const CostRule kCostRules[] = {
    {"normal", 0.88f, 2}, {"auto", 0.88f, 1}, {"large", 1.0f, 2}, {"small", 0.75f, 2}, {"debug", 0.88f, 3},
};

// The base budget in MB for M MB of memory; products truncate toward zero.
int BaseBudgetMb(unsigned m) {
  if (m > 280) return 165;
  float factor = m > 138 ? 0.55f : m > 100 ? 0.6f : m > 90 ? 0.55f : 0.5f;
  return static_cast<int>(static_cast<float>(m) * factor);
}

}  // namespace

int TextureBudgetFor(unsigned memoryMb, const char* cost, int* mode) {
  int base = BaseBudgetMb(memoryMb);
  float factor = 0.88f;
  int chosen = 0;
  for (const CostRule& rule : kCostRules) {
    if (cost && std::strcmp(cost, rule.text) == 0) {
      factor = rule.factor;
      chosen = rule.mode;
      break;
    }
  }
  int budget = static_cast<int>(static_cast<float>(base) * factor);
  if (budget > kMaxBudgetMb) budget = kMaxBudgetMb;
  if (mode) *mode = chosen;
  return budget * 1048576;
}
