// The placement of the server's pack listing into the packs.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "data/Good.h"
#include "data/PackContents.h"
#include "support/app/PackSet.h"
#include "support/core/LogCapture.h"
#include "tools/packwriter/DataFileWriter.h"

namespace {

using packwriter::Bytes;
using packwriter::PackEntry;
using test::Packs;

// An item record with only the serial set; the tests follow items from slot to slot by that number
// alone.
Bytes Image(uint32_t serial) {
  packwriter::ItemImage i;
  i.serial = serial;
  return packwriter::ItemImageBytes(i);
}

class PackContentsTest : public ::testing::Test {
 protected:
  // The packs are shared by all tests of the program, so they are emptied before and after each
  // one, and resizing then gives slots without items.
  void SetUp() override {
    Packs().clear();
    for (auto [pack, slots] : {std::pair{1, 43}, {3, 2}, {4, 19}, {5, 2}, {9, 39}}) Packs()[pack].resize(slots);
  }
  void TearDown() override { Packs().clear(); }

  // The listing is passed as raw bytes with their length, and the lookup function is what connects
  // pack numbers to the records in Packs().
  SPackListingResult Place(const Bytes& body) { return PlacePackContents(body.data(), static_cast<int>(body.size()), test::LookupPack); }
  DWORD Serial(int pack, int slot) { return Packs()[pack][slot].GetSerial(); }
  // Fills every slot of a pack with serials 1000 + slot.
  void Fill(int pack) {
    for (size_t i = 0; i < Packs()[pack].size(); i++) Packs()[pack][i].SetData(Image(1000 + static_cast<uint32_t>(i)).data());
  }

  test::ExceptionLogCapture log;
};

TEST_F(PackContentsTest, AFreeSlotTakesItsImageAnOccupiedOnesOccupantMovesToTheFirstFreeSlot) {
  Packs()[1][0].SetData(Image(50).data());
  Packs()[1][3].SetData(Image(53).data());
  // Entries are placed in the order of the block. Slot 0 holds 50, so the displaced 53 goes to
  // slot 1, and that leaves slot 2 as the first free one when the entry for slot 200 comes up.
  const Bytes body = packwriter::PackBlock(1, {{3, Image(7)}, {5, Image(8)}, {200, Image(9)}});
  const SPackListingResult r = Place(body);
  EXPECT_EQ(r.nPlaced, 3);
  EXPECT_FALSE(r.bEquipment);
  EXPECT_EQ(Serial(1, 3), 7u);
  EXPECT_EQ(Serial(1, 1), 53u);  // the occupant of slot 3, in the first free slot
  EXPECT_EQ(Serial(1, 5), 8u);
  EXPECT_EQ(Serial(1, 2), 9u);  // slot 200 lies outside: the first free slot
  EXPECT_EQ(Serial(1, 0), 50u);
  EXPECT_EQ(log.Text(), "");
}

TEST_F(PackContentsTest, AFullPackGivesTheRequestedSlotTheImageAndDropsOneOutsideIt) {
  Fill(1);
  // The pack has slots 0 to 42, so 43 is just past the end. With no free slot, serial 1007 is
  // overwritten rather than moved, and the dropped entry is not counted as placed.
  const Bytes body = packwriter::PackBlock(1, {{7, Image(7)}, {43, Image(9)}});
  EXPECT_EQ(Place(body).nPlaced, 1);
  EXPECT_EQ(Serial(1, 7), 7u);
  EXPECT_EQ(Serial(1, 0), 1000u);  // nothing lands on slot 0
  for (int i = 0; i < 43; i++) EXPECT_NE(Serial(1, i), 9u);
  EXPECT_NE(log.Text().find("pack 1 is full, the item for slot 43 is dropped"), std::string::npos) << log.Text();
}

TEST_F(PackContentsTest, PacksShareRecordsAndUnknownPacksAreSkippedWhole) {
  Bytes body = packwriter::PackBlock(6, {{0, Image(1)}});            // the bag as well
  for (uint8_t unknown : {11, 3}) {                                    // 11: no such pack; 3 exists
    // The block for pack 11 is well formed and stands before the one for pack 3. Unless it is
    // skipped by its full length, the bytes of pack 3 would be read from the wrong place.
    const Bytes block = packwriter::PackBlock(unknown, {{0, Image(unknown == 3 ? 30 : 2)}, {1, Image(3)}});
    body.insert(body.end(), block.begin(), block.end());
  }
  for (uint8_t shared : {19, 20, 4}) {
    // The slots are 0 for pack 19, 1 for pack 20 and 18 for pack 4. Packs 19 and 20 both land in
    // the records of pack 9, at the slot the entry names.
    const Bytes block = packwriter::PackBlock(shared, {{shared == 4 ? uint8_t(18) : uint8_t(shared - 19), Image(shared)}});
    body.insert(body.end(), block.begin(), block.end());
  }
  const SPackListingResult r = Place(body);
  EXPECT_EQ(Serial(1, 0), 1u);
  EXPECT_EQ(Serial(3, 0), 30u);
  EXPECT_EQ(Serial(3, 1), 3u);
  EXPECT_EQ(Serial(9, 0), 19u);
  EXPECT_EQ(Serial(9, 1), 20u);
  EXPECT_EQ(Serial(4, 18), 4u);
  EXPECT_TRUE(r.bEquipment);
  // One item for pack 6, two for pack 3 and one each for packs 19, 20 and 4 make six; the two for
  // pack 11 do not count.
  EXPECT_EQ(r.nPlaced, 6);
  // A pack the lookup does not hold is skipped too.
  Packs().erase(9);
  EXPECT_EQ(Place(packwriter::PackBlock(9, {{0, Image(5)}})).nPlaced, 0);
}

TEST_F(PackContentsTest, AnItemLinkedToAPetTakesThatPetsSlot) {
  packwriter::PetImage pet;
  pet.serial = 600;
  pet.linkedItem = 77;
  // The pet sits in slot 1 of pack 3 and names item 77. Both entries below ask for slot 0 of pack
  // 5, but 77 goes to slot 1 to match its pet, which leaves slot 0 for 78.
  Packs()[3][1].SetData(packwriter::PetImageBytes(pet).data());
  Place(packwriter::PackBlock(5, {{0, Image(77)}, {0, Image(78)}}));
  EXPECT_EQ(Serial(5, 1), 77u);
  EXPECT_EQ(Serial(5, 0), 78u);
}

TEST_F(PackContentsTest, ABlockRunningPastTheBodyEndsTheListingUnplaced) {
  Bytes body = packwriter::PackBlock(1, {{0, Image(1)}});
  Bytes second = packwriter::PackBlock(1, {{1, Image(2)}, {2, Image(3)}});
  // Taking off the last byte damages only the second item, yet the whole block is dropped,
  // including its intact first item. The block before it stays placed.
  second.pop_back();
  body.insert(body.end(), second.begin(), second.end());
  EXPECT_EQ(Place(body).nPlaced, 1);
  EXPECT_EQ(Serial(1, 1), 0u);
  EXPECT_NE(log.Text().find("the block of pack 1 passes the body"), std::string::npos);
  // A lone pack byte, and an unknown pack's block that runs past the body.
  for (const Bytes& tail : {Bytes{1}, Bytes{11, 2, 0}}) {
    EXPECT_EQ(Place(tail).nPlaced, 0);
  }
}

}  // namespace
