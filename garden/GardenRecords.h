// The garden's records as the server sends them (little-endian, packed). Each
// is kept as its bytes: a longer record is cut to the size, a shorter one
// zero-filled, and the fields are read through named accessors, so bytes no
// accessor names travel unchanged to the windows that read them.
#pragma once

#include <array>
#include <cstring>
#include <string>

#include "platform/win32/Types.h"

template <int N>
struct SGardenBytes {
  static constexpr int kSize = N;
  std::array<BYTE, N> bytes{};

  // The first N bytes of data (zero-filled past length).
  void Assign(const BYTE* data, int length) {
    bytes.fill(0);
    if (data && length > 0) std::memcpy(bytes.data(), data, static_cast<size_t>(length < N ? length : N));
  }
  BYTE U8(int at) const { return bytes[static_cast<size_t>(at)]; }
  WORD U16(int at) const { return static_cast<WORD>(U8(at) | U8(at + 1) << 8); }
  DWORD U32(int at) const { return static_cast<DWORD>(U16(at)) | static_cast<DWORD>(U16(at + 2)) << 16; }
  int16_t I16(int at) const { return static_cast<int16_t>(U16(at)); }
  int32_t I32(int at) const { return static_cast<int32_t>(U32(at)); }
  void SetU16(int at, WORD v) {
    bytes[static_cast<size_t>(at)] = static_cast<BYTE>(v);
    bytes[static_cast<size_t>(at) + 1] = static_cast<BYTE>(v >> 8);
  }
  void SetU32(int at, DWORD v) {
    SetU16(at, static_cast<WORD>(v));
    SetU16(at + 2, static_cast<WORD>(v >> 16));
  }
  // A text field of len bytes: up to its first zero, never past the field.
  std::string Text(int at, int len) const {
    const char* p = reinterpret_cast<const char*>(bytes.data() + at);
    return std::string(p, strnlen(p, static_cast<size_t>(len)));
  }
};

// The info of a garden (76 bytes).
struct GardenInfoBlock : SGardenBytes<76> {
  int32_t TotalWealth() const { return I32(0); }
  int32_t Wealth() const { return I32(4); }
  void SetWealth(int32_t v) { SetU32(4, static_cast<DWORD>(v)); }
  DWORD Love() const { return U32(12); }
  WORD Level() const { return U16(16); }
  BYTE Background() const { return U8(18); }
  int16_t Figure1() const { return I16(19); }
  int16_t Figure2() const { return I16(21); }
  BYTE Flags() const { return U8(23); }
  BYTE GuideDone() const { return U8(24); }
  int32_t UpgradeSeconds() const { return I32(25); }
  BYTE PickSkillLevel() const { return U8(29); }
  // The own copy's picking and research counters.
  WORD Stamina() const { return U16(30); }
  DWORD PickExperience() const { return U32(32); }
  DWORD GenePoints() const { return U32(36); }
  DWORD ResearchCount() const { return U32(40); }
  DWORD ResearchCost() const { return U32(44); }
  int32_t DoubleStaminaSeconds() const { return I32(48); }
  int32_t TotalVisits() const { return I32(52); }
  int32_t VisitsYesterday() const { return I32(56); }
  int32_t FruitsPicked() const { return I32(60); }
  int32_t HelpCount() const { return I32(64); }
  DWORD Honey() const { return U32(68); }
  DWORD GeneFragments() const { return U32(72); }
};

// A land (17 bytes), kept by its number.
struct LandRecord : SGardenBytes<17> {
  enum { KIND_CLOSED = 0, KIND_READY = 1, KIND_TO_PLOW = 2, KIND_KEEP_TILE = 3 };
  BYTE Number() const { return U8(0); }
  BYTE LandLevel() const { return U8(1); }
  BYTE Moisture() const { return U8(2); }
  WORD Flags() const { return U16(3); }
  int Kind() const { return Flags() & 3; }
  bool HasBugs() const { return (Flags() & 0x4) != 0; }
  bool HasWeeds() const { return (Flags() & 0x8) != 0; }
  bool NoPickHint() const { return (Flags() & 0x10) != 0; }
  bool LevelUpRunning() const { return (Flags() & 0x20) != 0; }
  DWORD Counter1() const { return U32(5); }
  DWORD Counter2() const { return U32(9); }
  // The plot state byte as the tips read it: bits 0-1 the state (0
  // undeveloped, 2 withered), 0x04 bugs, 0x08 weeds, 0x10 love plot, 0x20
  // upgrade running.
  BYTE StateFlags() const { return U8(3); }
  int PlotState() const { return StateFlags() & 3; }
  bool PlotBugs() const { return (StateFlags() & 0x04) != 0; }
  bool PlotWeeds() const { return (StateFlags() & 0x08) != 0; }
  bool PlotLove() const { return (StateFlags() & 0x10) != 0; }
  bool PlotUpgrading() const { return (StateFlags() & 0x20) != 0; }
  DWORD Experience() const { return U32(5); }
  DWORD ExperienceNeeded() const { return U32(9); }
  DWORD UpgradeSecondsLeft() const { return U32(13); }
};

// A crop (30 bytes), kept by its land number.
struct CropRecord : SGardenBytes<30> {
  WORD PlantId() const { return U16(0); }
  BYTE Land() const { return U8(2); }
  DWORD GrowSeconds() const { return U32(3); }
  WORD Yield() const { return U16(7); }
  WORD YieldLeft() const { return U16(9); }
  // The name field (16 bytes at 11), never read past its end.
  std::string Sower() const { return Text(11, 16); }
  bool PickedByMe() const { return (U8(27) & 1) != 0; }
  WORD GeneChangeId() const { return U16(28); }
};

// A honey cell (44 bytes): id (0xFFFF the totals), state, seconds left of an
// activation, ten property values, three needs {plant, count}, honey and
// character level needed.
struct SHoneyRecord : SGardenBytes<44> {
  static constexpr WORD kSummaryId = 0xFFFF;
  static constexpr int kValues = 10, kNeeds = 3;
  WORD Id() const { return U16(0); }
  WORD State() const { return U16(2); }
  int32_t SecondsLeft() const { return I32(4); }
  WORD Value(int property) const { return property >= 0 && property < kValues ? U16(8 + 2 * property) : 0; }
  WORD NeedPlant(int i) const { return i >= 0 && i < kNeeds ? U16(28 + 4 * i) : 0; }
  WORD NeedCount(int i) const { return i >= 0 && i < kNeeds ? U16(30 + 4 * i) : 0; }
  WORD HoneyNeeded() const { return U16(40); }
  WORD LevelNeeded() const { return U16(42); }
};

// The honey-cell window's name for a cell record.
using CGardenCellData = SHoneyRecord;

struct SPlantKind {
  WORD wPlantId = 0;
  WORD wKindLevel = 0;
};

struct SSeedStock {
  WORD wSeedId = 0;
  WORD wCount = 0;
};

// A fruit or a tool card: the id and two values (in the fruit store the count
// and the unit sale price).
struct SGardenItem {
  WORD wId = 0;
  int32_t nValue1 = 0;
  int32_t nValue2 = 0;
};

struct SGardenTask {
  WORD wRewardKind = 0;  // 1 love, 2 wealth, 3 experience balls, 4 gene seeds
  WORD wAmount = 0;
  WORD wState = 0;  // 1 done
  std::string strText;
};

// The task window's name for a task record.
using CGardenTaskRecord = SGardenTask;

struct SFriendGarden {
  std::string strOwner;
  BYTE byFlags = 0;  // bit 0 a ripe crop, bit 1 a love land
};

struct SGardenBg {
  BYTE byId = 0;
  BYTE byExtra = 0;
  int32_t nSecondsLeft = 0;
  // The background id, the record's first two bytes.
  WORD Id() const { return static_cast<WORD>(byId | byExtra << 8); }
};

struct SGardenWord {
  DWORD dwValue = 0;
  std::string strText;
};

// Ranking rows, as the server sends them.
struct SWealthRank : SGardenBytes<73> {
  BYTE Place() const { return U8(0); }
  std::string Name() const { return Text(1, 16); }
  DWORD TotalWealth() const { return U32(17); }
  WORD Level() const { return U16(21); }
  std::string Reward() const { return Text(23, 50); }
};

struct SCountRank : SGardenBytes<75> {
  BYTE Place() const { return U8(0); }
  std::string Name() const { return Text(1, 16); }
  DWORD First() const { return U32(17); }
  DWORD Second() const { return U32(21); }
  std::string Reward() const { return Text(25, 50); }
};

struct SPlantRank : SGardenBytes<84> {
  BYTE Place() const { return U8(0); }
  std::string Player() const { return Text(2, 16); }
  std::string Plant() const { return Text(18, 16); }
  std::string Reward() const { return Text(34, 34); }
  // The level at 68, or byte 1 when the server sends 0 there.
  WORD PlantLevel() const { return U16(68) ? U16(68) : U8(1); }
};

// A notice for the garden window's children, in the layout of a message
// header: a value (a text notice's text pointer, pointer-wide), the child
// code, the child type and two parameters (a land number and a text length).
struct GardenNotice {
  intptr_t value = 0;
  WORD wCode = 0;
  WORD wType = 0;
  WORD wA = 0;
  WORD wB = 0;
};

// A run of count records of size bytes from offset start of a message. It
// holds at most as many records as the bytes left carry, and none when size
// is 0; each record is cut or zero-filled to its own size.
class GardenRecordRun {
 public:
  GardenRecordRun(const BYTE* data, int length, int count, int size, int start = 12)
      : m_pData(data), m_nSize(size), m_nPos(start) {
    const int left = length > start ? length - start : 0;
    m_nLeft = size >= 1 ? (count < left / size ? count : left / size) : 0;
    m_nEnd = start + m_nLeft * (size >= 1 ? size : 0);
  }
  // The next record's bytes; false after the last.
  bool NextSpan(const BYTE*& record) {
    if (m_nLeft <= 0) return false;
    record = m_pData + m_nPos;
    m_nPos += m_nSize;
    --m_nLeft;
    return true;
  }
  template <int N>
  bool Next(SGardenBytes<N>& out) {
    const BYTE* record = nullptr;
    if (!NextSpan(record)) return false;
    out.Assign(record, m_nSize);
    return true;
  }
  int RecordSize() const { return m_nSize; }
  // The offset after the records the run holds.
  int End() const { return m_nEnd; }

 private:
  const BYTE* m_pData;
  int m_nSize;
  int m_nPos;
  int m_nLeft = 0;
  int m_nEnd = 0;
};
