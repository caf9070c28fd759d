/*
 * Makes an item slot take its record from the template table by index and report room for itself
 * in its pack, with an optional frame while selected.
 */
#include "controls/CtrlTemplateIcon.h"

#include "data/ItemTemplates.h"

namespace {

constexpr int kSelectionFrame = 7391;
constexpr int kInterfacePackage = 3;

}  // namespace

CCtrlTemplateIcon::CCtrlTemplateIcon() {
  m_bDropOnly = 1;  // a release reports 519 to the parent instead of taking the item
}

bool CCtrlTemplateIcon::CreateTemplate(CControl* parent, int x, int y, int item, float scale) {
  m_nTemplate = item;
  m_fScale = scale;
  m_bInert = 1;
  const bool created = CCtrlGoodIcon::Create(parent, x, y, 1, 0);
  SetEnable(0);
  return created;
}

tagGood* CCtrlTemplateIcon::GetGood() {
  CXmlSimItem* item = m_nTemplate ? g_XmlSimItemMgr.FindItem(m_nTemplate) : nullptr;
  return item ? item->GetGood() : nullptr;
}

int CCtrlTemplateIcon::GetPackMaxNum(int pack) {
  // Reports one more than its own slot number, so slot 4 sees a capacity of 5 and lies within it.
  return pack == 0 || pack == m_nPack ? m_nSlot + 1 : CCtrlGoodIcon::GetPackMaxNum(pack);
}

void CCtrlTemplateIcon::OnDraw() {
  if (m_bSelected && (m_nOptions & kOptionFrame)) {
    DrawTexById(-3, -3, kSelectionFrame, kInterfacePackage, 0xFFFFFFFF);
  }
}
