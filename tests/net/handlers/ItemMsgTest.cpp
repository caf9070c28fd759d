// Ground items, the player's packs and item services from the server's
// messages, the answers to the player's own actions and the item requests.
#include "model/character/ClothesMgr.h"
#include "character/PackMonitor.h"
#include "controls/CtrlGoodIcon.h"
#include "data/PackContents.h"
#include "model/events/EventData.h"
#include "model/help/NewBieGuide.h"
#include "model/house/HouseData.h"
#include "character/RebirthMgr.h"
#include "net/handlers/WorldMsgFixture.h"
#include "support/app/MsgBoxes.h"
#include "support/app/XmlFixture.h"
#include "world/AutoFightState.h"
#include "world/MagicCase.h"

namespace item_msg_test {

using namespace world_msg_test;

// An item image: kind 0, the id, a name, a class and durability.
std::string Image(uint32_t id, const std::string& name = "gem", int stdMode = 0, int dura = 0, int amount = 0) {
  std::string image(GOOD_IMAGE_SIZE, '\0');
  for (int i = 0; i < 4; i++) image[GOOD_OFS_SERIAL + i] = static_cast<char>(id >> (8 * i));
  image.replace(GOOD_OFS_NAME, name.size(), name);
  image[GOOD_OFS_STDMODE] = static_cast<char>(stdMode);
  image[GOOD_OFS_STDMODE + 1] = static_cast<char>(stdMode >> 8);
  image[GOOD_OFS_DURA] = static_cast<char>(dura);
  image[GOOD_OFS_DURA + 1] = static_cast<char>(dura >> 8);
  image[GOOD_OFS_AMOUNT] = static_cast<char>(amount);
  return image;
}

class ItemMsgTest : public WorldMsgTest {
 protected:
  tagGood* Pack(int pack) { return CCtrlGoodIcon::FindPackHead(pack); }
  // The basic guide at step `number`, waiting for an item of kind 0 put down at `place`.
  static void AwaitPut(int number, int place) {
    g_NewBieGuide.Clear();
    auto* step = new CNewBieGuideSeq;
    step->m_wStep = static_cast<WORD>(number);
    step->m_wKind = CNewBieGuideSeq::KIND_PUT;
    step->m_nValue1 = place;
    g_NewBieGuide.AddStep(step);
    g_NewBieGuide.m_nCurStep = number;
  }
  // Whether the guide's report of the next step (834) is among the requests.
  bool GuideReported(int next) {
    for (const std::string& payload : Sent()) {
      if (payload.size() < 8) continue;
      const int type = static_cast<uint8_t>(payload[4]) | static_cast<uint8_t>(payload[5]) << 8;
      const int step = static_cast<uint8_t>(payload[6]) | static_cast<uint8_t>(payload[7]) << 8;
      if (type == 834 && step == next) return true;
    }
    return false;
  }
  void Put(int pack, int slot, uint32_t id, int stdMode = 0, int dura = 0) {
    const std::string image = Image(id, "gem", stdMode, dura);
    Pack(pack)[slot].SetData(reinterpret_cast<const BYTE*>(image.data()));
  }
  std::string LastLine() {
    const auto& lines = g_pGlobalData->m_TalkMgr.Lines();
    return lines.empty() ? "" : lines.back().strText;
  }
};

TEST_F(ItemMsgTest, GroundItemsLieOrFlyToTheirTileWithTheirColour) {
  const std::string tail = std::string(1, '\0') + "\x01\x05";  // coloured, special flag, quality 5
  Feed(Message(610, 33, 5, 6, 1, U16(7) + U16(8) + U16(99) + '\0' + "gem" + '\0' + tail));
  tagMapGood* flying = g_pGlobalData->m_MapArray.FindGood(33);
  ASSERT_NE(flying, nullptr);
  EXPECT_EQ(flying->nX, 7);
  EXPECT_EQ(flying->nPicture, 99);
  EXPECT_STREQ(flying->szName, "gem");
  EXPECT_EQ(flying->Action.nPixelX, (5 - 7) * 64);
  EXPECT_EQ(flying->Action.nPixelY, (6 - 8) * 32);
  EXPECT_EQ(flying->Action.nFrameCount, 24);
  const DWORD special = flying->dwColour;

  Feed(Message(610, 34, 5, 6, 0, U16(98) + '\0' + "ring" + std::string("\0\0\x05", 3)));
  tagMapGood* lying = g_pGlobalData->m_MapArray.FindGood(34);
  ASSERT_NE(lying, nullptr);
  EXPECT_EQ(lying->nX, 5);
  EXPECT_EQ(lying->Action.nFrameCount, 0);
  EXPECT_EQ(lying->dwColour, g_pGameData->GetColor(5));  // by the quality byte
  EXPECT_NE(lying->dwColour, special);

  // Exactly 12 bytes, too long, too short for the colour bytes: nothing.
  Feed(Message(610, 35));
  Feed(Message(610, 36, 1, 1, 0, std::string(1100, 'x')));
  Feed(Message(610, 37, 1, 1, 0, U16(1) + "\x01"));
  EXPECT_EQ(g_pGlobalData->m_MapArray.Goods().size(), 2u);
  Feed(Message(611, 33));
  EXPECT_EQ(g_pGlobalData->m_MapArray.FindGood(33), nullptr);
}

TEST_F(ItemMsgTest, FullListingPlacesEntriesMovingOccupantsAndKeepsTheRequestedSlotOfAFullPack) {
  Put(1, 0, 500);  // stays only in a partial listing
  const std::string body = std::string("\x01\x03", 2) + '\x02' + Image(11) + '\x02' + Image(12) + '\x50' + Image(13) +
                           std::string("\x04\x01", 2) + '\x05' + Image(14);
  Feed(Message(201, 0, 0, 0, 0, body));
  tagGood* bag = Pack(1);
  EXPECT_EQ(bag[2].GetSerial(), 12u);  // the slot asked for; its occupant moved on
  EXPECT_EQ(bag[0].GetSerial(), 11u);
  EXPECT_EQ(bag[1].GetSerial(), 13u);  // a slot outside the bag: the first free one
  EXPECT_EQ(Pack(4)[5].GetSerial(), 14u);
  EXPECT_EQ(test::AutoFightChecks(), std::vector<std::string>{"CheckEquipDura"});  // the equipment refresh

  // A full bag: the slot asked for takes the image, nothing lands on slot 0.
  for (int i = 0; i < 43; i++) Put(1, i, 100 + i);
  Feed(Message(201, 0, 2, 0, 0, std::string("\x01\x01", 2) + '\x07' + Image(77) + std::string(24, '\0')));
  EXPECT_EQ(bag[7].GetSerial(), 77u);
  EXPECT_EQ(bag[0].GetSerial(), 100u);
}

TEST_F(ItemMsgTest, PartialListingEmptiesPack30AndReadsItsTrailer) {
  g_pCharacter->SetInfoByte(PLAYER_SAFE_PACK_SIZE, 30);  // the player rents all of the storage
  Put(30, 3, 900);
  Put(1, 0, 500);
  std::string trailer = U32(1) + U32(2) + U32(3) + U32(4) + U32(5) + U32(6);
  Feed(Message(201, 0, 2, 9, 0, std::string("\x1E\x01", 2) + '\x01' + Image(31) + trailer));
  EXPECT_EQ(Pack(30)[3].GetSerial(), 0u);
  EXPECT_EQ(Pack(30)[1].GetSerial(), 31u);
  EXPECT_EQ(Pack(1)[0].GetSerial(), 500u);
  EXPECT_EQ(g_PackTrailer.nPair2[1], 4);
  EXPECT_EQ(g_PackTrailer.nValue2, 6);
  EXPECT_EQ(g_PackTrailer.byListingValue, 9);
  // After the refreshes that the emptied records of pack 30 set off.
  EXPECT_TRUE(root.Joined().ends_with(" 887/1/0 888/0/0")) << root.Joined();
  Feed(Message(201, 0, 2, 0, 0, std::string(10, '\0')));  // shorter than its trailer
  EXPECT_NE(Log().find("MSG_Package_All_Info: message of 22 bytes dropped, 36 needed"), std::string::npos);
  Feed(Message(201, 0, 0, 0, 0, std::string(41000, '\0')));
  EXPECT_NE(Log().find("at most 40960 taken"), std::string::npos);
}

TEST_F(ItemMsgTest, AdditionsGoToTheFirstFreeSlotAnnouncedInChat) {
  Put(1, 0, 500);
  g_pCharacter->m_SubmitItem.SetSerial(41);
  const int added = CPackMonitor::Additions(1);
  Feed(Message(200, 0, 1, 0, 0, Image(41, "bow")));
  EXPECT_EQ(Pack(1)[1].GetSerial(), 41u);
  EXPECT_EQ(Pack(1)[1].m_nFromPack, 1);
  EXPECT_EQ(LastLine(), "获得bow");
  EXPECT_EQ(g_pCharacter->m_SubmitItem.GetSerial(), 0u);
  EXPECT_EQ(CPackMonitor::Additions(1), added + 1);
  EXPECT_EQ(test::AutoFightChecks(), std::vector<std::string>{"CombineGoods"});
  Feed(Message(200, 0, 1, 1, 0, Image(42, "axe")));  // silent
  EXPECT_EQ(LastLine(), "获得bow");
  AwaitPut(6, 4);
  Feed(Message(200, 0, 4, 0, 6, Image(43)));  // equipment slot 6
  EXPECT_EQ(Pack(4)[6].GetSerial(), 43u);
  EXPECT_TRUE(GuideReported(7)) << "the basic guide's step 6 was done";
  g_NewBieGuide.Clear();
  Feed(Message(200, 0, 4, 0, 19, Image(44)));  // outside the equipment
  EXPECT_NE(Log().find("an equipment slot outside the equipment"), std::string::npos);
  Feed(Message(200, 0, 36, 0, 0, Image(45)));
  EXPECT_NE(root.Joined().find("4438/7/0"), std::string::npos);
  // Each addition recounts the rebirth drugs (template 2806) the bag holds.
  std::string drug = Image(46, "drug", 0, 0, 3);
  drug[GOOD_OFS_INDEX] = static_cast<char>(2806 & 0xFF);
  drug[GOOD_OFS_INDEX + 1] = static_cast<char>(2806 >> 8);
  Feed(Message(200, 0, 1, 1, 0, drug));
  EXPECT_EQ(g_RebirthMgr.m_dwSerial, 46u);
  EXPECT_EQ(g_RebirthMgr.m_nSum, 3);
  CPackMonitor::Reset();
  EXPECT_EQ(g_RebirthMgr.m_dwSerial, 0u);
}

// A marble (kind 3120) joins the quick pack (6) instead of the bag only while
// auto-fight or auto-pick runs and the hand is empty.
TEST_F(ItemMsgTest, MarblesGoToTheQuickPackOnlyWhileAutoPlayRunsWithAnEmptyHand) {
  struct SCase {
    const char* what;
    int flag;  // the auto-play switch that is on, -1 none
    bool inMap;
    bool holding;
    int kind;
    bool quick;
  } cases[] = {
      {"standing in a map only", -1, true, false, 3120, false},
      {"auto-fight", CAutoFight::FLAG_FIGHT, true, false, 3120, true},
      {"picking up everything", CAutoFight::FLAG_PICK_ALL, true, false, 3120, true},
      {"picking up the chosen items", CAutoFight::FLAG_PICK_SELECTED, true, false, 3120, true},
      {"an item in hand", CAutoFight::FLAG_FIGHT, true, true, 3120, false},
      {"another kind", CAutoFight::FLAG_FIGHT, true, false, 3121, false},
      {"out of a map", CAutoFight::FLAG_PICK_ALL, false, false, 3120, false},
  };
  DWORD id = 60;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    ClearGoods(Pack(47), 43);
    ClearGoods(Pack(6), 3);
    g_pGlobalData->m_AutoPick.m_dwFlags = c.flag >= 0 ? 1u << c.flag : 0;
    AutoFightState().bActive = c.inMap ? 1 : 0;
    g_pCharacter->m_HandItem.Clear();
    if (c.holding) g_pCharacter->m_HandItem.SetSerial(999);
    Feed(Message(200, 0, 1, 0, 0, Image(++id, "marble", c.kind)));
    EXPECT_EQ(Pack(6)[0].GetSerial(), c.quick ? id : 0u);
    EXPECT_EQ(Pack(1)[0].GetSerial(), c.quick ? 0u : id);
  }
  g_pGlobalData->m_AutoPick.m_dwFlags = 0;
  g_pCharacter->m_HandItem.Clear();
}

TEST_F(ItemMsgTest, TakingAnItemClearsItEverywhere) {
  Put(1, 4, 60);
  Put(7, 2, 60);
  g_pCharacter->m_HandItem.SetSerial(60);
  g_VolcanoIslandMgr.m_dwCoinTotal = 99;  // recounted: no coin is left
  Feed(Message(202, 60));
  EXPECT_EQ(Pack(1)[4].GetSerial(), 0u);
  EXPECT_EQ(Pack(7)[2].GetSerial(), 0u);
  EXPECT_EQ(g_pCharacter->m_HandItem.GetSerial(), 0u);
  EXPECT_EQ(g_VolcanoIslandMgr.m_dwCoinTotal, 0u);
}

TEST_F(ItemMsgTest, MoveResultsPutTheItemInHandWhereItGoes) {
  tagGood item;
  std::string image = Image(70, "gem", 0, 0, 3);
  item.SetData(reinterpret_cast<const BYTE*>(image.data()));
  g_pCharacter->m_HandItem.CopyFrom(item);
  ASSERT_EQ(control.SEND_Good_Operate(&item, 1, 4, 7, 9), 0);  // not connected: queued
  EXPECT_EQ(item.GetSerial(), 0u);  // the submitted item left its slot
  Feed(Message(601, 70, 7 | 1 << 8, 0, 1));
  EXPECT_EQ(Pack(7)[9].GetSerial(), 70u);  // the remembered slot
  EXPECT_FALSE(g_pCharacter->m_SelfHelper.CheckSubmit());
  EXPECT_EQ(g_pCharacter->m_HandItem.GetSerial(), 0u);
  // After the refreshes that the emptied hand and submitted records set off.
  EXPECT_TRUE(root.Joined().ends_with(" 4380/6/0")) << root.Joined();

  // The same id in the pack: the amounts add.
  item.SetData(reinterpret_cast<const BYTE*>(image.data()));
  g_pCharacter->m_HandItem.CopyFrom(item);
  Feed(Message(601, 70, 7 | 2 << 8, 0, 1));
  EXPECT_EQ(Pack(7)[9].GetAmount(), 6);
  // Result 0 tells the guide which item stayed.
  AwaitPut(8, 7);
  Feed(Message(601, 70, 2 | 7 << 8, 0, 0));
  EXPECT_TRUE(GuideReported(9)) << "the basic guide's step 8 was done";
  g_NewBieGuide.Clear();
  // Any move checks the amulet: without one the pig's record empties.
  g_PigData.m_Data[4] = 9;
  Feed(Message(601, 0, 0, 0, 0));
  EXPECT_EQ(g_PigData.Growth(), 0);
}

TEST_F(ItemMsgTest, UsingAPotionRecordsItAsTheCurrentOne) {
  std::string potion = Image(80, "gem", 255);
  potion[GOOD_OFS_DC1] = 30;  // a plain potion restores its body value
  Pack(1)[3].SetData(reinterpret_cast<const BYTE*>(potion.data()));
  Feed(Message(601, 80, 1 | 253 << 8, 0, 0));
  EXPECT_EQ(g_pCharacter->m_SelfHelper.GetCurDrug(0), 80u);
  EXPECT_EQ(g_pCharacter->m_SelfHelper.GetCurDrug(2), 0u);
}

TEST_F(ItemMsgTest, DurabilityWarnsOnceWhenItPassesAMark) {
  struct Case {
    int slot, stdMode, before, after;
    const char* line;  // "" for none
  };
  const Case cases[] = {
      {1, 0, 1600, 1400, "您的gem磨损过度，请赶快进行修理！"},
      {1, 0, 1400, 1300, ""},
      {1, 0, 600, 499, "您的gem即将损坏，请赶快进行修理！"},
      {5, 34, 600, 500, "您的灵力装备快要用完了！"},
      {5, 34, 500, 400, ""},
      {5, 25, 301, 300, "您的毒药快要用完了！"},
      {5, 25, 1600, 1400, ""},
  };
  for (const Case& c : cases) {
    Put(4, c.slot, 90, c.stdMode, c.before);
    g_pGlobalData->m_TalkMgr.Clear(12);
    Feed(Message(642, c.after, static_cast<WORD>(c.slot), 3000, 0));
    EXPECT_EQ(LastLine(), c.line) << c.before << "->" << c.after;
    EXPECT_EQ(Pack(4)[c.slot].GetDura(), c.after);
    EXPECT_EQ(Pack(4)[c.slot].GetDuraMax(), 3000);
    if (*c.line) {
      EXPECT_EQ(g_pGlobalData->m_TalkMgr.Lines().back().nChannel, 12);
      EXPECT_EQ(g_pGlobalData->m_TalkMgr.Lines().back().dwColor, 251u);
    }
  }
  Feed(Message(642, 5, 19, 0, 0));  // no such slot: nothing
}

TEST_F(ItemMsgTest, PatchesUpgradesGarnishAndTheWardrobe) {
  Put(1, 40, 95);  // the bag's slots behind the first 36 count too
  Put(4, 5, 96);
  Feed(Message(945, 95, 1, 0, 0, U16(2) + U16(GOOD_OFS_DURA) + U16(321)));
  EXPECT_EQ(Pack(1)[40].GetDura(), 321);
  // Not in the pack named: found in another; the equipment is checked.
  Feed(Message(945, 96, 1, 0, 0, U16(2) + U16(GOOD_OFS_DURA) + U16(7)));
  EXPECT_EQ(Pack(4)[5].GetDura(), 7);
  EXPECT_EQ(test::AutoFightChecks().back(), "CheckEquipDura");
  // A pet without a current pet: the pet windows are told.
  Put(3, 0, 97);
  root.codes.clear();
  Feed(Message(945, 97, 3, 0, 0, U16(2) + U16(GOOD_OFS_DURA) + U16(1)));
  EXPECT_EQ(root.Joined(), "1314/0/0 835/0/0 796/0/0");

  Feed(Message(203, kPlayer, 0, 0, 0, Image(96, "sword")));
  char name[16];
  Pack(4)[5].GetName(name, sizeof(name));
  EXPECT_STREQ(name, "sword");
  Feed(Message(203, 999, 0, 0, 0, Image(96, "other")));  // another player's upgrade
  Pack(4)[5].GetName(name, sizeof(name));
  EXPECT_STREQ(name, "sword");

  Feed(Message(947, 95, 0, 0, 0x0100));
  EXPECT_EQ(Pack(1)[40].m_nFromPack, 95);
  Feed(Message(947, 95, 0, 0, 0x0000));
  EXPECT_EQ(Pack(1)[40].m_nFromPack, 0);

  root.codes.clear();
  Feed(Message(291, 9, 64, 0, 0, ""));
  Feed(Message(291, 9, 67));
  EXPECT_EQ(g_ClothesMgr.m_nKind, CClothesMgr::KIND_HOUSE);
  EXPECT_EQ(root.Joined(), "904/3/0 904/1/9");
}

// A patch of a pet record rebuilds the pet skill states from the twelve
// skill words of the pet that is out and runs the pet feeding check.
TEST_F(ItemMsgTest, APetPatchRebuildsThePetSkillStatesOfThePetThatIsOut) {
  packwriter::XmlElement xml("petskills");
  for (int id : {2, 5, 7}) xml.Add(packwriter::XmlElement("petskill")).Attr("Id", id).Add(packwriter::XmlElement("level"));
  CXmlPetSkillMgr& skills = g_pCharacter->m_XmlPetSkillMgr;
  ASSERT_TRUE(test::InitFromXml(skills, xml));
  skills.UpdateSkill(7 | 3 << 10);  // left from an earlier pet
  tagGood& pet = Pack(3)[1];
  BYTE image[GOOD_IMAGE_SIZE] = {GOOD_KIND_PET};
  pet.SetWire(image, 1);
  pet.SetSerial(97);
  pet.SetPetMood(1);  // the one out
  auto skillSlot = [](int slot, WORD word) {
    return U16(2) + U16(static_cast<WORD>(GOOD_OFS_PET_SKILLS + 2 * slot)) + U16(word);
  };
  struct Case {
    std::string patch;
    WORD two, five, seven;  // the states afterwards
  };
  const Case cases[] = {
      {skillSlot(0, 2 | 1 << 10), 2 | 1 << 10, 0, 0},
      {skillSlot(11, 5 | 2 << 10), 2 | 1 << 10, 5 | 2 << 10, 0},  // the last slot counts
      {skillSlot(0, 0), 0, 5 | 2 << 10, 0},                       // a forgotten skill is reset
  };
  for (const Case& c : cases) {
    test::AutoFightChecks().clear();
    Feed(Message(945, 97, 3, 0, 0, c.patch));
    EXPECT_EQ(skills.FindSkill(2)->m_wState, c.two);
    EXPECT_EQ(skills.FindSkill(5)->m_wState, c.five);
    EXPECT_EQ(skills.FindSkill(7)->m_wState, c.seven);
    EXPECT_EQ(test::AutoFightChecks(), std::vector<std::string>{"CheckPet"});
  }
  // The mood of the pet that is out, from its vitality and its mood gauge.
  struct Mood {
    int vitality, vitalityMax, gauge, gaugeMax, mood;
    bool hungry;
  };
  const Mood moods[] = {
      {10, 20, 0, 0, 1, false},   {10, 0, 0, 0, 4, true},      {1, 5, 0, 0, 4, true},
      {9, 100, 0, 0, 4, true},    {10, 100, 0, 0, 1, false},   {10, 20, 91, 100, 2, false},
      {10, 20, 90, 100, 1, false}, {10, 20, 5, 0, 1, false},  {1, 20, 95, 100, 2, true},
  };
  for (const Mood& m : moods) {
    g_pGlobalData->m_TalkMgr.Clear(12);
    const std::string patch = U16(1) + U16(GOOD_OFS_PET_VITALITY) + static_cast<char>(m.vitality) + U16(1) +
                              U16(GOOD_OFS_PET_VITALITY_MAX) + static_cast<char>(m.vitalityMax) + U16(4) +
                              U16(GOOD_OFS_PET_GAUGE) + U16(static_cast<WORD>(m.gauge)) + U16(static_cast<WORD>(m.gaugeMax));
    Feed(Message(945, 97, 3, 0, 0, patch));
    EXPECT_EQ(pet.GetByte(GOOD_OFS_PET_MOOD), m.mood) << m.vitality << "/" << m.vitalityMax << " " << m.gauge;
    const auto& talks = g_pGlobalData->m_TalkMgr.HeadTalks();
    EXPECT_EQ(talks.size(), m.hungry ? 1u : 0u) << m.vitality << "/" << m.vitalityMax;
    if (!talks.empty()) EXPECT_EQ(talks.back().nSpeaker, 97);
  }
  // With no pet out every state is reset.
  pet.SetPetMood(0);
  Feed(Message(945, 97, 3, 0, 0, skillSlot(1, 2 | 1 << 10)));
  EXPECT_EQ(skills.FindSkill(5)->m_wState, 0);
  pet.SetSerial(0);
}

TEST_F(ItemMsgTest, RebirthServiceSetsTheReviveVariantAndItsWindows) {
  struct Case {
    WORD operation;
    int variant;  // -1: unchanged
    const char* codes;
  };
  const Case cases[] = {{0, -1, "4379/1/20"},       {3, 0, "4422/1/0"},  {4, 1, "4422/1/0"},  {5, -1, "4422/0/0"},
                        {7, 2, "4422/1/0"},         {8, -1, "4413/1/3408138"}, {10, 3, "4422/1/0"},
                        {11, 4, "4422/1/0"},        {12, 5, "4422/1/0"}, {13, 6, "4422/1/0"}, {14, -1, ""}};
  for (const Case& c : cases) {
    root.codes.clear();
    g_CountDownReliveMgr.m_nVariant = -1;
    g_CountDownReliveMgr.m_dwLostExp = 0;
    Feed(Message(841, 0, c.operation, 0, 0, U16(1) + U16(4) + U32(12345)));
    EXPECT_EQ(g_CountDownReliveMgr.m_nVariant, c.variant) << c.operation;
    EXPECT_EQ(g_CountDownReliveMgr.m_dwLostExp, c.variant >= 0 ? 12345u : 0u) << c.operation;
    EXPECT_EQ(root.Joined(), c.codes) << c.operation;
  }
  // Sub-type 9 marks the revive show, whose end reports to the server.
  Feed(Message(841, 0, 9));
  EXPECT_EQ(g_CountDownReliveMgr.m_bReviveEffect, 1);
  g_CountDownReliveMgr.m_bReviveEffect = 0;
  // Operations 1 and 2 set and clear the rebirth counter's switch.
  Feed(Message(841, 0, 1));
  EXPECT_EQ(g_RebirthMgr.m_nSwitch, 1);
  Feed(Message(841, 0, 2));
  EXPECT_EQ(g_RebirthMgr.m_nSwitch, 0);
  SetTeamMemberPosHook([](const char* name, int& x, int& y) {
    x = 40, y = 50;
    return std::string(name) == "hero";
  });
  Feed(Message(841, 0, 6));
  SetTeamMemberPosHook(nullptr);
  ASSERT_FALSE(CDoodadAppearMgr::Appears().empty());
  EXPECT_EQ(CDoodadAppearMgr::Appears().back()->m_fTargetX, 40);
  EXPECT_EQ(CDoodadAppearMgr::Appears().back()->m_fStartX, 252);
  EXPECT_EQ(CDoodadAppearMgr::Appears().back()->m_nKind, 4);
}

TEST_F(ItemMsgTest, AnswersToThePlayersActionsSetTheAnsweredFlagAndCorrectThePosition) {
  CCharacter& me = *g_pCharacter;
  me.SetWaitingServer(1);
  Feed(Message(416, 0, 1 | 2 << 8, 0, 0, U32(501) + U32(7030u << 16)));
  EXPECT_FALSE(me.IsWaitingServer());
  EXPECT_EQ(me.GetSentAction(), 1);  // answered
  EXPECT_EQ(me.m_dwCurTarget, 501u);

  // The waiting show of the remapped kind is unmarked and aimed at the target.
  magic_show_t* waiting = test::StartShow(me.m_MagicShow, 270, SHOW_OWN_CAST, kPlayer, kPlayer, nullptr);
  Feed(Message(416, 0, 2 | 2 << 8, 0, 0, U32(502) + U32(7030u << 16) + Target(502)));
  EXPECT_EQ(waiting->pRecord->dwKind & SHOW_OWN_CAST, 0u);
  EXPECT_EQ(waiting->pRecord->dwTarget, 502u);
  ASSERT_NE(waiting->pRecord->pHits, nullptr);  // the hits go with the show
  EXPECT_EQ(waiting->pRecord->pHits->dwTargetId, 502u);

  // 418 refuses: the wait ends, the answer is cleared, the position corrected.
  me.SetWaitingServer(1);
  Feed(Message(418, 0, 3, 14, 13));
  EXPECT_FALSE(me.IsWaitingServer());
  EXPECT_EQ(me.GetSentAction(), 0);  // not answered
  ASSERT_NE(me.m_Queue.pTail, nullptr);  // close: walked there
  EXPECT_EQ(me.m_Queue.pTail->nX, 14);
  Feed(Message(418, 0, 4, 25, 25));  // far: placed there
  EXPECT_EQ(me.m_nX, 25);
  map.SetBlocked(3, 3);
  Feed(Message(418, 0, 4, 3, 3));  // blocked: stays
  EXPECT_EQ(me.m_nX, 25);
  EXPECT_EQ(g_RoutingRegistry.LastReport()[1], 25);

  me.m_PendingAction.nKind = 3;
  me.m_PendingAction.nValue = 6;
  Feed(Message(418, 0, 1 | 5 << 8));
  EXPECT_EQ(me.m_PendingAction.nKind, 3);
  Feed(Message(418, 0, 1 | 6 << 8));
  EXPECT_EQ(me.m_PendingAction.nKind, 0);
}

TEST_F(ItemMsgTest, RequestsCarryTheirFields) {
  tagGood item;
  std::string image = Image(0x55);
  item.SetData(reinterpret_cast<const BYTE*>(image.data()));
  g_pGlobalData->m_wPack8Selection = 0x77;
  Feed(Message(291, 0, 1));  // the wardrobe answered an earlier request: no wait is left
  control.SEND_Object_Pickup(11, 9);
  control.SEND_Object_Pickup(12, 10);  // two tiles away: nothing
  control.SEND_Good_Operate(&item, '/', 3, 8, 4, 2, 0x01020304, 0x0A0B0C0D);
  item.SetData(reinterpret_cast<const BYTE*>(image.data()));  // it left its slot until the answer
  control.SEND_Good_Operate(&item, 1, 3, 8, 4);  // refused: the last is not answered yet
  g_pCharacter->m_SelfHelper.EndSubmit();        // the answer came
  clock.now += 500;
  control.SEND_Good_Operate(&item, 1, 3, 253, 4, 1, 9, 0);
  control.SEND_Drop_Gold(500, 2);
  control.SEND_Combine_Good(1, 0x00020003, 4, 5);
  control.SEND_Lock(3, 0x00050006);
  control.SEND_SAFEPACK_OPER(2, "pw");
  control.SEND_ClothesWndOper(1, 2, 3);
  control.SEND_ClothesWndOper(1, 2, 3);  // waits for the wardrobe's answer
  const std::vector<std::string> expected = {
      Message(1001, 0, 11, 9),
      Message(1000, 0x55, 1 | 8 << 8, 3 | 4 << 8, 0x77, U32(0x01020304) + U16(2) + U32(0x0A0B0C0D)),
      Message(1000, 0x55, 1 | 253 << 8, 9, 0, U32(9) + U16(1) + U32(0)),
      Message(1016, 500, 2),
      Message(4112, 1, 3, 2, 4, U16(5)),
      Message(1019, 0, 3, 6, 5),
      Message(290, 0, 0, 0, 2, "pw"),
      Message(291, 1, 2, 3, 0),
  };
  EXPECT_EQ(Sent(), expected);
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "你操作太快，请稍后再试");
}

}  // namespace item_msg_test
