// CXmlObj: the base of the XML data classes, and the data classes the client
// loads at start. Each loader reads one file into its manager; a missing file
// leaves the manager empty. The parsing of each class's elements arrives with
// the class's own data; until then a manager only knows which file it holds.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class CXmlObj {
 public:
  virtual ~CXmlObj() = default;

  // Loads one XML or packed file; false (and the manager left empty) when it
  // does not open.
  virtual bool LoadFile(const char* path);
  // "%s.pkt" (compressed XML) when present, else "%s.xml".
  bool AutoLoadFile(const char* path);
  // Empties the manager.
  virtual void Unload();

  bool IsLoaded() const { return !m_strSource.empty(); }
  const char* GetSource() const { return m_strSource.c_str(); }

 protected:
  std::string m_strSource;  // the file the manager holds, empty when none
};

// A pet skill: its name (the study question names it).
struct SPetSkillRecord {
  std::string strName;
};
// A passive pet skill: its icon number (picture 3500 + number of the interface pack).
struct SPassivePetSkill {
  int nIcon = 0;
};
// A PK skill: a key-label flag (0 shows the function-key label), a
// badge-hiding flag (non-zero: no count badge and no key label), the place
// of its button (20 pixels down and right of it) and its name.
struct SPKMagic {
  int nKeyFlag = 0;
  int nHideBadge = 0;
  int nX = 0, nY = 0;
  std::string strName;
};

// The managers of the local player.
class CXmlMagicMgr : public CXmlObj {};
// The pet skills by type, and the passive pet skills by id. Until the file's
// elements are read they are filled by hand.
class CXmlPetSkillMgr : public CXmlObj {
 public:
  const SPassivePetSkill* FindPassiveSkill(int id) const {
    const auto found = m_PassiveSkills.find(id);
    return found == m_PassiveSkills.end() ? nullptr : &found->second;
  }
  // Whether the skill may be used now; every skill may until its
  // preconditions are read with the file.
  bool CheckAvailable(int) const { return true; }

  std::map<int, SPetSkillRecord> m_SkillMap;
  std::map<int, SPassivePetSkill> m_PassiveSkills;
};
class CACTipsMgr : public CXmlObj {};
// The PK skills by id; filled by hand until the file's elements are read.
class CXmlPKMagicMgr : public CXmlObj {
 public:
  const SPKMagic* FindMagic(int id) const {
    const auto found = m_Magic.find(id);
    return found == m_Magic.end() ? nullptr : &found->second;
  }

  std::map<int, SPKMagic> m_Magic;
};
class CXmlGuildSkillMgr : public CXmlObj {};
class CGuildCardData : public CXmlObj {};

// The auto-composite recipes; their use state is per login.
class CACMethodMgr : public CXmlObj {
 public:
  // Clears the use state of every recipe and marks the set for reloading.
  void ResetUse();
  bool NeedsReload() const { return m_bReload; }

 private:
  bool m_bReload = false;
};

// Auto-pick settings; bit 0 of the state flags marks "autopick.xml" as loaded.
class CXmlAutoPickMgr : public CXmlObj {
 public:
  void SetStateFlag(int bit, bool on);
  bool GetStateFlag(int bit) const { return (m_dwStateFlags >> bit) & 1; }

 private:
  unsigned m_dwStateFlags = 0;
};

class CNonsuchBallMgr : public CXmlObj {};

// The program-wide data, one object each.
class CXmlItemMgr : public CXmlObj {};
class CTipsMgr : public CXmlObj {};
// One NPC of the NPC list: its name, job title and tile.
class CNpcNode : public CXmlObj {
 public:
  std::string m_strName;
  std::string m_strJob;
  int m_nX = 0;
  int m_nY = 0;
};

// One map of the NPC list.
class CMapNode : public CXmlObj {
 public:
  int m_nIndex = 0;
  std::string m_strName;
  std::vector<CNpcNode> m_Npcs;  // file order
};

// The NPC list of every map, keyed by the low 16 bits of the map index.
class CNpcListMgr : public CXmlObj {
 public:
  void Unload() override;
  std::map<uint16_t, CMapNode>& GetMaps() { return m_Maps; }
  // Replaces the list's content with the NPCs of that map; false (list left
  // alone) when no map has that index.
  bool GetNpc(uint16_t index, std::vector<CNpcNode>& npcs) const;

 private:
  std::map<uint16_t, CMapNode> m_Maps;
};
class CXmlSimItemMgr : public CXmlObj {};
class CWishMgr : public CXmlObj {};
// The window help texts, one entry per window class name (case matters).
class CWindowHelpMgr : public CXmlObj {
 public:
  bool HasHelp(const char* className) const;
  void AddHelp(const char* className);
  void Unload() override;

 private:
  std::set<std::string> m_Names;
};

extern CXmlItemMgr g_XmlItemMgr;
extern CTipsMgr g_TipsMgr;
extern CNpcListMgr g_NpcListMgr;
extern CXmlSimItemMgr g_XmlSimItemMgr;
extern CWishMgr g_WishMgr;
extern CWindowHelpMgr g_WindowHelpMgr;
