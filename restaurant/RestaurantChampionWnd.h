// CRestaurantChampionWnd: yesterday's top-earning restaurant of the server
// against the own one: the champion's owner, level, funds and fame, its star
// chef with figure and cookware, both incomes and guest counts and the two
// income curves over yesterday; an own champion is congratulated with one
// curve. A button visits the champion's restaurant.
#pragma once

#include <string>
#include <vector>

#include "engine/gfx/Graphic.h"
#include "restaurant/RestaurantContainer.h"
#include "controls/DrawCharacter.h"

class CCtrlButtonS;
class CRestaurantGoodCtrl;

class CRestaurantChampionWnd : public CRestaurantContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kChartX = 85, kChartY = 211, kChartWidth = 232, kChartHeight = 120, kCurvePoints = 7;

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  static void RequestChampion();
  void OnGetChampion();
  void OnVisit();

  bool HasData() const { return m_bData != 0; }
  bool IsOwnChampion() const { return m_bOwnChampion != 0; }
  DWORD GetChartMaximum() const { return m_dwChartMax; }
  const std::vector<DWORD>& ChampionCurve() const { return m_First; }
  const std::vector<DWORD>& OwnCurve() const { return m_Second; }
  CCtrlButtonS* VisitButton() const { return m_pVisit; }
  CRestaurantGoodCtrl* Cell(int i) const { return i >= 0 && i < 4 ? m_pCells[i] : nullptr; }
  const CDrawCharacter& StarChef() const { return m_StarChef; }

 private:
  void DrawIncome(const BYTE* info);
  void DrawChampion(const BYTE* info);
  void DrawChart();

  BYTE m_bData = 0;
  BYTE m_bOwnChampion = 0;
  DWORD m_dwChartMax = 100;
  std::vector<DWORD> m_First;
  std::vector<DWORD> m_Second;
  std::vector<CurvePoint> m_Points;
  CCtrlButtonS* m_pVisit = nullptr;
  CRestaurantGoodCtrl* m_pCells[4] = {};
  CDrawCharacter m_StarChef;
};
