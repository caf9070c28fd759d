// CDoodad: a placed piece of furniture, wall panel or floor of the house
// scene: the server's 68-byte record, the element it shows, its state
// animation (open/close, on/off), its element's action and the magic shows
// that run on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/house/HElement.h"
#include "platform/win32/Types.h"
#include "world/Action.h"

struct des_node_t;
struct SDoodadStateFrames;
struct effect_des_t;

// The server's record of a doodad, kept as its 68 bytes: message 1457 writes
// fields by byte offset, so the bytes are the record and the accessors read
// them little-endian.
class DoodadRecord {
 public:
  enum { SIZE = 68, NAME_SIZE = 16 };
  enum Offset {
    ID = 0, NAME = 4, SHAPE = 20, UPGRADE = 22, GRADE = 26, APPEAR_PICTURE = 28, ELEMENT = 30, CELL_X = 32,
    CELL_Y = 34, OFFSET_X = 36, OFFSET_Y = 38, VARIANT = 40, DURABILITY = 42, DURABILITY2 = 44, STATE = 46,
    FLAGS = 47, FENG_SHUI = 48, IDENT = 50, GROWTH = 52,
  };

  // Copies up to 68 bytes; a short record leaves the rest zero.
  void Read(const BYTE* bytes, int length);
  void Clear();
  const BYTE* Bytes() const { return m_Bytes; }
  BYTE U8(int offset) const { return m_Bytes[offset]; }
  WORD U16(int offset) const { return static_cast<WORD>(m_Bytes[offset] | m_Bytes[offset + 1] << 8); }
  DWORD U32(int offset) const { return U16(offset) | static_cast<DWORD>(U16(offset + 2)) << 16; }
  void SetU8(int offset, BYTE v) { m_Bytes[offset] = v; }
  void SetU16(int offset, WORD v);
  void SetU32(int offset, DWORD v);
  // The name up to its terminator, never past its 16 bytes.
  std::string GetName() const;
  // At most 15 bytes, zero-filled.
  void SetName(const std::string& name);
  // Writes bytes at an offset: false when they would reach past the record.
  bool Write(int offset, const BYTE* bytes, int length);

 private:
  BYTE m_Bytes[SIZE] = {};
};

// The state animation: state 0 idle, 1 opening/on, 2 closing/off.
struct SDoodadAction {
  int nState = 0;
  int nFrame = 0;
  int nFrames = 0;
  int nTick = 0;
  int nTicks = 0;
};

// The screen placement of the scene's view: origin cell and pixel offsets.
struct SHouseView {
  int nCellX = 0, nCellY = 0;
  int nOffsetX = 0, nOffsetY = 0;
};

// A magic show running on a doodad: the record its stage nodes share.
struct SDoodadShow {
  DWORD dwSerial = 0;
  WORD wCase = 0;
  DWORD dwFlags = 0;
  DWORD dwSource = 0, dwTarget = 0;
  int nRefCount = 0;
};

struct SDoodadShowNode {
  std::shared_ptr<SDoodadShow> pShow;
  const des_node_t* pStage = nullptr;
  const effect_des_t* pEffect = nullptr;
  int nCounter = 0;
  int nFrame = 0;
  int nFrames = 0;
  int nDuration = 0;
  int nSound = -1;
  int nFlip = 0;
  int16_t nOffsetX = 0, nOffsetY = 0;
  bool bFinish = false;
};

// Show flags used on a doodad's shows.
enum : DWORD {
  DOODAD_SHOW_FORCED = 0x8000000,
  DOODAD_SHOW_DEAD = 0x10000000,
  DOODAD_SHOW_LOOP = 0x20000000,
  DOODAD_SHOW_ENDING = 0x40000000,
};

class CDoodad {
 public:
  enum { ELEMENTS = 5, START_DURABILITY = 3000, NAME_CHARS = 15 };

  CDoodad() = default;
  CDoodad(const CDoodad& other) { *this = other; }
  // Copies the record (and the resolved element); shows stay behind.
  CDoodad& operator=(const CDoodad& other);

  DWORD GetId() const { return m_Record.U32(DoodadRecord::ID); }
  std::string GetNameText() const { return m_Record.GetName(); }
  const char* GetName() const;
  WORD GetItemShape() const { return m_Record.U16(DoodadRecord::SHAPE); }
  WORD GetUpgrade() const { return m_Record.U16(DoodadRecord::UPGRADE); }
  WORD GetGrade() const { return m_Record.U16(DoodadRecord::GRADE); }
  WORD GetAppearPicture() const { return m_Record.U16(DoodadRecord::APPEAR_PICTURE); }
  WORD GetElementId() const { return m_Record.U16(DoodadRecord::ELEMENT); }
  void GetPos(int& cellX, int& cellY, int& offsetX, int& offsetY) const;
  void GetCell(int& cellX, int& cellY) const;
  BYTE GetVariant() const { return m_Record.U8(DoodadRecord::VARIANT); }
  WORD GetDurability() const { return m_Record.U16(DoodadRecord::DURABILITY); }
  WORD GetDurability2() const { return m_Record.U16(DoodadRecord::DURABILITY2); }
  BYTE GetStateByte() const { return m_Record.U8(DoodadRecord::STATE); }
  BYTE GetFlagByte() const { return m_Record.U8(DoodadRecord::FLAGS); }
  // The 3-bit count i of the five feng-shui attributes; 0 for another i.
  int GetFengShui(int i) const;
  WORD GetIdentFlags() const { return m_Record.U16(DoodadRecord::IDENT); }
  float GetGrowth() const { return m_Record.U16(DoodadRecord::GROWTH) / 100.0f; }
  const HElement* GetElement() const { return m_pElement; }
  const SDoodadKind* GetKindEntry() const { return m_pElement ? GetDoodadKind(m_pElement->m_byKind) : nullptr; }
  int GetKind() const { return m_pElement ? m_pElement->m_byKind : 0; }
  DoodadRecord& Record() { return m_Record; }
  const DoodadRecord& Record() const { return m_Record; }
  bool IsEmpty() const { return GetId() == 0; }

  // What the furniture tip reads: durability, its second value, the
  // identification flags, the upgrade (above 100 the piece counts as worn),
  // the feng-shui levels and the growth.
  WORD GetDura() const { return GetDurability(); }
  WORD GetDuraMax() const { return GetDurability2(); }
  int GetMagicPrefix() const { return m_nMagicPrefix; }
  DWORD GetFurnitureFlags() const { return GetIdentFlags(); }
  int GetWear() const { return GetUpgrade(); }
  int GetElementLevel(int element) const { return GetFengShui(element); }
  float GetElementRate() const { return GetGrowth(); }
  int m_nMagicPrefix = 0;  // the prefix of the item the piece was made from

  // Sub-cells of 16 x 16 pixels: four across and two down a map cell.
  void SetPos(int sx, int sy);
  void GetSubCell(int& sx, int& sy) const;
  // The 13-byte position part of a placement request {cell x, cell y, x offset, y offset, variant}.
  void GetPosRecord(BYTE out[9]) const;
  // The element's box and mask at the doodad's place (only EP_BASEPOINT).
  bool GetDoodadBBox(int mode, SCellRect& rect, CCellMask* mask) const;
  bool GetPartBBox(int i, int mode, SCellRect& rect, CCellMask* mask) const;
  // A pack item taken up: position, name, element, full durability, variant.
  void SetElement(const HElement* element, int sx, int sy);
  void SetId(DWORD id) {
    m_Record.SetU32(DoodadRecord::ID, id);
    Resolve();
  }
  void SetVariant(int v);
  bool IsRotatable() const;
  // Message 1426 and copies: the record, a fresh animation, the element.
  void Assign(const BYTE* record, int length);
  // Message 1457: records {u16 length, u16 field id, bytes}; a record past the
  // body or past the 68 bytes is skipped, and so is one that would change the
  // object id (the scene finds its pieces by it). True when the durability fell to 0.
  bool UpdateFields(const BYTE* body, int length);
  void Clear();

  // The state animation and the element's action.
  bool SetState(int s);
  void PlayAction(int t);
  void ToggleState();
  void SetStateAndAction(int t) {
    SetState(t);
    PlayAction(t);
  }
  void StartAnimations();
  const SDoodadAction& GetAction() const { return m_Action; }
  SDoodadAction& Action() { return m_Action; }
  // The texture key (pool 0) of a frame of the running state, variant 2 as 0.
  DWORD StateFrameKey(int state, int frame) const;
  bool m_bClickSent = false;

  // Magic shows on the doodad.
  void AddShow(WORD magic, DWORD flags, DWORD source, DWORD target);
  bool IsShowRunning(WORD magic) const;
  void EndShow(WORD magic);
  void FreeShows();
  // Advances every node one frame and queues its picture on the draw lists.
  void DrawShows(const SHouseView& view);
  void ClearDrawLists();
  const std::vector<tex_show_t>& FrontList() const { return m_PushTexFront; }
  const std::vector<tex_show_t>& BackList() const { return m_PushTexBack; }
  const std::vector<SDoodadShowNode>& ShowNodes() const { return m_Shows; }

  // Whether a state frame exists; the texture manager by default (tests set their own).
  static bool (*s_pfnFrameExists)(DWORD key);

 private:
  void Resolve();
  void PushTexStore(const tex_show_t& show, DWORD stageFlags);
  // Steps a node; false when it is removed.
  bool DrawShow(SDoodadShowNode& node, const SHouseView& view, std::vector<SDoodadShowNode>& next);
  void NextStage(const SDoodadShowNode& node, std::vector<SDoodadShowNode>& next);
  void AddStageNodes(const std::shared_ptr<SDoodadShow>& show, const des_node_t* first, std::vector<SDoodadShowNode>& out);

  DoodadRecord m_Record;
  SDoodadAction m_Action;
  const HElement* m_pElement = nullptr;
  std::vector<SDoodadShowNode> m_Shows;
  std::vector<tex_show_t> m_PushTexFront, m_PushTexBack;
  mutable std::string m_strName;
};

// Furniture items: item class 209 with an element id.
struct tagGood;
bool IsFurnitureItem(const tagGood& item);
int GetFurnitureItemKind(const tagGood& item);
WORD GetFurnitureElementId(const tagGood& item);

// The state frame table of the game-wide data.
const SDoodadStateFrames& DoodadStateFrames(int state);
