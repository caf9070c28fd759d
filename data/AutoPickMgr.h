// The automatic pick-up and use settings of automatic play: the item groups of
// "../data/help/autopick.xml" with their default pick-up and semi-automatic use
// settings, the player's current setting of each item, three drink thresholds
// and a word of on/off flags. Each character's differences from the defaults
// are kept in "../data/help/item.<name>.cfg", a run of records written and
// read through CItemConfig.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/XmlObj.h"

struct SStreamHandle;
struct tagGood;

constexpr char kAutoPickPath[] = "../data/help/autopick.xml";

// The flags of automatic play (bits of the flags word).
enum : int {
  AUTOPICK_AUTO_FIGHT = 0,   // automatic play on; needs status bit 10 of the player
  AUTOPICK_COMBINE = 7,
  AUTOPICK_PET_PACK = 9,
  AUTOPICK_PICK_NEAR = 11,   // 11 and 12 exclude each other
  AUTOPICK_PICK_LISTED = 12,
  AUTOPICK_MONSTERS = 13,
  AUTOPICK_NEARBY_LIST = 15,  // the HUD lists the characters nearby
  AUTOPICK_POTIONS = 16,
  AUTOPICK_PET = 17,
};

// One item of a group, and the current setting of an item.
class CXmlAutoPickItem : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  std::string m_strName;
  int m_nPick = 1;       // pick up automatically
  int m_nSemiDrug = 0;   // above 0 a drug of the first kind, below 0 of the second; 0 not a drug
  int m_nUseSemiOn = 0;  // semi-automatic use switched on
};

// A group ("ItemType") and its items in file order.
class CXmlAutoPickType : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  bool InitChildElement(TiXmlElement* element) override;
  void Clear() override { m_Items.clear(); }
  // The name of item i, or none.
  const char* GetItemName(int i) const;

  std::string m_strName;
  std::vector<CXmlAutoPickItem> m_Items;
};

// The settings file's records: a 32-bit key length, the key's bytes, a 32-bit
// value, little-endian, one after another to the end of the file.
class CItemConfig {
 public:
  static const int kMaxKey = 255;
  // False for a missing file or key; otherwise writes one record.
  static bool WriteItem(SStreamHandle* file, const char* key, int value);
  // One record; the key (NUL-terminated) lies in a buffer shared by all
  // reads. False at the end of the file, on a short record, or for a key
  // longer than 255 bytes.
  static bool ReadItem(SStreamHandle* file, const char** key, int* value);
};

class CXmlAutoPickMgr : public CXmlObj {
 public:
  static const int kDrinkCount = 3;  // 0 health, 1 magic, 2 vitality

  // Keeps a path given, reads the groups from the file and makes their items
  // the current settings and the drug lists.
  bool LoadFile(const char* path);
  bool InitChildElement(TiXmlElement* element) override;
  // Empties everything but bit 0 of the flags.
  void Clear() override;
  // The kept file again, with default thresholds and flags.
  void ReloadDefault();
  // Every group item's defaults into the current setting of its name.
  void ClearConfig();
  // The character's settings file (the player's name); without a file the
  // flags get their defaults.
  void ReadConfig();
  // The differences from the defaults, the non-zero thresholds and the flags.
  void SaveConfig();

  // "全部" followed by a group's name sets every item of that group as well.
  void SetItemPickOn(const char* name, int on);
  int IsItemPickOn(const char* name) const;
  void SetUseSemiOn(const char* name, int value);
  int IsUseSemiOn(const char* name) const;
  // The same for a potion of the kind (0 red, 1 blue): a potion of the other
  // kind is not switched, and a name not known as a potion of the kind
  // counts as switched on.
  void SetUseSemiOn(const char* name, int kind, int value);
  int IsUseSemiOn(const char* name, int kind) const;
  void SetAutoDrinkValue(int index, int value);
  int GetAutoDrinkValue(int index) const { return m_nDrink[((index % kDrinkCount) + kDrinkCount) % kDrinkCount]; }
  // Health at 70 % of the player's maximum, magic at 20 %.
  void SetDefaultDrinkValue();
  void SetAutoFlagOn(int bit, bool on);
  void SetDefaultFlag();
  int IsAutoFlagOn(int bit) const { return (m_dwFlags >> (bit & 31)) & 1; }
  bool IsAutoMagicOn(int skill) const;
  void SetStateFlag(int bit, bool on);
  bool GetStateFlag(int bit) const { return (m_dwState >> (bit & 31)) & 1; }
  void SetOption(int index, BYTE value) { m_byOption[index & 1] = value; }
  BYTE GetOption(int index) const { return m_byOption[index & 1]; }
  // Asks the main window to refresh the hands-free window (not while reloading).
  void UpdateViewer() const;

  const CXmlAutoPickType* GetTypeByIndex(int i) const;
  const CXmlAutoPickType* FindType(const char* name) const;
  const std::vector<CXmlAutoPickItem>& GetDrugList(bool secondKind) const { return m_Drugs[secondKind ? 1 : 0]; }
  const CXmlAutoPickItem* FindSetting(const char* name) const;
  // The best bag item for an equipment slot kind that the player can wear:
  // the highest level byte above 0 (the first on a tie). False when none.
  bool FindSuitableItem(int slotKind, tagGood** record, int* slot) const;

  DWORD m_dwFlags = 0;
  std::string m_strConfigName;  // the character whose settings were read last
  const std::string& GetPath() const { return m_strPath; }

 private:
  CXmlAutoPickItem* Setting(const char* name);

  std::map<std::string, CXmlAutoPickItem> m_Current;
  std::vector<CXmlAutoPickType> m_Types;
  std::vector<CXmlAutoPickItem> m_Drugs[2];
  int m_nDrink[kDrinkCount] = {};
  BYTE m_byOption[2] = {};
  std::string m_strPath;
  DWORD m_dwState = 0;
};

// Set while the defaults are reloaded: changes do not refresh the viewer.
extern bool g_bAutoPickReloading;

// "../data/help/item.<name>.cfg" into out. False (no file) for a name that is
// empty or holds a "/" or "\" outside a two-byte character, "..", a control
// byte or a broken two-byte character, or when the path does not fit.
bool MakeItemConfigPath(const char* name, char* out, int size);
