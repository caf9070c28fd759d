// The per-character settings file of automatic crafting ("QXAC"), read against
// a few recipes: straight from the bytes and through the file. Whatever the
// bytes, the answer is one of the file's codes and the active list holds each
// recipe once, switched on.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "data/ACMethodMgr.h"
#include "data/XmlDocument.h"
#include "engine/gfx/Stream.h"
#include "fuzz/support/FuzzSupport.h"
#include "tools/packwriter/DataFileWriter.h"

namespace {

CACMethodMgr& Recipes() {
  static CACMethodMgr recipes;
  return recipes;
}

void CheckActive(int code) {
  static const std::set<int> codes = {ACCFG_READ, ACCFG_NO_FILE, ACCFG_BAD_NAME, ACCFG_NO_MEMORY,
                                      ACCFG_ALREADY_ACTIVE, ACCFG_BAD_RECORD, ACCFG_NO_GROUP, ACCFG_NOT_PERMITTED};
  if (!codes.count(code)) fuzz::Fail("an answer that is no code of the file");
  const std::vector<CACMethod*>& active = Recipes().GetActiveList();
  const std::set<CACMethod*> distinct(active.begin(), active.end());
  if (distinct.size() != active.size()) fuzz::Fail("a recipe is active twice");
  for (const CACMethod* m : active) {
    if (!m->m_byActive) fuzz::Fail("a recipe of the active list is off");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::filesystem::create_directories(fuzz::ScratchGame() + "/data/help/AutoComposite");
  if (!g_pStream) g_pStream = new CStream;
  packwriter::XmlElement root("autocomposite");
  root.children.push_back(packwriter::RecipeElement("烹饪", "汤", 1, {"鱼汤", 1}, {{"鱼", 2}, {"锅", 1, true}}));
  root.children.push_back(packwriter::RecipeElement("烹饪", "汤", 1, {"菜汤", 1}, {{"菜", 2}}));
  root.children.push_back(packwriter::RecipeElement("打造", "剑", 3, {"铁剑", 1}, {{"铁", 10}}));
  const std::string text = packwriter::XmlDocumentText(root);
  CXmlDocument doc;
  if (!doc.Parse(text.data(), text.size())) fuzz::Fail("the recipes do not parse");
  Recipes().Init(doc.RootElement());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CACMethodMgr& recipes = Recipes();
  recipes.ResetUse();
  CheckActive(recipes.ApplyConfig(data, size));
  recipes.ResetUse();
  fuzz::WriteGameFile("data/help/AutoComposite/fuzz.cfg", data, size);
  CheckActive(recipes.LoadConfigFile("fuzz"));
  return 0;
}
