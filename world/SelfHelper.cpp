/*
 * Keeps the bookkeeping that many windows share about the local player: delayed window messages,
 * one item request in flight, status bits, titles, the player menu and the current pet. The helper
 * is a member of the global character, and a request is split between them: Submit copies the item
 * and its values into the character and starts the timer here, CheckSubmit hands back what stays
 * unanswered, and EndSubmit clears both sides. The message queue belongs to the whole program, and
 * ExecuteFrameMsg must run once a frame for it to move. Clear resets part of this state.
 */
#include "world/SelfHelper.h"

#include <cstdio>
#include <cstring>

#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "gui/Control.h"
#include "gui/MenuManager.h"
#include "model/house/HouseData.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/MapArray.h"
#include "world/PlayerSeams.h"
#include "world/SimpleCharacter.h"

namespace {

constexpr int kPlayerMenuBase = 3090;  // the command base of the messenger's player menu
constexpr int kMenuReply = 1331;       // the player menu's entries answer with this code
// Bit 4 starts clear, so the status marks beside names and the messenger's player menu stay off
// until it is set.
constexpr DWORD kStatusAtStart = 0x0FC3;  // bits 0, 1, 6, 7, 8, 9, 10 and 11

// A pet record's byte that is not 0 while the pet is out (the current pet).
constexpr int kPetCurrentByte = GOOD_OFS_PET_MOOD;
constexpr DWORD kShowRiding = 0x1000;
const WORD kRidingPetKinds[] = {25, 26, 36, 37};

const WORD kPassengerMounts[] = {134, 137, 167, 169, 170, 171, 173, 174, 175, 180, 181, 182};
// Each entry must also stand in kPassengerMounts, because the menu offers the invitation by that
// list and tests this one afterwards.
const WORD kOtherSexMounts[] = {134, 137, 173};

const char* const kRankTitles[4][3] = {
    {"阳光圣火使", "月光圣火使", "星光圣火使"},
    {"终极魔斗士", "高阶魔斗士", "见习魔斗士"},
    {"闪电信使", "迅雷信使", "疾风信使"},
    {"黄金公民", "白银公民", "青铜公民"},
};
const char* const kExpressions[] = {"普通", "喜", "怒", "哀", "乐"};

// The player menu's entries, by number.
enum { MENU_TEAM = 0, MENU_TRADE = 1, MENU_FRIEND = 3, MENU_BLOCK = 4, MENU_RIDE = 5, MENU_ALL = 6 };
constexpr DWORD kRideTogether = 0x10000;
constexpr DWORD kRideDriving = 0x20000;
constexpr int kRideFaceAction = 15;

// The windows an NPC dialogue may have opened besides the dialogue itself.
const UINT kNpcServiceWnds[] = {835, 844, 848, 845, 846, 843, 927, 930, 929, 928, 876};
constexpr UINT kNpcDialogue = 780;
constexpr UINT kMarketWnd = 836;
constexpr UINT kNpcSide = 838;

template <class T, size_t N>
bool Listed(const T (&list)[N], int value) {
  // The entry is widened to int rather than the value narrowed, so 65561 does not pass for 25.
  for (const T& v : list)
    if (static_cast<int>(v) == value) return true;
  return false;
}


// The serial of the submitted copy is itself the pending flag: the copy made in Submit raises it
// and EndSubmit lowers it.
bool Pending(const CCharacter& me) { return me.m_SubmitItem.GetSerial() != 0; }

}  // namespace

// The pointer leads into the character and is good for as long as that character exists, so fetch
// it again rather than keep it.
CSelfHelper* GetSelfHelper() { return g_pCharacter ? &g_pCharacter->m_SelfHelper : nullptr; }

CSelfHelper::CSelfHelper() : m_dwStatus(kStatusAtStart) {}

// ---- deferred window messages --------------------------------------------------

int CSelfHelper::PushFrameMsg(UINT code, intptr_t type, intptr_t data, void* target, int frames) {
  GUARD("CSelfHelper::PushFrameMsg");
  QueueFrameMsg(code, type, data, target, frames);
  // The length includes entries already marked gone, which CountFrameMsg leaves out.
  return static_cast<int>(FrameMsgQueue().size());
}

std::vector<SFrameMsg>& CSelfHelper::FrameMsgs() { return FrameMsgQueue(); }

// The :: picks the free function; without it the method would call itself. The queue is shared, so
// this drops messages queued by others too.
void CSelfHelper::ClearFrameMsgs() { ::ClearFrameMsgs(); }

// The target and the frames left are not compared, so the same message queued for two windows
// counts as two.
int CSelfHelper::CountFrameMsg(UINT code, intptr_t type, intptr_t data) {
  int count = 0;
  for (const SFrameMsg& m : FrameMsgQueue()) {
    if (!m.bGone && m.nCode == code && m.nType == type && m.nData == data) count++;
  }
  return count;
}

void CSelfHelper::ExecuteFrameMsg() {
  GUARD("CSelfHelper::ExecuteFrameMsg");
  // Ends the pass also when a delivery throws.
  struct SPass {
    // The length is fixed before the first delivery, which is what makes messages queued during
    // the pass wait for the next one.
    const size_t count = BeginFrameMsgPass();
    ~SPass() { EndFrameMsgPass(); }
  } pass;
  std::vector<SFrameMsg>& queue = FrameMsgQueue();
  // The second test keeps the index inside the vector should a delivery shorten the queue.
  for (size_t i = 0; i < pass.count && i < queue.size(); i++) {
    // A delivery may append to the queue: the entry is read by index each time.
    if (queue[i].bGone) continue;
    // An entry with 3 frames goes from 3 to 2, then from 2 to 1, and is delivered on the third
    // pass.
    if (queue[i].nFrames > 1) {
      queue[i].nFrames--;
      continue;
    }
    // Copied because an append during Msg may move the vector's storage and leave a reference
    // dangling. The entry is marked gone before the call, so CountFrameMsg no longer finds it and
    // a delivery that throws is not repeated.
    const SFrameMsg due = queue[i];
    queue[i].bGone = true;
    // The void pointer must have been stored from a CControl*, because the cast back adjusts
    // nothing, and the control must still exist when its frame comes.
    CControl* target = due.pTarget ? static_cast<CControl*>(due.pTarget) : g_pMainRoot;
    if (target) target->Msg(due.nCode, due.nType, due.nData);
  }
}

// ---- the item request in flight ---------------------------------------------------

bool CSelfHelper::Submit(tagGood* item, int code, int value1, int value2, int value3) {
  GUARD("CSelfHelper::Submit");
  CCharacter* me = g_pCharacter;
  if (!me || !item) return false;
  const DWORD now = GetTickCount();
  // Unsigned subtraction keeps the gap right when the tick counter wraps. A tick of 0 means that
  // no request is being timed, so the gap is not applied after EndSubmit or an expiry.
  if (Pending(*me) || (m_dwSubmitTick && now - m_dwSubmitTick < SUBMIT_GAP_MS)) return false;
  // Copied before the source's serial is cleared below; in the other order the copy would carry
  // serial 0 and not count as pending.
  me->m_SubmitItem.CopyFrom(*item);
  // The request names the item's pack and slot: a record given back returns there.
  me->m_SubmitItem.SetFromPack(code);
  me->m_SubmitItem.SetFromPos(value1);
  me->m_nSubmitCode = code;
  me->m_nSubmitValue[0] = value1;
  me->m_nSubmitValue[1] = value2;
  me->m_nSubmitValue[2] = value3;
  // Compared by address: the hold is forgotten when the item is the mouse's own record, not when
  // it merely has the same contents.
  if (item == &me->m_HandItem) me->m_nHoldMode = me->m_nHoldPack = me->m_nHoldSlot = 0;
  // The item leaves its slot until the server answers (not from the wardrobe).
  if (code != ' ' && code != '#') item->SetSerial(0);
  m_dwSubmitTick = now;
  CHouseMiscMgr::UpdateMappedItems();
  return true;
}

bool CSelfHelper::CheckSubmit() {
  GUARD("CSelfHelper::CheckSubmit");
  // A request 5000 ms old is still waited for, one of 5001 ms is given back. Zeroing the tick
  // makes the return run once per request.
  if (m_dwSubmitTick && GetTickCount() - m_dwSubmitTick >= SUBMIT_EXPIRE_MS) {
    PlayerSeams().ReturnItems(-1, 0);
    m_dwSubmitTick = 0;
    CHouseMiscMgr::UpdateMappedItems();
  }
  return g_pCharacter && Pending(*g_pCharacter);
}

void CSelfHelper::EndSubmit() {
  GUARD("CSelfHelper::EndSubmit");
  // This happens even without a player. It also lifts the 500 ms gap, so a new request may follow
  // an answer at once.
  m_dwSubmitTick = 0;
  if (!g_pCharacter) return;
  g_pCharacter->m_SubmitItem.SetSerial(0);
  g_pCharacter->m_nSubmitCode = 0;
  std::memset(g_pCharacter->m_nSubmitValue, 0, sizeof(g_pCharacter->m_nSubmitValue));
}

bool CSelfHelper::UseItem(DWORD serial) {
  GUARD("CSelfHelper::UseItem");
  // Serial 0 marks an empty slot, so a search for it would match the first empty one.
  if (!serial || !g_pCharacter || Pending(*g_pCharacter)) return false;
  IPlayerSeams& seams = PlayerSeams();
  for (int pack = 0; pack < 53; pack++) {
    tagGood* head = seams.FindPackHead(pack);
    // A pack without a head counts 0 slots, and the search goes on with the next pack.
    const int count = head ? seams.FindPackMax(pack) : 0;
    for (int slot = 0; slot < count; slot++) {
      if (head[slot].GetSerial() != serial) continue;
      // The first match decides: an item that is found but not usable gives false without a look
      // at later slots.
      if (!seams.IsUsableGood(head[slot])) return false;
      seams.SendGoodOperate(&head[slot], pack, slot, 253, 0, 0, 0, 0);
      return true;
    }
  }
  return false;
}

// ---- status and names ------------------------------------------------------------

bool CSelfHelper::CheckStatus(int bit) const { return bit >= 0 && bit < 32 && ((m_dwStatus >> bit) & 1); }

void CSelfHelper::SetStatus(int bit) {
  // Bits outside 0-31 are ignored here and in ClearStatus, since shifting a 32-bit value that far
  // is undefined.
  if (bit >= 0 && bit < 32) m_dwStatus |= 1u << bit;
}

void CSelfHelper::ClearStatus(int bit) {
  if (bit >= 0 && bit < 32) m_dwStatus &= ~(1u << bit);
}

// The bit is taken modulo 32, so 33 tests bit 1 and -1 tests bit 31, where CheckStatus answers
// false for both.
bool CSelfHelper::IsBitSet(int bit, DWORD mask) { return (mask >> (static_cast<unsigned>(bit) % 32u)) & 1; }

// Bit 0: the messenger is installed; bit 2: the name is in the messenger's
// groups (or the caller says so); bit 3: asked for a chat line (kind 0).
DWORD CSelfHelper::TranslateStatus(int kind, DWORD, const char* name, DWORD listed) const {
  DWORD bits = 0;
  if (PlayerSeams().IsMessengerInstalled()) bits |= 1;
  if (kind == 0) bits |= 8;
  int index = -1;
  if (listed || (name && IM_FindName(name, name, 0, 0, &index))) bits |= 4;
  return bits;
}

int CSelfHelper::GetNameStatusPicture(int flag, DWORD bits) const {
  // DrawName reads 0 as no picture and draws no mark.
  if (flag) return 0;
  if (!CheckStatus(4) || !(bits & 1)) return 2662;
  if (!(bits & 2)) return 2663;
  return (bits & 4) ? 2668 : 2664;
}

bool CSelfHelper::ShowsStatusMarks() const {
  return CheckStatus(4) && g_pGlobalData && g_pGlobalData->m_nNoStatusMark == 0;
}

bool CSelfHelper::NameStatusMenu(int flag, const char* name, int key0, int key1, DWORD bits, void* owner) {
  if (flag == 0) {
    PlayerSeams().QueryMessengerPeer(name, key0, key1, bits);
    return true;
  }
  if (flag == 1 && CheckStatus(4)) {
    PlayerSeams().MessengerMenu(kPlayerMenuBase, name, key0, key1, owner);
    return true;
  }
  // False tells the caller that nothing was opened: flag 1 without status bit 4, or a flag other
  // than 0 and 1.
  return false;
}

void CSelfHelper::SetUid(const char* name, DWORD value1, DWORD value2) {
  // Null becomes an empty name, which is how ClearUid resets the hover.
  m_strUidName = name ? name : "";
  m_dwUid[0] = value1;
  m_dwUid[1] = value2;
}

void CSelfHelper::ClearUid() { SetUid(nullptr, 0, 0); }

void CSelfHelper::ResetHoverTarget() {
  std::memset(m_szHoverName, 0, sizeof(m_szHoverName));
  m_nHoverZero = 0;
  m_nHoverIndex = -1;
  m_pHoverObject = nullptr;
  ClearHoverText();
}

void CSelfHelper::SetHoverText(const char* text) { BoundedGbkCopy(m_szHoverText, sizeof(m_szHoverText), text); }

bool CSelfHelper::AddVenderBackup(int serial, int price) {
  // A full list of 32 pairs refuses the new one and keeps the old. ClearVenderBackup resets just
  // the count, so stale pairs past it must stay unreachable.
  if (m_nVenderCount >= VENDOR_BACKUP) return false;
  m_nVender[m_nVenderCount][0] = serial;
  m_nVender[m_nVenderCount][1] = price;
  m_nVenderCount++;
  return true;
}

bool CSelfHelper::GetVenderBackup(int n, int& serial, int& price) const {
  // On false the two outputs keep the values the caller gave them.
  if (n < 0 || n >= m_nVenderCount) return false;
  serial = m_nVender[n][0];
  price = m_nVender[n][1];
  return true;
}

void CSelfHelper::SetServerTime(DWORD seconds) {
  m_dwServerTime = seconds;
  // Stored together with the time, because GetServerTime adds the ticks passed since this moment.
  m_dwServerTick = GetTickCount();
}

DWORD CSelfHelper::GetServerTime() const {
  if (!m_dwServerTime) return 0;
  // Part seconds are dropped: 2500 ms after a time of 1000 the result is 1002.
  return m_dwServerTime + (GetTickCount() - m_dwServerTick) / 1000;
}

// ---- titles ---------------------------------------------------------------------------

const char* CSelfHelper::GetRankTitleName(int rank, int grade) {
  if (rank < 1 || rank > 4 || grade < 1 || grade > 3) return nullptr;
  // Both numbers start at 1: rank 2 with grade 3 reads kRankTitles[1][2], 见习魔斗士.
  return kRankTitles[rank - 1][grade - 1];
}

// Out of range gives an empty string, whereas the rank and profession lookups give null, which
// their callers must test.
const char* CSelfHelper::GetExpressionName(int n) { return n >= 0 && n < 5 ? kExpressions[n] : ""; }

const char* CSelfHelper::GetProfessionName(int n) {
  switch (n) {
    case 0: return "猎奇士";
    case 1: return "幻灵师";
    case 9: return "初心者";
    default: return nullptr;
  }
}

namespace {

// Text types 7 and 2 and the colour byte of type 11 of the player, the
// viewed player or a character in view.
const char* ComposeTitle(char* out, size_t size, int who, DWORD id, BYTE* colour) {
  const char* prefix = "";
  const char* title = "";
  const char* tint = "";
  if (who == 0 && g_pCharacter) {
    prefix = g_pCharacter->GetInfoText(7);
    title = g_pCharacter->GetInfoText(2);
    tint = g_pCharacter->GetInfoText(11);
  } else if (who == 1 && g_pGlobalData) {
    prefix = g_pGlobalData->m_OPInfo.GetInfoText(7);
    title = g_pGlobalData->m_OPInfo.GetInfoText(2);
  } else if (who == 2 && g_pGlobalData) {
    const CSimpleCharacter* c = g_pGlobalData->m_MapArray.FindCharacter(id);
    if (c && (c->GetKind() == KIND_PLAYER || c->GetKind() == KIND_FOURTH)) {
      prefix = c->GetInfoText(7);
      title = c->GetInfoText(2);
      tint = c->GetInfoText(11);
    }
  }
  // Null texts are allowed: a null tint gives colour 0, and a null prefix or title is left out
  // below.
  if (colour) *colour = static_cast<BYTE>(tint ? tint[0] : 0);
  // Longer titles are cut to the buffer: of 64 bytes, 63 hold text and one the terminator.
  snprintf(out, size, "%s%s", prefix ? prefix : "", title ? title : "");
  return out;
}

}  // namespace

const char* CSelfHelper::CompTitle(int who, DWORD id, BYTE* colour) {
  // The next call overwrites this buffer, so a second title needed at the same time must come from
  // CompTitle1.
  static char title[64];
  return ComposeTitle(title, sizeof(title), who, id, colour);
}

const char* CSelfHelper::CompTitle1(int who, DWORD id, BYTE* colour) {
  static char title[64];
  return ComposeTitle(title, sizeof(title), who, id, colour);
}

// ---- the player menu --------------------------------------------------------------

void CSelfHelper::ExecuteAccelMenu(DWORD target, int entry) {
  GUARD("CSelfHelper::ExecuteAccelMenu");
  CCharacter* me = g_pCharacter;
  if (!me || !g_pGlobalData || target == me->GetId()) return;
  CSimpleCharacter* other = g_pGlobalData->m_MapArray.FindCharacter(target);
  if (!other || other->HasShowFlag(0x100) || other->HasMark(8) || other->GetKind() != KIND_PLAYER) return;
  const char* name = other->GetInfoText(0);
  IPlayerSeams& seams = PlayerSeams();
  const bool all = entry == MENU_ALL;
  CMenuManager* menu = all && g_pGameData ? &g_pGameData->m_MenuManager : nullptr;
  // Building the menu needs the manager in the game data; running a single entry does not.
  if (all && !menu) return;
  if (menu) menu->BeginMenu();
  // Adds the entry to the menu, or says whether to run it now.
  auto offer = [&](int number, const char* text) {
    // The lines below test their conditions first and offer last. With entry 6 offer adds the item
    // and returns false, so nothing is sent; with another entry it returns true for the matching
    // number, so a chosen entry passes the same conditions again before it acts.
    if (!all) return entry == number;
    tagMenuItem item;
    menu->AddItem(item.Set(kMenuReply, static_cast<int>(target), number, text));
    return false;
  };

  if ((me->GetTeam() & 0x0F) != 1 && offer(MENU_TEAM, "加入队伍")) seams.SendGroupAdd(name);
  if (!seams.IsTrading() && offer(MENU_TRADE, "交易")) seams.SendTradeGoin(target);
  if (seams.IsMessengerInstalled() && !seams.IsMessengerFriend(name) && offer(MENU_FRIEND, "加入好友"))
    seams.SendAddFriend(name);
  const bool partner = me->m_LoverData.IsPartner(name);
  if (!partner && me->m_BlackList.FindName(name) < 0 && offer(MENU_BLOCK, "加入黑名单")) {
    // The name leaves the history before it is blocked, and the list is sent just when PushName
    // accepts it.
    me->m_NameHistory.RemoveName(name);
    if (me->m_BlackList.PushName(name)) seams.SendBlockList(0);
  }
  const int dx = me->m_nX - other->m_nX, dy = me->m_nY - other->m_nY;
  // Rides are offered within a square of 5 by 5 positions around the player.
  if (dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2) {
    // If the other player rides with a third one, the partner test makes this false and the ride
    // flag makes free false too, so no ride entry appears.
    const bool together = (me->HasState(kRideTogether) || other->HasState(kRideTogether)) &&
                          me->GetRidePartner() == target;
    const bool free = !me->HasState(kRideTogether | kRideDriving) && !other->HasState(kRideTogether | kRideDriving);
    const int mount = me->GetLooks2();
    const char* text = together ? "离开双人骑乘" : free && CanCarryPassenger(mount) ? "双人骑乘邀请" : nullptr;
    if (text && offer(MENU_RIDE, text)) {
      if (NeedsOtherSex(mount) && me->GetSex() == other->GetSex()) {
        CMsgBoxMgr::PopSimpleAlert("很抱歉，只能邀请异性！", 0, 0, 0, 0);
      } else {
        // The same face action serves both the invitation and leaving the shared ride.
        seams.SendPlayerFaceAction(kRideFaceAction, me->GetDir(), target);
      }
    }
  }
  if (!menu) return;
  menu->EndMenu();
  CCtrlMainWin* root = RootFrame();
  // The position is set before window 526 is posted; without root input the menu keeps its former
  // place.
  if (root && root->m_pRootInput) {
    menu->m_nX = root->m_pRootInput->GetCursorX();
    menu->m_nY = root->m_pRootInput->GetCursorY();
  }
  PostWnd(526, 1, 0);
}

// ---- NPC windows and pets ---------------------------------------------------------

// The talk target lives in the NPC menu state in use.
void SetTalkTargetId(DWORD id) {
  // Without a menu state the id is dropped, and GetTalkTargetId answers 0.
  if (SExchangeState* state = GetExchangeState()) state->talkTargetId = id;
}

DWORD GetTalkTargetId() {
  const SExchangeState* state = GetExchangeState();
  return state ? state->talkTargetId : 0;
}

void CSelfHelper::CloseNpcWnd(const DWORD* npc) {
  GUARD("CSelfHelper::CloseNpcWnd");
  IPlayerSeams& seams = PlayerSeams();
  // With an id, nothing is closed unless an NPC window is open and that NPC is the talk target.
  // Null skips the test and closes for whichever NPC it is.
  if (npc && (!seams.IsNpcWndOpen() || *npc != GetTalkTargetId())) return;
  PostWnd(kNpcDialogue, 0, 0);
  for (UINT code : kNpcServiceWnds) PostWnd(code, 0, 0);
  // The market window has an NPC of its own, so an id closes it just when it names that one.
  if (!npc || *npc == seams.GetMarketNpc()) PostWnd(kMarketWnd, 0, 0);
  if (npc) return;
  PostWnd(kNpcSide, 0, 0);
  PostWnd(kNpcSide, 1, 0);
}

tagGood* CSelfHelper::FindCurPet() {
  CCharacter* me = g_pCharacter;
  if (!me) return nullptr;
  const bool riding = (me->GetShowFlags() & kShowRiding) != 0;
  for (int i = 0; i < 2; i++) {
    tagGood& pet = me->m_Items[PACKS_PET_EGGS + i];
    if (!pet.GetSerial() || !pet.IsPet()) continue;
    // While the player rides, a pet of a riding kind counts even if its current byte is 0. The
    // first match wins, so a pet of kind 25 in the first slot then hides a marked one in the
    // second.
    if ((riding && Listed(kRidingPetKinds, pet.GetStdMode())) || pet.GetByte(kPetCurrentByte)) return &pet;
  }
  tagGood& hand = me->m_HandItem;
  // The mouse is tried last and by the current byte alone; riding does not count here.
  if (hand.GetSerial() && hand.IsPet() && hand.GetByte(kPetCurrentByte)) return &hand;
  return nullptr;
}

DWORD CSelfHelper::CurPetId() {
  const tagGood* pet = FindCurPet();
  return pet ? pet->GetSerial() : 0;
}

int CSelfHelper::FindCurPetSkill(int skill) {
  const tagGood* pet = FindCurPet();
  for (int i = 0; pet && i < GOOD_PET_SKILLS; i++) {
    const WORD word = pet->GetPetSkill(i);
    // The whole word is returned, not the skill number: for skill 5 the word 0x65 matches, as 0x65
    // & 0x1F is 5. A result of 0 means no pet or no match.
    if ((word & 0x1F) == skill) return word;
  }
  return 0;
}

void CSelfHelper::UsePetSkill(int skill) {
  const DWORD pet = CurPetId();
  // Without a current pet the id is 0 and nothing is sent.
  if (pet && g_pGameControl) g_pGameControl->SEND_PetSkill(static_cast<int32_t>(pet), 1, skill, 0, 0);
}

bool CSelfHelper::CanCarryPassenger(int mount) { return Listed(kPassengerMounts, mount); }

bool CSelfHelper::NeedsOtherSex(int mount) { return Listed(kOtherSexMounts, mount); }

// The status word, the current potions and the server's time are kept, so a caller that wants them
// reset must do it separately.
void CSelfHelper::Clear() {
  GUARD("CSelfHelper::Clear");
  ClearVenderBackup();
  m_strVName.clear();
  ClearUid();
  ResetHoverTarget();
  ClearFrameMsgs();
  m_nAutoHoodle = m_nHoodleTotal = m_nHoodleCount = m_nHoodleLooks = 0;
  std::memset(m_dwCoolDown, 0, sizeof(m_dwCoolDown));
  m_nCoolDown2 = 0;
  // These repeat the member's initial values, 1 and 0; a plain zero fill would change the first.
  m_byFlags[0] = 1;
  m_byFlags[1] = 0;
  m_dwSubmitTick = 0;
  m_pNameStatusWnd = nullptr;
  // -1 stands for no call yet, since 0 and 1 are the left and right button.
  m_nLastNameStatusCall = -1;
}
