// The data families of skills, crafting and the periphery tables over one
// document: magic, pet skills (with their state words and availability test),
// arena magic, guild skills, crafting recipes (largest number and display),
// item tips, window help, magic wishes (with the offers drawn), NPC lists and
// upgrade options. Every kept record must be found again by its key.
#include <cstdint>
#include <string>

#include "data/ACMethodMgr.h"
#include "data/NonsuchBallMgr.h"
#include "data/NpcListMgr.h"
#include "data/WindowHelpMgr.h"
#include "data/WishMgr.h"
#include "data/XmlDocument.h"
#include "data/XmlGuildSkillMgr.h"
#include "data/XmlMagicMgr.h"
#include "data/XmlPKMagicMgr.h"
#include "data/XmlPetSkillMgr.h"
#include "fuzz/support/FuzzSupport.h"
#include "engine/game/MsgBoxMgr.h"

namespace {

void PetSkills(TiXmlElement* root) {
  CXmlPetSkillMgr skills;
  skills.Init(root);
  for (int id : skills.GetSkillIds()) {
    const CXmlPetSkill* skill = skills.FindSkill(id);
    if (!skill) fuzz::Fail("a listed pet skill is not found");
    // Only the low five bits of the id go into the state word, under the fixed bits 0x0440: id 37
    // (0x25) gives 0x0445. Ids that are 32 apart therefore share one word.
    skills.UpdateSkill(static_cast<WORD>((id & 0x1F) | 0x0440));
    const int fees[] = {1, 2, 3, 4};
    skills.SetSkillFee(id, fees, 4);
    skills.CheckAvailable(id);
    // Asks for the level numbered by the count itself, one past the last when levels count from 0.
    // The result is dropped, as only the access is being tried.
    skill->GetLevel(skill->GetLevelCount());
  }
  skills.RestoreSkill();
  // The box queue belongs to its class and not to this manager, so boxes left in it by one input
  // would still be there for the next.
  CMsgBoxMgr::Clear();
}

void Recipes(TiXmlElement* root) {
  CACMethodMgr recipes;
  recipes.Init(root);
  CACTipsMgr tips;
  tips.Init(root);
  for (int craft = 0; craft < CACMethodMgr::kCraftCount; craft++) {
    for (const auto& [group, methods] : recipes.GetCraft(craft)) {
      for (const CACMethod& method : methods) {
        // The stored recipes are reached through const references, so CalMax and the display work
        // on a copy.
        CACMethod copy = method;
        copy.CalMax();
        char equation[64], tip[32];
        copy.SprintfEquation(equation, sizeof equation, tip, sizeof tip, 30, 5);
        // The bound is inclusive: a count of 3 asks for items 0 to 3, and each of the four must
        // exist.
        for (int i = 0; i <= copy.GetItemCount(); i++) {
          if (!copy.GetItem(i)) fuzz::Fail("a recipe item is missing");
        }
        tips.GetTip(copy.m_Product.m_strText);
        // Only a null result fails, so two recipes of one group with the same product text both
        // pass, whichever of them the search returns.
        if (!recipes.FindMethod(craft, group, method.m_Product.m_strText)) fuzz::Fail("a recipe is not found");
      }
    }
  }
}

void Wishes(TiXmlElement* root) {
  CWishMgr wishes;
  wishes.Init(root);
  for (int i = 0; i < wishes.GetWishCount(); i++) {
    if (!wishes.FindWish(wishes.GetWishAt(i)->m_nWishId)) fuzz::Fail("a wish is not found by its id");
  }
  // The draw needs the loaded wishes, so it comes after Init; each id drawn must then lead back to
  // a wish.
  wishes.GenerateRandomId();
  for (int id : wishes.GetOffers()) {
    const CMagicWish* wish = wishes.FindWish(id);
    if (!wish) fuzz::Fail("an offer names no wish");
  }
}

void Periphery(TiXmlElement* root) {
  CWindowHelpMgr help;
  help.Init(root);
  CNpcListMgr npcs;
  npcs.Init(root);
  std::vector<CNpcNode> list;
  for (const auto& [index, map] : npcs.GetMaps()) {
    if (!npcs.GetNpc(index, list)) fuzz::Fail("a map is not found by its index");
  }
  CNonsuchBallMgr balls;
  balls.Init(root);
  // Runs from one below slot 0 up to the slot count itself, so that numbers off both ends are
  // asked for as well.
  for (int slot = -1; slot <= CNonsuchBallMgr::kSlotCount; slot++) balls.GetSlotName(slot);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CXmlDocument doc;
  if (!doc.Parse(reinterpret_cast<const char*>(data), size)) return 0;
  TiXmlElement* root = doc.RootElement();
  CXmlMagicMgr magic;
  magic.Init(root);
  CXmlPKMagicMgr pk;
  pk.Init(root);
  CXmlGuildSkillMgr guild;
  guild.Init(root);
  PetSkills(root);
  Recipes(root);
  Wishes(root);
  Periphery(root);
  return 0;
}
