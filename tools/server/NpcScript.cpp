/*
 * Turns a filled-in struct into a fixed list of steps, each either a payload the client must send
 * or one the server sends. Nothing is computed from the client's answers: prices, purses and items
 * all come from the struct, so its values must agree with each other. The goods are 156-byte item
 * images laid end to end, and their count is taken from the length. The steps are played strictly
 * in order, so moving one changes what the client must do at that point.
 */
#include "tools/server/NpcScript.h"

#include "tools/server/GameScript.h"

namespace gamescript {

namespace {

// Lowest byte first: Le(77, 4) gives 4D 00 00 00. Ask for at most 4 bytes, as a shift by 32 or
// more is undefined for this type.
std::string Le(uint32_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; i++) out += static_cast<char>(v >> (8 * i));
  return out;
}

// A 156-byte item image: the id at 4, the price at 8 and the name at 12.
std::string DemoImage(uint32_t id, uint32_t price, const std::string& name) {
  // The resize pads with zeros and also cuts, so a name longer than 144 bytes would lose its end
  // and the image still keep its size.
  std::string image = Le(0, 4) + Le(id, 4) + Le(price, 4) + name;
  image.resize(156, '\0');
  return image;
}

}  // namespace

NpcTradeScript DemoNpcTradeScript() {
  NpcTradeScript s;
  s.npcId = 901;
  s.menu = "Elder/Welcome, traveller.\\What brings you here? <Sell something/@sell>";
  s.command = "@sell";
  s.saleItem = DemoImage(77, 0, "gem");
  s.price = 120;
  // The purses follow on from each other: 1120 less the potion's 100 is 1020, and less the 300
  // offered is 720.
  s.purseAfterSale = 1120;
  s.goods = DemoImage(42, 100, "potion") + DemoImage(43, 250, "elixir");
  s.boughtId = 42;
  s.purseAfterBuy = 1020;
  s.peerName = "Ann";
  s.offered = 300;
  s.purseAfterOffer = 720;
  s.peerItem = DemoImage(88, 0, "ring");
  s.confirmStep = 2;
  return s;
}

std::vector<SServerStep> NpcTrade(const NpcTradeScript& s) {
  constexpr uint16_t kListMode = 0, kBagPack = 1, kSilent = 1;
  constexpr uint16_t kOwnSide = 0, kPeerSide = 1, kConfirmed = 2;
  const uint16_t goodsCount = static_cast<uint16_t>(s.goods.size() / 156);
  // The item put in the bag is the first of the goods, whatever boughtId says, so boughtId has to
  // name that first image, as 42 does in the demo.
  std::string bought = s.goods.substr(0, 156);
  // The sale request takes the item's id from bytes 4 to 7 of its image. The purse after the offer
  // is split over two 16-bit parameters, low half first: 70000 would go as 4464 and 1. The trade
  // opens straight after the purchase, with no request from the client in between.
  return {
      SServerStep::Expect(Message(1010, s.npcId)),
      SServerStep::Send(Message(643, s.npcId, 0, 1, 0, s.menu + std::string(1, '\0'))),
      SServerStep::Expect(Message(1011, s.npcId, 0, 0, 0, s.command)),
      SServerStep::Send(Message(646)),
      SServerStep::Expect(Message(1056, s.npcId, 0, 0, 0, s.saleItem.substr(4, 4) + Le(s.saleCount, 2))),
      SServerStep::Send(Message(647, s.price)),
      SServerStep::Send(Message(648, s.purseAfterSale)),
      SServerStep::Send(Message(645, s.npcId, goodsCount, kListMode, 0, s.goods)),
      SServerStep::Expect(Message(1014, s.npcId, 1, 0, 0, Le(s.boughtId, 4) + Le(1, 2))),
      SServerStep::Send(Message(650, s.purseAfterBuy)),
      SServerStep::Send(Message(200, 0, kBagPack, kSilent, 0, bought)),
      SServerStep::Send(Message(673, 0, 0, 0, 0, s.peerName)),
      SServerStep::Expect(Message(1029, s.offered, 0)),
      SServerStep::Send(Message(684, s.offered, static_cast<uint16_t>(s.purseAfterOffer),
                                static_cast<uint16_t>(s.purseAfterOffer >> 16), kOwnSide)),
      SServerStep::Send(Message(682, 0, 0, 0, 0, s.peerItem)),
      SServerStep::Send(Message(912, kPeerSide, 0, 0, kConfirmed)),
      SServerStep::Expect(Message(1030, 0, 0, 0, s.confirmStep)),
      SServerStep::Send(Message(687)),
  };
}

// Begins with the client's own click on the NPC and stops at the link's command, whereas NpcShop
// sends the talk unasked.
std::vector<SServerStep> NpcShopTalk(const NpcShopScript& s) {
  constexpr uint16_t kTalkRequest = 1010, kTalk = 643, kTextForm = 0, kFace = 1, kLinkRequest = 1011;
  return {
      SServerStep::Expect(Message(kTalkRequest, s.npcId)),
      SServerStep::Send(Message(kTalk, s.npcId, kTextForm, kFace, 0, s.menu + std::string(1, '\0'))),
      SServerStep::Expect(Message(kLinkRequest, s.npcId, 0, 0, 0, s.command)),
  };
}

std::vector<SServerStep> NpcShop(const NpcShopScript& s) {
  constexpr uint16_t kTextForm = 0, kFace = 1, kShopList = 0, kSaleMode = 1, kSaleWord = 0;
  const uint16_t goodsCount = static_cast<uint16_t>(s.goods.size() / 156);
  // Both reports are expected twice, once after the goods list and once after the sale tray opens,
  // each time in this order.
  const std::string kPackStatus = Message(1538, 0, 23, 6), kPackGridAsk = Message(1799, 3);
  // The same menu is sent twice; the client must answer it first with command and then with
  // saleCommand. The market price is made unsigned before it is split into halves, low half first.
  // The last request must name the same query kind, page and list kind as the page sent before it.
  return {
      SServerStep::Send(Message(643, s.npcId, kTextForm, kFace, 0, s.menu + std::string(1, '\0'))),
      SServerStep::Expect(Message(1011, s.npcId, 0, 0, 0, s.command)),
      SServerStep::Send(Message(645, s.npcId, goodsCount, kShopList, 0, s.goods)),
      // The pack opens beside the shop and reports itself.
      SServerStep::Expect(kPackStatus),
      SServerStep::Expect(kPackGridAsk),
      SServerStep::Expect(Message(1014, s.npcId, s.basketRecords, 0, 0, s.basket)),
      SServerStep::Send(Message(650, s.purseAfterBuy)),
      SServerStep::Send(Message(643, s.npcId, kTextForm, kFace, 0, s.menu + std::string(1, '\0'))),
      SServerStep::Expect(Message(1011, s.npcId, 0, 0, 0, s.saleCommand)),
      SServerStep::Send(Message(646)),
      SServerStep::Expect(kPackStatus),
      SServerStep::Expect(kPackGridAsk),
      SServerStep::Expect(Message(1056, s.npcId, 0, 0, kSaleMode, s.sold)),
      SServerStep::Send(Message(647, s.quote)),
      SServerStep::Expect(Message(35088, s.npcId, 0, 0, s.submitValue, s.soldRecords)),
      SServerStep::Send(Message(648, s.purseAfterSale, 0, 0, kSaleWord)),
      SServerStep::Send(Message(1090, 0, s.queryKind, s.page, s.listKind, s.marketRows)),
      SServerStep::Expect(Message(1088, static_cast<int32_t>(s.marketSerial), 2,
                                  static_cast<uint16_t>(static_cast<uint32_t>(s.marketPrice) & 0xFFFF),
                                  static_cast<uint16_t>(static_cast<uint32_t>(s.marketPrice) >> 16),
                                  Le(static_cast<uint32_t>(s.npcId), 4) + Le(s.marketCount, 2))),
      SServerStep::Expect(Message(1204, s.npcId, s.queryKind, s.page, s.listKind)),
  };
}

}  // namespace gamescript
