// The demo's coupon exchange, prize tickets and hot items. The notary stands
// in the town: talking to it opens its menu, whose links open the coupon
// purchase (NPC box 12 and a listing of four vouchers), the coupon sale (NPC
// box 13) and the prize-ticket exchange (the notary hands over a ticket and
// an empty prize list opens the window). A ticket asked about (1442 with
// index 0) is answered by its prizes; a prize chosen takes the ticket and
// gives the prize. The hot items arrive on the entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demogame {

constexpr int32_t kNotary = 2006;
constexpr uint16_t kNotaryX = 15, kNotaryY = 28;  // west of the entry, out of its first view
constexpr char kNotaryBuyLink[] = "@buycoupons";
constexpr char kNotarySellLink[] = "@sellcoupons";
constexpr char kNotaryTicketLink[] = "@prizeticket";
constexpr uint32_t kDemoTicketSerial = 9020;
constexpr uint32_t kDemoPrizeSerial = 9021;

// The notary's menu (643).
std::string NotaryMenu();
// The purchase listing (1352, point coupons).
std::string NotaryListing();
// The prize list of the demo ticket (1443).
std::string NotaryPrizes(uint32_t serial);
// The demo's prize ticket, as a bag record.
std::string DemoPrizeTicket();
// The hot items sent on the entry (654, list 0): nine templates over two
// pages, one with a voucher kind; each a template with an item record (a
// template of class 0 has none, and its slot would stand empty).
std::string DemoHotItems();
// The hot items of another player's look (654, list 1), sent before the
// look so that its panel shows them: five templates.
std::string DemoOtherHotItems();
// Answers the notary's talk, links and exchange requests; false for others.
bool ServeDemoNotary(const std::string& request, std::vector<std::string>& replies);

}  // namespace demogame
