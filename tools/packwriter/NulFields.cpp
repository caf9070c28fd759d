/*
 * Flattens records into one list of text fields and joins it with NULs. Neither record nor field
 * counts are written, so a reader must know how many fields make a record.
 */
#include "tools/packwriter/NulFields.h"

namespace packwriter {

std::string NulFields(const std::vector<std::string>& fields) {
  std::string out;
  for (size_t i = 0; i < fields.size(); i++) {
    // The separator goes before every field but the first: "a", "", "b" gives a, NUL, NUL, b. An
    // empty list and a single empty field both give an empty text.
    if (i) out += '\0';
    out += fields[i];
  }
  return out;
}

std::string TransportMapFields(const std::vector<TransportMapEntry>& maps) {
  std::vector<std::string> fields;
  for (const TransportMapEntry& m : maps) {
    fields.push_back(std::to_string(m.mapId));
    fields.push_back(std::to_string(m.mapFile));
    fields.push_back(m.name);
  }
  return NulFields(fields);
}

std::string TransportTargetFields(const std::vector<TransportTargetEntry>& targets) {
  std::vector<std::string> fields;
  for (const TransportTargetEntry& t : targets) {
    fields.push_back(t.name);
    fields.push_back(t.owner);
    fields.push_back(std::to_string(t.x));
    fields.push_back(std::to_string(t.y));
  }
  return NulFields(fields);
}

std::string PointingDeviceFields(int deviceValue, int currentMap, const std::vector<std::string>& recent) {
  std::vector<std::string> fields{std::to_string(deviceValue), std::to_string(currentMap)};
  fields.insert(fields.end(), recent.begin(), recent.end());
  return NulFields(fields);
}

}  // namespace packwriter
