/*
 * Builds an XML tree of item groups, and the flat byte records of a settings file.
 * DemoAutoPickGroups returns sample groups in the form AutoPickDocument takes; the functions share
 * no state.
 */
#include "tools/packwriter/AutoPickWriter.h"

#include "tools/packwriter/Append.h"

namespace packwriter {

XmlElement AutoPickDocument(const std::vector<AutoPickGroup>& groups) {
  XmlElement root("AutoPick");
  for (const AutoPickGroup& group : groups) {
    // The reference points into root's children, so a group's items go in before the next group is
    // added.
    XmlElement& type = root.Add(XmlElement("ItemType"));
    type.Attr("Name", group.name);
    for (const AutoPickItem& item : group.items) {
      type.Add(XmlElement("Item"))
          .Attr("Name", item.name)
          .Attr("Pick", item.pick)
          .Attr("SemiDrug", item.semiDrug)
          .Attr("UseSemiOn", item.useSemiOn);
    }
  }
  return root;
}

std::vector<AutoPickGroup> DemoAutoPickGroups() {
  std::vector<AutoPickGroup> groups;
  AutoPickGroup health{"体力药", {}};
  AutoPickGroup magic{"魔力药", {}};
  // The sign carries the kind: strength 50 gives semiDrug 50 in the first group and -50 in the
  // second.
  for (int strength : {50, 100, 200, 400, 800, 1500}) {
    health.items.push_back({"金创药" + std::to_string(strength), 1, strength, 1});
    magic.items.push_back({"魔法药" + std::to_string(strength), 1, -strength, 1});
  }
  groups.push_back(health);
  groups.push_back(magic);
  AutoPickGroup equipment{"装备", {}};
  // Every third piece has pick 0: n = 3 gives 0, n = 4 gives 1.
  for (int n = 1; n <= 30; n++) equipment.items.push_back({"装备" + std::to_string(n), n % 3 != 0, 0, 0});
  groups.push_back(equipment);
  AutoPickGroup materials{"材料", {}};
  for (int n = 1; n <= 20; n++) materials.items.push_back({"材料" + std::to_string(n), 1, 0, 0});
  groups.push_back(materials);
  return groups;
}

Bytes ItemConfigFile(const std::vector<ItemConfigRecord>& records) {
  Bytes out;
  for (const ItemConfigRecord& r : records) {
    // The length goes first because no terminator marks the key's end.
    AppendU32(out, static_cast<uint32_t>(r.key.size()));
    out.insert(out.end(), r.key.begin(), r.key.end());
    AppendU32(out, static_cast<uint32_t>(r.value));
  }
  return out;
}

}  // namespace packwriter
