/*
 * Draws and runs three entries: friends, with the master groups beside them, and the party. An
 * open friend entry builds a tree with one page per named group; a page finds its group by name on
 * every draw, so member changes show at once, while added or renamed groups need FRIEND_REBUILD.
 * The picked line carries a name and a two-part user id, and the friend entry's Msg turns it into
 * a messenger operation when g_bIMEnable is set, otherwise into a game server request. The party
 * entry works out its state on each draw, and its leave button acts on that state.
 */
#include "social/ClubFriendItems.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "model/chat/TeamMember.h"
#include "model/chat/ZerbOrvek.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Texture.h"
#include "social/ClubGuildItem.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindow.h"
#include "gui/MenuManager.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "social/FolderGroupQ.h"
#include "model/social/NameGroup.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CFolderFriendQ, CCtrlFolderR, "CFolderFriendQ", 1);
REGISTER_TAG_CLASS(CFolderMasterQ, CFolderFriendQ, "CFolderMasterQ", 1);
REGISTER_TAG_CLASS(CClubFriendItem, CCtrlSingleItem, "CClubFriendItem", 1);
// The class table files the party entry under the guild entry (and the
// partner and message entries under it in turn, see ClubPartnerItem.cpp):
// the records say so, though each entry is its own class; no code casts by them.
REGISTER_TAG_CLASS(CClubGroupItem, CClubGuildItem, "CClubGroupItem", 1);

namespace {

// The friend entry's codes.
enum : UINT {
  FRIEND_PAGE_OPENED = 3613,
  FRIEND_REBUILD = 3616,
  FRIEND_DELETE_ANSWER = 3617,
  FRIEND_GROUP_DELETE = 3619,
  FRIEND_GROUP_RENAME = 3620,
  FRIEND_MOVE = 3621,
  FRIEND_GROUP_MENU = 3622,
  FRIEND_LINE_MENU = 3623,
  FRIEND_MARK_CLICK = 3626,
  FRIEND_IM_MENU = 3628,
};
// The answers of the group boxes (the main window handles them).
constexpr UINT kFriendGroupDeleteAnswer = 1593, kFriendGroupRenameAnswer = 1594;
constexpr int kFriendGroupNameMax = 15;
constexpr UINT kNameListPicker = 820, kPrivateTalk = 2055;
constexpr int kPickerAddFriend = 2, kPickerInviteParty = 3;
constexpr int kFriendPageOpenedType = 3;
// The status marks of the messenger: 3148 + 2 x linked + on line, and the
// mark of bit 31.
constexpr int kFriendMarkBase = 3148, kFriendMarkX = 110, kFriendExtraMark = 3152, kFriendExtraMarkX = 128;
constexpr int kFriendCursor = -6;
// The party entry's lock bit of "allow parties" and the leave sequence.
constexpr int kPartyLockBit = 2;

const char* const kFriendPageTip = "点一下可查看好友名单";
const char* const kMasterPageTip = "点一下可查看师徒名单";

CNameBase* FindGroupByIndex(int list, int index) {
  CNameGroup* groups = ClubNameGroups(list);
  return groups ? groups->GetMember(index) : nullptr;
}

// The display text of a member equals the name.
bool GroupListsName(const CNameBase& group, const std::string& name) {
  // Members without a display text are passed over, so a null is never compared.
  for (int i = 0; i < group.MemberCount(); i++) {
    const char* shown = group.GetMemberShowName(i);
    if (shown && name == shown) return true;
  }
  return false;
}

const char* ClubOwnName() { return g_pCharacter ? g_pCharacter->GetName() : ""; }

// The page caption that the messenger's operations name: the page's group.
const char* PageCaption(const tagFolderPick& pick) {
  // Yields an empty string in place of null, so callers can pass the result on directly.
  return pick.pFolder && pick.pFolder->GetText() ? pick.pFolder->GetText() : "";
}

}  // namespace

CNameGroup* ClubNameGroups(int list) {
  // List 0 holds the friend groups and list 1 the master groups. The result points into the global
  // data and is not the caller's to delete.
  if (!g_pGlobalData || list < 0 || list > 1) return nullptr;
  return &g_pGlobalData->m_NameGroup[list];
}

// ---- the friend pages ----

CFolderFriendQ::CFolderFriendQ(int value) : m_nValue(value) {
  // The menu and mark clicks are only reported as codes here; the friend entry's Msg acts on them.
  m_nMenuCode = FRIEND_LINE_MENU;
  SetClickMsg(0, FRIEND_MARK_CLICK, 0, 0);
  // The height is chosen once per page, so a change of g_bIMEnable reaches only the pages built
  // after it.
  m_nLineHeight = g_bIMEnable ? kIMLineHeight : kLineHeight;
}

CNameBase* CFolderFriendQ::FindTeam(const char* name) {
  CNameGroup* groups = ClubNameGroups(0);
  return groups && name ? groups->FindTeam(name) : nullptr;
}

void CFolderFriendQ::InitRBFunc() {
  if (!Header()) return;
  Header()->m_bRightClick = 1;
  // The header's own address travels as the data, which lets the friend entry check that the group
  // is one of its own before it opens a menu.
  Header()->SetStateMsg(1, FRIEND_GROUP_MENU, 1, reinterpret_cast<intptr_t>(Header()), 0);
}

void CFolderFriendQ::OnOpenFolder() {
  if (m_pRoot) m_pRoot->Msg(FRIEND_PAGE_OPENED, kFriendPageOpenedType, reinterpret_cast<intptr_t>(this));
}

tagFolderExtent CFolderFriendQ::DrawFolder() {
  GUARD("CFolderFriendQ::DrawFolder");
  // The clickable mark area is rebuilt on each draw. It stays empty unless the picked line shows a
  // mark, so a click cannot hit the place of an earlier one.
  for (int& edge : m_ClickRect) edge = 0;
  CFolderLineList lines(*this, FOLDER_PICK_FRIEND, CFolderLineList::PICK_HELD);
  // The page's text is the group's real name, not the caption shown on the header. A group that
  // has gone since the page was built draws no lines.
  const CNameBase* group = FindTeam(GetText());
  if (!group) return lines.Result();
  // Marks need both the messenger and a page that wants them; the master pages switch theirs off.
  const bool marks = g_bIMEnable && m_byIMMarks;
  for (int i = 0; i < group->MemberCount(); i++) {
    const tagNameMember& member = *group->GetMember(i);
    const char* text = group->GetMemberShowName(i);
    const DWORD flags = member.dwFlags;
    // Either being on line or being linked in the messenger is enough for the normal colour; the
    // pick colour overrides both.
    DWORD colour = (flags & (NM_ONLINE | NM_IM_LINKED)) ? Colour(COLOUR_NORMAL) : Colour(COLOUR_DIM);
    if (IsPicked(i, FOLDER_PICK_FRIEND)) colour = Colour(COLOUR_PICKED);
    const DWORD pair[2] = {member.dwUserLow, member.dwUserHigh};
    // The user id goes along with the line so that a later pick can return it. A line that is not
    // added, or a page without marks, skips everything below.
    if (!lines.Add(text, colour, STRLEN(text, 1), pair) || !marks) continue;
    const int top = lines.Top();
    if (flags & NM_IM_LINKED) {
      const int x = m_nIndent + kFriendMarkX;
      // The online bit is added as it stands, so it has to be worth 1: a linked friend gets 3150
      // when off line and 3151 when on line.
      const int mark = kFriendMarkBase + 2 * 1 + static_cast<int>(flags & NM_ONLINE);
      DrawTexById(x, top, mark, kInterfacePack, 0xFFFFFFFF);
      if (lines.PickedNow()) {
        CTexture* tex = GetInterfaceTex(mark);
        // A texture that is not available counts as zero-sized, so it adds no clickable area.
        const int w = tex ? tex->GetImageWidth() : 0, h = tex ? tex->GetImageHeight() : 0;
        m_ClickRect[0] = x, m_ClickRect[1] = top, m_ClickRect[2] = x + w, m_ClickRect[3] = top + h;
      }
    }
    if (m_pRoot && (flags & NM_ONLINE)) {
      // The root's pointer position is turned into this page's coordinates, in which the line tops
      // are measured. Only an online friend's text height reacts, across the page's full width.
      const int px = m_pRoot->m_nPointerX - m_nScreenX, py = m_pRoot->m_nPointerY - m_nScreenY;
      if (px >= 0 && px < m_nWidth && py > top && py < top + GbkFontSize(1)) {
        m_pRoot->SetCursorType(kFriendCursor, this);
        // Notes the friend under the pointer, with the same id that the line carries.
        if (g_pCharacter) g_pCharacter->m_SelfHelper.SetUid(group->GetMemberSubName(i), pair[0], pair[1]);
      }
    }
    if (flags & NM_GAME_ONLINE) {
      const int x = m_nIndent + kFriendExtraMarkX;
      DrawTexById(x, top, kFriendExtraMark, kInterfacePack, 0xFFFFFFFF);
      if (lines.PickedNow()) {
        CTexture* tex = GetInterfaceTex(kFriendExtraMark);
        const int w = tex ? tex->GetImageWidth() : 0, h = tex ? tex->GetImageHeight() : 0;
        // Joins both marks into one area. A right edge of 0 means there was no first mark, so the
        // area starts here; otherwise it keeps its left edge at indent + 110 and is stretched to
        // indent + 128 plus this mark's width.
        if (m_ClickRect[2] == 0) m_ClickRect[0] = x, m_ClickRect[1] = top;
        m_ClickRect[2] = x + w;
        m_ClickRect[3] = std::max(m_ClickRect[3], top + h);
      }
    }
  }
  return lines.Result();
}

bool CFolderFriendQ::OnLeftButtonDClick(int x, int y) {
  GUARD("CFolderFriendQ::OnLeftButtonDClick");
  const tagFolderPick pick = GetCurPick();
  // Without the messenger, or when the pick is a header or lies on another page, the double click
  // is left to the base class.
  if (!g_bIMEnable || pick.pFolder != this || pick.nKind != FOLDER_PICK_FRIEND) {
    return CCtrlFolderR::OnLeftButtonDClick(x, y);
  }
  // The private target is set before the talk is opened, so the id is in place when the root
  // handles the message.
  CZerbOrvek::SetPrivateTarget(pick.dwValue[0], pick.dwValue[1]);
  if (g_pGlobalData && g_pGlobalData->m_TalkMgr.SetTalkTarget(pick.strName.c_str()) && m_pRoot) {
    // The type tells whether the friend has a messenger id: 1 if either half is nonzero, 0 if both
    // are zero.
    m_pRoot->Msg(kPrivateTalk, (pick.dwValue[0] || pick.dwValue[1]) ? 1 : 0, 0);
  }
  return true;
}

// With the marks off, a master page drawn by the shared code shows names only.
CFolderMasterQ::CFolderMasterQ() { m_byIMMarks = 0; }

CNameBase* CFolderMasterQ::FindTeam(const char* name) {
  CNameGroup* groups = ClubNameGroups(1);
  return groups && name ? groups->FindTeam(name) : nullptr;
}

bool CFolderMasterQ::OnLeftButtonDClick(int x, int y) {
  GUARD("CFolderMasterQ::OnLeftButtonDClick");
  const tagFolderPick pick = GetCurPick();
  if (pick.pFolder != this || pick.nKind != FOLDER_PICK_FRIEND || pick.strName.empty()) {
    return CCtrlFolderR::OnLeftButtonDClick(x, y);
  }
  if (g_pGlobalData && g_pGlobalData->m_TalkMgr.SetTalkTarget(pick.strName.c_str()) && m_pRoot) {
    // Unlike on a friend page, this works without the messenger, and the type is 0 because no user
    // id is used.
    m_pRoot->Msg(kPrivateTalk, 0, 0);
  }
  return true;
}

// A master page posts no menu.
bool CFolderMasterQ::OnRightButtonUp(int x, int y) { return CControlContainer::OnRightButtonUp(x, y); }

// ---- the friend entry ----

CClubFriendItem::CClubFriendItem() : CCtrlSingleItem(KIND_FRIEND) { m_byHasBody = 1; }

void CClubFriendItem::OnCreate() {
  GUARD("CClubFriendItem::OnCreate");
  if (g_bIMEnable) CZerbOrvek::CheckInstall(0, 1);
  SetMainBT(0, 250, 0, "点击选中人物名添加好友");
  SetMainBT(1, 251, 0, "删除好友");
  SetMainBT(2, 255, 6, "开关允许交友");
  // With the messenger on, deleting goes through it, so the button is off while nobody is logged
  // in. PopContextMenu looks at the same button and then leaves out its delete item too.
  if (g_bIMEnable && !CZerbOrvek::IsLoggedIn() && m_pTitleButtons[1]) m_pTitleButtons[1]->SetEnable(0);
}

void CClubFriendItem::UpdateFriend() {
  GUARD("CClubFriendItem::UpdateFriend");
  // An open menu is dealt with first, because its items may carry the address of a page header
  // that the rebuild replaces.
  if (m_pRoot && m_pRoot->m_pPopupMenu) MainMsg(CN_POPUPMENU, 0, 0);
  if (!IsOpen()) return;  // a closed entry keeps no tree
  // Starts a new root for the tree; without one there is nothing to hang the pages on.
  SetRoot(ListSection());
  if (!m_pFolder) return;
  for (int list = 1; list >= 0; list--) {  // the master groups first
    CNameGroup* groups = ClubNameGroups(list);
    if (!groups) continue;
    for (int i = 0; i < groups->GetMemberCount(); i++) {
      const std::string& name = groups->GetMember(i)->GetName();
      // A page is found by its name, so a group without one could not be looked up and gets no
      // page.
      if (name.empty()) continue;
      CFolderFriendQ* page = list == 1 ? new CFolderMasterQ : new CFolderFriendQ(0);
      page->Create(m_pFolder, name.c_str(), CFolderFriendQ::kHeaderStyle);
      if (!page->Header()) continue;
      // Only the header takes the display name. The page itself must keep the real group name, as
      // DrawFolder looks the members up by it.
      page->Header()->SetText(GetIMGroupDisplayName(name.c_str()));
      page->Header()->SetTips(list == 1 ? kMasterPageTip : kFriendPageTip);
      if (list == 0 && g_bIMEnable) page->OpenSilently();
    }
  }
}

const tagFolderPick* CClubFriendItem::FriendPick(tagFolderPick& out) const {
  if (!m_pFolder) return nullptr;
  // The caller's structure is overwritten even when the result is null. The pointer returned is to
  // that structure, so it lasts only as long as the caller's variable.
  out = m_pFolder->GetCurPick();
  if (!out.pFolder || out.nKind != FOLDER_PICK_FRIEND || out.strName.empty()) return nullptr;
  return &out;
}

void CClubFriendItem::PopContextMenu() {
  GUARD("CClubFriendItem::PopContextMenu");
  CMenuManager* menu = BeginMenu();
  if (!menu) return;
  tagMenuItem item{};
  CNameGroup* groups = ClubNameGroups(0);
  if (!g_bIMEnable && groups) {
    for (int i = 0; i < groups->GetMemberCount(); i++) {
      // The group's index is the item's data, and FRIEND_MOVE reads it back as the target, so the
      // order of the groups must not change while the menu is open.
      menu->AddItem(item.Set(FRIEND_MOVE, 1, i, groups->GetMember(i)->GetName().c_str()));
    }
  }
  if (m_pTitleButtons[1] && m_pTitleButtons[1]->IsEnable()) {
    // The item sends the same click as the delete button, so both run through one path in Msg,
    // including its question.
    menu->AddItem(item.Set(CN_CLICK, 0, reinterpret_cast<intptr_t>(m_pTitleButtons[1]), "删除"));
  }
  OpenMenu();
}

bool CClubFriendItem::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CClubFriendItem::Msg");
  tagFolderPick held;
  // The pick is read anew for each message. The answer to a delete question therefore acts on the
  // line picked when it arrives, not on the one named in the question.
  const tagFolderPick* pick = FriendPick(held);
  // For many codes the data is not a control at all, so this pointer may be used only after
  // OwnsControl has accepted the data.
  const CControl* button = reinterpret_cast<const CControl*>(data);
  char text[256];
  if (code == CN_CLICK && IsMainButton(0, data)) {
    CZerbOrvek::CheckInstall(1, 0);
    MainMsg(kNameListPicker, 0, kPickerAddFriend);
    return true;
  }
  if (code == CN_CLICK && IsMainButton(1, data)) {
    const tagFolderPick any = m_pFolder ? m_pFolder->GetCurPick() : tagFolderPick{};
    // The messenger is asked about any pick that lies on a page, even if it is no friend line; the
    // game server's path insists on a friend.
    if (g_bIMEnable && any.pFolder) {
      CZerbOrvek::PromptDelFriend(any.strName.c_str(), any.dwValue[0], any.dwValue[1], PageCaption(any));
    } else if (any.pFolder && any.nKind == FOLDER_PICK_FRIEND) {
      std::snprintf(text, sizeof text, "你真的要从好友中删除%s吗？", any.strName.c_str());
      CMsgBoxMgr::PopSimpleComfirm(text, FRIEND_DELETE_ANSWER, 0, 0, 0, 4, 5);
    }
    return true;
  }
  switch (code) {
    case FRIEND_REBUILD:
      UpdateFriend();
      return false;  // every friend entry rebuilds
    case FRIEND_DELETE_ANSWER:
      if (!pick) return false;
      if (g_bIMEnable) CZerbOrvek::ZERB_opIMFriend(2, pick->dwValue[0], pick->dwValue[1], PageCaption(*pick));
      else if (g_pGameControl) g_pGameControl->SEND_Del_Friend(pick->strName.c_str());
      // The pick is dropped so that no later command works on the friend just deleted.
      m_pFolder->ClearCurPick();
      return true;
    case FRIEND_GROUP_DELETE:
      // Data that is not one of this entry's controls is refused before it is read, and false
      // leaves the message to others.
      if (!OwnsControl(data)) return false;
      std::snprintf(text, sizeof text, "你真的要删除%s吗？", const_cast<CControl*>(button)->GetText());
      CMsgBoxMgr::PopSimpleComfirm(text, kFriendGroupDeleteAnswer, 0, data, 0, 4, 5);
      return true;
    case FRIEND_GROUP_RENAME:
      if (!OwnsControl(data)) return false;
      std::snprintf(text, sizeof text, "你要将%s改为...", const_cast<CControl*>(button)->GetText());
      // The header's address goes along as the data, so the answer can tell which group to rename.
      // The new name is limited to 15.
      CMsgBoxMgr::PopEditBox(text, kFriendGroupRenameAnswer, 0, data, false, kFriendGroupNameMax, 0, 0, 0);
      return true;
    case FRIEND_MOVE: {
      if (!pick) return false;
      const CNameBase* target = FindGroupByIndex(0, static_cast<int>(data));
      const CNameBase* source = nullptr;
      if (CNameGroup* groups = ClubNameGroups(0)) {
        // The source group is not in the message, so it is searched for by the member's display
        // text. If several groups list that name, the last one is taken.
        for (int i = 0; i < groups->GetMemberCount(); i++) {
          if (GroupListsName(*groups->GetMember(i), pick->strName)) source = groups->GetMember(i);
        }
      }
      if (target && source) {
        if (g_bIMEnable) {
          // The messenger needs only the target; the source is named only to the game server,
          // though both must be found in either case.
          CZerbOrvek::ZERB_opIMFriend(3, pick->dwValue[0], pick->dwValue[1], target->GetName().c_str());
        } else if (g_pGameControl) {
          g_pGameControl->SEND_ReTeam_Friend(pick->strName.c_str(), source->GetName().c_str(),
                                             target->GetName().c_str());
        }
      }
      m_pFolder->ClearCurPick();
      return true;
    }
    case FRIEND_GROUP_MENU: {
      if (!OwnsControl(data)) return false;
      // With the messenger on, the click is used up without a menu, so its groups cannot be
      // renamed or deleted from here.
      if (g_bIMEnable) return true;
      CMenuManager* menu = BeginMenu();
      if (!menu) return true;
      tagMenuItem item{};
      menu->AddItem(item.Set(FRIEND_GROUP_RENAME, 1, data, "修改小组名"));
      menu->AddItem(item.Set(FRIEND_GROUP_DELETE, 1, data, "删除小组"));
      OpenMenu();
      return true;
    }
    // A right click on a line and a click on its mark open the same menu, whose kind depends on
    // the messenger.
    case FRIEND_LINE_MENU:
    case FRIEND_MARK_CLICK:
      if (!pick) return false;
      if (g_bIMEnable) {
        CZerbOrvek::PopContextMenu(FRIEND_IM_MENU, pick->strName.c_str(), pick->dwValue[0], pick->dwValue[1],
                                   PageCaption(*pick), m_pParent);
      } else {
        PopContextMenu();
      }
      return true;
    case FRIEND_IM_MENU:
      if (!pick) return false;
      // The command chosen in the messenger's menu arrives as the type and is applied to the
      // current pick.
      CZerbOrvek::HandleContextMenu(static_cast<int>(type), pick->strName.c_str(), pick->dwValue[0],
                                    pick->dwValue[1], PageCaption(*pick));
      return true;
    default:
      return CCtrlClubItem::Msg(code, type, data);
  }
}

// ---- the party entry ----

namespace {

// The party's leader is the player.
bool PlayerLeadsParty() {
  if (!g_pGameData) return false;
  for (const STeamMember& member : g_pGameData->m_TeamMembers) {
    // The leader flag alone is not enough, since any member may carry it; the name must also be
    // the player's.
    if (member.wLeader == 1 && member.HasName(ClubOwnName())) return true;
  }
  return false;
}

}  // namespace

CClubGroupItem::CClubGroupItem() : CCtrlSingleItem(KIND_GROUP) { m_byHasBody = 1; }

void CClubGroupItem::OnCreate() {
  GUARD("CClubGroupItem::OnCreate");
  const bool leader = PlayerLeadsParty();
  SetMainBT(0, 250, 0, "点击选中人物名组队");
  SetMainBT(1, 251, 0, leader ? "解散队伍" : "离开队伍");
  // Only the leader's state is set here; the first draw works it out in full.
  if (leader) m_nPartyState = PARTY_LEADER;
  SetMainBT(2, 257, kPartyLockBit, "开关允许组队");
  SetRoot(ListSection());
  if (!m_pFolder) return;
  m_pPage = new CFolderGroupQ;
  // Set before Create, which builds the page. The party has a single page without a caption, hence
  // the null text below.
  m_pPage->m_bNoHeader = 1;
  m_pPage->Create(m_pFolder, nullptr, CFolderFriendQ::kHeaderStyle);
}

void CClubGroupItem::OnDraw() {
  GUARD("CClubGroupItem::OnDraw");
  if (!m_pFolder) m_pPage = nullptr;  // closing deleted the tree
  const bool members = g_pGameData && !g_pGameData->m_TeamMembers.empty();
  m_nPartyState = !members ? PARTY_NONE : PlayerLeadsParty() ? PARTY_LEADER : PARTY_MEMBER;
  // Read as bits, one for each title button, 5 is inviting and the lock, 2 is leaving alone, and 3
  // is inviting and disbanding.
  const int mask = m_nPartyState == PARTY_NONE ? 5 : m_nPartyState == PARTY_MEMBER ? 2 : 3;
  // The buttons are rearranged only when the mask changes, not on every draw.
  if (mask != m_nButtonMask) AdjustMainBT(mask);
}

bool CClubGroupItem::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CClubGroupItem::Msg");
  if (code == CN_CLICK && IsMainButton(0, data)) {
    MainMsg(kNameListPicker, 0, kPickerInviteParty);
    return true;
  }
  if (code == CN_CLICK && IsMainButton(1, data)) {
    if (m_nPartyState == PARTY_MEMBER && g_pGameControl) {
      // A member leaves by sending the party lock as 0 and then as 1. The order matters, as the
      // second request decides how the lock is left.
      g_pGameControl->SEND_Lock(0, kPartyLockBit);
      g_pGameControl->SEND_Lock(1, kPartyLockBit);
    } else if (m_nPartyState == PARTY_LEADER && g_pGameControl) {
      // The leader disbands the party under his own name. With no party, the click is used up and
      // nothing is sent.
      g_pGameControl->SEND_Group_Delete(ClubOwnName());
    }
    return true;
  }
  return CCtrlClubItem::Msg(code, type, data);
}
