// CMagicShowControl: every magic show running in the world (casts, hit sparks,
// damage numbers, missiles, state loops, auras), the catalogue of show
// descriptions read from "magicfile.mag", the player's magic selection with
// its cool-down records, and the send time of each kind of action. It lives in
// the local player.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/win32/Types.h"

class ByteReader;
struct STargetData;

// A node of a description's stage tree: its children form the stage that
// follows it, its siblings stand in the same stage.
struct des_node_t {
  DWORD dwEffectId;
  DWORD dwMask;        // stage bits: 0x20 follows the owner, 0x100 loops, bits 16-23 the draw kind ...
  des_node_t* pParent;
  des_node_t* pSibling;
  des_node_t* pChild;
};

// A show description.
struct magic_des_t {
  DWORD dwKey;
  DWORD dwFlags;       // bit 0 aura, 0x1000000 hides the owner, 0x8000000 forced shows only
  char szName[16];     // shown by the toggle skills' on and off lines
  des_node_t* pRoot;   // never drawn; its children are the first stage
  DWORD dwSwitch;      // 1-31: the skill switch this show stands for
  DWORD dwState;       // 1-31: the state bit this show stands for
  DWORD dwAura;        // low byte: aura index (with flag bit 0)
  DWORD dwUnused;
};

// An effect: a run of pictures and how they are drawn.
struct effect_des_t {
  WORD wId;
  WORD wBase;          // pictures base + 1 onward
  WORD wImageCount;    // of one cycle
  WORD wDuration;      // frames of one cycle at normal speed
  int16_t nOffsetX, nOffsetY;
  BYTE byUnused[16];
  BYTE byDirections;   // direction count minus one
  BYTE byPerDirection;
  BYTE byPack;         // image pack minus 33
  BYTE byBlend;
};

// The record one show shares among its stages.
struct magic_ref_count_t {
  DWORD dwKind;        // kind word at creation and the run-time bits 28-30
  DWORD dwSerial;
  DWORD dwReserved[2];
  WORD wRefCount;      // nodes pointing here
  WORD wTimed;
  WORD wKey;
  WORD wKindLow;
  DWORD dwOwner;
  DWORD dwTarget;
  WORD wTargetX, wTargetY;
  WORD wStartX, wStartY;
  DWORD dwDestX, dwDestY;
  STargetData* pHits;  // pending hits applied by the stages
  WORD wValues[5];     // numbers of value-list stages
};

// One stage of a show being drawn.
struct magic_show_t {
  des_node_t* pNode;
  magic_ref_count_t* pRecord;
  float fOffsetX, fOffsetY;  // within the tile: 32 and 16 at creation
  float fSpeedX, fSpeedY;    // pixels per frame of a flying stage
  int nTicks;
  WORD wImage;
  WORD wImageCount;
  WORD wDuration;
  WORD wParamA;
  int16_t nParamB;
  WORD wParamC;
  int nArrived;
  int nParamD;
  int nDirection;   // 0-15; number stages keep their number here
  int nSpawn;       // flying stages: start the next stage; number stages: style
  int nSound;
  magic_show_t* pPrev;
  magic_show_t* pNext;
};

// Kind word bits.
enum : DWORD {
  SHOW_AURA = 0x1,
  SHOW_STATE = 0x100,        // state or switch loop: starts at the first loop node
  SHOW_FORCED = 0x8000000,
  SHOW_ENDED = 0x10000000,   // every node finishes next frame
  SHOW_OWN_CAST = 0x20000000,
  SHOW_ENDING = 0x40000000,  // loops end at the end of their cycle
};

// Stage mask bits the control itself tests.
enum : DWORD { NODE_LOOP = 0x100 };

// Selection flags.
enum : DWORD { SELECT_CONFIRMED = 2, SELECT_RESTORED = 4 };

class CMagicShowControl;

// The world view builds a show's record and first stage; it answers null when
// nothing was created. A hook set here (the tests' recorders) takes its
// place; without one the shows start in the game's world view, asked through
// the main window, and nothing starts while there is none.
using CreateMagicHook = magic_show_t* (*)(CMagicShowControl& shows, WORD key, DWORD kind, DWORD owner, DWORD target);
extern CreateMagicHook g_pfnCreateMagic;
// The world view builds magic cases (the thrown flight is case 580); null when
// it builds none. Set by the world view.
class IMagicCase;
class CSimpleCharacter;
using CreateMagicCaseHook = IMagicCase* (*)(DWORD owner, CSimpleCharacter* character, int number);
extern CreateMagicCaseHook g_pfnCreateMagicCase;

class CMagicShowControl {
 public:
  enum { SWITCH_COUNT = 32, STATE_COUNT = 32, AURA_COUNT = 256, ACTION_KINDS = 22, VERSION = 65537 };

  struct SCoolDown {
    DWORD dwId;
    DWORD dwTime;
  };
  struct SSelection {
    DWORD dwId;
    DWORD dwTime;
    DWORD dwFlags;
  };

  CMagicShowControl();
  ~CMagicShowControl();
  CMagicShowControl(const CMagicShowControl&) = delete;
  CMagicShowControl& operator=(const CMagicShowControl&) = delete;

  // The show list (new nodes go to the front). Searches skip nodes without a record.
  magic_show_t* NewShowNode();
  void RemoveShow(magic_show_t* node);
  // From the node after `after` (the head when null).
  magic_show_t* FindShowByOwner(DWORD owner, magic_show_t* after);
  magic_show_t* FindShow(WORD key, DWORD owner, DWORD target, magic_show_t* after);
  // Kind word with any bit of the mask and, for a key other than 0, that key.
  magic_show_t* FindShowByMask(WORD key, DWORD owner, DWORD mask, magic_show_t* after);
  // From `from` itself (the head when null).
  magic_show_t* FindShowByTarget(WORD key, DWORD target, magic_show_t* from);
  magic_show_t* FindShowByDesMask(WORD key, DWORD target, DWORD mask, magic_show_t* from);
  magic_show_t* FindShowAtTile(DWORD owner, WORD x, WORD y, magic_show_t* from);
  void SetShowFlag(magic_show_t* node, DWORD bits);
  void ClearShowFlag(magic_show_t* node, DWORD bits);
  magic_show_t* MarkShow(WORD key, DWORD owner, DWORD target, DWORD bits);
  // Gives the node's record the hits, after the ones it holds.
  STargetData* AttachHits(magic_show_t* node, STargetData* list);
  void FreeHits(magic_show_t* node);
  // Returns every node and record to its pool, with their pending hits unapplied.
  void FreeAllShows();
  void Reset() { FreeAllShows(); }
  magic_show_t* GetShowList() const { return m_pShows; }

  // Asks the world view for a show; null when none was created.
  magic_show_t* CreateMagic(WORD key, DWORD kind, DWORD owner, DWORD target);
  // A magic case of that number for the character, which takes it over; null
  // when none was made.
  IMagicCase* CreateMagicCase(DWORD owner, CSimpleCharacter* character, int number);
  // Ends one node; the last node of a show applies its pending hits and frees
  // its record.
  void FinishMagic(magic_show_t* node);

  // Clears everything and reads "%sdata/magicfile.mag"; the largest magic key.
  DWORD LoadMagicFile();
  // Reads a whole catalogue from its bytes, dropping the earlier one: the byte
  // count its records take, or MAGIC_FILE_NOT_OURS, or MAGIC_FILE_BAD_VERSION
  // (the version found in `version`). The counts are believed only as far as
  // the bytes go; descriptions with keys above 65,535 are dropped.
  enum { MAGIC_FILE_NOT_OURS = -1, MAGIC_FILE_BAD_VERSION = -2 };
  int ReadMagicFile(const BYTE* data, int size, DWORD* version = nullptr);
  const magic_des_t* GetMagicDes(DWORD key) const;
  const effect_des_t* GetEffectDes(DWORD id) const;
  DWORD GetDesSkillId(DWORD key) const;
  // The effect of the first node of the description's first stage.
  const effect_des_t* GetDesEffect(DWORD key) const;
  WORD GetSwitchKey(int number) const { return number >= 0 && number < SWITCH_COUNT ? m_wSwitch[number] : 0; }
  WORD GetStateKey(int number) const { return number >= 0 && number < STATE_COUNT ? m_wState[number] : 0; }
  WORD GetAuraKey(int index) const { return index >= 0 && index < AURA_COUNT ? m_wAura[index] : 0; }

  // The switch key of the lowest of bits 1-7 set in the mask.
  WORD GetStateSkill(DWORD mask) const;
  // Skills aimed at the tile in front of the caster.
  static bool IsFrontTileMagic(int id);
  static bool IsAttackSkillAction(int actionKind, int id);
  void UpdateStateEffects(DWORD owner, DWORD mask);
  void SetStateEffect(DWORD owner, WORD key, bool on);
  void EndStateEffects(DWORD owner, DWORD mask);
  void UpdateAura(DWORD owner);

  DWORD MarkCurMagic(DWORD id, DWORD bits);
  bool GetCurMagic(DWORD& id, DWORD& time) const;
  void SelectMagic(DWORD id);
  void RestoreLastMagicUse(DWORD id);
  void ClearPending();
  const SCoolDown* FindCoolDown(DWORD id) const;
  const SSelection& GetLastSelection() const { return m_Last; }
  const SSelection& GetCurSelection() const { return m_Cur; }

  // Stamps the action kind 0-21 with the tick count and returns the previous
  // stamp; -1 (and the last kind 0) for a larger kind.
  int SetActionTime(DWORD kind);
  int GetActionTime(DWORD kind) const;
  DWORD GetLastActionKind() const { return m_dwLastActionKind; }

 private:
  void ClearCatalogue();
  void BuildIndexes();
  des_node_t* NewNode(des_node_t* parent);
  // The stage tree after a description, in pre-order, without recursion.
  void ReadTree(ByteReader& r, des_node_t* root);

  magic_show_t* m_pShows = nullptr;
  WORD m_wMaxKey = 0;
  WORD m_wMaxEffect = 0;
  std::vector<const magic_des_t*> m_MagicIndex;
  std::vector<const effect_des_t*> m_EffectIndex;
  WORD m_wSwitch[SWITCH_COUNT] = {};
  WORD m_wState[STATE_COUNT] = {};
  WORD m_wAura[AURA_COUNT] = {};
  std::deque<effect_des_t> m_Effects;
  std::deque<magic_des_t> m_Magics;
  std::deque<des_node_t> m_Nodes;  // every node of every tree, freed together
  std::vector<SCoolDown> m_CoolDowns;
  SSelection m_Last = {};
  SSelection m_Cur = {};
  DWORD m_dwActionTime[ACTION_KINDS] = {};
  DWORD m_dwLastActionKind = 0;
};

// The timing of the long shows: the limit, the four frame values (halved
// unless the frame factor is 2) and the variant. The first two frame values
// are given, the last two are 172 and 32.
void SetShowTiming(magic_show_t* show, int limit, int first, int variant);
// The values of a value-list show: up to five 16-bit values read from the
// bytes (an int32 is two of them, low word first).
void SetShowValues(magic_show_t* show, const BYTE* values, int length);
// A number show: its value and count, raised over a figure of `height`
// pixels (above 0) by the height beyond the normal 152.
void SetNumberShow(magic_show_t* show, int value, int height);

// A zeroed show record from its pool, with the next serial; null when the pool fails.
magic_ref_count_t* NewMagicShow();
void DeleteMagicShow(magic_ref_count_t* record);

// The first node, searching the node, then its children's subtree, then its
// siblings', whose mask has any bit of `mask`.
des_node_t* FindMagicDesNode(DWORD mask, des_node_t* node);

// Skill classifiers.
bool IsLockTargetMagic(int id);
bool IsGroundMagic(int id);
bool IsCombatKind(int kind);
bool IsSlowAction(int code);
// Frames of a move between two tiles: the walking step's duration times 0.36
// a tile straight, 0.5 a tile diagonally.
int CalcStepTime(int x1, int y1, int x2, int y2);
