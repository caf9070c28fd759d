// Writers of the automatic pick-up settings: "autopick.xml" (the item groups
// with their defaults, through the data-file writer) and a character's
// "item.<name>.cfg" (records of a 32-bit key length, the key, a 32-bit value).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/packwriter/DataFileWriter.h"

namespace packwriter {

struct AutoPickItem {
  std::string name;
  int pick = 1;
  int semiDrug = 0;   // above 0 a drug of the first kind, below 0 of the second
  int useSemiOn = 0;
};

struct AutoPickGroup {
  std::string name;
  std::vector<AutoPickItem> items;
};

// <AutoPick> with an <ItemType Name> per group and an <Item> per item.
XmlElement AutoPickDocument(const std::vector<AutoPickGroup>& groups);
// Potions of both kinds, equipment and materials, as a live file has them.
std::vector<AutoPickGroup> DemoAutoPickGroups();

struct ItemConfigRecord {
  std::string key;  // GBK bytes, written without a terminator
  int32_t value = 0;
};
Bytes ItemConfigFile(const std::vector<ItemConfigRecord>& records);

}  // namespace packwriter
