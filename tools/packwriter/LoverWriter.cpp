/*
 * Builds the dating centre's message bodies as byte strings. The section writers put an
 * identifying tag-0 record in front of the other fields and let PropList encode the list; the demo
 * structs are first turned into such fields. The record rows and the mark request are plain text
 * parted by control bytes instead.
 */
#include "tools/packwriter/LoverWriter.h"

namespace packwriter {

// Low byte first: 0x0102 gives 02 01.
std::string U16Bytes(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

std::string LoverSection(const std::string& name, const PropEntries& fields) {
  PropEntries entries{{0, name}};
  entries.insert(entries.end(), fields.begin(), fields.end());
  return PropList(entries);
}

std::string BondList(const std::vector<std::string>& names) {
  std::string value;
  // The last name gets its NUL too: "Ann" and "Bo" make 7 bytes. No names leave an empty value
  // under tag 5.
  for (const std::string& name : names) value += name + std::string(1, '\0');
  return PropList({{5, value}});
}

std::string TreeSection(uint32_t id, const PropEntries& fields) {
  PropEntries entries{{0, U32Bytes(id)}};
  entries.insert(entries.end(), fields.begin(), fields.end());
  return PropList(entries);
}

std::string TreeSectionOf(const TreeFields& t) {
  PropEntries fields{{3, U32Bytes(t.stage)},      {5, U16Bytes(t.water)},     {6, U16Bytes(t.need)},
                     {7, U16Bytes(t.bar3)},       {8, U16Bytes(t.bar3Max)},   {9, U16Bytes(t.bar2)},
                     {10, U16Bytes(t.bar2Max)},   {11, U32Bytes(t.condition)}, {13, t.owner1},
                     {14, t.owner2},              {17, U16Bytes(t.overWatering)}};
  // Empty texts leave out their record altogether rather than writing one of length 0.
  if (!t.status.empty()) fields.push_back({20, t.status});
  if (!t.reply.empty()) fields.push_back({21, t.reply});
  return TreeSection(t.id, fields);
}

std::string ProfileSection(const ProfileFields& p) {
  PropEntries fields{{1, std::string(1, static_cast<char>(p.level))},
                     {8, std::string(1, static_cast<char>(p.sex))},
                     {9, std::string(1, static_cast<char>(p.job))},
                     {10, std::string(1, static_cast<char>(p.online))}};
  // Pointers spare a copy of each text; they stay valid because p outlives the loop.
  const std::pair<uint16_t, const std::string*> texts[] = {{100, &p.region},     {103, &p.intro},       {104, &p.ideal},
                                                            {105, &p.contactDay}, {106, &p.contactTime}, {202, &p.contact1},
                                                            {203, &p.birthday}};
  for (const auto& [tag, text] : texts) {
    if (!text->empty()) fields.push_back({tag, *text});
  }
  return LoverSection(p.name, fields);
}

std::string SearchResultsBody(const std::vector<ProfileFields>& players) {
  std::string body;
  // Sections follow each other without count or separator, so only the tag-0 name record shows
  // where a player starts.
  for (const ProfileFields& p : players) body += ProfileSection(p);
  return body;
}

std::string RecordRows(const std::vector<std::vector<std::string>>& rows) {
  std::string body;
  for (const std::vector<std::string>& row : rows) {
    // The separator goes before each cell but the first: rows {a, b} and {c} give a 0C b 0D c 0D.
    // A row without cells is just 0D.
    for (size_t i = 0; i < row.size(); i++) body += (i ? "\x0c" : "") + row[i];
    body += '\x0d';
  }
  return body;
}

std::string MarkRequestBody(const std::string& header, const std::string& question, const std::vector<std::string>& choices) {
  // The NULs are added as characters; a "\0" string literal would count as empty and add nothing.
  std::string body = header + '\0' + question + '\0';
  for (const std::string& choice : choices) body += choice + '\0';
  return body;
}

}  // namespace packwriter
