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
#include "help/ScriptData.h"

namespace {

constexpr char kScriptBoxGoldenFolder[] = "tests/controls/golden/";
constexpr int kGoldenPicture = 500, kGoldenBackground = 501;

SScriptItem GoldenItem(int kind, const char* text, DWORD value = 0xFFFFFFFF, const char* link = "") {
  SScriptItem item;
  item.nKind = kind;
  item.strText = text;
  item.strLink = link;
  item.dwValue = value;
  return item;
}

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
    gui_test::WritePatternFonts(data);  // the texts show as marks
    delete g_pFontCache;
    g_pFontCache = new CFontCacheD3D;
  }
};

TEST_F(ScriptBoxGoldenTest, APageWithTextsLinksPicturesAndItsScrollBar) {
  const DWORD picture = static_cast<DWORD>(kInterfacePack) << 16 | kGoldenPicture;
  CScriptData page;
  page.m_dwBackId = static_cast<DWORD>(kInterfacePack) << 16 | kGoldenBackground;
  page.m_Lines.push_back({{GoldenItem(SCRIPT_TEXT, "Welcome"), GoldenItem(SCRIPT_COLOR_TEXT, " red", 0xFFFF4040)}, 16});
  page.m_Lines.push_back({{GoldenItem(SCRIPT_TEXT, "Go "), GoldenItem(SCRIPT_LINK_LOCAL, "page", 0, "a.txt"),
                           GoldenItem(SCRIPT_TEXT, " or "), GoldenItem(SCRIPT_LINK_BROWSER, "site", 0, "https://x")},
                          16});
  page.m_Lines.push_back({{GoldenItem(SCRIPT_PICTURE, "pic", picture), GoldenItem(SCRIPT_TEXT, "big")}, 16});
  page.m_Lines.push_back({{GoldenItem(SCRIPT_PICTURE, "pic", 32u << 24 | picture), GoldenItem(SCRIPT_TEXT, "half")},
                          16});
  for (int i = 0; i < 12; i++) page.m_Lines.push_back({{GoldenItem(SCRIPT_TEXT, "more lines")}, 16});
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
