/*
 * Gives out and takes back the pooled records behind character actions, queues them, and works out
 * how long an action runs and where a move stands. Queued SNextAction records leave oldest first;
 * SetupAction or StartActionAnim turns one into a timed SCurAction, and TakeMoveRecord adds a
 * move's start, pixel delta and hits, which InterpolateStep can turn into a position. Hit lists
 * travel as plain pointers inside these records, so copying a record hands its list on, and just
 * one holder may free it. Setting up an action wipes it, so anything taken from the record besides
 * its kind has to be stored afterwards.
 */
#include "world/Action.h"

#include <cstring>

#include "engine/core/FixedBlockPool.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"

namespace {

// Each record type has its own pool with blocks of exactly its size, so a node must go back to the
// pool it came from.
CFixedBlockPool& TargetPool() { return GetNamedPool(POOL_TARGETDATA, sizeof(STargetData)); }
CFixedBlockPool& NextActionPool() { return GetNamedPool(POOL_NEXTACTION, sizeof(SNextAction)); }
CFixedBlockPool& TexShowPool() { return GetNamedPool(POOL_TEXSHOW, sizeof(tex_show_t)); }

// Rows of the action table: players 0-21, monsters (and kinds above 4)
// 66-87, pets and kind 4 88-109, NPCs 110-131, house furniture 132-139.
enum { ROW_MONSTER = 66, ROW_PET = 88, ROW_NPC = 110, ROW_FURNITURE = 132, ROW_COUNT = 140 };

// Kind 14 of a player with these looks (second looks number B, pattern A)
// plays a longer animation; the first matching rule wins.
struct SPairRule {
  int nFrames;
  int nDuration;
  int nLooks[8];      // B values, 0 ends
  int nPatterns[15];  // A values, 0 ends
};

const SPairRule kPairRules[] = {
    {30, 100, {284, 285, 345, 346, 347, 348, 349}, {493, 495, 530, 532, 621, 623, 625, 627, 629, 631, 633, 635, 722, 724}},
    {30, 100, {365, 366}, {681, 683, 766, 768}},
    {30, 100, {371, 372}, {693, 695, 778, 780}},
    {30, 100, {375, 376}, {701, 703, 802, 804}},
    {30, 100, {377, 378}, {713, 715, 814, 816}},
    {30, 100, {410, 411}, {821, 823, 930, 932}},
    {30, 100, {466, 467}, {1005, 1007, 1126, 1128}},
    {50, 100, {429, 430}, {881, 883, 978, 980}},
    {50, 100, {441, 442}, {909, 911, 1006, 1008}},
    {50, 100, {451, 374}, {697, 699, 929, 931}},
    {50, 100, {452, 453}, {937, 939, 1042, 1044}},
    {50, 100, {478, 479}, {1049, 1051, 1170, 1172}},
    {50, 100, {480, 481}, {1057, 1059, 1178, 1180}},
    {50, 100, {497, 498}, {1109, 1111, 1234, 1236}},
    {50, 100, {513, 514}, {1173, 1175, 1298, 1300}},
    {60, 100, {645, 646}, {1549, 1551, 1838, 1840}},
    {60, 100, {651, 652}, {1565, 1567, 1862, 1864}},
};

// The first 0 ends the list, and places a rule leaves out are 0 by initialisation. A value of 0
// therefore never matches.
bool Listed(const int* values, int count, int value) {
  for (int i = 0; i < count && values[i]; ++i) {
    if (values[i] == value) return true;
  }
  return false;
}

const SPairRule* FindPairRule(int looks2, int pattern) {
  for (const SPairRule& rule : kPairRules) {
    if (Listed(rule.nLooks, 8, looks2) && Listed(rule.nPatterns, 15, pattern)) return &rule;
  }
  return nullptr;
}

// Each kind's block starts at its ROW_ value and the action kind is the offset in it: a walk (1)
// of kind 3 is row 88 + 1 = 89. The offset isn't checked against the block's 22 rows here.
int RowOf(int charKind, int actionKind) {
  switch (charKind) {
    case 0:
      return actionKind;
    case 2:
      return ROW_NPC + actionKind;
    case 3:
    case 4:
      return ROW_PET + actionKind;
    default:
      return ROW_MONSTER + actionKind;
  }
}

// Frees every node of a singly linked list and clears its head.
template <class T>
void FreeList(T** head, void (*freeOne)(T*)) {
  if (!head) return;
  for (T* node = *head; node;) {
    // The link is read before the node goes back to its pool, as a freed block's contents can't be
    // relied on.
    T* next = node->pNext;
    freeOne(node);
    node = next;
  }
  *head = nullptr;
}

int ActionKindOf(const SNextAction* record) {
  return record && record->nKind != 20 && record->nKind != 21 ? record->nKind : 0;
}

// The duration by speed: 0 plays the frames once, above 0 shortens toward
// 1/100 at 100, below 0 stretches; doubled at 50 frames a second.
void TimeAction(SCurAction* action, int frames, int rowDuration, int speed, int duration) {
  const int64_t factor = SpeedFactor();
  int64_t d = duration != 0 ? duration : rowDuration;
  if (speed == 0) {
    // The passed duration and the row's are both ignored here: 30 frames last 30 ticks, or 60 with
    // a factor of 2.
    d = frames * factor;
  } else if (speed > 0) {
    const int64_t s = speed > 100 ? 100 : speed;
    // Speed 1 keeps the full duration, as 101 - 1 = 100 hundredths; speed 51 halves it, so 100
    // ticks become 50.
    d = (101 - s) * factor * d / 100;
  } else {
    const int64_t s = speed < -100 ? 100 : -static_cast<int64_t>(speed);
    // The mirror of the case above: -1 keeps the duration, -51 doubles it (100 * 100 / 50 = 200),
    // and -100 and below give a hundredfold.
    d = d * factor * 100 / (101 - s);
  }
  // Integer division can reach 0 (40 ticks at speed 100 give 40 / 100), and an unknown row has no
  // frames or duration at all; both end as 1 tick, the least nDuration may hold.
  if (d <= 0) d = 1;
  if (action->nKind == ACTION_DEATH && d < frames) d = frames;  // the fall is never cut short
  action->nFrameCount = frames;
  action->nDuration = d > INT32_MAX ? INT32_MAX : static_cast<int>(d);
}

}  // namespace

int SpeedFactor() { return g_pGameData && g_pGameData->m_Config.m_nFrameFactor == 2 ? 2 : 1; }

// No field is set here, so the caller fills the node, its link included, before it joins a list.
STargetData* AllocTargetData() { return static_cast<STargetData*>(TargetPool().Alloc()); }

void FreeTargetData(STargetData* node) {
  if (node) TargetPool().Free(node);
}

void FreeTargetDataList(STargetData** head) { FreeList(head, FreeTargetData); }

void InitNextAction(SNextAction* record) {
  if (record) std::memset(record, 0, sizeof(*record));
}

SNextAction NextActionAt(int kind, int x, int y) {
  SNextAction action;
  InitNextAction(&action);
  action.nKind = kind;
  action.nX = x;
  action.nY = y;
  return action;
}

SNextAction ServerWalk(int x, int y) {
  SNextAction walk = NextActionAt(ACTION_WALK, x, y);
  walk.nFlags = 2;
  return walk;
}

SNextAction* NewNextAction() {
  SNextAction* record = static_cast<SNextAction*>(NextActionPool().Alloc());
  // InitNextAction accepts null, so a failed allocation passes through to the caller as null.
  InitNextAction(record);
  return record;
}

void FreeNextAction(SNextAction* record) {
  if (record) NextActionPool().Free(record);
}

tex_show_t* NewTexShow() {
  tex_show_t* node = static_cast<tex_show_t*>(TexShowPool().Alloc());
  // Only the kind is set; PushTexShow sets the link, and the caller fills in the rest.
  if (node) node->nKind = 0;
  return node;
}

void FreeTexShow(tex_show_t* node) {
  if (node) TexShowPool().Free(node);
}

STargetData* MoveTargetList(STargetData** holder, STargetData** source) {
  // An empty source leaves the holder's old list in place; it doesn't clear it.
  if (!holder || !source || !*source) return nullptr;
  // Both heads may already name the same list, which must not be freed just before it is taken
  // over.
  if (*holder != *source) FreeTargetDataList(holder);
  *holder = *source;
  *source = nullptr;
  return *holder;
}

STargetData* SetActionTargets(SCurAction* action, STargetData** list) {
  return action ? MoveTargetList(&action->pTargets, list) : nullptr;
}

STargetData* SetNextActionTargets(SNextAction* record, STargetData** list) {
  return record ? MoveTargetList(&record->pTargets, list) : nullptr;
}

void ClearActionTargets(SCurAction* action) {
  if (action) FreeTargetDataList(&action->pTargets);
}

void ClearNextActionTargets(SNextAction* record) {
  if (record) FreeTargetDataList(&record->pTargets);
}

int SActionQueue::Count() const {
  int count = 0;
  for (const SNextAction* node = pHead; node; node = node->pNext) ++count;
  return count;
}

// The copy is shallow: after true the queue owns the record's targets and the caller must not free
// them, after false they are still the caller's.
bool SActionQueue::Append(const SNextAction& record) {
  SNextAction* node = NewNextAction();
  if (!node) return false;
  *node = record;
  node->pNext = nullptr;
  if (pTail) {
    pTail->pNext = node;
  } else {
    pHead = node;
  }
  pTail = node;
  return true;
}

bool SActionQueue::PopFront(SNextAction* out) {
  SNextAction* node = pHead;
  if (!node) return false;
  pHead = node->pNext;
  // Without this the tail would keep pointing at the freed node, and the next Append would write
  // through it.
  if (!pHead) pTail = nullptr;
  // With `out` the targets pass to the caller along with the copy, so only the node is freed;
  // without it nobody would hold them, so they are freed too. `out` is overwritten, so it should
  // own no targets beforehand.
  if (out) {
    *out = *node;
    out->pNext = nullptr;
  } else {
    FreeTargetDataList(&node->pTargets);
  }
  FreeNextAction(node);
  return true;
}

void SActionQueue::Clear() {
  for (SNextAction* node = pHead; node;) {
    SNextAction* next = node->pNext;
    FreeTargetDataList(&node->pTargets);
    FreeNextAction(node);
    node = next;
  }
  pHead = pTail = nullptr;
}

void PushTexShow(tex_show_t** head, tex_show_t* node) {
  if (!head || !node) return;
  // New layers go in front, so the list runs from the newest to the oldest.
  node->pNext = *head;
  *head = node;
}

void FreeTexShowList(tex_show_t** head) { FreeList(head, FreeTexShow); }

void ResetActionAnim(SCurAction* action) {
  if (action) std::memset(action, 0, sizeof(*action));
}

bool SaveCurAction(SCurAction& current, SCurAction& saved, int& savedFlag) {
  if (savedFlag) return false;
  saved = current;
  // Wiping the current action leaves the saved copy as the only owner of the targets.
  ResetActionAnim(&current);
  savedFlag = 1;
  return true;
}

bool RestoreCurAction(SCurAction& current, SCurAction& saved, int& savedFlag) {
  if (!savedFlag) return false;
  // The targets must go first, as the assignment below overwrites the only pointer to them. The
  // saved copy is then wiped so that the list again has one owner.
  ClearActionTargets(&current);
  current = saved;
  ResetActionAnim(&saved);
  savedFlag = 0;
  return true;
}

void GetActionRow(int row, int& frameCount, int& duration) {
  // Zeros are set before the checks, so a caller always gets defined values, even without global
  // data.
  frameCount = duration = 0;
  if (!g_pGlobalData || row < 0 || row >= ROW_COUNT) return;
  if (row < ROW_FURNITURE) {
    const int32_t* values = g_pGlobalData->m_CharInfo1[row / CHARINFO_ANIM_ENTRIES][row % CHARINFO_ANIM_ENTRIES];
    frameCount = values[3];
    duration = values[4];
    return;
  }
  // The furniture rows hold ten 16-bit words: five 32-bit values, low word first.
  const uint16_t* words = g_pGlobalData->m_CharInfo3[row - ROW_FURNITURE];
  // These are values 3 and 4, the same places as in the other rows. Words 30 and 0 give 30; words
  // 30 and 1 give 65566.
  frameCount = static_cast<int32_t>(words[6] | static_cast<uint32_t>(words[7]) << 16);
  duration = static_cast<int32_t>(words[8] | static_cast<uint32_t>(words[9]) << 16);
}

namespace {

// Frees the old targets, zeroes the action and takes the record's kind.
void ResetForRecord(SCurAction* action, const SNextAction* record) {
  // Freeing has to come before the reset, which zeroes the list pointer.
  FreeTargetDataList(&action->pTargets);
  ResetActionAnim(action);
  action->nKind = ActionKindOf(record);
}

}  // namespace

void SetupAction(SCurAction* action, int pattern, int looks2, const SNextAction* record, int charKind, int speed,
                 int duration) {
  if (!action) return;
  ResetForRecord(action, record);
  int frames = 0, rowDuration = 0;
  // Only a player's kind 14 looks for a pair: second looks 410 with pattern 821 give 30 frames and
  // a duration of 100. Without a match the ordinary row 14 is used.
  const SPairRule* rule = charKind == 0 && action->nKind == 14 ? FindPairRule(looks2, pattern) : nullptr;
  if (rule) {
    frames = rule->nFrames;
    rowDuration = rule->nDuration;
  } else {
    GetActionRow(RowOf(charKind, action->nKind), frames, rowDuration);
  }
  TimeAction(action, frames, rowDuration, speed, duration);
}

// Call it after SetupAction, which would wipe all that is stored here. The kind and timing stay
// untouched, and the record's target pointer is cleared, so the record can be freed without its
// hits.
int TakeMoveRecord(SCurAction& action, SNextAction& record, int x, int y) {
  const int sub = ServerMoveSubKind(record);
  action.nFlags = record.nFlags;
  action.nSubKind = sub;
  SetActionTargets(&action, &record.pTargets);
  action.nStartX = x;
  action.nStartY = y;
  // A tile is 64 pixels across and 32 down: from (10, 20) to (12, 19) gives 128 and -32.
  action.nPixelX = (record.nX - x) * 64;
  action.nPixelY = (record.nY - y) * 32;
  return sub;
}

SStepPoint InterpolateStep(int startX, int startY, int dx, int dy, int elapsed, int total) {
  const int64_t t = total > 0 ? total : 1;
  const int64_t e = static_cast<int64_t>(elapsed) + 1;
  const int px = static_cast<int>(dx * e / t), py = static_cast<int>(dy * e / t);
  const int sx = (px > 0) - (px < 0), sy = (py > 0) - (py < 0);
  // Half a tile is added in the direction of travel before dividing, and taken off the remainder
  // again, so both directions switch tiles alike. With dx 64 and total 8, elapsed 2 gives 24
  // pixels: same tile, offset 24. Elapsed 3 gives 32: next tile, offset -32. Tile steps times 64
  // plus the offset always give px.
  const int hx = px + 32 * sx, hy = py + 16 * sy;
  return {startX + hx / 64, startY + hy / 32, hx % 64 - 32 * sx, hy % 32 - 16 * sy};
}

void StartActionAnim(SCurAction* action, const SNextAction* record, int speed, int duration) {
  if (!action) return;
  ResetForRecord(action, record);
  int frames = 0, rowDuration = 0;
  // Furniture has rows for kinds 0-7 only; a higher kind falls past the table and gets no frames
  // and a duration of 1 tick.
  GetActionRow(ROW_FURNITURE + action->nKind, frames, rowDuration);
  TimeAction(action, frames, rowDuration, speed, duration);
}
