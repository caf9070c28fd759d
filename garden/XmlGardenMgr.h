// CXmlGardenMgr: the garden's static rules from "../data/help/GardenMgr.xml":
// plants, backgrounds, animations, garden levels, land prices, the picking
// skill, guard times, hints, the love tip, the tool-card rule and the
// honey-cell board. The garden window loads it when it is first created; the
// garden model and windows read it through the look-ups below.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/XmlObj.h"

constexpr char kGardenDataPath[] = "../data/help/GardenMgr.xml";

class CPlantItem : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  // Stage 2 (just sown) to 9 (withered) of a crop grown t seconds.
  int GetGrowStage(DWORD t) const;
  // The picture (pack 91) of the stage reached after t seconds.
  int GetCurTex(DWORD t) const;
  // Seconds from t to the end of the stage (stages 2-4 count as 4).
  int GetStageRemain(DWORD t, int stage) const;
  // The growing time in seconds; a cycle below one hour is read as one hour.
  DWORD GrowSeconds() const;

  int m_nId = 0;
  int m_nTex = 0;
  std::string m_strName;
  int m_nType = 0;  // 0 ordinary, 1-3 gene plants bought with gene points
  int m_nNeedGardenLevel = 0;
  int m_nGrowthCycle = 0;  // hours
  int m_nProbability = 0;
  int m_nMultiple = 0;
  int m_nBaseYield = 0;
  int m_nBuyPrice = 0;
  int m_nSalePrice = 0;
  int m_nTemperature = 0;
  int m_nLight = 0;
  int m_nHumidity = 0;
  int m_nAdaptability = 0;
};

class CToolCardStoreItem : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nId = 0;
  std::string m_strRule;
};

class CBackgroundItem : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nId = 0;
  std::string m_strName;
  std::string m_strTips;
  int m_nTex = 0;
};

class CAnimationItem : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nId = 0;
  std::string m_strName;
  int m_nTex = 0;
  int m_nSpeed = 0;
  int m_nLoop = 0;
};

class CLevelDetail : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nLvl = 0;
  int m_nLoveNeed = 0;
  int m_nYieldNeed1 = 0;
  int m_nYieldNeed2 = 0;
  int m_nYieldLvl = 0;
  int m_nTimeNeed = 0;
};

class CLandKaifa : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nGardenLevel = 0;
  int m_nKaifaPrice = 0;
};

class CLandOper : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nCurLevel = 0;
  int m_nLevelupPlus = 0;
  int m_nLevelupPrice = 0;
};

class CGardenHint : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nId = 0;
  std::string m_strHint;
};

class CLoveTip : public CXmlTextRecord {};

class CStealConfig : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nLvl = 0;
  int m_nExp = 0;
  int m_nStrength = 0;
  int m_nStrengthDaily = 0;
};

class CSpecialPlantGuard : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nId = 0;
  int m_nGuardTime = 0;
};

class CLevel : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  // The guard time after ripening of a plant under this kind level.
  int GetGuardTime(const CPlantItem& plant) const;

  int m_nLvl = 0;
  int m_nProbability = 0;
  int m_nMultiple = 0;
  int m_nGuardTime5 = 0;
  int m_nGuardTime8 = 0;
  int m_nGuardTime12 = 0;
  int m_nGuardTime16 = 0;
};

class CVisitCellHint : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nId = 0;
  std::string m_strStr;
};

class CCellLevel : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nLevel = 0;
  int m_nHoney = 0;
  int m_nMinId = 0;
  int m_nMaxId = 0;
  int m_nTex = 0;
  int m_nFrameTex = 0;
};

class CCellProperty : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  // name1 and tex1 on the board variant 1, else name0 and tex0.
  const std::string& GetName() const;
  int GetTex() const;

  int m_nId = 0;
  std::string m_strName0;
  std::string m_strName1;
  int m_nTex0 = 0;
  int m_nTex1 = 0;
  int m_nPos = 0;
};

class CCellTex : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nId = 0;
  int m_nTex0 = 0;
  int m_nTex1 = 0;
};

class CCell : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nRow = 0;
  int m_nCol = 0;
  int m_nNumber = 0;
  int m_nId = 0;  // the honey cell on this board position; -1 free
  int m_nLevel = 0;
};

class CXmlGardenMgr : public CXmlObj {
 public:
  // Elements named exactly as the file writes them; the others are ignored.
  bool InitChildElement(TiXmlElement* element) override;
  // A document read from anywhere counts as the loaded data.
  bool InitSelf(TiXmlElement* element) override {
    m_bLoaded = true;
    return CXmlObj::InitSelf(element);
  }
  void Clear() override;

  // Reads the file once: nothing when loaded; a file that cannot be read
  // leaves the tables empty and is tried again next time.
  bool LoadFile(const char* path = kGardenDataPath);
  bool IsLoaded() const { return m_bLoaded; }

  bool GetPlant(int id, CPlantItem& out) const;
  const CPlantItem* FindPlant(int id) const;
  std::string GetPlantName(int id) const;
  int GetPlantNeedLevel(WORD id) const;
  int GetGeneChangePlantIcon(int id) const;
  bool GetBackground(int id, std::string& out) const;
  bool GetBackgroundTip(int id, std::string& out) const;
  // tex + the shown garden's level.
  bool GetBackgroundTex(int id, WORD& out) const;
  bool GetAnimation(int id, CAnimationItem& out) const;
  const CAnimationItem* FindAnimation(int id) const;
  // Record level (1-based) of the picking skill; null outside the table.
  const CStealConfig* GetStealConfig(int level) const;
  int GetKaifaPrice(int gardenLevel) const;
  int GetLevelupPlus(int landLevel) const;
  int GetLevelupPrice(int landLevel) const;
  bool GetLevel(WORD kindLevel, CLevel& out) const;
  int GetSpecialGuardTime(int plantId) const;
  void ClearGuardTimes();

  bool GetCellProperty(int id, CCellProperty& out) const;
  bool GetCell(int number, CCell& out) const;
  int GetCellTex(int id) const;
  int GetCellLevelTex(int level) const;
  int GetCellLevelFrameTex(int level) const;
  bool FindCellLevel(int cellId, CCellLevel& out) const;
  bool FindCellById(int cellId, CCell& out) const;
  void ResetCellIds();
  // The board positions, by number, for the honey-cell manager to fill.
  std::map<int, CCell>& Cells() { return m_Cells; }

  const std::vector<CLevelDetail>& GetLevelDetails() const { return m_LevelDetails; }
  const CToolCardStoreItem& GetToolCardRule() const { return m_ToolCardRule; }
  const CLoveTip& GetLoveTip() const { return m_LoveTip; }
  const std::map<int, CGardenHint>& GetHints() const { return m_Hints; }
  const std::map<int, CVisitCellHint>& GetVisitCellHints() const { return m_VisitCellHints; }

 private:
  bool m_bLoaded = false;
  std::map<int, CPlantItem> m_Plants;
  std::map<int, CBackgroundItem> m_Backgrounds;
  std::map<int, CAnimationItem> m_Animations;
  std::vector<CLevelDetail> m_LevelDetails;
  std::vector<CLandKaifa> m_LandKaifa;
  std::vector<CLandOper> m_LandOper;
  CToolCardStoreItem m_ToolCardRule;
  std::map<int, CGardenHint> m_Hints;
  CLoveTip m_LoveTip;
  std::vector<CStealConfig> m_Steal;
  std::vector<CSpecialPlantGuard> m_SpecialGuards;
  std::vector<CLevel> m_Levels;
  std::map<int, CVisitCellHint> m_VisitCellHints;
  std::map<int, CCellLevel> m_CellLevels;
  std::map<int, CCellProperty> m_CellProperties;
  std::map<int, CCellTex> m_CellTextures;
  std::map<int, CCell> m_Cells;
};

extern CXmlGardenMgr g_XmlGardenMgr;
