/*
 * Builds the registration form and the profile view of the dating centre on a base class that the
 * search pages use too. The pages work on one static card, created with the first page and deleted
 * with the last. Registration loads it from the player's own record, steps 1 to 3 write their
 * fields back before they ask for another page, and step 4 sends it. The profile pages show the
 * record that a click on a search result copied into it. Pages replace each other through posted
 * messages that carry page codes, not through direct calls.
 */
#include "social/LoverWnd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "engine/game/RootPost.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "gui/CtrlWindow.h"
#include "net/GameControl.h"
#include "controls/ShopWndParts.h"
#include "social/LoverSearchWnds.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CRegister1, CCtrlWindowS, "CRegister1", 1);
REGISTER_TAG_CLASS(CRegister2, CCtrlWindowS, "CRegister2", 1);
REGISTER_TAG_CLASS(CRegister3, CCtrlWindowS, "CRegister3", 1);
REGISTER_TAG_CLASS(CRegister4, CCtrlWindowS, "CRegister4", 1);
REGISTER_TAG_CLASS(CInfo1, CCtrlWindowS, "CInfo1", 1);
REGISTER_TAG_CLASS(CInfo2, CCtrlWindowS, "CInfo2", 1);
REGISTER_TAG_CLASS(CInfo3, CCtrlWindowS, "CInfo3", 1);

namespace lover_page {

constexpr DWORD kCyan = 0xff00ffff, kGreen = 0xff00ff00, kAmber = 0xffdea500;
constexpr int kPageEditHeight = 14, kCloseX = 418, kCloseY = 7, kStepButtonY = 250, kPrevX = 20, kNextX = 80;
constexpr int kSubmitLook = 425, kCancelLook = 426, kAskLook = 428, kFriendLook = 429;
constexpr int kYearFirst = 1945, kYearLast = 2005;

// AddTabLinks gives these texts consecutive page codes, so their order must follow the order of
// the pages, in the registration and in the profile view alike.
const char* const kTabTexts[3] = {"●身份确认&保护", "●联系方式", "●自我介绍"};
constexpr int kTabX = 26, kTabY[3] = {56, 77, 98};

// The chosen text is stored in the card as the province. Entry 0 is a search choice and is skipped
// when registration offers the list.
const char* const kRegions[35] = {"不限", "北京", "天津", "上海", "重庆", "安徽", "福建", "甘肃", "广东",
                                  "广西", "贵州", "海南", "河北", "河南", "黑龙江", "湖北", "湖南", "江苏",
                                  "江西", "吉林", "辽宁", "宁夏", "内蒙古", "青海", "山东", "山西", "陕西",
                                  "四川", "西藏", "新疆", "云南", "浙江", "台湾", "香港", "澳门"};
// The lengths of this list and the next are written as plain numbers in CRegister2::Msg, so adding
// an entry means changing the count there as well.
const char* const kContactDays[4] = {"每天", "周六", "周日", "周一～周五"};
const char* const kContactTimes[7] = {"08:00～09:00", "09:00～11:00", "11:00～13:00", "13:00～15:00",
                                      "15:00～17:00", "17:00～18:00", "18:00以后"};

// Null while there is no player character, which callers have to test.
CLoverDataMgr* CardLovers() { return g_pCharacter ? &g_pCharacter->m_LoverData : nullptr; }
const char* PlayerName() { return g_pCharacter ? g_pCharacter->GetName() : ""; }

// A number as the dating pages write a month or a day: "01" to "09", "10" on.
std::string TwoDigits(int n) {
  char text[16];
  // The fixed width matters: the birthday is stored as one run of digits and cut apart again by
  // position.
  std::snprintf(text, sizeof text, n < 10 ? "0%d" : "%d", n);
  return text;
}

// The slice of a text from `from`, at most `count` bytes ("" past its end).
std::string Slice(const char* text, size_t from, size_t count) {
  const size_t length = text ? std::strlen(text) : 0;
  // The test comes before the subtraction because both are unsigned: a start past the end would
  // wrap to a huge count. A six-byte "198803" cut from 6 therefore gives an empty text, and so
  // does a null pointer.
  return from < length ? std::string(text + from, std::min(count, length - from)) : std::string();
}

// Without a card this gives an empty text, so callers can pass the result straight to a control.
const char* CardText(int tag) { return CLoverWnd::Card() ? CLoverWnd::Card()->GetText(tag) : ""; }

// Does nothing when the card or the control is missing. CRegister2 and CRegister3 rely on this,
// since they create their fields only when a card exists.
void SaveText(int tag, CControl* control) {
  if (CLoverWnd::Card() && control) CLoverWnd::Card()->SetField(tag, control->GetText(), -1);
}

}  // namespace lover_page

using namespace lover_page;

// ---- the frame ----

CLoverWnd::CLoverWnd() {
  // The first page allocates the card, later ones only count themselves in. Search pages take part
  // as well, because they derive from this class.
  if (!s_pCard) {
    s_pCard = new CLoverData;
    s_pCard->ClearFields();
    s_nCardUsers = 1;
  } else {
    s_nCardUsers++;
  }
}

CLoverWnd::~CLoverWnd() {
  // The last page to go deletes the card and everything entered so far. When one step replaces
  // another, the new page must therefore be constructed before the old one is destroyed, unless
  // some other page is still open to hold the card.
  if (s_nCardUsers <= 1) {
    delete s_pCard;
    s_pCard = nullptr;
    s_nCardUsers = 0;
  } else {
    s_nCardUsers--;
  }
}

// Turns a page code into a new page, which the caller receives uncreated, or null for an unknown
// code. A new page class needs a case here to be reachable by its code.
CLoverWnd* CLoverWnd::CreateLoveWnd(int code) {
  CLoverWnd* page = nullptr;
  switch (code) {
    case PAGE_REGISTER1: page = new CRegister1; break;
    case PAGE_REGISTER2: page = new CRegister2; break;
    case PAGE_REGISTER3: page = new CRegister3; break;
    case PAGE_REGISTER4: page = new CRegister4; break;
    case PAGE_SEARCH_AGE: page = new CSearchAge; break;
    case PAGE_SEARCH_CONSTELLATION: page = new CSearchConstellation; break;
    case PAGE_SEARCH_DEFAULT: page = new CSearchDefault; break;
    case PAGE_INFO1: page = new CInfo1; break;
    case PAGE_INFO2: page = new CInfo2; break;
    case PAGE_INFO3: page = new CInfo3; break;
    default: return nullptr;
  }
  // Set after construction, so a constructor cannot use it yet. The close button, the link
  // handling and the next and previous steps of the profile view depend on it.
  page->m_nPageCode = code;
  return page;
}

// Every page's class place is the screen's right edge, centred in height:
// on an 800 x 600 screen the page's top lies beside the mini map, its close
// button over it, and the page goes down below the HUD, still at the edge.
// A page that takes the place of another is moved to that one's place after.
bool CLoverWnd::Create(CControl* parent, int page) {
  GUARD("CLoverWnd::Create");
  const bool created = CCtrlWindowS::Create(parent, page);
  MoveClearOfHud(*this, EHudMove::kVertical);
  return created;
}

// Called by the registration steps as they are created. It loads the player's own record into the
// card, unless the card already carries the player's name.
void CLoverWnd::FillCardFromOwnProfile() {
  CLoverDataMgr* mgr = CardLovers();
  if (!s_pCard || !mgr) return;
  const char* own = PlayerName();
  // This test keeps the entries alive between steps: once step 1 has loaded the record, the name
  // matches, and step 2 leaves the saved birthday and province alone. A card showing another
  // player's profile does not match and is replaced.
  if (std::strcmp(s_pCard->GetName(), own) == 0) return;
  // A player without a record in the list gets no copy, and the card stays as it was.
  if (const CLoverData* profile = mgr->FindByName(own)) *s_pCard = *profile;
}

void CLoverWnd::PlaceWindow(int width, int height) { shopwnd::EnsurePanel(*this, width, height); }

// `first` opens a group of three consecutive page codes, and each link's code is the page it
// stands for. A `current` of -1 marks no tab, as on step 4 and the search home page, which have no
// tab of their own.
void CLoverWnd::AddTabLinks(int first, int current) {
  for (int i = 0; i < 3; i++) {
    m_Links.AddLink(kTabX, kTabY[i], kTabTexts[i], first + i, first + i == current ? kCurrentTab : kOtherTab);
  }
}

// The codes -1 to -3 are negative to keep them apart from page codes; OnLeftButtonUp turns them
// into an index of its help files.
void CLoverWnd::AddHelpLinks() {
  constexpr int kHelpY = 385;
  m_Links.AddLink(30, kHelpY, "爱的魔法店", -1, kOtherTab);
  m_Links.AddLink(102, kHelpY, "许愿树", -2, kOtherTab);
  m_Links.AddLink(150, kHelpY, "长乐城的漂流瓶", -3, kOtherTab);
}

// Makes a field that is filled from a list: the typing flag is off, and the page supplies the
// entries when WND_CHOICE_FILL arrives for it.
CChoiceEdit* CLoverWnd::NewChoice(int x, int y, int width, int limit, const char* text) {
  auto* edit = new CChoiceEdit;
  AddControl(edit, -1);
  edit->Create(this, 1, -1, kWhite, 0, x, y, width, kPageEditHeight);
  edit->m_bTyping = 0;
  edit->SetMaxLength(limit);
  edit->SetText(text);
  return edit;
}

// With `enabled` false the field merely displays its text, which is how the contact page of the
// profile view uses it.
CCtrlEdit* CLoverWnd::NewEdit(int x, int y, int width, int limit, const char* text, bool enabled) {
  auto* edit = new CCtrlEdit;
  AddControl(edit, -1);
  edit->Create(this, 1, -1, kWhite, 0, x, y, width, kPageEditHeight);
  edit->SetMaxLength(limit);
  edit->SetText(text);
  if (!enabled) edit->SetEnable(0);
  return edit;
}

// The same size serves the form and the profile view, which differ in `editable`. Both pass a line
// width of 43, so a text is laid out for viewing with the same setting as for typing.
CCtrlMultiEdit* CLoverWnd::NewTextArea(int x, int y, int limit, int lineWidth, const char* text, BYTE editable) {
  constexpr int kAreaWidth = 252, kAreaHeight = 60, kLines = 3;
  auto* edit = new CCtrlMultiEdit(limit, lineWidth, kLines, editable);
  edit->SetSmallLine(1);
  AddControl(edit, -1);
  edit->Create(this, 0, x, y, kAreaWidth, kAreaHeight);
  edit->SetText(text);
  return edit;
}

// Replaces the list that the fields share, then posts it for `edit`. A count of 0 is allowed and
// posts an empty list, as for the day field before a month is chosen.
void CLoverWnd::OfferChoices(intptr_t edit, const char* const* texts, int count) {
  CEditPoper::ClearChoice();
  for (int i = 0; i < count; i++) CEditPoper::PushChoice(texts[i], kWhite);
  PostWnd(WND_CHOICE_LIST, 1, edit);
}

bool CLoverWnd::OnLeftButtonDown(int x, int y) { return CCtrlWindowS::OnLeftButtonDown(x, y); }

bool CLoverWnd::OnLeftButtonUp(int x, int y) {
  // The base handles the release first on every page; what follows concerns the links of the
  // search home page alone. Elsewhere the tabs are drawn but do not react.
  const bool handled = CCtrlWindowS::OnLeftButtonUp(x, y);
  if (m_nPageCode != PAGE_SEARCH_DEFAULT) return handled;
  const tagTextLink* link = m_Links.HitTest(x, y);
  if (!link || link->code == m_nPageCode) return handled;
  static const char* const kHelpFiles[3] = {"help/jieshi.txt", "help/xuyuan.txt", "help/piaoliu.txt"};
  // The code decides the kind of link: a page code opens that page in the first slot, -1 to -3
  // open a help text.
  if (link->code >= PAGE_REGISTER1 && link->code < PAGE_COUNT) {
    PostWnd(WND_DATING_CENTRE, link->code, 0);
  } else if (link->code >= -3 && link->code <= -1) {
    PostWnd(WND_HELP, 1, 0);
    // The file name travels in the shared text buffer, so it is written before the message that
    // follows it. Code -3 gives index 3 - 1 = 2, the last file; the copy is bounded by the buffer
    // size.
    if (g_pShareText && g_nShareTextSize > 0) BoundedGbkCopy(g_pShareText, g_nShareTextSize, kHelpFiles[-link->code - 1]);
    PostWnd(WND_HELP, 3, 5);
  }
  return true;
}

bool CLoverWnd::Msg(UINT code, intptr_t type, intptr_t data) { return CCtrlWindowS::Msg(code, type, data); }

void CLoverWnd::OnDraw() {
  GUARD("CLoverWnd::OnDraw");
  // Hover is tracked just where the links can be clicked. The pointer is converted from screen to
  // page coordinates, the ones the links were added with.
  if (m_nPageCode == PAGE_SEARCH_DEFAULT) {
    if (const CCtrlMainWin* root = GetRoot()) m_Links.UpdateHover(root->m_nPointerX - m_nScreenX, root->m_nPointerY - m_nScreenY, 1);
  }
  m_Links.Draw(m_nScreenX, m_nScreenY);
}

// Names its own page code, so the message concerns this page. The search pages override it to
// address the second slot.
void CLoverWnd::OnClickCloseButton() { PostWnd(WND_DATING_CENTRE, m_nPageCode, 0); }

// ---- registration, step 1: identity ----

int CRegister1::DaysInMonth(int year, int month) {
  // The month is checked before it is used as an index, and 0 means no such month. 2000 is a leap
  // year through the rule of 400 and gives February 29 days; 1900 fails it and gives 28.
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  const bool leap = year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
  return month == 2 && leap ? 29 : kDays[month - 1];
}

void CRegister1::OnCreate() {
  GUARD("CRegister1::OnCreate");
  PlaceWindow(kWidth, kHeight);
  FillCardFromOwnProfile();
  SetCloseButton(kCloseX, kCloseY, kCloseSkin);
  AddTabLinks(PAGE_REGISTER1, PAGE_REGISTER1);
  // The fields exist only when there is a card, so SaveData and Msg test the pointers before
  // reading them.
  if (Card()) {
    const char* birthday = CardText(CLoverData::TAG_BIRTHDAY);
    // The birthday is a run of year, month and day: "19880307" fills the fields with "1988", "03"
    // and "07". A text that ends early leaves the later fields blank.
    m_pYear = NewChoice(230, 125, 51, 4, Slice(birthday, 0, 4).c_str());
    m_pMonth = NewChoice(310, 125, 30, 2, Slice(birthday, 4, 2).c_str());
    m_pDay = NewChoice(366, 125, 30, 2, Slice(birthday, 6, 2).c_str());
    m_pRegion = NewChoice(229, 151, 96, 16, CardText(CLoverData::TAG_PROVINCE));
  }
  CreateButton(kNextX, kStepButtonY, &m_pNext, kNextLook, 1, 1, nullptr);
}

bool CRegister1::SaveData() {
  if (!Card() || !m_pYear || !m_pMonth || !m_pDay || !m_pRegion) return true;
  // The reverse of the cutting in OnCreate, and CInfo1::OnDraw cuts at the same places. It depends
  // on four-digit years and two-digit months and days, which the lists in Msg supply.
  const std::string birthday = std::string(m_pYear->GetText()) + m_pMonth->GetText() + m_pDay->GetText();
  Card()->SetField(CLoverData::TAG_BIRTHDAY, birthday.c_str(), -1);
  SaveText(CLoverData::TAG_PROVINCE, m_pRegion);
  return true;
}

bool CRegister1::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRegister1::Msg");
  if (code == CN_CLICK && shopwnd::From(data, m_pNext)) {
    // Saved before the next page is requested, because step 2 and the final submit see nothing but
    // the card.
    SaveData();
    PostWnd(WND_DATING_CENTRE, PAGE_REGISTER2, 0);
    return true;
  }
  if (code == WND_CHOICE_FILL) {
    std::vector<std::string> texts;
    if (shopwnd::From(data, m_pRegion)) {
      // Starts at the second entry and so offers 34 regions: "不限" makes sense in a search but not
      // as a place of residence.
      OfferChoices(data, kRegions + 1, 34);
      return true;
    }
    if (shopwnd::From(data, m_pYear)) {
      for (int year = kYearFirst; year <= kYearLast; year++) texts.push_back(std::to_string(year));
    } else if (shopwnd::From(data, m_pMonth)) {
      for (int month = 1; month <= 12; month++) texts.push_back(TwoDigits(month));
    } else if (shopwnd::From(data, m_pDay) && m_pYear && m_pMonth) {
      // The day list depends on the year and month chosen so far. A blank month reads as 0 and
      // offers no days; a blank year reads as 0 too, which counts as a leap year, so February then
      // offers 29.
      const int days = DaysInMonth(std::atoi(m_pYear->GetText()), std::atoi(m_pMonth->GetText()));
      for (int day = 1; day <= days; day++) texts.push_back(TwoDigits(day));
    } else {
      return CLoverWnd::Msg(code, type, data);
    }
    // The pointers are collected only after `texts` is complete. Growing that vector moves its
    // strings, and pointers taken earlier could be left dangling.
    std::vector<const char*> list;
    for (const std::string& text : texts) list.push_back(text.c_str());
    OfferChoices(data, list.data(), static_cast<int>(list.size()));
    return true;
  }
  return CLoverWnd::Msg(code, type, data);
}

void CRegister1::OnDraw() {
  GUARD("CRegister1::OnDraw");
  CLoverWnd::OnDraw();
  TextOut(151, 36, "奥维的宝贝生活将从此开始，超过百万的奥维宝贝，", kCyan, 0, 0, 0, 1);
  TextOut(151, 50, "在此将找到你心中的最爱！", kCyan, 0, 0, 0, 1);
  TextOut(151, 69, "现在就开始第一步：谱写你的奥维情节，与所有想", kGreen, 0, 0, 0, 1);
  TextOut(151, 83, "要拥有爱与宝贝的人在此刻开始结缘！", kGreen, 0, 0, 0, 1);
  TextOut(154, 234, "带  号的为必填项，如果将下面的问题填写完整，", kAmber, 0, 0, 0, 1);
  TextOut(154, 248, "您的资料会更完善！", kAmber, 0, 0, 0, 1);
  // The name, level and title below come from the live character, not from the card, so they are
  // left out when there is none.
  if (!g_pCharacter) return;
  TextOut(167, 103, g_pCharacter->GetName(), kWhite, 0, 0, 1, 1);
  char level[32];
  std::snprintf(level, sizeof level, "%d 级", g_pCharacter->GetLevel());
  TextOut(286, 103, level, kWhite, 0, 0, 1, 1);
  BYTE colour = 0;
  TextOut(354, 103, g_pCharacter->m_SelfHelper.CompTitle(0, 0, &colour), kWhite, 0, 0, 1, 1);
  TextOut(227, 179, g_pCharacter->GetInfoText(5), kWhite, 0, 0, 1, 1);
  TextOut(227, 197, g_pCharacter->GetInfoText(6), kWhite, 0, 0, 1, 1);
}

// ---- step 2: contact ----

void CRegister2::OnCreate() {
  GUARD("CRegister2::OnCreate");
  PlaceWindow(kWidth, kHeight);
  FillCardFromOwnProfile();
  SetCloseButton(kCloseX, kCloseY, kCloseSkin);
  AddTabLinks(PAGE_REGISTER1, PAGE_REGISTER2);
  if (Card()) {
    // Each field is loaded from one numbered tag of the card. SaveData writes back to the same
    // tags, so a change here has to be made there as well.
    m_pEdits[EDIT_FIELD1] = NewEdit(193, 112, 84, 11, CardText(202), true);
    m_pEdits[EDIT_FIELD2] = NewEdit(330, 112, 84, 30, CardText(101), true);
    m_pEdits[EDIT_DAY] = NewChoice(190, 158, 54, 30, CardText(105));
    m_pEdits[EDIT_TIME] = NewChoice(270, 158, 122, 30, CardText(106));
    m_pEdits[EDIT_FIELD3] = NewEdit(190, 183, 204, 48, CardText(208), true);
    m_pEdits[EDIT_FIELD4] = NewEdit(218, 239, 88, 15, CardText(102), true);
  }
  CreateButton(kPrevX, kStepButtonY, &m_pPrev, kPrevLook, 1, 1, nullptr);
  CreateButton(kNextX, kStepButtonY, &m_pNext, kNextLook, 1, 1, nullptr);
}

bool CRegister2::SaveData() {
  // Indexed by the EDIT_ values: the order must give each field the tag that OnCreate read it
  // from, or a saved text would land in another field. CInfo2::OnCreate lists the same tags in the
  // same order.
  static const int kTags[EDIT_COUNT] = {202, 101, 105, 106, 208, 102};
  for (int i = 0; i < EDIT_COUNT; i++) SaveText(kTags[i], m_pEdits[i]);
  return true;
}

bool CRegister2::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRegister2::Msg");
  // Both directions save, so going back to step 1 does not lose what was typed here.
  if (code == CN_CLICK && (shopwnd::From(data, m_pNext) || shopwnd::From(data, m_pPrev))) {
    SaveData();
    PostWnd(WND_DATING_CENTRE, shopwnd::From(data, m_pNext) ? PAGE_REGISTER3 : PAGE_REGISTER1, 0);
    return true;
  }
  if (code == WND_CHOICE_FILL && shopwnd::From(data, m_pEdits[EDIT_DAY])) {
    OfferChoices(data, kContactDays, 4);
    return true;
  }
  if (code == WND_CHOICE_FILL && shopwnd::From(data, m_pEdits[EDIT_TIME])) {
    OfferChoices(data, kContactTimes, 7);
    return true;
  }
  return CLoverWnd::Msg(code, type, data);
}

void CRegister2::OnDraw() {
  GUARD("CRegister2::OnDraw");
  CLoverWnd::OnDraw();
  TextOut(152, 33, "第二步：请填写您的联系方式！", kGreen, 0, 0, 0, 1);
  TextOut(152, 205, "请确认您的邮箱地址真实有效，以方便奥维宝贝中", kAmber, 0, 0, 0, 1);
  TextOut(152, 219, "心会员的留言通知。", kAmber, 0, 0, 0, 1);
}

// ---- step 3: introduction ----

void CRegister3::OnCreate() {
  GUARD("CRegister3::OnCreate");
  PlaceWindow(kWidth, kHeight);
  FillCardFromOwnProfile();
  SetCloseButton(kCloseX, kCloseY, kCloseSkin);
  AddTabLinks(PAGE_REGISTER1, PAGE_REGISTER3);
  if (Card()) {
    // The two texts share the limit kLimit, which the counters in OnDraw also start from.
    m_pIntro = NewTextArea(153, 110, kLimit, 43, CardText(103), 1);
    m_pIdeal = NewTextArea(153, 219, kLimit, 43, CardText(104), 1);
  }
  CreateButton(kNextX, kStepButtonY, &m_pNext, kNextLook, 1, 1, nullptr);
  CreateButton(kPrevX, kStepButtonY, &m_pPrev, kPrevLook, 1, 1, nullptr);
}

bool CRegister3::SaveData() {
  SaveText(103, m_pIntro);
  SaveText(104, m_pIdeal);
  return true;
}

bool CRegister3::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRegister3::Msg");
  if (code == CN_CLICK && (shopwnd::From(data, m_pNext) || shopwnd::From(data, m_pPrev))) {
    SaveData();
    PostWnd(WND_DATING_CENTRE, shopwnd::From(data, m_pNext) ? PAGE_REGISTER4 : PAGE_REGISTER2, 0);
    return true;
  }
  return CLoverWnd::Msg(code, type, data);
}

void CRegister3::OnDraw() {
  GUARD("CRegister3::OnDraw");
  CLoverWnd::OnDraw();
  TextOut(152, 33, "第三步：请填写您的自我介绍和对   的期望！", kGreen, 0, 0, 0, 1);
  TextOut(335, 33, "Ta", kGreen, 0, 0, 0, 1);
  TextOut(151, 48, "自我介绍", kCyan, 0, 0, 0, 1);
  TextOut(202, 48, "( 您还可以输入   字符", kCyan, 0, 0, 0, 1);
  TextOut(331, 48, "):", kCyan, 0, 0, 0, 1);
  TextOut(151, 159, "心目中的亲密宝贝                      ):", kCyan, 0, 0, 0, 1);
  TextOut(250, 159, "( 您还可以输入   字符", kCyan, 0, 0, 0, 1);
  char left[16];
  // The counter is worked out again on every draw and follows the typing. strlen counts bytes, so
  // ten double-byte characters lower it by 20.
  std::snprintf(left, sizeof left, "%d", kLimit - static_cast<int>(std::strlen(m_pIntro ? m_pIntro->GetText() : "")));
  // The number goes into the gap of the line drawn above. For the second counter that is 14
  // half-width places of 6 pixels from x 250: 250 + 84 = 334.
  TextOut(285, 48, left, kCyan, 0, 0, 0, 1);
  std::snprintf(left, sizeof left, "%d", kLimit - static_cast<int>(std::strlen(m_pIdeal ? m_pIdeal->GetText() : "")));
  TextOut(334, 159, left, kCyan, 0, 0, 0, 1);
}

// ---- step 4: the rules and the submit ----

void CRegister4::OnCreate() {
  GUARD("CRegister4::OnCreate");
  PlaceWindow(kWidth, kHeight);
  // This step has no fields, but the card still has to be the player's own, since Submit sends it
  // as it stands.
  FillCardFromOwnProfile();
  SetCloseButton(kCloseX, kCloseY, kCloseSkin);
  AddTabLinks(PAGE_REGISTER1, -1);
  CreateButton(kPrevX, kStepButtonY, &m_pPrev, kPrevLook, 1, 1, nullptr);
  CreateButton(190, 103, &m_pSubmit, kSubmitLook, 1, 1, nullptr);
  CreateButton(320, 103, &m_pCancel, kCancelLook, 1, 1, nullptr);
}

// Sends the card, brings the local record into line, opens the search home page in the second slot
// and then closes this step.
void CRegister4::Submit() {
  if (Card()) {
    Card()->PacketAndSendData();
    if (CLoverDataMgr* mgr = CardLovers()) {
      // Registration loads its card from this record, so without the copy the form would open with
      // the old values next time. A player not in the list is skipped.
      if (CLoverData* own = mgr->FindByName(PlayerName())) *own = *Card();
    }
  }
  PostWnd(WND_DATING_CENTRE_PAGE2, PAGE_SEARCH_DEFAULT, 2);
  CMsgBoxMgr::PopSimpleAlert(
      "您的信息已经成功登记入奥维交友中心，现在被其它奥维宝贝搜索到的机会将提高13倍！更多个性化搜索，一旦找到心目中的奥维宝贝，就赶快行动结识他 / 她吧！",
      0, 0, 0, 0);
  if (g_pGameControl) g_pGameControl->SEND_Player_StatusEx(kPlayerStatus);
  OnClickCloseButton();
}

bool CRegister4::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRegister4::Msg");
  if (code == CN_CLICK && shopwnd::From(data, m_pPrev)) {
    PostWnd(WND_DATING_CENTRE, PAGE_REGISTER3, 0);  // nothing to save on this step
    return true;
  }
  if (code == CN_CLICK && shopwnd::From(data, m_pSubmit)) {
    Submit();
    return true;
  }
  if (code == CN_CLICK && shopwnd::From(data, m_pCancel)) {
    OnClickCloseButton();
    return true;
  }
  return CLoverWnd::Msg(code, type, data);
}

void CRegister4::OnDraw() {
  GUARD("CRegister4::OnDraw");
  CLoverWnd::OnDraw();
  static const char* const kRules[9] = {
      "请注意以下资料将不能通过审核：",           "1.必填资料未填写完整将无法登记成功。",
      "2.填写政治、违法、色情、商业性广告的信息。", "3.填写未被授权使用的著作和商标。",
      "4.填写带有侮辱性的语言，包括：粗俗、暴力、", "  下流、性诱惑、种族歧视等。",
      "5.在自我介绍和心目中的宝贝介绍中填写可以直", "  接联系的信息，包括：E-MAIL、OICQ/MSN/ICQ",
      "  等及时通讯ID、URLS、电话号码、通讯地址等。"};
  for (int i = 0; i < 9; i++) TextOut(152, 133 + 14 * i, kRules[i], kAmber, 0, 0, 0, 1);
}

// ---- profile views ----

void CInfoPage::CreateActions() {
  CreateButton(172, 243, &m_pAsk, kAskLook, 1, 1, nullptr);
  CreateButton(322, 243, &m_pFriend, kFriendLook, 1, 1, nullptr);
}

// Handles the clicks that the three profile pages have in common, and returns false for any other
// control so that Msg can pass it on.
bool CInfoPage::OnAction(intptr_t control) {
  if (shopwnd::From(control, m_pNext) || shopwnd::From(control, m_pPrev)) {
    // Moves to the neighbouring page code, so the three profile codes must be consecutive. The
    // first page creates no previous button and the last no next button, which keeps the step
    // inside the group.
    PostWnd(WND_DATING_CENTRE, m_nPageCode + (shopwnd::From(control, m_pNext) ? 1 : -1), 0);
    return true;
  }
  const bool ask = shopwnd::From(control, m_pAsk);
  if (!ask && !shopwnd::From(control, m_pFriend)) return false;
  const char* name = Card() ? Card()->GetName() : "";
  // Refuses an unchosen player and the player's own name, with a message that suits the button. A
  // missing card also gives an empty name and stops here, which is why the branch below can use
  // Card() without a test.
  if (!*name || std::strcmp(name, PlayerName()) == 0) {
    CMsgBoxMgr::PopSimpleAlert(ask ? "您尚未选择一个玩家，或者您选择了添加自己为奥维宝贝"
                                   : "您尚未选择一个玩家，或者您选择了添加自己为好友",
                               0, 0, 0, 0);
  } else if (ask) {
    Card()->SendBeYourLover();
  } else if (g_pGameControl) {
    g_pGameControl->SEND_Add_Friend(name);
  }
  return true;
}

// Known codes are 0, 1 and 9; any other is shown as "未知". The result rows of the search pages use
// it too.
const char* CInfo1::ClassText(int code) {
  return code == 0 ? "猎奇士" : code == 1 ? "幻灵师" : code == 9 ? "初心者" : "未知";
}

void CInfo1::OnCreate() {
  GUARD("CInfo1::OnCreate");
  PlaceWindow(kWidth, kHeight);
  // The profile pages do not call FillCardFromOwnProfile, unlike the registration steps: it would
  // replace the chosen player with the user.
  SetCloseButton(kCloseX, kCloseY, kCloseSkin);
  AddTabLinks(PAGE_INFO1, PAGE_INFO1);
  CreateButton(kNextX, kStepButtonY, &m_pNext, kNextLook, 1, 1, nullptr);
  CreateActions();
}

bool CInfo1::Msg(UINT code, intptr_t type, intptr_t data) {
  if (code == CN_CLICK && OnAction(data)) return true;
  return CLoverWnd::Msg(code, type, data);
}

void CInfo1::OnDraw() {
  GUARD("CInfo1::OnDraw");
  // Read from the card on every draw, so an open page follows a click on another search result.
  if (const CLoverData* card = Card()) {
    char text[32];
    TextOut(154, 39, card->GetName(), kWhite, 0, 0, 0, 1);
    std::snprintf(text, sizeof text, "%d", static_cast<int>(card->GetValue(CLoverData::TAG_LEVEL)));
    TextOut(274, 39, text, kWhite, 0, 0, 0, 1);
    TextOut(345, 39, ClassText(static_cast<int>(card->GetValue(CLoverData::TAG_CLASS))), kWhite, 0, 0, 0, 1);
    const char* birthday = card->GetText(CLoverData::TAG_BIRTHDAY);
    // Cut at the positions where CRegister1::SaveData joined the parts. Constellation and zodiac
    // are derived from the same text and not stored as entries of their own.
    TextOut(235, 62, Slice(birthday, 0, 4).c_str(), kWhite, 0, 0, 0, 1);
    TextOut(309, 62, Slice(birthday, 4, 2).c_str(), kWhite, 0, 0, 0, 1);
    TextOut(365, 62, Slice(birthday, 6, 2).c_str(), kWhite, 0, 0, 0, 1);
    TextOut(193, 92, CLoverData::GetConstellation(birthday), kWhite, 0, 0, 0, 1);
    TextOut(384, 92, CLoverData::GetZodiacText(birthday), kWhite, 0, 0, 0, 1);
    TextOut(237, 123, card->GetText(CLoverData::TAG_PROVINCE), kWhite, 0, 0, 0, 1);
  }
  CLoverWnd::OnDraw();
}

void CInfo2::OnCreate() {
  GUARD("CInfo2::OnCreate");
  PlaceWindow(kWidth, kHeight);
  SetCloseButton(kCloseX, kCloseY, kCloseSkin);
  AddTabLinks(PAGE_INFO1, PAGE_INFO2);
  CreateButton(kPrevX, kStepButtonY, &m_pPrev, kPrevLook, 1, 1, nullptr);
  CreateButton(kNextX, kStepButtonY, &m_pNext, kNextLook, 1, 1, nullptr);
  if (Card()) {
    // Unlike the first page, the texts are copied into disabled fields once, at creation; a later
    // change of the card does not reach them until the page is created again.
    const struct {
      int x, y, width, tag;
    } edits[EDIT_COUNT] = {{191, 65, 88, 202},  {328, 65, 88, 101},  {191, 131, 52, 105},
                           {271, 131, 121, 106}, {191, 177, 201, 208}, {219, 223, 87, 102}};
    for (int i = 0; i < EDIT_COUNT; i++) {
      m_pEdits[i] = NewEdit(edits[i].x, edits[i].y, edits[i].width, 49, CardText(edits[i].tag), false);
    }
  }
  CreateActions();
}

bool CInfo2::Msg(UINT code, intptr_t type, intptr_t data) {
  if (code == CN_CLICK && OnAction(data)) return true;
  return CLoverWnd::Msg(code, type, data);
}

void CInfo3::OnCreate() {
  GUARD("CInfo3::OnCreate");
  PlaceWindow(kWidth, kHeight);
  SetCloseButton(kCloseX, kCloseY, kCloseSkin);
  AddTabLinks(PAGE_INFO1, PAGE_INFO3);
  CreateButton(kPrevX, kStepButtonY, &m_pPrev, kPrevLook, 1, 1, nullptr);
  if (Card()) {
    // The last argument makes the areas read-only, and as on the contact page they keep the texts
    // they got at creation.
    m_pIntro = NewTextArea(153, 70, 256, 43, CardText(103), 0);
    m_pIdeal = NewTextArea(153, 181, 256, 43, CardText(104), 0);
  }
  CreateActions();
}

bool CInfo3::Msg(UINT code, intptr_t type, intptr_t data) {
  if (code == CN_CLICK && OnAction(data)) return true;
  return CLoverWnd::Msg(code, type, data);
}

void CInfo3::OnDraw() {
  GUARD("CInfo3::OnDraw");
  CLoverWnd::OnDraw();
  TextOut(151, 48, "自我介绍", kCyan, 0, 0, 0, 1);
  TextOut(151, 159, "心目中的亲密宝贝", kCyan, 0, 0, 0, 1);
  TextOut(202, 48, ":", kCyan, 0, 0, 0, 1);
  TextOut(250, 159, ":", kCyan, 0, 0, 0, 1);
}
