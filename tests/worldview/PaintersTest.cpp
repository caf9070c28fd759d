// The world view's small painters on the recording renderer: how long a head
// bubble stays by figure, an NPC's idle talk from the talk table, the talk
// bubble's columns, the health bar's fill, the map-cell effects and the
// ground item's pick under the mouse.
#include <gtest/gtest.h>

#include <string>

#include "engine/game/GlobalData.h"
#include "model/help/HelpText.h"
#include "world/ViewShared.h"
#include "worldview/WorldViewFixture.h"

namespace test {
namespace {

using PaintersTest = WorldViewTest;

// The painters ask for their pictures without waiting: one call asks, the
// loader brings them, the next call draws.
template <class Paint>
void PaintLoaded(Paint paint) {
  paint();
  while (g_pTexManage->RunLoaderOnce()) {
  }
  DrawLog().clear();
  paint();
}

int CountLog(const std::string& prefix) {
  int n = 0;
  for (const std::string& line : DrawLog()) n += line.compare(0, prefix.size(), prefix) == 0;
  return n;
}

TEST_F(PaintersTest, NpcSpeaksItsIdleLinesAfterItsDelayAndEveryTenSeconds) {
  NpcTalkEntry& entry = g_pGlobalData->m_NpcTalk["Smith"].emplace_back();
  entry.lines = {"Hello", "Bye"};
  entry.startDelay = 1000;  // the interval range is unset: twice the bubble's 5 s
  CSimpleCharacter* smith = Add(61, KIND_NPC, kPlayerX + 2, kPlayerY, "Smith");
  clock.Advance(999);
  EXPECT_FALSE(view->IsHeadTalkShown(smith));
  clock.Advance(1);
  EXPECT_TRUE(view->IsHeadTalkShown(smith));
  EXPECT_STREQ(smith->m_szTalk, "Hello");
  clock.Advance(5000);
  EXPECT_FALSE(view->IsHeadTalkShown(smith));  // the bubble lasted 5 s
  clock.Advance(4999);
  EXPECT_FALSE(view->IsHeadTalkShown(smith));
  clock.Advance(1);  // 10 s after the first line
  EXPECT_TRUE(view->IsHeadTalkShown(smith));
  EXPECT_STREQ(smith->m_szTalk, "Bye");
  ASSERT_EQ(g_pGlobalData->m_TalkMgr.HeadTalks().size(), 2u);
  EXPECT_EQ(g_pGlobalData->m_TalkMgr.HeadTalks().back().dwColor, 0xC00000FFu);
  // An NPC without an entry only shows what it was told.
  CSimpleCharacter* other = Add(62, KIND_NPC, kPlayerX - 2, kPlayerY, "Guard");
  EXPECT_FALSE(view->IsHeadTalkShown(other));
}

TEST_F(PaintersTest, BubbleLifetimeByFigure) {
  CSimpleCharacter* rat = Add(71, KIND_MONSTER, kPlayerX + 1, kPlayerY, "Rat");
  rat->SetTalk(0, "squeak");
  EXPECT_TRUE(view->IsHeadTalkShown(rat));
  rat->m_CurAction.nKind = ACTION_DEATH;
  EXPECT_FALSE(view->IsHeadTalkShown(rat));
  // An emote bubble (first byte 0xF9) stays 10 s, a line 5 s.
  CSimpleCharacter* ann = Add(72, KIND_PLAYER, kPlayerX - 1, kPlayerY, "Ann");
  ann->SetTalk(0, "\xF9\xC8");
  clock.Advance(9999);
  EXPECT_TRUE(view->IsHeadTalkShown(ann));
  g_pCharacter->SetTalk(0, "hi");
  clock.Advance(5000);
  EXPECT_FALSE(view->IsHeadTalkShown(nullptr));
  // A pet in a hiding state has its bubble expired at once.
  CSimpleCharacter* pet = Add(73, KIND_PET, kPlayerX, kPlayerY + 1, "Pet");
  pet->SetTalk(0, "woof");
  BYTE state[4] = {0, 0, 4, 0};  // 0x40000
  for (int i = 0; i < 4; i++) pet->m_byInfo[CHAR_STATE + i] = state[i];
  EXPECT_FALSE(view->IsHeadTalkShown(pet));
  pet->m_byInfo[CHAR_STATE + 2] = 0;
  EXPECT_FALSE(view->IsHeadTalkShown(pet));  // the bubble was expired, not hidden
}

TEST_F(PaintersTest, BubbleColumnsFollowTheTextWidth) {
  struct Case {
    int width, parts;
  };
  // Two rows; 60 pixels of text make three columns, 10 make two.
  const Case cases[] = {{60, 6}, {10, 4}, {100, 8}};
  const char talk[CSimpleCharacter::TALK_AREA] = "words";
  for (const Case& c : cases) {
    DrawLog().clear();
    view->DrawTalkEx(200, 200, talk, 0xFF000000, c.width, 16, false, 0, 0);
    EXPECT_EQ(CountLog("zoom(6:3000)"), c.parts) << c.width;
  }
  // Without the frame's pictures the box of the window's pictures stands in.
  MissingImages().insert(ImageKey(6, 3002));
  DrawLog().clear();
  view->DrawTalkEx(200, 200, talk, 0xFF000000, 60, 16, true, 1, 0);
  EXPECT_EQ(CountLog("tex(3:264"), 6);  // six parts
  EXPECT_EQ(CountLog("tex(3:2650)"), 1);  // and the tail
}

TEST_F(PaintersTest, HealthBarFillIsCutToItsFraction) {
  FakeImages()[ImageKey(3, 4328)] = {40, 6};
  PaintLoaded([] { DrawHpBar(100, 100, 0.5f, false); });
  ASSERT_EQ(CountLog("part(3:4328)"), 1);
  EXPECT_NE(JoinDrawLog().find("/20x"), std::string::npos) << JoinDrawLog();
  PaintLoaded([] { DrawHpBar(100, 100, 1.0f, true); });
  EXPECT_NE(JoinDrawLog().find("part(3:4327)"), std::string::npos);
  EXPECT_NE(JoinDrawLog().find("/40x"), std::string::npos) << JoinDrawLog();
}

TEST_F(PaintersTest, MapCellEffectsByKind) {
  tagMapCell cell{};
  cell.wTile = 9;
  cell.dwObject = 0x01000000;  // kind 1, base alone
  PaintLoaded([&] { view->DrawEffect(64, 32, &cell); });
  EXPECT_EQ(CountLog("tex(54:9)@64,32"), 1) << JoinDrawLog();
  cell.dwObject = 0x03000000;  // another kind: nothing
  DrawLog().clear();
  view->DrawEffect(64, 32, &cell);
  EXPECT_TRUE(DrawLog().empty());
  cell.wTile = 0;
  cell.dwObject = 0x01000000;  // no base: nothing
  view->DrawEffect(64, 32, &cell);
  EXPECT_TRUE(DrawLog().empty());
}

TEST_F(PaintersTest, GroundItemUnderTheMouseTakesThePickByPriority) {
  // A 40 x 20 item at (100, 100) is drawn at 0.6 from (120, 110); the fake
  // picture answers 2 (exact) in its left half and 1 in its right half.
  tagMapGood exact{}, rough{};
  exact.dwId = 501;
  exact.nPicture = 7;
  rough.dwId = 502;
  rough.nPicture = 7;
  view->m_bMouseOver = 1;
  view->SetMouse(122, 112);
  PaintLoaded([&] { view->DrawGood(100, 100, &exact); });
  EXPECT_EQ(view->m_byHoverPriority, 15);
  EXPECT_EQ(g_pMainWnd->m_dwHoverId, 501u);
  EXPECT_EQ(g_nCursorKind, 7);
  EXPECT_EQ(view->m_PickedDrop.x, 100);
  // A rougher hit drawn later does not take it.
  view->SetMouse(138, 112);
  view->DrawGood(100, 100, &rough);
  EXPECT_EQ(g_pMainWnd->m_dwHoverId, 501u);
  // Nor does anything while the mouse is elsewhere than the world view.
  view->m_byHoverPriority = 0;
  view->m_bMouseOver = 0;
  view->DrawGood(100, 100, &rough);
  EXPECT_EQ(view->m_byHoverPriority, 0);
}

}  // namespace
}  // namespace test
