// CGardenToolCardWnd: the garden tool cards the player carries, six at a
// time in three columns and two rows, taken from the pack when the window
// opens and on every scroll. The use button uses the selected card, except
// the plot cards and the steal cards, for which a tip says where they work.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "gui/CtrlWindowSAuto.h"

class CCtrlButtonS;
class CCtrlRadioGroup;
class CCtrlScroll;
class CCtrlTemplateIcon;
struct tagGood;

class CGardenToolCardWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 294)

 public:
  static constexpr int kCells = 6, kColumns = 3;
  static constexpr int kFirstSlot = 19, kLastSlot = 61;
  static constexpr int kPicturesFrom = 5900;
  static constexpr int kPanelWidth = 460, kPanelHeight = 400;

  // One card of the pack.
  struct SToolCard {
    DWORD dwSerial = 0;
    DWORD dwIndex = 0;  // the item's template index, 0 for a pet record
    DWORD dwPicture = 0;
    DWORD dwLooks = 0;
    DWORD dwAmount = 0;
    std::string strName;
  };

  void ProcessParameter(intptr_t page) override;
  void OnCreate() override;
  void OnDraw() override;
  void OnDrawTop() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  // A pack record is a garden tool card: an item of the first list, or any
  // record whose index word is in the second.
  static bool IsToolCard(const tagGood& good);
  void UpdateMyCard();
  void InitMyCard();
  int HitCell(int x, int y) const;
  void OnBtUse_PAGE_MY_CARD();
  // Scroll range and first index from the card count; the cells follow.
  void UpdateCells();

  const std::vector<SToolCard>& MyCards() const { return m_MyCards; }
  int FirstIndex() const { return m_nFirstIndex; }
  int Selected() const { return m_nSelected; }
  int Hover() const { return m_nHover; }
  CCtrlScroll* Scroll() const { return m_pScroll; }
  CCtrlButtonS* UseButton() const { return m_pUse; }
  CCtrlTemplateIcon* Cell(int k) const { return m_Cells[static_cast<size_t>(k)]; }
  static POINT CellPos(int k) { return {kCellX[k % kColumns], kCellY[k / kColumns]}; }

 private:
  static constexpr int kCellX[kColumns] = {38, 175, 312};
  static constexpr int kCellY[2] = {79, 220};
  void DrawMyCard();
  int PointedCell() const;

  CCtrlRadioGroup* m_pTabs = nullptr;
  std::array<CCtrlTemplateIcon*, kCells> m_Cells{};
  std::vector<SToolCard> m_MyCards;
  CCtrlScroll* m_pScroll = nullptr;
  int m_nFirstIndex = 0;
  int m_nPage = 0;
  int m_nSelected = -1;
  int m_nHover = -1;
  CCtrlButtonS* m_pUse = nullptr;
};
