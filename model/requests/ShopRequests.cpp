// The requests of player shops and point shops (twins that differ only in
// their types): the shop's name check, operations on the shop and its items,
// the shop list and one shop's page; and the concrete item and premium
// currency confirmations.
#include <algorithm>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "model/shop/ExchangeState.h"
#include "net/GameControl.h"
#include "net/requests/RequestHelpers.h"

namespace {

// The request types of the player shop and of the point shop.
struct SShopRequestTypes {
  // The initialisers of kShopRequests fill these by position, so a change of order here must be
  // made in both rows as well.
  WORD wCheckName, wOperate, wItemOperate, wQueryList, wQueryShop;
};
// Indexed by EShopRequests, so the rows must keep that order. Each point shop type is its player
// shop twin plus 2. The player shop's 1204 is also the type that SEND_Exchange_Proxy_Page sends,
// so a change to either use has to consider the other.
const SShopRequestTypes kShopRequests[] = {
    {436, 692, 948, 1204, 1460},  // player shop
    {438, 694, 950, 1206, 1462},  // point shop
};
// The values are row numbers of kShopRequests, not request types.
enum EShopRequests { kPlayerShopRequests = 0, kPointShopRequests = 1 };

// An exclusive limit: the longest name that is sent has 255 bytes.
constexpr int kShopNameRequestLimit = 256;
// The price goes into the header for every operation; this value only decides whether the shop id
// and the amount follow the serial.
constexpr int kItemOperateWithPrice = 2;
constexpr int kConcreteItemLimit = 1000;

// Returns 0 without sending for a null name or one that reaches the limit; an empty name still
// goes out, with no body. The request is addressed to the current talk target, or to 0 while there
// is no exchange state.
int CheckShopName(CGameControl& control, EShopRequests twin, const char* name) {
  if (!name) return 0;
  const int length = static_cast<int>(strnlen(name, kShopNameRequestLimit));
  // strnlen stops at the limit, so a result of 256 means the name has at least that many bytes. It
  // is refused here instead of being cut, since a shortened name would be a different one to
  // check.
  if (length >= kShopNameRequestLimit) return 0;
  const SExchangeState* state = GetExchangeState();
  ByteWriter w = control.BeginRequest(kShopRequests[twin].wCheckName, state ? static_cast<int32_t>(state->talkTargetId) : 0);
  w.Bytes(name, length);
  return control.SendRequest(w);
}

int ShopOperate(CGameControl& control, EShopRequests twin, int32_t shop, DWORD value, BYTE operation, BYTE flag,
                const void* body, int length) {
  // Value is split into two words, low half first, and the last word holds the operation in its
  // low byte and the flag in its high byte: operation 3 with flag 1 gives 0x0103.
  ByteWriter w = control.BeginRequest(kShopRequests[twin].wOperate, shop, static_cast<WORD>(value),
                                      static_cast<WORD>(value >> 16), static_cast<WORD>(operation | flag << 8));
  WriteBytesOrText(w, body, length);
  return control.SendRequest(w);
}

// The unit price is the u32 at 8; buying (operation 2) adds the shop id and
// the amount to the serial.
int ShopItemOperate(CGameControl& control, EShopRequests twin, int32_t npc, BYTE category, BYTE operation, DWORD price,
                    DWORD serial, DWORD shop, WORD amount) {
  // Category is the low byte and operation the high byte, the reverse of the place operation has
  // in ShopOperate. Category 4 with operation 2 gives 0x0204.
  ByteWriter w = control.BeginRequest(kShopRequests[twin].wItemOperate, npc, static_cast<WORD>(category | operation << 8),
                                      static_cast<WORD>(price), static_cast<WORD>(price >> 16));
  w.U32(serial);
  // The body is 4 bytes for the serial alone and 4 + 4 + 2 = 10 for operation 2. For other
  // operations the shop and amount arguments are dropped.
  if (operation == kItemOperateWithPrice) {
    w.U32(shop);
    w.U16(amount);
  }
  return control.SendRequest(w);
}

// The first header word is fixed at 0; third and fourth share the next one as low and high byte,
// and the page has the last to itself.
int QueryShopList(CGameControl& control, EShopRequests twin, int32_t value, BYTE third, BYTE fourth, WORD page) {
  return control.SendRequest(
      control.BeginRequest(kShopRequests[twin].wQueryList, value, 0, static_cast<WORD>(third | fourth << 8), page));
}

// The shop id needs both middle words, low half first, which leaves the last for kind (low byte)
// and pageMode (high byte). There is no body.
int QueryShop(CGameControl& control, EShopRequests twin, int32_t player, DWORD shop, BYTE kind, BYTE pageMode) {
  return control.SendRequest(control.BeginRequest(kShopRequests[twin].wQueryShop, player, static_cast<WORD>(shop),
                                                  static_cast<WORD>(shop >> 16),
                                                  static_cast<WORD>(kind | pageMode << 8)));
}

}  // namespace

// The public methods differ from their point shop twins only in the row they pass, so a change to
// the layout belongs in the shared helper, where it reaches both.
int CGameControl::SEND_Check_Shop_Name(const char* name) {
  GUARD("CGameControl::SEND_Check_Shop_Name");
  return CheckShopName(*this, kPlayerShopRequests, name);
}

int CGameControl::SEND_Check_PointShop_Name(const char* name) {
  GUARD("CGameControl::SEND_Check_PointShop_Name");
  return CheckShopName(*this, kPointShopRequests, name);
}

int CGameControl::SEND_Shop_Operate(int32_t shop, DWORD value, BYTE operation, BYTE flag, const void* body, int length) {
  GUARD("CGameControl::SEND_Shop_Operate");
  return ShopOperate(*this, kPlayerShopRequests, shop, value, operation, flag, body, length);
}

int CGameControl::SEND_PointShop_Operate(int32_t shop, DWORD value, BYTE operation, BYTE flag, const void* body,
                                         int length) {
  GUARD("CGameControl::SEND_PointShop_Operate");
  return ShopOperate(*this, kPointShopRequests, shop, value, operation, flag, body, length);
}

int CGameControl::SEND_Shop_Item_Operate(int32_t npc, BYTE category, BYTE operation, DWORD price, DWORD serial,
                                         DWORD shop, WORD amount) {
  GUARD("CGameControl::SEND_Shop_Item_Operate");
  return ShopItemOperate(*this, kPlayerShopRequests, npc, category, operation, price, serial, shop, amount);
}

int CGameControl::SEND_PointShop_Item_Operate(int32_t npc, BYTE category, BYTE operation, DWORD price, DWORD serial,
                                              DWORD shop, WORD amount) {
  GUARD("CGameControl::SEND_PointShop_Item_Operate");
  return ShopItemOperate(*this, kPointShopRequests, npc, category, operation, price, serial, shop, amount);
}

int CGameControl::SEND_Query_Shop_List(int32_t value, BYTE third, BYTE fourth, WORD page) {
  GUARD("CGameControl::SEND_Query_Shop_List");
  return QueryShopList(*this, kPlayerShopRequests, value, third, fourth, page);
}

int CGameControl::SEND_Query_PointShop_List(int32_t value, BYTE third, BYTE fourth, WORD page) {
  GUARD("CGameControl::SEND_Query_PointShop_List");
  return QueryShopList(*this, kPointShopRequests, value, third, fourth, page);
}

int CGameControl::SEND_Query_Shop(int32_t player, DWORD shop, BYTE kind, BYTE pageMode) {
  GUARD("CGameControl::SEND_Query_Shop");
  return QueryShop(*this, kPlayerShopRequests, player, shop, kind, pageMode);
}

int CGameControl::SEND_Query_PointShop(int32_t player, DWORD shop, BYTE kind, BYTE pageMode) {
  GUARD("CGameControl::SEND_Query_PointShop");
  return QueryShop(*this, kPointShopRequests, player, shop, kind, pageMode);
}

int CGameControl::SEND_Submit_Concrete_Item(const BYTE* body, int length) {
  GUARD("CGameControl::SEND_Submit_Concrete_Item");
  ByteWriter w = BeginRequest(1120);
  // A longer body is cut to its first 1000 bytes and still sent. A null body or a length of 0 or
  // less sends the header alone.
  if (body && length > 0) w.Bytes(body, std::min(length, kConcreteItemLimit));
  return SendRequest(w);
}

int CGameControl::SEND_DianQuan_Confirm() {
  GUARD("CGameControl::SEND_DianQuan_Confirm");
  return SendRequest(BeginRequest(1159));
}
