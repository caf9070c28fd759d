// The premium-currency exchange ("公证平台"): vouchers of point coupons or
// reputation traded for gold. CYuanBaoMgr, a member of the local player,
// holds the listing the server offers for sale (server message 1352) and the
// four face values the player puts up for sale (the prototypes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/TagClass.h"

// One voucher on offer.
class CYuanBao : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  // Every field but the status bits to 0.
  virtual void Clear();
  // Takes one record of `fields` fields off the front of text (each a
  // decimal number ended by a zero byte): 1 listing id, 2 face amount,
  // 3 price, 4 order value, later ones dropped; fields the text lacks read
  // 0. False for an empty text or a record of no fields, which consume nothing.
  virtual bool AssignData(std::string& text, int fields);
  void SetStatusBit(int bit, bool on);
  bool TestStatusBit(int bit) const;
  // By (face amount, price, order value), unsigned.
  bool operator<(const CYuanBao& other) const;

  uint32_t m_dwId = 0;
  uint32_t m_dwFace = 0;
  uint32_t m_dwPrice = 0;
  uint32_t m_dwOrder = 0;
  uint32_t m_dwStatus = 0;  // bit 0: selected in the purchase window
};

// One face value the player can sell: the face amount is the face value, the
// price the gold asked for each voucher.
class CYuanBaoProtoType : public CYuanBao {
  DECLARE_TAG_CLASS()

 public:
  void Clear() override;

  int32_t m_nQuantity = 0;
};

class CYuanBaoMgr : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kTypes = 6;
  static constexpr int kProtos = 4;

  CYuanBaoMgr() { Clear(); }
  // Type and fields per record 0, the listing emptied, each prototype's
  // quantity and price 0 (the prototypes keep their face values).
  void Clear();
  void Init() { InitProto(0); }
  // Four fresh prototypes with the face values of the type.
  void InitProto(int type);
  // Remainder of the signed division by 6.
  void SetType(int type) { m_nType = type % kTypes; }
  int GetType() const { return m_nType; }
  // A listing text (the body of 1352): the fields per record, then records
  // of that many fields, sorted by (face, price, order).
  void InitData(const std::string& text);
  CYuanBao* GetYuanBao(uint32_t i) { return i < m_Listing.size() ? &m_Listing[i] : nullptr; }
  int GetYuanBaoCount() const { return static_cast<int>(m_Listing.size()); }
  CYuanBaoProtoType* GetProto(int i);
  int GetProtoCount() const { return static_cast<int>(m_Protos.size()); }
  // The status bit of entry index; bit 0 is exclusive: every other entry
  // takes the opposite value.
  void SetStatus(uint32_t index, int bit, bool on);
  // A prototype's quantity, lowered (with an alert) to what the player's
  // holding of the currency allows beside the other prototypes; then 1319.
  void SetProtoNum(int index, int quantity);
  // A prototype's price (a negative one is 0); then 1319.
  void SetProtoPrice(int index, int price);
  // The currency code of the type (0 for types without a currency) and the
  // face value of prototype `slot` of the type.
  static int CurrencyOfType(int type);
  static uint32_t FaceOfType(int type, int slot);

  int m_nType = 0;
  int m_nFields = 0;  // the first number of the last listing
  std::vector<CYuanBao> m_Listing;
  std::vector<CYuanBaoProtoType> m_Protos;
};
