// The friend requests: friends added and removed, friend groups made,
// removed and renamed (through the messenger when it is on), a friend moved
// between groups, a friend's card, the player's own name card, and the
// recent partners and the black list sent on leaving.
#include <cstring>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/game/GlobalData.h"
#include "model/chat/ZerbOrvek.h"
#include "model/social/NameLists.h"
#include "net/GameControl.h"
#include "net/requests/RequestHelpers.h"
#include "world/Character.h"

namespace {

// The messenger's friend-group operations.
enum EFriendGroupOp { GROUP_OP_ADD = 1, GROUP_OP_DELETE = 2, GROUP_OP_RENAME = 3 };

// The names of a history, "/" after each but the history's last entry; only
// names with id 0 (and, when asked, flag bit 0 clear) are taken.
std::string HistoryList(const CNameHistory& history, bool checkFlags) {
  std::string names;
  for (int i = 0; i < history.Count(); i++) {
    if (history.GetNameId(i) != 0 || (checkFlags && (history.GetNameFlags(i) & 1))) continue;
    names += history.GetName(i);
    if (i + 1 < history.Count()) names += '/';
  }
  return names;
}

}  // namespace

int CGameControl::SEND_Add_Friend(const char* name) {
  GUARD("CGameControl::SEND_Add_Friend");
  return SendNameRequest(*this, 66, name);
}

int CGameControl::SEND_Del_Friend(const char* name) {
  GUARD("CGameControl::SEND_Del_Friend");
  if (!name) return 0;
  ByteWriter w = BeginRequest(67);
  w.Bytes(name, static_cast<int>(std::strlen(name)));
  return SendRequest(w);
}

int CGameControl::SEND_Add_Frined_Team(const char* group) {
  GUARD("CGameControl::SEND_Add_Frined_Team");
  if (!RequestNameGiven(group)) return 0;
  if (g_bIMEnable) {
    CZerbOrvek::ZERB_opFriendGroup(GROUP_OP_ADD, group, nullptr);
    return 0;
  }
  return SendNameRequest(*this, 70, group);
}

int CGameControl::SEND_Del_Frined_Team(const char* group) {
  GUARD("CGameControl::SEND_Del_Frined_Team");
  if (!RequestNameGiven(group)) return 0;
  if (g_bIMEnable) {
    CZerbOrvek::ZERB_opFriendGroup(GROUP_OP_DELETE, group, nullptr);
    return 0;
  }
  return SendNameRequest(*this, 71, group);
}

int CGameControl::SEND_Ren_Frined_Team(const char* group, const char* newName) {
  GUARD("CGameControl::SEND_Ren_Frined_Team");
  if (!RequestNameGiven(group) || !RequestNameGiven(newName)) return 0;
  if (g_bIMEnable) {
    CZerbOrvek::ZERB_opFriendGroup(GROUP_OP_RENAME, group, newName);
    return 0;
  }
  return SendNameRequest(*this, 72, (std::string(group) + "/" + newName).c_str());
}

int CGameControl::SEND_ReTeam_Friend(const char* name, const char* from, const char* to) {
  GUARD("CGameControl::SEND_ReTeam_Friend");
  if (!RequestNameGiven(name) || !RequestNameGiven(from) || !RequestNameGiven(to) || g_bIMEnable) return 0;
  return SendNameRequest(*this, 73, (std::string(name) + "/" + from + "/" + to).c_str());
}

int CGameControl::SEND_Require_Friend_Detail(const char* name) {
  GUARD("CGameControl::SEND_Require_Friend_Detail");
  return SendNameRequest(*this, 74, name);
}

int CGameControl::SEND_Update_Self_NameCard() {
  GUARD("CGameControl::SEND_Update_Self_NameCard");
  if (!g_pGlobalData) return 0;
  const CNameCard& card = g_pGlobalData->m_NameCard;
  ByteWriter w = BeginRequest(64);
  for (int i = 0; i < CNameCard::kFieldCount; i++) {
    const char* text = card.GetInfoText(i);
    if (!text || !*text) continue;
    w.U8(static_cast<BYTE>(i));
    w.Bytes(text, static_cast<int>(std::strlen(text)) + 1);
  }
  return SendRequest(w);
}

// The recent partners' qualifying names, when there are any; the list is
// cleared afterwards in every case.
int CGameControl::SEND_Chat_List() {
  GUARD("CGameControl::SEND_Chat_List");
  if (!g_pCharacter) return 0;
  CNameHistory& chat = g_pCharacter->m_NameHistory;
  const std::string names = HistoryList(chat, true);
  chat.Clear();
  if (names.empty()) return 0;
  ByteWriter w = BeginRequest(75);
  w.Bytes(names.data(), static_cast<int>(names.size()));
  return SendRequest(w);
}

int CGameControl::SEND_Block_List(bool flag) {
  GUARD("CGameControl::SEND_Block_List");
  if (!g_pCharacter) return 0;
  const std::string names = HistoryList(g_pCharacter->m_BlackList, false);
  if (names.empty()) return 0;
  ByteWriter w = BeginRequest(76, 0, flag ? 1 : 0);
  w.Bytes(names.data(), static_cast<int>(names.size()));
  return SendRequest(w);
}
