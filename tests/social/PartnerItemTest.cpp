// The text links (rectangles 6 pixels a byte by 12, bounds included, the
// first added wins a click, every overlapping one is hovered) and the
// partner entry: its steps by partner, bond and intimacy, the fatigue
// pictures at their edges, its links and the entries that never open.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "model/help/HelpState.h"
#include "mainwnd/HudFixture.h"
#include "social/ClubPartnerItem.h"
#include "social/ClubWnds.h"
#include "model/social/LoverData.h"
#include "social/LoverWnd.h"
#include "support/app/MsgBoxes.h"

namespace {

// The right edge is left plus six pixels a byte: the five two-byte characters make ten bytes, so
// 26 + 60 = 86, and the bottom is 77 + 12 = 89.
TEST(TextLinkTest, RectanglesIncludeTheirBoundsAndTheFirstLinkWins) {
  CVTextLink links;
  links.AddLink(26, 77, "●联系方式", 7, 0xff112233);
  const tagTextLink& contact = links.Links()[0];
  EXPECT_EQ(contact.left, 26);
  EXPECT_EQ(contact.right, 86);
  EXPECT_EQ(contact.top, 77);
  EXPECT_EQ(contact.bottom, 89);
  // Only the first colour was passed; the other two come from the defaults.
  EXPECT_EQ(contact.colours[1], 0xff00ffffu);
  EXPECT_EQ(contact.colours[2], 0xff526ba5u);
  const struct {
    int x, y;
    // The two hits are opposite corners; each miss lies one pixel beyond the right, bottom or left
    // bound.
    bool hit;
  } points[] = {{26, 77, true}, {86, 89, true}, {87, 80, false}, {50, 90, false}, {25, 80, false}};
  for (const auto& p : points) EXPECT_EQ(links.HitTest(p.x, p.y) != nullptr, p.hit) << p.x << "," << p.y;

  // Four bytes give x 60 to 84 and y 80 to 92, so (70, 85) lies in both links. The hit test stops
  // at the first, while hovering marks both.
  links.AddLink(60, 80, "over", 8, 0xff445566);
  EXPECT_EQ(links.HitTest(70, 85)->code, 7);
  links.UpdateHover(70, 85, 1);
  EXPECT_EQ(links.Links()[0].hover, 1);
  EXPECT_EQ(links.Links()[1].hover, 1);
  links.UpdateHover(0, 0, 1);
  EXPECT_EQ(links.Links()[0].hover, 0);

  // A null text counts as zero bytes: the right edge stays at the left one, and the text is empty,
  // not null.
  const tagTextLink none(5, 6, nullptr, -1, 1, 2, 3);
  EXPECT_EQ(none.right, 5);
  EXPECT_TRUE(none.text.empty());
  const tagTextLink blank(1, 2, 3);
  EXPECT_EQ(blank.right, 0);
  EXPECT_EQ(blank.code, 0);
}

class PartnerItemTest : public hud_test::HudTest {
 protected:
  // Status bit 7 lets the partner entry open; a test of the closed entry has to clear it before
  // opening the window. The share text must exist because help links put their file name there.
  void SetUp() override {
    HudTest::SetUp();
    BuildShareText();
    m_Player.SetName("Me");
    m_Player.m_SelfHelper.SetStatusWord(1u << 7);
  }
  // The assistant flag is global, so it is put back here or a test that raised it would change the
  // ones after it.
  void TearDown() override {
    FreeShareText();
    g_nHelpAssistantAvailable = 0;
    HudTest::TearDown();
  }
  // A partner in slot 1 with the record's fields.
  CLoverData& AddPartner(int slot, const char* name, int intimacy, DWORD state, int fatigue = 0, int maximum = 100) {
    // The slot holds just the name, which is the key of the record, so both have to be filled for
    // a partner to be found.
    CLoverDataMgr& lovers = m_Player.m_LoverData;
    lovers.m_Names[slot] = name;
    CLoverData& record = lovers.m_Records[name];
    record.SetField(CLoverData::TAG_NAME, name, -1);
    // Numbers are stored low byte first whatever the host's order: 50400 is 0xC4E0 and goes in as
    // E0 C4 00 00.
    auto put16 = [&](int at, int v) { record.m_Bytes[at] = v & 0xFF, record.m_Bytes[at + 1] = (v >> 8) & 0xFF; };
    auto put32 = [&](int at, DWORD v) {
      for (int i = 0; i < 4; i++) record.m_Bytes[at + i] = (v >> (8 * i)) & 0xFF;
    };
    put16(936, fatigue);
    put16(938, maximum);
    put32(940, static_cast<DWORD>(intimacy));
    put32(944, 50400);
    put32(948, state);
    return record;
  }
  // Returns null when the window or its item is not of the expected type, so callers assert before
  // use.
  CClubPartnerItem* OpenPartner() {
    Send(WND_CLUB_LOVER, 2, 0);
    auto* wnd = dynamic_cast<CClubWndBase*>(m_pRoot->m_pClubLover);
    return wnd ? dynamic_cast<CClubPartnerItem*>(wnd->m_pItem) : nullptr;
  }
};

// Without a partner the step is 0; below 3600 it is 1, from 3600 on 2, and state 1 gives 4 even at
// intimacy 10. Links 4 to 8 stand for the steps, so intimacy 3600 lights link 6 alone.
TEST_F(PartnerItemTest, TheStepFollowsPartnerBondAndIntimacy) {
  const struct {
    bool partner;
    int intimacy;
    DWORD state;
    int step;
  } cases[] = {{false, 0, 0, 0}, {true, 3599, 0, 1}, {true, 3600, 0, 2}, {true, 50400, 0, 2}, {true, 10, 1, 4}};
  for (const auto& c : cases) {
    m_Player.m_LoverData.m_Names[1].clear();
    m_Player.m_LoverData.m_Records.clear();
    if (c.partner) AddPartner(1, "Ann", c.intimacy, c.state);
    // The window of the previous case goes first, so that each case opens its own on the record
    // just written.
    m_pRoot->CloseMember(m_pRoot->m_pClubLover);
    CClubPartnerItem* item = OpenPartner();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->IsOpen());
    EXPECT_EQ(item->m_nStep, c.step) << c.intimacy;
    for (int k = 4; k <= 8; k++) {
      EXPECT_EQ(item->m_Links[k].colours[0], k == 4 + c.step ? CClubPartnerItem::kActive : CClubPartnerItem::kPassive);
    }
  }
}

// Picture numbers do not rise with the fatigue: from 40 it is 4904, from 60 4903 and from 80 4902.
// With a maximum of 0 there is no rate to take, and any fatigue above zero, here 1, gives the last
// picture.
TEST_F(PartnerItemTest, FatiguePicturesAtTheirEdges) {
  const struct {
    int fatigue, maximum, picture;
  } cases[] = {{19, 100, 4900}, {20, 100, 4901}, {40, 100, 4904}, {60, 100, 4903}, {79, 100, 4903},
               {80, 100, 4902}, {0, 0, 4900},    {1, 0, 4902}};
  for (const auto& c : cases) {
    const char* tip = nullptr;
    EXPECT_EQ(CClubPartnerItem::FatigueTexture(c.fatigue, c.maximum, &tip), c.picture) << c.fatigue << "/" << c.maximum;
    EXPECT_NE(tip, nullptr);
  }
}

TEST_F(PartnerItemTest, PartnerLinksTalkAndStepLinksOpenTheirHelp) {
  AddPartner(1, "Ann", 100, 0, 10, 0);
  CClubPartnerItem* item = OpenPartner();
  ASSERT_NE(item, nullptr);
  item->Draw();
  const tagTextLink& ann = item->m_Links[1];
  EXPECT_EQ(ann.text, "Ann");
  EXPECT_EQ(ann.top, 55 + 35 - 41);
  // Three bytes at six pixels make the 18.
  EXPECT_EQ(ann.right, 10 + 18);
  test::EventLog().clear();
  item->OnLeftButtonUp(ann.right, ann.bottom);  // the far corner still hits
  EXPECT_NE(test::JoinEvents().find("root:2055(0,0)"), std::string::npos);
  test::EventLog().clear();
  // Intimacy 100 puts the partner at step 1, whose link is 5; link 6 is passive here and still
  // opens its help.
  const tagTextLink& tree = item->m_Links[6];
  item->OnLeftButtonUp(tree.left, tree.top);
  EXPECT_NE(test::JoinEvents().find("root:800(1,0) root:800(3,5)"), std::string::npos);
  EXPECT_STREQ(g_pShareText, "help/tree.txt");
  // A right click shows the partner's profile: the record goes into the card.
  item->OnRightButtonUp(ann.left, ann.top);
  ASSERT_NE(dynamic_cast<CInfo1*>(m_pRoot->m_pDatingPage), nullptr);
  EXPECT_STREQ(CLoverWnd::Card()->GetName(), "Ann");
  EXPECT_EQ(std::memcmp(CLoverWnd::Card()->m_Bytes, m_Player.m_LoverData.m_Records["Ann"].m_Bytes, CLoverData::kSize), 0);
  m_pRoot->CloseMember(m_pRoot->m_pDatingPage);
  // Without the player's own dating record the centre opens nothing.
  test::EventLog().clear();
  item->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(item->m_pTitleButtons[0]));
  EXPECT_EQ(test::JoinEvents().find("853"), std::string::npos);
  // Indexing the map inserts an empty record under the player's name, and its mere presence is
  // enough for the centre to open.
  m_Player.m_LoverData.m_Records["Me"];
  item->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(item->m_pTitleButtons[0]));
  EXPECT_NE(test::JoinEvents().find("root:853(4,1)"), std::string::npos);
}

TEST_F(PartnerItemTest, EntriesThatMayNotOpen) {
  m_Player.m_SelfHelper.SetStatusWord(0);
  CClubPartnerItem* item = OpenPartner();
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->IsOpen());
  // This entry is given to no parent, so the test deletes it itself.
  CCtrlClubItem* message = CCtrlClubItem::MakeItem(5);
  EXPECT_EQ(message->m_byMayToggle, 0);
  delete message;
  // The assistant's entry: an alert while the assistant is away.
  auto* host = AddWindow("host");
  CCtrlClubItem* elf = CCtrlClubItem::MakeItem(0);
  host->AddControl(elf, -1);
  elf->Create(host);
  // Drops texts left from before, so that the count below is the click's own.
  test::TakeMsgBoxTexts();
  elf->OnLeftButtonUp(5, 5);
  EXPECT_EQ(test::TakeMsgBoxTexts().size(), 1u);
  EXPECT_TRUE(CSelfHelper::FrameMsgs().empty());
  g_nHelpAssistantAvailable = 1;
  elf->OnLeftButtonUp(5, 5);
  EXPECT_TRUE(test::TakeMsgBoxTexts().empty());
  EXPECT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
}

}  // namespace
