// The requests of the linked-item sale (the trade loudspeaker's offers): the
// property list of a posted offer and of an answer to one, each handed to the
// hub's linked-item sale request (which sends nothing: no server message
// carries it). The sale window posts offers; the buy window and the split
// window, for a part of a stack, answer them.
#pragma once

#include <string>

#include "platform/win32/Types.h"

class CLinkeItemSale {
 public:
  // The operations of the request.
  static constexpr int kPostOffer = 0, kAnswerOffer = 2;

  // Type 1 goods serial, type 5 price, type 4 message.
  static std::string OfferList(DWORD serial, DWORD price, const std::string& message);
  // Type 0 the id, type 2 the 16-bit count (1 for the whole offer).
  static std::string AnswerList(DWORD id, WORD count = 1);
  // Hands a list to the hub's request; nothing without a hub.
  static void Send(int operation, const std::string& props);
  // Answers an offer for count pieces of the item.
  static void BuyPart(DWORD itemId, WORD count) { Send(kAnswerOffer, AnswerList(itemId, count)); }
};
