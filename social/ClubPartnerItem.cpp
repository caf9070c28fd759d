#include "social/ClubPartnerItem.h"

REGISTER_TAG_CLASS(CElfItem, CCtrlSingleItem, "CElfItem", 1);
REGISTER_TAG_CLASS(CClubPartnerItem, CCtrlSingleItem, "CClubPartnerItem", 1);
REGISTER_TAG_CLASS(CClubMsgItem, CCtrlSingleItem, "CClubMsgItem", 1);

CElfItem::CElfItem() : CCtrlSingleItem(KIND_ELF) { m_byHasBody = 1; }
void CElfItem::OnOpenItem() {
  if (IsOpen() && !m_pFolder) SetRoot(SECTION_BODY);
}

CClubPartnerItem::CClubPartnerItem() : CCtrlSingleItem(KIND_PARTNER) { m_byHasBody = 1; }
void CClubPartnerItem::OnOpenItem() {
  if (IsOpen() && !m_pFolder) SetRoot(SECTION_BODY);
}

CClubMsgItem::CClubMsgItem() : CCtrlSingleItem(KIND_MSG) { m_byHasBody = 1; }
void CClubMsgItem::OnOpenItem() {
  if (IsOpen() && !m_pFolder) SetRoot(SECTION_BODY);
}
