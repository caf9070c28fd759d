// Name labels drawn straight to the screen: clipped NPC names, the player
// label's boxes by line count and grade, NPC boxes, a house's owner only
// while Ctrl and Alt are held, and no label near the top-left corner.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "controls/CtrlTip.h"
#include "engine/gfx/FontCache.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "net/handlers/MsgTable.h"
#include "model/restaurant/RestaurantMgr.h"
#include "tools/packwriter/RestaurantWriter.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/server/GameScript.h"
#include "world/Character.h"
#include "world/Mounts.h"
#include "engine/core/GbkText.h"
#include "engine/game/GlobalData.h"
#include "support/app/Globals.h"
#include "support/app/GuiHarness.h"
#include "platform/win32/Window.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

namespace {

TEST(CopyClippedNameTest, CutsWholeCharactersAndAddsDots) {
  const std::string twenty = "\xB0\xA1\xB0\xA2\xB0\xA3\xB0\xA4\xB0\xA5\xB0\xA6\xB0\xA7\xB0\xA8\xB0\xA9\xB0\xAA";
  const struct {
    std::string source;
    int n;
    bool dots;
    std::string expected;
  } cases[] = {
      {twenty, 14, true, twenty.substr(0, 14) + "..."},
      {"a" + twenty, 14, true, "a" + twenty.substr(0, 12) + "..."},  // a pair at bytes 13-14 does not fit
      {"abc", 14, true, "abc"},
      {"abcdef", 3, false, "abc"},
      {std::string("ab\xB0"), 5, false, "ab"},  // a lead byte without its second
  };
  for (const auto& c : cases) {
    char target[32];
    std::memset(target, 'x', sizeof(target));
    CopyClippedName(c.source.c_str(), target, c.n, c.dots);
    EXPECT_EQ(std::string(target), c.expected) << c.source;
  }
}

class LabelTest : public test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    g_pGlobalData = new CGlobalData;
    tip = new CCtrlTip(true);
    ASSERT_TRUE(tip->Create(m_pRoot));
  }
  void TearDown() override {
    Hold(VK_CONTROL, false);
    Hold(VK_MENU, false);
    test::Free(tip);
    test::Free(g_pGlobalData);
    GuiTest::TearDown();
  }
  // A character of a kind with texts by field (offset, text) at a head point.
  CSimpleCharacter* Place(DWORD id, int kind, std::vector<std::pair<int, std::string>> texts, int hx, int hy,
                          int weapon = 0, DWORD state = 0) {
    BYTE record[CHAR_RECORD_SIZE] = {};
    for (int i = 0; i < 4; i++) record[CHAR_STATE + i] = static_cast<BYTE>(state >> (8 * i));
    record[CHAR_KIND] = static_cast<BYTE>(kind);
    record[CHAR_WEAPON] = static_cast<BYTE>(weapon);
    record[CHAR_WEAPON + 1] = static_cast<BYTE>(weapon >> 8);
    for (const auto& [offset, text] : texts) std::memcpy(record + offset, text.data(), text.size());
    CSimpleCharacter* c = g_pGlobalData->m_MapArray.AddCharacter(5, 5, id, false);
    c->SetInfo(record, sizeof(record));
    c->SetId(id);
    c->m_nHeadX = hx;
    c->m_nHeadY = hy;
    return c;
  }
  std::string Dump(int id) {
    test::DrawLog().clear();
    tip->DumpChar(id);
    EXPECT_FALSE(tip->IsShow());
    return test::JoinDrawLog();
  }

  CCtrlTip* tip = nullptr;
};

TEST_F(LabelTest, PlayerLabelsTakeOneBoxOrASecondOneByGrade) {
  const auto box = [](const char* what, int l, int t, int r, int b) {
    return std::string(what) + "(" + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," +
           std::to_string(b);
  };
  test::DrawLog().clear();
  tip->DrawHumanInfo(200, 100, 0xFFFFFF00, "Name", nullptr, 0, 0, 0);
  std::string log = test::JoinDrawLog();
  int h = STRLEN("Name", 1) / 2;
  EXPECT_NE(log.find(box("fill", 200 - h - 2, 98, 200 + h + 2, 114) + ")#B4BEAA91"), std::string::npos) << log;
  EXPECT_NE(log.find(box("rect", 200 - h - 3, 97, 200 + h + 3, 115) + "/1)#40000000"), std::string::npos) << log;
  EXPECT_NE(log.find("text(Name)@" + std::to_string(200 - h) + ",100#FFFFFF00"), std::string::npos) << log;

  // A longer second line widens both boxes; grade 12 colours its box.
  test::DrawLog().clear();
  tip->DrawHumanInfo(200, 100, 0xFFFFFF00, "Name", "Guild [Rank]", 0, 0, 12);
  log = test::JoinDrawLog();
  h = STRLEN("Guild [Rank]", 1) / 2;
  EXPECT_NE(log.find(box("fill", 200 - h - 2, 114, 200 + h + 2, 128) + ")#B40096FF"), std::string::npos) << log;
  EXPECT_NE(log.find(box("rect", 200 - h - 3, 97, 200 + h + 3, 129) + "/1)#40000000"), std::string::npos) << log;
  EXPECT_NE(log.find("text(Guild [Rank])@" + std::to_string(200 - h) + ",114#C0FFFFFF"), std::string::npos) << log;
}

// A title whose frame picture exists (pack 6, 2t + 5000 with a second line)
// replaces the plain boxes; the grade's band lies under the frame's strips.
// Title 500 with a second line (picture 6000) and beyond, negative titles
// and missing pictures keep the boxes.
TEST_F(LabelTest, TitleFramesReplaceThePlainBoxesWhenTheirPictureExists) {
  test::MissingImages().insert(test::ImageKey(6, 2 * 11 + 5000));
  const int h = STRLEN("Guild [Rank]", 1) / 2, strips = (2 * h + 15) / 16;
  // The fake pictures are 40 pixels wide: caps of 12 around a 16-pixel strip.
  const int stripsLeft = 200 - (24 + 16 * strips) / 2 + 12;
  const struct {
    int title;
    bool frame;
    int top;  // of the frame, above the label's y of 100
  } cases[] = {{10, true, 80},  {163, true, 81}, {165, true, 80}, {500, false, 0},
               {600, false, 0}, {-3, false, 0},  {11, false, 0}};
  for (const auto& c : cases) {
    test::DrawLog().clear();
    tip->DrawHumanInfo(200, 100, 0xFFFFFF00, "Name", "Guild [Rank]", c.title, 0, 12);
    const std::string log = test::JoinDrawLog();
    EXPECT_EQ(log.find("#B4BEAA91") == std::string::npos, c.frame) << c.title << ": " << log;
    if (c.frame) {
      const std::string band = "fill(" + std::to_string(stripsLeft) + "," + std::to_string(c.top + 35) + "," +
                               std::to_string(stripsLeft + 16 * strips) + "," + std::to_string(c.top + 51) +
                               ")#B40096FF";
      EXPECT_NE(log.find(band), std::string::npos) << c.title << ": " << log;
    }
    // The second line sits 3 pixels lower under any title.
    EXPECT_NE(log.find("text(Guild [Rank])@" + std::to_string(200 - h) + ",117"), std::string::npos) << log;
  }
  test::MissingImages().clear();
}

TEST_F(LabelTest, NpcBoxesHousesOnlyWithCtrlAndAltAndNoLabelInTheCorner) {
  Place(1, KIND_NPC, {{16, "Smith"}, {32, "sells"}, {46, "axes"}}, 300, 200);
  const std::string npc = Dump(1);
  EXPECT_NE(npc.find("text(Smith)@285,168#C000FFFF"), std::string::npos) << npc;
  EXPECT_NE(npc.find("text(sells axes)@270,182#C0730F00"), std::string::npos) << npc;

  Place(2, KIND_NPC, {{16, "house"}, {76, "Ann"}}, 300, 200, 0x200);
  EXPECT_EQ(Dump(2), "");
  Hold(VK_CONTROL, true);
  EXPECT_EQ(Dump(2), "");
  Hold(VK_MENU, true);
  EXPECT_NE(Dump(2).find("text(Ann的小屋)"), std::string::npos);

  // Signs (NPC figures 101 and 102) likewise, as the owner's sign.
  Place(5, KIND_NPC, {{16, "sign"}, {76, "Bob"}, {CHAR_FIGURE, "e"}}, 300, 200);
  EXPECT_NE(Dump(5).find("text(Bob的牌子)"), std::string::npos);
  Hold(VK_CONTROL, false);
  EXPECT_EQ(Dump(5), "");
  Hold(VK_MENU, false);
  // The label of NPC figure 55 stands 288 pixels over its head.
  Place(6, KIND_NPC, {{16, "Giant"}, {CHAR_FIGURE, "7"}}, 300, 400);
  const std::string giant = Dump(6);
  EXPECT_NE(giant.find("text(Giant)@285,112#C000FFFF"), std::string::npos) << giant;

  Place(3, KIND_MONSTER, {{16, "wolf"}}, 8, 8);
  EXPECT_EQ(Dump(3), "");
  Place(4, KIND_MONSTER, {{16, "wolf"}}, 100, 100);
  EXPECT_NE(Dump(4).find("text(wolf)@" + std::to_string(100 - STRLEN("wolf", 1) / 2) + ",100"), std::string::npos);
  EXPECT_EQ(Dump(99), "");
}

TEST_F(LabelTest, RankingNpcsShowTheirChampionInABubble) {
  Place(70, KIND_NPC, {{16, "餐厅资金"}}, 300, 200);
  EXPECT_EQ(Dump(70), "");  // no champion yet
  const std::string champions =
      packwriter::RestaurantMsg(1000, 0, 56, 0, packwriter::ChampionRecordBytes("Ann", "", "Fine Diner", 5000, 1));
  g_RestaurantMgr.ParseRestaurantMsg(reinterpret_cast<const BYTE*>(champions.data()), static_cast<int>(champions.size()));
  const std::string log = Dump(70);
  const int size = CFontCacheD3D::GetFontSize(1), rows = (3 * size + 16) / 16;
  const int top = 168 + (rows * 16 - 3 * size) / 2 - rows * 16;  // the NPC's y is its head's less 32
  EXPECT_NE(log.find("text(Fine Diner)@240," + std::to_string(top) + "#FF000000"), std::string::npos) << log;
  EXPECT_NE(log.find("text(掌柜：Ann)@240," + std::to_string(top + 2 * size)), std::string::npos) << log;
  g_RestaurantMgr.ParseRestaurantMsg(reinterpret_cast<const BYTE*>(champions.data()), MsgHeader::kSize);
}

TEST_F(LabelTest, OtherPlayersShowTheirNameTitleAndGuild) {
  CCharacter player;
  g_pCharacter = &player;
  Place(50, KIND_PLAYER, {{16, "Bob"}, {32, "x"}, {86, "Club"}, {104, "Boss"}}, 300, 200);
  std::string log = Dump(50);
  EXPECT_NE(log.find("text(Bob x)"), std::string::npos) << log;
  EXPECT_NE(log.find("text(Club [Boss])"), std::string::npos) << log;
  // A custom title replaces the second text and hides the guild.
  Place(51, KIND_PLAYER, {{16, "Ann"}, {32, "x"}, {86, "Club"}, {144, "Hero"}}, 300, 200);
  log = Dump(51);
  EXPECT_NE(log.find("text(Ann Hero)"), std::string::npos) << log;
  EXPECT_EQ(log.find("Club"), std::string::npos) << log;
  g_pCharacter = nullptr;
}

// A rider's label rises by the flying height of the mount it shows and
// drops 60 pixels on the mounts that lower names; a passenger goes by its
// driver's mount (here the own player's, which carries it).
TEST_F(LabelTest, ARidersLabelFollowsTheMountItShows) {
  CCharacter player;
  g_pCharacter = &player;
  CSimpleCharacter* bob = Place(54, KIND_PLAYER, {{16, "Bob"}}, 300, 200);
  auto labelY = [&] {
    const std::string log = Dump(54);
    const size_t at = log.find("text(Bob )@");
    return at == std::string::npos ? -1 : std::stoi(log.substr(log.find(',', at) + 1));
  };
  const int standing = labelY();
  ASSERT_GT(standing, 0);
  BYTE* own = const_cast<BYTE*>(player.GetInfo()) + PLAYER_LOOKS;
  own[12] = 173;
  bob->SetStateBits(0x20000);
  EXPECT_EQ(labelY(), standing) << "no driver known: its own mount, none";
  player.SetStateBits(0x10000);
  player.SetInfoU32(PLAYER_RIDE_PARTNER, 54);
  EXPECT_EQ(labelY(), standing - GetFlyHeightOf(173) + 60) << "carried on the own player's 173";
  bob->SetStateBits(0);
  bob->m_byInfo[CHAR_KIND + 12] = 167;
  EXPECT_EQ(labelY(), standing - GetFlyHeightOf(167) + 60) << "on its own 167";
  // A figure that stands on the ground shows no flying height; the mount
  // still lowers the name.
  bob->m_byInfo[CHAR_SHOW_FLAGS + 1] = 0x20;  // show flag 0x2000
  EXPECT_EQ(labelY(), standing + 60) << "in a costume that grounds it";
  bob->m_byInfo[CHAR_SHOW_FLAGS + 1] = 0;
  bob->m_byInfo[CHAR_SHOW_FLAGS_EX + 2] = 0x40;  // extended state bit 22
  EXPECT_EQ(labelY(), standing + 60) << "with the extended state that grounds it";
  g_pCharacter = nullptr;
}

// The first byte of text 11 names a player's title: its frame replaces the
// plain box. The local player's label composes its own texts 7 and 2.
TEST_F(LabelTest, TheTitleOfTextElevenFramesAPlayersLabel) {
  CCharacter player;
  BYTE record[PLAYER_RECORD_SIZE] = {};
  record[PLAYER_ID] = 9;
  std::memcpy(record + PLAYER_NAME, "Me", 2);
  std::memcpy(record + 46, "Lord", 4);  // text 2
  record[156] = 10;                      // text 11: title 10
  record[PLAYER_NAME_COLOUR] = 250;      // palette 250: green
  player.SetInfo(record, sizeof(record));
  player.m_nHeadX = 300;
  player.m_nHeadY = 150;
  g_pCharacter = &player;
  Place(52, KIND_PLAYER, {{16, "Bob"}, {46, "Hero"}, {156, "\x0A"}}, 300, 200);
  Place(53, KIND_PLAYER, {{16, "Cid"}, {46, "Hero"}}, 300, 200);
  const struct {
    DWORD id;
    const char* line;
    bool framed;
  } cases[] = {{52, "text(Bob Hero)", true}, {53, "text(Cid Hero)", false}, {9, "text(Me Lord)", true}};
  // The own label takes the palette colour of the player's name-colour byte.
  const std::string own = Dump(9);
  const size_t line = own.find("text(Me Lord)@");
  ASSERT_NE(line, std::string::npos) << own;
  EXPECT_EQ(own.substr(own.find('#', line), 9), "#FF00FF00") << own;
  for (const auto& c : cases) {
    const std::string log = Dump(static_cast<int>(c.id));
    EXPECT_NE(log.find(c.line), std::string::npos) << log;
    EXPECT_EQ(log.find("#B4BEAA91") == std::string::npos, c.framed) << log;
  }
  g_pCharacter = nullptr;
}

TEST_F(LabelTest, CtrlAndVOverASellingStallAskForItsStockOnceAndListIt) {
  CCharacter player;
  g_pCharacter = &player;
  CGameControl control(kMsgFamilies, kMsgFamilyCount);
  CGameNet idle(1, nullptr, 1124, 51);
  g_pGameControl = &control;
  g_pGameNet = &idle;
  Place(40, KIND_PET, {{16, "stall"}}, 300, 200, 0, 0x80000);  // selling
  m_pRoot->m_dwHoverId = 40;

  // Without the keys: the stall's name only.
  EXPECT_NE(Dump(40).find("text(stall)"), std::string::npos);
  EXPECT_TRUE(PendingPayloads(idle).empty());
  Hold(VK_CONTROL, true);
  Hold('V', true);
  Dump(40);
  EXPECT_EQ(tip->m_nContentKind, 8);
  EXPECT_EQ(player.m_bViewFlag, 1);
  // The server's answer fills pack 19; the next frames list it without asking again.
  packwriter::ItemImage item;
  item.serial = 5;
  item.name = "Apple";
  item.amount = 3;
  item.price = 120;
  CCtrlGoodIcon::FindPackHead(19)[0].SetWire(packwriter::ItemImageBytes(item).data(), 1);
  const std::string frame = Dump(40);
  EXPECT_NE(frame.find("text(Apple)"), std::string::npos) << frame;
  EXPECT_NE(frame.find("text(    3\t       120)"), std::string::npos) << frame;
  EXPECT_EQ(PendingPayloads(idle), (std::vector<std::string>{gamescript::Message(1299, 40, 4, 251, 0)}));
  Hold('V', false);
  CCtrlGoodIcon::ClearItems(19, 0);
  g_pGameNet = nullptr;
  g_pGameControl = nullptr;
  g_pCharacter = nullptr;
}

}  // namespace
