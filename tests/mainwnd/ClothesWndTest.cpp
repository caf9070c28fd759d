// The wardrobe: its catalogue filled by the server's menu and entry lists
// (plain or compressed) and patches, and the window on code 904 with its menus,
// shelves, bag view and the requests its buttons send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/character/ClothesMgr.h"
#include "character/ClothesWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "model/house/HouseMiscMgr.h"
#include "mainwnd/HudFixture.h"
#include "platform/win32/Clock.h"
#include "tools/packwriter/ClothesWriter.h"
#include "world/PlayerSeams.h"

namespace clothes_wnd_test {

using packwriter::ClothesEntry;
using packwriter::ClothesMenu;

// Server messages are built with the pack writer and fed to the hub, which fills the global
// catalogue; the tests then read the catalogue itself, or open the window over it and click its
// controls. Menus must arrive before entries, since a menu list empties the catalogue and an entry
// is listed only under a menu that exists. The catalogue and the house state are globals shared by
// the tests, so the fixture resets both before and after each one. Requests sent by the buttons
// are read back from the fixture's record.
ClothesEntry Entry(uint32_t mainId, uint32_t subId, uint16_t order, uint32_t serial, bool placeholder = false,
                   uint16_t stdMode = 28) {
  ClothesEntry e;
  e.mainId = mainId;
  e.subId = subId;
  e.order = order;
  e.item.serial = serial;
  e.item.name = "coat" + std::to_string(serial);
  e.item.stdMode = stdMode;
  e.placeholder = placeholder;
  return e;
}

// A missing list and an empty one both give an empty vector; a test that must tell them apart
// checks FindList for null itself.
std::vector<int32_t> Serials(const std::vector<CClothesMgr::SEntry>* list) {
  std::vector<int32_t> out;
  if (list) {
    for (const CClothesMgr::SEntry& e : *list) out.push_back(e.nSerial);
  }
  return out;
}

class ClothesWndTest : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    g_ClothesMgr.Clear();
    // State 1 is the one in which a house wardrobe lets its items be taken out; tests of other
    // states set their own.
    CHouseMiscMgr::HouseState() = 1;
    clock.now = 100000;
  }
  void TearDown() override {
    // The window goes before the catalogue is cleared, because its shelves read their entries from
    // there.
    m_pRoot->CloseMember(m_pRoot->m_pClothes);
    g_ClothesMgr.Clear();
    CHouseMiscMgr::HouseState() = 0;
    HudTest::TearDown();
  }
  void Feed(const std::string& payload) {
    hub.GCL_DoMsg(reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));
  }
  void Menus(const std::vector<ClothesMenu>& menus) { Feed(packwriter::ClothesMsg(64, 0, packwriter::ClothesMenuBody(menus))); }
  // Both forms carry the same message code, 65, and only the body differs, so the receiver has to
  // tell them apart.
  void Entries(const std::vector<ClothesEntry>& entries, bool compressed = false) {
    const std::string body = packwriter::ClothesEntryBody(entries);
    Feed(packwriter::ClothesMsg(65, 0, compressed ? packwriter::ClothesCompressed(body) : body));
  }
  // Owner 0 is the player's own wardrobe. Code 66 opens the ordinary one and 67 the one in a
  // house. The result is null when no clothes window is open, so callers check it first.
  CClothesWnd* Open(int32_t owner = 0, uint16_t subOp = 66) {
    Feed(packwriter::ClothesMsg(subOp, owner));
    return dynamic_cast<CClothesWnd*>(m_pRoot->m_pClothes);
  }
  // The click is delivered straight to the target's Msg with no mouse involved, so visibility is
  // not tested here. For a radio group, type is the index of the button picked.
  static void Click(CControl* target, CControl* control, intptr_t type = 0) {
    target->Msg(CN_CLICK, type, reinterpret_cast<intptr_t>(control));
  }
  static bool Shown(const CControl* c) { return c && c->m_bVisible && c->m_bEnabled; }

  platform::ScopedManualClock clock;
};

// ---- the catalogue ----------------------------------------------------------

TEST_F(ClothesWndTest, MenusNestSubMenusKeepShortNamesAndANewMenuEmptiesTheEntries) {
  Menus({{1, "coats", {{7, "long"}, {8, "short"}}}, {2, "a name far longer than fifteen", {}}});
  ASSERT_EQ(g_ClothesMgr.m_Menus.size(), 2u);
  EXPECT_STREQ(g_ClothesMgr.m_Menus[0].szName, "coats");
  ASSERT_EQ(g_ClothesMgr.m_Menus[0].Subs.size(), 2u);
  EXPECT_EQ(g_ClothesMgr.m_Menus[0].Subs[1].nId, 8);
  EXPECT_STREQ(g_ClothesMgr.m_Menus[0].Subs[1].szName, "short");
  EXPECT_STREQ(g_ClothesMgr.m_Menus[1].szName, "a name far long");  // 15 bytes
  // A sub-menu before any main menu gets an empty main menu.
  const std::string lone = packwriter::ClothesMenuBody({{5, "x", {{6, "y"}}}}).substr(13);  // past {10, 5} {12, "x"}
  Feed(packwriter::ClothesMsg(64, 0, lone));
  ASSERT_EQ(g_ClothesMgr.m_Menus.size(), 1u);
  EXPECT_EQ(g_ClothesMgr.m_Menus[0].wId, 0);
  EXPECT_STREQ(g_ClothesMgr.m_Menus[0].Subs.at(0).szName, "y");
  Menus({});
  // With no menus at all the entry is still held in the map, which gives the next menu list
  // something to empty.
  Entries({Entry(0, 0, 1, 50)});
  EXPECT_EQ(g_ClothesMgr.m_Items.size(), 1u);
  // The kind is changed by hand so that the check below proves a new menu list sets it back.
  g_ClothesMgr.m_nKind = CClothesMgr::KIND_HOUSE;
  Menus({{1, "coats", {}}});
  EXPECT_TRUE(g_ClothesMgr.m_Items.empty());
  EXPECT_EQ(g_ClothesMgr.m_nKind, CClothesMgr::KIND_DREAM);
  Entries({Entry(1, 0, 1, 51)});
  EXPECT_EQ(Serials(g_ClothesMgr.FindList(1, 0)), std::vector<int32_t>{51});
}

TEST_F(ClothesWndTest, EntriesAreFiledSortedAndCountedWhetherCompressedOrNot) {
  Menus({{1, "coats", {{7, "long"}}}, {2, "hats", {}}});
  for (bool compressed : {false, true}) {
    // Sending the menus again empties the catalogue for each pass; otherwise the compressed pass
    // could succeed on entries left by the plain one.
    Menus({{1, "coats", {{7, "long"}}}, {2, "hats", {}}});
    Entries({Entry(1, 7, 5, 10), Entry(1, 7, 1, 11), Entry(1, 7, 5, 12), Entry(1, 7, 3, 13),
             Entry(2, 0, 0, 20, true), Entry(2, 0, 1, 21), Entry(9, 0, 0, 30)},
            compressed);
    // The entries arrive with orders 5, 1, 5, 3 and must come out as 1, 3, 5, 5, so serials 11 and
    // 13 lead.
    const std::vector<int32_t> sorted = Serials(g_ClothesMgr.FindList(1, 7));
    ASSERT_EQ(sorted.size(), 4u) << compressed;
    EXPECT_EQ(sorted[0], 11);
    EXPECT_EQ(sorted[1], 13);
    // the two 5s, in either order
    EXPECT_TRUE((sorted[2] == 10 && sorted[3] == 12) || (sorted[2] == 12 && sorted[3] == 10));
    EXPECT_EQ(Serials(g_ClothesMgr.FindList(2, 0)), (std::vector<int32_t>{20, 21}));
    // An entry of no menu stays in the map only.
    EXPECT_NE(g_ClothesMgr.FindItem(30), nullptr);
    EXPECT_EQ(g_ClothesMgr.FindList(9, 0), nullptr);
    // Serial 20 is a placeholder and 21 is owned, so hats stand at 1 of 2; all four under "long"
    // are owned.
    EXPECT_FLOAT_EQ(g_ClothesMgr.m_Menus[1].fRatio, 0.5f);
    EXPECT_FLOAT_EQ(g_ClothesMgr.m_Menus[0].Subs[0].fRatio, 1.f);
  }
  // The same entry again is not listed twice.
  Entries({Entry(2, 0, 1, 21)});
  EXPECT_EQ(g_ClothesMgr.FindList(2, 0)->size(), 2u);
}

TEST_F(ClothesWndTest, TheRatioCountsOnlyEntriesInTheCatalogueAndAShortImageIsSkipped) {
  Menus({{1, "coats", {}}});
  // Three entries: owned, a placeholder and one the map does not hold.
  Entries({Entry(1, 0, 0, 40), Entry(1, 0, 1, 41, true), Entry(1, 0, 2, 42)});
  // Only the map loses 42; the menu's list still names it. Counting it as owned would give 2 of 3
  // instead of 1 of 2.
  g_ClothesMgr.m_Items.erase(42);
  g_ClothesMgr.CalculatePercent();
  EXPECT_FLOAT_EQ(g_ClothesMgr.m_Menus[0].fRatio, 0.5f);
  int owned = 0, total = 0;
  // The counters add up over the three calls: 42 is unknown and changes neither, 41 raises only
  // the total, and 40 raises both, which leaves 1 of 2.
  EXPECT_EQ(g_ClothesMgr.IsRealItem(42, owned, total), -1);
  EXPECT_EQ(g_ClothesMgr.IsRealItem(41, owned, total), 0);
  EXPECT_EQ(g_ClothesMgr.IsRealItem(40, owned, total), 1);
  EXPECT_EQ(owned, 1);
  EXPECT_EQ(total, 2);
  CClothesWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_STREQ(wnd->m_pMenus->m_Buttons[0]->GetTips(), "收集度 50.00%");
  // An item record of a length other than an image's is no entry.
  std::string body = packwriter::ClothesEntryBody({Entry(1, 0, 3, 43)});
  // The image is the last 156 bytes of the body, with its length word just before it. Dropping one
  // byte as well keeps the record consistent with its stated length, so the wrong size is the only
  // reason to refuse it.
  body[body.size() - 156 - 2] = static_cast<char>(155);  // the length word of the image
  body.pop_back();
  Feed(packwriter::ClothesMsg(65, 0, body));
  EXPECT_EQ(g_ClothesMgr.FindItem(43), nullptr);
}

TEST_F(ClothesWndTest, APatchChangingTheSerialKeepsTheEntryInEveryListUnderTheNewSerial) {
  Menus({{1, "coats", {{7, "long"}}}});
  // One serial is filed under two lists, so a renaming patch has to reach both.
  Entries({Entry(1, 0, 0, 60), Entry(1, 7, 0, 60)});
  // The four bytes are the new serial, low byte first: 0x3D is 61.
  Feed(packwriter::ClothesPatchMsg(60, {{GOOD_OFS_SERIAL, {0x3D, 0, 0, 0}}}));
  EXPECT_EQ(g_ClothesMgr.FindItem(60), nullptr);
  ASSERT_NE(g_ClothesMgr.FindItem(61), nullptr);
  EXPECT_EQ(Serials(g_ClothesMgr.FindList(1, 0)), std::vector<int32_t>{61});
  EXPECT_EQ(Serials(g_ClothesMgr.FindList(1, 7)), std::vector<int32_t>{61});
  // A patch in place, and one for a serial the catalogue lacks.
  Feed(packwriter::ClothesPatchMsg(61, {{GOOD_OFS_DURA, {9, 0}}}, 35));
  EXPECT_EQ(g_ClothesMgr.FindItem(61)->Good.GetDura(), 9);
  EXPECT_FALSE(g_ClothesMgr.UpdateItem(99, nullptr, 0));
}

TEST_F(ClothesWndTest, TheOwnLooksWordsRebuildTheFigureOnlyForTheOwnCatalogue) {
  m_Player.SetName("Ann");
  g_ClothesMgr.ResetLooks(0);
  EXPECT_STREQ(g_ClothesMgr.m_Previewer.m_szName, "Ann");
  m_Player.SetName("Bea");
  PlayerSeams().ResetClothesLooks();
  EXPECT_STREQ(g_ClothesMgr.m_Previewer.m_szName, "Bea");
  // With another owner's catalogue on show the same call must leave the figure alone, so the name
  // stays Bea although the player is now Cid.
  g_ClothesMgr.m_nOwnerId = 77;
  m_Player.SetName("Cid");
  PlayerSeams().ResetClothesLooks();
  EXPECT_STREQ(g_ClothesMgr.m_Previewer.m_szName, "Bea");
}

// ---- the window ----------------------------------------------------------

TEST_F(ClothesWndTest, AMainMenuWithoutSubMenusShowsItsOwnEntriesAndTheTitleNamesTheOwner) {
  m_Player.SetName("Ann");
  Menus({{1, "coats", {}}, {2, "hats", {{5, "big"}}}});
  Entries({Entry(1, 0, 0, 70), Entry(1, 0, 1, 71), Entry(2, 5, 0, 72)});
  CClothesWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_strTitle, "Ann的奥维衣橱");
  EXPECT_EQ(wnd->m_pSubMenus->GetRadioCount(), 0);
  EXPECT_EQ(wnd->m_pShelves[0]->m_pClothes->m_nSerial, 70);
  EXPECT_EQ(wnd->m_pShelves[1]->m_pClothes->m_nSerial, 71);
  // A shelf beyond the last entry holds serial 0.
  EXPECT_EQ(wnd->m_pShelves[2]->m_pClothes->m_nSerial, 0);
  Click(wnd, wnd->m_pMenus, 1);
  EXPECT_EQ(wnd->m_pSubMenus->GetRadioCount(), 1);
  // Picking a main menu also picks its first sub-menu: the entry filed under "big" shows with no
  // second click.
  EXPECT_EQ(wnd->m_pShelves[0]->m_pClothes->m_nSerial, 72);
  // A house wardrobe's title.
  Feed(packwriter::ClothesMsg(67, 0));
  // The pointer is fetched again, since the message may have put another window in place of the
  // first.
  wnd = dynamic_cast<CClothesWnd*>(m_pRoot->m_pClothes);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_strTitle, "Ann的衣柜");
  EXPECT_EQ(wnd->GetPackType(), 35);
}

TEST_F(ClothesWndTest, NineMenusScrollByEightAndTheNinthIsSelectedAlone) {
  std::vector<ClothesMenu> menus;
  for (uint16_t i = 1; i <= 9; i++) menus.push_back({i, "m" + std::to_string(i), {}});
  Menus(menus);
  CClothesWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_pMenus->GetRadioCount(), 8);
  EXPECT_TRUE(Shown(wnd->m_pMenusOn));
  EXPECT_FALSE(Shown(wnd->m_pMenusBack));
  Click(wnd, wnd->m_pMenusOn);
  EXPECT_EQ(wnd->m_pMenus->GetRadioCount(), 1);
  // m_nMain counts through the whole menu list, not the buttons on view: the ninth menu is 8
  // though it is the first button of its page.
  EXPECT_EQ(wnd->m_nMain, 8);
  EXPECT_FALSE(Shown(wnd->m_pMenusOn));
  EXPECT_TRUE(Shown(wnd->m_pMenusBack));
  Click(wnd, wnd->m_pMenusBack);
  EXPECT_EQ(wnd->m_nMain, 0);
  EXPECT_EQ(wnd->m_pMenus->GetRadioCount(), 8);
}

// A shelf's slot reads its entry from the catalogue: its pack (the clothes'
// or, in a house wardrobe, the ornaments') counts the catalogue's entries, so
// no shelf, filled or empty, draws the mark of a slot beyond its pack.
TEST_F(ClothesWndTest, EveryShelfsSlotLiesWithinItsPackWhetherTheShelfIsFilledOrNot) {
  Menus({{1, "coats", {}}});
  Entries({Entry(1, 0, 0, 90), Entry(1, 0, 1, 91, true), Entry(1, 0, 2, 92)});
  // Both kinds are opened over the same three entries, because each kind reads its slots through a
  // different pack.
  for (uint16_t subOp : {66, 67}) {
    CClothesWnd* wnd = Open(0, subOp);
    ASSERT_NE(wnd, nullptr);
    for (int i = 0; i < CClothesWnd::kShelves; i++) {
      CCtrlGoodIcon* slot = wnd->m_pShelves[i]->m_pClothes;
      EXPECT_LT(slot->m_nSlot, slot->GetPackMaxNum(0)) << "pack " << wnd->GetPackType() << ", shelf " << i;
    }
  }
}

TEST_F(ClothesWndTest, ShelfButtonsFollowOwnershipTheOwnerAndTheHouseState) {
  Menus({{1, "coats", {}}});
  // The three shelves stand for an owned item, a placeholder and an owned item of class 7, in that
  // order, and the checks below index them so.
  Entries({Entry(1, 0, 0, 80), Entry(1, 0, 1, 81, true), Entry(1, 0, 2, 82, false, 7)});
  const struct {
    int32_t owner;
    uint16_t subOp;
    int houseState;
    bool takeOwned, tryOwned, mallPlaceholder, tryUnlisted;
  } cases[] = {
      {0, 66, 1, true, true, true, false},
      {0, 67, 1, true, true, false, false},  // a house wardrobe has no mall button
      {0, 67, 0, false, false, false, false},
      {0, 67, 3, false, false, false, false},
      {77, 66, 1, false, false, false, false},  // another player's
  };
  // Each row sets the house state before opening, so the buttons are laid out for that state.
  for (const auto& c : cases) {
    CHouseMiscMgr::HouseState() = c.houseState;
    CClothesWnd* wnd = Open(c.owner, c.subOp);
    ASSERT_NE(wnd, nullptr);
    const auto* owned = wnd->m_pShelves[0];
    EXPECT_EQ(Shown(owned->m_pTakeOut), c.takeOwned) << c.subOp << "/" << c.houseState;
    // Wear follows the same column as take-out: the two are offered or withheld together in every
    // row.
    EXPECT_EQ(Shown(owned->m_pWear), c.takeOwned);
    EXPECT_EQ(Shown(owned->m_pTryOn), c.tryOwned);
    EXPECT_EQ(Shown(wnd->m_pShelves[1]->m_pMall), c.mallPlaceholder);
    EXPECT_FALSE(Shown(wnd->m_pShelves[1]->m_pTakeOut));
    EXPECT_EQ(Shown(wnd->m_pShelves[2]->m_pTryOn), c.tryUnlisted);  // class 7 is not previewable
    // The bag arrows depend on the owner alone; they stay even in the house states that hide the
    // take-out button.
    EXPECT_EQ(Shown(wnd->m_pNextBag), c.owner == 0);
  }
}

TEST_F(ClothesWndTest, TakeOutWearAndPutInSendTheItemOperation) {
  Menus({{1, "coats", {}}});
  Entries({Entry(1, 0, 0, 90)});
  int slots = 0;
  tagGood* bag = CCtrlGoodIcon::FindPack(1, slots);
  // FindPack writes the number of slots, which must be known to exceed 3 before slot 3 is filled
  // below.
  ASSERT_GT(slots, 3);
  const packwriter::Bytes coat = packwriter::ItemImageBytes([] {
    packwriter::ItemImage i;
    i.serial = 95;
    i.stdMode = 29;
    return i;
  }());
  // The coat is put in the bag before the window opens, so it is already counted when the put-in
  // buttons are first laid out.
  bag[3].SetData(coat.data());
  CClothesWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_nWearable, 1);
  EXPECT_TRUE(Shown(wnd->m_pPutIn[0]));
  // Anything sent while opening is forgotten, so the count below covers the click alone.
  ForgetSent();
  Click(wnd->m_pShelves[0], wnd->m_pShelves[0]->m_pTakeOut);
  std::vector<hud_test::SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 1000);
  EXPECT_EQ(sent[0].recog, 90);
  // The low byte is the pack the item leaves and the next byte the pack it enters: 32 to 1 is 32 +
  // 256 = 288.
  EXPECT_EQ(sent[0].p1, 32 | 1 << 8);
  // The catalogue keeps the entry while the server answers.
  EXPECT_NE(g_ClothesMgr.FindItem(90)->Good.GetSerial(), 0u);
  // A put-in while that operation awaits its answer is ignored.
  Click(wnd, wnd->m_pPutIn[0]);
  // The count is still 1, the take-out itself, so the click added no request.
  EXPECT_EQ(Sent().size(), 1u);
  m_Player.m_SelfHelper.EndSubmit();
  // The manual clock moves only when told to, so ending the pending operation and letting ten
  // seconds pass are separate steps, both done before the second try.
  clock.now += 10000;
  ForgetSent();
  Click(wnd, wnd->m_pPutIn[0]);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].recog, 95);
  // The packs change places for a put-in: from 1 to 32, which is 1 + 8192 = 8193.
  EXPECT_EQ(sent[0].p1, 1 | 32 << 8);
  // The low byte of p2 is the bag slot the coat was placed in.
  EXPECT_EQ(sent[0].p2 & 0xFF, 3);
}

}  // namespace clothes_wnd_test
