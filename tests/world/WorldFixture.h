// The world model's tests run on the GUI harness (its root, recording
// renderer, fonts and texture manager with the loader run by hand) over a
// scratch game folder, with the pack reader, the local player and the
// game-wide object made by the data loader, and a show recorder standing in
// for the world view. Program exits throw test::ExitCalled; message boxes are
// kept in MessageBoxes().
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/GameObjects.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Stream.h"
#include "support/app/GameWorld.h"
#include "support/app/Globals.h"
#include "support/app/GuiHarness.h"
#include "support/app/MapCharacters.h"
#include "support/app/ShowRecorder.h"
#include "support/app/WorldFiles.h"
#include "tools/packwriter/CharInfoWriter.h"
#include "world/Character.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

namespace test {

// The local player's id in the world tests that need one.
constexpr DWORD kPlayerId = 7;

inline std::vector<std::string>& MessageBoxes() {
  static std::vector<std::string> boxes;
  return boxes;
}

class WorldTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    MessageBoxes().clear();
    SetExitFunction(ThrowExit);
    SetMessageBoxFunction([](HWND, const char* text, const char*, UINT) {
      MessageBoxes().push_back(text ? text : "");
      return 1;
    });
    packwriter::WriteFileBytes(m_dir.File("data/charinfo.sbl"), packwriter::CharInfoFile(packwriter::DemoCharInfo()));
    WriteMagicFile(m_dir, packwriter::DemoMagicFile());
    g_pStream = new CStream;
    ASSERT_TRUE(LoadGameData());
    // Loading empties the packs, and every record emptied tells the skill
    // windows: the tests start from a quiet root.
    EventLog().clear();
  }
  void TearDown() override {
    FreeGameData();
    Free(g_pStream);
    SetExitFunction(nullptr);
    SetMessageBoxFunction(nullptr);
    GuiTest::TearDown();
  }

  // A character of that kind on the map at (x, y).
  static CSimpleCharacter* Add(DWORD id, int kind, int x, int y, const char* name = "", BYTE dead = 0, BYTE sex = 0) {
    return PlaceCharacter(id, kind, x, y, name, dead, sex);
  }

  // Frame count and duration of a row of the action table (rows 0-131).
  static void SetActionRow(int row, int frames, int duration) {
    int32_t* values = g_pGlobalData->m_CharInfo1[row / CHARINFO_ANIM_ENTRIES][row % CHARINFO_ANIM_ENTRIES];
    values[3] = frames;
    values[4] = duration;
  }

  ShowRecorder shows;
};

}  // namespace test
