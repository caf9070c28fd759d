// CSimpleCharacter: a character on the map other than the local player (kind
// 0 player, 1 monster, 2 NPC, 3 pet, 4 a fourth kind with health and titles):
// the server's 221-byte record, its actions and the layers its shows hang on.
// Characters live in the pool "CSimpleCharacterNode" and are owned by the
// spatial index (CMapArray).
#pragma once

#include <cstdint>

#include "engine/core/TextFields.h"
#include "platform/win32/Types.h"
#include "world/Action.h"
#include "world/HeadShow.h"
#include "world/Looks.h"

class IMagicCase;

// Where the fields of the character record stand. Kind, looks and option bytes
// stand where the server puts them (198 on), four bytes after where the sizes
// of the fields before them would place them.
enum ECharRecord {
  CHAR_ID = 0,            // u32
  CHAR_DIR = 4,           // 0-7, clockwise from up
  CHAR_SEX = 5,
  CHAR_DEAD = 6,          // 1 = dead
  CHAR_HOSTILITY = 7,     // not 0: the player may attack this one on a PK map
  CHAR_STATE = 8,         // u32 state bits; 0x600000 dead
  CHAR_SCALE = 14,        // figure scale in tenths (10 normal)
  CHAR_PROFESSION = 15,
  CHAR_TEXTS = 16,        // the text fields, 150 bytes
  CHAR_SERVER_X = 166,    // u16, u16: the position the server last reported
  CHAR_HP = 170,          // u16 percent
  CHAR_SHOW_FLAGS = 172,  // u16: 0x20 no health bar, 0x40 masked, 0x80 disguised
  CHAR_AURA = 175,        // the aura index
  CHAR_SHOW_FLAGS_EX = 178,  // u32: show flags from 0x8001 on
  CHAR_TURNED_FROM = 190,  // u32: the character this one turned out of
  CHAR_KIND = 198,        // low nibble: the kind; bytes 198-210 are the looks
  CHAR_FIGURE = 200,      // u16
  CHAR_PATTERN = 202,     // u16
  CHAR_WEAPON = 204,      // i16; its high byte 2 marks a large figure
  CHAR_LOOKS2 = 206,      // i16: the second looks number
  CHAR_MARKS = 215,       // u32: 8 no health bar
  CHAR_OPTION1 = 219,     // the two option bytes, written only by options
  CHAR_OPTION2 = 220,
  CHAR_RECORD_SIZE = 221,
};

// Kinds of the kind byte.
enum { KIND_PLAYER = 0, KIND_MONSTER = 1, KIND_NPC = 2, KIND_PET = 3, KIND_FOURTH = 4 };

class CFixedBlockPool;

// The pool the characters in view are made in ("CSimpleCharacterNode").
CFixedBlockPool& SimpleCharacterPool();

// The texts every character keeps, the local player too: the record's text
// fields by type, and the talk over its head.
struct SCharacterTexts {
  enum ELayout {
    TEXT_TYPES = 12,
    TALK_LINES = 3,
    TALK_LINE_SIZE = 42,  // 41 bytes and the terminator
    TALK_AREA = 128,
  };
};

class CSimpleCharacter {
 public:
  using enum SCharacterTexts::ELayout;
  enum { ATTACK_MEMORY = 20000 };  // ms an attacker is remembered

  // Zeroes the record and the run-time state; no pending state, no links.
  void Init();
  // Applies the hits of the current, saved and queued actions, then frees the
  // queue, the magic case and both layers.
  void Release();

  // Copies at most 221 bytes of the record, re-applies the dead flag and
  // drops the pending state; a large figure waits 24 frames (12 at 25 a second).
  void SetInfo(const BYTE* record, int length);
  // Patches the record with {u16 length, u16 position, bytes} entries. An entry
  // must lie inside the list and the record; position 8 (the state bits) takes
  // 4 bytes. The first entry that breaks a rule ends the list unapplied, with a
  // debug line.
  void SetOption(const BYTE* list, int length);
  // Stores the dead flag; a set one ends the character's state shows and
  // keeps only the dead bits of the state and the pending state.
  void SetDead(BYTE flag);
  // Stores the tile; a player's move is reported to the messenger.
  void MoveTo(int x, int y);
  void SetServerPos(WORD x, WORD y);
  void SetHpPercent(WORD percent);

  // Text fields by type (0 name, 2 title, 7 title prefix ...), terminated;
  // null for other types. The shown texts hide masked and disguised characters.
  const char* GetInfoText(int type) const;
  const char* GetShowInfoText(int type) const;
  const char* GetShowName() const;

  // Any of the bits in the state bits or the pending state.
  bool HasState(DWORD bits) const;
  bool HasShowFlag(DWORD flag) const;
  bool HasMark(DWORD bits) const;
  void SetPendingState(int bits) { m_nPendingState = bits; }
  int TakePendingState();
  void ApplyPendingState();
  // With a pending state only bits carrying 0x1000 apply at once; others wait
  // for the hit that brings them.
  void SetState(DWORD bits);
  // The state bits as they are, without a pending state.
  void SetStateBits(DWORD bits) { SetRecordU32(CHAR_STATE, bits); }
  // Where the next action would come from: 4 the queue, 3 a state that
  // forces one (a pet's stall states, a player's action states), 0 nothing.
  int GetNextStepSource() const;
  // Re-links the character at (x, y) in the index and moves it there, the
  // pixel offset cleared.
  void MoveInIndex(int x, int y);

  // Line 0 starts a new head bubble; a line opening with 0xF2 n (n 1-4) or
  // 0xF4 1 asks the world view for a fly effect (window code 2322).
  void SetTalk(int line, const char* text);

  // Offers an action. Struck actions are thinned (a player takes every 16th
  // unless forced) and may replace the current action at once (answer false);
  // a queued record takes its targets with it.
  bool PushSNextAction(const SNextAction* record, bool forced);
  // The next queued action, or an idle action by the state bits.
  bool PopSNextAction(SNextAction* out);
  void ClearActionQueue();
  // Finishes every action at once: the character ends where its moves lead.
  void FlushActions();
  bool SaveAction();
  bool RestoreAction();

  void PushTexFront(tex_show_t* node) { PushTexShow(&m_pTexFront, node); }
  void PushTexBack(tex_show_t* node) { PushTexShow(&m_pTexBack, node); }
  void ClrTexFront() { FreeTexShowList(&m_pTexFront); }
  void ClrTexBack() { FreeTexShowList(&m_pTexBack); }
  tex_show_t* GetTexFront() const { return m_pTexFront; }
  tex_show_t* GetTexBack() const { return m_pTexBack; }

  // The character owns its case: a new one ends and deletes the old.
  void SetMagicCase(IMagicCase* magicCase);
  void ClrMagicCase();
  IMagicCase* GetMagicCase() const { return m_pMagicCase; }

  void SetVoiceSpeaking(int speaking);
  int IsVoiceSpeaking() const { return m_bVoiceSpeaking; }
  DWORD GetVoiceTime() const { return m_dwVoiceTime; }

  // The first attacker is kept for 20 s against others.
  void SetAttackOwner(DWORD attacker, DWORD tick);
  DWORD GetAttackOwner();

  // A timed change of the figure scale (tenths) from `from` to `to`.
  void SetShowFade(WORD from, WORD to, int start, DWORD duration);
  void UpdateShowFade(DWORD now);
  // The figure's zoom: scale / 10, or 1.0 outside 1..29.
  float GetShowScale();

  int GetStartDelay() const { return m_nStartDelay; }
  void SetStartDelay(int frames) { m_nStartDelay = frames; }
  bool IsLargeFigure() const;

  // Fields of the record.
  DWORD GetId() const { return RecordU32(CHAR_ID); }
  void SetId(DWORD id) { SetRecordU32(CHAR_ID, id); }
  BYTE GetDir() const { return m_byInfo[CHAR_DIR]; }
  void SetDir(BYTE dir) { m_byInfo[CHAR_DIR] = dir; }
  BYTE GetSex() const { return m_byInfo[CHAR_SEX]; }
  BYTE IsDead() const { return m_byInfo[CHAR_DEAD]; }
  BYTE GetHostility() const { return m_byInfo[CHAR_HOSTILITY]; }
  DWORD GetStateBits() const { return RecordU32(CHAR_STATE); }
  BYTE GetScale() const { return m_byInfo[CHAR_SCALE]; }
  BYTE GetProfession() const { return m_byInfo[CHAR_PROFESSION]; }
  WORD GetHpPercent() const { return RecordU16(CHAR_HP); }
  WORD GetShowFlags() const { return RecordU16(CHAR_SHOW_FLAGS); }
  BYTE GetAura() const { return m_byInfo[CHAR_AURA]; }
  int GetKind() const { return m_byInfo[CHAR_KIND] & 0x0F; }
  WORD GetFigure() const { return RecordU16(CHAR_FIGURE); }
  WORD GetPattern() const { return RecordU16(CHAR_PATTERN); }
  int16_t GetLooks2() const { return static_cast<int16_t>(RecordU16(CHAR_LOOKS2)); }
  DWORD RecordU32(int offset) const;
  WORD RecordU16(int offset) const;

  BYTE m_byInfo[CHAR_RECORD_SIZE];

  // Run-time state.
  int m_nX, m_nY;            // tile
  int m_nPixelX, m_nPixelY;  // offset within the tile, cleared by a flush
  int m_nStep[2];            // the world view's stepping
  // Pixels: the figure's height above its feet as the world view last drew
  // it (its head anchor's); the hit digits rise by it.
  int m_nHeight;
  SCurAction m_CurAction;
  SCurAction m_Action2;      // the world view's
  SCurAction m_SavedAction;
  SActionQueue m_Queue;
  tex_show_t* m_pTexFront;
  tex_show_t* m_pTexBack;
  IMagicCase* m_pMagicCase;
  int m_nPendingState;       // -1: none
  int m_bVoiceSpeaking;
  DWORD m_dwVoiceTime;
  DWORD m_dwAttackOwner;
  DWORD m_dwAttackTick;
  WORD m_wFadeFrom, m_wFadeTo;
  int m_nFadeStart;
  DWORD m_dwFadeDuration;    // ms
  int m_nStartDelay;         // frames
  int m_bActionSaved;
  char m_szTalk[TALK_AREA];  // three lines of 42 bytes
  int m_nQueueLength;        // queued actions after the last pop
  DWORD m_dwAppearTick;
  DWORD m_dwTalkTick;
  int m_nBillBoardValue;     // the value the server sent with the character's board text
  DWORD m_dwNextTalkTick;    // an NPC's next idle line (0: at once)
  int m_nStruckCount;        // struck actions offered
  BYTE m_bHidden;            // hidden by a show during part of its first stage
  // The level (shown when not 0) and the PK flag the HUD's health bar reads,
  // kept here until the record's layout places them.
  BYTE m_byLevel;
  BYTE m_byPkFlag;
  // The world view's: the figure's last complete frame, and where its name
  // and bubbles go (the point above its head; its height is m_nHeight).
  tagLooksFrame m_LooksFrame;
  int m_nHeadX = 0, m_nHeadY = 0;
  SHeadShow m_HeadShow;
  // Frames the figure was drawn in (a pet stall's text scrolls by it), and
  // the after-image trails drawn (their colours cycle by it).
  int m_nDrawCount = 0, m_nTrailCount = 0;
  // The extended state bits (22-24 the love shows of a pair).
  DWORD GetExtStateBits() const { return RecordU32(CHAR_SHOW_FLAGS_EX); }

  // Links of the index bucket.
  CSimpleCharacter* m_pNext;
  CSimpleCharacter* m_pPrev;

 private:
  void SetRecordU32(int offset, DWORD value);
  // Terminated copies of the text fields, made whenever the record changes (a
  // full field carries no terminator of its own).
  void CopyTexts();
  char m_szTexts[TEXT_TYPES][24];
};

// A character from the pool, initialised; null when the pool fails.
CSimpleCharacter* NewSimpleCharacter();
// Releases the character and returns it to the pool.
void FreeSimpleCharacter(CSimpleCharacter* character);

// The text fields of a character record by type; the local player's record
// has them at the same places.
extern const SFixedTextField kCharTextFields[CSimpleCharacter::TEXT_TYPES];
// What a masked or disguised character shows for its name and texts.
extern const char kMaskedName[];
extern const char kDisguisedName[];
extern const char kMaskedText[];
extern const char kDisguisedText[];
// Stores a talk line of a character: line 0 starts a new bubble; a line
// opening with 0xF2 n (n 1-4) or 0xF4 1 asks the world view for a fly effect
// (window code 2322 with the id).
void StoreTalkLine(char (&area)[CSimpleCharacter::TALK_AREA], DWORD& tick, DWORD id, int line, const char* text);
