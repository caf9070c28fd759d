/*
 * Shows the guild function window, in which three pages of cards share one strip of the panel.
 * OnCreate makes the controls once; after that the tabs and the learn button change m_byPage, the
 * arrows change the cards' numbers, and UpdateCard and UpdateCardStatus bring the visible controls
 * into line. OnDraw repeats the status check, so paging needs no refresh of its own. The
 * announcement and the events are copied into their edits when a message reports a change, while
 * the figures are read from the guild manager at each draw.
 */
#include "guild/GuildFunWnd.h"

#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/PlainPanel.h"
#include "controls/GuildCardCtrls.h"
#include "model/guild/GuildMgr.h"
#include "model/guild/GuildRequests.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CGuildFunWnd, CCtrlWindowSAuto, "CGuildFunWnd", 1);

namespace {

constexpr DWORD kInfoColor = 0xFFFFFFFF;
constexpr int kInfoFont = 1;
constexpr int kInfoBytes = 32;  // each information text, terminator included
constexpr int kFunCloseX = 636, kFunCloseY = 5, kFunCloseSkin = 1;
constexpr int kCoreSkin = 779, kMembersSkin = 795, kTabSkin = 781, kLearnModeSkin = 791;
constexpr int kPrevSkin = 787, kNextSkin = 788, kAnnounceSkin = 780;
constexpr int kTabSpacing = 107;
// The cards start at 40, 184 and 328 with gaps of 7 pixels; the last one ends at 465, just before
// the next button at 467.
constexpr int kCardX = 40, kCardStep = 144, kCardY = 170, kCardWidth = 137, kCardHeight = 196;
constexpr int kPowerX = 115, kPowerY = 175, kPowerWidth = 285, kPowerHeight = 187;
constexpr int kPowerKind = 2;
constexpr int kClubGuildPage = 3;
// The event list's tip area, bounds included.
constexpr int kTipLeft = 495, kTipRight = 652, kTipTop = 171, kTipBottom = 359;

// Does not check g_pCharacter, so a caller must do so first.
CGuildMgr& FunGuild() { return g_pCharacter->m_GuildMgr; }

// Showing and enabling go together, so a hidden control is disabled as well. A null control is
// skipped, which lets callers pass controls that are not made yet.
void ShowCtrl(CControl* ctrl, bool on) {
  if (!ctrl) return;
  ctrl->SetEnable(on ? 1 : 0);
  ctrl->SetShow(on ? 1 : 0);
}

bool PlayerHeadsGuild() { return g_pCharacter && FunGuild().IsHeader(); }

}  // namespace

bool CGuildFunWnd::Create(CControl* parent, int page) {
  GUARD("CGuildFunWnd::Create");
  const bool created = CCtrlWindowSAuto::Create(parent, page);
  // Without a frame picture the window is a plain panel of its layout's size.
  if (m_nWidth <= 0 || m_nHeight <= 0) {
    MakePlainPanel(*this, kPanelWidth, kPanelHeight);
    // Comes after the panel is made, since centring needs its size.
    CentreWhenUnplaced();
  }
  // Centred on an 800 x 600 screen the window reaches into the top right
  // corner, its close button over the mini map: a window not yet placed by
  // the player stands clear of the HUD.
  MoveClearOfHudWhenUnplaced(*this, EHudMove::kAnyWay);
  return created;
}

void CGuildFunWnd::OnCreate() {
  GUARD("CGuildFunWnd::OnCreate");
  if (!m_pCloseButton) SetCloseButton(kFunCloseX, kFunCloseY, kFunCloseSkin);
  CreateButton(15, 97, &m_pCoreButton, kCoreSkin, 1, 1, nullptr);
  CreateButton(112, 97, &m_pMembersButton, kMembersSkin, 1, 1, nullptr);
  m_pTabs = new CCtrlRadioGroup;
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, 15, 138, kTabSkin, 3, 0, kTabSpacing, 0);
  m_pLearnButton = new CCtrlButtonS;
  AddControl(m_pLearnButton, -1);
  m_pLearnButton->Create(this, 380, 138, kLearnModeSkin, 2);
  CreateButton(18, 262, &m_pPrevButton, kPrevSkin, 1, 1, nullptr);
  CreateButton(467, 262, &m_pNextButton, kNextSkin, 1, 1, nullptr);
  CreateButton(420, 37, &m_pAnnounceButton, kAnnounceSkin, 1, 1, nullptr);
  m_pAnnounce = new CCtrlMultiEdit(100, 42, 4, 1);
  AddControl(m_pAnnounce, -1);
  m_pAnnounce->Create(this, 0, 213, 61, 270, 66);
  for (int i = 0; i < kCards; i++) {
    // Cards are numbered from 1, so the strip opens with buildings 1, 2 and 3, and with skills 1,
    // 2 and 3 below.
    m_pBuildings[i] = new CConstructionCard(i + 1);
    AddControl(m_pBuildings[i], -1);
    m_pBuildings[i]->Create(this, kCardX + kCardStep * i, kCardY, kCardWidth, kCardHeight, CS_NOBACK, 0, nullptr);
  }
  for (int i = 0; i < kCards; i++) {
    m_pSkills[i] = new CGuildSkillCard(i + 1);
    AddControl(m_pSkills[i], -1);
    // The skill cards lie exactly on the building cards; UpdateCard decides which set is seen.
    m_pSkills[i]->Create(this, kCardX + kCardStep * i, kCardY, kCardWidth, kCardHeight, CS_NOBACK, 0, nullptr);
  }
  m_pPower = new CTheoPowerCard(kPowerKind);
  AddControl(m_pPower, -1);
  m_pPower->Create(this, kPowerX, kPowerY, kPowerWidth, kPowerHeight, CS_NOBACK, 0, nullptr);
  m_pEvents = new CCtrlMultiEdit(12288, 25, kEventLines, 0);
  AddControl(m_pEvents, -1);
  m_pEvents->Create(this, 0, 494, 170, 159, 190);
  m_pEvents->SetSmallLine(1);
  if (!PlayerHeadsGuild()) ShowCtrl(m_pAnnounceButton, false);

  UpdateEvents();
  SetEditText();
  ChangePopedom();
  UpdateCard();
  UpdateCardStatus();
  // Taken back from the edit after SetEditText has filled it, so that OnAnnounce later compares
  // two texts that both came out of the edit.
  m_strLastAnnouncement = m_pAnnounce->GetText();
}

void CGuildFunWnd::ChangePopedom() {
  // Works both ways: a player who is no longer head loses the button, the editing and the upgrades
  // at the next call.
  const bool head = PlayerHeadsGuild();
  ShowCtrl(m_pAnnounceButton, head);
  if (m_pAnnounce) m_pAnnounce->SetEditable(head ? 1 : 0);
  for (int i = 0; i < kCards; i++) {
    if (m_pBuildings[i] && m_pBuildings[i]->m_pUpgrade) m_pBuildings[i]->m_pUpgrade->SetEnable(head ? 1 : 0);
    if (m_pSkills[i] && m_pSkills[i]->m_pUpgrade) m_pSkills[i]->m_pUpgrade->SetEnable(head ? 1 : 0);
  }
}

// Switches all seven card controls each time, so it need not know which page was shown before.
void CGuildFunWnd::UpdateCard() {
  for (int i = 0; i < kCards; i++) {
    ShowCtrl(m_pBuildings[i], m_byPage == PAGE_BUILDINGS);
    ShowCtrl(m_pSkills[i], m_byPage == PAGE_SKILLS);
  }
  ShowCtrl(m_pPower, m_byPage == PAGE_POWERS);
}

void CGuildFunWnd::UpdateCardStatus() {
  // Cleared first and set again only on the skills page, so the blinking stops as soon as the page
  // is left.
  if (m_pLearnButton) m_pLearnButton->m_bBlink = 0;
  // OnCreate makes each set of cards in one loop, so the first card stands for its set.
  if (!m_pBuildings[0] || !m_pSkills[0]) return;
  switch (m_byPage) {
    case PAGE_BUILDINGS:
      // An arrow is shown only while there are cards beyond that end. With buildings 1, 2, 3 only
      // next is shown, with 2, 3, 4 both, with 3, 4, 5 only previous.
      ShowCtrl(m_pPrevButton, m_pBuildings[0]->m_wIndex > 1);
      ShowCtrl(m_pNextButton, m_pBuildings[kCards - 1]->m_wIndex < kLastBuilding);
      break;
    case PAGE_SKILLS: {
      ShowCtrl(m_pPrevButton, m_pSkills[0]->m_wSkill > 1);
      ShowCtrl(m_pNextButton, m_pSkills[kCards - 1]->m_wSkill < kLastSkill);
      bool canLearn = false;
      // Only the three skills on the strip are asked, so one that can be learned further along
      // does not start the blink until it is paged into view.
      for (CGuildSkillCard* card : m_pSkills) canLearn = canLearn || card->CanUpGradeSelfSkill();
      if (m_pLearnButton && canLearn) m_pLearnButton->m_bBlink = 1;
      break;
    }
    default:
      ShowCtrl(m_pPrevButton, false);
      ShowCtrl(m_pNextButton, false);
      break;
  }
}

void CGuildFunWnd::SetEditText() {
  // An empty announcement leaves the edit's text as it is.
  if (!g_pCharacter || !m_pAnnounce || FunGuild().info.announcement.empty()) return;
  m_pAnnounce->SetText(FunGuild().info.announcement.c_str());
  m_pAnnounce->SetCurLine(0);
}

void CGuildFunWnd::UpdateEvents() {
  if (!g_pCharacter || !m_pEvents) return;
  std::string joined;
  bool first = true;
  for (const std::string& event : FunGuild().events) {
    // The break goes between events and not after the last, which would add an empty line to the
    // line count used below.
    if (!first) joined += "\r\n";
    joined += event;
    first = false;
  }
  m_pEvents->SetText(joined.c_str());
  m_pEvents->SetEditable(0);
  // Scrolls to the end of the list: with 40 lines the current line becomes 40 - 15 = 25, so the
  // last 15 are in view.
  m_pEvents->SetCurLine(m_pEvents->GetLineCount() - kEventLines);
}

bool CGuildFunWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGuildFunWnd::Msg");
  switch (code) {
    case CN_CLICK: {
      const auto is = [data](const CControl* ctrl) { return ctrl && data == reinterpret_cast<intptr_t>(ctrl); };
      if (is(m_pCoreButton)) {
        PostWnd(AUTO_GUILD_MCRYSTAL, AUTO_TYPE_OPEN, 0);
      } else if (is(m_pMembersButton)) {
        if (RootWindow()) {
          PostWnd(WND_CLUB, 2, 0);
          // The page choice is meant for the club window, so it follows the message that opens it.
          PostWnd(CLUB_FRIEND_PAGE, kClubGuildPage, 0);
        }
      } else if (is(m_pAnnounceButton)) {
        OnAnnounce();
      } else if (is(m_pTabs)) {
        OnTab(static_cast<int>(type));
      } else if (is(m_pLearnButton)) {
        OnLearn();
      } else if (is(m_pPrevButton)) {
        Page(-1);
      } else if (is(m_pNextButton)) {
        Page(1);
      } else {
        // Clicks on controls not named above, the close button among them, are left to the base
        // class.
        return CCtrlWindowSAuto::Msg(code, type, data);
      }
      return true;
    }
    // Follows from the confirmation in OnAnnounce. The text is read now, not when the question was
    // asked, and becomes the one the next edit is compared with.
    case kReplyAnnounce:
      if (m_pAnnounce) {
        SendGuildRequest(GUILD_REQ_ANNOUNCE, 0, 0, m_pAnnounce->GetText());
        m_strLastAnnouncement = m_pAnnounce->GetText();
      }
      break;
    case GUILD_INFO_CHANGED:
      // The window may open before the guild's information first arrives:
      // the head's rights follow the information too.
      ChangePopedom();
      // A text that is not empty replaces whatever stands in the edit, an unsent change included.
      // The stored copy is renewed right after, so the new text counts as unmodified.
      SetEditText();
      if (m_pAnnounce) m_strLastAnnouncement = m_pAnnounce->GetText();
      break;
    case GUILD_EVENTS:
      UpdateEvents();
      break;
    default:
      break;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

// Sends nothing itself: an empty or unchanged text gets an alert, and a changed one a question
// whose reply, kReplyAnnounce, makes Msg send it.
void CGuildFunWnd::OnAnnounce() {
  if (!PlayerHeadsGuild() || !m_pAnnounce) return;
  const std::string text = m_pAnnounce->GetText();
  if (text.empty()) {
    CMsgBoxMgr::PopSimpleAlert("输入旅团公告不能为空", 0, 0, 0, 0);
  } else if (text == m_strLastAnnouncement) {
    CMsgBoxMgr::PopSimpleAlert(" 您尚未修改旅团公告内容，请直接在旅团公告栏内编辑，之后再点击修改公告按钮。", 0, 0, 0, 0);
  } else {
    CMsgBoxMgr::PopSimpleComfirm("是否确认修改？", kReplyAnnounce, 0, 0, 0, 4, 5);
  }
}

void CGuildFunWnd::OnTab(int index) {
  if (index != m_byPage) {
    m_byPage = static_cast<BYTE>(index);
    UpdateCard();
  }
  // Done even when the page stays the same: after OnLearn the page is already PAGE_SKILLS, and a
  // click on the skills tab must still end learn mode. The flag is static, so it holds for all
  // skill cards at once.
  CGuildSkillCard::s_bLearnMode = 0;
  if (m_pLearnButton) m_pLearnButton->SetState(0);
}

void CGuildFunWnd::OnLearn() {
  if (m_pLearnButton) m_pLearnButton->SetState(1);
  // The tabs are 0 to 2, so 3 matches none of them and no tab looks chosen in learn mode.
  if (m_pTabs) m_pTabs->SetState(kCards);
  m_byPage = PAGE_SKILLS;
  UpdateCard();
  CGuildSkillCard::s_bLearnMode = 1;
}

// Moves all three cards by the same step, so their numbers stay consecutive. Skills 9, 10, 11 do
// not go further, as the last card has reached kLastSkill. The powers page does not move.
void CGuildFunWnd::Page(int step) {
  if (m_byPage == PAGE_BUILDINGS) {
    const int first = m_pBuildings[0]->m_wIndex, last = m_pBuildings[kCards - 1]->m_wIndex;
    if ((step < 0 && first > 1) || (step > 0 && last < kLastBuilding)) {
      for (CConstructionCard* card : m_pBuildings) card->m_wIndex = static_cast<WORD>(card->m_wIndex + step);
    }
  } else if (m_byPage == PAGE_SKILLS) {
    const int first = m_pSkills[0]->m_wSkill, last = m_pSkills[kCards - 1]->m_wSkill;
    if ((step < 0 && first > 1) || (step > 0 && last < kLastSkill)) {
      for (CGuildSkillCard* card : m_pSkills) card->m_wSkill = static_cast<WORD>(card->m_wSkill + step);
    }
  }
}

void CGuildFunWnd::OnDraw() {
  GUARD("CGuildFunWnd::OnDraw");
  DrawGuildInfo();
  UpdateCardStatus();
  DrawTips();
}

void CGuildFunWnd::DrawGuildInfo() {
  if (!g_pCharacter) return;
  const CGuildMgr& mgr = FunGuild();
  const auto castle = mgr.buildings.find(1);
  // The guild's level is the level of building 1, or 0 while that building is not in the map.
  const int level = castle == mgr.buildings.end() ? 0 : castle->second.level;
  // Each text is cut on a character boundary to fit its 32 bytes.
  const auto put = [this](int x, int y, const char* text) {
    char cut[kInfoBytes];
    BoundedGbkCopy(cut, sizeof cut, text);
    TextOut(x, y, cut, kInfoColor, 0, 0, 0, kInfoFont);
  };
  // Holds a whole line, so the shortening happens in put, which respects characters, and not in
  // snprintf, which could split one.
  char text[96];
  put(78, 47, mgr.info.guildName.c_str());
  std::snprintf(text, sizeof text, "%d", mgr.honour);
  put(120, 73, text);
  std::snprintf(text, sizeof text, "旅团等级： %d", level);
  put(495, 60, text);
  std::snprintf(text, sizeof text, "旅团人数： %d/%d", mgr.memberCount, mgr.stateBlock.memberLimit);
  put(495, 78, text);
  std::snprintf(text, sizeof text, "库存魔核数量： %u", mgr.stateBlock.coreStock);
  put(495, 98, text);
  std::snprintf(text, sizeof text, "每日消耗魔核： %d", mgr.info.dailyCoreUse);
  put(495, 118, text);
}

void CGuildFunWnd::DrawTips() {
  bool inside = false;
  if (m_pRootInput) {
    // The tip area is given relative to the window, so the window's position is taken off first.
    // With the window at 50, 100 a cursor at 600, 300 becomes 550, 200, which is inside.
    const int x = m_pRootInput->GetCursorX() - m_nScreenX, y = m_pRootInput->GetCursorY() - m_nScreenY;
    inside = x >= kTipLeft && x <= kTipRight && y >= kTipTop && y <= kTipBottom;
  }
  // Set at each draw; the null takes the tip away once the cursor leaves the area.
  SetTips(inside ? "使用鼠标滑轮可查阅历史旅团事件。" : nullptr);
}
