// The garden's stores of plant cells (CGardenPlantItem). CGardenSeedWnd is the
// strip of five seeds along the bottom of the garden, CGardenFruitWnd the
// paged fruit store. Both stores ask for their list when they open and
// redraw when the garden model announces a new one (4454/6, 4458/6).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "garden/GardenPlantItem.h"
#include "garden/GardenRecords.h"
#include "gui/CtrlWindowSAuto.h"

class CCtrlButtonS;

class CGardenSeedWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  void RequestSeedStore();
  static constexpr int kCells = 5, kWidth = 400, kHeight = 80;
  static constexpr UINT kCode = 4454;

  DECLARE_HELP_FLAG(false)
  void OnCreate() override;
  bool OnMouseEnterChild(CControl* child) override;
  bool OnMouseLeaveChild(CControl* child, CControl* next) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
  void OnDrawTop() override;

  void UpdateSeed();
  void DoMove(bool right);
  int Offset() const { return m_nOffset; }
  CGardenPlantItem* Cell(int i) const { return m_Cells[static_cast<size_t>(i)]; }
  CGardenPlantItem* TipCell() const { return m_pTip; }
  CCtrlButtonS* m_pLeft = nullptr;
  CCtrlButtonS* m_pRight = nullptr;

 private:
  int m_nOffset = 0;
  std::array<CGardenPlantItem*, kCells> m_Cells{};
  CGardenPlantItem* m_pTip = nullptr;
};

// Six plant cells a page with page buttons, a title and the page text: the
// frame of the fruit store, the nursery and the plant status window.
class CGardenPagedWnd : public CCtrlWindowSAuto {
 public:
  static constexpr int kCells = 6, kWidth = 778, kHeight = 500;

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void Draw() override;

  // Pages over the entries the window shows; the cells refilled.
  void Refill();
  void TurnPage(bool next);
  int Page() const { return m_nPage; }
  int PageCount() const { return m_nPageCount; }
  CGardenPlantItem* Cell(int i) const { return m_Cells[static_cast<size_t>(i)]; }
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;

 protected:
  virtual const char* Title() const = 0;
  virtual int CellType() const = 0;
  // The code with type 6 that tells of a new list.
  virtual UINT RefreshCode() const = 0;
  // Takes the entries to show; their number.
  virtual int TakeEntries() = 0;
  // Cell `cell` shows entry `entry`, or nothing for -1.
  virtual void FillCell(CGardenPlantItem& cell, int entry) = 0;
  virtual void OnCreated() {}
  virtual void OnClose();

  std::array<CGardenPlantItem*, kCells> m_Cells{};

 private:
  int m_nPage = 0, m_nPageCount = 0;
};

class CGardenFruitWnd : public CGardenPagedWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr UINT kCode = 4458;
  DECLARE_HELP_FLAG(false)
  void UpdateFruit() { Refill(); }
  void RequestFruit();

 protected:
  const char* Title() const override { return "仓库"; }
  int CellType() const override { return CGardenPlantItem::TYPE_FRUIT; }
  UINT RefreshCode() const override { return kCode; }
  int TakeEntries() override;
  void FillCell(CGardenPlantItem& cell, int entry) override;
  void OnCreated() override;

 private:
  std::vector<SGardenItem> m_Fruits;
};

// The nursery: the own garden's plants but the two trees.
class CGardenShopWnd : public CGardenPagedWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  void UpdateShop() { Refill(); }
  void RequestShop();
  static constexpr UINT kCode = 4455;
  DECLARE_HELP_FLAG(false)

 protected:
  const char* Title() const override { return "苗圃"; }
  int CellType() const override { return CGardenPlantItem::TYPE_NURSERY; }
  UINT RefreshCode() const override { return kCode; }
  int TakeEntries() override;
  void FillCell(CGardenPlantItem& cell, int entry) override;
  void OnCreated() override;

 private:
  std::vector<WORD> m_Plants;
};

// The plant status: list 4 (the shown garden) or 5 (the own garden).
class CGardenSeedInfoWnd : public CGardenPagedWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  void UpdateSeedInfo() { Refill(); }
  static constexpr UINT kCode = 4467;
  DECLARE_HELP_FLAG(false)
  void ProcessParameter(intptr_t list) override { m_nList = list == 4 || list == 5 ? static_cast<int>(list) : 0; }
  int List() const { return m_nList; }

 protected:
  const char* Title() const override { return "植物状态"; }
  int CellType() const override { return m_nList; }
  UINT RefreshCode() const override { return kCode; }
  int TakeEntries() override;
  void FillCell(CGardenPlantItem& cell, int entry) override;
  void OnClose() override;

 private:
  int m_nList = 0;
  std::vector<WORD> m_Plants;
};
