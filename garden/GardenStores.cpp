/*
 * Fills plant cells from lists held by CGardenMgr: a strip of five seeds, and windows that show
 * six cells a page. CGardenPagedWnd does the paging for the fruit, nursery and status windows:
 * Refill asks TakeEntries for a count, then hands FillCell an entry number or -1 for each cell.
 * The seed, fruit and nursery windows show what the model already has when created and also send a
 * request; Msg refills them on the window's own code with type 6. The status window sends no
 * request and picks its list by the number ProcessParameter stored, which must be set before
 * OnCreate reads the cell type.
 */
#include "garden/GardenStores.h"

#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "garden/GardenMgr.h"
#include "garden/XmlGardenMgr.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "world/SelfHelper.h"

namespace {

constexpr intptr_t kRefresh = 6;
constexpr WORD kAskSeeds = 16, kAskFruits = 17;
constexpr int kSeedLeftStyle = 821, kSeedRightStyle = 822, kSeedButtonY = 19, kSeedLeftX = 10, kSeedRightInset = 30;
constexpr int kSeedStripY = 465, kSeedCellStep = 64, kSeedCellX = 47, kSeedCellY = 9, kGuideSeedCell = 8;
constexpr int kChristmasTree = 2, kMoneyTree = 3;
constexpr POINT kTreeHintAt{66, 15};  // the tree hint's arrow, from the strip's corner
constexpr int kFruitCloseRight = 32, kFruitCloseY = 5, kFruitCloseStyle = 1;
constexpr int kFruitColumnStep = 383, kFruitRowStep = 145, kFruitCellX = 8, kFruitCellY = 38;
constexpr int kPrevStyle = 868, kNextStyle = 869;
constexpr POINT kPrevAt{290, 473}, kNextAt{420, 473};
constexpr int kFruitTitleY = 15, kPageCentreX = 389, kPageY = 479;
constexpr DWORD kStoreText = 0xFFFFFFFF;
constexpr WORD kAskShop = 15;
constexpr int kGuideShopClose = 17, kGuideShopCell = 6;
constexpr intptr_t kStatusToggle = 39;

// Without a parent the control stays where it is. A strip 400 wide in a parent 1000 wide goes to x
// 300.
void CentreOnParent(CControl& wnd, int y) {
  if (CControl* parent = wnd.GetParent()) wnd.Move((parent->m_nWidth - wnd.m_nWidth) / 2, y);
}

CGardenPlantItem* NewCell(CControlContainer& on, int x, int y, int index, int type) {
  auto* cell = new CGardenPlantItem;
  on.AddControl(cell, -1);
  cell->Create(&on, x, y, CGardenPlantItem::kSize, CGardenPlantItem::kSize, CS_NOBACK, 0, nullptr);
  cell->SetItemType(index, type);
  return cell;
}

}  // namespace

// ---- CGardenSeedWnd --------------------------------------------------------------------

void CGardenSeedWnd::OnCreate() {
  GUARD("CGardenSeedWnd::OnCreate");
  // The size has to be settled first, since the right button is placed from the right edge: at the
  // default width of 400 it stands at x 370.
  if (m_nWidth <= 0 || m_nHeight <= 0) ReSize(kWidth, kHeight);
  m_pLeft = new CCtrlButtonS;
  AddControl(m_pLeft, -1);
  m_pLeft->Create(this, kSeedLeftX, kSeedButtonY, kSeedLeftStyle, 0);
  m_pRight = new CCtrlButtonS;
  AddControl(m_pRight, -1);
  m_pRight->Create(this, m_nWidth - kSeedRightInset, kSeedButtonY, kSeedRightStyle, 0);
  CentreOnParent(*this, kSeedStripY);
  for (int i = 0; i < kCells; ++i) {
    m_Cells[static_cast<size_t>(i)] = NewCell(*this, i * kSeedCellStep + kSeedCellX, kSeedCellY, i, CGardenPlantItem::TYPE_SEED);
  }
  m_Cells[0]->m_nGardenGuideAimStep = kGuideSeedCell;
  // The tip is a sixth cell kept out of m_Cells, so paging does not touch it; it starts hidden and
  // disabled.
  m_pTip = NewCell(*this, 0, 0, 0, CGardenPlantItem::TYPE_SEED_TIP);
  m_pTip->SetShow(0);
  m_pTip->SetEnable(0);
  if (CControl* parent = GetParent()) {
    // The tip's position counts from the strip's corner, so the strip's own m_nX and m_nY are
    // taken off to centre it in the parent. The strip therefore has to be moved into place before
    // this.
    m_pTip->Move((parent->m_nWidth - m_pTip->m_nWidth) / 2 - m_nX, (parent->m_nHeight - m_pTip->m_nHeight) / 2 - m_nY);
  }
  RequestSeedStore();
  // Shows the store as it stands now; a newer one is picked up through Msg.
  UpdateSeed();
}

void CGardenSeedWnd::RequestSeedStore() { CGardenMgr::SendRequest(kAskSeeds); }

void CGardenSeedWnd::UpdateSeed() {
  const auto& store = CGardenMgr::SeedStore();
  const int n = static_cast<int>(store.size());
  // A store that shrank can leave the offset past its end, so it steps back one page, but not
  // below 0: with 5 seeds left and an offset of 5 it returns to 0. Cells beyond the last seed get
  // id 0.
  if (m_nOffset >= n) m_nOffset = m_nOffset - kCells < 0 ? 0 : m_nOffset - kCells;
  for (int i = 0; i < kCells; ++i) {
    const int at = m_nOffset + i;
    m_Cells[static_cast<size_t>(i)]->SetSeed(at < n ? store[static_cast<size_t>(at)].wSeedId : 0);
  }
}

// Moves by whole pages of five. With 12 seeds the right button goes 0, 5, 10 and then stays,
// because 10 + 5 is not below 12; the left button stops at 0. An unchanged offset skips the
// refill.
void CGardenSeedWnd::DoMove(bool right) {
  const int n = static_cast<int>(CGardenMgr::SeedStore().size());
  int offset = m_nOffset;
  if (right) {
    if (offset + kCells < n) offset += kCells;
  } else {
    offset = offset - kCells < 0 ? 0 : offset - kCells;
  }
  if (offset == m_nOffset) return;
  m_nOffset = offset;
  UpdateSeed();
}

bool CGardenSeedWnd::OnMouseEnterChild(CControl* child) {
  auto* cell = dynamic_cast<CGardenPlantItem*>(child);
  // The tip is itself a plant cell and a child of the strip, so without this test it would be
  // asked to describe itself.
  if (cell && cell != m_pTip) m_pTip->SetSeedTips(cell->PlantId());
  return CCtrlWindowSAuto::OnMouseEnterChild(child);
}

bool CGardenSeedWnd::OnMouseLeaveChild(CControl* child, CControl* next) {
  if (dynamic_cast<CGardenPlantItem*>(child)) {
    m_pTip->SetShow(0);
    m_pTip->SetEnable(0);
  }
  return CCtrlWindowSAuto::OnMouseLeaveChild(child, next);
}

bool CGardenSeedWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGardenSeedWnd::Msg");
  // A click carries the address of the clicked control in data, which tells the two buttons apart.
  if (code == CN_CLICK && (data == reinterpret_cast<intptr_t>(m_pLeft) || data == reinterpret_cast<intptr_t>(m_pRight))) {
    DoMove(data == reinterpret_cast<intptr_t>(m_pRight));
    return true;
  }
  if (code == kCode && type == kRefresh) {
    UpdateSeed();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CGardenSeedWnd::Draw() { CControlContainer::Draw(); }

void CGardenSeedWnd::OnDrawTop() {
  // The hint looks at the first visible cell alone, so paging the strip can make it appear or
  // vanish.
  const CPlantItem* plant = g_XmlGardenMgr.FindPlant(m_Cells[0] ? m_Cells[0]->PlantId() : 0);
  if (!plant) return;
  if ((g_bSeedChristmasTreeHint && plant->m_nType == kChristmasTree) ||
      (g_bSeedMoneyTreeHint && plant->m_nType == kMoneyTree)) {
    DrawArrowTips(plant->m_strName.c_str(), 4, m_nScreenX + kTreeHintAt.x, m_nScreenY + kTreeHintAt.y);  // a screen point
  }
}

// ---- the paged windows ----------------------------------------------------------------

void CGardenPagedWnd::OnCreate() {
  GUARD("CGardenPagedWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  SetCloseButton(m_nWidth - kFruitCloseRight, kFruitCloseY, kFruitCloseStyle);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 2; ++c) {
      // Cells are numbered across and then down: row 1, column 1 is cell 3, at x 391 and y 183.
      // CellType is read here once, so a later change of it does not reach the cells.
      m_Cells[static_cast<size_t>(c + 2 * r)] =
          NewCell(*this, c * kFruitColumnStep + kFruitCellX, r * kFruitRowStep + kFruitCellY, c + 2 * r, CellType());
    }
  }
  m_pPrev = new CCtrlButtonS;
  AddControl(m_pPrev, -1);
  m_pPrev->Create(this, kPrevAt.x, kPrevAt.y, kPrevStyle, 0);
  m_pNext = new CCtrlButtonS;
  AddControl(m_pNext, -1);
  m_pNext->Create(this, kNextAt.x, kNextAt.y, kNextStyle, 0);
  Refill();
  // The hook runs after the cells and the close button are made, because the nursery marks both
  // before it sends its request.
  OnCreated();
  if (CControl* parent = GetParent()) CentreOnParent(*this, (parent->m_nHeight - m_nHeight) / 2);
}

// TakeEntries has to come first, as FillCell indexes the list it has just taken. Seven entries
// make (7 - 1) / 6 + 1 = 2 pages, and a page past the end falls back to the last one. With 8
// entries and m_nPage at 1, the first two cells get entries 6 and 7 and the other four get -1.
void CGardenPagedWnd::Refill() {
  const int n = TakeEntries();
  if (n > 0) {
    m_nPageCount = (n - 1) / kCells + 1;
  } else {
    m_nPage = m_nPageCount = 0;
  }
  if (m_nPage >= m_nPageCount) m_nPage = m_nPageCount < 2 ? 0 : m_nPageCount - 1;
  for (int j = 0; j < kCells; ++j) {
    const int at = m_nPage * kCells + j;
    FillCell(*m_Cells[static_cast<size_t>(j)], at < n ? at : -1);
  }
}

void CGardenPagedWnd::TurnPage(bool next) {
  int page = m_nPage + (next ? 1 : -1);
  // The upper limit is applied before the lower one: with no pages it gives -1, which the lower
  // limit lifts back to 0.
  if (page > m_nPageCount - 1) page = m_nPageCount - 1;
  if (page < 0) page = 0;
  if (page == m_nPage) return;
  m_nPage = page;
  Refill();
}

// The garden window closes its function window on its 513.
void CGardenPagedWnd::OnClose() {
  if (CControl* parent = GetParent()) parent->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(this));
}

bool CGardenPagedWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGardenPagedWnd::Msg");
  // The null test keeps a click with data 0 from counting as the close button in a window that has
  // none.
  if (code == CN_CLICK && m_pCloseButton && data == reinterpret_cast<intptr_t>(m_pCloseButton)) {
    OnClose();
    return true;
  }
  if (code == CN_CLICK && (data == reinterpret_cast<intptr_t>(m_pPrev) || data == reinterpret_cast<intptr_t>(m_pNext))) {
    TurnPage(data == reinterpret_cast<intptr_t>(m_pNext));
    return true;
  }
  if (code == RefreshCode() && type == kRefresh) {
    Refill();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CGardenPagedWnd::OnDraw() {
  const char* title = Title();
  TextOut((m_nWidth - STRLEN(title, 1)) / 2, kFruitTitleY, title, kStoreText, 0, 0, 0, 1);
  char page[32];
  // An empty list needs its own text, since m_nPage + 1 would print "1 / 0".
  if (m_nPageCount == 0) {
    std::snprintf(page, sizeof page, "0 / 0");
  } else {
    std::snprintf(page, sizeof page, "%d / %d", m_nPage + 1, m_nPageCount);
  }
  TextOut(kPageCentreX - STRLEN(page, 1) / 2, kPageY, page, kStoreText, 0, 0, 0, 1);
}

// A plain container: its back, the texts, the cells and buttons.
void CGardenPagedWnd::Draw() {
  if (m_bVisible) CControlContainer::Draw();
}

int CGardenFruitWnd::TakeEntries() {
  // The cells are given pointers into m_Fruits, so this copy has to outlive their use of it.
  // Assigning a new list can invalidate those pointers, and Refill therefore goes on to set all
  // six cells again.
  m_Fruits = CGardenMgr::FruitStore();
  return static_cast<int>(m_Fruits.size());
}

void CGardenFruitWnd::FillCell(CGardenPlantItem& cell, int entry) {
  cell.SetFruit(entry >= 0 ? &m_Fruits[static_cast<size_t>(entry)] : nullptr);
}

void CGardenFruitWnd::OnCreated() { RequestFruit(); }

void CGardenFruitWnd::RequestFruit() { CGardenMgr::SendRequest(kAskFruits); }

int CGardenShopWnd::TakeEntries() {
  m_Plants.clear();
  for (const SPlantKind& kind : CGardenMgr::OwnPlantKinds()) {
    // Plants without a record are dropped along with the two tree kinds, so entry numbers index
    // m_Plants and not the model's list.
    const CPlantItem* plant = g_XmlGardenMgr.FindPlant(kind.wPlantId);
    if (plant && plant->m_nType != kChristmasTree && plant->m_nType != kMoneyTree) m_Plants.push_back(kind.wPlantId);
  }
  return static_cast<int>(m_Plants.size());
}

void CGardenShopWnd::FillCell(CGardenPlantItem& cell, int entry) {
  cell.SetShop(entry >= 0 ? m_Plants[static_cast<size_t>(entry)] : 0);
}

void CGardenShopWnd::OnCreated() {
  if (m_pCloseButton) m_pCloseButton->m_nGardenGuideAimStep = kGuideShopClose;
  m_Cells[0]->m_nGardenGuideAimStep = kGuideShopCell;
  RequestShop();
}

void CGardenShopWnd::RequestShop() { CGardenMgr::SendRequest(kAskShop); }

int CGardenSeedInfoWnd::TakeEntries() {
  m_Plants.clear();
  // List 0 stands for a parameter other than 4 or 5 and leaves the window empty.
  if (m_nList == 0) return 0;
  for (const SPlantKind& kind : m_nList == 4 ? CGardenMgr::PlantKinds() : CGardenMgr::OwnPlantKinds()) {
    m_Plants.push_back(kind.wPlantId);
  }
  return static_cast<int>(m_Plants.size());
}

void CGardenSeedInfoWnd::FillCell(CGardenPlantItem& cell, int entry) {
  cell.SetSeedInfo(entry >= 0 ? m_Plants[static_cast<size_t>(entry)] : 0);
}

// Replaces the base class's click to the parent with a message posted to AUTO_GARDEN.
void CGardenSeedInfoWnd::OnClose() { CGardenMgr::Post(AUTO_GARDEN, kStatusToggle, 0); }
