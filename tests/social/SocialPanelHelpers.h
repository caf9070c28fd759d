// Helpers of the social panel's tests: the pages under a folder, the open
// pop-up menu's entries, a party member and the player's guild texts.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/chat/TeamMember.h"
#include "engine/game/GameData.h"
#include "gui/CtrlMenuWndQ.h"
#include "gui/CtrlWindow.h"
#include "social/ClubItem.h"
#include "social/ClubWnds.h"
#include "social/CtrlFolderR.h"
#include "gui/GuiFrameFixture.h"
#include "world/Character.h"

namespace social_test {

// The folder pages among the children of a folder, in list order.
inline std::vector<CCtrlFolderR*> Pages(CCtrlFolderR* parent) {
  std::vector<CCtrlFolderR*> pages;
  for (CControl* c = parent->m_pFirstChild; c; c = c->m_pNext) {
    if (auto* page = dynamic_cast<CCtrlFolderR*>(c)) pages.push_back(page);
  }
  return pages;
}

// The club entries' titles and open body in an interface pack, at the sizes
// that let a road click them.
inline void AddClubPictures(packwriter::PackWriter& interface) {
  for (int kind : {CCtrlClubItem::KIND_FRIEND, CCtrlClubItem::KIND_GUILD, CCtrlClubItem::KIND_PARTNER}) {
    for (int i = 0; i < 3; i++) {
      interface.Add(CCtrlClubItem::kTitlePictureBase + 3 * (CCtrlClubItem::kFirstPicture + kind) + i,
                    gui_test::Framed(188, 35, 0xFFFF, 0xF468));
    }
  }
  interface.Add(CCtrlClubItem::kOpenPicture, gui_test::Framed(178, 260, 0xFFFF, 0xF888));
}

// The entries of the root's open pop-up menu.
inline std::vector<std::string> MenuTexts(const CCtrlMainWin& root) {
  std::vector<std::string> texts;
  if (!root.m_pPopupMenu) return texts;
  for (const tagMenuItem& item : root.m_pPopupMenu->m_Items) texts.push_back(item.szText);
  return texts;
}

inline void AddPartyMember(const char* name, WORD state, WORD leader) {
  STeamMember member;
  member.wValue = state;
  member.wLeader = leader;
  std::snprintf(member.szName, sizeof member.szName, "%s", name);
  g_pGameData->m_TeamMembers.push_back(member);
}

// The player "Me" whose record names a guild and a title (info texts 5, 6).
inline void SetPlayerGuild(CCharacter& player, const char* guild, const char* title) {
  std::vector<BYTE> info(PLAYER_RECORD_SIZE);
  std::memcpy(info.data() + PLAYER_NAME, "Me", 2);
  std::memcpy(info.data() + 86, guild, std::strlen(guild));
  std::memcpy(info.data() + 104, title, std::strlen(title));
  player.SetInfo(info.data(), static_cast<int>(info.size()));
}

}  // namespace social_test
