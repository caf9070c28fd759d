#include "social/ClubGuildItem.h"

REGISTER_TAG_CLASS(CClubGuildItem, CCtrlSingleItem, "CClubGuildItem", 1);

CClubGuildItem::CClubGuildItem() : CCtrlSingleItem(KIND_GUILD) { m_byHasBody = 1; }

void CClubGuildItem::OnOpenItem() {
  if (IsOpen() && !m_pFolder) SetRoot(SECTION_BODY);
}
