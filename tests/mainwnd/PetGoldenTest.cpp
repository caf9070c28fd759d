// The pet skill windows drawn by the real renderer on the headless device,
// each cropped to its own rectangle: the sale window with priced rows, the
// parcel and trade forms, the compose ring with its ingredients, the trainer's
// window and both stall views. Buttons and frames are flat test blocks; the
// test fonts draw the texts as marks.
// Regenerate the images on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R mainwnd.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "character/PetComposeWnd.h"
#include "character/PetJobWnds.h"
#include "character/PetSkillWnd.h"
#include "character/PetStallWnds.h"
#include "character/PetWnd.h"
#include "character/AutoCompositeWnd.h"
#include "controls/ComposeFrame.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/core/SharedTables.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "gui/GuiFrameFixture.h"
#include "platform/win32/Clock.h"
#include "support/app/MapCharacters.h"
#include "support/app/WorldFiles.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/MagicFileWriter.h"
#include "tools/packwriter/PetWriter.h"
#include "world/Character.h"

namespace {

using gui_test::Framed;

// Opens each pet window by message, fills it with made-up goods and records, draws the root and
// compares the window's rectangle with a stored picture. The fixture supplies what the windows
// read through globals: a character, the global data that holds the stall packs, the share text
// buffer and a manual clock. Records are built as byte images and loaded through the same setters
// for goods, pets and babies. Data a window reads on opening is set before its message, while
// goods in the packs are mostly placed after it. Windows are closed before the globals they read
// are taken away.
constexpr char kPetGoldenFolder[] = "tests/mainwnd/golden/";

// One block is added for each of a look's three faces. Face 2 differs from the other two in one
// colour, so a picture tells when a button is drawn in that face.
void AddPetLook(packwriter::PackWriter& pack, int look, int width, int height, uint16_t shade) {
  for (int face = 0; face < 3; face++) {
    pack.Add(GetSkinTexId(look, face), Framed(width, height, face == 2 ? 0xFFF0 : 0xFFFF, shade));
  }
}

// The item goes through its byte image and SetData instead of having fields set one by one, so the
// image writer and the reader have to agree. The amount is narrowed to 16 bits, so it must stay
// below 65536.
tagGood PetGoldenItem(uint32_t serial, const char* name, int amount, int price) {
  packwriter::ItemImage image;
  image.serial = serial;
  image.name = name;
  image.amount = static_cast<uint16_t>(amount);
  image.price = price;
  const packwriter::Bytes bytes = packwriter::ItemImageBytes(image);
  tagGood good;
  good.SetData(bytes.data());
  return good;
}

class PetGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter pack;
    // The looks are grouped by block size, 40 by 18, 44 by 20 and 14 by 16, each group with its
    // own shade. A window that uses a new button look needs its number added here to show a block.
    for (int look : {4, 5, 195, 361, 371, 604, 651, 205, 146, 328}) AddPetLook(pack, look, 40, 18, 0xF46A);
    for (int look : {206, 207}) AddPetLook(pack, look, 44, 20, 0xF6A4);
    for (int look : {88, 89, 1, 2}) AddPetLook(pack, look, 14, 16, 0xFA82);
    pack.Add(3147, Framed(250, 55, 0xFFFF, 0xF335));
    // The figure and effect packs are written before the GUI starts, so the files are in place
    // when anything asks for them.
    WritePetFigurePacks();
    StartGui(pack, kWidth, kHeight);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    g_pCharacter = &player;
    g_pGlobalData = &global;  // the stall goods (packs 19, 20) live there
    player.ClearPacks();
    player.SetId(42);
    // StallViews passes this id to open the player's own stall; 77 there stands for somebody
    // else's.
    player.SetCurrencyAmount(1234567, 0);
    player.m_wPetLoad = 30;
    player.m_wPetLoadMax = 80;
    tagGood& pet = player.m_Items[PACKS_PET_EGGS];
    // The same serial 900 is used by the pet records and by the pet placed on the map in the later
    // cases; they have to match for the window to tie them together.
    pet.SetSerial(900);
    pet.m_byWire[GOOD_OFS_KIND] = GOOD_KIND_PET;
    pet.m_byWire[39] = 1;
    // The share text is a global pointer, so the old buffer and size are kept and given back in
    // TearDown; otherwise it would go on pointing into a destroyed fixture.
    savedText = g_pShareText;
    savedSize = g_nShareTextSize;
    g_pShareText = text;
    g_nShareTextSize = sizeof text;
  }
  void TearDown() override {
    // Closing comes first, while the player, the global data and the share text are still there
    // for the windows to use.
    g_pMainWnd->Msg(WND_PET_SUB, 0, 0);
    g_pMainWnd->Msg(WND_OTHER_PET_SALE, 0, 0);
    g_pMainWnd->Msg(WND_PET_SKILL, 0, 0);
    g_pMainWnd->Msg(WND_PET, 0, 0);
    g_pMainWnd->CloseMember(g_pMainWnd->m_pBabyWnd);
    g_pMainWnd->CloseMember(g_pMainWnd->m_pAutoComposite);
    g_pShareText = savedText;
    g_nShareTextSize = savedSize;
    gui_test::GuiFrameTest::TearDown();
    // Cleared only after the base teardown, yet before the members they point to are destroyed
    // with the fixture.
    g_pCharacter = nullptr;
    g_pGlobalData = nullptr;
  }
  // Pet figure 9 (pack "pet1", pictures from 9 x 700): standing (row 0)
  // and keeping a stall (row 18, from picture 10); its glow 3531 in the pack
  // "effect", from picture 701.
  void WritePetFigurePacks() {
    // The folder has to exist before the packs can be written into it. The ASSERT macros return
    // without a value, so this helper must stay void.
    const std::string data = dir.Path() + "/data";
    std::filesystem::create_directories(data);
    packwriter::PackWriter pets;
    pets.Add(kGlowBody * 700, test::StandingPicture(40, 70, 0xFFFF, 0xF6A4));
    // Figure 9 starts at 9 x 700 = 6300, so the stall pose lands at 6310. SetPetRows has to name
    // the same offset of 10 for row 18.
    pets.Add(kGlowBody * 700 + kStallFirst, test::StandingPicture(56, 50, 0xFFFF, 0xFA64));
    ASSERT_TRUE(pets.Write(data + "/pet1.sgl"));
    packwriter::PackWriter effects;
    // The first argument pair is the size; 128 - 45 = 83 sets the picture half its width of 90 to
    // the left of 128.
    effects.Add(kGlowBase + 1, packwriter::FramedImageRecord(90, 90, 0xFFF4, 0x8FF8, 128 - 45, 148 - 75));
    ASSERT_TRUE(effects.Write(data + "/effect.sgl"));
    packwriter::MagicFile file;
    packwriter::EffectDes glow;
    // The id is the constant the pet window itself looks up, so the test effect is the one it
    // finds. Eight images are declared, but just the one at 701 is packed.
    glow.id = CPetWndQ::kPetEffect;
    glow.base = kGlowBase;
    glow.imageCount = 8;
    glow.duration = 8;
    glow.directions = 7;
    glow.perDirection = 8;
    file.effects.push_back(glow);
    test::WriteMagicFile(dir, file);
  }
  // One picture a row for the pet rows 0 and 18, the stall's from kStallFirst.
  void SetPetRows() {
    for (int row : {0, 18}) {
      int32_t* entry = global.m_CharInfo1[kPetRows][row];
      // Row 0 begins at picture 0 and row 18 at 10, the two pictures packed for the figure. Other
      // rows stay as the global data had them.
      entry[0] = row ? kStallFirst : 0;
      entry[1] = 0;
      entry[2] = entry[3] = entry[4] = 1;
    }
  }
  // kGlowBody is the pet's figure number, not the glow's; kGlowBase is where the glow's pictures
  // start. kPetRows picks the table of m_CharInfo1 that SetPetRows fills.
  static constexpr int kGlowBody = 9, kStallFirst = 10, kGlowBase = 700, kPetRows = 4;

  // One member holds whichever sub window the mask opened. Callers cast it to the class they
  // expect, so a mask that opens another window gives null and stops the case at its ASSERT.
  CControl* OpenPetWindow(intptr_t mask) {
    g_pMainWnd->Msg(WND_PET_SUB, mask, 0);
    return g_pMainWnd->m_pPetSub;
  }
  // The compose window at 5 s with flour and radish in the ring.
  CPetComposeWndQ* OpenComposeWithTwoItems() {
    clock.now = 5000;
    // The cast may give null and the goods are placed all the same, so callers check the result
    // before using it.
    auto* wnd = dynamic_cast<CPetComposeWndQ*>(OpenPetWindow(10));
    Aside(21, 0, PetGoldenItem(41, "flour", 1, 0));
    Aside(21, 3, PetGoldenItem(42, "radish", 1, 0));
    return wnd;
  }
  void Aside(int pack, int slot, const tagGood& good) {
    CCtrlGoodIcon::FindPackHead(pack)[slot] = good;
    // The reserve only grows: slot 0 asks for at least 1 and slot 3 for at least 4, so filling a
    // lower slot later does not cut off a higher one.
    CCtrlGoodIcon::SetReserve(pack, std::max(CCtrlGoodIcon::GetReserve(pack), slot + 1));
  }

  static constexpr int kWidth = 800, kHeight = 600;
  platform::ScopedManualClock clock;
  // Declared before the player, so it is destroyed after it.
  CGlobalData global;
  CCharacter player;
  char text[128] = {};
  char* savedText = nullptr;
  int savedSize = 0;
};

TEST_F(PetGoldenTest, JobWindows) {
  clock.now = 5000;
  auto* sale = dynamic_cast<CPetSaleWndQ*>(OpenPetWindow(0x40));
  ASSERT_NE(sale, nullptr);
  Aside(10, 0, PetGoldenItem(11, "herb", 3, 120));
  Aside(10, 1, PetGoldenItem(12, "stone", 1, 45));
  sale->m_pName->SetText("Ann's");
  DrawRootLoaded();
  ExpectWindowGolden("pet_sale", sale, kPetGoldenFolder);

  auto* parcel = dynamic_cast<CPetParcelWndQ*>(OpenPetWindow(5));
  ASSERT_NE(parcel, nullptr);
  // The parcel shows the same pack 10 as the sale, so this overwrites the herb in slot 0. The
  // sale's picture has to be taken before this point.
  Aside(10, 0, PetGoldenItem(21, "cake", 2, 0));
  parcel->m_pName->SetText("Bob");
  DrawRootLoaded();
  ExpectWindowGolden("pet_parcel", parcel, kPetGoldenFolder);

  // The list of goods on offer is in place before the trade window opens.
  GetExchangeState()->serviceList = {PetGoldenItem(31, "milk", 5, 12), PetGoldenItem(32, "egg", 9, 3)};
  auto* trade = dynamic_cast<CPetTradeWndQ*>(OpenPetWindow(4));
  ASSERT_NE(trade, nullptr);
  // The chosen goods repeat serial 31 and the price of 12 from the list, with 2 of the 5 on offer.
  // Written straight to the slot, they leave the pack's reserve as it was.
  CCtrlGoodIcon::FindPackHead(13)[0] = PetGoldenItem(31, "milk", 2, 12);
  DrawRootLoaded();
  ExpectWindowGolden("pet_trade", trade, kPetGoldenFolder);
}

TEST_F(PetGoldenTest, ComposeRingWithItsResult) {
  CPetComposeWndQ* wnd = OpenComposeWithTwoItems();
  ASSERT_NE(wnd, nullptr);
  g_pMainWnd->Msg(PET_COMPOSE_RESULT, 246, 0);
  clock.now += 2500;  // after the flash, the tip still shows
  DrawRootLoaded();
  ExpectWindowGolden("pet_compose_result", wnd, kPetGoldenFolder);
}

// Two seconds into a five-second job: the ring's light, the centre frame and
// the digit; collapsed, the same job is a progress bar.
TEST_F(PetGoldenTest, ComposeCountDownAndItsProgressBar) {
  // A fixed seed makes the random draws repeat, without which the picture could differ from run to
  // run.
  platform::SeedRandom(7);
  CPetComposeWndQ* wnd = OpenComposeWithTwoItems();
  ASSERT_NE(wnd, nullptr);
  g_pMainWnd->Msg(PET_COMPOSE_COUNTDOWN, 5, 0);
  // The job is 2300 ms in with 2700 ms left, well away from a whole second where the digit would
  // change.
  clock.now += 2300;
  DrawRootLoaded();
  ASSERT_EQ(wnd->m_pFrame->GetState(), CComposeFrame::kCountDown);
  ExpectWindowGolden("pet_compose_countdown", wnd, kPetGoldenFolder);
  wnd->m_bSwitchToggles = 1;
  wnd->OnClickSwitchButton();
  // The clock stands still between the two pictures, so the ring and the bar show the same moment
  // of the job.
  DrawRootLoaded();
  ASSERT_EQ(wnd->m_pFrame->GetState(), CComposeFrame::kCountDown);
  ExpectWindowGolden("pet_compose_progress", wnd, kPetGoldenFolder);
  wnd->OnClickSwitchButton();
}

TEST_F(PetGoldenTest, TrainerWindow) {
  ASSERT_TRUE(test::InitFromXml(player.m_XmlPetSkillMgr,
                                "<petskills><petskill Id=\"4\" Name=\"trade\"><level Need=\"n1\">t1</level>"
                                "<level Need=\"n2\">t2</level></petskill><petskill Id=\"22\" Name=\"fight\">"
                                "<level>x</level></petskill></petskills>"));
  const int fees[] = {100, 200};
  // One fee for each of the two levels that skill 4 has in the XML; the count passed must match
  // the array.
  player.m_XmlPetSkillMgr.SetSkillFee(4, fees, 2);
  // The skill is looked up in the XML loaded above, so id 4 has to stay in it. The word comes to 4
  // + 1024 + 128 = 1156.
  player.m_XmlPetSkillMgr.FindSkill(4)->m_wState = 4 | 1 << 10 | 0x80;
  g_pMainWnd->Msg(WND_PET_SKILL, 1, 0);
  auto* wnd = dynamic_cast<CPetSkillWndQ*>(g_pMainWnd->m_pPetSkillWnd);
  ASSERT_NE(wnd, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("pet_trainer", wnd, kPetGoldenFolder);
}

TEST_F(PetGoldenTest, StallViews) {
  std::string body = "Ann's stall";
  // The text is padded with zeros from 11 to 24 bytes. With the four bytes of length in front, 28
  // of the buffer's 128 bytes are used.
  body.resize(24, '\0');
  const DWORD length = static_cast<DWORD>(body.size());
  std::memcpy(text, &length, 4);
  std::memcpy(text + 4, body.data(), body.size());
  g_pMainWnd->Msg(WND_OTHER_PET_SALE, 1, 77);
  ASSERT_NE(g_pMainWnd->m_pOtherPetSale, nullptr);
  // Goods are placed once the window is open; the own view further down puts its ring into the
  // same slot, in place of the hat.
  CCtrlGoodIcon::FindPackHead(19)[0] = PetGoldenItem(51, "hat", 1, 300);
  CCtrlGoodIcon::FindPackHead(13)[0] = PetGoldenItem(52, "shoe", 2, 150);
  DrawRootLoaded();
  ExpectWindowGolden("pet_stall_buyer", g_pMainWnd->m_pOtherPetSale, kPetGoldenFolder);

  // Here the id is the player's own 42, and the mode changes from 1 to 2 with it.
  g_pMainWnd->Msg(WND_OTHER_PET_SALE, 2, 42);
  ASSERT_NE(g_pMainWnd->m_pOtherPetSale, nullptr);
  CCtrlGoodIcon::FindPackHead(19)[0] = PetGoldenItem(53, "ring", 1, 999);
  DrawRootLoaded();
  ExpectWindowGolden("pet_stall_own", g_pMainWnd->m_pOtherPetSale, kPetGoldenFolder);
}

TEST_F(PetGoldenTest, PetWindowWithTalentsAndTheBaby) {
  packwriter::PetRecord pet;
  pet.serial = 900;
  pet.name = "Rex";
  pet.vigour = 60;
  pet.vigourCap = 100;
  pet.caps = {100, 60, 45, 30};
  pet.addedPoints = {1, 2, 3, 4, 5, 6, 7, 8};
  pet.intimacy = 40;
  pet.intimacyNext = 100;
  pet.level = 12;
  pet.trial = 2;
  pet.skills = {1, 4, 7, 10, 5 | 0x200, 6 | 0x200};
  pet.passives = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  pet.talents = {10, 3, 0, 7};
  pet.talentTenths = 5;
  // The four values sit at bits 13, 8, 5 and 2 without overlapping: 16384 + 5120 + 96 + 4 = 21604.
  // The 20 needs five bits, which just fills the room below bit 13.
  pet.talentWord = static_cast<uint16_t>(2 << 13 | 20 << 8 | 3 << 5 | 1 << 2);
  const packwriter::Bytes image = packwriter::PetRecordBytes(pet);
  tagGood& good = player.m_Items[PACKS_PET_EGGS];
  good.SetData(image.data());
  // The record is split at byte 156: the item's own data comes first and the extension starts
  // there. Both setters are needed, as the pet's values are spread over the two.
  good.SetExt(image.data() + 156);
  g_pMainWnd->Msg(WND_PET, 1, 0);
  g_pMainWnd->Msg(WND_PET_APPEND, 1, 0);
  ASSERT_NE(g_pMainWnd->m_pPetWnd, nullptr);
  ASSERT_NE(g_pMainWnd->m_pPetApend, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("pet_window", g_pMainWnd->m_pPetWnd, kPetGoldenFolder);
  ExpectWindowGolden("pet_talents", g_pMainWnd->m_pPetApend, kPetGoldenFolder);
  auto* wnd = static_cast<CPetWndQ*>(g_pMainWnd->m_pPetWnd);
  // A click is imitated by sending the window the message its button would send, with the button's
  // pointer as the last argument. It switches the skill rows to the passive ones.
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pSwitch));
  DrawRootLoaded();
  ExpectWindowGolden("pet_window_passive", wnd, kPetGoldenFolder);
  g_pMainWnd->Msg(WND_PET, 0, 0);

  packwriter::BabyRecord baby;
  baby.name = "Bao";
  baby.zodiac = 4;
  baby.words[0] = 12;
  baby.values[0] = 300;
  baby.vigourBuff = 5;
  baby.attackBuff = 9;
  baby.sex = 1;
  baby.looks[0] = 2;  // a body whose pictures the test packs lack: no figure shows
  baby.looks[3] = 0x0405;
  baby.looksBytes[2] = 7;
  const packwriter::Bytes record = packwriter::BabyRecordBytes(baby);
  global.m_BabyInfo.SetData(record.data(), static_cast<int>(record.size()));
  g_pMainWnd->Msg(WND_BABY, 2, 0);
  auto* babyWnd = dynamic_cast<COrvekBabyWndQ*>(g_pMainWnd->m_pBabyWnd);
  ASSERT_NE(babyWnd, nullptr);
  // One click on the right button turns the figure once, which the direction of 3 below confirms.
  babyWnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(babyWnd->m_pRight));
  DrawRootLoaded();
  ExpectWindowGolden("pet_baby", babyWnd, kPetGoldenFolder);
  // The figure: kind, the four words, the three bytes, the baby's sex, turned once.
  const BYTE expected[13] = {0, 0, 2, 0, 0, 0, 0, 0, 5, 4, 0, 0, 7};
  // Words are stored low byte first from byte 2 on: looks[0] = 2 gives 2, 0 at bytes 2 and 3,
  // looks[3] = 0x0405 gives 5, 4 at bytes 8 and 9, and looksBytes[2] = 7 is byte 12.
  EXPECT_EQ(std::memcmp(babyWnd->m_Figure.m_Record.byAppearance, expected, 13), 0);
  EXPECT_EQ(babyWnd->m_Figure.m_Record.nSex, 1);
  EXPECT_EQ(babyWnd->m_Figure.m_Record.nDir, 3);
}

// The pet keeping a stall on the map: its figure (shape 0x60, at 0.8) in the
// stall's pose under its glow.
TEST_F(PetGoldenTest, PetWindowFigureOnAStallUnderItsGlow) {
  SetPetRows();
  // Reads the effect file that SetUp wrote. The check after it stops the case early, before a
  // missing glow could show up merely as a different picture.
  player.m_MagicShow.LoadMagicFile();
  ASSERT_NE(player.m_MagicShow.GetEffectDes(CPetWndQ::kPetEffect), nullptr);
  packwriter::PetRecord pet;
  pet.serial = 900;
  pet.name = "Rex";
  pet.shape = 0x60;
  pet.figure = kGlowBody;
  pet.vigour = 30;
  pet.vigourCap = 100;
  pet.level = 3;
  const packwriter::Bytes image = packwriter::PetRecordBytes(pet);
  tagGood& good = player.m_Items[PACKS_PET_EGGS];
  good.SetData(image.data());
  good.SetExt(image.data() + 156);
  CSimpleCharacter* entry = test::PlaceCharacter(900, KIND_PET, 10, 10);
  // The state bits are set on the map's pet before the window opens; they are what puts the figure
  // into the stall pose.
  entry->SetStateBits(0x20000 | 0x400000);
  g_pMainWnd->Msg(WND_PET, 1, 0);
  auto* wnd = dynamic_cast<CPetWndQ*>(g_pMainWnd->m_pPetWnd);
  ASSERT_NE(wnd, nullptr);
  DrawRootLoaded();
  // Action 18 is the row that SetPetRows points at picture 10, so the golden shows the 56 by 50
  // block and not the standing one.
  EXPECT_EQ(wnd->m_Figure.m_nAction, 18);
  ExpectWindowGolden("pet_window_figure", wnd, kPetGoldenFolder);
  g_pMainWnd->Msg(WND_PET, 0, 0);
  // The window goes first, so it never has to draw a pet that has already left the map.
  global.m_MapArray.DeleteCharacter(900);
}

TEST_F(PetGoldenTest, AutoCompositeWindows) {
  packwriter::XmlElement root("autocomposite");
  for (int r = 0; r < 4; ++r) {
    // Recipes 0 and 1 fall into the first subgroup and 2 and 3 into the second, so the list has
    // two groups of two under one heading. The number in the product's name keeps the four apart.
    root.children.push_back(packwriter::RecipeElement("烹饪", r < 2 ? "面点" : "汤", 1, {"饼" + std::to_string(r), 1},
                                                      {{"面粉", 2}, {"水", 1}}));
  }
  ASSERT_TRUE(test::InitFromXml(player.m_ACMethodMgr, root));
  player.m_ACMethodMgr.m_dwRunState = 2;
  g_pMainWnd->Msg(WND_AUTO_COMPOSITE, 1, 0);
  auto* wnd = dynamic_cast<CAutoCompositeWnd*>(g_pMainWnd->m_pAutoComposite);
  ASSERT_NE(wnd, nullptr);
  wnd->OnLeftButtonUp(100, 70);  // the first row switched on
  DrawRootLoaded();
  ExpectWindowGolden("auto_composite", wnd, kPetGoldenFolder);
  // The list is closed before the settings window opens, so it cannot cover any of the second
  // picture.
  g_pMainWnd->CloseMember(g_pMainWnd->m_pAutoComposite);
  g_pMainWnd->Msg(WND_AUTO_COMPOSITE_CONFIG, 1, 0);
  ASSERT_NE(g_pMainWnd->m_pAutoCompositeConfig, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("auto_composite_config", g_pMainWnd->m_pAutoCompositeConfig, kPetGoldenFolder);
  g_pMainWnd->CloseMember(g_pMainWnd->m_pAutoCompositeConfig);
  player.m_ACMethodMgr.Clear();
}

}  // namespace
