// CStringMgr: the texts that several shop and mall windows share, the name
// of the point currency and of the item mall and the two alerts shown when
// the player cannot pay. One object, built before start-up; the texts never
// change. Windows reach them by member.
#pragma once

class CStringMgr {
 public:
  CStringMgr();

  const char* m_szPointName;    // the point currency, also money type 2
  const char* m_szMallName;
  const char* m_szNoMoney;      // the money does not cover a purchase
  const char* m_szNoVoucher;    // the voucher points do not cover it
};

extern const CStringMgr g_StringMgr;
