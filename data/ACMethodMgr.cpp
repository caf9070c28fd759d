/*
 * Loads crafting recipes from XML and crafts from the player's bags through a pet skill. Recipes
 * are stored by craft and then by group, while m_Active holds plain pointers into that storage, so
 * the recipes must stay in place while any are active. When the bags change, PackageUpdate
 * recounts the items by name and then tries the active recipes against those counts. The same
 * counts feed the largest number shown in a recipe's equation, and a separate table of tips by
 * item name explains its parts.
 */
#include "data/ACMethodMgr.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "world/GoodPacks.h"
#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "net/GameControl.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

const tagXmlAttr kRecipeItemAttrs[] = {
    XmlAttr<&CACItem::m_nNum>("iNum", "0"),
    kXmlAttrEnd,
};
const tagXmlAttr kRecipeAttrs[] = {
    XmlAttr<&CACMethod::m_strSkillName>("SkillName"),
    XmlAttr<&CACMethod::m_strItemType>("ItemType"),
    XmlAttr<&CACMethod::m_nSkillLvl>("SkillLvl", "0"),
    XmlAttr<&CACMethod::m_nItemLvl>("ItemLvl", "0"),
    XmlAttr<&CACMethod::m_nItemJob>("ItemJob", "7"),
    kXmlAttrEnd,
};
const tagXmlAttr kRecipeTipAttrs[] = {
    XmlAttr<&CACTips::m_strItemName>("ItemName"),
    kXmlAttrEnd,
};

// The crafts and the pet skill that crafts each.
struct SCraftSkill {
  const char* pszName;
  int nPetSkill;
};
// A row's position is the craft number that indexes m_Crafts, and its name must equal the recipe's
// SkillName byte for byte.
const SCraftSkill kCraftSkills[CACMethodMgr::kCraftCount] = {
    {"烹饪", 10}, {"缝纫", 13}, {"打造", 11}, {"加工", 12}, {"木匠", 19},
};

// The children that are materials and tools.
struct SRecipeItemRole {
  const char* pszName;
  int nRole;
};
const SRecipeItemRole kRecipeItemRoles[] = {{"source", ACITEM_SOURCE}, {"model", ACITEM_MODEL}};

constexpr int kCraftBag = 47;  // all 43 slots of the bag
constexpr int kCraftMaterialPack = 7;
constexpr int kDuraClassFirst = 201, kDuraClassLast = 245;
constexpr int kDuraUnit = 100;  // those classes count their durability in hundreds
// CalMax starts from this, so a recipe without materials yields 9999 times the product's number.
constexpr int kCraftMaxStart = 9999;
constexpr WORD kCraftRequestValue = 5;

// The recipe display counts 6 pixels per byte; y is over the text up to 11.
constexpr int kEquationPixelsPerByte = 6;
constexpr int kEquationTipRows = 11;

int EquationWidth(const std::string& text) { return static_cast<int>(text.size()) * kEquationPixelsPerByte; }

// The width a material takes in the equation with the " + " after it.
int EquationItemWidth(const CACItem& item) {
  // The separator " + " takes 3 bytes, 18 pixels. "*5" adds 2 bytes for 30, and "*12" adds 3 for
  // 36. This must match the text SprintfEquation builds.
  const int suffix = item.m_nNum < 2 ? 18 : item.m_nNum < 10 ? 30 : 36;
  return EquationWidth(item.m_strText) + suffix;
}

const char* RecipeTip(const std::string& name) { return g_pCharacter ? g_pCharacter->m_ACTipsMgr.GetTip(name) : ""; }

void CopyEquationText(char* out, int size, const std::string& text) {
  if (out && size > 0) BoundedGbkCopy(out, size, text.c_str());
}

}  // namespace

const tagXmlAttrTable CACItem::s_AttrTable = {&CXmlObj::s_AttrTable, kRecipeItemAttrs};
const tagXmlAttrTable CACMethod::s_AttrTable = {&CXmlObj::s_AttrTable, kRecipeAttrs};
const tagXmlAttrTable CACTips::s_AttrTable = {&CXmlObj::s_AttrTable, kRecipeTipAttrs};

// ---- Recipes ---------------------------------------------------------------

void CACItem::Clear() {
  CXmlTextRecord::Clear();
  m_nRole = ACITEM_NONE;
}

bool CACMethod::InitChildText(TiXmlText* text) {
  m_strText = text->Value();
  return true;
}

bool CACMethod::InitChildElement(TiXmlElement* element) {
  if (CmpName(element, "target", false)) {
    m_Product.Init(element);
    // The role comes from the element's tag, not from an attribute. SprintfEquation writes nothing
    // for a product without it.
    m_Product.m_nRole = ACITEM_TARGET;
    return true;
  }
  for (const SRecipeItemRole& r : kRecipeItemRoles) {
    if (!XmlReadChild(element, r.pszName, false, m_Items)) continue;
    // XmlReadChild has just appended the item, so the last one is the one to mark.
    m_Items.back().m_nRole = r.nRole;
    return true;
  }
  return false;
}

// Leaves the owner's active list alone; the manager's Clear empties that list itself.
void CACMethod::Clear() {
  m_strText.clear();
  m_strTrigger.clear();
  m_byActive = 0;
  m_nThreshold = 0;
  m_nMax = 0;
  m_Items.clear();
  m_Product.Clear();
}

// Index 0 is the product and the materials and tools follow from 1, so index 2 is m_Items[1].
const CACItem* CACMethod::GetItem(int i) const { return i == 0 ? &m_Product : XmlRecordAt(m_Items, i - 1); }

// The flag and the owner's list must change together: crafting and saving walk the list, while
// NeedComposite tests the flag.
bool CACMethod::ChangeActive() {
  m_byActive = !m_byActive;
  if (m_pOwner) {
    std::vector<CACMethod*>& active = m_pOwner->m_Active;
    if (m_byActive) {
      active.push_back(this);
    } else {
      active.erase(std::remove(active.begin(), active.end(), this), active.end());
    }
  }
  return m_byActive != 0;
}

// The scarcest item decides. With 10 of an item needed 3 at a time and 4 of one needed 2 at a
// time, min(3, 2) = 2 rounds are possible; a product number of 2 makes that 4.
int CACMethod::CalMax() {
  int least = kCraftMaxStart;
  for (const CACItem& item : m_Items) {
    const SACCount* count = m_pOwner ? m_pOwner->FindCount(item.m_strText) : nullptr;
    // A number below 1 is caught here as well, since it would be the divisor below.
    if (!count || item.m_nNum < 1) {
      least = 0;
      break;
    }
    least = std::min(least, count->nTotal / item.m_nNum);
  }
  m_nMax = least * m_Product.m_nNum;
  return m_nMax;
}

// A trigger item that was not counted in the bags never starts a craft, even with a threshold of
// 0.
bool CACMethod::NeedComposite() const {
  if (!m_byActive || !m_pOwner) return false;
  const SACCount* count = m_pOwner->FindCount(m_strTrigger);
  return count && count->nTotal >= m_nThreshold;
}

bool CACMethod::DoComposite() {
  GUARD("CACMethod::DoComposite");
  const int craft = CACMethodMgr::FindCraft(m_strSkillName.c_str());
  if (craft < 0 || !m_pOwner || !g_pCharacter || !g_pGameControl) return false;
  const int skillId = CACMethodMgr::GetCraftPetSkill(craft);
  const tagGood* pet = g_pCharacter->m_SelfHelper.FindCurPet();
  CXmlPetSkillMgr& skills = g_pCharacter->m_XmlPetSkillMgr;
  const CXmlPetSkill* skill = skills.FindSkill(skillId);
  // The current pet must be present, and the skill must be learnt to the recipe's level and be
  // available at this moment.
  if (!pet || !skill || skill->GetLearnedLevel() < m_nSkillLvl || !skills.CheckAvailable(skillId)) return false;
  std::vector<DWORD> serials;
  for (const CACItem& item : m_Items) {
    const SACCount* count = m_pOwner->FindCount(item.m_strText);
    // One item in short supply gives up the whole craft before anything is sent.
    if (!count || count->nTotal < item.m_nNum) return false;
    // Every serial counted under the name goes in, not just enough to cover the needed number.
    serials.insert(serials.end(), count->serials.begin(), count->serials.end());
  }
  CGoodPacks::ReturnItems(0, 0);
  // The body is the number of serials followed by the serials, 4 bytes each: 3 serials make 16
  // bytes.
  std::vector<BYTE> body(4 + 4 * serials.size());
  ByteWriter w(body.data(), static_cast<int>(body.size()));
  w.U32(static_cast<DWORD>(serials.size()));
  for (DWORD serial : serials) w.U32(serial);
  g_pGameControl->SEND_PetSkillEx(static_cast<int32_t>(pet->GetSerial()), static_cast<WORD>(skillId), body.data(),
                                  static_cast<int>(body.size()), kCraftRequestValue);
  return true;
}

void CACMethod::SprintfEquation(char* equation, int equationSize, char* tip, int tipSize, int x, int y) const {
  // Without a product or materials both output buffers keep their old content.
  if (m_Product.m_nRole != ACITEM_TARGET || m_Items.empty()) return;
  // Shows the result of the last CalMax; it is not worked out anew here.
  const std::string count = "(" + std::to_string(m_nMax) + ")";
  std::string items;
  for (const CACItem& item : m_Items) {
    if (!items.empty()) items += " + ";
    items += item.m_strText;
    if (item.m_nNum > 1) items += "*" + std::to_string(item.m_nNum);
  }
  CopyEquationText(equation, equationSize, m_Product.m_strText + count + " = " + items);

  std::string under;
  if (y <= kEquationTipRows) {
    // The text is split by pixel position. With a 4-byte product and "(4)", the product covers x
    // 0-23, the count 24-41 and " = " 42-59, so the first material starts at 60.
    const int productEnd = EquationWidth(m_Product.m_strText);
    const int countEnd = productEnd + EquationWidth(count);
    if (x < productEnd) {
      under = RecipeTip(m_Product.m_strText);
    } else if (x < countEnd) {
      under = "您可以合成的数量";
    } else {
      int left = countEnd + EquationWidth(" = ");
      for (const CACItem& item : m_Items) {
        // The width includes the " + " that follows, so pointing at a separator gives the tip of
        // the item before it.
        const int right = left + EquationItemWidth(item);
        if (x >= left && x < right) {
          under = RecipeTip(item.m_strText);
          break;
        }
        left = right;
      }
    }
  }
  // Reached with an empty text when the pointer is on nothing, which clears the previous tip.
  CopyEquationText(tip, tipSize, under);
}

// ---- The manager ------------------------------------------------------------

const char* CACMethodMgr::GetCraftName(int craft) {
  return craft >= 0 && craft < kCraftCount ? kCraftSkills[craft].pszName : nullptr;
}

int CACMethodMgr::FindCraft(const char* name) {
  for (int craft = 0; name && craft < kCraftCount; craft++) {
    if (std::strcmp(name, kCraftSkills[craft].pszName) == 0) return craft;
  }
  return -1;
}

int CACMethodMgr::GetCraftPetSkill(int craft) {
  return craft >= 0 && craft < kCraftCount ? kCraftSkills[craft].nPetSkill : 0;
}

bool CACMethodMgr::InitChildElement(TiXmlElement* element) {
  if (!CmpName(element, "equation", false)) return false;
  CACMethod method;
  method.Init(element);
  const int craft = FindCraft(method.m_strSkillName.c_str());
  // A recipe of an unknown craft is dropped, but the element still counts as handled.
  if (craft < 0) return true;
  method.m_pOwner = this;
  // Appending may move the group's recipes in memory, so loading has to come before any of them is
  // put on the active list.
  m_Crafts[craft][method.m_strItemType].push_back(std::move(method));
  return true;
}

void CACMethodMgr::Clear() {
  m_Counts.clear();
  // The active list points into the recipes emptied here.
  m_Active.clear();
  for (Craft& craft : m_Crafts) craft.clear();
  m_dwRunState = RUN_SWITCH;
  m_bLoadPermit = 1;
}

// Keeps the recipes and the item counts, unlike Clear, and removes only the player's choices. It
// also permits one more load of the settings file.
void CACMethodMgr::ResetUse() {
  for (Craft& craft : m_Crafts) {
    for (auto& [name, group] : craft) {
      for (CACMethod& method : group) {
        method.m_byActive = 0;
        method.m_strTrigger.clear();
        method.m_nThreshold = 0;
        method.m_nMax = 0;
      }
    }
  }
  m_Active.clear();
  m_bLoadPermit = 1;
}

// The first recipe with that product name wins. The pointer goes into the group's vector and lasts
// only while the group is unchanged.
CACMethod* CACMethodMgr::FindMethod(int craft, const std::string& group, const std::string& product) {
  if (craft < 0 || craft >= kCraftCount) return nullptr;
  Group* methods = XmlFindRecord(m_Crafts[craft], group);
  if (!methods) return nullptr;
  for (CACMethod& method : *methods) {
    if (method.m_Product.m_strText == product) return &method;
  }
  return nullptr;
}

void CACMethodMgr::EnumPackage() {
  GUARD("CACMethodMgr::EnumPackage");
  m_Counts.clear();
  for (int pack : {kCraftBag, kCraftMaterialPack}) {
    int slots = 0;
    const tagGood* head = CGoodPacks::FindPack(pack, slots);
    for (int i = 0; i < slots; i++) {
      const tagGood& good = head[i];
      // A slot without a serial is empty.
      if (!good.GetSerial()) continue;
      char name[GOOD_NAME_SIZE];
      good.GetName(name, sizeof name);
      // Stacks with the same name share one entry, which starts at a total of 0 when first met.
      SACCount& count = m_Counts[name];
      const int mode = good.GetStdMode();
      // Only bag items of these classes count by durability: 1250 gives 12 units, and the
      // remainder is lost. In the material pack the same classes count by amount.
      const bool byDura = pack == kCraftBag && mode >= kDuraClassFirst && mode <= kDuraClassLast;
      count.nTotal += byDura ? good.GetDura() / kDuraUnit : good.GetAmount();
      count.serials.push_back(good.GetSerial());
    }
  }
}

int CACMethodMgr::CheckAllMethod() {
  GUARD("CACMethodMgr::CheckAllMethod");
  // A copy: crafting may not change the list, but the walk must not depend on it.
  const std::vector<CACMethod*> active = m_Active;
  for (CACMethod* method : active) {
    // Stops after one request, because the counts still include the items just sent; the next
    // PackageUpdate recounts before another craft.
    if (method->NeedComposite() && method->DoComposite()) return 1;
  }
  return 0;
}

void CACMethodMgr::PackageUpdate() {
  GUARD("CACMethodMgr::PackageUpdate");
  // The recount runs even with crafting off, since CalMax reads the counts too, and it must
  // precede the check so that no old serials are sent.
  EnumPackage();
  if ((m_dwRunState & RUN_CRAFT) && !m_Active.empty()) CheckAllMethod();
}

// ---- Item tips ----------------------------------------------------------------

bool CACTipsMgr::InitChildElement(TiXmlElement* element) {
  if (!CmpName(element, "Tip", false)) return false;
  CACTips tip;
  tip.Init(element);
  // A later tip for the same item name replaces the earlier one.
  m_Tips[tip.m_strItemName] = tip.m_strText;
  return true;
}

// An unknown name gives an empty text, never null. A found text belongs to the table and must not
// be kept past a change to it.
const char* CACTipsMgr::GetTip(const std::string& name) const {
  const std::string* tip = XmlFindRecord(m_Tips, name);
  return tip ? tip->c_str() : "";
}
