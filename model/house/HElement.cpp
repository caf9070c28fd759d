/*
 * Loads the house elements from a tagged binary file and answers questions about their shape. Load
 * reads the file, LoadBytes walks its records, and ReadElementBlock fills the element list and the
 * index by id that FindHEType searches. An element carries a cell mask and may name other elements
 * as parts; the parts are looked up through the global manager when they are used. The mask
 * functions compare and combine such shapes cell by cell. The fixed tables of kinds and names need
 * no loading.
 */
#include "model/house/HElement.h"

#include <cstdint>

#include <algorithm>
#include <string_view>

#include "engine/core/TextFile.h"
#include "platform/bytes/ByteReader.h"

CHElementMgr g_HElementMgr;

namespace {

const SHouseName kFurnitureKindNames[] = {
    {0, "无"},     {1, "房间"},   {2, "床"},     {3, "椅子和沙发"}, {4, "桌子"},     {5, "茶几"},
    {6, "书架"},   {7, "梳妆台"}, {8, "柜"},     {9, "箱"},         {10, "灯"},      {11, "钟"},
    {12, "屏风"},  {13, "地板"},  {14, "地毯"},  {15, "墙板"},      {16, "窗"},      {17, "窗帘"},
    {18, "画"},    {19, "壁挂"},  {20, "玩具类"}, {21, "植物类"},    {22, "特殊功能家具"},
};
const SHouseName kPlacementLayerNames[] = {
    {0, "地表大砖块"},
    {1, "小地表"},
    {2, "单格子高度的建筑"},
    {3, "多格子高度的建筑"},
};
const SHouseName kSideNames[] = {{0, "无"}, {1, "左"}, {2, "右"}};

// The row count comes from the array's type, so a table can grow without a second number to keep
// in step.
template <size_t N>
SHouseNameTable NameTable(const SHouseName (&rows)[N]) {
  return {rows, static_cast<int>(N)};
}

constexpr char kHeaderMagic[] = "HE Mgr";
constexpr int kHeaderSize = 16;
constexpr int kRecordHead = 8;
constexpr DWORD kElementTag = 0x656C4548;  // 'H', 'E', 'l', 'e'
constexpr int kCellEntrySize = 4;
constexpr int kPartEntrySize = 8;

// GetDoodadKind uses the kind as the index, so each row must stand at the position of its own
// number.
const SDoodadKind kDoodadKinds[kDoodadKindCount] = {
    {0, 1, "无", 0, 0},
    {1, 2, "单人床", 0x102, 0},
    {2, 2, "双人床", 0x102, 0},
    {3, 3, "凳子", 0x102, 0},
    {4, 3, "单人椅", 0x102, 0},
    {5, 3, "双人椅", 0x102, 0},
    {6, 3, "双人沙发", 0x102, 0},
    {7, 3, "单人沙发", 0x102, 0},
    {8, 4, "小圆桌", 0x102, 0},
    {9, 4, "大圆桌", 0x102, 0},
    {10, 4, "长桌", 0x102, 0},
    {11, 4, "方桌", 0x102, 0},
    {12, 4, "小书桌\t", 0x102, 0},
    {13, 4, "写字台", 0x102, 0},
    {14, 5, "小茶几", 0x102, 0},
    {15, 5, "长茶几", 0x102, 0},
    {16, 6, "小书架", 0x102, 0},
    {17, 6, "大书架", 0x102, 0},
    {18, 7, "小梳妆台", 0x102, 0},
    {19, 7, "大梳妆台", 0x102, 0},
    {20, 8, "衣柜", 0x2441, 1},
    {21, 8, "抽屉柜", 0x2441, 1},
    {22, 8, "五斗柜", 0x2441, 1},
    {23, 8, "床头柜", 0x2443, 1},
    {24, 8, "橱柜", 0x2441, 1},
    {25, 9, "衣箱", 0x2441, 1},
    {26, 10, "落地灯", 0x487, 0},
    {27, 10, "台灯", 0, 0},
    {28, 10, "壁灯", 0, 0},
    {29, 10, "吊灯", 0, 0},
    {30, 11, "落地钟", 0x602, 0},
    {31, 11, "挂钟", 0, 0},
    {32, 11, "小型座钟", 0, 0},
    {33, 12, "屏风", 0x1000, 0xA03E8},
    {34, 12, "矮墙", 0, 0},
    {35, 13, "地板", 0, 0},
    {36, 14, "地毯", 0x2, 0},
    {37, 15, "墙板", 0, 0},
    {38, 16, "窗", 0x483, 0},
    {39, 17, "窗帘", 0x483, 0},
    {40, 18, "画", 0, 0},
    {41, 19, "壁挂", 0, 0},
    {42, 20, "玩具类", 0x10, 0},
    {43, 21, "植物类", 0, 0},
    {44, 22, "壁炉", 0x2813, 0},
    {45, 22, "神龛", 0x2813, 0},
    {46, 22, "台", 0x400, 0},
    {47, 22, "背景墙", 0, 0},
    {48, 22, "门垫", 0, 0},
    {49, 22, "魔法水晶球", 0x2813, 0},
    {50, 22, "开合床", 0x403, 0},
    {51, 22, "短隔断", 0x403, 0},
    {52, 22, "木马", 0x403, 0},
};

// A list block {u16 tag, u16 count, count entries}: false when it runs past the record.
bool ReadListHead(ByteReader& r, int entrySize, int& count) {
  // The tag is read only to step over it. The count is checked against the bytes left before a
  // caller resizes its list: 10 parts of 8 bytes need 80 bytes.
  r.U16();
  count = r.U16();
  return !r.Failed() && count * entrySize <= r.Remaining();
}

// The mask block {left, top, right, bottom, rows}: false when the sides are
// inverted or the rows do not fit the bytes left, so no mask outgrows its record.
bool ReadMask(ByteReader& r, CCellMask& mask) {
  SCellRect rect;
  rect.nLeft = r.I32();
  rect.nTop = r.I32();
  rect.nRight = r.I32();
  rect.nBottom = r.I32();
  if (r.Failed() || rect.nRight < rect.nLeft || rect.nBottom < rect.nTop) return false;
  // The sides are inclusive, so left 0 and right 3 make a width of 4. The sum is done in 64 bits
  // because the difference of two extreme 32-bit sides would overflow.
  const int64_t width = static_cast<int64_t>(rect.nRight) - rect.nLeft + 1;
  const int64_t height = static_cast<int64_t>(rect.nBottom) - rect.nTop + 1;
  const int64_t left = r.Remaining();
  // Width and height are each held to the bytes left first, which keeps their product within 64
  // bits. A mask of 4 by 3 needs 12 bytes.
  if (width > left || height > left || width * height > left) return false;
  // The rectangle has to be set before the rows are read, since it sizes the buffer they go into.
  mask.SetRect(rect);
  for (int row = 0; row < height; row++) r.Bytes(mask.Row(row), static_cast<int>(width));
  return !r.Failed();
}

// Each read moves the cursor, so the order of the statements is the file's layout and must not
// change. The name length is signed, and a negative one is refused. On false the element may be
// partly filled, and ReadElementBlock drops it.
bool ReadElement(ByteReader& r, HElement& e) {
  const int16_t nameLength = r.I16();
  if (r.Failed() || nameLength < 0 || nameLength > r.Remaining()) return false;
  if (const BYTE* name = r.Span(nameLength)) e.m_strName.assign(reinterpret_cast<const char*>(name), nameLength);
  e.m_wId = r.U16();
  e.m_wSecond = r.U16();
  e.m_dwFlags = r.U32();
  e.m_byKind = r.U8();
  e.m_byLayer = r.U8();
  e.m_byThird = r.U8();
  e.m_byVariant = r.U8();
  e.m_wPicture = r.U16();
  e.m_wWord18 = r.U16();
  e.m_wAction = r.U16();
  e.m_wWord22 = r.U16();
  e.m_wShadow = r.U16();
  e.m_wWord26 = r.U16();
  if (r.Failed() || !ReadMask(r, e.m_Mask)) return false;
  int count = 0;
  if (!ReadListHead(r, kPartEntrySize, count)) return false;
  e.m_Parts.resize(count);
  for (HEA_SubEntry_t& part : e.m_Parts) {
    part.nDx = r.I16();
    part.nDy = r.I16();
    part.wElementId = r.U16();
    part.wUnused = r.U16();
  }
  for (std::vector<SCellPoint>& list : e.m_CellLists) {
    // Each cell list has its own head, so an empty list still takes its tag and count from the
    // record.
    if (!ReadListHead(r, kCellEntrySize, count)) return false;
    list.resize(count);
    for (SCellPoint& point : list) {
      point.nX = r.I16();
      point.nY = r.I16();
    }
  }
  if (!ReadListHead(r, HElement::PREREQUISITE_SIZE, count)) return false;
  e.m_Prerequisites.resize(count);
  for (auto& entry : e.m_Prerequisites) r.Bytes(entry.data(), HElement::PREREQUISITE_SIZE);
  return !r.Failed();
}

}  // namespace

// Sides are inclusive: a right side of 3 overlaps a left side of 3, but not one of 4.
bool RectsOverlap(const SCellRect& a, const SCellRect& b) {
  return a.nLeft <= b.nRight && b.nLeft <= a.nRight && a.nTop <= b.nBottom && b.nTop <= a.nBottom;
}

// Zeroes the cells as well as resizing, so earlier contents do not survive a new rectangle.
void CCellMask::SetRect(const SCellRect& rect) {
  m_Rect = rect;
  m_Bytes.assign(rect.IsEmpty() ? 0 : static_cast<size_t>(rect.Width()) * rect.Height(), 0);
}

BYTE CCellMask::Get(int x, int y) const {
  if (!m_Rect.Contains(x, y)) return 0;
  // Cells lie row by row from the top left: in {2, 1, 5, 3} the width is 4, so cell (3, 2) is byte
  // 1 * 4 + 1 = 5.
  return m_Bytes[static_cast<size_t>(y - m_Rect.nTop) * m_Rect.Width() + (x - m_Rect.nLeft)];
}

void CCellMask::Set(int x, int y, BYTE value) {
  if (m_Rect.Contains(x, y)) m_Bytes[static_cast<size_t>(y - m_Rect.nTop) * m_Rect.Width() + (x - m_Rect.nLeft)] = value;
}

// True when each cell of this mask that has one of bitsThis also has one of bitsOther in the other
// mask. It walks this whole rectangle, not just the shared part, because a cell outside the other
// mask reads 0 there and must fail the test. An empty mask is covered by anything.
bool CCellMask::Covers(const CCellMask& other, BYTE bitsOther, BYTE bitsThis) const {
  if (IsEmpty()) return true;
  if (!bitsOther || !bitsThis || !RectsOverlap(m_Rect, other.m_Rect)) return false;
  for (int y = m_Rect.nTop; y <= m_Rect.nBottom; y++) {
    for (int x = m_Rect.nLeft; x <= m_Rect.nRight; x++) {
      if ((Get(x, y) & bitsThis) && !(other.Get(x, y) & bitsOther)) return false;
    }
  }
  return true;
}

bool CCellMask::Overlaps(const CCellMask& other, BYTE bitsOther, BYTE bitsThis) const {
  if (IsEmpty() || !RectsOverlap(m_Rect, other.m_Rect)) return false;
  // A cell outside either rectangle reads 0 and cannot match, so the shared part is enough.
  const int x0 = std::max(m_Rect.nLeft, other.m_Rect.nLeft), x1 = std::min(m_Rect.nRight, other.m_Rect.nRight);
  const int y0 = std::max(m_Rect.nTop, other.m_Rect.nTop), y1 = std::min(m_Rect.nBottom, other.m_Rect.nBottom);
  for (int y = y0; y <= y1; y++) {
    for (int x = x0; x <= x1; x++) {
      if ((Get(x, y) & bitsThis) && (other.Get(x, y) & bitsOther)) return true;
    }
  }
  return false;
}

// Adds the chosen bits of the other mask to this one and returns 2 when it found any, else 1. The
// rectangle does not grow, so cells beyond it are dropped. With 0x01 here, 0x06 there and bits
// 0x02, the cell becomes 0x03. Bits that were already set here also count as found.
int CCellMask::Merge(const CCellMask& other, BYTE bits) {
  bool set = false;
  if (IsEmpty() || !RectsOverlap(m_Rect, other.m_Rect)) return 1;
  const int x0 = std::max(m_Rect.nLeft, other.m_Rect.nLeft), x1 = std::min(m_Rect.nRight, other.m_Rect.nRight);
  const int y0 = std::max(m_Rect.nTop, other.m_Rect.nTop), y1 = std::min(m_Rect.nBottom, other.m_Rect.nBottom);
  for (int y = y0; y <= y1; y++) {
    for (int x = x0; x <= x1; x++) {
      const BYTE found = other.Get(x, y) & bits;
      if (!found) continue;
      Set(x, y, Get(x, y) | found);
      set = true;
    }
  }
  return set ? 2 : 1;
}

// The lookup happens at use, not while loading, so a part may name an element that stands later in
// the file. An unknown id or 0 gives null, which callers have to skip.
const HElement* HEA_SubEntry_t::GetElement() const { return g_HElementMgr.FindHEType(wElementId); }

// The first match in part order wins; -1 accepts the first part whose element exists.
const HElement* HElement::FindPart(int v) const {
  for (const HEA_SubEntry_t& part : m_Parts) {
    const HElement* element = part.GetElement();
    if (element && (v == -1 || element->m_byVariant == v)) return element;
  }
  return nullptr;
}

// Falls back to the element itself when no part has the variant, so the result is never null.
const HElement* HElement::ResolveVariant(int v) const {
  if (!IsVariantSet() || m_Parts.empty()) return this;
  const HElement* part = FindPart(v);
  return part ? part : this;
}

bool HElement::GetCellOffset(int i, SCellPoint& out) const {
  if (i < 0 || i >= static_cast<int>(m_CellLists[0].size())) return false;
  out = m_CellLists[0][i];
  return true;
}

bool HElement::GetBBox(SCellRect& rect, int mode) const {
  if (IsComposite()) {
    rect = SCellRect();
    // Joins the parts' own masks without descending into parts of parts. A part that names this
    // element is skipped.
    for (const HEA_SubEntry_t& part : m_Parts) {
      const HElement* element = part.GetElement();
      if (!element || element == this || element->m_Mask.IsEmpty()) continue;
      // Part offsets are pixels; boxes are sub-cells of 16.
      SCellRect box = element->m_Mask.GetRect();
      // The division drops the remainder towards zero: 40 pixels move the box by 2 sub-cells, -8
      // pixels by 0.
      box.Offset(part.nDx / 16, part.nDy / 16);
      if (rect.IsEmpty()) {
        rect = box;
      } else {
        rect = {std::min(rect.nLeft, box.nLeft), std::min(rect.nTop, box.nTop), std::max(rect.nRight, box.nRight),
                std::max(rect.nBottom, box.nBottom)};
      }
    }
  } else {
    rect = m_Mask.GetRect();
  }
  SCellPoint anchor;
  // Makes the box relative to the first cell of list 0: with that cell at (2, 1), {0, 0, 3, 1}
  // becomes {-2, -1, 1, 0}. Without such a cell the box stays as it is.
  if (mode == EP_BASEPOINT && GetCellOffset(0, anchor)) rect.Offset(-anchor.nX, -anchor.nY);
  return true;
}

CHElementMgr::CHElementMgr()
    : m_KindNames(NameTable(kFurnitureKindNames)),
      m_LayerNames(NameTable(kPlacementLayerNames)),
      m_SideNames(NameTable(kSideNames)) {}

void CHElementMgr::Clear() {
  m_Elements.clear();
  m_ById.clear();
}

int CHElementMgr::Load(const char* path) {
  // The whole file, however large: its records say how far each one reaches.
  std::string bytes;
  // An unreadable file returns before anything is cleared, so the elements loaded earlier stay.
  if (!ReadDataFile(path, bytes, SIZE_MAX)) return -1;
  m_strFileName = path;
  return LoadBytes(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<int>(bytes.size()));
}

int CHElementMgr::LoadBytes(const BYTE* data, int size) {
  if (size <= 0) return 0;
  Clear();
  if (size < kHeaderSize || std::string_view(reinterpret_cast<const char*>(data), 6) != kHeaderMagic) return 0;
  ByteReader r(data, size);
  r.Seek(kHeaderSize);
  while (r.Remaining() >= kRecordHead) {
    const int start = r.Pos();
    const DWORD length = r.U32();
    const DWORD tag = r.U32();
    // The length counts the 8-byte head: a record of 108 bytes at 16 holds 100 bytes from 24 on,
    // and the next starts at 124. A length below 8 has to stop the walk, since 0 would repeat the
    // same record forever.
    if (length < kRecordHead || length > static_cast<DWORD>(size - start)) break;
    if (tag == kElementTag && !ReadElementBlock(data + start + kRecordHead, static_cast<int>(length) - kRecordHead)) break;
    // Seeks by the record's own length, so records with another tag are passed over.
    r.Seek(start + static_cast<int>(length));
  }
  return size;
}

bool CHElementMgr::ReadElementBlock(const BYTE* data, int size) {
  // Each block replaces the list, and pointers handed out by FindHEType before this die with the
  // old elements.
  Clear();
  ByteReader r(data, size);
  const int16_t count = r.I16();
  bool whole = !r.Failed() && count >= 0;
  for (int i = 0; whole && i < count; i++) {
    auto element = std::make_unique<HElement>();
    whole = ReadElement(r, *element);
    // Reading stops at the first bad element, but those before it are kept and indexed below.
    if (whole) m_Elements.push_back(std::move(element));
  }
  // The index holds plain pointers into elements that m_Elements owns, so both must be cleared
  // together. When two elements share an id, the later one is found.
  for (const auto& element : m_Elements) m_ById[element->m_wId] = element.get();
  return whole;
}

const HElement* CHElementMgr::FindHEType(WORD id) const {
  // Id 0 means no element, even if a loaded one carries it.
  if (id == 0) return nullptr;
  auto found = m_ById.find(id);
  return found == m_ById.end() ? nullptr : found->second;
}

const SDoodadKind* GetDoodadKind(int kind) {
  return kind >= 0 && kind < kDoodadKindCount ? &kDoodadKinds[kind] : nullptr;
}

const char* GetDoodadKindName(int kind) {
  const SDoodadKind* row = GetDoodadKind(kind);
  // An unknown kind gives an empty string rather than null, so the result can be used as text
  // directly.
  return row ? row->pszName : "";
}

bool IsFloorOrWallGroup(int kind) {
  const SDoodadKind* row = GetDoodadKind(kind);
  return row && (row->wGroup == GROUP_FLOOR || row->wGroup == GROUP_WALL);
}
