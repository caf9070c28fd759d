// The dating centre's records and pages driven through the root: the upload
// and search bodies, the ranges and result rows; the two page slots and the
// shared card; registration (days, counter, submit), the searches (choices,
// rows, the offline repeat), the profile views' refusals; the recruit list,
// the pop-up edit, the black list, the mark window; blessings, pet-race
// records and the bottle.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "controls/SymboledEdit.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "mainwnd/HudFixture.h"
#include "platform/win32/Clock.h"
#include "social/BlessingWnds.h"
#include "social/LoverSearchWnds.h"
#include "social/LoverWnd.h"
#include "social/MarkWnd.h"
#include "social/PopEditWnds.h"
#include "social/RecruitLoverWnd.h"
#include "social/SocialData.h"
#include "support/app/MsgBoxes.h"
#include "tools/packwriter/LoverWriter.h"

namespace dating_centre_test {

using hud_test::SRequest;

// Writes the low byte first: 1094 is 0x0446 and becomes 46 04. Bits above the sixteenth are lost.
// The brace form builds the string from two characters, so a zero byte is kept as content.
std::string Le16(int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

// Fixture for tests that drive the pages through root messages. The player is called "Me", the key
// under which the own profile is stored and the name that the profile actions refuse. Choices,
// blessings and pet records sit in static members that outlive a test, so TearDown empties them
// for the next one.
class DatingCentreTest : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    m_Player.SetName("Me");
    m_Player.m_LoverData.Clear(0);
    CEditPoper::ClearChoice();
    mainwnd_test::SizeDatingFrames();
  }
  void TearDown() override {
    for (UINT code : {WND_DATING_CENTRE, WND_DATING_CENTRE_PAGE2}) {
      // A reference to the root's own pointer, so that CloseMember acts on the slot itself and not
      // on a copy of it.
      CControl*& member = code == WND_DATING_CENTRE ? m_pRoot->m_pDatingPage : m_pRoot->m_pDatingPage2;
      m_pRoot->CloseMember(member);
    }
    for (UINT code : {WND_RECRUIT_LOVER, WND_EDIT_POP, WND_BLACK_NAME, WND_MARK}) Send(code, 0, 0);
    CEditPoper::ClearChoice();
    m_Player.m_LoverData.Clear(0);
    CXmasBlessMgr::Clear();
    CPetRunMgr::Clear();
    HudTest::TearDown();
  }
  // Pages 0 to 3 and 7 to 9 live in the first slot, 4 to 6 in the second. An empty slot casts to
  // null, so the tests compare with nullptr to see that no page is open.
  CLoverWnd* PageA() { return dynamic_cast<CLoverWnd*>(m_pRoot->m_pDatingPage); }
  CLoverWnd* PageB() { return dynamic_cast<CLoverWnd*>(m_pRoot->m_pDatingPage2); }
  // Hands the click message straight to the window, with no hit test. It hides the base class's
  // Click with coordinates, which is why real clicks are written test::GuiTest::Click.
  void Click(CControl* wnd, CControl* control) { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(control)); }
  // A left click on the middle of a control, through the input queue.
  void ClickMiddle(const CControl* control) {
    test::GuiTest::Click(control->m_nScreenX + control->m_nWidth / 2, control->m_nScreenY + control->m_nHeight / 2);
  }
  // The texts a choice edit's list offers.
  std::vector<std::string> Offered(CControl* wnd, CControl* edit) {
    // The list is static and may still hold another edit's choices, so it is emptied before the
    // window fills it. The texts are copied out before the list is closed again.
    CEditPoper::ClearChoice();
    wnd->Msg(WND_CHOICE_FILL, 0, reinterpret_cast<intptr_t>(edit));
    std::vector<std::string> out;
    for (const EditPoperChoice& c : CEditPoper::Choices()) out.push_back(c.strText);
    Send(WND_CHOICE_LIST, 0, 0);
    return out;
  }
  // Search results in list 1.
  void AddResults(int count, const char* prefix = "p") {
    // Builds one section per player, named prefix plus index, with the one-byte fields 1 and 10
    // filled. A count of 0 delivers an empty body, which stands for an answer that found no one.
    std::string body;
    for (int i = 0; i < count; i++) {
      body += packwriter::LoverSection(prefix + std::to_string(i), {{1, std::string(1, static_cast<char>(20 + i))}, {10, "\1"}});
    }
    m_Player.m_LoverData.AddSearchData(1, reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
  }
  std::vector<SRequest> SentOf(WORD type) {
    // Filters without forgetting, so two calls in a row give the same result. Tests call
    // ForgetSent before the step whose requests they want to count.
    std::vector<SRequest> out;
    for (const SRequest& r : Sent()) {
      if (r.type == type) out.push_back(r);
    }
    return out;
  }
};

// ---- records ----

TEST(DatingRecordTest, UploadSearchBodiesAndRanges) {
  CLoverData empty;
  EXPECT_EQ(empty.ProfileBody().size(), 72u);

  SearchCondition any;
  any.m_byOnline = 3;
  // "不限" on both sides gives 0 to 99. The lower age goes into the low byte and the higher into the
  // high byte, hence 0x6300 with 0x63 for 99.
  any.m_wAgeRange = SearchCondition::AgeRange("不限", "不限");
  EXPECT_EQ(any.m_wAgeRange, 0x6300);
  const std::string body = any.SearchBody();
  // Fields in the body are a two-byte tag, a two-byte length and the value, low bytes first. Tag 0
  // with its four-byte start fills bytes 0 to 7, tag 1 bytes 8 to 12, so tag 2 begins at 13, tag 4
  // at 23 and tag 5 at 29.
  EXPECT_EQ(body.substr(0, 8), std::string("\0\0\4\0\0\0\0\0", 8));
  EXPECT_EQ(body.substr(13, 5), std::string("\2\0\1\0\3", 5));
  EXPECT_EQ(body.substr(23, 6), std::string("\4\0\2\0\0\x63", 6));
  EXPECT_EQ(body.substr(29, 6), std::string("\5\0\2\0\xff\xff", 6));

  // Sign n sets bit n - 1: 1 gives 0x0001 and 12 gives 0x0800. A number outside 1 to 12 sets all
  // sixteen bits, which puts no limit on the sign.
  const struct {
    int n;
    WORD mask;
  } masks[] = {{0, 0xFFFF}, {1, 0x0001}, {12, 0x0800}, {13, 0xFFFF}};
  for (const auto& m : masks) {
    SearchCondition c;
    c.SetConstellation(m.n);
    EXPECT_EQ(c.m_wConstellations, m.mask) << m.n;
  }
  // The number in front of the dot decides, with or without a leading blank. The text for no limit
  // holds no number and reads as 0, which SetConstellation turns into the full mask.
  EXPECT_EQ(CSearchPage::ReadConstellation(" 1.水瓶座 01.20-02.18"), 1);
  EXPECT_EQ(CSearchPage::ReadConstellation("12.魔羯座 12.22-01.19"), 12);
  EXPECT_EQ(CSearchPage::ReadConstellation("        不限         "), 0);
  // A side that is not chosen, or a lower bound of 0, voids the whole range: both bytes become 100
  // (0x64) even if the other side holds a number. "9" to "99" is kept as 0x6309, the lower bound
  // in the low byte.
  const struct {
    const char *from, *to;
    WORD range;
  } ranges[] = {{"请选择", "50", 0x6464}, {"20", "请选择", 0x6464}, {"9", "99", 0x6309}, {"0", "30", 0x6464}};
  for (const auto& r : ranges) EXPECT_EQ(SearchCondition::ChoiceRange(r.from, r.to), r.range) << r.from << r.to;
  EXPECT_EQ(SearchCondition::AgeRange("18", "30"), 0x1E12);

  SearchCondition kept;
  kept.m_dwStart = 77;
  kept.m_byOnline = 1;
  kept.m_byGender = 1;
  // Reset puts the gender back to 3 but keeps the start and the online state, so a caller that
  // wants those changed has to set them itself.
  kept.Reset();
  EXPECT_EQ(kept.m_dwStart, 77u);
  EXPECT_EQ(kept.m_byOnline, 1);
  EXPECT_EQ(kept.m_byGender, 3);

  // The text must match exactly: "男" with a blank behind it is not recognised and falls back to 3,
  // the value for no limit.
  const struct {
    const char* sex;
    BYTE value;
  } sexes[] = {{"男", 1}, {"女", 2}, {"不限", 3}, {"男 ", 3}};
  for (const auto& s : sexes) EXPECT_EQ(CSearchPage::ReadSex(s.sex), s.value) << s.sex;
  EXPECT_EQ(CSearchPage::ReadOnline("离线"), 2);
}

// The profile's fields in their order, each right after the one before (a
// number on a multiple of its width): {tag, array size, text}. A text takes one byte less than its array; the
// partner entry reads the same places by offset (118, 920, 936 ... 952).
TEST(DatingRecordTest, TheProfileFieldsSitWhereTheTableSays) {
  const struct {
    int tag, size;
    bool text;
  } fields[] = {{0, 16, true},    {2, 32, true},    {3, 32, true},    {4, 32, true},    {6, 4, false},
                {8, 1, false},    {9, 1, false},    {10, 1, false},   {1, 1, false},    {100, 16, true},
                {101, 32, true},  {102, 16, true},  {103, 128, true}, {104, 128, true}, {105, 32, true},
                {106, 32, true},  {200, 16, true},  {201, 16, true},  {202, 16, true},  {203, 16, true},
                {204, 50, true},  {205, 50, true},  {206, 50, true},  {207, 50, true},  {208, 50, true},
                {209, 50, true},  {210, 50, true},  {11, 1, false},   {12, 1, false},   {300, 16, true},
                {301, 2, false},  {302, 2, false},  {303, 4, false},  {304, 4, false},  {305, 4, false},
                {306, 4, false},  {60, 4, false},   {61, 4, false},   {62, 2, false},   {63, 2, false},
                {64, 2, false},   {7, 4, false}};
  // The reference names the array's size, so a table with another number of entries than kTagCount
  // would not compile here.
  const SFieldPlace (&table)[CLoverData::kTagCount] = CLoverData::InitLoverFieldTable();
  int place = 0, withField = 0;
  // Walks the layout as the fields are listed. The texts 0, 2, 3 and 4 take 16 + 3 * 32 = 112
  // bytes, so tag 6 sits at 112 and the single bytes 8, 9, 10 and 1 at 116 to 119. Reordering or
  // resizing a field shifts all later ones.
  for (const auto& f : fields) {
    // Rounds the place up to the next multiple of the width. Tag 7 is the one case that needs it:
    // tag 64 ends at 970, so the four-byte number moves to 972.
    if (!f.text) place = (place + f.size - 1) / f.size * f.size;  // a number sits on a multiple of its width
    EXPECT_EQ(table[f.tag].wPlace, place) << f.tag;
    EXPECT_EQ(table[f.tag].wMax, f.text ? f.size - 1 : f.size) << f.tag;
    place += f.size;
  }
  // The last field ends at 976, already a multiple of four, so the rounding adds nothing and kSize
  // is 976.
  EXPECT_EQ((place + 3) / 4 * 4, CLoverData::kSize);
  for (const SFieldPlace& entry : table) withField += entry.wMax > 0;
  EXPECT_EQ(withField, static_cast<int>(std::size(fields))) << "no tag beyond the listed ones has a field";
}

// A text longer than its field (from the server or a page) keeps only whole
// characters; a number keeps its width.
TEST(DatingRecordTest, AnOverlongTextKeepsWholeCharacters) {
  // Chinese characters take two bytes here. Tag 100 holds 15 bytes, so seven characters (14 bytes)
  // stay and the eighth is dropped whole; behind a leading "a" the same seven fill all 15. Tag 208
  // holds 49: 30 letters and nine characters make 48, and a tenth would need 50.
  const struct {
    int tag;
    std::string value, kept;
  } cases[] = {{100, "黑龙江黑龙江黑龙江", "黑龙江黑龙江黑"},
               {100, "a黑龙江黑龙江黑龙江", "a黑龙江黑龙江黑"},
               {100, std::string(20, 'a'), std::string(15, 'a')},
               {208, std::string(30, 'b') + "一二三四五六七八九十", std::string(30, 'b') + "一二三四五六七八九"},
               {0, "一二三四五六七八", "一二三四五六七"}};
  for (const auto& c : cases) {
    CLoverData record;
    // SetField returns the number of bytes it stored, not the number it was offered, so a caller
    // can tell that a text was shortened.
    EXPECT_EQ(record.SetField(c.tag, c.value.data(), static_cast<int>(c.value.size())), static_cast<int>(c.kept.size()))
        << c.value;
    EXPECT_EQ(record.GetText(c.tag), c.kept) << c.value;
  }
  CLoverData record;
  // Five bytes go into a four-byte number: the fifth is ignored, and the first byte becomes the
  // lowest, so ff fe fd fc reads as 0xfcfdfeff.
  EXPECT_EQ(record.SetField(303, "\xff\xfe\xfd\xfc\xfb", 5), 4);
  EXPECT_EQ(record.GetValue(303), 0xfcfdfeffu);
}

// The home page's name edit takes 32 bytes; the search sends at most a name's
// 15 and never the lead byte of a character cut in two.
TEST(DatingRecordTest, TheSearchedNameKeepsCharactersWhole) {
  // Eight characters are 16 bytes and shrink to seven; seventeen letters shrink to 15. One letter
  // and seven characters come to exactly 15 and go out unchanged.
  const struct {
    std::string name, sent;
  } cases[] = {{"一二三四五六七八", "一二三四五六七"}, {"abcdefghijklmnopq", "abcdefghijklmno"}, {"a一二三四五六七", "a一二三四五六七"}};
  for (const auto& c : cases) {
    SearchCondition search;
    search.m_strName = c.name;
    const std::string body = search.SearchBody();
    // Tag 9 follows tags 0 to 5, 7 and 8 (47 bytes) and the empty region (4).
    const size_t at = 4 + 4 + 5 + 5 + 5 + 6 + 6 + 6 + 6 + 4;
    ASSERT_EQ(body.substr(at, 2), Le16(9)) << c.name;
    // The length in front of the name has to be that of the shortened name, or the reader would
    // run into the next field.
    EXPECT_EQ(body.substr(at + 2, 2), Le16(static_cast<int>(c.sent.size()))) << c.name;
    EXPECT_EQ(body.substr(at + 4, c.sent.size()), c.sent) << c.name;
  }
}

TEST(DatingRecordTest, TheIntroductionColumnKeepsCharactersWhole) {
  // An empty introduction is replaced by a stock sentence. The column itself is 28 bytes wide, so
  // forty letters are cut to 28.
  EXPECT_EQ(CSearchPage::IntroColumn(""), "这家伙很懒，什么都没有留下");
  EXPECT_EQ(CSearchPage::IntroColumn(std::string(40, 'a').c_str()), std::string(28, 'a'));
  // 27 single bytes then a double-byte character: the character is left out.
  const std::string split = std::string(27, 'b') + "爱" + "x";
  EXPECT_EQ(CSearchPage::IntroColumn(split.c_str()), std::string(27, 'b'));
}

TEST_F(DatingCentreTest, SearchResultsAreReadByRowOfThePage) {
  AddResults(8);
  CLoverDataMgr& lovers = m_Player.m_LoverData;
  // A page has six rows, so row 6 is refused although eight results are held. On page 1, row 1 is
  // result 1 * 6 + 1 = 7, and row 2 would be result 8, one past the end. A list number that does
  // not exist gives null as well.
  EXPECT_EQ(lovers.GetSearchResult(1, 6), nullptr);
  EXPECT_STREQ(lovers.GetSearchResult(1, 5)->GetName(), "p5");
  lovers.m_Lists[1].wPage = 1;
  EXPECT_STREQ(lovers.GetSearchResult(1, 1)->GetName(), "p7");
  EXPECT_EQ(lovers.GetSearchResult(1, 2), nullptr);
  EXPECT_EQ(lovers.GetSearchResult(9, 0), nullptr);
}

// ---- the frame ----

TEST_F(DatingCentreTest, SlotsHoldOnePageEachAndShareOneCard) {
  Send(WND_DATING_CENTRE, 0, 0);
  ASSERT_NE(dynamic_cast<CRegister1*>(PageA()), nullptr);
  // CardUsers counts the open pages that share the card. It goes to 2 with a page in the other
  // slot, and the card is gone once the last page closes.
  EXPECT_EQ(CLoverWnd::CardUsers(), 1);
  PageA()->Move(40, 50);
  // Another code in the same slot replaces the page. The new page takes over the old one's
  // position, so the window does not jump while the player steps through the registration.
  Send(WND_DATING_CENTRE, 1, 0);
  ASSERT_NE(dynamic_cast<CRegister2*>(PageA()), nullptr);
  EXPECT_EQ(PageA()->m_nX, 40);
  EXPECT_EQ(PageA()->m_nY, 50);
  Send(WND_DATING_CENTRE, 1, 2);  // mode 2 keeps it
  ASSERT_NE(PageA(), nullptr);
  Send(WND_DATING_CENTRE_PAGE2, 6, 0);
  ASSERT_NE(dynamic_cast<CSearchDefault*>(PageB()), nullptr);
  EXPECT_EQ(CLoverWnd::CardUsers(), 2);
  // Page 6 is open and page 4 is asked for: mode 1 empties the slot without opening the page that
  // was named.
  Send(WND_DATING_CENTRE_PAGE2, 4, 1);  // mode 1 closes another page
  EXPECT_EQ(PageB(), nullptr);
  Send(WND_DATING_CENTRE, 1, 0);  // same code toggles off
  EXPECT_EQ(PageA(), nullptr);
  EXPECT_EQ(CLoverWnd::Card(), nullptr);
  // 12 is not the code of a page, so the slot stays empty.
  Send(WND_DATING_CENTRE, 12, 0);
  EXPECT_EQ(PageA(), nullptr);

  // A fresh card after the last page closed.
  Send(WND_DATING_CENTRE_PAGE2, 4, 0);
  CLoverWnd::Card()->SetField(0, "Ann", -1);
  // The same code again closes the only open page, and the card holding "Ann" goes with it. The
  // page opened next therefore starts with an empty name.
  Send(WND_DATING_CENTRE_PAGE2, 4, 0);
  Send(WND_DATING_CENTRE, 7, 0);
  EXPECT_STREQ(CLoverWnd::Card()->GetName(), "");
}

TEST_F(DatingCentreTest, OnlyTheHomePageAnswersItsLinks) {
  Send(WND_DATING_CENTRE_PAGE2, 6, 0);
  CLoverWnd* home = PageB();
  // The link opens the contact page in the first slot while the home page stays in the second. The
  // profile page clicked afterwards stays as it is, since it has no such links.
  home->OnLeftButtonUp(30, 79);  // "●联系方式"
  ASSERT_NE(dynamic_cast<CRegister2*>(PageA()), nullptr);
  EXPECT_EQ(PageB(), home);
  Send(WND_DATING_CENTRE, 7, 0);
  CLoverWnd* info = PageA();
  info->OnLeftButtonUp(30, 58);
  EXPECT_EQ(PageA(), info);
}

// ---- registration ----

TEST_F(DatingCentreTest, RegistrationFillsFromTheStoredProfileAndOffersDays) {
  // The stored profile must be filled in before page 0 opens, because the page reads it into its
  // edits at that moment.
  CLoverData& own = m_Player.m_LoverData.m_Records["Me"];
  own.SetField(0, "Me", -1);
  own.SetField(203, "19880315", -1);
  own.SetField(100, "北京", -1);
  Send(WND_DATING_CENTRE, 0, 0);
  auto* step1 = dynamic_cast<CRegister1*>(PageA());
  ASSERT_NE(step1, nullptr);
  // The stored date "19880315" is split into four, two and two digits. Month and day keep their
  // leading zero, as in the choice lists.
  EXPECT_STREQ(step1->m_pYear->GetText(), "1988");
  EXPECT_STREQ(step1->m_pMonth->GetText(), "03");
  EXPECT_STREQ(step1->m_pDay->GetText(), "15");
  EXPECT_STREQ(step1->m_pRegion->GetText(), "北京");
  EXPECT_EQ(Offered(step1, step1->m_pRegion).size(), 34u);

  // The day list depends on the year and month in the edits. 2000 is a leap year because 400
  // divides it, 1900 is not, and without a month no days are offered at all.
  const struct {
    const char *year, *month;
    size_t days;
  } months[] = {{"2000", "02", 29}, {"1900", "02", 28}, {"2001", "04", 30}, {"2001", "", 0}};
  for (const auto& m : months) {
    step1->m_pYear->SetText(m.year);
    step1->m_pMonth->SetText(m.month);
    const std::vector<std::string> days = Offered(step1, step1->m_pDay);
    ASSERT_EQ(days.size(), m.days) << m.year << m.month;
    if (!days.empty()) EXPECT_EQ(days.front(), "01");
  }
}

TEST_F(DatingCentreTest, RegistrationStepsSaveAndTheLastUploads) {
  CLoverData& own = m_Player.m_LoverData.m_Records["Me"];
  own.SetField(0, "Me", -1);
  Send(WND_DATING_CENTRE, 0, 0);
  auto* step1 = dynamic_cast<CRegister1*>(PageA());
  step1->m_pYear->SetText("1990");
  step1->m_pMonth->SetText("07");
  step1->m_pDay->SetText("04");
  step1->m_pRegion->SetText("上海");
  // "Next" saves the edits into the shared card and puts the following step into the slot. The
  // page pointer is fetched again after each such click, because the slot then holds another page.
  Click(step1, step1->m_pNext);
  auto* step2 = dynamic_cast<CRegister2*>(PageA());
  ASSERT_NE(step2, nullptr);
  // The three edits are joined back into one text of eight digits, the form in which tag 203 is
  // stored.
  EXPECT_STREQ(CLoverWnd::Card()->GetText(203), "19900704");
  step2->m_pEdits[CRegister2::EDIT_FIELD1]->SetText("12345");
  Click(step2, step2->m_pNext);
  auto* step3 = dynamic_cast<CRegister3*>(PageA());
  ASSERT_NE(step3, nullptr);
  EXPECT_STREQ(CLoverWnd::Card()->GetText(202), "12345");
  // Tag 103 holds 127 bytes, so a hundred letters fit and leave 27. The draw log is emptied before
  // OnDraw so that the number found comes from this drawing.
  step3->m_pIntro->SetText(std::string(100, 'i').c_str());
  test::DrawLog().clear();
  step3->OnDraw();
  EXPECT_NE(test::JoinDrawLog().find("text(27)"), std::string::npos) << "the counter reads 127 - 100";
  Click(step3, step3->m_pNext);
  auto* step4 = dynamic_cast<CRegister4*>(PageA());
  ASSERT_NE(step4, nullptr);
  EXPECT_EQ(std::string(CLoverWnd::Card()->GetText(103)).size(), 100u);
  // The card is changed behind step 4's back. If that step wrote its own copy on the way to the
  // previous page, the word would be lost.
  CLoverWnd::Card()->SetField(103, "changed", -1);
  Click(step4, step4->m_pPrev);  // step 4 saves nothing
  ASSERT_NE(dynamic_cast<CRegister3*>(PageA()), nullptr);
  EXPECT_STREQ(CLoverWnd::Card()->GetText(103), "changed");
  // Page codes count from 0, so step 4 is opened with code 3.
  Send(WND_DATING_CENTRE, 3, 0);

  ForgetSent();
  step4 = dynamic_cast<CRegister4*>(PageA());
  Click(step4, step4->m_pSubmit);
  const std::vector<SRequest> uploads = SentOf(1095);
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].recog, 0);
  // Submitting closes step 4 and opens the home page. The upload is compared with the card if
  // there is one, otherwise with the stored record.
  EXPECT_EQ(uploads[0].body, CLoverWnd::Card() ? CLoverWnd::Card()->ProfileBody() : own.ProfileBody());
  // Submitting also copies the card into the player's stored record: the region chosen in step 1
  // has arrived there.
  EXPECT_STREQ(own.GetText(100), "上海");
  EXPECT_EQ(SentOf(1095).size(), 1u);
  EXPECT_EQ(PageA(), nullptr);
  ASSERT_NE(dynamic_cast<CSearchDefault*>(PageB()), nullptr);
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
}

// Every control of the ten pages at its place, width and byte limit (0: no
// limit given), by value; choices take text from their lists only.
TEST_F(DatingCentreTest, EveryPageHoldsItsControlsWhereItsTableSays) {
  using Get = std::function<CControl*(CLoverWnd*)>;
  // These helpers cast without a check, and the getters below dereference the result. A row's
  // getter may therefore run only when the page of its code is open.
  const auto reg1 = [](CLoverWnd* p) { return dynamic_cast<CRegister1*>(p); };
  const auto reg2 = [](CLoverWnd* p) { return dynamic_cast<CRegister2*>(p); };
  const auto reg3 = [](CLoverWnd* p) { return dynamic_cast<CRegister3*>(p); };
  const auto reg4 = [](CLoverWnd* p) { return dynamic_cast<CRegister4*>(p); };
  const auto age = [](CLoverWnd* p) { return dynamic_cast<CSearchAge*>(p); };
  const auto stars = [](CLoverWnd* p) { return dynamic_cast<CSearchConstellation*>(p); };
  const auto home = [](CLoverWnd* p) { return dynamic_cast<CSearchDefault*>(p); };
  const auto info = [](CLoverWnd* p) { return dynamic_cast<CInfoPage*>(p); };
  const auto info2 = [](CLoverWnd* p) { return dynamic_cast<CInfo2*>(p); };
  const auto info3 = [](CLoverWnd* p) { return dynamic_cast<CInfo3*>(p); };
  // A width of -1 means that the width is not compared, as for the buttons. The field choice says
  // whether the control must be a choice edit, and it is checked in both directions.
  struct SRow {
    int page;
    const char* what;
    Get get;
    int x, y, width, limit;
    bool choice;
  };
  // Rows of one page stand together, so the loop opens a page once and reuses it. A row put
  // elsewhere would still work but would open its page again.
  const SRow rows[] = {
      {0, "year", [&](CLoverWnd* p) { return reg1(p)->m_pYear; }, 230, 125, 51, 4, true},
      {0, "month", [&](CLoverWnd* p) { return reg1(p)->m_pMonth; }, 310, 125, 30, 2, true},
      {0, "day", [&](CLoverWnd* p) { return reg1(p)->m_pDay; }, 366, 125, 30, 2, true},
      {0, "region", [&](CLoverWnd* p) { return reg1(p)->m_pRegion; }, 229, 151, 96, 16, true},
      {0, "next", [&](CLoverWnd* p) { return reg1(p)->m_pNext; }, 80, 250, -1, 0, false},
      {1, "contact 1", [&](CLoverWnd* p) { return reg2(p)->m_pEdits[CRegister2::EDIT_FIELD1]; }, 193, 112, 84, 11, false},
      {1, "contact 2", [&](CLoverWnd* p) { return reg2(p)->m_pEdits[CRegister2::EDIT_FIELD2]; }, 330, 112, 84, 30, false},
      {1, "contact day", [&](CLoverWnd* p) { return reg2(p)->m_pEdits[CRegister2::EDIT_DAY]; }, 190, 158, 54, 30, true},
      {1, "contact time", [&](CLoverWnd* p) { return reg2(p)->m_pEdits[CRegister2::EDIT_TIME]; }, 270, 158, 122, 30, true},
      {1, "contact 3", [&](CLoverWnd* p) { return reg2(p)->m_pEdits[CRegister2::EDIT_FIELD3]; }, 190, 183, 204, 48, false},
      {1, "contact 4", [&](CLoverWnd* p) { return reg2(p)->m_pEdits[CRegister2::EDIT_FIELD4]; }, 218, 239, 88, 15, false},
      {1, "previous", [&](CLoverWnd* p) { return reg2(p)->m_pPrev; }, 20, 250, -1, 0, false},
      {1, "next", [&](CLoverWnd* p) { return reg2(p)->m_pNext; }, 80, 250, -1, 0, false},
      {2, "introduction", [&](CLoverWnd* p) { return reg3(p)->m_pIntro; }, 153, 110, 252, 0, false},
      {2, "ideal", [&](CLoverWnd* p) { return reg3(p)->m_pIdeal; }, 153, 219, 252, 0, false},
      {2, "next", [&](CLoverWnd* p) { return reg3(p)->m_pNext; }, 80, 250, -1, 0, false},
      {2, "previous", [&](CLoverWnd* p) { return reg3(p)->m_pPrev; }, 20, 250, -1, 0, false},
      {3, "previous", [&](CLoverWnd* p) { return reg4(p)->m_pPrev; }, 20, 250, -1, 0, false},
      {3, "submit", [&](CLoverWnd* p) { return reg4(p)->m_pSubmit; }, 190, 103, -1, 0, false},
      {3, "cancel", [&](CLoverWnd* p) { return reg4(p)->m_pCancel; }, 320, 103, -1, 0, false},
      {4, "register", [&](CLoverWnd* p) { return age(p)->m_pRegister; }, 38, 302, -1, 0, false},
      {4, "switch", [&](CLoverWnd* p) { return age(p)->m_pSwitch; }, 188, 302, -1, 0, false},
      {4, "search", [&](CLoverWnd* p) { return age(p)->m_pSearch; }, 216, 84, -1, 0, false},
      {4, "lowest age", [&](CLoverWnd* p) { return age(p)->m_pAgeLow; }, 155, 61, 41, 0, true},
      {4, "highest age", [&](CLoverWnd* p) { return age(p)->m_pAgeHigh; }, 225, 61, 41, 0, true},
      {4, "sex", [&](CLoverWnd* p) { return age(p)->m_pSex; }, 71, 61, 39, 0, true},
      {4, "online", [&](CLoverWnd* p) { return age(p)->m_pOnline; }, 71, 86, 71, 0, true},
      {4, "close", [&](CLoverWnd* p) { return p->m_pCloseButton; }, 277, 24, -1, 0, false},
      {5, "register", [&](CLoverWnd* p) { return stars(p)->m_pRegister; }, 35, 276, -1, 0, false},
      {5, "switch", [&](CLoverWnd* p) { return stars(p)->m_pSwitch; }, 190, 276, -1, 0, false},
      {5, "search", [&](CLoverWnd* p) { return stars(p)->m_pSearch; }, 184, 56, -1, 0, false},
      {5, "constellation", [&](CLoverWnd* p) { return stars(p)->m_pConstellation; }, 60, 58, 88, 0, true},
      {5, "close", [&](CLoverWnd* p) { return p->m_pCloseButton; }, 277, 20, -1, 0, false},
      {6, "name search", [&](CLoverWnd* p) { return home(p)->m_pNameSearch; }, 328, 35, -1, 0, false},
      {6, "detailed search", [&](CLoverWnd* p) { return home(p)->m_pDetailSearch; }, 185, 206, -1, 0, false},
      {6, "close 426", [&](CLoverWnd* p) { return home(p)->m_pClose; }, 325, 206, -1, 0, false},
      {6, "name", [&](CLoverWnd* p) { return home(p)->m_pName; }, 220, 36, 84, 32, false},
      {6, "sex", [&](CLoverWnd* p) { return home(p)->m_pChoices[CSearchDefault::CHOICE_SEX]; }, 192, 80, 32, 0, true},
      {6, "constellation", [&](CLoverWnd* p) { return home(p)->m_pChoices[CSearchDefault::CHOICE_CONSTELLATION]; }, 280, 80, 132, 32, true},
      {6, "lowest age", [&](CLoverWnd* p) { return home(p)->m_pChoices[CSearchDefault::CHOICE_AGE_LOW]; }, 193, 105, 92, 0, true},
      {6, "highest age", [&](CLoverWnd* p) { return home(p)->m_pChoices[CSearchDefault::CHOICE_AGE_HIGH]; }, 322, 105, 92, 0, true},
      {6, "region", [&](CLoverWnd* p) { return home(p)->m_pChoices[CSearchDefault::CHOICE_REGION]; }, 193, 130, 92, 16, true},
      {6, "range B from", [&](CLoverWnd* p) { return home(p)->m_pChoices[CSearchDefault::CHOICE_B_FROM]; }, 205, 155, 53, 0, true},
      {6, "range B to", [&](CLoverWnd* p) { return home(p)->m_pChoices[CSearchDefault::CHOICE_B_TO]; }, 295, 155, 53, 0, true},
      {6, "range A from", [&](CLoverWnd* p) { return home(p)->m_pChoices[CSearchDefault::CHOICE_A_FROM]; }, 205, 180, 53, 0, true},
      {6, "range A to", [&](CLoverWnd* p) { return home(p)->m_pChoices[CSearchDefault::CHOICE_A_TO]; }, 295, 180, 53, 0, true},
      {6, "close", [&](CLoverWnd* p) { return p->m_pCloseButton; }, 418, 7, -1, 0, false},
      {7, "next", [&](CLoverWnd* p) { return info(p)->m_pNext; }, 80, 250, -1, 0, false},
      {7, "ask", [&](CLoverWnd* p) { return info(p)->m_pAsk; }, 172, 243, -1, 0, false},
      {7, "friend", [&](CLoverWnd* p) { return info(p)->m_pFriend; }, 322, 243, -1, 0, false},
      {8, "previous", [&](CLoverWnd* p) { return info(p)->m_pPrev; }, 20, 250, -1, 0, false},
      {8, "next", [&](CLoverWnd* p) { return info(p)->m_pNext; }, 80, 250, -1, 0, false},
      {8, "contact 1", [&](CLoverWnd* p) { return info2(p)->m_pEdits[0]; }, 191, 65, 88, 0, false},
      {8, "contact 2", [&](CLoverWnd* p) { return info2(p)->m_pEdits[1]; }, 328, 65, 88, 0, false},
      {8, "contact day", [&](CLoverWnd* p) { return info2(p)->m_pEdits[2]; }, 191, 131, 52, 0, false},
      {8, "contact time", [&](CLoverWnd* p) { return info2(p)->m_pEdits[3]; }, 271, 131, 121, 0, false},
      {8, "contact 3", [&](CLoverWnd* p) { return info2(p)->m_pEdits[4]; }, 191, 177, 201, 0, false},
      {8, "contact 4", [&](CLoverWnd* p) { return info2(p)->m_pEdits[5]; }, 219, 223, 87, 0, false},
      {9, "previous", [&](CLoverWnd* p) { return info(p)->m_pPrev; }, 20, 250, -1, 0, false},
      {9, "introduction", [&](CLoverWnd* p) { return info3(p)->m_pIntro; }, 153, 70, 252, 0, false},
      {9, "ideal", [&](CLoverWnd* p) { return info3(p)->m_pIdeal; }, 153, 181, 252, 0, false},
      {9, "ask", [&](CLoverWnd* p) { return info(p)->m_pAsk; }, 172, 243, -1, 0, false},
  };
  for (const SRow& row : rows) {
    const UINT slot = row.page >= 4 && row.page <= 6 ? WND_DATING_CENTRE_PAGE2 : WND_DATING_CENTRE;
    CLoverWnd* page = slot == WND_DATING_CENTRE ? PageA() : PageB();
    // The message is sent only when the wanted page is not already open, because the same code a
    // second time would close it.
    if (!page || page->m_nPageCode != row.page) {
      Send(slot, row.page, 0);
      page = slot == WND_DATING_CENTRE ? PageA() : PageB();
    }
    ASSERT_NE(page, nullptr) << row.page;
    const CControl* control = row.get(page);
    ASSERT_NE(control, nullptr) << row.page << " " << row.what;
    EXPECT_EQ(control->m_nX, row.x) << row.page << " " << row.what;
    EXPECT_EQ(control->m_nY, row.y) << row.page << " " << row.what;
    if (row.width >= 0) EXPECT_EQ(control->m_nWidth, row.width) << row.page << " " << row.what;
    if (const auto* edit = dynamic_cast<const CCtrlEdit*>(control)) {
      EXPECT_EQ(edit->m_nHeight, 14) << row.page << " " << row.what;
      if (row.limit > 0) EXPECT_EQ(edit->m_nMaxLength, row.limit) << row.page << " " << row.what;
    }
    const auto* choice = dynamic_cast<const CChoiceEdit*>(control);
    EXPECT_EQ(choice != nullptr, row.choice) << row.page << " " << row.what;
    if (choice) EXPECT_EQ(choice->m_bTyping, 0) << row.page << " " << row.what;
  }
  // Profile views: no previous on the first, no next on the last; the two
  // register buttons always glow.
  Send(WND_DATING_CENTRE, 7, 0);
  EXPECT_EQ(info(PageA())->m_pPrev, nullptr);
  Send(WND_DATING_CENTRE, 9, 0);
  EXPECT_EQ(info(PageA())->m_pNext, nullptr);
  for (int code : {4, 5}) {
    Send(WND_DATING_CENTRE_PAGE2, code, 0);
    ASSERT_NE(PageB(), nullptr);
    EXPECT_EQ(dynamic_cast<CSearchPage*>(PageB())->m_pRegister->m_bBlink, 1) << code;
  }
}

// Months outside 1 to 12 have no days. The February cases cover a century that 400 divides, one
// that it does not, an ordinary leap year and an ordinary year.
TEST(DatingRecordTest, DaysByMonthAndLeapYear) {
  const struct {
    int year, month, days;
  } cases[] = {{2000, 2, 29}, {1900, 2, 28}, {2004, 2, 29}, {2001, 2, 28}, {2001, 12, 31}, {2001, 11, 30}, {2001, 0, 0}, {2001, 13, 0}};
  for (const auto& c : cases) EXPECT_EQ(CRegister1::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

// ---- searches ----

TEST_F(DatingCentreTest, SearchesSendTheirConditionsAndRowsOpenProfiles) {
  Send(WND_DATING_CENTRE_PAGE2, 4, 0);
  auto* age = dynamic_cast<CSearchAge*>(PageB());
  ASSERT_NE(age, nullptr);
  EXPECT_EQ(Offered(age, age->m_pAgeLow).size(), 100u);
  EXPECT_EQ(Offered(age, age->m_pOnline), (std::vector<std::string>{"不限", "在线", "离线"}));
  ForgetSent();
  Click(age, age->m_pSearch);
  std::vector<SRequest> sent = SentOf(1095);
  ASSERT_EQ(sent.size(), 1u);
  // Request 1095 serves several purposes, told apart by recog: 0 uploads the profile, 1 searches
  // and 2 asks a player.
  EXPECT_EQ(sent[0].recog, 1);
  SearchCondition expected;
  expected.m_wAgeRange = 0x6300;
  // The page chooses the start itself, so the test reads it from byte 4, the lowest byte of tag
  // 0's value, and puts it into the expected condition. A body that is too short gives 999 and
  // fails the range check below.
  expected.m_dwStart = sent[0].body.size() >= 8 ? static_cast<uint8_t>(sent[0].body[4]) : 999;
  EXPECT_LT(expected.m_dwStart, 200u);
  EXPECT_EQ(sent[0].body, expected.SearchBody());

  AddResults(3);
  age->OnLeftButtonUp(100, 100);  // above the first row
  EXPECT_EQ(age->m_nSelected, -1);
  // The rows begin at y 114 and are 18 high. This is y 189 in row 4, while just three records are
  // held, so nothing is selected and no profile opens.
  age->OnLeftButtonUp(100, 114 + 18 * 4 + 3);  // a row without a record
  EXPECT_EQ(age->m_nSelected, -1);
  EXPECT_EQ(PageA(), nullptr);
  // y 135 lies in row 1. The click selects it, copies the record into the card and opens the first
  // profile page in the other slot.
  age->OnLeftButtonUp(100, 114 + 18 + 3);
  EXPECT_EQ(age->m_nSelected, 1);
  ASSERT_NE(dynamic_cast<CInfo1*>(PageA()), nullptr);
  EXPECT_STREQ(CLoverWnd::Card()->GetName(), "p1");

  // Switching to the constellation page keeps its place and empties list 1.
  age->Move(30, 60);
  Click(age, age->m_pSwitch);
  auto* stars = dynamic_cast<CSearchConstellation*>(PageB());
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->m_nX, 30);
  EXPECT_TRUE(m_Player.m_LoverData.m_Lists[1].results.empty());
  stars->m_pConstellation->SetText("12.魔羯座");
  ForgetSent();
  Click(stars, stars->m_pSearch);
  sent = SentOf(1095);
  ASSERT_EQ(sent.size(), 1u);
  // Sign 12 is bit 11, the mask 0x0800, so the low byte is 0 and the high byte 8.
  EXPECT_EQ(sent[0].body.substr(29, 6), std::string("\5\0\2\0\0\x08", 6));
}

// The player clicks result rows (through the input queue) at the edges of
// each page's row table: {first row top, row height, clickable x from, to}.
TEST_F(DatingCentreTest, AClickedResultRowOpensItsProfileOnEachSearchPage) {
  const struct {
    int page, top, height, left, right;
  } pages[] = {{4, 114, 18, 31, 289}, {5, 85, 18, 31, 289}, {6, 258, 20, 31, 399}};
  for (const auto& p : pages) {
    Send(WND_DATING_CENTRE_PAGE2, p.page, 0);
    auto* search = dynamic_cast<CSearchPage*>(PageB());
    ASSERT_NE(search, nullptr) << p.page;
    AddResults(6, "r");
    // The bounds are inclusive: the columns left and right and the first and last line of a row
    // still hit, one pixel further misses. On page 4 row 5 ends at 114 + 6 * 18 - 1 = 221.
    const struct {
      int x, y, row;  // row −1: nothing is chosen
    } clicks[] = {{p.left - 1, p.top + 1, -1},
                  {p.right + 1, p.top + 1, -1},
                  {p.left, p.top - 1, -1},
                  {p.left, p.top, 0},
                  {p.right, p.top + p.height - 1, 0},
                  {p.left + 5, p.top + p.height, 1},
                  {p.left + 5, p.top + 6 * p.height - 1, 5}};
    for (const auto& c : clicks) {
      // The profile opened by the previous click is closed and the selection reset, so that the
      // checks below show the effect of this click alone.
      m_pRoot->CloseMember(m_pRoot->m_pDatingPage);
      search->m_nSelected = -1;
      test::GuiTest::Click(search->m_nScreenX + c.x, search->m_nScreenY + c.y);
      EXPECT_EQ(search->m_nSelected, c.row) << p.page << " at " << c.x << "," << c.y;
      if (c.row < 0) {
        EXPECT_EQ(PageA(), nullptr) << p.page << " at " << c.x << "," << c.y;
        continue;
      }
      ASSERT_NE(dynamic_cast<CInfo1*>(PageA()), nullptr) << p.page << " at " << c.x << "," << c.y;
      EXPECT_EQ(CLoverWnd::Card()->GetName(), "r" + std::to_string(c.row)) << p.page;
    }
    m_pRoot->CloseMember(m_pRoot->m_pDatingPage);
    m_pRoot->CloseMember(m_pRoot->m_pDatingPage2);
  }
}

TEST_F(DatingCentreTest, TheHomePageRepeatsAShortOnlineSearchOnceForOfflinePlayers) {
  Send(WND_DATING_CENTRE_PAGE2, 6, 0);
  auto* home = dynamic_cast<CSearchDefault*>(PageB());
  ASSERT_NE(home, nullptr);
  // Only some choices are filled in. Range A lacks its lower bound and is sent as 0x6464, while
  // range B, 20 to 40, becomes 0x2814. The age is left alone and goes out as 0 to 99.
  home->m_pChoices[CSearchDefault::CHOICE_SEX]->SetText("女");
  home->m_pChoices[CSearchDefault::CHOICE_A_FROM]->SetText("请选择");
  home->m_pChoices[CSearchDefault::CHOICE_A_TO]->SetText("50");
  home->m_pChoices[CSearchDefault::CHOICE_B_FROM]->SetText("20");
  home->m_pChoices[CSearchDefault::CHOICE_B_TO]->SetText("40");
  home->m_pChoices[CSearchDefault::CHOICE_REGION]->SetText("北京");
  ForgetSent();
  Click(home, home->m_pDetailSearch);
  // Four results are too few for the page, so it sends the same condition again with the online
  // state changed from 1 to 2. The empty answer to that repeat must not start a third search, or
  // it would go on without end.
  AddResults(4);  // four players: 3084 offers the repeat
  AddResults(0);  // the offline answer holds none: no further repeat
  const std::vector<SRequest> sent = SentOf(1095);
  ASSERT_EQ(sent.size(), 2u);
  SearchCondition first;
  first.m_byGender = 2;
  first.m_byOnline = 1;
  first.m_wAgeRange = 0x6300;
  first.m_wRange7 = 0x6464;
  first.m_wRange8 = 0x2814;
  first.m_strProvince = "北京";
  EXPECT_EQ(sent[0].body, first.SearchBody());
  first.m_byOnline = 2;
  EXPECT_EQ(sent[1].body, first.SearchBody());
  // The empty offline answer adds nothing and does not remove the four players already found.
  EXPECT_EQ(m_Player.m_LoverData.m_Lists[1].results.size(), 4u);

  // A name search that finds no one repeats too; an offline condition does not.
  home->m_pName->SetText("Zed");
  ForgetSent();
  Click(home, home->m_pNameSearch);
  AddResults(0);
  EXPECT_EQ(SentOf(1095).size(), 2u);
  ForgetSent();
  // After the repeat the condition asks for offline players, so another short-search message finds
  // nothing left to widen.
  home->Msg(BC_SHORT_SEARCH, 0, 0);
  EXPECT_TRUE(SentOf(1095).empty());

  // The register button clears the card, opens step 1 and closes the page.
  CLoverWnd::Card()->SetField(0, "Ann", -1);
  Send(WND_DATING_CENTRE_PAGE2, 4, 0);
  auto* age = dynamic_cast<CSearchAge*>(PageB());
  Click(age, age->m_pRegister);
  EXPECT_EQ(PageB(), nullptr);
  ASSERT_NE(dynamic_cast<CRegister1*>(PageA()), nullptr);
  EXPECT_STREQ(CLoverWnd::Card()->GetName(), "");
}

// ---- profile views ----

TEST_F(DatingCentreTest, ProfileActionsAreRefusedForNoOneAndForThePlayer) {
  const struct {
    const char* name;
    bool refused;
  } cases[] = {{"", true}, {"Me", true}, {"Ann", false}};
  // The name is written into the card after the page has opened, since both actions read the card
  // when they are clicked. An empty name and the player's own raise a box and send nothing.
  for (const auto& c : cases) {
    Send(WND_DATING_CENTRE, 8, 0);
    auto* info = dynamic_cast<CInfo2*>(PageA());
    ASSERT_NE(info, nullptr);
    CLoverWnd::Card()->SetField(0, c.name, -1);
    ForgetSent();
    Click(info, info->m_pAsk);
    Click(info, info->m_pFriend);
    const std::vector<std::string> alerts = test::TakeMsgBoxTexts();
    EXPECT_EQ(alerts.empty(), !c.refused) << c.name;
    const std::vector<SRequest> asks = SentOf(1095);
    EXPECT_EQ(asks.size(), c.refused ? 0u : 1u) << c.name;
    // The friend request travels as type 66, apart from the question to the player, which uses
    // 1095 with recog 2 and the bare name as its body.
    EXPECT_EQ(SentOf(66).size(), c.refused ? 0u : 1u) << c.name;
    if (!asks.empty()) {
      EXPECT_EQ(asks[0].recog, 2);
      EXPECT_EQ(asks[0].body, "Ann");
    }
    // The page is still open, so the same code closes it, and the next round begins with a new
    // page.
    Send(WND_DATING_CENTRE, 8, 0);
  }
  Send(WND_DATING_CENTRE, 7, 0);
  auto* first = dynamic_cast<CInfoPage*>(PageA());
  // The first profile page has no previous button and the last has no next button; code that uses
  // either pointer must expect null.
  EXPECT_EQ(first->m_pPrev, nullptr);
  Click(first, first->m_pNext);
  ASSERT_NE(dynamic_cast<CInfo2*>(PageA()), nullptr);
  Send(WND_DATING_CENTRE, 9, 0);
  EXPECT_EQ(dynamic_cast<CInfoPage*>(PageA())->m_pNext, nullptr);
}

// ---- the recruit list ----

std::string RecordMsg(int32_t list, WORD param, WORD complete, int first, int rows, const char* classCell = "0") {
  std::string body;
  for (int i = first; i < first + rows; i++) body += "R" + std::to_string(i) + "\x0c" + "t\x0c" + classCell + "\x0d";
  std::string msg;
  msg += std::string{static_cast<char>(list & 0xFF), static_cast<char>((list >> 8) & 0xFF), 0, 0};
  msg += Le16(1094) + Le16(0) + Le16(param) + Le16(complete);
  return msg + body;
}

TEST_F(DatingCentreTest, TheRecruitListPagesAndAsksForFurtherBatches) {
  std::string batch = RecordMsg(5, 9, 0, 0, 5);
  Send(WND_RECRUIT_LOVER, 1, 0);
  auto* list = dynamic_cast<CRecruitLoverWndQ*>(m_pRoot->m_pRecruitLover);
  ASSERT_NE(list, nullptr);
  list->Msg(BC_RECORD_DATA, static_cast<intptr_t>(batch.size()), reinterpret_cast<intptr_t>(batch.data()));
  EXPECT_EQ(list->m_List.GetCount(), 5);
  ForgetSent();
  Click(list, list->m_pAsk);
  EXPECT_EQ(test::TakeMsgBoxTexts(), std::vector<std::string>{"请先选中其中的一位玩家"});
  // The rows start at y 80 and are 39 high, so y 121 falls into row 1, and the question then goes
  // to "R1".
  list->OnLeftButtonUp(100, 80 + 39 + 2);
  EXPECT_EQ(list->m_nSelected, 1);
  Click(list, list->m_pAsk);
  ASSERT_EQ(SentOf(1095).size(), 1u);
  EXPECT_EQ(SentOf(1095)[0].body, "R1");
  // The list is not complete yet, so "next" asks the server for more. The request repeats the list
  // id 5 and the parameter 9 from the batch header.
  Click(list, list->m_pNext);
  const std::vector<SRequest> asked = SentOf(1093);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].recog, 5);
  EXPECT_EQ(asked[0].p1, 5);
  EXPECT_EQ(asked[0].p2, 9);
  EXPECT_EQ(asked[0].p3, 1);
  // The last batch completes the list: no rows after it, no further request.
  batch = RecordMsg(5, 9, 1, 5, 5);
  list->Msg(BC_RECORD_DATA, static_cast<intptr_t>(batch.size()), reinterpret_cast<intptr_t>(batch.data()));
  EXPECT_EQ(list->m_List.GetCount(), 10);
  // The batch before this one carried the complete flag. Rows that arrive afterwards are ignored,
  // and the count stays at ten.
  batch = RecordMsg(5, 9, 1, 10, 3);
  list->Msg(BC_RECORD_DATA, static_cast<intptr_t>(batch.size()), reinterpret_cast<intptr_t>(batch.data()));
  EXPECT_EQ(list->m_List.GetCount(), 10);
  ForgetSent();
  Click(list, list->m_pNext);
  EXPECT_EQ(list->m_List.m_nPage, 1);
  EXPECT_TRUE(SentOf(1093).empty());
  // A page number beyond the rows held: "next" leaves it as it is.
  list->m_List.m_nPage = 20;
  Click(list, list->m_pNext);
  EXPECT_EQ(list->m_List.m_nPage, 20);
  EXPECT_STREQ(CRecruitLoverWndQ::ClassText("9"), "初心者");
  EXPECT_STREQ(CRecruitLoverWndQ::ClassText("1"), "幻灵师");
  // A short header is dropped.
  list->Msg(BC_RECORD_DATA, 4, reinterpret_cast<intptr_t>(batch.data()));
  EXPECT_EQ(list->m_List.GetCount(), 10);
}

// A row of two cells draws its name and its second text, and no class.
TEST_F(DatingCentreTest, ARecruitRowOfTwoCellsDrawsNoClass) {
  Send(WND_RECRUIT_LOVER, 1, 0);
  auto* list = dynamic_cast<CRecruitLoverWndQ*>(m_pRoot->m_pRecruitLover);
  ASSERT_NE(list, nullptr);
  // With no rows the helper returns the bare header, to which a row without a class cell is added
  // by hand.
  std::string header = RecordMsg(6, 9, 0, 0, 0);
  const std::string twoCells = header + "Solo\x0c" "note\x0d";
  list->Msg(BC_RECORD_DATA, static_cast<intptr_t>(twoCells.size()), reinterpret_cast<intptr_t>(twoCells.data()));
  ASSERT_EQ(list->m_List.GetCount(), 1);
  test::DrawLog().clear();
  list->OnDraw();
  const std::string drawn = test::JoinDrawLog();
  EXPECT_NE(drawn.find("text(Solo)"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("text(note)"), std::string::npos) << drawn;
  // The missing cell must not be drawn as a fallback class. The log is therefore searched for the
  // text of an unlisted code, "9", and for that of "0".
  EXPECT_EQ(drawn.find(std::string("text(") + CRecruitLoverWndQ::ClassText("9")), std::string::npos) << drawn;
  EXPECT_EQ(drawn.find(std::string("text(") + CRecruitLoverWndQ::ClassText("0")), std::string::npos) << drawn;
}

// ---- the pop-up edit and the black list ----

TEST_F(DatingCentreTest, ThePopUpEditOffersStoredPartnersAndAnswersTheNpc) {
  CLoverDataMgr& lovers = m_Player.m_LoverData;
  // The answer's list is made of stored names that also have a profile. "Ann" has both; "Bob" is a
  // name alone.
  lovers.m_Names[1] = "Ann";
  lovers.m_Names[2] = "Bob";  // no profile held: not offered
  lovers.m_Records["Ann"].SetField(0, "Ann", -1);
  const std::string prompt = "你的心上人是谁？tail";
  // The length 16 covers the eight two-byte characters of the question. "tail" lies right behind
  // them, so a window that read up to the NUL would show it too.
  Send(WND_EDIT_POP, 16, reinterpret_cast<intptr_t>(prompt.data()));
  auto* pop = dynamic_cast<CEditPopWnd*>(m_pRoot->m_pEditPop);
  ASSERT_NE(pop, nullptr);
  EXPECT_STREQ(pop->m_pPrompt->GetText(), "你的心上人是谁？");
  EXPECT_EQ(Offered(pop, pop->m_pAnswer), std::vector<std::string>{"Ann"});
  ForgetSent();
  Click(pop, pop->m_pOk);  // empty: nothing
  EXPECT_NE(m_pRoot->m_pEditPop, nullptr);
  EXPECT_TRUE(SentOf(26769).empty());
  pop->m_pAnswer->SetText("Ann");
  Click(pop, pop->m_pOk);
  ASSERT_EQ(SentOf(26769).size(), 1u);
  // Only the first three bytes of the answer are compared; the test leaves open what follows the
  // name.
  EXPECT_EQ(SentOf(26769)[0].body.substr(0, 3), "Ann");
  EXPECT_EQ(m_pRoot->m_pEditPop, nullptr);
}

TEST_F(DatingCentreTest, TheBlackListTakesANameOnceAndSendsTheList) {
  m_Player.m_BlackList.Clear();
  m_Player.m_NameHistory.Clear();
  m_Player.m_NameHistory.PushName("Ann");
  // Blank and empty names send nothing, yet the window closes for them as well. Blocking "Ann" a
  // second time sends the list again but moves her behind "Bob" instead of adding a second entry.
  const struct {
    const char* name;
    bool sent;
  } cases[] = {{"   ", false}, {"", false}, {"Ann", true}, {"Bob", true}, {"Ann", true}};
  for (const auto& c : cases) {
    Send(WND_BLACK_NAME, 1, 0);
    auto* black = dynamic_cast<CBlackNameWnd*>(m_pRoot->m_pBlackName);
    ASSERT_NE(black, nullptr);
    black->m_pName->GetEdit()->SetText(c.name);
    ForgetSent();
    Click(black, black->m_pOk);
    EXPECT_EQ(SentOf(76).size(), c.sent ? 1u : 0u) << c.name;
    EXPECT_EQ(m_pRoot->m_pBlackName, nullptr);
  }
  // Blocking a name also takes it out of the name history, where it was put before the loop.
  EXPECT_EQ(m_Player.m_NameHistory.FindName("Ann"), -1);
  // Ann blocked again is the newest entry, once.
  EXPECT_EQ(m_Player.m_BlackList.FindName("Bob"), 0);
  EXPECT_EQ(m_Player.m_BlackList.FindName("Ann"), 1);
  EXPECT_EQ(m_Player.m_BlackList.Count(), 2);
  m_Player.m_BlackList.Clear();
}

// ---- the mark window ----

TEST_F(DatingCentreTest, TheMarkWindowKeepsItsQuotaAndAnswersWithTheMarkedChoices) {
  // A header of twelve bytes, with the id in its first byte, followed by the texts. Ids up to 127
  // fit without a change of sign.
  const auto request = [](int32_t id, const std::string& texts) {
    std::string msg{static_cast<char>(id), 0, 0, 0};
    msg += Le16(1099) + Le16(0) + Le16(0) + Le16(0) + texts;
    return msg;
  };
  // Sixteen characters are spelled out, and the seventeenth is the literal's own closing NUL, so
  // the last choice ends like the others.
  std::string msg = request(77, std::string("head\0ask\0A\0B\0C\0D", 17));
  // The parameter carries two numbers: the limit of choices in the upper sixteen bits, here 2, and
  // the length of the texts in the lower ones. The header's twelve bytes are not counted.
  Send(WND_MARK, (2 << 16) | 17, reinterpret_cast<intptr_t>(msg.data()));
  auto* mark = dynamic_cast<CMarkWnd*>(m_pRoot->m_pMarkWnd);
  ASSERT_NE(mark, nullptr);
  ASSERT_EQ(mark->m_Choices.size(), 4u);
  EXPECT_EQ(mark->m_Choices[3].text, "D");  // without its NUL
  EXPECT_EQ(mark->m_strQuestion, "ask");
  // Switches the button before it sends the click, so the window sees the new state and can take
  // it back. The window pointer is captured by reference, so the helper works on whichever window
  // it was last set to.
  const auto toggle = [&](int i) {
    CCtrlButtonS* b = mark->m_Choices[static_cast<size_t>(i)].button;
    b->SetState(b->IsOn() ? 0 : 1);
    Click(mark, b);
  };
  toggle(0);
  toggle(2);
  toggle(3);  // a third: switched off again
  EXPECT_FALSE(mark->m_Choices[3].button->IsOn());
  // Giving up the first choice frees a place, and the fourth, refused a moment ago, is now
  // accepted. C and D remain marked.
  toggle(0);
  toggle(3);
  EXPECT_TRUE(mark->m_Choices[3].button->IsOn());
  ForgetSent();
  Click(mark, mark->m_pOk);
  ASSERT_EQ(SentOf(1100).size(), 1u);
  EXPECT_EQ(SentOf(1100)[0].recog, 77);
  // The answer returns the first text and the marked choices in their own order, with a NUL
  // between them and none at the end. The question is not sent back.
  EXPECT_EQ(SentOf(1100)[0].body, std::string("head\0C\0D", 8));
  EXPECT_EQ(m_pRoot->m_pMarkWnd, nullptr);

  // Limit 0: nothing can be marked and OK sends nothing.
  msg = request(78, std::string("h\0q\0A\0", 6));
  // The upper half of the parameter is 0 here, so the limit is 0 and the lower half gives six
  // bytes of text.
  Send(WND_MARK, 6, reinterpret_cast<intptr_t>(msg.data()));
  mark = dynamic_cast<CMarkWnd*>(m_pRoot->m_pMarkWnd);
  ASSERT_NE(mark, nullptr);
  toggle(0);
  EXPECT_FALSE(mark->m_Choices[0].button->IsOn());
  // A second request replaces the window.
  msg = request(79, std::string("h\0q\0X\0Y\0", 8));
  Send(WND_MARK, (1 << 16) | 8, reinterpret_cast<intptr_t>(msg.data()));
  mark = dynamic_cast<CMarkWnd*>(m_pRoot->m_pMarkWnd);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->m_Choices.size(), 2u);
  EXPECT_EQ(mark->m_nRequestId, 79);
  ForgetSent();
  // The limit would allow one choice, but none is marked, and so OK sends no answer.
  Click(mark, mark->m_pOk);
  EXPECT_TRUE(SentOf(1100).empty());
}

// ---- blessings, pet race, bottle ----

std::string BlessEntry(uint32_t id, const std::string& sender, const std::string& receiver, const std::string& text) {
  std::string e{static_cast<char>(id), 0, 0, 0};
  e += sender + std::string(16 - sender.size(), '\0');
  e += receiver + std::string(16 - receiver.size(), '\0');
  e += static_cast<char>(text.size());
  return e + text;
}

TEST_F(DatingCentreTest, BlessingsPetRaceRecordsAndTheBottle) {
  std::string body;
  for (int i = 0; i < 12; i++) body += BlessEntry(static_cast<uint32_t>(i), "A", i == 0 ? "" : "Me", "hi");
  body += BlessEntry(99, "B", "C", "");
  // Thirteen entries are offered and ten are held. The empty receiver of the first is shown as
  // everyone, and the entries for "Me" have 2 added in their flags, giving 3 instead of 1.
  CXmasBlessMgr::AssignData(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()), 2, 1);
  ASSERT_EQ(CXmasBlessMgr::GetCount(), 10);
  EXPECT_EQ(CXmasBlessMgr::GetRecord(0)->strReceiver, "[所有人]");
  EXPECT_EQ(CXmasBlessMgr::GetRecord(0)->dwFlags, 1u);
  EXPECT_EQ(CXmasBlessMgr::GetRecord(1)->dwFlags, 3u);
  CXmasBlessMgr::Clear();
  // An entry without text is exactly 37 bytes long and ends the data. It has to be accepted, not
  // taken for a record that was cut off.
  const std::string last = BlessEntry(5, "A", "B", "");
  CXmasBlessMgr::AssignData(reinterpret_cast<const BYTE*>(last.data()), static_cast<int>(last.size()), 1, 1);
  EXPECT_EQ(CXmasBlessMgr::GetCount(), 1);
  CXmasBlessMgr::Clear();

  std::string pets;
  for (int i = 0; i < 3; i++) {
    // The known part of a record is 4 + 16 + 16 + 8 = 44 bytes, and "skip" fills it up to 48. The
    // reader must advance by the record size it is given, or the second record would begin inside
    // the filler.
    std::string r{static_cast<char>(i + 1), 0, 0, 0};
    r += std::string(i == 1 ? "Me" : "X") + std::string(i == 1 ? 14 : 15, '\0');
    r += "Pet" + std::string(13, '\0');
    r += std::string{5, 0, 2, 0, static_cast<char>(i == 2 ? 6 : 1), 0, 0, 0};
    r += "skip";
    pets += r;
  }
  CPetRunMgr::AssignRecords(reinterpret_cast<const BYTE*>(pets.data()), 48, static_cast<int>(pets.size()));
  ASSERT_EQ(CPetRunMgr::GetCount(CPetRunMgr::kAll), 3);
  EXPECT_TRUE(CPetRunMgr::GetRecord(CPetRunMgr::kAll, 1)->IsOwn());
  // Of the three records only the third carries a 6 where the others have a 1, and it is the
  // single one found under group 2.
  EXPECT_EQ(CPetRunMgr::GetCount(2), 1);
  EXPECT_EQ(CPetRunMgr::GetRecord(2, 0)->GetId(), 3u);
  EXPECT_EQ(CPetRunMgr::GetRecord(CPetRunMgr::kAll, 2)->GetVotes(), 5);
  // A record size of 0 cannot advance through the data. The call ends with no records, and the
  // three held before are gone as well.
  CPetRunMgr::AssignRecords(reinterpret_cast<const BYTE*>(pets.data()), 0, static_cast<int>(pets.size()));
  EXPECT_EQ(CPetRunMgr::GetCount(CPetRunMgr::kAll), 0);

  // Built directly instead of through the root, this window has no text box. The message must
  // leave the default sender in place.
  CDrifterRecvWnd bottle;
  const std::string nameOnly("Ann\0", 4);
  bottle.Msg(BC_BOTTLE_TEXT, 4, reinterpret_cast<intptr_t>(nameOnly.data()));
  EXPECT_EQ(bottle.m_strSender, "无名氏");  // no text box: nothing changes
  Send(WND_DRIFTER_RECV, 1, 0);
  auto* open = dynamic_cast<CDrifterRecvWnd*>(m_pRoot->m_pDrifterRecv);
  if (open) {
    open->Msg(BC_BOTTLE_TEXT, 4, reinterpret_cast<intptr_t>(nameOnly.data()));
    EXPECT_EQ(open->m_strSender, "Ann");
    EXPECT_STREQ(open->m_pEdit->GetText(), "");
    const std::string noNul = "Bobby";
    // The length 3 ends inside "Bobby", and no NUL comes before it. All three bytes become the
    // sender and the text stays empty.
    open->Msg(BC_BOTTLE_TEXT, 3, reinterpret_cast<intptr_t>(noNul.data()));
    EXPECT_EQ(open->m_strSender, "Bob");
    EXPECT_STREQ(open->m_pEdit->GetText(), "");
    Send(WND_DRIFTER_RECV, 2, 0);
  }
}

}  // namespace dating_centre_test

namespace dating_centre_test {

TEST_F(DatingCentreTest, ClicksOnThePagesReachTheirButtons) {
  Send(WND_DATING_CENTRE, 3, 0);
  auto* step4 = dynamic_cast<CRegister4*>(PageA());
  ASSERT_NE(step4, nullptr);
  ForgetSent();
  const CControl* submit = step4->m_pSubmit;
  // This click goes through the input queue and the hit test, so it fails if the page's frame or
  // the button is out of place; the failure text prints both rectangles.
  test::GuiTest::Click(submit->m_nScreenX + submit->m_nWidth / 2, submit->m_nScreenY + submit->m_nHeight / 2);
  EXPECT_EQ(SentOf(1095).size(), 1u) << submit->m_nScreenX << "," << submit->m_nScreenY << " " << submit->m_nWidth << "x"
                                     << submit->m_nHeight << " page " << step4->m_nScreenX << "," << step4->m_nScreenY << " "
                                     << step4->m_nWidth << "x" << step4->m_nHeight;
}


// The received bottle opens in its own frame at the screen's right edge,
// halfway down, each time it opens.
TEST_F(DatingCentreTest, TheReceivedBottleOpensInItsFrameAtTheRightEdge) {
  // The bottle is moved away and closed at the end of the first round. The second round shows that
  // the old position is not remembered.
  for (int round = 0; round < 2; round++) {
    Send(WND_DRIFTER_RECV, 1, 0);
    auto* bottle = dynamic_cast<CDrifterRecvWnd*>(m_pRoot->m_pDrifterRecv);
    ASSERT_NE(bottle, nullptr);
    EXPECT_EQ(bottle->m_nWidth, 320);
    EXPECT_EQ(bottle->m_nHeight, 150);
    // On a screen of 800 by 600, for example, the window would stand at x 480 and y 225.
    EXPECT_EQ(bottle->m_nScreenX, g_pGraphic->GetWidth() - 320) << round;
    EXPECT_EQ(bottle->m_nScreenY, (g_pGraphic->GetHeight() - 150) / 2) << round;
    bottle->Move(10, 10);
    Send(WND_DRIFTER_RECV, 2, 0);
    ASSERT_EQ(m_pRoot->m_pDrifterRecv, nullptr);
  }
}

// ---- the small windows, as the player works them ----

// Registration as the player does it: the region choice opens its list under
// it, a row click fills it, and "next" saves it into the card.
TEST_F(DatingCentreTest, ThePlayerPicksARegionFromItsListAndMovesOn) {
  Send(WND_DATING_CENTRE, 0, 0);
  auto* step1 = dynamic_cast<CRegister1*>(PageA());
  ASSERT_NE(step1, nullptr);
  ClickMiddle(step1->m_pRegion);
  CControl* list = m_pRoot->m_pEditPoper;
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->IsShow());
  EXPECT_EQ(CEditPoper::Choices().size(), 34u);
  // List rows are 14 high, so 14 * 2 + 7 is the middle of the third row.
  test::GuiTest::Click(list->m_nScreenX + 5, list->m_nScreenY + 14 * 2 + 7);  // the third row
  EXPECT_STREQ(step1->m_pRegion->GetText(), "上海");
  ClickMiddle(step1->m_pNext);
  ASSERT_NE(dynamic_cast<CRegister2*>(PageA()), nullptr);
  EXPECT_STREQ(CLoverWnd::Card()->GetText(CLoverData::TAG_PROVINCE), "上海");
}

TEST_F(DatingCentreTest, ThePlayerPicksARecruitRowAndAsksHer) {
  Send(WND_RECRUIT_LOVER, 1, 0);
  auto* list = dynamic_cast<CRecruitLoverWndQ*>(m_pRoot->m_pRecruitLover);
  ASSERT_NE(list, nullptr);
  const std::string batch = RecordMsg(5, 9, 0, 0, 5);
  // Unlike the test above, the batch is sent to the root, which has to pass it on to the open
  // list.
  Send(BC_RECORD_DATA, static_cast<intptr_t>(batch.size()), reinterpret_cast<intptr_t>(batch.data()));
  ASSERT_EQ(list->m_List.GetCount(), 5);
  ForgetSent();
  ClickMiddle(list->m_pAsk);
  EXPECT_EQ(test::TakeMsgBoxTexts(), std::vector<std::string>{"请先选中其中的一位玩家"});
  // Row 2 spans y 158 to 196 of the window, x 27 to 291.
  test::GuiTest::Click(list->m_nScreenX + 27, list->m_nScreenY + 80 + 39 * 2);
  EXPECT_EQ(list->m_nSelected, 2);
  test::GuiTest::Click(list->m_nScreenX + 26, list->m_nScreenY + 80 + 39 * 3);
  EXPECT_EQ(list->m_nSelected, 2) << "left of the rows";
  ClickMiddle(list->m_pAsk);
  ASSERT_EQ(SentOf(1095).size(), 1u);
  EXPECT_EQ(SentOf(1095)[0].recog, 2);
  EXPECT_EQ(SentOf(1095)[0].body, "R2");
  ClickMiddle(list->m_pFriend);
  ASSERT_EQ(SentOf(66).size(), 1u);
  EXPECT_NE(SentOf(66)[0].body.find("R2"), std::string::npos);
}

TEST_F(DatingCentreTest, ThePlayerMarksChoicesUpToTheLimitAndAnswers) {
  std::string msg{static_cast<char>(41), 0, 0, 0};
  // All NULs are spelled out here, so the length 10 covers the five texts with their endings and
  // leaves out the literal's own NUL.
  msg += Le16(1099) + Le16(0) + Le16(0) + Le16(0) + std::string("h\0q\0A\0B\0C\0", 10);
  Send(WND_MARK, (2 << 16) | 10, reinterpret_cast<intptr_t>(msg.data()));
  auto* mark = dynamic_cast<CMarkWnd*>(m_pRoot->m_pMarkWnd);
  ASSERT_NE(mark, nullptr);
  ASSERT_EQ(mark->m_Choices.size(), 3u);
  for (size_t i = 0; i < 3; i++) {
    EXPECT_EQ(mark->m_Choices[i].button->m_nX, 180) << i;
    EXPECT_EQ(mark->m_Choices[i].button->m_nY, 25 + 24 * static_cast<int>(i)) << i;
  }
  // Real clicks in order: the first two fill the limit of two, and the window switches the third
  // off again. Releasing the first choice below makes room for it.
  for (size_t i = 0; i < 3; i++) ClickMiddle(mark->m_Choices[i].button);
  EXPECT_TRUE(mark->m_Choices[0].button->IsOn());
  EXPECT_TRUE(mark->m_Choices[1].button->IsOn());
  EXPECT_FALSE(mark->m_Choices[2].button->IsOn()) << "a third choice over the limit of two";
  ClickMiddle(mark->m_Choices[0].button);
  ClickMiddle(mark->m_Choices[2].button);
  EXPECT_TRUE(mark->m_Choices[2].button->IsOn());
  ForgetSent();
  ClickMiddle(mark->m_pOk);
  ASSERT_EQ(SentOf(1100).size(), 1u);
  EXPECT_EQ(SentOf(1100)[0].recog, 41);
  EXPECT_EQ(SentOf(1100)[0].body, std::string("h\0B\0C", 5));
  EXPECT_EQ(m_pRoot->m_pMarkWnd, nullptr);
}

TEST_F(DatingCentreTest, ThePlayerTypesANameAndBlocksIt) {
  m_Player.m_BlackList.Clear();
  Send(WND_BLACK_NAME, 1, 0);
  auto* black = dynamic_cast<CBlackNameWnd*>(m_pRoot->m_pBlackName);
  ASSERT_NE(black, nullptr);
  // The click puts the input focus on the edit; without it the typed letters would not reach the
  // name.
  ClickMiddle(black->m_pName->GetEdit());
  Type("Bob");
  ForgetSent();
  ClickMiddle(black->m_pOk);
  EXPECT_EQ(SentOf(76).size(), 1u);
  EXPECT_EQ(m_Player.m_BlackList.FindName("Bob"), 0);
  EXPECT_EQ(m_pRoot->m_pBlackName, nullptr);
  m_Player.m_BlackList.Clear();
}

// The player opens the answer's list of partners and picks one.
TEST_F(DatingCentreTest, ThePlayerAnswersThePopUpEditWithAPartner) {
  CLoverDataMgr& lovers = m_Player.m_LoverData;
  lovers.m_Names[1] = "Ann";
  lovers.m_Records["Ann"].SetField(0, "Ann", -1);
  const std::string prompt = "名字？";
  Send(WND_EDIT_POP, static_cast<intptr_t>(prompt.size()), reinterpret_cast<intptr_t>(prompt.data()));
  auto* pop = dynamic_cast<CEditPopWnd*>(m_pRoot->m_pEditPop);
  ASSERT_NE(pop, nullptr);
  ForgetSent();
  ClickMiddle(pop->m_pOk);
  EXPECT_NE(m_pRoot->m_pEditPop, nullptr) << "an empty answer keeps the window";
  EXPECT_TRUE(SentOf(26769).empty());
  ClickMiddle(pop->m_pAnswer);
  CControl* list = m_pRoot->m_pEditPoper;
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->IsShow());
  EXPECT_EQ(list->m_nScreenY, pop->m_pAnswer->m_nScreenY + pop->m_pAnswer->m_nHeight) << "the list opens below the answer";
  // Half a row below the top of the list, so the first and only partner is hit.
  test::GuiTest::Click(list->m_nScreenX + 5, list->m_nScreenY + 7);
  EXPECT_STREQ(pop->m_pAnswer->GetText(), "Ann");
  ClickMiddle(pop->m_pOk);
  ASSERT_EQ(SentOf(26769).size(), 1u);
  EXPECT_EQ(SentOf(26769)[0].body.substr(0, 3), "Ann");
  EXPECT_EQ(m_pRoot->m_pEditPop, nullptr);
}

}  // namespace dating_centre_test
