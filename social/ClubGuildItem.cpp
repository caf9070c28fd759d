/*
 * Builds the guild part of the club tree and turns what the player does there into guild requests.
 * The pages read the guild manager afresh at each draw and keep no copies of its names. Right
 * clicks and buttons arrive in the entry's Msg as codes, which open a menu or a question box; the
 * choice comes back as another code that ends in a request. What links these steps is the tree's
 * current pick, which is checked again before use. Groups and ranks are also read while the tree
 * is made, so a change in either needs a rebuild.
 */
#include "social/ClubGuildItem.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "model/chat/ZerbOrvek.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "model/guild/GuildData.h"
#include "model/guild/GuildMgr.h"
#include "model/guild/GuildRequests.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindow.h"
#include "gui/MenuManager.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CFolderGuildQ, CCtrlFolderR, "CFolderGuildQ", 1);
REGISTER_TAG_CLASS(CFolderTeamQ, CCtrlFolderR, "CFolderTeamQ", 1);
REGISTER_TAG_CLASS(CFolderAllyQ, CCtrlFolderR, "CFolderAllyQ", 1);
REGISTER_TAG_CLASS(CFolderProposerQ, CCtrlFolderR, "CFolderProposerQ", 1);
REGISTER_TAG_CLASS(CFolderGDiplomacyQ, CCtrlFolderR, "CFolderGDiplomacyQ", 1);
REGISTER_TAG_CLASS(CFolderGMessageQ, CCtrlFolderR, "CFolderGMessageQ", 1);
REGISTER_TAG_CLASS(CFolderGMsgEditQ, CCtrlFolderR, "CFolderGMsgEditQ", 1);
REGISTER_TAG_CLASS(CFolderEnableQ, CCtrlFolderR, "CFolderEnableQ", 1);
REGISTER_TAG_CLASS(CClubGuildItem, CCtrlSingleItem, "CClubGuildItem", 1);

namespace {

// The guild entry's codes.
enum : UINT {
  GUILD_REBUILD = 3585,
  // Serves as the answer to two questions: a plain member leaves, while the head expels the picked
  // member. Msg tells them apart by the player's state when the answer comes.
  GUILD_LEAVE_ANSWER = 3587,
  GUILD_MOVE_TO_GROUP = 3588,
  GUILD_NEW_GROUP = 3589,
  GUILD_RENAME_GROUP = 3590,
  GUILD_DELETE_GROUP = 3591,
  GUILD_GROUP_MENU = 3592,
  GUILD_MEMBER_MENU = 3593,
  GUILD_FRIENDLY_MENU = 3594,
  GUILD_HOSTILE_MENU = 3595,
  GUILD_APPLICANT_MENU = 3596,
  GUILD_ADD_FRIENDLY = 3597,
  GUILD_END_FRIENDLY = 3598,
  GUILD_ADD_HOSTILE = 3599,
  GUILD_END_HOSTILE = 3600,
  GUILD_ACCEPT = 3601,
  GUILD_REFUSE = 3602,
  GUILD_REASON = 3603,
  GUILD_TOGGLE = 3604,
  GUILD_GONE = 3605,
  GUILD_ADD_FRIEND = 3606,
  GUILD_INVITE = 3607,
  GUILD_EXPEL = 3608,
  GUILD_PAGE_OPENED = 3613,
  GUILD_ENABLE_TOGGLE = 3614,
};
// The answers of the group boxes, which the main window handles.
constexpr UINT kGuildNewGroupAnswer = 1581, kGuildRenameAnswer = 1586, kGuildDeleteAnswer = 1587;
constexpr UINT kGuildNamePicker = 820, kGuildListWnd = 830, kGuildFunctionWnd = 4447;
constexpr int kGuildStatusPage = 11;
constexpr int kGuildFunctionSkin = 778, kGuildMoveSkin = 794, kGuildEditStyle = 139;
constexpr int kGuildFunctionX = 10, kGuildMoveX = 90, kGuildStripButtonY = 5;
constexpr int kGuildAllowBit = 1;
// The placeholder group that holds the head (the shared rank text): no page,
// no menu entry.
bool IsGuildPlaceholder(const std::string& group) { return group == kGuildTitles[GUILD_TITLE_HEAD_GROUP]; }
// Compared byte for byte with the player's title text, so a change of spelling or of source
// encoding would take the move button away from the head.
const char* const kGuildHeadTitle = "<团长>";

// Null while there is no local player, so callers test it or go through IsGuildHeader, which then
// answers false.
CGuildMgr* GuildMgr() { return g_pCharacter ? &g_pCharacter->m_GuildMgr : nullptr; }
bool IsGuildHeader() { return GuildMgr() && GuildMgr()->IsHeader(); }

void GuildMainMsg(CControl& from, UINT code, intptr_t type, intptr_t data) {
  if (from.m_pRoot) from.m_pRoot->Msg(code, type, data);
}

}  // namespace

// Never returns null, so callers may test the first character directly; an empty text is taken as
// having no guild.
const char* PlayerGuildName() {
  const char* name = g_pCharacter ? g_pCharacter->GetInfoText(5) : nullptr;
  return name ? name : "";
}

const char* PlayerGuildTitle() {
  const char* title = g_pCharacter ? g_pCharacter->GetInfoText(6) : nullptr;
  return title ? title : "";
}

// ---- the pages ----

void CFolderGuildQ::InitGuild() {
  GUARD("CFolderGuildQ::InitGuild");
  CGuildMgr* mgr = GuildMgr();
  auto* friendly = new CFolderAllyQ(FOLDER_PICK_FRIENDLY_GUILD);
  friendly->Create(this, "友好旅团", kPageStyle);
  friendly->OpenSilently();
  auto* hostile = new CFolderAllyQ(FOLDER_PICK_HOSTILE_GUILD);
  hostile->Create(this, "敌对旅团", kPageStyle);
  // Three ranks get the applicants page, yet only the head gets its menu: the CFolderProposerQ
  // constructor sets the menu code for the head alone.
  if (mgr && (mgr->IsHeader() || mgr->IsAgentHeader() || mgr->IsSubHeader())) {
    auto* applicants = new CFolderProposerQ(FOLDER_PICK_APPLICANT);
    applicants->Create(this, "申请人列表", kPageStyle);
  }
  // Without a manager the friendly and hostile pages still exist and simply draw no lines.
  if (!mgr) return;
  for (const GuildGroup& group : mgr->groups) {
    if (IsGuildPlaceholder(group.name)) continue;
    auto* page = new CFolderTeamQ;
    // The page's text is the bare group name. CFolderTeamQ::DrawFolder finds the group by that
    // text, and the rename and delete boxes quote it, so nothing may be added to the caption.
    page->Create(this, group.name.c_str(), kPageStyle);
    page->OpenSilently();
  }
}

tagFolderExtent CFolderGuildQ::DrawFolder() {
  GUARD("CFolderGuildQ::DrawFolder");
  CFolderLineList lines(*this, -1, CFolderLineList::PICK_NONE);
  const CGuildMgr* mgr = GuildMgr();
  if (!mgr || !*PlayerGuildName()) return lines.Result();
  char text[3][160];
  std::snprintf(text[0], sizeof text[0], "名称： %s", mgr->info.guildName.c_str());
  std::snprintf(text[1], sizeof text[1], "团长： %s", mgr->info.headName.c_str());
  std::snprintf(text[2], sizeof text[2], "人数： %d", mgr->memberCount);
  // Width is reckoned at 6 per byte, not per character: a line of 20 bytes gets 120. A line too
  // long for its buffer has already been cut to 159 bytes.
  for (const char* line : text) lines.Add(line, Colour(COLOUR_NORMAL), 6 * static_cast<int>(std::strlen(line)));
  return lines.Result();
}

void CFolderGuildQ::OnOpenFolder() {
  // The type tells the main window which page opened: 0 here, 1 from the diplomacy page, 2 from
  // the message page. The data is the page itself.
  GuildMainMsg(*this, GUILD_PAGE_OPENED, 0, reinterpret_cast<intptr_t>(this));
  if (g_pGameControl) g_pGameControl->SEND_Player_StatusEx(kGuildStatusPage);
}

// Set whatever the player's rank; Msg adds the expel line only for the head.
CFolderTeamQ::CFolderTeamQ() { m_nMenuCode = GUILD_MEMBER_MENU; }

void CFolderTeamQ::InitRBFunc() {
  // The rank is tested when this runs, not at the click. The header's own address goes along as
  // the data, so that Msg can check through OwnsControl that the page is in its tree and can read
  // the group's name from the caption.
  if (!Header() || !IsGuildHeader()) return;
  Header()->m_bRightClick = 1;
  Header()->SetStateMsg(1, GUILD_GROUP_MENU, 1, reinterpret_cast<intptr_t>(Header()), 0);
}

tagFolderExtent CFolderTeamQ::DrawFolder() {
  GUARD("CFolderTeamQ::DrawFolder");
  CFolderLineList lines(*this, FOLDER_PICK_GUILD_MEMBER, CFolderLineList::PICK_HELD);
  CGuildMgr* mgr = GuildMgr();
  // Looked up by name at each draw, so no pointer into the manager's list is kept. A page whose
  // group has gone draws no lines.
  const GuildGroup* group = mgr && GetText() ? mgr->FindGroup(GetText()) : nullptr;
  if (!group) return lines.Result();
  int index = 0;
  for (const auto& [key, member] : group->members) {
    DWORD colour = member.online ? Colour(COLOUR_NORMAL) : Colour(COLOUR_DIM);
    // The index must advance for each member, online or not, because it is matched with the index
    // of the pick. The picked colour wins over the online and offline ones.
    if (IsPicked(index++, FOLDER_PICK_GUILD_MEMBER)) colour = Colour(COLOUR_PICKED);
    lines.Add(member.name.c_str(), colour, 6 * static_cast<int>(member.name.size()));
  }
  return lines.Result();
}

void CFolderAllyQ::InitRBFunc() {
  if (!Header() || !IsGuildHeader()) return;
  Header()->m_bRightClick = 1;
  // One class serves both lists: the kind chooses the menu here and the list of names in
  // DrawFolder.
  const UINT code = m_nKind == FOLDER_PICK_FRIENDLY_GUILD ? GUILD_FRIENDLY_MENU : GUILD_HOSTILE_MENU;
  Header()->SetStateMsg(1, code, 1, reinterpret_cast<intptr_t>(Header()), 0);
}

tagFolderExtent CFolderAllyQ::DrawFolder() {
  GUARD("CFolderAllyQ::DrawFolder");
  CFolderLineList lines(*this, m_nKind, CFolderLineList::PICK_HELD);
  const CGuildMgr* mgr = GuildMgr();
  if (!mgr) return lines.Result();
  const auto& guilds = m_nKind == FOLDER_PICK_FRIENDLY_GUILD ? mgr->friendlyGuilds : mgr->hostileGuilds;
  const tagFolderPick pick = GetCurPick();
  // The index advances only while the pick is of this kind; otherwise the comparison stops early
  // and the index is not needed.
  int index = 0;
  for (const std::string& name : guilds) {
    // Any page of this kind shows the pick.
    const bool picked = pick.nKind == m_nKind && pick.nIndex == index++;
    lines.Add(name.c_str(), Colour(picked ? COLOUR_PICKED : COLOUR_NORMAL), 6 * static_cast<int>(name.size()));
  }
  return lines.Result();
}

CFolderProposerQ::CFolderProposerQ(int kind) : m_nKind(kind) {
  if (IsGuildHeader()) m_nMenuCode = GUILD_APPLICANT_MENU;
}

tagFolderExtent CFolderProposerQ::DrawFolder() {
  GUARD("CFolderProposerQ::DrawFolder");
  CFolderLineList lines(*this, m_nKind, CFolderLineList::PICK_HELD);
  const CGuildMgr* mgr = GuildMgr();
  if (!mgr) return lines.Result();
  int index = 0;
  for (const GuildProposer& proposer : mgr->proposers) {
    // Lines follow the order of the manager's list, and GUILD_REASON uses the picked index
    // straight into that list. Sorting or filtering here alone would show the wrong applicant's
    // reason.
    const bool picked = IsPicked(index++, m_nKind);
    lines.Add(proposer.name.c_str(), Colour(picked ? COLOUR_PICKED : COLOUR_NORMAL),
              6 * static_cast<int>(proposer.name.size()));
  }
  return lines.Result();
}

void CFolderGDiplomacyQ::OnCreate() {
  auto* friendly = new CFolderAllyQ(FOLDER_PICK_FRIENDLY_GUILD);
  friendly->Create(this, "友好旅团", kGuildEditStyle);
  friendly->OpenSilently();
  auto* hostile = new CFolderAllyQ(FOLDER_PICK_HOSTILE_GUILD);
  hostile->Create(this, "敌对旅团", kGuildEditStyle);
}

void CFolderGDiplomacyQ::OnOpenFolder() { GuildMainMsg(*this, GUILD_PAGE_OPENED, 1, reinterpret_cast<intptr_t>(this)); }

void CFolderGMessageQ::OnCreate() {
  if (!IsGuildHeader()) return;
  auto* edit = new CFolderGMsgEditQ;
  edit->Create(this, nullptr, kGuildEditStyle);
}

void CFolderGMessageQ::OnOpenFolder() { GuildMainMsg(*this, GUILD_PAGE_OPENED, 2, reinterpret_cast<intptr_t>(this)); }

bool CFolderGMsgEditQ::Create(CControl* parent, const char* text, int style) {
  if (!CCtrlFolderR::Create(parent, text, style)) return false;
  // The header is asked for only after the base Create has succeeded and may still be missing, so
  // the caption and the click code are set under a test.
  if (Header()) {
    Header()->SetText("编辑公告");
    SetClickMsg(0, GUILD_TOGGLE, 0, reinterpret_cast<intptr_t>(Header()));
  }
  return true;
}

bool CFolderEnableQ::Create(CControl* parent, const char* text, int style) {
  if (!CCtrlFolderR::Create(parent, text, style)) return false;
  // The data is the page here but the header button in CFolderGMsgEditQ; OwnsControl can climb
  // from either one to the entry.
  if (Header()) SetClickMsg(0, GUILD_ENABLE_TOGGLE, 0, reinterpret_cast<intptr_t>(this));
  return true;
}

void CFolderEnableQ::OnDraw() {
  // Copied from the game data at each draw, so the header changes when that value does and not at
  // the click, which merely sends a request.
  if (Header() && g_pGameData) Header()->SetState(static_cast<BYTE>(g_pGameData->m_GuildData.value0));
}

// ---- the guild entry ----

CClubGuildItem::CClubGuildItem() : CCtrlSingleItem(KIND_GUILD) { m_byHasBody = 1; }

int CClubGuildItem::GuildState() {
  // The name is tested first, so the rank counts for nothing while the player has no guild name.
  if (!*PlayerGuildName()) return GUILD_NONE;
  return IsGuildHeader() ? GUILD_HEADER : GUILD_MEMBER;
}

void CClubGuildItem::OnCreate() {
  GUARD("CClubGuildItem::OnCreate");
  // The slot numbers matter: Msg compares clicks with slots 0, 1 and 3, and bit n of the mask in
  // OnDraw stands for slot n.
  SetMainBT(0, 250, 0, "点击进入旅团列表");
  SetMainBT(1, 251, 0, "脱离旅团");
  SetMainBT(2, 259, kGuildAllowBit, "开关允许旅团");
  SetMainBT(3, 253, 0, "建立新的旅团组");
  m_nGuildState = GuildState();
  m_byMayToggle = m_nGuildState != GUILD_NONE;
}

void CClubGuildItem::OnDraw() {
  GUARD("CClubGuildItem::OnDraw");
  // Polled at each draw, so joining, leaving or a change of head shows on the buttons without any
  // message.
  m_nGuildState = GuildState();
  m_byMayToggle = m_nGuildState != GUILD_NONE;
  // Bit n shows button n. Without a guild 5 = 1 + 4 shows buttons 0 and 2; a member's 2 shows
  // button 1; a head with the entry open gets 11 = 1 + 2 + 8, buttons 0, 1 and 3; with it closed,
  // 4 shows button 2.
  const int mask = m_nGuildState == GUILD_NONE     ? 5
                   : m_nGuildState == GUILD_MEMBER ? 2
                   : IsOpen()                      ? 11
                                                   : 4;
  if (mask != m_nButtonMask) AdjustMainBT(mask);
}

void CClubGuildItem::MakeGuildPage() {
  // SetRoot removes the old tree and the guild page with it, so the page pointer is cleared at
  // once, before the early return.
  SetRoot(SECTION_BODY);
  m_pGuildPage = nullptr;
  if (!m_pFolder) return;
  m_pGuildPage = new CFolderGuildQ;
  // Set before Create, so that the flag already holds while the page is being built.
  m_pGuildPage->m_bNoHeader = 1;
  m_pGuildPage->Create(m_pFolder, nullptr, CFolderGuildQ::kTopStyle);
}

void CClubGuildItem::OnOpenItem() {
  GUARD("CClubGuildItem::OnOpenItem");
  // Closing deleted the tree and the strip's buttons.
  if (!HasChild(m_pFunctionButton)) m_pFunctionButton = nullptr;
  if (!HasChild(m_pMoveButton)) m_pMoveButton = nullptr;
  // OpenItem nulls m_pFolder on closing; the guild page lived under that folder and went with it.
  if (!m_pFolder) m_pGuildPage = nullptr;
  if (!*PlayerGuildName() || !IsOpen()) return;
  CGuildMgr* mgr = GuildMgr();
  // An empty group list prompts a request to the server. The tree is made meanwhile without group
  // pages, and GUILD_REBUILD makes it again later.
  if (mgr && mgr->groups.empty()) SendGuildRequest(GUILD_REQ_ASK);
  MakeGuildPage();
  // The entry may be opened while it still holds this button, so the old one goes first; otherwise
  // two would lie at the same place.
  RemoveControl(&m_pFunctionButton);
  const SSection& strip = m_Sections[SECTION_STRIP];
  CreateButton(strip.x + kGuildFunctionX, strip.y + kGuildStripButtonY, &m_pFunctionButton, kGuildFunctionSkin, 1, 1,
               nullptr);
  UpdateButton();
  if (g_pGameControl) g_pGameControl->SEND_Player_StatusEx(kGuildStatusPage);
}

void CClubGuildItem::UpdateButton() {
  GUARD("CClubGuildItem::UpdateButton");
  // Removed before the test, so a player who has lost the head's title loses the button too when
  // this runs.
  RemoveControl(&m_pMoveButton);
  if (!*PlayerGuildName() || std::strcmp(PlayerGuildTitle(), kGuildHeadTitle) != 0) return;
  const SSection& strip = m_Sections[SECTION_STRIP];
  CreateButton(strip.x + kGuildMoveX, strip.y + kGuildStripButtonY, &m_pMoveButton, kGuildMoveSkin, 1, 1, nullptr);
}

void CClubGuildItem::ClearChilds() {
  // SECTION_NONE makes SetRoot remove the tree and its scroll bar without making new ones. The
  // buttons on the strip stay.
  SetRoot(SECTION_NONE);
  m_pGuildPage = nullptr;
}

bool CClubGuildItem::ValidPick(int kind, tagFolderPick& out) const {
  // A true answer also means that m_pFolder is not null, which callers rely on when they clear the
  // pick. The out value may be overwritten even when the answer is false.
  if (!m_pFolder) return false;
  out = m_pFolder->GetCurPick();
  return out.pFolder && out.nIndex >= 0 && out.nKind == kind && !out.strName.empty();
}

bool CClubGuildItem::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CClubGuildItem::Msg");
  // Worked out for each message, because m_nGuildState is only as fresh as the last draw.
  const int state = GuildState();
  tagFolderPick pick;
  char text[256];
  // The format must hold exactly one %s, and a text over 255 bytes is cut. The name is not passed
  // on with the answer, so the handlers read the pick again.
  auto confirm = [&](const char* format, const std::string& name, UINT answer, intptr_t answerType, intptr_t owner) {
    std::snprintf(text, sizeof text, format, name.c_str());
    CMsgBoxMgr::PopSimpleComfirm(text, answer, answerType, owner, 0, 4, 5);
  };
  // Takes the number for a control without a check, so callers test OwnsControl first. A null text
  // gives an empty string.
  auto caption = [](intptr_t button) -> std::string {
    const char* t = reinterpret_cast<CControl*>(button)->GetText();
    return t ? t : "";
  };
  if (code == CN_CLICK && IsMainButton(0, data)) {
    if (state != GUILD_NONE) MainMsg(kGuildNamePicker, 0, 1);
    else MainMsg(kGuildListWnd, 3, 0);
    return true;
  }
  if (code == CN_CLICK && IsMainButton(1, data)) {
    if (state == GUILD_MEMBER) {
      CMsgBoxMgr::PopSimpleComfirm("你真的要退出旅团吗？", GUILD_LEAVE_ANSWER, 0, 0, 0, 4, 5);
    } else if (state == GUILD_HEADER && m_pFolder) {
      pick = m_pFolder->GetCurPick();
      if (pick.pFolder && !pick.strName.empty() && pick.nIndex >= 0) {
        // A pick has one kind, so at most one of these boxes opens; a pick of another kind, such
        // as an applicant, opens none.
        if (pick.nKind == FOLDER_PICK_GUILD_MEMBER) confirm("你真的要开除%s吗？", pick.strName, GUILD_LEAVE_ANSWER, 0, 0);
        if (pick.nKind == FOLDER_PICK_FRIENDLY_GUILD) {
          confirm("你真的要与%s终止外交关系吗？", pick.strName, GUILD_END_FRIENDLY, 1, 0);
        }
        if (pick.nKind == FOLDER_PICK_HOSTILE_GUILD) {
          confirm("你真的要与%s终止外交关系吗？", pick.strName, GUILD_END_HOSTILE, 1, 0);
        }
      }
    }
    return true;
  }
  if (code == CN_CLICK && IsMainButton(3, data)) {
    MainMsg(GUILD_NEW_GROUP, 1, data);
    return true;
  }
  if (code == CN_CLICK && m_pFunctionButton && data == reinterpret_cast<intptr_t>(m_pFunctionButton)) {
    MainMsg(kGuildFunctionWnd, 2, 0);
    return true;
  }
  if (code == CN_CLICK && m_pMoveButton && data == reinterpret_cast<intptr_t>(m_pMoveButton)) {
    pick = m_pFolder ? m_pFolder->GetCurPick() : tagFolderPick{};
    const CGuildMgr* mgr = GuildMgr();
    if (state != GUILD_HEADER || pick.strName.empty() || !mgr) return true;
    CMenuManager* menu = BeginMenu();
    if (!menu) return true;
    m_GroupMenu.clear();
    tagMenuItem item{};
    int n = 0;
    // The number counts only the groups offered: with the placeholder first and then A and B, A
    // gets 0 and B gets 1. The names are kept in m_GroupMenu so that a choice still means the same
    // group if the manager's list changes while the menu is open.
    for (const GuildGroup& group : mgr->groups) {
      if (IsGuildPlaceholder(group.name)) continue;
      menu->AddItem(item.Set(GUILD_MOVE_TO_GROUP, 1, n, group.name.c_str()));
      m_GroupMenu[static_cast<BYTE>(n++)] = group.name;
    }
    OpenMenu();
    return true;
  }
  switch (code) {
    case 518:
      return true;
    case GUILD_REBUILD:
      // With the guild name gone there is no tree worth making, so the entry passes a header click
      // to its parent instead.
      if (!*PlayerGuildName() && IsOpen()) {
        ClickHeader();
      } else if (IsOpen()) {
        ClearChilds();
        UpdateButton();
        MakeGuildPage();
      }
      return false;  // every guild entry follows the guild
    case GUILD_LEAVE_ANSWER:
      if (state == GUILD_MEMBER) {
        SendGuildRequest(GUILD_REQ_LEAVE);
        return true;
      }
      // The head's request is the one used for leaving with a name added: no name means the
      // player, a name means that member. The name comes from the pick that stands when the answer
      // arrives.
      if (state != GUILD_HEADER || !ValidPick(FOLDER_PICK_GUILD_MEMBER, pick)) return false;
      SendGuildRequest(GUILD_REQ_LEAVE, 0, 0, pick.strName.c_str());
      return true;
    case GUILD_MOVE_TO_GROUP: {
      if (!ValidPick(FOLDER_PICK_GUILD_MEMBER, pick)) return false;
      const auto group = m_GroupMenu.find(static_cast<BYTE>(data));
      // The cast to BYTE wraps, 256 becoming 0, so the range test keeps such a number from
      // choosing the wrong group. An unknown index sends nothing but still clears the pick.
      if (group != m_GroupMenu.end() && data >= 0 && data < 256) {
        SendGuildRequest(GUILD_REQ_MOVE_MEMBER, 0, 0, pick.strName.c_str(), group->second.c_str());
      }
      m_pFolder->ClearCurPick();
      return true;
    }
    case GUILD_NEW_GROUP:
      CMsgBoxMgr::PopEditBox("请输入你想创建的小组名：", kGuildNewGroupAnswer, 0, 0, false, 0, 0, 0, 0);
      return true;
    case GUILD_RENAME_GROUP:
      if (!OwnsControl(data)) return false;
      std::snprintf(text, sizeof text, "你要将%s改为...", caption(data).c_str());
      CMsgBoxMgr::PopEditBox(text, kGuildRenameAnswer, 0, data, false, 0, 0, 0, 0);
      return true;
    case GUILD_DELETE_GROUP:
      if (!OwnsControl(data)) return false;
      confirm("你真的要删除%s吗？", caption(data), kGuildDeleteAnswer, 0, data);
      return true;
    case GUILD_GROUP_MENU:
    case GUILD_MEMBER_MENU:
    case GUILD_FRIENDLY_MENU:
    case GUILD_HOSTILE_MENU:
    case GUILD_APPLICANT_MENU: {
      // The same data goes into each item below, so that handlers which test OwnsControl can do so
      // again on the choice.
      if (!OwnsControl(data)) return false;
      CMenuManager* menu = BeginMenu();
      if (!menu) return true;
      tagMenuItem item{};
      if (code == GUILD_GROUP_MENU) {
        menu->AddItem(item.Set(GUILD_RENAME_GROUP, 1, data, "修改小组名"));
        menu->AddItem(item.Set(GUILD_DELETE_GROUP, 1, data, "删除小组"));
        menu->AddItem(item.Set(GUILD_NEW_GROUP, 1, data, "添加小组"));
      } else if (code == GUILD_MEMBER_MENU) {
        menu->AddItem(item.Set(GUILD_ADD_FRIEND, 1, data, "加为好友"));
        menu->AddItem(item.Set(GUILD_INVITE, 2, data, "邀请入队"));
        if (IsGuildHeader()) menu->AddItem(item.Set(GUILD_EXPEL, 3, data, "开除"));
      } else if (code == GUILD_FRIENDLY_MENU) {
        menu->AddItem(item.Set(GUILD_ADD_FRIENDLY, 1, data, "添加友好旅团"));
      } else if (code == GUILD_HOSTILE_MENU) {
        menu->AddItem(item.Set(GUILD_ADD_HOSTILE, 1, data, "添加敌对旅团"));
      } else {
        menu->AddItem(item.Set(GUILD_ACCEPT, 1, data, "添加"));
        menu->AddItem(item.Set(GUILD_REFUSE, 2, data, "删除"));
        menu->AddItem(item.Set(GUILD_REASON, 3, data, "查阅申请理由"));
      }
      OpenMenu();
      return true;
    }
    case GUILD_ADD_FRIENDLY:
    case GUILD_ADD_HOSTILE:
      if (!OwnsControl(data)) return false;
      // Type 1 asks the list window for a friendly guild and 2 for a hostile one; main button 0
      // sends 3 when the player has no guild.
      MainMsg(kGuildListWnd, code == GUILD_ADD_FRIENDLY ? 1 : 2, 0);
      return true;
    case GUILD_END_FRIENDLY:
    case GUILD_END_HOSTILE: {
      // The request numbers relations from 0, so kind 1 is sent as 0 and kind 2 as 1. The
      // subtraction holds only while the two pick kinds keep these values.
      const int kind = code == GUILD_END_FRIENDLY ? FOLDER_PICK_FRIENDLY_GUILD : FOLDER_PICK_HOSTILE_GUILD;
      if (!ValidPick(kind, pick)) return false;
      // Which relation (0 friendly, 1 hostile), and 1: the relation ends.
      SendGuildRequest(GUILD_REQ_RELATION, static_cast<WORD>(kind - 1), 1, pick.strName.c_str());
      return true;
    }
    case GUILD_ACCEPT:
    case GUILD_REFUSE:
      if (!ValidPick(FOLDER_PICK_APPLICANT, pick)) return false;
      SendGuildRequest(code == GUILD_ACCEPT ? GUILD_REQ_ADMIT : GUILD_REQ_REJECT, 0, 0, pick.strName.c_str());
      return true;
    case GUILD_REASON: {
      if (!ValidPick(FOLDER_PICK_APPLICANT, pick)) return false;
      const CGuildMgr* mgr = GuildMgr();
      // The pick may be older than the list: index 3 is passed over once only three applicants are
      // left.
      if (mgr && pick.nIndex < static_cast<int>(mgr->proposers.size())) {
        CMsgBoxMgr::PopSimpleAlert(mgr->proposers[static_cast<size_t>(pick.nIndex)].reason.c_str(), 0, 0, 0, 0);
      }
      return true;
    }
    case GUILD_TOGGLE:
    case GUILD_ENABLE_TOGGLE:
      if (!OwnsControl(data) || !g_pGameControl || !g_pGameData) return false;
      // Sends the opposite of the present value: 0 asks for true, anything else for false. The
      // local value is left as it is.
      g_pGameControl->SEND_Group_Open_Team(g_pGameData->m_GuildData.value0 == 0, 2);
      return true;
    case GUILD_GONE:
      if (IsOpen()) ClickHeader();
      MainMsg(kGuildFunctionWnd, 0, 0);
      return CCtrlClubItem::Msg(code, type, data);
    case GUILD_ADD_FRIEND:
    case GUILD_INVITE:
      if (!ValidPick(FOLDER_PICK_GUILD_MEMBER, pick)) return false;
      if (code == GUILD_ADD_FRIEND) CZerbOrvek::SEND_Add_Friend(pick.strName.c_str(), 0);
      else if (g_pGameControl) g_pGameControl->SEND_Group_Add(pick.strName.c_str());
      // Cleared only after the name has been sent. GUILD_EXPEL keeps the pick, because its answer
      // needs it.
      m_pFolder->ClearCurPick();
      return true;
    case GUILD_EXPEL:
      if (!ValidPick(FOLDER_PICK_GUILD_MEMBER, pick)) return false;
      confirm("你真的要开除%s吗？", pick.strName, GUILD_LEAVE_ANSWER, 0, 0);
      return true;
    default:
      return CCtrlClubItem::Msg(code, type, data);
  }
}
