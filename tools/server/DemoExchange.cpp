/*
 * Plays the notary's side of the coupon and prize-ticket exchange and builds the two hot-item
 * lists. ServeDemoNotary matches a request by type, NPC id and link text, then appends ready
 * messages from the builders in the order the client is to receive them. Nothing is remembered
 * between requests: the fixed ticket and prize serials link a handed-out item to the later request
 * about it. The hot-item builders stand apart from this flow and are called from elsewhere.
 */
#include "tools/server/DemoExchange.h"

#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/DemoPacks.h"
#include "tools/packwriter/YuanBaoWriter.h"
#include "tools/server/GameScript.h"

namespace demogame {

namespace {

using gamescript::Message;

constexpr uint16_t kNotaryTalk = 1010, kNotaryChoice = 1011, kNotaryMenuMsg = 643, kNotaryTalkEnd = 644;
constexpr uint16_t kNotaryBox = 4627, kNotaryAnswer = 26769, kNotaryListingMsg = 1352;
constexpr uint16_t kNotaryTicketAsk = 1442, kNotaryPrizeList = 1443, kNotaryBagAdd = 200, kNotaryTakeItem = 202;
constexpr uint8_t kNotaryPurchaseBox = 12, kNotarySaleBox = 13, kNotaryBagPack = 1;
constexpr uint16_t kNotaryPrizes[] = {21, 22, 23, 24, 25};
// The mall's hot items: list 0 beside the own pack and equipment, list 1
// beside another player's look.
constexpr uint16_t kDemoHotItemsMsg = 654, kOwnHotItems = 0, kOtherHotItems = 1;

// Reads a little-endian number: 3C 23 00 00 gives 9020, the ticket's serial. Bytes past the end
// count as zero, so a short request can be read without a size check.
uint32_t NotaryU32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4 && at + i < bytes.size(); i++) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
  return v;
}

// Wraps an item image in the message that adds it to the bag; the ticket and the prize both go
// through here.
std::string NotaryBagRecord(const packwriter::ItemImage& item) {
  const packwriter::Bytes image = packwriter::ItemImageBytes(item);
  return Message(kNotaryBagAdd, 0, kNotaryBagPack, 0, 0, std::string(image.begin(), image.end()));
}

}  // namespace

std::string NotaryMenu() {
  // The links are built from the same constants ServeDemoNotary compares with, so menu and handler
  // cannot drift apart.
  const std::string text = std::string("公证人/点券可以在这里买卖，奖券也可以在这里兑换奖品。\\<购买点券/") + kNotaryBuyLink +
                           ">  <出售点券/" + kNotarySellLink + ">  <兑换奖品/" + kNotaryTicketLink + ">  <告辞/@exit>";
  return Message(kNotaryMenuMsg, kNotary, 0, 1, 0, text + std::string(1, '\0'));
}

std::string NotaryListing() {
  return Message(kNotaryListingMsg, 0, 0, 0, 0,
                 packwriter::YuanBaoListText(4, {{71, 30, 3000, 1}, {72, 10, 1200, 2}, {73, 5, 700, 3}, {74, 10, 1100, 4}}));
}

// The serial is sent back in the message's first number, naming the ticket the prizes belong to.
std::string NotaryPrizes(uint32_t serial) {
  return Message(kNotaryPrizeList, static_cast<int32_t>(serial), 0, 0, 0,
                 packwriter::TicketPrizeList(std::vector<uint16_t>(std::begin(kNotaryPrizes), std::end(kNotaryPrizes))));
}

std::string DemoPrizeTicket() {
  packwriter::ItemImage ticket;
  // The serial is fixed so that a later request can name this ticket and a take message can remove
  // it.
  ticket.serial = kDemoTicketSerial;
  ticket.name = "兑奖券";
  ticket.stdMode = 1;
  // The picture is looked up by the item's name, so renaming the ticket can change how it looks.
  ticket.looks = static_cast<uint16_t>(packwriter::DemoServerItemLooks(ticket.name.c_str()));
  return NotaryBagRecord(ticket);
}

std::string DemoHotItems() {
  return Message(kDemoHotItemsMsg, 0, kOwnHotItems, 0, 0,
                 packwriter::HotItemEntries({{11, 2, 20}, {12, 2, 35}, {13, 0, 800}, {14, 2, 60, 1}, {15, 4, 300},
                                             {16, 2, 15}, {20, 0, 1200}, {18, 2, 90}, {19, 2, 45}}));
}

std::string DemoOtherHotItems() {
  // Same message type as the own list; only the list number tells the client which panel it fills.
  return Message(kDemoHotItemsMsg, 0, kOtherHotItems, 0, 0,
                 packwriter::HotItemEntries({{31, 2, 25}, {32, 2, 40}, {33, 0, 600}, {34, 2, 75}, {35, 4, 250}}));
}

// Returns true for a handled request, including purchase answers that get no reply, and false with
// nothing appended otherwise, so the caller can try its next handler.
bool ServeDemoNotary(const std::string& request, std::vector<std::string>& replies) {
  const uint16_t type = gamescript::TypeOf(request);
  const int32_t npc = static_cast<int32_t>(NotaryU32(request, 0));
  const std::string body = gamescript::BodyOf(request);
  if (type == kNotaryTalk && npc == kNotary) {
    replies.push_back(NotaryMenu());
  } else if (type == kNotaryChoice && npc == kNotary && body == kNotaryBuyLink) {
    // The talk stays open: the exchange answers the NPC whose talk it is.
    replies.push_back(Message(kNotaryBox, kNotary, kNotaryPurchaseBox));
    // The purchase box is sent ahead of its listing; the sale box below is sent without one.
    replies.push_back(NotaryListing());
  } else if (type == kNotaryChoice && npc == kNotary && body == kNotarySellLink) {
    replies.push_back(Message(kNotaryBox, kNotary, kNotarySaleBox));
  } else if (type == kNotaryChoice && npc == kNotary && body == kNotaryTicketLink) {
    // One ticket at a time: a ticket left from before is taken first.
    replies.push_back(Message(kNotaryTalkEnd, kNotary));
    // Removal comes before the new ticket because both carry the same serial.
    replies.push_back(Message(kNotaryTakeItem, static_cast<int32_t>(kDemoTicketSerial)));
    replies.push_back(DemoPrizeTicket());
    // This list is empty; the prizes follow once the client asks about the ticket with index 0.
    replies.push_back(Message(kNotaryPrizeList, 0));
  } else if (type == kNotaryAnswer && npc == kNotary) {
    // The purchases and sales are taken as they are: nothing comes back.
  } else if (type == kNotaryTicketAsk && request.size() >= 8 && NotaryU32(request, 0) == kDemoTicketSerial) {
    // Bytes 6 and 7 hold the chosen prize, which the size test above guarantees are present. Zero
    // asks for the list, and any other value is a choice.
    const uint16_t prize = static_cast<uint16_t>(static_cast<uint8_t>(request[6]) | static_cast<uint8_t>(request[7]) << 8);
    if (prize == 0) {
      replies.push_back(NotaryPrizes(kDemoTicketSerial));
    } else {
      packwriter::ItemImage item;
      item.serial = kDemoPrizeSerial;
      item.name = "奖品";
      item.stdMode = 1;
      // The prize number decides both picture and template: prize 23 gets looks 123 and index 23.
      item.looks = static_cast<uint16_t>(100 + prize);
      item.index = prize;
      // The ticket leaves the bag before the prize enters it, under a serial of its own.
      replies.push_back(Message(kNotaryTakeItem, static_cast<int32_t>(kDemoTicketSerial)));
      replies.push_back(NotaryBagRecord(item));
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace demogame
