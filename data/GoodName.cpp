// Names and colours derived from an item record: the display name with its
// prefixes, the name colour by quality, the money and element names.
#include <cstdio>
#include <cstring>

#include "data/Good.h"
#include "data/StringMgr.h"
#include "engine/core/GbkText.h"

namespace {

const char* const kGradePrefix[7] = {"", "精纯的", "艺术的", "瑰宝的", "魔幻的", "传说的", "神喻的"};
const char* const kRarityPrefix[3] = {"", "特别的", "稀有的"};
const char* const kMagicPrefix[6] = {"", "", "神奇的", "魔法的", "奥维的", "生命的"};
const char* const kIdentPrefix[2] = {nullptr, "未鉴定的"};
const BYTE kGradeColor[7] = {251, 254, 242, 250, 243, 31, 103};
const char* const kElementNames[GOOD_ELEMENTS] = {"金", "木", "水", "火", "土"};

struct SMoneyName {
  int nType;
  const char* szName;  // null: the point currency of the shop texts
};

const SMoneyName kMoneyNames[] = {
    {0, "金币"}, {1, "金币"}, {2, nullptr}, {4, "声望"}, {8, "兑奖券"}, {16, "积分"}, {32, "消费券"},
};

int Grade(BYTE quality) { return ((quality >> 2) & 7) % 7; }

}  // namespace

const char* GetMagicPrefix(int kind) { return kMagicPrefix[static_cast<unsigned>(kind & 0xFFFF) % 6]; }

const char* MakeGoodName(const char* name, BYTE quality, DWORD* flags, int magicKind, int) {
  if (!name) return nullptr;
  // Prefixes of at most 8 bytes each and a 15-byte name.
  static char s_szName[128];
  const int ident = quality >> 5;
  if (ident == 1 && flags) *flags |= 1;
  const char* magic = magicKind ? GetMagicPrefix(magicKind) : "";
  if (const char* prefix = kIdentPrefix[ident & 1]) {
    snprintf(s_szName, sizeof s_szName, "%s%s", prefix, magic);
  } else {
    snprintf(s_szName, sizeof s_szName, "%s%s%s", kRarityPrefix[(quality & 3) % 3], kGradePrefix[Grade(quality)], magic);
  }
  const int used = static_cast<int>(strlen(s_szName));
  BoundedGbkCopy(s_szName + used, static_cast<int>(sizeof s_szName) - used, name);
  return s_szName;
}

BYTE GetQualityColor(const BYTE* quality) {
  if (!quality) return 0;
  if (*quality & 0xE0) return 255;
  return kGradeColor[Grade(*quality)];
}

const char* GetMoneyName(int moneyType) {
  for (const SMoneyName& m : kMoneyNames) {
    if (m.nType == moneyType) return m.szName ? m.szName : g_StringMgr.m_szPointName;
  }
  return nullptr;
}

const char* GetElementName(int element) {
  return element >= 0 && element < GOOD_ELEMENTS ? kElementNames[element] : nullptr;
}
