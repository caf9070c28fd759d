/*
 * Shows tick lists as plain text rows and switches entries of the auto-pick settings kept in the
 * global data. Open has the subclass fill the rows and sizes the control from them; drawing and
 * clicking then work on those same rows. A row holds no tick state: each draw asks the settings by
 * the row's caption and a click writes back the same way, so the caption is also the key.
 */
#include "social/AutoPlayLists.h"

#include "data/AutoPickMgr.h"
#include "engine/game/GlobalData.h"
#include "gui/ControlContainer.h"

namespace {

const char* const kSemiPotions[] = {"半成品红药", "半成品蓝药"};
const DWORD kListTextColour = 0xFFFFFFFF;
const DWORD kTickColour = 0xFF00FF00;
const int kGroupIndent = 12;

CXmlAutoPickMgr* PickSettings() { return g_pGlobalData ? &g_pGlobalData->m_AutoPick : nullptr; }

}  // namespace

bool CAutoPlayList::Open(CControl* parent, int x, int y) {
  Fill();
  const int height = static_cast<int>(m_Rows.size()) * ROW_HEIGHT;
  if (auto* container = dynamic_cast<CControlContainer*>(parent)) container->AddControl(this, -1);
  // The rows must be filled before this, as they set the height: three rows give 48 pixels, and an
  // empty list still gets one row's 16.
  return Create(parent, x, y, WIDTH, height > 0 ? height : ROW_HEIGHT, CS_BUTTON | CS_NOBACK, 0, nullptr);
}

bool CAutoPlayList::OnLeftButtonUp(int x, int y) {
  const int row = y / ROW_HEIGHT;  // the list's own coordinates
  // A click at y = 35 falls in row 2. A group heading has no tick, so a click on it changes
  // nothing and returns false.
  if (x < 0 || row < 0 || row >= static_cast<int>(m_Rows.size()) || !m_Rows[row].bSwitch) return false;
  Switch(m_Rows[row], !IsOn(m_Rows[row]));
  return true;
}

void CAutoPlayList::Draw() {
  int y = 0;
  for (const SRow& row : m_Rows) {
    if (row.bSwitch) TextOut(row.nIndent, y, IsOn(row) ? "[v]" : "[ ]", kTickColour, 0, 0, 0, 1);
    TextOut(row.nIndent + (row.bSwitch ? 22 : 0), y, row.strName.c_str(), kListTextColour, 0, 0, 0, 1);
    y += ROW_HEIGHT;
  }
}

void CAutoDrugType::Fill() {
  m_Rows.clear();
  for (const char* name : kSemiPotions) m_Rows.push_back({name, 0, true});
}

bool CAutoDrugType::IsOn(const SRow& row) const {
  const CXmlAutoPickMgr* settings = PickSettings();
  return settings && settings->IsUseSemiOn(row.strName.c_str()) != 0;
}

void CAutoDrugType::Switch(const SRow& row, bool on) {
  if (CXmlAutoPickMgr* settings = PickSettings()) settings->SetUseSemiOn(row.strName.c_str(), on ? 1 : 0);
}

void CHandsFreeType::Fill() {
  m_Rows.clear();
  const CXmlAutoPickMgr* settings = PickSettings();
  if (!settings) return;
  // The walk ends at the first index that yields no type; each heading goes in directly before its
  // own items.
  for (int i = 0; const CXmlAutoPickType* type = settings->GetTypeByIndex(i); i++) {
    m_Rows.push_back({type->m_strName, 0, false});
    for (const CXmlAutoPickItem& item : type->m_Items) m_Rows.push_back({item.m_strName, kGroupIndent, true});
  }
}

bool CHandsFreeType::IsOn(const SRow& row) const {
  const CXmlAutoPickMgr* settings = PickSettings();
  return settings && settings->IsItemPickOn(row.strName.c_str()) != 0;
}

void CHandsFreeType::Switch(const SRow& row, bool on) {
  if (CXmlAutoPickMgr* settings = PickSettings()) settings->SetItemPickOn(row.strName.c_str(), on ? 1 : 0);
}
