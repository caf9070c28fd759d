/*
 * Builds message bodies in two ways. The wedding, common and vote lists collect typed entries in
 * order and hand them to PropList, while the blessing and pet records are joined directly as
 * little-endian numbers and fixed-width names.
 */
#include "tools/packwriter/SocialListWriter.h"

namespace packwriter {

std::string WeddingListBody(const std::vector<WeddingCouple>& couples) {
  PropEntries entries;
  for (const WeddingCouple& c : couples) {
    // Written even when the time is empty, so each couple begins with a type-0 entry whichever of
    // the others are left out.
    entries.push_back({0, c.time});
    if (!c.groom.empty()) entries.push_back({1, c.groom});
    if (!c.bride.empty()) entries.push_back({2, c.bride});
    if (!c.extra.empty()) entries.push_back({3, c.extra});
  }
  return PropList(entries);
}

std::string CommonListBody(const CommonListFields& list) {
  PropEntries entries{{1000, list.title}};
  for (const std::string& column : list.columns) entries.push_back({1001, column});
  // The cells go out as one flat run; row breaks are not marked, so a row's length has to come
  // from the number of columns.
  for (const std::string& cell : list.cells) entries.push_back({1002, cell});
  if (!list.note.empty()) entries.push_back({1003, list.note});
  entries.push_back({0, std::string()});
  return PropList(entries);
}

std::string VoteListBody(const std::vector<VoteCandidate>& candidates) {
  PropEntries entries;
  for (const VoteCandidate& c : candidates) {
    entries.push_back({0, U32Bytes(c.id)});
    entries.push_back({1, c.name});
    entries.push_back({2, U32Bytes(c.votes)});
  }
  return PropList(entries);
}

namespace {

// Gives exactly 16 bytes, cut or zero-filled, because the fields after a name have no separator to
// find them by.
std::string NameBytes(const std::string& name) {
  std::string field = name.substr(0, 16);
  field.resize(16, '\0');
  return field;
}

std::string U16Le(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

}  // namespace

std::string BlessingsBody(const std::vector<BlessingFields>& blessings) {
  std::string body;
  for (const BlessingFields& b : blessings) {
    // The length travels in one byte, so the text is cut to 255 bytes, not characters, and the cut
    // can fall inside a multi-byte character.
    const std::string text = b.text.substr(0, 255);
    body += U32Bytes(b.id) + NameBytes(b.sender) + NameBytes(b.receiver) + static_cast<char>(text.size()) + text;
  }
  return body;
}

std::string PetRunRecords(const std::vector<PetRunFields>& entries, size_t size) {
  std::string out;
  for (const PetRunFields& e : entries) {
    std::string record = U32Bytes(e.id) + NameBytes(e.owner) + NameBytes(e.pet) + U16Le(e.votes) + U16Le(e.second) +
                         static_cast<char>(e.group) + std::string(3, '\0');
    // The parts add up to 4 + 16 + 16 + 2 + 2 + 1 + 3 = 44 bytes; a size of 40 drops the group and
    // its filler.
    record.resize(size, '\0');
    out += record;
  }
  return out;
}

}  // namespace packwriter
