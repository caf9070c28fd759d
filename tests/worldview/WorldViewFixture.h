// The world view's tests: the world fixture (recording renderer, root, local
// player and game-wide object) with a map of its own loaded, the player on
// it, a manual clock, and a world view whose figure painters and steppers
// record their calls instead of drawing.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "net/KeepingControl.h"
#include "net/handlers/MsgTable.h"
#include "platform/win32/Clock.h"
#include "platform/win32/WindowSystem.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/WorldFixture.h"
#include "worldview/GameWnd.h"

namespace test {

// Records each call of the parts the frame hands its figures and steps to,
// as "Name(id@x,y)" (id 0 for the own figure).
class RecordingGameWnd : public CGameWnd {
 public:
  void DrawHuman(int x, int y, CSimpleCharacter* c) override { Log("DrawHuman", c, x, y); }
  void DrawHumanAlpha(int x, int y, CSimpleCharacter* c, DWORD) override { Log("DrawHumanAlpha", c, x, y); }
  void DrawOtherHuman(int x, int y, CSimpleCharacter* c) override { Log("DrawOtherHuman", c, x, y); }
  void DrawDoubleFlyHuman(int x, int y, CSimpleCharacter* driver, CSimpleCharacter* passenger) override {
    char line[96];
    std::snprintf(line, sizeof(line), "DrawDoubleFlyHuman(%u+%u@%d,%d)", driver ? driver->GetId() : 0u,
                  passenger ? passenger->GetId() : 0u, x, y);
    calls.push_back(line);
  }
  void DrawNpc(int x, int y, CSimpleCharacter* c) override {
    Log("DrawNpc", c, x, y);
    if (claimMonster && c->GetId() == claimMonster) g_pMainWnd->SetCursorType(static_cast<int>(claimMonster), nullptr);
  }
  void DrawNpcAlpha(int x, int y, CSimpleCharacter* c, DWORD) override { Log("DrawNpcAlpha", c, x, y); }
  void DrawMonster(int x, int y, CSimpleCharacter* c) override {
    Log("DrawMonster", c, x, y);
    if (claimMonster && c->GetId() == claimMonster) g_pMainWnd->SetCursorType(static_cast<int>(claimMonster), nullptr);
  }
  void DrawMonsterAlpha(int x, int y, CSimpleCharacter* c, DWORD colour) override {
    Log("DrawMonsterAlpha", c, x, y);
    alphaColour = colour;
  }
  void DealPlayer() override { calls.push_back("DealPlayer"); }
  void PreReadMapTex(int, int) override { calls.push_back("PreReadMapTex"); }
  bool GetDropedObject() override {
    calls.push_back("GetDropedObject");
    return true;
  }
  bool StartFollow(CSimpleCharacter* c) override {
    Log("StartFollow", c, 0, 0);
    return false;
  }
  void CharDoNextStep(CSimpleCharacter* c) override { Log("CharDoNextStep", c, 0, 0); }
  void PlayerDoNextStep() override { calls.push_back("PlayerDoNextStep"); }

  void Log(const char* name, CSimpleCharacter* c, int x, int y) {
    char line[96];
    std::snprintf(line, sizeof(line), "%s(%u@%d,%d)", name, c ? c->GetId() : 0u, x, y);
    calls.push_back(line);
  }
  bool Called(const std::string& call) const {
    for (const std::string& c : calls) {
      if (c == call) return true;
    }
    return false;
  }
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& c : calls) n += c.compare(0, prefix.size(), prefix) == 0;
    return n;
  }

  std::vector<std::string> calls;
  DWORD claimMonster = 0;  // the monster or NPC that claims the hover as it is drawn
  DWORD alphaColour = 0;
};

class WorldViewTest : public WorldTest {
 protected:
  static constexpr int kSide = 70;
  static constexpr int kPlayerX = 30, kPlayerY = 30;

  void SetUp() override {
    WorldTest::SetUp();
    clock.now = 100000;
    packwriter::MapGrid grid(kSide, kSide);
    grid.BlockBorder(1);
    grid.At(kPlayerX + 2, kPlayerY).flags = 2;  // a rock two tiles east of the player
    for (int y = 0; y < kSide; y++) {
      for (int x = 0; x < kSide; x++) grid.At(x, y).tile = 1;
    }
    WriteMapFile(m_dir, "5", packwriter::MapFileV3(grid));
    g_pGameMap = new CGameMap;
    ASSERT_TRUE(g_pGameMap->LoadMap("5"));
    g_pGameMap->m_bViewPrepared = 1;
    g_pCharacter->SetInfoU32(PLAYER_ID, kPlayerId);
    g_pCharacter->m_nX = kPlayerX;
    g_pCharacter->m_nY = kPlayerY;
    view = new RecordingGameWnd;
    g_pMainWnd->AddControl(view, -1);
    view->Create(g_pMainWnd);
  }
  void TearDown() override {
    g_pMainWnd->RemoveControl(&view);
    Free(g_pGameMap);
    WorldTest::TearDown();
  }

  // The guide pet out (its field at 72 is 15) on the map named "1": the
  // route arrow and the pet-evolve hint wait for both. Put back with
  // TakeInGuidePet.
  static void PutOutGuidePet() {
    tagGood& pet = g_pCharacter->m_Items[PACKS_PET_EGGS];
    BYTE image[GOOD_IMAGE_SIZE] = {1};  // a pet
    image[72] = 15;
    pet.SetWire(image, 1);
    pet.SetSerial(9);
    pet.SetPetMood(1);  // the one out
    std::snprintf(g_pGameMap->m_szName, sizeof g_pGameMap->m_szName, "%s", "1");
  }
  static void TakeInGuidePet() { g_pCharacter->m_Items[PACKS_PET_EGGS].SetSerial(0); }

  platform::ScopedManualClock clock;
  RecordingGameWnd* view = nullptr;
};

// A request as the client queued it: its type and parameters.
struct SSent {
  int type, p1, p2, p3;
};

// The world view with the message hub and a connection that is not open, so
// that the requests the view sends stay queued where the test reads them.
class SendingWorldViewTest : public WorldViewTest {
 protected:
  void SetUp() override {
    WorldViewTest::SetUp();
    g_pGameControl = &control;
    g_pGameNet = &net;
    view->Draw();  // the grid around the player
  }
  void TearDown() override {
    platform::ResetKeyboard();
    g_pGameNet = nullptr;
    g_pGameControl = nullptr;
    WorldViewTest::TearDown();
  }
  // The requests queued so far.
  std::vector<SSent> Sent() {
    std::vector<SSent> out;
    for (const std::string& p : PendingPayloads(net)) {
      auto word = [&](int at) {
        return static_cast<int>(static_cast<uint8_t>(p[at]) | static_cast<uint8_t>(p[at + 1]) << 8);
      };
      if (p.size() >= 12) out.push_back({word(4), word(6), word(8), word(10)});
    }
    return out;
  }
  // Forgets the requests queued so far.
  void ForgetSent() { net.GetSlot(0)->nPending = 0; }
  // The key state as the program reads it from the queue.
  static void ReadKey(UINT message, WPARAM key) {
    MSG m{};
    m.message = message;
    m.wParam = key;
    m.lParam = (message == WM_KEYUP ? (1u << 31) : 0) | (0x2A << 16);
    platform::NoteInputRead(m);
  }

  CGameControl control{kMsgFamilies, kMsgFamilyCount};
  CGameNet net{1, nullptr, 1124, 51};
};

}  // namespace test
