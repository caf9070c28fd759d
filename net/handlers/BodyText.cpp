/*
 * Fetches a message's text and shortens it in place when overlong.
 */
#include "net/handlers/BodyText.h"

#include "engine/core/GbkText.h"
#include "net/GameControl.h"

std::string BoundedBodyText(const SMsg& msg, int limit) {
  // The extra byte tells overlong text from text of exactly limit bytes.
  std::string text = msg.BodyText(limit + 1);
  if (static_cast<int>(text.size()) > limit) {
    text.push_back('\0');
    text.resize(CutGbkString(text.data(), limit));
  }
  return text;
}
