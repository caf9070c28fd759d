// Social data fed by the server beside the name lists: the Christmas
// blessings and the pet-race vote records.
#pragma once

#include "engine/game/KeptBytes.h"
#include "platform/win32/Types.h"

// The blessings: the data of a page, its value, its page number and id. Its
// flag is set by the first data; pages after the first count only then.
class CXmasBlessMgr {
 public:
  static void AssignData(const BYTE* body, int length, WORD value, WORD page, int32_t id) {
    s_Data.Keep(body, length);
    s_wValue = value;
    s_wPage = page;
    s_nId = id;
    s_bFlag = 1;
  }
  static inline SKeptBytes s_Data;
  static inline WORD s_wValue = 0;
  static inline WORD s_wPage = 0;
  static inline int32_t s_nId = 0;
  static inline BYTE s_bFlag = 0;
};

// The pet-race vote records: the list with its count value, and updates of
// one record; kept as sent until the records are read.
class CPetRunMgr {
 public:
  static void AssignRecords(const BYTE* records, int count, int length) {
    s_nCount = count;
    s_Records.Keep(records, length);
  }
  static void UpdateRecord(const BYTE* record, int length) { s_Update.Keep(record, length); }
  static inline int s_nCount = 0;
  static inline SKeptBytes s_Records;
  static inline SKeptBytes s_Update;
};
