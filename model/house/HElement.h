// The house element file "HERes.sbl": the static description of every piece
// of furniture, wall panel and floor (HElement), their footprints in 16 x 16
// pixel sub-cells (CCellMask), the element table (CHElementMgr) and the fixed
// table of doodad kinds whose flags decide how a placed piece behaves.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/Types.h"

// An inclusive rectangle in sub-cells; empty when right < left or bottom < top.
struct SCellRect {
  int nLeft = 0, nTop = 0, nRight = -1, nBottom = -1;
  bool IsEmpty() const { return nRight < nLeft || nBottom < nTop; }
  int Width() const { return nRight - nLeft + 1; }
  int Height() const { return nBottom - nTop + 1; }
  bool Contains(int x, int y) const { return x >= nLeft && x <= nRight && y >= nTop && y <= nBottom; }
  void Offset(int dx, int dy) {
    nLeft += dx, nRight += dx;
    nTop += dy, nBottom += dy;
  }
};
// Two rectangles overlap, their borders included.
bool RectsOverlap(const SCellRect& a, const SCellRect& b);

// A footprint: one byte per sub-cell of its rectangle. Bit 0 a solid cell,
// bit 2 a surface cell that other pieces may stand on.
class CCellMask {
 public:
  enum : BYTE { SOLID = 1, SURFACE = 4, HOST_BITS = 7 };

  // Sizes the mask to the rectangle, all cells clear.
  void SetRect(const SCellRect& rect);
  const SCellRect& GetRect() const { return m_Rect; }
  bool IsEmpty() const { return m_Rect.IsEmpty(); }
  // 0 outside the rectangle.
  BYTE Get(int x, int y) const;
  void Set(int x, int y, BYTE value);
  void CopyFrom(const CCellMask& other) { *this = other; }
  void Offset(int dx, int dy) { m_Rect.Offset(dx, dy); }
  // Every cell here with one of bitsThis lies on a cell of other with one of
  // bitsOther. An empty mask is covered; disjoint rectangles or an empty bit
  // set are not.
  bool Covers(const CCellMask& other, BYTE bitsOther, BYTE bitsThis) const;
  // Some cell here with one of bitsThis has one of bitsOther in other.
  bool Overlaps(const CCellMask& other, BYTE bitsOther, BYTE bitsThis) const;
  // ORs the bits other has of `bits` into the cells here: 2 when something
  // was set, else 1.
  int Merge(const CCellMask& other, BYTE bits);
  // The rows as they lie in memory, for the file reader.
  BYTE* Row(int row) { return m_Bytes.data() + static_cast<size_t>(row) * m_Rect.Width(); }

 private:
  SCellRect m_Rect;
  std::vector<BYTE> m_Bytes;
};

class HElement;

// A part of a composite or variant-set element: its element and its offset in pixels.
struct HEA_SubEntry_t {
  int16_t nDx = 0, nDy = 0;
  WORD wElementId = 0;
  WORD wUnused = 0;
  const HElement* GetElement() const;
};

struct SCellPoint {
  int16_t nX = 0, nY = 0;
};

// The element flags.
enum : DWORD {
  HE_NO_SAME_KIND_OVERLAP = 0x2,
  HE_ONE_PER_HOUSE = 0x4,
  HE_NOT_MOVABLE = 0x10,
  HE_SURFACE_PIECE = 0x20,
  HE_COMPOSITE = 0x80,
  HE_VARIANT_SET = 0x100,
  HE_TRANSLUCENT = 0x200,
  HE_OBSTACLE = 0x10000,
};

// Box modes: only the base-point mode (moved back by the first anchor cell) is used.
enum { EP_BASEPOINT = 3 };

class HElement {
 public:
  enum { CELL_LISTS = 5, PREREQUISITE_SIZE = 8 };

  bool IsComposite() const { return !m_Parts.empty() && (m_dwFlags & HE_COMPOSITE) && !(m_dwFlags & HE_VARIANT_SET); }
  bool IsVariantSet() const { return (m_dwFlags & HE_VARIANT_SET) != 0; }
  // The part of a variant set whose variant is v (-1: the first part that
  // exists); the element itself when it is no set or no part matches.
  const HElement* ResolveVariant(int v) const;
  // The first part of the parts list whose element has variant v (-1: the
  // first that exists), or null.
  const HElement* FindPart(int v) const;
  // The box in sub-cells: a composite's is the union of its parts' boxes.
  bool GetBBox(SCellRect& rect, int mode) const;
  // Entry i of the anchor list.
  bool GetCellOffset(int i, SCellPoint& out) const;
  // The kind code of prerequisite i.
  BYTE GetPrerequisiteKind(int i) const { return m_Prerequisites[i][4]; }

  std::string m_strName;
  WORD m_wId = 0;
  WORD m_wSecond = 0;
  DWORD m_dwFlags = 0;
  BYTE m_byKind = 0;
  BYTE m_byLayer = 0;
  BYTE m_byThird = 0;
  BYTE m_byVariant = 0;
  WORD m_wPicture = 0;
  WORD m_wWord18 = 0;
  WORD m_wAction = 0;
  WORD m_wWord22 = 0;
  WORD m_wShadow = 0;
  WORD m_wWord26 = 0;
  CCellMask m_Mask;
  std::vector<HEA_SubEntry_t> m_Parts;
  std::vector<SCellPoint> m_CellLists[CELL_LISTS];
  std::vector<std::array<BYTE, PREREQUISITE_SIZE>> m_Prerequisites;
};

// A {number, name} row of the element table's fixed name tables.
struct SHouseName {
  DWORD dwValue;
  const char* pszName;
};
struct SHouseNameTable {
  const SHouseName* pRows = nullptr;
  int nCount = 0;
};

// The element table, loaded once from the element file. It is the house
// element table manager of the start-up objects (CHouseElementMgr): built
// before the program starts with no elements and its three name tables (the
// furniture kinds, the placement layers and the sides) attached; the house
// code itself does not read the names.
class CHElementMgr {
 public:
  CHElementMgr();
  // -1 for a missing file, 0 for an empty one or one of another format, else
  // the file size. The walk keeps what it read before a damaged record.
  int Load(const char* path);
  // Reads the file's bytes (the loader and the fuzz target).
  int LoadBytes(const BYTE* data, int size);
  const HElement* FindHEType(WORD id) const;
  int GetCount() const { return static_cast<int>(m_Elements.size()); }
  // In file order (null outside the table).
  const HElement* GetAt(int i) const { return i >= 0 && i < GetCount() ? m_Elements[i].get() : nullptr; }
  void Clear();
  const std::string& GetFileName() const { return m_strFileName; }
  const SHouseNameTable& GetKindNames() const { return m_KindNames; }
  const SHouseNameTable& GetLayerNames() const { return m_LayerNames; }
  const SHouseNameTable& GetSideNames() const { return m_SideNames; }

 private:
  SHouseNameTable m_KindNames;
  SHouseNameTable m_LayerNames;
  SHouseNameTable m_SideNames;
  bool ReadElementBlock(const BYTE* data, int size);
  std::vector<std::unique_ptr<HElement>> m_Elements;
  std::map<WORD, const HElement*> m_ById;
  std::string m_strFileName;
};

using CHouseElementMgr = CHElementMgr;
extern CHElementMgr g_HElementMgr;

// The doodad kinds, indexed by the element's kind code.
struct SDoodadKind {
  WORD wKind;
  WORD wGroup;
  const char* pszName;
  DWORD dwFlags;
  DWORD dwParam;
};

enum : DWORD {
  KIND_STOP_ON_LAST = 0x1,
  KIND_ACTION_BY_STATE = 0x2,
  KIND_OPEN_WINDOW = 0x8,
  KIND_CONTINUOUS_ACTION = 0x10,
  KIND_CLICK_MESSAGE = 0x40,
  KIND_SWITCHABLE = 0x80,
  KIND_PROXIMITY = 0x100,
  KIND_ENTRY_WINDOW = 0x800,
  KIND_VISITORS_USE = 0x2000,
};

enum : BYTE {
  KIND_FOLDING_BED = 50,
  KIND_FLOOR = '#',
  KIND_CARPET = '$',
  KIND_WALL = '%',
  KIND_DOORMAT = '0',
  KIND_CRYSTAL_BALL = '1',
};
enum : WORD { GROUP_FLOOR = 13, GROUP_WALL = 15 };

constexpr int kDoodadKindCount = 53;
// The row of a kind code, or null past the table.
const SDoodadKind* GetDoodadKind(int kind);
const char* GetDoodadKindName(int kind);
// Floors and walls take no part in ticks, hover picking or proximity.
bool IsFloorOrWallGroup(int kind);
