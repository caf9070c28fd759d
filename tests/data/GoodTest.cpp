// The item and pet record: fields by kind, names and colours, the clear
// refresh, the class updates and the record patches.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/Good.h"
#include "model/events/EventData.h"
#include "model/house/HouseData.h"
#include "support/app/Recording.h"
#include "support/core/LogCapture.h"
#include "tools/packwriter/DataFileWriter.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

using packwriter::Bytes;

tagGood Item(const packwriter::ItemImage& image) {
  tagGood g;
  g.SetWire(packwriter::ItemImageBytes(image).data(), 1);
  return g;
}

packwriter::ItemImage FullItem() {
  packwriter::ItemImage i;
  i.serial = 77;
  i.amount = 9;
  i.index = 1234;
  i.need = 3;
  i.elementLevels = 0x7FFF;
  i.elementRate = 250;
  i.mallTag = 6;
  return i;
}

TEST(GoodTest, ItemOnlyFieldsReadZeroAndStayUnwrittenForPets) {
  packwriter::PetImage p;
  p.serial = 78;
  p.skills[0] = 11;
  p.skills[11] = 22;
  // A pet image carries bytes where an item keeps its amount, index and element values.
  Bytes petBytes = packwriter::PetImageBytes(p);
  for (int at : {56, 68, 136, 137, 138, 152, 154}) petBytes[at] = 0x55;
  tagGood pet;
  pet.SetWire(petBytes.data(), 1);
  tagGood item = Item(FullItem());

  struct Getter {
    const char* name;
    double (*read)(const tagGood&);
    double itemValue;
  };
  const Getter getters[] = {
      {"GetAmount", [](const tagGood& g) { return double(g.GetAmount()); }, 9},
      {"GetIndex", [](const tagGood& g) { return double(g.GetIndex()); }, 1234},
      {"GetNeed", [](const tagGood& g) { return double(g.GetNeed()); }, 3},
      {"GetElementLevels", [](const tagGood& g) { return double(g.GetElementLevels()); }, 0x7FFF},
      {"GetElementLevel", [](const tagGood& g) { return double(g.GetElementLevel(2)); }, 7},
      {"GetElementRate", [](const tagGood& g) { return g.GetElementRate(); }, 2.5},
      {"GetMallTag", [](const tagGood& g) { return double(g.GetMallTag()); }, 6},
      {"GetPetSkill", [](const tagGood& g) { return double(g.GetPetSkill(0)); }, 0},
  };
  for (const Getter& g : getters) {
    EXPECT_EQ(g.read(item), g.itemValue) << g.name;
    EXPECT_EQ(g.read(pet), std::string(g.name) == "GetPetSkill" ? 11 : 0) << g.name;
  }
  EXPECT_EQ(pet.GetPetSkill(11), 22);
  EXPECT_EQ(pet.GetPetSkill(12), 0);
  EXPECT_EQ(pet.GetPetSkill(-1), 0);

  const Bytes before(pet.GetWire(), pet.GetWire() + GOOD_WIRE_SIZE);
  pet.SetIndex(5);
  pet.SetElementLevels(1);
  pet.SetElementRate(1);
  pet.SetExtraValue(1);
  pet.SetMallTag(1);
  EXPECT_EQ(Bytes(pet.GetWire(), pet.GetWire() + GOOD_WIRE_SIZE), before);
  item.SetMallTag(200);
  item.SetExtraValue(0x1234);
  EXPECT_EQ(item.GetMallTag(), 200);
  EXPECT_EQ(item.GetWord(132), 0x1234);
}

TEST(GoodTest, FieldsSitAtTheirWireOffsets) {
  tagGood g;
  g.SetShape(0x0102);
  EXPECT_EQ(g.GetByte(32), 0x01);
  EXPECT_EQ(g.GetByte(33), 0x02);
  EXPECT_EQ(g.GetShape(), 0x0102);
  g.SetStdMode(0x1234);
  g.SetDura(1250);
  g.SetAC1(0xBEEF);
  g.SetTagValue(-5);
  g.SetPetMood(4);
  EXPECT_EQ(g.GetByte(28), 0x34);
  EXPECT_EQ(g.GetByte(29), 0x12);
  EXPECT_EQ(g.GetWord(60), 1250);
  EXPECT_EQ(g.GetWord(48), 0xBEEF);
  EXPECT_EQ(g.GetTagValue(), -5);
  EXPECT_EQ(g.GetByte(39), 4);
  // The writer's image and the record agree field by field.
  packwriter::ItemImage i = FullItem();
  i.shape = 0x0A0B;
  i.looks = 300;
  i.ac2 = 17;
  tagGood item = Item(i);
  EXPECT_EQ(item.GetSerial(), 77u);
  EXPECT_EQ(item.GetShape(), 0x0A0B);
  EXPECT_EQ(item.GetLooks(), 300);
  EXPECT_EQ(item.GetCombat(5), 17);
}

TEST(GoodTest, NamesAreCutToFifteenBytesNeverInsideACharacter) {
  tagGood g;
  char name[GOOD_NAME_SIZE];
  g.SetName("abcdefghijklmnopqrst");
  g.GetName(name, sizeof name);
  EXPECT_STREQ(name, "abcdefghijklmno");
  g.SetName("abcdefghijklmn\xD6\xD0");  // the character would end at byte 16
  g.GetName(name, sizeof name);
  EXPECT_STREQ(name, "abcdefghijklmn");
  g.SetName(nullptr);
  g.GetName(name, sizeof name);
  EXPECT_STREQ(name, "");
  // A server name of 16 bytes without its terminator reads as 15.
  packwriter::ItemImage i;
  Bytes bytes = packwriter::ItemImageBytes(i);
  memset(bytes.data() + 12, 'x', 16);
  g.SetWire(bytes.data(), 1);
  g.GetName(name, sizeof name);
  EXPECT_EQ(std::string(name), std::string(15, 'x'));
}

TEST(GoodTest, QualityBytesGivePrefixesFlagsAndColours) {
  struct Case {
    BYTE quality;
    int magic;
    const char* name;
    DWORD flags;
    BYTE colour;
  };
  const Case cases[] = {
      {0x20, 2, "未鉴定的神奇的剑", 1, 255},
      // Bit 5 marks the item unidentified, whatever its grade; grade 1 alone is 0x04.
      {0x24, 0, "未鉴定的剑", 1, 255},
      {0x04, 0, "精纯的剑", 0, 254},
      {0x06, 0, "稀有的精纯的剑", 0, 254},
      {0x03, 0, "剑", 0, 251},
      {0x01, 5, "特别的生命的剑", 0, 251},
      {0x18, 0, "神喻的剑", 0, 103},
      {0x1C, 8, "神奇的剑", 0, 251},  // grade 7 is 0; magic kind 8 is 2
      {0x60, 0, "未鉴定的剑", 0, 255},  // the top bits are 3: the prefix, but not the flag
      {0x40, 0, "剑", 0, 255},
  };
  for (const Case& c : cases) {
    DWORD flags = 0;
    EXPECT_STREQ(MakeGoodName("剑", c.quality, &flags, c.magic, 5), c.name) << int(c.quality);
    EXPECT_EQ(flags, c.flags) << int(c.quality);
    EXPECT_EQ(GetQualityColor(&c.quality), c.colour) << int(c.quality);
    packwriter::ItemImage i;
    i.quality = c.quality;
    EXPECT_EQ(Item(i).GetNameColor(), c.colour);
  }
  EXPECT_EQ(MakeGoodName(nullptr, 0, nullptr, 0, 0), nullptr);
  EXPECT_EQ(GetQualityColor(nullptr), 0);
  // A pet's name colour ignores the byte at the item's quality offset.
  Bytes pet = packwriter::PetImageBytes({});
  pet[59] = 0x20;
  tagGood p;
  p.SetWire(pet.data(), 1);
  EXPECT_EQ(p.GetNameColor(), 251);
}

TEST(GoodTest, ElementsAndMoneyHaveTheirNames) {
  tagGood item = Item(FullItem());
  for (int e = 0; e < 5; e++) EXPECT_EQ(item.GetElementLevel(e), 7);
  EXPECT_EQ(item.GetElementLevel(5), 0);
  EXPECT_STREQ(GetElementName(0), "金");
  EXPECT_STREQ(GetElementName(4), "土");
  EXPECT_EQ(GetElementName(5), nullptr);
  const std::pair<int, const char*> money[] = {{0, "金币"}, {1, "金币"}, {2, "点券"}, {4, "声望"},
                                               {8, "兑奖券"}, {16, "积分"}, {32, "消费券"}, {3, nullptr}};
  for (const auto& [type, name] : money) {
    if (name) {
      EXPECT_STREQ(GetMoneyName(type), name);
    } else {
      EXPECT_EQ(GetMoneyName(type), nullptr);
    }
  }
}

TEST(GoodTest, CopiesKeepTheirOwnLiveFlagAndSetWireResetsTheSource) {
  tagGood a = Item(FullItem());
  a.SetFromPack(4);
  a.SetFromPos(7);
  tagGood b;
  b.m_dwLive = 0;
  b.CopyFrom(a);
  EXPECT_EQ(b.GetSerial(), 77u);
  EXPECT_EQ(b.m_nFromPack, 4);
  EXPECT_EQ(b.m_nFromPos, 7);
  EXPECT_EQ(b.m_dwLive, 0u);
  b.SetWire(a.GetWire(), 0);
  EXPECT_EQ(b.m_nFromPack, 4);
  b.SetWire(a.GetWire(), 1);
  EXPECT_EQ(b.m_nFromPack, 0);
  EXPECT_EQ(b.m_nFromPos, 0);
  b.SetSerial(99);
  EXPECT_EQ(b.GetSerial(), 99u);
  EXPECT_EQ(b.GetAmount(), 9);
  b.SetWire(nullptr, 0);
  EXPECT_EQ(b.GetSerial(), 0u);
  // Clearing with a serial keeps it in the image and in bytes 4-7 of the extension.
  b.Clear(0x01020304);
  EXPECT_EQ(b.GetSerial(), 0x01020304u);
  EXPECT_EQ(b.GetDword(GOOD_IMAGE_SIZE + 4), 0x01020304u);
  EXPECT_EQ(b.GetAmount(), 0);
}

// A player whose bag the recounts read.
class GoodBagTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player = new CCharacter;
    g_pCharacter = player;
    g_pMainWnd = &root;
    test::CallLog().clear();
    // A player of level 10 who uses marbles (show flag bit 3).
    player->SetLevel(10);
    player->SetInfoU32(PLAYER_SHOW_FLAGS, 0x8);
  }
  void TearDown() override {
    g_pMainWnd = nullptr;
    g_pCharacter = nullptr;
    delete player;
  }
  // How often the windows that show skills were told to refresh.
  static int Relatives() {
    int count = 0;
    for (const std::string& call : test::CallLog()) count += call == "root.Msg(1305)";
    return count;
  }
  int Marbles() const { return player->m_SelfHelper.GetHoodleCount(); }
  tagGood& Bag(int slot) { return player->m_Items[19 + slot]; }
  void Put(int slot, int stdMode, int shape, int amount, int ac1 = 0) {
    packwriter::ItemImage i;
    i.serial = 100 + slot;
    i.stdMode = static_cast<uint16_t>(stdMode);
    i.shape = static_cast<uint16_t>(shape);
    i.amount = static_cast<uint16_t>(amount);
    i.ac1 = static_cast<uint16_t>(ac1);
    Bag(slot).SetWire(packwriter::ItemImageBytes(i).data(), 1);
  }

  CCharacter* player = nullptr;
  test::RecordingMainWnd root;
};

TEST_F(GoodBagTest, ClearingALiveRecordRecountsTicketsAndScoreLeavingItOut) {
  Put(0, 268, 3, 5);
  Put(1, 268, 3, 0);  // a ticket without an amount counts 1
  Put(2, 109, 1, 0, 40);
  Put(42, 109, 1, 0, 2);
  Put(5, 10, 0, 1);
  player->m_Items[10].SetWire(Bag(0).GetWire(), 1);  // a ticket outside the bag does not count
  Put(3, 267, 1, 2);  // two marbles of the first band
  const int relatives = Relatives();
  EXPECT_EQ(Marbles(), 0);  // not counted yet
  g_VolcanoIslandMgr.m_dwCoinTotal = 99;  // recounted: the bag holds no revive coin

  Bag(5).Clear(0);  // of another class
  EXPECT_EQ(player->GetCurrencyAmount(8), 6);
  EXPECT_EQ(player->GetCurrencyAmount(16), 42);
  EXPECT_EQ(Relatives(), relatives + 1);
  EXPECT_EQ(Marbles(), 2);
  EXPECT_EQ(g_VolcanoIslandMgr.m_dwCoinTotal, 0u);

  Bag(0).SetSerial(0);  // the counts leave the cleared ticket out
  EXPECT_EQ(player->GetCurrencyAmount(8), 1);

  player->SetCurrencyAmount(0, 8);
  Bag(1).Clear(55);  // a serial: no refresh
  EXPECT_EQ(player->GetCurrencyAmount(8), 0);
  tagGood notLive;
  notLive.m_dwLive = 0;
  notLive.Clear(0);
  EXPECT_EQ(Relatives(), relatives + 2);
}

TEST_F(GoodBagTest, StoringAnImageRunsTheUpdateOfItsClass) {
  Put(0, 268, 3, 4);
  Put(1, 109, 1, 0, 9);
  Put(2, 267, 1, 3);
  EXPECT_EQ(Marbles(), 0);
  g_VolcanoIslandMgr.m_dwCoinTotal = 99;  // the coin's class recounts the bag
  const int mapped = CHouseMiscMgr::MappedItemRebuilds();
  const int upgrades = CHouseMiscMgr::UpgradeTargetOffers();
  struct Case {
    int stdMode, shape;
  };
  for (const Case c : {Case{268, 3}, Case{109, 1}, Case{209, 4}, Case{267, 0}, Case{268, 29}, Case{109, 2}}) {
    packwriter::ItemImage i;
    i.serial = 9;
    i.stdMode = static_cast<uint16_t>(c.stdMode);
    i.shape = static_cast<uint16_t>(c.shape);
    tagGood g;
    g.SetData(packwriter::ItemImageBytes(i).data());
  }
  EXPECT_EQ(player->GetCurrencyAmount(8), 4);
  EXPECT_EQ(player->GetCurrencyAmount(16), 9);
  EXPECT_EQ(CHouseMiscMgr::MappedItemRebuilds(), mapped + 1);
  EXPECT_EQ(CHouseMiscMgr::UpgradeTargetOffers(), upgrades + 1);
  EXPECT_EQ(Marbles(), 3);  // the marble's class recounts them
  EXPECT_EQ(g_VolcanoIslandMgr.m_dwCoinTotal, 0u);
  MiscUpdateGood(nullptr);
}

TEST(GoodPatchTest, PatchesApplyWithinTheirTargetAndTheListEndsAtTheFirstThatDoesNot) {
  struct Case {
    const char* what;
    Bytes list;
    bool ext;
    int changedAt;  // the byte that changes to 0xAB, -1 for none
    int secondAt;   // a later patch's byte, applied only when the list is whole
    bool logged;
  };
  auto patch = [](std::vector<packwriter::Patch> p) { return packwriter::PatchList(p); };
  const Case cases[] = {
      {"image", patch({{68, {0xAB}}, {70, {0xAB}}}), false, 68, 70, false},
      {"extension through the record", patch({{220, {0xAB}}, {160, {0xAB}}}), false, 220, 160, false},
      {"past the record", patch({{30, {0xAB}}, {220, {0xAB, 0xAB}}, {40, {0xAB}}}), false, 30, -1, true},
      {"no bytes only moves on", patch({{5000, {}}, {68, {0xAB}}}), false, 68, -1, false},
      {"extension", patch({{64, {0xAB}}, {0, {0xAB}}}), true, GOOD_IMAGE_SIZE + 64, GOOD_IMAGE_SIZE, false},
      {"past the extension", patch({{64, {0xAB, 0xAB}}}), true, -1, -1, true},
  };
  for (const Case& c : cases) {
    test::ExceptionLogCapture log;
    tagGood g;
    if (c.ext) {
      g.ApplyExtPatch(c.list.data(), static_cast<int>(c.list.size()));
    } else {
      g.ApplyPatch(c.list.data(), static_cast<int>(c.list.size()));
    }
    if (c.changedAt >= 0) {
      EXPECT_EQ(g.GetByte(c.changedAt), 0xAB) << c.what;
    }
    if (c.secondAt >= 0) {
      EXPECT_EQ(g.GetByte(c.secondAt), 0xAB) << c.what;
    }
    EXPECT_EQ(log.Text().find("passes the") != std::string::npos, c.logged) << c.what << log.Text();
  }
  // A patch whose bytes run past the list, and a lone length word, are not applied.
  for (Bytes list : {Bytes{4, 0, 68, 0, 0xAB, 0xAB}, Bytes{1, 0, 68}}) {
    test::ExceptionLogCapture log;
    tagGood g;
    g.ApplyPatch(list.data(), static_cast<int>(list.size()));
    EXPECT_EQ(g.GetByte(68), 0);
    EXPECT_NE(log.Text().find("passes the end of its list"), std::string::npos);
  }
}

}  // namespace
