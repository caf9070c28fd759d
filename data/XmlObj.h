// CXmlObj: the base of the XML data classes, and the data classes the client
// loads at start. Each loader reads one file into its manager; a missing file
// leaves the manager empty. The parsing of each class's elements arrives with
// the class's own data; until then a manager only knows which file it holds.
#pragma once

#include <set>
#include <string>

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

// The managers of the local player.
class CXmlMagicMgr : public CXmlObj {};
class CXmlPetSkillMgr : public CXmlObj {};
class CACTipsMgr : public CXmlObj {};
class CXmlPKMagicMgr : public CXmlObj {};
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
class CNpcListMgr : public CXmlObj {};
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
