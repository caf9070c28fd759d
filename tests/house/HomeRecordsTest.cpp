/*
 * Feeds hand-built byte records to the house managers and compares the fields they fill with the
 * window posts, requests and alerts they raise. Property and popularity lists are strings of
 * PropRecord pieces; the misc manager's tests set up an owner, placed pieces or bag items and then
 * call its update methods. Those managers keep static state, so several tests clear it or drain
 * pending posts before the step they measure. The order of posts matters wherever a whole list is
 * compared.
 */
#include <gtest/gtest.h>

#include "controls/CtrlGoodIcon.h"
#include "house/HouseFixture.h"

namespace house_test {
namespace {

using family_test::SPost;
using gamescript::Le16;
using gamescript::Le32;
using gamescript::PropRecord;


void HomeParseProps(const std::string& list) {
  CHomeDetailMgr::Property().ParseData(reinterpret_cast<const BYTE*>(list.data()), static_cast<int>(list.size()));
}

// A literal with its zero bytes.
template <size_t N>
std::string HomeBytes(const char (&text)[N]) {
  // N counts the terminator that the compiler adds, so N - 1 drops only that one. Building the
  // string from the pointer alone would stop at the first zero byte inside the literal.
  return std::string(text, N - 1);
}

tagGood HomeBagItem(DWORD serial, int stdMode, int dura) {
  tagGood good;
  // Clear takes the serial and resets the item, so the other values are set after it.
  good.Clear(serial);
  good.SetStdMode(stdMode);
  good.SetDura(dura);
  return good;
}

TEST_F(HouseTest, PropertyListsFillTheRecordInOrderWithTheirNotifications) {
  CHomeDetailMgr::CHomeProperty& p = CHomeDetailMgr::Property();
  std::string slot(GOOD_IMAGE_SIZE + 20, '\0');  // longer than an item image: 156 bytes taken
  slot.replace(GOOD_OFS_SERIAL, 4, Le32(77));
  // The id record stands first, since a new house id clears what earlier records filled in.
  HomeParseProps(PropRecord(0, Le32(5)) + PropRecord(1, "Cottage") + PropRecord(3, "calm") + PropRecord(6, slot) +
             PropRecord(13, Le32(900)) + PropRecord(29, Le16(4) + Le16(5) + Le16(6) + Le16(7) + Le16(8)) +
             PropRecord(34, Le32(10) + Le32(11) + Le32(12)) + PropRecord(38, Le32(3)) + PropRecord(15, Le32(40)) +
             PropRecord(21, Le16(25)) + PropRecord(22, Le32(1)) + PropRecord(57, Le32(1)) + PropRecord(5, "\x03"));
  EXPECT_EQ(p.m_dwHouseId, 5u);
  EXPECT_EQ(p.m_strName, "Cottage");
  EXPECT_EQ(p.m_strMood, "calm");
  EXPECT_EQ(GetPackHeadItem(p, 0)->GetSerial(), 77u);
  EXPECT_EQ(GetPackHeadItem(p, 4), nullptr);
  // The bag's item slots read pack 33 as the record's four slots.
  int slots = 0;
  EXPECT_EQ(CCtrlGoodIcon::FindPack(33, slots), GetPackHeadItem(p, 0));
  EXPECT_EQ(slots, 4);
  EXPECT_EQ(p.m_dwEnergy, 900u);
  // Ten bytes of wish ids: three ids and a count of 3.
  EXPECT_EQ(p.m_wWishIds[0], 4);
  EXPECT_EQ(p.m_wWishIds[2], 6);
  EXPECT_EQ(p.m_byWishCount, 3);
  EXPECT_EQ(p.m_dwWishCosts[2], 12u);
  EXPECT_EQ(p.GetSolarLeft(), 25u);
  EXPECT_EQ(GetPrivacyName(p.m_byPrivacy), nullptr);
  EXPECT_STREQ(GetPrivacyName(2), "不允许任何人进入");
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{AUTO_HOUSE_POWER, 12, 0},
                                             {AUTO_MAGIC_WISH_CFG, 6, 0},
                                             {AUTO_MAGIC_WISH_CFG, 6, 0},
                                             {AUTO_HOME_DETAIL, 10, 0},
                                             {AUTO_HOUSE_POWER, 10, 0}}));

  // Arrays start from zero; a short record replaces only the bytes it carries.
  HomeParseProps(PropRecord(34, Le32(1)) + PropRecord(13, "\x01") + PropRecord(29, Le16(9)));
  EXPECT_EQ(p.m_dwWishCosts[0], 1u);
  EXPECT_EQ(p.m_dwWishCosts[1], 0u);
  // 900 is 0x384; the one-byte record replaces the low byte 0x84 with 0x01, giving 0x301.
  EXPECT_EQ(p.m_dwEnergy, 0x301u);
  EXPECT_EQ(p.m_byWishCount, 1);
  EXPECT_EQ(p.m_wWishIds[1], 0);

  // Another house's id clears the old one's owner, name and item slots first.
  p.m_strOwner = "Ann";
  // The name survives the clearing because its record follows the id.
  HomeParseProps(PropRecord(0, Le32(6)) + PropRecord(1, "Barn"));
  EXPECT_EQ(p.m_dwHouseId, 6u);
  EXPECT_EQ(p.m_strName, "Barn");
  EXPECT_EQ(p.m_strOwner, "");
  // The slot itself is still there after clearing, but its item has serial 0.
  EXPECT_EQ(GetPackHeadItem(p, 0)->GetSerial(), 0u);
  EXPECT_EQ(p.m_dwEnergy, 0u);
  // The same id keeps the record.
  HomeParseProps(PropRecord(0, Le32(6)));
  EXPECT_EQ(p.m_strName, "Barn");
}

TEST_F(HouseTest, PopularityRecordsNeedATextRecordFirst) {
  CHomeDetailMgr::CPopRandProperty& pop = CHomeDetailMgr::PopRand();
  // The first value has no text to belong to and is dropped. The one-byte number near the end is
  // dropped too: a short record here leaves the 90 alone, where a property list would overwrite
  // the low byte. Tag 9 is passed over.
  const std::string list = PropRecord(1, Le16(4)) + PropRecord(0, "rose") + PropRecord(1, Le16(7)) +
                           PropRecord(2, Le32(90)) + PropRecord(2, "\x01") + PropRecord(9, "x");
  pop.ParseRecord(reinterpret_cast<const BYTE*>(list.data()), static_cast<int>(list.size()));
  ASSERT_EQ(pop.m_Records.size(), 1u);
  EXPECT_EQ(pop.GetAt(0)->strText, "rose");
  EXPECT_EQ(pop.GetAt(0)->wValue, 7);
  EXPECT_EQ(pop.GetAt(0)->dwValue, 90u);
  EXPECT_EQ(pop.GetAt(1), nullptr);
}

TEST_F(HouseTest, OperationModeFollowsOwnerAndPlaceAndClosesTheHouseWindowsOnChange) {
  const std::vector<SPost> closed = {{4355, 0, 0}, {4361, 0, 0}, {4356, 0, 0}, {4363, 0, 0},
                                     {4354, 0, 0}, {4364, 0, 0}, {4365, 0, 0}};
  // Builds the expected posts for a mode change in their order: the seven shared ones, the one
  // that depends on being inside or outside, then three more.
  const auto closedThen = [&](std::vector<SPost> hud) {
    std::vector<SPost> all = closed;
    all.insert(all.end(), hud.begin(), hud.end());
    for (UINT code : {4367u, 4368u, 4369u}) all.push_back({code, 0, 0});
    return all;
  };
  const intptr_t root = reinterpret_cast<intptr_t>(g_pMainWnd);
  struct SCase {
    int inside;
    const char* owner;
    int mode;
  };
  // Inside, the owner gets mode 2 and a visitor 0; outside, another's house gives 3, while one's
  // own house or none gives 1. From the third case to the fourth the mode stays 1, so nothing may
  // be posted. The lower-case owner counts as a visitor, so names compare by case.
  const SCase cases[] = {{1, "Ann", 0}, {1, "Owner", 2}, {0, "", 1}, {0, "Owner", 1}, {0, "Ann", 3}, {1, "owner", 0}};
  CHouseMiscMgr::Clear();
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.owner);
    CHouseScene::SetInHouse(c.inside);
    // Drops what the move in or out posted, so that only the mode update is compared.
    TakePosts();
    CHomeDetailMgr::Property().m_strOwner = c.owner;
    const int before = CHouseMiscMgr::HouseMode();
    CHouseMiscMgr::UpdateWndOperPrivacy();
    EXPECT_EQ(CHouseMiscMgr::HouseMode(), c.mode);
    const std::vector<SPost> hud = c.inside ? std::vector<SPost>{{1335, 8, 0}} : std::vector<SPost>{{1335, 255, root}};
    EXPECT_EQ(TakePosts(), before == c.mode ? std::vector<SPost>{} : closedThen(hud));
    // Asked again without a change: nothing closes.
    CHouseMiscMgr::UpdateWndOperPrivacy();
    EXPECT_TRUE(TakePosts().empty());
  }
}

// The player's privacy option (326) refreshes the mode: after a reset of the
// game data the house windows learn it again.
TEST_F(HouseTest, ThePrivacyOptionRefreshesTheOperationMode) {
  Enter("Ann");
  // Clear leaves a mode other than 0; otherwise the refresh to 0 would be no change and would post
  // nothing.
  CHouseMiscMgr::Clear();
  TakePosts();
  // The explicit lengths keep the zero bytes. The bytes 46 01 are 0x0146, option 326, and the
  // value after them is 2.
  const std::string option = std::string("\x04\x00\x46\x01", 4) + std::string("\x02\x00\x00\x00", 4);
  g_pCharacter->SetOption(reinterpret_cast<const BYTE*>(option.data()), static_cast<int>(option.size()));
  EXPECT_EQ(CHouseMiscMgr::HouseMode(), 0);
  const std::vector<SPost> posts = TakePosts();
  EXPECT_NE(std::find(posts.begin(), posts.end(), SPost{4355, 0, 0}), posts.end());
  EXPECT_NE(std::find(posts.begin(), posts.end(), SPost{1335, 8, 0}), posts.end());
}

TEST_F(HouseTest, PlacedFurnitureAndBagFurnitureGetItemCopiesByLocation) {
  Enter("Owner");
  Place(7, E_CHAIR, 40, 70, 0, 0);  // broken: the recycle bin
  Place(8, E_FIREPLACE, 48, 70);
  // Bag furniture is listed even past slot 36, unlike the repair drugs, which are counted in pack
  // 1's slots alone.
  g_pCharacter->m_Items[PACKS_BAG + 40] = HomeBagItem(501, CHouseMiscMgr::FURNITURE_MODE, 10);  // past the 36 of pack 1
  g_pCharacter->m_Items[PACKS_BAG + 2] = HomeBagItem(502, 5, 10);
  TakePosts();
  CHouseMiscMgr::UpdateMappedItems();
  ASSERT_EQ(CHouseMiscMgr::GetLocCount(CHouseMiscMgr::LOC_RECYCLE), 1);
  ASSERT_EQ(CHouseMiscMgr::GetLocCount(CHouseMiscMgr::LOC_HOUSE), 1);
  const tagGood* placed = CHouseMiscMgr::GetLocGood(CHouseMiscMgr::LOC_HOUSE, 0);
  EXPECT_EQ(placed->GetSerial(), 8u);
  EXPECT_EQ(placed->GetStdMode(), CHouseMiscMgr::FURNITURE_MODE);
  EXPECT_EQ(placed->GetDura(), 3000);
  char name[GOOD_NAME_SIZE];
  placed->GetName(name, sizeof(name));
  EXPECT_STREQ(name, "piece8");
  EXPECT_EQ(CHouseMiscMgr::GetLocGood(CHouseMiscMgr::LOC_RECYCLE, 0)->GetSerial(), 7u);
  ASSERT_EQ(CHouseMiscMgr::GetLocCount(CHouseMiscMgr::LOC_PACK), 1);
  EXPECT_EQ(CHouseMiscMgr::GetLocGood(CHouseMiscMgr::LOC_PACK, 0)->GetSerial(), 501u);
  // A location of 3 or an index past the end of a list gives null, and the count of such a
  // location is 0.
  EXPECT_EQ(CHouseMiscMgr::GetLocGood(3, 0), nullptr);
  EXPECT_EQ(CHouseMiscMgr::GetLocGood(0, 1), nullptr);
  EXPECT_EQ(CHouseMiscMgr::GetLocCount(3), 0);
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{4361, 9, 0}, {4364, 9, 0}, {4356, 9, 0}}));
  EXPECT_EQ(CHouseMiscMgr::FindDoodadType(0), 8u);
  EXPECT_EQ(CHouseMiscMgr::FindDoodadType(1), 0u);
  EXPECT_EQ(CHouseMiscMgr::FindDoodadType(2), 0u);
}

TEST_F(HouseTest, RepairDrugsAndCrystalsAreCountedWithTheLaterEqualOneChosen) {
  tagGood* bag = g_pCharacter->m_Items + PACKS_BAG;
  bag[2] = HomeBagItem(1, CHouseMiscMgr::REPAIR_DRUG_MODE, 300);
  bag[5] = HomeBagItem(2, CHouseMiscMgr::REPAIR_DRUG_MODE, 300);
  bag[7] = HomeBagItem(3, CHouseMiscMgr::REPAIR_DRUG_MODE, 500);
  bag[9] = HomeBagItem(4, CHouseMiscMgr::CRYSTAL_MODE, 80);
  bag[9].SetShape(31);
  bag[10] = HomeBagItem(5, CHouseMiscMgr::CRYSTAL_MODE, 20);  // another shape
  // The low byte is 31 here as well, so the shapes have to be compared whole. Matching the low
  // byte alone would count this crystal too.
  bag[10].SetShape(0x0100 | 31);
  bag[40] = HomeBagItem(6, CHouseMiscMgr::REPAIR_DRUG_MODE, 100);  // outside pack 1's 36 slots
  TakePosts();
  CHouseMiscMgr::UpdateRepaireDrug();
  EXPECT_EQ(CHouseMiscMgr::RepairDrugs().nCount, 3);
  // The total is 300 + 300 + 500. Slot 5 is chosen because the lowest durability wins and a tie
  // goes to the later slot. Slot 40, with 100, would have won if it counted.
  EXPECT_EQ(CHouseMiscMgr::RepairDrugs().nTotal, 1100);
  EXPECT_EQ(CHouseMiscMgr::RepairDrugs().nChosen, 5);
  EXPECT_EQ(CHouseMiscMgr::Crystals().nCount, 0);  // the drug count leaves the crystals alone
  CHouseMiscMgr::UpdatePowerScan();
  EXPECT_EQ(CHouseMiscMgr::Crystals().nCount, 1);
  EXPECT_EQ(CHouseMiscMgr::Crystals().nChosen, 9);
  EXPECT_EQ(CHouseMiscMgr::RepairDrugs().nCount, 3);
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{4361, 10, 0}, {4363, 9, 0}}));
}

TEST_F(HouseTest, WindowEffectsKeepWholeValuesAndTellTheirWindow) {
  struct SCase {
    int operation;
    SPost post;
  };
  const SCase cases[] = {{10, {4361, 7, 0}}, {13, {4361, 7, 0}}, {14, {4363, 7, 0}}, {15, {4363, 7, 2}}, {17, {4363, 7, 1}}};
  // Six bytes hold one whole 32-bit value and two spare bytes, which are dropped.
  const std::string body = Le32(0x01020304) + "\x05\x06";
  for (const SCase& c : cases) {
    TakePosts();
    CHouseMiscMgr::WndFx(reinterpret_cast<const BYTE*>(body.data()), 6, c.operation);
    // There is still one value after each pass, so a call replaces the list instead of adding to
    // it.
    EXPECT_EQ(CHouseMiscMgr::WndFxValues(), (std::vector<DWORD>{0x01020304}));
    EXPECT_EQ(TakePosts(), std::vector<SPost>{c.post});
  }
  CHouseMiscMgr::WndFx(reinterpret_cast<const BYTE*>(body.data()), 3, 10);  // too short: ignored
  EXPECT_TRUE(TakePosts().empty());
}

TEST_F(HouseTest, AWardrobeClickSendsItsRequestOnce) {
  // An answer to any earlier wardrobe request (a test's clock starts where an
  // earlier test's did, so the tick of its request may still be pending), then
  // a clock past 0 (a request at tick 0 would count as answered).
  Feed(family_test::Message(291, 0));
  clock.Advance(60000);
  TakeSent();
  CHouseMiscMgr::DoodadClickMsg(2, 9);
  CHouseMiscMgr::DoodadClickMsg(1, 9);
  CHouseMiscMgr::DoodadClickMsg(1, 9);  // within 2,000 ms: dropped
  const std::vector<std::string> sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  // Twelve bytes: the clicked id 9, the code 291 that the answer fed above also carries, then 1
  // and two zeros.
  EXPECT_EQ(sent[0], Le32(9) + Le16(291) + Le16(1) + Le16(0) + Le16(0));
}

TEST(HouseGoodValues, StackTotalAndExtraByteByKind) {
  tagGood item = HomeBagItem(1, 5, 0);
  item.SetTagValue(7);
  // Before an amount is set the total is the tag value itself; with an amount of 3 it becomes 3 x
  // 7 = 21.
  EXPECT_EQ(GetGoodStackTotal(item), 7);
  item.SetAmount(3);
  item.SetMallTag(9);
  EXPECT_EQ(GetGoodStackTotal(item), 21);
  EXPECT_EQ(GetGoodExtraByte(item), 9);
}

TEST_F(HouseTest, SearchListTakesTokensInFours) {
  struct SCase {
    std::string body;
    size_t entries;
    int pages;
  };
  std::string eleven;
  for (int i = 0; i < 11; i++) eleven += HomeBytes("k\0n\0") + std::to_string(i) + HomeBytes("\0r\0");
  // The first literal is split before its digits because \012 would be read as one octal escape
  // instead of a zero byte and 12. Tokens left over after a group of four add no entry, and eleven
  // entries need a third, partly filled page.
  const SCase cases[] = {
      {HomeBytes("key\0Ann's\0" "12\0nice\0"), 1, 1},  // the empty fifth token is no entry
      {HomeBytes("key\0Ann\0" "x\0nice\0k2\0Bo"), 1, 1},
      {eleven, 11, 3},
  };
  for (const SCase& c : cases) {
    CHouseSearchMgr::ParseList(reinterpret_cast<const BYTE*>(c.body.data()), static_cast<int>(c.body.size()));
    EXPECT_EQ(CHouseSearchMgr::s_Entries.size(), c.entries);
    EXPECT_EQ(CHouseSearchMgr::s_nPageCount, c.pages);
  }
  // Relies on the eleven-entry case running last. The reference points into the list, so it must
  // not be read after the next ParseList.
  const SHouseSearchEntry& e = CHouseSearchMgr::s_Entries[10];
  EXPECT_EQ(e.strKey, "k");
  EXPECT_EQ(e.strName, "n");
  EXPECT_EQ(e.nWishId, 10);
  EXPECT_EQ(e.strRemark, "r");
  const std::string first = HomeBytes("key\0Ann\0" "x\0nice\0");
  CHouseSearchMgr::ParseList(reinterpret_cast<const BYTE*>(first.data()), static_cast<int>(first.size()));
  EXPECT_EQ(CHouseSearchMgr::s_Entries[0].nWishId, 0);  // not a number
  EXPECT_TRUE(TakeAlerts().empty());
  // An empty list clears the old entries and is the only input here that raises an alert.
  CHouseSearchMgr::ParseList(nullptr, 0);
  EXPECT_TRUE(CHouseSearchMgr::s_Entries.empty());
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"没有符合条件的小屋"});
}

}  // namespace
}  // namespace house_test
