// The small records characters move and fight through: the current action
// (SCurAction), the queued actions the server announces (SNextAction), the
// targets one attack or magic hits (STargetData) and the texture layers magic
// shows hang on a figure (tex_show_t). All come from named fixed-block pools.
#pragma once

#include <cstdint>

#include "platform/win32/Types.h"

// One hit of an attack or magic, built from a 16-byte entry of an action message.
struct STargetData {
  DWORD dwTargetId;    // 0 marks a modifier entry
  DWORD dwNewState;    // the target's state bits after the hit
  BYTE byHitKind;      // 1 player values, 2 health percent, 4 also the struck sub-kind
  BYTE byHitFlags;     // bit 0 kills, bit 1 ordinary digits, bit 2 effect 575
  WORD wDamage;
  WORD wValue;
  WORD wValue2;        // high byte: the struck sub-kind of hit kind 4
  DWORD dwAttacker;
  BYTE byHitType;      // 101 shown on monsters only and always queued; 8 digits of effect 504
  BYTE byStatus;       // bits 2-4: the status effect
  BYTE byReserved[2];
  DWORD dwEffectBits;  // ORed in from modifier entries
  STargetData* pNext;
};

// A queued action.
struct SNextAction {
  int nKind;
  int nSubKind;
  int nFlags;          // bit 1: came from the server queue
  DWORD dwSourceId;
  int nX, nY;          // target tile
  int nMagicId;
  int nValue;          // death: the tick of death; a group walk: 5
  int nVariant;        // death: 1 lies dead at once; the idle work action: 14
  int nAttach[3];
  SNextAction* pNext;
  STargetData* pTargets;  // owned
};

// The action a character is performing.
struct SCurAction {
  int nKind;
  int nSubKind;
  int nFlags;
  int nInfo[3];
  int nStartX, nStartY;
  int nPixelX, nPixelY;  // a move's progress: the end tile is start + pixel / 64 and / 32
  int nAux;
  int nFrameCount;
  int nDisplayMode;      // 3 or 4: the figure spins in place
  int nElapsed;
  int nDuration;         // ticks, at least 1
  int nInfo2[3];
  int nAttach[3];
  STargetData* pTargets;  // owned
};

// A texture layer queued by a magic show; drawn by DrawTexShow.
struct tex_show_t {
  int nKind;       // 1 clipped, 2 zoomed, 3 zoomed about the centre, 0 and 4-9 zoomed and flipped, 11 a number
  int nX, nY;
  int nWidth, nHeight;  // clip size of kind 1 (negative: whole)
  int nImage;      // pack << 16 | image; kind 11: the number
  int nBlend;
  float fScale;    // negative: flipped left to right
  DWORD dwColour;  // 0xFFFFFFFF: none
  int nFirstId, nLastId;  // the effect's whole image run, requested while the image is not loaded
  tex_show_t* pNext;
};

// Action kinds the world model tells apart.
enum {
  ACTION_WALK = 1,
  ACTION_RUN = 2,
  ACTION_ATTACK = 3,
  ACTION_WORK = 4,    // sub-kind 1: the repeated work action toward the tile ahead
  ACTION_STRUCK = 5,
  ACTION_DEATH = 6,
  ACTION_IDLE = 7,
};

constexpr DWORD STATE_DEAD = 0x600000;

// A character's queue of SNextAction records, oldest first.
struct SActionQueue {
  SNextAction* pHead = nullptr;
  SNextAction* pTail = nullptr;

  bool Empty() const { return pHead == nullptr; }
  int Count() const;
  // Appends a copy (its next link cleared); false when the pool fails.
  bool Append(const SNextAction& record);
  // Copies the first record into `out` and frees it; false when empty.
  bool PopFront(SNextAction* out);
  // Frees every node with its targets, which are not applied.
  void Clear();
};

// 2 when the smoothing setting is 2 (50 frames a second): every frame count
// of the action table and the effect descriptions doubles; else 1.
int SpeedFactor();

STargetData* AllocTargetData();
void FreeTargetData(STargetData* node);
void FreeTargetDataList(STargetData** head);
// Zeroes every field and the attachment.
void InitNextAction(SNextAction* record);
// A zeroed record of that kind aimed at (x, y).
SNextAction NextActionAt(int kind, int x, int y);
// A walk to (x, y) that the server queued (kind 1, flag 2).
SNextAction ServerWalk(int x, int y);
// The sub-kind of a move the server forced (3, 4, 5, 7, 8 ...): the move
// message's mode, kept in the magic-id word, else the value word (a group
// walk's 5).
inline int ServerMoveSubKind(const SNextAction& r) { return r.nMagicId ? r.nMagicId : r.nValue; }
// A move set up from its record: the action takes the record's flags,
// sub-kind and hits, starts at (x, y) and moves by the pixel delta to the
// record's tile. Returns the sub-kind.
int TakeMoveRecord(SCurAction& action, SNextAction& record, int x, int y);
SNextAction* NewNextAction();
void FreeNextAction(SNextAction* record);
tex_show_t* NewTexShow();
void FreeTexShow(tex_show_t* node);

// Moves a non-empty list into the holder (freeing the holder's old list) and
// clears the source; returns the list, or null when the source was empty.
STargetData* MoveTargetList(STargetData** holder, STargetData** source);
STargetData* SetActionTargets(SCurAction* action, STargetData** list);
STargetData* SetNextActionTargets(SNextAction* record, STargetData** list);
void ClearActionTargets(SCurAction* action);
void ClearNextActionTargets(SNextAction* record);

void PushTexShow(tex_show_t** head, tex_show_t* node);
void FreeTexShowList(tex_show_t** head);

// Zeroes the action without freeing its targets.
void ResetActionAnim(SCurAction* action);
// The current action moves aside (targets and all) while a struck action
// plays, once: false when one is saved already. Restoring drops the targets
// of what played meanwhile.
bool SaveCurAction(SCurAction& current, SCurAction& saved, int& savedFlag);
bool RestoreCurAction(SCurAction& current, SCurAction& saved, int& savedFlag);
// Times an action from the action table: the row of the character kind and
// the action kind (the record's kind; 0 without a record and for kinds 20 and
// 21), special pairs of looks for kind 14 of a player; speed 0 plays the row's
// frames once, speed 1 its duration. The old targets are freed.
void SetupAction(SCurAction* action, int pattern, int looks2, const SNextAction* record, int charKind, int speed,
                 int duration);
// The same for house furniture, from rows 132 + kind.
void StartActionAnim(SCurAction* action, const SNextAction* record, int speed, int duration);
// Frame count and duration of a row of the action table (0-139); zeros outside.
void GetActionRow(int row, int& frameCount, int& duration);

// Where a move stands after `elapsed` + 1 of its `total` frames: the drawn
// share of the pixel delta (dx, dy), truncated toward zero; the tile changes
// once the share passes half a tile (32 pixels across, 16 down), and the
// offset is measured from the tile reached (C remainders, so it keeps the
// move's sign). A total of 0 or less counts as 1.
struct SStepPoint {
  int nTileX, nTileY;
  int nOffsetX, nOffsetY;
};
SStepPoint InterpolateStep(int startX, int startY, int dx, int dy, int elapsed, int total);

// Builds a hit list from the 16-byte entries of an action message and marks
// the targets' pending states. Returns the entry count, the remainder when the
// length is not a multiple of 16 (nothing changes), or 0 when a pool fails.
int BuildTargetList(STargetData** head, const BYTE* entries, int length, DWORD attacker, int hitType);
// Shows and applies the hits of the list (struck actions, deaths, digits and
// status effects) and frees it; 0 for an empty list.
int ApplyTargetHits(STargetData** head);
// The entries {u32 id, u16 x, u16 y, 4 bytes} of a group move: each character
// walks to its entry's tile.
void MoveGroupAlongPath(const BYTE* entries, int count, int x, int y);
