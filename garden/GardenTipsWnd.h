// CGardenTipsWnd: the floating panel beside a plot that describes it while the
// mouse rests on it: whether it can be developed, the plant and its growth,
// water, weeds, bugs, the land's level and experience, and a running upgrade.
// The plot container drives it with SetHoverLand; it takes all its data at
// that moment, sends nothing and takes no click.
#pragma once

#include <string>
#include <vector>

#include "garden/GardenRecords.h"
#include "garden/XmlGardenMgr.h"
#include "gui/ControlContainer.h"

class CLandItem;

class CGardenTipsWnd : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kWidth = 200, kHeight = 170, kUndevelopedHeight = 42;
  static constexpr DWORD kFill = 0x80150800;
  struct STipLine {
    int nX, nY;
    std::string strText;
    DWORD dwColor;
  };

  void OnCreate() override;
  void SetHoverLand(CLandItem* plot);
  bool OnLeftButtonDown(int, int) override { return false; }
  bool OnLeftButtonUp(int, int) override { return false; }
  bool OnRightButtonDown(int, int) override { return false; }
  bool OnRightButtonUp(int, int) override { return false; }
  void Draw() override;

  // The lines of the panel as it stands, in drawing order; the stored height
  // follows them.
  std::vector<STipLine> BuildLines();
  CLandItem* HoverLand() const { return m_pHoverLand; }
  int StoredWidth() const { return m_nStoredWidth; }
  int StoredHeight() const { return m_nStoredHeight; }

 private:
  void DrawUnKaiFa();
  void DrawTips();
  void DrawLevelUpLand();
  void DrawWithoutPlant();
  void DrawPlant();
  void DrawLand();
  void Line(const char* text, DWORD color);
  void Centred(const char* text, DWORD color);
  void At(int x, int y, const char* text, DWORD color);

  CLandItem* m_pHoverLand = nullptr;
  int m_nLand = -1;
  bool m_bCanDevelop = false;
  int m_nStoredWidth = kWidth, m_nStoredHeight = kHeight;
  LandRecord m_Land;
  bool m_bHasPlant = false;
  CropRecord m_Crop;
  CPlantItem m_Plant;
  SPlantKind m_Level;
  CLevel m_LevelRec;
  // The drawing pen and the lines being built.
  int m_nPenX = 8, m_nPenY = 8;
  std::vector<STipLine> m_Lines;
};
