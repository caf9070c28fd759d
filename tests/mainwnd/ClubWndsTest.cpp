// The club windows opened by the main window: the main window's stack of
// entries (one open at a time, the page it shows, rebuilds by slot), the four
// small windows (their own kind only), the entries' title buttons and the
// shared open picture, and the folder tree of the friend groups refreshed by
// the social lists' notice.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "mainwnd/HudFixture.h"
#include "support/app/GuiHarness.h"
#include "support/app/MsgBoxes.h"
#include "social/ClubItem.h"
#include "social/ClubWnds.h"
#include "social/CtrlFolderR.h"
#include "model/social/NameGroup.h"

namespace {

constexpr UINT kClubOpenCode = 3629, kClubUpdateCode = 3630;

class ClubWndsTest : public hud_test::HudTest {
 protected:
  // The partner entry opens with status bit 7, the guild entry with a guild.
  void SetUp() override {
    HudTest::SetUp();
    m_Player.m_SelfHelper.SetStatusWord(1u << 7);
    std::vector<BYTE> info(PLAYER_RECORD_SIZE);
    std::memcpy(info.data() + 86, "Wolves", 6);
    m_Player.SetInfo(info.data(), static_cast<int>(info.size()));
  }
  CMMClubWndS* Club() { return dynamic_cast<CMMClubWndS*>(m_pRoot->m_pClubMaster); }
  // The requested status pages (request 1538: group 23 holds pages 1-32, 42 the rest).
  std::vector<int> StatusPages() {
    std::vector<int> pages;
    for (const hud_test::SRequest& r : Sent()) {
      if (r.type == 1538) pages.push_back(r.p2 + (r.p1 == 23 ? 0 : 32));
    }
    return pages;
  }
  // "o" for an open entry, "c" a closed one, "-" an empty slot.
  static std::string States(const CMMClubWndS* club) {
    std::string out;
    for (const CCtrlClubItem* item : club->m_pItems) out += item ? (item->IsOpen() ? "o" : "c") : "-";
    return out;
  }
  // The captions of the root's pages.
  static std::string FolderTexts(const CCtrlFolderR* root) {
    std::string out;
    for (const CControl* c = root->m_pFirstChild; c; c = c->m_pNext) {
      if (auto* page = dynamic_cast<const CCtrlFolderR*>(c)) out += (out.empty() ? "" : "|") + std::string(page->m_szText);
    }
    return out;
  }
};

TEST_F(ClubWndsTest, MainWindowKeepsOneEntryOpenAndShowsItsPage) {
  Send(WND_CLUB, 2, 0);
  CMMClubWndS* club = Club();
  ASSERT_NE(club, nullptr);
  EXPECT_EQ(States(club), "c-ccc-");
  EXPECT_EQ(StatusPages(), (std::vector<int>{10, 33}));
  int y = CMMClubWndS::kFirstItemY;
  for (CCtrlClubItem* item : club->m_pItems) {
    if (!item) continue;
    EXPECT_EQ(item->m_nX, CMMClubWndS::kItemX);
    EXPECT_EQ(item->m_nY, y);
    EXPECT_EQ(item->m_nHeight, item->m_nClosedHeight);
    y += item->m_nHeight;
  }

  // A release on the friends' title opens it and moves the entries below.
  CCtrlClubItem* friends = club->m_pItems[2];
  friends->OnLeftButtonDown(5, 5);
  friends->OnLeftButtonUp(5, 5);
  EXPECT_EQ(States(club), "c-occ-");
  EXPECT_EQ(club->m_nCurPage, 1);
  // The open entry reaches down past its body to the foot of its strip:
  // the next entry stands under the strip, not under the strip's buttons.
  EXPECT_EQ(friends->m_nHeight, friends->m_nOpenHeight + CCtrlClubItem::kStripHeight);
  EXPECT_GT(friends->m_nOpenHeight, friends->m_nClosedHeight);
  EXPECT_EQ(club->m_pItems[3]->m_nY, friends->m_nY + friends->m_nHeight);
  EXPECT_NE(friends->m_pFolder, nullptr);
  // A release below the title is not a click on the entry.
  friends->OnLeftButtonDown(5, 100);
  friends->OnLeftButtonUp(5, 100);
  EXPECT_EQ(States(club), "c-occ-");

  // 3629 opens another slot and closes the friends; again closes it.
  Send(kClubOpenCode, 4, 0);
  EXPECT_EQ(States(club), "c-cco-");
  EXPECT_EQ(friends->m_pFolder, nullptr);
  Send(kClubOpenCode, 4, 0);
  EXPECT_EQ(States(club), "c-ccc-");
  EXPECT_EQ(club->m_nCurPage, 0);

  club->OnClickCloseButton();
  EXPECT_EQ(m_pRoot->m_pClubMaster, nullptr);
}

TEST_F(ClubWndsTest, MainWindowRebuildsTheSlotsItIsToldOf) {
  Send(WND_CLUB, 2, 0);
  CMMClubWndS* club = Club();
  ASSERT_NE(club, nullptr);
  Send(kClubOpenCode, 2, 0);
  const struct {
    int type;
    std::string rebuilt;  // "1" for a slot holding a new entry
  } cases[] = {{1, "000000"}, {5, "000000"}, {2, "001000"}, {3, "000100"}, {6, "101110"}};
  for (const auto& c : cases) {
    for (CCtrlClubItem* item : club->m_pItems) {
      if (item) item->m_nRootSelection = 7;  // a new entry starts at -1
    }
    Send(kClubUpdateCode, c.type, 0);
    std::string rebuilt;
    for (CCtrlClubItem* item : club->m_pItems) rebuilt += item && item->m_nRootSelection == -1 ? "1" : "0";
    EXPECT_EQ(rebuilt, c.rebuilt) << "type " << c.type;
  }
  // A rebuilt entry comes back closed.
  EXPECT_EQ(States(club), "c-ccc-");
}

TEST_F(ClubWndsTest, SmallWindowsShowTheirOwnKindOpen) {
  const struct {
    UINT code;
    int kind;
    const char* itemClass;
    std::vector<int> pages;
  } windows[] = {{WND_CLUB_FRIEND, 2, "CClubFriendItem", {33}},
                 {WND_CLUB_LOVER, 4, "CClubPartnerItem", {29}},
                 {WND_CLUB_GROUP, 1, "CClubGroupItem", {32}},
                 {WND_CLUB_GUILD, 3, "CClubGuildItem", {11}}};
  for (const auto& w : windows) {
    SCOPED_TRACE(w.itemClass);
    ForgetSent();
    Send(w.code, 2, 0);
    CControl* opened = nullptr;
    for (CControl* c : {m_pRoot->m_pClubFriend, m_pRoot->m_pClubLover, m_pRoot->m_pClubGroup, m_pRoot->m_pClubGuild}) {
      if (c) opened = c;
    }
    auto* wnd = dynamic_cast<CClubWndBase*>(opened);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(StatusPages(), w.pages);
    ASSERT_NE(wnd->m_pItem, nullptr);
    EXPECT_STREQ(wnd->m_pItem->GetTagClass()->m_szClassName, w.itemClass);
    EXPECT_TRUE(wnd->m_pItem->IsOpen());
    EXPECT_EQ(wnd->m_pItem->m_nX, CClubWndBase::kItemX);
    EXPECT_EQ(wnd->m_pItem->m_nY, CClubWndBase::kItemY);

    // Another kind's codes leave the entry alone; its own rebuild it.
    wnd->m_pItem->m_nRootSelection = 7;  // a new entry starts at -1
    Send(kClubUpdateCode, w.kind == 2 ? 4 : 2, 0);
    Send(kClubOpenCode, w.kind == 2 ? 4 : 2, 0);
    EXPECT_EQ(wnd->m_pItem->m_nRootSelection, 7);
    EXPECT_EQ(wnd->m_nCurPage, 0);
    Send(kClubOpenCode, w.kind, 0);
    EXPECT_EQ(wnd->m_nCurPage, 1);
    Send(kClubUpdateCode, w.kind, 0);
    EXPECT_EQ(wnd->m_pItem->m_nRootSelection, -1);
    EXPECT_TRUE(wnd->m_pItem->IsOpen());

    wnd->OnClickCloseButton();
      for (CControl* c : {m_pRoot->m_pClubFriend, m_pRoot->m_pClubLover, m_pRoot->m_pClubGroup, m_pRoot->m_pClubGuild}) {
      EXPECT_EQ(c, nullptr);
    }
  }
}

TEST_F(ClubWndsTest, EntriesOfEachKindAndTheirTitleButtons) {
  const char* kinds[] = {"CElfItem", "CClubGroupItem", "CClubFriendItem", "CClubGuildItem", "CClubPartnerItem",
                         "CClubMsgItem"};
  for (int k = 0; k < 6; k++) {
    CCtrlClubItem* item = CCtrlClubItem::MakeItem(k);
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->GetTagClass()->m_szClassName, kinds[k]);
    EXPECT_EQ(item->m_nKind, k);
    // The assistant's title pictures are its own: picture number 603.
    EXPECT_EQ(item->m_nPicture, k == 0 ? 603 : 243 + k) << k;
    delete item;
  }
  EXPECT_EQ(CCtrlClubItem::MakeItem(6), nullptr);
  EXPECT_EQ(CCtrlClubItem::MakeItem(-1), nullptr);
  // An entry takes its size from its first title picture.
  test::FakeImages()[test::ImageKey(kInterfacePack, 500 + 3 * 603)] = {180, 31};
  auto* elfHost = AddWindow("elf host");
  CCtrlClubItem* elf = CCtrlClubItem::MakeItem(0);
  elfHost->AddControl(elf, -1);
  elf->Create(elfHost);
  EXPECT_EQ(elf->m_nClosedWidth, 180);
  EXPECT_EQ(elf->m_nClosedHeight, 31);
  // The help assistant is switched off: its entry says so.
  test::TakeMsgBoxTexts();
  elf->OnLeftButtonUp(5, 5);
  EXPECT_EQ(test::TakeMsgBoxTexts(), std::vector<std::string>{"晴岚帮助调整中,暂不开放"});

  // Shown buttons line up right to left from the title's right edge less 5;
  // closing keeps them and drops the tree.
  auto* host = AddWindow("host");
  CCtrlClubItem* item = CCtrlClubItem::MakeItem(2);
  host->AddControl(item, -1);
  item->Create(host);
  for (int i = 0; i < CCtrlClubItem::kTitleButtons; i++) item->SetMainBT(i, 0, 0, "b");
  ASSERT_NE(dynamic_cast<CCtrlButtonS*>(item->m_pTitleButtons[2]), nullptr);
  EXPECT_STREQ(item->m_pTitleButtons[2]->GetTagClass()->m_szClassName, "CCtrlLockButtonS");
  item->OpenItem(1);
  ASSERT_NE(item->m_pFolder, nullptr);
  ASSERT_NE(item->m_pScroll, nullptr);
  item->AdjustMainBT(0b1011);
  int right = item->m_Sections[CCtrlClubItem::SECTION_TITLE].width - 5;
  for (int i : {0, 1, 3}) {
    CCtrlButtonS* b = item->m_pTitleButtons[i];
    EXPECT_TRUE(b->m_bVisible);
    EXPECT_EQ(b->m_nX, right - b->m_nWidth - 2) << i;
    right = b->m_nX;
  }
  EXPECT_FALSE(item->m_pTitleButtons[2]->m_bVisible);
  item->OpenItem(0);
  EXPECT_EQ(item->m_pFolder, nullptr);
  EXPECT_EQ(item->m_pScroll, nullptr);
  int children = 0;
  for (CControl* c = item->m_pFirstChild; c; c = c->m_pNext) children++;
  EXPECT_EQ(children, CCtrlClubItem::kTitleButtons);
  EXPECT_FALSE(item->m_pTitleButtons[2]->m_bVisible);  // the mask holds across opening
}

TEST_F(ClubWndsTest, TheFriendTreeFollowsTheSocialListsRefresh) {
  CNameGroup& friends = global.m_NameGroup[0];
  friends.Clear();
  friends.AddTeam()->SetName("Pals");
  Send(WND_CLUB_FRIEND, 2, 0);
  auto* wnd = dynamic_cast<CClubWndBase*>(m_pRoot->m_pClubFriend);
  ASSERT_NE(wnd, nullptr);
  CCtrlFolderR* root = wnd->m_pItem->m_pFolder;
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(root->GetText(), "Root");
  EXPECT_EQ(FolderTexts(root), "Pals");
  friends.AddTeam()->SetName("Work");
  Send(WND_CLUB_RELAY, 0, 0);
  EXPECT_EQ(FolderTexts(wnd->m_pItem->m_pFolder), "Pals|Work");
  friends.Clear();
  Send(WND_CLUB_RELAY, 0, 0);
  EXPECT_EQ(FolderTexts(wnd->m_pItem->m_pFolder), "");
}

TEST_F(ClubWndsTest, TheSharedOpenPictureLivesWithTheItems) {
  const int before = CCtrlClubItem::InstanceCount();
  CCtrlClubItem* a = CCtrlClubItem::MakeItem(0);
  CCtrlClubItem* b = CCtrlClubItem::MakeItem(4);
  EXPECT_EQ(CCtrlClubItem::InstanceCount(), before + 2);
  delete a;
  delete b;
  EXPECT_EQ(CCtrlClubItem::InstanceCount(), before);
  if (before == 0) EXPECT_EQ(CCtrlClubItem::OpenPicture(), nullptr);
}

}  // namespace
