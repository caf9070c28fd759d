// The item-template slot: the record it finds in the item-template table by
// its index, the click it reports to its parent, and the selection frame it
// draws only while selected with option bit 0 (golden image; regenerate on
// purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R controls).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controls/CtrlTemplateIcon.h"
#include "controls/SlotPictures.h"
#include "data/ItemTemplates.h"
#include "data/XmlDocument.h"
#include "gui/GuiFrameFixture.h"

namespace {

constexpr char kTemplateGoldenFolder[] = "tests/controls/golden/";

// A parent that keeps the codes its children report.
class TemplateIconParent : public CControlContainer {
 public:
  bool Msg(UINT code, intptr_t type, intptr_t data) override {
    codes.push_back({code, data});
    return true;
  }
  std::vector<std::pair<UINT, intptr_t>> codes;
};

class TemplateIconTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    const std::string data = dir.Path() + "/data";
    std::filesystem::create_directories(data);
    ASSERT_TRUE(slot_test::WriteItemPictures(data));
    packwriter::PackWriter interface;
    slot_test::AddSlotPictures(interface);
    interface.Add(7391, gui_test::Framed(58, 55, 0xFF0F, 0x0000));  // the selection frame
    StartGui(interface, 240, 70);
    const std::string xml =
        "<m><item Index=\"7\" Name=\"Lamp\" StdMode=\"1\" Looks=\"2\"/>"
        "<item Index=\"9\" Name=\"Rope\" StdMode=\"1\" Looks=\"3\"/></m>";
    CXmlDocument doc;
    ASSERT_TRUE(doc.Parse(xml.c_str(), static_cast<int>(xml.size())));
    g_XmlSimItemMgr.Init(doc.RootElement());
    parent = new TemplateIconParent;
    g_pMainWnd->AddControl(parent, 0);
    parent->CControl::Create(g_pMainWnd, 0, 0, 240, 70, CS_NOBACK, 0, nullptr);
  }
  void TearDown() override {
    CControl* p = parent;
    g_pMainWnd->RemoveControl(&p);  // deletes it and its icons
    g_XmlSimItemMgr.Clear();
    gui_test::GuiFrameTest::TearDown();
  }
  CCtrlTemplateIcon* Icon(int x, int item, int slot = 0) {
    auto* icon = new CCtrlTemplateIcon;
    parent->AddControl(icon, -1);
    icon->Create(parent, x, 10, CCtrlTemplateIcon::kTemplatePack, slot);
    icon->SetTemplate(item);
    return icon;
  }

  TemplateIconParent* parent = nullptr;
};

TEST_F(TemplateIconTest, RecordComesFromTheTemplateTableByIndex) {
  CCtrlTemplateIcon* lamp = Icon(0, 7, 3);
  ASSERT_NE(lamp->GetGood(), nullptr);
  EXPECT_EQ(lamp->GetGood(), g_XmlSimItemMgr.FindItem(7)->GetGood());
  EXPECT_FALSE(lamp->NoRefGood());
  for (int item : {0, 8}) {  // none, and an index missing from the table
    CCtrlTemplateIcon* empty = Icon(60, item);
    EXPECT_EQ(empty->GetGood(), nullptr) << item;
    EXPECT_TRUE(empty->NoRefGood()) << item;
  }
}

TEST_F(TemplateIconTest, AReleaseReportsTheClickToTheParent) {
  CCtrlTemplateIcon* icon = Icon(0, 7);
  icon->OnLeftButtonDown(10, 20);
  icon->OnLeftButtonUp(10, 20);
  ASSERT_EQ(parent->codes.size(), 1u);
  EXPECT_EQ(parent->codes[0].first, 519u);
  EXPECT_EQ(parent->codes[0].second, reinterpret_cast<intptr_t>(icon));

  auto* inert = new CCtrlTemplateIcon;  // an event window's display slot
  parent->AddControl(inert, -1);
  inert->CreateTemplate(parent, 60, 10, 7);
  inert->OnLeftButtonUp(70, 20);
  EXPECT_EQ(parent->codes.size(), 1u);
}

TEST_F(TemplateIconTest, SelectionFrameOnlyWhileSelectedWithOptionBitZero) {
  // Selected with the frame option; selected without it; the option without
  // the selection; an empty template selected with the option.
  struct Case {
    int item;
    BYTE selected;
    int options;
  };
  const Case cases[] = {{7, 1, 1}, {9, 1, 2}, {7, 0, 1}, {0, 1, 1}};
  int x = 8;
  for (const Case& c : cases) {
    CCtrlTemplateIcon* icon = Icon(x, c.item);
    icon->SetSelected(c.selected);
    icon->SetOptions(c.options);
    x += 58;
  }
  DrawRootLoaded();
  ExpectGuiGolden("template_icons", kTemplateGoldenFolder);
}

}  // namespace
