#include "controls/CtrlTemplateIcon.h"

#include "data/ItemTemplates.h"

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
