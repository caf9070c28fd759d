// Queued texture layers drawn by kind, and the effect player at both
// smoothing settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Audio.h"
#include "platform/audio/RecordingAudio.h"
#include "world/TexShow.h"
#include "world/WorldFixture.h"

namespace {

const int kEffectPack = 54;  // "effect": pack byte 21 + 33

// The pack goes in the high word and the picture in the low one, so picture 1 gives 0x360001. A
// picture number above 0xFFFF would spill into the pack.
DWORD EffectKey(int image) { return static_cast<DWORD>(kEffectPack) << 16 | image; }

class TexShowTest : public test::WorldTest {
 protected:
  // The blend equals the kind, so the log shows which record drew. The first and last ids are the
  // record's own picture, so a test that wants a longer run has to widen them.
  tex_show_t Record(int kind, int image, int x = 100, int y = 50, float scale = 1, DWORD colour = 0xFFFFFFFF) {
    tex_show_t r = {};
    r.nKind = kind;
    r.nImage = static_cast<int>(EffectKey(image));
    r.nX = x;
    r.nY = y;
    r.nWidth = 30;
    r.nHeight = -1;
    r.nBlend = kind;
    r.fScale = scale;
    r.dwColour = colour;
    r.nFirstId = r.nLastId = r.nImage;
    return r;
  }
  // Links the records by address on each call, so the vector must not grow between linking and
  // drawing. The last record keeps the null pNext it was made with, which ends the list.
  std::string Draw(std::vector<tex_show_t>& records) {
    for (size_t i = 0; i + 1 < records.size(); ++i) records[i].pNext = &records[i + 1];
    test::DrawLog().clear();
    DrawTexShow(records.empty() ? nullptr : records.data());
    return test::JoinDrawLog();
  }
};

TEST_F(TexShowTest, EachKindDrawsItsWay) {
  test::FakeImages()[test::ImageKey(kEffectPack, 1)] = {100, 40, 0, 0};
  test::FakeImages()[test::ImageKey(kEffectPack, 2)] = {280, 40, 20, 0};         // aligned width + offset: 300
  test::FakeImages()[test::ImageKey(kEffectPack, 3)] = {300, 40, 20, 0, 1, 500};  // 520
  // Loaded beforehand, since a picture not yet loaded is requested instead of drawn.
  for (int image : {1, 2, 3}) ASSERT_NE(LoadPicture(EffectKey(image)), nullptr);
  struct Case {
    tex_show_t record;
    const char* drawn;
  };
  // Kind 3 shifts by half of what the scale takes away: 100 + 100 x 0.5 / 2 = 125 and 50 + 40 x
  // 0.5 / 2 = 60. A negative scale mirrors and moves x right by the extent less twice the offset:
  // 100 + 256 - 40 = 316, or 100 + 1024 - 40 = 1084 for the wider picture.
  const Case cases[] = {
      {Record(1, 1), "blend(1) part(54:1)@100,50/30x-1#FFFFFFFF"},
      {Record(2, 1, 100, 50, 0.5f, 0x80FFFFFF), "blend(2) zoom(54:1)@100,50x0.50,0.50#80FFFFFF"},
      {Record(3, 1, 100, 50, 0.5f), "blend(3) zoom(54:1)@125,60x0.50,0.50#FFFFFFFF"},  // about the centre
      {Record(0, 2, 100, 50, -1), "blend(0) zoom(54:2)@316,50x-1.00,1.00#FFFFFFFF"},  // 256 - 2 x 20
      {Record(4, 3, 100, 50, -1), "blend(4) zoom(54:3)@1084,50x-1.00,1.00#FFFFFFFF"},  // 1024 - 2 x 20
      {Record(9, 3, 100, 50, 1.5f), "blend(9) zoom(54:3)@100,50x1.50,1.50#FFFFFFFF"},
      {Record(10, 1), ""},
      {Record(-1, 1), ""},
  };
  for (const Case& c : cases) {
    std::vector<tex_show_t> list = {c.record};
    // Drawing ends by setting blend 0, even for an empty list, so a kind that draws nothing leaves
    // just that entry.
    EXPECT_EQ(Draw(list), std::string(c.drawn) + (*c.drawn ? " " : "") + "blend(0)") << c.record.nKind;
  }
  std::vector<tex_show_t> number = {Record(11, 0)};
  // For kind 11 nImage is the signed number to print, not a picture key.
  number[0].nImage = -1234;
  EXPECT_EQ(Draw(number), "text(-1234)@100,50#FFFFFFFF/f1 blend(0)");
  std::vector<tex_show_t> none;
  EXPECT_EQ(Draw(none), "blend(0)");
}

TEST_F(TexShowTest, APictureNotLoadedYetAsksForItsRunAndTheRestIsDrawn) {
  ASSERT_NE(LoadPicture(EffectKey(1)), nullptr);
  tex_show_t waiting = Record(2, 12);
  waiting.nFirstId = static_cast<int>(EffectKey(10));
  waiting.nLastId = static_cast<int>(EffectKey(13));
  std::vector<tex_show_t> list = {waiting, Record(2, 1)};
  // The waiting record is passed over without ending the list, and the whole run 10 to 13 is
  // requested, not just picture 12.
  EXPECT_EQ(Draw(list), "blend(2) zoom(54:1)@100,50x1.00,1.00#FFFFFFFF blend(0)");
  for (int image = 10; image <= 13; ++image) EXPECT_TRUE(PictureRequested(EffectKey(image))) << image;
  EXPECT_FALSE(PictureRequested(EffectKey(14)));
  LoadQueuedTextures();
  EXPECT_EQ(Draw(list), "blend(2) zoom(54:12)@100,50x1.00,1.00#FFFFFFFF blend(2) zoom(54:1)@100,50x1.00,1.00#FFFFFFFF blend(0)");
}

// Effect 900: pictures 101-104 over 8 frames, drawn 3 right and 2 up, blend 4;
// effect 901: pictures 201-202 over 2 frames.
class EffectPlayerTest : public TexShowTest {
 protected:
  void SetUp() override {
    TexShowTest::SetUp();
    packwriter::MagicFile file;
    // The second number is one below the first picture, so 100 with a count of 4 gives 101 to 104.
    // Effect 902 has neither pictures nor duration.
    file.effects = {{900, 100, 4, 8, 3, -2, 0, 0, 21, 4}, {901, 200, 2, 2}, {902, 300, 0, 0}};
    packwriter::Bytes bytes = packwriter::MagicFileBytes(file);
    g_pCharacter->m_MagicShow.ReadMagicFile(bytes.data(), static_cast<int>(bytes.size()));
  }
  // The pictures drawn by n calls ("-" for a call that drew none, "|" after
  // a call that answered false).
  std::string Play(CMagicEffectPlayer& player, int calls) {
    std::string out;
    for (int i = 0; i < calls; ++i) {
      test::DrawLog().clear();
      const bool going = player.Draw(10, 20);
      std::string drawn = "-";
      for (const std::string& line : test::DrawLog()) {
        // "tex(54:" is 7 characters long, so the text from there to the bracket is the picture
        // number.
        if (line.rfind("tex(54:", 0) == 0) drawn = line.substr(7, line.find(')') - 7);
      }
      out += (out.empty() ? "" : " ") + drawn + (going ? "" : "|");
    }
    return out;
  }
  void Push(CMagicEffectPlayer& player, std::initializer_list<int> effects) {
    for (int e : effects) player.Push(e);
    // The loader is run by hand here, so the pictures are ready before the first Draw.
    LoadQueuedTextures();
  }
};

TEST_F(EffectPlayerTest, EachEffectLastsItsDurationTwiceAsManyCallsAtFiftyFrames) {
  struct Case {
    int smooth;
    const char* frames;
  };
  const Case cases[] = {
      {0, "101 101 102 102 103 103 104 104 201 202 -| -|"},
      {2, "101 101 101 101 102 102 102 102 103 103 103 103 104 104 104 104 201 201 202 202 -| -|"},
  };
  for (const Case& c : cases) {
    g_pGameData->m_Config.m_nFrameFactor = c.smooth;
    CMagicEffectPlayer player;
    Push(player, {900, 901});
    // At factor 0 the effects take 8 + 2 calls, at factor 2 they take 16 + 4; two more calls show
    // that the ended sequence keeps answering false.
    const int calls = c.smooth == 2 ? 22 : 12;
    EXPECT_EQ(Play(player, calls), c.frames) << c.smooth;
    // Rewind keeps the pushed effects and starts again from the first, even after the end.
    player.Rewind();
    EXPECT_EQ(Play(player, 1), "101");
  }
}

TEST_F(EffectPlayerTest, PicturesAreAskedForWhenPushedAndDrawnAtTheEffectsOffset) {
  CMagicEffectPlayer player;
  // Push returns the number of effects now in the sequence, so after two pushes index 2 is the
  // first invalid one.
  EXPECT_EQ(player.Push(900), 1);
  for (int image = 101; image <= 104; ++image) EXPECT_TRUE(PictureRequested(EffectKey(image))) << image;
  EXPECT_EQ(player.Push(901), 2);
  LoadQueuedTextures();
  test::DrawLog().clear();
  EXPECT_TRUE(player.Draw(10, 20));
  // The effect's offset is added to the position given: 10 + 3 = 13 and 20 - 2 = 18.
  EXPECT_EQ(test::JoinDrawLog(), "blend(4) tex(54:101)@13,18#FFFFFFFF blend(0)");
  EXPECT_FALSE(player.IsValidIndex(2));
  player.Clear();
  EXPECT_FALSE(player.Draw(10, 20));  // empty
}

TEST_F(EffectPlayerTest, ModesRepeatOrHoldTheLastPictureAndTheEndFlagHoldsOne) {
  CMagicEffectPlayer repeat;
  Push(repeat, {901});
  repeat.SetPlayMode(0x101);  // the low byte: mode 1
  EXPECT_EQ(Play(repeat, 5), "201 202 201 202 201");

  CMagicEffectPlayer hold;
  Push(hold, {901});
  hold.SetPlayMode(CMagicEffectPlayer::MODE_HOLD);
  EXPECT_EQ(Play(hold, 5), "201 202 202 202 202");

  CMagicEffectPlayer stopped;
  Push(stopped, {900});
  EXPECT_EQ(Play(stopped, 3), "101 101 102");
  stopped.ToggleEndFlag();
  // Three calls leave the player on its fourth step, the second showing of 102. The flag stops the
  // count there, so clearing it gives 102 once more before 103.
  EXPECT_EQ(Play(stopped, 3), "102 102 102");
  EXPECT_EQ(stopped.ClearEndFlag(), 0);
  EXPECT_EQ(Play(stopped, 2), "102 103");

  // An effect without pictures or duration draws nothing and is passed; one
  // without a description ends the sequence.
  CMagicEffectPlayer empty;
  Push(empty, {901, 902});
  // Effect 902 still uses up one call, which draws nothing but answers true; the false comes on
  // the call after it.
  EXPECT_EQ(Play(empty, 4), "201 202 - -|");
  CMagicEffectPlayer unknown;
  Push(unknown, {999});
  EXPECT_EQ(Play(unknown, 1), "-|");
}

TEST_F(EffectPlayerTest, EachEffectSoundsOnceAtThePlayerAndTheHeldOneOnlyOnce) {
  platform::RecordingAudio audio;
  g_pAudio = &audio;
  g_pCharacter->MoveTo(30, 40);
  CMagicEffectPlayer player;
  Push(player, {900, 901});
  player.SetPlayMode(CMagicEffectPlayer::MODE_HOLD);
  // Twenty calls run well past the 8 + 2 of both effects, so the held last picture would show up
  // as extra sounds if it sounded again.
  Play(player, 20);
  // The recorder is local to the test, so the global pointer is reset before it goes out of scope.
  g_pAudio = nullptr;
  std::vector<platform::AudioCall> sounds;
  for (const auto& call : audio.calls) {
    if (call.position == AUDIO_OP_PLAY_WORLD_SOUND) sounds.push_back(call);
  }
  ASSERT_EQ(sounds.size(), 2u);
  // The second argument is the effect's number, and the player's tile (30, 40) follows with each
  // coordinate given twice.
  EXPECT_EQ(sounds[0].args, (std::vector<intptr_t>{6, 900, 30, 30, 40, 40, 1, 1, 1}));
  EXPECT_EQ(sounds[1].args[1], 901);

  g_pCharacter->MoveTo(0, 40);  // no tile: no sound
  g_pAudio = &audio;
  // The calls of the first part are dropped, or the final check for silence would count them.
  audio.calls.clear();
  CMagicEffectPlayer quiet;
  Push(quiet, {900});
  Play(quiet, 2);
  g_pAudio = nullptr;
  EXPECT_TRUE(audio.calls.empty());
}

}  // namespace
