/*
 * Loads a furniture catalogue and a contents book from XML text into two global managers and
 * checks their lookups, card counts and window messages. The fixture reads the catalogue before
 * each test and clears both managers afterwards; tests that need the book read it themselves. Card
 * records go as raw bytes through Cards to UpdateCard, which recounts the totals and, when asked
 * to notify, posts to the handbook windows and writes chat lines. One test reads back what the
 * handbook writer produces.
 */
#include "model/house/HomeHelp.h"

#include <gtest/gtest.h>

#include "data/XmlDocument.h"
#include "house/HouseFixture.h"
#include "tools/packwriter/HandbookWriter.h"

namespace house_test {
namespace {

using family_test::SPost;
using gamescript::Le16;

// Series 4 appears twice, the second time with differently cased tags, so that tag names must
// match in either case and the later series must win. Cards 500 and 501 belong to Chair, 502 to
// Table, and Bare has no grade.
const char kCatalogue[] =
    "<furniture>"
    "<series Name=\"Garden\" SeriesId=\"3\">"
    "<furniture Name=\"Chair\"><grade GradeButtonIndex=\"1\" ItemTex=\"10\" ItemIndex=\"500\"/>"
    "<grade GradeButtonIndex=\"2\" ItemTex=\"11\" ItemIndex=\"501\"><item Index=\"7\"/><item Index=\"8\"/></grade></furniture>"
    "<furniture Name=\"Table\"><grade GradeButtonIndex=\"3\" ItemTex=\"20\" ItemIndex=\"502\"/></furniture>"
    "<furniture Name=\"Bare\"/>"
    "</series>"
    "<series Name=\"Old\" SeriesId=\"4\"><furniture Name=\"X\"><grade ItemIndex=\"600\"/></furniture></series>"
    "<SERIES Name=\"New\" SeriesId=\"4\"><Furniture Name=\"Y\"><grade ItemIndex=\"601\"/></Furniture></SERIES>"
    "</furniture>";

const char kContents[] =
    "<content Name=\"Book\" More=\"more\" MaxPetNum=\"6\">subtitle"
    "<seriesfolder FolderId=\"1\" Name=\"F\">"
    "<series SeriesId=\"3\" PicId=\"2\" Name=\"p\" SuitablePet=\"3 7 12\"/>"
    "<series SeriesId=\"4\" SuitablePet=\"1  2\"/>"
    "<series SeriesId=\"5\" SuitablePet=\"1 1234567890123456789012345678901234 2\"/>"
    "</seriesfolder>"
    "<seriesfolder><series SeriesId=\"3\" SuitablePet=\"1 2 3 4 5 6 7 8\"/></seriesfolder>"
    "<help Name=\"h\">help text</help><card Name=\"c\">first</card><card Name=\"c2\">second</card>"
    "<Fireplace_Intro>fire</Fireplace_Intro><unknown/>"
    "</content>";

// The document is gone when this returns, so the object has to keep its own copies of what the
// tests read later. A failed ASSERT leaves only this helper, and the calling test goes on.
void ReadInto(CXmlObj& object, const char* text) {
  CXmlDocument doc;
  ASSERT_TRUE(doc.Parse(text, strlen(text)));
  object.Init(doc.RootElement());
}

class HomeHelpTest : public HouseTest {
 protected:
  void SetUp() override {
    HouseTest::SetUp();
    ReadInto(g_HomeHelpMgr, kCatalogue);
  }
  void TearDown() override {
    // Both managers are globals and would otherwise carry their contents into the next test.
    g_HomeHelpMgr.Clear();
    g_SeriesContentMgr.Clear();
    HouseTest::TearDown();
  }
  void Cards(const std::string& body, int notify) {
    CHomeHelpMgr::UpdateCard(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()), notify);
  }
  // One four-byte record, both values little-endian: Card(500, 2) is F4 01 02 00.
  static std::string Card(uint16_t index, uint16_t count) { return Le16(index) + Le16(count); }
  // The posts less the skill and pet refreshes that the compose frame's
  // item slots send when the opened handbook window builds them.
  std::vector<SPost> HandbookPosts() {
    std::vector<SPost> posts = TakePosts();
    std::erase_if(posts, [](const SPost& p) { return p.code == 1301 || p.code == 1305 || p.code == 1306; });
    return posts;
  }
  CHomeHelpMgr& mgr = g_HomeHelpMgr;
};

TEST_F(HomeHelpTest, CatalogueIsKeyedBySeriesAndCardWithTheLaterSeriesKept) {
  ASSERT_EQ(mgr.m_Series.size(), 2u);
  EXPECT_EQ(mgr.FindSeries(4)->m_strName, "New");
  EXPECT_EQ(mgr.FindSeriesByItemIndex(600), mgr.FindSeries(4));  // the old series' card points to the id
  EXPECT_EQ(mgr.FindFurnitureByItemIndex(601)->m_strName, "Y");
  const CFurniture* chair = mgr.FindFurnitureByItemIndex(501);
  ASSERT_NE(chair, nullptr);
  EXPECT_EQ(chair->m_strName, "Chair");
  EXPECT_EQ(chair->m_nSeriesId, 3);
  // The picture id is ItemTex plus 3000, here 11 + 3000; a piece without grades keeps 0.
  EXPECT_EQ(chair->m_nItemTexId, 3011);  // the last grade's picture
  EXPECT_EQ(mgr.FindFurnitureByItemIndex(502)->m_nIndex, 1);
  EXPECT_EQ(mgr.FindSeries(3)->GetFurniture(2)->m_nItemTexId, 0);
  EXPECT_EQ(mgr.FindGradeByItemIndex(501)->m_ItemIndices, (std::vector<int>{7, 8}));
  // nGrade is the grade's position counted from 0, not its button index, which is 2 here.
  EXPECT_EQ(mgr.FindItemIndex(501)->nGrade, 1);
  EXPECT_EQ(mgr.FindGradeByItemIndex(999), nullptr);
  EXPECT_EQ(mgr.FindSeries(3)->GetFurniture(3), nullptr);
  EXPECT_EQ(mgr.FindSeries(3)->GetFurniture(-1), nullptr);
}

TEST_F(HomeHelpTest, CardCountsRecountTotalsAndNoticeNewViews) {
  Cards(Card(500, 2) + Card(501, 1), 0);  // counts without notices
  const CFurniture* chair = mgr.FindFurnitureByItemIndex(500);
  // Card 500 has 2 and card 501 has 1. The top grade is the highest button index that has a card,
  // here 501's 2.
  EXPECT_EQ(chair->m_nCardNum, 3);
  EXPECT_EQ(chair->m_nTopGrade, 2);
  EXPECT_EQ(mgr.FindSeries(3)->m_nCardNum, 3);
  EXPECT_EQ(mgr.m_nTotalCardNum, 3);
  EXPECT_TRUE(TakePosts().empty());

  // Three to eight cards in one message: both lines, the thumbnail first.
  const size_t lines = ChatLines().size();
  Cards(Card(500, 6) + Card(502, 1), 1);
  // A count replaces the old one: 6 for card 500, 1 kept for 501 and 1 for 502 make 8, where
  // adding would give 10.
  EXPECT_EQ(mgr.FindSeries(3)->m_nCardNum, 8);
  EXPECT_EQ(mgr.FindFurnitureByItemIndex(502)->m_nTopGrade, 3);
  // The values 3, 1 and 0 match the last record, card 502: series 3, furniture index 1, grade 0.
  EXPECT_EQ(HandbookPosts(), (std::vector<SPost>{{4366, 0, 0}, {4375, 1, 3}, {4375, 11, 1}, {4375, 13, 0}}));
  std::vector<std::string> chat = ChatLines();
  ASSERT_EQ(chat.size(), lines + 2);
  EXPECT_EQ(chat[lines], "您的图册发生了变化，Garden可浏览缩略图了");
  EXPECT_EQ(chat[lines + 1], "您的图册发生了变化，Garden可浏览示意图了");

  // Six bytes: one record applied, the fragment ignored; nothing newly viewable.
  Cards(Card(501, 0) + "\x01\x02", 1);
  EXPECT_EQ(mgr.FindSeries(3)->m_nCardNum, 7);
  // With 501 back at 0 only card 500 is left, so the top grade falls to its button index 1.
  EXPECT_EQ(mgr.FindFurnitureByItemIndex(500)->m_nTopGrade, 1);
  EXPECT_EQ(HandbookPosts().size(), 4u);
  EXPECT_EQ(ChatLines().size(), lines + 2);

  // An unknown last index: recounted, no window, no line.
  Cards(Card(502, 0) + Card(999, 5), 1);
  // The known record before the unknown one still counts: 502 goes to 0 and card 500's 6 remain.
  EXPECT_EQ(mgr.m_nTotalCardNum, 6);
  EXPECT_TRUE(TakePosts().empty());
  // From 0 to 1 card in a series: no line.
  Cards(Card(601, 1), 1);
  EXPECT_EQ(ChatLines().size(), lines + 2);
  EXPECT_EQ(mgr.m_nTotalCardNum, 7);

  // Resets the counts at all four levels while the catalogue itself stays, as the lookups below
  // still find their entries.
  CHomeHelpMgr::ClearCardInfo();
  EXPECT_EQ(mgr.m_nTotalCardNum, 0);
  EXPECT_EQ(mgr.FindSeries(3)->m_nCardNum, 0);
  EXPECT_EQ(mgr.FindGradeByItemIndex(500)->m_nCardNum, 0);
  EXPECT_EQ(mgr.FindFurnitureByItemIndex(500)->m_nCardNum, 0);
}

TEST_F(HomeHelpTest, ContentsPagesPetsAndNamedTexts) {
  CSeriesContentMgr& book = g_SeriesContentMgr;
  ReadInto(book, kContents);
  EXPECT_EQ(book.m_strName, "Book");
  EXPECT_STREQ(book.GetText(), "subtitle");
  EXPECT_EQ(book.m_nMaxPetNum, 6);
  ASSERT_NE(book.GetFolder(0), nullptr);
  // The folder keeps its own first page of series 3, although the lookup by id below gives the
  // later one.
  EXPECT_EQ(book.GetFolder(0)->GetSeries(0)->m_PetIds, (std::vector<int>{3, 7, 12}));
  EXPECT_EQ(book.FindSeriesById(4)->m_PetIds, (std::vector<int>{1, 0, 2}));  // two blanks: an empty piece
  EXPECT_EQ(book.FindSeriesById(5)->m_PetIds, (std::vector<int>{1, 2}));     // a piece of 32 bytes or more: skipped
  const CSeriesIdInContent* later = book.FindSeriesById(3);  // the later page of a series id
  // MaxPetNum is 6, so the last two of the eight listed pets are dropped.
  EXPECT_EQ(later->m_PetIds, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(later->GetSuitablePet(5), 6);
  EXPECT_EQ(later->GetSuitablePet(6), 0);
  EXPECT_EQ(book.FindSeriesById(9), nullptr);
  EXPECT_STREQ(book.GetHelpText(0)->GetText(), "help text");
  EXPECT_EQ(book.GetHelpText(1), nullptr);
  // The second card element replaces both the text and the name of the first.
  EXPECT_STREQ(book.GetNamed(CSeriesContentMgr::TEXT_CARD).GetText(), "second");
  EXPECT_EQ(book.GetNamed(CSeriesContentMgr::TEXT_CARD).m_strName, "c2");
  EXPECT_STREQ(book.GetIntro(5).GetText(), "fire");
  // An intro that the XML does not contain reads as an empty string, not as null.
  EXPECT_STREQ(book.GetIntro(3).GetText(), "");
  EXPECT_EQ(CSeriesContentMgr::GetMagicFurnitureKind(0), 44);
  EXPECT_EQ(CSeriesContentMgr::GetMagicFurnitureKind(2), 65535);
  EXPECT_EQ(CSeriesContentMgr::GetMagicFurnitureKind(3), 0);
}

TEST_F(HomeHelpTest, TheWrittenDemoHandbookReadsBackWithItsCardsAndPages) {
  const std::vector<packwriter::HandbookSeries> demo = packwriter::DemoHandbook();
  // The temporary string lives until the end of the full expression, so its pointer stays valid
  // throughout ReadInto. The demo takes the place of the catalogue that SetUp loaded.
  ReadInto(mgr, packwriter::XmlDocumentText(packwriter::HandbookDocument(demo)).c_str());
  ReadInto(g_SeriesContentMgr, packwriter::XmlDocumentText(packwriter::HandbookContentsDocument("t", demo)).c_str());
  ASSERT_EQ(mgr.m_Series.size(), demo.size());
  const packwriter::HandbookGrade& last = demo.back().furniture.back().grades.back();
  EXPECT_EQ(mgr.FindGradeByItemIndex(last.cardIndex)->m_nGradeButtonIndex, last.button);
  EXPECT_EQ(mgr.FindFurnitureByItemIndex(last.cardIndex)->m_nItemTexId, last.picture + 3000);
  EXPECT_EQ(g_SeriesContentMgr.FindSeriesById(demo[1].id)->m_strName, demo[1].name);
  EXPECT_EQ(g_SeriesContentMgr.FindSeriesById(demo[1].id)->m_PetIds, (std::vector<int>{1, 2, 3}));
}

TEST_F(HomeHelpTest, OpeningTheBookClosesItsNeighboursAndAsksForTextThenContents) {
  // Discards what the setup sent and posted, so that the exact lists below hold only OpenBook's
  // traffic.
  TakeSent();
  TakePosts();
  g_SeriesContentMgr.OpenBook();
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{796, 0, 0}, {4375, 0, 0}}));
  EXPECT_EQ(TakeHouseOps(), (std::vector<std::pair<int, std::string>>{{33, ""}, {27, ""}}));
}

}  // namespace
}  // namespace house_test
