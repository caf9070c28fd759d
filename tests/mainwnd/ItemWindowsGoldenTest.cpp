// The safe pack, the item services and the wardrobe drawn by the real
// renderer on the headless device, each cropped to its own rectangle: the
// safe pack with an expired row, its option list and data form, the service
// window in modes 0, 1, 3 and 6, the compose-method viewer, the send-item
// window and the wardrobe with a try-on that does not suit the figure.
// Buttons are flat test blocks; the test fonts draw the texts as marks.
// Regenerate the images on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R mainwnd.
#include <gtest/gtest.h>

#include "model/character/ClothesMgr.h"
#include "character/ClothesWnd.h"
#include "character/ItemServiceWnds.h"
#include "character/SafePackWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "data/PackContents.h"
#include "engine/game/GameData.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/GuiFrameFixture.h"
#include "platform/win32/Clock.h"
#include "tools/packwriter/ClothesWriter.h"
#include "tools/packwriter/ComposeMethodWriter.h"
#include "tools/packwriter/DataFileWriter.h"
#include "world/Character.h"

namespace item_windows_golden_test {

using gui_test::Framed;

constexpr char kItemGoldenFolder[] = "tests/mainwnd/golden/";

// Adds faces 0 to 2 of one look. Face 2 gets another colour than the first two, so the golden
// images show when a control is drawn with it; faces 0 and 1 cannot be told apart.
void AddItemLook(packwriter::PackWriter& pack, int look, int width, int height, uint16_t shade) {
  for (int face = 0; face < 3; face++) {
    pack.Add(GetSkinTexId(look, face), Framed(width, height, face == 2 ? 0xFFF0 : 0xFFFF, shade));
  }
}

// The class comes before the price and the money type, so a call with positional arguments must
// keep that order. Durability is the same fixed 1250 of 3000 for every item, which keeps texts
// drawn from it stable between runs.
void PutGood(int pack, int slot, uint32_t serial, const char* name, uint16_t stdMode = 7, int price = 0,
             int moneyType = 0) {
  packwriter::ItemImage image;
  image.serial = serial;
  image.name = name;
  image.stdMode = stdMode;
  image.price = price;
  image.moneyType = static_cast<uint8_t>(moneyType);
  image.dura = 1250;
  image.duraMax = 3000;
  const packwriter::Bytes bytes = packwriter::ItemImageBytes(image);
  CCtrlGoodIcon::FindPackHead(pack)[slot].SetData(bytes.data());
}

class ItemWindowsGoldenTest : public gui_test::GuiFrameTest {
 protected:
  // The pictures are added to the pack before StartGui receives it. The character, the pack
  // trailer and the wardrobe manager are reached through globals, so they are set or emptied here,
  // and no earlier test can change the images.
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter pack;
    for (int look : {1, 4, 5, 574, 575}) AddItemLook(pack, look, 40, 18, 0xF46A);
    for (int look : {97, 98, 88, 89, 404, 525, 370}) AddItemLook(pack, look, 16, 16, 0xFA82);
    for (int look : {563, 519}) AddItemLook(pack, look, 76, 18, 0xF4A6);
    for (int look : {559, 560, 561, 562, 565, 284}) AddItemLook(pack, look, 30, 14, 0xF6A4);
    pack.Add(CCtrlGoodShelf::kBackPicture, Framed(176, 100, 0xF333, 0xF555));
    StartGui(pack, kWidth, kHeight);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    g_pCharacter = &player;
    player.ClearPacks();
    player.SetName("hero");
    g_PackTrailer = SPackTrailer();
    g_ClothesMgr.Clear();
  }
  // The windows are closed while the main window and the character are still there. Sending a code
  // with type 0 closes its window, and the remaining members are closed directly. The global
  // character pointer is cleared because it points into this fixture and would dangle once the
  // test object is gone.
  void TearDown() override {
    for (UINT code : {WND_SAFE_PACK, WND_SAFE_PACK_SUBMIT, WND_SAFE_PACK_INFO, WND_SEND_ITEM, WND_CLOTHES}) {
      g_pMainWnd->Msg(code, 0, 0);
    }
    for (CControl*& wnd : g_pMainWnd->m_pItemService) g_pMainWnd->CloseMember(wnd);
    g_pMainWnd->CloseMember(g_pMainWnd->m_pResourceRecv);
    g_PackTrailer = SPackTrailer();
    g_ClothesMgr.Clear();
    gui_test::GuiFrameTest::TearDown();
    g_pCharacter = nullptr;
  }
  // Returns the first service window among the members, or null when none is open.
  CQueryResourceSendWnd* Service() {
    for (CControl* wnd : g_pMainWnd->m_pItemService) {
      if (auto* service = dynamic_cast<CQueryResourceSendWnd*>(wnd)) return service;
    }
    return nullptr;
  }

  static constexpr int kWidth = 800, kHeight = 600;
  platform::ScopedManualClock clock;
  // Owned by the fixture; g_pCharacter points at it from SetUp to TearDown.
  CCharacter player;
};

TEST_F(ItemWindowsGoldenTest, SafePackWithAnExpiredRowAndItsForms) {
  // The size, the row's counter and the items are set before the window opens, so the first
  // drawing already shows them.
  player.SetInfoByte(PLAYER_SAFE_PACK_SIZE, 10);
  SafePackRowCounter(0) = 300;
  PutGood(30, 0, 61, "gem");
  PutGood(30, 6, 62, "pearl");
  g_pMainWnd->Msg(WND_SAFE_PACK, 1, 0);
  ASSERT_NE(g_pMainWnd->m_pSafePack, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("safe_pack_expired_row", g_pMainWnd->m_pSafePack, kItemGoldenFolder);
  g_pMainWnd->Msg(WND_SAFE_PACK, 0, 0);

  // The member pointer names the main window's field that the code fills, so one loop can check
  // windows kept in different fields. The first two rows share code and field and differ only in
  // the type.
  const struct {
    UINT code;
    intptr_t type;
    CControl* CMainWnd::*member;
    const char* name;
  } forms[] = {{WND_SAFE_PACK_SUBMIT, 1, &CMainWnd::m_pSafePackSubmit, "safe_pack_options_first_use"},
               {WND_SAFE_PACK_SUBMIT, 2, &CMainWnd::m_pSafePackSubmit, "safe_pack_options_change"},
               {WND_SAFE_PACK_INFO, 1, &CMainWnd::m_pSafePackInfo, "safe_pack_data_form"}};
  for (const auto& f : forms) {
    g_pMainWnd->Msg(f.code, f.type, 0);
    CControl* wnd = g_pMainWnd->*f.member;
    ASSERT_NE(wnd, nullptr) << f.name;
    // The cast gives null for the option lists, so only the data form gets a text in its first
    // field.
    if (auto* form = dynamic_cast<CSafePackInfoWnd*>(wnd)) form->m_pEdits[0]->SetText("name");
    DrawRootLoaded();
    ExpectWindowGolden(f.name, wnd, kItemGoldenFolder);
    // The form is closed before the next pass, because the following row may use the same code and
    // member.
    g_pMainWnd->Msg(f.code, 0, 0);
  }
}

TEST_F(ItemWindowsGoldenTest, ServiceModesZeroOneThreeAndSix) {
  const struct {
    UINT code;
    intptr_t type, data;
    const char* name;
  } modes[] = {{WND_ITEM_SERVICE, 0, 1, "service_query"},
               {WND_ITEM_SERVICE_1, 1, 5, "service_repair"},
               {WND_ITEM_SERVICE_3, 1, 5, "service_rename"},
               {WND_ITEM_SERVICE_5, 3, 0, "service_mall_gift"}};
  // The mall window takes its item from pack 13, so the hat has to lie there before the loop
  // reaches that mode.
  PutGood(13, 0, 71, "hat", 28, 120, 2);
  for (const auto& m : modes) {
    g_pMainWnd->Msg(m.code, m.type, m.data);
    CQueryResourceSendWnd* wnd = Service();
    ASSERT_NE(wnd, nullptr) << m.name;
    // The other modes work on the service slot, which is filled after opening. The mall mode is
    // left out, as its item is already in pack 13.
    if (m.code != WND_ITEM_SERVICE_5) PutGood(CQueryResourceSendWnd::kPack, 0, 72, "blade");
    // Modes without a name field leave this pointer null.
    if (wnd->m_pName) wnd->m_pName->SetText("Ann");
    DrawRootLoaded();
    ExpectWindowGolden(m.name, wnd, kItemGoldenFolder);
    g_pMainWnd->Msg(m.code, 0, 0);
  }
}

TEST_F(ItemWindowsGoldenTest, ComposeMethodViewerAndSendItem) {
  packwriter::ComposeMethod m;
  m.skill = {"forge", "3"};
  m.materials = {{"ore", "2"}, {"coal", "1"}};
  m.extra = {"mana", "5"};
  m.products = {{"sword", "1"}};
  const std::string answer = packwriter::QueryResourceMsg(0, packwriter::ComposeMethodBytes({m, m}));
  // Opens the viewer by its window code instead of by an answer. The packed answer has picture 0,
  // which the viewer ignores when it comes as a message, so the methods are handed over directly
  // below.
  g_pMainWnd->Msg(WND_ITEM_SERVICE, 1, 1);
  auto* viewer = dynamic_cast<CQueryResourceRecvWnd*>(g_pMainWnd->m_pResourceRecv);
  ASSERT_NE(viewer, nullptr);
  // The answer starts with 12 bytes before the methods; the pointer and the length must skip the
  // same amount, or the reader would run past the end.
  viewer->m_Methods = AnalyseComposeMethod(reinterpret_cast<const BYTE*>(answer.data()) + 12,
                                           static_cast<int>(answer.size()) - 12);
  // Needed because the methods were assigned by hand, without the message path that would refresh
  // the viewer.
  viewer->SetViewer();
  DrawRootLoaded();
  ExpectWindowGolden("compose_method_viewer", viewer, kItemGoldenFolder);

  g_pMainWnd->Msg(WND_SEND_ITEM, 1, 0);
  auto* send = dynamic_cast<CSendItemWnd*>(g_pMainWnd->m_pSendItem);
  ASSERT_NE(send, nullptr);
  // The slot and the name field share the index 1, so they form one pair; the other rows are drawn
  // without an item from this test.
  PutGood(CSendItemWnd::kPack, 1, 81, "rose");
  send->m_pNames[1]->SetText("Ann");
  DrawRootLoaded();
  ExpectWindowGolden("send_item", send, kItemGoldenFolder);
}

TEST_F(ItemWindowsGoldenTest, WardrobeWithATryOnThatDoesNotSuit) {
  player.SetInfoByte(PLAYER_SEX, 1);
  using packwriter::ClothesEntry;
  // All entries belong to main menu 1, "coats"; the calls below put them under its sub-menu 11,
  // "long".
  auto entry = [](uint32_t sub, uint16_t order, uint32_t serial, const char* name, uint16_t stdMode, bool placeholder) {
    ClothesEntry e;
    e.mainId = 1;
    e.subId = sub;
    e.order = order;
    e.item.serial = serial;
    e.item.name = name;
    e.item.stdMode = stdMode;
    e.placeholder = placeholder;
    return e;
  };
  const std::string menus = packwriter::ClothesMenuBody({{1, "coats", {{11, "long"}, {12, "short"}}}, {2, "hats", {}}});
  // Orders 1 to 3 fix the sequence of the entries. The last one is a placeholder, so the image
  // covers both kinds.
  const std::string entries = packwriter::ClothesEntryBody(
      {entry(11, 1, 91, "gown", 24, false), entry(11, 2, 92, "robe", 28, false), entry(11, 3, 93, "cape", 28, true)});
  // The menus are read before the entries that refer to their ids, and both before the window
  // opens.
  g_ClothesMgr.ParseMenu(reinterpret_cast<const BYTE*>(menus.data()), static_cast<int>(menus.size()));
  g_ClothesMgr.ParseItems(reinterpret_cast<const BYTE*>(entries.data()), static_cast<int>(entries.size()));
  g_pMainWnd->Msg(WND_CLOTHES, 1, 0);
  auto* wnd = dynamic_cast<CClothesWnd*>(g_pMainWnd->m_pClothes);
  ASSERT_NE(wnd, nullptr);
  // Class 24 is for the other sex: the caption says so.
  g_ClothesMgr.m_Previewer.PreviewItem(g_ClothesMgr.FindItem(91)->Good);
  // The figure's sex was set to 1 above, and the gown, serial 91, has class 24. The caption says
  // that it does not match the current sex.
  EXPECT_EQ(g_ClothesMgr.m_Previewer.m_Dismatch.MakeCaption(), "与当前性别不符");
  EXPECT_STREQ(g_ClothesMgr.m_Previewer.m_szShowName, "奥维克境");
  DrawRootLoaded();
  ExpectWindowGolden("wardrobe_sex_caption", wnd, kItemGoldenFolder);
}

}  // namespace item_windows_golden_test
