#include "support/app/Recording.h"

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

int RecordingGraphic::SaveScreenShot(const char* path) {
  CallLog().push_back("SaveScreenShot");
  lastScreenShot = path;
  return 1;
}

bool RecordingMainWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  CallLog().push_back("root.Msg(" + std::to_string(code) + ")");
  return CMainWnd::Msg(code, type, data);
}

void RecordingMainWnd::Draw() { CallLog().push_back("root.Draw"); }

bool RecordingChatMainWnd::Msg(UINT code, intptr_t, intptr_t) {
  CallLog().push_back("chat.Msg(" + std::to_string(code) + ")");
  return false;
}

void RecordingChatMainWnd::Draw() { CallLog().push_back("chat.Draw"); }

}  // namespace test
