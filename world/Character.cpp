/*
 * Keeps the local player's state in step with what the server sends. SetInfo replaces the raw
 * attribute record and SetOption patches fields of it; both then rebuild the terminated text
 * copies, re-apply the death flag and post window codes so that the windows showing the record
 * refresh. Typed getters and setters work on the same bytes by offset. A state change may wait in
 * m_nPendingState until ApplyPendingState moves it into the record. The remaining methods handle
 * the value and buff tables, the tile position, request timeouts, owned effect objects, talk lines
 * and the magic-cabin notices.
 */
#include "world/Character.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/TextFields.h"
#include "engine/game/GameData.h"
#include "model/house/HouseData.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "world/GameMap.h"
#include "world/MagicCase.h"
#include "world/OptionList.h"
#include "world/PlayerSeams.h"
#include "world/SimpleCharacter.h"

CCharacter* g_pCharacter = nullptr;
int CCharacter::s_nCabinPrompts = 0;

namespace {

constexpr DWORD kShowMasked = 0x200;
constexpr DWORD kShowCabin = 0x400;
constexpr DWORD kShowDisguised = 0x800;
constexpr int kNameSize = 16;
// The character constant is simply the number 100, passed to FindMagic as a skill id.
constexpr int kTentSkill = 'd';  // the tent skill the magic cabin offers instead
constexpr uint32_t kNoticeStyle = 0x280;

const char kCabinClosed[] =
    "    您尚未开启魔法小屋功能，暂时无法打开精灵家居图册。\r\n"
    "  待您的宠物升至15级时，您可以带着宠物到长乐城宠物技能专家可可尔多（574,492），他会将宠物进化并开启您的魔法小屋"
    "功能，到时您就能打开精灵家居土图册了。";
const char kCabinTentOnly[] =
    "    您的魔法小屋功能尚未开启，目前只能使用帐篷技能。 \r\n"
    "   待您的宠物升至15级时，您可以带着宠物到长乐城宠物技能专家#R可可尔多（574,492）#n，他会将宠物进化并开启您的魔"
    "法小屋功能。到那时，您就能拥有自己的小屋了。";
const char kHoodleBandChanged[] = "当前自动使用的弹珠不符合当前角色级别，自动使用弹珠功能被关闭。";
const char kHoodlesUsedUp[] = "弹珠数量不够，自动使用弹珠功能被关闭。";

// Window codes the record's changes send to the main window.
enum : UINT {
  WC_PET_SKILLS = 1306,
  WC_TITLE = 1328,
  WC_ATTRIBUTES = 1332,
  WC_HOODLES = 3095,
  WC_HOME_DETAIL = 4355,
};
constexpr intptr_t kPrivacyType = 9;

// What an option at a position sets off once it is copied.
enum : unsigned {
  FX_TITLE = 1,        // 1328
  FX_ATTRIBUTES = 2,   // 1332, and a marble check is due
  FX_LOOKS = 4,        // the wardrobe resets the looks
  FX_MARBLES = 8,      // the marbles are recounted and a check is due
  FX_COOLDOWN = 16,    // a potion cool-down slot starts
  FX_PET = 32,         // 1306 and the pet-egg pact date
  FX_PRIVACY = 64,     // the house privacy window and 4355 type 9
};
struct SOptionEffect {
  int nPosition;
  unsigned uEffects;
  int nSlot;  // the cool-down slot
};
// SetOption compares the start position of an entry with this table, so an effect fires only for
// an entry that begins exactly at the listed field. One beginning at 369, inside the looks record
// at 367, is copied but matches no row.
const SOptionEffect kOptionEffects[] = {
    {PLAYER_TITLE, FX_TITLE, 0},
    {PLAYER_LOOKS_EXTRA, FX_TITLE | FX_LOOKS, 0},
    {PLAYER_HOODLE_STATE, FX_ATTRIBUTES, 0},
    {PLAYER_LOOKS, FX_LOOKS, 0},
    {PLAYER_LEVEL, FX_MARBLES, 0},
    {PLAYER_PROFESSION, FX_MARBLES, 0},
    {PLAYER_HOODLE_VALUE, FX_MARBLES, 0},
    {PLAYER_COOLDOWN0, FX_COOLDOWN, 0},
    {PLAYER_COOLDOWN1, FX_COOLDOWN, 1},
    {PLAYER_COOLDOWN3, FX_COOLDOWN, 3},
    {PLAYER_COOLDOWN4, FX_COOLDOWN, 4},
    {PLAYER_COOLDOWN5, FX_COOLDOWN, 5},
    {PLAYER_PET_FLAG, FX_PET, 0},
    {PLAYER_HOUSE_PRIVACY, FX_PRIVACY, 0},
};

// The record's durations of the cool-down slots (slot 2 has none).
const int kCoolDownFields[CSelfHelper::COOLDOWN_SLOTS] = {
    PLAYER_COOLDOWN0, PLAYER_COOLDOWN1, -1, PLAYER_COOLDOWN3, PLAYER_COOLDOWN4, PLAYER_COOLDOWN5,
};

// Texts of a masked player hide types 1, 2, 5, 6 and 7.
bool HiddenWhenMasked(int type) { return type == 1 || type == 2 || type == 5 || type == 6 || type == 7; }


void ShowNotice(const char* text) {
  tagMsgBoxInfo info;
  info.strText = text;
  info.dwFlags = kNoticeStyle;
  CMsgBoxMgr::PushMsg(info);
}

}  // namespace

CCharacter::CCharacter() {
  Reset();
  m_MagicShow.LoadMagicFile();
}

// Releases what is held through raw pointers and queues. These are the same releases as in Clear,
// without the Reset, since the members are about to go away.
CCharacter::~CCharacter() {
  ClrMagicCase();
  ClearActionQueue(true);
  ClearNextActionTargets(&m_PendingAction);
  ClearActionTargets(&m_CurAction);
  ClearActionTargets(&m_Action2);
  ClearActionTargets(&m_SavedAction);
  FreeTexShowList(&m_pTexFront);
  FreeTexShowList(&m_pTexBack);
}

// Everything that owns memory is released before Reset runs. Reset re-initialises the action
// records that hold the targets and leaves releasing them to its callers, so moving it up would
// lose track of them.
void CCharacter::Clear() {
  GUARD("CCharacter::Clear");
  ClrMagicCase();
  ClearActionQueue(true);
  ClrTexFront();
  ClrTexBack();
  ClearActionTargets(&m_CurAction);
  ClearActionTargets(&m_SavedAction);
  ClearActionTargets(&m_Action2);
  ClearNextActionTargets(&m_PendingAction);
  Reset();
}

// The record is zeroed first and the text copies are rebuilt from it at once, so GetName and
// GetInfoText turn empty together with the bytes. The item packs are not touched here; that is
// left to ClearPacks.
void CCharacter::Reset() {
  std::memset(m_byInfo, 0, sizeof(m_byInfo));
  RefreshTexts();
  m_dwOwnHouseId = 0;
  m_bDead = 0;
  m_dwSkillSwitch = m_dwSkillSwitchEx = 0;
  ResetActionAnim(&m_CurAction);
  ResetActionAnim(&m_Action2);
  ResetActionAnim(&m_SavedAction);
  InitNextAction(&m_PendingAction);
  InitNextAction(&m_LastOwnAction);
  m_nSentAction = 0;
  m_bWaitingServer = 0;
  m_dwWaitStamp = 0;
  m_bActionSaved = 0;
  m_nX = m_nY = NO_TILE;
  m_nPixelX = m_nPixelY = 0;
  for (tagStateSlot& slot : m_StateSlots) slot = tagStateSlot{};
  m_nHeight = 0;
  std::memset(m_bySkillKey, 0, sizeof(m_bySkillKey));
  // No pending state is -1 and not 0, because 0 is a valid state word that may be waiting.
  m_nPendingState = -1;
  m_bVoiceSpeaking = 0;
  m_dwVoiceTime = 0;
  std::memset(m_szTalk, 0, sizeof(m_szTalk));
  m_dwTalkTick = 0;
  m_dwIdleTimer = 0;
  m_nStruckCount = 0;
  m_dwActionStamp = 0;
  m_LooksFrame = tagLooksFrame{};
  m_nHeadX = m_nHeadY = 0;
  m_nCurrency8 = m_nCurrency16 = 0;
  m_nHoldMode = m_nHoldPack = m_nHoldSlot = 0;
  m_HandItem.Clear();
  m_SubmitItem.Clear();
  m_nSubmitCode = 0;
  m_byPassivePoints = 0;
  std::memset(m_nSubmitValue, 0, sizeof(m_nSubmitValue));
  m_Buffs.clear();
  // The rest of the player's state kept here for the features.
  m_bWaitingGreeting = 0;
  m_bInGreeting = 0;
  m_dwStatus2 = m_dwFlags1 = 0;
  m_dwExtStatus[0] = m_dwExtStatus[1] = 0;
  m_wNewbie = 0;
  m_ValueTable.clear();
  m_bySlotValue = 0;
  m_bActionHold = 0;
  m_nMoveCount[0] = m_nMoveCount[1] = 0;
  m_byEffectKind = 0;
  m_nEffectAttr[0] = m_nEffectAttr[1] = 0;
  m_nActionKind = 0;
  m_dwActionDeadline = m_dwMagicTime = 0;
  m_byAttackSpeed = 0;
  m_dwCurTarget = m_dwSelTarget = m_dwMoveLock = 0;
  m_nBlessState = 0;
  m_bBlessStarted = m_bBlessSecond = 0;
  m_dwBlessLinkedId = m_dwBlessLinkedValue = 0;
}

void CCharacter::ClearPacks() {
  ClearGoods(m_Items, CHAR_ITEM_SLOTS);
  m_HandItem.Clear();
  m_SubmitItem.Clear();
}

// ---- the record ------------------------------------------------------------------

BYTE CCharacter::InfoByte(int offset) const {
  return offset >= 0 && offset < PLAYER_RECORD_SIZE ? m_byInfo[offset] : 0;
}

// An offset outside the record hands the reader zero bytes, and one near the end hands it only
// what is left: at 389 that is a single byte. The read is therefore bounded by the record whatever
// the caller passes.
WORD CCharacter::InfoU16(int offset) const {
  ByteReader r(m_byInfo + (offset >= 0 && offset < PLAYER_RECORD_SIZE ? offset : 0),
               offset >= 0 && offset < PLAYER_RECORD_SIZE ? PLAYER_RECORD_SIZE - offset : 0);
  return r.U16();
}

DWORD CCharacter::InfoU32(int offset) const {
  ByteReader r(m_byInfo + (offset >= 0 && offset < PLAYER_RECORD_SIZE ? offset : 0),
               offset >= 0 && offset < PLAYER_RECORD_SIZE ? PLAYER_RECORD_SIZE - offset : 0);
  return r.U32();
}

void CCharacter::SetInfoByte(int offset, BYTE value) {
  if (offset >= 0 && offset < PLAYER_RECORD_SIZE) m_byInfo[offset] = value;
}

// A value that does not fit whole is dropped, never cut in half: 388 is the last offset accepted
// here, and 386 in SetInfoU32.
void CCharacter::SetInfoU16(int offset, WORD value) {
  if (offset < 0 || offset > PLAYER_RECORD_SIZE - 2) return;
  ByteWriter w(m_byInfo + offset, 2);
  w.U16(value);
}

void CCharacter::SetInfoU32(int offset, DWORD value) {
  if (offset < 0 || offset > PLAYER_RECORD_SIZE - 4) return;
  ByteWriter w(m_byInfo + offset, 4);
  w.U32(value);
}

// The texts and the name are copies of record bytes, so this has to run after any write to those
// bytes; the plain offset setters do not call it. A name filling all 16 bytes has no terminator in
// the record, which is why m_szName holds one byte more.
void CCharacter::RefreshTexts() {
  CopyFixedTextFields(m_byInfo, PLAYER_RECORD_SIZE, kCharTextFields, m_szTexts);
  std::memcpy(m_szName, m_byInfo + PLAYER_NAME, kNameSize);
  m_szName[kNameSize] = '\0';
}

// A null pointer or negative length counts as an empty record: nothing is copied, yet the
// refreshes below still run on the record as it stands. A short record replaces only the front, so
// 100 bytes leave offsets 100 to 389 unchanged.
void CCharacter::SetInfo(const BYTE* info, int length) {
  if (!info || length < 0) length = 0;
  if (length > PLAYER_RECORD_SIZE) length = PLAYER_RECORD_SIZE;
  // The player's id comes with the map entry; a record that carries none
  // (id 0) keeps it, else the player's own talk and casts lose their speaker.
  const DWORD id = GetId();
  ByteReader r(info, length);
  r.Bytes(m_byInfo, length);
  if (GetId() == 0) SetId(id);
  RefreshTexts();
  // The copy has just brought in fresh state bits. For a dead player they must be cut down to the
  // dead bits again; for a living one the call changes nothing.
  SetDead(m_bDead);
  m_nPendingState = -1;
  PostWnd(WC_ATTRIBUTES);
  m_SelfHelper.UpdateHoodleNum();
  PostWnd(WC_HOODLES);
  for (int slot = 0; slot < CSelfHelper::COOLDOWN_SLOTS; slot++) m_SelfHelper.RefreshCoolDown(slot);
  IPlayerSeams& seams = PlayerSeams();
  // The record can arrive repeatedly for the same player, so the settings are reloaded only when
  // the name differs from the one they were last loaded for. Reset leaves m_szAutoPickName alone,
  // so the same player entering again causes no reload either.
  if (std::strcmp(m_szName, m_szAutoPickName) != 0) {
    seams.ReloadAutoPick(m_szName);
    std::memcpy(m_szAutoPickName, m_szName, sizeof(m_szAutoPickName));
  }
  if (seams.IsAutoPickFlagOn(0)) seams.SetAutoPickFlagOn(0, true);
}

// Effects tied to an entry run as soon as it is copied, before later entries are applied and
// before the text copies are rebuilt. The marble check is only noted during the walk and runs
// after it, so that it judges the final level, profession and marble value.
void CCharacter::SetOption(const BYTE* list, int length) {
  IPlayerSeams& seams = PlayerSeams();
  bool hoodleDue = false;
  int hoodlePosition = -1;  // the last of the level, the profession and the marble value that changed
  // The first callback accepts an entry at the state position only with a size of four bytes,
  // which matches the u32 the second callback reads for it.
  WalkOptionList(list, length, PLAYER_RECORD_SIZE, ".\\Character", 228,
                 [](int position, int size) { return position != PLAYER_STATE || size == 4; },
                 [&](int position, int size, ByteReader& r) {
                   // Only the first byte of an option entry is stored, and the rest is skipped so
                   // that the reader still ends where the entry ends. An entry of 4 bytes at 388
                   // thus sets byte 388 and leaves 389 alone.
                   if (position == PLAYER_OPTION1 || position == PLAYER_OPTION2) {
                     m_byInfo[position] = r.U8();
                     r.Skip(size - 1);
                     return;
                   }
                   // State bits go through SetState and are not copied raw, because a pending
                   // state may require the new bits to wait.
                   if (position == PLAYER_STATE) {
                     SetState(r.U32());
                     return;
                   }
                   r.Bytes(m_byInfo + position, size);
                   for (const SOptionEffect& e : kOptionEffects) {
                     if (e.nPosition != position) continue;
                     if (e.uEffects & FX_TITLE) PostWnd(WC_TITLE);
                     if (e.uEffects & FX_ATTRIBUTES) {
                       PostWnd(WC_ATTRIBUTES);
                       hoodleDue = true;
                     }
                     if (e.uEffects & FX_LOOKS) seams.ResetClothesLooks();
                     if (e.uEffects & FX_MARBLES) {
                       // The count is refreshed here because CheckHoodleAfterOptions reads
                       // GetHoodleCount once the list is done.
                       m_SelfHelper.UpdateHoodleNum();
                       hoodleDue = true;
                       hoodlePosition = position;
                     }
                     if (e.uEffects & FX_COOLDOWN) m_SelfHelper.RefreshCoolDown(e.nSlot);
                     if (e.uEffects & FX_PET) {
                       PostWnd(WC_PET_SKILLS);
                       seams.SendEggPactExtDate();
                     }
                     if (e.uEffects & FX_PRIVACY) {
                       seams.UpdateHousePrivacy();
                       PostWnd(WC_HOME_DETAIL, kPrivacyType);
                     }
                   }
                 });
  RefreshTexts();
  SetDead(m_bDead);
  // If no level, profession or marble value entry was seen, the position is still -1 and the check
  // returns without acting.
  if (hoodleDue && m_SelfHelper.GetAutoHoodle()) CheckHoodleAfterOptions(hoodlePosition);
  PostWnd(WC_HOODLES);
}

// A level that starts a marble band, or the second profession, no longer
// suits the marbles in use; a used-up marble is followed by the next.
void CCharacter::CheckHoodleAfterOptions(int position) {
  CSelfHelper& helper = m_SelfHelper;
  const bool bandChanged = position == PLAYER_LEVEL && CSelfHelper::IsHoodleLevel(GetLevel());
  if (bandChanged || (position == PLAYER_PROFESSION && GetProfession() == 1)) {
    // Automatic use is switched off and the method returns, so no further marble is started by the
    // same option list even if the value in use has also dropped to 0.
    helper.SetAutoHoodle(0);
    CMsgBoxMgr::PopSimpleAlert(kHoodleBandChanged, 0, 0, 0, 0);
    return;
  }
  // A nonzero value means a marble is still in use, so nothing is due. At 0 with, say, 3 marbles
  // left the next one is used; with none left automatic use is turned off and the player is told.
  // SetOption calls this only while automatic use is on.
  if (position != PLAYER_HOODLE_VALUE || GetHoodleValue() != 0) return;
  if (helper.GetHoodleCount() > 0 || !helper.GetAutoHoodle()) {
    helper.CallUseHoodle();
  } else {
    helper.SetAutoHoodle(0);
    CMsgBoxMgr::PopSimpleAlert(kHoodlesUsedUp, 0, 0, 0, 0);
  }
}

void CCharacter::SetCurValues(WORD value, WORD maximum) {
  SetInfoU16(PLAYER_HP, value);
  SetInfoU16(PLAYER_HP_MAX, maximum);
}

// The range test must come first, since the slot then indexes the table. Slot 2 holds -1 there and
// so reads as 0.
int CCharacter::GetCoolDownValue(int slot) const {
  if (slot < 0 || slot >= CSelfHelper::COOLDOWN_SLOTS || kCoolDownFields[slot] < 0) return 0;
  return static_cast<int32_t>(InfoU32(kCoolDownFields[slot]));
}

const char* CCharacter::GetInfoText(int type) const {
  return type >= 0 && type < TEXT_TYPES ? m_szTexts[type] : nullptr;
}

// Masked is tested before disguised, so a player with both flags shows the masked text. Types
// outside the hidden set fall through to the real text, and an unknown type gives null.
const char* CCharacter::GetShowInfoText(int type) const {
  if (HiddenWhenMasked(type)) {
    if (GetShowFlags() & kShowMasked) return kMaskedText;
    if (GetShowFlags() & kShowDisguised) return kDisguisedText;
  }
  return GetInfoText(type);
}

const char* CCharacter::GetShowName() const {
  if (GetShowFlags() & kShowMasked) return kMaskedName;
  if (GetShowFlags() & kShowDisguised) return kDisguisedName;
  return m_szName;
}

// The id is stored before the message is posted, so a handler that asks for it gets the new value.
// Reset clears the field directly and posts nothing.
void CCharacter::SetOwnHouseId(DWORD id) {
  if (id == m_dwOwnHouseId) return;
  m_dwOwnHouseId = id;
  PostWnd(AUTO_HOME_DETAIL, 9, 0);
}

// The field is zero-filled first, so a shorter name leaves no tail of the longer one before it.
// The name is written into the record and read back through RefreshTexts, which keeps m_szName and
// the record equal; a null name empties both.
void CCharacter::SetName(const char* name) {
  char field[kNameSize] = {};
  BoundedGbkCopy(field, kNameSize, name ? name : "");
  std::memcpy(m_byInfo + PLAYER_NAME, field, kNameSize);
  RefreshTexts();
}

int CCharacter::GetCurrencyAmount(int type) const {
  switch (type) {
    case 0:
    case 1: return static_cast<int32_t>(InfoU32(PLAYER_GOLD));
    case 2: return InfoU16(PLAYER_CURRENCY2);
    case 4: return static_cast<int32_t>(InfoU32(PLAYER_CURRENCY4));
    case 8: return m_nCurrency8;
    case 16: return m_nCurrency16;
    default: return 0;
  }
}

// Types 0 and 1 write the same gold field. Type 2 is a u16 and keeps the low 16 bits: 70000 reads
// back as 4464. Types 8 and 16 live outside the record, so neither SetInfo nor SetOption changes
// them.
void CCharacter::SetCurrencyAmount(int amount, int type) {
  switch (type) {
    case 0:
    case 1: SetInfoU32(PLAYER_GOLD, static_cast<DWORD>(amount)); break;
    case 2: SetInfoU16(PLAYER_CURRENCY2, static_cast<WORD>(amount)); break;
    case 4: SetInfoU32(PLAYER_CURRENCY4, static_cast<DWORD>(amount)); break;
    case 8: m_nCurrency8 = amount; break;
    case 16: m_nCurrency16 = amount; break;
    default: break;
  }
}

// ---- state ------------------------------------------------------------------------

void CCharacter::SetState(DWORD bits) {
  // With nothing pending the bits apply at once. Otherwise the old pending state is discarded and
  // the new one takes its place, unless it carries 0x1000. For example, with current bits 0 and
  // 0x600000 pending, a new 0x4 leaves the current bits at 0 and makes 0x4 the pending state.
  if (m_nPendingState == -1) {
    SetStateBits(bits);
    return;
  }
  TakePendingState();
  if (bits & 0x1000) {
    SetStateBits(bits);
    DebugPrint("%s(%d):PushStatusRelayOrNot!\n", ".\\Character", 986);
  } else {
    SetPendingState(static_cast<int>(bits));
  }
}

void CCharacter::SetPendingState(int bits) {
  // Bits equal to the current state are ignored and do not clear a state already waiting. SetState
  // therefore takes the old one out before it calls this.
  if (static_cast<DWORD>(bits) != GetStateBits()) m_nPendingState = bits;
}

int CCharacter::TakePendingState() {
  const int pending = m_nPendingState;
  m_nPendingState = -1;
  return pending;
}

void CCharacter::ApplyPendingState() {
  const int pending = TakePendingState();
  if (pending != -1) SetStateBits(static_cast<DWORD>(pending));
}

bool CCharacter::HasState(DWORD bits) const {
  if (GetStateBits() & bits) return true;
  // The test against -1 is needed because -1 as a DWORD has all bits set and would match every
  // nonzero mask.
  return m_nPendingState != -1 && (static_cast<DWORD>(m_nPendingState) & bits) != 0;
}

bool CCharacter::HasStateSlotId(WORD id) const { return HasStateSlot(&tagStateSlot::wId, id); }

bool CCharacter::HasStateSlotType(WORD type) const { return HasStateSlot(&tagStateSlot::wType, type); }

bool CCharacter::HasStateSlot(WORD tagStateSlot::*field, WORD value) const {
  if (!value) return false;  // 0 marks a free slot
  for (const tagStateSlot& slot : m_StateSlots) {
    if (slot.*field == value) return true;
  }
  return false;
}

// Clearing the flag leaves the state bits as they are; only a set flag goes on to the steps below.
void CCharacter::SetDead(int flag) {
  m_bDead = flag;
  if (!flag) return;
  // The effects are ended while the full state bits are still in the record, because the bits tell
  // which states were active. The next step removes all but the dead ones.
  m_MagicShow.EndStateEffects(GetId(), GetStateBits());
  const DWORD dead = GetStateBits() & STATE_DEAD;
  SetStateBits(dead);
  // A state waiting to be applied gets the dead bits added, so that applying it later does not
  // bring the player back to life: with 0x600000 set, a pending 0x10 becomes 0x600010.
  if (m_nPendingState != -1) m_nPendingState |= static_cast<int>(dead);
}

// The result is the mask itself, so callers should test for nonzero: n = 2 and n = 33 both give 2,
// from the first and the second word. Bit 31 of the first word is not reachable, since n = 32
// already moves to bit 0 of the second.
DWORD CCharacter::HasStatus(int n) const {
  if (n <= 0) return 0;
  if (n < 32) return m_dwExtStatus[0] & (1u << (n - 1));
  return m_dwExtStatus[1] & (1u << ((n - 32) % 32));
}

namespace {

// The cast to unsigned keeps the shift within 0 to 31 even for a negative n: -1 selects bit 31.
// Numbers 32 apart share a bit, so 0 and 32 are the same switch.
DWORD SwitchBit(int n) { return 1u << (static_cast<unsigned>(n) % 32u); }

}  // namespace

bool CCharacter::IsSkillSwitchOn(int n) const { return (m_dwSkillSwitch & SwitchBit(n)) != 0; }
void CCharacter::SetSkillSwitch(int n) { m_dwSkillSwitch |= SwitchBit(n); }
void CCharacter::ClearSkillSwitch(int n) { m_dwSkillSwitch &= ~SwitchBit(n); }
void CCharacter::ToggleSkillSwitch(int n) { m_dwSkillSwitch ^= SwitchBit(n); }
bool CCharacter::IsSkillSwitchOnEx(int n) const { return (m_dwSkillSwitchEx & SwitchBit(n)) != 0; }
void CCharacter::SetSkillSwitchEx(int n) { m_dwSkillSwitchEx |= SwitchBit(n); }
void CCharacter::ClearSkillSwitchEx(int n) { m_dwSkillSwitchEx &= ~SwitchBit(n); }
void CCharacter::ToggleSkillSwitchEx(int n) { m_dwSkillSwitchEx ^= SwitchBit(n); }

void CCharacter::ToggleSkillBit(int n) {
  if (n < 1) return;
  const DWORD mask = 1u << ((n - 1) % 32);
  const DWORD word = GetSwitchWord();
  const bool on = n > 31 ? ((GetShowFlags() >> (n % 32)) & 1) != 0 : (word & mask) != 0;
  SetInfoU32(PLAYER_SWITCH, on ? word & ~mask : word | mask);
}

void CCharacter::StoreSkillKey(const BYTE key[SKILL_KEY_SIZE]) {
  if (key) std::memcpy(m_bySkillKey, key, SKILL_KEY_SIZE);
}

// The second key byte is the high one: a record with key bytes 1 and 2 is stored under 0x0201,
// that is 513. GetTableValue builds its key the same way and searches by halves, so the table must
// leave here sorted and with each key once.
void CCharacter::SetValueTable(const BYTE* records, int length) {
  m_ValueTable.clear();
  ByteReader r(records, records && length > 0 ? length : 0);
  for (int n = r.Remaining() / 4; n > 0; n--) {
    const BYTE key1 = r.U8();
    const BYTE key2 = r.U8();
    const WORD value = r.U16();
    m_ValueTable.emplace_back(static_cast<WORD>(key1 | key2 << 8), value);
  }
  // A key sent twice keeps its last value: both sorts below are stable, so the
  // records of a key stay in arrival order, and each run of a key gives up all
  // but its last. A usual table is a few dozen records: sorted in place,
  // without the stable sort's buffer; a larger one may not cost the square of
  // its size.
  const size_t kInPlace = 64;
  if (m_ValueTable.size() <= kInPlace) {
    for (size_t i = 1; i < m_ValueTable.size(); i++) {
      const std::pair<WORD, WORD> record = m_ValueTable[i];
      size_t j = i;
      // The comparison is strict, so a record stops behind an equal key and arrival order within a
      // key is kept. With >= the first value sent would win instead of the last.
      for (; j > 0 && m_ValueTable[j - 1].first > record.first; j--) m_ValueTable[j] = m_ValueTable[j - 1];
      m_ValueTable[j] = record;
    }
  } else {
    auto byKey = [](const std::pair<WORD, WORD>& a, const std::pair<WORD, WORD>& b) { return a.first < b.first; };
    std::stable_sort(m_ValueTable.begin(), m_ValueTable.end(), byKey);
  }
  // A record is skipped when its right-hand neighbour has the same key. From (3,10), (3,20),
  // (7,30) the first is passed over and (3,20), (7,30) move to the front; the leftover tail is
  // then erased.
  auto kept = m_ValueTable.begin();
  for (auto it = m_ValueTable.begin(); it != m_ValueTable.end(); ++it) {
    if (it + 1 != m_ValueTable.end() && (it + 1)->first == it->first) continue;
    *kept++ = *it;
  }
  m_ValueTable.erase(kept, m_ValueTable.end());
}

// lower_bound gives the first record not below the key, which may be a larger one or the end,
// hence both tests. Values are 16-bit and widened to int, so a stored 65535 stays distinct from
// the -1 for a missing key.
int CCharacter::GetTableValue(BYTE key1, BYTE key2) const {
  const WORD key = static_cast<WORD>(key1 | key2 << 8);
  auto it = std::lower_bound(m_ValueTable.begin(), m_ValueTable.end(), key,
                             [](const std::pair<WORD, WORD>& record, WORD k) { return record.first < k; });
  return it != m_ValueTable.end() && it->first == key ? it->second : -1;
}

// ---- position and requests ----------------------------------------------------------

bool CCharacter::MoveTo(int x, int y) {
  // A refused move keeps the old tile and sends no notice. The bound applies to both signs, so
  // 1599 and -1599 pass, as does NO_TILE at -1000.
  if (std::abs(x) >= MAX_TILE_POS || std::abs(y) >= MAX_TILE_POS) return false;
  m_nX = x;
  m_nY = y;
  // The display name is the one the map-name message brought.
  PlayerSeams().ZerbMoveTo(g_pGameData ? g_pGameData->GetMapName() : "", g_pGameMap ? g_pGameMap->GetMapName() : "", x,
                           y);
  return true;
}

void CCharacter::SetPixelOffset(int x, int y) {
  const bool fits = std::abs(x) <= 1024 && std::abs(y) < 1024;
  m_nPixelX = fits ? x : 0;
  m_nPixelY = fits ? y : 0;
}

void CCharacter::SetWaitingServer(int flag) {
  m_bWaitingServer = flag;
  // Only the value 1 starts the timeout anew; another nonzero flag is measured from the earlier
  // stamp.
  if (flag == 1) m_dwWaitStamp = GetTickCount();
}

// The timeout is applied on asking, with no timer behind it, which is why this query is not const.
// The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 is 512
// ms.
bool CCharacter::IsWaitingServer() {
  if (m_bWaitingServer && GetTickCount() - m_dwWaitStamp > WAIT_SERVER_MS) m_bWaitingServer = 0;
  return m_bWaitingServer != 0;
}

// Zero means no action was stamped and needs its own test: shortly after the system starts, the
// tick count itself is below 500 and would otherwise look like a recent action.
bool CCharacter::IsActionLocked() const {
  return m_dwActionStamp != 0 && GetTickCount() - m_dwActionStamp < ACTION_LOCK_MS;
}

// ---- layers, case, voice, talk, buffs -------------------------------------------------

void CCharacter::PushTexFront(tex_show_t* node) {
  GUARD("CCharacter::PushTexFront");
  PushTexShow(&m_pTexFront, node);
}

void CCharacter::PushTexBack(tex_show_t* node) {
  GUARD("CCharacter::PushTexBack");
  PushTexShow(&m_pTexBack, node);
}

void CCharacter::ClrTexFront() {
  GUARD("CCharacter::ClrTexFront");
  FreeTexShowList(&m_pTexFront);
}

void CCharacter::ClrTexBack() {
  GUARD("CCharacter::ClrTexBack");
  FreeTexShowList(&m_pTexBack);
}

void CCharacter::SetMagicCase(IMagicCase* magicCase) {
  // Without this test, binding the same case again would end and delete it and then store the
  // pointer to the deleted object.
  if (magicCase == m_pMagicCase) return;  // bound already
  ClrMagicCase();
  m_pMagicCase = magicCase;
}

void CCharacter::ClrMagicCase() {
  GUARD("CCharacter::ClrMagicCase");
  EndMagicCase(m_pMagicCase, nullptr);
}

// Ending speech leaves the time of the last start in place, while every call with a nonzero flag
// renews it.
void CCharacter::SetVoiceSpeaking(int speaking) {
  m_bVoiceSpeaking = speaking;
  if (speaking) m_dwVoiceTime = GetTickCount();
}

void CCharacter::SetTalk(int line, const char* text) {
  GUARD("CCharacter::SetTalk");
  StoreTalkLine(m_szTalk, m_dwTalkTick, GetId(), line, text);
}

// Lines are fixed-size slices of one buffer, so the pointer shows whatever SetTalk or Reset writes
// there later. Copy the text if it has to last.
const char* CCharacter::GetTalk(int line) const {
  return line >= 0 && line < TALK_LINES ? m_szTalk + line * TALK_LINE_SIZE : nullptr;
}

// Only whole records are read: 10 bytes give two buffs and the last 2 bytes are ignored. A null
// list or a length of 0 or less just empties the list.
void CCharacter::SetBuffList(const BYTE* records, int length) {
  m_Buffs.clear();
  ByteReader r(records, records && length > 0 ? length : 0);
  for (int n = r.Remaining() / 4; n > 0; n--) {
    tagBuff buff;
    buff.byNumber = r.U8();
    buff.byValue = r.U8();
    buff.wSeconds = r.U16();
    m_Buffs.push_back(buff);
  }
}

// The added count makes negative indexes wrap as well, since % keeps the sign in C++: with 3
// buffs, index 3 gives 0 and -1 gives 2. The pointer goes stale when SetBuffList or Reset changes
// the list.
const tagBuff* CCharacter::GetBuff(int index) const {
  const int count = GetBuffCount();
  if (count == 0) return nullptr;
  return &m_Buffs[static_cast<size_t>(((index % count) + count) % count)];
}

// ---- the magic cabin ------------------------------------------------------------------

bool CCharacter::IsMagicCabinOpen() {
  if (GetShowFlags() & kShowCabin) return true;
  ShowNotice(kCabinClosed);
  return false;
}

bool CCharacter::CheckMagicCabin() {
  if (GetShowFlags() & kShowCabin) return true;
  // The counter limits the notice alone; the tent cast below is tried on each call. Being static,
  // the counter outlives Reset and Clear, so logging in with another character does not bring the
  // notices back.
  if (s_nCabinPrompts < CABIN_PROMPTS) {
    s_nCabinPrompts++;
    ShowNotice(kCabinTentOnly);
  }
  const tagKnownSkill* tent = m_MagicData.FindMagic(kTentSkill, 1);
  // The cast needs both a known tent skill and an existing game window, and is silently left out
  // otherwise. The result is false even when the tent is cast, because it answers whether the
  // cabin is open.
  if (tent && RootWindow() && RootWindow()->GameWnd()) PlayerSeams().FireMagic(tent);
  return false;
}
