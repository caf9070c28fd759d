// Item slots drawn by the real renderer and the game's root window: an item
// carried on the mouse over a row of bag slots, the item menu a right click
// opens over a slot, and the executor-driven icons of the equipment, the pet
// eggs and a pack without records (golden images; regenerate on purpose with
// ORVEK_UPDATE_GOLDEN=1 ctest -R controls).
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "controls/GoodIconEx.h"
#include "controls/SlotPictures.h"
#include "data/Good.h"
#include "engine/core/SharedTables.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMenuWndQ.h"
#include "gui/GuiFrameFixture.h"
#include "platform/win32/WindowSystem.h"
#include "world/Character.h"

namespace {

using gui_test::Framed;

constexpr char kItemFrameGoldenFolder[] = "tests/controls/golden/";
constexpr int kMenuButtonSkin = CCtrlMenuWndQ::kButtonLook;

class ItemFrameTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    const std::string data = dir.Path() + "/data";
    std::filesystem::create_directories(data);
    ASSERT_TRUE(slot_test::WriteItemPictures(data));
    packwriter::PackWriter interface;
    slot_test::AddSlotPictures(interface);
    interface.Add(3251, Framed(48, 48, 0xF8A8, 0xF232));    // the egg slot
    interface.Add(3252, Framed(48, 48, 0xFFF0, 0xF642));    // a hatching egg
    for (int piece = 0; piece < 3; piece++) {
      interface.Add(GetSkinTexId(kMenuButtonSkin, piece), Framed(76, 21, 0xFCCC, 0xF225 + piece * 0x10));
    }
    StartGui(interface, 320, 200);
    gui_test::UsePatternFonts(data);  // the counts and slot numbers show as marks
    BuildShareText();  // the menu table's buffer
    g_pCharacter = &player;
    g_pInput->Acquire();
  }
  void TearDown() override {
    for (CControl* c : controls) g_pMainWnd->RemoveControl(&c);
    platform::NoteCursorPos(POINT{0, 0});
    g_pCharacter = nullptr;
    FreeShareText();
    gui_test::GuiFrameTest::TearDown();
  }
  static tagGood& Put(int pack, int slot, DWORD serial, int stdMode, int looks, int amount = 1) {
    tagGood& g = CCtrlGoodIcon::FindPackHead(pack)[slot];
    g.Clear();
    g.SetSerial(serial);
    g.SetStdMode(stdMode);
    g.SetLooks(looks);
    g.SetAmount(amount);
    return g;
  }
  // A slot control of either kind, centred on (x, y) under the root.
  template <class TIcon>
  TIcon* Add(int x, int y, int pack, int slot) {
    auto* icon = new TIcon;
    g_pMainWnd->AddControl(icon, -1);
    icon->Create(g_pMainWnd, x, y, pack, slot);
    controls.push_back(icon);
    return icon;
  }
  // A row of bag slots: an item, a stack, an empty slot, another item and
  // another empty slot.
  void BagRow() {
    Put(1, 0, 11, 10, 1);
    Put(1, 1, 12, 268, 2, 20).SetShape(60);
    Put(1, 3, 13, 10, 3);
    for (int i = 0; i < 5; i++) Add<CCtrlGoodIcon>(12 + i * 56, 12, 1, i);
  }
  void PointerAt(int x, int y) {
    platform::NoteCursorPos(POINT{x, y});
    g_pInput->UpdateCursorPos(0, 0);
  }
  void Settle() {
    for (int frame = 0; frame < 3; frame++) {
      DrawRoot();
      while (g_pTexManage->RunLoaderOnce()) {
      }
    }
    DrawRoot();
  }

  CCharacter player;
  std::vector<CControl*> controls;
};

TEST_F(ItemFrameTest, ItemOnTheMouseOverSlots) {
  BagRow();
  // The item of the fourth slot picked up and held over the empty third.
  controls[3]->OnLeftButtonDown(0, 0);
  controls[3]->OnLeftButtonUp(0, 0);
  ASSERT_EQ(player.m_nHoldMode, 1);
  PointerAt(12 + 2 * 56 + 30, 40);
  Settle();
  ExpectGuiGolden("item_on_mouse", kItemFrameGoldenFolder);
  player.m_nHoldMode = 0;
}

TEST_F(ItemFrameTest, ContextMenuOverASlot) {
  BagRow();
  PointerAt(12 + 56 + 20, 150);
  controls[1]->OnRightButtonUp(0, 0);
  ASSERT_NE(CCtrlMenuWndQ::GetOpenMenu(), nullptr);
  Settle();
  ExpectGuiGolden("item_menu", kItemFrameGoldenFolder);
}

TEST_F(ItemFrameTest, EquipmentAndEggIcons) {
  // The equipment: an item, a locked one, a stack, an empty slot.
  Put(4, 0, 21, 10, 1);
  Put(4, 1, 22, 21, 2).m_byWire[92] = 1;  // locked by its shop flags
  Put(4, 2, 23, 300, 3, 12);
  for (int i = 0; i < 4; i++) Add<CGoodIconEx>(40 + i * 60, 40, 4, i);
  // The eggs: one hatching, one empty; and a pack the icons do not serve.
  tagGood& egg = Put(3, 0, 24, 0, 1);
  egg.m_byWire[0] = 1;   // a pet record
  egg.m_byWire[39] = 1;  // hatching
  Add<CGoodIconEx>(40, 110, 3, 0);
  Add<CGoodIconEx>(100, 110, 3, 1);
  Add<CGoodIconEx>(160, 110, 8, 0);
  Settle();
  ExpectGuiGolden("good_icon_ex", kItemFrameGoldenFolder);
}

}  // namespace
