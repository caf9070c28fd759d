#include "platform/win32/MessageBox.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/win32/Text.h"
#include "platform/win32/Window.h"

namespace platform {
namespace {

MessageBoxHook g_messageBoxHook;

struct Button {
  int id;
  const char* label;
  Uint32 flags;
};

struct ButtonSet {
  UINT type;
  int count;
  Button buttons[2];
  int closeAnswer;  // the answer when the box is closed without a button
};

const ButtonSet kButtonSets[] = {
    {MB_OK, 1, {{IDOK, "确定", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT}}, IDOK},
    {MB_OKCANCEL,
     2,
     {{IDOK, "确定", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT}, {IDCANCEL, "取消", SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT}},
     IDCANCEL},
    {MB_YESNO,
     2,
     {{IDYES, "是", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT}, {IDNO, "否", SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT}},
     IDNO},
};

const ButtonSet& ButtonsOf(UINT type) {
  for (const ButtonSet& s : kButtonSets) {
    if (s.type == (type & 0xF)) return s;
  }
  return kButtonSets[0];
}

Uint32 IconFlags(UINT type) {
  switch (type & 0xF0) {
    case MB_ICONERROR: return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
  }
}

// The box's own process, which the toolkit forks to show a box on X11, ends
// with the program instead of staying on screen: the main thread's children
// get the signal, then it ends the program as it ends one without handlers.
// Only calls that are safe in a signal handler.
void EndWithTheBox(int signal) {
  char path[48] = "/proc/self/task/";
  size_t at = std::strlen(path);
  char digits[16];
  int count = 0;
  for (unsigned long pid = static_cast<unsigned long>(getpid()); pid || !count; pid /= 10) digits[count++] = static_cast<char>('0' + pid % 10);
  while (count) path[at++] = digits[--count];
  std::memcpy(path + at, "/children", sizeof "/children");
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    char list[512];
    const ssize_t n = read(fd, list, sizeof list);
    close(fd);
    long child = 0;
    for (ssize_t i = 0; i <= n; i++) {
      if (i < n && list[i] >= '0' && list[i] <= '9') {
        child = child * 10 + (list[i] - '0');
      } else {
        if (child > 0) kill(static_cast<pid_t>(child), SIGTERM);
        child = 0;
      }
    }
  }
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(signal, &plain, nullptr);
  raise(signal);
}

// While a box waits for its answer the frame loop stands still, so a close
// request it would act on never comes: SIGINT and SIGTERM end the program at
// once, and the box's process with it. The handlers come back after.
class CSignalsEndTheProgram {
 public:
  CSignalsEndTheProgram() {
    struct sigaction plain {};
    plain.sa_handler = EndWithTheBox;
    sigemptyset(&plain.sa_mask);
    sigaction(SIGINT, &plain, &m_Int);
    sigaction(SIGTERM, &plain, &m_Term);
  }
  ~CSignalsEndTheProgram() {
    sigaction(SIGINT, &m_Int, nullptr);
    sigaction(SIGTERM, &m_Term, nullptr);
  }
  CSignalsEndTheProgram(const CSignalsEndTheProgram&) = delete;
  CSignalsEndTheProgram& operator=(const CSignalsEndTheProgram&) = delete;

 private:
  struct sigaction m_Int {}, m_Term {};
};

}  // namespace

void SetMessageBoxHook(MessageBoxHook hook) { g_messageBoxHook = std::move(hook); }

}  // namespace platform

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  if (!text) text = "";
  if (!caption) caption = "";
  platform::CSignalsEndTheProgram signalsEnd;
  if (platform::g_messageBoxHook) return platform::g_messageBoxHook(text, caption, type);
  const platform::ButtonSet& set = platform::ButtonsOf(type);
  std::string utf8Text = platform::GbkToUtf8(text);
  std::string utf8Caption = platform::GbkToUtf8(caption);
  if (platform::DisplayAvailable()) {
    SDL_MessageBoxButtonData buttons[2];
    for (int i = 0; i < set.count; ++i) {
      buttons[i].flags = set.buttons[i].flags;
      buttons[i].buttonid = set.buttons[i].id;
      buttons[i].text = set.buttons[i].label;
    }
    SDL_MessageBoxData data{};
    data.flags = platform::IconFlags(type);
    data.window = static_cast<SDL_Window*>(platform::NativeWindow(owner));
    data.title = utf8Caption.c_str();
    data.message = utf8Text.c_str();
    data.numbuttons = set.count;
    data.buttons = buttons;
    int answer = -1;
    if (SDL_ShowMessageBox(&data, &answer) == 0) return answer < 0 ? set.closeAnswer : answer;
  }
  fprintf(stderr, "[%s] %s\n", utf8Caption.c_str(), utf8Text.c_str());
  return set.buttons[0].id;
}
