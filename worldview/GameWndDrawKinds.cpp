// The draw kinds of the show stages that follow their owner: damage numbers
// that fly or pop, value lists, bars over the owner and a darkened screen.
// Each answers true to keep its node and false to finish it.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/TexManage.h"
#include "platform/win32/Clock.h"
#include "world/Action.h"
#include "world/Character.h"
#include "world/MagicShow.h"
#include "world/SimpleCharacter.h"
#include "worldview/GameWnd.h"

namespace {

constexpr DWORD kDigitPack = 3, kSignPack = 6;
// The digit base is added to a character code and not to the digit's value. '0' is 48, so it picks
// image 3111, and '9' picks 3120.
constexpr int kDigitImageBase = 3063, kSignNegative = 8003, kSignPositive = 8004;
constexpr WORD kBarEffect = 3522;
constexpr DWORD kOptionBars = 0x1000;  // the player's option bit that shows the bars of kinds 3 and 5
constexpr int kChunk = 50000;
constexpr WORD kNumberShow = 500;
// In radians, about 77.4 degrees, so a thrown number climbs much faster than it drifts sideways.
constexpr float kThrowAngle = 1.3508849143981934f;
constexpr WORD kListIconEffect = 3515;  // + the value's index: the icon of a listed value
constexpr int kListIconWidth = 256, kListIconHeight = 32, kListRowHeight = 32;

// The fixed lists of kind 4: each entry an icon of the sign pack beside a
// record value, drawn while the tick lies in the entry's window.
struct SListEntry {
  int nKey;          // the variant (parameter B)
  int nIndex;        // the window: index x spacing, for C ticks; the row below the first
  int nIcon;         // image of the sign pack
  bool bIconByValue; // the icon moves on by record value 0
  int nValueSlot;    // the record value shown
  int nOffset;       // of the number from the icon
  bool bSign;
  bool bNeedsValue0; // only while record value 0 is not negative
};
// Entries with the same key make up one list, and the index gives an entry's row and delay. Key
// 394 has two rows; when record value 0 is negative the second drops out and the first still
// shows.
constexpr SListEntry kListEntries[] = {
    {394, 0, 8001, false, 1, 118, true, false},
    {394, 1, 8005, false, 0, 118, false, true},
    {395, 0, 8006, false, 0, 128, true, false},
    {398, 0, 8007, true, 1, 118, true, false},
};

// Gives 2 for a frame factor of 2 and otherwise 1, also when there is no game data, so callers may
// divide by it.
int KindSpeed() { return g_pGameData && g_pGameData->m_Config.m_nFrameFactor == 2 ? 2 : 1; }

// White with the given alpha in the top byte, so 128 gives 0x80FFFFFF. The clamp comes before the
// shift: the fades below run past their end, and an alpha outside 0 to 255 would otherwise wrap
// round to a wrong opacity.
DWORD Alpha(int alpha) {
  if (alpha < 0) alpha = 0;
  if (alpha > 255) alpha = 255;
  return static_cast<DWORD>(alpha) << 24 | 0xFFFFFF;
}

// Null when no record could be had, so callers test the result before pushing it. The size starts
// at -1 both ways; a caller that wants its own size sets it on the returned record.
tex_show_t* Record(int kind, int x, int y, int image, int first, int last, DWORD colour, float scale, int blend) {
  tex_show_t* r = NewTexShow();
  if (!r) return nullptr;
  r->nKind = kind;
  r->nX = x;
  r->nY = y;
  r->nImage = image;
  r->nFirstId = first;
  r->nLastId = last;
  r->dwColour = colour;
  r->fScale = scale;
  r->nBlend = blend;
  r->nWidth = r->nHeight = -1;
  return r;
}

// Where a popping picture stands at a tick: its lift, scale and colour.
struct SPhase {
  int nY = 0;
  float fScale = 1.0f;
  DWORD dwColour = 0xFFFFFFFF;
};
// Runs from scale 0.6 and alpha 0 at tick 0 to full size and opacity at tick n, adding dy to the
// lift on the way. With n 4, t 2 and dy -40 the lift is -20, the scale 0.8 and the alpha 128. A
// length of 0 leaves the phase as it was, which also avoids the division.
void GrowPhase(SPhase& p, int n, int t, int dy) {
  if (n <= 0) return;
  p.nY += t * dy / n;
  p.fScale = 1.0f - static_cast<float>(n - t) * 0.4f / static_cast<float>(n);
  p.dwColour = Alpha(255 + (t - n) * 255 / n);
}
// A cosine whose swing shrinks in a straight line to 0 at tick n. The absolute value keeps the
// offset on one side, so the picture hops and does not swing through its rest line. With n 50 and
// amplitude 12 the first tick adds 11. Outside the window the phase is untouched.
void BouncePhase(SPhase& p, int start, int n, int t, int amplitude, int halfwaves) {
  const int c = t - start;
  if (c <= 0 || c > n || n <= 0) return;
  const float wave = std::cos(static_cast<float>(halfwaves) * 3.14159265f * static_cast<float>(c - 1) / static_cast<float>(n));
  p.nY += static_cast<int>(std::fabs(wave * static_cast<float>(n - c) * static_cast<float>(amplitude) / static_cast<float>(n)));
  p.fScale = 1.0f;
}
// At start + n the alpha reaches 0, the scale 1 + growth, and the whole of dy has been added. The
// lift is added to what the phase already holds, so the caller sets the starting height first.
void FadePhase(SPhase& p, int n, int start, int t, int dy, float growth) {
  if (n <= 0) return;
  p.fScale = 1.0f + static_cast<float>(t - start) * growth / static_cast<float>(n);
  p.dwColour = Alpha(255 + (start - t) * 255 / n);
  p.nY += (t - start) * dy / n;
}
// The pop of kind 9 and of the "miss" letters: grow for a tenth of the
// duration, bounce for a half, then fade upward for the rest.
SPhase PopPhase(int t, int d) {
  SPhase p;
  // For a duration of 40 the parts are 4, 20 and 16 ticks: growth up to tick 4, bounce up to 24,
  // then the fade, which ends at lift -130, scale 1.5 and alpha 0. Under 10 ticks the growth part
  // is 0 and GrowPhase does nothing.
  const int a = static_cast<int>(static_cast<float>(d) * 0.1f), b = static_cast<int>(static_cast<float>(d) * 0.5f);
  const int c = static_cast<int>(static_cast<float>(d) * 0.4f);
  if (t <= a) {
    GrowPhase(p, a, t, -40);
  } else if (t <= a + b) {
    // The phase is built afresh on each call, so the -40 reached by the growth has to be put back
    // before the bounce or the fade adds to it; without it the picture would jump down.
    p.nY = -40;
    BouncePhase(p, a, b, t, 12, 5);
  } else {
    p.nY = -40;
    FadePhase(p, c, a + b, t, -90, 0.5f);
  }
  return p;
}

// The pack goes in the upper 16 bits and the image in the lower 16: pack 3, image 3111 gives
// 0x30C27. An image number above 65535 would run into the pack bits.
int Key(DWORD pack, int image) { return static_cast<int>(pack << 16 | static_cast<DWORD>(image)); }
int EffectKey(const effect_des_t* e, int image) { return Key(static_cast<DWORD>(e->byPack + 33), e->wBase + image); }

}  // namespace

// Queues one record per digit, 16 pixels apart, and returns the width of the digits without the
// sign. The magnitude is taken in 64 bits because the lowest int has no positive counterpart.
// Without withSign a negative value looks the same as its positive one.
int CGameWnd::EffectDigital(int x, int y, int value, DWORD colour, bool withSign) {
  char text[16];
  const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
  const int length = std::snprintf(text, sizeof text, "%lld", magnitude);
  int at = x;
  if (withSign) {
    const int sign = Key(kSignPack, value < 0 ? kSignNegative : kSignPositive);
    if (tex_show_t* r = Record(2, x - 14, y, sign, sign, sign + 1, colour, 1.0f, 0)) PushTexShow(&m_pTopShows, r);
    at = x + 6;
  }
  // Centres the digits on one point for any length. A one-digit number starts 24 pixels in and
  // ends at 40, a five-digit one runs from -8 to 72; both have their middle at 32.
  at += 8 + (3 - length) * 8;
  const int start = at;
  for (int i = 0; i < length; i++, at += 16) {
    const int image = Key(kDigitPack, kDigitImageBase + text[i]);
    if (tex_show_t* r = Record(2, at, y, image, image, image + 1, colour, 1.0f, 0)) PushTexShow(&m_pTopShows, r);
  }
  return at - start;
}

// Each false return comes after FinishMagic, so the caller has nothing left to finish. A kind that
// answers false ends without NextMagicStage, even when ending is set; a stage that runs out its
// time starts the next one first.
bool CGameWnd::DrawKindStage(int kind, int x, int y, magic_show_t* node, const effect_des_t* e, bool ending) {
  magic_ref_count_t& rec = *node->pRecord;
  bool keep = true;
  const bool bars = g_pCharacter && (g_pCharacter->m_dwFlags1 & kOptionBars);
  switch (kind) {
    case 1:
      keep = EffectThrownNumber(x, y, node, e);
      break;
    case 2:
      keep = EffectTwoBars(x, y, node, e);
      break;
    case 3:
      // With the bars switched off the stage is passed over at once, but the next stage still
      // starts. Kind 5 below starts none and leaves only the SHOW_ENDED bits in the record's kind.
      if (!bars) {
        NextMagicStage(node);
        FinishMagic(node);
        return false;
      }
      keep = EffectBarGrow(x - 60, y - 160, node, e);
      break;
    case 4:
      keep = EffectValueList(x - 60, y - 128, node, e);
      break;
    case 5:
      if (!bars) {
        rec.dwKind &= SHOW_ENDED;
        FinishMagic(node);
        return false;
      }
      keep = EffectBarShrink(x - 60, y - 160, node, e);
      break;
    case 6:
      keep = EffectBarBlink(x - 60, y - 160, node, e);
      break;
    case 7:
      keep = EffectMissBoardLarge(x + 64, static_cast<int>(static_cast<float>(y) - 192 + node->fOffsetY), node, e);
      break;
    case 8:
      keep = EffectBlackScreen(x, y, node, e);
      break;
    case 9:
      keep = EffectPopNumber(x, y, node, e);
      break;
    case 10:
      keep = EffectMissBoardSmall(x + 64, static_cast<int>(static_cast<float>(y) - 192 + node->fOffsetY), node, e);
      break;
    case 11: {
      // Faces the way its owner faces, while the owner is on the map.
      int tx, ty, px, py;
      // Direction 0 stands when the owner has no place on the map or is not found. The player's
      // own character is taken from g_pCharacter, others from the map array.
      BYTE dir = 0;
      if (getXYFromID(rec.dwOwner, tx, ty, px, py)) {
        if (g_pCharacter && g_pCharacter->GetId() == rec.dwOwner) {
          dir = g_pCharacter->GetDir();
        } else if (const CSimpleCharacter* c =
                       g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacter(rec.dwOwner) : nullptr) {
          dir = c->GetDir();
        }
      }
      node->nDirection = 2 * dir;
      break;
    }
    default:
      break;
  }
  if (!keep) {
    FinishMagic(node);
    return false;
  }
  if (!ending) return true;
  NextMagicStage(node);
  FinishMagic(node);
  return false;
}

// The low half of nSpawn is the style and the high half, when not 0, turns the movement off. A
// style other than 1 answers false. The number is the low 16 bits of nDirection, so it can't
// exceed 65535; EffectValueList relies on this layout when it spawns numbers.
bool CGameWnd::NumberKind(int kind, int x, int y, magic_show_t* node, const effect_des_t* e) {
  const int style = node->nSpawn & 0xFFFF;
  if (style != 1) return false;
  const int t = node->nTicks, d = node->wDuration;
  const int value = static_cast<WORD>(node->nDirection & 0xFFFF);
  const bool animated = ((static_cast<DWORD>(node->nSpawn) >> 16) & 0xFFFF) == 0;
  char text[16];
  const int length = std::snprintf(text, sizeof text, "%d", value);
  int x0 = x + 8, y0 = static_cast<int>(static_cast<float>(y) - 192 + node->fOffsetY);
  float scale = 1.0f;
  DWORD colour = 0xFFFFFFFF;
  if (kind == 1) {
    if (animated) {
      const float tt = 20.0f * static_cast<float>(t);
      // A throw under gravity, with height as speed times time less half the pull times time
      // squared. fSpeedX alters the climb and fSpeedY the sideways drift. With both 0, tick 10
      // stands 74 pixels up and 19 to the right.
      y0 += static_cast<int>(-0.01f * (std::sin(kThrowAngle) * (45.2f + node->fSpeedX) * tt - 0.5f * 0.068f * tt * tt));
      x0 += static_cast<int>(std::cos(kThrowAngle) * (45.2f + node->fSpeedY) * tt * 0.01f);
      // Fades over the second half: with a duration of 40, tick 30 has alpha 127. The test for
      // more than one tick keeps d / 2 from being 0.
      if (d > 1 && t > d / 2) colour = Alpha((d - t) * 255 / (d / 2));
    }
    x0 += 52 - length * 20 / 2;
  } else {
    if (animated) {
      const SPhase p = PopPhase(t, d);
      y0 += p.nY;
      scale = p.fScale;
      colour = p.dwColour;
    }
    // The digit width follows the scale, so the number stays centred on x + 60 while it grows. At
    // scale 1 this is the same centre as for kind 1.
    x0 = x + 60 + length * static_cast<int>(-20.0f * scale) / 2;
  }
  for (int i = 0; i < length; i++) {
    const int digit = text[i] == '-' ? 10 : text[i] - '0';
    // Image 1 of the effect is the digit 0, so a 7 is image 8.
    const int image = EffectKey(e, 1 + digit);
    if (tex_show_t* r = Record(2, x0, y0, image, image, image + 1, colour, scale, e->byBlend)) PushTexStore(node, r, 0);
    x0 += static_cast<int>(20.0f * scale);
  }
  return true;
}

// The image count of the node serves as the full width of the bar. With 120 and a duration of 60,
// tick 15 gives 30 for kind 3 and 90 for kind 5; the other kinds stay at 120. A duration of 0
// gives a full bar for kind 3 and an empty one for kind 5.
bool CGameWnd::BarKind(int kind, int x, int y, magic_show_t* node, const effect_des_t* e) {
  const int t = node->nTicks, d = node->wDuration, count = node->wImageCount;
  int image = 1, width = 0;
  if (kind == 3) {
    width = d > 0 ? count * t / d : count;
  } else {
    const int cycle = e->wDuration * KindSpeed();
    // Loops through the effect's images. With 8 images, a duration of 16 and speed 2 the cycle is
    // 32 ticks, so tick 12 shows image 4.
    image = 1 + (e->wImageCount && cycle > 0 ? (e->wImageCount * t / cycle) % e->wImageCount : 0);
    width = kind == 5 ? (d > 0 ? (d - t) * count / d : 0) : count;
    if (kind == 6 && (t / 4) % 2 != 0) return true;  // blinking: hidden every other four ticks
  }
  const int key = EffectKey(e, image);
  if (tex_show_t* r = Record(2, x, y, key, key, kind == 3 ? EffectKey(e, 3) : key + e->wImageCount, 0xFFFFFFFF, 1.0f,
                             e->byBlend)) {
    PushTexShow(&m_pTopShows, r);
  }
  const effect_des_t* bar = g_pCharacter ? g_pCharacter->m_MagicShow.GetEffectDes(kBarEffect) : nullptr;
  if (bar) {
    if (tex_show_t* r = Record(1, x, y, EffectKey(bar, 1), EffectKey(bar, 1), EffectKey(bar, 1), 0xFFFFFFFF, 1.0f, 0)) {
      r->nWidth = width;
      r->nHeight = -1;
      PushTexShow(&m_pTopShows, r);
    }
  }
  return true;
}

bool CGameWnd::EffectValueList(int x, int y, magic_show_t* node, const effect_des_t* e) {
  magic_ref_count_t& rec = *node->pRecord;
  const int t = node->nTicks, d = node->wDuration;
  if (node->nParamB == 396) {
    // A total split into number shows of at most 50,000 spread over the duration.
    const long long total = rec.wValues[0] | static_cast<long long>(rec.wValues[1]) << 16;
    // The part not yet shown is kept in the record, low word first, and written back after each
    // spawn, so it carries over from tick to tick.
    long long rest = rec.wValues[2] | static_cast<long long>(rec.wValues[3]) << 16;
    long long k = (total + kChunk - 1) / kChunk;
    if (k < 1) k = 1;
    // A total of 120,000 makes 3 parts; over 60 ticks they come at ticks 1, 21 and 41 as 50,000,
    // 50,000 and 20,000. The test for a step above 1 must come first, since a duration shorter
    // than the number of parts gives a step of 0 and the remainder would divide by it.
    const long long step = d / k;
    if (step > 1 && t % step == 1 && rest > 0) {
      const int value = static_cast<int>(rest < kChunk ? rest : kChunk);
      if (magic_show_t* s = CreateMagic(kNumberShow, 0, rec.dwOwner, rec.dwOwner)) {
        // NumberKind reads back 16 bits of this, so a part must stay within 65535. The spawn value
        // 1 means style 1 with movement.
        s->nDirection = value;
        s->nSpawn = 1;
        s->fSpeedX = static_cast<float>(platform::Random() % 25 - 25);
        s->fSpeedY = static_cast<float>(platform::Random() % 60 - 60);
      }
      rest -= value;
      rec.wValues[2] = static_cast<WORD>(rest & 0xFFFF);
      rec.wValues[3] = static_cast<WORD>(rest >> 16);
    }
    return true;
  }
  if (t > node->wImageCount) return false;
  // The list climbs 2 pixels a tick at speed 1 and 1 pixel at speed 2.
  const int rise = (2 / KindSpeed()) * t;
  const int spacing = node->nSpawn & 0xFFFF, length = node->wParamC;
  if (node->nParamB == 394 || node->nParamB == 395 || node->nParamB == 398) {
    FixedListKind(x + 64, y - rise, node, spacing, length);
    return true;
  }
  const CMagicShowControl* shows = g_pCharacter ? &g_pCharacter->m_MagicShow : nullptr;
  int shown = 0;
  for (int i = 0; i < 5; i++) {
    // Bit i chooses record value i, and unchosen values leave no gap. With bits 2 and 4 set and a
    // spacing of 10, value 2 takes row 0 at tick 0 and value 4 takes row 1 at tick 10. The count
    // goes up before the window test, so a row keeps its place when those above it have gone.
    if (!(node->wParamA & (1u << i))) continue;
    const int h = shown * spacing;
    const int row = y - rise + shown * kListRowHeight;
    shown++;
    const effect_des_t* icon = shows ? shows->GetEffectDes(static_cast<WORD>(kListIconEffect + i)) : nullptr;
    // Asks for the icon's images on the first tick, ahead of the window test, so rows that start
    // later are covered too.
    if (icon && t == 1 && g_pTexManage) {
      for (int k = 1; k <= icon->wImageCount; k++) g_pTexManage->GetTex2(0, static_cast<DWORD>(EffectKey(icon, k)), 0, 2);
    }
    if (t < h || t > h + length) continue;
    // The last 15 ticks fade by 17 a tick: 14 ticks before the end the alpha is 238, at the end 0.
    const DWORD colour = t > h + length - 15 ? Alpha((h + length - t) * 17) : 0xFFFFFFFF;
    if (icon) {
      const int frame = length > 0 ? icon->wImageCount * (t - h) / length : 0;
      const int image = EffectKey(icon, 1 + frame);
      if (tex_show_t* r = Record(2, x, row, image, image, image + 5, colour, 1.0f, icon->byBlend)) {
        r->nWidth = kListIconWidth;
        r->nHeight = kListIconHeight;
        PushTexShow(&m_pTopShows, r);
      }
    }
    EffectDigital(x + 48, row + 20, rec.wValues[i], colour, false);
  }
  (void)e;
  return true;
}

void CGameWnd::FixedListKind(int x, int y, magic_show_t* node, int spacing, int length) {
  const magic_ref_count_t& rec = *node->pRecord;
  const int t = node->nTicks;
  const int16_t value0 = static_cast<int16_t>(rec.wValues[0]);
  for (const SListEntry& entry : kListEntries) {
    if (entry.nKey != node->nParamB) continue;
    if (entry.bNeedsValue0 && value0 < 0) continue;
    const int h = entry.nIndex * spacing;
    if (t < h || t > h + length) continue;
    const int row = y + entry.nIndex * kListRowHeight;
    const int icon = Key(kSignPack, entry.nIcon + (entry.bIconByValue ? value0 : 0));
    if (tex_show_t* r = Record(2, x, row, icon, icon, icon, 0xFFFFFFFF, 1.0f, 0)) {
      r->nWidth = kListIconWidth;
      r->nHeight = kListIconHeight;
      PushTexShow(&m_pTopShows, r);
    }
    // The same word reads differently by entry: 0xFFFF is shown as -1 in a signed entry and as
    // 65535 in an unsigned one.
    const int value = entry.bSign ? static_cast<int16_t>(rec.wValues[entry.nValueSlot]) : rec.wValues[entry.nValueSlot];
    EffectDigital(x + entry.nOffset, row, value, 0xFFFFFFFF, entry.bSign);
  }
}

bool CGameWnd::EffectBlackScreen(int, int, magic_show_t* node, const effect_des_t* e) {
  // Several darkening shows would add up to a darker screen, so the first one sets the flag and
  // the others stay alive without drawing.
  if (m_bBlackScreenDrawn) return true;
  m_bBlackScreenDrawn = 1;
  const int count = e->wImageCount > 0 ? e->wImageCount : 1;
  const int index = node->wImage % count;
  const int image = EffectKey(e, 1 + index);
  // Twelve tiles of 256 pixels, four across and three down, cover 1024 by 768. Alpha 0x66 is 40
  // percent.
  for (int y = 0; y <= 512; y += 256) {
    for (int x = 0; x <= 768; x += 256) {
      if (tex_show_t* r = Record(2, x, y, image, image, image + count - node->wImage, 0x66FFFFFF, 1.0f, e->byBlend)) {
        PushTexShow(&m_pTopShows, r);
      }
    }
  }
  return true;
}

bool CGameWnd::MissBoardKind(int kind, int x, int y, magic_show_t* node, const effect_des_t* e) {
  static const int kLargeCells[4] = {31, 32, 29, 29}, kSmallCells[4] = {23, 25, 21, 21};
  const bool large = kind == 7;
  const int* cells = large ? kLargeCells : kSmallCells;
  const int t = node->nTicks, d = node->wDuration;
  const SPhase letter = PopPhase(t, d);
  float widths[4];
  float total = 0;
  for (int i = 0; i < 4; i++) {
    widths[i] = static_cast<float>(cells[i]) * letter.fScale + (large ? 0.5f : 0.0f);
    total += widths[i];
  }
  // The sum takes in four cells though three letters are drawn, and this correction brings it
  // back. At scale 1 the large cells make 123, less 34 is 89, so the first letter starts 44 pixels
  // left of x.
  total -= large ? 34 : 26;
  const int ly = y + letter.nY;
  int lx = x - static_cast<int>(total) / 2;
  for (int i = 0; i < 3; i++) {
    const int image = EffectKey(e, 1 + i);
    if (tex_show_t* r = Record(2, lx, ly, image, EffectKey(e, 0), EffectKey(e, 4), letter.dwColour, letter.fScale,
                               e->byBlend)) {
      PushTexStore(node, r, 0);
    }
    lx += static_cast<int>(widths[i]);
  }
  // The board behind the letters: it bounces in, stays, and fades with them.
  const int a = static_cast<int>(static_cast<float>(d) * 0.1f), b = static_cast<int>(static_cast<float>(d) * 0.5f);
  SPhase board;
  if (t <= 4 * a) {
    BouncePhase(board, 0, 4 * a, t, 12, 6);
  } else if (t > a + b) {
    board = letter;
    // FadePhase adds its own lift, so the one copied from the letters is cleared; otherwise the
    // board would rise twice as far in the fade and start it with a jump.
    board.nY = 0;
    FadePhase(board, static_cast<int>(static_cast<float>(d) * 0.4f), a + b, t, -90, 0.5f);
  }
  const int width = large ? 120 : 98;
  const int image = EffectKey(e, 4);
  if (tex_show_t* r = Record(2, x - static_cast<int>(static_cast<float>(width) * board.fScale) / 2,
                             y - 26 - 40 + board.nY, image, image, EffectKey(e, 1), board.dwColour, board.fScale,
                             e->byBlend)) {
    PushTexShow(&m_pTopShows, r);
  }
  return true;
}

bool CGameWnd::EffectTwoBars(int x, int y, magic_show_t* node, const effect_des_t* e) {
  const int t = node->nTicks;
  if (t == 1 && g_pTexManage) {
    for (int i = 1; i <= 3; i++) g_pTexManage->GetTex2(0, static_cast<DWORD>(EffectKey(e, i)), 0, 2);
  }
  struct SBar {
    float fStep;
    int nStart;
    float fWidthStep;
    int nImage;
    int nDy;
  };
  // The node's fields serve here as step, start value and width step for each bar. With a step of
  // 2.5 and a start of 100, tick 5 shows 110. Tick 1 shows the start value and a fill of width 0.
  const SBar bars[2] = {{node->fSpeedX, node->nArrived, node->fOffsetX, 2, 0},
                        {node->fSpeedY, node->nParamD, node->fOffsetY, 3, 26}};
  for (const SBar& bar : bars) {
    const int value = static_cast<int>(static_cast<float>(t - 1) * bar.fStep + static_cast<float>(bar.nStart));
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%d", value);
    // This record kind carries the number itself in the image field. Four pixels a character to
    // the left keep the text centred on x + 65.
    if (tex_show_t* r = Record(11, x - 4 * length + 65, y + bar.nDy + 4, value, 0, 0, 0xFFFFFFFF, 1.0f, 0)) {
      PushTexShow(&m_pTopShows, r);
    }
    const int frame = EffectKey(e, 1);
    if (tex_show_t* r = Record(2, x, y + bar.nDy, frame, frame, EffectKey(e, 4), 0xFFFFFFFF, 1.0f, e->byBlend)) {
      PushTexShow(&m_pTopShows, r);
    }
    const int fill = EffectKey(e, bar.nImage);
    if (tex_show_t* r = Record(1, x, y + bar.nDy, fill, fill, fill, 0xFFFFFFFF, 1.0f, e->byBlend)) {
      r->nWidth = static_cast<int>(static_cast<float>(t - 1) * bar.fWidthStep);
      PushTexShow(&m_pTopShows, r);
    }
  }
  return true;
}
