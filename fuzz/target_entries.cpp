// The 16-byte target entries of an action message: the first byte is the hit
// type, the rest the entries, built into a hit list and applied to a small
// world (the player, a character of every kind and shows made at once).
#include <cstdint>

#include "engine/app/GameObjects.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Stream.h"
#include "fuzz/support/FuzzSupport.h"
#include "support/app/ShowRecorder.h"
#include "tools/packwriter/CharInfoWriter.h"
#include "tools/packwriter/MagicFileWriter.h"
#include "tools/packwriter/PackWriter.h"
#include "world/Action.h"
#include "world/Character.h"
#include "world/MapArray.h"

namespace {

const DWORD kPlayer = 1;

// Shows start as the world view would start them: a record and one node.
magic_show_t* CreateShow(CMagicShowControl& shows, WORD key, DWORD kind, DWORD owner, DWORD target) {
  return test::StartShow(shows, key, kind, owner, target, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string& game = fuzz::ScratchGame();
  packwriter::WriteFileBytes(game + "/data/charinfo.sbl", packwriter::CharInfoFile(packwriter::DemoCharInfo()));
  packwriter::WriteFileBytes(game + "/data/magicfile.mag", packwriter::MagicFileBytes(packwriter::DemoMagicFile()));
  g_pStream = new CStream;
  g_pGameData = new CGameData;
  if (!LoadGameData()) fuzz::Fail("the game data did not load");
  g_pCharacter->SetId(kPlayer);
  g_pCharacter->SetMapPKType(5);
  g_pfnCreateMagic = CreateShow;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  CMapArray& index = g_pGlobalData->m_MapArray;
  for (DWORD id = 2; id <= 6; ++id) {
    CSimpleCharacter* c = index.AddCharacter(static_cast<int>(id), 3, id, false);
    c->m_byInfo[CHAR_KIND] = static_cast<BYTE>(id - 2);
    c->SetId(id);
    c->MoveTo(static_cast<int>(id), 3);
  }
  STargetData* hits = nullptr;
  const int entries = static_cast<int>(size) - 1;
  const int built = BuildTargetList(&hits, data + 1, entries, data[0], data[0]);
  if (entries % 16 == 0 && built != 0 && built != entries / 16) fuzz::Fail("a count other than the entries");
  ApplyTargetHits(&hits);
  if (hits) fuzz::Fail("hits left after they were applied");
  g_pCharacter->FlushActions(true);
  g_pCharacter->ClearActionQueue(true);
  g_pCharacter->m_MagicShow.FreeAllShows();
  index.Clear();
  return 0;
}
