// A script box drawn by the real renderer on the headless device: a page over
// its background picture, with plain and coloured texts, links (one pressed),
// a picture at full and at half size, and the scroll bar of a long page.
// Golden image in tests/controls/golden/; regenerate it on purpose with
// ORVEK_UPDATE_GOLDEN=1 ctest -R controls.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "controls/CtrlScriptBox.h"
#include "gui/GuiFrameFixture.h"
#include "model/help/ScriptData.h"
#include "controls/ScriptPageFixture.h"

namespace {

using script_page_test::AddPageLine;
using script_page_test::PageItem;

constexpr char kScriptBoxGoldenFolder[] = "tests/controls/golden/";
constexpr int kGoldenPicture = 500, kGoldenBackground = 501;

class ScriptBoxGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    const std::string data = dir.Path() + "/data";
    std::filesystem::create_directories(data);
    packwriter::PackWriter pack;
    pack.Add(kGoldenPicture, gui_test::Framed(24, 24, 0xFFFF, 0xF2A4));
    pack.Add(kGoldenBackground, gui_test::Framed(180, 400, 0xF888, 0xF124));
    StartGui(pack, 320, 200);
    gui_test::UsePatternFonts(data);  // the texts show as marks
  }
};

TEST_F(ScriptBoxGoldenTest, APageWithTextsLinksPicturesAndItsScrollBar) {
  const DWORD picture = static_cast<DWORD>(kInterfacePack) << 16 | kGoldenPicture;
  CScriptData page;
  page.m_dwBackId = static_cast<DWORD>(kInterfacePack) << 16 | kGoldenBackground;
  const std::string reference = "@=" + std::to_string(kInterfacePack) + "," + std::to_string(kGoldenPicture);
  AddPageLine(page, {PageItem(SCRIPT_TEXT, "Welcome"), PageItem(SCRIPT_COLOR_TEXT, " red", "", 0xFFFF4040)});
  AddPageLine(page, {PageItem(SCRIPT_TEXT, "Go "), PageItem(SCRIPT_LINK_LOCAL, "page", "a.txt", 0),
                     PageItem(SCRIPT_TEXT, " or "), PageItem(SCRIPT_LINK_BROWSER, "site", "https://x", 0)});
  AddPageLine(page, {PageItem(SCRIPT_PICTURE, reference, "", picture), PageItem(SCRIPT_TEXT, "big")});
  AddPageLine(page, {PageItem(SCRIPT_PICTURE, reference + ",0.5", "", 32u << 24 | picture), PageItem(SCRIPT_TEXT, "half")});
  for (int i = 0; i < 12; i++) AddPageLine(page, {PageItem(SCRIPT_TEXT, "more lines")});
  auto* box = new CCtrlScriptBox;
  g_pMainWnd->AddControl(box, 0);
  ASSERT_TRUE(box->Create(g_pMainWnd, 20, 10, 180, 160, &page, SCRIPT_BOX_LINKED_HELP));
  box->OnLeftButtonDown(20, 20);  // held on "page"
  DrawRoot();
  while (g_pTexManage->RunLoaderOnce()) {
  }
  DrawRoot();
  ExpectGuiGolden("script_box", kScriptBoxGoldenFolder);
}

}  // namespace
