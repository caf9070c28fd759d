// Per-login data of shops, market and mall: the shop data and the mall basket
// of the game-wide object, the premium-currency exchange and the market of the
// local player, and the hot-item lists.
#pragma once

#include "gui/TagClass.h"
#include <cstdint>
#include <string>
#include <vector>

#include "data/Good.h"
#include "engine/game/KeptBytes.h"
#include "platform/win32/Types.h"
#include "model/shop/TradeHelper.h"

struct SExchangeState;

// The client copy of the shop data the server last sent: the creation terms
// of both shop kinds, the visited shop's short record, the managed or offered
// shop's full record, one day's bill and the two shop lists, held byte for
// byte as they came (the records are wire formats), with the two category
// names and the shared rate value.
class CShopMgr : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kMerDataSize = 24, kSimpleDataSize = 88, kShopDataSize = 214;
  static constexpr int kBillDateSize = 10, kSaleRecordSize = 26, kMaxSaleRecords = 10;
  static constexpr int kListEntrySize = 162, kMaxListEntries = 10;
  static constexpr int kNoticeSize = 100, kShopNameSize = 18;

  class CBaseShopData {
   public:
    explicit CBaseShopData(float* rate) : m_pRate(rate) {}
    virtual ~CBaseShopData() = default;
    // Takes the record from `data` (`length` bytes); false for no data or a
    // body too short for the record's least part.
    virtual bool Assign(const BYTE* data, int length) = 0;
    virtual void Clear() = 0;

   protected:
    float* m_pRate;  // the manager's rate, which each shop record sets
  };

  // The creation terms of one shop kind (24 bytes).
  class CMerDataWrapper : public CBaseShopData {
   public:
    explicit CMerDataWrapper(float* rate) : CBaseShopData(rate) { Clear(); }
    bool Assign(const BYTE* data, int length) override;
    void Clear() override;
    DWORD GetAmountA() const;
    DWORD GetAmountB() const;
    DWORD GetAmountC() const;
    DWORD GetAmountD() const;
    DWORD GetServerTime() const;

   private:
    BYTE m_Data[kMerDataSize];
  };

  // The short record of a visited shop (88 bytes).
  class CSimpleDataWrapper : public CBaseShopData {
   public:
    explicit CSimpleDataWrapper(float* rate) : CBaseShopData(rate) { Clear(); }
    bool Assign(const BYTE* data, int length) override;
    void Clear() override;
    DWORD GetShopId() const;
    const char* GetShopName() const;
    WORD GetCategory() const;
    const char* GetCreateDate() const;
    const char* GetOwnerName() const;
    BYTE GetFlagA() const;
    BYTE GetFlagB() const;
    DWORD GetExtra(int index) const;

   private:
    BYTE m_Data[kSimpleDataSize];
  };

  // The full record of a shop managed or offered for sale (214 bytes).
  class CShopDataWapper : public CBaseShopData {
   public:
    explicit CShopDataWapper(float* rate) : CBaseShopData(rate) { Clear(); }
    bool Assign(const BYTE* data, int length) override;
    void Clear() override;
    DWORD GetShopId() const;
    const char* GetShopName() const;
    WORD GetCategory() const;
    const char* GetNotice() const;
    WORD GetCountB() const;
    DWORD GetDebt() const;
    DWORD GetAssets() const;
    DWORD GetFunds() const;
    float GetPercentage() const;
    WORD GetStatus() const;
    WORD GetCountA() const;
    const char* GetCreateDate() const;
    DWORD GetSalePrice() const;
    const char* GetOwnerName() const;
    BYTE GetFlagA() const;
    BYTE GetFlagB() const;
    BYTE GetFlagC() const;
    DWORD GetExtra(int index) const;

    // The operation results patch the record in place.
    void SetNotice(const char* text, int length);
    void SetShopName(const char* text, int length);
    void SetStatus(WORD status);
    void SetFundsAndDebt(DWORD funds, DWORD debt);

   private:
    BYTE m_Data[kShopDataSize];
  };

  // One day's bill: its date and up to ten sale records.
  class CSaleLogWapper : public CBaseShopData {
   public:
    CSaleLogWapper(float* rate, const CShopMgr* owner) : CBaseShopData(rate), m_pOwner(owner) { Clear(); }
    bool Assign(const BYTE* data, int length) override;
    void Clear() override;
    int GetCount() const { return m_nCount; }
    const char* GetRecord(int index) const;  // the record's name
    WORD GetRecordCount(int index) const;
    DWORD GetRecordAmount(int index) const;
    const char* GetDate() const { return m_szDate; }
    // The date `daysBack` days before the server time of the player-shop
    // (point-shop) terms as "YYYY-MM-DD", in one shared buffer valid until
    // the next call; null when no time converts.
    const char* QueryBillDate(int daysBack) const;
    const char* QueryPointBillDate(int daysBack) const;

   private:
    const CShopMgr* m_pOwner;
    char m_szDate[kBillDateSize + 1];
    int m_nCount;
    BYTE m_Records[kMaxSaleRecords][kSaleRecordSize];
  };

  // A page of a shop list: up to ten entries and the list's header.
  class CShopListWrapper : public CBaseShopData {
   public:
    explicit CShopListWrapper(float* rate) : CBaseShopData(rate) { Clear(); }
    bool Assign(const BYTE* data, int length) override;
    void Clear() override;
    int GetCount() const { return m_nCount; }
    DWORD GetShopId(int index) const;
    const char* GetOwnerName(int index) const;
    const char* GetShopName(int index) const;
    WORD GetStatus(int index) const;
    const char* GetCreateDate(int index) const;
    const char* GetNotice(int index) const;
    DWORD GetPrice(int index) const;
    WORD GetEntryWord(int index) const;
    WORD GetCurPage() const { return m_wCurPage; }
    WORD GetPageCount() const { return m_wPageCount; }
    void SetPages(WORD pageCount, WORD curPage) {
      m_wPageCount = pageCount;
      m_wCurPage = curPage;
    }
    BYTE GetListKind() const { return m_byKind; }
    void SetListKind(BYTE kind) { m_byKind = kind; }
    BYTE GetListMode() const { return m_byMode; }
    void SetListMode(BYTE mode) { m_byMode = mode; }

   private:
    const BYTE* Entry(int index) const { return index >= 0 && index < kMaxListEntries ? m_Entries[index] : nullptr; }
    BYTE m_Entries[kMaxListEntries][kListEntrySize];
    int m_nCount;
    WORD m_wPageCount = 0, m_wCurPage = 0;
    BYTE m_byKind = 0, m_byMode = 0;
  };

  CShopMgr();
  CShopMgr(const CShopMgr&) = delete;
  CShopMgr& operator=(const CShopMgr&) = delete;

  // Everything but the point-shop list, which stays until the next one.
  void Clear();
  // The record of a kind: 0 player-shop terms, 1 the visited shop, 2 the
  // managed shop, 3 the bill, 4 the player-shop list, 5 point-shop terms,
  // 6 the point-shop list (3, 4 and 6 are cleared first); other kinds do
  // nothing and give false.
  bool InitMerData(int kind, const BYTE* data, int length);
  // An operation result applied to the managed shop's record: 1 the notice,
  // 2 and 3 funds and debt, 4 the status, 6 the name, 7 offered for sale,
  // 8 closed.
  void ParseOperation(int kind, const BYTE* data, int length);
  // A list page: the entries first, then its kind, pages and mode.
  void InitShopList(WORD pageCount, WORD curPage, BYTE kind, BYTE mode, const BYTE* data, int length);
  void InitPointShopList(WORD pageCount, WORD curPage, BYTE kind, BYTE mode, const BYTE* data, int length);
  float GetRate() const { return rate; }
  void SetRate(float value) { rate = value; }
  // The name of a player-shop category (0 or 1), else null.
  const char* CategoryName(int index) const { return index == 0 || index == 1 ? categoryNames[index] : nullptr; }

  float rate = 0;  // declared first: the wrappers keep its address
  CMerDataWrapper merData{&rate};
  CSimpleDataWrapper simpleData{&rate};
  CShopDataWapper shopData{&rate};
  CSaleLogWapper saleLog{&rate, this};
  CShopListWrapper shopList{&rate};
  CShopListWrapper pointShopList{&rate};
  CMerDataWrapper pointMerData{&rate};
  const char* categoryNames[2] = {};
};

// The rate of the shop data last received.
float GetShopRate();

// The NPC market's list that the server last sent: up to 20 items (item pack
// 23) with a 16-byte text each, the list's kind, the two header values and the
// NPC that owns the market.
class CMarketMgr : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kMaxRows = 20;
  static constexpr int kEntrySize = 16;
  static constexpr int kRecordSize = GOOD_IMAGE_SIZE + kEntrySize;

  CMarketMgr() { Reset(0); }
  // A new list of a kind: the items, texts, count and both header values
  // zeroed; the name and the NPC id stay.
  void Reset(int kind);
  // A record: an item image and its text; a record cut short reads its
  // missing bytes as zero. False once 20 items are held.
  bool SetData(const BYTE* record, int length = kRecordSize);
  tagGood* GetItem(int i) { return i >= 0 && i < kMaxRows ? &m_Items[i] : nullptr; }
  const char* GetEntry(int i) const { return i >= 0 && i < kMaxRows ? m_Entries[i] : nullptr; }
  int Count() const { return m_nCount; }
  int Page() const { return m_nKind; }
  int QueryKind() const { return static_cast<int>(m_dwValueB); }
  int ListKind() const { return static_cast<int>(m_dwValueA); }

  tagGood m_Items[kMaxRows];             // the rows as item pack 23
  char m_Entries[kMaxRows][kEntrySize];  // the text beside each row
  int m_nCount = 0;
  int m_nKind = 0;          // the list's kind (u16 at 8)
  DWORD m_dwValueA = 0;     // u16 at 10: chooses the market window's title
  DWORD m_dwValueB = 0;     // u16 at 6: sent back with the market's requests
  std::string m_strSearch;  // the market's text (the last search)
  DWORD m_dwMarketId = 0;   // the NPC that owns the market
};

