/*
 * Shows the character's garden tool cards in a scrolled grid of cells and uses the selected one.
 * UpdateMyCard copies the matching goods into m_MyCards when the window opens and when it scrolls;
 * UpdateCells, run on each draw, maps the scroll position to the first visible card. Hover and
 * selection are cell numbers, so m_nFirstIndex has to be added to reach a card. Pictures, names
 * and frames are drawn in OnDrawTop, separately from the cell controls.
 */
#include "garden/GardenToolCardWnd.h"

#include <algorithm>
#include <cstdio>

#include "controls/AutoTip.h"
#include "controls/CtrlTemplateIcon.h"
#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindow.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/CtrlScroll.h"
#include "gui/PlainPanel.h"
#include "world/Character.h"

namespace {

constexpr int kToolCardFrame = 295, kCardCellStyle = 53;
constexpr DWORD kCardWhite = 0xFFFFFFFF, kCardHover = 0xFF40FDFB, kCardRed = 0xFFFF0000;
constexpr WORD kItemCards[] = {7437, 7438, 7439, 7440, 7441, 7556, 7580, 7592};
constexpr WORD kAnyCards[] = {6763, 6813, 7583, 7593, 8087, 8088, 8089, 8090, 20237, 20238};
constexpr DWORD kPlotCards[] = {7437, 7583, 7584, 20157};
constexpr DWORD kStealCards[] = {7439, 7585, 7592, 8087, 8088, 20237};

// The array is taken by reference so that its length N is deduced. The value has its own type,
// which lets a list of WORD be searched for a wider index.
template <class T, size_t N, class V>
bool CardListHas(const T (&list)[N], V value) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

}  // namespace

void CGardenToolCardWnd::ProcessParameter(intptr_t page) {
  m_nPage = static_cast<int>(page);
  SetClassFrame(kToolCardFrame);
}

bool CGardenToolCardWnd::IsToolCard(const tagGood& good) {
  // The first list counts only for goods that are items; the second is matched on the index word
  // of a good of any kind.
  return (good.IsItem() && CardListHas(kItemCards, good.GetIndex())) ||
         CardListHas(kAnyCards, good.GetWord(GOOD_OFS_INDEX));
}

void CGardenToolCardWnd::UpdateMyCard() {
  // The list is cleared before the character is checked, so without a character it ends up empty.
  m_MyCards.clear();
  if (!g_pCharacter) return;
  for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
    const tagGood& good = g_pCharacter->m_Items[slot];
    if (!IsToolCard(good)) continue;
    SToolCard card;
    card.dwSerial = good.GetSerial();
    card.dwIndex = good.GetIndex();
    card.dwPicture = good.GetShape();
    card.dwLooks = good.GetLooks();
    card.dwAmount = good.GetAmount();
    // The buffer has one byte more than the longest name and starts zeroed, which leaves room for
    // the terminator.
    char name[GOOD_NAME_SIZE + 1] = {};
    good.GetName(name, sizeof name);
    card.strName = name;
    m_MyCards.push_back(card);
  }
}

void CGardenToolCardWnd::OnCreate() {
  GUARD("CGardenToolCardWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  SetCloseButton(415, 3, 1);
  m_pTabs = new CCtrlRadioGroup;
  m_pTabs->m_bFitToButton = 1;
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, 33, 40, 831, 1, 0, 0, 0);
  InitMyCard();
  if (CControl* parent = GetParent()) Move((parent->m_nWidth - m_nWidth) / 2, (parent->m_nHeight - m_nHeight) / 2);
}

void CGardenToolCardWnd::InitMyCard() {
  // The cards are collected before the cells are made, and the scroll bar and cells come before
  // UpdateCells, which skips whichever of them is missing.
  UpdateMyCard();
  m_pScroll = new CCtrlScroll(115);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, m_nWidth - 42, 74, 20, 270, 0);
  m_pScroll->SetPos(0);
  for (int k = 0; k < kCells; ++k) {
    auto* cell = new CCtrlTemplateIcon;
    AddControl(cell, -1);
    const POINT at = CellPos(k);
    cell->Create(this, at.x, at.y, kCardCellStyle, k);
    m_Cells[static_cast<size_t>(k)] = cell;
  }
  UpdateCells();
  CreateButton(195, 358, &m_pUse, 841, 1, 1, nullptr);
}

void CGardenToolCardWnd::UpdateCells() {
  const int count = static_cast<int>(m_MyCards.size());
  // The scroll bar counts rows, not cards, hence the division here and the multiplication by
  // kColumns for the first index. When the cards fit in the cells the range is 0.
  if (m_pScroll) m_pScroll->SetRange(count > kCells ? (count - 4) / kColumns : 0);
  m_nFirstIndex = (m_pScroll ? m_pScroll->GetPos() : 0) * kColumns;
  for (int k = 0; k < kCells; ++k) {
    CCtrlTemplateIcon* cell = m_Cells[static_cast<size_t>(k)];
    if (!cell) continue;
    const int index = m_nFirstIndex + k;
    // Cells past the last card get template 0.
    cell->SetTemplate(index < count ? static_cast<int>(m_MyCards[static_cast<size_t>(index)].dwIndex) : 0);
  }
}

int CGardenToolCardWnd::HitCell(int x, int y) const {
  for (int k = 0; k < kCells; ++k) {
    const POINT at = CellPos(k);
    // The borders themselves do not count: a cell at x 50 is hit from 41 to 141. Cells without a
    // card are passed over, so a result of 0 or more can be used as an index once m_nFirstIndex is
    // added.
    if (at.x - 10 < x && x < at.x + 92 && at.y < y && y < at.y + 97 &&
        m_nFirstIndex + k < static_cast<int>(m_MyCards.size())) {
      return k;
    }
  }
  return -1;
}

void CGardenToolCardWnd::OnDraw() {
  GUARD("CGardenToolCardWnd::OnDraw");
  // Run on every draw, so the cells follow the scroll position and the present list.
  UpdateCells();
}

void CGardenToolCardWnd::OnDrawTop() {
  GUARD("CGardenToolCardWnd::OnDrawTop");
  DrawMyCard();
}

// The cell under the pointer while the pointer is on this window or one of
// its cells (a cell's icon takes the mouse itself), -1 otherwise.
int CGardenToolCardWnd::PointedCell() const {
  const CControl* hover = m_pRoot ? m_pRoot->GetHoverWnd() : nullptr;
  if (!g_pInput || !hover || (hover != this && hover->GetParent() != this)) return -1;
  // CellPos counts from the window's corner, so the window's screen position is taken off the
  // cursor's.
  return HitCell(g_pInput->GetCursorX() - m_nScreenX, g_pInput->GetCursorY() - m_nScreenY);
}

void CGardenToolCardWnd::DrawMyCard() {
  m_nHover = PointedCell();
  char text[96];
  for (int k = 0; k < kCells; ++k) {
    const int index = m_nFirstIndex + k;
    // Cards fill the cells without gaps, so the first index past the end finishes the loop.
    if (index < 0 || index >= static_cast<int>(m_MyCards.size())) break;
    const SToolCard& card = m_MyCards[static_cast<size_t>(index)];
    const POINT at = CellPos(k);
    DrawTexById(at.x - 6, at.y - 3, static_cast<int>(card.dwPicture) + kPicturesFrom, kInterfacePack, kCardWhite);
    // An amount of 0 is shown as 1.
    std::snprintf(text, sizeof text, "%s×%d", card.strName.c_str(), static_cast<int>(std::max<DWORD>(card.dwAmount, 1)));
    TextOut(at.x + 40 - STRLEN(text, 1) / 2, at.y + 105, text, kCardWhite, 0, 0, 1, 1);
  }
  if (m_nHover >= 0 && m_pRoot) {
    if (CCtrlTemplateIcon* icon = m_Cells[static_cast<size_t>(m_nHover)]) {
      if (tagGood* good = icon->GetGood()) m_pRoot->SetCursorType(-3, good);
    }
  }
  // DrawRect is called with screen coordinates, unlike the pictures and texts above, so the
  // window's position is added. A negative cell number, meaning no hover or no selection, draws
  // nothing.
  const auto frame = [&](int k, DWORD colour) {
    if (k < 0 || !g_pGraphic) return;
    const POINT at = CellPos(k);
    g_pGraphic->DrawRect(colour, m_nScreenX + at.x - 5, m_nScreenY + at.y - 3, m_nScreenX + at.x + 87,
                         m_nScreenY + at.y + 97, 2);
  };
  frame(m_nHover, kCardHover);
  // Drawn last, so the red frame covers the hover frame when both are on the same cell.
  frame(m_nSelected, kCardRed);
}

void CGardenToolCardWnd::OnClickCloseButton() {
  if (CControl* parent = GetParent()) parent->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(this));
}

bool CGardenToolCardWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGardenToolCardWnd::Msg");
  if (code == INPUT_LBUTTONDOWN) {
    // The press carries the pointer's screen position in type. A press off the cards keeps the old
    // selection, and the message still goes on to the base class.
    const int cell = HitCell(ParamX(type) - m_nScreenX, ParamY(type) - m_nScreenY);
    if (cell >= 0) m_nSelected = cell;
  }
  if (code == CN_CLICK && data) {
    if (data == reinterpret_cast<intptr_t>(m_pUse)) {
      // OnBtUse_PAGE_MY_CARD indexes m_MyCards without a check of its own, so the selection is
      // tested here. The click counts as handled even when nothing is selected.
      if (m_nFirstIndex >= 0 && m_nSelected >= 0 && m_nFirstIndex + m_nSelected < static_cast<int>(m_MyCards.size())) {
        OnBtUse_PAGE_MY_CARD();
      }
      return true;
    }
    if (data == reinterpret_cast<intptr_t>(m_pCloseButton)) return OnClickCloseButton(), true;
  }
  if (code == CN_SCROLL && data == reinterpret_cast<intptr_t>(m_pScroll)) {
    // After scrolling, the same cell number would mean another card, so the selection is dropped.
    m_nSelected = -1;
    UpdateMyCard();
    UpdateCells();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

// Needs a valid selection. Cards from the first two lists just bring up a hint on where to use or
// set them; any other card is used at once, named by the serial copied with the list.
void CGardenToolCardWnd::OnBtUse_PAGE_MY_CARD() {
  const SToolCard& card = m_MyCards[static_cast<size_t>(m_nFirstIndex + m_nSelected)];
  if (CardListHas(kPlotCards, card.dwIndex)) {
    g_AutoTip.AddTitle("请在种植有植物的花园土地上点击使用");
  } else if (CardListHas(kStealCards, card.dwIndex)) {
    g_AutoTip.AddTitle("请在花园设置中选择自动使用和开启提示使用幻影助收卡");
  } else if (g_pCharacter) {
    g_pCharacter->m_SelfHelper.UseItem(card.dwSerial);
  }
}
