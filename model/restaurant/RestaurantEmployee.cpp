/*
 * Keeps an employee's record as raw bytes and works out values from them on request. SetData and
 * InitNone write the image and refresh the dish list and empty-slot flag along with it, and
 * CanCookDish answers from those two. The getters read fields at fixed offsets through
 * size-checked helpers. The meal countdown stays as received and is reduced by the time since the
 * stored tick.
 */
#include "model/restaurant/RestaurantEmployee.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "model/restaurant/RestaurantMgr.h"

namespace {

// The lists end at bytes 82 and 310, the second at the image's very end. kDishSlots must stay the
// sum of both counts, or m_bEmptySlot goes wrong.
constexpr int kDishIds[][2] = {{66, 8}, {246, 32}};  // offset, count
constexpr size_t kDishSlots = 8 + 32;
constexpr WORD kAnyoneCooks[] = {1001, 1002};
const char* const kRoleNames[] = {"休息", "厨师", "服务员"};

constexpr DWORD kExpForLevel[CRestaurantEmployee::kMaxLevel + 1] = {
    0,      40,     110,    190,    280,    390,    500,    630,    770,    930,    1100,   1250,   1400,   1580,
    1800,   2000,   2200,   2400,   2600,   2850,   3100,   5400,   5900,   6500,   7000,   7550,   8100,   8650,
    9200,   9750,   11400,  13000,  14650,  16300,  17900,  19600,  21200,  22850,  24500,  26150,  27850,  29550,
    31250,  32950,  34650,  36400,  38100,  39800,  41500,  43200,  45700,  48300,  50900,  53500,  56100,  58600,
    61200,  63800,  66400,  68900,  73750,  78600,  83400,  88200,  93050,  97900,  102700, 107500, 112350, 117200,
    123400, 129600, 135850, 142100, 148300, 154500, 160750, 167000, 173200, 179400, 185000,
};

}  // namespace

DWORD CountdownLeft(DWORD seconds, DWORD tick) {
  // Unsigned subtraction keeps the difference right when the tick count wraps to 0. Whole seconds
  // count: 90 seconds received at tick 1000 leave 60 at tick 31999, as 30999 ms give 30.
  const DWORD elapsed = (GetTickCount() - tick) / 1000;
  return elapsed >= seconds ? 0 : seconds - elapsed;
}

BYTE ImageByte(const BYTE* image, int size, int offset) {
  ByteReader r(image, size);
  r.Seek(offset);
  return r.U8();
}

WORD ImageWord(const BYTE* image, int size, int offset) {
  ByteReader r(image, size);
  r.Seek(offset);
  return r.U16();
}

DWORD ImageDword(const BYTE* image, int size, int offset) {
  ByteReader r(image, size);
  r.Seek(offset);
  return r.U32();
}

std::string ImageText(const BYTE* image, int size, int offset, int field) {
  if (offset < 0 || offset >= size) return std::string();
  const int room = std::min(field, size - offset);
  const BYTE* start = image + offset;
  // Without a NUL the search stops at start + room, so a completely filled field is returned
  // whole.
  const BYTE* end = std::find(start, start + room, 0);
  return std::string(reinterpret_cast<const char*>(start), static_cast<size_t>(end - start));
}

void CRestaurantEmployee::SetData(const BYTE* image, int length) {
  if (!image) return;
  // A short image replaces just the front bytes and the rest keep their earlier values, so the
  // dishes are listed again from the whole image.
  memcpy(m_Image, image, static_cast<size_t>(std::clamp(length, 0, kImageSize)));
  m_dwTick = GetTickCount();
  m_Dishes.clear();
  for (const auto& [offset, count] : kDishIds) {
    for (int i = 0; i < count; i++) {
      if (const WORD id = U16(offset + 2 * i)) m_Dishes.push_back(id);
    }
  }
  m_bEmptySlot = m_Dishes.size() < kDishSlots;
}

void CRestaurantEmployee::InitNone() {
  memset(m_Image, 0, sizeof m_Image);
  memcpy(m_Image + 4, "无", strlen("无"));
  m_Image[96] = 1;  // talent 1
  m_Dishes.clear();
  m_bEmptySlot = 1;
  m_dwSpare = 1;
}

WORD CRestaurantEmployee::GetAttribute(int index) const {
  return index >= 0 && index < 6 ? U16(36 + 4 * index) : 0;
}

const char* CRestaurantEmployee::GetRoleName() const { return kRoleNames[GetRole()]; }

bool CRestaurantEmployee::CanCookDish(WORD dish) const {
  if (std::find(std::begin(kAnyoneCooks), std::end(kAnyoneCooks), dish) != std::end(kAnyoneCooks)) return true;
  // The list holds the image's non-zero ids; an empty slot holds id 0.
  if (dish == 0) return m_bEmptySlot != 0;
  return std::find(m_Dishes.begin(), m_Dishes.end(), dish) != m_Dishes.end();
}

WORD CRestaurantEmployee::GetFame() const {
  const int role = GetRole();
  if (role == ROLE_RESTING) return 0;
  const int a0 = GetAttribute(0), a1 = GetAttribute(1), a2 = GetAttribute(2), a3 = GetAttribute(3),
            a4 = GetAttribute(4);
  // A chef's stamina grade counts twice.
  const WORD s = static_cast<WORD>(role == ROLE_CHEF ? 2 * a4 + a3 + a2 + a1 + a0 - 20 : a0 + a4 + a3 + a2 + a1 - 20);
  const float p = powf(static_cast<float>(s), 1.55f);
  // The factor is negative, so k is zero or below and subtracting it adds fame. A chef with five
  // grades of 10 has s = 40, p about 304 and k = -7; with talent 50 the fame is 10 + 7 + 10 = 27.
  const int k = static_cast<int>(p * (role == ROLE_CHEF ? -0.024f : -0.0024f));
  return static_cast<WORD>(GetTalent() / 5 - k + 10);
}

WORD CRestaurantEmployee::GetStaminaColour() const {
  const DWORD most = static_cast<DWORD>(GetAttribute(4)) * 200;
  // Without a stamina grade any stamina is full and none is empty.
  if (most == 0) return GetStamina() ? 520 : 523;
  // The fraction is dropped before comparing: at grade 10 the maximum is 2000, so 1610 stamina
  // gives 80 and picture 527, while 1620 gives 81 and picture 520.
  const int64_t percent = static_cast<int64_t>(static_cast<double>(GetStamina()) * 100 / most);
  if (percent > 80) return 520;
  return percent >= 30 ? 527 : 523;
}

DWORD CRestaurantEmployee::GetMealSecondsLeft() const { return CountdownLeft(U32(27), m_dwTick); }

DWORD CRestaurantEmployee::GetExpForLevel() const { return GetLevel() <= kMaxLevel ? kExpForLevel[GetLevel()] : 0; }

int CRestaurantEmployee::GetTalentColor() const { return CRestaurantMgr::GetLevelColor(GetTalent()); }

DWORD CRestaurantEmployee::GetTalentArgb() const { return CRestaurantMgr::GetLevelArgb(GetTalent()); }
