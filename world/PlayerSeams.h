// What the local player, its helper and its skill data ask of the parts of
// the program that keep their own state elsewhere: the item slots' pack table
// and item rules, the world view's cast, the auto-pick settings, the
// wardrobe, the house windows, the messenger, the trade, and requests whose
// builders live with their message families. One object answers them for the
// program; each answer here is the least its owner promises, and tests put a
// recording object in its place.
#pragma once

#include "platform/win32/Types.h"

struct tagGood;
struct tagKnownSkill;

class IPlayerSeams {
 public:
  virtual ~IPlayerSeams() = default;

  // ---- item slots (the pack table of packs 0-52 and the item rules)
  // The first record of a pack and its number of slots; null and 0 where the
  // table gives none.
  virtual tagGood* FindPackHead(int pack);
  virtual int FindPackMax(int pack);
  // Whether a double click may use the record (a used record of an item class
  // that is used at all).
  virtual bool IsUsableGood(const tagGood& good);
  // Gives held items back: pack -1 the submitted copy (the request that held
  // it ends), 0 the item on the mouse; serial 0 all of them.
  virtual void ReturnItems(int pack, DWORD serial);

  // ---- requests
  // The item request (message 1000): use (target pack 253), destroy (252),
  // drop (254) or move an item; it submits the record first.
  virtual void SendGoodOperate(tagGood* good, int fromPack, int fromSlot, int toPack, int toSlot, int amount,
                               DWORD extra, DWORD targetSerial);
  // The own trade offer: an item put in (1026) and taken out (1027).
  virtual void SendTradeTackin(const tagGood& good);
  virtual void SendTradeTackout(tagGood* good, int slot);
  // Joins two stacks or splits one into an empty slot (message 4112).
  virtual void SendCombineGood(DWORD target, DWORD source, WORD packs, WORD amount);
  // Money between the body, the warehouse and the safe box (operations 0-4).
  virtual void SendDropGold(int amount, int operation);
  // The pet-egg pact date.
  virtual void SendEggPactExtDate();
  virtual void SendGroupAdd(const char* name);
  virtual void SendTradeGoin(DWORD id);
  virtual void SendAddFriend(const char* name);
  virtual void SendBlockList(int flag);
  virtual void SendPlayerFaceAction(int action, int dir, DWORD target);

  // ---- the world view
  // Casts a known skill as the player's own use of it; false when the skill
  // has no record.
  virtual bool FireMagic(const tagKnownSkill* skill);
  // The tile under the mouse; false without a world view.
  virtual bool GetMouseTile(int& x, int& y);

  // ---- the auto-pick settings of the character
  // Forgets the settings and reads those of the named character.
  virtual void ReloadAutoPick(const char* name);
  virtual bool IsAutoPickFlagOn(int bit);
  virtual void SetAutoPickFlagOn(int bit, bool on);
  // Whether automatic drinking may use a half-made potion of that name (kind
  // 0 body strength, 1 mana).
  virtual bool IsUseSemiOn(const char* name, int kind);

  // ---- other windows and services
  // The wardrobe resets the looks unless it is busy.
  virtual void ResetClothesLooks();
  // The house's privacy window shows the new setting.
  virtual void UpdateHousePrivacy();
  // The messenger: where the player now stands (ignored for an empty display
  // name or one starting with a digit), whether its client is installed, and
  // whether a name is in its group "游戏圈".
  virtual void ZerbMoveTo(const char* mapDisplayName, const char* mapName, int x, int y);
  virtual bool IsMessengerInstalled();
  virtual bool IsMessengerFriend(const char* name);
  // Whether the messenger reports that name online.
  virtual bool IsMessengerOnline(const char* name);
  // Another player seen moving to a place (the map's display name and its
  // name), and a player gone out of sight.
  virtual void ZerbOtherMoveTo(const char* roleName, const char* mapDisplayName, const char* mapName, int x, int y);
  virtual void ZerbDisappear(const char* roleName);
  // The messenger's state of a player named in the world, and its menu for
  // that player (key0 and key1 the player's number).
  virtual void QueryMessengerPeer(const char* name, int key0, int key1, DWORD bits);
  virtual void MessengerMenu(int command, const char* name, int key0, int key1, void* owner);
  // Whether a trade with another player is running.
  virtual bool IsTrading();
  // The pig's growth (kind 0) or satiety (1) against its level's limit;
  // false without the pig's data.
  virtual bool GetPigValue(int kind, int& value, int& maximum);
  // Whether an NPC dialogue window is open, and the NPC of the player's market.
  virtual bool IsNpcWndOpen();
  virtual DWORD GetMarketNpc();
  // What the decoration window would do with an item: 0 nothing, 1 drill a
  // hole, 2 inlay.
  virtual int GetDecoOperType(const tagGood& good);
  // Whether the decoration window takes an item into one of its two slots.
  virtual bool IsDecoUsable(const tagGood& good, int slot);
  // The restaurant employee whose equipment is shown (0: none).
  virtual DWORD GetShownEmployee();
};

// The program's answers; SetPlayerSeams(null) puts the program's own back.
IPlayerSeams& PlayerSeams();
void SetPlayerSeams(IPlayerSeams* seams);
