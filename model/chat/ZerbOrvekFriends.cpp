// The messenger adapter: the friends of both circles and the voice talks.
#include "model/chat/ZerbOrvekShared.h"

using namespace zerb;

// ---- friends
// ----------------------------------------------------------------------

void CZerbOrvek::RcvFriendStatus(const char *name, const char *roleName,
                                 DWORD low, DWORD high, const char *groupName,
                                 int kind, bool refresh) {
  // The group name picks one of two separate paths: the messenger's own circle below, or the game
  // circle for every other name, null included. Kinds 1 and 3 take a friend's messenger presence
  // away, 2 reports it present, and 4 fills in names and number without touching NM_ONLINE.
  GUARD("CZerbOrvek::RcvFriendStatus");
  if (!g_pGlobalData)
    return;
  name = name ? name : "";
  roleName = roleName ? roleName : "";
  if (strcmp(groupName ? groupName : "", kIMFriendGroup) != 0) {
    // A friend of the game's circle: by number, else by role name.
    CNameBase *group = Group(kGameFriendGroup);
    // The number is tried before the role name, since an entry added from the game's side may
    // still have number 0 and can then be met by role name alone.
    int index = -1;
    if (group && Uin(low, high))
      index = group->FindMember(nullptr, nullptr, low, high);
    if (group && index < 0 && *roleName)
      index = group->FindMember(nullptr, roleName, 0, 0);
    tagNameMember *m = group ? group->GetMember(index) : nullptr;
    if ((kind == 1 || kind == 3) && m) {
      // An entry in this group can be held by the game, by the messenger or by both. Losing the
      // messenger erases an entry that is not NM_GAME_FRIEND; a game friend stays, and if still in
      // the game it becomes NM_ONLINE again without client name or number.
      m->dwFlags &= ~(NM_ONLINE | NM_IM_LINKED);
      if (!(m->dwFlags & NM_GAME_FRIEND)) {
        group->EraseMember(index);
        // The pointer is dropped with the entry, so the common steps below skip the erased member.
        m = nullptr;
      } else if (m->dwFlags & NM_GAME_ONLINE) {
        m->dwUserLow = m->dwUserHigh = 0;
        m->strName.clear();
        m->dwFlags |= NM_ONLINE;
      }
    } else if (kind == 2) {
      // Kind 2 alone creates an entry in this circle, and only with a role name. The entry is
      // looked up again after the add, because the fields below are written through m. A friend
      // new to the list is also offered to AutoAddGameFriend.
      if (!m && *roleName) {
        group = NB_AddMember(name, roleName, low, high,
                             NM_ONLINE | NM_IM_LINKED, kGameFriendGroup);
        index = group ? group->FindMember(nullptr, roleName, 0, 0) : -1;
        m = group ? group->GetMember(index) : nullptr;
        AutoAddGameFriend(name, roleName, low, high);
      }
      if (m) {
        m->strName = name;
        m->dwUserLow = low;
        m->dwUserHigh = high;
        ReplaceIfGiven(m->strRoleName, roleName);
        m->dwFlags |= NM_ONLINE | NM_IM_LINKED;
      }
    } else if (kind == 4 && m) {
      ReplaceIfGiven(m->strName, name);
      ReplaceIfGiven(m->strRoleName, roleName);
      m->dwUserLow = low;
      m->dwUserHigh = high;
      m->dwFlags |= NM_IM_LINKED;
    }
    if (m) {
      // NM_GAME_ONLINE has a meaning only together with NM_GAME_FRIEND, so a contact known through
      // the messenger alone may not keep it.
      if (!(m->dwFlags & NM_GAME_FRIEND))
        m->dwFlags &= ~NM_GAME_ONLINE;
      // The role name is copied so that InsertMember is not handed a pointer into an entry of the
      // group it works on.
      const std::string role = m->strRoleName;
      group->InsertMember(nullptr, role.c_str(), m->dwUserLow, m->dwUserHigh);
    }
    // An empty game circle is not kept; group must not be used after this.
    if (group && group->MemberCount() == 0)
      g_pGlobalData->m_NameGroup[0].DelTeam(kGameFriendGroup);
    if (refresh)
      PostRefresh();
    return;
  }
  // The messenger's own circle.
  CNameBase *group = Group(kIMFriendGroup);
  int index = group ? group->FindMember(name, roleName, low, high) : -1;
  if (kind == 1 && index < 0)
    return; // an unknown friend going off line says nothing
  if (index < 0) {
    group = NB_AddMember(name, roleName, low, high, 0, kIMFriendGroup);
    index = group ? group->FindMember(name, roleName, low, high) : -1;
  }
  tagNameMember *m = group ? group->GetMember(index) : nullptr;
  if (!m)
    return;
  // Kinds 1 and 3 both forget the role name but clear different flags: 1 drops NM_ONLINE and
  // leaves the link, 3 drops NM_IM_LINKED. Kind 4 overwrites a name only when a new one is given,
  // while kind 2 takes both names as they come, empty or not.
  switch (kind) {
  case 1:
    m->strName = name;
    m->dwUserLow = low;
    m->dwUserHigh = high;
    m->strRoleName.clear();
    m->dwFlags &= ~NM_ONLINE;
    break;
  case 3:
    m->strName = name;
    m->dwUserLow = low;
    m->dwUserHigh = high;
    m->strRoleName.clear();
    m->dwFlags &= ~NM_IM_LINKED;
    break;
  case 2:
    m->strName = name;
    m->strRoleName = roleName;
    m->dwUserLow = low;
    m->dwUserHigh = high;
    m->dwFlags |= NM_ONLINE | NM_IM_LINKED;
    break;
  case 4:
    ReplaceIfGiven(m->strName, name);
    ReplaceIfGiven(m->strRoleName, roleName);
    m->dwUserLow = low;
    m->dwUserHigh = high;
    m->dwFlags |= NM_IM_LINKED;
    break;
  default:
    break;
  }
  group->InsertMember(nullptr, nullptr, low, high);
  if (refresh)
    PostRefresh();
}

// Drops the messenger's circle and takes the messenger's data out of the game circle, where only
// entries flagged NM_GAME_FRIEND survive.
void CZerbOrvek::ClearIMFriends(bool refresh) {
  if (!g_pGlobalData)
    return;
  CNameGroup &groups = g_pGlobalData->m_NameGroup[0];
  bool changed = groups.FindTeam(kIMFriendGroup) != nullptr;
  groups.DelTeam(kIMFriendGroup);
  if (CNameBase *game = groups.FindTeam(kGameFriendGroup)) {
    // Runs from the end, because EraseMember(i) shifts the later entries and a forward walk would
    // skip one.
    for (int i = game->MemberCount() - 1; i >= 0; i--) {
      tagNameMember *m = game->GetMember(i);
      m->dwUserLow = m->dwUserHigh = 0;
      m->strName.clear();
      m->dwFlags &= ~NM_IM_LINKED;
      if (!(m->dwFlags & NM_GAME_FRIEND)) {
        game->EraseMember(i);
        changed = true;
      }
    }
    if (game->MemberCount() == 0) {
      groups.DelTeam(kGameFriendGroup);
      changed = true;
    }
  }
  if (refresh && changed)
    PostRefresh();
}

namespace {

// The game's friend of that role name, or none.
tagNameMember *GameFriend(const char *roleName, CNameBase **group = nullptr) {
  CNameBase *found = nullptr;
  tagNameMember *m = roleName && *roleName ? FindIn(kGameFriendGroup, nullptr,
                                                    roleName, 0, 0, &found)
                                           : nullptr;
  // Being in the group is not enough: RcvFriendStatus also puts contacts there that the game
  // itself does not count as friends. The caller's group is written only on success.
  if (!m || !(m->dwFlags & NM_GAME_FRIEND))
    return nullptr;
  if (group)
    *group = found;
  return m;
}

} // namespace

// An entry the messenger already made for this role name is reused and just gains the flag, so one
// person does not get two entries.
void CZerbOrvek::AddGameFriend(const char *roleName, int state, bool refresh) {
  if (Blank(roleName))
    return;
  if (!FindIn(kGameFriendGroup, nullptr, roleName, 0, 0))
    NB_AddMember(nullptr, roleName, 0, 0, 0, kGameFriendGroup);
  tagNameMember *m = FindIn(kGameFriendGroup, nullptr, roleName, 0, 0);
  if (!m)
    return;
  // The flag must be set before SetFriendState, which finds its entry through GameFriend and would
  // otherwise return 0.
  m->dwFlags |= NM_GAME_FRIEND;
  SetFriendState(roleName, state, refresh ? 1 : 0);
}

int CZerbOrvek::SetFriendState(const char *roleName, int state, int refresh) {
  CNameBase *group = nullptr;
  tagNameMember *m = GameFriend(roleName, &group);
  if (!m)
    return 0;
  if (state == kGameOnlineState)
    m->dwFlags |= NM_GAME_ONLINE;
  else
    m->dwFlags &= ~NM_GAME_ONLINE;
  // NM_ONLINE combines both sources. In the game it is set; out of the game it is cleared only
  // when the number is 0. With a number it stays as it was, since the messenger decides it then.
  if (m->dwFlags & NM_GAME_ONLINE)
    m->dwFlags |= NM_ONLINE;
  else if (Uin(m->dwUserLow, m->dwUserHigh) == 0)
    m->dwFlags &= ~(NM_ONLINE | NM_IM_LINKED);
  group->InsertMember(nullptr, roleName, m->dwUserLow, m->dwUserHigh);
  if (refresh)
    PostRefresh();
  return 1;
}

void CZerbOrvek::RemoveGameFriend(const char *roleName, int refresh) {
  CNameBase *group = nullptr;
  tagNameMember *m = GameFriend(roleName, &group);
  if (!m)
    return;
  m->dwFlags &= ~(NM_GAME_ONLINE | NM_GAME_FRIEND);
  // A friend with a messenger number stays as a messenger contact without the game flags; one with
  // number 0 has nothing left to hold the entry, so it is erased, and the group too once it is
  // empty.
  if (Uin(m->dwUserLow, m->dwUserHigh) == 0) {
    group->EraseMember(group->FindMember(nullptr, roleName, 0, 0));
    if (group->MemberCount() == 0 && g_pGlobalData)
      g_pGlobalData->m_NameGroup[0].DelTeam(kGameFriendGroup);
  }
  if (refresh)
    PostRefresh();
}

int CZerbOrvek::CountGameFriends() {
  const CNameBase *group = Group(kGameFriendGroup);
  if (!group)
    return 0;
  // Only flagged entries count towards kMaxGameFriends; messenger contacts in the same group take
  // no place.
  return static_cast<int>(
      std::count_if(group->Members().begin(), group->Members().end(),
                    [](const tagNameMember &m) {
                      return (m.dwFlags & NM_GAME_FRIEND) != 0;
                    }));
}

bool CZerbOrvek::IsGameFriend(const char *roleName) {
  return GameFriend(roleName) != nullptr;
}

bool CZerbOrvek::IsGameFriendOnline(const char *roleName) {
  const tagNameMember *m = GameFriend(roleName);
  return m && (m->dwFlags & NM_GAME_ONLINE);
}

bool CZerbOrvek::CanAddAsIMFriend(const char *roleName) {
  if (Blank(roleName))
    return false;
  const tagNameMember *m = FindIn(kGameFriendGroup, nullptr, roleName, 0, 0);
  // Somebody without an entry qualifies. A known one does only while its number is 0 and it is in
  // the game.
  return !m || (Uin(m->dwUserLow, m->dwUserHigh) == 0 &&
                (m->dwFlags & NM_GAME_ONLINE));
}

bool CZerbOrvek::CanAddAsCloseFriend(const char *roleName, DWORD low,
                                     DWORD high) {
  // The limit is exclusive: with 99 game friends one more may be added, with 100 none.
  return Uin(low, high) != 0 && !Blank(roleName) && !IsGameFriend(roleName) &&
         CountGameFriends() < kMaxGameFriends;
}

// Turns a messenger contact into a game friend request without asking, as long as
// m_bIMFriendAddToLocal is clear. Returns 1 only when a request was sent.
int CZerbOrvek::AutoAddGameFriend(const char *, const char *roleName, DWORD low,
                                  DWORD high) {
  CConfigData *c = Config();
  if (!c || c->m_bIMFriendAddToLocal)
    return 0;
  // The limit counts requests sent, not friends accepted: after 100 requests the configuration
  // flag is written instead and nothing more is sent.
  if (s_nGameFriendRequests >= kMaxGameFriends) {
    if (RootWindow())
      SetConfigFlag("IMFriendAddToLocal", c->m_bIMFriendAddToLocal, true);
    return 0;
  }
  if (!CanAddAsCloseFriend(roleName, low, high) || !g_pGameControl)
    return 0;
  g_pGameControl->SEND_Add_Friend(roleName);
  s_nGameFriendRequests++;
  return 1;
}

void CZerbOrvek::SEND_Add_Friend(const char *roleName, int mode) {
  if (mode != 0 && mode != 2)
    return;
  // Mode 2 comes from menu entry 10 and checks for an existing friend; mode 0 comes from entry 7
  // and goes straight to the limit.
  if (mode == 2 && IsGameFriend(roleName)) {
    PromptIMMsg("%s 已经是您的本服好友!", roleName);
  } else if (CountGameFriends() < kMaxGameFriends) {
    if (g_pGameControl)
      g_pGameControl->SEND_Add_Friend(roleName);
  } else if (!s.bLoggedIn) {
    PromptIMMsg("亲昵好友人数已满，开启海卓缇索可以获取更多服务。");
  }
}

// ---- voice
// -------------------------------------------------------------------------

void CZerbOrvek::ZERB_joinGroup(const char *groupName, int quiet) {
  auto fn = Slot<OrvekTextFn>(SLOT_JOIN_GROUP);
  if (!fn || !s.bLoggedIn || Blank(groupName) || ZERB_getCurrentUserUin() == 0)
    return;
  fn(groupName);
  // The name is remembered even for a quiet join; quiet 1 suppresses only the chat lines.
  BoundedGbkCopy(s.szTeamGroup, sizeof s.szTeamGroup, groupName);
  if (quiet == 1 || !IsTeamVoiceOn())
    return;
  if (s.szVoicePeer[0])
    PromptIMMsg("正在一对一语音聊天中，无法加入组队语音，结束一对一语音之后自动"
                "加入组队语音");
  else
    PromptIMMsg("组队语音开启");
}

void CZerbOrvek::ZERB_leaveGroup(const char *groupName, int quiet) {
  if (auto fn = Slot<OrvekTextFn>(SLOT_LEAVE_GROUP);
      fn && groupName && *groupName)
    fn(groupName);
  if (quiet != 1 && IsTeamVoiceOn())
    PromptIMMsg("组队语音断开");
  // Emptied last, because groupName may be the pointer TeamVoiceGroup() hands out, which is this
  // very buffer. It is emptied even when the library call was not possible.
  s.szTeamGroup[0] = 0;
}

void CZerbOrvek::ZERB_inviteTalk(const char *roleName) {
  if (s.szTeamGroup[0] && IsTeamVoiceOn())
    PromptIMMsg("断开组队语音，在结束一对一语音之后会自动回到组队语音");
  if (auto fn = Slot<OrvekTextFn>(SLOT_INVITE_TALK); fn && roleName)
    fn(roleName);
}

void CZerbOrvek::ZERB_stopInviteTalk(const char *roleName, int byMe) {
  // A null or empty name ends whatever talk is on; a given name must be the current peer, so a
  // late stop for somebody else changes nothing.
  if (!s.szVoicePeer[0] || (roleName && *roleName && !IsVoicePeer(roleName)))
    return;
  char peer[sizeof s.szVoicePeer];
  // Peer, kind and channel owner are copied before any call goes out, so the lines and the library
  // call below describe the same talk throughout.
  BoundedCopy(peer, sizeof peer, s.szVoicePeer);
  const int kind = s.nVoiceKind;
  const bool own = s.bOwnChannel != 0;
  SEND_Quest(peer, IM_VOICE_END);
  if (auto fn = Slot<OrvekTextFn>(SLOT_STOP_TALK)) {
    if (kind == 1 || kind == 2) {
      PromptIMMsg(byMe ? "您挂断了与 %s 的电话，电话语音停止"
                       : "%s 挂断了电话，电话语音停止",
                  peer);
    } else {
      PromptIMMsg("停止与 %s 的%s",
                  FormatIMName(IM_FindNameByName2(peer), peer),
                  GetCallKindName(0));
    }
    // The talk is stopped under the name of the channel's owner: our own name when bOwnChannel is
    // set, else the peer's.
    fn(own ? OwnName() : peer);
    if (s.szTeamGroup[0] && IsTeamVoiceOn())
      PromptIMMsg("恢复组队语音聊天");
  }
  SetVoicePeer(nullptr, 0, false);
}

int CZerbOrvek::InviteVoice(const char *roleName, const char *clientName,
                            int callKind) {
  if (Blank(roleName))
    return 0;
  const char *shown = FormatIMName(clientName, roleName);
  if (!s.szVoicePeer[0]) {
    SEND_Quest(roleName, IM_VOICE_INVITE, static_cast<WORD>(callKind));
    if (callKind == 1 || callKind == 2)
      PromptIMMsg("恭喜您一线牵成功，缘分马上降临，电话连接中，请稍候...");
    else
      PromptIMMsg("您邀请 %s %s", shown, GetCallKindName(callKind));
    return 1;
  }
  if (IsVoicePeer(roleName)) {
    PromptIMMsg("您正与 %s %s", shown, GetCallKindName(s.nVoiceKind));
    return 0;
  }
  // Only one talk can be held. The new call is stored as the pending record, with its kind in the
  // result field, before the box asks whether to break off the current one.
  StoreOwnPending(IM_REPLACE_CALL, static_cast<WORD>(callKind), roleName,
                  nullptr, 0);
  PromptIMMsgBox("您正与 %s %s，\n要中断此对话进行新的连接吗？",
                 FormatIMName(IM_FindNameByName2(s.szVoicePeer), s.szVoicePeer),
                 GetCallKindName(s.nVoiceKind));
  return 0;
}

const char *CZerbOrvek::GetVoicePeer(int *outKind) {
  // Without a talk outKind is left untouched. The returned pointer is the adapter's own buffer,
  // which the next SetVoicePeer overwrites.
  if (!s.szVoicePeer[0])
    return nullptr;
  if (outKind)
    *outKind = s.nVoiceKind;
  return s.szVoicePeer;
}

bool CZerbOrvek::IsVoicePeer(const char *roleName) {
  return Same(s.szVoicePeer, roleName);
}

void CZerbOrvek::SetVoicePeer(const char *roleName, int kind, bool ownChannel) {
  BoundedGbkCopy(s.szVoicePeer, sizeof s.szVoicePeer, roleName);
  // Without a name the kind and the channel owner are reset too, so an empty szVoicePeer always
  // goes with kind 0.
  s.nVoiceKind = roleName && *roleName ? kind : 0;
  s.bOwnChannel = roleName && *roleName && ownChannel ? 1 : 0;
}

void CZerbOrvek::OnTalkTargetResult(int kind, const char *name, int telephone) {
  const bool self = Same(name, OwnName());
  switch (kind) {
  case 0:
    if (Blank(name))
      PromptIMMsg("没有找到合适的聊天对象");
    else if (self)
      PromptIMMsg("不能和自己进行聊天，请输入其它角色名");
    else
      PromptIMMsg("%s 不在线或者不存在", name);
    break;
  case 1:
    if (self)
      PromptIMMsg("系统没有找到合适的对象。(不能和自己进行聊天)");
    else
      InviteVoice(name, nullptr, telephone ? 2 : 1);
    break;
  case 2:
    PromptIMMsg("%s 未安装或未登录海卓缇索，不能使用语音功能",
                name ? name : "");
    SEND_Quest(name, IM_NO_CLIENT, 1);
    break;
  case 3:
    PromptIMMsg("%s 和您都没有麦克", name ? name : "");
    break;
  default:
    break;
  }
}
