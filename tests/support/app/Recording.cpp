/*
 * Logs frame-loop calls by overriding the renderer and root windows, and builds, runs and frees
 * the globals that loop works on. Each override logs before doing anything else, so the log shows
 * the order of entry. One static log serves all the objects and outlives a test, so entries stay
 * until a caller clears them.
 */
#include "support/app/Recording.h"

#include "engine/app/App.h"
#include "engine/core/Input.h"
#include "engine/game/GameData.h"
#include "net/GameControl.h"
#include "support/app/Globals.h"
#include "world/Character.h"

namespace test {

std::vector<std::string>& CallLog() {
  static std::vector<std::string> log;
  return log;
}

std::string JoinLog() {
  std::string out;
  for (const std::string& entry : CallLog()) {
    if (!out.empty()) out += ',';
    out += entry;
  }
  return out;
}

bool RecordingGraphic::TestDevice() {
  CallLog().push_back("TestDevice");
  return CGraphicD3Dn::TestDevice();
}

void RecordingGraphic::BeginScene(int noClear, DWORD colour) {
  CallLog().push_back(noClear ? "BeginScene(keep)" : "BeginScene");
  CGraphicD3Dn::BeginScene(noClear, colour);
}

void RecordingGraphic::EndScene(HWND target, const RECT* rect) {
  CallLog().push_back(target ? "EndScene(chat)" : "EndScene");
  CGraphicD3Dn::EndScene(target, rect);
}

// Nothing is captured: the path, which must not be null, is kept for the test to read.
int RecordingGraphic::SaveScreenShot(const char* path) {
  CallLog().push_back("SaveScreenShot");
  lastScreenShot = path;
  return 1;
}

bool RecordingMainWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  CallLog().push_back("root.Msg(" + std::to_string(code) + ")");
  return CMainWnd::Msg(code, type, data);
}

// The base Draw is not called, so the stage is logged without painting the root.
void RecordingMainWnd::Draw() { CallLog().push_back("root.Draw"); }

bool RecordingChatMainWnd::Msg(UINT code, intptr_t, intptr_t) {
  CallLog().push_back("chat.Msg(" + std::to_string(code) + ")");
  return false;
}

void RecordingChatMainWnd::Draw() { CallLog().push_back("chat.Draw"); }

RecordingGraphic* CreateFrameLoopObjects(CGameControl* hub) {
  auto* graphic = new RecordingGraphic;
  g_pGraphic = graphic;
  graphic->CreateWindowDX(nullptr, 0, 0, 800, 600, 1, 0, -1);
  graphic->SetFrameControl(50);
  g_pMainWnd = new RecordingMainWnd;
  // FreeFrameLoopObjects frees the hub through this global, so it must come from the heap and the
  // caller must not delete it.
  g_pGameControl = hub;
  g_pGameData = new CGameData;
  g_pInput = new CInput;
  g_pInput->Acquire();
  return graphic;
}

void FreeFrameLoopObjects() {
  Free(g_pGraphic);
  Free(g_pMainWnd);
  Free(g_pChatMainWnd);
  Free(g_pGameControl);
  Free(g_pGameData);
  Free(g_pInput);
  Free(g_pChatInput);
  Free(g_pCharacter);
}

bool RunFramePasses(int maxPasses, const std::function<bool()>& done, const std::function<void(bool)>& onFrame) {
  int exitCode = 0;
  for (int pass = 0; pass < maxPasses; ++pass) {
    // The condition is tested before a pass and not after the last one: with maxPasses 3, one
    // first met by the third pass still gives false.
    if (done()) return true;
    const unsigned frame = g_pGraphic->GetFrameCount();
    RunFramePass(&exitCode);
    if (g_pGraphic->GetFrameCount() != frame && onFrame) onFrame(!g_pGraphic->IsSkipDraw());
  }
  return false;
}

}  // namespace test
