// A rich-text viewer drawn by the real renderer on the headless device: channel
// labels, a speaker's name, a face, an item link in its name colour, an NPC
// link, a selection across two lines, and the scroll bar scrolled to the end.
// Regenerate the image on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R gui.
#include <gtest/gtest.h>

#include "engine/game/GlobalData.h"
#include "gui/GuiFrameFixture.h"
#include "gui/GuiHooks.h"
#include "gui/RichTextViewer.h"
#include "gui/CtrlButton.h"
#include "gui/TextContext.h"
#include "tools/server/ItemLink.h"

namespace {

using gui_test::Framed;

constexpr int kTextWidth = 176, kTextHeight = 96;

using gui_test::Block;

int OrangeName(const BYTE*) { return 59; }

class RichTextGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter faces;
    faces.Add(301, Framed(14, 14, 0xFFF0, 0xFC80));  // a face of pack 4
    ASSERT_TRUE(faces.Write(dir.Path() + "/data/cursor.sgl"));
    packwriter::PackWriter pack;
    pack.Add(2630, Framed(14, 12, 0xF8F8, 0xF484));  // the labels of line kinds 0 and 1
    pack.Add(2631, Framed(14, 12, 0xF8F8, 0xF448));
    for (int i = 0; i < 3; i++) pack.Add(GetSkinTexId(115, i), Block(16, 10, i ? 0xF8CF : 0xF69C));
    StartGui(pack, kTextWidth, kTextHeight);
    g_pGlobalData = new CGlobalData;
    g_GuiHooks.pfnItemNameColor = OrangeName;
  }
  void TearDown() override {
    test::Free(g_pGlobalData);
    gui_test::GuiFrameTest::TearDown();
  }
};

TEST_F(RichTextGoldenTest, ViewerWithLabelsNamesLinksFacesSelectionAndScrollBar) {
  CTextContext doc;
  auto* window = new CCtrlWindow;
  g_pMainWnd->AddControl(window, 0);
  window->Create(g_pMainWnd, 4, 4, 168, 88, CS_FILLBACK, 0xFF203040, nullptr);
  auto* viewer = new CRichTextViewer(1);
  window->AddControl(viewer, 0);
  viewer->Create(window, 4, 4, 160, 80, CS_NOBACK, 0, nullptr);
  viewer->SetDoc(&doc);

  BYTE image[kGoodImageSize] = {};
  image[4] = 1;
  doc.PushMsg(12, "AAAA BBBB AAAA BBBB AAAA BBBB", 255, 0, nullptr, -1, 1, 0);
  doc.PushMsg(0, "AB: A\xD6\xD0" "B#301BA", 255, 0, nullptr, -1, 1, 0);
  doc.PushMsg(1, ("AB " + itemlink::Link(image, sizeof image, "\xD6\xD0\xD6\xD0") + " BA").c_str(), 252, 0, nullptr,
              -1, 1, 0);
  doc.PushMsg(12, "#pAB#nBAAB#t #RAB#n AB", 255, 0, nullptr, -1, 2, 0);
  doc.PushMsg(12, "ABABAB ABABAB", 255, 0, nullptr, -1, 1, 0);
  ASSERT_GT(doc.m_nHeight, viewer->m_nHeight);  // the first line is scrolled away

  // A selection from the middle of the NPC line to the middle of the last one.
  const int top = doc.m_nViewTop;
  const int npcLine = doc.Paragraph(3)->m_nY - top, lastLine = doc.Paragraph(4)->m_nY - top;
  doc.SelParagraph(30, npcLine + 8, BLOCK_SEL_START);
  doc.SelParagraph(40, lastLine + 8, BLOCK_SEL_EXTEND);
  ASSERT_TRUE(doc.HasSelection());

  DrawRoot();  // the face and labels arrive through the texture manager
  while (g_pTexManage->RunLoaderOnce()) {
  }
  DrawRoot();
  ExpectGuiGolden("rich_text_viewer");
}

}  // namespace
