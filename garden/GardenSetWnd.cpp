/*
 * Builds a settings window for one page at a time, the page being fixed by the record given to
 * ProcessParameter before OnCreate adds the controls. Controls of the other pages stay null, so
 * handlers test their pointers before use. Msg routes clicks, choice messages and the arrival of
 * leave words to the page methods. Edits stay in the controls, or in m_wChosenBg for a background,
 * until OnOK stores or sends them. Changing the tab saves nothing: it queues a record for the
 * garden window, which makes the next window from it.
 */
#include "garden/GardenSetWnd.h"

#include <cstdio>
#include <cstring>

#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "garden/GardenMgr.h"
#include "garden/XmlGardenMgr.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/PlainPanel.h"
#include "model/house/PropRecord.h"
#include "engine/game/RootWindow.h"
#include "world/SelfHelper.h"

namespace {

enum : WORD { REQ_SET_WORDS = 19, REQ_GET_WORDS = 20, REQ_GET_BACKGROUNDS = 41, REQ_SET_BACKGROUND = 42 };
enum : WORD { ITEM_WORD_NUMBER = 14, ITEM_WORD_TEXT = 15 };
constexpr intptr_t kSetReopen = 29;
constexpr UINT kWordsArrived = 3130;
constexpr int kSetFrame = 292, kSwitchType = 146, kFirstTab = 852, kBgButtonType = 405;
constexpr DWORD kSetWhite = 0xFFFFFFFF, kSetCyan = 0xFF00FFFF, kSetLabel = 0xFFE6FF15;
constexpr int kEditFramePic = 7749, kDaySeconds = 86400;

// The order is part of the protocol: label k belongs to edit k and to word number k + 1 in the
// requests.
const char* const kWordLabels[CGardenSetWnd::kWords] = {"好友帮我浇水时，我会说：", "好友帮我捉虫时，我会说：",
                                                        "好友来采摘我的果实时，我会说：", "好友来我家种地时，我会说："};

// The null test matters because controls of other pages are null: a message whose data is 0 would
// otherwise match them.
bool IsSetCtrl(const CControl* control, intptr_t data) { return control && data == reinterpret_cast<intptr_t>(control); }

// The record the next window is made from: it outlives this window, which
// the garden window closes before it reads the record.
CGardenSetWnd::SSwitchRecord& PendingSwitch() {
  // One record serves every window, so a second tab click before the queued message is read
  // overwrites the first and the later page wins.
  static CGardenSetWnd::SSwitchRecord record;
  return record;
}

}  // namespace

CGardenSetWnd::CGardenSetWnd() { CGardenMgr::SendRequest(REQ_GET_BACKGROUNDS); }

// Must run before OnCreate, which picks its controls by m_nPage. A null record gives the options
// page. The leave words are requested only when their page opens, and they reach the edits later
// through Msg.
void CGardenSetWnd::ProcessParameter(intptr_t record) {
  const auto* given = reinterpret_cast<const SSwitchRecord*>(record);
  m_Switch = given ? *given : SSwitchRecord();
  m_nPage = given ? given->nPage : PAGE_OPTIONS;
  if (m_nPage >= PAGE_OPTIONS && m_nPage < PAGES) SetClassFrame(kSetFrame);
  if (m_nPage == PAGE_WORDS) CGardenMgr::SendRequest(REQ_GET_WORDS);
}

CCtrlButtonS* CGardenSetWnd::AddSwitch(int x, int y, bool on) {
  auto* button = new CCtrlButtonS;
  AddControl(button, -1);
  button->m_bCheckBox = 1;
  button->Create(this, x, y, kSwitchType, 2);
  button->SetState(on ? 1 : 0);
  return button;
}

void CGardenSetWnd::OnCreate() {
  GUARD("CGardenSetWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  SetCloseButton(348, 2, 1);
  // Centres the window in its parent: a parent 800 wide and a window 380 wide give x = 210.
  if (CControl* parent = GetParent()) Move((parent->m_nWidth - m_nWidth) / 2, (parent->m_nHeight - m_nHeight) / 2);
  CreateButton(155, 320, &m_pOk, 4, 1, 1, nullptr);
  m_pTabs = new CCtrlRadioGroup;
  m_pTabs->m_bFitToButton = 1;
  AddControl(m_pTabs, -1);
  // The group starts with m_nPage selected, which lets Msg tell a click on the current tab from a
  // page change.
  m_pTabs->Create(this, 33, 40, kFirstTab, PAGES, m_nPage, 87, 0);
  if (m_nPage == PAGE_OPTIONS) {
    m_pAutoUse = AddSwitch(255, 133, g_pGameData && g_pGameData->m_bAutoUseStealCard);
    m_pTip = AddSwitch(255, 206, g_pGameData && g_pGameData->m_bOpenStealCardTip);
  } else if (m_nPage == PAGE_WORDS) {
    for (int k = 0; k < kWords; ++k) {
      auto* edit = new CCtrlEdit;
      AddControl(edit, -1);
      // Rows are 50 apart, at y = 128, 178, 228 and 278. OnDraw places the labels and edit frames
      // with the same step, so change both together.
      edit->Create(this, 1, -1, kSetWhite, 1, 35, 128 + 50 * k, 316, 14);
      edit->SetMaxLength(kWordBytes);
      m_Edits[static_cast<size_t>(k)] = edit;
    }
  } else if (m_nPage == PAGE_BACKGROUND) {
    m_pBgEdit = new CChoiceEdit;
    AddControl(m_pBgEdit, -1);
    m_pBgEdit->Create(this, 1, -1, kSetWhite, 2049, 109, 160, 145, 20);
    m_pBgEdit->m_bTyping = 0;
    const int current = CGardenMgr::ShownInfo().Background();
    // Stays 0 when the shown background is not among the owned ones, and the tip then reads 0 days
    // left.
    int32_t seconds = 0;
    for (const SGardenBg& owned : CGardenMgr::Backgrounds()) {
      if (owned.Id() == current) {
        seconds = owned.nSecondsLeft;
        break;
      }
    }
    std::string name;
    if (g_XmlGardenMgr.GetBackground(current, name)) {
      m_pBgEdit->SetText(name.c_str());
      m_pBgEdit->SetTips(UseTimeText(current, seconds).c_str());
    }
    CreateButton(282, 168, &m_pBgButton, kBgButtonType, 1, 1, "选择背景");
  }
}

// Whole days only, rounded down: 90000 seconds give 1 day and 86399 give 0. Exactly 1000 days
// still shows a count; 1001 is the first value shown as permanent. A tip too long for the buffer
// is cut off.
std::string CGardenSetWnd::UseTimeText(int backgroundId, int32_t secondsLeft) {
  std::string tip;
  g_XmlGardenMgr.GetBackgroundTip(backgroundId, tip);
  const int32_t days = secondsLeft / kDaySeconds;
  char text[512];
  if (days > kPermanentDays) {
    std::snprintf(text, sizeof text, "有效使用时间为永久,%s", tip.c_str());
  } else {
    std::snprintf(text, sizeof text, "有效使用时间剩余%d天,%s", days, tip.c_str());
  }
  return text;
}

void CGardenSetWnd::OnDraw() {
  GUARD("CGardenSetWnd::OnDraw");
  TextOut(150, 14, "花园设置", kSetWhite, 0, 0, 1, 1);
  if (m_nPage == PAGE_OPTIONS) {
    TextOut(55, 135, "自动使用幻影助收卡", kSetWhite, 0, 0, 1, 1);
    TextOut(55, 212, "开启使用幻影助收卡提示", kSetWhite, 0, 0, 1, 1);
  } else if (m_nPage == PAGE_WORDS) {
    TextOut(32, 80, "你可以在这里进行一些有趣的游戏设置", kSetCyan, 0, 0, 1, 1);
    for (int k = 0; k < kWords; ++k) {
      TextOut(33, 110 + 50 * k, kWordLabels[k], kSetLabel, 0, 0, 1, 1);
      DrawTexById(30, 125 + 50 * k, kEditFramePic, kInterfacePack, kSetWhite);
    }
  } else if (m_nPage == PAGE_BACKGROUND) {
    TextOut(67, 124, "选择你想要更换的背景:", kSetWhite, 0, 0, 1, 1);
  }
}

// The window does not close itself: it reports to the parent as if it had been clicked, passing
// its own pointer.
void CGardenSetWnd::OnClickCloseButton() {
  if (CControl* parent = GetParent()) parent->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(this));
}

bool CGardenSetWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGardenSetWnd::Msg");
  if (code == CN_CLICK && data) {
    if (IsSetCtrl(m_pTabs, data)) {
      const int page = m_pTabs->m_nSelected;
      // A click on the tab already shown is swallowed, so unsaved edits on the page survive it.
      if (page == m_nPage) return true;
      // The garden window replaces this window next frame: the tab that
      // sends this is one of its children.
      PendingSwitch() = {page, m_nX, m_nY};
      CSelfHelper::PushFrameMsg(AUTO_GARDEN, kSetReopen, reinterpret_cast<intptr_t>(&PendingSwitch()));
      return true;
    }
    if (IsSetCtrl(m_pOk, data)) {
      OnOK();
      OnClickCloseButton();
      return true;
    }
    if (IsSetCtrl(m_pCloseButton, data)) return OnClickCloseButton(), true;
    if (IsSetCtrl(m_pBgButton, data)) return OnPopBg(), true;
  }
  if (code == WND_CHOICE_FILL && IsSetCtrl(m_pBgEdit, data)) return OnPopBg(), true;
  if (code == CN_CHOICE && IsSetCtrl(m_pBgEdit, data)) return OnSetBg(static_cast<int>(type)), true;
  // Falls through on purpose, so the base class sees this message too.
  if (code == kWordsArrived && m_nPage == PAGE_WORDS) GetLeaveWords();
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CGardenSetWnd::OnOK() {
  GUARD("CGardenSetWnd::OnOK");
  if (m_nPage == PAGE_OPTIONS) {
    const bool autoUse = m_pAutoUse && m_pAutoUse->IsOn();
    const bool tip = m_pTip && m_pTip->IsOn();
    SetConfigExString("AutoUseStealCard", autoUse ? "Yes" : "No");
    SetConfigExString("OpenStealCardTip", tip ? "Yes" : "No");
    // The live flags are updated along with the config because OnCreate reads the switches from
    // them; the next window then shows the new state.
    if (g_pGameData) {
      g_pGameData->m_bAutoUseStealCard = autoUse ? 1 : 0;
      g_pGameData->m_bOpenStealCardTip = tip ? 1 : 0;
    }
  } else if (m_nPage == PAGE_WORDS) {
    SetLeaveWords();
  } else if (m_nPage == PAGE_BACKGROUND) {
    CGardenMgr::SendRequest(REQ_SET_BACKGROUND, 0, m_wChosenBg);
  }
}

// Writes a number record, then a text record, for each word. The number starts at 1 and goes low
// byte first, so the third edit (k = 2) sends 3, 0. Texts go without their terminator, and an
// empty edit still sends its pair with length 0.
std::string CGardenSetWnd::LeaveWordsBody() const {
  std::string body;
  for (int k = 0; k < kWords; ++k) {
    const BYTE number[2] = {static_cast<BYTE>(k + 1), 0};
    AppendPropRecord(body, ITEM_WORD_NUMBER, 2, number);
    const char* text = m_Edits[static_cast<size_t>(k)] ? m_Edits[static_cast<size_t>(k)]->GetText() : "";
    AppendPropRecord(body, ITEM_WORD_TEXT, static_cast<int>(std::strlen(text)), text);
  }
  return body;
}

void CGardenSetWnd::SetLeaveWords() {
  const std::string body = LeaveWordsBody();
  // The size is passed explicitly because the body holds zero bytes, such as the high byte of each
  // number.
  CGardenMgr::SendRequest(REQ_SET_WORDS, 0, 0, 0, body.data(), static_cast<int>(body.size()));
}

void CGardenSetWnd::GetLeaveWords() {
  for (const SGardenWord& word : CGardenMgr::GardenWords()) {
    // Numbers 1 to 4 map to edits 0 to 3; others are skipped, which keeps the array index in
    // range.
    if (word.dwValue < 1 || word.dwValue > kWords) continue;
    if (CCtrlEdit* edit = m_Edits[word.dwValue - 1]) edit->SetText(word.strText.c_str());
  }
}

// Serves both the button and the edit's own fill request. The choice list is shared, so it is
// cleared first. Entries keep the order of the owned list, which OnSetBg relies on to find the
// pick. With nothing to offer, no list is opened.
void CGardenSetWnd::OnPopBg() {
  CEditPoper::ClearChoice();
  int pushed = 0;
  for (const SGardenBg& owned : CGardenMgr::Backgrounds()) {
    std::string name;
    if (!g_XmlGardenMgr.GetBackground(owned.Id(), name)) continue;
    CEditPoper::PushChoice(name.c_str(), kSetWhite);
    ++pushed;
  }
  if (pushed && RootWindow() && m_pBgEdit) PostWnd(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(m_pBgEdit));
}

// The index counts the shown list, which leaves out backgrounds the data
// does not know: the chosen one is the index-th named owned background.
void CGardenSetWnd::OnSetBg(int index) {
  const auto& owned = CGardenMgr::Backgrounds();
  if (owned.empty() || index < 0 || index >= static_cast<int>(owned.size())) return;
  int shown = 0;
  for (const SGardenBg& chosen : owned) {
    std::string name;
    // An unknown background is skipped before shown is raised. With owned A, B, C and B unknown,
    // index 1 passes A (shown becomes 1), skips B and picks C.
    if (!g_XmlGardenMgr.GetBackground(chosen.Id(), name) || shown++ != index) continue;
    // Only remembered here; the server hears of it when OnOK runs.
    m_wChosenBg = chosen.Id();
    if (m_pBgEdit) m_pBgEdit->SetTips(UseTimeText(chosen.Id(), chosen.nSecondsLeft).c_str());
    return;
  }
}
