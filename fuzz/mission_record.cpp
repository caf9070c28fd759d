// The mission list message (274), hostile: the first byte chooses which lists
// are emptied at the end, the rest is a run of messages, each a u16 length and
// its bytes. Every message is read into a record as the quest list reads it
// and filed into a fresh mission manager by its kind. A record is read only
// from a message holding its header; its id is the header's first parameter;
// each of its fields is the body's field of that place (the body cut at its
// first zero, split at every 0x0C, an empty field kept as empty), its numbers
// the decimal reading of theirs; the lists hold exactly the records read, each
// in the list of its kind; and the emptying leaves only the lists it spares.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/support/FuzzSupport.h"
#include "model/help/MissionMgr.h"
#include "platform/bytes/ByteReader.h"

namespace mission_record {

constexpr size_t kHeaderSize = 12;
constexpr size_t kFields = 7;  // level, kind, param, abandonable, status, name, guide

// The body's fields by place, a field past the last separator empty.
std::vector<std::string> FieldsOf(const std::string& message) {
  std::string text = message.substr(kHeaderSize);
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> fields;
  size_t pos = 0;
  while (fields.size() < kFields) {
    const size_t end = pos < text.size() ? text.find('\x0C', pos) : std::string::npos;
    fields.push_back(pos < text.size() ? text.substr(pos, end == std::string::npos ? std::string::npos : end - pos) : "");
    pos = end == std::string::npos ? text.size() : end + 1;
  }
  return fields;
}

WORD Number(const std::string& field) { return static_cast<WORD>(strtol(field.c_str(), nullptr, 10)); }

void CheckRecord(const std::string& message, bool read, const CMissionData& record) {
  if (read != (message.size() >= kHeaderSize)) fuzz::Fail("a record read without its header, or refused with it");
  if (!read) {
    if (record.m_wId || record.m_wKind || !record.m_strName.empty()) fuzz::Fail("a refused message left a record behind");
    return;
  }
  const WORD id = static_cast<WORD>(static_cast<unsigned char>(message[6]) | static_cast<unsigned char>(message[7]) << 8);
  if (record.m_wId != id) fuzz::Fail("a record's id other than the header's first parameter");
  const std::vector<std::string> fields = FieldsOf(message);
  const WORD numbers[] = {record.m_wLevel, record.m_wKind, record.m_wParam, record.m_wAbandonable};
  for (size_t i = 0; i < std::size(numbers); i++) {
    if (numbers[i] != Number(fields[i])) fuzz::Fail("a number other than its field's");
  }
  if (record.m_strStatus != fields[4] || record.m_strName != fields[5] || record.m_strGuide != fields[6]) {
    fuzz::Fail("a text other than the field of its place");
  }
}

}  // namespace mission_record

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mission_record;
  if (size < 1 || size > 1 << 16) return 0;
  // 0-6 one list, 7 all of them, 8 none (a value the manager ignores).
  const int emptied = data[0] % (CMissionMgr::kAllLists + 2);
  CMissionMgr missions;
  size_t filed = 0;
  ByteReader r(data + 1, static_cast<int>(size - 1));
  while (r.Remaining() >= 2) {
    int length = r.U16();
    if (length > r.Remaining()) length = r.Remaining();
    // A copy of exactly the message's bytes, so that a read past them is seen.
    const std::string message(reinterpret_cast<const char*>(r.Span(length)), static_cast<size_t>(length));
    CMissionData record;
    const bool read = record.AnalyseAndInit(reinterpret_cast<const BYTE*>(message.data()), length);
    CheckRecord(message, read, record);
    if (!read) continue;
    missions.List(CMissionMgr::ListOfKind(record.m_wKind)).records.push_back(record);
    filed++;
  }
  size_t listed = 0;
  for (int list = 0; list < CMissionMgr::kListCount; list++) {
    for (const CMissionData& record : missions.List(list).records) {
      if (CMissionMgr::ListOfKind(record.m_wKind) != list) fuzz::Fail("a record in a list other than its kind's");
    }
    listed += missions.List(list).records.size();
  }
  if (listed != filed) fuzz::Fail("lists holding other than the records read");
  size_t held[CMissionMgr::kListCount];
  for (int list = 0; list < CMissionMgr::kListCount; list++) {
    CMissionMgr::SList& kept = missions.List(list);
    held[list] = kept.records.size();
    kept.complete = 1;
    kept.page = 1;
  }
  missions.ClearMission(emptied);
  for (int list = 0; list < CMissionMgr::kListCount; list++) {
    const CMissionMgr::SList& kept = missions.List(list);
    const bool spared = emptied == CMissionMgr::kAllLists + 1 || (emptied != CMissionMgr::kAllLists && emptied != list);
    if (spared && (kept.records.size() != held[list] || !kept.complete || kept.page != 1)) fuzz::Fail("a spared list emptied");
    if (!spared && (!kept.records.empty() || kept.complete || kept.page)) fuzz::Fail("an emptied list still holding records");
  }
  return 0;
}
