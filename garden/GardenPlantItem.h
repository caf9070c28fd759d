// CGardenPlantItem: the plant cell of every garden list and panel. Its owner
// types it once (SetItemType) and feeds it with one of the setters whenever
// its list changes; the cell copies the plant of the garden data, the level
// and store entries it needs, and draws the look of its type: a seed of the
// bag (1), a fruit of the store (2), a nursery seed (3), a plant status (4
// judged by the shown garden, 5 by the own one), a seed rank entry (6), the
// tips of a seed (7) and the research tips of a seed (8). Fruit cells offer
// present, sale and sale-all; nursery cells a buy button.
#pragma once

#include "garden/GardenRecords.h"
#include "garden/XmlGardenMgr.h"
#include "gui/ControlContainer.h"

class CCtrlButtonS;

class CGardenPlantItem : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  enum : int {
    TYPE_NONE = 0, TYPE_SEED = 1, TYPE_FRUIT = 2, TYPE_NURSERY = 3, TYPE_SHOWN_STATUS = 4, TYPE_OWN_STATUS = 5,
    TYPE_PANEL = 6, TYPE_SEED_TIP = 7, TYPE_RESEARCH_TIP = 8, TYPE_LAST = 8
  };
  // The size owners create the cell with; SetItemType gives the type's size.
  static constexpr int kSize = 56;
  // Pictures of the cell (pack 3) and of the plants (pack 91).
  enum : int {
    PIC_TOP_LEVEL = 7818, PIC_LOCKED = 7819, PIC_LOCKED_FRAME = 7820, PIC_GENE_FRAME = 7825, PIC_GENE_GUARD = 7924,
    PIC_LIGHT_HALF = 7927, PIC_LIGHT = 7928, PIC_HUMIDITY_HALF = 7929, PIC_HUMIDITY = 7930, PIC_DELICACY = 7932,
    PIC_ESTIMATE = 7933, PIC_TIP_BACK = 20108, PIC_RESEARCH_TIP_BACK = 20114
  };
  enum : int { BTN_BUY = 843, BTN_PRESENT = 837, BTN_SALE = 836, BTN_SALE_ALL = 835 };

  ~CGardenPlantItem() override;

  void SetItemType(int index, int type);
  void SetSeed(WORD seedId);
  void SetFruit(const SGardenItem* fruit);
  void SetShop(WORD seedId);
  void SetSeedInfo(WORD seedId);
  void SetSeedRank(const SPlantKind* rank);
  void SetSeedTips(WORD seedId);
  void SetSeedResearchTips(WORD seedId);

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnClick(int index) override;
  bool OnMouseMove(int x, int y) override;
  void OnDraw() override;
  void OnGardenNewbie();

  int Index() const { return m_wIndex; }
  int Type() const { return m_nType; }
  // The seed id last fed (0 none).
  WORD PlantId() const { return m_wFed; }
  bool IsAvailable() const { return m_bAvailable; }
  bool IsLocked() const { return !m_bAvailable; }
  const SGardenItem& Fruit() const { return m_Fruit; }
  const SPlantKind& LevelEntry() const { return m_Level; }
  const CPlantItem& Plant() const { return m_Plant; }
  CCtrlButtonS* m_pBuy = nullptr;
  CCtrlButtonS* m_pPresent = nullptr;
  CCtrlButtonS* m_pSale = nullptr;
  CCtrlButtonS* m_pSaleAll = nullptr;

  // The level frame picture of a seed level (7821 up to 10 ... 7820 above 50).
  static int LevelFramePic(int level);

 private:
  void Hide();
  void ShowItem();
  void UpdateWnd();
  void SetBackground();
  void UpdateButton();
  void SetButton(CCtrlButtonS* button, bool on);
  // The plant, an own (or shown) level entry and its level record.
  bool LoadPlantLevel(WORD seedId, bool ownList);
  void DoBuy();
  void DoPresent();
  void DoSale();
  void DoSaleAll();

  void DrawItemSeed();
  void DrawItemSeedRank();
  void DrawSeedIcon();
  void DrawPlantPic();
  void DrawProperties();
  // Writes the label at (x, y) and returns where the value starts.
  int DrawLabel(int x, int y, const char* label, DWORD color = 0xFFFFFFFF);
  void DrawValue(int x, int y, const char* label, const char* value, DWORD color = 0xFFFFFFFF);
  // A row of pictures from x, `up` pixels above y; nothing when one is missing.
  void DrawPictureRow(int x, int y, int up, const int* pictures, int count);
  void DrawHalfStars(int x, int y, int value, int full, int half);
  void DrawPropertyName(int x, int y);
  void DrawPropertyGrowthCycle(int x, int y);
  void DrawPropertyStorage(int x, int y);
  void DrawPropertyYield(int x, int y);
  void DrawPropertySalePrice(int x, int y);
  void DrawPropertyLevel(int x, int y);
  void DrawPropertyTemperature(int x, int y);
  void DrawPropertyLight(int x, int y);
  void DrawPropertyHumidity(int x, int y);
  void DrawPropertyAdaptability(int x, int y);
  void DrawPropertyNeedLevel(int x, int y);
  void DrawPropertyBonus(int x, int y);
  void DrawPropertyGuard(int x, int y);
  void DrawPropertyEstimate(int x, int y);
  bool IsGene() const { return m_Plant.m_nType >= 1 && m_Plant.m_nType <= 3; }
  // A value of "???": a plant out of reach or of an unknown kind.
  bool IsHidden() const { return !m_bAvailable || m_Plant.m_nType < 0 || m_Plant.m_nType > 3; }

  WORD m_wIndex = 0;
  bool m_bAvailable = true;
  int m_nType = TYPE_SEED;
  int m_nIconX = 0, m_nIconY = 0;
  SSeedStock m_Stock;
  CPlantItem m_Plant;
  SGardenItem m_Fruit;
  SPlantKind m_Level;
  CLevel m_LevelRec;
  WORD m_wFed = 0;
};
