// Automatic crafting ("autocomposite.xml"): recipes grouped by craft and
// item group, each naming its product with the number produced and its
// materials and tools with the amounts needed. The player switches recipes on
// and gives each a trigger item and a threshold; while crafting runs, the bag
// and pack 7 are counted every ten seconds and the first active recipe whose
// trigger item reaches its threshold is crafted once by a pet-skill request
// that carries the serials of all its materials. The active recipes with their
// triggers are kept per character in "../data/help/AutoComposite/NAME.cfg".
// "ItemTips.xml" gives the item tips of the recipe display.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/XmlObj.h"
#include "platform/win32/Types.h"

class CACMethodMgr;

// Roles of a recipe's items.
enum { ACITEM_TARGET = 0, ACITEM_SOURCE = 1, ACITEM_MODEL = 2, ACITEM_NONE = 3 };

// A product, material or tool: its amount and its name (the element's text).
class CACItem : public CXmlTextRecord {
  DECLARE_XML_ATTRS()

 public:
  void Clear() override;
  const char* GetName() const { return m_strText.c_str(); }

  int m_nNum = 0;  // produced (the product) or needed (a material or tool)
  int m_nRole = ACITEM_NONE;
};

class CACMethod : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  bool InitChildText(TiXmlText* text) override;
  // "target" the product, "source" a material, "model" a tool (names exact).
  bool InitChildElement(TiXmlElement* element) override;
  void Clear() override;

  // 0 the product (present even without a "target"), 1 to the number of
  // materials and tools one of them in file order; null otherwise.
  const CACItem* GetItem(int i) const;
  int GetItemCount() const { return static_cast<int>(m_Items.size()); }
  // Switches the recipe on (joining the end of the active list) or off
  // (leaving it); the new flag.
  bool ChangeActive();
  // How many products the counted packs make now: the smallest of each item's
  // count divided by its amount, times the product's amount (0 when an item
  // is missing or needs less than 1); kept in m_nMax.
  int CalMax();
  // Active, and the trigger item counted at least the threshold times.
  bool NeedComposite() const;
  // Crafts once with the current pet: its skill of the craft must have
  // reached SkillLvl and be available; every item must be counted in its
  // amount. The held item goes back first, then the pet-skill request with
  // the serials of every item's count entry goes out. False when nothing was
  // sent.
  bool DoComposite();
  // The equation "product(max) = item*n + item" and, for a pointer x pixels
  // from the text's start and y from its top, the tip of what lies under it.
  // Nothing is written for a recipe without a product of role 0 or without
  // materials.
  void SprintfEquation(char* equation, int equationSize, char* tip, int tipSize, int x, int y) const;

  std::string m_strSkillName;  // the craft
  std::string m_strItemType;   // the group within the craft
  int m_nSkillLvl = 0;         // the pet's crafting skill level needed
  int m_nItemLvl = 0;
  int m_nItemJob = 7;
  std::string m_strText;
  std::vector<CACItem> m_Items;  // materials and tools
  CACItem m_Product;
  BYTE m_byActive = 0;
  std::string m_strTrigger;
  int m_nThreshold = 0;
  int m_nMax = 0;
  CACMethodMgr* m_pOwner = nullptr;  // the manager whose counts and active list it uses
};

// A count entry: the total of the records counted under a name and their serials.
struct SACCount {
  int nTotal = 0;
  std::vector<DWORD> serials;
};

// The trigger of an active recipe, by product name.
struct SACTrigger {
  std::string strItem;
  int nCount = 0;
};

// Return codes of the settings file.
enum {
  ACCFG_WRITTEN = 0,
  ACCFG_READ = 1,
  ACCFG_NO_FILE = -1,
  ACCFG_BAD_NAME = -2,
  ACCFG_NO_MEMORY = -3,
  ACCFG_ALREADY_ACTIVE = -4,
  ACCFG_BAD_RECORD = -5,
  ACCFG_NO_GROUP = -6,
  ACCFG_NOT_PERMITTED = -8,
};

class CACMethodMgr : public CXmlObj {
 public:
  static constexpr int kCraftCount = 5;
  using Group = std::vector<CACMethod>;
  using Craft = std::map<std::string, Group>;

  // Bits of the run state the crafting window writes: 1 recipes may be
  // switched on and off, 2 crafting runs.
  enum : DWORD { RUN_SWITCH = 0x1, RUN_CRAFT = 0x2 };

  CACMethodMgr() = default;
  CACMethodMgr(const CACMethodMgr&) = delete;
  CACMethodMgr& operator=(const CACMethodMgr&) = delete;

  bool LoadFile(const char* path) { return LoadPlainFile(path); }
  // Children named exactly "equation"; a recipe of none of the five crafts is dropped.
  bool InitChildElement(TiXmlElement* element) override;
  // Empties the counts, the recipes and the active list; run state 1 and
  // the settings file may be read again.
  void Clear() override;
  // Per login: every recipe off, without trigger or count; the active list
  // empty; the settings file may be read again.
  void ResetUse();

  // The craft's name ("烹饪", "缝纫", "打造", "加工", "木匠"), its recipes, and
  // the pet skill that crafts it; -1 for a name of none of them.
  static const char* GetCraftName(int craft);
  static int FindCraft(const char* name);
  static int GetCraftPetSkill(int craft);
  const Craft& GetCraft(int craft) const { return m_Crafts[craft]; }
  // The first recipe of the group whose product has that name, or null.
  CACMethod* FindMethod(int craft, const std::string& group, const std::string& product);

  // Recounts by item name: each bag slot (43) with a serial adds its amount,
  // or for the classes 201-245 its durability in hundreds; each of the 75
  // slots of pack 7 its amount. Every counted record's serial joins its entry.
  void EnumPackage();
  const SACCount* FindCount(const std::string& name) const { return XmlFindRecord(m_Counts, name); }
  // Crafts the first active recipe whose trigger is reached and that sends;
  // 1 when a request went out.
  int CheckAllMethod();
  // Recounts, then crafts while bit 1 of the run state is set and a recipe is active.
  void PackageUpdate();
  // Triggers of the active recipes by product name; how many were set.
  int SetConfig(const std::map<std::string, SACTrigger>& triggers);

  // The settings file of the character (codes ACCFG_*).
  int SaveConfigFile(const char* charName);
  int LoadConfigFile(const char* charName);
  // The records of a settings file's bytes: header checked, then each record
  // (five texts that must end inside the announced body) switched on in turn.
  // ACCFG_READ, or the code of the first failure; the records before it stay on.
  int ApplyConfig(const BYTE* file, size_t size);

  const std::vector<CACMethod*>& GetActiveList() const { return m_Active; }
  DWORD m_dwRunState = RUN_SWITCH;
  BYTE m_bLoadPermit = 1;

 private:
  friend class CACMethod;

  Craft m_Crafts[kCraftCount];
  std::map<std::string, SACCount> m_Counts;
  std::vector<CACMethod*> m_Active;
};

class CACTips : public CXmlTextRecord {
  DECLARE_XML_ATTRS()

 public:
  std::string m_strItemName;
};

class CACTipsMgr : public CXmlObj {
 public:
  bool LoadFile(const char* path) { return LoadPlainFile(path); }
  void Clear() override { m_Tips.clear(); }
  // Children named exactly "Tip"; a later tip of a name replaces the earlier.
  bool InitChildElement(TiXmlElement* element) override;
  // The empty text for a name without a tip.
  const char* GetTip(const std::string& name) const;
  int GetCount() const { return static_cast<int>(m_Tips.size()); }

 private:
  std::map<std::string, std::string> m_Tips;
};
