/*
 * Runs the player search window and draws the merit ranking; both read their data from the one
 * CPLayerSearchMgr. Choosing an entry in a choice field writes it straight into the shared
 * condition, and the search button only clears the old results and sends that condition. Results
 * are read from the manager at each draw, click or action, so an index can stop being valid and is
 * looked up again before use. m_nSelected counts results over the whole list, not rows of a page.
 */
#include "social/PlayerSearchWnds.h"

#include <cstdio>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "model/pk/PKMgr.h"
#include "controls/ShopWndParts.h"
#include "model/social/NameLists.h"

REGISTER_TAG_CLASS(CPlayerSearchWnd, CCtrlWindowS, "CPlayerSearchWnd", 1);
REGISTER_TAG_CLASS(CBuOuRankWnd, CCtrlWindowS, "CBuOuRankWnd", 1);

namespace {

constexpr DWORD kSearchText = 0xFFFFFFFF, kSearchHighlight = 0xFFFFE080, kSearchHead = 0xFFA0C0FF;
constexpr DWORD kSearchCellBack = 0x60406080;
constexpr int kSearchCloseSkin = 1, kSearchLevelFirst = 30;
// Entry numbers in the order of the CHOICE_ values, not levels: 0 and 69 for the two level fields
// mean 30 and 99, and 2 for the gender means no limit.
constexpr int kSearchStart[CPlayerSearchWnd::CHOICES] = {2, 0, 69, 0, 0};
struct SChoicePlace {
  int x, y;
};
constexpr SChoicePlace kChoicePlaces[CPlayerSearchWnd::CHOICES] = {{69, 38}, {179, 38}, {249, 38}, {69, 67}, {178, 67}};
const char* const kJobTexts[] = {"不限", "战士", "法师", "猎人", "牧师"};
const char* const kNobleTexts[] = {"不限", "子爵", "伯爵", "侯爵", "公爵"};

CPLayerSearchMgr& SearchMgr() { return CPLayerSearchMgr::Instance(); }

const char* GenderText(DWORD gender) { return gender == 0 ? "男" : gender == 1 ? "女" : "未知"; }

const char* JobName(DWORD job) { return job == 0 ? "不限" : CPKMgr::GetJobName(static_cast<int>(job)); }

}  // namespace

// ---- the search ----

const char* CPlayerSearchWnd::NobleToText(int index) { return index >= 0 && index < 5 ? kNobleTexts[index] : ""; }

// The level text is written to one static buffer, so it holds only until the next call for a
// level. Entry 69 gives 30 + 69 = "99"; a negative index gives an empty text whatever the choice.
const char* CPlayerSearchWnd::IndexToText(int choice, int index) {
  static char level[8];
  if (index < 0) return "";
  switch (choice) {
    case CHOICE_GENDER: {
      const char* const genders[] = {"男", "女", "不限"};
      return genders[index % 3];
    }
    case CHOICE_LEVEL_LOW:
    case CHOICE_LEVEL_HIGH:
      std::snprintf(level, sizeof level, "%d", kSearchLevelFirst + index);
      return level;
    case CHOICE_JOB: return index < 5 ? kJobTexts[index] : "";
    case CHOICE_NOBLE: return NobleToText(index);
    default: return "";
  }
}

// Both level limits share one word, the low one in its low byte and the high one in its high byte,
// and each case keeps the other's byte. With the starting entries 0 and 69 the levels 30 (0x1E)
// and 99 (0x63) make 0x631E. Genders are stored one higher than their entry, jobs and nobles as
// they are.
void CPlayerSearchWnd::SetCondition(int choice, int index) {
  SearchCondition& c = SearchMgr().m_Condition;
  switch (choice) {
    case CHOICE_GENDER: c.m_byGender = static_cast<BYTE>(index + 1); break;
    case CHOICE_LEVEL_LOW: c.m_wLevelRange = static_cast<WORD>((c.m_wLevelRange & 0xFF00) | ((kSearchLevelFirst + index) & 0xFF)); break;
    case CHOICE_LEVEL_HIGH:
      c.m_wLevelRange = static_cast<WORD>((c.m_wLevelRange & 0x00FF) | (((kSearchLevelFirst + index) & 0xFF) << 8));
      break;
    case CHOICE_JOB: c.m_byJob = static_cast<BYTE>(index); break;
    case CHOICE_NOBLE: c.m_byNoble = static_cast<BYTE>(index); break;
    default: break;
  }
}

// The results live in the shared manager and would outlast the window.
CPlayerSearchWnd::~CPlayerSearchWnd() { SearchMgr().ClearSearchData(); }

void CPlayerSearchWnd::OnCreate() {
  GUARD("CPlayerSearchWnd::OnCreate");
  shopwnd::EnsurePanel(*this, kWidth, kHeight);
  // The reset comes before the loop, where SetCondition writes the starting entries; after the
  // loop it would undo what the fields show.
  SearchMgr().m_Condition.Reset();
  SetCloseButton(277, 8, kSearchCloseSkin);
  for (int i = 0; i < CHOICES; i++) {
    auto* edit = new CChoiceEdit;
    AddControl(edit, -1);
    edit->Create(this, 1, -1, kSearchText, 0, kChoicePlaces[i].x, kChoicePlaces[i].y, 48, 16);
    edit->m_bTyping = 0;
    edit->SetText(IndexToText(i, kSearchStart[i]));
    SetCondition(i, kSearchStart[i]);
    m_pChoices[i] = edit;
  }
  CreateButton(241, 64, &m_pSearch, 430, 1, 1, nullptr);
  CreateButton(277, 100, &m_pPrev, 90, 1, 1, nullptr);
  CreateButton(277, 190, &m_pNext, 91, 1, 1, nullptr);
  CreateButton(107, 216, &m_pChat, 547, 1, 1, nullptr);
  SearchMgr().ClearSearchData();
}

// Rounds up: 13 results give (13 + 5) / 6 = 3 pages, and none give 0.
int CPlayerSearchWnd::PageCount() const { return (SearchMgr().GetCount() + kRowsPerPage - 1) / kRowsPerPage; }

int CPlayerSearchWnd::ResultAt(int x, int y) const {
  const int dx = x - kListX, dy = y - kListY;
  // A negative dy is refused before the division, because -5 / 18 truncates to 0 and would pick
  // the first row.
  if (dx < 0 || dx > kListWidth || dy < 0 || dy / kRowHeight >= kRowsPerPage) return -1;
  // On page 1, counted from 0, a point 40 pixels below the list top is in row 2 and so means
  // result 1 * 6 + 2 = 8.
  const int result = m_nPage * kRowsPerPage + dy / kRowHeight;
  return SearchMgr().GetResult(result) ? result : -1;
}

void CPlayerSearchWnd::ChatWith(int result) {
  const CLoverData* found = SearchMgr().GetResult(result);
  if (!found || !g_pGlobalData) return;
  if (g_pGlobalData->m_TalkMgr.SetTalkTarget(found->GetName())) PostWnd(GP_PRIVATE_TO_TARGET, 0, 0);
}

bool CPlayerSearchWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CPlayerSearchWnd::Msg");
  if (code == CN_CLICK && shopwnd::From(data, m_pSearch)) {
    // Selection and page refer to the old results, so they go back to their starts together with
    // the clearing.
    m_nSelected = -1;
    m_nPage = 0;
    SearchMgr().ClearSearchData();
    SearchMgr().m_Condition.PacketAndSendSearch(3, 0);
    return true;
  }
  if (code == CN_CLICK && shopwnd::From(data, m_pPrev)) {
    if (m_nPage > 0) m_nPage--;
    return true;
  }
  if (code == CN_CLICK && shopwnd::From(data, m_pNext)) {
    if (m_nPage < PageCount() - 1) m_nPage++;
    return true;
  }
  if (code == CN_CLICK && shopwnd::From(data, m_pChat)) {
    if (m_nSelected < 0) {
      CMsgBoxMgr::PopSimpleAlert("请先选择聊天对象", 0, 0, 0, 0);
    } else {
      ChatWith(m_nSelected);
    }
    return true;
  }
  for (int i = 0; i < CHOICES; i++) {
    if (!shopwnd::From(data, m_pChoices[i])) continue;
    if (code == WND_CHOICE_FILL) {
      // The shared choice list is emptied first so that no entries of another field remain, then
      // filled, and the list window is asked for with the field's own data.
      CEditPoper::ClearChoice();
      for (int k = 0; k < kChoiceCounts[i]; k++) CEditPoper::PushChoice(IndexToText(i, k), kSearchText);
      PostWnd(WND_CHOICE_LIST, 1, data);
      return true;
    }
    if (code == CN_CHOICE) {
      SetCondition(i, static_cast<int>(type));
      return true;
    }
  }
  // Here data is the result's index and type the action: 0 invites to the group, 1 adds a friend,
  // 2 starts a chat. A result that has gone in the meantime ends the action quietly.
  if (code == kResultAction) {
    const CLoverData* found = SearchMgr().GetResult(static_cast<int>(data));
    if (!found) return true;
    if (type == 0 && g_pGameControl) g_pGameControl->SEND_Group_Add(found->GetName());
    if (type == 1 && g_pGameControl) g_pGameControl->SEND_Add_Friend(found->GetName());
    if (type == 2) ChatWith(static_cast<int>(data));
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// A release outside the rows leaves the selection as it was; the base class gets the event in
// either case.
bool CPlayerSearchWnd::OnLeftButtonUp(int x, int y) {
  const int result = ResultAt(x, y);
  if (result >= 0) m_nSelected = result;
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

bool CPlayerSearchWnd::OnRightButtonUp(int x, int y) {
  const int result = ResultAt(x, y);
  if (result >= 0) m_nSelected = result;
  return CCtrlWindowS::OnRightButtonUp(x, y);
}

void CPlayerSearchWnd::OnClickCloseButton() { PostWnd(WND_PLAYER_SEARCH, 0, 0); }

void CPlayerSearchWnd::OnDraw() {
  GUARD("CPlayerSearchWnd::OnDraw");
  TextOut(20, 40, "性别", kSearchHead, 0, 0, 0, 1);
  TextOut(130, 40, "等级", kSearchHead, 0, 0, 0, 1);
  TextOut(20, 69, "职业", kSearchHead, 0, 0, 0, 1);
  TextOut(130, 69, "爵位", kSearchHead, 0, 0, 0, 1);
  for (int row = 0; row < kRowsPerPage; row++) {
    const int index = m_nPage * kRowsPerPage + row;
    const CLoverData* found = SearchMgr().GetResult(index);
    if (!found) break;
    const int y = kListY + row * kRowHeight;
    const DWORD colour = index == m_nSelected ? kSearchHighlight : kSearchText;
    char level[8];
    std::snprintf(level, sizeof level, "%u", static_cast<unsigned>(found->GetValue(CLoverData::TAG_LEVEL)));
    TextOut(kListX, y, found->GetName(), colour, 0, 0, 0, 1);
    TextOut(kListX + 100, y, GenderText(found->GetValue(CLoverData::TAG_GENDER)), colour, 0, 0, 0, 1);
    TextOut(kListX + 120, y, level, colour, 0, 0, 0, 1);
    TextOut(kListX + 148, y, JobName(found->GetValue(CLoverData::TAG_JOB)), colour, 0, 0, 0, 1);
    TextOut(kListX + 180, y, NobleToText(static_cast<int>(found->GetValue(CLoverData::TAG_NOBLE))), colour, 0, 0, 0, 1);
  }
  char pages[32];
  // Pages are shown from 1, but an empty list shows 0 / 0.
  std::snprintf(pages, sizeof pages, "%d / %d", PageCount() ? m_nPage + 1 : 0, PageCount());
  shopwnd::Centred(*this, 286, 150, pages, kSearchText);
}

// ---- the merit ranking ----

void CBuOuRankWnd::OnCreate() {
  GUARD("CBuOuRankWnd::OnCreate");
  shopwnd::EnsurePanel(*this, kWidth, kHeight);
  SetCloseButton(334, 15, kSearchCloseSkin);
  CreateButton(17, 55, &m_pSecond, 549, 1, 1, nullptr);
}

void CBuOuRankWnd::OnClickCloseButton() { PostWnd(WND_BUOU_RANK, 0, 0); }

void CBuOuRankWnd::OnDraw() {
  GUARD("CBuOuRankWnd::OnDraw");
  CPLayerSearchMgr::SRankEntry entry;
  if (SearchMgr().GetBuOuRankEntry(0, entry) && !entry.strName.empty()) {
    shopwnd::Centred(*this, 130, 56, "名次", kSearchHead);
    TextOut(152, 56, "玩 家 姓 名", kSearchHead, 0, 0, 0, 1);
    shopwnd::Centred(*this, 277, 56, "职业", kSearchHead);
    shopwnd::RightAligned(*this, 348, 56, "功勋", kSearchHead);
  }
  for (int i = 0; i < CPLayerSearchMgr::kRankEntries; i++) {
    if (!SearchMgr().GetBuOuRankEntry(i, entry) || entry.strName.empty()) continue;
    // The place follows the entry's index, so a skipped entry leaves its row blank: entry 3 stands
    // at 76 + 69 = 145.
    const int y = 76 + 23 * i;
    const struct {
      int x, width;
    } cells[] = {{116, 28}, {148, 100}, {252, 50}, {306, 46}};
    for (const auto& cell : cells) DrawLightingRect(kSearchCellBack, cell.x, y - 2, cell.width, 18);
    char text[16];
    std::snprintf(text, sizeof text, "%d", i);
    shopwnd::Centred(*this, 130, y, text, kSearchText);
    TextOut(152, y, entry.strName.c_str(), kSearchText, 0, 0, 0, 1);
    shopwnd::Centred(*this, 277, y, JobName(entry.byJob), kSearchText);
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(entry.wMerit));
    shopwnd::RightAligned(*this, 348, y, text, kSearchText);
  }
}
