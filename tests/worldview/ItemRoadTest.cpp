// Item slots on the road: clicked through the platform queue in the world,
// against the scripted game server. An item taken from pack 7 and put into
// the bag goes to the server (1000), whose answer puts it where it was put;
// a stack split with the menu's split entry (827 opens the split window) and
// put into an empty bag slot goes to the server (4112), whose listing holds
// both stacks.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "character/SplitWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/core/SharedTables.h"
#include "engine/game/GameData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMenuWndQ.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "tools/packwriter/DataFileWriter.h"
#include "world/AutoFight.h"
#include "world/GoodPacks.h"
#include "worldview/RoadFixture.h"

namespace test {
namespace {

constexpr uint16_t kItemEndMark = 1408;
constexpr int kBag = 1, kSecondPack = 7, kGround = 254;
constexpr DWORD kSword = 13, kHerbs = 31, kHerbsPart = 32;
constexpr WORD kHerbClass = 202;  // a stackable class

std::string Bytes(const packwriter::Bytes& b) { return std::string(b.begin(), b.end()); }

packwriter::Bytes ItemBytes(uint32_t serial, uint16_t stdMode, uint16_t amount) {
  packwriter::ItemImage image;
  image.serial = serial;
  image.name = "item";
  image.stdMode = stdMode;
  image.amount = amount;
  return packwriter::ItemImageBytes(image);
}

class ItemRoadTest : public WorldViewRoadTest {
 protected:
  // The pop-up menu's entries get a picture, hence a size to be clicked.
  void AddInterfacePictures(packwriter::PackWriter& interface) override {
    for (int piece = 0; piece < 3; piece++) {
      interface.Add(GetSkinTexId(CCtrlMenuWndQ::kButtonLook, piece), gui_test::Framed(80, 18, 0xFFFF, 0xF468));
    }
  }
  // The menus are built in the program's shared text buffer, made at start-up.
  void SetUp() override {
    WorldViewRoadTest::SetUp();
    BuildShareText();
  }
  void TearDown() override {
    FreeShareText();
    WorldViewRoadTest::TearDown();
  }
  // The server answers the item requests by the script and records every
  // request's type, id and parameters.
  std::vector<SServerStep> Script(const gamescript::ItemScript& items) {
    std::vector<SServerStep> script = gamescript::Entry(EntryOf());
    script.push_back(SServerStep::Serve([this, items](const std::string& request, std::vector<std::string>& replies) {
      const uint16_t type = gamescript::TypeOf(request);
      if (request.size() >= 12) {
        auto word = [&](size_t at) {
          return static_cast<uint16_t>(static_cast<uint8_t>(request[at]) | static_cast<uint8_t>(request[at + 1]) << 8);
        };
        std::lock_guard<std::mutex> lock(seenLock);
        seen.push_back({type, word(0), word(6), word(8), word(10)});
      }
      replies = gamescript::AnswerItemRequest(request, items);
      return type == kItemEndMark;
    }));
    return script;
  }
  struct SSeen {
    uint16_t type, recog, p1, p2, p3;
  };
  std::vector<SSeen> SeenOf(uint16_t type) {
    std::lock_guard<std::mutex> lock(seenLock);
    std::vector<SSeen> out;
    for (const SSeen& s : seen) {
      if (s.type == type) out.push_back(s);
    }
    return out;
  }
  // Enters the world with the auto-fight off (it would gather the stacks).
  void EnterWorld(CScriptServer& server) {
    Enter(server);
    CAutoFight::SetActive(0);
  }
  // A slot of the pack on the root at (x, y); clicked at its middle.
  CCtrlGoodIcon* SlotAt(int pack, int slot, int x, int y) {
    auto* icon = new CCtrlGoodIcon;
    g_pMainWnd->AddControl(icon, 0);
    EXPECT_TRUE(icon->Create(g_pMainWnd, x, y, pack, slot));
    return icon;
  }
  void ClickIcon(const CCtrlGoodIcon* icon) { Click(icon->m_nScreenX + 8, icon->m_nScreenY + 8); }
  static tagGood& Record(int pack, int slot) { return CCtrlGoodIcon::FindPackHead(pack)[slot]; }
  static void Put(int pack, int slot, const packwriter::Bytes& image) {
    Record(pack, slot).SetWire(image.data(), 1);
  }
  // Not a step of the road: the request the script's last step waits for,
  // so that the server ends once the checks are done.
  void End(CScriptServer& server) {
    g_pGameControl->SEND_Query_BBS(0, 0);
    EXPECT_TRUE(server.Wait()) << server.Error();
    for (int pack : {kBag, kSecondPack}) {
      for (int slot = 0; slot < 10; slot++) Record(pack, slot).Clear();
    }
  }

  std::mutex seenLock;
  std::vector<SSeen> seen;
};

TEST_F(ItemRoadTest, AnItemPutFromPack7IntoTheBagIsMovedByTheServersAnswer) {
  gamescript::ItemScript items;
  items.moveListing = Bytes(packwriter::PackBlock(kBag, {{9, ItemBytes(kSword, 5, 1)}}));
  CScriptServer server(Script(items));
  ASSERT_TRUE(server.Start());
  EnterWorld(server);
  Put(kSecondPack, 3, ItemBytes(kSword, 5, 1));
  CCtrlGoodIcon* from = SlotAt(kSecondPack, 3, 100, 100);
  CCtrlGoodIcon* to = SlotAt(kBag, 9, 200, 100);
  ClickIcon(from);
  ASSERT_TRUE(RunUntil([] { return g_pCharacter->m_nHoldMode == 1; }));
  EXPECT_EQ(Record(kSecondPack, 3).GetSerial(), 0u) << "the item is on the mouse";
  ClickIcon(to);
  ASSERT_TRUE(RunUntil([] { return Record(kBag, 9).GetSerial() == kSword; }));
  const std::vector<SSeen> moves = SeenOf(1000);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].recog, kSword);
  EXPECT_EQ(moves[0].p1, kSecondPack | kBag << 8);
  EXPECT_EQ(moves[0].p2, 3 | 9 << 8);
  EXPECT_EQ(g_pCharacter->m_nHoldMode, 0);
  EXPECT_FALSE(g_pCharacter->m_SelfHelper.CheckSubmit()) << "the answer ended the request";
  EXPECT_EQ(Record(kSecondPack, 3).GetSerial(), 0u);
  End(server);
}

TEST_F(ItemRoadTest, AStackSplitThroughTheMenuIntoAnEmptySlotIsMadeByTheServer) {
  gamescript::ItemScript items;
  items.splitListing = Bytes(packwriter::PackBlock(
      kBag, {{2, ItemBytes(kHerbs, kHerbClass, 6)}, {7, ItemBytes(kHerbsPart, kHerbClass, 4)}}));
  CScriptServer server(Script(items));
  ASSERT_TRUE(server.Start());
  EnterWorld(server);
  Put(kBag, 2, ItemBytes(kHerbs, kHerbClass, 10));
  CCtrlGoodIcon* stack = SlotAt(kBag, 2, 100, 100);
  CCtrlGoodIcon* empty = SlotAt(kBag, 7, 200, 100);
  // The right button's menu offers the split, whose entry opens the split window.
  const POINT p{stack->m_nScreenX + 8, stack->m_nScreenY + 8};
  MouseTo(p.x, p.y);
  Post(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
  Post(WM_RBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  ASSERT_TRUE(RunUntil([] { return CCtrlMenuWndQ::GetOpenMenu() && !CCtrlMenuWndQ::GetOpenMenu()->m_Buttons.empty(); }));
  // Its first entry is the split, clicked.
  CCtrlMenuWndQ* menu = CCtrlMenuWndQ::GetOpenMenu();
  ASSERT_STREQ(menu->m_Items[0].szText, "拆分");
  RunUntilFrame();
  ClickOn(menu->m_Buttons[0]);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pSplitWnd != nullptr; }));
  auto* window = dynamic_cast<CCtrlSplitWndQ*>(g_pMainWnd->m_pSplitWnd);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->m_Item.GetSerial(), static_cast<DWORD>(kHerbs)) << "the window splits this stack";
  EXPECT_EQ(window->m_nSourcePack, kBag);
  EXPECT_EQ(window->m_nSourceSlot, 2);
  // 4 typed over the edit's 1, and the split window's OK: the part goes on
  // the mouse and the window closes.
  ASSERT_TRUE(RunUntil([window] { return g_pMainWnd->GetFocusControl() == window->m_pEdit; }));
  Key(VK_BACK);
  Type("4");
  ASSERT_TRUE(RunUntil([window] { return std::string(window->m_pEdit->GetText()) == "4"; }));
  RunUntilFrame();
  ClickOn(window->m_pOk);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pSplitWnd == nullptr; }));
  ASSERT_EQ(g_pCharacter->m_nHoldMode, 3);
  ClickIcon(empty);
  ASSERT_TRUE(RunUntil([] { return Record(kBag, 7).GetSerial() == kHerbsPart; }));
  const std::vector<SSeen> splits = SeenOf(4112);
  ASSERT_EQ(splits.size(), 1u);
  EXPECT_EQ(splits[0].recog, kHerbs);
  EXPECT_EQ(splits[0].p1, 0) << "no second stack: a new one";
  EXPECT_EQ(splits[0].p3, 4);
  EXPECT_EQ(Record(kBag, 7).GetAmount(), 4);
  EXPECT_EQ(Record(kBag, 2).GetSerial(), kHerbs);
  EXPECT_EQ(Record(kBag, 2).GetAmount(), 6);
  EXPECT_EQ(g_pCharacter->m_nHoldMode, 0);
  End(server);
}

// Released over the world, an item carried from the bag goes to the ground
// (1000 to pack 254); with the drop alert on, the player is asked first and
// nothing goes to the server.
TEST_F(ItemRoadTest, AnItemReleasedOverTheWorldIsDroppedOrTheDropIsAsked) {
  gamescript::ItemScript items;
  CScriptServer server(Script(items));
  ASSERT_TRUE(server.Start());
  EnterWorld(server);
  const BYTE savedAlert = g_pGameData->m_Config.m_bDropGoodAlert;
  g_pGameData->m_Config.m_bDropGoodAlert = 0;
  Put(kBag, 4, ItemBytes(kSword, 5, 1));
  Put(kBag, 5, ItemBytes(kHerbs, kHerbClass, 2));
  CCtrlGoodIcon* sword = SlotAt(kBag, 4, 100, 100);
  CCtrlGoodIcon* herbs = SlotAt(kBag, 5, 200, 100);
  const POINT ground{400, 450};

  ClickIcon(sword);
  ASSERT_TRUE(RunUntil([] { return g_pCharacter->m_nHoldMode == 1; }));
  Click(ground.x, ground.y);
  ASSERT_TRUE(RunUntil([this] { return !SeenOf(1000).empty(); }));
  std::vector<SSeen> drops = SeenOf(1000);
  EXPECT_EQ(drops[0].recog, kSword);
  EXPECT_EQ(drops[0].p1, kBag | kGround << 8);
  EXPECT_EQ(drops[0].p2, 4);
  // A release while the first drop waits for its answer is swallowed, as
  // any item request is while another is pending.
  ASSERT_TRUE(RunUntil([] { return !CGoodPacks::SubmitPending(*g_pCharacter); }));

  g_pGameData->m_Config.m_bDropGoodAlert = 1;
  ClickIcon(herbs);
  ASSERT_TRUE(RunUntil([] { return g_pCharacter->m_nHoldMode == 1 && g_pCharacter->m_nHoldSlot == 5; }));
  Click(ground.x, ground.y);
  ASSERT_TRUE(RunUntil([] { return CMsgBoxMgr::QueuedCount() + CMsgBoxMgr::TrackedCount() == 1; }));
  End(server);
  EXPECT_EQ(SeenOf(1000).size(), 1u) << "only the first item was dropped";
  CMsgBoxMgr::ClearAllExistMsgBox();
  CMsgBoxMgr::Clear();
  g_pCharacter->m_nHoldMode = 0;
  g_pGameData->m_Config.m_bDropGoodAlert = savedAlert;
}

}  // namespace
}  // namespace test
