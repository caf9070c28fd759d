// The player's item packs and the items lying on the map in step with the
// server: ground items appearing and taken away, the full pack listing,
// single additions, removals, moves, durability, upgrades and patches of
// single items, the wardrobe and the volcano rebirth service. The requests
// are in model/requests/ItemRequests.cpp.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/character/ClothesMgr.h"
#include "character/PackMonitor.h"
#include "model/chat/ZerbOrvek.h"
#include "controls/CtrlGoodIcon.h"
#include "data/AutoPickMgr.h"
#include "data/Good.h"
#include "data/PackContents.h"
#include "engine/core/Compress.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "model/events/EventData.h"
#include "model/help/NewBieGuide.h"
#include "model/help/NpcTalk.h"
#include "model/requests/ItemRequests.h"
#include "model/house/HouseData.h"
#include "mainwnd/MainWnd.h"
#include "character/RebirthMgr.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/handlers/MsgTable.h"
#include "platform/bytes/ByteReader.h"
#include "world/AutoFight.h"
#include "world/Character.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"

namespace {

// This limit is compared with the whole message length, header included, not with the body alone.
constexpr int kMaxGroundItemMessage = 1024;
constexpr int kMaxListing = 40960;
constexpr int kListingTrailer = 24;  // six int32 after a partial listing
// Bounds the loops that search every pack by number. PACK_USE (253) lies outside it, because that
// value marks an item as used and is not looked up as a pack.
constexpr int kPackCount = 53;       // pack numbers 0-52
// Caps the remembered slot when a held item goes back to the bag, even if the pack lookup reports
// more records.
constexpr int kBagSlots = 43;
constexpr int kEquipSlots = 19;
constexpr int kWeaponSlot = 5;
constexpr int kPackChat = 11, kPackColor = 223;
constexpr int kWarnChat = 12, kWarnColor = 251;
constexpr DWORD kSpecialItemColour = 0xFFFFD200;  // ground items of a special kind
constexpr WORD kAutoPickKind = 3120;              // marbles: auto-fight keeps them in the quick pack

// Pack numbers as they travel in the message headers. Pack() replaces PACK_BAG by PACK_WHOLE_BAG
// before a lookup, so both numbers reach the same records. PACK_USE appears only as the second
// pack of a move result.
enum {
  PACK_BAG = 1,
  PACK_PETS_18 = 2,
  PACK_PETS = 3,
  PACK_EQUIP = 4,
  PACK_LINKED = 5,
  PACK_QUICK = 6,
  PACK_STORE = 7,
  PACK_HOUSE = 33,
  PACK_CLOTHES = 32,
  PACK_CLOTHES2 = 35,
  PACK_BALL = 36,
  PACK_BALL_SOURCE = 40,
  PACK_DECO = 41,
  PACK_WHOLE_BAG = 47,
  PACK_USE = 253,
};

// Packs that a moved item enters at the remembered slot, never stacked.
const int kPlacedPacks[] = {3, 4, 34, 39};
// The packs a full listing empties (pack 8 keeps its records).
const int kListedPacks[] = {1, 4, 2, 3, 5, 31, 7, 30};

// After any change of a pack.
void PackRefresh(bool house = false) {
  RefreshNpcTalkGoods();
  // The helper can be absent, so it is asked for and tested on each refresh.
  if (CSelfHelper* helper = GetSelfHelper()) helper->UpdateHoodleNum();
  CPackMonitor::Update();
  if (house) CHouseMiscMgr::UpdateMappedItems();
}

// After the equipment changed: auto-fight checks what the player wears.
void EquipmentRefresh() { CAutoFight::CheckEquipDura(); }

// A view of one pack: a pointer to records owned elsewhere, and their count. Writing through pHead
// changes the real pack, even from the const methods. With a count of 0 both searches find nothing
// and pHead is not touched.
struct SPack {
  tagGood* pHead = nullptr;
  int nCount = 0;
  // A serial of 0 marks an empty slot, so an id of 0 returns null instead of the first empty
  // record.
  tagGood* Find(DWORD id) const {
    for (int i = 0; id && i < nCount; i++) {
      if (pHead[i].GetSerial() == id) return &pHead[i];
    }
    return nullptr;
  }
  // Returns an index, or -1 when the pack is full or has no records. Callers must test for -1
  // before indexing.
  int FirstEmpty() const {
    for (int i = 0; i < nCount; i++) {
      if (!pHead[i].GetSerial()) return i;
    }
    return -1;
  }
};

// The server's bag is all 43 slots: the item slots' pack 47 (their pack 1
// is its first 36).
SPack Pack(int pack) {
  SPack p;
  // The lookup fills the count as well as returning the head, so the two always come from the same
  // call.
  p.pHead = CCtrlGoodIcon::FindPack(pack == PACK_BAG ? PACK_WHOLE_BAG : pack, p.nCount);
  return p;
}

// Reads the serial straight from the raw image, so a handler can find the matching record before
// it decodes the whole item.
DWORD ImageSerial(const BYTE* image) {
  ByteReader r(image, GOOD_IMAGE_SIZE);
  r.Seek(GOOD_OFS_SERIAL);
  return r.U32();
}

std::string ItemName(const tagGood& good) {
  char name[GOOD_NAME_SIZE + 1];
  good.GetName(name, sizeof(name));
  return name;
}

// Without the global data the line is dropped silently. Callers therefore need no test of their
// own.
void PushLine(const std::string& text, int channel, int color) {
  if (g_pGlobalData) g_pGlobalData->m_TalkMgr.PushLineMsg(channel, text.c_str(), color);
}

// The slot of the linked pack (5) a new item takes: the first empty one, else
// the one whose item no pet of pack 3 is linked to (slot 0 at worst).
int LinkedSlot(const SPack& linked) {
  // The caller must make sure the linked pack has at least one record, because the last resort is
  // slot 0 and the caller indexes with it. Example: with no empty slot and pets linked to the
  // items of slots 0 and 1, slot 2 is returned and its item is overwritten.
  const int empty = linked.FirstEmpty();
  if (empty >= 0) return empty;
  const SPack pets = Pack(PACK_PETS);
  for (int i = 0; i < linked.nCount; i++) {
    bool used = false;
    for (int p = 0; p < pets.nCount; p++) {
      // Each pet record holds the serial of its linked item, so an item counts as used as soon as
      // one pet carries its serial.
      used = used || pets.pHead[p].GetDword(GOOD_OFS_LINKED_ITEM) == linked.pHead[i].GetSerial();
    }
    if (!used) return i;
  }
  return 0;
}

// Auto-fight hunts or auto-pick picks up: the hunt's master switch, or one
// of the two pick-up switches while the player stands in a map.
bool AutoPlaying() {
  // A running hunt is enough by itself. Otherwise auto-fight must at least be active, and one of
  // the two pick-up flags must be on in the settings.
  if (CAutoFight::IsRunning()) return true;
  if (!CAutoFight::IsActive() || !g_pGlobalData) return false;
  const CXmlAutoPickMgr& settings = g_pGlobalData->m_AutoPick;
  return settings.IsAutoFlagOn(CAutoFight::FLAG_PICK_ALL) || settings.IsAutoFlagOn(CAutoFight::FLAG_PICK_SELECTED);
}

// The test of id keeps a message with id 0 from matching a record that is already empty.
void ClearIfHeld(tagGood& record, DWORD id) {
  if (id && record.GetSerial() == id) record.Clear();
}

}  // namespace

void CGameControl::MSG_Object_Appearance(const SMsg& msg) {
  // A message of exactly the header size has no item in it. The branch handles both wrong sizes:
  // the too-short check is made only when the too-long one does not apply.
  if (msg.nLength > kMaxGroundItemMessage || msg.nLength == MsgHeader::kSize) {
    DebugPrint("网络数据错误:MSG_Object_Appearance！");
    if (!MsgTooLong(msg, kMaxGroundItemMessage)) MsgTooShort(msg, MsgHeader::kSize + 1);
    return;
  }
  // The header holds the tile the item comes from. For kinds 1 and 2 the body names another tile
  // where it lands; for the others the header tile is also the final one.
  const int fromX = msg.head.param1, fromY = msg.head.param2;
  const int kind = msg.head.param3;
  const bool flies = kind == 1 || kind == 2;
  // The fixed part before the name is a picture word and a flag byte, 3 bytes, and a flying item
  // puts two coordinate words before them, making 7.
  const int nameStart = MsgHeader::kSize + (flies ? 7 : 3);
  // The name may be empty; the three bytes of the colour always end the message.
  if (MsgTooShort(msg, nameStart + 3)) return;
  ByteReader body = msg.Body();
  int x = fromX, y = fromY;
  if (flies) {
    x = body.U16();
    y = body.U16();
  }
  const int picture = body.U16();
  BYTE nameFlag = body.U8();
  // The name has no length field; it is what remains between the fixed part and the three colour
  // bytes. Example: a flying item with a 20 byte body has 20 - 7 - 3 = 10 bytes of name.
  const int nameLength = msg.nLength - 3 - nameStart;
  const BYTE* nameData = body.Span(nameLength);
  const BYTE noColour = body.U8();
  BYTE colourFlags = body.U8();
  if (noColour) colourFlags = 0;  // read only for a coloured item
  // This byte is read even when the colour is switched off, so that the reader ends exactly at the
  // end of the message.
  const BYTE quality = body.U8();
  // The reader is checked once after all the fields. Nothing has been added to the map yet, so a
  // bad message leaves no half-made item behind.
  if (MsgGarbled(body) || !g_pGlobalData) return;

  char name[GOOD_NAME_SIZE * 4];
  // The name need not end with a zero, so its length is bounded by the span and it stops at a zero
  // inside it. The copy is then limited to the buffer.
  BoundedGbkCopy(name, sizeof(name), std::string(reinterpret_cast<const char*>(nameData),
                                                strnlen(reinterpret_cast<const char*>(nameData), nameLength)).c_str());
  DWORD nameFlags = 0;
  const char* display = MakeGoodName(name, nameFlag, &nameFlags, 0, 0);
  // The header's recog is the key of the ground item; MSG_Object_Disappearance deletes by the same
  // value.
  tagMapGood* good = g_pGlobalData->m_MapArray.AddGood(x, y, static_cast<DWORD>(msg.head.recog), false);
  if (!good) return;
  good->SetName(display);
  // The special colour stays when bit 0 of the flags is set, when the kind is 2 or when there is
  // no game data.
  DWORD colour = kSpecialItemColour;
  if (!(colourFlags & 1) && kind != 2 && g_pGameData) {
    // The name flag decides the colour if it is set or if the message gives no quality. Example:
    // flag 0 with quality 3 uses colour 3 directly, while flag 0 with quality 0 goes through
    // GetQualityColor.
    const bool byName = nameFlag != 0 || quality == 0;
    colour = g_pGameData->GetColor(byName ? GetQualityColor(&nameFlag) : quality);
  }
  good->SetColour(colour);
  good->SetPicture(picture);
  good->SetPos(x, y);
  if (!flies) return;
  // The item flies from where it was dropped to its tile.
  SCurAction& flight = good->Action;
  flight.nKind = ACTION_WALK;
  flight.nStartX = x;
  flight.nStartY = y;
  // The offset is measured from the landing tile back to the start, with 64 by 32 pixels to a
  // tile. Example: from (12, 7) to (10, 8) gives 2 * 64 = 128 and -1 * 32 = -32.
  flight.nPixelX = (fromX - x) * 64;
  flight.nPixelY = (fromY - y) * 32;
  flight.nElapsed = 0;
  // A frame factor of 2 doubles the frame count. Duration and frame count are kept equal.
  flight.nFrameCount = g_pGameData && g_pGameData->m_Config.m_nFrameFactor == 2 ? 48 : 24;
  flight.nDuration = flight.nFrameCount;
}

void CGameControl::MSG_Object_Disappearance(const SMsg& msg) {
  if (g_pGlobalData) g_pGlobalData->m_MapArray.DeleteGood(static_cast<DWORD>(msg.head.recog));
}

// Param1 selects how the listing is applied. Mode 0 replaces the listed packs, mode 2 replaces
// pack 30 and carries a trailer, and any other mode places its records without emptying anything
// first.
void CGameControl::MSG_Package_All_Info(const SMsg& msg) {
  if (MsgTooLong(msg, kMaxListing) || !g_pCharacter) return;
  const int mode = msg.head.param1;
  int length = msg.BodyLength();
  if (mode == 2) {
    // The trailer must fit before its size is taken off, or the listing length would become
    // negative.
    if (MsgTooShort(msg, MsgHeader::kSize + kListingTrailer)) return;
    length -= kListingTrailer;
    ClearGoods(Pack(30).pHead, Pack(30).nCount);
    g_PackTrailer.byListingValue = static_cast<BYTE>(msg.head.param2);
  } else if (mode == 0) {
    // Emptying has to come before the placement below, which would otherwise lose its new records.
    // The submitted item is dropped too, since the full listing supersedes it.
    for (int pack : kListedPacks) ClearGoods(Pack(pack).pHead, Pack(pack).nCount);
    g_pCharacter->m_SubmitItem.Clear();
  }
  ByteReader body = msg.Body();
  // In mode 2 this span ends just before the trailer, so the reader stands on the first of the six
  // numbers afterwards.
  const SPackListingResult placed = PlacePackContents(body.Span(length), length, CCtrlGoodIcon::FindPackHead);
  if (mode == 2) {
    g_PackTrailer.nPair1[0] = body.I32();
    g_PackTrailer.nPair1[1] = body.I32();
    g_PackTrailer.nPair2[0] = body.I32();
    g_PackTrailer.nPair2[1] = body.I32();
    g_PackTrailer.nValue1 = body.I32();
    g_PackTrailer.nValue2 = body.I32();
    // The windows are told only after the trailer is stored.
    PostWnd(WND_SAFE_PACK, 1);
    PostWnd(WND_SAFE_PACK_SUBMIT);
  }
  // The equipment check runs only if the placement reports equipment; the pack refresh and the
  // role detail request follow every listing.
  if (placed.bEquipment) EquipmentRefresh();
  PackRefresh();
  RequestRoleDetail_CB();
}

// Equipment, house and ball additions are finished inside their own cases and return. The other
// packs only choose a target slot there and share the steps after the switch: storing, guide,
// count, chat line and refresh.
void CGameControl::MSG_Package_Add_Object(const SMsg& msg) {
  if (!g_pCharacter) return;
  CCharacter& me = *g_pCharacter;
  const int pack = msg.head.param1;
  const bool silent = msg.head.param2 != 0;
  // Only the equipment and house cases use this slot. The other packs look for a place themselves.
  const int slot = msg.head.param3;
  ByteReader body = msg.Body();
  const BYTE* image = body.Span(GOOD_IMAGE_SIZE);
  tagGood* target = nullptr;
  switch (pack) {
    case PACK_EQUIP: {
      const SPack equip = Pack(PACK_EQUIP);
      // An absent pack has a count of 0, so this test also keeps the code away from its missing
      // records.
      if (slot >= equip.nCount) {
        MsgDropped("an equipment slot outside the equipment");
        return;
      }
      equip.pHead[slot].SetData(image);
      EquipmentRefresh();
      g_NewBieGuide.CheckGoodStep(pack, equip.pHead[slot].GetStdMode());
      PackRefresh();
      return;
    }
    case PACK_HOUSE: {
      const SPack house = Pack(PACK_HOUSE);
      // A slot outside the house pack changes no record, yet the refresh of the mapped items still
      // runs.
      if (slot < house.nCount) house.pHead[slot].SetData(image);
      PackRefresh(true);
      return;
    }
    case PACK_LINKED: {
      const SPack linked = Pack(PACK_LINKED);
      // With no records the target stays null and the message is dropped below.
      if (linked.nCount) target = &linked.pHead[LinkedSlot(linked)];
      break;
    }
    case PACK_BALL: {
      const SPack source = Pack(PACK_BALL_SOURCE);
      for (int i = 0; i < source.nCount; i++) {
        const WORD kind = source.pHead[i].GetStdMode();
        // The image replaces the first occupied record of pack 40 whose kind is neither 0 nor 283.
        // Nothing is added to pack 36 itself.
        if (source.pHead[i].GetSerial() && kind != 0 && kind != 283) {
          source.pHead[i].SetData(image);
          break;
        }
      }
      // Posted even when no record was replaced. This case leaves without a pack refresh.
      PostWnd(AUTO_NONSUCH_BALL, 7);
      return;
    }
    default: {
      const SPack into = Pack(pack);
      int free = into.FirstEmpty();
      tagGood item;
      // A temporary record, decoded only to learn the item's kind before a slot is chosen.
      item.SetWire(image, 1);
      // Auto-play keeps marbles in the quick pack while nothing is in hand.
      if (pack == PACK_BAG && AutoPlaying() && !me.m_HandItem.GetSerial() &&
          item.GetStdMode() == kAutoPickKind) {
        const int quick = Pack(PACK_QUICK).FirstEmpty();
        // The index is counted from the bag's head, because the target is taken from the bag
        // below. It depends on both packs lying in one array. Example: a quick pack 36 records
        // after the bag head with slot 2 free gives 38. If the quick pack is full, the bag slot
        // found before is kept.
        if (quick >= 0) free = Pack(PACK_QUICK).pHead - into.pHead + quick;
      }
      if (free >= 0) target = &into.pHead[free];
      break;
    }
  }
  // Null means that the pack is full or has no records.
  if (!target) {
    MsgDropped("no room in the pack");
    return;
  }
  target->SetData(image);
  // The pack number of the message is recorded, so a marble diverted to the quick pack still
  // counts as coming from the bag here and in the steps below.
  target->SetFromPack(pack);
  g_NewBieGuide.CheckGoodStep(pack, target->GetStdMode());
  CPackMonitor::CountAddition(pack);
  if (!silent && (pack == PACK_BAG || pack == PACK_QUICK || pack == PACK_STORE)) {
    PushLine("获得" + ItemName(*target), kPackChat, kPackColor);
  }
  // The item now has a place in a pack, so a submitted copy with the same serial must go or the
  // item would exist twice.
  ClearIfHeld(me.m_SubmitItem, target->GetSerial());
  PackRefresh();
  if (pack == PACK_BAG) CAutoFight::CombineGoods();
  if (pack == PACK_PETS_18) CAutoFight::CheckPetPack();
}

// The message names no pack, so the serial is cleared from every pack number below kPackCount and
// then from the hand and the submitted item, which lie outside the packs.
void CGameControl::MSG_Object_Take(const SMsg& msg) {
  const DWORD id = static_cast<DWORD>(msg.head.recog);
  for (int pack = 0; pack < kPackCount; pack++) CCtrlGoodIcon::ClearItems(pack, id);
  if (g_pCharacter) {
    ClearIfHeld(g_pCharacter->m_HandItem, id);
    ClearIfHeld(g_pCharacter->m_SubmitItem, id);
  }
  PackRefresh();
  g_VolcanoIslandMgr.RecountPackTotal();
}

// Settles a move the player requested. Result 0 leaves the hand as it is; results 1 and 2 put the
// held item into pack A. The pack refresh runs for every result.
void CGameControl::MSG_Good_Move_Result(const SMsg& msg) {
  if (!g_pCharacter) return;
  CCharacter& me = *g_pCharacter;
  const DWORD id = static_cast<DWORD>(msg.head.recog);
  // Two pack numbers share one header field. Example: 0x0601 gives pack A = 1, the bag, and pack B
  // = 6, the quick pack.
  const int packA = msg.head.param1 & 0xFF;
  const int packB = msg.head.param1 >> 8;
  const int result = msg.head.param3 & 0xFF;
  // The slot the request named for the item (its last value).
  const int rememberedSlot = me.m_nSubmitValue[2];
  // The pending request ends whatever the result is. The remembered slot belongs to that request,
  // so it is read before this call.
  me.m_SelfHelper.EndSubmit();
  const SPack a = Pack(packA);
  if (result == 0) {
    if (const tagGood* record = Pack(packB).Find(id)) g_NewBieGuide.CheckGoodStep(packB, record->GetStdMode());
  } else if ((result == 1 || result == 2) && me.m_HandItem.GetSerial() && a.nCount) {
    tagGood& hand = me.m_HandItem;
    // A placed item goes to exactly the remembered slot, even an occupied one. Result 2 forces
    // this for any pack; otherwise only the packs in kPlacedPacks ask for it.
    const bool placed = result == 2 || std::find(std::begin(kPlacedPacks), std::end(kPlacedPacks), packA) !=
                                           std::end(kPlacedPacks);
    const int room = packA == PACK_BAG ? std::min(a.nCount, kBagSlots) : a.nCount;
    tagGood* into = nullptr;
    // The same serial in the pack and in the hand means two parts of one stack, which are joined
    // again instead of taking a second slot.
    tagGood* stack = placed ? nullptr : a.Find(hand.GetSerial());
    if (stack) {
      // An amount of 0 counts as one item. Example: a record with 0 and a hand with 5 become 6.
      stack->SetAmount(std::max<int>(stack->GetAmount(), 1) + std::max<int>(hand.GetAmount(), 1));
    } else if (rememberedSlot >= 0 && rememberedSlot < room && (placed || !a.pHead[rememberedSlot].GetSerial())) {
      into = &a.pHead[rememberedSlot];
    } else if (!placed) {
      // The remembered slot is out of range or has been taken meanwhile, so the first empty one is
      // used.
      const int free = a.FirstEmpty();
      if (free >= 0) into = &a.pHead[free];
    }
    if (into) into->CopyFrom(hand);
    // The hand is emptied only after the copy, and the hold mode is reset along with it.
    hand.Clear();
    me.m_nHoldMode = 0;
  }
  // For a used item, result 1 is the one that changes nothing. Otherwise the item becomes the
  // current drug of each of the three kinds it matches.
  if (packB == PACK_USE && result != 1) {
    tagGood* used = a.Find(id);
    // The item may have left pack A when it was submitted, so the submitted copy is tried next.
    if (!used && me.m_SubmitItem.GetSerial() == id) used = &me.m_SubmitItem;
    for (int kind = 0; used && kind < 3; kind++) {
      if (me.m_SelfHelper.IsDrug(*used, kind, false)) me.m_SelfHelper.SetCurDrug(kind, id);
    }
  }
  if (packB == PACK_BAG || packB == PACK_STORE) {
    const tagGood* moved = Pack(packA).Find(id);
    // The character pack window is told 1 when the item's kind is above 350 or the store is
    // involved, else 0.
    const bool big = (moved && moved->GetStdMode() > 350) || packB == PACK_STORE;
    PostWnd(AUTO_CHAR_PACK, 6, big ? 1 : 0);
  }
  PackRefresh();
  g_VolcanoIslandMgr.RecountPackTotal();
  g_PigData.CheckPigItem();
}

void CGameControl::MSG_Package_Reject_Confirm(const SMsg& msg) {
  // Here recog is an item serial, and a serial not found in the bag changes nothing.
  const SPack bag = Pack(PACK_BAG);
  if (tagGood* record = bag.Find(static_cast<DWORD>(msg.head.recog))) record->Clear();
}

void CGameControl::MSG_Object_Dura(const SMsg& msg) {
  const int slot = msg.head.param1;
  const SPack equip = Pack(PACK_EQUIP);
  if (slot >= std::min(equip.nCount, kEquipSlots)) return;
  tagGood& item = equip.pHead[slot];
  const int dura = static_cast<WORD>(msg.head.recog);
  // The maximum is split over two header fields. Example: param2 = 5000 and param3 = 1 give 65536
  // + 5000 = 70536. The current value uses only the low 16 bits of recog.
  const int duraMax = static_cast<int>(msg.head.param2 | static_cast<DWORD>(msg.head.param3) << 16);
  // The old value must be read before SetDura below, because the warnings compare the two.
  const int old = item.GetDura();
  const WORD kind = item.GetStdMode();
  // A warning when the durability passes a mark going down.
  auto passes = [old, dura](int mark, bool strict) { return strict ? old > mark && dura <= mark : old >= mark && dura < mark; };
  // An empty line means that no mark was passed and nothing is shown.
  char line[128] = "";
  // Weapon kinds 34 and 25 have a single warning of their own. Taking either branch skips the
  // general marks, so kind 34 gives no line at 1500.
  if (slot == kWeaponSlot && kind == 34) {
    if (passes(500, true)) snprintf(line, sizeof line, "您的灵力装备快要用完了！");
  } else if (slot == kWeaponSlot && kind == 25) {
    if (passes(300, true)) snprintf(line, sizeof line, "您的毒药快要用完了！");
  } else if (passes(1500, false)) {
    // The higher mark is tested first and one message gives one line at most. Example: 1500 to
    // 1499 warns here, 1501 to 1500 does not, and a drop from 1600 to 400 shows only this line.
    snprintf(line, sizeof line, "您的%s磨损过度，请赶快进行修理！", ItemName(item).c_str());
  } else if (passes(500, false)) {
    snprintf(line, sizeof line, "您的%s即将损坏，请赶快进行修理！", ItemName(item).c_str());
  }
  if (line[0]) PushLine(line, kWarnChat, kWarnColor);
  item.SetDura(dura);
  item.SetDuraMax(duraMax);
  CAutoFight::CheckEquipDura();
}

void CGameControl::MSG_Weapon_Level_Up(const SMsg& msg) {
  // Here recog is the id of a character, not of an item, so the item's serial has to come from the
  // image.
  if (!g_pCharacter || static_cast<DWORD>(msg.head.recog) != g_pCharacter->GetId()) return;
  ByteReader body = msg.Body();
  const BYTE* image = body.Span(GOOD_IMAGE_SIZE);
  const DWORD id = ImageSerial(image);
  // A worn item is looked for before one in the bag. The second argument of SetWire differs
  // between the two places and must be kept.
  if (tagGood* equip = Pack(PACK_EQUIP).Find(id)) {
    equip->SetWire(image, 0);
  } else if (tagGood* bagged = Pack(PACK_BAG).Find(id)) {
    bagged->SetWire(image, 1);
  }
}

void CGameControl::MSG_Garnish_Pet_Result(const SMsg& msg) {
  tagGood* record = Pack(PACK_BAG).Find(static_cast<DWORD>(msg.head.recog));
  if (!record) return;
  const bool garnished = (msg.head.param3 >> 8) == 1;
  // The mark of a garnished pet is its own serial without the top bit, which keeps the value from
  // being negative as an int. Example: 0x80000005 is stored as 5. Any other state stores 0.
  record->SetFromPack(garnished ? static_cast<int>(record->GetSerial() & 0x7FFFFFFF) : 0);
}

// Patches one item record wherever it lies. The pack in the header is tried first, then all other
// packs, then the hand and the submitted item; the first match ends the search.
void CGameControl::MSG_Pet_Hunger(const SMsg& msg) {
  const DWORD id = static_cast<DWORD>(msg.head.recog);
  const int pack = msg.head.param1 & 0xFF;
  ByteReader body = msg.Body();
  const BYTE* patches = body.Span(body.Remaining());
  const int length = msg.BodyLength();
  // The destructor runs on every way out of this handler, so the pack monitor is updated after the
  // patch without a call before each return.
  struct SUpdateAtEnd {
    ~SUpdateAtEnd() { CPackMonitor::Update(); }
  } updateAtEnd;
  // Wardrobe items are handed to their own manager and do not go through the pack records.
  if (pack == PACK_CLOTHES || pack == PACK_CLOTHES2) {
    g_ClothesMgr.UpdateItem(static_cast<int32_t>(id), patches, length);
    return;
  }
  if (tagGood* record = Pack(pack).Find(id)) {
    record->ApplyPatch(patches, length);
    if (pack != PACK_PETS) return;
    // The pet skill states are those of the pet that is out: rebuilt from its
    // twelve skill words whenever a pet record changes.
    tagGood* pet = g_pCharacter->m_SelfHelper.FindCurPet();
    CXmlPetSkillMgr& petSkills = g_pCharacter->m_XmlPetSkillMgr;
    // The old states are reset before the skill words are applied, or skills of an earlier pet
    // would remain. With no pet out the loop does nothing and only the reset takes effect.
    petSkills.RestoreSkill();
    for (int slot = 0; pet && slot < GOOD_PET_SKILLS; slot++) petSkills.UpdateSkill(pet->GetPetSkill(slot));
    PostWnd(MW_PET_SKILLS_CHANGED);
    if (!pet) {
      PostWnd(WND_PET_SKILL);
      PostWnd(WND_PET_SUB);
      return;
    }
    // The mood of the pet that is out: hungry (4) when its vitality is spent
    // or has no maximum, else cheerful (2) when its mood gauge is above 90 %.
    pet->SetPetMood(1);
    const int vitality = pet->GetByte(GOOD_OFS_PET_VITALITY), vitalityMax = pet->GetByte(GOOD_OFS_PET_VITALITY_MAX);
    // Integer form of "below a tenth". Example: with a maximum of 100, vitality 9 is hungry and 10
    // is not. The last test catches small maxima: 1 of 10 is not below a tenth but still counts as
    // hungry.
    if (vitalityMax == 0 || vitality * 10 < vitalityMax || vitality < 2) {
      pet->SetPetMood(4);
      if (g_pGlobalData) {
        // The bubble is attached to the pet by its serial.
        g_pGlobalData->m_TalkMgr.AddHeadTalk(static_cast<int>(pet->GetSerial()),
                                             "我快饿晕了, 你快用薄荷水,草莓鲜露,西瓜汁或仙贝露喂我吧!", 0xFFFFFFFF, 0, 0);
      }
    }
    const int gauge = pet->GetWord(GOOD_OFS_PET_GAUGE), gaugeMax = pet->GetWord(GOOD_OFS_PET_GAUGE_MAX);
    // Strictly above nine tenths: with a maximum of 200, 180 does not count and 181 does. A
    // maximum of 0 skips the test.
    if (gaugeMax && gauge * 10 > gaugeMax * 9) pet->SetPetMood(2);
    CAutoFight::CheckPet(0);
    return;
  }
  for (int other = 0; other < kPackCount; other++) {
    // The pack from the header was searched above, so it is skipped here.
    tagGood* record = other == pack ? nullptr : Pack(other).Find(id);
    if (!record) continue;
    record->ApplyPatch(patches, length);
    if (other == PACK_EQUIP) CAutoFight::CheckEquipDura();
    if (other == PACK_DECO) PostWnd(AUTO_DECO, 6);
    return;
  }
  if (!g_pCharacter) return;
  // An item being moved may be in no pack at all, so these two records are the last place to look.
  for (tagGood* held : {&g_pCharacter->m_HandItem, &g_pCharacter->m_SubmitItem}) {
    if (id && held->GetSerial() == id) {
      held->ApplyPatch(patches, length);
      return;
    }
  }
}

void CGameControl::MSG_ClothesOper(const SMsg& msg) {
  // The pending request is cleared for each reply, also for an operation the switch does not know.
  g_dwClothesRequest = 0;
  ByteReader body = msg.Body();
  const BYTE* bytes = body.Span(body.Remaining());
  const int length = msg.BodyLength();
  switch (msg.head.param1) {
    case 64:
      g_ClothesMgr.ParseMenu(bytes, length);
      PostWnd(WND_CLOTHES, 3, 0);
      break;
    case 65: {
      // The entries come compressed or plain.
      int inflatedLength = 0;
      // A failed decompression is no error here: the same bytes are then parsed as plain entries.
      const unsigned char* inflated = length > 0 ? DeCompMsg(inflatedLength, bytes, length) : nullptr;
      if (inflated && inflatedLength > 0) {
        g_ClothesMgr.ParseItems(inflated, inflatedLength);
      } else {
        g_ClothesMgr.ParseItems(bytes, length);
      }
      PostWnd(WND_CLOTHES, 3, 0);
      break;
    }
    case 66:
    case 67:
      // The kind is set before the window is told to open.
      g_ClothesMgr.m_nKind = msg.head.param1 == 67 ? CClothesMgr::KIND_HOUSE : CClothesMgr::KIND_DREAM;
      PostWnd(WND_CLOTHES, 1, msg.head.recog);
      break;
    default:
      break;
  }
}

// Operations with a countdown variant are taken first: the variant is set, the body parsed and the
// window opened, in that order. The switch sees only operations without a variant.
void CGameControl::MSG_RebirthDrug(const SMsg& msg) {
  const int operation = msg.head.param1;
  const int variant = CCountDownReliveMgr::VariantOf(operation);
  if (variant >= 0) {
    g_CountDownReliveMgr.m_nVariant = variant;
    ByteReader body = msg.Body();
    g_CountDownReliveMgr.ParseData(body.Span(body.Remaining()), msg.BodyLength());
    PostWnd(AUTO_COUNT_DOWN_RELIVE, AUTO_TYPE_OPEN, 0);
    return;
  }
  switch (operation) {
    case 0:
      PostWnd(AUTO_COUNT_DOWN, 1, 20);
      break;
    case 1:
    case 2:
      // Operation 1 turns the switch on and operation 2 turns it off.
      g_RebirthMgr.SetSwitch(operation == 1 ? 1 : 0);
      break;
    case 5:
      PostWnd(AUTO_COUNT_DOWN_RELIVE, 0);
      break;
    case 6: {
      int x = 0, y = 0;
      const char* name = g_pGameData ? g_pGameData->GetCharName() : "";
      // The effect is placed on the player's own position, looked up by name in the team. If the
      // lookup fails, nothing is shown.
      if (TeamMemberPos(name, x, y)) CDoodadAppearMgr::Add(x, y, 252, 37, 4, 0);
      break;
    }
    case 8:
      PostWnd(AUTO_PUB_SOUL_BALL_OPEN, 1, 3408138);
      break;
    case 9:
      g_CountDownReliveMgr.m_bReviveEffect = 1;
      break;
    default:
      break;
  }
}

void CGameControl::MSG_Refresh_Windows(const SMsg&) {
  PostWnd(MW_UPDATE_SKILL_BUTTONS);
  PostWnd(MW_UPDATE_SKILL_LIST);
}

namespace {

// Binds message numbers to handlers. The third value is a length in bytes with the header.
// Messages 200 and 203 include a whole item image in it, because their handlers read one without
// testing the length themselves.
const CGameControl::SMsgHandler kItemRows[] = {
    MSG_HANDLER(200, MSG_Package_Add_Object, MsgHeader::kSize + GOOD_IMAGE_SIZE),
    MSG_HANDLER(201, MSG_Package_All_Info, MsgHeader::kSize),
    MSG_HANDLER(202, MSG_Object_Take, MsgHeader::kSize),
    MSG_HANDLER(203, MSG_Weapon_Level_Up, MsgHeader::kSize + GOOD_IMAGE_SIZE),
    MSG_HANDLER(291, MSG_ClothesOper, MsgHeader::kSize),
    MSG_HANDLER(600, MSG_Package_Reject_Confirm, MsgHeader::kSize),
    MSG_HANDLER(601, MSG_Good_Move_Result, MsgHeader::kSize),
    MSG_HANDLER(610, MSG_Object_Appearance, MsgHeader::kSize),
    MSG_HANDLER(611, MSG_Object_Disappearance, MsgHeader::kSize),
    MSG_HANDLER(642, MSG_Object_Dura, MsgHeader::kSize),
    MSG_HANDLER(841, MSG_RebirthDrug, MsgHeader::kSize),
    MSG_HANDLER(945, MSG_Pet_Hunger, MsgHeader::kSize + 1),
    MSG_HANDLER(947, MSG_Garnish_Pet_Result, MsgHeader::kSize),
    MSG_HANDLER(1201, MSG_Refresh_Windows, MsgHeader::kSize),
};

}  // namespace

// The count is computed from the array, so a new row needs no other change here.
const CGameControl::SMsgTable kItemMsgs = {kItemRows, sizeof kItemRows / sizeof kItemRows[0]};
