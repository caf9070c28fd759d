// CMagicDataMgr: what the client knows of the skills of the player and of the
// player's pet: the built-in table of 61 skill records (flags, icon, reach),
// the skills the server says are known with their cool-down windows, the
// binding of skills to the 14 skill keys, the one program-wide cursor-cast
// selection, and the checks that decide before any request whether a skill
// may be cast now at a target (cool-down, mana, target, reach), each with its
// refusal line in the chat.
#pragma once

#include <vector>

#include "platform/win32/Types.h"

class CSimpleCharacter;
struct tagGood;

// A skill record of the built-in table.
struct SMagicRecord {
  DWORD dwId;
  DWORD dwFlags;
  DWORD dwIcon;  // the first of the skill's pictures (interface pack); the button shows icon + 2
  WORD wMinReach, wMaxReach;  // tiles
};

// Flags of a skill record.
enum : DWORD {
  MAGIC_PK = 0x1,             // belongs on the second key page
  MAGIC_NO_COOLDOWN = 0x100,  // takes no cool-down window
  MAGIC_TARGET = 0x1000,      // needs a target; with 0x2000 too: a player or a monster
  MAGIC_TARGET2 = 0x2000,
  MAGIC_FRIENDLY = 0x4000,    // may aim at the player or at friendly characters
};

// Owner kinds of known skills.
enum { OWNER_PLAYER = 1, OWNER_PET = 2 };

// One known skill of an owner kind: the 40-byte entry of the server's skill
// list as it came, and the cool-down window of the skill (tick counts in ms).
struct tagKnownSkill {
  static constexpr int kBodySize = 40;

  // An empty body; the cool-down window is the skill data's shared one as it
  // stands.
  tagKnownSkill();
  // Copies exactly the 40 body bytes; the cool-down window stays.
  void CopyBody(const BYTE (&body)[kBodySize]);
  // Writes the skill key byte only: 0 none, 1-7 the first key page, 8-14 the second.
  void SetKey(BYTE key) { m_byBody[3] = key; }

  WORD GetSkillId() const { return Word(0); }
  BYTE GetLevel() const { return m_byBody[2]; }
  BYTE GetKey() const { return m_byBody[3]; }
  // The name field (16 bytes of GBK), cut at its first NUL or its end.
  void GetName(char* out, int outSize) const;
  WORD GetManaCost() const { return Word(20); }
  WORD GetCoolDown() const { return Word(22); }        // ms
  WORD GetSharedCoolDown() const { return Word(24); }  // ms
  WORD GetReach() const { return Word(26); }           // of skill 52
  BYTE GetNeedLevel() const { return m_byBody[29]; }
  // The owner kind (byte 30): 1 the player, 2 the pet.
  BYTE GetState() const { return m_byBody[30]; }
  BYTE GetOwnerKind() const { return m_byBody[30]; }

  BYTE m_byBody[kBodySize];
  DWORD m_dwCoolStart;
  DWORD m_dwCoolEnd;

 private:
  WORD Word(int offset) const;
};

// The cursor-cast selection.
enum : int { CAST_NONE = 0, CAST_OWN_SKILL = 1, CAST_PET_SKILL = 2 };

struct SCastInfo {
  int nKind = CAST_NONE;
  int nSkill = 0;
  int nFrom = 0;    // the owner: 1 the shortcut bar, 2 the skill window, 4 the pet window
  int nFlag = 0;    // the target
  int nX = 0, nY = 0;
};

class CMagicDataMgr {
 public:
  enum { RECORDS = 128, KEYS = 14 };
  // The refusal of the last CanCast.
  enum { REFUSE_NONE = 0, REFUSE_NO_SKILL = 1, REFUSE_COOLDOWN = 2, REFUSE_MANA = 3 };

  // Enters the built-in records at their ids.
  CMagicDataMgr();

  // ---- records and known skills
  // Null above 127 and for an id without a record.
  const SMagicRecord* GetMagic(int id) const;
  bool HasMagicFlag(int id, DWORD bits) const;
  tagKnownSkill* FindMagic(int id, int ownerKind);
  const tagKnownSkill* FindMagic(int id, int ownerKind) const;
  // The owner's known skills whose record has flag 0x1, in list order.
  int GetActiveMagicIds(int* ids, int capacity, int ownerKind) const;
  void Add(const tagKnownSkill& entry);
  // A player's entry replaces the player's entry of that id; then an entry is
  // appended unless the pet knows the skill at the same or a lower level, in
  // which case the pet's body takes the new one.
  void AddWithCheck(const tagKnownSkill& entry);
  // The server's skill list (40-byte entries) replaces the known skills; the
  // house skill is added. Returns the number of entries.
  int SetMagicAbility(const BYTE* entries, int length);
  void AddHouseSkill();
  const std::vector<tagKnownSkill>& GetKnownSkills() const { return m_KnownSkills; }
  // Clears the cursor-cast selection, the known skills and the shared window.
  void ShutDown();
  // The skill an item stands for, 0 for none.
  int GetItemSkill(const tagGood& item) const;

  // ---- keys (the player's 14 key bytes: 128 + id for a pet skill)
  int FindKeyOfSkill(int ownerKind, int id) const;
  bool GetKeyMagic(int key, int& ownerKind, int& id) const;
  tagKnownSkill* GetKeyMagicEntry(int key);
  // Binds (or, with key 0, unbinds) the skill and tells the server.
  void SetSkillKey(int ownerKind, int id, int key);
  // A PK skill goes to the second page, another to the first; a skill on the
  // key moves to the key the new one leaves (both flags 1) or is unbound.
  bool BindSkillKey(int ownerKind, int id, int key, int removeOld1, int removeOld2);
  // Binds the skill of the cursor-cast selection: PK skills on PK maps only,
  // others off them only.
  bool BindPickedSkill(int key);
  static int ShiftKeyPage(int keyByte, int page);
  // The windows that show skills and keys refresh (1305, 1301, 1306).
  void UpdateRelatives();

  // ---- the cursor-cast selection (one for the program)
  // Starts the selection at the pointer position (x, y); the skill of the
  // current selection again, or skill 0, clears it. Returns the skill that
  // was selected before.
  static int SelectCastSkill(int kind, int skill, int from, int flag, int x, int y);
  static void ClearCastSkill();
  // The selected skill while a selection of kind 1 or 2 stands, else 0.
  static int GetCastSkill();
  // All fields of the selection; true while its kind is 1 or 2.
  static bool GetCastInfo(SCastInfo& out);
  // Whether the pointer has left the point where the selection was made:
  // once it has been more than 2 pixels away on either axis the answer stays
  // true until the selection is cleared.
  static bool CanCastAt(int x, int y);

  // The shared cool-down window new known-skill entries start from.
  static void SetSharedCoolDown(DWORD start, DWORD end);
  static DWORD SharedCoolStart();
  static DWORD SharedCoolEnd();

  // ---- checks (false refuses; CheckRange answers true for out of reach)
  // Cool-down (against the current magic selection) and mana.
  bool CanCast(const tagKnownSkill* entry, bool quiet);
  int GetRefusal() const { return m_nRefusal; }
  bool CheckCastTarget(int id, const SMagicRecord* record, DWORD now, DWORD targetId, CSimpleCharacter* target);
  bool CheckRange(int id, const SMagicRecord* record, DWORD now, int px, int py, int tx, int ty);
  // Whether the locked target stays locked (only for lock-target skills).
  bool JudgeLockingTarget(int id);
  // Makes the cast the player's next action on the locked or given target;
  // false when it cannot go on.
  bool PushMagicAttack(int id, DWORD target, int value);

  // ---- cool-down windows
  void UpdateOnMagicCast(DWORD id);
  void UpdateCoolDowns(DWORD id, DWORD time, bool smooth);
  void ClearCoolDowns();

  // The tick of the player's last cast.
  DWORD m_dwCastTime = 0;
  DWORD m_dwArmedSkill = 0;  // held for a targeted cast while the pointer carries its icon; 0 none

 private:
  // A refusal line shown at once for another skill than the one it
  // remembers, and again for that skill only after its period.
  struct SRefusalMemory {
    int nSkill = 0;
    DWORD dwTime = 0;
  };
  enum { LINE_NOT_YET, LINE_NO_MANA, LINE_NO_MANA_QUIET, LINE_NO_TARGET, LINE_CANNOT_ATTACK, LINE_WRONG_TARGET,
         LINE_TOO_NEAR, LINE_TOO_FAR, LINE_OUT_OF_RANGE, LINE_COUNT };
  void Refuse(int line, int skill, DWORD period, DWORD now);

  std::vector<tagKnownSkill> m_KnownSkills;
  const SMagicRecord* m_pRecords[RECORDS] = {};
  int m_nRefusal = REFUSE_NONE;
  SRefusalMemory m_Refusals[LINE_COUNT];
};
