/*
 * Cuts one field per call off the front of a shrinking source.
 */
#include "net/handlers/HandlerText.h"

void ParseSubString(std::string& result, std::string& source, char separator) {
  const size_t at = source.find(separator);
  if (at == std::string::npos) {
    result.swap(source);
    // After the swap, source holds the result's old text, which must not be parsed.
    source.clear();
    return;
  }
  result.assign(source, 0, at);
  source.erase(0, at + 1);
}
