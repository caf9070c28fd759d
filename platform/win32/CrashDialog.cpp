/*
 * Asks the player about a crash and returns whether the answer was to send the report. CrashDialog
 * clears the answer, then lets an installed hook decide alone. Otherwise a scoped CDialogVideo
 * makes sure SDL video is up, the GBK texts become UTF-8, and a message box blocks until the
 * player reacts.
 */
#include "platform/win32/CrashDialog.h"

#include <SDL.h>
#include <iconv.h>

#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

CrashDialogHook g_crashDialogHook;

// Null or empty text gives an empty string. If iconv has no GBK converter, the bytes come back
// unconverted.
std::string GbkToUtf8(const char* text) {
  std::string out;
  if (!text || !*text) return out;
  iconv_t cd = iconv_open("UTF-8", "GBK");
  if (cd == reinterpret_cast<iconv_t>(-1)) return text;
  size_t inLeft = std::strlen(text);
  // A two-byte GBK character takes at most three bytes in UTF-8, so three per input byte is ample:
  // 10 bytes get room for 34, and the last resize cuts the unused tail.
  out.resize(inLeft * 3 + 4);
  char* in = const_cast<char*>(text);
  char* dst = out.data();
  size_t outLeft = out.size();
  while (inLeft > 0) {
    // On failure iconv has already moved the pointers and counts past what it converted, so in
    // stands on the offending byte.
    if (iconv(cd, &in, &inLeft, &dst, &outLeft) != static_cast<size_t>(-1)) break;
    // A byte that isn't GBK becomes '?' and the rest goes on.
    if (outLeft == 0) break;
    *dst++ = '?';
    --outLeft;
    ++in;
    --inLeft;
  }
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

// SDL's video, brought up for the dialog when it was down, and taken down
// again with the dialog (the process may go on: a test, or a cancelled report).
class CDialogVideo {
 public:
  CDialogVideo() {
    const char* video = std::getenv("ORVEK_VIDEO");
    if (video && std::strcmp(video, "none") == 0) return;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
      // Set only when this object started video, so video that was already running stays up
      // afterwards.
      m_bStarted = true;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    m_bDisplay = driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
  }
  ~CDialogVideo() {
    if (m_bStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  CDialogVideo(const CDialogVideo&) = delete;
  CDialogVideo& operator=(const CDialogVideo&) = delete;
  bool DisplayAvailable() const { return m_bDisplay; }

 private:
  bool m_bStarted = false;
  bool m_bDisplay = false;
};

}  // namespace

void SetCrashDialogHook(CrashDialogHook hook) { g_crashDialogHook = std::move(hook); }

bool CrashDialog(const CrashDialogTexts& texts, std::string& answer) {
  answer.clear();
  if (g_crashDialogHook) return g_crashDialogHook(texts, answer);
  CDialogVideo video;
  if (!video.DisplayAvailable()) return false;
  std::string title = GbkToUtf8(texts.title);
  std::string message;
  for (int i = 0; i < texts.lineCount; ++i) {
    if (i > 0) message += '\n';
    message += GbkToUtf8(texts.lines[i]);
  }
  // These named strings keep the c_str pointers in the button table valid while the box is open.
  std::string send = GbkToUtf8(texts.sendButton);
  std::string cancel = GbkToUtf8(texts.cancelButton);
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, cancel.c_str()},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, send.c_str()},
  };
  SDL_MessageBoxData data{};
  data.flags = SDL_MESSAGEBOX_ERROR;
  data.title = title.c_str();
  data.message = message.c_str();
  data.numbuttons = 2;
  data.buttons = buttons;
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) return false;
  // Closing the box without a button leaves a value other than 1, which counts as Cancel.
  return pressed == 1;
}

}  // namespace platform
