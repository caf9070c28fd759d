// CSelfHelper: a member of the local player carrying what many windows need
// about the player but no window owns: the deferred window messages, the item
// request in flight, money moves between the body, the warehouse and the safe
// box, package lookups, the player's status word, the hovered name of a frame,
// the automatic use of marbles and the potion cool-downs, the right-click
// player menu, titles, and the small drawing routines of the HUD.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/FrameMsg.h"
#include "platform/win32/Types.h"

class CControl;
struct tagGood;

// Places of money: the body, the warehouse, the safe box.
enum { GOLD_BODY = 1, GOLD_WAREHOUSE = 2, GOLD_SAFE = 3 };

class CSelfHelper {
 public:
  enum {
    VENDOR_BACKUP = 32,
    HOVER_TEXT_SIZE = 1024,
    COOLDOWN_SLOTS = 6,
    SUBMIT_GAP_MS = 500,      // a second item request waits this long
    SUBMIT_EXPIRE_MS = 5001,  // an unanswered one is given back after this
    HOODLE_KINDS = 8,
  };

  CSelfHelper();

  // ---- deferred window messages (one queue for the program: gui/FrameMsg.h)
  // Delivered to the target's Msg (none: the main window) after `frames`
  // frames (1: the next). Returns the queue's length.
  static int PushFrameMsg(UINT code, intptr_t type, intptr_t data, void* target = nullptr, int frames = 1);
  // Once a frame, in the queue's order: a message with more than one frame
  // left to wait counts down; any other is taken out and delivered. Messages
  // queued by a delivery wait for the next frame.
  static void ExecuteFrameMsg();
  // Queued messages equal in code, type and data.
  static int CountFrameMsg(UINT code, intptr_t type, intptr_t data);
  static void ClearFrameMsgs();
  static std::vector<SFrameMsg>& FrameMsgs();

  // ---- the item request in flight (the record is the player's)
  // Refused while a request is pending or within 500 ms of the last; holds a
  // copy of the item with the request's code (the source pack) and values.
  // The item leaves its slot until the answer, unless the code is ' ' or '#'
  // (the wardrobe's packs); an item taken from the mouse empties the mouse.
  bool Submit(tagGood* item, int code, int value1, int value2, int value3);
  // Gives back an item held 5,001 ms or more; true while one is held.
  bool CheckSubmit();
  void EndSubmit();
  // Uses the first record of that serial in the item packs when it is usable.
  bool UseItem(DWORD serial);
  // Whole seconds left of a timed state of the player (TIMED_*); 0 when not
  // started or elapsed.
  static DWORD GetRemainSeconds(int kind);

  // ---- money (places GOLD_BODY, GOLD_WAREHOUSE, GOLD_SAFE)
  // Starts a money drag from the place, cancels it (the same place), or asks
  // how much to move where it was dropped.
  void MoveGold(int place);
  void SendGoldMove(int from, int to, int amount);
  void CancelGoldMove(int place);
  // The operation code of a move (0-4), -1 for a move that is refused.
  static int GoldMoveCode(int from, int to);

  // ---- the package (43 records; a slot is used when its serial is not 0)
  bool IsPackFull();
  tagGood* FindPackGoodByName(const char* name);
  tagGood* FindPackGoodByLooks(int looks);
  tagGood* FindPackGoodByKind(int stdMode, int shape);
  // The counts over the package, the mouse and the submitted copy (0 counts
  // 1, a pet 1).
  int CountPackGoods(int stdMode, int shape);
  int CountPackGoodsByLooks(int looks);
  int CountPackGoodsIf(const std::function<bool(const tagGood&)>& match);
  // Equipment positions whose wear is shown: all but 9, 10 and 12-16.
  static bool IsDuraEquipPos(int position);
  // The text of a mail item (class 101) of that sub-kind, or null.
  const char* IsSendingMail(int subKind);
  int GetPostCredit(int type);

  // ---- potions and their cool-downs
  // The restore amount of a potion of kind 0 (body strength), 1 (mana) or 2
  // (class 268, looks 11401); 0 for anything else.
  int IsDrug(const tagGood& item, int kind, bool checkAutoPick);
  void SetCurDrug(int kind, DWORD value);
  DWORD GetCurDrug(int kind) const;
  // Slots 0-5 start at the frame tick when the player's duration is set.
  void RefreshCoolDown(int slot);
  void SetCoolDown2(int duration);
  // Whole seconds left, 0 when none.
  int GetCoolDownLeft(int slot) const;

  // ---- marbles (class 267; shape 1-8 picks profession and levels)
  bool IsUsableHoodle(const tagGood& item) const;
  // The first level of a marble band.
  static bool IsHoodleLevel(int level);
  void SetAutoHoodle(int kind);
  int GetAutoHoodle() const { return m_nAutoHoodle; }
  // While show flag bit 3 is set: counts the usable marbles of the package
  // and the mouse, their total value and the looks of the last one.
  void UpdateHoodleNum();
  int GetHoodleCount() const { return m_nHoodleCount; }
  int GetHoodleTotal() const { return m_nHoodleTotal; }
  int GetHoodleLooks() const { return m_nHoodleLooks; }
  // Uses the next marble when none is in use; false when none can be.
  bool CallUseHoodle();

  // ---- the status word (bits 0-31) and names
  bool CheckStatus(int bit) const;
  // The whole status word.
  DWORD GetStatusWord() const { return m_dwStatus; }
  void SetStatusWord(DWORD word) { m_dwStatus = word; }
  void SetStatus(int bit);
  void ClearStatus(int bit);
  bool PopFreeAlarm() const { return CheckStatus(1); }
  static bool IsBitSet(int bit, DWORD mask);
  // The status bits of a speaker's name for the name menus and links: bit 0
  // the messenger knows the name, bit 2 a name of the player's lists or one
  // the chat settings mark.
  DWORD TranslateStatus(int kind, DWORD settings, const char* name, DWORD settings2) const;
  // The picture of a name's status mark (interface pack): 0 with the flag set.
  int GetNameStatusPicture(int flag, DWORD bits) const;
  // Whether names carry their status marks: the player's status bit 4, and
  // the chat settings do not hide them.
  bool ShowsStatusMarks() const;
  // Mode 0 asks the messenger for a chat; 1, with status bit 4, opens its
  // player menu (3090); other modes nothing.
  bool NameStatusMenu(int flag, const char* name, int key0, int key1, DWORD bits, void* owner);
  // The skinned window with the name-status menu calls this after a left (0)
  // or right (1) button up on it.
  void CallNameStatusMenu(int flag) { m_nLastNameStatusCall = flag; }
  void*& NameStatusWnd() { return m_pNameStatusWnd; }
  int LastNameStatusCall() const { return m_nLastNameStatusCall; }
  // The hovered name and its two values, cleared at the start of every frame.
  void SetUid(const char* name, DWORD value1, DWORD value2);
  void ClearUid();
  const char* UidName() const { return m_strUidName.c_str(); }
  // The hovered name's status and the hover text, cleared every frame.
  void ResetHoverTarget();
  char* HoverText() { return m_szHoverText; }
  void ClearHoverText() { m_szHoverText[0] = '\0'; }
  // The stall's name and the saved sale list (at most 32 pairs).
  void SetVName(const char* name) { m_strVName = name ? name : ""; }
  const char* GetVName() const { return m_strVName.c_str(); }
  void ClearVenderBackup() { m_nVenderCount = 0; }
  bool AddVenderBackup(int serial, int price);
  bool GetVenderBackup(int n, int& serial, int& price) const;
  int VenderBackupCount() const { return m_nVenderCount; }

  // The server's time in seconds (0: the local time), counted on from when it came.
  void SetServerTime(DWORD seconds);
  DWORD GetServerTime() const;

  // ---- titles
  static const char* GetRankTitleName(int rank, int grade);
  static const char* GetExpressionName(int n);
  // The expressions and portraits there are: five expressions, ten portraits
  // (even ones of one sex, odd ones of the other).
  static int GetExpressionCount() { return 5; }
  static int GetPortraitCount() { return 10; }
  static const char* GetProfessionName(int n);
  // "%s%s" of text types 7 and 2 of the player (who 0), the viewed player
  // (1) or the character `id` on the map (2, a player or of kind 4); the
  // first byte of text type 11 is the colour. Each has a buffer of its own.
  const char* CompTitle(int who, DWORD id, BYTE* colour);
  const char* CompTitle1(int who, DWORD id, BYTE* colour);

  // ---- the player menu of another player (entries 0-5; 6 builds the menu)
  void ExecuteAccelMenu(DWORD target, int entry);

  // ---- NPC windows and pets
  // Closes the NPC dialogue and its service windows (of that NPC, or any).
  void CloseNpcWnd(const DWORD* npc);
  // The current pet: of the two carried pets the first ridden or marked
  // current, else a pet marked current on the mouse.
  tagGood* FindCurPet();
  // The player's own pet in the world: the current pet's record serial is
  // its character id there (0 without a current pet).
  DWORD CurPetId();
  // The first of the current pet's 12 skill words whose low five bits are the skill.
  int FindCurPetSkill(int skill);
  void UsePetSkill(int skill);
  // Mounts that may carry a passenger, and those that carry only one of the
  // other sex.
  static bool CanCarryPassenger(int mount);
  static bool NeedsOtherSex(int mount);
  static int GetConstant10() { return 10; }
  static int GetConstant5() { return 5; }

  // The vendor backup, the hovered state, the frame messages, the marbles and
  // the cool-downs.
  void Clear();

  // ---- the HUD's drawing (coordinates within the window)
  // A value bar of the player or the current pet: kind 0 body strength, 1
  // mana, 2 vigour, 3 level, 4 experience, 5-9 the pet's vigour, intimacy,
  // level, growth and satiety; under the mouse its text goes to the hover text.
  void DrawValue(CControl* wnd, int x, int y, int width, int height, DWORD colour, int kind, int flag);
  static void DrawValueByNum(CControl* wnd, int x, int y, int width, int height, DWORD colour, int maximum,
                             int value);
  // Digits of pictures 3852 + character code, 8 pixels apart, centred on x;
  // their rectangle.
  static RECT DrawNewNum(CControl* wnd, int x, int y, int number);
  // The level bar with the neighbouring levels and a change of `change`.
  void DrawLevelBar(CControl* wnd, int x, int y, int change);
  // The score bar of the arena scores: the floor, the grade's upper bound,
  // the maximum, the value, its change and the grade; the neighbouring
  // grades stand `gap` pixels beside the bar.
  static void DrawLevelBar(CControl* wnd, int x, int y, int gap, int lower, int upper, int maximum, int value,
                           int change, int grade);
  static void DrawDoubleBlock(int x, int y, int level);
  static void DrawPortait(CControl* wnd, int x, int y, int width, int height, int looks, int expression,
                          int replace, float zoom);
  void DrawDesignation(CControl* wnd, int x, int y, int kind, int grade, int colour);
  // A name in the palette colour of its index; its status bits to `bits`.
  // A name in the palette colour of its index, its status mark after it when
  // names carry marks; `bits` brings the name record's value and takes the
  // name's status bits.
  void DrawName(int menuFlag, CControl* wnd, int x, int y, const char* name, int colour, DWORD* bits);

 private:
  void SetHoverText(const char* text);

  DWORD m_dwSubmitTick = 0;
  int m_nWords[2] = {};
  int m_nVender[VENDOR_BACKUP][2] = {};
  int m_nVenderCount = 0;
  std::string m_strVName;
  DWORD m_dwStatus = 0;
  std::string m_strUidName;
  DWORD m_dwUid[2] = {};
  // The hovered name's status: its name, 0, -1 and an object.
  char m_szHoverName[16] = {};
  int m_nHoverZero = 0;
  int m_nHoverIndex = -1;
  void* m_pHoverObject = nullptr;
  char m_szHoverText[HOVER_TEXT_SIZE] = {};
  int m_nAutoHoodle = 0;
  int m_nHoodleTotal = 0;
  int m_nHoodleCount = 0;
  int m_nHoodleLooks = 0;
  DWORD m_dwCoolDown[COOLDOWN_SLOTS] = {};
  int m_nCoolDown2 = 0;
  DWORD m_dwCurDrug[3] = {};
  BYTE m_byFlags[2] = {1, 0};
  int m_nZero[3] = {};
  DWORD m_dwTimes[3] = {60000, 60000, 10000};
  DWORD m_dwServerTime = 0;
  DWORD m_dwServerTick = 0;
  void* m_pNameStatusWnd = nullptr;
  int m_nLastNameStatusCall = -1;
};

// The player's helper; null without a player.
CSelfHelper* GetSelfHelper();
// The NPC or house object whose menu the player uses (the NPC talk state).
void SetTalkTargetId(DWORD id);
DWORD GetTalkTargetId();
