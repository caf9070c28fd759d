// Writer of the client's data files, shared by the tests, the demo data, the
// benchmarks and the scripted server: XML documents built in code, ".pkt"
// files (the XML text compressed with zlib), the 156-byte item and pet images
// the server sends, the pack-contents blocks and the record patch lists.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "tools/packwriter/PackWriter.h"

namespace packwriter {

// An element built in code. Texts are bytes (GBK), escaped when written.
struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attrs;
  std::string text;  // written before the children
  std::vector<XmlElement> children;

  explicit XmlElement(std::string n = "") : name(std::move(n)) {}
  XmlElement& Attr(const std::string& key, const std::string& value);
  XmlElement& Attr(const std::string& key, const char* value) { return Attr(key, std::string(value)); }
  template <class N, class = std::enable_if_t<std::is_integral_v<N>>>
  XmlElement& Attr(const std::string& key, N value) {
    return Attr(key, std::to_string(value));
  }
  XmlElement& Text(const std::string& value) {
    text = value;
    return *this;
  }
  // Appends a child and returns it (valid until the next child is added).
  XmlElement& Add(XmlElement child);
};

// The document: a declaration line, then the element with CR LF after each
// tag line and two blanks of indentation a level (the text of an element with
// children is followed by its first child at once, so it keeps no line break). Attribute values and texts
// have "&", "<", ">" and the double quote escaped.
std::string XmlDocumentText(const XmlElement& root);
// zlib at the default level: the bytes of a ".pkt" file.
Bytes PackXml(const std::string& text);
bool WriteXmlFile(const std::string& path, const XmlElement& root);
bool WritePktFile(const std::string& path, const XmlElement& root);

// The item image (kind 0), little-endian at the offsets the server uses.
struct ItemImage {
  uint32_t serial = 0;
  int32_t price = 0;
  std::string name;  // at most 15 bytes are written
  uint16_t stdMode = 0;
  uint8_t costumeSet = 0;
  uint16_t shape = 0;  // written high byte first
  uint8_t stars = 0;
  uint8_t level = 0;
  uint16_t looks = 0;
  uint16_t dc1 = 0, dc2 = 0, mc1 = 0, mc2 = 0, ac1 = 0, ac2 = 0, mac1 = 0, mac2 = 0;
  uint8_t need = 0;
  uint8_t needLevel = 0;
  uint8_t quality = 0;
  uint16_t dura = 0, duraMax = 0;
  uint16_t value1 = 0, value2 = 0;
  uint16_t amount = 0;
  std::string extra;  // the text at 72, at most 19 bytes
  uint32_t consignFlags = 0;
  uint8_t enhance = 0, blessing = 0;
  uint16_t elementLevels = 0, elementRate = 0;
  uint8_t moneyType = 0, stateBits = 0, pkNeed = 0;
  uint16_t itemFlags = 0;
  uint8_t lifetime = 0, sex = 0;
  uint16_t index = 0;
  uint8_t mallTag = 0;
};

// The pet image (kind 1).
struct PetImage {
  uint32_t serial = 0;
  std::string name;
  uint16_t looks = 0;
  uint8_t vitality = 0, mood = 0;
  uint8_t vitalityMax = 0, stamina = 0;
  uint16_t hatch = 100;  // percent
  uint16_t gauge = 0, gaugeMax = 0;
  uint16_t level = 0;
  uint32_t linkedItem = 0;
  uint16_t skills[12] = {};
};

constexpr int kGoodImageSize = 156;

Bytes ItemImageBytes(const ItemImage& item);
Bytes PetImageBytes(const PetImage& pet);

// One block of the pack-contents message: pack number, count, then each
// entry's slot byte and 156-byte image.
struct PackEntry {
  uint8_t slot = 0;
  Bytes image;
};
Bytes PackBlock(uint8_t pack, const std::vector<PackEntry>& entries);

// A record patch list: each patch a u16 length, a u16 offset and the bytes.
struct Patch {
  uint16_t offset = 0;
  Bytes bytes;
};
Bytes PatchList(const std::vector<Patch>& patches);

// A crafting recipe ("equation" of autocomposite.xml): the craft, the group,
// the product and the number produced, then materials ("source") and tools
// ("model") with the amounts needed.
struct RecipeItem {
  std::string name;
  int num = 1;
  bool tool = false;
};
XmlElement RecipeElement(const std::string& craft, const std::string& group, int skillLevel,
                         const RecipeItem& product, const std::vector<RecipeItem>& items);

// The per-character settings file of automatic crafting: the "QXAC" header
// (0x01000000, the record count, 5, the body's length) and records of five
// zero-terminated texts. A record's texts are written as given, so a test can
// write one a reader must refuse.
struct CraftSetting {
  std::string craft, group, product, trigger;
  std::string threshold;  // decimal digits
};
Bytes CraftSettingsFile(const std::vector<CraftSetting>& records);

// The passive arena skill cost table "PKSkillConsume.txt": a line of three
// numbers per row (the row, the reputation cost, the money cost), CR LF.
struct SkillCost {
  int reputation = 0;
  int money = 0;
};
std::string SkillCostTable(const std::vector<SkillCost>& rows);

// The after-image table "lastshadow.txt": a header of ten tab-separated column
// titles, then a line of ten tab-separated numbers per record, CR LF.
struct AfterImage {
  int32_t key = 0, count = 0, cycle = 0;
  uint32_t values[7] = {};
};
std::string AfterImageTable(const std::vector<AfterImage>& rows);

// The data files of the demo install, at plausible sizes (a thousand item
// templates, the tip rules of every class, the forge list, the area
// configuration and the small start-up files), written under DIR/data/help/.
bool WriteDemoDataFiles(const std::string& dataDir);
// The demo's item templates (1 to kDemoItemTemplates): an item's name and
// the picture number of its icon.
constexpr int kDemoItemTemplates = 1000;
std::string DemoItemName(int index);
// The kind of item the template is (its name without make and rank): its
// icon shows the kind's first character.
std::string DemoItemKind(int index);
int DemoItemLooks(int index);
// A new piece of the template as the game server hands it over: its serial,
// name, class, sub-type, icon and durability as the template gives them.
ItemImage DemoTemplateItem(int index, uint32_t serial);

}  // namespace packwriter
