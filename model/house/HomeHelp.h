// The furniture handbook: the catalogue of furniture series, furniture and
// grades ("../data/help/furniture") with the player's card counts, and the
// handbook's contents ("../data/help/furniturecontent"): folders of series
// pages, help pages and named explanatory texts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/XmlObj.h"
#include "platform/win32/Types.h"

// The record kept under a signed 32-bit key of an ordered map, or null.
template <class Map>
auto FindMapValue(Map& map, int32_t key) -> decltype(&map.begin()->second) {
  return XmlFindRecord(map, key);
}

class CHomeHelpMgr;

class CResourceIndex : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  int m_nIndex = 0;
};

// One grade of a furniture: made from the card with ItemIndex.
class CFurnitureGrade : public CXmlTextRecord {
  DECLARE_XML_ATTRS()

 public:
  bool InitChildElement(TiXmlElement* element) override;
  void Clear() override;

  std::string m_strName;
  int m_nGradeButtonIndex = 1;
  int m_nItemTex = 1;
  int m_nItemIndex = 0;
  std::string m_strRecommend;
  std::vector<int> m_ItemIndices;
  int m_nCardNum = 0;
};

class CFurniture : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  enum { ITEM_TEX_BASE = 3000 };
  bool InitChildElement(TiXmlElement* element) override;
  void Clear() override;
  const CFurnitureGrade* GetGrade(int i) const { return XmlRecordAt(m_Grades, i); }
  CFurnitureGrade* GetGrade(int i) { return const_cast<CFurnitureGrade*>(XmlRecordAt(m_Grades, i)); }
  // CardNum and TopGrade from the grades.
  void UpdateCardNum();

  std::string m_strName;
  std::string m_strDescription;
  // Set by the series before the attributes are read.
  int m_nSeriesId = -1;
  int m_nIndex = -1;
  CHomeHelpMgr* m_pOwner = nullptr;
  int m_nCardNum = 0;
  int m_nItemTexId = 0;
  int m_nTopGrade = 0;
  std::vector<CFurnitureGrade> m_Grades;
};

class CFurnitureSeries : public CXmlTextRecord {
  DECLARE_XML_ATTRS()

 public:
  bool InitChildElement(TiXmlElement* element) override;
  void Clear() override;
  const CFurniture* GetFurniture(int i) const { return XmlRecordAt(m_Furniture, i); }
  CFurniture* GetFurniture(int i) { return const_cast<CFurniture*>(XmlRecordAt(m_Furniture, i)); }
  bool HasCard() const { return m_nCardNum > 0; }
  bool CanViewThumbnail() const { return m_nCardNum > 3; }
  bool CanViewPicture() const { return m_nCardNum > 7; }

  std::string m_strName;
  int m_nSeriesId = 0;
  CHomeHelpMgr* m_pOwner = nullptr;
  int m_nCardNum = 0;
  std::vector<CFurniture> m_Furniture;
};

class CHomeHelpMgr : public CXmlObj {
 public:
  // Where a card's grade lies: series id, furniture index, grade index.
  struct SItemIndexRecord {
    int nSeriesId = 0;
    int nFurniture = 0;
    int nGrade = 0;
  };
  enum { NOTICE_CHANNEL = 12, NOTICE_COLOUR = 223 };

  bool InitSelf(TiXmlElement* element) override;
  bool InitChildElement(TiXmlElement* element) override;
  void Clear() override;
  // A compressed XML file under 1 MiB.
  bool LoadFile(const char* path);
  bool IsLoaded() const { return m_bRead; }

  void PushItemIndexRecord(int itemIndex, int seriesId, int furniture, int grade);
  CFurnitureSeries* FindSeries(int seriesId) { return FindMapValue(m_Series, seriesId); }
  CFurnitureSeries* FindSeriesByItemIndex(int itemIndex);
  CFurniture* FindFurnitureByItemIndex(int itemIndex);
  CFurnitureGrade* FindGradeByItemIndex(int itemIndex);
  const SItemIndexRecord* FindItemIndex(int itemIndex) { return FindMapValue(m_ItemIndices, itemIndex); }
  void SetGradeCardNum(int itemIndex, int count);
  void UpdateTotalCardNum();

  // House operations 24 (notify) and 26: records {u16 item index, u16 count}.
  static void UpdateCard(const BYTE* body, int length, int notify);
  static void ClearCardInfo();
  static int LastCardFlag();
  // The same on this handbook.
  void ApplyCards(const BYTE* body, int length, bool notify);

  std::map<int, CFurnitureSeries> m_Series;
  std::map<int, SItemIndexRecord> m_ItemIndices;
  int m_nTotalCardNum = 0;

 private:
  bool m_bRead = false;
};

// A titled text.
class CCardHelper : public CXmlTextRecord {
  DECLARE_XML_ATTRS()

 public:
  std::string m_strName;
  std::string m_strSurName;
};

// A titled help page.
class CHomeHelpText : public CXmlTextRecord {
  DECLARE_XML_ATTRS()

 public:
  std::string m_strName;
};

// A series page of the contents.
class CSeriesIdInContent : public CXmlTextRecord {
  DECLARE_XML_ATTRS()

 public:
  enum { MAX_PETS = 6, PET_PIECE_LIMIT = 32, PICTURE_BASE = 7100 };
  // The pet numbers from SuitablePet.
  void OnCreate() override;
  void Clear() override;
  int GetSuitablePet(int i) const { return i >= 0 && i < static_cast<int>(m_PetIds.size()) ? m_PetIds[i] : 0; }

  std::string m_strSuitablePet;
  int m_nSeriesId = 0;
  int m_nPicId = 0;
  std::string m_strName;
  std::vector<int> m_PetIds;
};

class CSeriesFolder : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  bool InitChildElement(TiXmlElement* element) override { return XmlReadChild(element, "series", true, m_Series); }
  void Clear() override { m_Series.clear(); }
  const CSeriesIdInContent* GetSeries(int i) const { return XmlRecordAt(m_Series, i); }

  int m_nFolderId = 0;
  std::string m_strName;
  int m_nIndex = 0;  // set before the attributes are read
  std::vector<CSeriesIdInContent> m_Series;
};

class CSeriesContentMgr : public CXmlTextRecord {
  DECLARE_XML_ATTRS()

 public:
  // The named texts, in the order of their element names.
  enum {
    TEXT_CARD, TEXT_COMPOSE, TEXT_POPULARITY_TODAY, TEXT_POPULARITY_ACCU, TEXT_POPULARITY_RANK,
    TEXT_CANDY_AVAILABLE, TEXT_CANDY_AWARD, TEXT_CANDY_TODAY, TEXT_FIREPLACE_INTRO, TEXT_CRYSTAL_INTRO,
    TEXT_MYSTGATE_INTRO, TEXT_CRYSTAL_POWER, TEXT_SOLAR_POWER, TEXT_GEO_POPER, TEXT_POWER_POPER,
    TEXT_EXTRA_POWER, TEXT_COUNT
  };
  enum { INTRO_COUNT = 5 };

  struct SLocation {
    int nFolder = 0;
    int nEntry = 0;
  };

  bool InitSelf(TiXmlElement* element) override;
  bool InitChildElement(TiXmlElement* element) override;
  void Clear() override;
  bool LoadFile(const char* path) { return LoadPlainFile(path); }
  bool IsLoaded() const { return m_bRead; }

  const CSeriesFolder* GetFolder(int i) const { return XmlRecordAt(m_Folders, i); }
  const CHomeHelpText* GetHelpText(int i) const { return XmlRecordAt(m_HelpTexts, i); }
  const CCardHelper* GetGradeTab(int i) const { return XmlRecordAt(m_GradeTabs, i); }
  const CCardHelper* GetGradeTabPop(int i) const { return XmlRecordAt(m_GradeTabPops, i); }
  const CSeriesIdInContent* FindSeriesById(int seriesId);
  // Files a series page under its id: its folder and its place in the folder.
  void PushLocationRecord(int seriesId, int folder, int entry);
  const CCardHelper& GetNamed(int which) const { return m_Named[which >= 0 && which < TEXT_COUNT ? which : 0]; }
  // The function introductions: fireplace, crystal ball, mystic gate and two
  // empty ones, by index modulo 5.
  const CCardHelper& GetIntro(int index) const;
  static int GetMagicFurnitureKind(int button);
  // Closes the pet pack and furniture page windows and asks the server for
  // the help text and the contents.
  void OpenBook();

  std::string m_strName;
  std::string m_strMore;
  int m_nMaxPetNum = 0;
  std::vector<CSeriesFolder> m_Folders;
  std::map<int, SLocation> m_Locations;
  std::vector<CHomeHelpText> m_HelpTexts;
  std::vector<CCardHelper> m_GradeTabs;
  std::vector<CCardHelper> m_GradeTabPops;
  CCardHelper m_Named[TEXT_COUNT];
  CCardHelper m_EmptyIntro;

 private:
  bool m_bRead = false;
};

extern CHomeHelpMgr g_HomeHelpMgr;
extern CSeriesContentMgr g_SeriesContentMgr;
