#include "model/house/Doodad.h"

#include <gtest/gtest.h>

#include "engine/core/Audio.h"
#include "platform/audio/RecordingAudio.h"
#include "tools/packwriter/MagicFileWriter.h"
#include "world/MagicShow.h"

#include "house/HouseFixture.h"

namespace house_test {
namespace {

using packwriter::DoodadField;

std::string U32Bytes(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

TEST(DoodadRecordTest, SubCellsRoundTripThroughCellsAndOffsets) {
  struct Case {
    int sx, sy, cellX, cellY, offsetX, offsetY;
  };
  const Case cases[] = {{0, 0, 0, 0, 0, 0}, {5, 3, 1, 1, 16, 16}, {80, 92, 20, 46, 0, 0}, {7, 1, 1, 0, 48, 16}};
  for (const Case& c : cases) {
    CDoodad d;
    d.SetPos(c.sx, c.sy);
    int cx, cy, ox, oy, sx, sy;
    d.GetPos(cx, cy, ox, oy);
    EXPECT_EQ(std::vector<int>({cx, cy, ox, oy}), std::vector<int>({c.cellX, c.cellY, c.offsetX, c.offsetY}));
    d.GetSubCell(sx, sy);
    EXPECT_EQ(sx, c.sx);
    EXPECT_EQ(sy, c.sy);
  }
}

TEST(DoodadRecordTest, FieldsReadFromTheRecord) {
  packwriter::DoodadRecordFields rec;
  rec.id = 9;
  rec.name = std::string(16, 'n');  // a full field: read within its 16 bytes
  rec.fengShui = 0x5000 | 3;
  rec.growth = 1250;
  const std::string bytes = packwriter::DoodadRecordBytes(rec);
  std::string full = bytes;
  for (int i = 4; i < 20; i++) full[i] = 'n';
  CDoodad d;
  d.Assign(reinterpret_cast<const BYTE*>(full.data()), static_cast<int>(full.size()));
  EXPECT_EQ(d.GetNameText(), std::string(16, 'n'));
  EXPECT_EQ(d.GetFengShui(0), 3);
  EXPECT_EQ(d.GetFengShui(4), 5);
  EXPECT_EQ(d.GetFengShui(5), 0);
  EXPECT_FLOAT_EQ(d.GetGrowth(), 12.5f);
  EXPECT_EQ(d.GetElement(), nullptr);  // no such element
}

TEST_F(HouseTest, APieceTakenUpGetsItsElementNameAndFullDurability) {
  HouseElementFields rec;
  CDoodad d;
  d.SetId(5);
  const HElement* turning = g_HElementMgr.FindHEType(E_TURNING);
  d.SetElement(turning, 6, 3);
  EXPECT_STREQ(d.GetName(), "turning");
  EXPECT_EQ(d.GetDurability(), 3000);
  EXPECT_EQ(d.GetVariant(), 1);  // the first part's
  EXPECT_EQ(d.GetElement(), g_HElementMgr.FindHEType(E_TURN_LEFT));
  EXPECT_TRUE(d.IsRotatable());
  d.SetVariant(3);  // matches no part
  EXPECT_EQ(d.GetElement(), nullptr);
  HElement longName;
  longName.m_wId = 77;
  longName.m_strName = "a name of twenty bytes";
  d.SetElement(&longName, 0, 0);
  EXPECT_EQ(d.GetNameText(), "a name of twent");
}

TEST_F(HouseTest, ClicksToggleTheStateAnimation) {
  Enter("Owner");
  Place(7, E_CHAIR, 40, 70);
  Place(8, E_BED, 60, 70);
  CDoodad& chair = *CHouseScene::FindDoodadById(7);
  CDoodad& bed = *CHouseScene::FindDoodadById(8);
  bool (*const saved)(DWORD) = CDoodad::s_pfnFrameExists;
  CDoodad::s_pfnFrameExists = [](DWORD) { return true; };
  std::vector<int> states;
  for (int click = 0; click < 3; click++) {
    chair.ToggleState();
    states.push_back(chair.GetAction().nState);
  }
  EXPECT_EQ(states, (std::vector<int>{1, 2, 1}));
  // The state's first tick plays its sound (kind 11, element id x 3 + state)
  // from the piece's cell, relative to the player's.
  platform::RecordingAudio audio;
  g_pAudio = &audio;
  g_pCharacter->m_nX = 12;
  g_pCharacter->m_nY = 30;
  CHouseScene::TickDoodad(chair);
  g_pAudio = nullptr;
  ASSERT_EQ(audio.calls.size(), 1u);
  EXPECT_EQ(audio.calls[0].position, AUDIO_OP_PLAY_WORLD_SOUND);
  EXPECT_EQ(std::vector<intptr_t>(audio.calls[0].args.begin(), audio.calls[0].args.begin() + 5),
            (std::vector<intptr_t>{11, E_CHAIR * 3 + 1, 10 - 12, 35 - 30, 0}));
  bed.ToggleState();
  EXPECT_EQ(bed.GetAction().nState, 1);
  bed.ToggleState();  // the folding bed goes straight back to rest
  EXPECT_EQ(bed.GetAction().nState, 0);
  // State frames: pack 47 + e / 320, e % 320 x 200 + first + variant x frames; variant 2 draws as 0.
  const DWORD key = chair.StateFrameKey(2, 3);
  EXPECT_EQ(key, (47u << 16) | (E_CHAIR % 320 * 200 + 16 + 3));
  chair.Record().SetU8(DoodadRecord::VARIANT, 1);
  EXPECT_EQ(chair.StateFrameKey(2, 3), key + 8);
  chair.Record().SetU8(DoodadRecord::VARIANT, 2);
  EXPECT_EQ(chair.StateFrameKey(2, 3), key);
  // Without the frames no state starts.
  CDoodad::s_pfnFrameExists = [](DWORD) { return false; };
  bed.ToggleState();
  EXPECT_EQ(bed.GetAction().nState, 0);
  CDoodad::s_pfnFrameExists = saved;
}

// A show's stage sounds on its first frame; a held stage that loops sounds
// again at each round only with its loop-sound flag (0x4000).
TEST_F(HouseTest, AHeldStageSoundsEachRoundOnlyWhenItsFlagSaysSo) {
  packwriter::MagicFile file;
  packwriter::EffectDes effect;
  effect.id = 900;
  effect.imageCount = 2;
  effect.duration = 4;
  effect.perDirection = 2;
  file.effects.push_back(effect);
  for (uint32_t key : {800u, 801u}) {
    packwriter::MagicDes des;
    des.key = key;
    packwriter::MagicNode held;
    held.effectId = 900;
    held.mask = 0x20 | 0x100 | (key == 801 ? 0x4000 : 0);
    des.stage.push_back(held);
    file.magics.push_back(des);
  }
  const packwriter::Bytes bytes = packwriter::MagicFileBytes(file);
  ASSERT_GT(g_pCharacter->m_MagicShow.ReadMagicFile(bytes.data(), static_cast<int>(bytes.size())), 0);
  Enter("Owner");
  Place(7, E_CHAIR, 40, 70);
  CDoodad& chair = *CHouseScene::FindDoodadById(7);
  for (WORD key : {800, 801}) {
    chair.FreeShows();
    chair.AddShow(key, 0, 7, 7);
    platform::RecordingAudio audio;
    g_pAudio = &audio;
    for (int frame = 0; frame < 12; frame++) chair.DrawShows(SHouseView{});
    g_pAudio = nullptr;
    EXPECT_EQ(chair.ShowNodes().size(), 1u) << key;  // held: still running
    // A round of a 4-frame stage ends at its last tick: 3 frames, 4 rounds in 12.
    EXPECT_EQ(audio.calls.size(), key == 801 ? 4u : 1u) << key;
  }
  chair.FreeShows();
}

TEST_F(HouseTest, FieldRecordsOfMessage1457) {
  Enter("Owner");
  Place(7, E_CHAIR, 40, 70);
  CDoodad* chair = CHouseScene::FindDoodadById(7);
  ASSERT_NE(chair, nullptr);
  EXPECT_TRUE(CHouseScene::IsCellBlocked(10, 35));
  // Field 46 with the value it has: nothing restarts.
  chair->Action() = {1, 3, 8, 3, 8};
  CHouseScene::UpdateDoodadFields(7, reinterpret_cast<const BYTE*>(DoodadField(46, "\x00").data()), 5);
  EXPECT_EQ(chair->GetAction().nFrame, 3);
  // Out of the record or of the body: skipped; the rest is read.
  const std::string records = DoodadField(66, "abc") + DoodadField(22, "\x65\x00") + std::string("\x09\x00\x16\x00x", 5);
  CHouseScene::UpdateDoodadFields(7, reinterpret_cast<const BYTE*>(records.data()), static_cast<int>(records.size()));
  EXPECT_EQ(chair->GetUpgrade(), 101);
  EXPECT_EQ(chair->Record().U8(66), 0);
  // Durability to 0: the grid is rebuilt, the piece frees its cell, and no
  // line comes with the rebuild.
  const int rebuilds = CHouseMiscMgr::MappedItemRebuilds();
  const size_t lines = ChatLines().size();
  const std::string broken = DoodadField(42, std::string(2, '\0'));
  CHouseScene::UpdateDoodadFields(7, reinterpret_cast<const BYTE*>(broken.data()), static_cast<int>(broken.size()));
  EXPECT_EQ(chair->GetDurability(), 0);
  EXPECT_EQ(CHouseMiscMgr::MappedItemRebuilds(), rebuilds + 1);
  EXPECT_TRUE(chair->ShowNodes().empty());
  EXPECT_EQ(ChatLines().size(), lines);
  // A record may not change the object id the scene knows the piece by.
  const std::string rekey = DoodadField(0, U32Bytes(9));
  CHouseScene::UpdateDoodadFields(7, reinterpret_cast<const BYTE*>(rekey.data()), static_cast<int>(rekey.size()));
  EXPECT_EQ(chair->GetId(), 7u);
  // Message 1426 keys the piece by its header's id, whatever its record says.
  Place(7, E_CHAIR, 40, 70);
  DoodadRecordFields other;
  other.id = 12;
  other.elementId = E_LAMP;
  Feed(family_test::Message(1426, 7, 0, 0, 0, packwriter::DoodadRecordBytes(other)));
  EXPECT_EQ(CHouseScene::GetDoodadCount(), 1);
  EXPECT_EQ(CHouseScene::FindDoodadById(7)->GetElementId(), E_LAMP);
  Feed(family_test::Message(1427, 7));
  EXPECT_EQ(CHouseScene::GetDoodadCount(), 0);
  // Message 1457 for an id not placed, or without a body, is dropped.
  Place(7, E_CHAIR, 40, 70);
  Feed(family_test::Message(1457, 8, 0, 0, 0, DoodadField(22, "\x01\x00")));
  Feed(family_test::Message(1457, 7));
  EXPECT_EQ(CHouseScene::FindDoodadById(7)->GetUpgrade(), 0);
}

}  // namespace
}  // namespace house_test
