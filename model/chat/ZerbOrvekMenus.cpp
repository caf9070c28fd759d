// The messenger adapter: a person's menu, the private lines and the
// service's callbacks.
#include "model/chat/ZerbOrvekShared.h"
#include "gui/CtrlWindow.h"

using namespace zerb;

// ---- menus and private lines
// -----------------------------------------------------------

bool CZerbOrvek::CheckLoginAndPrompt(const char *featureName, bool prompt) {
  // The service switch and a current number are both needed; prompt affects only the chat line,
  // not the result.
  if (g_bIMEnable && ZERB_getCurrentUserUin() != 0)
    return true;
  if (prompt) {
    const DWORD now = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100
    // it gives 512 ms. bLoginPrompted lets the first prompt through even when the tick count is
    // still smaller than the gap.
    if (!s.bLoginPrompted || now - s.dwLastLoginPrompt >= kLoginPromptGap) {
      s.bLoginPrompted = true;
      s.dwLastLoginPrompt = now;
      PromptIMMsg("您没有登录缇索，不能使用%s功能",
                  featureName && *featureName ? featureName : "该");
    }
  }
  return false;
}

void CZerbOrvek::SetWritingToName(const char *roleName) {
  const tagNameMember *m = FindIn(kIMFriendGroup, nullptr, roleName, 0, 0);
  // A name outside the messenger's circle sets the target to number 0, so the previous target
  // cannot remain.
  s.dwChatTarget[0] = m ? m->dwUserLow : 0;
  s.dwChatTarget[1] = m ? m->dwUserHigh : 0;
}

void CZerbOrvek::SetPrivateTarget(DWORD low, DWORD high) {
  s.dwChatTarget[0] = low;
  s.dwChatTarget[1] = high;
}

void CZerbOrvek::SetMenuToNameUIN(const char *name, DWORD low, DWORD high) {
  BoundedGbkCopy(s.szMenuName, sizeof s.szMenuName, name);
  s.dwMenuTarget[0] = low;
  s.dwMenuTarget[1] = high;
  // A given number is taken as it is. Without one the game circle is searched, and its client
  // name, or role name if that is empty, replaces the name. If nothing is found the number stays
  // 0, which HandleContextMenuLocal reads as a person without the messenger.
  if (Uin(low, high) != 0)
    return;
  if (const tagNameMember *m = FindIn(kGameFriendGroup, nullptr, name, 0, 0)) {
    BoundedGbkCopy(s.szMenuName, sizeof s.szMenuName,
                   m->strName.empty() ? m->strRoleName.c_str()
                                      : m->strName.c_str());
    s.dwMenuTarget[0] = m->dwUserLow;
    s.dwMenuTarget[1] = m->dwUserHigh;
  }
}

void CZerbOrvek::SetSpeakerKey(const int *key) {
  // The key holds the number's low half first, then its high half; null clears the target and
  // leaves szMenuName alone.
  s.dwMenuTarget[0] = key ? static_cast<DWORD>(key[0]) : 0;
  s.dwMenuTarget[1] = key ? static_cast<DWORD>(key[1]) : 0;
}

namespace {

// Only the root window opens pop-up menus: the code goes to the owner's root
// (the main window without an owner), with the owner as data; a window's own
// Msg takes no menu code, so sent there the menu would never open.
void OpenMenu(CMenuManager &menu, void *owner) {
  menu.m_dwMenuWord = 1;
  CControl *ownerControl = static_cast<CControl *>(owner);
  CControl *root = ownerControl && ownerControl->m_pRoot ? ownerControl->m_pRoot
                                                         : RootFrame();
  if (RootWindow()) {
    menu.m_nX = RootFrame()->m_nPointerX;
    menu.m_nY = RootFrame()->m_nPointerY;
  }
  if (root)
    root->Msg(kMenuOpen, 1, reinterpret_cast<intptr_t>(owner));
}

} // namespace

void CZerbOrvek::PopContextMenu(int command, const char *name, DWORD low,
                                DWORD high, const char *groupName,
                                void *owner) {
  if (!g_bIMEnable || !g_pGameData)
    return;
  CMenuManager &menu = g_pGameData->m_MenuManager;
  menu.BeginMenu();
  tagMenuItem item{};
  // The entry number serves both as the index into IM_MENUS and as the code HandleContextMenu
  // switches on, so the two must be kept in step.
  auto add = [&](int entry) {
    menu.AddItem(
        item.Set(static_cast<DWORD>(command), entry, 0, IM_MENUS[entry]));
  };
  add(0);
  int index = -1;
  // The name is passed both as client name and as role name, since the caller may hold either.
  CNameBase *group = IM_FindName(name, name, low, high, &index, groupName);
  if (const tagNameMember *m = group ? group->GetMember(index) : nullptr) {
    // An online game friend with a number, with no talk and no party on, gets 0, 1, 8 and 6. The
    // current voice peer gets 5 in place of 1, and a linked friend who is not online gets 2
    // instead of the voice and team entries.
    if (m->dwFlags & NM_ONLINE) {
      if (Uin(m->dwUserLow, m->dwUserHigh))
        add(IsVoicePeer(m->strRoleName.c_str()) ? 5 : 1);
      if (CanInviteToTeam(m->strRoleName.c_str()))
        add(8);
    } else if (m->dwFlags & NM_IM_LINKED) {
      add(2);
    }
    // At most one of the two add entries appears, and the messenger one is tried first.
    if (CanAddAsIMFriend(m->strRoleName.c_str()))
      add(9);
    else if (CanAddAsCloseFriend(m->strRoleName.c_str(), m->dwUserLow,
                                 m->dwUserHigh))
      add(10);
  }
  menu.m_dwMenuWord = 1;
  add(6);
  menu.EndMenu();
  OpenMenu(menu, owner);
}

void CZerbOrvek::ContextMenu(int command, const char *name, int userLow,
                             int userHigh, int byClientName, void *owner) {
  if (!g_bIMEnable || Blank(name) || !g_pGameData)
    return;
  const DWORD low = static_cast<DWORD>(userLow),
              high = static_cast<DWORD>(userHigh);
  // A client name is looked for in the messenger's circle together with the number, a role name in
  // the game circle by name alone.
  const tagNameMember *m =
      byClientName ? FindIn(kIMFriendGroup, name, nullptr, low, high)
                   : FindIn(kGameFriendGroup, nullptr, name, 0, 0);
  if (m) {
    // The target is stored before the menu opens, because HandleContextMenuLocal later gets just
    // the entry and reads the person from s.
    SetMenuToNameUIN(m->strName.empty() ? m->strRoleName.c_str()
                                        : m->strName.c_str(),
                     m->dwUserLow, m->dwUserHigh);
    PopContextMenu(command, name, m->dwUserLow, m->dwUserHigh, kIMFriendGroup,
                   owner);
    return;
  }
  if (Uin(low, high))
    DebugPrint("%s", "warning: ");
  // Nobody was found, so the target gets number 0 unless SetMenuToNameUIN finds one by role name,
  // and the menu offers entry 7 alone.
  SetMenuToNameUIN(name, 0, 0);
  CMenuManager &menu = g_pGameData->m_MenuManager;
  menu.BeginMenu();
  tagMenuItem item{};
  menu.AddItem(item.Set(static_cast<DWORD>(command), 7, 0, IM_MENUS[7]));
  menu.EndMenu();
  OpenMenu(menu, owner);
}

// Runs one menu entry on the person found again by name and number, as the lists may have changed
// while the menu was open. Returns false only when that person is gone; an unknown entry still
// gives true.
bool CZerbOrvek::HandleContextMenu(int entry, const char *name, DWORD low,
                                   DWORD high, const char *groupName) {
  int index = -1;
  CNameBase *group = IM_FindName(name, name, low, high, &index, groupName);
  const tagNameMember *found = group ? group->GetMember(index) : nullptr;
  if (!found) {
    char line[96];
    std::snprintf(line, sizeof line, "HandleContextMenu Fail.%s {%d}\n",
                  name ? name : "", entry);
    DebugPrint("%s", line);
    return false;
  }
  // A copy, so that role and the names stay valid if an action below changes the group.
  const tagNameMember m = *found;
  const char *role = m.strRoleName.c_str();
  switch (entry) {
  case 0: {
    s.dwChatTarget[0] = m.dwUserLow;
    s.dwChatTarget[1] = m.dwUserHigh;
    const bool gameCircle =
        strcmp(group->GetName().c_str(), kGameFriendGroup) == 0;
    // The talk target is the role name in the game circle and the client name in any other group.
    const char *target = gameCircle ? role : m.strName.c_str();
    if (g_pGlobalData && g_pGlobalData->m_TalkMgr.SetTalkTarget(target) &&
        RootWindow()) {
      PostWnd(GP_PRIVATE_TO_TARGET,
                      Uin(m.dwUserLow, m.dwUserHigh) ? 1 : 0, 0);
    }
    break;
  }
  case 1:
    InviteVoice(role, m.strName.c_str(), 0);
    break;
  case 2:
    ZERB_inviteGame(m.dwUserLow, m.dwUserHigh);
    PromptIMMsg("您邀请 %s 进入游戏", m.strName.c_str());
    break;
  case 4:
    if (g_pGameControl)
      g_pGameControl->SEND_Require_Friend_Detail(role);
    break;
  case 5:
    ZERB_stopInviteTalk(role, 1);
    break;
  // This only asks; PromptDelFriend stores what to delete as the pending record.
  case 6:
    PromptDelFriend(name, low, high, group->GetName().c_str());
    break;
  case 8:
    if (g_pGameControl)
      g_pGameControl->SEND_Group_Add(role);
    break;
  case 9:
    SEND_Add_Friend(role, 1);
    break;
  case 10:
    SEND_Add_Friend(role, 2);
    break;
  default:
    break;
  }
  return true;
}

void CZerbOrvek::HandleContextMenuLocal(int entry) {
  // A nonzero number means a messenger user, whose entries need our own login. With number 0 only
  // entry 7 does something, a plain friend request by name.
  if (Uin(s.dwMenuTarget[0], s.dwMenuTarget[1]) != 0) {
    if (s.bLoggedIn) {
      HandleContextMenu(entry, s.szMenuName, s.dwMenuTarget[0],
                        s.dwMenuTarget[1], nullptr);
    } else {
      PromptIMMsgBoxOKCANCEL(
          0, "对方使用了海卓缇索，您只有安装海卓缇索之后\n才可使用此功能。");
    }
    return;
  }
  if (entry == 7)
    SEND_Add_Friend(s.szMenuName, 0);
}

void CZerbOrvek::PromptDelFriend(const char *name, DWORD low, DWORD high,
                                 const char *groupName) {
  if (Blank(name))
    return;
  // Without a given group the game circle is searched before the messenger's, and it is also the
  // fallback when neither holds the person.
  const char *group = groupName && *groupName ? groupName : nullptr;
  if (!group)
    group = FindIn(kGameFriendGroup, name, name, low, high) ? kGameFriendGroup
            : FindIn(kIMFriendGroup, name, name, low, high) ? kIMFriendGroup
                                                            : kGameFriendGroup;
  // The record is type (2 bytes), result (2), name (40), number (8) and group name, so the number
  // starts at byte 44 and the group at 52. Whoever reads the pending record must use the same
  // offsets.
  BYTE extra[8 + kFriendGroupText] = {};
  ByteWriter w(extra, sizeof extra);
  w.U64(Uin(low, high));
  // A zeroed field of full width is filled first, so the bytes after a short name are zeros and
  // the next field keeps its place.
  char field[kFriendGroupText] = {};
  BoundedGbkCopy(field, sizeof field, group);
  w.Bytes(field, kFriendGroupText);
  // Our own record keeps the whole name (40 bytes).
  BYTE record[4 + kFriendText + sizeof extra] = {};
  ByteWriter r(record, sizeof record);
  r.U16(IM_DELETE_FRIEND);
  r.U16(0);
  char nameField[kFriendText] = {};
  BoundedGbkCopy(nameField, sizeof nameField, name);
  r.Bytes(nameField, kFriendText);
  r.Bytes(extra, sizeof extra);
  // Stored before the box opens, so the record is in place when the reply comes.
  StorePending(record, r.Pos());
  const tagNameMember *m = FindIn(kGameFriendGroup, name, name, low, high);
  // The close friend wording needs both the game circle and NM_GAME_FRIEND; a contact there
  // through the messenger alone gets the ordinary question.
  const bool close = strcmp(group, kGameFriendGroup) == 0 && m &&
                     (m->dwFlags & NM_GAME_FRIEND);
  PromptIMMsgBox(
      close ? "您确定要删除亲昵好友 %s ？" : "您确定要删除好友 %s ？", name);
}

void CZerbOrvek::QueryPeerIM(const char *roleName, int userLow, int userHigh,
                             DWORD peerState) {
  if (!g_bIMEnable || Blank(roleName))
    return;
  const DWORD low = static_cast<DWORD>(userLow),
              high = static_cast<DWORD>(userHigh);
  const CSelfHelper *helper =
      g_pCharacter ? &g_pCharacter->m_SelfHelper : nullptr;
  // The checks run from our side to the peer's: feature status, own login, then peerState. Bit 2
  // is tested before bit 4: peerState 6 starts a voice invitation, 2 leads to the friend check,
  // and 4 alone or the default 0 sends IM_NO_CLIENT.
  if (!helper || !helper->CheckStatus(kIMFeatureStatus)) {
    PromptIMMsgBoxOKCANCEL(0, "用海卓缇索，交天下好友。 \n敬请期待。");
  } else if (!s.bLoggedIn) {
    PromptIMMsgBoxOKCANCEL(
        0, "对方使用了海卓缇索，您只有安装海卓缇索之后\n才可使用此功能。");
  } else if (!(peerState & 2)) {
    SEND_Quest(roleName, IM_NO_CLIENT, 0);
  } else if (peerState & 4) {
    InviteVoice(roleName, IM_FindNameByName2(roleName), 0);
  } else if (FindIn(kIMFriendGroup, nullptr, roleName, low, high)) {
    PromptIMMsg("%s 已经是您的好友!", roleName);
  } else {
    // The pending record comes before the box, whose OK acts on it.
    StoreOwnPending(IM_ADD_FRIEND, 0, roleName, nullptr, 0);
    PromptIMMsgBoxOKCANCEL(2, "您确定要加 %s 为好友吗？", roleName);
  }
}

int CZerbOrvek::SEND_Message_Private(const char *text, int length, int byMenu) {
  GUARD("CZerbOrvek::SEND_Message_Private");
  if (!text || length <= 0 || IsAllSpace(text, length) || !g_pGlobalData)
    return 0;
  std::string line(text, static_cast<size_t>(length));
  // Assigning from c_str() cuts the text at its first zero byte, in case length reaches beyond it.
  line = line.c_str();
  const char *body = line[0] == '$' ? line.c_str() + 1 : line.c_str();
  CTalkMgr &talk = g_pGlobalData->m_TalkMgr;
  const char *parsed = talk.ParseTalkName(body, kPartnerRow);
  const std::string partner = parsed ? parsed : "";
  const char *message = body;
  // Name and separator are taken off the front: a '$', the name Bob, the separator and "hi" give
  // partner Bob and message "hi". If the text does not begin with the parsed name, the whole body
  // is sent.
  if (!partner.empty() && strncmp(body, partner.c_str(), partner.size()) == 0) {
    message = body + partner.size();
    const char *sep = CTalkMgr::GetChannelSeparator(kPartnerRow);
    if (sep && *sep && strncmp(message, sep, strlen(sep)) == 0)
      message += strlen(sep);
  }
  uint64_t number = 0;
  const int sent = partner.empty() ? 0
                                   : ZERB_sendChatMsg(partner.c_str(), message,
                                                      &number, byMenu);
  if (sent) {
    char shown[512];
    // The echo is built with the separator of the private row, which need not be the one the
    // player typed.
    const char *sep = CTalkMgr::GetChannelSeparator(kPrivateRow);
    std::snprintf(shown, sizeof shown, "%s%s%s", partner.c_str(),
                  sep ? sep : "", message);
    // snprintf stops at 511 bytes, which may split a two-byte GBK character, hence the pass
    // through CutGbkString.
    CutGbkString(shown, static_cast<int>(strlen(shown)));
    PushClientLine(7, shown, kSentColour, number, true);
    if (g_pCharacter) {
      g_pCharacter->m_NameHistory.PushName(partner.c_str(), number);
      // The 64-bit number is split into its low and high 32 bits.
      g_pCharacter->m_NameHistory.SetLastTarget(partner.c_str(),
                                                static_cast<int>(number),
                                                static_cast<int>(number >> 32));
    }
  } else {
    PromptIMMsg("你没有登陆缇索或缇索中不存在该好友 %s",
                partner.empty() ? "空名字" : partner.c_str());
  }
  // The chat target holds for one attempt and is cleared after a failure too; only the early
  // return for empty text leaves it set.
  s.dwChatTarget[0] = s.dwChatTarget[1] = 0;
  return sent;
}

bool CZerbOrvek::CanInviteToTeam(const char *roleName) {
  // Without a party anyone may be invited. In a party we must be its leader (FindTeamMember gives
  // 1) and the other must not be a member yet (-1).
  if (!g_pGameData || g_pGameData->m_TeamMembers.empty())
    return true;
  return FindTeamMember(OwnName()) == 1 && FindTeamMember(roleName) < 0;
}

// ---- callbacks
// --------------------------------------------------------------------------

int VolumeObserver_CB(const char *roleName, int level) {
  if (Blank(roleName))
    return 0;
  // Our own level goes to our character directly; anyone else must be found by name on the map,
  // and 0 is returned if they are not there.
  if (g_pCharacter && strcmp(roleName, OwnName()) == 0) {
    g_pCharacter->SetVoiceSpeaking(level);
    return 1;
  }
  CSimpleCharacter *other =
      g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacterByName(roleName, 0)
                    : nullptr;
  if (!other)
    return 0;
  other->SetVoiceSpeaking(level);
  return 1;
}

int RequestRoleInfo_CB(const char *roleName, int, int) {
  if (Blank(roleName))
    return 0;
  // The number is not known here, so the peer is asked for it through the game server; the last
  // argument makes the request depend on a login.
  CZerbOrvek::SEND_Quest(roleName, CZerbOrvek::IM_UIN_PROBE, 0, 0, 1);
  return 1;
}

int RcvChatMsg_CB(DWORD low, DWORD high, const char *text) {
  GUARD("RcvChatMsg_CB");
  if (Uin(low, high) == 0 || !text || !*text || !g_pGlobalData)
    return 0;
  const tagNameMember *m = FindIn(kIMFriendGroup, nullptr, nullptr, low, high);
  char number[24];
  std::snprintf(number, sizeof number, "%d", static_cast<int>(low));
  const bool role = m && !m->strRoleName.empty();
  // The best known name is shown: role name, else client name, else the low half of the number in
  // decimal.
  const char *name = role                       ? m->strRoleName.c_str()
                     : m && !m->strName.empty() ? m->strName.c_str()
                                                : number;
  char bounded[1024];
  BoundedGbkCopy(bounded, sizeof bounded, text);
  const char *line =
      g_pGlobalData->m_TalkMgr.MakeChannelLine(kClientRow, name, bounded);
  if (!line)
    return 1;
  // Static, as 40 KB is a lot for the stack of a callback.
  static char buffer[40 * 1024];
  BoundedGbkCopy(buffer, sizeof buffer, line);
  PushClientLine(3, buffer, kChatColour, Uin(low, high), !role);
  return 1;
}

// Fills the fixed-layout record about our own character. It is run by the library and also by
// OnRcvMyIMStatus_CB, and returns 0 until a character exists and the login is known.
int RequestRoleDetail_CB() {
  GUARD("RequestRoleDetail_CB");
  if (!g_pCharacter || !CZerbOrvek::IsLoggedIn())
    return 0;
  const CCharacter &me = *g_pCharacter;
  SOrvekRoleDetail detail{};
  ByteWriter w(detail.bytes, sizeof detail.bytes);
  // Writes a text at its offset as exactly 20 bytes, cut or filled with zeros.
  auto text20 = [&](int at, const char *value) {
    char field[20] = {};
    BoundedGbkCopy(field, sizeof field, value);
    w.Seek(at);
    w.Bytes(field, sizeof field);
  };
  w.U64(CZerbOrvek::ZERB_getCurrentUserUin());
  text20(32, me.GetName());
  w.Seek(52);
  w.I32(me.GetInfo()[PLAYER_LEVEL]);
  w.I32(me.GetInfo()[PLAYER_PROFESSION]);
  text20(60, me.GetInfoText(1));
  // A server name from the command line wins over the group selected in the game.
  const char *server = g_CommandLine.bGiven && g_CommandLine.szServerName[0]
                           ? g_CommandLine.szServerName
                       : g_pGameData ? g_pGameData->GetSelectedGroupName()
                                     : "";
  text20(80, server);
  text20(124, me.GetInfoText(5)); // the guild's name
  text20(144, me.GetInfoText(6));
  w.Seek(164);
  // The count 12 is followed by 12 four-byte values from 168, ending at 216, where 12 names of 20
  // bytes start; slot 11 has its value at 212 and its name at 436. A different slot count would
  // move all of these.
  w.I32(12);
  const tagGood *equipment = CGoodPacks::FindPackHead(4);
  for (int slot = 0; slot < 12; slot++) {
    const tagGood *good = equipment ? equipment + slot : nullptr;
    w.Seek(168 + 4 * slot);
    w.U32(good ? good->GetDword(GOOD_OFS_NAME - 4) : 0);
    char name[GOOD_NAME_SIZE + 1] = {};
    if (good)
      good->GetName(name, sizeof name);
    text20(216 + 20 * slot, name);
  }
  CZerbOrvek::ZERB_setRoleDetail(detail);
  return 1;
}

int OnRcvMyIMStatus_CB(SOrvekOwnStatus status) {
  GUARD("OnRcvMyIMStatus_CB");
  ByteReader r(status.bytes, sizeof status.bytes);
  r.Seek(kStatusUinAt);
  const uint64_t uin = r.U64();
  // Must be set before the calls below: RequestRoleDetail_CB and ZERB_joinGroup both do nothing
  // while it is 0.
  CZerbOrvek::s.bLoggedIn = uin != 0 ? 1 : 0;
  CZerbOrvek::s.bFullStatus = status.bytes[kStatusFullAt];
  if (CZerbOrvek::s.bLoggedIn) {
    RequestRoleDetail_CB();
    // A party formed before the login has no voice group yet, so it is joined now under the
    // leader's name. A later status with a group already set does not join again.
    if (!CZerbOrvek::s.szTeamGroup[0]) {
      if (const char *leader = PartyLeader())
        CZerbOrvek::ZERB_joinGroup(leader, 0);
    }
  } else {
    // The null name ends any talk that is on, whoever the peer is.
    CZerbOrvek::ZERB_stopInviteTalk(nullptr, 1);
    CZerbOrvek::ZERB_getCurrentUserUin();
  }
  PostWnd(kFriendsRefresh, 0, 0);
  PostWnd(kClubRefresh, 2, 0);
  if (g_pGameControl)
    g_pGameControl->SEND_ClientVersion();
  return 1;
}

int OnRcvFriendList_CB(const SOrvekFriendStatus *records, int count) {
  // The list replaces the old one, so friends missing from it disappear. Refreshes are held back
  // until the end, and one is posted even for an empty list.
  CZerbOrvek::ClearIMFriends(false);
  for (int i = 0; records && i < count; i++) {
    const SFriendStatus f = ReadFriendStatus(records[i]);
    CZerbOrvek::RcvFriendStatus(f.name, f.roleName, f.low, f.high, f.group,
                                f.kind, false);
  }
  PostRefresh();
  return 1;
}

int OnRcvFriendStatus_CB(SOrvekFriendStatus record) {
  const SFriendStatus f = ReadFriendStatus(record);
  CZerbOrvek::RcvFriendStatus(f.name, f.roleName, f.low, f.high, f.group,
                              f.kind, true);
  return 1;
}

int OpIMFriendResult_CB(int kind, DWORD low, DWORD high, const char *name,
                        const char *roleName, const char *groupName,
                        int valid) {
  if (!valid)
    return 0;
  const char *group = groupName ? groupName : "";
  char n[kFriendText] = {}, role[kFriendText] = {};
  BoundedGbkCopy(n, sizeof n, name);
  BoundedGbkCopy(role, sizeof role, roleName);
  if (kind == 1) {
    // An added friend maps to kind 2 in the game circle, the only kind that creates an entry
    // there, and to 4 elsewhere, which in the messenger's circle creates one without claiming it
    // is online.
    CZerbOrvek::RcvFriendStatus(n, role, low, high, group,
                                strcmp(group, kGameFriendGroup) == 0 ? 2 : 4,
                                false);
  } else if (kind == 2) {
    const bool im = strcmp(group, kIMFriendGroup) == 0;
    if (im) {
      if (CNameBase *g = Group(kIMFriendGroup))
        g->DelMemberName(n, role, low, high);
    }
    CZerbOrvek::RcvFriendStatus(n, role, low, high, group, im ? 3 : 1, false);
  } else if (kind == 3) {
    // A move between groups: the flags of the removed entry are carried over, or the friend would
    // lose its online and link state.
    const DWORD flags = IM_RemoveName(n, role, low, high);
    NB_AddMember(n, role, low, high, flags, group);
  }
  PostRefresh();
  return 1;
}

int OpIMFriendGroupObserver_CB(int kind, const char *group, const char *newName,
                               int valid) {
  if (!valid || Blank(group) || !g_pGlobalData)
    return 0;
  CNameGroup &groups = g_pGlobalData->m_NameGroup[0];
  // Kind 1 creates a group unless it exists, 2 deletes it and 3 renames it if a new name is given.
  // Role names are shown in every created group but the game circle.
  if (kind == 1 && !groups.FindTeam(group)) {
    if (CNameBase *g = groups.InsetTeam(group))
      g->m_bShowRoleName = strcmp(group, kGameFriendGroup) != 0;
  } else if (kind == 2) {
    groups.DelTeam(group);
  } else if (kind == 3 && !Blank(newName)) {
    if (CNameBase *g = groups.FindTeam(group))
      g->SetName(newName);
  }
  PostRefresh();
  return 1;
}
