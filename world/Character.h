// CCharacter: the local player. Its attribute record as the server sends it
// (390 bytes, fields at the offsets of EPlayerRecord), its tile and actions
// (shown before the server confirms them, a pending own request held back
// until the last action is 500 ms old), its 340 item records in 21 packs, and
// the per-player managers of the features, built in a fixed order and
// destroyed in the reverse one.
#pragma once

#include "gui/TagClass.h"
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "data/ACMethodMgr.h"
#include "data/Good.h"
#include "data/XmlGuildSkillMgr.h"
#include "data/XmlMagicMgr.h"
#include "data/XmlObj.h"
#include "data/XmlPKMagicMgr.h"
#include "data/XmlPetSkillMgr.h"
#include "model/guild/GuildCards.h"
#include "model/guild/GuildMgr.h"
#include "model/help/HelpState.h"
#include "model/pk/PKMgr.h"
#include "platform/win32/Types.h"
#include "model/shop/ShopData.h"
#include "model/shop/YuanBao.h"
#include "model/social/NameLists.h"
#include "world/Action.h"
#include "world/HeadShow.h"
#include "world/Looks.h"
#include "world/MagicDataMgr.h"
#include "world/MagicShow.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"
#include "world/PlayerValues.h"

class IMagicCase;

// Where the fields of the attribute record stand (little-endian). Bytes not
// named here belong to the windows that show them.
enum EPlayerRecord {
  PLAYER_ID = 0,              // u32
  PLAYER_DIR = 4,             // 0-7, clockwise from up
  PLAYER_SEX = 5,
  PLAYER_LEVEL = 6,
  PLAYER_STATE = 8,           // u32 state bits: 0x600000 dead
  PLAYER_PROFESSION = 15,     // 0 "猎奇士", 1 "幻灵师", 9 "初心者"
  PLAYER_TEXTS = 16,          // the text fields of a character record, 150 bytes
  PLAYER_GOLD = 166,          // i32: currencies 0 and 1, the money on the body
  PLAYER_EXP = 170,           // i32
  PLAYER_EXP_NEXT = 174,      // i32: the experience of the next level
  PLAYER_HP = 178,            // u16 body strength, then its maximum
  PLAYER_HP_MAX = 180,
  PLAYER_MP = 182,            // u16 mana, then its maximum
  PLAYER_MP_MAX = 184,
  PLAYER_POPULARITY = 186,    // i32
  PLAYER_EVIL = 190,          // i16
  PLAYER_LOAD = 192,          // u16 load carried, then its maximum
  PLAYER_LOAD_MAX = 194,
  PLAYER_MAGIC_DODGE = 196,   // u8
  PLAYER_HIT = 197,           // u8
  PLAYER_ATTACK = 200,        // u16 pairs (minimum, maximum): attack, defence,
  PLAYER_DEFENCE = 204,       //   magic attack and magic defence
  PLAYER_MAGIC_ATTACK = 208,
  PLAYER_MAGIC_DEFENCE = 212,
  PLAYER_BALANCE = 216,       // u16 shown beside the money
  PLAYER_DODGE = 218,         // u8
  PLAYER_NAME_COLOUR = 219,   // palette index of the shown name
  PLAYER_EXPRESSION = 220,    // u16: the portrait's expression 0-4
  PLAYER_DESIGNATION = 222,   // u8 designation grade
  PLAYER_JOB = 224,           // the arena job 1-4
  PLAYER_NAME = 226,          // 16 bytes, terminated when shorter
  PLAYER_SWITCH = 242,        // u32 switch word of the toggle skills
  PLAYER_WAREHOUSE_GOLD = 246,  // i32
  PLAYER_TEAM = 250,          // low four bits 1: a member of a team
  PLAYER_CURRENCY2 = 252,     // u16
  PLAYER_SHOW_FLAGS = 254,    // u32: 0x200 masked, 0x400 magic cabin open, 0x800 disguised, 0x1000 riding a pet
  PLAYER_MAP_PK = 258,        // the map's PK type
  PLAYER_VIGOUR = 259,        // of 100
  PLAYER_PET_FLAG = 262,      // the pet pack is out
  PLAYER_CURRENCY4 = 264,     // i32
  PLAYER_SAFE_GOLD = 268,     // i32: the safe box
  PLAYER_RIDE_PARTNER = 272,  // u32: who rides together with the player
  PLAYER_RANKING = 276,       // u32: sixteen 2-bit grades, kind i + 1 in bits 2i, 2i + 1
  PLAYER_SHOWN_RANK = 280,    // kind in the high four bits, grade in bits 2-3
  PLAYER_TITLE = 282,         // u32: the title shown
  PLAYER_HOODLE_STATE = 299,
  PLAYER_HOODLE_VALUE = 300,  // u16: the value of the marble in use, 0 none
  PLAYER_COOLDOWN0 = 306,     // i32 each: the durations of cool-down slots 0, 1, 3, 4 and 5
  PLAYER_COOLDOWN1 = 310,
  PLAYER_COOLDOWN3 = 322,
  PLAYER_HOUSE_PRIVACY = 326, // i32
  PLAYER_COOLDOWN4 = 334,
  PLAYER_COOLDOWN5 = 338,
  PLAYER_LOOKS_EXTRA = 354,   // u16
  PLAYER_LOOKS = 367,         // the 13-byte looks record: kind, a byte, then
  PLAYER_FIGURE = 369,        //   u16 figure,
  PLAYER_PATTERN = 371,       //   u16 pattern ("pater"),
  PLAYER_WEAPON = 373,        //   u16 weapon,
  PLAYER_LOOKS2 = 375,        //   i16 second looks number and three bytes
  PLAYER_SAFE_PACK_SIZE = 380,  // slots of the rented storage, at most 30
  PLAYER_OPTION1 = 388,       // the two option bytes, written only by options
  PLAYER_OPTION2 = 389,
  PLAYER_RECORD_SIZE = 390,
};

constexpr int CHAR_INFO_SIZE = PLAYER_RECORD_SIZE;  // the attribute record the server sends
constexpr int SKILL_KEY_SIZE = 14;
constexpr int MAX_TILE_POS = 1600;  // a tile position must stay below this on both axes
constexpr int NO_TILE = -1000;

// The item records of the player: 21 packs one after the other.
enum EPlayerPacks {
  PACKS_EQUIP = 0,       // 19
  PACKS_BAG = 19,        // 43: the package (its last seven the item shortcut bar)
  PACKS_PETS = 62,       // 18: the pet pack
  PACKS_PET_EGGS = 80,   // 2: the two pets carried
  PACKS_PET_DECO = 82,   // 2
  PACKS_SECOND = 84,     // 75
  PACKS_SHOP = 159,      // 30
  PACKS_SAFE = 189,      // 30
  PACKS_PET_BACK = 219,  // 2
  PACKS_NPC_TRADE = 221, // 32
  PACKS_TRADE_OWN = 253, // 9
  PACKS_TRADE_PEER = 262,  // 9
  PACKS_PET_SALE = 271,  // 32
  PACKS_COMPOSE = 303,   // 8
  PACKS_MAIL = 311,      // 5
  PACKS_SERVICE = 316,   // 1
  PACKS_SEND = 317,      // 3
  PACKS_DECO = 320,      // 2
  PACKS_GRID = 322,      // 9
  PACKS_PRIZES = 331,    // 8
  PACKS_TICKET = 339,    // 1
  CHAR_ITEM_SLOTS = 340,
  BAG_SLOTS = 43,
};

// The player's targets: the list the target bar shows, the target of the
// pending action and the locked target that casts keep aiming at.
class CTargetMgr : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  void Clear() {
    m_Targets.clear();
    m_dwActionTarget = m_dwLocked = m_dwMagicTarget = 0;
  }
  std::map<int, int> m_Targets;
  DWORD m_dwActionTarget = 0;
  DWORD m_dwLocked = 0;
  DWORD m_dwMagicTarget = 0;  // the target a mage's attack tries its bolts on
};

// A buff of the player: number 1-154, a byte, the seconds it has left.
struct tagBuff {
  BYTE byNumber;
  BYTE byValue;
  WORD wSeconds;
};

class CCharacter {
 public:
  using enum SCharacterTexts::ELayout;
  enum {
    ACTION_LOCK_MS = 500,     // a pending own request waits until the last action is this old
    WAIT_SERVER_MS = 20000,   // a request unanswered this long is given up
    CABIN_PROMPTS = 3,        // the magic-cabin notice, at most this often a run
  };

  // Builds the managers in order, reads the magic-show catalogue and resets.
  CCharacter();
  virtual ~CCharacter();
  CCharacter(const CCharacter&) = delete;
  CCharacter& operator=(const CCharacter&) = delete;

  // Ends the magic case, frees every queued action, both texture layers and
  // the targets of the current and saved actions, then Reset.
  void Clear();
  // Zeroes the record and the run-time state, empties the buff list; no
  // tile (-1000, -1000), no pending state.
  void Reset();
  // Zeroes the packs, the item in hand and the submitted copy.
  void ClearPacks();

  // ---- the attribute record
  // Copies at most 390 bytes, re-applies the dead flag, drops the pending
  // state, and has what shows the record refresh (1332, 3095, the marbles,
  // the potion cool-downs); a new name reloads the auto-pick settings.
  void SetInfo(const BYTE* info, int length);
  // Patches the record with {u16 length, u16 position, bytes} entries; see
  // Character.cpp for what each position sets off.
  void SetOption(const BYTE* list, int length);
  const BYTE* GetInfo() const { return m_byInfo; }
  BYTE InfoByte(int offset) const;
  WORD InfoU16(int offset) const;
  DWORD InfoU32(int offset) const;
  void SetInfoByte(int offset, BYTE value);
  void SetInfoU16(int offset, WORD value);
  void SetInfoU32(int offset, DWORD value);

  DWORD GetId() const { return InfoU32(PLAYER_ID); }
  void SetId(DWORD id) { SetInfoU32(PLAYER_ID, id); }
  BYTE GetDir() const { return InfoByte(PLAYER_DIR); }
  void SetDir(BYTE dir) { SetInfoByte(PLAYER_DIR, dir); }
  BYTE GetSex() const { return InfoByte(PLAYER_SEX); }
  void SetSex(BYTE sex) { SetInfoByte(PLAYER_SEX, sex); }
  BYTE GetLevel() const { return InfoByte(PLAYER_LEVEL); }
  void SetLevel(int level) { SetInfoByte(PLAYER_LEVEL, static_cast<BYTE>(level)); }
  BYTE GetProfession() const { return InfoByte(PLAYER_PROFESSION); }
  int GetExp() const { return static_cast<int32_t>(InfoU32(PLAYER_EXP)); }
  void SetExp(DWORD exp) { SetInfoU32(PLAYER_EXP, exp); }
  int GetExpNext() const { return static_cast<int32_t>(InfoU32(PLAYER_EXP_NEXT)); }
  WORD GetHp() const { return InfoU16(PLAYER_HP); }
  WORD GetHpMax() const { return InfoU16(PLAYER_HP_MAX); }
  WORD GetMp() const { return InfoU16(PLAYER_MP); }
  WORD GetMpMax() const { return InfoU16(PLAYER_MP_MAX); }
  // The two values a hit of kind 1 sets: body strength and its maximum.
  void SetCurValues(WORD value, WORD maximum);
  DWORD GetSwitchWord() const { return InfoU32(PLAYER_SWITCH); }
  BYTE GetTeam() const { return InfoByte(PLAYER_TEAM); }
  DWORD GetShowFlags() const { return InfoU32(PLAYER_SHOW_FLAGS); }
  BYTE GetMapPKType() const { return InfoByte(PLAYER_MAP_PK); }
  void SetMapPKType(BYTE type) { SetInfoByte(PLAYER_MAP_PK, type); }
  BYTE GetVigour() const { return InfoByte(PLAYER_VIGOUR); }
  DWORD GetRidePartner() const { return InfoU32(PLAYER_RIDE_PARTNER); }
  WORD GetHoodleValue() const { return InfoU16(PLAYER_HOODLE_VALUE); }
  WORD GetFigure() const { return InfoU16(PLAYER_FIGURE); }
  WORD GetPattern() const { return InfoU16(PLAYER_PATTERN); }
  WORD GetWeapon() const { return InfoU16(PLAYER_WEAPON); }
  int16_t GetLooks2() const { return static_cast<int16_t>(InfoU16(PLAYER_LOOKS2)); }
  // The portrait is the second looks number; its expression has a word of its own.
  int GetPortrait() const { return GetLooks2(); }
  int GetExpression() const { return InfoU16(PLAYER_EXPRESSION); }
  int GetPopularity() const { return static_cast<int32_t>(InfoU32(PLAYER_POPULARITY)); }
  int GetEvil() const { return static_cast<int16_t>(InfoU16(PLAYER_EVIL)); }
  // A u16 of the record by its offset (the load and property pairs).
  WORD GetWord(int offset) const { return InfoU16(offset); }
  WORD GetBalance() const { return InfoU16(PLAYER_BALANCE); }
  BYTE GetNameColour() const { return InfoByte(PLAYER_NAME_COLOUR); }
  BYTE GetDesignation() const { return InfoByte(PLAYER_DESIGNATION); }
  DWORD GetRankingWord() const { return InfoU32(PLAYER_RANKING); }
  BYTE GetShownRank() const { return InfoByte(PLAYER_SHOWN_RANK); }
  // The duration of cool-down slot 0-5 (slot 2 has none in the record).
  int GetCoolDownValue(int slot) const;

  // Text fields by type (at the places of a character record's), terminated;
  // null for other types. The shown texts and name hide a masked (show flag
  // 0x200: texts 1, 2, 5, 6 and 7) or disguised (0x800) player.
  const char* GetInfoText(int type) const;
  const char* GetShowInfoText(int type) const;
  const char* GetName() const { return m_szName; }
  const char* GetShowName() const;
  // Writes the name field (at most 15 bytes, never inside a character).
  void SetName(const char* name);

  // Types 0 and 1 the gold, 2, 4, 8 and 16; any other type reads 0 and writes nothing.
  int GetCurrencyAmount(int type) const;
  void SetCurrencyAmount(int amount, int type);
  int GetWarehouseGold() const { return static_cast<int32_t>(InfoU32(PLAYER_WAREHOUSE_GOLD)); }
  int GetSafeGold() const { return static_cast<int32_t>(InfoU32(PLAYER_SAFE_GOLD)); }

  // ---- state
  DWORD GetStateBits() const { return InfoU32(PLAYER_STATE); }
  void SetStateBits(DWORD bits) { SetInfoU32(PLAYER_STATE, bits); }
  // With a pending state (taken first) only bits carrying 0x1000 apply at
  // once; others wait as the pending state for the hit that brings them.
  void SetState(DWORD bits);
  // Kept only when it differs from the state bits.
  void SetPendingState(int bits);
  int TakePendingState();
  void ApplyPendingState();
  int GetPendingState() const { return m_nPendingState; }
  // Any of the bits in the state bits or the pending state.
  bool HasState(DWORD bits) const;
  // A set flag ends the player's state shows and keeps only the dead bits
  // (also of a pending state).
  void SetDead(int flag);
  int IsDead() const { return m_bDead; }

  // Extended-status flag n: 1-31 are bits 0-30 of the first word, 32 and up
  // bit (n - 32) mod 32 of the second. The masked bit (not 1) when set, else
  // 0; 0 for n of 0 or less.
  DWORD HasStatus(int n) const;

  // The skill switch sets: bit n mod 32. The first set is the player's state
  // mask, whose state skills change the attack and whose state effects show.
  DWORD GetSkillSwitchMask() const { return m_dwSkillSwitch; }
  bool IsSkillSwitchOn(int n) const;
  void SetSkillSwitch(int n);
  void ClearSkillSwitch(int n);
  void ToggleSkillSwitch(int n);
  bool IsSkillSwitchOnEx(int n) const;
  void SetSkillSwitchEx(int n);
  void ClearSkillSwitchEx(int n);
  void ToggleSkillSwitchEx(int n);
  // For n >= 1 flips bit (n - 1) mod 32 of the record's switch word: set
  // when the test finds it clear. For n above 31 the test reads bit n mod 32
  // of the show flags instead.
  void ToggleSkillBit(int n);
  void StoreSkillKey(const BYTE key[SKILL_KEY_SIZE]);
  const BYTE* GetSkillKey() const { return m_bySkillKey; }
  BYTE* GetSkillKeyRecord() { return m_bySkillKey; }

  // Clears the table keyed by two bytes, then inserts each whole 4-byte record
  // {key1, key2, u16 value}; a trailing partial record is not read.
  void SetValueTable(const BYTE* records, int length);
  void SetSlotValue(BYTE value) { m_bySlotValue = value; }
  // The value stored under keys (key1, key2), or -1.
  int GetTableValue(BYTE key1, BYTE key2) const;

  // ---- position and requests
  // Refused (false) when |x| or |y| is 1,600 or more; otherwise stores the
  // tile and tells the messenger.
  bool MoveTo(int x, int y);
  // Stores both when |x| <= 1024 and |y| < 1024, else both become 0.
  void SetPixelOffset(int x, int y);
  // The sent action, the answered flag of the last walk, run or attack
  // request: 0 when a request is sent and when the server refuses it, 1 when
  // the server's action result accepts it (a walk then ends on its end tile).
  void SetSentAction(int kind) { m_nSentAction = kind; }
  int GetSentAction() const { return m_nSentAction; }
  // 1 stamps the tick; a flag older than 20,000 ms is cleared when asked.
  void SetWaitingServer(int flag);
  bool IsWaitingServer();
  // While the action stamp is set and less than 500 ms old.
  bool IsActionLocked() const;
  void StampAction(DWORD tick) { m_dwActionStamp = tick; }

  // ---- actions
  // Offers an action: struck actions are thinned to every 16th unless forced
  // and may replace the current action at once (answer false); a queued
  // record takes its targets with it.
  bool PushSNextAction(const SNextAction* record, bool forced);
  // The next action: a queued one (marked as the server's), one the state
  // bits ask for, the pending own request once the action lock has passed,
  // or the periodic idle action. A null out only asks whether the queue, the
  // state or the idle timer would give one.
  bool PopSNextAction(SNextAction* out);
  // Finishes every action at once; true when the player ends dead or dying.
  // A move in progress ends on its end tile only when the server took the
  // walk; otherwise the player goes back to its start.
  bool FlushActions(bool finishAll);
  // Frees the queue; without `all` the first queued death stays.
  void ClearActionQueue(bool all);
  bool SaveAction();
  bool RestoreAction();
  // The own request waiting for the action lock (kind 0: none).
  void SetPendingAction(const SNextAction& action);
  const SNextAction& GetPendingAction() const { return m_PendingAction; }
  void ClearPendingAction();
  // The tick after which an idle action may run (0: off).
  void SetIdleTimer(DWORD tick) { m_dwIdleTimer = tick; }
  DWORD GetIdleTimer() const { return m_dwIdleTimer; }
  // The player's own house out on the map (0: none); a change tells the
  // house details window.
  DWORD GetOwnHouseId() const { return m_dwOwnHouseId; }
  void SetOwnHouseId(DWORD id);
  // Where the next action would come from: 4 the server's queue, 3 a state
  // that forces an action, 2 the pending own request, 1 the idle action whose
  // time has come, 0 nothing.
  int GetNextStepSource() const;

  // ---- layers, case, voice, talk
  void PushTexFront(tex_show_t* node);
  void PushTexBack(tex_show_t* node);
  void ClrTexFront();
  void ClrTexBack();
  tex_show_t* GetTexFront() const { return m_pTexFront; }
  tex_show_t* GetTexBack() const { return m_pTexBack; }
  // The player owns its case: a new one ends and deletes the old.
  void SetMagicCase(IMagicCase* magicCase);
  // Ends the case (its finishing operation gets no caster) and deletes it.
  void ClrMagicCase();
  IMagicCase* GetMagicCase() const { return m_pMagicCase; }
  void SetVoiceSpeaking(int speaking);
  int IsVoiceSpeaking() const { return m_bVoiceSpeaking; }
  DWORD GetVoiceTime() const { return m_dwVoiceTime; }
  // Line 0 starts a new head bubble; 0xF2 n and 0xF4 1 ask the world view
  // for a fly effect (2322 with the player's id).
  void SetTalk(int line, const char* text);
  const char* GetTalk(int line) const;
  DWORD GetTalkTick() const { return m_dwTalkTick; }

  // ---- buffs
  // Replaces the list with the whole 4-byte records of the message.
  void SetBuffList(const BYTE* records, int length);
  int GetBuffCount() const { return static_cast<int>(m_Buffs.size()); }
  // Index taken modulo the count; null without buffs.
  const tagBuff* GetBuff(int index) const;

  // ---- the magic cabin
  // Show flag 0x400; otherwise the notice that the handbook needs the cabin.
  bool IsMagicCabinOpen();
  // Show flag 0x400; otherwise the notice (three times a run at most) and the
  // tent skill (id 100) is cast when the player knows it; false.
  bool CheckMagicCabin();
  // The cabin prompts are counted over a run of the program (tests start anew).
  static void ResetCabinPrompts() { s_nCabinPrompts = 0; }

  // The greeting: set when the game-server connection request is sent,
  // cleared by the greeting; while in greeting the frame loop leaves the main
  // input queued (the greeting box is up).
  BYTE m_bWaitingGreeting = 0;
  DWORD m_dwGreetingStamp = 0;
  BYTE m_bInGreeting = 0;
  BYTE m_bEnterGamePending = 0;  // the player entered the game from the character list
  BYTE m_bKickedForCheating = 0;

  DWORD m_dwStatus2 = 0;  // second status word
  DWORD m_dwFlags1 = 0;   // first flag word
  DWORD m_dwExtStatus[2] = {};  // extended-status flags (HasStatus)
  WORD m_wNewbie = 0;     // the newbie word: 0 while the player has not left the newbie stage
  DWORD m_dwFrameTick = 0;      // the tick count of the current frame, stored by the main window
  DWORD m_dwCurTime = 0;        // the current time value the skill buttons compare cool-downs with
  // (key1 | key2 << 8, value), sorted by key, one record a key: the table
  // is rebuilt whole by every message, so a flat array spares the nodes.
  std::vector<std::pair<WORD, WORD>> m_ValueTable;
  BYTE m_bySlotValue = 0;
  BYTE m_bActionHold = 0;
  int m_nMoveCount[2] = {};
  BYTE m_byAura = 0;    // the aura index
  BYTE m_bHidden = 0;   // hidden by a show during part of its first stage
  // The world view's: the figure's last complete frame and its head anchor
  // (the anchor's height is m_nHeight).
  tagLooksFrame m_LooksFrame;
  int m_nHeadX = 0, m_nHeadY = 0;
  SHeadShow m_HeadShow;
  // Frames the figure was drawn in (a pet stall's text scrolls by it), and
  // the after-image trails drawn (their colours cycle by it).
  int m_nDrawCount = 0, m_nTrailCount = 0;
  // Set while the character tooltip's pet-stall query is pending (a click in
  // the world clears it); read by pet-skill reply 251.
  BYTE m_bViewFlag = 0;
  // The stall owner whose stock list the character tooltip asked for last.
  DWORD m_dwStallQueryId = 0;
  // The attribute byte that picks the level-up glow and the two values the
  // level-up burst takes.
  BYTE m_byEffectKind = 0;
  int m_nEffectAttr[2] = {};
  // The riding state the pet skill buttons read.
  BYTE m_byMode = 0;
  WORD m_wSuitType = 0;  // riding-suit type
  WORD m_wRideKind = 0;  // the riding pets' kinds are 25, 26, 36 and 37
  BYTE m_bListedShape = 0;  // the current shape is one of the listed shapes (tested before a riding pet is left)
  bool IsListedShape() const { return m_bListedShape != 0; }

  // ---- run-time state (zeroed by Reset)
  int m_bDead = 0;
  SCurAction m_CurAction = {};
  SCurAction m_Action2 = {};
  SCurAction m_SavedAction = {};
  SActionQueue m_Queue;
  SNextAction m_PendingAction = {};  // the own request not yet started (kind 0: none)
  SNextAction m_LastOwnAction = {};  // the last own request that was started
  int m_bActionSaved = 0;
  int m_nX = NO_TILE, m_nY = NO_TILE;  // tile
  int m_nPixelX = 0, m_nPixelY = 0;    // offset within the tile
  int m_nHeight = 0;                   // pixels: the figure's drawn height (its head anchor's); the hit digits rise by it
  int m_nStruckCount = 0;
  int m_nPendingState = -1;
  // The item on the mouse: mode 0 nothing, 1 a whole item, 2 money, 3 part of
  // a stack; where it came from; the record.
  int m_nHoldMode = 0;
  int m_nHoldPack = 0, m_nHoldSlot = 0;
  tagGood m_HandItem;
  // The item a request concerns while it awaits its answer (serial 0: none),
  // with the request's code (the source pack) and its three values.
  tagGood m_SubmitItem;
  BYTE m_byPassivePoints = 0;  // passive skill points spent (the arena costs follow them)
  int m_nSkillPoints = 0;      // points to learn skills with (the skill window's tree)
  int m_nSkillPoints2 = 0;     // the second count (the skill window's list)
  int m_nPointCoupons = 0;     // the point coupons ("点券") the mall and the kitchenware refresh spend
  // The 43 state slots: a state's id and its type, 0 when the slot is free.
  struct tagStateSlot {
    WORD wId = 0;
    WORD wType = 0;
  };
  static constexpr int STATE_SLOTS = 43;
  tagStateSlot m_StateSlots[STATE_SLOTS];
  bool HasStateSlotId(WORD id) const;
  bool HasStateSlotType(WORD type) const;
  // Whether a slot holds the (nonzero) value in the field.
  bool HasStateSlot(WORD tagStateSlot::*field, WORD value) const;
  int m_nSubmitCode = 0;
  int m_nSubmitValue[3] = {};

  // The lock of the move and attack requests: the kind sent (1 walk, 2 run, 3
  // attack, 4 magic or item), the tick after which the player may act
  // without an answer, and the tick of the last magic 36 or 63.
  int m_nActionKind = 0;
  DWORD m_dwActionDeadline = 0;
  DWORD m_dwMagicTime = 0;
  // The attack speed the attack request's deadline counts in frames; 10 or
  // less counts as 22.
  BYTE m_byAttackSpeed = 0;
  DWORD m_dwCurTarget = 0;  // the target the server's answer to an attack or magic named
  DWORD m_dwSelTarget = 0;  // the character the player selected in the world, 0 none
  DWORD m_dwMoveLock = 0;   // not 0: the player starts no move
  // The bless state: 0, 1 or 2, its started and second flags, and the linked
  // id with the value stored beside it by the player's assist object.
  int m_nBlessState = 0;
  BYTE m_bBlessStarted = 0;
  BYTE m_bBlessSecond = 0;
  DWORD m_dwBlessLinkedId = 0;
  DWORD m_dwBlessLinkedValue = 0;

  tagGood m_Items[CHAR_ITEM_SLOTS];
  // The current pet's load and its maximum (0: not given).
  WORD m_wPetLoad = 0, m_wPetLoadMax = 0;

  // ---- the per-player managers, in the order they are built
  CMarketMgr m_Market;
  tagGood m_Singles[2];
  CMagicDataMgr m_MagicData;
  CMagicShowControl m_MagicShow;
  CXmlMagicMgr m_XmlMagicMgr;
  CXmlPetSkillMgr m_XmlPetSkillMgr;
  CNameCard m_NameCard;
  // The recent private-chat partners (sent back as request 75, offered by
  // the partner list) and the black list (request 76; the line filters and
  // the menus read it).
  CNameHistory m_NameHistory;
  CNameHistory m_BlackList;
  // The chat channels by display bit (GetChannelMaskBit): kept out of the
  // general view, and holding unread lines.
  DWORD m_dwChannelHidden = 0;
  DWORD m_dwChannelUnRead = 0;
  CTargetMgr m_TargetMgr;
  CSelfHelper m_SelfHelper;
  CMissionMgr m_MissionMgr;
  CYuanBaoMgr m_YuanBao;
  CLoverDataMgr m_LoverData;
  CACMethodMgr m_ACMethodMgr;
  CACTipsMgr m_ACTipsMgr;
  CPKMgr m_PKMgr;
  CGuildMgr m_GuildMgr;
  CXmlGuildSkillMgr m_XmlGuildSkillMgr;
  // The guild's level of each guild skill by id; reading a skill not yet
  // listed lists it at level 0.
  std::map<int, BYTE> m_GuildSkillLevels;
  BYTE GuildSkillLevel(int id) { return m_GuildSkillLevels[id]; }
  // The player's lock word: each bit a setting the server keeps (bit 4 locks
  // the pet pack); the lock buttons show its bits and ask the server to flip
  // them, and the server's answer changes it.
  DWORD m_dwLockWord = 0;
  CGuildCardData m_GuildCardData;

  SPlayerValues m_Values;  // what the HUD and the hot keys read

 private:
  void RefreshTexts();
  // The marble checks after an option list (see SetOption).
  void CheckHoodleAfterOptions(int position);

  BYTE m_byInfo[PLAYER_RECORD_SIZE] = {};
  char m_szTexts[TEXT_TYPES][24] = {};
  char m_szName[17] = {};
  char m_szAutoPickName[17] = {};  // the name whose auto-pick settings are loaded
  DWORD m_dwSkillSwitch = 0;
  DWORD m_dwSkillSwitchEx = 0;
  int m_nSentAction = 0;
  int m_bWaitingServer = 0;
  DWORD m_dwWaitStamp = 0;
  BYTE m_bySkillKey[SKILL_KEY_SIZE] = {};
  tex_show_t* m_pTexFront = nullptr;
  tex_show_t* m_pTexBack = nullptr;
  IMagicCase* m_pMagicCase = nullptr;
  int m_bVoiceSpeaking = 0;
  DWORD m_dwVoiceTime = 0;
  char m_szTalk[TALK_AREA] = {};
  DWORD m_dwTalkTick = 0;
  DWORD m_dwIdleTimer = 0;
  DWORD m_dwOwnHouseId = 0;
  DWORD m_dwActionStamp = 0;
  int m_nCurrency8 = 0, m_nCurrency16 = 0;
  std::vector<tagBuff> m_Buffs;
  static int s_nCabinPrompts;  // a run of the program

};

extern CCharacter* g_pCharacter;
