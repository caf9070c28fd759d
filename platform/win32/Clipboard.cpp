#include "platform/win32/Clipboard.h"

#include <SDL.h>
#include <iconv.h>

#include <cerrno>

namespace platform {
namespace {

std::string g_localClipboard;

// Converts text between two encodings. A byte that does not convert becomes
// '?', except a GBK icon pair (0xFF and the byte after it), which has no
// character and is left out.
std::string ConvertText(const char* to, const char* from, const std::string& text) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string();
  std::string out;
  char buffer[256];
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof(buffer);
    const size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, outPtr - buffer);
    if (done != static_cast<size_t>(-1) || errno == E2BIG) continue;
    // EILSEQ or EINVAL: skip the byte (or icon pair) that does not convert
    const bool iconPair = static_cast<unsigned char>(*in) == 0xFF && inLeft >= 2;
    if (!iconPair) out += '?';
    const size_t skip = iconPair ? 2 : 1;
    in += skip;
    inLeft -= skip;
  }
  iconv_close(cd);
  return out;
}

bool HasVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

bool SetClipboardText(const std::string& gbk) {
  if (!HasVideo()) {
    g_localClipboard = gbk;
    return true;
  }
  const std::string utf8 = ConvertText("UTF-8", "GBK", gbk);
  return SDL_SetClipboardText(utf8.c_str()) == 0;
}

std::string GetClipboardText() {
  if (!HasVideo()) return g_localClipboard;
  char* utf8 = SDL_GetClipboardText();
  if (!utf8) return std::string();
  std::string gbk = ConvertText("GBK", "UTF-8", utf8);
  SDL_free(utf8);
  return gbk;
}

}  // namespace platform
