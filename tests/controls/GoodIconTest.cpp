// The item slot control: the record it finds through the pack table (the
// shortcut bar as the bag's last slots, slots beyond a pack's capacity, items
// a guide step hides), its size and tips, the quality frame colours, and the
// slots drawn by the real renderer in each quality and state (golden image;
// regenerate on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R controls).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "controls/ItemTip.h"
#include "controls/SlotPictures.h"
#include "data/Good.h"
#include "engine/game/GlobalData.h"
#include "gui/GuiFrameFixture.h"
#include "model/help/NewBieGuide.h"
#include "world/Character.h"

namespace {

using gui_test::Framed;

constexpr char kIconGoldenFolder[] = "tests/controls/golden/";

// An item record: serial, class, looks, quality, flag byte, amount, shape, grade.
struct SItem {
  // Test cases fill this struct by position, so a field inserted or moved here silently shifts
  // their values. For example {1, 13, 1, 0x04, 0, 0, 5} reaches shape as its seventh value.
  DWORD serial = 1;
  WORD stdMode = 1;
  WORD looks = 1;
  BYTE quality = 0;
  BYTE flags = 0;
  WORD amount = 0;
  WORD shape = 0;
  BYTE grade = 0;
  BYTE level = 0;
};

// Builds the record as a zeroed wire image and hands it to SetWire, so the tests go through the
// same byte layout the record reads from. Bytes not written here stay zero.
void SetItem(tagGood& good, const SItem& item) {
  BYTE image[GOOD_IMAGE_SIZE] = {};
  // Stores the low byte first, so looks 2089 (0x0829) becomes 29 08.
  auto u16 = [&](int at, WORD v) {
    image[at] = static_cast<BYTE>(v);
    image[at + 1] = static_cast<BYTE>(v >> 8);
  };
  std::memcpy(image + GOOD_OFS_SERIAL, &item.serial, 4);
  u16(GOOD_OFS_STDMODE, item.stdMode);
  image[GOOD_OFS_SHAPE] = static_cast<BYTE>(item.shape >> 8);  // high byte first
  image[GOOD_OFS_SHAPE + 1] = static_cast<BYTE>(item.shape);
  // The names cross here: the item's grade goes to the LEVEL offset, while its level goes to the
  // NEED_LEVEL offset below.
  image[GOOD_OFS_LEVEL] = item.grade;
  u16(GOOD_OFS_LOOKS, item.looks);
  image[GOOD_OFS_NEED_LEVEL] = item.level;
  image[GOOD_OFS_QUALITY] = item.quality;
  u16(GOOD_OFS_AMOUNT, item.amount);
  image[146] = item.flags;
  good.SetWire(image, 1);
}

class GoodIconTest : public gui_test::GuiFrameTest {
 protected:
  // The pictures must be on disk and in the pack before StartGui receives the pack.
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    const std::string data = dir.Path() + "/data";
    std::filesystem::create_directories(data);
    ASSERT_TRUE(slot_test::WriteItemPictures(data));
    packwriter::PackWriter interface;
    slot_test::AddSlotPictures(interface);
    StartGui(interface, 480, 120);
    g_pCharacter = &player;
  }
  // Takes the icons off the main window while it still exists, so the base TearDown has to come
  // last. The guide and the character pointer are globals and would otherwise carry over into the
  // next test.
  void TearDown() override {
    for (CCtrlGoodIcon* icon : icons) {
      // RemoveControl takes the address of a CControl pointer, and the address of a CCtrlGoodIcon
      // pointer does not convert to that.
      CControl* c = icon;
      g_pMainWnd->RemoveControl(&c);
    }
    g_NewBieGuide.Clear();
    g_pCharacter = nullptr;
    gui_test::GuiFrameTest::TearDown();
  }
  // Icons are remembered in order of creation. TearDown removes them from this list, and some
  // tests index it directly.
  CCtrlGoodIcon* Icon(int x, int y, int pack, int slot) {
    auto* icon = new CCtrlGoodIcon;
    g_pMainWnd->AddControl(icon, 0);
    icon->Create(g_pMainWnd, x, y, pack, slot);
    icons.push_back(icon);
    return icon;
  }
  // Returns the live record, so a change shows at once in icons of the other packs that look into
  // the bag: pack 1 slot 0 is Bag(0), and pack 6 slot 4 is Bag(40).
  tagGood& Bag(int slot) { return CCtrlGoodIcon::FindPackHead(47)[slot]; }

  CCharacter player;
  std::vector<CCtrlGoodIcon*> icons;
};

TEST_F(GoodIconTest, ShortcutBarSlotIsTheBagsSlotBehindItsThirtySix) {
  for (int i = 0; i < 7; i++) {
    CCtrlGoodIcon* bar = Icon(0, 0, 6, i);
    CCtrlGoodIcon* bag = Icon(0, 0, 47, 36 + i);
    ASSERT_NE(bar->GetGood(), nullptr);
    EXPECT_EQ(bar->GetGood(), bag->GetGood()) << i;
  }
  SetItem(Bag(38), SItem{0x77});
  // Each turn of the loop created a bar icon and then a bag icon, so bar slot i is at index 2 * i.
  // Bar slot 2 maps to bag slot 36 + 2 = 38, the one just filled.
  EXPECT_EQ(icons[2 * 2]->GetGood()->GetSerial(), 0x77u);  // bar slot 2
}

TEST_F(GoodIconTest, SlotsBeyondThePacksCapacityHaveNoRecord) {
  // A capacity of 12 leaves slots 0 to 11 valid, so slot 12 is the first without a record.
  player.SetInfoByte(PLAYER_SAFE_PACK_SIZE, 12);
  EXPECT_NE(Icon(0, 0, 30, 11)->GetGood(), nullptr);
  EXPECT_EQ(Icon(0, 0, 30, 12)->GetGood(), nullptr);
  EXPECT_EQ(Icon(0, 0, 1, 36)->GetGood(), nullptr);
  EXPECT_EQ(Icon(0, 0, 52, 0)->GetGood(), nullptr);  // a pack of derived icons only
  EXPECT_NE(Icon(0, 0, 44, 99)->GetGood(), nullptr);
  EXPECT_EQ(Icon(0, 0, 44, 100)->GetGood(), nullptr);
  // NoRefGood is true both for a missing record, as here, and for one that exists but holds no
  // item.
  EXPECT_TRUE(icons[1]->NoRefGood());
  EXPECT_TRUE(icons[0]->NoRefGood());  // an empty record
}

TEST_F(GoodIconTest, TheSharedListShowsTwoSlotsWhileItsWindowUsesItOtherwise) {
  g_pGlobalData = new CGlobalData;
  CCtrlGoodIcon* third = Icon(0, 0, 9, 2);
  EXPECT_NE(third->GetGood(), nullptr);
  CCtrlGoodIcon::SetPackMode(9, 1);
  EXPECT_EQ(third->GetGood(), nullptr);
  EXPECT_NE(Icon(0, 0, 9, 1)->GetGood(), nullptr);
  // The mode is set through a static call and outlives the icons, so it is put back before the
  // global data is freed.
  CCtrlGoodIcon::SetPackMode(9, 0);
  test::Free(g_pGlobalData);
}

TEST_F(GoodIconTest, AGuideStepHidesAllButTheItemItExpects) {
  SetItem(Bag(0), SItem{5, 1, 2089});
  SetItem(Bag(1), SItem{6, 1, 1});
  CCtrlGoodIcon* expected = Icon(0, 0, 1, 0);
  CCtrlGoodIcon* other = Icon(0, 0, 1, 1);
  CCtrlGoodIcon* empty = Icon(0, 0, 1, 2);
  // The test keeps this pointer after AddStep and later changes the kind on the live step, which
  // shows that GetGood decides anew at each call.
  auto* step = new CNewBieGuideSeq;
  step->m_wStep = 1;
  step->m_wKind = 12;
  ASSERT_TRUE(g_NewBieGuide.AddStep(step));
  g_NewBieGuide.GotoStep(1);
  g_NewBieGuide.m_nActive = 1;
  EXPECT_NE(expected->GetGood(), nullptr);
  EXPECT_EQ(other->GetGood(), nullptr);
  EXPECT_NE(empty->GetGood(), nullptr);  // an empty slot stays what it is
  step->m_wKind = 13;                    // a step that expects no item hides nothing
  EXPECT_NE(other->GetGood(), nullptr);
}

TEST_F(GoodIconTest, SizeAndEmptySlotTipByPackAndSlot) {
  struct Case {
    int pack, slot, width;
    const char* tip;
  };
  const Case cases[] = {{4, 1, 48, "装备武器栏"}, {4, 15, 48, "装备武器栏"}, {6, 3, 48, "物品快捷栏"},
                        {50, 3, 53, "锅"},         {1, 0, 53, ""},           {49, 2, 53, "装备外套栏"}};
  for (const Case& c : cases) {
    CCtrlGoodIcon* icon = Icon(20, 30, c.pack, c.slot);
    // The icon sits 4 to the left of the requested x of 20, whichever of the two widths the pack
    // has.
    EXPECT_EQ(icon->m_nX, 16) << c.pack;
    EXPECT_EQ(icon->m_nWidth, c.width) << c.pack;
    EXPECT_EQ(icon->m_nHeight, 49) << c.pack;
    const char* tip = icon->GetHoverTip(1 << 30);  // long after the hover began
    EXPECT_STREQ(tip ? tip : "", c.tip) << c.pack << "/" << c.slot;
  }
}

// Needs no fixture, because the colour is worked out from the record alone, without a window or a
// character.
TEST(GoodIconQualityTest, FrameColourByQualityAndClass) {
  struct Case {
    const char* what;
    SItem item;
    DWORD colour;
    bool special;
  };
  // The tier is bits 2 to 4 of the quality byte: 0x04 is tier 1, 0x18 tier 6 and 0x1C tier 7.
  // Classes 28 and 29 look at the low two bits first: 0x05 has 01 and gets no frame, though its
  // tier is 1, while 0x08 has 00 and falls through to tier 2.
  const Case cases[] = {
      {"plain", {1, 1, 1, 0x00}, 0, false},
      {"low bits", {1, 1, 1, 0x02}, 0xFF8E8F8C, false},
      {"tier 1", {1, 1, 1, 0x04}, 0xFFFFD288, false},
      {"tier 6", {1, 1, 1, 0x18}, 0xFFFFA30F, false},
      {"tier 7 wraps to entry 0", {1, 1, 1, 0x1C}, 0xFF000000, false},
      {"high bits: no frame", {1, 1, 1, 0x20}, 0, false},
      {"class 13 shape 5", {1, 13, 1, 0x04, 0, 0, 5}, 0xFFF49E14, true},
      {"class 28, quality bits 01: none", {1, 28, 1, 0x05}, 0, false},
      {"class 29, quality bits 10", {1, 29, 1, 0x06}, 0xFFB0B040, false},
      {"class 28 by tier", {1, 28, 1, 0x08}, 0xFFFFE3B6, false},
      {"class 209 by grade 3", {1, 209, 1, 0, 0, 0, 0, 3}, 0xFFFFE3B6, false},
      {"class 274 grade 7: the quality", {1, 274, 1, 0x04, 0, 0, 0, 7}, 0xFFFFD288, false},
      {"class 350 at level 70", {1, 350, 1, 0, 0, 0, 0, 0, 70}, 0x80F0F040, false},
      {"class 453", {1, 453, 1, 0x04}, 0x8097EFD6, false},
  };
  for (const Case& c : cases) {
    tagGood good;
    SetItem(good, c.item);
    // Reset for each case, so the true from class 13 cannot leak into the next one.
    bool special = false;
    EXPECT_EQ(CCtrlGoodIcon::QualityFrameColour(good, special), c.colour) << c.what;
    EXPECT_EQ(special, c.special) << c.what;
  }
}

TEST_F(GoodIconTest, SlotsInEachQualityAndState) {
  // Row one: the qualities; row two: grey, locked, glowing, empty with a
  // glow, beyond the capacity, and the shortcut bar.
  const BYTE qualities[] = {0x00, 0x02, 0x04, 0x08, 0x0C, 0x10, 0x14, 0x18, 0x1C};
  for (int i = 0; i < 9; i++) {
    // Looks alternate between 1 and 2, so both pictures appear among the qualities.
    SetItem(Bag(i), SItem{static_cast<DWORD>(10 + i), 1, static_cast<WORD>(1 + i % 2), qualities[i]});
    Icon(8 + i * 52, 8, 1, i);
  }
  SetItem(Bag(20), SItem{30, 1, 1, 0, 0x40});  // greyed
  Icon(8, 64, 1, 20);
  SetItem(Bag(21), SItem{31, 1, 2});
  // Written after SetItem, which replaces the whole image and would zero this byte again.
  Bag(21).m_byWire[GOOD_OFS_CONSIGNMENT] = 1;  // locked by its shop flags
  Icon(60, 64, 1, 21);
  SetItem(Bag(22), SItem{32, 1, 1, 0x04});
  Icon(112, 64, 1, 22)->m_dwGlowColour = 0xFF40C0FF;
  Icon(164, 64, 1, 23)->m_dwGlowColour = 0xFFFF4040;  // empty
  player.SetInfoByte(PLAYER_SAFE_PACK_SIZE, 2);
  Icon(216, 64, 30, 5);
  SetItem(Bag(40), SItem{33, 1, 2, 0x10});
  Icon(268, 64, 6, 4);
  // Each round draws and then runs the loader until it has nothing left to do. The extra draw
  // after the loop is the one compared, so pictures loaded in the last round are in it.
  for (int frame = 0; frame < 3; frame++) {
    DrawRoot();
    while (g_pTexManage->RunLoaderOnce()) {
    }
  }
  DrawRoot();
  ExpectGuiGolden("good_icons", kIconGoldenFolder);
}

}  // namespace
