// The looks previewers: what each item class previews and when it does not
// suit the figure, the items put on or kept off with their caption, the looks
// taken from a map character, the viewed player or the local player with
// its pet, the default looks, and the standing figure's frame timing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/ItemTemplates.h"
#include "data/XmlDocument.h"
#include "engine/gfx/FontCache.h"
#include "model/house/HouseMiscMgr.h"
#include "model/house/HouseScene.h"
#include "world/Previewer.h"
#include "world/OPInfo.h"
#include "WorldFixture.h"

namespace {

using Goods = CLooksPreviewer;

tagGood Item(int stdMode, int shape, int need = 0, int sex = 0) {
  tagGood item;
  item.SetWire(nullptr, 1);
  item.SetSerial(900);
  item.SetStdMode(stdMode);
  item.SetShape(shape);
  item.SetNeed(need);
  item.SetSex(sex);
  return item;
}

WORD Word(const BYTE* looks, int offset) { return static_cast<WORD>(looks[offset] | looks[offset + 1] << 8); }

class PreviewerTest : public test::WorldTest {
 protected:
  // The local player: sex 1, profession 0, body 5, clothes 6.
  void SetUpPlayer(bool withPet) {
    g_pCharacter->SetInfoByte(PLAYER_SEX, 1);
    g_pCharacter->SetInfoByte(PLAYER_PROFESSION, 0);
    g_pCharacter->SetInfoU16(PLAYER_LOOKS + 2, 5);
    g_pCharacter->SetInfoU16(PLAYER_LOOKS + 4, 6);
    g_pCharacter->SetName("Ann");
    if (!withPet) return;
    tagGood& pet = g_pCharacter->m_Items[PACKS_PET_EGGS];
    pet.SetWire(nullptr, 1);
    pet.SetSerial(41);
    pet.SetPetMood(1);  // the current pet
    pet.SetLooks(77);
    // A pet record: kind word 1.
    pet.m_byWire[GOOD_OFS_KIND] = GOOD_KIND_PET;
  }
};

TEST_F(PreviewerTest, EachClassPreviewsItsFigureAndLayerAndTellsWhatDoesNotSuit) {
  SetUpPlayer(false);
  Goods preview;
  preview.InitLooks(0);  // sex 1, profession 0, no pet
  tagGood pet51 = Item(51, 3);
  pet51.SetLooks(88);
  tagGood mount = Item(209, 3);
  mount.SetLooks(1234);
  tagGood second = Item(250, 3);
  second.SetLooks(90);  // a pet the figure does not have
  second.m_byWire[GOOD_OFS_EXTRA_VALUE + 2] = 0x39;
  second.m_byWire[GOOD_OFS_EXTRA_VALUE + 3] = 0x05;
  const struct {
    tagGood item;
    int figure, layer, subLayer, value;
    int profession, sex, pet;
  } cases[] = {
      {Item(24, 11), 0, 5, -1, 11, 9, 0, 0},     // for sex 0 only: the figure is 1
      {Item(28, 12), 0, 2, -1, 12, 9, 0, 0},
      {Item(29, 13), 0, 2, -1, 13, 9, -1, 0},    // sex 1 suits
      {Item(33, 14), 0, 5, -1, 14, 9, -1, 0},
      {Item(34, 15), 0, 9, -1, 15, 9, -1, 0},
      {Item(35, 16), 0, 10, -1, 16, 9, -1, 0},
      {Item(36, 17), 1, -2, -1, 17, 9, -1, 0},   // a pet item without a pet
      {Item(37, 18), 0, 4, -1, 18, 9, -1, 0},
      {Item(48, 19), 1, 10, -1, 19, 9, -1, 0},
      {pet51, 1, 4, -1, 3, 9, -1, 1},            // the figure has no pet of looks 88
      {mount, 2, 10, 2, 1234, 9, -1, 0},         // the value is the pet number
      {Item(248, 20), 2, 10, 0, 20, 9, -1, 0},
      {second, 1, 2, -1, 0x539, 9, -1, 1},
      {Item(99, 21), 3, -1, -1, 21, 9, -1, 0},   // outside the table
      {Item(37, 22, 2, 0), 0, 4, -1, 22, 1, -1, 0},  // needs profession 1
      {Item(37, 23, 1, 1), 0, 4, -1, 23, 9, 0, 0},   // needs sex 0
      {Item(99, 24, 2, 1), 3, -1, -1, 24, 9, -1, 0}, // no layer: the needs are not read
  };
  for (const auto& c : cases) {
    Goods::tagPreviewResult r;
    preview.CheckPreview(r, c.item);
    const int cls = c.item.GetStdMode();
    EXPECT_EQ(r.nFigure, c.figure) << cls;
    EXPECT_EQ(r.nLayer, c.layer) << cls;
    EXPECT_EQ(r.nSubLayer, c.subLayer) << cls;
    EXPECT_EQ(r.nValue, c.value) << cls;
    EXPECT_EQ(r.Dismatch.nProfession, c.profession) << cls;
    EXPECT_EQ(r.Dismatch.nSex, c.sex) << cls;
    EXPECT_EQ(r.Dismatch.nPet, c.pet) << cls;
  }
}

TEST_F(PreviewerTest, AMismatchShowsTheDefaultFigureAndTheNextFitRestoresTheOwnLooks) {
  SetUpPlayer(true);  // sex 1, profession 0, body 5, clothes 6, a pet of looks 77
  Goods preview;
  preview.InitLooks(0);
  ASSERT_TRUE(preview.HasPet());
  EXPECT_EQ(Word(preview.GetFigureLooks(Goods::FIGURE_PET), 2), 77);
  EXPECT_EQ(Word(preview.GetFigureLooks(Goods::FIGURE_HUMAN), 4), 6);

  tagGood dress = Item(29, 31);
  dress.m_byWire[140] = 5;  // its colour
  preview.PreviewItem(dress);
  const BYTE* human = preview.GetFigureLooks(Goods::FIGURE_HUMAN);
  EXPECT_EQ(Word(human, 4), 31);
  EXPECT_EQ(human[11] >> 4, 5);
  EXPECT_EQ(preview.m_Dismatch.MakeCaption(), "");

  // A dress for the other sex: the default figure of sex 0 wearing it.
  preview.PreviewItem(Item(28, 32));
  EXPECT_EQ(Word(human, 4), 32);
  EXPECT_EQ(Word(human, 2), 6);   // the default body of kind 0, sex 0
  EXPECT_EQ(Word(human, 8), 27);  // and its head
  EXPECT_EQ(preview.m_Dismatch.MakeCaption(), "与当前性别不符");

  // Neither the profession nor the sex: the defaults of kind 1, sex 0.
  preview.PreviewItem(Item(24, 33, 2, 0));
  EXPECT_EQ(preview.m_Dismatch.MakeCaption(), "与当前职业,性别不符");
  EXPECT_EQ(Word(human, 2), 8);
  EXPECT_EQ(Word(human, 8), 33);

  // An item class outside the table changes nothing, the caption included.
  preview.PreviewItem(Item(99, 34));
  EXPECT_EQ(preview.m_Dismatch.MakeCaption(), "与当前职业,性别不符");

  // A fitting item restores the own looks first, then goes on.
  preview.PreviewItem(Item(37, 35));
  EXPECT_EQ(Word(human, 6), 35);
  EXPECT_EQ(Word(human, 2), 5);
  EXPECT_EQ(Word(human, 4), 6);
  EXPECT_FALSE(preview.m_Dismatch.IsDismatch(Goods::DISMATCH_ANY));

  // A style beyond the figure is kept as an extra, the looks restored.
  preview.PreviewItem(Item(34, 36, 2, 0));
  EXPECT_EQ(preview.m_nExtra[0], 36);
  EXPECT_FALSE(preview.m_Dismatch.IsDismatch(Goods::DISMATCH_ANY));

  preview.PreviewItem(Item(36, 37));  // the pet's field 9
  EXPECT_EQ(Word(preview.GetFigureLooks(Goods::FIGURE_PET), 9), 37);
  EXPECT_EQ(preview.m_nTarget, Goods::TARGET_PET);

  // A pet item for a pet the figure does not have: the substitute pet.
  tagGood other = Item(51, 3);
  other.SetLooks(88);
  preview.PreviewItem(other);
  EXPECT_EQ(preview.m_Dismatch.MakeCaption(), "与当前宠物不符");
  EXPECT_EQ(Word(preview.GetFigureLooks(Goods::FIGURE_PET), 2), 88);
  EXPECT_EQ(preview.m_nPreviewSlot[1], 0);  // the figure has a pet
  Goods lonely;
  SetUpPlayer(false);
  g_pCharacter->m_Items[PACKS_PET_EGGS].SetWire(nullptr, 1);
  lonely.InitLooks(0);
  lonely.PreviewItem(other);
  EXPECT_EQ(lonely.m_nPreviewSlot[1], 1);
  EXPECT_EQ(lonely.m_LastPart.nPetPicture, GetLooksTextureId(88));

  EXPECT_STREQ(Goods::tagDismatchInfo::GetDismatchCaption(2), "宠物");
  Goods::tagDismatchInfo all;
  all.nProfession = 1;
  all.nSex = 0;
  all.nPet = 1;
  EXPECT_EQ(all.MakeCaption(), "与当前职业,性别,宠物不符");
}

// A piece that does not suit draws the caption and, for an item the item
// data knows, that item's name below it, both centred on the figure in green.
TEST_F(PreviewerTest, AMismatchDrawsTheCaptionAndTheKnownItemsName) {
  SetUpPlayer(false);
  const std::string xml = "<m><item Index=\"7\" Name=\"Dress\" Obtain=\"Shop B\"/></m>";
  CXmlDocument doc;
  ASSERT_TRUE(doc.Parse(xml.c_str(), static_cast<int>(xml.size())));
  g_XmlSimItemMgr.Init(doc.RootElement());
  Goods preview;
  preview.InitLooks(0);
  tagGood dress = Item(28, 2);  // for sex 0, on a figure of sex 1
  dress.SetIndex(7);
  preview.PreviewItem(dress);
  test::DrawLog().clear();
  preview.DrawMe(10, 30);
  auto drawnAt = [](const std::string& text) {
    for (const std::string& line : test::DrawLog()) {
      if (line.rfind("text(" + text + ")@", 0) == 0) return line.substr(line.find(")@") + 2);
    }
    return std::string("none");
  };
  const int half = STRLEN("Dress", 1) / 2;
  EXPECT_EQ(drawnAt("Dress"), std::to_string(10 + 128 - half) + ",70#FF00FF00/f1") << test::JoinDrawLog();
  EXPECT_EQ(drawnAt("Shop B"), "none");
  const std::string caption = preview.m_Dismatch.MakeCaption();
  EXPECT_EQ(drawnAt(caption), std::to_string(10 + 128 - STRLEN(caption.c_str(), 1) / 2) + ",56#FF00FF00/f1");
  g_XmlSimItemMgr.Clear();
}

TEST_F(PreviewerTest, LooksPartsByClassAndTheDefaultTriples) {
  SetUpPlayer(false);  // sex 1, profession 0, no pet
  Goods preview;
  preview.InitLooks(0);
  tagGood house = Item(209, 3);
  house.SetLooks(1234);
  const struct {
    tagGood item;
    int target, offset, value, profession, sex;
  } cases[] = {
      {Item(24, 11), 0, 8, 11, 9, 0},   {Item(29, 12), 0, 4, 12, 9, -1}, {Item(33, 13), 0, 8, 13, 9, -1},
      {Item(34, 14), 0, 12, 14, 9, -1}, {Item(35, 15), 0, 13, 15, 9, -1}, {Item(36, 16), 3, -1, 16, 9, -1},
      {Item(37, 17, 3, 0), 0, 6, 17, 2, -1}, {Item(48, 18), 1, 10, 18, 9, -1}, {house, 2, 10, 1234, 9, -1},
      {Item(248, 19), 2, 10, 19, 9, -1}, {Item(99, 20, 3, 1), 3, -1, 20, 9, -1},
  };
  for (const auto& c : cases) {
    const Goods::tagLooksPart part = preview.MakeLooksPart(c.item);
    const int cls = c.item.GetStdMode();
    EXPECT_EQ(part.nTarget, c.target) << cls;
    EXPECT_EQ(part.nOffset, c.offset) << cls;
    EXPECT_EQ(part.nValue, c.value) << cls;
    EXPECT_EQ(part.nProfession, c.profession) << cls;
    EXPECT_EQ(part.nSex, c.sex) << cls;
  }
  const struct {
    int kind, profession, sex;
    bool found;
    int out1, out2, out3;
  } triples[] = {
      {0, 2, 1, true, 25, 10, 60}, {0, 1, 0, true, 22, 37, 29}, {5, 4, 1, true, 33, 12, 76},
      {0, 0, 1, true, 7, 3, 0},    {1, 0, 0, true, 8, 4, 0},    {9, 0, 1, true, 3, 0, 0}, {2, 0, 0, false, 0, 0, 0},
  };
  for (const auto& t : triples) {
    int a = 0, b = 0, c = 0;
    EXPECT_EQ(GetDefaultLooks(t.kind, t.profession, t.sex, a, b, c), t.found) << t.kind << "/" << t.profession;
    if (!t.found) continue;
    EXPECT_EQ(a, t.out1) << t.kind << "/" << t.profession;
    EXPECT_EQ(b, t.out2) << t.kind << "/" << t.profession;
    EXPECT_EQ(c, t.out3) << t.kind << "/" << t.profession;
  }
  preview.SetPreviewSlot(5, 4);
  EXPECT_EQ(preview.m_nPreviewSlot[1], 5);
}

TEST_F(PreviewerTest, LooksComeFromTheMapTheViewedPlayerOrTheLocalPlayer) {
  SetUpPlayer(false);
  CSimpleCharacter* other = test::WorldTest::Add(501, KIND_PLAYER, 3, 3, "Bo", 0, 1);
  BYTE record[CHAR_RECORD_SIZE];
  std::memcpy(record, other->m_byInfo, sizeof record);
  record[CHAR_FIGURE] = 44;
  record[CHAR_PROFESSION] = 1;
  other->SetInfo(record, sizeof record);
  BYTE info[COPInfo::SIZE] = {};
  info[2] = 55;                 // the viewed player's figure
  info[14] = 0;                 // sex
  info[15] = 1;                 // profession
  std::memcpy(info + 25, "Cy", 2);
  g_pGlobalData->m_OPInfo.SetInfo(info, sizeof info);

  const struct {
    DWORD id;
    WORD figure;
    int sex, profession;
    const char* name;
  } cases[] = {
      {501, 44, 1, 1, "Bo"},  // on the map
      {502, 55, 0, 1, "Cy"},  // not on the map: the viewed player
      {0, 5, 1, 0, "Ann"},    // the local player
  };
  for (const auto& c : cases) {
    Goods preview;
    preview.InitLooks(c.id);
    EXPECT_EQ(Word(preview.GetFigureLooks(Goods::FIGURE_HUMAN), 2), c.figure) << c.id;
    EXPECT_EQ(preview.m_bySex, c.sex) << c.id;
    EXPECT_EQ(preview.m_byProfession, c.profession) << c.id;
    EXPECT_STREQ(preview.m_szName, c.name) << c.id;
  }
  Goods preview;
  preview.SetName("a-name-longer-than-fifteen");
  EXPECT_EQ(std::strlen(preview.m_szName), 15u);
  preview.SetShowName(nullptr);
  EXPECT_STREQ(preview.m_szShowName, "");
}

// The own figure inside a house of mode 1 and state 0 or 3 goes under the
// name the house scene keeps; any other mode or state, or outside the house,
// under the player's.
TEST_F(PreviewerTest, InAHouseOfModeOneAndStateZeroOrThreeTheOwnFigureTakesTheHouseName) {
  SetUpPlayer(false);
  const int mode = CHouseMiscMgr::HouseMode(), state = CHouseMiscMgr::HouseState();
  CHouseScene::SetOwner("Hut");
  const struct {
    int inHouse, mode, state;
    const char* name;
  } cases[] = {
      {1, 1, 0, "Hut"}, {1, 1, 3, "Hut"}, {1, 1, 2, "Ann"}, {1, 2, 0, "Ann"}, {0, 1, 0, "Ann"},
  };
  for (const auto& c : cases) {
    CHouseScene::SetInHouse(c.inHouse);
    CHouseMiscMgr::HouseMode() = c.mode;
    CHouseMiscMgr::HouseState() = c.state;
    Goods preview;
    preview.InitLooks(0);
    EXPECT_STREQ(preview.m_szName, c.name) << c.inHouse << " " << c.mode << " " << c.state;
  }
  CHouseScene::SetInHouse(0);
  CHouseScene::SetOwner(nullptr);
  CHouseMiscMgr::HouseMode() = mode;
  CHouseMiscMgr::HouseState() = state;
}

// A speech frame keeps its style and the item's name for the frame; a name
// card its style, and its lines put the title first only when it is empty.
TEST_F(PreviewerTest, TheSpeechFrameAndTheNameCardKeepTheirStylesAndTheCardItsLines) {
  SetUpPlayer(false);
  Goods preview;
  preview.InitLooks(0);
  tagGood frame = Item(34, 5);
  frame.SetName("Bubble");
  preview.PreviewItem(frame);
  EXPECT_EQ(preview.m_nTarget, Goods::TARGET_HUMAN);
  EXPECT_EQ(preview.m_nExtra[Goods::EXTRA_TALK_FRAME], 5);
  EXPECT_STREQ(preview.m_szItemName, "Bubble");
  preview.PreviewItem(Item(35, 7));
  EXPECT_EQ(preview.m_nExtra[Goods::EXTRA_NAME_CARD], 7);
  EXPECT_EQ(preview.m_nExtra[Goods::EXTRA_TALK_FRAME], 5);  // both stay tried on

  const struct {
    const char *title, *guild, *rank, *showName;
    std::string line1, line2;
  } cases[] = {
      {"Sage", "", "", "", "Ann Sage", ""},
      {"", "Owls", "Chief", "", " Ann", "Owls [Chief]"},
      {"Sage", "Owls", "", "Try", "Try Sage", "Owls []"},  // the wardrobe's name edit
  };
  for (const auto& c : cases) {
    preview.m_strTitle = c.title;
    preview.m_strGuild = c.guild;
    preview.m_strRank = c.rank;
    preview.SetShowName(c.showName);
    EXPECT_EQ(preview.NameCardLine1(), c.line1) << c.title << c.guild;
    EXPECT_EQ(preview.NameCardLine2(), c.line2) << c.title << c.guild;
  }
}

TEST_F(PreviewerTest, DefaultLooksByProfessionAndSex) {
  const struct {
    int sex, profession;
    WORD weapon, body;
  } cases[] = {
      {0, 0, 3, 6}, {1, 0, 3, 7}, {0, 1, 4, 8}, {1, 1, 4, 9}, {0, 9, 0, 0}, {1, 9, 0, 3}, {0, 2, 0, 0}, {2, 0, 0, 0},
  };
  for (const auto& c : cases) {
    BYTE looks[13];
    std::memset(looks, 0xEE, sizeof looks);
    CPreviewerNew::GetDefaultLooks(c.sex, c.profession, looks);
    EXPECT_EQ(Word(looks, 6), c.weapon) << c.sex << "/" << c.profession;
    EXPECT_EQ(Word(looks, 2), c.body) << c.sex << "/" << c.profession;
    EXPECT_EQ(looks[12], 0);
  }
  BYTE looks[13] = {};
  Goods::tagDismatchInfo{}.GetLooks(1, 1, looks);  // sex 1, odd profession: 26 with 13
  EXPECT_EQ(Word(looks, 8), 26);
  EXPECT_EQ(looks[10], 13);

  SetUpPlayer(false);  // sex 1, profession 0
  EXPECT_TRUE(CPreviewerNew::MakeItemLooks(Item(37, 61), looks));
  EXPECT_EQ(Word(looks, 2), 5);   // the player's own looks
  EXPECT_EQ(Word(looks, 6), 61);  // with the item on
  EXPECT_TRUE(CPreviewerNew::MakeItemLooks(Item(24, 62), looks));  // for sex 0: the defaults
  EXPECT_EQ(Word(looks, 2), 7);
  EXPECT_FALSE(CPreviewerNew::MakeItemLooks(Item(36, 63), looks));
}

TEST_F(PreviewerTest, TheStandingFigureAdvancesByItsRowAndTheDeathRowStays) {
  SetActionRow(0, 4, 8);  // a frame every 2 draws
  SetActionRow(6, 3, 3);  // a frame every draw
  const struct {
    int row, smooth, draws, frame;
    bool last;
  } cases[] = {
      {0, 0, 1, 0, false}, {0, 0, 2, 1, false}, {0, 0, 6, 3, true}, {0, 0, 8, 0, false},
      {0, 2, 4, 1, false},  // twice as slow at 50 frames a second
      {6, 0, 2, 2, true},   {6, 0, 9, 2, true},  // death stays on its last frame
  };
  for (const auto& c : cases) {
    g_pGameData->m_Config.m_nFrameFactor = c.smooth;
    CShowPlayer figure;
    figure.SetLooks(nullptr, 0, 0, c.row, CShowPlayer::kFacingViewer, 0, 0);
    for (int i = 0; i < c.draws; i++) figure.Advance();
    EXPECT_EQ(figure.m_nFrame, c.frame) << c.row << "/" << c.smooth << "/" << c.draws;
    EXPECT_EQ(figure.m_bLastFrame != 0, c.last) << c.row << "/" << c.smooth << "/" << c.draws;
  }
  g_pGameData->m_Config.m_nFrameFactor = 0;
}

}  // namespace
