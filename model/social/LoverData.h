// The dating centre's data: the profile record of a player (CLoverData) and
// the record of a love tree (CLoveTreeData), both filled from tagged records
// through a table of {place, most bytes} per tag; the manager in the local
// player that keeps the profiles, the own name and the three bonded partners,
// the trees by id and the search results; and the search condition.
//
// A record is kept as its byte image, little-endian, and its scalars are read
// through the byte reader, so the tagged values are copied without casts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/win32/Types.h"

class CLoverDataMgr;

// Where a tag's value goes in a record image, the most bytes it takes (0: the
// tag has no field) and whether it is a text.
struct SFieldPlace {
  WORD wPlace = 0;
  WORD wMax = 0;
  bool bText = false;
};

// A record image filled by tag. Tags at or beyond the table's size, and tags
// without a field, fill nothing.
template <int Size, int Tags>
class CTaggedRecord {
 public:
  static constexpr int kSize = Size;
  static constexpr int kTagCount = Tags;
  // Zeroes the field over its max and copies at most max bytes, a text cut
  // before a character that would not fit whole; the bytes copied (0 for a
  // tag without a field).
  int Fill(const SFieldPlace (&table)[Tags], int tag, const BYTE* value, int length);
  DWORD U32At(int place) const;
  WORD U16At(int place) const;
  // A text field: up to its terminator inside its space.
  const char* TextAt(int place) const { return reinterpret_cast<const char*>(m_Bytes + place); }
  BYTE m_Bytes[Size] = {};
};

// One love tree as the server describes it (server message 1097).
class CLoveTreeData : public CTaggedRecord<788, 23> {
 public:
  enum ETag {
    TAG_ID = 0, TAG_TEXT1 = 1, TAG_VALUE2 = 2, TAG_STAGE = 3, TAG_CREATED = 4, TAG_WATER = 5, TAG_WATER_NEED = 6,
    TAG_BAR3 = 7, TAG_BAR3_MAX = 8, TAG_BAR2 = 9, TAG_BAR2_MAX = 10, TAG_CONDITION = 11, TAG_VALUE12 = 12,
    TAG_OWNER1 = 13, TAG_OWNER2 = 14, TAG_CONSIGN_END = 15, TAG_VALUE16 = 16, TAG_OVER_WATER = 17, TAG_COUNT18 = 18,
    TAG_CONSIGNED = 19, TAG_STATUS = 20, TAG_REPLY = 21, TAG_DISASTER = 22,
  };
  static const SFieldPlace (&InitLoveTreeFieldTable())[kTagCount];
  static const char* const kWeatherTexts[9];
  static const char* const kConditionTexts[9];
  static const char* const kStageTexts[7];

  // Every field zero but the creation time, which is now.
  CLoveTreeData();
  // Reads one tree section at the cursor (a tag-0 record and the records up
  // to the next tag-0 record), advancing the cursor and lowering remaining.
  // The first time a withered tree or one in a disaster is read, a notice
  // goes to the chat. False at once for no cursor or no bytes.
  bool InitialData(const BYTE*& cursor, int& remaining);

  DWORD GetValue(ETag tag) const;
  const char* GetText(ETag tag) const;
  void ClearText(ETag tag);

  bool m_bNotified = false;
};

// One player's dating-centre profile.
class CLoverData : public CTaggedRecord<976, 307> {
 public:
  enum ETag {
    TAG_NAME = 0, TAG_LEVEL = 1, TAG_BOND_LIST = 5, TAG_SEQUENCE = 7, TAG_GENDER = 8, TAG_CLASS = 9, TAG_ONLINE = 10,
    TAG_JOB = 11, TAG_NOBLE = 12, TAG_FORESTRY = 60, TAG_WEATHER = 61, TAG_WATER_STOCK = 62,
    TAG_FERTILISER_STOCK = 63, TAG_INSECTICIDE_STOCK = 64, TAG_PROVINCE = 100, TAG_BIRTHDAY = 203,
    TAG_PROFILE_FIRST = 100, TAG_PROFILE_LAST = 210, TAG_TITLE = 300, TAG_BOND_KIND = 305, TAG_TREE_ID = 306,
  };
  static const SFieldPlace (&InitLoverFieldTable())[kTagCount];

  void ClearFields();
  // True when no profile field (tags 100 to 299) holds anything, the
  // birthday excepted: the player has registered no profile.
  bool IsEmptyFields() const;
  // Stores a value by tag (a negative length: the text's own); -1 for tag 5
  // and tags above 306, else the bytes stored.
  int SetField(int tag, const void* value, int length);
  // Reads one player section; a change of bond kind is announced and a change
  // of tree drops the old tree, through the manager when there is one.
  bool InitialData(const BYTE*& cursor, int& remaining, CLoverDataMgr* owner = nullptr);
  // Sends the profile (tags 100 to 210) and the proposal of a bond.
  void PacketAndSendData() const;
  void SendBeYourLover() const;
  // The profile request body: {tag, text length, text} per profile field,
  // within a 1,024-byte request area.
  std::string ProfileBody() const;

  DWORD GetValue(int tag) const;
  float GetFloat(int tag) const;
  const char* GetText(int tag) const;
  const char* GetName() const { return GetText(TAG_NAME); }

  // The constellation of an eight-digit birthday ("" when unusable) and its
  // number 1 to 12 (0 when unusable); the zodiac animal of its year.
  static const char* GetConstellation(const char* birthday);
  static int ConstellationNumber(const char* birthday);
  static const char* GetZodiac(const char* birthday);
  // The same animal, under the name the profile pages call it by.
  static const char* GetZodiacText(const char* birthday) { return GetZodiac(birthday); }
};

// The search of the dating centre and of the player search.
class SearchCondition {
 public:
  // Every field back to its default, the request key and the online choice
  // kept.
  void Reset();
  // The mask of constellation n (1 to 12); any other n asks for all twelve.
  void SetConstellation(int n);
  // A range of two choices: an age range ("不限" or 0 low is 0, high is 99),
  // and ranges A and B (either end "请选择" or 0: 100 at both ends).
  static WORD AgeRange(const char* low, const char* high);
  static WORD ChoiceRange(const char* from, const char* to);
  // Keeps the start and sends the thirteen records with the sub-operation.
  void PacketAndSendSearch(int operation, DWORD start);
  std::string SearchBody() const;

  DWORD m_dwStart = 0;
  BYTE m_byField1 = 0;
  BYTE m_byGender = 3;
  BYTE m_byOnline = 3;
  WORD m_wAgeRange = 0;
  WORD m_wConstellations = 0xFFFF;
  std::string m_strProvince;
  WORD m_wRange7 = 0x6301;
  WORD m_wRange8 = 0x6301;
  std::string m_strName;
  BYTE m_byJob = 0;
  BYTE m_byNoble = 0;
  WORD m_wLevelRange = 0;
};

class CLoverDataMgr {
 public:
  enum { kSlots = 4, kLists = 4, kRowsPerPage = 6 };
  enum EBondChange { BOND_KEPT = 0, BOND_ADDED = 1, BOND_REMOVED = 2 };
  struct SResultList {
    std::vector<CLoverData> results;
    WORD wRowsPerPage = kRowsPerPage;
    WORD wPage = 0;
    WORD wPageCount = 0;
  };

  void Clear(int kind = 0);
  // The lover-data block (1096 part 0): player sections and the bond list.
  bool InitialData(const BYTE* body, int length);
  // Search results (1096 part 1) appended to a list; fewer than six tell the
  // search pages that the results end (3084).
  bool AddSearchData(int list, const BYTE* body, int length);
  SResultList* ClearSearchData(int list);
  // The record of a row (0 to its page size - 1) on the list's current page,
  // or null.
  const CLoverData* GetSearchResult(int list, int row) const;
  // The tree data (1097): tree sections by id.
  bool InitialTreeData(const BYTE* body, int length);

  CLoverData* FindByName(const char* name);
  const CLoverData* FindByName(const char* name) const;
  CLoverData* GetOwnData() { return FindByName(m_Names[0].c_str()); }
  // The tree of a slot's partner, or null.
  CLoveTreeData* GetTree(int slot);
  void RemoveTree(DWORD id);
  void OnAddLover(const char* name);
  void OnDeleteLover(const char* name);
  // Whether the name is one of the bonded partners (slots 1 to 3).
  bool IsPartner(const char* name) const;
  const std::string& GetName(int slot) const { return m_Names[slot & 3]; }

  std::map<std::string, CLoverData> m_Records;
  std::string m_Names[kSlots];
  std::map<DWORD, CLoveTreeData> m_Trees;
  SResultList m_Lists[kLists];
  BYTE m_byReceived[kLists] = {};
};
