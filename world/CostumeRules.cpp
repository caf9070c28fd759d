// The costume rules as tables: the first phase picks the first row whose ids
// (and further condition) match; the second runs every step in order on the
// ids the earlier ones left.
#include "world/CostumeRules.h"

#include <span>

namespace {

// Both ends belong to the span, so a single id is written with lo equal to hi.
struct SIdSpan {
  WORD lo, hi;
};

// An empty list gives false, which lets a costume row leave its second id list empty.
bool InSpans(std::span<const SIdSpan> spans, int id) {
  for (const SIdSpan& s : spans) {
    if (id >= s.lo && id <= s.hi) return true;
  }
  return false;
}

bool InList(std::span<const WORD> list, int id) {
  for (WORD w : list) {
    if (w == id) return true;
  }
  return false;
}

// ---- the swaps: a head worn with one of two clothes (clothes 0: any) under
// shared conditions moves the clothes id by a delta.
enum ESwapEffect : BYTE {
  SWAP_SUIT = 0x1,          // suit pose instead of a new id
  SWAP_RESET_HIDE = 0x2,    // bodies 46-49 reset and the bare body hidden
  SWAP_CLEAR_WEAPON = 0x4,
  SWAP_KEEP_HEAD = 0x8,
};
// Has to differ from 0, since action 0 is a real condition in step 12 of the second phase.
constexpr int kAnyAction = -1;

// With clothes1 at 0 the head alone decides; clothes2 at 0 only means that there is no second id.
struct SHeadPair {
  WORD head, clothes1, clothes2;
};
// One swap rule: every condition that is set must hold, then one of the pairs must match the head
// and clothes worn. The effect bits and the delta are then applied by ApplySwap.
struct SSwapGroup {
  BYTE step;  // the second phase's step; groups of one step are tried in order, the first match applies
  int8_t action;
  WORD acc1, acc2;  // 0: any
  // Added to the clothes id; 0 leaves the clothes as they are and the group works through its
  // effect bits and the head alone.
  int16_t delta;
  std::span<const WORD> weapons;  // empty: any
  BYTE effect;
  std::span<const SHeadPair> pairs;
};

bool SwapMatches(const SSwapGroup& g, const SCostumeLooks& l) {
  if (g.action != kAnyAction && g.action != l.nAction) return false;
  if (g.acc1 && g.acc1 != l.wAcc1) return false;
  if (g.acc2 && g.acc2 != l.wAcc2) return false;
  if (!g.weapons.empty() && !InList(g.weapons, l.nWeapon)) return false;
  for (const SHeadPair& p : g.pairs) {
    if (p.head != l.nHead) continue;
    // The test for a non-zero clothes2 keeps a clothes id of 0 from matching an unused second
    // slot.
    if (!p.clothes1 || p.clothes1 == l.nClothes || (p.clothes2 && p.clothes2 == l.nClothes)) return true;
  }
  return false;
}

// The body is hidden whatever its id, but only ids 46 to 49 are set back to 0; any other id stays
// readable for later tests.
void ResetHide(SCostumeLooks& l) {
  if (l.nBody >= 46 && l.nBody <= 49) l.nBody = 0;
  l.bHideBody = true;
}

void ClearHeadAndWeapon(SCostumeLooks& l) { l.nHead = l.nWeapon = 0; }

// Stronger than the SWAP_SUIT bit, which sets the pose flag alone and needs SWAP_CLEAR_WEAPON
// beside it to drop the weapon.
void SuitPose(SCostumeLooks& l) {
  l.bSuitPose = true;
  ClearHeadAndWeapon(l);
}

void ApplySwap(const SSwapGroup& g, SCostumeLooks& l) {
  if (g.effect & SWAP_RESET_HIDE) ResetHide(l);
  if (g.effect & SWAP_SUIT) l.bSuitPose = true;
  if (g.effect & SWAP_CLEAR_WEAPON) l.nWeapon = 0;
  // No pair lists head 0, so clearing the head also stops every later swap from matching.
  if (!(g.effect & SWAP_KEEP_HEAD)) l.nHead = 0;
  l.nClothes += g.delta;
}

// The first group of the list that matches, applied; false when none does.
bool ApplyFirstSwap(std::span<const SSwapGroup> groups, SCostumeLooks& l) {
  for (const SSwapGroup& g : groups) {
    if (SwapMatches(g, l)) {
      ApplySwap(g, l);
      return true;
    }
  }
  return false;
}

// Weapons come in pairs of neighbouring ids, and each pair goes with its own set of clothes in the
// groups below.
constexpr WORD kWeapons494[] = {494, 495}, kWeapons496[] = {496, 497};
constexpr WORD kWeapons511[] = {511, 512}, kWeapons514[] = {514, 515};
constexpr WORD kWeapon520[] = {520}, kWeapon521[] = {521}, kWeapon524[] = {524}, kWeapon525[] = {525};
constexpr SHeadPair kX1First[] = {{400, 785, 0}, {401, 789, 0}, {402, 886, 0}, {403, 890, 0}};
constexpr SHeadPair kX1Second[] = {{400, 787, 0}, {401, 791, 0}, {402, 888, 0}, {403, 892, 0}};
constexpr SHeadPair kX2First[] = {{472, 1025, 0}, {473, 1146, 0}, {474, 1033, 0}, {475, 1154, 0}};
constexpr SHeadPair kX2Second[] = {{472, 1027, 0}, {473, 1148, 0}, {474, 1035, 0}, {475, 1156, 0}};
constexpr SHeadPair kX3A520[] = {{478, 1049, 0}, {481, 1178, 0}}, kX3A521[] = {{478, 1051, 0}, {481, 1180, 0}};
constexpr SHeadPair kX3B524[] = {{479, 1170, 0}, {480, 1057, 0}}, kX3B525[] = {{479, 1172, 0}, {480, 1059, 0}};
constexpr SHeadPair kRow15Pairs[] = {{404, 801, 803}, {405, 902, 904}};

// Head 400 with clothes 785, weapon 494 and wAcc1 463 becomes clothes 793 with no head; the weapon
// stays. The same looks with weapon 496 match nothing here, because the second group wants clothes
// 787.
constexpr SSwapGroup kSetX1[] = {
    {0, kAnyAction, 463, 0, 8, kWeapons494, 0, kX1First},
    {0, kAnyAction, 463, 0, 8, kWeapons496, 0, kX1Second},
};
// Same scheme with a shift of 4: head 472, clothes 1025 and weapon 511 give clothes 1029 when
// wAcc1 is 421.
constexpr SSwapGroup kSetX2[] = {
    {0, kAnyAction, 421, 0, 4, kWeapons511, 0, kX2First},
    {0, kAnyAction, 421, 0, 4, kWeapons514, 0, kX2Second},
};
// Here the weapon goes together with the head: head 478, clothes 1049, weapon 520 and wAcc1 451
// end as clothes 1053 with both ids at 0.
constexpr SSwapGroup kSetX3[] = {
    {0, kAnyAction, 451, 0, 4, kWeapon520, SWAP_CLEAR_WEAPON, kX3A520},
    {0, kAnyAction, 451, 0, 4, kWeapon521, SWAP_CLEAR_WEAPON, kX3A521},
    {0, kAnyAction, 452, 0, 4, kWeapon524, SWAP_CLEAR_WEAPON, kX3B524},
    {0, kAnyAction, 452, 0, 4, kWeapon525, SWAP_CLEAR_WEAPON, kX3B525},
};
// The step number 0 has no effect in these four lists, as only ApplySecondPhase reads it.
constexpr SSwapGroup kRow15Swap[] = {{0, kAnyAction, 463, 0, 4, {}, 0, kRow15Pairs}};

// ---- the set table
constexpr SCostumeSet kCostumeSets[] = {
    {105, 0, 0, 35, 46, 46},   {106, 0, 0, 35, 47, 47},   {107, 0, 0, 54, 46, 46},   {108, 0, 0, 54, 47, 47},
    {137, 0, 101, 95, 17, 17}, {138, 0, 102, 95, 17, 17}, {139, 0, 101, 94, 17, 17}, {140, 0, 102, 94, 17, 17},
    {145, 0, 103, 97, 15, 15}, {146, 0, 104, 97, 15, 15}, {147, 0, 103, 96, 15, 15}, {148, 0, 104, 96, 15, 15},
    {149, 0, 105, 99, 16, 16}, {150, 0, 106, 99, 16, 16}, {151, 0, 105, 98, 16, 16}, {152, 0, 106, 98, 16, 16},
    {153, 0, 107, 103, 18, 18}, {154, 0, 108, 103, 18, 18}, {155, 0, 107, 102, 18, 18}, {156, 0, 108, 102, 18, 18},
    {157, 0, 109, 105, 19, 19}, {158, 0, 110, 105, 19, 19}, {159, 0, 109, 104, 19, 19}, {160, 0, 110, 104, 19, 19},
    {161, 0, 111, 107, 41, 41}, {162, 0, 112, 107, 41, 41}, {163, 0, 111, 106, 41, 41}, {164, 0, 112, 106, 41, 41},
};

// ---- the poses that take the suit row in action 2
struct SPoseSet {
  WORD head, clothes, weapon;
};
// Each row is a full set of head, clothes and weapon; a mix of two rows does not count. The colour
// bit is tested by the callers: bit 1 for these, bit 2 for kTrailPoses.
constexpr SPoseSet kPoseP1[] = {{95, 115, 84}, {95, 117, 87}, {94, 116, 84}, {94, 118, 87}};
constexpr SPoseSet kTrailPoses[] = {{93, 113, 85}, {93, 119, 86}, {96, 114, 85}, {96, 120, 86}};

bool InPoses(std::span<const SPoseSet> poses, int head, int clothes, int weapon) {
  for (const SPoseSet& p : poses) {
    if (p.head == head && p.clothes == clothes && p.weapon == weapon) return true;
  }
  return false;
}

bool PoseP1(const SCostumeLooks& l) { return (l.byClothesColour & 1) && InPoses(kPoseP1, l.nHead, l.nClothes, l.nWeapon); }
// Looks the row up by clothes and leaves the other ids to CostumeSetMatches. Clothes outside the
// set table give a null row and so no pose.
bool PoseS(const SCostumeLooks& l) {
  const SCostumeSet* row = FindCostumeSet(l.nClothes);
  return row && CostumeSetMatches(*row, l.nBody, l.nHead, l.nWeapon, l.wAcc1, l.wAcc2);
}
// Serves two rows, clothes 181 to 184 and 301 to 304, so the clothes are not tested here. Either
// of the colour bits 4 and 8 is enough.
bool PoseV1(const SCostumeLooks& l) {
  return l.nHead >= 159 && l.nHead <= 162 && (l.nWeapon == 152 || l.nWeapon == 153) && (l.byClothesColour & 0xC);
}
// Splits clothes 245 to 252 into two halves, each with its own heads, weapons and colour bit.
// Clothes 245 with head 150 and weapon 126 need bit 2; clothes 249 with head 152 and weapon 128
// need bit 1.
bool PoseV2(const SCostumeLooks& l) {
  if ((l.nHead == 150 || l.nHead == 151) && l.nClothes >= 245 && l.nClothes <= 248)
    return (l.nWeapon == 126 || l.nWeapon == 127) && (l.byClothesColour & 2);
  if ((l.nHead == 152 || l.nHead == 153) && l.nClothes >= 249 && l.nClothes <= 252)
    return (l.nWeapon == 128 || l.nWeapon == 129) && (l.byClothesColour & 1);
  return false;
}
bool PoseV3(const SCostumeLooks& l) {
  return (l.nHead == 200 || l.nHead == 201) && (l.nWeapon == 227 || l.nWeapon == 228) && (l.byClothesColour & 1);
}
// Valid only for the ids of kRow17Ids: 289 and 291 want head 173, the other two, 290 and 292, want
// head 174.
bool Pose289(const SCostumeLooks& l) { return l.nHead == ((l.nClothes == 289 || l.nClothes == 291) ? 173 : 174); }

// ---- the first phase's rows
bool HeadAndWeapon494(const SCostumeLooks& l) {
  // Looser than the swap it guards, since neither wAcc1 nor the match of weapon to clothes is
  // tested. Clothes 785 with head 400 and weapon 496 take the row and get the body hidden, but no
  // swap.
  return l.nHead >= 400 && l.nHead <= 403 && l.nWeapon >= 494 && l.nWeapon <= 497;
}
bool HeadAndWeapon511(const SCostumeLooks& l) {
  // Listed one by one because 513 lies between them and must not match.
  static constexpr WORD kWeapons[] = {511, 512, 514, 515};
  return l.nHead >= 472 && l.nHead <= 475 && InList(kWeapons, l.nWeapon);
}
// Refusing action 14 matters: the eight ids of this row are also in kRow21Ids, so the search goes
// on to that row, where Row21 clears head and weapon for that action. A wrong head takes the same
// way.
bool HeadOfX3(const SCostumeLooks& l) {
  if (l.nAction == 14) return false;
  const bool first = l.nClothes == 1049 || l.nClothes == 1051 || l.nClothes == 1170 || l.nClothes == 1172;
  return first ? (l.nHead == 478 || l.nHead == 479) : (l.nHead == 480 || l.nHead == 481);
}
// Clothes 241 to 244 stand in no other row, so in any other action the first phase leaves them
// untouched, body included.
bool InAction14(const SCostumeLooks& l) { return l.nAction == 14; }

// Clothes 125 to 128 lose the head in action 13 and 121 to 124 in action 12. Ids 109 to 112 share
// the row only for the hidden body.
void Row1(SCostumeLooks& l) {
  if ((l.nClothes >= 125 && l.nAction == 13) || (l.nClothes <= 124 && l.nClothes >= 121 && l.nAction == 12)) l.nHead = 0;
}
void ClearHead(SCostumeLooks& l) { l.nHead = 0; }
// Unlike SuitPose this keeps head and weapon, and it also sets the second frame flag and the
// shadow shift. Without the pose the row just hides the body.
void Row4(SCostumeLooks& l) {
  if (l.nAction != 2 || !PoseP1(l)) return;
  l.bSuitPose = l.bFrame2 = true;
  l.nShadowShift = 16;
}
void SetX1(SCostumeLooks& l) { ApplyFirstSwap(kSetX1, l); }
void SetX2(SCostumeLooks& l) { ApplyFirstSwap(kSetX2, l); }
void SetX3(SCostumeLooks& l) { ApplyFirstSwap(kSetX3, l); }
void Row15(SCostumeLooks& l) { ApplyFirstSwap(kRow15Swap, l); }
// Reads the head's colour, not its id, so it still works after the head has been cleared.
void OverlayInAction2(SCostumeLooks& l) {
  if (l.nAction == 2 && (l.byHeadColour & 1)) l.bOverlay = true;
}
void Row12(SCostumeLooks& l) {
  // Clothes 209 and 210 give body 86, 211 and 212 give 88, and head 26 adds one: clothes 211 with
  // head 26 give 89. The head must be read before the next line clears it.
  l.nBody = (l.nClothes <= 210 ? 86 : 88) + (l.nHead == 26 ? 1 : 0);
  ClearHeadAndWeapon(l);
  OverlayInAction2(l);
}
void Row14(SCostumeLooks& l) {
  ClearHeadAndWeapon(l);
  OverlayInAction2(l);
}
// Outside the suit pose these clothes are drawn as the set 120 ids lower.
void Row18(SCostumeLooks& l) { l.nClothes -= 120; }
// Outside action 14 these costumes keep head and weapon, and only the body is hidden by the row.
void Row21(SCostumeLooks& l) {
  if (l.nAction == 14) ClearHeadAndWeapon(l);
}

constexpr SIdSpan kRow1Ids[] = {{109, 112}, {121, 128}};
constexpr SIdSpan kRow2Ids[] = {{5, 8}};
constexpr SIdSpan kRow3Ids[] = {{241, 244}};
constexpr SIdSpan kRow4Ids[] = {{113, 120}};
constexpr SIdSpan kRow5Ids[] = {{137, 140}};
// These must stay the same ids as the clothes in kX1First and kX1Second: a swap pair whose clothes
// are missing here is never tried. If the row's condition fails, the ids end in kRow22Ids, which
// still hides the body.
constexpr SIdSpan kRow6Ids[] = {{785, 785}, {787, 787}, {789, 789}, {791, 791},
                                {886, 886}, {888, 888}, {890, 890}, {892, 892}};
// Tied to kX2First and kX2Second in the same way.
constexpr SIdSpan kRow7Ids[] = {{1025, 1025}, {1027, 1027}, {1033, 1033}, {1035, 1035},
                                {1146, 1146}, {1148, 1148}, {1154, 1154}, {1156, 1156}};
// Tied to the pairs of kSetX3, and repeated in kRow21Ids for looks that HeadOfX3 turns away.
constexpr SIdSpan kRow8Ids[] = {{1049, 1049}, {1051, 1051}, {1170, 1170}, {1172, 1172},
                                {1057, 1057}, {1059, 1059}, {1178, 1178}, {1180, 1180}};
constexpr SIdSpan kRow9Ids[] = {{97, 100},  {165, 168}, {205, 208}, {213, 224}, {233, 236},
                                {240, 240}, {253, 256}, {269, 272}};
constexpr SIdSpan kRow10Ids[] = {{145, 164}};
constexpr SIdSpan kRow11Ids[] = {{181, 184}};
// The one row that does not hide the body, because Row12 picks a body of its own to be shown.
constexpr SIdSpan kRow12Ids[] = {{209, 212}};
constexpr SIdSpan kRow13Ids[] = {{245, 252}};
constexpr SIdSpan kRow14Ids[] = {{273, 276}, {529, 529}, {543, 543}, {570, 570}, {572, 572}};
constexpr SIdSpan kRow15Ids[] = {{801, 801}, {803, 803}, {902, 902}, {904, 904}};
// Also read by IsHeadHidingCostume, so an id added here changes that answer as well.
constexpr SIdSpan kRow16Ids[] = {
    {573, 573},   {575, 575},   {610, 610},   {612, 612},   {645, 645},   {647, 647},   {705, 705},
    {707, 707},   {709, 709},   {711, 711},   {734, 734},   {736, 736},   {806, 806},   {808, 808},
    {810, 810},   {812, 812},   {841, 841},   {843, 843},   {845, 845},   {847, 847},   {849, 849},
    {851, 851},   {853, 853},   {855, 855},   {950, 950},   {952, 956},   {958, 958},   {960, 960},
    {962, 962},   {964, 965},   {967, 967},   {1058, 1058}, {1060, 1060}, {1070, 1070}, {1072, 1072},
};
// The 48 listed ids: costumes of row 16 that also hide head and weapon elsewhere.
constexpr SIdSpan kListed48[] = {
    {993, 993},   {995, 995},   {997, 997},   {999, 999},   {1098, 1098}, {1100, 1100}, {1102, 1102}, {1104, 1104},
    {1165, 1165}, {1167, 1167}, {1169, 1169}, {1171, 1171}, {1229, 1229}, {1231, 1231}, {1241, 1241}, {1243, 1243},
    {1290, 1290}, {1292, 1292}, {1294, 1294}, {1296, 1296}, {1313, 1313}, {1315, 1315}, {1354, 1354}, {1356, 1356},
    {1362, 1362}, {1364, 1364}, {1393, 1393}, {1395, 1395}, {1417, 1417}, {1419, 1419}, {1461, 1461}, {1463, 1463},
    {1482, 1482}, {1484, 1484}, {1497, 1497}, {1499, 1499}, {1529, 1529}, {1531, 1531}, {1574, 1574}, {1576, 1576},
    {1622, 1622}, {1624, 1624}, {1686, 1686}, {1688, 1688}, {1730, 1730}, {1732, 1732}, {1810, 1810}, {1812, 1812},
};
constexpr SIdSpan kRow17Ids[] = {{289, 292}};
// Row18 turns 301 into 181, an id of kRow11Ids, but the first phase stops after one row, so row 11
// is not run on the new id.
constexpr SIdSpan kRow18Ids[] = {{301, 304}};
constexpr SIdSpan kRow19Ids[] = {{305, 310}};
constexpr SIdSpan kRow20Ids[] = {{357, 360}};
// Partly overlaps kRow8Ids, which stands earlier in the table and therefore gets the first try.
constexpr SIdSpan kRow21Ids[] = {
    {681, 681},   {683, 683},   {693, 693},   {695, 695},   {697, 697},   {699, 699},   {701, 701},   {703, 703},
    {713, 713},   {715, 715},   {766, 766},   {768, 768},   {778, 778},   {780, 780},   {802, 802},   {804, 804},
    {814, 814},   {816, 816},   {821, 821},   {823, 823},   {881, 881},   {883, 883},   {909, 909},   {911, 911},
    {929, 932},   {937, 937},   {939, 939},   {978, 978},   {980, 980},   {1005, 1008}, {1042, 1042}, {1044, 1044},
    {1049, 1049}, {1051, 1051}, {1057, 1057}, {1059, 1059}, {1109, 1109}, {1111, 1111}, {1126, 1126}, {1128, 1128},
    {1170, 1170}, {1172, 1173}, {1175, 1175}, {1178, 1178}, {1180, 1180}, {1234, 1234}, {1236, 1236}, {1298, 1298},
    {1300, 1300}, {1549, 1549}, {1551, 1551}, {1565, 1565}, {1567, 1567}, {1838, 1838}, {1840, 1840}, {1862, 1862},
    {1864, 1864},
};
// Every id above 536 that no earlier row names falls here.
constexpr SIdSpan kRow22Ids[] = {{293, 296}, {313, 356}, {361, 364}, {369, 0xFFFF}};

// One costume rule: the ids and the further test select the row, then either the suit pose or the
// effect is applied, not both.
struct SCostumeRow {
  std::span<const SIdSpan> ids, moreIds;
  // Has ResetHide run before the pose test and the effect.
  bool bResetHide;
  bool (*further)(const SCostumeLooks&);  // null: none; a failed one passes the ids on to the later rows
  void (*effect)(SCostumeLooks&);         // null: none
  bool (*suitWhen)(const SCostumeLooks&);  // in action 2: suit pose, head and weapon cleared
};

// Order is part of the rules. The last row takes 369 to 0xFFFF, so a row placed after it would not
// be reached for those ids, and kRow8Ids must stay ahead of kRow21Ids.
const SCostumeRow kCostumeRows[] = {
    {kRow1Ids, {}, true, nullptr, Row1, nullptr},
    {kRow2Ids, {}, true, nullptr, nullptr, nullptr},
    {kRow3Ids, {}, true, InAction14, ClearHead, nullptr},
    {kRow4Ids, {}, true, nullptr, Row4, nullptr},
    {kRow5Ids, {}, true, nullptr, nullptr, PoseS},
    {kRow6Ids, {}, true, HeadAndWeapon494, SetX1, nullptr},
    {kRow7Ids, {}, true, HeadAndWeapon511, SetX2, nullptr},
    {kRow8Ids, {}, true, HeadOfX3, SetX3, nullptr},
    {kRow9Ids, {}, true, nullptr, nullptr, nullptr},
    {kRow10Ids, {}, true, nullptr, nullptr, PoseS},
    {kRow11Ids, {}, true, nullptr, nullptr, PoseV1},
    {kRow12Ids, {}, false, nullptr, Row12, nullptr},
    {kRow13Ids, {}, true, nullptr, nullptr, PoseV2},
    {kRow14Ids, {}, true, nullptr, Row14, nullptr},
    {kRow15Ids, {}, true, nullptr, Row15, nullptr},
    {kRow16Ids, kListed48, true, nullptr, Row14, nullptr},
    {kRow17Ids, {}, true, nullptr, nullptr, Pose289},
    {kRow18Ids, {}, true, nullptr, Row18, PoseV1},
    {kRow19Ids, {}, true, nullptr, ClearHeadAndWeapon, nullptr},
    {kRow20Ids, {}, true, nullptr, nullptr, PoseV3},
    {kRow21Ids, {}, true, nullptr, Row21, nullptr},
    {kRow22Ids, {}, true, nullptr, nullptr, nullptr},
};

// Applies at most one row and changes the looks in place. Clothes that no row accepts pass through
// unchanged.
void ApplyFirstPhase(SCostumeLooks& l) {
  for (const SCostumeRow& row : kCostumeRows) {
    if (!InSpans(row.ids, l.nClothes) && !InSpans(row.moreIds, l.nClothes)) continue;
    if (row.further && !row.further(l)) continue;
    // Runs ahead of suitWhen, so PoseS sees a body of 46 to 49 as 0 already.
    if (row.bResetHide) ResetHide(l);
    // The suit pose replaces the effect: clothes 301 in a matching pose during action 2 keep their
    // id instead of dropping to 181.
    if (row.suitWhen && l.nAction == 2 && row.suitWhen(l)) {
      SuitPose(l);
    } else if (row.effect) {
      row.effect(l);
    }
    // Stops here because an effect may have changed the clothes id, and the new id must not be
    // matched against the later rows.
    return;
  }
}

// ---- the second phase's steps
constexpr SHeadPair kStep1[] = {{284, 0, 0}, {285, 0, 0}, {345, 0, 0}, {346, 0, 0},
                                {347, 0, 0}, {348, 0, 0}, {349, 0, 0}};
// Used with wAcc1 and wAcc2 both at 176 and a delta of 0, so the clothes id stays and only the
// pose, head and weapon change.
constexpr SHeadPair kStep2[] = {{274, 473, 475}, {275, 506, 508}};
constexpr SHeadPair kStep3[] = {{370, 689, 691}};
constexpr SHeadPair kStep4[] = {{396, 773, 775}, {397, 874, 876}};
constexpr SHeadPair kStep5[] = {{293, 509, 511}};
// Shares step 6 with kStep6b, but the heads differ, 292 against 286, so the order of the two
// groups does not matter.
constexpr SHeadPair kStep6a[] = {{292, 546, 548}};
constexpr SHeadPair kStep6b[] = {{286, 497, 499}};
constexpr WORD kStep6Weapons[] = {348, 349};
constexpr SHeadPair kStep7[] = {{279, 514, 516}};
constexpr WORD kStep7Weapons[] = {336, 337};
constexpr SHeadPair kStep8[] = {{304, 545, 547}, {305, 582, 584}};
constexpr SHeadPair kStep9[] = {{335, 613, 615}, {336, 682, 684}};
constexpr SHeadPair kStep10[] = {{356, 657, 659}, {357, 746, 748}};
constexpr SHeadPair kStep11[] = {{380, 818, 820}};
constexpr SHeadPair kStep12[] = {{381, 826, 828}};
// One of the swaps that go down: clothes 725 become 721.
constexpr SHeadPair kStep13[] = {{379, 725, 727}};
// Head 390 is listed twice because a pair holds only two clothes ids and this head goes with four.
constexpr SHeadPair kStep14[] = {{390, 846, 848}, {390, 850, 852}};
constexpr SHeadPair kStep15a[] = {{437, 897, 899}, {438, 994, 996}};
constexpr SHeadPair kStep15b[] = {{448, 1034, 1036}, {449, 913, 915}, {450, 921, 923}};
constexpr SHeadPair kStep16[] = {{386, 749, 751}};
// Heads 484 and 485 are kept out of this list because their result also depends on the weapon.
constexpr SHeadPair kStep17[] = {
    {454, 945, 947},   {455, 1050, 1052}, {456, 957, 959},   {457, 1062, 1064}, {460, 977, 979},
    {461, 1082, 1084}, {462, 985, 987},   {463, 1090, 1092}, {458, 969, 971},   {459, 1074, 1076},
    {470, 1017, 1019}, {471, 1138, 1140}, {488, 1202, 1204}, {493, 1093, 1095}, {494, 1218, 1220},
    {495, 1101, 1103}, {496, 1226, 1228}, {499, 1113, 1115}, {500, 1238, 1240}, {476, 1041, 1043},
    {477, 1162, 1164},
};
// For head 484 the weapon sets the distance: clothes 1073 go to 1081 with weapon 535 or 536 and to
// 1077 with any other. The groups that name weapons must therefore stand before those that do not.
constexpr SHeadPair kStep17h1073[] = {{484, 1073, 0}}, kStep17h1075[] = {{484, 1075, 0}};
// Head 485 has no group for other weapons: clothes 1186 become 1190 with weapon 535 or 536 and
// otherwise stay 1186.
constexpr SHeadPair kStep17h1186[] = {{485, 1186, 0}}, kStep17h1188[] = {{485, 1188, 0}};
constexpr WORD kWeapons535[] = {535, 536}, kWeapons538[] = {538, 539};
// Goes down by 8 and leaves the head on: clothes 1114 become 1106 with head 238 still worn.
constexpr SHeadPair kStep18Kept[] = {{238, 1114, 1116}, {238, 1118, 1120}};
constexpr SHeadPair kStep18[] = {{468, 1009, 1011}, {469, 1130, 1132}};
constexpr SHeadPair kStep19[] = {
    {503, 1125, 1127}, {504, 1250, 1252}, {505, 1133, 1135}, {506, 1258, 1260}, {507, 1141, 1143},
    {508, 1266, 1268}, {509, 1149, 1151}, {510, 1274, 1276}, {513, 1173, 1175}, {514, 1298, 1300},
    {517, 1189, 1191}, {518, 1314, 1316}, {515, 1181, 1183}, {516, 1306, 1308}, {519, 1197, 1199},
    {520, 1322, 1324}, {511, 1157, 1159}, {512, 1282, 1284}, {525, 1213, 1215}, {526, 1338, 1340},
    {529, 1233, 1235}, {531, 1366, 1368}, {535, 1245, 1247}, {536, 1398, 1400}, {547, 1273, 1275},
    {548, 1442, 1444}, {555, 1297, 1299}, {556, 1466, 1468}, {553, 1289, 1291}, {554, 1458, 1460},
    {545, 1265, 1267}, {546, 1434, 1436}, {539, 1253, 1255}, {540, 1414, 1416}, {534, 1390, 1392},
    {527, 1221, 1223}, {528, 1346, 1348}, {532, 1374, 1376}, {533, 1382, 1384},
};
// These four heads need longer shifts than the rest of step 20: clothes 1305 go up by 12 to 1317,
// and clothes 1474 in the next list by 36 to 1510.
constexpr SHeadPair kStep20By12[] = {{557, 1305, 1307}, {559, 1309, 1311}};
constexpr SHeadPair kStep20By36[] = {{558, 1474, 1476}, {560, 1478, 1480}};
constexpr SHeadPair kStep20Acc523[] = {
    {571, 1341, 1343}, {572, 1530, 1532}, {573, 1349, 1351}, {575, 1357, 1359}, {584, 1381, 1383},
    {567, 1325, 1327}, {568, 1518, 1520}, {585, 1562, 1564}, {589, 1582, 1584}, {590, 1397, 1399},
    {591, 1590, 1592}, {594, 1405, 1407}, {602, 1421, 1423}, {603, 1634, 1636}, {604, 1429, 1431},
    {605, 1642, 1644}, {606, 1437, 1439}, {607, 1650, 1652}, {608, 1658, 1660}, {609, 1666, 1668},
    {610, 1445, 1447}, {616, 1698, 1700}, {617, 1465, 1467}, {569, 1333, 1335},
};
// Step 20 is split by wAcc1: the same step number serves 523, 531 and 537, each with its own
// heads.
constexpr SHeadPair kStep20Acc531[] = {
    {618, 1473, 1475}, {619, 1706, 1708}, {620, 1481, 1483}, {621, 1714, 1716}, {622, 1489, 1491},
    {623, 1722, 1724}, {624, 1501, 1503}, {625, 1734, 1736}, {626, 1509, 1511}, {627, 1742, 1744},
    {628, 1750, 1752}, {629, 1758, 1760}, {630, 1766, 1768}, {631, 1774, 1776}, {632, 1782, 1784},
    {633, 1790, 1792}, {636, 1521, 1523}, {637, 1802, 1804}, {638, 1814, 1816}, {639, 1822, 1824},
    {640, 1533, 1535}, {641, 1541, 1543}, {642, 1830, 1832}, {649, 1854, 1856}, {650, 1557, 1559},
    {651, 1565, 1567}, {652, 1862, 1864}, {653, 1573, 1575}, {654, 1870, 1872},
};
constexpr SHeadPair kStep20Acc537[] = {{645, 1549, 1551}, {646, 1838, 1840}};
// Another swap that keeps the head: clothes 1453 become 1457 while head 612 stays.
constexpr SHeadPair kStep21[] = {{612, 1453, 1455}, {613, 1678, 1680}};
constexpr SHeadPair kStep22[] = {{452, 937, 939}, {453, 1042, 1044}, {451, 929, 931}, {447, 1026, 1028}};
constexpr SHeadPair kStep23[] = {{298, 521, 523}, {299, 562, 564}};
// An extra condition on top of both accessory ids being 179; with any other weapon the clothes
// keep their id.
constexpr WORD kStep23Weapons[] = {386, 387, 463, 508};
constexpr SHeadPair kStep24[] = {{424, 861, 863}, {425, 970, 972}};
constexpr SHeadPair kStep25[] = {{385, 741, 743}};
constexpr SHeadPair kStep26[] = {{354, 649, 651}, {355, 738, 740}};

// Both bits are needed for the full effect, as SWAP_SUIT does not touch the weapon by itself.
constexpr BYTE kSuitClear = SWAP_SUIT | SWAP_CLEAR_WEAPON;

// Groups with the same step number must stand next to each other, because ApplySecondPhase cuts
// the table into runs of equal numbers. A group moved away from its run would be tried as a step
// of its own.
const SSwapGroup kSecondPhase[] = {
    {1, 14, 0, 0, 0, {}, 0, kStep1},
    {2, 2, 176, 176, 0, {}, kSuitClear, kStep2},
    {3, 2, 0, 0, 0, {}, kSuitClear, kStep3},
    {4, 2, 0, 0, 4, {}, SWAP_RESET_HIDE | SWAP_CLEAR_WEAPON, kStep4},
    {5, 2, 0, 0, 0, {}, kSuitClear, kStep5},
    {6, kAnyAction, 0, 0, 4, {}, 0, kStep6a},
    {6, 2, 0, 0, 0, kStep6Weapons, kSuitClear, kStep6b},
    {7, kAnyAction, 0, 0, 4, kStep7Weapons, 0, kStep7},
    {8, kAnyAction, 0, 0, 4, {}, 0, kStep8},
    {9, 2, 358, 0, 4, {}, SWAP_CLEAR_WEAPON, kStep9},
    {10, kAnyAction, 190, 190, 4, {}, 0, kStep10},
    {11, kAnyAction, 421, 0, 4, {}, 0, kStep11},
    {12, 0, 421, 0, 4, {}, 0, kStep12},
    {13, kAnyAction, 0, 0, -4, {}, 0, kStep13},
    {14, kAnyAction, 0, 0, 8, {}, 0, kStep14},
    {15, kAnyAction, 421, 0, 8, {}, 0, kStep15a},
    {15, kAnyAction, 421, 0, 4, {}, 0, kStep15b},
    {16, kAnyAction, 362, 0, 4, {}, 0, kStep16},
    {17, kAnyAction, 421, 0, 4, {}, 0, kStep17},
    {17, kAnyAction, 421, 0, 8, kWeapons535, 0, kStep17h1073},
    {17, kAnyAction, 421, 0, 4, {}, 0, kStep17h1073},
    {17, kAnyAction, 421, 0, 8, kWeapons538, 0, kStep17h1075},
    {17, kAnyAction, 421, 0, 4, {}, 0, kStep17h1075},
    {17, kAnyAction, 421, 0, 4, kWeapons535, 0, kStep17h1186},
    {17, kAnyAction, 421, 0, 4, kWeapons538, 0, kStep17h1188},
    {18, kAnyAction, 450, 0, -8, {}, SWAP_KEEP_HEAD, kStep18Kept},
    {18, kAnyAction, 450, 0, 4, {}, 0, kStep18},
    {19, kAnyAction, 515, 0, 4, {}, 0, kStep19},
    {20, kAnyAction, 523, 0, 12, {}, 0, kStep20By12},
    {20, kAnyAction, 523, 0, 36, {}, 0, kStep20By36},
    {20, kAnyAction, 523, 0, 4, {}, 0, kStep20Acc523},
    {20, kAnyAction, 531, 0, 4, {}, 0, kStep20Acc531},
    {20, kAnyAction, 537, 0, 4, {}, 0, kStep20Acc537},
    {21, kAnyAction, 528, 0, 4, {}, SWAP_KEEP_HEAD, kStep21},
    {22, kAnyAction, 421, 0, 4, {}, 0, kStep22},
    {23, kAnyAction, 179, 179, 4, kStep23Weapons, 0, kStep23},
    {24, kAnyAction, 440, 0, 4, {}, 0, kStep24},
    {25, kAnyAction, 0, 0, -4, {}, 0, kStep25},
    {26, kAnyAction, 456, 0, 4, {}, 0, kStep26},
};

// Walks the table run by run and applies at most one group from each. The looks carry over from
// step to step, so a head cleared by the first phase or an earlier step leaves nothing for the
// later ones to match.
void ApplySecondPhase(SCostumeLooks& l) {
  const std::span<const SSwapGroup> all(kSecondPhase);
  for (size_t i = 0; i < all.size();) {
    // The group at i always equals itself, so a run holds at least one group and the loop moves
    // forward.
    size_t end = i;
    while (end < all.size() && all[end].step == all[i].step) end++;
    ApplyFirstSwap(all.subspan(i, end - i), l);
    i = end;
  }
}

// ---- the shared lists
constexpr SIdSpan kHeadHidingCostumes[] = {{209, 212}, {273, 276}, {529, 529}, {543, 543}, {570, 570}, {572, 572}};
// The spans cover both parities, but only odd ids are looked up here. Clothes 1246 lie inside the
// first span and are still not wide, since even ids go to kWideClothesEven.
constexpr SIdSpan kWideClothesOdd[] = {{1245, 1259}, {1265, 1271}, {1285, 1287}, {1297, 1303}};
constexpr SIdSpan kWideClothesEven[] = {{1374, 1388}, {1398, 1428}, {1434, 1440}, {1454, 1456}, {1466, 1472}};
constexpr SIdSpan kWideHeads[] = {{532, 533}, {535, 542}, {545, 546}, {551, 552}, {555, 556}};

struct SPreloadCount {
  std::span<const WORD> clothes;
  int count;
};
// An id belongs in one of the three lists only; if it stood in two, ClothesPreloadCount would
// return the count of the earlier list.
constexpr WORD kPreload30[] = {493, 495, 530, 532, 681, 683, 693, 695, 701, 703, 713, 715, 766, 768,
                               778, 780, 802, 804, 814, 816, 821, 823, 930, 932, 1005, 1007, 1126, 1128};
constexpr WORD kPreload50[] = {697,  699,  881,  883,  909,  911,  929,  931,  937,  939,  978,  980,
                               1006, 1008, 1042, 1044, 1049, 1051, 1057, 1059, 1109, 1111, 1170, 1172,
                               1173, 1175, 1178, 1180, 1234, 1236, 1298, 1300, 1565, 1567, 1862, 1864};
constexpr WORD kPreload60[] = {1549, 1551, 1838, 1840};
constexpr SPreloadCount kPreloadCounts[] = {{kPreload30, 30}, {kPreload50, 50}, {kPreload60, 60}};

}  // namespace

// The order counts: the second phase has to see the clothes, head and weapon that the first one
// left. Clothes 785 swapped to 793 have lost their head by then, so no second swap follows.
void ApplyCostumeRules(SCostumeLooks& looks) {
  ApplyFirstPhase(looks);
  ApplySecondPhase(looks);
}

// Joins the ids of rows 12, 14 and 16. The first list repeats kRow12Ids and kRow14Ids, so a change
// to either of those has to be made there too.
bool IsHeadHidingCostume(int clothes) {
  return InSpans(kHeadHidingCostumes, clothes) || InSpans(kRow16Ids, clothes) || InSpans(kListed48, clothes);
}

// The parity picks the table before any span is compared: 1375 is odd and therefore not wide,
// although it lies between 1374 and 1388.
bool IsWideClothes(int clothes) {
  if (clothes & 1) return InSpans(kWideClothesOdd, clothes);
  return InSpans(kWideClothesEven, clothes);
}

bool IsWideHead(int head) { return InSpans(kWideHeads, head); }

// Clothes in none of the lists give 0.
int ClothesPreloadCount(int clothes) {
  for (const SPreloadCount& p : kPreloadCounts) {
    if (InList(p.clothes, clothes)) return p.count;
  }
  return 0;
}

// Needs colour bit 2 as well as one full row of kTrailPoses: head 93 with clothes 113 wants weapon
// 85, and weapon 86 fails.
bool IsTrailPose(int head, int clothes, int weapon, BYTE clothesColour) {
  return (clothesColour & 2) && InPoses(kTrailPoses, head, clothes, weapon);
}

// The pointer leads into the constant table, so the caller must not free it and must expect null
// for clothes without a set.
const SCostumeSet* FindCostumeSet(int clothes) {
  for (const SCostumeSet& row : kCostumeSets) {
    if (row.wClothes == clothes) return &row;
  }
  return nullptr;
}

// A field of 0 in the row accepts anything, while any other value must be met exactly. The clothes
// are not compared, so the row has to come from FindCostumeSet for the clothes worn, as in PoseS.
bool CostumeSetMatches(const SCostumeSet& row, int body, int head, int weapon, WORD acc1, WORD acc2) {
  return (!row.byBody || row.byBody == body) && (!row.byHead || row.byHead == head) &&
         (!row.byWeapon || row.byWeapon == weapon) && (!row.wAcc1 || row.wAcc1 == acc1) &&
         (!row.wAcc2 || row.wAcc2 == acc2);
}
