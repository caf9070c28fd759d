// The volcano island's state: property lists, timers against the frame tick,
// reset and clear, the revive-coin count, the script file and the custom
// text, and the team's protection states.
#include <gtest/gtest.h>

#include <fstream>

#include "data/Good.h"
#include "events/EventsFixture.h"
#include "model/events/VolcanoIsland.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/server/EventScript.h"
#include "tools/server/GameScript.h"

namespace events_test {
namespace {

using gamescript::PropRecord;
using gamescript::VolcanoU32;
using gamescript::VolcanoU8;

// Feeds property lists, built as the server sends them, to the island's state and checks the
// fields, the codes sent to the root and the timers that follow. Apply clears the event log and
// parses one list, and Codes then reads what that list alone sent. The state is global and reached
// through a reference, so a test that depends on empty rows or totals clears them itself. The
// script texts and the team's protection states have their own managers and are tested apart from
// the lists.
class VolcanoIslandTest : public EventsTest {
 protected:
  void Apply(const std::string& props) {
    test::EventLog().clear();
    // The length is passed along because records hold zero bytes, which would end a C string too
    // early.
    island.ParseProperty(reinterpret_cast<const BYTE*>(props.data()), static_cast<int>(props.size()));
  }
  // The codes the list sent to the root, as "code/type".
  std::vector<std::string> Codes() {
    std::vector<std::string> codes;
    for (const std::string& e : test::EventLog()) {
      // Keeps only root messages whose code starts with 44. The code is the four characters after
      // "root:" and the type is the one character after the separator, so code 4409 with type 6
      // becomes "4409/6".
      if (e.rfind("root:44", 0) == 0) codes.push_back(e.substr(5, 4) + "/" + e.substr(10, 1));
    }
    return codes;
  }
  tagGood& BagSlot(int i) { return m_Player.m_Items[PACKS_BAG + i]; }
  // Standard mode and shape are what make an item a revive coin. The item goes in through its wire
  // image, so the slot is filled by the same decoding as an item from the server.
  void PutCoin(tagGood& good, uint32_t serial, uint16_t amount) {
    packwriter::ItemImage image;
    image.serial = serial;
    image.stdMode = CVolcanoIslandMgr::kCoinStdMode;
    image.shape = CVolcanoIslandMgr::kCoinShape;
    image.amount = amount;
    good.SetWire(packwriter::ItemImageBytes(image).data(), 1);
  }

  CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
};

TEST_F(VolcanoIslandTest, PropertyRecordsFillTheirFieldsInOrder) {
  // A short record changes only the low bytes.
  island.m_dwGemExp = 0x11223344;
  // The two bytes replace the low half in little-endian order, 0x3344 becoming 0xBBAA, and the
  // high half 0x1122 stays.
  Apply(PropRecord(1, "\xAA\xBB"));
  EXPECT_EQ(island.m_dwGemExp, 0x1122BBAAu);
  // A longer record gives only the field's width.
  Apply(PropRecord(5, "\x01\x02\x03"));
  EXPECT_EQ(island.m_byIsland, 1);

  // Four item pairs fill slots 0, 1, 2 and then slot 0 again.
  std::string pairs;
  // Pair k carries item 100 * k and count k. The index moves on after each pair and wraps at 3, so
  // the fourth pair overwrites slot 0 and leaves the index at 1.
  for (uint16_t k = 1; k <= 4; k++) pairs += PropRecord(19, gamescript::Le16(100 * k)) + PropRecord(20, gamescript::Le16(k));
  Apply(pairs);
  EXPECT_EQ(island.m_Slots[0].wItem, 400);
  EXPECT_EQ(island.m_Slots[0].wCount, 4);
  EXPECT_EQ(island.m_Slots[1].wItem, 200);
  EXPECT_EQ(island.m_Slots[2].wCount, 3);
  EXPECT_EQ(island.m_nSlotIndex, 1);
  EXPECT_EQ(island.m_bNewReward, 1);
  EXPECT_EQ(island.m_bChooseTimerOn, 0);

  // Rows: the experience goes to the last row; a name ends at its zero;
  // an experience before any row changes nothing.
  island.m_Rows.clear();
  // The 99 comes before any name and is dropped, while 5000 goes to "ann", the last row at that
  // moment; "bo" arrives later and stays at 0. The explicit lengths keep the zero bytes inside the
  // test strings, which a plain literal would cut off.
  Apply(VolcanoU32(18, 99) + PropRecord(17, std::string("ann\0xx", 6)) + VolcanoU32(18, 5000) +
        PropRecord(17, "bo") + PropRecord(22, std::string("bo\0", 3)) + PropRecord(23, std::string(20, '\x07')) +
        VolcanoU8(24, 3) + VolcanoU8(25, 1) + VolcanoU8(21, 4) + VolcanoU8(21, 9));
  ASSERT_EQ(island.m_Rows.size(), 2u);
  EXPECT_EQ(island.m_Rows[0].strName, "ann");
  EXPECT_EQ(island.m_Rows[0].dwExp, 5000u);
  EXPECT_EQ(island.m_Rows[1].dwExp, 0u);
  EXPECT_EQ(island.m_strChooser, "bo");
  EXPECT_EQ(island.m_byChooserLooks[12], 7);
  EXPECT_EQ(island.m_byChooserProfession, 3);
  EXPECT_EQ(island.m_byChooserSex, 1);
  EXPECT_EQ(island.m_OpenedBags, (std::vector<BYTE>{4, 9}));

  // The codes the lists send.
  const struct {
    const char* name;
    std::string list;
    std::vector<std::string> codes;
  } lists[] = {
      {"flags only", VolcanoU8(5, 1) + VolcanoU8(6, 0), {}},
      {"a gauge: one refresh after the list", VolcanoU32(3, 7) + VolcanoU8(5, 1) + VolcanoU32(4, 9), {"4409/6"}},
      {"a wave", VolcanoU8(12, 2), {"4424/6"}},
      {"wave 0", VolcanoU8(12, 0), {}},
      {"a list cut short is read to the last whole record", VolcanoU32(2, 1) + PropRecord(7, "\x01").substr(0, 3),
       {"4409/6"}},
  };
  for (const auto& l : lists) {
    // The whole list of codes is compared, so an extra refresh fails too. Two gauges in one list
    // still send a single 4409/6, and a wave sends 4424/6 unless it is 0. In the cut list the
    // gauge before the broken record still counts and still sends its refresh.
    Apply(l.list);
    EXPECT_EQ(Codes(), l.codes) << l.name;
  }
}

// Within one stage a server may send any number of rows and bags: the state
// keeps what the reward window shows (the first ten rows and the newest one,
// each bag once), so it cannot grow without bound.
TEST_F(VolcanoIslandTest, RewardRowsAndOpenedBagsStayWithinTheWindow) {
  // Starts from empty rows and bags, as the sizes below count everything kept.
  island.Reset();
  std::string list;
  for (int k = 0; k < 40; k++) list += PropRecord(17, "p" + std::to_string(k)) + VolcanoU32(18, 100 + k);
  // k % 12 runs through 0 to 11 more than three times, so each bag comes repeatedly and the
  // numbers on both sides of the valid range 1 to 10 are tried.
  for (int k = 0; k < 40; k++) list += VolcanoU8(21, static_cast<uint8_t>(k % 12));
  Apply(list);
  ASSERT_EQ(island.m_Rows.size(), static_cast<size_t>(CVolcanoIslandMgr::kKeptRows));
  EXPECT_EQ(island.m_Rows[9].strName, "p9") << "the shown rows stay";
  EXPECT_EQ(island.m_Rows.back().strName, "p39") << "the newest row is the last";
  // Experience still lands on the newest row once the list is full: 100 + 39 = 139.
  EXPECT_EQ(island.m_Rows.back().dwExp, 139u);
  EXPECT_EQ(island.m_OpenedBags, (std::vector<BYTE>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "0 and 11 are no bags";
}

TEST_F(VolcanoIslandTest, TimersCountDownAgainstTheFrameTick) {
  const struct {
    const char* name;
    // The second start lies 4096 ms before the tick wraps, so the steps from 30000 on end at a
    // smaller tick than they began. Elapsed time must come from an unsigned difference, not from
    // comparing ticks.
    DWORD start;
  } starts[] = {{"plain", 50000}, {"across the tick wrap", 0xFFFFF000u}};
  for (const auto& s : starts) {
    m_Player.m_dwFrameTick = s.start;
    // Records 7 and 13 are stamped with the current frame tick, so the tick has to be set before
    // the list is applied.
    Apply(VolcanoU32(7, 90) + VolcanoU32(13, 30));
    EXPECT_EQ(island.GetRemainSec(0), 90u) << s.name;
    EXPECT_FALSE(island.IsTimeOut()) << s.name;
    const struct {
      DWORD after;
      // The milliseconds left are rounded down: after 999 ms, 90000 - 999 = 89001 gives 89, and
      // after 89999 ms the last millisecond already reads 0. Long after the end the value stays at
      // 0 and does not wrap.
      DWORD altar, wave;
    } steps[] = {{999, 89, 29}, {1000, 89, 29}, {30000, 60, 0}, {89999, 0, 0}, {90000, 0, 0}, {4000000, 0, 0}};
    for (const auto& step : steps) {
      m_Player.m_dwFrameTick = s.start + step.after;
      EXPECT_EQ(island.GetRemainSec(0), step.altar) << s.name << " +" << step.after;
      EXPECT_EQ(island.GetRemainSec(2), step.wave) << s.name << " +" << step.after;
    }
    // The altar opens only with a total.
    EXPECT_FALSE(island.IsTimeOut()) << s.name;
    // The time ran out in the steps above; the total from record 8 is the only thing that was
    // missing.
    Apply(VolcanoU32(8, 600));
    EXPECT_TRUE(island.IsTimeOut()) << s.name;
    // The next start again expects a closed altar after its time has run out, which a total left
    // over from this pass would break.
    island.m_dwAltarTotal = 0;
  }
  // A huge value neither overflows nor ends at once; no stamp, no time.
  EXPECT_EQ(VolcanoRemainSec(0xFFFFFFFFu, 10, 1010), 0xFFFFFFFFu - 1);
  EXPECT_EQ(VolcanoRemainSec(90, 0, 5), 0u);
  EXPECT_EQ(island.GetRemainSec(3), 0u);
}

TEST_F(VolcanoIslandTest, ResetOpensARewardStageAndClearLeavesTheGame) {
  clock.now = 777000;
  // Gives a nonzero value to the fields checked below, so that a reset that misses one is noticed.
  Apply(VolcanoU32(1, 5) + VolcanoU8(5, 1) + VolcanoU8(6, 1) + VolcanoU32(9, 3) + VolcanoU8(16, 4) +
        PropRecord(17, "ann") + VolcanoU8(21, 2) + PropRecord(22, "ann") + PropRecord(19, gamescript::Le16(3)) +
        PropRecord(23, "\x05"));
  island.m_byChosenBag = 2;
  island.m_bAutoPickSent = 1;
  island.m_dwCoinTotal = 3;
  // Reset drops the rows, bags, item slots and looks of the last reward and starts the choice
  // timer from the clock, which is why the stamp reads 777000.
  island.Reset();
  EXPECT_TRUE(island.m_Rows.empty());
  EXPECT_TRUE(island.m_OpenedBags.empty());
  EXPECT_EQ(island.m_Slots[0].wItem, 0);
  EXPECT_EQ(island.m_byChooserLooks[0], 0);
  EXPECT_EQ(island.m_bNewReward, 0);
  EXPECT_EQ(island.m_bAutoPickSent, 0);
  EXPECT_EQ(island.m_bChooseTimerOn, 1);
  EXPECT_EQ(island.m_dwChooseStamp, 777000u);
  // Kept: the chooser, the chosen bag and the properties.
  EXPECT_EQ(island.m_strChooser, "ann");
  EXPECT_EQ(island.m_byChosenBag, 2);
  EXPECT_EQ(island.m_dwGemExp, 5u);

  // Clear goes further than Reset and also zeroes the island flag, the gauge, the wizard's mana
  // and the coin total.
  island.Clear();
  EXPECT_FALSE(island.OnIsland());
  EXPECT_EQ(island.m_dwGemExp, 0u);
  EXPECT_EQ(island.m_byWizardMana, 0);
  EXPECT_EQ(island.m_dwCoinTotal, 0u);
  EXPECT_EQ(island.m_dwTimer1Sec, 3u);  // timer 1 is kept
}

TEST_F(VolcanoIslandTest, ReviveCoinsCountTheBagAndTheMouse) {
  PutCoin(BagSlot(3), 31, 5);
  PutCoin(BagSlot(40), 32, 0);  // a stack without an amount counts 1
  packwriter::PetImage pet;
  pet.serial = 33;
  BagSlot(41).SetWire(packwriter::PetImageBytes(pet).data(), 1);
  // A pet item given the coin's mode and shape counts as one coin, although its image sets no
  // amount.
  BagSlot(41).SetStdMode(CVolcanoIslandMgr::kCoinStdMode);
  BagSlot(41).SetShape(CVolcanoIslandMgr::kCoinShape);
  PutCoin(m_Player.m_HandItem, 34, 1);
  const struct {
    int holdMode;
    // The bag gives 5 + 1 + 1 = 7. Hold modes 1 and 3 add the coin in the hand for 8; modes 0 and
    // 2 leave it out even though the hand item is still set.
    DWORD total;
  } modes[] = {{0, 7}, {1, 8}, {2, 7}, {3, 8}};
  for (const auto& m : modes) {
    m_Player.m_nHoldMode = m.holdMode;
    island.RecountPackTotal();
    EXPECT_EQ(island.m_dwCoinTotal, m.total) << m.holdMode;
  }
  m_Player.m_nHoldMode = 0;
  m_Player.m_HandItem.Clear();
  // Empties the used slots so the coins do not raise a later count.
  for (int slot : {3, 40, 41}) BagSlot(slot).Clear();
}

TEST_F(VolcanoIslandTest, TheScriptFileAndTheCustomText) {
  const std::string base = m_dir.File("volcano");
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // it is loaded. The loader gets the path without the extension.
  std::ofstream(base + ".xml") << "<Volcano><SOLEBALL>gem</SOLEBALL><coin>one</coin><Coin>two</Coin>"
                                  "<Other>x</Other><Sale3486>last</Sale3486></Volcano>";
  CXmlVolcanoMgr& texts = g_XmlVolcanoMgr;
  texts.AutoLoadFile(base.c_str());
  EXPECT_STREQ(texts.GetScript(0), "gem");
  // Of the two spellings the text of "Coin" is the one that counts.
  EXPECT_STREQ(texts.GetScript(4), "two");
  EXPECT_STREQ(texts.GetScript(15), "last");
  // A script with no element in the file is an empty string, while an index outside the table
  // gives null.
  EXPECT_STREQ(texts.GetScript(1), "");
  EXPECT_EQ(texts.GetScript(17), nullptr);
  EXPECT_EQ(texts.GetScript(-1), nullptr);

  const struct {
    const char* text;
    std::string custom;
  } customs[] = {
      {"plain text", "plain text"},
      {"ab/cdef", std::string(14, ' ') + "ab" + std::string(15, ' ') + std::string(13, ' ') + "cdef" + std::string(14, ' ')},
      {"/", std::string(62, ' ')},
      {"0123456789012345678901234567890123/z", "0123456789012345678901234567890123" + std::string(15, ' ') + "z" +
                                                   std::string(15, ' ')},
  };
  // Text with a slash is split there and each part is centred in 31 columns, with the odd space on
  // the right: "ab" leaves 29, so 14 before and 15 after. An empty part becomes 31 spaces, and the
  // 34-character part is too long and gets no padding. Text without a slash is left as it is.
  for (const auto& c : customs) {
    texts.SetCustomText(c.text);
    EXPECT_EQ(texts.GetScript(16), c.custom) << c.text;
  }
}

TEST_F(VolcanoIslandTest, TeamStatesFollowTheServer) {
  CVolcanoTeamAdcMgr& team = g_VolcanoTeamAdcMgr;
  // Updates apply only to known members; the update for "nobody" below creates no entry.
  team.AddMember("ann");
  m_Player.m_dwFrameTick = 10000;
  const struct {
    int subType, value;
    int state, seconds;
  } steps[] = {{4, 30, 2, 30}, {9, 5, 2, 30}, {3, 0, 3, 0}, {2, 0, 1, 0}, {1, 0, 0, 0}};
  for (const auto& s : steps) {
    team.UpdateTeam("ann", s.subType, s.value);
    ASSERT_NE(team.GetTeamInfo("ann"), nullptr);
    EXPECT_EQ(team.GetTeamInfo("ann")->nState, s.state) << s.subType;
    EXPECT_EQ(team.GetTeamInfo("ann")->nSeconds, s.seconds) << s.subType;
    EXPECT_EQ(team.GetTeamInfo("ann")->dwStamp, 10000u) << s.subType;  // kept after state 2
  }
  team.UpdateTeam("ann", 4, 30);
  m_Player.m_dwFrameTick = 11000;
  // One second has passed since the stamp at 10000, so 30 - 1 = 29. At 50000 the 40 seconds passed
  // exceed the 30 given, and the result stops at 0.
  EXPECT_EQ(team.GetTeamInfo("ann")->GetRemainSec(), 29u);
  m_Player.m_dwFrameTick = 50000;
  EXPECT_EQ(team.GetTeamInfo("ann")->GetRemainSec(), 0u);
  team.UpdateTeam("nobody", 4, 30);
  EXPECT_EQ(team.GetTeamInfo("nobody"), nullptr);
  EXPECT_EQ(team.GetTeamInfo(nullptr), nullptr);
}

}  // namespace
}  // namespace events_test
