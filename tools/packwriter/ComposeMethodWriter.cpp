/*
 * Turns crafting methods into runs of text fields, and puts a 12-byte header before a body.
 * Nothing is escaped, so names and values must not contain the bytes 11 to 15.
 */
#include "tools/packwriter/ComposeMethodWriter.h"

#include "tools/packwriter/Append.h"

namespace packwriter {

namespace {

void Pair(std::string& out, const std::pair<std::string, std::string>& pair, char end) {
  out += pair.first + end + pair.second + end;
}

}  // namespace

std::string ComposeMethodBytes(const std::vector<ComposeMethod>& methods) {
  std::string out;
  for (const ComposeMethod& m : methods) {
    // The same byte ends both halves: "forge" 0B "3" 0B.
    Pair(out, m.skill, 11);
    for (const auto& material : m.materials) Pair(out, material, 12);
    if (!m.extra.first.empty()) Pair(out, m.extra, 13);
    for (size_t i = 0; i < m.products.size(); i++) {
      out += m.products[i].first + '\x0e' + m.products[i].second;
      // Only the last count gets 15: sword 0E 1 0E shield 0E 2 0F. The method's end byte thus
      // needs at least one product.
      out += i + 1 == m.products.size() ? '\x0f' : '\x0e';
    }
  }
  return out;
}

std::vector<ComposeMethod> SampleComposeMethods() {
  ComposeMethod full;
  full.skill = {"forge", "3"};
  for (int i = 1; i <= 8; i++) full.materials.push_back({"m" + std::to_string(i), std::to_string(i)});
  full.extra = {"mana", "5"};
  full.products = {{"sword", "1"}, {"shield", "2"}};
  ComposeMethod plain;
  plain.skill = {"cook", "1"};
  plain.materials = {{"egg", "2"}};
  plain.products = {{"cake", "1"}};
  return {full, plain};
}

std::string QueryResourceMsg(uint16_t picture, const std::string& body) {
  std::string head(12, '\0');
  PutU16(head, 4, 1092);
  PutU16(head, 6, picture);
  return head + body;
}

}  // namespace packwriter
