// The main window's harness with a connection that keeps the requests sent
// and the program's message table: windows that talk to the server are fed
// messages through the hub and their requests read back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "net/handlers/MsgTable.h"
#include "support/app/MainWndFixture.h"

namespace mainwnd_test {

class ConnectedMainWndTest : public MainWndTest {
 protected:
  void SetUp() override {
    MainWndTest::SetUp();
    net = std::make_unique<CGameNet>(1, nullptr, 1124, 0);
    g_pGameNet = net.get();
    control = std::make_unique<CGameControl>(kMsgFamilies, kMsgFamilyCount);
    g_pGameControl = control.get();
  }
  void TearDown() override {
    g_pGameControl = nullptr;
    g_pGameNet = nullptr;
    control.reset();
    net.reset();
    MainWndTest::TearDown();
  }

  // Input codes as the harness feeds them, and:
  using MainWndTest::Feed;
  // one server message through the program's table.
  void Feed(const std::string& payload) {
    control->GCL_DoMsg(reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));
  }
  // The requests sent since the last call, taken.
  std::vector<std::string> TakeSent() {
    std::vector<std::string> sent = PendingPayloads(*net);
    net->GetSlot(0)->nPending = 0;
    return sent;
  }

  std::unique_ptr<CGameNet> net;
  std::unique_ptr<CGameControl> control;
};

}  // namespace mainwnd_test
