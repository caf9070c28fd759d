#include "platform/win32/Text.h"

#include <iconv.h>

#include <cerrno>

namespace platform {
namespace {

// One converter per direction and thread: an iconv descriptor keeps state.
class Converter {
 public:
  explicit Converter(bool toGbk) {
    for (const char* gbk : {"CP936", "GBK"}) {
      if (cd_ == kNone) cd_ = toGbk ? iconv_open(gbk, "UTF-8") : iconv_open("UTF-8", gbk);
    }
  }
  ~Converter() {
    if (cd_ != kNone) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // skipBad tells how many input bytes make up the unconvertible character at p.
  std::string Run(std::string_view in, std::string_view replacement,
                  size_t (*skipBad)(const char* p, size_t left)) {
    std::string out;
    out.reserve(in.size() * 3 / 2 + 4);
    if (cd_ == kNone) {
      for (char c : in) out += (static_cast<unsigned char>(c) < 0x80) ? std::string(1, c) : std::string(replacement);
      return out;
    }
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char buffer[512];
    while (left > 0) {
      char* dst = buffer;
      size_t room = sizeof buffer;
      size_t r = iconv(cd_, &src, &left, &dst, &room);
      out.append(buffer, static_cast<size_t>(dst - buffer));
      if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
      // EILSEQ (bad or unmappable) or EINVAL (cut at the end): replace and go on.
      out.append(replacement);
      size_t skip = skipBad(src, left);
      src += skip;
      left -= skip;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
  iconv_t cd_ = kNone;
};

size_t SkipOneByte(const char*, size_t) { return 1; }

// A bad UTF-8 character is skipped with its continuation bytes, so one
// unmappable character becomes one '?'.
size_t SkipUtf8Character(const char* p, size_t left) {
  if ((static_cast<unsigned char>(p[0]) & 0xC0) == 0x80) return 1;  // a stray continuation byte
  size_t n = 1;
  while (n < left && n < 4 && (static_cast<unsigned char>(p[n]) & 0xC0) == 0x80) ++n;
  return n;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
  thread_local Converter converter(false);
  return converter.Run(gbk, "\xEF\xBF\xBD", SkipOneByte);
}

std::string Utf8ToGbk(std::string_view utf8) {
  thread_local Converter converter(true);
  return converter.Run(utf8, "?", SkipUtf8Character);
}

}  // namespace platform
