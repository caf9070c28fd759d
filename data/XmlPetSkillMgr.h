// Pet skills ("petskill.xml") and the current pet's skill state. Each active
// skill has a name, a description and levels with a requirement text, a fee
// and a text; passive skills and passive items have a name, an id, a hidden id
// and a text. At run time each active skill keeps its word from the current
// pet's record and the fees the server quotes; before a pet skill request is
// sent, CheckAvailable tells whether the skill can run now and, when it
// cannot, tells the player why.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/XmlObj.h"
#include "platform/win32/Types.h"

class CXmlPetSkillDetail : public CXmlTextRecord {
  DECLARE_XML_ATTRS()

 public:
  std::string m_strNeed;  // the requirement text
  int m_nFee = -1;        // -1 until the server quotes one
};

// The skill word of a pet's record: bits 0-4 the skill id, bit 5 passes the
// availability test, bit 6 the vigour bit the test looks for on the other
// skills, bit 7 shown for a learned skill, bits 10-14 the learned level.
enum : WORD {
  PETSKILL_ID_MASK = 0x1F,
  PETSKILL_PASSES = 0x20,
  PETSKILL_VIGOUR = 0x40,
  PETSKILL_SHOWN = 0x80,
  PETSKILL_LEVEL_MASK = 0x7C00,
};

class CXmlPetSkill : public CXmlLeveled<CXmlPetSkillDetail> {
  DECLARE_XML_ATTRS()

 public:
  CXmlPetSkill() : CXmlLeveled("level", false) {}
  // Also the state word to 0 and the flag byte to 1.
  void Clear() override;
  // Level i's fee; ignored outside the levels.
  void SetFee(int i, int fee);
  int GetLearnedLevel() const { return (m_wState & PETSKILL_LEVEL_MASK) >> 10; }

  std::string m_strName;
  int m_nId = 0;
  WORD m_wState = 0;  // the word from the current pet's record
  BYTE m_byFlag = 1;  // from the pet skill information message
};

class CXmlPassivePetSkill : public CXmlTextRecord {
  DECLARE_XML_ATTRS()

 public:
  std::string m_strName;
  int m_nId = 0;
  int m_nHiddenId = 0;  // the icon number of the passive skill's button
};

class CXmlPetSkillMgr : public CXmlObj {
 public:
  void Clear() override;
  // Children named exactly "petskill" (kept by id, the first stays; every
  // id joins the id list), "passivepetskill" and "passivepetitem" (the first
  // of an id stays).
  bool InitChildElement(TiXmlElement* element) override;
  bool LoadFile(const char* path) { return LoadPlainFile(path); }

  CXmlPetSkill* FindSkill(int id) { return XmlFindRecord(m_Skills, id); }
  const CXmlPetSkill* FindSkill(int id) const { return XmlFindRecord(m_Skills, id); }
  // The ids of the active-skill elements in file order, repeats included.
  int GetSkillCount() const { return static_cast<int>(m_SkillIds.size()); }
  const std::vector<int>& GetSkillIds() const { return m_SkillIds; }
  const CXmlPassivePetSkill* FindPassiveSkill(int id) const { return XmlFindRecord(m_PassiveSkills, id); }
  const CXmlPassivePetSkill* FindPassiveItem(int id) const { return XmlFindRecord(m_PassiveItems, id); }

  // Every active skill back to state word 0 and every fee to -1.
  void RestoreSkill();
  // The skill named by the word's bits 0-4 takes the word; false when no
  // skill has that id.
  bool UpdateSkill(WORD state);
  // Fees of levels 0 to count - 1 (those beyond the skill's levels are ignored).
  void SetSkillFee(int id, const int* fees, int count);
  void SetSkillFlag(int id, BYTE flag);
  // Whether the pet may use the skill now. An unknown or unlearned skill, or
  // one whose word passes, may; otherwise the player is told why it may not
  // (the pet lacks the bag skill, its bag is full, or it has no vigour; the
  // open boxes close first) and the answer is false.
  bool CheckAvailable(int id);

 private:
  bool HasVigour() const;
  bool BagSkillMissing(int id) const;
  static bool BagFull(int id);

  std::map<int, CXmlPetSkill> m_Skills;
  std::vector<int> m_SkillIds;
  std::map<int, CXmlPassivePetSkill> m_PassiveSkills;
  std::map<int, CXmlPassivePetSkill> m_PassiveItems;
};
