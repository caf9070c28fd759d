// The description of a house (the one entered or asked about): a property
// list of numbered fields kept in one record, the popularity records and the
// house entrance the player last clicked.
#pragma once

#include <string>
#include <vector>

#include "data/Good.h"
#include "platform/win32/Types.h"

class CHomeDetailMgr {
 public:
  class CHomeProperty {
   public:
    enum {
      PROP_HOUSE_ID = 0,
      PROP_NAME = 1,
      PROP_OWNER = 2,
      PROP_MOOD = 3,
      PROP_PRIVACY = 5,
      PROP_GOOD_FIRST = 6,
      PROP_WISH_IDS = 29,
      PROP_WISH_COSTS = 34,
      PROP_WISH_USABLE = 35,
      PROP_PASSWORD = 36,
      PROP_TOPIC = 38,
      PROP_GRADE = 48,
      PROP_WISH_EXTRA = 54,
      PROP_LAST = 56,
    };
    enum { GOOD_SLOTS = 4, WISH_SLOTS = 3 };

    // Applies the records {u16 id, u16 length, bytes} in order; each copies
    // min(length, width) bytes into its field and posts its notification.
    // A house id other than the kept one clears the record first.
    void ParseData(const BYTE* bytes, int length);
    void Clear();
    // The solar energy that can still be drawn: the smaller of 15 and 21.
    DWORD GetSolarLeft() const { return m_wSolarB < m_dwSolarA ? m_wSolarB : m_dwSolarA; }

    DWORD m_dwHouseId = 0;
    std::string m_strName;
    std::string m_strOwner;
    std::string m_strMood;
    DWORD m_dwValue4 = 0;
    BYTE m_byPrivacy = 0;
    tagGood m_Goods[GOOD_SLOTS];
    DWORD m_dwValue10 = 0, m_dwValue11 = 0;
    BYTE m_byValue12 = 0;
    DWORD m_dwEnergy = 0;
    BYTE m_byLight = 0;
    DWORD m_dwSolarA = 0;
    BYTE m_byPowerOn = 0;
    WORD m_wValue17 = 0, m_wValue18 = 0;
    DWORD m_dwEnergyMax = 0, m_dwValue20 = 0;
    WORD m_wSolarB = 0;
    BYTE m_byWishForVisitors = 0, m_byWishLevel = 0;
    DWORD m_dwWishFee = 0, m_dwFeesReceived = 0;
    WORD m_wWishIds[WISH_SLOTS] = {};
    BYTE m_byWishCount = 0;
    DWORD m_dwFengShui = 0;
    BYTE m_byKeepOffline = 0;
    DWORD m_dwValue32 = 0;
    BYTE m_byKeeperLook = 0;
    DWORD m_dwWishCosts[WISH_SLOTS] = {};
    BYTE m_byWishUsable[WISH_SLOTS] = {};
    BYTE m_byPassword = 0;
    DWORD m_dwValue37 = 0;
    DWORD m_dwTopic = 0;  // the board topic of the house; 0: none posted
    DWORD m_dwValue39 = 0;
    DWORD m_dwPopToday = 0, m_dwPopTotal = 0, m_dwPopRank = 0, m_dwCandies = 0;
    BYTE m_byCandyPerVisitor = 0;
    DWORD m_dwValue45 = 0, m_dwCandiesToday = 0, m_dwPopPlace = 0;
    WORD m_wGrade = 0;
    BYTE m_bySpouse = 0;
    std::string m_strSpouse;
    BYTE m_byFemale = 0;
    DWORD m_dwWishEnergy = 0, m_dwFeeLimit = 0;
    DWORD m_dwWishExtra[WISH_SLOTS] = {};
    DWORD m_dwOil = 0, m_dwOilMax = 0;

   private:
    void Apply(WORD id, const BYTE* bytes, int length);
  };

  // Records {text, u16, u32}: type 0 starts one with its text, type 1 sets
  // the last one's u16, type 2 its u32.
  class CPopRandProperty {
   public:
    struct SRecord {
      std::string strText;
      WORD wValue = 0;
      DWORD dwValue = 0;
    };
    void ParseRecord(const BYTE* bytes, int length);
    void Clear() { m_Records.clear(); }
    bool IsEmpty() const { return m_Records.empty(); }
    const SRecord* GetAt(int i) const;
    std::vector<SRecord> m_Records;
  };

  static CHomeProperty& Property();
  static CPopRandProperty& PopRand();
  // The house entrance the player last clicked, read by the entry window.
  static DWORD& EntranceId();
  static void SetEntranceId(DWORD id) { EntranceId() = id; }
};

// The setter several small records share for the u32 they keep in their
// ninth 32-bit word: here the popularity record's value.
void SetNinthWord(CHomeDetailMgr::CPopRandProperty::SRecord& record, DWORD value);

// Item slot 0-3 of the record (the item pack numbered 33); null above 3.
tagGood* GetPackHeadItem(CHomeDetailMgr::CHomeProperty& property, int index);
// The entry privacy's text for 0, 1, 2; null otherwise.
const char* GetPrivacyName(int value);
