// Social data fed by the server beside the name lists: the festival
// blessings, ten to a page, and the pet-race vote entries with their groups.
#pragma once

#include "gui/TagClass.h"
#include <string>
#include <vector>

#include "platform/win32/Types.h"

// One blessing: bit 0 of the flags always set, bit 1 when it is addressed to
// the local player; an empty receiver reads "[所有人]".
struct SXmasBlessRecord {
  DWORD dwId = 0;
  DWORD dwFlags = 0;
  std::string strSender, strReceiver, strText;
};

// The blessings received so far, in arrival order, with the page shown.
class CXmasBlessMgr : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  enum { kRowsPerPage = 10, kNameSize = 16 };
  static constexpr DWORD kForMe = 2;
  // Appends at most ten records of a page read within the body and shows
  // that page.
  static void AssignData(const BYTE* body, int length, WORD pages, WORD page);
  static void Clear();
  static const SXmasBlessRecord* GetRecord(int i);
  // Back one page (only above page 1).
  static void PageUp();
  // On one page: false when the next page has to be asked for first (the
  // request goes out with the last record's id).
  static bool PageDown();
  static int GetCount() { return static_cast<int>(s_Records.size()); }

  static inline std::vector<SXmasBlessRecord> s_Records;
  static inline int s_nRows = 0;
  static inline int s_nSelected = -1;
  static inline int s_nPages = 0;
  static inline int s_nPage = 0;
  static inline int s_nFirst = 0;
  static inline BYTE s_bFlag = 0;  // the first page has come
};

// One pet-race entry: the first 44 bytes of its record.
class CPetRunRecord : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  enum { kSize = 44, kNameSize = 16 };
  // Reads the entry from a record of `size` bytes (a shorter one leaves the
  // rest zero); the bytes after the record.
  const BYTE* AssignData(const BYTE* bytes, int size);
  DWORD GetId() const;
  const char* GetOwner() const { return reinterpret_cast<const char*>(m_Bytes + 4); }
  const char* GetPet() const { return reinterpret_cast<const char*>(m_Bytes + 20); }
  WORD GetVotes() const;
  WORD GetSecond() const;
  int GetGroup() const { return m_Bytes[40] % 4; }
  bool IsOwn() const { return (m_dwFlags & 1) != 0; }

  BYTE m_Bytes[kSize] = {};
  DWORD m_dwFlags = 0;
};

class CPetRunMgr : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  enum { kAll = 4, kGroups = 4 };
  // Every record of `size` bytes that is whole in the data becomes an entry;
  // a size of 0 is refused.
  static void AssignRecords(const BYTE* records, int size, int length);
  // Re-reads every entry of the record's id from it.
  static void UpdateRecord(const BYTE* record, int length);
  static void Clear();
  static int GetCount(int list);
  static const CPetRunRecord* GetRecord(int list, int i);

  static inline std::vector<CPetRunRecord> s_Entries;
  static inline std::vector<int> s_Groups[kGroups];
};
