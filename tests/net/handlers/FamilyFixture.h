// The fixture of the handler-family tests: the game data of a scratch
// install, the program's hub with every family, a root window that notes each
// window code posted to it (and routes it as the real one does), and an idle
// connection whose pending area holds the requests sent.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/GameObjects.h"
#include "engine/core/SharedTables.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "net/handlers/MsgSamples.h"
#include "net/handlers/MsgTable.h"
#include "platform/win32/Clock.h"
#include "support/app/GameState.h"
#include "support/app/GameWorld.h"
#include "support/app/MsgBoxes.h"
#include "tools/server/GameScript.h"

namespace family_test {

using gamescript::Message;

struct SPost {
  UINT code;
  intptr_t type;
  intptr_t data;
  bool operator==(const SPost& o) const { return code == o.code && type == o.type && data == o.data; }
};

inline std::ostream& operator<<(std::ostream& out, const SPost& p) {
  return out << "(" << p.code << ", " << p.type << ", " << p.data << ")";
}

class PostNotingWnd : public CMainWnd {
 public:
  bool Msg(UINT code, intptr_t type, intptr_t data) override {
    // Input codes and the message boxes (read through TakeAlerts) aside.
    if (code > 270 && code != WND_MSGBOX) {
      posts.push_back({code, type, data});
      if (onPost) onPost(code, type, data);
    }
    return CMainWnd::Msg(code, type, data);
  }
  std::vector<SPost> posts;
  std::function<void(UINT, intptr_t, intptr_t)> onPost;
};

class FamilyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadGameData());
    BuildShareText();
    // Other tests (the hostile messages above all) leave game-wide records
    // filled: every test starts from them empty, before its root notes posts.
    test::ResetGameWideState();
    g_pGameControl = &control;
    g_pGameNet = &net;
    g_pMainWnd = &root;
    root.m_nGameState = GAMESTATE_GAME;
    root.InitAutoMsgList();
  }
  void TearDown() override {
    root.ClearChildControl();
    g_pMainWnd = nullptr;
    g_pGameNet = nullptr;
    g_pGameControl = nullptr;
    test::ResetGameWideState();
    FreeShareText();
  }

  void Feed(const std::string& payload) {
    control.GCL_DoMsg(reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));
  }
  // The posts since the last call, taken.
  std::vector<SPost> TakePosts() {
    std::vector<SPost> out;
    out.swap(root.posts);
    return out;
  }
  // The requests sent since the last call, taken.
  std::vector<std::string> TakeSent() {
    std::vector<std::string> sent = PendingPayloads(net);
    net.GetSlot(0)->nPending = 0;
    return sent;
  }
  // The texts of the alerts queued since the last call.
  std::vector<std::string> TakeAlerts() { return test::TakeMsgBoxTexts(); }
  int LogLines() const { return world.LogLines(); }

  test::GameWorld world;
  platform::ScopedManualClock clock;
  CGameNet net{1, nullptr, 1124, 51};
  CGameControl control{kMsgFamilies, kMsgFamilyCount};
  PostNotingWnd root;
};

}  // namespace family_test
