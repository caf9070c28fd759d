/*
 * Runs three search pages that share one result list in the player's lover data. A search empties
 * that list, builds a SearchCondition from the texts of the page's fields and sends it. The rows
 * are read from the list again on every draw, so the page needs no message to show what has
 * arrived. A click on a row copies its record into the card that the profile pages read. Fields
 * get their choices on demand through WND_CHOICE_FILL, and the chosen text is parsed back into
 * request codes, so the wording of the choice tables is part of the logic.
 */
#include "social/LoverSearchWnds.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "engine/game/RootPost.h"
#include "gui/CtrlWindow.h"
#include "platform/win32/Clock.h"
#include "controls/ShopWndParts.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CSearchAge, CCtrlWindowS, "CSearchAge", 1);
REGISTER_TAG_CLASS(CSearchConstellation, CCtrlWindowS, "CSearchConstellation", 1);
REGISTER_TAG_CLASS(CSearchDefault, CCtrlWindowS, "CSearchDefault", 1);

namespace lover_search {

// SearchInDetail compares the region field with kAny as text, so a field's starting text and the
// first entry of its list have to stay identical.
constexpr char kAny[] = "不限", kUnchosen[] = "请选择";
constexpr int kIntroBytes = 28, kDatingCloseSkin = 1;
constexpr DWORD kSearchWhite = 0xFFFFFFFF, kHelpLine = 0xff10315a;

// The second and third entries here and in kOnlineStates must match the literals in ReadSex and
// ReadOnline byte for byte; a text that differs is read as 3, the same code as "不限".
const char* const kSexes[3] = {"不限", "男", "女"};
const char* const kOnlineStates[3] = {"不限", "在线", "离线"};
// The index of an entry equals the number at its front. ReadConstellation looks at the first two
// characters, which is why single digits carry a leading blank and the entry for no choice starts
// with blanks.
const char* const kShortConstellations[13] = {"   不限  ", " 1.水瓶座", " 2.双鱼座", " 3.白羊座", " 4.金牛座",
                                              " 5.双子座", " 6.巨蟹座", " 7.狮子座", " 8.处女座", " 9.天秤座",
                                              "10.天蝎座", "11.射手座", "12.魔羯座"};
// Same order and same two-character number field as the short list, because one ReadConstellation
// reads both. The dates after the name are for display and never parsed.
const char* const kLongConstellations[13] = {
    "        不限         ",     " 1.水瓶座 01.20-02.18", " 2.双鱼座 02.19-03.20", " 3.白羊座 03.21-04.20",
    " 4.金牛座 04.21-05.20", " 5.双子座 05.21-06.21", " 6.巨蟹座 06.22-07.22", " 7.狮子座 07.23-08.22",
    " 8.处女座 08.23-09.22", " 9.天秤座 09.23-10.22", "10.天蝎座 10.23-11.21", "11.射手座 11.22-12.21",
    "12.魔羯座 12.22-01.19"};
// The chosen text itself goes into the condition as the province, so the spelling should stay
// equal to kRegions in LoverWnd.cpp, from which players register theirs. The count 35 is repeated
// where the list is offered.
const char* const kSearchRegions[35] = {"不限", "北京", "天津", "上海", "重庆", "安徽", "福建", "甘肃", "广东",
                                        "广西", "贵州", "海南", "河北", "河南", "黑龙江", "湖北", "湖南", "江苏",
                                        "江西", "吉林", "辽宁", "宁夏", "内蒙古", "青海", "山东", "山西", "陕西",
                                        "四川", "西藏", "新疆", "云南", "浙江", "台湾", "香港", "澳门"};

// "不限" (or "请选择") then the numbers from `first` to 99.
void OfferNumbers(intptr_t edit, const char* head, int first) {
  // The choice list belongs to the class CEditPoper, not to a field, so what an earlier field
  // offered has to go first. With `first` 1 the list has 100 entries (the head and 1 to 99), with
  // 9 it has 92.
  CEditPoper::ClearChoice();
  CEditPoper::PushChoice(head, kSearchWhite);
  for (int n = first; n <= 99; n++) CEditPoper::PushChoice(std::to_string(n).c_str(), kSearchWhite);
  PostWnd(WND_CHOICE_LIST, 1, edit);
}

// A record counts its gender from 0, while the request codes made by ReadSex count from 1: a man
// is 0 here and 1 there. The two must not be passed to each other.
const char* SexText(int sex) { return sex == 0 ? "男" : sex == 1 ? "女" : "未知"; }

// Null while there is no player character; Result then yields no rows and ClearResults does
// nothing.
CLoverDataMgr* SearchLovers() { return g_pCharacter ? &g_pCharacter->m_LoverData : nullptr; }

// Runs at the start of a search and again when a page is destroyed, so results do not outlast
// their page.
void ClearResults() {
  if (CLoverDataMgr* mgr = SearchLovers()) mgr->ClearSearchData(CSearchPage::kResultList);
}

// Gives a text even for a field that was not created, so the readers and the strcmp in
// SearchInDetail need no test for a missing control.
const char* EditText(CControl* edit) { return edit ? edit->GetText() : ""; }

}  // namespace lover_search

using namespace lover_search;

// ---- what the three share ----

CSearchPage::~CSearchPage() { ClearResults(); }

// The comparison is exact: a null pointer, a blank field and "不限" all end in 3.
BYTE CSearchPage::ReadSex(const char* text) {
  if (text && std::strcmp(text, "男") == 0) return 1;
  if (text && std::strcmp(text, "女") == 0) return 2;
  return 3;
}

// The codes 1 and 2 are also set directly by the home page, which asks for online players first
// and then for offline ones.
BYTE CSearchPage::ReadOnline(const char* text) {
  if (text && std::strcmp(text, "在线") == 0) return 1;
  if (text && std::strcmp(text, "离线") == 0) return 2;
  return 3;
}

// "10.天蝎座" is cut to "10" and gives 10; " 1.水瓶座" is cut to " 1", where atoi skips the blank and
// gives 1; the blank start of the entry for no choice gives 0. The max keeps a negative number
// from getting through.
int CSearchPage::ReadConstellation(const char* text) {
  if (!text) return 0;
  const std::string head(text, strnlen(text, 2));
  return std::max(0, std::atoi(head.c_str()));
}

std::string CSearchPage::IntroColumn(const char* intro) {
  if (!intro || !*intro) return "这家伙很懒，什么都没有留下";
  // A double-byte character that the cut would split is left out whole.
  const size_t length = std::strlen(intro);
  // `at` stands on a character boundary at every turn, since it moves by whole characters: two
  // bytes after a lead byte of 0x81 or more, otherwise one. A lead byte that ends the text counts
  // as one, so the walk cannot run past the end.
  size_t at = 0;
  while (at < length) {
    const size_t step = static_cast<BYTE>(intro[at]) >= 0x81 && at + 1 < length ? 2 : 1;
    // With 27 single-byte characters followed by a double-byte one, 27 + 2 = 29 exceeds 28 and the
    // result has 27 bytes.
    if (at + step > kIntroBytes) break;
    at += step;
  }
  return std::string(intro, at);
}

// Sent with the age and constellation searches; the home page's searches send 0 in its place.
DWORD CSearchPage::RandomKey() { return static_cast<DWORD>(platform::Random() % kKeyRange); }

const CLoverData* CSearchPage::Result(int row) {
  const CLoverDataMgr* mgr = SearchLovers();
  return mgr ? mgr->GetSearchResult(kResultList, row) : nullptr;
}

int CSearchPage::RowAt(int x, int y) const {
  // The test for a point above the rows must come before the division: -5 / 18 truncates to 0 and
  // would count as the first row. Both x limits belong to the row.
  if (x < m_Rows.clickLeft || x > m_Rows.clickRight || y < m_Rows.top) return -1;
  // On the age page (top 114, height 18) y 150 gives 36 / 18 = 2, and y 222 gives 6, which is past
  // the last row.
  const int row = (y - m_Rows.top) / m_Rows.height;
  return row < kRows ? row : -1;
}

// The selection is a row index, not a record, so it has to be dropped with the list or the bar
// would mark an unrelated new result.
void CSearchPage::StartSearch() {
  ClearResults();
  m_nSelected = -1;
}

// The card is shared by the pages, so it is cleared before step 1 is requested; the form would
// otherwise start from the profile clicked last.
void CSearchPage::Register() {
  if (Card()) Card()->ClearFields();
  PostWnd(WND_DATING_CENTRE, PAGE_REGISTER1, 2);
  OnClickCloseButton();
}

bool CSearchPage::OnLeftButtonUp(int x, int y) {
  const int row = RowAt(x, y);
  if (row >= 0) {
    if (const CLoverData* result = Result(row)) {
      // The card is filled before the profile page is asked for, because that page reads its
      // contents from the card. This replaces whatever the card held, including registration
      // entries not yet submitted.
      if (Card()) *Card() = *result;
      PostWnd(WND_DATING_CENTRE, PAGE_INFO1, 2);
      m_nSelected = row;
    }
  }
  // The base still gets the release after a hit on a row, so that it can finish its own handling
  // and, on the home page, test the links.
  return CLoverWnd::OnLeftButtonUp(x, y);
}

// Overrides the base because these pages live in the second slot, which has a message of its own.
void CSearchPage::OnClickCloseButton() { PostWnd(WND_DATING_CENTRE_PAGE2, m_nPageCode, 0); }

void CSearchPage::DrawRows(const int (&columns)[4], bool intro) {
  // The mask limits the alpha byte to 0x3F for the hover bar. The selection bar ORs in 0x70, so an
  // interface colour with alpha 0xFF gives 0x3F under the pointer and 0x7F for the selected row.
  const DWORD list = g_EngineSettings.InterfaceColor(2) & 0x3FFFFFFF;
  const int barWidth = m_Rows.barRight - m_Rows.barLeft;
  if (m_nSelected >= 0 && m_nSelected < kRows) {
    DrawLightingRect(list | 0x70000000, m_Rows.barLeft, m_Rows.top + m_nSelected * m_Rows.height, barWidth, m_Rows.height);
  }
  for (int row = 0; row < kRows; row++) {
    const CLoverData* record = Result(row);
    if (!record) continue;
    const int y = m_Rows.top + row * m_Rows.height + 2;
    const DWORD colour = record->GetValue(CLoverData::TAG_ONLINE) ? kOnlineColour : kOfflineColour;
    char level[16];
    std::snprintf(level, sizeof level, "%2d 级", static_cast<int>(record->GetValue(CLoverData::TAG_LEVEL)));
    TextOut(columns[0], y, record->GetName(), colour, 0, 0, 0, 1);
    TextOut(columns[1], y, SexText(static_cast<int>(record->GetValue(CLoverData::TAG_GENDER))), colour, 0, 0, 0, 1);
    TextOut(columns[2], y, level, colour, 0, 0, 0, 1);
    // The fourth column differs by page: the home page shows the shortened introduction, the other
    // two the character class.
    if (intro) {
      TextOut(columns[3], y, IntroColumn(record->GetText(103)).c_str(), colour, 0, 0, 0, 1);
    } else {
      TextOut(columns[3], y, CInfo1::ClassText(static_cast<int>(record->GetValue(CLoverData::TAG_CLASS))), colour, 0, 0, 0, 1);
    }
  }
  if (const CCtrlMainWin* root = GetRoot()) {
    // The pointer is in screen coordinates; subtracting the page origin gives the same coordinates
    // that a click passes to RowAt. Rows without a record get no hover bar.
    const int row = RowAt(root->m_nPointerX - m_nScreenX, root->m_nPointerY - m_nScreenY);
    if (row >= 0 && Result(row)) DrawLightingRect(list, m_Rows.barLeft, m_Rows.top + row * m_Rows.height, barWidth, m_Rows.height);
  }
}

void CSearchPage::CreatePageButtons(POINT registerAt, POINT switchAt, int switchLook, POINT searchAt) {
  CreateButton(registerAt.x, registerAt.y, &m_pRegister, kRegisterLook, 1, 1, nullptr);
  if (m_pRegister) m_pRegister->m_bBlink = 1;
  CreateButton(switchAt.x, switchAt.y, &m_pSwitch, switchLook, 1, 1, nullptr);
  CreateButton(searchAt.x, searchAt.y, &m_pSearch, kSearchLook, 1, 1, nullptr);
}

// Returns false for other messages and foreign controls, so the caller's Msg can go on with its
// own cases. Search is virtual and runs the derived page's version.
bool CSearchPage::PageButtonClicked(UINT code, intptr_t data, int otherPage) {
  if (code != CN_CLICK) return false;
  if (shopwnd::From(data, m_pRegister)) {
    Register();
  } else if (shopwnd::From(data, m_pSwitch)) {
    PostWnd(WND_DATING_CENTRE_PAGE2, otherPage, 0);
  } else if (shopwnd::From(data, m_pSearch)) {
    Search();
  } else {
    return false;
  }
  return true;
}

// ---- by age ----

CSearchAge::CSearchAge() : CSearchPage({114, 18, 31, 289, 30, 290}) { ClassValues().bFlag = true; }

void CSearchAge::OnCreate() {
  GUARD("CSearchAge::OnCreate");
  PlaceWindow(kWidth, kHeight);
  SetCloseButton(277, 24, kDatingCloseSkin);
  CreatePageButtons({38, 302}, {188, 302}, 433, {216, 84});
  m_pAgeLow = NewChoiceAt(155, 61, 41, 4, kAny);
  m_pAgeHigh = NewChoiceAt(225, 61, 41, 4, kAny);
  m_pSex = NewChoiceAt(71, 61, 39, 4, kAny);
  m_pOnline = NewChoiceAt(71, 86, 71, 4, kAny);
}

// The condition is a local, since this page does not repeat a search; compare m_Condition of the
// home page.
void CSearchAge::Search() {
  StartSearch();
  SearchCondition condition;
  condition.m_byGender = ReadSex(EditText(m_pSex));
  condition.m_wAgeRange = SearchCondition::AgeRange(EditText(m_pAgeLow), EditText(m_pAgeHigh));
  condition.m_byOnline = ReadOnline(EditText(m_pOnline));
  condition.PacketAndSendSearch(1, RandomKey());
}

bool CSearchAge::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CSearchAge::Msg");
  if (PageButtonClicked(code, data, PAGE_SEARCH_CONSTELLATION)) return true;
  if (code == WND_CHOICE_FILL) {
    // `data` identifies the field that wants its list, and the answer is posted for that same
    // field.
    if (shopwnd::From(data, m_pAgeLow) || shopwnd::From(data, m_pAgeHigh)) {
      OfferNumbers(data, kAny, 1);
      return true;
    }
    if (shopwnd::From(data, m_pSex) || shopwnd::From(data, m_pOnline)) {
      OfferChoices(data, shopwnd::From(data, m_pSex) ? kSexes : kOnlineStates, 3);
      return true;
    }
  }
  return CLoverWnd::Msg(code, type, data);
}

void CSearchAge::OnDraw() {
  GUARD("CSearchAge::OnDraw");
  CLoverWnd::OnDraw();
  TextOut(70, 16, "奥维宝贝", kSearchWhite, 0, 0, 1, 1);
  DrawRows({30, 136, 185, 243}, false);
}

// ---- by constellation ----

CSearchConstellation::CSearchConstellation() : CSearchPage({85, 18, 31, 289, 30, 288}) { ClassValues().bFlag = true; }

void CSearchConstellation::OnCreate() {
  GUARD("CSearchConstellation::OnCreate");
  PlaceWindow(kWidth, kHeight);
  SetCloseButton(277, 20, kDatingCloseSkin);
  CreatePageButtons({35, 276}, {190, 276}, 432, {184, 56});
  m_pConstellation = NewChoiceAt(60, 58, 88, 16, kShortConstellations[0]);
}

void CSearchConstellation::Search() {
  StartSearch();
  SearchCondition condition;
  condition.SetConstellation(ReadConstellation(EditText(m_pConstellation)));
  condition.PacketAndSendSearch(1, RandomKey());
}

bool CSearchConstellation::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CSearchConstellation::Msg");
  if (PageButtonClicked(code, data, PAGE_SEARCH_AGE)) return true;
  if (code == WND_CHOICE_FILL && shopwnd::From(data, m_pConstellation)) {
    OfferChoices(data, kShortConstellations, 13);
    return true;
  }
  return CLoverWnd::Msg(code, type, data);
}

void CSearchConstellation::OnDraw() {
  GUARD("CSearchConstellation::OnDraw");
  CLoverWnd::OnDraw();
  TextOut(70, 15, "奥维宝贝", kSearchWhite, 0, 0, 1, 1);
  DrawRows({32, 136, 185, 242}, false);
}

// ---- the home page ----

CSearchDefault::CSearchDefault() : CSearchPage({258, 20, 31, 399, 30, 400}) { ClassValues().bFlag = true; }

void CSearchDefault::OnCreate() {
  GUARD("CSearchDefault::OnCreate");
  PlaceWindow(kWidth, kHeight);
  SetCloseButton(418, 7, kDatingCloseSkin);
  AddTabLinks(PAGE_REGISTER1, -1);
  AddHelpLinks();
  CreateButton(328, 35, &m_pNameSearch, 430, 1, 1, nullptr);
  CreateButton(185, 206, &m_pDetailSearch, 430, 1, 1, nullptr);
  CreateButton(325, 206, &m_pClose, 426, 1, 1, nullptr);
  m_pName = NewEdit(220, 36, 84, 32, "", true);
  m_pName->SetTips("该处可直接输入玩家角色名进行搜索");
  // The rows must follow the order of the CHOICE_ enum, as the index is used for both. The B pair
  // comes before the A pair there, so B is the upper line (y 155) and A the lower (y 180).
  const struct {
    int x, y, width, limit;
    const char* text;
  } choices[CHOICE_COUNT] = {{192, 80, 32, 4, kAny},     {280, 80, 132, 32, kLongConstellations[0]},
                             {193, 105, 92, 4, kAny},    {322, 105, 92, 4, kAny},
                             {193, 130, 92, 16, kAny},   {205, 155, 53, 6, kUnchosen},
                             {295, 155, 53, 6, kUnchosen}, {205, 180, 53, 6, kUnchosen},
                             {295, 180, 53, 6, kUnchosen}};
  for (int i = 0; i < CHOICE_COUNT; i++) {
    m_pChoices[i] = NewChoiceAt(choices[i].x, choices[i].y, choices[i].width, choices[i].limit, choices[i].text);
  }
}

// The condition is a member because BC_SHORT_SEARCH sends it a second time. Reset removes what an
// earlier detailed search left in it.
void CSearchDefault::SearchByName() {
  StartSearch();
  m_Condition.Reset();
  m_Condition.m_strName = EditText(m_pName);
  m_Condition.m_byOnline = 1;
  m_Condition.PacketAndSendSearch(1, 0);
}

void CSearchDefault::SearchInDetail() {
  StartSearch();
  m_Condition.Reset();
  m_Condition.SetConstellation(ReadConstellation(EditText(m_pChoices[CHOICE_CONSTELLATION])));
  m_Condition.m_byGender = ReadSex(EditText(m_pChoices[CHOICE_SEX]));
  m_Condition.m_wAgeRange = SearchCondition::AgeRange(EditText(m_pChoices[CHOICE_AGE_LOW]), EditText(m_pChoices[CHOICE_AGE_HIGH]));
  const char* region = EditText(m_pChoices[CHOICE_REGION]);
  // The entry for no restriction is not sent as a province name; any other choice goes out as its
  // text.
  m_Condition.m_strProvince = std::strcmp(region, kAny) == 0 ? "" : region;
  m_Condition.m_wRange7 = SearchCondition::ChoiceRange(EditText(m_pChoices[CHOICE_A_FROM]), EditText(m_pChoices[CHOICE_A_TO]));
  m_Condition.m_wRange8 = SearchCondition::ChoiceRange(EditText(m_pChoices[CHOICE_B_FROM]), EditText(m_pChoices[CHOICE_B_TO]));
  m_Condition.m_byOnline = 1;
  m_Condition.PacketAndSendSearch(1, 0);
}

bool CSearchDefault::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CSearchDefault::Msg");
  if (code == CN_CLICK && shopwnd::From(data, m_pNameSearch)) {
    SearchByName();
    return true;
  }
  if (code == CN_CLICK && shopwnd::From(data, m_pDetailSearch)) {
    SearchInDetail();
    return true;
  }
  if (code == CN_CLICK && shopwnd::From(data, m_pClose)) {
    PostWnd(WND_DATING_CENTRE_PAGE2, PAGE_SEARCH_DEFAULT, 0);
    return true;
  }
  // m_byOnline also records how far the search has come: 1 allows one repeat, and after the change
  // to 2 a further notice is ignored, so this cannot loop. StartSearch is not called here, as it
  // would throw away the online results.
  if (code == BC_SHORT_SEARCH) {
    // Fewer than six online players: the same search once more for the
    // offline ones, whose records join the list after them.
    if (m_Condition.m_byOnline == 1) {
      m_Condition.m_byOnline = 2;
      m_Condition.PacketAndSendSearch(1, 0);
    }
    return true;
  }
  if (code == WND_CHOICE_FILL) {
    int which = -1;
    // The index found is a CHOICE_ value; a field from elsewhere leaves -1 and falls through to
    // the base.
    for (int i = 0; i < CHOICE_COUNT; i++) {
      if (shopwnd::From(data, m_pChoices[i])) which = i;
    }
    switch (which) {
      case CHOICE_SEX: OfferChoices(data, kSexes, 3); return true;
      case CHOICE_CONSTELLATION: OfferChoices(data, kLongConstellations, 13); return true;
      case CHOICE_AGE_LOW:
      case CHOICE_AGE_HIGH: OfferNumbers(data, kAny, 1); return true;
      case CHOICE_REGION: OfferChoices(data, kSearchRegions, 35); return true;
      case CHOICE_A_FROM:
      case CHOICE_A_TO:
      case CHOICE_B_FROM:
      case CHOICE_B_TO: OfferNumbers(data, kUnchosen, 9); return true;
      default: break;
    }
  }
  return CLoverWnd::Msg(code, type, data);
}

void CSearchDefault::OnDraw() {
  GUARD("CSearchDefault::OnDraw");
  CLoverWnd::OnDraw();
  DrawRows({30, 136, 169, 215}, true);
  // The blanks leave room for the three links of AddHelpLinks on the same line. At 6 pixels per
  // half-width place, ten blanks and the wide comma take 72, so the second link starts at 30 + 72
  // = 102; six blanks and a comma more lead to 150.
  TextOut(30, 385, "          ，      ，              让您结识更多的奥维宝贝", kHelpLine, 0, 0, 0, 1);
  TextOut(150, 51, "———————————————", kSearchWhite, 0, 0, 0, 1);
}
