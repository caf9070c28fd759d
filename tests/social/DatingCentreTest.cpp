// The dating centre's records and pages driven through the root: the upload
// and search bodies, the ranges and result rows; the two page slots and the
// shared card; registration (days, counter, submit), the searches (choices,
// rows, the offline repeat), the profile views' refusals; the recruit list,
// the pop-up edit, the black list, the mark window; blessings, pet-race
// records and the bottle.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chat/SymboledEdit.h"
#include "engine/core/WindowCodes.h"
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

std::string Le16(int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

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
  CLoverWnd* PageA() { return dynamic_cast<CLoverWnd*>(m_pRoot->m_pDatingPage); }
  CLoverWnd* PageB() { return dynamic_cast<CLoverWnd*>(m_pRoot->m_pDatingPage2); }
  void Click(CControl* wnd, CControl* control) { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(control)); }
  // The texts a choice edit's list offers.
  std::vector<std::string> Offered(CControl* wnd, CControl* edit) {
    CEditPoper::ClearChoice();
    wnd->Msg(WND_CHOICE_FILL, 0, reinterpret_cast<intptr_t>(edit));
    std::vector<std::string> out;
    for (const EditPoperChoice& c : CEditPoper::Choices()) out.push_back(c.strText);
    Send(WND_CHOICE_LIST, 0, 0);
    return out;
  }
  // Search results in list 1.
  void AddResults(int count, const char* prefix = "p") {
    std::string body;
    for (int i = 0; i < count; i++) {
      body += packwriter::LoverSection(prefix + std::to_string(i), {{1, std::string(1, static_cast<char>(20 + i))}, {10, "\1"}});
    }
    m_Player.m_LoverData.AddSearchData(1, reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
  }
  std::vector<SRequest> SentOf(WORD type) {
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
  any.m_wAgeRange = SearchCondition::AgeRange("不限", "不限");
  EXPECT_EQ(any.m_wAgeRange, 0x6300);
  const std::string body = any.SearchBody();
  EXPECT_EQ(body.substr(0, 8), std::string("\0\0\4\0\0\0\0\0", 8));
  EXPECT_EQ(body.substr(13, 5), std::string("\2\0\1\0\3", 5));
  EXPECT_EQ(body.substr(23, 6), std::string("\4\0\2\0\0\x63", 6));
  EXPECT_EQ(body.substr(29, 6), std::string("\5\0\2\0\xff\xff", 6));

  const struct {
    int n;
    WORD mask;
  } masks[] = {{0, 0xFFFF}, {1, 0x0001}, {12, 0x0800}, {13, 0xFFFF}};
  for (const auto& m : masks) {
    SearchCondition c;
    c.SetConstellation(m.n);
    EXPECT_EQ(c.m_wConstellations, m.mask) << m.n;
  }
  EXPECT_EQ(CSearchPage::ReadConstellation(" 1.水瓶座 01.20-02.18"), 1);
  EXPECT_EQ(CSearchPage::ReadConstellation("12.魔羯座 12.22-01.19"), 12);
  EXPECT_EQ(CSearchPage::ReadConstellation("        不限         "), 0);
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
  kept.Reset();
  EXPECT_EQ(kept.m_dwStart, 77u);
  EXPECT_EQ(kept.m_byOnline, 1);
  EXPECT_EQ(kept.m_byGender, 3);

  const struct {
    const char* sex;
    BYTE value;
  } sexes[] = {{"男", 1}, {"女", 2}, {"不限", 3}, {"男 ", 3}};
  for (const auto& s : sexes) EXPECT_EQ(CSearchPage::ReadSex(s.sex), s.value) << s.sex;
  EXPECT_EQ(CSearchPage::ReadOnline("离线"), 2);
}

TEST(DatingRecordTest, TheIntroductionColumnKeepsCharactersWhole) {
  EXPECT_EQ(CSearchPage::IntroColumn(""), "这家伙很懒，什么都没有留下");
  EXPECT_EQ(CSearchPage::IntroColumn(std::string(40, 'a').c_str()), std::string(28, 'a'));
  // 27 single bytes then a double-byte character: the character is left out.
  const std::string split = std::string(27, 'b') + "爱" + "x";
  EXPECT_EQ(CSearchPage::IntroColumn(split.c_str()), std::string(27, 'b'));
}

TEST_F(DatingCentreTest, SearchResultsAreReadByRowOfThePage) {
  AddResults(8);
  CLoverDataMgr& lovers = m_Player.m_LoverData;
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
  EXPECT_EQ(CLoverWnd::CardUsers(), 1);
  PageA()->Move(40, 50);
  Send(WND_DATING_CENTRE, 1, 0);
  ASSERT_NE(dynamic_cast<CRegister2*>(PageA()), nullptr);
  EXPECT_EQ(PageA()->m_nX, 40);
  EXPECT_EQ(PageA()->m_nY, 50);
  Send(WND_DATING_CENTRE, 1, 2);  // mode 2 keeps it
  ASSERT_NE(PageA(), nullptr);
  Send(WND_DATING_CENTRE_PAGE2, 6, 0);
  ASSERT_NE(dynamic_cast<CSearchDefault*>(PageB()), nullptr);
  EXPECT_EQ(CLoverWnd::CardUsers(), 2);
  Send(WND_DATING_CENTRE_PAGE2, 4, 1);  // mode 1 closes another page
  EXPECT_EQ(PageB(), nullptr);
  Send(WND_DATING_CENTRE, 1, 0);  // same code toggles off
  EXPECT_EQ(PageA(), nullptr);
  EXPECT_EQ(CLoverWnd::Card(), nullptr);
  Send(WND_DATING_CENTRE, 12, 0);
  EXPECT_EQ(PageA(), nullptr);

  // A fresh card after the last page closed.
  Send(WND_DATING_CENTRE_PAGE2, 4, 0);
  CLoverWnd::Card()->SetField(0, "Ann", -1);
  Send(WND_DATING_CENTRE_PAGE2, 4, 0);
  Send(WND_DATING_CENTRE, 7, 0);
  EXPECT_STREQ(CLoverWnd::Card()->GetName(), "");
}

TEST_F(DatingCentreTest, OnlyTheHomePageAnswersItsLinks) {
  Send(WND_DATING_CENTRE_PAGE2, 6, 0);
  CLoverWnd* home = PageB();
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
  CLoverData& own = m_Player.m_LoverData.m_Records["Me"];
  own.SetField(0, "Me", -1);
  own.SetField(203, "19880315", -1);
  own.SetField(100, "北京", -1);
  Send(WND_DATING_CENTRE, 0, 0);
  auto* step1 = dynamic_cast<CRegister1*>(PageA());
  ASSERT_NE(step1, nullptr);
  EXPECT_STREQ(step1->m_pYear->GetText(), "1988");
  EXPECT_STREQ(step1->m_pMonth->GetText(), "03");
  EXPECT_STREQ(step1->m_pDay->GetText(), "15");
  EXPECT_STREQ(step1->m_pRegion->GetText(), "北京");
  EXPECT_EQ(Offered(step1, step1->m_pRegion).size(), 34u);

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
  Click(step1, step1->m_pNext);
  auto* step2 = dynamic_cast<CRegister2*>(PageA());
  ASSERT_NE(step2, nullptr);
  EXPECT_STREQ(CLoverWnd::Card()->GetText(203), "19900704");
  step2->m_pEdits[CRegister2::EDIT_FIELD1]->SetText("12345");
  Click(step2, step2->m_pNext);
  auto* step3 = dynamic_cast<CRegister3*>(PageA());
  ASSERT_NE(step3, nullptr);
  EXPECT_STREQ(CLoverWnd::Card()->GetText(202), "12345");
  step3->m_pIntro->SetText(std::string(100, 'i').c_str());
  test::DrawLog().clear();
  step3->OnDraw();
  EXPECT_NE(test::JoinDrawLog().find("text(27)"), std::string::npos) << "the counter reads 127 - 100";
  Click(step3, step3->m_pNext);
  auto* step4 = dynamic_cast<CRegister4*>(PageA());
  ASSERT_NE(step4, nullptr);
  EXPECT_EQ(std::string(CLoverWnd::Card()->GetText(103)).size(), 100u);
  CLoverWnd::Card()->SetField(103, "changed", -1);
  Click(step4, step4->m_pPrev);  // step 4 saves nothing
  ASSERT_NE(dynamic_cast<CRegister3*>(PageA()), nullptr);
  EXPECT_STREQ(CLoverWnd::Card()->GetText(103), "changed");
  Send(WND_DATING_CENTRE, 3, 0);

  ForgetSent();
  step4 = dynamic_cast<CRegister4*>(PageA());
  Click(step4, step4->m_pSubmit);
  const std::vector<SRequest> uploads = SentOf(1095);
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].recog, 0);
  EXPECT_EQ(uploads[0].body, CLoverWnd::Card() ? CLoverWnd::Card()->ProfileBody() : own.ProfileBody());
  EXPECT_STREQ(own.GetText(100), "上海");
  EXPECT_EQ(SentOf(1095).size(), 1u);
  EXPECT_EQ(PageA(), nullptr);
  ASSERT_NE(dynamic_cast<CSearchDefault*>(PageB()), nullptr);
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
}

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
  EXPECT_EQ(sent[0].recog, 1);
  SearchCondition expected;
  expected.m_wAgeRange = 0x6300;
  expected.m_dwStart = sent[0].body.size() >= 8 ? static_cast<uint8_t>(sent[0].body[4]) : 999;
  EXPECT_LT(expected.m_dwStart, 200u);
  EXPECT_EQ(sent[0].body, expected.SearchBody());

  AddResults(3);
  age->OnLeftButtonUp(100, 100);  // above the first row
  EXPECT_EQ(age->m_nSelected, -1);
  age->OnLeftButtonUp(100, 114 + 18 * 4 + 3);  // a row without a record
  EXPECT_EQ(age->m_nSelected, -1);
  EXPECT_EQ(PageA(), nullptr);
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
  EXPECT_EQ(sent[0].body.substr(29, 6), std::string("\5\0\2\0\0\x08", 6));
}

TEST_F(DatingCentreTest, TheHomePageRepeatsAShortOnlineSearchOnceForOfflinePlayers) {
  Send(WND_DATING_CENTRE_PAGE2, 6, 0);
  auto* home = dynamic_cast<CSearchDefault*>(PageB());
  ASSERT_NE(home, nullptr);
  home->m_pChoices[CSearchDefault::CHOICE_SEX]->SetText("女");
  home->m_pChoices[CSearchDefault::CHOICE_A_FROM]->SetText("请选择");
  home->m_pChoices[CSearchDefault::CHOICE_A_TO]->SetText("50");
  home->m_pChoices[CSearchDefault::CHOICE_B_FROM]->SetText("20");
  home->m_pChoices[CSearchDefault::CHOICE_B_TO]->SetText("40");
  home->m_pChoices[CSearchDefault::CHOICE_REGION]->SetText("北京");
  ForgetSent();
  Click(home, home->m_pDetailSearch);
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
  EXPECT_EQ(m_Player.m_LoverData.m_Lists[1].results.size(), 4u);

  // A name search that finds no one repeats too; an offline condition does not.
  home->m_pName->SetText("Zed");
  ForgetSent();
  Click(home, home->m_pNameSearch);
  AddResults(0);
  EXPECT_EQ(SentOf(1095).size(), 2u);
  ForgetSent();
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
    EXPECT_EQ(SentOf(66).size(), c.refused ? 0u : 1u) << c.name;
    if (!asks.empty()) {
      EXPECT_EQ(asks[0].recog, 2);
      EXPECT_EQ(asks[0].body, "Ann");
    }
    Send(WND_DATING_CENTRE, 8, 0);
  }
  Send(WND_DATING_CENTRE, 7, 0);
  auto* first = dynamic_cast<CInfoPage*>(PageA());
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
  list->OnLeftButtonUp(100, 80 + 39 + 2);
  EXPECT_EQ(list->m_nSelected, 1);
  Click(list, list->m_pAsk);
  ASSERT_EQ(SentOf(1095).size(), 1u);
  EXPECT_EQ(SentOf(1095)[0].body, "R1");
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
  batch = RecordMsg(5, 9, 1, 10, 3);
  list->Msg(BC_RECORD_DATA, static_cast<intptr_t>(batch.size()), reinterpret_cast<intptr_t>(batch.data()));
  EXPECT_EQ(list->m_List.GetCount(), 10);
  ForgetSent();
  Click(list, list->m_pNext);
  EXPECT_EQ(list->m_List.m_nPage, 1);
  EXPECT_TRUE(SentOf(1093).empty());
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
  std::string header = RecordMsg(6, 9, 0, 0, 0);
  const std::string twoCells = header + "Solo\x0c" "note\x0d";
  list->Msg(BC_RECORD_DATA, static_cast<intptr_t>(twoCells.size()), reinterpret_cast<intptr_t>(twoCells.data()));
  ASSERT_EQ(list->m_List.GetCount(), 1);
  test::DrawLog().clear();
  list->OnDraw();
  const std::string drawn = test::JoinDrawLog();
  EXPECT_NE(drawn.find("text(Solo)"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("text(note)"), std::string::npos) << drawn;
  EXPECT_EQ(drawn.find(std::string("text(") + CRecruitLoverWndQ::ClassText("9")), std::string::npos) << drawn;
  EXPECT_EQ(drawn.find(std::string("text(") + CRecruitLoverWndQ::ClassText("0")), std::string::npos) << drawn;
}

// ---- the pop-up edit and the black list ----

TEST_F(DatingCentreTest, ThePopUpEditOffersStoredPartnersAndAnswersTheNpc) {
  CLoverDataMgr& lovers = m_Player.m_LoverData;
  lovers.m_Names[1] = "Ann";
  lovers.m_Names[2] = "Bob";  // no profile held: not offered
  lovers.m_Records["Ann"].SetField(0, "Ann", -1);
  const std::string prompt = "你的心上人是谁？tail";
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
  EXPECT_EQ(SentOf(26769)[0].body.substr(0, 3), "Ann");
  EXPECT_EQ(m_pRoot->m_pEditPop, nullptr);
}

TEST_F(DatingCentreTest, TheBlackListTakesANameOnceAndSendsTheList) {
  m_Player.m_BlackList.Clear();
  m_Player.m_NameHistory.Clear();
  m_Player.m_NameHistory.PushName("Ann");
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
  EXPECT_EQ(m_Player.m_NameHistory.FindName("Ann"), -1);
  // Ann blocked again is the newest entry, once.
  EXPECT_EQ(m_Player.m_BlackList.FindName("Bob"), 0);
  EXPECT_EQ(m_Player.m_BlackList.FindName("Ann"), 1);
  EXPECT_EQ(m_Player.m_BlackList.Count(), 2);
  m_Player.m_BlackList.Clear();
}

// ---- the mark window ----

TEST_F(DatingCentreTest, TheMarkWindowKeepsItsQuotaAndAnswersWithTheMarkedChoices) {
  const auto request = [](int32_t id, const std::string& texts) {
    std::string msg{static_cast<char>(id), 0, 0, 0};
    msg += Le16(1099) + Le16(0) + Le16(0) + Le16(0) + texts;
    return msg;
  };
  std::string msg = request(77, std::string("head\0ask\0A\0B\0C\0D", 17));
  Send(WND_MARK, (2 << 16) | 17, reinterpret_cast<intptr_t>(msg.data()));
  auto* mark = dynamic_cast<CMarkWnd*>(m_pRoot->m_pMarkWnd);
  ASSERT_NE(mark, nullptr);
  ASSERT_EQ(mark->m_Choices.size(), 4u);
  EXPECT_EQ(mark->m_Choices[3].text, "D");  // without its NUL
  EXPECT_EQ(mark->m_strQuestion, "ask");
  const auto toggle = [&](int i) {
    CCtrlButtonS* b = mark->m_Choices[static_cast<size_t>(i)].button;
    b->SetState(b->IsOn() ? 0 : 1);
    Click(mark, b);
  };
  toggle(0);
  toggle(2);
  toggle(3);  // a third: switched off again
  EXPECT_FALSE(mark->m_Choices[3].button->IsOn());
  toggle(0);
  toggle(3);
  EXPECT_TRUE(mark->m_Choices[3].button->IsOn());
  ForgetSent();
  Click(mark, mark->m_pOk);
  ASSERT_EQ(SentOf(1100).size(), 1u);
  EXPECT_EQ(SentOf(1100)[0].recog, 77);
  EXPECT_EQ(SentOf(1100)[0].body, std::string("head\0C\0D", 8));
  EXPECT_EQ(m_pRoot->m_pMarkWnd, nullptr);

  // Limit 0: nothing can be marked and OK sends nothing.
  msg = request(78, std::string("h\0q\0A\0", 6));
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
  CXmasBlessMgr::AssignData(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()), 2, 1);
  ASSERT_EQ(CXmasBlessMgr::GetCount(), 10);
  EXPECT_EQ(CXmasBlessMgr::GetRecord(0)->strReceiver, "[所有人]");
  EXPECT_EQ(CXmasBlessMgr::GetRecord(0)->dwFlags, 1u);
  EXPECT_EQ(CXmasBlessMgr::GetRecord(1)->dwFlags, 3u);
  CXmasBlessMgr::Clear();
  const std::string last = BlessEntry(5, "A", "B", "");
  CXmasBlessMgr::AssignData(reinterpret_cast<const BYTE*>(last.data()), static_cast<int>(last.size()), 1, 1);
  EXPECT_EQ(CXmasBlessMgr::GetCount(), 1);
  CXmasBlessMgr::Clear();

  std::string pets;
  for (int i = 0; i < 3; i++) {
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
  EXPECT_EQ(CPetRunMgr::GetCount(2), 1);
  EXPECT_EQ(CPetRunMgr::GetRecord(2, 0)->GetId(), 3u);
  EXPECT_EQ(CPetRunMgr::GetRecord(CPetRunMgr::kAll, 2)->GetVotes(), 5);
  CPetRunMgr::AssignRecords(reinterpret_cast<const BYTE*>(pets.data()), 0, static_cast<int>(pets.size()));
  EXPECT_EQ(CPetRunMgr::GetCount(CPetRunMgr::kAll), 0);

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
  test::GuiTest::Click(submit->m_nScreenX + submit->m_nWidth / 2, submit->m_nScreenY + submit->m_nHeight / 2);
  EXPECT_EQ(SentOf(1095).size(), 1u) << submit->m_nScreenX << "," << submit->m_nScreenY << " " << submit->m_nWidth << "x"
                                     << submit->m_nHeight << " page " << step4->m_nScreenX << "," << step4->m_nScreenY << " "
                                     << step4->m_nWidth << "x" << step4->m_nHeight;
}

}  // namespace dating_centre_test
