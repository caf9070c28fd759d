// The compose frame: its slots on the ring, the compose and cancel requests
// byte for byte, the server's codes, the chaser of the count-down, the two
// flashes and the result tip, and golden frames of a count-down and of a
// success (regenerate on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R controls).
#include <vector>

#include "ComposeFrameFixture.h"
#include "gui/TagClass.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "support/gfx/FontFiles.h"

namespace compose_test {
namespace {

using gamescript::Message;

class ComposeUnitTest : public ComposeFrameTest {
 protected:
  void SetUp() override {
    ComposeFrameTest::SetUp();
    g_pGameNet = &idle;
  }
  void TearDown() override {
    g_pGameNet = nullptr;
    ComposeFrameTest::TearDown();
  }
  std::vector<std::string> Sent() { return PendingPayloads(idle); }

  CGameNet idle{1, nullptr, 1124, 51};
};

TEST_F(ComposeUnitTest, SlotsSitOnTheRingFromTheTopClockwiseRoundedTowardZero) {
  // Centre (120, 120); a slot control sits 4 pixels up-left of its place.
  // The top slot's -82.5 becomes -82.
  const POINT places[8] = {{99, 12}, {158, 36}, {182, 94}, {158, 153}, {99, 177}, {41, 153}, {17, 94}, {41, 36}};
  for (int i = 0; i < 8; i++) {
    CCtrlGoodIcon* slot = frame->GetItemSlot(i);
    ASSERT_NE(slot, nullptr) << i;
    EXPECT_EQ(slot->m_nX, places[i].x) << i;
    EXPECT_EQ(slot->m_nY, places[i].y) << i;
    EXPECT_EQ(slot->GetPack(), CComposeFrame::kComposePack);
    EXPECT_EQ(slot->GetIndex(), i);
  }
  EXPECT_EQ(frame->GetItemSlot(8), nullptr);
  EXPECT_EQ(frame->GetItemSlot(-1), nullptr);
  EXPECT_EQ(CCtrlGoodIcon::GetPackMode(CComposeFrame::kComposePack), kComposeKind);
  EXPECT_TRUE(CTagClass::FindType("CComposeFrame") != nullptr);
}

TEST_F(ComposeUnitTest, TheRequestCarriesTheSerialsOfTheFilledSlotsOnly) {
  struct {
    const char* name;
    int reserved;
    std::vector<int> filled;  // slots holding items (serial 100 + slot)
    std::vector<std::string> sent;
  } cases[] = {
      {"two of eight emptied", 8, {0, 1, 3, 4, 6, 7}, {ComposeRequest({100, 101, 103, 104, 106, 107})}},
      {"one item", 1, {0}, {ComposeRequest({100})}},
      {"the reserve counts only the first three", 3, {0, 1, 2, 3}, {ComposeRequest({100, 101, 102})}},
      {"nothing reserved", 0, {0, 1}, {}},
      {"every reserved slot emptied", 3, {}, {}},
  };
  for (const auto& c : cases) {
    CCtrlGoodIcon::ClearItems(CComposeFrame::kComposePack, 0);
    for (int slot : c.filled) PutItem(slot, 100 + slot, 1, slot);
    CCtrlGoodIcon::SetReserve(CComposeFrame::kComposePack, c.reserved);
    frame->DoCompose();
    EXPECT_EQ(Sent(), c.sent) << c.name;
    idle.GetSlot(0)->nPending = 0;
  }
  // Two of eight emptied: a count word of 6 and six serials, 28 bytes.
  FillEightEmptying({2, 5});
  frame->DoCompose();
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(gamescript::BodyOf(Sent()[0]).size(), 28u);
}

TEST_F(ComposeUnitTest, ClearGivesTheItemsBackAndTellsTheServer) {
  PutItem(0, 300, 1, 5);
  PutItem(1, 301, 2, 9);
  CCtrlGoodIcon::SetReserve(CComposeFrame::kComposePack, 2);
  frame->Clear();
  EXPECT_EQ(Sent(), (std::vector<std::string>{Message(kComposeRequestType, kComposePlayer, 4, 249, 0)}));
  // Bag items take the bag's first free slots.
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(47)[0].GetSerial(), 300u);
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(47)[1].GetSerial(), 301u);
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(CComposeFrame::kComposePack)[0].GetSerial(), 0u);
  EXPECT_EQ(CCtrlGoodIcon::GetReserve(CComposeFrame::kComposePack), 0);
}

TEST_F(ComposeUnitTest, TheServersCodesSetTheStateAndTheResultText) {
  struct {
    UINT code;
    intptr_t type;
    int state;
    const char* tip;  // null: none
    int colourIndex;
  } cases[] = {
      {PET_COMPOSE_COUNTDOWN, 5, CComposeFrame::kCountDown, nullptr, 0},
      {PET_COMPOSE_RESULT, 243, CComposeFrame::kFailureFlash, "分解失败", 224},
      {PET_COMPOSE_RESULT, 244, CComposeFrame::kSuccessFlash, "分解成功", 224},
      {PET_COMPOSE_RESULT, 245, CComposeFrame::kFailureFlash, "合成失败", 224},
      {PET_COMPOSE_RESULT, 246, CComposeFrame::kSuccessFlash, "合成成功", 251},
      {PET_COMPOSE_RESULT, 247, CComposeFrame::kIdle, nullptr, 0},
      {PET_COMPOSE_RESULT, 0, CComposeFrame::kIdle, nullptr, 0},
      {PET_COMPOSE_REFUSED, 0, CComposeFrame::kCountDown, "？？？", 255},  // the state stays
  };
  for (const auto& c : cases) {
    if (c.code == PET_COMPOSE_REFUSED) frame->Msg(PET_COMPOSE_COUNTDOWN, 5, 0);
    frame->SetResTip("", 0);
    frame->Msg(c.code, c.type, 0);
    EXPECT_EQ(frame->GetState(), c.state) << c.code << " " << c.type;
    if (c.tip) {
      EXPECT_EQ(frame->GetTipText(), c.tip) << c.type;
      EXPECT_EQ(frame->GetTipColour(), g_pGameData->GetColor(c.colourIndex)) << c.type;
    } else {
      EXPECT_EQ(frame->GetTipText(), "") << c.type;
    }
  }
}

TEST_F(ComposeUnitTest, TheChaserGoesRoundOnceASecondWithItsFainterTail) {
  FillEightEmptying({});
  SetTime(1000);  // a frame's pass may sleep on the driven clock: the code comes at a set time
  frame->Msg(PET_COMPOSE_COUNTDOWN, 2, 0);
  const struct {
    DWORD elapsed;
    int lit;  // glowing fully; the slot before it glows at half alpha
  } steps[] = {
      {1, 7},     // 1,999 ms left: the second has just begun, step 0
      {130, 0},   // 0.87 of the second to run: step 1
      {500, 3},   // step 4
      {999, 6},   // step 7
      {1000, 7},  // the last second begins
      {1700, 4},  // 0.3 to run: step 5
  };
  for (const auto& s : steps) {
    FrameAt(1000 + s.elapsed);
    const DWORD rgb = frame->GetChaserColour() & 0x00FFFFFF;
    std::vector<DWORD> expected(8, 0);
    expected[s.lit] = 0xFF000000 | rgb;
    expected[(s.lit + 7) % 8] = 0x7F000000 | rgb;
    EXPECT_EQ(Glows(), expected) << s.elapsed;
    EXPECT_FALSE(frame->GetItemSlot(0)->IsEnable()) << "the slots wait while the server works";
  }
  FrameAt(3000);
  EXPECT_EQ(frame->GetState(), CComposeFrame::kIdle);
  EXPECT_TRUE(frame->GetItemSlot(0)->IsEnable());
}

TEST_F(ComposeUnitTest, AResultDuringTheCountDownEndsItClearsTheGlowAndFlashesForTwoSeconds) {
  FillEightEmptying({});
  SetTime(500);
  frame->Msg(PET_COMPOSE_COUNTDOWN, 5, 0);
  FrameAt(800);
  ASSERT_NE(Glows(), std::vector<DWORD>(8, 0));
  SetTime(800);
  frame->Msg(PET_COMPOSE_RESULT, 245, 0);
  EXPECT_EQ(Glows(), std::vector<DWORD>(8, 0));
  EXPECT_EQ(frame->GetState(), CComposeFrame::kFailureFlash);
  FrameAt(800 + 1999);
  EXPECT_EQ(frame->GetState(), CComposeFrame::kFailureFlash);
  EXPECT_FALSE(frame->GetItemSlot(3)->IsEnable());
  FrameAt(800 + 2000);
  EXPECT_EQ(frame->GetState(), CComposeFrame::kIdle);
  EXPECT_TRUE(frame->GetItemSlot(3)->IsEnable());
}

TEST_F(ComposeUnitTest, FlashPicturesAndTheTipsFade) {
  const struct {
    int state;
    DWORD elapsed;
    int picture;
  } flashes[] = {
      {CComposeFrame::kSuccessFlash, 0, 0},    {CComposeFrame::kSuccessFlash, 999, 14},
      {CComposeFrame::kSuccessFlash, 1000, -1}, {CComposeFrame::kSuccessFlash, 1999, -1},
      {CComposeFrame::kFailureFlash, 0, 0},    {CComposeFrame::kFailureFlash, 1000, 7},
      {CComposeFrame::kFailureFlash, 1999, 14}, {CComposeFrame::kFailureFlash, 2000, -1},
      {CComposeFrame::kIdle, 0, -1},           {CComposeFrame::kCountDown, 500, -1},
  };
  for (const auto& f : flashes) {
    EXPECT_EQ(CComposeFrame::FlashPicture(f.state, f.elapsed), f.picture) << f.state << " " << f.elapsed;
  }
  const struct {
    DWORD elapsed;
    int alpha;
  } fades[] = {{0, 255}, {5000, 255}, {7500, 128}, {9000, 51}, {9999, 0}, {10000, 0}};
  for (const auto& f : fades) EXPECT_EQ(CComposeFrame::TipAlpha(f.elapsed), f.alpha) << f.elapsed;

  // The tip set at tick 0 still shows; it ends ten seconds later.
  SetTime(0);
  frame->Msg(PET_COMPOSE_REFUSED, 0, 0);
  FrameAt(9999);
  EXPECT_TRUE(frame->IsTipShown());
  FrameAt(10000);
  EXPECT_FALSE(frame->IsTipShown());
}

TEST_F(ComposeUnitTest, GoldenCountDownAndSuccess) {
  const char* tool = test::FontToolPath();
  if (!tool) GTEST_SKIP() << "run through ctest";
  ASSERT_TRUE(test::WriteDemoFonts(tool, dir.Path() + "/data")) << "the font tool needs xfonts-base and xfonts-wqy";
  delete g_pFontCache;
  g_pFontCache = new CFontCacheD3D;
  FillEightEmptying({2, 5});
  SetTime(1000);
  frame->Msg(PET_COMPOSE_COUNTDOWN, 3, 0);
  SettledFrameAt(1000 + 1400);  // the second 1 with 0.6 of it to run
  ExpectGuiGolden("compose_countdown", kComposeGoldenFolder);

  SetTime(1000 + 1400);
  frame->Msg(PET_COMPOSE_RESULT, 246, 0);
  SettledFrameAt(1000 + 1400 + 300);  // the success flash's fifth picture
  ExpectGuiGolden("compose_success", kComposeGoldenFolder);

  SettledFrameAt(1000 + 1400 + 7500);  // flash over, the tip at half alpha
  ExpectGuiGolden("compose_tip_fading", kComposeGoldenFolder);
}

}  // namespace
}  // namespace compose_test
