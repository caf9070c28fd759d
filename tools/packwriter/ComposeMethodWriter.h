// Writer of the crafting-method answers (server message 1092) for the tests,
// the fuzz seeds and the demo: each method a run of text fields, each ended
// by the byte naming its list (11 skill, 12 material, 13 extra cost, 14
// product) and the method by 15; names and values alternate.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace packwriter {

struct ComposeMethod {
  std::pair<std::string, std::string> skill;                   // name, level
  std::vector<std::pair<std::string, std::string>> materials;  // name, count
  std::pair<std::string, std::string> extra;                   // name, points; empty name: none
  std::vector<std::pair<std::string, std::string>> products;   // name, count (the last ends the method)
};
std::string ComposeMethodBytes(const std::vector<ComposeMethod>& methods);
// Two methods: "forge" level 3 with eight material pairs "m1" 1 ... "m8" 8
// (one more than a method keeps), the extra cost "mana" 5 and the products
// "sword" 1 and "shield" 2; "cook" level 1 making "cake" 1 of "egg" 2.
std::vector<ComposeMethod> SampleComposeMethods();
// Header {recog, 1092, 0, picture, 0}: the picture word lies at offset 6.
std::string QueryResourceMsg(uint16_t picture, const std::string& body);

}  // namespace packwriter
