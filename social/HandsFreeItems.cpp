/*
 * Fills the two hands-free lists with folder pages and turns a click on a line into a change of
 * the shared auto-pick settings. Opening an entry runs OnOpenItem, which empties the folder and
 * has the derived MakePages fill it. The pages keep no tick state: DrawFolder reads the settings
 * again at each drawing, and OnLeftButtonUp writes the flipped switch back to them, so the next
 * drawing shows it.
 */
#include "social/HandsFreeItems.h"

#include "data/AutoPickMgr.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"

REGISTER_TAG_CLASS(CHandsFreeItem, CCtrlFolderR, "CHandsFreeItem", 1);
REGISTER_TAG_CLASS(CAutoDrugItem, CCtrlFolderR, "CAutoDrugItem", 1);
REGISTER_TAG_CLASS(CHandsFreeType, CCtrlClubItem, "CHandsFreeType", 1);
REGISTER_TAG_CLASS(CAutoDrugType, CCtrlClubItem, "CAutoDrugType", 1);

namespace {

constexpr int kTickedBox = 2021, kEmptyBox = 2018;
constexpr int kPickPageStyle = 504, kDrugPageStyle = 505;

CXmlAutoPickMgr* PickSettings() { return g_pGlobalData ? &g_pGlobalData->m_AutoPick : nullptr; }

// One tickable line: the text in the picked colour when ticked, its box beside.
void AddTickLine(CCtrlFolderR& page, CFolderLineList& lines, const char* name, bool ticked, int boxX) {
  const DWORD colour = CCtrlFolderR::Colour(ticked ? CCtrlFolderR::COLOUR_PICKED : CCtrlFolderR::COLOUR_NORMAL);
  // A line that Add turns down gets no box either. Top is read after Add, because the box belongs
  // beside the line just added.
  if (!lines.Add(name, colour, STRLEN(name, 1))) return;
  page.DrawTexById(page.m_nIndent + boxX, lines.Top(), ticked ? kTickedBox : kEmptyBox, kInterfacePack, 0xFFFFFFFF);
}

}  // namespace

tagFolderExtent CHandsFreeItem::DrawFolder() {
  GUARD("CHandsFreeItem::DrawFolder");
  CFolderLineList lines(*this, FOLDER_PICK_HANDS_FREE, CFolderLineList::PICK_HELD);
  const CXmlAutoPickMgr* settings = PickSettings();
  // The page's caption is the key to its group, so it must stay equal to the group name given in
  // MakePages.
  const CXmlAutoPickType* group = settings && GetText() ? settings->FindType(GetText()) : nullptr;
  if (!group) return lines.Result();
  for (int i = 0; i < static_cast<int>(group->m_Items.size()); i++) {
    const char* name = group->GetItemName(i);
    if (!name) continue;
    AddTickLine(*this, lines, name, settings->IsItemPickOn(name) != 0, kBoxX);
  }
  return lines.Result();
}

bool CHandsFreeItem::OnLeftButtonUp(int x, int y) {
  GUARD("CHandsFreeItem::OnLeftButtonUp");
  // The pick is copied before the base class handles the release. An empty name means no line was
  // picked, and no switch changes.
  const tagFolderPick pick = GetCurPick();
  CXmlAutoPickMgr* settings = PickSettings();
  if (settings && !pick.strName.empty()) {
    settings->SetItemPickOn(pick.strName.c_str(), !settings->IsItemPickOn(pick.strName.c_str()));
  }
  return CCtrlFolderR::OnLeftButtonUp(x, y);
}

tagFolderExtent CAutoDrugItem::DrawFolder() {
  GUARD("CAutoDrugItem::DrawFolder");
  CFolderLineList lines(*this, FOLDER_PICK_HANDS_FREE, CFolderLineList::PICK_HELD);
  const CXmlAutoPickMgr* settings = PickSettings();
  if (!settings) return lines.Result();
  // The list is chosen by a flag that is true for blue, the switch by the kind number itself.
  for (const CXmlAutoPickItem& drug : settings->GetDrugList(m_nKind == 1)) {
    AddTickLine(*this, lines, drug.m_strName.c_str(), settings->IsUseSemiOn(drug.m_strName.c_str(), m_nKind) != 0,
                kBoxX);
  }
  return lines.Result();
}

bool CAutoDrugItem::OnLeftButtonUp(int x, int y) {
  GUARD("CAutoDrugItem::OnLeftButtonUp");
  const tagFolderPick pick = GetCurPick();
  CXmlAutoPickMgr* settings = PickSettings();
  if (settings && !pick.strName.empty()) {
    const char* name = pick.strName.c_str();
    settings->SetUseSemiOn(name, m_nKind, !settings->IsUseSemiOn(name, m_nKind));
  }
  return CCtrlFolderR::OnLeftButtonUp(x, y);
}

void CHandsFreeEntry::OnCreate() {
  SetRoot(m_SectionOrder[0]);
  if (m_pFolder) m_pFolder->m_nMargin = kMargin;
}

void CHandsFreeEntry::OnOpenItem() {
  GUARD("CHandsFreeEntry::OnOpenItem");
  m_nClosedWidth = m_nOpenWidth = m_nListWidth;
  m_nOpenHeight = m_nListHeight;
  if (!IsOpen()) return;
  if (!m_pFolder) OnCreate();
  if (!m_pFolder || !m_pBody) return;
  // The pages are made anew on every opening.
  m_pFolder->ClearCurPick();
  // The old pages must go before MakePages runs, or each opening would add another set.
  m_pFolder->RemoveAll();
  m_pFolder->SetPos(0, 0);
  m_pFolder->Move(0, 0);
  m_pBody->Move(0, 0);
  m_pBody->ReSize(m_nListWidth, m_nListHeight);
  if (m_pScroll) {
    m_pScroll->Move(m_nListWidth, 0);
    m_pScroll->ReSize(kScrollWidth, m_nListHeight);
  }
  // The bar stands to the right of the list, so the pick-up entry becomes 250 + 18 = 268 wide.
  ReSize(m_nListWidth + kScrollWidth, m_nListHeight);
  MakePages();
}

void CHandsFreeType::MakePages() {
  const CXmlAutoPickMgr* settings = PickSettings();
  if (!settings) return;
  // Runs up to the first null group. A nameless group is passed over, as its page would have no
  // caption to find it by.
  for (int i = 0; const CXmlAutoPickType* group = settings->GetTypeByIndex(i); i++) {
    if (group->m_strName.empty()) continue;
    auto* page = new CHandsFreeItem;
    page->Create(m_pFolder, group->m_strName.c_str(), kPickPageStyle);
    if (page->Header()) page->Header()->SetTips("点选后自动捡取");
  }
}

void CAutoDrugType::MakePages() {
  const char* const captions[] = {"半成品红药", "半成品蓝药"};
  // kind is both the caption index and the page's m_nKind, so the captions must stay in the order
  // red, blue.
  for (int kind = 0; kind < 2; kind++) {
    auto* page = new CAutoDrugItem(kind);
    page->Create(m_pFolder, captions[kind], kDrugPageStyle);
    if (page->Header()) page->Header()->SetTips("勾上则会自动使用");
  }
}
