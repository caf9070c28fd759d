/*
 * Lays out house elements and doodads as byte records for the tests, fuzz seeds and demo data.
 * HouseElementFile joins the records of HouseElementRecord into sized blocks, and their fields are
 * appended in file order, so reordering two calls changes the format. DoodadRecordBytes instead
 * writes each field at a fixed offset in a zeroed buffer, where the order of the writes doesn't
 * matter.
 */
#include "tools/packwriter/HouseWriter.h"

#include <algorithm>
#include <cstring>

#include "tools/packwriter/Append.h"

namespace packwriter {

namespace {

// Written low byte first, so the value lands in the file as 48 45 6C 65.
constexpr uint32_t kElementTag = 0x656C4548;  // 'H', 'E', 'l', 'e'

void AppendI32(std::vector<uint8_t>& out, int32_t v) { AppendU32(out, static_cast<uint32_t>(v)); }

// The count is cut to 16 bits, so a list holds at most 65535 entries.
void ListHead(std::vector<uint8_t>& out, size_t count) {
  AppendU16(out, 0);
  AppendU16(out, static_cast<uint16_t>(count));
}

}  // namespace

// The name is stored by length without a terminator, so every later field's position depends on
// it.
std::vector<uint8_t> HouseElementRecord(const HouseElementFields& e) {
  std::vector<uint8_t> out;
  AppendU16(out, static_cast<uint16_t>(e.name.size()));
  out.insert(out.end(), e.name.begin(), e.name.end());
  AppendU16(out, e.id);
  AppendU16(out, 0);
  AppendU32(out, e.flags);
  out.push_back(e.kind);
  out.push_back(e.layer);
  out.push_back(0);
  out.push_back(e.variant);
  AppendU16(out, e.picture);
  AppendU16(out, 0);
  AppendU16(out, e.action);
  AppendU16(out, 0);
  AppendU16(out, e.shadow);
  AppendU16(out, 0);
  // The first row sets the width for the whole mask, and rows of another length would put the
  // cells out of step with the rectangle.
  const int width = e.maskRows.empty() ? 0 : static_cast<int>(e.maskRows[0].size());
  const int height = static_cast<int>(e.maskRows.size());
  AppendI32(out, e.maskLeft);
  AppendI32(out, e.maskTop);
  // Right and bottom are inclusive: left 2 with width 3 gives 4. An empty mask gives left - 1 and
  // top - 1, a rectangle without cells.
  AppendI32(out, e.maskLeft + width - 1);
  AppendI32(out, e.maskTop + height - 1);
  for (const auto& row : e.maskRows) out.insert(out.end(), row.begin(), row.end());
  ListHead(out, e.parts.size());
  for (const HouseElementPart& p : e.parts) {
    AppendU16(out, static_cast<uint16_t>(p.dx));
    AppendU16(out, static_cast<uint16_t>(p.dy));
    AppendU16(out, p.elementId);
    AppendU16(out, 0);
  }
  ListHead(out, e.anchors.size());
  for (const auto& a : e.anchors) {
    AppendU16(out, static_cast<uint16_t>(a[0]));
    AppendU16(out, static_cast<uint16_t>(a[1]));
  }
  // Lists 2-5 still need their heads, because the prerequisites are found only after them.
  for (int list = 1; list < 5; list++) ListHead(out, 0);
  ListHead(out, e.prerequisites.size());
  for (uint8_t kind : e.prerequisites) {
    const uint8_t entry[8] = {0, 0, 0, 0, kind, 0, 0, 0};
    out.insert(out.end(), entry, entry + 8);
  }
  return out;
}

std::vector<uint8_t> HouseElementFile(const std::vector<std::vector<HouseElementFields>>& blocks) {
  std::vector<uint8_t> out = {'H', 'E', ' ', 'M', 'g', 'r'};
  out.resize(16, 0);
  for (const auto& block : blocks) {
    std::vector<uint8_t> data;
    AppendU16(data, static_cast<uint16_t>(block.size()));
    for (const HouseElementFields& e : block) {
      const std::vector<uint8_t> record = HouseElementRecord(e);
      data.insert(data.end(), record.begin(), record.end());
    }
    // The size counts itself and the tag, 8 bytes in all, besides the data.
    AppendU32(out, static_cast<uint32_t>(data.size() + 8));
    AppendU32(out, kElementTag);
    out.insert(out.end(), data.begin(), data.end());
  }
  return out;
}

std::string DoodadRecordBytes(const DoodadRecordFields& d) {
  std::string out(68, '\0');
  for (int i = 0; i < 4; i++) out[i] = static_cast<char>(d.id >> (8 * i));
  // At most 15 bytes are copied into the zeroed bytes 4-19, so byte 19 stays 0 and ends the name.
  std::memcpy(&out[4], d.name.data(), std::min<size_t>(d.name.size(), 15));
  PutU16(out, 20, d.shape);
  PutU16(out, 22, d.upgrade);
  PutU16(out, 26, d.grade);
  PutU16(out, 28, d.appearPicture);
  PutU16(out, 30, d.elementId);
  // A cell is 4 sub-cells wide and 2 high, and the rest is stored in pixels. For example, sx 10
  // and sy 5 give cell (2, 2) with offsets 32 and 16.
  const int cellX = d.sx / 4, cellY = d.sy / 2;
  PutU16(out, 32, static_cast<uint16_t>(cellX));
  PutU16(out, 34, static_cast<uint16_t>(cellY));
  PutU16(out, 36, static_cast<uint16_t>((d.sx - cellX * 4) * 16));
  PutU16(out, 38, static_cast<uint16_t>((d.sy - cellY * 2) * 16));
  out[40] = static_cast<char>(d.variant);
  PutU16(out, 42, d.durability);
  PutU16(out, 44, d.durability2);
  out[46] = static_cast<char>(d.state);
  out[47] = static_cast<char>(d.flags);
  PutU16(out, 48, d.fengShui);
  PutU16(out, 50, d.ident);
  PutU16(out, 52, d.growth);
  return out;
}

std::string DoodadField(uint16_t offset, const std::string& bytes) {
  std::string out(4, '\0');
  // The length covers the field's bytes alone, not this 4-byte head.
  PutU16(out, 0, static_cast<uint16_t>(bytes.size()));
  PutU16(out, 2, offset);
  return out + bytes;
}

std::vector<std::vector<uint8_t>> SolidMask(int w, int h, uint8_t bits) {
  return std::vector<std::vector<uint8_t>>(static_cast<size_t>(h), std::vector<uint8_t>(static_cast<size_t>(w), bits));
}

}  // namespace packwriter
