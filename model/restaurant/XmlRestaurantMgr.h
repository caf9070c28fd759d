// CXmlRestaurantMgr: the restaurant's fixed game data, read from
// "../data/help/RestaurantMgr.xml" the first time the restaurant window is
// made: dishes with their ingredients and bonuses, the articles of the
// restaurant shop, customer-time cards, dish-washing rewards and events,
// kitchenware levels, colour bands, guest figures, the level table and the
// strengthening table. Each child of the root is one record, named exactly
// (case counts); other children are skipped.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/XmlObj.h"
#include "platform/win32/Types.h"

constexpr char kRestaurantDataPath[] = "../data/help/RestaurantMgr.xml";

class CWashReward : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nLevel = 0;
  int m_nMin = 0;  // the reward per washed dish the owner may set
  int m_nMax = 0;
};

class CWashEvent : public CXmlTextRecord {
  DECLARE_XML_ATTRS()

 public:
  int m_nType = 0;
  int m_nTex = 0;
};

// A customer-time card; num is replaced by the shown restaurant's count.
class CNpcTime : public CXmlTextRecord {
  DECLARE_XML_ATTRS()

 public:
  int m_nId = 0;
  std::string m_strName;
  DWORD m_dwNum = 0;
  int m_nTex = 0;
};

class CKitchenwareLevel : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nId = 0;
  int m_nMin = 0;
  int m_nMax = 0;
};

class CChefNameColor : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nMin = 0;
  int m_nMax = 0;
  DWORD m_dwColor = 0xFFFFFFFF;
};

// The colour of a dish price shown at a percentage of its base price.
class CFluctuation : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nValue = 0;
  DWORD m_dwColor = 0xFFFFFFFF;
};

// A band of dish quality (percent) and its colour.
class CQuality : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nMin = 0;
  int m_nMax = 0;
  DWORD m_dwColor = 0xFFFFFFFF;
};

class CPlusItem : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  std::string m_strName;
  int m_nValue = 0;
  int m_nTime = 0;
};

class CMaterial : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nId = 0;
  std::string m_strName;
  int m_nNum = 0;
};

// A dish: every "dishplus" child adds its "plusitem" children to the one
// bonus list, every "material" child is an ingredient, in file order.
class CDish : public CXmlTextRecord {
  DECLARE_XML_ATTRS()

 public:
  bool InitChildElement(TiXmlElement* element) override;
  void Clear() override;
  // The dish's own picture in the dish package: the one after its "tex".
  int Picture() const { return m_nTex + 1; }

  int m_nId = 0;
  std::string m_strName;
  int m_nTex = 0;
  int m_nType = 0;
  int m_nPrice = 0;
  int m_nPopularity = 0;
  int m_nChoose = 0;  // the four cooking requirements, in the order of the chef's attributes
  int m_nKnife = 0;
  int m_nSeason = 0;
  int m_nCook = 0;
  int m_nCost = 0;  // the chef's stamina one portion takes
  int m_nStarLevel = 0;
  int m_nChefLevel = 0;
  std::vector<CPlusItem> m_Plus;
  std::vector<CMaterial> m_Materials;
};

// An article of the restaurant shop: ids 1-100 garden produce, 101-500
// materials.
class CRestaurantGood : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nId = 0;
  int m_nTex = 0;
  int m_nPrice = 0;
  std::string m_strName;
  std::string m_strTip;
};

class CRestaurantNPC : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nId = 1;
  std::string m_strName;
  int m_nShape = 2;
  int m_nType = 0;
  int m_nOffset = 0;
};

class CRestaurantTest : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nId = 1;
};

class CRestaurantLvlInfo : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nLvl = 1;
  int m_nTableMoney = 0;
  int m_nTableRepute = 0;
  int m_nGardenLvl = 0;
  int m_nRestaurantMoney = 0;
  int m_nRestaurantRepute = 0;
};

class CStrenthenLvlInfo : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nLvl = 1;
  int m_nSucProb = 0;
  int m_nStrengthenValue = 0;  // percent of the base value this level adds
  int m_nExpAdd = 0;
};

class CXmlRestaurantMgr : public CXmlObj {
 public:
  // Reads the file once; a file that is missing or does not parse leaves
  // every table empty and is tried again on the next call.
  void LoadFile(const char* path = kRestaurantDataPath);
  bool IsLoaded() const { return m_bLoaded != 0; }
  bool InitChildElement(TiXmlElement* element) override;
  void Clear() override;

  bool GetDishByID(int id, CDish& out) const;
  const CDish* FindDish(int id) const;
  bool GetGoodByID(int id, CRestaurantGood& out) const;
  bool GetNpcTimeByID(int id, CNpcTime& out) const;
  // Every card's num becomes the shown restaurant's count of it.
  void UpdateNpcTime();
  bool GetWashEventByType(int type, CWashEvent& out) const;
  bool GetWashRewardByLevel(int level, CWashReward& out) const;
  // The colour of the first entry whose value is the low 16 bits of value.
  DWORD GetFluctuationColor(DWORD value) const;
  // The colour of the first band (file order) with min <= value <= max.
  DWORD GetQualityColorByValue(float value) const;
  // The record at a 1-based position in file order; null for 0 or past the end.
  const CRestaurantNPC* GetNpc(int position) const;
  const CRestaurantLvlInfo* GetLvlInfo(int position) const;
  const CStrenthenLvlInfo* GetStrengthenLvlInfo(int position) const;
  int GetNpcCount() const { return static_cast<int>(m_Npcs.size()); }
  // The sum over the first `levels` strengthening levels of max(1, base x
  // StrengthenValue / 100): every level adds a share of the same base.
  int CalcStrengthenBonus(WORD base, DWORD levels) const;

  const std::map<int, CNpcTime>& NpcTimes() const { return m_NpcTimes; }
  const std::map<int, CDish>& Dishes() const { return m_Dishes; }
  const std::map<int, CRestaurantGood>& Goods() const { return m_Goods; }
  const std::vector<CKitchenwareLevel>& KitchenwareLevels() const { return m_KitchenwareLevels; }
  const std::vector<CFluctuation>& Fluctuations() const { return m_Fluctuations; }
  const CRestaurantTest& Test() const { return m_Test; }

 private:
  BYTE m_bLoaded = 0;
  std::map<int, CWashReward> m_WashRewards;
  std::map<int, CWashEvent> m_WashEvents;
  std::map<int, CNpcTime> m_NpcTimes;
  std::vector<CKitchenwareLevel> m_KitchenwareLevels;
  std::vector<CChefNameColor> m_ChefNameColors;
  std::vector<CFluctuation> m_Fluctuations;
  std::vector<CQuality> m_Qualities;
  std::map<int, CDish> m_Dishes;
  std::map<int, CRestaurantGood> m_Goods;
  std::vector<CRestaurantNPC> m_Npcs;
  std::vector<CRestaurantLvlInfo> m_LvlInfos;
  std::vector<CStrenthenLvlInfo> m_StrengthenLvls;
  CRestaurantTest m_Test;
};

extern CXmlRestaurantMgr g_XmlRestaurantMgr;
