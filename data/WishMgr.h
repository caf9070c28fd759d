// The house's magic wishes ("magicwish", packed or plain XML): per wish a
// name, a picture, whether it may be offered, a tip, a description and levels
// with an effect, a power cost, a duration and a required location. The
// server fills two lists through the house operation message: the wishes the
// player has learned (at most three) and, drawn here, the wishes offered for
// random choice.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/XmlObj.h"
#include "platform/win32/Types.h"

class CWishLevel : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  std::string m_strEffect;
  int m_nEffectNum = 0;
  int m_nPowerCost = 0;
  int m_nDura = 0;  // minutes
  int m_nNeedGeoIndex = 0;
};

class CMagicWish : public CXmlLeveled<CWishLevel> {
  DECLARE_XML_ATTRS()

 public:
  CMagicWish() : CXmlLeveled("lvl", true) {}

  std::string m_strName;
  int m_nWishId = 0;
  int m_nWishTex = 0;
  std::string m_strTips;
  int m_nOpen = 0;  // not 0: the wish may be offered
};

class CWishMgr : public CXmlObj {
 public:
  static constexpr int kMaxLearned = 3;
  static constexpr int kOfferDraws = 20;

  // Empties the text, the wishes, the id index and the learned list; the
  // offer list stays.
  void Clear() override;
  bool InitChildText(TiXmlText* text) override;
  // Children named "wish" in any case, in file order; a later wish of an id
  // takes the id's index entry over.
  bool InitChildElement(TiXmlElement* element) override;

  int GetWishCount() const { return static_cast<int>(m_Wishes.size()); }
  const CMagicWish* GetWishAt(int i) const { return XmlRecordAt(m_Wishes, i); }
  const CMagicWish* FindWish(int wishId) const;
  // The first wish whose name equals the text byte for byte.
  const CMagicWish* FindWishByName(const char* name) const;
  const char* GetText() const { return m_strText.c_str(); }

  // min(length, 6) / 2 little-endian 16-bit ids become the learned list.
  void SetLearned(const BYTE* bytes, int length);
  // Learned id i; 0 outside the list.
  WORD GetLearned(int i) const;
  int GetLearnedCount() const { return m_nLearned; }
  // Twenty draws of a position from the game's random generator; each that
  // falls on a wish that may be offered adds its id (repeats kept).
  void GenerateRandomId();
  const std::vector<int>& GetOffers() const { return m_Offers; }
  // The learning window's run shows the drawn ids from the last one back.
  void DropLastOffer() {
    if (!m_Offers.empty()) m_Offers.pop_back();
  }

  // "%d小时" for the hours and "%d分钟" for the minutes left over, each only
  // when not 0. The text lies in one buffer that the next call overwrites.
  static const char* FormatDuration(int minutes);

 private:
  std::string m_strText;
  std::vector<CMagicWish> m_Wishes;
  std::map<int, int> m_Index;  // wish id -> position in m_Wishes
  WORD m_wLearned[kMaxLearned] = {};
  int m_nLearned = 0;
  std::vector<int> m_Offers;
};

extern CWishMgr g_WishMgr;
