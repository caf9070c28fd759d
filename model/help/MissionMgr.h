// The player's missions as the server sends them a page at a time: one record
// per mission, kept in seven lists by kind (task, job, pet, marriage, guild,
// community, other). The quest list window fills and reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/TagClass.h"
#include "platform/win32/Types.h"

class CMissionData : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  CMissionData() = default;
  void Clear();
  // Fills the record from a mission message (a 12-byte header, then a text
  // of fields separated by 0x0C): the id from the header's first parameter,
  // then level, kind, param and abandonable as decimal numbers, then status,
  // name and guide. An empty field is stepped over like any other; a message
  // shorter than its header leaves the record cleared and answers false.
  bool AnalyseAndInit(const BYTE* message, int length);
  // The text from pos up to the next 0x0C or the end into out (emptied
  // first); pos moves past the field and its separator. True when out is
  // not empty.
  static bool GetSubString(const std::string& text, size_t& pos, std::string& out);
  void SetStatus(const char* status) { m_strStatus = status ? status : ""; }

  WORD m_wId = 0;
  WORD m_wLevel = 0;
  WORD m_wKind = 0;  // 1 task ... 7 other
  WORD m_wParam = 0;
  WORD m_wAbandonable = 0;
  std::string m_strStatus;
  std::string m_strName;
  std::string m_strGuide;
};

class CMissionMgr : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kListCount = 7;
  static constexpr int kAllLists = 7;

  struct SList {
    std::vector<CMissionData> records;
    BYTE complete = 0;  // the server reported the list's end
    int page = 0;       // the page of ten the quest list shows
  };

  // Empties list 0-6 (its end mark and page too); 7 empties all; other
  // values do nothing.
  void ClearMission(int index);
  SList& List(int index) { return m_Lists[index >= 0 && index < kListCount ? index : 0]; }
  // The list a record of that kind belongs to: kinds 1-7 to lists 0-6, any
  // other kind to list 0.
  static int ListOfKind(int kind) { return kind >= 1 && kind <= kListCount ? kind - 1 : 0; }
  // The list's name on the wire ("taskinfo" ... "otherinfo").
  static const char* ListName(int index);

  // The local player's lists emptied (the game data loaded or reset).
  static void ClearAll();

 private:
  SList m_Lists[kListCount];
};
