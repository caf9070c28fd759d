// The mount layers as tables: one bottom row a mount kind, the top rows
// tried in order; offsets per direction from the kind's table (driver,
// passenger or generic row).
#include <span>

#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "engine/game/GlobalData.h"
#include "world/Character.h"
#include "world/SimpleCharacter.h"
#include "world/FigurePainter.h"
#include "world/Looks.h"
#include "world/Mounts.h"
#include "world/ViewShared.h"
#include "world/ViewTextures.h"

namespace {

constexpr int kMountPack = VIEW_PACK_INTERFACE;  // 3
constexpr int kBlendInvSrc = 2;

// Pixel offsets from the figure point, indexed by direction 0 to 7. When a row names such a table,
// it replaces the row's own dx and dy instead of adding to them. Nothing here checks the index, so
// the draw methods reject other directions first.
struct SMountOffsets {
  POINT driver[8];
  POINT other[8];
  POINT passenger[8];
  // Zero entries are unused slots and match no partner. A table whose list is all zero never hands
  // out its passenger row, whatever that row holds.
  BYTE kinds[3];  // the kinds whose partner picks the passenger row
};

// Fills all eight directions with one offset; undefined again after the last table.
#define SAME8(x, y) {{x, y}, {x, y}, {x, y}, {x, y}, {x, y}, {x, y}, {x, y}, {x, y}}

constexpr SMountOffsets kT134 = {
    {{-155, -130}, {-110, -125}, {-130, -120}, {-145, -125}, {-155, -130}, {-105, -125}, {-130, -120}, {-150, -120}},
    SAME8(-130, -130), SAME8(-130, -130), {}};
constexpr SMountOffsets kT159 = {
    {{-155, -170}, {-60, -140}, {-50, -100}, {-105, -90}, {-155, -100}, {-145, -90}, {-200, -110}, {-190, -160}},
    {{-125, -160}, {-80, -160}, {-50, -120}, {-85, -100}, {-135, -100}, {-165, -100}, {-200, -130}, {-180, -160}},
    {{-125, -160}, {-80, -160}, {-50, -120}, {-85, -100}, {-135, -100}, {-165, -100}, {-200, -130}, {-180, -160}},
    {}};
// Shared by kinds 170 and 171, so both stand in the kinds list. The passenger entries for
// directions 2 and 6 are zero, and kPassengerViews keeps a pure passenger from being drawn in
// those two directions.
constexpr SMountOffsets kT170 = {
    {{-30, 15}, {20, 15}, {10, 15}, {-10, 15}, {-25, 15}, {15, 15}, {-10, 15}, {-20, 15}},
    SAME8(0, 15),
    {{25, 15}, {-20, -5}, {0, 0}, {26, -5}, {30, 15}, {-25, -6}, {0, 0}, {15, -10}},
    {170, 171, 0}};
constexpr SMountOffsets kT180 = {
    {{-30, 30}, {20, 30}, {10, 30}, {-7, 30}, {-25, 30}, {15, 30}, {-10, 30}, {-20, 30}},
    {{0, 25}, {0, 25}, {10, 25}, {15, 25}, {0, 25}, {-10, 25}, {-10, 25}, {-10, 25}},
    {{25, 30}, {-20, 10}, {0, 0}, {26, 10}, {30, 30}, {-25, 9}, {0, 0}, {15, 5}},
    {180, 0, 0}};
constexpr SMountOffsets kT182 = {
    {{-30, 30}, {20, 30}, {10, 35}, {-7, 30}, {-25, 30}, {15, 30}, {-10, 35}, {-20, 30}},
    {{0, 25}, {0, 25}, {10, 25}, {15, 25}, {0, 25}, {-10, 25}, {-10, 25}, {-10, 25}},
    {{25, 30}, {-20, 10}, {0, 0}, {26, 10}, {30, 30}, {-25, 9}, {0, 0}, {15, 5}},
    {182, 0, 0}};
constexpr SMountOffsets kT167 = {
    {{-30, 40}, {20, 50}, {10, 35}, {-10, 55}, {-25, 50}, {15, 55}, {-10, 40}, {-20, 50}},
    {{0, 40}, {0, 40}, {10, 15}, {15, 40}, {0, 50}, {-10, 40}, {-10, 20}, {-10, 40}},
    {{0, 40}, {0, 40}, {10, 15}, {15, 40}, {0, 50}, {-10, 40}, {-10, 20}, {-10, 40}},
    {}};
// Shared by kinds 169, 174 and 175. The passenger row is filled only for directions 0, 1 and 7,
// the same three that mask 0x83 in kPassengerViews lets a pure passenger show. Widening that mask
// needs real offsets here too.
constexpr SMountOffsets kT169 = {
    {{-20, 30}, {-10, 30}, {-30, 30}, {-40, 0}, {-20, -10}, {40, 0}, {35, 25}, {10, 35}},
    {{0, 30}, {-20, 30}, {-30, 15}, {-30, 0}, {0, -10}, {30, 0}, {35, 15}, {20, 25}},
    {{35, 30}, {-48, 10}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {45, 10}},
    {169, 174, 175}};
constexpr SMountOffsets kT181 = {
    {{-30, 0}, {10, 10}, {-5, 10}, {-20, 0}, {-30, -10}, {20, 0}, {15, 10}, {-5, 15}},
    {{0, -10}, {5, -5}, {0, -10}, {0, -10}, {0, -10}, {5, -15}, {5, -5}, {-5, -5}},
    {{26, 0}, {-30, -12}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {30, -10}},
    {181, 0, 0}};
constexpr SMountOffsets kT168 = {
    {{0, 50}, {0, 55}, {10, 30}, {15, 55}, {0, 60}, {-10, 55}, {-10, 30}, {-10, 50}},
    {{0, 50}, {0, 55}, {10, 30}, {15, 55}, {0, 60}, {-10, 55}, {-10, 30}, {-10, 50}},
    {{0, 50}, {0, 55}, {10, 30}, {15, 55}, {0, 60}, {-10, 55}, {-10, 30}, {-10, 50}},
    {}};
constexpr SMountOffsets kT173 = {
    {{-30, 20}, {30, 25}, {10, 15}, {-20, 45}, {-25, 35}, {30, 40}, {-10, 20}, {-15, 45}},
    {{0, 20}, {0, 15}, {0, 5}, {0, 40}, {0, 35}, {0, 35}, {0, 5}, {0, 15}},
    {{25, 20}, {-10, 4}, {0, 0}, {16, 27}, {30, 35}, {-10, 22}, {-10, 20}, {21, 20}},
    {173, 0, 0}};
constexpr SMountOffsets kT166 = {
    {{0, 45}, {-20, 45}, {-45, 35}, {-35, 15}, {0, 5}, {35, 15}, {45, 35}, {20, 45}},
    {{0, 45}, {-20, 45}, {-45, 35}, {-35, 15}, {0, 5}, {35, 15}, {45, 35}, {20, 45}},
    {{0, 45}, {-20, 45}, {-45, 35}, {-35, 15}, {0, 5}, {35, 15}, {45, 35}, {20, 45}},
    {}};
constexpr SMountOffsets kT172 = {
    {{0, 30}, {0, 30}, {0, 5}, {0, 30}, {0, 30}, {0, 30}, {0, 5}, {0, 30}},
    {{0, 30}, {0, 30}, {0, 5}, {0, 30}, {0, 30}, {0, 30}, {0, 5}, {0, 30}},
    {{0, 30}, {0, 30}, {0, 5}, {0, 30}, {0, 30}, {0, 30}, {0, 5}, {0, 30}},
    {}};
constexpr POINT kSeatOffsets[8] = {{-55, 0}, {40, 20}, {0, 30}, {-35, 20}, {-55, 0}, {40, 20}, {0, 30}, {-35, 25}};
#undef SAME8

// The offset of a direction: the passenger row when the partner is one of the
// table's kinds (top pass only), the driver row with the driver flag, else
// the generic row.
POINT TableOffset(const SMountOffsets& t, int dir, DWORD flags, int partner) {
  // A partner of 0 switches the passenger row off, which is how the bottom pass calls this. A
  // matching partner is tested before the driver flag and wins over it.
  if (partner) {
    for (BYTE k : t.kinds) {
      if (k && k == partner) return t.passenger[dir];
    }
  }
  return flags & LOOKS_DRIVER ? t.driver[dir] : t.other[dir];
}

// A mount picture: a fixed id, or the id plus the direction; with a reverse
// id for directions 5-7 and a moving id for ground actions 1 and 2.
struct SMountPic {
  // 0 means there is no picture; PictureOf then returns 0 and ignores the other fields.
  WORD base = 0;
  bool perDir = false;
  WORD reverse = 0;
  WORD moving = 0;
};

// The direction is added last, so it applies to whichever id was chosen, and the moving id
// overrides the reverse one because it is tested later. ByDir(6500, 6516) in direction 3 gives
// 6503 standing and 6519 moving; FixedMount(6165, 6164) gives 6165 in directions 0 to 4 and 6164
// in 5 to 7.
int PictureOf(const SMountPic& p, int dir, bool moving) {
  if (!p.base) return 0;
  WORD id = p.base;
  if (p.reverse && dir >= 5) id = p.reverse;
  if (p.moving && moving) id = p.moving;
  return id + (p.perDir ? dir : 0);
}

constexpr SMountPic FixedMount(WORD id, WORD reverse = 0) { return {id, false, reverse, 0}; }
constexpr SMountPic ByDir(WORD id, WORD moving = 0) { return {id, true, 0, moving}; }

// One mount kind's layers under the figure. All layers share the offset and the scale; dx and dy
// count only while table is null.
struct SBottomRow {
  BYTE kind;
  SMountPic ground, body, blend;
  short dx, dy;
  const SMountOffsets* table;
  float scale;
  // Added to the y of the ground picture alone. For kind 135 the body lands at y + 110 and the
  // ground picture at y + 110 + 30 = y + 140.
  short groundLift;
};

constexpr short kLift = 100;
// Each kind has a single row, and a kind without one draws nothing in the bottom pass. An empty {}
// skips that layer, except for the body of the cloud kinds, whose id comes from CloudBody. Several
// rows reuse pictures at another scale: 153 and 154 enlarge those of 122 and 123, while 148 and
// 149 shrink those of 140.
const SBottomRow kBottomRows[] = {
    {122, FixedMount(6165, 6164), FixedMount(6169, 6167), FixedMount(6168, 6166), 0, 0, nullptr, 1.0f, kLift},
    {153, FixedMount(6165, 6164), FixedMount(6169, 6167), FixedMount(6168, 6166), -65, -75, nullptr, 1.5f, kLift},
    {123, FixedMount(6165, 6164), FixedMount(6173, 6171), FixedMount(6172, 6170), 0, 0, nullptr, 1.0f, kLift},
    {154, FixedMount(6165, 6164), FixedMount(6173, 6171), FixedMount(6172, 6170), -65, -75, nullptr, 1.5f, kLift},
    {127, FixedMount(6161, 6160), FixedMount(6163, 6162), {}, 0, 0, nullptr, 1.0f, kLift},
    {131, ByDir(6191), ByDir(6200), {}, 0, 0, nullptr, 1.0f, kLift},
    {134, ByDir(6216), ByDir(6224), {}, 0, 0, &kT134, 1.0f, kLift},
    {137, ByDir(6216), ByDir(6224), {}, 0, 0, &kT134, 1.0f, kLift},
    {135, FixedMount(6232), {}, {}, 0, 110, nullptr, 1.0f, 30},
    {136, FixedMount(6232), {}, {}, 0, 110, nullptr, 1.0f, 30},
    {150, FixedMount(6232), {}, {}, 0, 110, nullptr, 1.0f, 30},
    {151, FixedMount(6232), {}, {}, 0, 110, nullptr, 1.0f, 30},
    {152, FixedMount(6232), {}, {}, 0, 110, nullptr, 1.0f, 30},
    {138, {}, ByDir(6240), {}, 0, 35, nullptr, 1.0f, kLift},
    {139, {}, ByDir(6240), {}, 0, 35, nullptr, 1.0f, kLift},
    {140, {}, ByDir(6500, 6516), {}, 0, 35, nullptr, 1.0f, kLift},
    {141, ByDir(6256, 6272), ByDir(6264, 6280), {}, 0, 0, nullptr, 1.0f, kLift},
    {148, {}, ByDir(6500, 6516), {}, 20, 55, nullptr, 0.85f, kLift},
    {149, {}, ByDir(6500, 6516), {}, 38, 70, nullptr, 0.7f, kLift},
    {155, ByDir(6532), ByDir(6540), {}, 0, 58, nullptr, 1.0f, 0},
    {156, ByDir(6548), ByDir(6556), {}, 0, 48, nullptr, 1.0f, 0},
    {157, ByDir(6564), ByDir(6572), {}, 0, 50, nullptr, 1.0f, 0},
    {158, {}, ByDir(6588), {}, 0, 30, nullptr, 1.0f, kLift},
    {159, ByDir(11008), ByDir(11000), {}, 0, 0, &kT159, 1.0f, kLift},
    {160, ByDir(11024), ByDir(11016), {}, 0, 40, nullptr, 1.0f, kLift},
    {161, ByDir(11040), ByDir(11032), {}, 0, 40, nullptr, 1.0f, kLift},
    {162, {}, ByDir(6603), {}, 0, 15, nullptr, 1.0f, kLift},
    {163, {}, ByDir(6626), {}, 0, 15, nullptr, 1.0f, kLift},
    {164, {}, ByDir(6643), {}, 0, 15, nullptr, 1.0f, kLift},
    {165, {}, ByDir(6652), {}, 0, 15, nullptr, 1.0f, kLift},
    {166, {}, ByDir(6661), {}, 0, 0, &kT166, 1.0f, kLift},
    {167, {}, ByDir(6670), {}, 0, 0, &kT167, 1.0f, kLift},
    {168, {}, ByDir(6687), {}, 0, 0, &kT168, 1.0f, kLift},
    {169, {}, ByDir(6702), {}, 0, 0, &kT169, 1.0f, kLift},
    {170, {}, ByDir(6719), {}, 0, 0, &kT170, 1.0f, kLift},
    {171, {}, ByDir(6736), {}, 0, 0, &kT170, 1.0f, kLift},
    {172, {}, ByDir(6753), {}, 0, 0, &kT172, 1.0f, kLift},
    {173, {}, ByDir(6763), {}, 0, 0, &kT173, 1.0f, kLift},
    {174, {}, ByDir(6780), {}, 0, 0, &kT169, 1.0f, kLift},
    {175, {}, ByDir(6797), {}, 0, 0, &kT169, 1.0f, kLift},
    {176, {}, ByDir(6814), {}, 0, 10, nullptr, 1.0f, kLift},
    {177, {}, ByDir(6823), {}, 0, 25, nullptr, 1.0f, kLift},
    {178, {}, ByDir(6832), {}, 0, 25, nullptr, 1.0f, kLift},
    {179, {}, ByDir(6841), {}, 0, 0, nullptr, 1.0f, kLift},
    {180, {}, ByDir(6858), {}, 0, 0, &kT180, 1.0f, kLift},
    {181, {}, ByDir(6875), {}, 0, 0, &kT181, 1.0f, kLift},
    {182, {}, ByDir(5500), {}, 0, 0, &kT182, 1.0f, kLift},
};

// The body picture of the cloud kinds by the record's state flags.
int CloudBody(int kind, DWORD flags) {
  // The order of the tests decides when a flag and a kind disagree. 0x2000 beats every kind; kind
  // 150 with 0x4000 gives 6235, but kind 151 with 0x8000 also stays at 6235, because its own kind
  // is tested first.
  if (flags & 0x2000) return 6234;
  if ((flags & 0x4000) || kind == 151) return 6235;
  if ((flags & 0x8000) || kind == 150) return 6236;
  if ((flags & 0x10000) || kind == 152) return 6237;
  // Reached by kinds 135 and 136 when none of the four flags is set.
  return 6233;
}
// Must cover the same kinds as the bottom rows with FixedMount(6232) and an empty body. A cloud
// kind left out here would get body id 0 and show only its ground picture.
bool IsCloud(int kind) { return kind == 135 || kind == 136 || (kind >= 150 && kind <= 152); }

// The top rows: the own kind, or (with byPartner) the partner's too.
struct STopRow {
  BYTE kind;
  // When set, the row also matches on the partner's kind, so a figure whose own mount differs can
  // still draw this layer.
  bool byPartner;
  SMountPic picture;
  BYTE noDirs;  // bit d: no picture in direction d
  short dx, dy;
  const SMountOffsets* table;
  float scale;
};
// 0x38 has bits 3, 4 and 5 set, so the inverse 0xC7 blocks directions 0, 1, 2, 6 and 7. The cast
// is needed because ~ works on int and yields a negative value that a BYTE constant in braces
// would not accept.
constexpr BYTE kOnly345 = static_cast<BYTE>(~0x38);
// Order matters, since DrawFlyTop stops at the first row that matches by own or partner kind. A
// figure on 171 with a partner on 170 gets the 170 row, which stands earlier, and not its own.
const STopRow kTopRows[] = {
    {131, false, ByDir(6208), 0, 0, 0, nullptr, 1.0f},
    {159, false, ByDir(11000), kOnly345, 0, 0, &kT159, 1.0f},
    {162, true, ByDir(6611), 0, 0, 15, nullptr, 1.0f},
    {179, false, ByDir(6849), 0, 0, 0, nullptr, 1.0f},
    {170, true, ByDir(6727), 0, 0, 0, &kT170, 1.0f},
    {180, true, ByDir(6866), 0, 0, 0, &kT180, 1.0f},
    {182, true, ByDir(5508), 0, 0, 0, &kT182, 1.0f},
    {163, true, ByDir(6634), 0, 0, 15, nullptr, 1.0f},
    {171, true, ByDir(6744), 0, 0, 0, &kT170, 1.0f},
    {167, false, ByDir(6678), 0, 0, 0, &kT167, 1.0f},
    {169, true, ByDir(6710), 0, 0, 0, &kT169, 1.0f},
    {181, true, ByDir(6883), 0, 0, 0, &kT181, 1.0f},
    {174, true, ByDir(6788), 0, 0, 0, &kT169, 1.0f},
    {175, true, ByDir(6805), 0, 0, 0, &kT169, 1.0f},
    {168, false, ByDir(6695), 0x80, 0, 0, &kT168, 1.0f},
    {173, true, ByDir(6771), 0, 0, 0, &kT173, 1.0f},
    {135, false, FixedMount(6238), 0, 0, 110, nullptr, 1.0f},
    {136, false, FixedMount(6238), 0, 0, 110, nullptr, 1.0f},
    {150, false, FixedMount(6238), 0, 0, 110, nullptr, 1.0f},
    {151, false, FixedMount(6238), 0, 0, 110, nullptr, 1.0f},
    {152, false, FixedMount(6238), 0, 0, 110, nullptr, 1.0f},
    {138, false, ByDir(6248), 0x01, 0, 35, nullptr, 1.0f},
    {139, false, ByDir(6248), 0x01, 0, 35, nullptr, 1.0f},
    {140, false, ByDir(6508, 6524), 0, 0, 35, nullptr, 1.0f},
    {141, false, ByDir(6288), 0x01, 0, 0, nullptr, 1.0f},
    {148, false, ByDir(6508, 6524), 0, 20, 55, nullptr, 0.85f},
    {149, false, ByDir(6508, 6524), 0, 38, 70, nullptr, 0.7f},
    {157, false, ByDir(6580), 0, 0, 50, nullptr, 1.0f},
    {166, false, ByDir(6661), 0, 0, 30, nullptr, 1.0f},
};

// Partner kinds a passenger shows its top layer on, and the directions.
struct SPassengerView {
  BYTE kinds[5];
  BYTE dirs;  // bit d: shown facing d
};
// 0x83 shows directions 0, 1 and 7; the inverse of 0x44 shows all but 2 and 6. Zeros in the kinds
// only fill up the array.
const SPassengerView kPassengerViews[] = {
    {{169, 174, 175, 181, 0}, 0x83},
    {{170, 171, 173, 180, 182}, static_cast<BYTE>(~0x44)},
};

// A partner kind in neither list, 0 included, shows nothing in any direction. The direction must
// already be within 0 to 7, as DrawFlyTop ensures.
bool PassengerShows(int partner, int dir) {
  for (const SPassengerView& v : kPassengerViews) {
    for (BYTE k : v.kinds) {
      if (k && k == partner) return (v.dirs >> dir) & 1;
    }
  }
  return false;
}

void DrawMountPicture(int id, int x, int y, float scale, DWORD colour) {
  // Id 0 is the "no picture" result of PictureOf, so callers can pass empty layers without testing
  // them. A texture that ViewTex does not return is skipped as well.
  if (!id) return;
  if (CTexture* t = ViewTex(0, kMountPack, id)) g_pGraphic->DrawTextureZoom(x, y, t, scale, scale, colour, nullptr);
}

bool IsMoving(int groundAction) { return groundAction == 1 || groundAction == 2; }

// ---- lifts
struct SLiftSpan {
  BYTE lo, hi;
  BYTE lift;
};
// Both ends of a span are inclusive. Kind 179 is listed with 0 on purpose of the lookup: without
// an entry it would get the default of 100, as 172 does.
constexpr SLiftSpan kFlyLifts[] = {
    {135, 136, 100}, {138, 139, 15}, {140, 140, 35}, {162, 171, 35}, {173, 175, 35}, {180, 182, 35},
    {148, 148, 30},  {149, 149, 20}, {155, 158, 30}, {176, 178, 30}, {179, 179, 0},
};
// Differs from kFlyLifts only in leaving out 167, 169, 174, 175 and 181. Those fall through to the
// default, so kind 174 has a lift of 35 but a height of 100.
constexpr SLiftSpan kFlyHeights[] = {
    {135, 136, 100}, {138, 139, 15}, {162, 166, 35}, {168, 168, 35}, {170, 171, 35}, {173, 173, 35},
    {180, 180, 35},  {182, 182, 35}, {140, 140, 35}, {148, 148, 30}, {149, 149, 20}, {155, 158, 30},
    {176, 178, 30},  {179, 179, 0},
};
constexpr int kDefaultLift = 100;

// The first span that contains the mount wins; a mount in no span, 0 included, gets kDefaultLift.
int LiftOf(std::span<const SLiftSpan> spans, int mount) {
  for (const SLiftSpan& s : spans) {
    if (mount >= s.lo && mount <= s.hi) return s.lift;
  }
  return kDefaultLift;
}

struct SMountSpan {
  BYTE lo, hi;
};
// Inclusive ranges of mount ids that count as riding even without a LOOKS_MOUNT_ANY flag. A new
// kind outside them needs an entry here, or IsMountedAppearance turns it down when no flag is set.
constexpr SMountSpan kRidingKinds[] = {{122, 123}, {126, 127}, {131, 131}, {134, 141}, {148, 182}};
constexpr BYTE kRideLiftPartners[] = {167, 169, 170, 171, 173, 174, 175, 180, 181, 182};

}  // namespace

// Draws the layers from the ground up: ground picture, extra, body, then the blended picture, each
// over the one before. The row gives the pictures, and its table or fixed offset gives the place.
void CFigurePainter::DrawFlyBottom(int x, int y, int dir, int groundAction, int mount, DWORD flags, DWORD colour) {
  // The direction indexes the offset tables and is added to picture ids, so anything outside 0 to
  // 7 has to stop here.
  if (!g_pGraphic || dir < 0 || dir > 7) return;
  // A figure flagged only as passenger draws no bottom layers; one with both flags is treated as a
  // driver.
  if ((flags & LOOKS_PASSENGER) && !(flags & LOOKS_DRIVER)) return;
  const SBottomRow* row = nullptr;
  for (const SBottomRow& r : kBottomRows) {
    if (r.kind == mount) row = &r;
  }
  if (!row) return;
  const bool moving = IsMoving(groundAction);
  POINT d = {row->dx, row->dy};
  // Partner 0 rules out the passenger row, leaving the driver or the generic one. Kind 170 in
  // direction 0 is placed at (-30, 15) with the driver flag and at (0, 15) without it.
  if (row->table) d = TableOffset(*row->table, dir, flags, 0);
  const int ground = PictureOf(row->ground, dir, moving);
  const int body = IsCloud(mount) ? CloudBody(mount, flags) : PictureOf(row->body, dir, moving);
  // Kind 137 shares its pictures and offsets with 134; this additional picture under the body is
  // what sets it apart, and it needs at least one LOOKS_MOUNT_ANY bit.
  const int extra = mount == 137 && (flags & LOOKS_MOUNT_ANY) ? 6239 : 0;
  const int blend = PictureOf(row->blend, dir, moving);
  const int px = x + d.x, py = y + d.y;
  DrawMountPicture(ground, px, py + row->groundLift, row->scale, colour);
  DrawMountPicture(extra, px, py, row->scale, colour);
  DrawMountPicture(body, px, py, row->scale, colour);
  if (blend) {
    // The guard lives only inside these braces, so the blend mode covers this one picture and not
    // what is drawn afterwards.
    const CBlendModeGuard guard(kBlendInvSrc);
    DrawMountPicture(blend, px, py, row->scale, colour);
  }
}

// Draws at most one picture, from the first matching row in kTopRows. Unlike the bottom pass, it
// also takes the partner's mount into account, for the choice of row and for the offset.
void CFigurePainter::DrawFlyTop(int x, int y, int dir, int groundAction, int mount, DWORD flags, DWORD colour,
                          int partnerMount) {
  if (!g_pGraphic || dir < 0 || dir > 7) return;
  if ((flags & LOOKS_PASSENGER) && !(flags & LOOKS_DRIVER) && !PassengerShows(partnerMount, dir)) return;
  for (const STopRow& r : kTopRows) {
    if (r.kind != mount && !(r.byPartner && r.kind == partnerMount)) continue;
    // A blocked direction ends the search instead of moving on, so no later row can step in with
    // the partner's picture. Kind 138 in direction 0 therefore has no top layer.
    if ((r.noDirs >> dir) & 1) return;
    POINT d = {r.dx, r.dy};
    // With mount 170, partner 171 and direction 1, the passenger row gives (-20, -5) and the
    // picture is 6727 + 1 = 6728. With partner 0 the driver or generic row is used.
    if (r.table) d = TableOffset(*r.table, dir, flags, partnerMount);
    DrawMountPicture(PictureOf(r.picture, dir, IsMoving(groundAction)), x + d.x, y + d.y, r.scale, colour);
    return;
  }
}

// A missing appearance counts as mounted, so CanFlyWith then depends on the action and the flags
// alone. A nonzero byKind refuses before the mount flags are looked at.
bool IsMountedAppearance(const tagAppearance* looks, DWORD flags) {
  if (!looks) return true;
  if (looks->byKind != 0) return false;
  if (flags & LOOKS_MOUNT_ANY) return true;
  for (const SMountSpan& s : kRidingKinds) {
    if (looks->byMount >= s.lo && looks->byMount <= s.hi) return true;
  }
  return false;
}

// Flying needs action 0, 1, 2 or 7, a mounted appearance, and none of the bits in the two masks.
// The first mask covers bits 1, 2, 3 and 5, the second bits 13, 18, 19, 21, 22, 24 and 31; a
// single one of them is enough to refuse.
bool CanFlyWith(int action, const tagAppearance* looks, DWORD flags) {
  if (action != 0 && action != 1 && action != 2 && action != 7) return false;
  if (!IsMountedAppearance(looks, flags)) return false;
  return !(flags & 0x2E) && !(flags & 0x816C2000);
}

// A null c stands for the own character, whose state is read from g_pCharacter; if that is null
// too, the state test is skipped. Whoever passes these tests still has to satisfy CanFlyWith.
bool CanFly(const CSimpleCharacter* c, int action, const tagAppearance* looks, DWORD flags) {
  // Another character in a TieRen costume (display state) or with extended
  // state bit 22 stands on the ground; so does the own character in the
  // states that replace its figure.
  constexpr WORD kOtherGrounded = 0x2000 | 0x4000 | 0x8000;
  constexpr DWORD kOtherGroundedExt = 1u << 22;
  constexpr DWORD kOwnGrounded = 0x20000 | 0x40000 | 0x80000 | 0x400000 | 0x800000 | 0x1000000;
  if (c) {
    if ((c->GetShowFlags() & kOtherGrounded) || (c->GetExtStateBits() & kOtherGroundedExt)) return false;
  } else if (g_pCharacter && (g_pCharacter->GetStateBits() & kOwnGrounded)) {
    return false;
  }
  return CanFlyWith(action, looks, flags);
}

// The first five kinds are those with a kFlyLifts entry but none in kFlyHeights, so the two lists
// should change together. The next three count only when the driver is known.
bool LowersName(int mount, bool driverKnown) {
  switch (mount) {
    case 167: case 169: case 174: case 175: case 181:
      return true;
    case 173: case 180: case 182:
      return driverKnown;
    default:
      return false;
  }
}

// The mount a passenger sits on, its driver's: for another character the
// own player's when the own player carries it, else that of its partner found
// by id; for the own player its ride partner's. known is false (and the
// result 0) when the driver is neither.
int DriverMountOf(const CSimpleCharacter* c, bool& known) {
  // Cleared first so that each early return below reports an unknown driver. A result of 0 with
  // known set means something else: the driver was found but its byMount is 0.
  known = false;
  if (!g_pCharacter) return 0;
  CCharacter& me = *g_pCharacter;
  // The own player is the driver when its state has bit 0x10000 and its ride partner is c. Its
  // mount is then read from its own info bytes, without a search of the map.
  if (c && (me.GetStateBits() & 0x10000) && me.GetRidePartner() == c->GetId()) {
    known = true;
    return tagAppearance::FromBytes(me.GetInfo() + PLAYER_LOOKS).byMount;
  }
  // A partner id of 0 means no partner and skips the lookup; an id that is not found on the map
  // ends the same way, with known still false.
  const DWORD driverId = c ? c->m_HeadShow.dwPartner : me.GetRidePartner();
  const CSimpleCharacter* driver =
      driverId && g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacter(driverId) : nullptr;
  if (!driver) return 0;
  known = true;
  return tagAppearance::FromBytes(&driver->m_byInfo[CHAR_KIND]).byMount;
}

int GetFlyLift(int mount) { return LiftOf(kFlyLifts, mount); }
int GetFlyHeightOf(int mount) { return LiftOf(kFlyHeights, mount); }

// The partner's kind is checked first and overrides the own mount: mount 149 with partner 170
// gives 35, while with partner 0 it gives its own 20.
int GetRideLift(int mount, int partnerMount) {
  for (BYTE k : kRideLiftPartners) {
    if (k == partnerMount) return 35;
  }
  return GetFlyLift(mount);
}

// A direction outside 0 to 7 yields no offset, so callers need not check the range.
POINT GetSeatOffset(int dir) { return dir >= 0 && dir < 8 ? kSeatOffsets[dir] : POINT{0, 0}; }
