// Recording stand-ins for the renderer and the root windows: each call the frame
// loop makes is appended to one shared log, so tests can check the order of a
// frame's stages.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/gfx/GraphicD3D.h"
#include "mainwnd/MainWnd.h"

class CGameControl;

namespace test {

std::vector<std::string>& CallLog();
std::string JoinLog();  // "a,b,c"

class RecordingGraphic : public CGraphicD3Dn {
 public:
  bool TestDevice() override;
  void BeginScene(int noClear, DWORD colour) override;
  void EndScene(HWND target, const RECT* rect) override;
  int SaveScreenShot(const char* path) override;
  std::string lastScreenShot;
};

class RecordingMainWnd : public CMainWnd {
 public:
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
};

class RecordingChatMainWnd : public CChatMainWnd {
 public:
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
};

// The objects the frame loop needs before it runs frames, as start-up makes
// them: a recording renderer of 800x600 paced at 50 frames a second (the
// global g_pGraphic, returned), a recording root, the hub given, the settings
// object and an acquired main input. FreeFrameLoopObjects deletes them (and
// the chat root and input, and the player, when a test made them).
RecordingGraphic* CreateFrameLoopObjects(CGameControl* hub);
void FreeFrameLoopObjects();

// Runs frame-loop passes until done() holds (true) or maxPasses ran (false).
// onFrame, when given, follows every pass that ran a frame, told whether the
// frame drew.
bool RunFramePasses(int maxPasses, const std::function<bool()>& done,
                    const std::function<void(bool drawn)>& onFrame = nullptr);

}  // namespace test
