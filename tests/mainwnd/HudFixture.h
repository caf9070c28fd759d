// The HUD's tests: the main window's fixture with a hub whose requests wait in
// an unconnected game slot (read back as payloads), the game-wide object, and
// the game panel and HUD monitor made as the root makes them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/game/GlobalData.h"
#include "mainwnd/GamePanelWnd.h"
#include "mainwnd/MonitorWnd.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "net/handlers/MsgTable.h"
#include "model/requests/ItemRequests.h"
#include "support/app/MainWndFixture.h"

namespace hud_test {

// The type and the header fields of a request payload.
struct SRequest {
  int32_t recog = 0;
  WORD type = 0, p1 = 0, p2 = 0, p3 = 0;
  std::string body;
};

inline SRequest Parse(const std::string& payload) {
  SRequest r;
  ByteReader reader(payload.data(), static_cast<int>(payload.size()));
  r.recog = reader.I32();
  r.type = reader.U16();
  r.p1 = reader.U16();
  r.p2 = reader.U16();
  r.p3 = reader.U16();
  if (payload.size() > 12) r.body = payload.substr(12);
  return r;
}

class HudTest : public mainwnd_test::MainWndTest {
 protected:
  void SetUp() override {
    MainWndTest::SetUp();
    g_pGlobalData = &global;
    net = std::make_unique<CGameNet>(1, nullptr, 1124, 0);
    g_pGameNet = net.get();
    g_pGameControl = &hub;
    // No wardrobe request of an earlier test waits for its answer (a waiting
    // one holds back the next for 2 s, and every test's clock starts alike).
    g_dwClothesRequest = 0;
    // The tests set the status bits they need; a new player's word has some.
    m_Player.m_SelfHelper.SetStatusWord(0);
  }
  void TearDown() override {
    g_pGameControl = nullptr;
    g_pGameNet = nullptr;
    net.reset();
    MainWndTest::TearDown();
    g_pGlobalData = nullptr;
  }

  // The requests sent so far (the greeting frame is not a payload of the hub).
  std::vector<SRequest> Sent() {
    std::vector<SRequest> out;
    for (const std::string& p : PendingPayloads(*net)) {
      if (p.rfind("**", 0) != 0) out.push_back(Parse(p));
    }
    return out;
  }
  std::vector<WORD> SentTypes() {
    std::vector<WORD> types;
    for (const SRequest& r : Sent()) types.push_back(r.type);
    return types;
  }
  void ForgetSent() {
    if (tagNetSlot* s = net->GetSlot(0)) s->nPending = 0;
  }

  CGamePanelWndQ* OpenPanel() {
    auto* panel = new CGamePanelWndQ;
    m_pRoot->m_pGamePanel = panel;
    m_pRoot->AddControl(panel, -1);
    m_pRoot->RecordOpenSlot(&m_pRoot->m_pGamePanel);
    panel->Create(m_pRoot);
    return panel;
  }

  CGlobalData global;
  std::unique_ptr<CGameNet> net;
  CGameControl hub{kMsgFamilies, kMsgFamilyCount};
};

// Draws a window and returns the texts the font logged ("text(...)" and
// "scroll(...)" lines) with their points made relative to the window's corner.
inline std::vector<std::string> DrawnTexts(CControl* wnd) {
  std::vector<std::string> out;
  if (!wnd) return out;
  test::DrawLog().clear();
  wnd->Draw();
  for (const std::string& line : test::DrawLog()) {
    if (line.rfind("text(", 0) != 0 && line.rfind("scroll(", 0) != 0) continue;
    const size_t at = line.find(")@") + 2, comma = line.find(',', at), end = line.find('#', comma);
    const int x = std::stoi(line.substr(at, comma - at)) - wnd->m_nScreenX;
    const int y = std::stoi(line.substr(comma + 1, end - comma - 1)) - wnd->m_nScreenY;
    out.push_back(line.substr(0, at) + std::to_string(x) + "," + std::to_string(y) + line.substr(end));
  }
  return out;
}

}  // namespace hud_test
