// Lists the server sends for social windows as property lists: the wedding
// register, the common list (a table whose title, columns, cells and note all
// come from the server) and the sincere vote; and the gift exchange's texts.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/Good.h"
#include "platform/win32/Types.h"

// The festival gift exchange: the texts of the sending and the receiving
// window (numbered by the record type that brings them), the gift item and
// the token the replies return.
class CGiftMgr {
 public:
  enum { kTexts = 15 };
  static CGiftMgr& Instance();
  // The texts emptied, the item gone, the token 0.
  void Clear();
  // Types 1-5, 8-12 and 14 the texts, 13 the item (only a whole 156-byte
  // record fills it), 16 the token (its first one or two bytes).
  void ParseData(const BYTE* body, int length);
  const std::string& GetText(int type) const;

  std::string m_strTexts[kTexts];  // by record type; 6, 7 and 13 unused
  std::unique_ptr<tagGood> m_pItem;
  WORD m_wToken = 0;
};

// The engaged couples: a type-0 record starts a couple with its engagement
// time, types 1 to 3 append to the groom, the bride and the fourth field of
// the last couple.
class CWeddingListMgr {
 public:
  struct SRecord {
    std::string strTime, strGroom, strBride, strExtra;
  };
  static CWeddingListMgr& Instance();
  void Clear() { m_Records.clear(); }
  void ParseData(const BYTE* body, int length);
  int GetCount() const { return static_cast<int>(m_Records.size()); }

  std::vector<SRecord> m_Records;
};

// A table of the server's making. Each message replaces the title, the
// columns and the rows; the note stays until a new one arrives.
class CCommonListMgr {
 public:
  static CCommonListMgr& Instance();
  void Clear();
  void ParseData(const BYTE* body, int length);
  int GetCount() const { return static_cast<int>(m_Rows.size()); }

  std::string m_strTitle;
  std::vector<std::string> m_ColumnTitles;
  std::vector<int> m_ColumnWidths;  // in characters: the bytes of the column's title
  std::vector<std::vector<std::string>> m_Rows;
  std::string m_strNote;
};

// The sincere vote: candidates by id in the order they first came, with their
// counts, their bars relative to the leading count and the leaders marked.
class CVoteMgr {
 public:
  struct SItem {
    DWORD dwVotes = 0;
    float fRate = 0.0f;
    std::string strName;
    bool bLeader = false;
  };
  static CVoteMgr& Instance();
  void Clear();
  void ParseData(const BYTE* body, int length);
  void SetText(const BYTE* text, int length) {
    m_strText.assign(reinterpret_cast<const char*>(text), text && length > 0 ? length : 0);
  }
  // Rates relative to the highest count; every item holding it is a leader.
  // Without a single vote the rates stay as they were.
  void UpateRates();
  // The candidate at position k of the order, or null.
  const SItem* GetItem(int k) const;
  int GetCount() const { return static_cast<int>(m_Order.size()); }

  std::map<DWORD, SItem> m_Items;
  std::vector<DWORD> m_Order;
  std::string m_strText;
};
