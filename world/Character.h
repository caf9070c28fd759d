// CCharacter: the local player. Its fields grow with the world model; the
// frame loop reads the greeting flags, the player-state messages write the
// rest.
#pragma once

#include <map>

#include "data/Good.h"
#include "data/XmlObj.h"
#include "guild/GuildMgr.h"
#include "shop/ShopData.h"
#include "social/NameLists.h"
#include "platform/win32/Types.h"
#include "world/Action.h"
#include "world/MagicDataMgr.h"
#include "world/MagicShow.h"

class IMagicCase;

constexpr int CHAR_INFO_SIZE = 390;     // the attribute record the server sends
constexpr int SKILL_KEY_SIZE = 14;
constexpr int CHAR_ITEM_SLOTS = 271;    // equipment, bag, packs, goods, submission and trade slots
constexpr int MAX_TILE_POS = 1600;
constexpr int PET_PACK_SLOTS = 18;

// The player's targets (the list the target bar shows).
class CTargetMgr {
 public:
  void Clear() { m_Targets.clear(); }
  std::map<int, int> m_Targets;
};

class CCharacter {
 public:
  // Reads the magic-show catalogue.
  CCharacter();
  virtual ~CCharacter();
  CCharacter(const CCharacter&) = delete;
  CCharacter& operator=(const CCharacter&) = delete;

  // Resets the per-login state.
  void Clear();
  // Zeroes the packs, lists and item records.
  void ClearPacks();

  // Copies the attribute record (at most 390 bytes); the rest of the record is zeroed.
  void SetInfo(const BYTE* info, int length);
  void SetExp(DWORD exp) { m_dwExp = exp; }
  void SetLevel(int level) { m_nLevel = level; }
  // Tile positions are below 1,600; a position outside is refused.
  bool MoveTo(int x, int y);
  void SetWaitingServer(int waiting) { m_bWaitingServer = waiting ? 1 : 0; }
  void SetSkillSwitch(int skillId);
  bool HasSkillSwitch(int skillId) const;
  void StoreSkillKey(const BYTE key[SKILL_KEY_SIZE]);
  // Clears the table keyed by two bytes, then inserts each whole 4-byte record
  // {key1, key2, u16 value}; a trailing partial record is not read.
  void SetValueTable(const BYTE* records, int length);
  void SetSlotValue(BYTE value) { m_bySlotValue = value; }
  // The value stored under keys (key1, key2), or -1.
  int GetTableValue(BYTE key1, BYTE key2) const;
  // Stores the name, cut to fit without splitting a character.
  void SetName(const char* name);
  // The name shown for the player; routers use it as the player's target name.
  const char* GetShowName() const { return m_szName; }
  // The player's amount of a currency: codes 0 and 1 gold, 2 points, 4
  // prestige, 8 lottery tickets, 16 score; other codes change nothing (and read 0).
  void SetCurrencyAmount(int amount, int code);
  int GetCurrencyAmount(int code) const;
  // Extended-status flag n: 1-31 are bits 0-30 of the first word, 32 and up
  // bit (n - 32) mod 32 of the second. The masked bit (not 1) when set, else
  // 0; 0 for n of 0 or less.
  DWORD HasStatus(int n) const;

  // The state bits (m_dwState: 0x600000 dead, 0x1000 riding) and the state a
  // hit brings, which waits until the hit is shown (-1 none).
  DWORD GetStateBits() const;
  void SetStateBits(DWORD bits);
  bool HasState(DWORD bits) const;
  // Kept only when it differs from the state bits.
  void SetPendingState(int bits);
  int TakePendingState();
  void ApplyPendingState();
  // A set flag ends the player's state shows and keeps only the dead bits.
  void SetDead(int flag);
  // The two values a hit of kind 1 sets (body strength and its maximum).
  void SetCurValues(WORD value, WORD second);

  // Offers an action: struck actions are thinned to every 16th unless forced
  // and may replace the current action at once (answer false); a queued
  // record takes its targets with it.
  bool PushSNextAction(const SNextAction* record, bool forced);
  // Finishes every action at once; true when the player ends dead or dying.
  // A move in progress ends on its end tile only when the server took the
  // walk; otherwise the player goes back to its start.
  bool FlushActions(bool finishAll);
  // Frees the queue; without `all` the first queued death stays.
  void ClearActionQueue(bool all);
  bool SaveAction();
  bool RestoreAction();
  // Ends the case (its finishing operation gets no caster) and deletes it.
  void ClrMagicCase();

  int m_nId = 0;
  char m_szName[32] = {};
  int m_nLevel = 0;
  DWORD m_dwExp = 0;
  int m_nX = 0, m_nY = 0;
  BYTE m_byInfo[CHAR_INFO_SIZE] = {};
  int m_nInfoLen = 0;

  // Set when the game-server connection request is sent, cleared by the greeting.
  BYTE m_bWaitingGreeting = 0;
  DWORD m_dwGreetingStamp = 0;
  // While set the frame loop leaves the main input queued (the greeting box is up).
  BYTE m_bInGreeting = 0;
  BYTE m_bEnterGamePending = 0;  // the player entered the game from the character list
  BYTE m_bKickedForCheating = 0;

  DWORD m_dwStatus = 0;   // status word (CSelfHelper::CheckStatus)
  DWORD m_dwStatus2 = 0;  // second status word
  DWORD m_dwFlags1 = 0;   // first flag word
  DWORD m_dwExtStatus[2] = {};  // extended-status flags (HasStatus)
  WORD m_wNewbie = 0;     // the newbie word: 0 while the player has not left the newbie stage
  DWORD m_dwAutoComposite = 0;  // auto-composite flags; bit 1: the crafting pack is kept up to date
  DWORD m_dwFrameTick = 0;      // the tick count of the current frame, stored by the main window

  BYTE m_bySkillKey[SKILL_KEY_SIZE] = {};
  DWORD m_dwSkillSwitch[4] = {};  // one bit per skill id 0-127
  std::map<WORD, WORD> m_ValueTable;  // key1 | key2 << 8 → value
  BYTE m_bySlotValue = 0;

  // The action lock and the actions.
  BYTE m_bWaitingServer = 0;
  BYTE m_bActionHold = 0;
  int m_nMoveCount[2] = {};
  int m_nSentAction = 0;  // kind of the last move or attack request sent
  SCurAction m_CurAction = {};
  SCurAction m_Action2 = {};
  SCurAction m_SavedAction = {};
  SActionQueue m_Queue;
  int m_bActionSaved = 0;
  int m_nStruckCount = 0;
  int m_nPixelX = 0, m_nPixelY = 0;
  int m_nHeight = 0;  // pixels; the hit digits rise by it
  IMagicCase* m_pMagicCase = nullptr;
  int m_bDead = 0;
  int m_nPendingState = -1;
  WORD m_wCurValue[2] = {};
  // Fields of the attribute record the world model reads, kept here until
  // the record's layout is placed: the map's PK type and the aura index.
  BYTE m_byMapPKType = 0;
  BYTE m_byAura = 0;
  BYTE m_bHidden = 0;  // hidden by a show during part of its first stage

  // The attribute byte that picks the level-up glow and the two values the
  // level-up burst takes.
  BYTE m_byEffectKind = 0;
  int m_nEffectAttr[2] = {};

  tagGood m_Items[CHAR_ITEM_SLOTS];
  tagGood m_HandItem;  // the item in hand
  int m_nHoldMode = 0;  // what the pointer carries: 0 nothing, 1 and 3 the item in hand, 2 money
  tagGood m_UseItem;   // the pending-use item
  int m_nCurrency[5] = {};  // gold, points, prestige, tickets, score

  CNameCard m_NameCard;
  CNameHistory m_NameHistory[2];  // whisper names and chat names
  CNameHistory m_BlackList;       // names whose lines the player refuses
  CTargetMgr m_TargetMgr;

  CXmlMagicMgr m_XmlMagicMgr;
  CXmlPetSkillMgr m_XmlPetSkillMgr;
  CACMethodMgr m_ACMethodMgr;
  CACTipsMgr m_ACTipsMgr;
  CXmlPKMagicMgr m_XmlPKMagicMgr;
  CXmlGuildSkillMgr m_XmlGuildSkillMgr;
  CGuildCardData m_GuildCardData;
  CGuildMgr m_GuildMgr;

  CMagicShowControl m_MagicShow;
  CMagicDataMgr m_MagicData;
  CYuanBaoMgr m_YuanBao;
  CMarketMgr m_Market;
  CLoverDataMgr m_LoverData;

  // The riding and pet state the skill buttons read, kept here until the
  // player-state records place them.
  bool IsListedShape() const { return m_bListedShape != 0; }  // tested before a riding pet is left
  DWORD m_dwCurTime = 0;  // the current time value; cool-downs are compared with it
  BYTE m_byMode = 0;
  DWORD m_dwState = 0;    // state word: bit 0x1000 riding
  BYTE m_bySex = 0;       // 0 or 1
  WORD m_wSuitType = 0;   // riding-suit type
  WORD m_wRideKind = 0;   // the riding pets' kinds are 25, 26, 36 and 37
  BYTE m_bListedShape = 0;
  DWORD m_dwCurPetId = 0;
  tagGood m_Pets[PET_PACK_SLOTS];
};

extern CCharacter* g_pCharacter;
