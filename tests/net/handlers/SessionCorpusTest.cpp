// The session fuzz target's committed corpus reaches every message type the
// handler table registers (a message at least as long as its row asks) and
// every sub-type of the families that dispatch again on header param1. The
// reach of each family is printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "net/handlers/MsgTable.h"
#include "tools/server/SessionScript.h"

namespace session_corpus_test {

// Measures which registered messages the fuzz corpus really exercises. ReachOf splits each corpus
// file into session steps and uses RowOf to drop messages that have no handler row or are too
// short for it; what remains is gathered here as types and sub-types. The test then walks the
// handler table and the sub-type families and expects each entry in that collection. Misses do not
// stop the walk, so the printed counts still cover the remaining families.
struct SReach {
  std::set<uint16_t> types;
  std::map<uint16_t, std::set<uint16_t>> subTypes;  // by type
};

// Searches the families in order and returns the first row for the type, or null when no family
// registers it. The pointer leads into the handler table itself, so the caller must not free it.
const CGameControl::SMsgHandler* RowOf(uint16_t type) {
  for (int f = 0; f < kMsgFamilyCount; f++) {
    for (int i = 0; i < kMsgFamilies[f]->nCount; i++) {
      if (kMsgFamilies[f]->pRows[i].wType == type) return &kMsgFamilies[f]->pRows[i];
    }
  }
  return nullptr;
}

SReach ReachOf(const std::filesystem::path& corpus) {
  SReach reach;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    // Binary mode keeps the bytes as stored; text mode on Windows would translate line ends and
    // shift the steps.
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const gamescript::SSessionStep& step :
         gamescript::ReadSessionSteps(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
      const uint16_t type = gamescript::SessionMessageType(step.message);
      const CGameControl::SMsgHandler* row = RowOf(type);
      // A message of exactly the minimum length counts as reach.
      if (!row || static_cast<int>(step.message.size()) < row->nMinLength) continue;
      reach.types.insert(type);
      // Sub-types are noted for each type that gets this far, including those without a second
      // dispatch; the test looks up just the ones it needs.
      reach.subTypes[type].insert(gamescript::SessionMessageSubType(step.message));
    }
  }
  return reach;
}

TEST(SessionCorpus, ReachesEveryRegisteredTypeAndEverySubType) {
  const char* source = std::getenv("ORVEK_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "ORVEK_SOURCE_DIR names the source tree";
  const std::filesystem::path corpus = std::filesystem::path(source) / "fuzz/corpus/session";
  // Iterating a missing directory would throw, so the path is checked before ReachOf runs.
  ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
  const SReach reach = ReachOf(corpus);

  int registered = 0, reached = 0;
  for (int f = 0; f < kMsgFamilyCount; f++) {
    int familyReached = 0;
    for (int i = 0; i < kMsgFamilies[f]->nCount; i++) {
      const uint16_t type = kMsgFamilies[f]->pRows[i].wType;
      const bool hit = reach.types.count(type) != 0;
      EXPECT_TRUE(hit) << "type " << type << " (" << kMsgFamilies[f]->pRows[i].pszName << ") of family " << f;
      familyReached += hit;
    }
    std::printf("family %2d: %d of %d types\n", f, familyReached, kMsgFamilies[f]->nCount);
    registered += kMsgFamilies[f]->nCount;
    reached += familyReached;
  }
  std::printf("all families: %d of %d types\n", reached, registered);

  for (int f = 0; f < kSubTypeFamilyCount; f++) {
    const SSubTypeFamily& family = kSubTypeFamilies[f];
    const std::vector<WORD> rows = family.pfnSubTypes();
    const std::set<WORD> subTypes(rows.begin(), rows.end());  // a sub-type may have two rows
    // With no sub-types the loop below would pass without checking anything.
    ASSERT_FALSE(subTypes.empty()) << family.szName;
    // The family's type may not have been reached at all; then each of its sub-types is reported
    // as missed.
    const auto found = reach.subTypes.find(family.wType);
    int hits = 0;
    for (WORD sub : subTypes) {
      const bool hit = found != reach.subTypes.end() && found->second.count(sub) != 0;
      EXPECT_TRUE(hit) << family.szName << " sub-type " << sub;
      hits += hit;
    }
    std::printf("%s (%u): %d of %zu sub-types\n", family.szName, family.wType, hits, subTypes.size());
  }
}

}  // namespace session_corpus_test
