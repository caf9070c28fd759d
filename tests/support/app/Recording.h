// Recording stand-ins for the renderer and the root windows: each call the frame
// loop makes is appended to one shared log, so tests can check the order of a
// frame's stages.
#pragma once

#include <string>
#include <vector>

#include "engine/gfx/GraphicD3D.h"
#include "mainwnd/MainWnd.h"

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

}  // namespace test
