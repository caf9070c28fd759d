// The house service windows under the real main window: the repair window's
// locations, pages, repairs and reply effects, the recycle bin, the power
// meter, pages and charge, the popularity pages and candy choice, the magic
// wish window's durations, costs and uses, the learning run, the wish
// settings and the help assistant. Requests are read back byte for byte.
#include <gtest/gtest.h>

#include "data/WishMgr.h"
#include "data/XmlDocument.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "house/FurnitureWnd.h"
#include "model/house/HomeHelp.h"
#include "house/HomeHelpAssisWnd.h"
#include "model/house/HouseData.h"
#include "house/HousePopularityWnd.h"
#include "house/HousePowerWnd.h"
#include "house/HouseRepairWnd.h"
#include "house/HouseWndFixture.h"
#include "house/MagicWishWnd.h"
#include "engine/core/SharedTables.h"
#include "support/app/MsgBoxes.h"
#include "tools/packwriter/HouseWriter.h"

namespace house_service_test {

using house_wnd_test::HouseU32;
using Ops = std::vector<std::pair<int, std::string>>;

// Sun's first level lasts 30 minutes, which is the unit the duration list multiplies, and Moon is
// the name quoted in the learning run's question. Changing either changes expected texts below.
const char kHsWishes[] =
    "<magicwish>Wishes come true in the house."
    "<wish Name=\"Sun\" WishId=\"7\" WishTex=\"3\" Open=\"1\">"
    "<lvl Effect=\"Strength\" EffectNum=\"5\" PowerCost=\"10\" Dura=\"30\"/>"
    "<lvl Effect=\"Strength\" EffectNum=\"8\" PowerCost=\"12\" Dura=\"40\" NeedGeoIndex=\"200\"/></wish>"
    "<wish Name=\"Moon\" WishId=\"9\" WishTex=\"4\" Open=\"1\"><lvl Effect=\"Luck\" Dura=\"60\"/></wish>"
    "</magicwish>";

// Low byte first, so 500 becomes F4 01. The braces build the string from exactly two characters,
// which keeps zero bytes: 7 gives 07 00, still two bytes long.
std::string HsU16(uint16_t v) { return std::string{char(v), char(v >> 8)}; }

// Base of all the tests here. Besides what its own base restores, it undoes what the tests leave
// in global state: open windows, placed pieces, bag goods, the ranking, the wishes and the help
// text.
class HouseServiceTest : public house_wnd_test::HouseWndTest {
 protected:
  // The help window reads its file name from the shared text buffer.
  void SetUp() override {
    house_wnd_test::HouseWndTest::SetUp();
    // Remembers whether the shared buffer was missing, so that TearDown frees it only if this
    // fixture built it.
    m_bOwnShareText = g_pShareText == nullptr;
    if (m_bOwnShareText) BuildShareText();
  }
  void TearDown() override {
    if (m_bOwnShareText) FreeShareText();
    // Closing by window code works without knowing which windows a test opened or whether it has
    // closed them itself.
    for (UINT code : {AUTO_HOUSE_POPULARITY, AUTO_MAGIC_WISH, AUTO_MAGIC_WISH_LEARN, AUTO_MAGIC_WISH_CFG,
                      AUTO_MAGIC_WISH_HELP, AUTO_HOME_HELP_ASSIS, AUTO_FURNITURE_CONTENT}) {
      Send(code, AUTO_TYPE_CLOSE);
    }
    // Some tests remove pieces on their own, so an id in this list may already be gone from the
    // scene.
    for (DWORD id : m_Placed) CHouseScene::RemoveDoodad(id);
    int slots = 0;
    // A missing pack gives a null pointer, and the loop is skipped.
    tagGood* bag = CCtrlGoodIcon::FindPack(47, slots);
    for (int i = 0; bag && i < slots; i++) bag[i] = tagGood();
    CHomeDetailMgr::PopRand().Clear();
    g_WishMgr.Clear();
    while (!g_WishMgr.GetOffers().empty()) g_WishMgr.DropLastOffer();
    TakeHouseText();
    house_wnd_test::HouseWndTest::TearDown();
  }
  // A placed piece; durability 0 puts it in the recycle bin.
  void PlacePiece(DWORD id, uint16_t durability) {
    packwriter::DoodadRecordFields d;
    d.id = id;
    d.name = "piece" + std::to_string(id);
    d.elementId = house_test::E_CHAIR;
    // The spot comes from the id: piece 41 stands at 4, 122 and piece 42 at 8, 124. As 8 and 5
    // share no factor, ids less than 40 apart never get the same spot.
    d.sx = static_cast<int>(id % 8) * 4;
    d.sy = 120 + static_cast<int>(id % 5) * 2;
    d.durability = durability;
    const std::string bytes = packwriter::DoodadRecordBytes(d);
    // The piece enters the scene as record bytes, with durability and position inside them. If it
    // is refused, the assert leaves the method and the id is not remembered for removal.
    ASSERT_NE(CHouseScene::AddDoodad(id, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<int>(bytes.size())),
              nullptr);
    m_Placed.push_back(id);
  }
  void LoadWishes() {
    CXmlDocument doc;
    // The array's size counts the closing zero, which is not part of the text; hence the - 1.
    ASSERT_TRUE(doc.Parse(kHsWishes, sizeof kHsWishes - 1));
    g_WishMgr.Init(doc.RootElement());
  }
  // Tells the parent that one of its controls was clicked, without going through the pointer.
  // Position, size and visibility play no part, so buttons without a picture work too. For a tab
  // group, type is the index of the tab.
  static void Click(CControl* parent, const void* control, intptr_t type = 0) {
    parent->Msg(CN_CLICK, type, reinterpret_cast<intptr_t>(control));
  }
  // The ids PlacePiece added, for TearDown to take out of the scene.
  std::vector<DWORD> m_Placed;
  // True while the shared text buffer belongs to this fixture.
  bool m_bOwnShareText = false;
};

// ---- the repair window and the recycle bin ----------------------------------------------------

TEST_F(HouseServiceTest, ThirteenPiecesMakeThreePagesOfSixAndTheIconsFollowThePage) {
  // Thirteen pieces at six to a page fill two pages and leave one piece, in slot 12, for the
  // third.
  for (int i = 0; i < 13; i++) Furniture(i, 700 + i, 150);
  CHouseMiscMgr::UpdateMappedItems();
  auto* repair = Open<CHouseRepairWnd>(AUTO_HOUSE_REPAIR, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(repair, nullptr);
  Click(repair, repair->m_pLocations, CHouseMiscMgr::LOC_PACK);
  const struct {
    const char* counter;
    int firstSlot;
    // Tells whether the second icon has a piece. On the last page only the first has one, so the
    // second must be empty and not keep a good from the page before.
    bool lastShown;
  } pages[] = {{"1 / 3", 0, true}, {"2 / 3", 6, true}, {"3 / 3", 12, false}};
  for (const auto& p : pages) {
    EXPECT_EQ(CHouseWndBase::PageCounterText(repair->m_nPage, repair->m_nPageCount), p.counter);
    EXPECT_EQ(repair->m_pIcons[0]->GetIndex(), p.firstSlot);
    EXPECT_NE(repair->m_pIcons[0]->GetGood(), nullptr);
    EXPECT_EQ(repair->m_pIcons[1]->GetGood() != nullptr, p.lastShown);
    // Also clicked on the third page, where there is no next one: the page index has to stay at 2.
    Click(repair, repair->m_pNext);
  }
  EXPECT_EQ(repair->m_nPage, 2);  // the last page stays
  Click(repair, repair->m_pPrev);
  EXPECT_EQ(repair->m_nPage, 1);
}

TEST_F(HouseServiceTest, RepairAllOfAnEmptyLocationNamesItAndSendsNothing) {
  auto* repair = Open<CHouseRepairWnd>(AUTO_HOUSE_REPAIR, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(repair, nullptr);
  // Both arrays are indexed by location: 0 the house, 1 the bag, 2 the recycle bin.
  const char* const names[] = {"小屋中没有家具", "包裹中没有家具", "回收站中没有家具"};
  const char* const places[] = {"小屋", "包裹", "回收站"};
  for (int location = 0; location < 3; location++) {
    // The places share one look and are captioned with their names.
    CCtrlButtonS* tab = repair->m_pLocations->m_Buttons[location];
    EXPECT_EQ(tab->m_nSkinType, 635);
    ASSERT_NE(tab->GetText(), nullptr);
    EXPECT_STREQ(tab->GetText(), places[location]);
    Click(repair, repair->m_pLocations, location);
    Click(repair, repair->m_pRepairAll);
    // Taking the texts also empties the list, so each round sees just the alert of its own
    // location.
    EXPECT_EQ(test::TakeMsgBoxTexts(), std::vector<std::string>{names[location]});
  }
  EXPECT_TRUE(HouseOps().empty());
  // Without a pick the repair asks for one.
  Click(repair, repair->m_pRepair);
  EXPECT_EQ(test::TakeMsgBoxTexts(), std::vector<std::string>{"请先选择要修理的家具"});
  // A bag piece: repair-all sends the location byte, repair the picked serial.
  Furniture(3, 901, 150);
  // The window is already open here; the renewed mapping is what brings the new piece into its
  // lists.
  CHouseMiscMgr::UpdateMappedItems();
  Click(repair, repair->m_pLocations, CHouseMiscMgr::LOC_PACK);
  Click(repair, repair->m_pRepairAll);
  // The piece lies in bag slot 3 but is the only one in the list, so the first icon shows it.
  // Releasing the button over the icon makes the pick.
  repair->m_pIcons[0]->OnLeftButtonUp(4, 4);
  ASSERT_EQ(repair->GetPickSerial(), 901u);
  Click(repair, repair->m_pRepair);
  // Operation 13 repairs a whole location and carries one byte, 1 for the bag; operation 10
  // repairs one piece and carries its u32 serial. The alerts above have added nothing in between.
  EXPECT_EQ(HouseOps(), (Ops{{13, std::string(1, '\x01')}, {10, HouseU32(901)}}));
  // Another location clears the pick.
  Click(repair, repair->m_pLocations, CHouseMiscMgr::LOC_HOUSE);
  EXPECT_EQ(repair->GetPickSerial(), 0u);
}

TEST_F(HouseServiceTest, TheRepairRepliesPickEachPieceOverTheSlotsAndTheRecycleButtonFlashes) {
  // Piece 41 counts as furniture of the house. Piece 42 has no durability left and so lies in the
  // recycle bin, which is what makes the bin's button, index 2, flash.
  PlacePiece(41, 3000);
  PlacePiece(42, 0);
  CHouseMiscMgr::UpdateMappedItems();
  auto* repair = Open<CHouseRepairWnd>(AUTO_HOUSE_REPAIR, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(repair, nullptr);
  EXPECT_EQ(repair->m_nFxX, 0);
  EXPECT_EQ(repair->m_nFxY, 20);
  EXPECT_TRUE(repair->m_pLocations->m_Buttons[2]->m_bBlink);
  // The answer lists serials in the order they are to be shown. The bin's piece comes first, so
  // the window has to look beyond the location it currently shows.
  const std::string reply = HouseU32(42) + HouseU32(41);
  Feed(family_test::Message(1428, 0, 13, 0, 0, reply));
  // Both pieces are queued, and the first is picked at once; each drawn effect then makes way for
  // the next, so after one Draw piece 41 is picked.
  EXPECT_EQ(repair->HasFx(), 2);
  EXPECT_EQ(repair->GetPickSerial(), 42u);  // found in the recycle bin
  EXPECT_EQ(repair->m_nFxX, CHouseRepairWnd::kFxX);
  EXPECT_EQ(repair->m_nFxY, CHouseRepairWnd::kFxY);
  repair->Draw();
  EXPECT_EQ(repair->GetPickSerial(), 41u);
  // The bin emptied: no flash.
  CHouseScene::RemoveDoodad(42);
  CHouseMiscMgr::UpdateMappedItems();
  // Tells the window to look at the lists again, after which the flashing must have stopped.
  Send(AUTO_HOUSE_REPAIR, CHouseRepairWnd::TYPE_LISTS);
  EXPECT_FALSE(repair->m_pLocations->m_Buttons[2]->m_bBlink);
}

TEST_F(HouseServiceTest, TheRepairFunctionsOpenTheHandbookItsHelpAndTheHelpFile) {
  auto* repair = Open<CHouseRepairWnd>(AUTO_HOUSE_REPAIR, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(repair, nullptr);
  // Buttons 0 and 1 both send operations 33 and 27 without a body and differ only in the page the
  // handbook is to open on; button 2 puts a help file's name into the shared text.
  Click(repair, repair->m_pFuncs[0]);
  EXPECT_EQ(HouseOps(), (Ops{{33, ""}, {27, ""}}));
  EXPECT_EQ(CFurnitureContentWnd::NextView(), CFurnitureContentWnd::VIEW_CARD);
  Click(repair, repair->m_pFuncs[1]);
  // HouseOps returns only what was sent since it was last asked, so this pair belongs to the
  // second click.
  EXPECT_EQ(HouseOps(), (Ops{{33, ""}, {27, ""}}));
  EXPECT_EQ(CFurnitureContentWnd::NextView(), CFurnitureContentWnd::VIEW_HELP);
  // NextView gives access to a value that outlives the window, so it is put back by hand;
  // otherwise a later test would find the handbook set to its help page.
  CFurnitureContentWnd::NextView() = CFurnitureContentWnd::VIEW_CARD;
  Click(repair, repair->m_pFuncs[2]);
  EXPECT_STREQ(g_pShareText, "help/MagicHouse2.txt");
}

TEST_F(HouseServiceTest, TheRepairDrugSlotFollowsTheCountEveryTwentyFrames) {
  // Slot 5 is used because the drug slot shows index 0 until the first count; a drug in slot 0
  // could not tell the two apart.
  tagGood& drug = CCtrlGoodIcon::FindPackHead(1)[5];
  drug.SetSerial(55);
  drug.SetStdMode(CHouseMiscMgr::REPAIR_DRUG_MODE);
  drug.SetDura(900);
  auto* repair = Open<CHouseRepairWnd>(AUTO_HOUSE_REPAIR, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(repair, nullptr);
  EXPECT_EQ(repair->m_pDrug->GetIndex(), 0);
  repair->OnDraw();  // frame 0: the count runs and tells the window
  EXPECT_EQ(repair->m_pDrug->GetIndex(), 5);
  // The total is the drugs' durability, not their number: one drug with 900 left counts as 900.
  EXPECT_EQ(CHouseMiscMgr::RepairDrugs().nTotal, 900);
}

TEST_F(HouseServiceTest, TakeBackAllSendsEverySerialAndAShrunkListKeepsThePageInside) {
  // Eleven pieces without durability, one more than the ten a bin page holds, so the second page
  // shows a single piece, list index 10.
  for (DWORD id = 51; id <= 61; id++) PlacePiece(id, 0);
  CHouseMiscMgr::UpdateMappedItems();
  auto* bin = Open<CHouseRecycleWnd>(AUTO_HOUSE_RECYCLE, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(bin, nullptr);
  ASSERT_NE(bin->m_pTabs, nullptr);  // the strip, with no tab of its own selected
  // The bin is not one of the strip's tabs, so every button must be in its unpressed state.
  for (CCtrlButtonS* tab : bin->m_pTabs->m_Buttons) EXPECT_EQ(tab->GetState(), 0);
  EXPECT_EQ(CHouseWndBase::PageCounterText(bin->m_nPage, bin->m_nPageCount), "1 / 2");
  Click(bin, bin->m_pNext);
  EXPECT_EQ(CHouseWndBase::PageCounterText(bin->m_nPage, bin->m_nPageCount), "2 / 2");
  EXPECT_EQ(bin->m_pIcons[0]->GetIndex(), 10);
  // Two pieces leave: the refresh shows 1 / 1 and the icons show the list.
  CHouseScene::RemoveDoodad(60);
  CHouseScene::RemoveDoodad(61);
  // Nine pieces fit on one page. The window was on the second, so it has to fall back to the
  // first, and the renewed mapping alone must bring that about.
  CHouseMiscMgr::UpdateMappedItems();
  EXPECT_EQ(CHouseWndBase::PageCounterText(bin->m_nPage, bin->m_nPageCount), "1 / 1");
  EXPECT_EQ(bin->m_pIcons[0]->GetIndex(), 0);
  // Leaves the pieces 51, 52 and 53, a list short enough to compare byte for byte.
  for (DWORD id = 54; id <= 59; id++) CHouseScene::RemoveDoodad(id);
  CHouseMiscMgr::UpdateMappedItems();
  Click(bin, bin->m_pBack);
  EXPECT_EQ(test::TakeMsgBoxTexts(), std::vector<std::string>{"请先选择要回收的家居"});
  Click(bin, bin->m_pBackAll);
  // The second icon shows piece 52, the second of the three that are left.
  bin->m_pIcons[1]->OnLeftButtonUp(4, 4);
  Click(bin, bin->m_pBack);
  // Kept in a variable because asking again would give an empty list.
  const Ops ops = HouseOps();
  ASSERT_EQ(ops.size(), 2u);
  // Taking back all and taking back one are the same operation 6. Its body is a row of u32
  // serials: three make 12 bytes, a single pick makes 4.
  EXPECT_EQ(ops[0], (std::pair<int, std::string>{6, HouseU32(51) + HouseU32(52) + HouseU32(53)}));
  EXPECT_EQ(ops[0].second.size(), 12u);
  EXPECT_EQ(ops[1], (std::pair<int, std::string>{6, HouseU32(52)}));
}

// ---- the power window ----------------------------------------------------------------------------

TEST_F(HouseServiceTest, TheMeterLevelFollowsTheThresholdsAndTheCapacity) {
  // The steps are absolute amounts, not shares of the capacity: 600 of 800 is three quarters full
  // and still level 2. Energy at or above the capacity gives level 10 whatever the amount, as 900
  // of 800 and 5 of 0 show. The pairs 499 and 500, and 24999 and 25000, sit on both sides of a
  // step.
  const struct {
    DWORD energy, capacity;
    int level;
  } cases[] = {{0, 30000, 0},    {499, 30000, 1},   {500, 30000, 2}, {30000, 30000, 10},
               {900, 800, 10},   {600, 800, 2},     {1, 30000, 1},   {24999, 30000, 8},
               {25000, 30000, 9}, {29999, 30000, 9}, {5, 0, 10}};
  for (const auto& c : cases) {
    EXPECT_EQ(CHousePowerWnd::MeterLevel(c.energy, c.capacity), c.level) << c.energy << " of " << c.capacity;
  }
}

TEST_F(HouseServiceTest, TheCrystalPageMovesTheSecondTabUpAndChargesTheScannedCrystal) {
  auto* power = Open<CHousePowerWnd>(AUTO_HOUSE_POWER, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(power, nullptr);
  EXPECT_EQ(power->m_nWindowType, CHousePowerWnd::kSolarFrame);
  EXPECT_EQ(power->m_pTabButtons2[0]->m_nY, 261);
  // On the solar page the second tab stands at 261 + 33 + 212 = 506. The crystal page moves it up
  // by 212, to 294, and the frame type changes along with it.
  EXPECT_EQ(power->m_pTabButtons2[1]->m_nY, 261 + 33 + 212);
  EXPECT_FALSE(power->m_pCharge->IsShow());
  Click(power, power->m_pTabButtons2[1]);
  EXPECT_EQ(power->m_nWindowType, CHousePowerWnd::kCrystalFrame);
  EXPECT_EQ(power->m_pTabButtons2[1]->m_nY, 261 + 33);
  EXPECT_TRUE(power->m_pCharge->IsShow());
  // No crystal has been found yet, so the charge alerts and sends nothing; the single operation
  // checked at the end proves it.
  Click(power, power->m_pCharge);
  EXPECT_EQ(test::TakeMsgBoxTexts(), std::vector<std::string>{"您还没有能源水晶"});
  // Two crystals: the one with less durability is charged.
  for (const auto& [slot, serial, dura] : {std::tuple{2, 81u, 500}, std::tuple{7, 82u, 300}}) {
    tagGood& crystal = CCtrlGoodIcon::FindPackHead(1)[slot];
    crystal.SetSerial(serial);
    crystal.SetStdMode(CHouseMiscMgr::CRYSTAL_MODE);
    crystal.SetShape(31);
    crystal.SetDura(dura);
  }
  power->OnDraw();  // frame 0 scans
  EXPECT_EQ(power->m_pCrystal->GetIndex(), 7);
  Click(power, power->m_pCharge);
  // Operation 14 carries the serial of the crystal shown in the slot, 82, and not its slot index.
  EXPECT_EQ(HouseOps(), (Ops{{14, HouseU32(82)}}));
}

TEST_F(HouseServiceTest, ChargeRepliesPlayTheirEffectsByVariantAndTheTipShowsTheEnergy) {
  auto* power = Open<CHousePowerWnd>(AUTO_HOUSE_POWER, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(power, nullptr);
  // The flag and the variant choose the pair of effects. Variant 3 has no pair, which shows as a
  // first effect of 0.
  EXPECT_EQ(power->GetFxPair(true, 0).dwFx1, 3764u);
  EXPECT_EQ(power->GetFxPair(false, 0).dwFx1, 3765u);
  EXPECT_EQ(power->GetFxPair(false, 1).dwFx1, 3767u);
  EXPECT_EQ(power->GetFxPair(false, 1).dwFx2, 3766u);
  EXPECT_EQ(power->GetFxPair(false, 2).dwFx2, 3772u);
  EXPECT_EQ(power->GetFxPair(false, 3).dwFx1, 0u);
  // The answer carries three u32 ids. Each becomes its own queue entry, in the order received, all
  // with the effect 3764 that GetFxPair gives for true and variant 0.
  Feed(family_test::Message(1428, 0, 14, 0, 0, HouseU32(1) + HouseU32(2) + HouseU32(3)));
  ASSERT_EQ(power->HasFx(), 3);
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(power->m_FxQueue[static_cast<size_t>(i)].dwFx1, 3764u);
    EXPECT_EQ(power->m_FxQueue[static_cast<size_t>(i)].dwId, static_cast<DWORD>(i + 1));
  }
  Props(Record(13, HouseU32(420)));  // tells the window (12)
  EXPECT_STREQ(power->m_pMeter->GetTips(), "当前能源: 420");
  Props(Record(13, HouseU32(3000000000u)));  // a u32 above 2^31, not shown negative
  EXPECT_STREQ(power->m_pMeter->GetTips(), "当前能源: 3000000000");
}

// ---- the popularity window -----------------------------------------------------------------------

TEST_F(HouseServiceTest, TwentyFiveRecordsMakeThreePagesAndTrendsReadSigned) {
  std::string ranking;
  // Ten rows go on a page, so 25 records make pages of 10, 10 and 5. Only the last record has the
  // trend 65535; the others alternate between 0 and 1.
  for (int i = 0; i < 25; i++) {
    const std::string name = "house" + std::to_string(i + 1);
    AppendPropRecord(ranking, 0, static_cast<int>(name.size()), name.data());
    const std::string trend = HsU16(i == 24 ? 65535 : static_cast<uint16_t>(i % 2));
    AppendPropRecord(ranking, 1, 2, trend.data());
  }
  // The window is not opened by the test: the ranking message both fills the list and opens the
  // window on its ranking page.
  Feed(family_test::Message(1428, 0, 44, 0, 0, ranking));
  auto* pop = dynamic_cast<CHousePopularityWnd*>(Auto(AUTO_HOUSE_POPULARITY));
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->m_nTab, CHousePopularityWnd::TAB_RANKING);
  EXPECT_EQ(pop->m_nPageCount, 3);
  EXPECT_TRUE(pop->m_Links.empty());  // the ranking has no help page
  // Two clicks reach the last page, and the third must change nothing.
  for (int i = 0; i < 3; i++) Click(pop, pop->m_pNext);
  EXPECT_EQ(pop->m_nPage, 2);
  // Page 2 starts at record 20, so its fifth row is record 24, the last one. Asking for record 25
  // gives null, not a stale row.
  EXPECT_EQ(CHomeDetailMgr::PopRand().GetAt(pop->m_nPage * 10 + 4)->strText, "house25");
  EXPECT_EQ(CHomeDetailMgr::PopRand().GetAt(pop->m_nPage * 10 + 5), nullptr);
  // 65535 read as a signed 16-bit number is -1 and takes the picture for a fall; read unsigned it
  // would pass for a rise.
  EXPECT_EQ(CHousePopularityWnd::TrendPicture(CHomeDetailMgr::PopRand().GetAt(24)->wValue), 7316);
  EXPECT_EQ(CHousePopularityWnd::TrendPicture(1), 7315);
  EXPECT_EQ(CHousePopularityWnd::TrendPicture(0), 7314);
  for (int i = 0; i < 3; i++) Click(pop, pop->m_pPrev);
  EXPECT_EQ(pop->m_nPage, 0);
}

TEST_F(HouseServiceTest, TheCandyChoiceSendsPropertyFortyFourAndTheHelpLinkOpensItsPage) {
  // Set before the window opens, because the edit takes its first text from the record.
  Props(Record(44, std::string(1, '\x01')));
  // The mode decides whether the candy edit can be used, so it has to be set before the window
  // opens.
  CHouseMiscMgr::HouseMode() = CHouseMiscMgr::MODE_OWN_INSIDE;
  Send(AUTO_HOUSE_POPULARITY, AUTO_TYPE_OPEN);
  auto* pop = dynamic_cast<CHousePopularityWnd*>(Auto(AUTO_HOUSE_POPULARITY));
  ASSERT_NE(pop, nullptr);
  EXPECT_STREQ(pop->m_pCandy->GetText(), "1");
  EXPECT_FALSE(pop->m_pCandy->IsShow());
  Click(pop, pop->m_pTabs, CHousePopularityWnd::TAB_CANDY);
  EXPECT_TRUE(pop->m_pCandy->IsShow());
  EXPECT_TRUE(pop->m_pCandy->IsEnable());
  Click(pop, pop->m_pCandyDrop);
  ASSERT_EQ(CEditPoper::Choices().size(), 3u);
  pop->m_pCandy->Msg(CN_CHOICE, 1, reinterpret_cast<intptr_t>("2"));
  // Operation 4 sends one property record: id 44 (2C 00), length 4 (04 00) and the value 2 as a
  // u32. The server's own record had a single byte, but the choice goes out as four.
  EXPECT_EQ(HouseOps(), (Ops{{4, std::string("\x2C\x00\x04\x00\x02\x00\x00\x00", 8)}}));
  // Tab 0's link opens help/homepopular.txt.
  Click(pop, pop->m_pTabs, CHousePopularityWnd::TAB_POPULARITY);
  ASSERT_EQ(pop->m_Links.size(), 1u);
  const auto& command = pop->m_Links[0].m_Command;
  // Sends the command stored in the link, which is what a click on its text would do.
  Send(command.nCode, command.nType, command.nData);
  EXPECT_STREQ(g_pShareText, "help/homepopular.txt");
  // Figures refresh in the own house.
  Props(Record(40, HouseU32(77)));
  EXPECT_EQ(pop->m_dwValues[0], 77u);
}

TEST_F(HouseServiceTest, OutsideTheOwnHouseTheCandyStaysDisabledAndFiguresStayAsOpened) {
  // The figure is read when the window opens. For a visitor the later record with 6 must not
  // replace the 5.
  Props(Record(40, HouseU32(5)));
  CHouseMiscMgr::HouseMode() = CHouseMiscMgr::MODE_VISITOR;
  Send(AUTO_HOUSE_POPULARITY, AUTO_TYPE_OPEN);
  auto* pop = dynamic_cast<CHousePopularityWnd*>(Auto(AUTO_HOUSE_POPULARITY));
  ASSERT_NE(pop, nullptr);
  Click(pop, pop->m_pTabs, CHousePopularityWnd::TAB_CANDY);
  EXPECT_FALSE(pop->m_pCandy->IsEnable());
  EXPECT_FALSE(pop->m_pCandyDrop->IsEnable());
  Props(Record(40, HouseU32(6)));
  EXPECT_EQ(pop->m_dwValues[0], 5u);
  // No records: 0 pages and the page buttons do nothing.
  Click(pop, pop->m_pTabs, CHousePopularityWnd::TAB_RANKING);
  Click(pop, pop->m_pNext);
  EXPECT_EQ(pop->m_nPage, 0);
  EXPECT_EQ(pop->m_nPageCount, 0);
}

// The house's u32 figures above 2^31 are written as they are, not negative:
// a ranked house's popularity, the player's place and the own figures.
TEST_F(HouseServiceTest, PopularityFiguresAboveTwoToTheThirtyOneShowAsTheyAre) {
  std::string ranking;
  AppendPropRecord(ranking, 0, 3, "big");
  const std::string popularity = HouseU32(4000000000u);
  AppendPropRecord(ranking, 2, 4, popularity.data());
  // The own figure and the own place arrive first, since the ranking message below opens the
  // window.
  Props(Record(40, HouseU32(3000000000u)) + Record(47, HouseU32(3000000001u)));
  CHouseMiscMgr::HouseMode() = CHouseMiscMgr::MODE_OWN_INSIDE;
  Feed(family_test::Message(1428, 0, 44, 0, 0, ranking));
  auto* pop = dynamic_cast<CHousePopularityWnd*>(Auto(AUTO_HOUSE_POPULARITY));
  ASSERT_NE(pop, nullptr);
  // The log is emptied before each draw, so a match can only come from the page being checked.
  test::DrawLog().clear();
  pop->OnDraw();
  // The closing bracket and the @ are part of the search, so a figure with more digits after it
  // would not match.
  for (const char* text : {"text(4000000000)@", "text(我的排名: 3000000001)@"}) {
    EXPECT_NE(test::JoinDrawLog().find(text), std::string::npos) << text << " in " << test::JoinDrawLog();
  }
  Click(pop, pop->m_pTabs, CHousePopularityWnd::TAB_POPULARITY);
  test::DrawLog().clear();
  pop->OnDraw();
  EXPECT_NE(test::JoinDrawLog().find("text(3000000000)@"), std::string::npos) << test::JoinDrawLog();
}

// ---- the magic wish window -----------------------------------------------------------------------

class MagicWishTest : public HouseServiceTest {
 protected:
  void SetUp() override {
    HouseServiceTest::SetUp();
    LoadWishes();
    // Wish 7 sits in the first of the house's three wish slots. One use costs 5 + 2 = 7 energy out
    // of 80, and a visitor pays a fee of 30. The tests below override single records and count on
    // the rest staying as set here.
    Props(Record(29, HsU16(7) + HsU16(0) + HsU16(0)) + Record(34, HouseU32(5) + HouseU32(0) + HouseU32(0)) +
          Record(54, HouseU32(2) + HouseU32(0) + HouseU32(0)) + Record(35, std::string("\x01\x00\x00", 3)) +
          Record(27, HouseU32(30)) + Record(52, HouseU32(80)));
  }
  // The mode is set before the window opens, as the controls depend on it: a visitor's window has
  // no settings button. The key travels with the opening and comes back in the window's requests.
  // Null if no such window opened.
  CMagicWishWnd* OpenWish(int mode, DWORD key = 0xA1B2C3D4) {
    CHouseMiscMgr::HouseMode() = mode;
    Send(AUTO_MAGIC_WISH, AUTO_TYPE_OPEN, static_cast<intptr_t>(key));
    return dynamic_cast<CMagicWishWnd*>(Auto(AUTO_MAGIC_WISH));
  }
};

TEST_F(MagicWishTest, TheDurationListMultipliesThirtyMinutes) {
  CMagicWishWnd* wish = OpenWish(CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(wish, nullptr);
  EXPECT_STREQ(wish->m_pDuration->GetText(), "30分钟");
  EXPECT_FALSE(wish->m_bListOpened);
  Click(wish, wish->m_pDurationDrop);
  std::vector<std::string> lines;
  for (const auto& choice : CEditPoper::Choices()) lines.push_back(choice.strText);
  EXPECT_EQ(lines, (std::vector<std::string>{"30分钟", "1小时", "1小时30分钟", "2小时", "2小时30分钟", "3小时",
                                             "6小时"}));
  EXPECT_TRUE(wish->m_bListOpened);
}

TEST_F(MagicWishTest, TwelveTimesCostsEightyFourAndEightyEnergyMakesARedLinkThatSendsFortySeven) {
  CMagicWishWnd* wish = OpenWish(CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(wish, nullptr);
  ASSERT_EQ(wish->m_Links.size(), 1u);
  EXPECT_EQ(wish->m_Links[0].m_strText, "7");
  // A command code of 0 marks plain text: 7 energy is within the 80 the house has, so there is
  // nothing to click.
  EXPECT_EQ(wish->m_Links[0].m_Command.nCode, 0u);
  wish->m_pDuration->Msg(CN_CHOICE, 6, reinterpret_cast<intptr_t>("6小时"));
  EXPECT_EQ(wish->EnergyCost(), 84u);
  ASSERT_EQ(wish->m_Links.size(), 1u);
  const CCtrlWindowS::CLinkText& link = wish->m_Links[0];
  EXPECT_EQ(link.m_strText, "84（能源不足）");
  EXPECT_EQ(link.m_dwNormal, 0xFFFF0000u);
  EXPECT_EQ(link.m_dwHover, 0xFFFF7D00u);
  Send(link.m_Command.nCode, link.m_Command.nType, link.m_Command.nData);
  // The owner's use goes at once with the twelvefold multiplier.
  Click(wish, wish->m_pUse);
  // The link sends operation 47 with the key alone. The use is operation 21 with the u16 wish id,
  // the u32 key and the u32 multiplier, which is 12 and not the line index 6. It is sent in spite
  // of the shortage.
  EXPECT_EQ(HouseOps(), (Ops{{47, HouseU32(0xA1B2C3D4)}, {21, HsU16(7) + HouseU32(0xA1B2C3D4) + HouseU32(12)}}));
  EXPECT_TRUE(test::TakeMsgBoxTexts().empty());
  // Enough energy: the plain text again, not a link.
  Props(Record(52, HouseU32(100)));
  EXPECT_EQ(wish->m_Links[0].m_strText, "84");
  EXPECT_EQ(wish->m_Links[0].m_Command.nCode, 0u);
}

TEST_F(MagicWishTest, AVisitorConfirmsTheFeeOrIsRefusedByTheOwner) {
  CMagicWishWnd* wish = OpenWish(CHouseMiscMgr::MODE_VISITOR, 5);
  ASSERT_NE(wish, nullptr);
  EXPECT_EQ(wish->m_pSettings, nullptr);
  EXPECT_EQ(wish->m_pUse->m_nX, 160);
  // Record 25 has not been set, so visitors are not allowed: the click brings an alert and no
  // request.
  Click(wish, wish->m_pUse);
  EXPECT_EQ(test::TakeMsgBoxTexts(), std::vector<std::string>{"此小屋的主人不允许他人使用此小屋的愿望"});
  Props(Record(25, std::string(1, '\x01')));
  Click(wish, wish->m_pUse);
  tagMsgBoxInfo box;
  // The box carries the command its OK button would send. Nothing may go out until then, and the
  // next lines send that command in the place of the player.
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "使用本次愿望需要支付30手续费、消耗你小屋中7点能源值，确认使用？");
  EXPECT_TRUE(HouseOps().empty());
  Send(static_cast<UINT>(box.nOkCode), box.nOkType, box.nOkData);
  // The body is wish 7, the key 5 and the multiplier 1 of the default duration. The fee is not in
  // the request.
  EXPECT_EQ(HouseOps(), (Ops{{21, HsU16(7) + HouseU32(5) + HouseU32(1)}}));
  // The server's reply to the use closes the window.
  Feed(family_test::Message(1428, 0, 21, 0, 0, ""));
  EXPECT_EQ(Auto(AUTO_MAGIC_WISH), nullptr);
}

TEST_F(MagicWishTest, TheOilButtonFlashesOnlyWhileTheBarIsFullAndSendsFortyNine) {
  CMagicWishWnd* wish = OpenWish(CHouseMiscMgr::MODE_OWN_INSIDE, 9);
  ASSERT_NE(wish, nullptr);
  ASSERT_NE(wish->m_pSettings, nullptr);
  EXPECT_EQ(wish->m_pUse->m_nX, 74);
  // A bar of 0 out of 0 does not count as full, and the last row checks that a flash stops again
  // once the oil drops below the maximum.
  const struct {
    DWORD oil, max;
    bool flash;
  } cases[] = {{0, 0, false}, {3, 10, false}, {10, 10, true}, {9, 10, false}};
  for (const auto& c : cases) {
    Props(Record(55, HouseU32(c.oil)) + Record(56, HouseU32(c.max)));
    // The flashing is decided while drawing, so a frame has to pass after the records change.
    wish->OnDraw();
    EXPECT_EQ(wish->m_pOil->m_bBlink != 0, c.flash) << c.oil << "/" << c.max;
  }
  EXPECT_STREQ(wish->m_pOilBar->GetTips(), "祝福油：9/10");
  Click(wish, wish->m_pOil);
  Click(wish, wish->m_pSettings);
  // Only the oil button sends something, operation 49 with the key. The settings button opens its
  // window on the client and hands the same key on.
  EXPECT_EQ(HouseOps(), (Ops{{49, HouseU32(9)}}));
  auto* cfg = dynamic_cast<CMagicWishCfgWnd*>(Auto(AUTO_MAGIC_WISH_CFG));
  ASSERT_NE(cfg, nullptr);
  EXPECT_EQ(cfg->m_dwKey, 9u);
  // Without a wish in slot 0 the use button goes (the property reply refreshes).
  Feed(family_test::Message(1428, 0, 3, 0, 0, Record(29, HsU16(0) + HsU16(0) + HsU16(0))));
  EXPECT_FALSE(wish->m_pUse->IsShow());
}

// ---- the learning run, the settings and the help window ----------------------------------------

TEST_F(MagicWishTest, ARunOfTwentyEndsOnFrame187WithTheTwoOfferedWishes) {
  // The answer to the learning holds the u32 key 66, one more byte and then the offered wishes as
  // u16 ids, here 7 and 9. It opens the window and starts the run.
  Feed(family_test::Message(1428, 0, 22, 0, 0, HouseU32(66) + std::string(1, '\x01') + HsU16(7) + HsU16(9)));
  auto* learn = dynamic_cast<CMagicWishLearnWnd*>(Auto(AUTO_MAGIC_WISH_LEARN));
  ASSERT_NE(learn, nullptr);
  // The run passes twenty pictures although just two wishes are offered; the two icons that can be
  // chosen appear when the list is used up.
  ASSERT_EQ(g_WishMgr.GetOffers().size(), 20u);
  EXPECT_FALSE(learn->m_pIcons[0]->IsEnable());
  int frames = 1;  // the opening placed the icons once
  // The limit of 400 frames keeps the test from hanging if the offers never run out; the exact
  // count is checked after the loop.
  while (!g_WishMgr.GetOffers().empty() && frames < 400) {
    learn->OnDraw();
    frames++;
  }
  EXPECT_EQ(frames, 187);
  // Resting places of the icons, 112 pixels apart. Two wishes use the first two; the icons left
  // over must be hidden.
  const int xs[] = {21, 133, 245};
  for (int i = 0; i < 2; i++) {
    EXPECT_TRUE(learn->m_pIcons[i]->IsShow()) << i;
    EXPECT_TRUE(learn->m_pIcons[i]->IsEnable()) << i;
    EXPECT_EQ(learn->m_pIcons[i]->m_nX, xs[i]);
  }
  EXPECT_EQ(learn->m_pIcons[0]->m_dwWishId, 7u);
  EXPECT_EQ(learn->m_pIcons[1]->m_dwWishId, 9u);
  EXPECT_FALSE(learn->m_pIcons[2]->IsShow());
  EXPECT_FALSE(learn->m_pIcons[3]->IsShow());
  // OK without a choice alerts; with one it asks, then sends 23 and closes.
  Click(learn, learn->m_pOk);
  EXPECT_EQ(test::TakeMsgBoxTexts(), std::vector<std::string>{"请点击愿望图标，选择一个你想获得的愿望。"});
  // Selects Moon, the second offer, so that the question names it and the request carries id 9 and
  // not the first wish.
  learn->m_pIcons[1]->OnClick(0);
  EXPECT_TRUE(learn->m_pIcons[1]->m_bSelected);
  Click(learn, learn->m_pOk);
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "你确定要选择Moon愿望作为你小屋的愿望吗？选择后将不可删除，请慎重选择。");
  Send(static_cast<UINT>(box.nOkCode), box.nOkType, box.nOkData);
  // Operation 23 has the u16 wish id first and the u32 key after it.
  EXPECT_EQ(HouseOps(), (Ops{{23, HsU16(9) + HouseU32(66)}}));
  // The window does not close inside its own click handling: the closing waits for the frame's
  // messages, which are run here by hand. The pointer must not be used after this.
  CSelfHelper::ExecuteFrameMsg();
  EXPECT_EQ(Auto(AUTO_MAGIC_WISH_LEARN), nullptr);
}

TEST_F(MagicWishTest, SettingsSendTheKeyAloneOrWithTheChangedRecords) {
  Props(Record(27, HouseU32(100)) + Record(28, HouseU32(40)));
  Send(AUTO_MAGIC_WISH_CFG, AUTO_TYPE_OPEN, 0x01020304);
  auto* cfg = dynamic_cast<CMagicWishCfgWnd*>(Auto(AUTO_MAGIC_WISH_CFG));
  ASSERT_NE(cfg, nullptr);
  EXPECT_STREQ(cfg->m_pFee->GetText(), "100");
  EXPECT_STREQ(cfg->m_pReceived->GetText(), "40");
  // Nothing has been edited, so the change is the key alone, without any record.
  EXPECT_EQ(cfg->BuildChange(), HouseU32(0x01020304));
  // Later refreshes leave the edited fee and follow the fees received.
  cfg->m_pFee->SetText("500");
  // The house still reports the old fee of 100. The edit must keep the typed 500, or every refresh
  // would wipe out what the owner is typing, while the received fees move from 40 to 41.
  Props(Record(27, HouseU32(100)) + Record(28, HouseU32(41)) + Record(29, HsU16(7) + HsU16(0) + HsU16(0)));
  EXPECT_STREQ(cfg->m_pFee->GetText(), "500");
  EXPECT_STREQ(cfg->m_pReceived->GetText(), "41");
  Click(cfg, cfg->m_pCollect);
  Click(cfg, cfg->m_pOk);
  // The expected record is id 27, length 4 and the value 500, that is 1B 00 04 00 F4 01 00 00,
  // placed right after the key.
  std::string record;
  AppendPropRecord(record, 27, 4, HouseU32(500).data());
  EXPECT_EQ(HouseOps(), (Ops{{20, HouseU32(0x01020304)}, {19, HouseU32(0x01020304) + record}}));
  CSelfHelper::ExecuteFrameMsg();
  EXPECT_EQ(Auto(AUTO_MAGIC_WISH_CFG), nullptr);
  // Unchanged: the four key bytes only.
  Send(AUTO_MAGIC_WISH_CFG, AUTO_TYPE_OPEN, 7);
  cfg = dynamic_cast<CMagicWishCfgWnd*>(Auto(AUTO_MAGIC_WISH_CFG));
  ASSERT_NE(cfg, nullptr);
  Click(cfg, cfg->m_pOk);
  const Ops ops = HouseOps();
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].second.size(), 4u);
}

// The house's u32 values above 2^31 are shown as they are, not negative, and
// a cost made of two u32 values does not wrap; a fee too long for the
// settings' edit is not sent back as a fee of 0.
TEST_F(MagicWishTest, FeesAndCostsAboveTwoToTheThirtyOneShowAsTheyAre) {
  // The costs are chosen to overflow 32 bits: 4294967280 + 32 = 4294967312, which would wrap to
  // 16. A wrapped cost would look payable out of 4000000000 energy, so the shortage text proves
  // the sum is made in a wider type.
  Props(Record(25, std::string(1, '\x01')) + Record(27, HouseU32(3000000000u)) +
        Record(34, HouseU32(0xFFFFFFF0u) + HouseU32(0) + HouseU32(0)) +
        Record(54, HouseU32(0x20) + HouseU32(0) + HouseU32(0)) + Record(52, HouseU32(4000000000u)));
  CMagicWishWnd* wish = OpenWish(CHouseMiscMgr::MODE_VISITOR, 5);
  ASSERT_NE(wish, nullptr);
  EXPECT_EQ(wish->EnergyCost(), 4294967312u);
  ASSERT_EQ(wish->m_Links.size(), 1u);
  EXPECT_EQ(wish->m_Links[0].m_strText, "4294967312（能源不足）");
  test::DrawLog().clear();
  wish->OnDraw();
  EXPECT_NE(test::JoinDrawLog().find("text(手 续 费：3000000000)"), std::string::npos) << test::JoinDrawLog();
  Click(wish, wish->m_pUse);
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "使用本次愿望需要支付3000000000手续费、消耗你小屋中4294967312点能源值，确认使用？");
  Send(AUTO_MAGIC_WISH_CFG, AUTO_TYPE_OPEN, 7);
  auto* cfg = dynamic_cast<CMagicWishCfgWnd*>(Auto(AUTO_MAGIC_WISH_CFG));
  ASSERT_NE(cfg, nullptr);
  // The edit cannot hold all the digits of 3000000000. Opening the settings and pressing OK must
  // not turn that into a changed fee, so only the key is left.
  EXPECT_EQ(cfg->BuildChange(), HouseU32(7));
}

// ---- the help assistant ---------------------------------------------------------------------------

TEST_F(HouseServiceTest, TheAssistantScrollsAPixelEvery128MsAndEmptiesTheTextWhenClosed) {
  // The handbook has to be open first: the help text opens the assistant only beside it, as the
  // end of this test shows.
  Send(AUTO_FURNITURE_CONTENT, AUTO_TYPE_OPEN);
  CCtrlWindowSAuto* handbook = Auto(AUTO_FURNITURE_CONTENT);
  ASSERT_NE(handbook, nullptr);
  // Operation 33 brings the help text as plain characters in the body.
  Feed(family_test::Message(1428, 0, 33, 0, 0, "Welcome to the furniture handbook."));
  auto* assistant = dynamic_cast<CHomeHelpAssisWnd*>(Auto(AUTO_HOME_HELP_ASSIS));
  ASSERT_NE(assistant, nullptr);
  EXPECT_EQ(assistant->m_pTabHolder, handbook);
  EXPECT_EQ(HouseText(), "Welcome to the furniture handbook.");
  // 1300 / 128 is a little over 10, and only whole pixels count.
  clock.now += 1300;
  EXPECT_EQ(assistant->ScrollOffset(), 10);
  // The text is black with the window's alpha.
  assistant->m_dwBackColor = 0x80FFFFFF;
  test::DrawLog().clear();
  assistant->OnDraw();
  // The drawn colour takes its alpha, 80, from the window's back colour and its black from the
  // text. The +10 is the scroll offset from above, as the clock has not moved since.
  EXPECT_NE(test::JoinDrawLog().find("#80000000/275x70+10"), std::string::npos) << test::JoinDrawLog();
  // More text is appended to the open window.
  Feed(family_test::Message(1428, 0, 33, 0, 0, " More."));
  // The same window must still be there: more text may not open a second assistant.
  EXPECT_EQ(Auto(AUTO_HOME_HELP_ASSIS), assistant);
  EXPECT_EQ(HouseText(), "Welcome to the furniture handbook. More.");
  // Closing the handbook closes the assistant and empties the text.
  Send(AUTO_FURNITURE_CONTENT, AUTO_TYPE_CLOSE);
  EXPECT_EQ(Auto(AUTO_HOME_HELP_ASSIS), nullptr);
  EXPECT_TRUE(HouseText().empty());
  // Without a handbook open the text only collects; the handbook, opened
  // after it, shows it with the assistant.
  Feed(family_test::Message(1428, 0, 33, 0, 0, "x"));
  EXPECT_EQ(Auto(AUTO_HOME_HELP_ASSIS), nullptr);
  Send(AUTO_FURNITURE_CONTENT, AUTO_TYPE_OPEN);
  ASSERT_NE(Auto(AUTO_HOME_HELP_ASSIS), nullptr);
  EXPECT_EQ(static_cast<CCtrlWindowS*>(Auto(AUTO_HOME_HELP_ASSIS))->m_pTabHolder, Auto(AUTO_FURNITURE_CONTENT));
}

}  // namespace house_service_test
