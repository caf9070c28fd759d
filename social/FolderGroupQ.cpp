/*
 * Draws the party's members as folder lines straight from the game data's team list, so a change
 * there shows at the next draw, and tells the main window when the page is opened.
 */
#include "social/FolderGroupQ.h"

#include <cstring>

#include "model/chat/TeamMember.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "gui/CtrlWindow.h"
#include "gui/TextContext.h"

REGISTER_TAG_CLASS(CFolderGroupQ, CCtrlFolderR, "CFolderGroupQ", 1);

namespace {
constexpr UINT kGroupPageOpened = 3613;
constexpr int kGroupPageOpenedType = 5;
}  // namespace

DWORD CFolderGroupQ::ParseColor(int state) {
  const int kind = state == 1 ? 5 : state == 2 ? 8 : 6;
  return g_pGameData ? g_pGameData->GetColor(CTextColor::GetColorIndex(kind)) : 0xFFFFFFFF;
}

tagFolderExtent CFolderGroupQ::DrawFolder() {
  GUARD("CFolderGroupQ::DrawFolder");
  CFolderLineList lines(*this, FOLDER_PICK_PARTY, CFolderLineList::PICK_HOVER);
  if (!g_pGameData) return lines.Result();
  int index = 0;
  for (const STeamMember& member : g_pGameData->m_TeamMembers) {
    // Six pixels per byte: an 8-byte name is 48 wide.
    const int width = 6 * static_cast<int>(strnlen(member.szName, STeamMember::kNameSize));
    // The index must advance once per Add, since the pick stores the list's own count. The colour
    // is chosen before Add picks, so a newly hovered line changes colour one draw later.
    const DWORD colour = IsPicked(index++, FOLDER_PICK_PARTY) ? Colour(COLOUR_PICKED) : ParseColor(member.wValue);
    lines.Add(member.szName, colour, width);
  }
  return lines.Result();
}

void CFolderGroupQ::OnOpenFolder() {
  if (Header() && m_pRoot) m_pRoot->Msg(kGroupPageOpened, kGroupPageOpenedType, reinterpret_cast<intptr_t>(this));
}
