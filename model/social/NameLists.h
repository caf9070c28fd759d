// The social lists the local player and the game-wide object hold: friend
// groups, name cards, name histories and the dating-centre data.
#pragma once

#include "gui/TagClass.h"
#include <cstdint>
#include <deque>
#include <list>
#include <string>
#include <vector>

#include "platform/win32/Types.h"
#include "model/social/LoverData.h"
#include "model/social/NameGroup.h"

class CNameCard : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  static const int kFieldCount = 16;
  // Blanks the 16 text fields.
  void ClearInfo();
  // False for an index outside 0 to 15.
  bool AssignInfo(int index, const char* text);
  const char* GetInfoText(int index) const;

 private:
  std::string m_strInfo[kFieldCount];
};

// A bounded list of player names, oldest first: the recent private-chat
// partners or the black list. An entry keeps the partner's messenger number
// (0 for a name that did not come through the messenger) and a flag word whose
// bit 0 marks a lover's name, which trimming never drops.
class CNameHistory {
 public:
  enum { kCapacity = 50 };
  static constexpr DWORD kLoverFlag = 1;
  explicit CNameHistory(int capacity = kCapacity) : m_nCapacity(capacity) {}
  // Appends a name at the newest end; a name already held moves there and
  // keeps its number and flags. Beyond the capacity the oldest name that is
  // not a lover's goes. False for a missing name or one of blanks only
  // (ASCII white space and the full-width blank 0xA1 0x20).
  bool PushName(const char* name, uint64_t id = 0, DWORD flags = 0);
  // Sets flag bits on the entry of exactly that name; false when none is.
  bool MarkName(const char* name, DWORD flags);
  // Erases the first entry of exactly that name; false when none is.
  bool RemoveName(const char* name);
  // The index of an entry of exactly that name, or -1.
  int FindName(const char* name) const;
  // The partner of the last private line sent, with the messenger's number.
  void SetLastTarget(const char* name, int key0, int key1);
  const std::string& GetLastTarget() const { return m_strLastTarget; }
  const int* GetLastTargetKey() const { return m_LastTargetKey; }
  void Clear() { m_Names.clear(); }
  int Count() const { return static_cast<int>(m_Names.size()); }
  int Capacity() const { return m_nCapacity; }
  const char* GetName(int index) const {
    return index >= 0 && index < Count() ? m_Names[index].strName.c_str() : nullptr;
  }
  // The messenger id and the flags of an entry (0 outside the list).
  uint64_t GetNameId(int index) const { return index >= 0 && index < Count() ? m_Names[index].qwId : 0; }
  DWORD GetNameFlags(int index) const { return index >= 0 && index < Count() ? m_Names[index].dwFlags : 0; }

 private:
  struct SEntry {
    std::string strName;
    uint64_t qwId = 0;
    DWORD dwFlags = 0;
  };
  int m_nCapacity;
  std::deque<SEntry> m_Names;
  std::string m_strLastTarget;
  int m_LastTargetKey[2] = {0, 0};
};

// The player search: its condition, its results (profiles in reply order)
// and the merit ranking of ten players.
class CPLayerSearchMgr {
 public:
  enum { kRankEntries = 10, kRankEntrySize = 20, kRankBytes = kRankEntries * kRankEntrySize };
  struct SRankEntry {
    std::string strName;  // at most 15 bytes: the 16th always ends it
    BYTE byJob = 0;
    WORD wMerit = 0;
  };
  static CPLayerSearchMgr& Instance();
  void ClearSearchData() { m_Results.clear(); }
  // Results by the profile's tag table while whole records fit: a tag-0
  // record starts a result, every record fills its field of the last one.
  void ParseSearchResult(const BYTE* body, int length);
  int GetCount() const { return static_cast<int>(m_Results.size()); }
  const CLoverData* GetResult(int i) const { return i >= 0 && i < GetCount() ? &m_Results[static_cast<size_t>(i)] : nullptr; }
  // The first 200 bytes at most over the ranking; the rest keeps its bytes.
  void SetBuOuRankData(const BYTE* bytes, int length);
  // Entry i, or false for i outside 0 to 9.
  bool GetBuOuRankEntry(int i, SRankEntry& entry) const;

  SearchCondition m_Condition;
  std::vector<CLoverData> m_Results;
  BYTE m_Ranking[kRankBytes] = {};
};
