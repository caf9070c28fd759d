// The furniture handbook windows drawn by the real renderer with the demo
// interface on an 800 x 600 headless device, each cropped to itself: the
// contents window on the demo handbook in each view (the series in colour
// with enough cards and as a silhouette with few, zoomed, a help page, the
// card page, the free compose page) and the page window of the series.
// Regenerate on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R house.
#include <gtest/gtest.h>

#include <string>

#include "data/XmlDocument.h"
#include "gui/CtrlButton.h"
#include "house/FurnitureWnd.h"
#include "house/HouseGoldenFixture.h"

namespace furniture_golden_test {

class FurnitureGoldenTest : public house_golden::HouseGoldenBase {
 protected:
  void SetUp() override {
    house_golden::HouseGoldenBase::SetUp();
    FgRead(g_HomeHelpMgr, packwriter::DemoHandbookCatalogue());
    FgRead(g_SeriesContentMgr, packwriter::DemoHandbookContents());
    CFurnitureContentWnd::NextView() = CFurnitureContentWnd::VIEW_CARD;
  }
  void TearDown() override {
    for (UINT code : {AUTO_FURNITURE_CONTENT, AUTO_FURNITURE_HELP}) g_pMainWnd->Msg(code, AUTO_TYPE_CLOSE, 0);
    g_HomeHelpMgr.Clear();
    g_SeriesContentMgr.Clear();
    CFurnitureContentWnd::NextView() = CFurnitureContentWnd::VIEW_CARD;
    house_golden::HouseGoldenBase::TearDown();
  }
  static void FgRead(CXmlObj& object, const std::string& text) {
    CXmlDocument doc;
    ASSERT_TRUE(doc.Parse(text.c_str(), text.size()));
    object.Init(doc.RootElement());
  }
  static void Cards(uint16_t chairs) {
    const std::string body = Le(packwriter::DEMO_CARD_CHAIR, 2) + Le(chairs, 2) + Le(packwriter::DEMO_CARD_TABLE, 2) + Le(1, 2);
    CHomeHelpMgr::UpdateCard(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()), 0);
  }
  CFurnitureContentWnd* OpenContents() {
    g_pMainWnd->Msg(AUTO_FURNITURE_CONTENT, AUTO_TYPE_OPEN, 0);
    return dynamic_cast<CFurnitureContentWnd*>(g_pMainWnd->FindAutoWnd(AUTO_FURNITURE_CONTENT));
  }
};

TEST_F(FurnitureGoldenTest, TheContentsWindowInEachView) {
  Cards(9);
  CFurnitureContentWnd* wnd = OpenContents();
  ASSERT_NE(wnd, nullptr);
  Expect("furniture_contents_card", wnd);
  g_pMainWnd->Msg(AUTO_FURNITURE_CONTENT, CFurnitureContentWnd::TYPE_PICK_SERIES, packwriter::DEMO_SERIES_GARDEN);
  Expect("furniture_contents_series_colour", wnd);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pZoom));
  Expect("furniture_contents_series_zoomed", wnd);
  g_pMainWnd->Msg(AUTO_FURNITURE_CONTENT, CFurnitureContentWnd::TYPE_HELP, 0);
  Expect("furniture_contents_help", wnd);
  g_pMainWnd->Msg(AUTO_FURNITURE_CONTENT, CFurnitureContentWnd::TYPE_FREE_COMPOSE, 0);
  Expect("furniture_contents_compose", wnd);
}

TEST_F(FurnitureGoldenTest, AFewCardsShowTheSeriesAsASilhouetteAndThePageWindow) {
  Cards(2);
  CFurnitureContentWnd* wnd = OpenContents();
  ASSERT_NE(wnd, nullptr);
  g_pMainWnd->Msg(AUTO_FURNITURE_CONTENT, CFurnitureContentWnd::TYPE_PICK_SERIES, packwriter::DEMO_SERIES_GARDEN);
  Expect("furniture_contents_series_silhouette", wnd);
  g_pMainWnd->Msg(AUTO_FURNITURE_CONTENT, AUTO_TYPE_CLOSE, 0);
  g_pMainWnd->Msg(AUTO_FURNITURE_HELP, AUTO_TYPE_OPEN, packwriter::DEMO_SERIES_GARDEN);
  CCtrlWindowSAuto* page = g_pMainWnd->FindAutoWnd(AUTO_FURNITURE_HELP);
  ASSERT_NE(page, nullptr);
  Expect("furniture_page", page);
}

// Every text box of the handbook (the series, help, card and compose texts
// and a grade's text on the page window) keeps the house windows' spacing:
// lines 4 pixels more than the font apart, a gap of 16 before a repeat.
TEST_F(FurnitureGoldenTest, TheHandbookTextBoxesKeepTheHouseSpacing) {
  house_golden::ScrollTextSpy* spy = SpyScrollText();
  std::string catalogue = packwriter::DemoHandbookCatalogue();  // the chair's grade with a text
  const std::string bare = "ItemTex=\"15\"/>";
  catalogue.replace(catalogue.find(bare), bare.size(), "ItemTex=\"15\">Pine, sanded and oiled twice.</grade>");
  g_HomeHelpMgr.Clear();
  FgRead(g_HomeHelpMgr, catalogue);
  Cards(9);
  CFurnitureContentWnd* wnd = OpenContents();
  ASSERT_NE(wnd, nullptr);
  DrawRootLoaded();
  const size_t card = spy->calls.size();
  g_pMainWnd->Msg(AUTO_FURNITURE_CONTENT, CFurnitureContentWnd::TYPE_PICK_SERIES, packwriter::DEMO_SERIES_GARDEN);
  DrawRootLoaded();
  const size_t series = spy->calls.size();
  g_pMainWnd->Msg(AUTO_FURNITURE_CONTENT, CFurnitureContentWnd::TYPE_HELP, 0);
  DrawRootLoaded();
  const size_t help = spy->calls.size();
  g_pMainWnd->Msg(AUTO_FURNITURE_CONTENT, CFurnitureContentWnd::TYPE_FREE_COMPOSE, 0);
  DrawRootLoaded();
  const size_t compose = spy->calls.size();
  g_pMainWnd->Msg(AUTO_FURNITURE_CONTENT, AUTO_TYPE_CLOSE, 0);
  g_pMainWnd->Msg(AUTO_FURNITURE_HELP, AUTO_TYPE_OPEN, packwriter::DEMO_SERIES_GARDEN);
  DrawRootLoaded();
  const size_t page = spy->calls.size();
  EXPECT_GT(card, 0u);
  EXPECT_GT(series, card);
  EXPECT_GT(help, series);
  EXPECT_GT(compose, help);
  EXPECT_GT(page, compose);
  for (const auto& call : spy->calls) {
    EXPECT_EQ(call.gap, 16) << call.text;
    EXPECT_EQ(call.spacing, 4) << call.text;
  }
}

// A series page's picture larger than the box is zoomed into it with linear
// filtering: where its two halves meet, a pixel mixes both colours.
class FurniturePictureTest : public FurnitureGoldenTest {
 protected:
  void AddPictures(packwriter::PackWriter& ui) override {
    packwriter::ImageFrame halves;  // 300 x 200: red on the left, blue on the right
    halves.width = 300;
    halves.height = 200;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 300; ++x) halves.pixels.push_back(x < 150 ? 0xFF00 : 0xF00F);
    }
    ui.Add(CSeriesIdInContent::PICTURE_BASE, packwriter::ImageRecord({halves}, packwriter::ImageOptions{}));
  }
};

TEST_F(FurniturePictureTest, TheSeriesPictureIsZoomedIntoItsBoxWithLinearFiltering) {
  Cards(9);
  CFurnitureContentWnd* wnd = OpenContents();
  ASSERT_NE(wnd, nullptr);
  g_pMainWnd->Msg(AUTO_FURNITURE_CONTENT, CFurnitureContentWnd::TYPE_PICK_SERIES, packwriter::DEMO_SERIES_GARDEN);
  DrawRootLoaded();
  // Scale min(233 / 300, 193 / 200): 233 x 155 in the box, centred.
  const int top = wnd->m_nScreenY + CFurnitureContentWnd::kBoxTop + (193 - 155) / 2;
  const int left = wnd->m_nScreenX + CFurnitureContentWnd::kBoxLeft;
  EXPECT_EQ(Pixel(left + 10, top + 70), 0xFFFF0000u);
  EXPECT_EQ(Pixel(left + 220, top + 70), 0xFF0000FFu);
  EXPECT_TRUE(RowMixesRedAndBlue(left, top + 70, 233));
}

// The page window of a series without cards shows the series picture in
// its picture rectangle (220 x 135 from (32, 94)), likewise filtered.
TEST_F(FurniturePictureTest, ThePageWindowZoomsTheSeriesPictureWithLinearFiltering) {
  g_pMainWnd->Msg(AUTO_FURNITURE_HELP, AUTO_TYPE_OPEN, packwriter::DEMO_SERIES_GARDEN);
  CCtrlWindowSAuto* page = g_pMainWnd->FindAutoWnd(AUTO_FURNITURE_HELP);
  ASSERT_NE(page, nullptr);
  DrawRootLoaded();
  // Scale min(220 / 300, 135 / 200): 199 x 135, centred in the 220 wide box.
  const int left = page->m_nScreenX + 32 + (220 - 199) / 2, y = page->m_nScreenY + 94 + 60;
  EXPECT_EQ(Pixel(left + 5, y), 0xFFFF0000u);
  EXPECT_EQ(Pixel(left + 190, y), 0xFF0000FFu);
  EXPECT_TRUE(RowMixesRedAndBlue(left, y, 199));
}

}  // namespace furniture_golden_test
