// A character's automatic pick-up settings file "item.<name>.cfg", read over
// the defaults of a small "autopick.xml"; whatever it holds, what a save then
// writes reads back to the same settings.
#include <cstdint>
#include <cstring>

#include "data/AutoPickMgr.h"
#include "engine/gfx/Stream.h"
#include "fuzz/support/FuzzSupport.h"
#include "tools/packwriter/AutoPickWriter.h"
#include "world/Character.h"

namespace {

// The first three are the items that the defaults below define; the last two are not among them,
// so names without an entry are compared too.
const char* const kNames[] = {"金创药", "魔法药", "铁剑", "体力:", "Flags"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  g_pStream = new CStream;
  g_pCharacter = new CCharacter;
  g_pCharacter->SetName("Fuzz");
  const std::string xml = packwriter::XmlDocumentText(packwriter::AutoPickDocument(
      {{"药品", {{"金创药", 1, 200, 1}, {"魔法药", 0, -300, 0}}}, {"装备", {{"铁剑", 1, 0, 0}}}}));
  fuzz::WriteGameFile("data/help/autopick.xml", xml.data(), xml.size());
  // A throwaway manager proves that the defaults load: were they missing, the comparisons of each
  // run could agree without testing anything.
  CXmlAutoPickMgr check;
  check.LoadFile(kAutoPickPath);
  if (!check.GetTypeByIndex(1)) fuzz::Fail("the defaults were not read");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The name inside the path must match the one given to the character at start-up, or the input
  // is not the file read.
  fuzz::WriteGameFile("data/help/item.Fuzz.cfg", data, size);
  CXmlAutoPickMgr first;
  first.LoadFile(kAutoPickPath);
  first.ClearConfig();
  first.ReadConfig();
  first.SaveConfig();
  // Repeats the same load, clear and read, now on what the first manager saved, so a setting lost
  // or changed by the save shows up as a difference.
  CXmlAutoPickMgr second;
  second.LoadFile(kAutoPickPath);
  second.ClearConfig();
  second.ReadConfig();
  for (const char* name : kNames) {
    if (first.IsItemPickOn(name) != second.IsItemPickOn(name) || first.IsUseSemiOn(name) != second.IsUseSemiOn(name)) {
      fuzz::Fail("a saved setting read back differently");
    }
  }
  for (int i = 0; i < CXmlAutoPickMgr::kDrinkCount; i++) {
    if (first.GetAutoDrinkValue(i) != second.GetAutoDrinkValue(i)) fuzz::Fail("a saved threshold read back differently");
  }
  if (first.m_dwFlags != second.m_dwFlags) fuzz::Fail("the saved flags read back differently");
  return 0;
}
