// The premium-currency exchange model: a listing text (the body of 1352) read
// by CYuanBaoMgr::InitData, then quantities entered on the sale prototypes.
// After the read the listing must be sorted by (face, price, order) with
// every selection cleared, and hold no more records than the text has fields
// for; after each quantity the prototypes must not ask for more of the
// currency than the player holds (when the type has one).
//
// The input: byte 0 the exchange type (mod 6), bytes 1-4 the holding, byte 5
// the number of quantities n, then n pairs (prototype byte, u32 quantity),
// then the listing text.
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "engine/game/MsgBoxMgr.h"
#include "platform/bytes/ByteReader.h"
#include "model/shop/YuanBao.h"
#include "world/Character.h"

namespace yuanbao_list {

CCharacter* g_pPlayer = nullptr;

void CheckListing(const CYuanBaoMgr& mgr, const std::string& text) {
  size_t fields = 1;
  for (char c : text) fields += c == '\0';
  const int n = mgr.GetYuanBaoCount();
  if (n > 0 && static_cast<size_t>(n) > fields) fuzz::Fail("more records than fields");
  for (int i = 0; i < n; i++) {
    const CYuanBao& e = mgr.m_Listing[i];
    if (e.TestStatusBit(0)) fuzz::Fail("a fresh listing entry selected");
    if (i && e < mgr.m_Listing[i - 1]) fuzz::Fail("a listing out of order");
  }
}

void CheckHolding(const CYuanBaoMgr& mgr, uint32_t holding) {
  if (!CYuanBaoMgr::CurrencyOfType(mgr.GetType())) return;
  uint64_t asked = 0;
  for (const CYuanBaoProtoType& p : mgr.m_Protos) asked += uint64_t{p.m_dwFace} * static_cast<uint32_t>(p.m_nQuantity);
  if (asked > holding) fuzz::Fail("prototypes asking for more than the holding");
}

}  // namespace yuanbao_list

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::LoadDemoGameData();
  yuanbao_list::g_pPlayer = g_pCharacter;  // the player the game data made
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  ByteReader in(data, static_cast<int>(size));
  const int type = in.U8() % CYuanBaoMgr::kTypes;
  const uint32_t holding = in.U32() & 0x7FFFFFFF;
  const int count = in.U8() % 8;
  CYuanBaoMgr& mgr = g_pCharacter->m_YuanBao;
  mgr.Clear();
  mgr.SetType(type);
  mgr.InitProto(type);
  g_pCharacter->SetCurrencyAmount(static_cast<int>(holding), CYuanBaoMgr::CurrencyOfType(type));
  // The holding as the player's record keeps it (point coupons in 16 bits).
  const uint32_t held = static_cast<uint32_t>(g_pCharacter->GetCurrencyAmount(CYuanBaoMgr::CurrencyOfType(type)));
  for (int i = 0; i < count && !in.Failed(); i++) {
    const int index = static_cast<int8_t>(in.U8());
    const int quantity = static_cast<int>(in.U32());
    mgr.SetProtoNum(index % 5, quantity < 0 ? 0 : quantity);
    yuanbao_list::CheckHolding(mgr, held);
  }
  const int used = in.Failed() ? static_cast<int>(size) : in.Pos();
  const std::string text(reinterpret_cast<const char*>(data) + used, size - used);
  mgr.InitData(text);
  yuanbao_list::CheckListing(mgr, text);
  mgr.SetType(type);
  tagMsgBoxInfo box;
  while (CMsgBoxMgr::PopMsg(box)) {
  }
  return 0;
}
