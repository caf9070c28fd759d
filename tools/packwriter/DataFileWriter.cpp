/*
 * Builds the bytes of data files and messages: XML documents, fixed-size item and pet images,
 * lists of images or patches, and settings tables. An XmlElement tree becomes text in
 * XmlDocumentText, which WriteXmlFile stores plain and WritePktFile stores after PackXml.
 * ImageBytes fills the item and pet images by offset, and PackBlock puts a slot byte before each
 * image. The functions share no state, so each result follows from the arguments alone.
 */
#include "tools/packwriter/DataFileWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>

#include "tools/packwriter/Append.h"

namespace packwriter {
namespace {

// Works byte by byte on GBK text: the four escaped characters lie below 0x40, where the second
// byte of a GBK pair never falls, so no character is broken up.
void AppendEscaped(std::string& out, const std::string& text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
}

// Writes the element and, by recursion, its children, indented two spaces a level. An element with
// neither text nor children closes itself.
void AppendElement(std::string& out, const XmlElement& e, int depth) {
  out.append(depth * 2, ' ');
  out += '<';
  out += e.name;
  for (const auto& [key, value] : e.attrs) {
    out += ' ';
    out += key;
    out += "=\"";
    AppendEscaped(out, value);
    out += '"';
  }
  if (e.text.empty() && e.children.empty()) {
    out += "/>\r\n";
    return;
  }
  out += '>';
  AppendEscaped(out, e.text);
  if (!e.children.empty()) {
    // A line break after the text would belong to it (line breaks in element
    // text are kept); the indentation between the children is dropped.
    if (e.text.empty()) out += "\r\n";
    for (const XmlElement& child : e.children) AppendElement(out, child, depth + 1);
    // Indents the closing tag only after children; a text-only element closes right behind its
    // text, as spaces there would join the text.
    out.append(depth * 2, ' ');
  }
  out += "</";
  out += e.name;
  out += ">\r\n";
}

// Writes a 16-bit, 32-bit or text field at an offset of a fixed-size image.
class ImageBytes {
 public:
  // The zero fill gives each offset that is not set later the value 0. The setters don't check
  // offsets, so a field's offset plus its width must stay within size.
  explicit ImageBytes(int size) : m_Bytes(size, 0) {}
  void U8(int at, uint8_t v) { m_Bytes[at] = v; }
  void U16(int at, uint16_t v) {
    m_Bytes[at] = static_cast<uint8_t>(v);
    m_Bytes[at + 1] = static_cast<uint8_t>(v >> 8);
  }
  void U32(int at, uint32_t v) {
    for (int i = 0; i < 4; i++) m_Bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  void Text(int at, const std::string& text, int field) {
    // Copies at most field - 1 bytes, so a zero always ends the text: of a 20-byte name in a field
    // of 16, 15 bytes are kept.
    const int n = std::min<int>(static_cast<int>(text.size()), field - 1);
    std::copy(text.begin(), text.begin() + n, m_Bytes.begin() + at);
  }
  // Moves the buffer out, so this has to be the last call on the object.
  Bytes Take() { return std::move(m_Bytes); }

 private:
  Bytes m_Bytes;
};

}  // namespace

XmlElement& XmlElement::Attr(const std::string& key, const std::string& value) {
  attrs.emplace_back(key, value);
  return *this;
}

// The reference points into the children vector, and a later Add on the same parent may move its
// elements. Finish with one child before adding the next.
XmlElement& XmlElement::Add(XmlElement child) {
  children.push_back(std::move(child));
  return children.back();
}

std::string XmlDocumentText(const XmlElement& root) {
  std::string out = "<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n";
  AppendElement(out, root, 0);
  return out;
}

Bytes PackXml(const std::string& text) {
  // compressBound gives the worst case; compress2 then sets size to the bytes really written, and
  // the buffer is cut to that.
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  Bytes out(size);
  if (compress2(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()),
                Z_DEFAULT_COMPRESSION) != Z_OK) {
    // Empty output means failure, since even an empty text compresses to a few bytes.
    return {};
  }
  out.resize(size);
  return out;
}

bool WriteXmlFile(const std::string& path, const XmlElement& root) {
  const std::string text = XmlDocumentText(root);
  return WriteFileBytes(path, Bytes(text.begin(), text.end()));
}

bool WritePktFile(const std::string& path, const XmlElement& root) {
  return WriteFileBytes(path, PackXml(XmlDocumentText(root)));
}

Bytes ItemImageBytes(const ItemImage& item) {
  ImageBytes b(kGoodImageSize);
  b.U32(0, 0);
  b.U32(4, item.serial);
  b.U32(8, static_cast<uint32_t>(item.price));
  b.Text(12, item.name, 16);
  b.U16(28, item.stdMode);
  b.U8(30, item.costumeSet);
  // The shape is stored high byte first, unlike the U16 fields: 0x0102 puts 01 at 32 and 02 at 33.
  b.U8(32, static_cast<uint8_t>(item.shape >> 8));
  b.U8(33, static_cast<uint8_t>(item.shape));
  b.U8(34, item.stars);
  b.U8(35, item.level);
  b.U16(36, item.looks);
  // The array order sets the offsets, two bytes apart from 40: mc2, at position 3, lands at 46.
  const uint16_t combat[8] = {item.dc1, item.dc2, item.mc1, item.mc2, item.ac1, item.ac2, item.mac1, item.mac2};
  for (int i = 0; i < 8; i++) b.U16(40 + 2 * i, combat[i]);
  b.U8(56, item.need);
  b.U8(57, item.needLevel);
  b.U8(59, item.quality);
  b.U16(60, item.dura);
  b.U16(62, item.duraMax);
  b.U16(64, item.value1);
  b.U16(66, item.value2);
  b.U16(68, item.amount);
  b.Text(72, item.extra, 20);
  b.U32(92, item.consignFlags);
  b.U8(134, item.enhance);
  b.U8(135, item.blessing);
  b.U16(136, item.elementLevels);
  b.U16(138, item.elementRate);
  b.U8(144, item.moneyType);
  b.U8(146, item.stateBits);
  b.U8(147, item.pkNeed);
  b.U16(148, item.itemFlags);
  b.U8(150, item.lifetime);
  b.U8(151, item.sex);
  b.U16(152, item.index);
  b.U8(154, item.mallTag);
  return b.Take();
}

Bytes PetImageBytes(const PetImage& pet) {
  ImageBytes b(kGoodImageSize);
  // The first word tells the two images apart: 1 here, 0 in an item image. Both have the same
  // size.
  b.U32(0, 1);
  b.U32(4, pet.serial);
  b.Text(12, pet.name, 16);
  b.U16(36, pet.looks);
  b.U8(38, pet.vitality);
  b.U8(39, pet.mood);
  b.U8(56, pet.vitalityMax);
  b.U8(57, pet.stamina);
  b.U16(64, pet.hatch);
  b.U16(68, pet.gauge);
  b.U16(70, pet.gaugeMax);
  b.U16(72, pet.level);
  b.U32(100, pet.linkedItem);
  // Twelve words fill bytes 104 to 127, directly after the linked item at 100.
  for (int i = 0; i < 12; i++) b.U16(104 + 2 * i, pet.skills[i]);
  return b.Take();
}

Bytes PackBlock(uint8_t pack, const std::vector<PackEntry>& entries) {
  // The count is a single byte, so a block can describe at most 255 entries.
  Bytes out{pack, static_cast<uint8_t>(entries.size())};
  for (const PackEntry& e : entries) {
    out.push_back(e.slot);
    out.insert(out.end(), e.image.begin(), e.image.end());
  }
  return out;
}

Bytes PatchList(const std::vector<Patch>& patches) {
  Bytes out;
  for (const Patch& p : patches) {
    // The length comes before the offset: two bytes for offset 60 start with 02 00 3C 00.
    AppendU16(out, static_cast<uint16_t>(p.bytes.size()));
    AppendU16(out, p.offset);
    out.insert(out.end(), p.bytes.begin(), p.bytes.end());
  }
  return out;
}

XmlElement RecipeElement(const std::string& craft, const std::string& group, int skillLevel,
                         const RecipeItem& product, const std::vector<RecipeItem>& items) {
  XmlElement e("equation");
  e.Attr("SkillName", craft).Attr("ItemType", group).Attr("SkillLvl", skillLevel).Attr("ItemLvl", 1).Attr("ItemJob", 0);
  e.Add(XmlElement("target")).Attr("iNum", product.num).Text(product.name);
  for (const RecipeItem& item : items) e.Add(XmlElement(item.tool ? "model" : "source")).Attr("iNum", item.num).Text(item.name);
  return e;
}

Bytes CraftSettingsFile(const std::vector<CraftSetting>& records) {
  // The body is built first because its size goes into the header before it.
  Bytes body;
  for (const CraftSetting& r : records) {
    for (const std::string* text : {&r.craft, &r.group, &r.product, &r.trigger, &r.threshold}) {
      body.insert(body.end(), text->begin(), text->end());
      // An empty text still writes its zero, so the five fields of a record keep their places.
      body.push_back(0);
    }
  }
  Bytes file{'Q', 'X', 'A', 'C'};
  AppendU32(file, 0x01000000);
  AppendU32(file, static_cast<uint32_t>(records.size()));
  // The number of texts in a record; it has to match the list in the loop above.
  AppendU32(file, 5);
  AppendU32(file, static_cast<uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

std::string SkillCostTable(const std::vector<SkillCost>& rows) {
  std::string text;
  for (size_t i = 0; i < rows.size(); i++) {
    // The row's position is its first column, so the order of rows carries meaning.
    text += std::to_string(i) + " " + std::to_string(rows[i].reputation) + " " + std::to_string(rows[i].money) + "\r\n";
  }
  return text;
}

std::string AfterImageTable(const std::vector<AfterImage>& rows) {
  std::string text = "key\tcount\tcycle\tv1\tv2\tv3\tv4\tv5\tv6\tv7\r\n";
  for (const AfterImage& r : rows) {
    text += std::to_string(r.key) + "\t" + std::to_string(r.count) + "\t" + std::to_string(r.cycle);
    // The heading names v1 to v7, so a row needs seven values to line up with it.
    for (uint32_t v : r.values) text += "\t" + std::to_string(v);
    text += "\r\n";
  }
  return text;
}

}  // namespace packwriter
