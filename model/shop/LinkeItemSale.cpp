/*
 * Builds the property lists of the linked-item sale as byte strings, one typed record after
 * another, and hands a finished list to the game control object.
 */
#include "model/shop/LinkeItemSale.h"

#include "model/house/PropRecord.h"
#include "net/GameControl.h"

namespace {

// Property types of the lists.
constexpr WORD kLinkePropOfferId = 0, kLinkePropSerial = 1, kLinkePropCount = 2, kLinkePropMessage = 4,
               kLinkePropPrice = 5;

void AppendLinkeU32(std::string& out, WORD type, DWORD value) {
  // Shifting fixes the order at low byte first on any host; 300 becomes 2C 01 00 00.
  const BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                         static_cast<BYTE>(value >> 24)};
  AppendPropRecord(out, type, 4, bytes);
}

}  // namespace

std::string CLinkeItemSale::OfferList(DWORD serial, DWORD price, const std::string& message) {
  std::string props;
  AppendLinkeU32(props, kLinkePropSerial, serial);
  AppendLinkeU32(props, kLinkePropPrice, price);
  // The length is passed explicitly, so the message needs no terminator.
  AppendPropRecord(props, kLinkePropMessage, static_cast<int>(message.size()), message.data());
  return props;
}

std::string CLinkeItemSale::AnswerList(DWORD id, WORD count) {
  std::string props;
  AppendLinkeU32(props, kLinkePropOfferId, id);
  // This count takes two bytes, not four, so AppendLinkeU32 can't write it.
  const BYTE bytes[2] = {static_cast<BYTE>(count), static_cast<BYTE>(count >> 8)};
  AppendPropRecord(props, kLinkePropCount, 2, bytes);
  return props;
}

void CLinkeItemSale::Send(int operation, const std::string& props) {
  if (g_pGameControl) g_pGameControl->SEND_LinkeItemSale(operation, props.data(), static_cast<int>(props.size()));
}
