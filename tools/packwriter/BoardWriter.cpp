#include "tools/packwriter/BoardWriter.h"

namespace packwriter {

namespace {

// At most max bytes of GBK text, never half a character.
std::string GbkCut(const std::string& text, size_t max) {
  size_t end = 0;
  while (end < text.size()) {
    const size_t step = static_cast<unsigned char>(text[end]) >= 0x81 ? 2 : 1;
    if (end + step > max) break;
    end += step;
  }
  return text.substr(0, end);
}

// The text cut to the field and padded with zero bytes.
std::string Field(const std::string& text, size_t size) {
  std::string out = GbkCut(text, size);
  out.resize(size, '\0');
  return out;
}

void PutField(std::string& record, size_t at, size_t size, const std::string& text) {
  if (record.size() < at + size) record.resize(at + size, '\0');
  // The last byte stays a terminator.
  record.replace(at, size, Field(GbkCut(text, size - 1), size));
}

}  // namespace

std::string BoardPostBody(const std::string& title, const std::string& message) {
  return title + kBoardSeparator + message;
}

void PutBoardTexts(std::string& record, const std::string& title, const std::string& message,
                   const std::string& notice) {
  constexpr size_t kTitleAt = 16, kTitleSize = 16, kNoticeAt = 86, kNoticeSize = 18, kMessageAt = 104,
                   kMessageSize = 18;
  PutField(record, kTitleAt, kTitleSize, title);
  PutField(record, kNoticeAt, kNoticeSize, notice);
  PutField(record, kMessageAt, kMessageSize, message);
}

}  // namespace packwriter
