// Writer of the item mall's formats, shared by the tests, the fuzz seeds and
// the demo: the mall goods list (server 653: type groups and featured goods),
// the goods of a shelf (the body of a buy menu), the ranking block, and the
// page-id pages the page service answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace packwriter {

// A sub-type of a goods type: its key and its name (at most 13 bytes kept).
struct MallSubType {
  uint16_t key = 0;
  std::string name;
};
struct MallTypeGroup {
  uint8_t type = 0;
  std::vector<MallSubType> entries;
};
// A mall good: what its 156-byte item image carries in the mall.
struct MallGood {
  uint32_t key = 0;  // the serial
  int32_t price = 0;
  std::string name;
  uint16_t looks = 0;
  uint16_t amount = 0;
  uint8_t moneyType = 0;
  uint32_t kind = 0;  // 0 an item; anything else counts as sold out
  uint16_t stdMode = 0;
  uint16_t index = 0;  // the item template
  uint8_t mallTag = 0;  // the badges of the new mall (bits 0-3)
};
std::string MallGoodBytes(const MallGood& g);  // 156 bytes

// The body of message 653: the type groups, then each featured good with its
// 32-bit value (the third byte sorts them).
struct MallFeatured {
  MallGood good;
  int32_t value = 0;
};
std::string MallTypesBody(const std::vector<MallTypeGroup>& groups);
std::string MallCatalogueBody(const std::vector<MallTypeGroup>& groups, const std::vector<MallFeatured>& featured);

// The body of a buy menu: the item images of the shelf, one after another.
// The new mall's cut-price menu (sub-kind 3) carries its goods the same way.
std::string MallShelfBody(const std::vector<MallGood>& goods);
std::string MallCutPriceBody(const std::vector<MallGood>& goods);

// The new mall's recommended outfits (server 869): entries of 36 bytes, a
// 16-byte NUL-padded name, a u32 number, 8 bytes of looks, three looks
// options and five unread bytes.
struct MallCommend {
  std::string name;
  uint32_t number = 0;
  std::string looks;  // at most 8 bytes kept
  uint8_t options[3] = {};
};
std::string MallCommendBody(const std::vector<MallCommend>& outfits);
// The body of a ranking block (buy menu of kind 128): entries of a u16
// presence (1, or 0 for an empty name), a 16-byte NUL-padded name and a u16
// level; lists of five entries one after another.
struct MallRank {
  std::string name;
  uint16_t level = 0;
};
std::string MallRankingBody(const std::vector<MallRank>& ranks);

// A page-id page as the page service serves it: an HTML page with one hidden
// input of that id and value.
std::string MallPageIdPage(const std::string& id, const std::string& value);

}  // namespace packwriter
