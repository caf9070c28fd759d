// The item slot's pop-up menu: a right click offers what may be done with
// the item; the chosen entry comes back to the slot as a message, which
// carries the operation out.
#include <algorithm>

#include "controls/CtrlGoodIcon.h"
#include "controls/ItemTip.h"
#include "data/Good.h"
#include "engine/core/Input.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "gui/MenuManager.h"
#include "gui/TagClass.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "world/Character.h"
#include "world/PlayerSeams.h"

namespace {

// Codes that Msg gets back from this slot's own menus and boxes. The counter entry and the typed
// price share one branch there and are told apart by code.
constexpr UINT kMenuSplitReply = 1324, kMenuCounterReply = 1325, kMenuPriceReply = 1326;
// kMenuOpenCode does two jobs: OpenMenuAtMouse posts it with type 1, and the close entry of the
// item menu carries it with index 0.
constexpr UINT kMenuOperateReply = 3114, kMenuOpenCode = 526, kMenuPriceBox = 1601;
constexpr int kMenuShopPack = 8, kMenuShopCounterMode = 2, kMenuRestaurantPack = 48, kMenuDecoPack = 41;
constexpr DWORD kOnCounterFlag = 0x02;  // shop flags: the item is put up for sale
// Nine digits can hold far more than 65535, so Msg must still test the typed price against
// kMostCounterPrice.
constexpr int kMenuPriceDigits = 9;
constexpr DWORD kMostCounterPrice = 0xFFFF;  // the request carries the price in 16 bits
constexpr int kMenuEntryHeight = 21;
// Passed as the target pack of a good operation, where an ordinary use passes 253; this number
// alone makes the request a destruction.
constexpr int kMenuDestroyPack = 252;

// An entry of the item menu and the item classes it is offered for.
struct SItemMenuEntry {
  UINT nCode;
  // Comes back to Msg as the message type; for kMenuOperateReply it is the operation code that
  // OperateGood switches on.
  int nIndex;
  const char* pszText;
  // Called with the slot's record, which the menu callers have already checked for a serial.
  bool (*pfnOffered)(const tagGood& good);
};

// Also the base of OffersExport, so a class added here can be imported and, unless it is 60-63,
// exported too.
bool OffersRestaurant(const tagGood& good) {
  const int m = good.GetStdMode();
  return m == 24 || m == 28 || m == 29 || m == 33 || m == 37 || (m >= 60 && m <= 63);
}
bool OffersUseAll(const tagGood& good) {
  const int shape = good.GetShape();
  return good.GetStdMode() == 268 && (shape == 60 || shape == 1601 || shape == 1661);
}

bool OffersCookware(const tagGood& good) { return good.GetStdMode() >= 60 && good.GetStdMode() <= 63; }
// Export and upgrade exclude each other: class 24 is offered export, class 61 only the upgrade.
bool OffersExport(const tagGood& good) { return OffersRestaurant(good) && !OffersCookware(good); }

// Entries are added in this order. The first two rows return the same code and index and differ
// only in text; at most one is offered, and MoveToDecoration asks for the type again rather than
// rely on the reply.
const SItemMenuEntry kItemMenu[] = {
    {kMenuOperateReply, CCtrlGoodIcon::kOperateDeco, "打孔",
     [](const tagGood& g) { return PlayerSeams().GetDecoOperType(g) == 1; }},
    {kMenuOperateReply, CCtrlGoodIcon::kOperateDeco, "镶嵌",
     [](const tagGood& g) { return PlayerSeams().GetDecoOperType(g) == 2; }},
    {kMenuSplitReply, 0, "拆分", [](const tagGood& g) { return CCtrlGoodIcon::IsSplitableGood(&g, true); }},
    {kMenuOperateReply, CCtrlGoodIcon::kOperateToRestaurant, "导入餐厅", OffersRestaurant},
    {kMenuOperateReply, CCtrlGoodIcon::kOperateUseAll, "全部使用", OffersUseAll},
    {kMenuOperateReply, CCtrlGoodIcon::kOperateAskDestroy, "销毁",
     [](const tagGood& g) { return CCtrlGoodIcon::CanDestroy(&g); }},
};

// The restaurant's store: export a dish, upgrade cookware, destroy; no close
// entry.
const SItemMenuEntry kRestaurantMenu[] = {
    {kMenuOperateReply, CCtrlGoodIcon::kOperateFromRestaurant, "导出", OffersExport},
    {kMenuOperateReply, CCtrlGoodIcon::kOperateUpgradeCookware, "升级", OffersCookware},
    {kMenuOperateReply, CCtrlGoodIcon::kOperateAskDestroy, "销毁", [](const tagGood&) { return true; }},
};

// Adds the entries offered for the item; returns how many.
int AddOfferedEntries(CMenuManager& menu, const SItemMenuEntry* first, const SItemMenuEntry* last,
                      const tagGood& good, intptr_t owner) {
  // Counts only the entries really added, since CallGoodMenu works out the menu's height from it.
  int count = 0;
  tagMenuItem item;
  for (const SItemMenuEntry* entry = first; entry != last; entry++) {
    if (!entry->pfnOffered(good)) continue;
    menu.AddItem(item.Set(entry->nCode, entry->nIndex, owner, entry->pszText));
    count++;
  }
  return count;
}

// A restaurant request about one record: the serial as its body.
void SendRestaurantItem(WORD subOperation, DWORD serial) {
  CCtrlGoodIcon::SendRestaurant(subOperation, 0, 0, 0, serial);
}
// Sub-operations that SendRestaurant puts into param1 of the request's header.
constexpr WORD kRestaurantImport = 53, kRestaurantExport = 54, kRestaurantDestroy = 61;

void MenuMousePos(const CControl& control, int& x, int& y) {
  // Without a root input the caller's coordinates stay as they were, so x and y must be set
  // beforehand.
  if (control.m_pRootInput) {
    x = control.m_pRootInput->GetCursorX();
    y = control.m_pRootInput->GetCursorY();
  }
}

// The record with that serial in the pack, with its slot.
tagGood* FindInPack(int pack, DWORD serial, int& slot) {
  int slots = 0;
  tagGood* head = CCtrlGoodIcon::FindPack(pack, slots);
  // On a miss, slot ends at the pack's slot count, or at 0 without a pack, so callers must test
  // the returned pointer before using slot.
  for (slot = 0; head && slot < slots; slot++) {
    if (head[slot].GetSerial() == serial) return &head[slot];
  }
  return nullptr;
}

}  // namespace

// Picks one action per click, the first that fits: a slot in the other mode never opens a menu,
// and the shop and restaurant packs are handled before the lock test, which guards only the
// ordinary item menu. The base handler runs in each case.
bool CCtrlGoodIcon::OnRightButtonUp(int x, int y) {
  if (m_bInert) return CControl::OnRightButtonUp(x, y);
  if (m_nOtherMode) {
    OtherDClickOper();
  } else if (m_nPack == kMenuShopPack) {
    CallCounterMenu(x, y);
  } else if (m_nPack == kMenuRestaurantPack) {
    CallRestaurantMenu(x, y);
  } else if (m_nPack != 18 && m_nPack != 19 && !IsLocked()) {
    CallGoodMenu(x, y);
  }
  return CControl::OnRightButtonUp(x, y);
}

void CCtrlGoodIcon::CallCounterMenu(int x, int y) {
  const tagGood* good = GetGood();
  // The menu exists only while the shop pack is in mode 2; an empty slot has serial 0 and opens
  // nothing.
  if (!good || !good->GetSerial() || GetPackMode(kMenuShopPack) != kMenuShopCounterMode || !g_pGameData) return;
  // The flag is read only from item records, so a pet counts as not on the counter and is offered
  // the pricing entry.
  const bool onCounter = good->IsItem() && (good->GetDword(GOOD_OFS_CONSIGNMENT) & kOnCounterFlag) != 0;
  CMenuManager& menu = g_pGameData->m_MenuManager;
  menu.BeginMenu();
  tagMenuItem item;
  // The index becomes the type in Msg: 1 asks for a price, 0 takes the item off the counter at
  // once.
  menu.AddItem(item.Set(kMenuCounterReply, onCounter ? 0 : 1, reinterpret_cast<intptr_t>(this),
                        onCounter ? "下柜" : "上柜定价"));
  OpenMenuAtMouse(x, y, 0);
}

void CCtrlGoodIcon::CallRestaurantMenu(int x, int y) {
  const tagGood* good = GetGood();
  if (!good || !good->GetSerial() || !g_pGameData) return;
  CMenuManager& menu = g_pGameData->m_MenuManager;
  menu.BeginMenu();
  AddOfferedEntries(menu, std::begin(kRestaurantMenu), std::end(kRestaurantMenu), *good,
                    reinterpret_cast<intptr_t>(this));
  // A raise of 0 puts the menu at the mouse itself, unlike the item menu, which is lifted by its
  // height.
  OpenMenuAtMouse(x, y, 0);
}

// Last step of the three menu builders: they call BeginMenu and add the entries, then this ends
// the list, sets the place and posts the open code. It uses g_pGameData without a test, so callers
// must have checked it.
void CCtrlGoodIcon::OpenMenuAtMouse(int x, int y, int raise) {
  CMenuManager& menu = g_pGameData->m_MenuManager;
  menu.EndMenu();
  // Replaces the click's coordinates with the root cursor's position; the arguments count only
  // when there is no root input.
  MenuMousePos(*this, x, y);
  menu.m_nX = x;
  menu.m_nY = y - raise;
  PostWnd(kMenuOpenCode, 1, reinterpret_cast<intptr_t>(GetParent()));
}

void CCtrlGoodIcon::CallGoodMenu(int x, int y) {
  const tagGood* good = GetGood();
  // CanSplitInPack decides about the whole menu here, not just the split entry: in a pack it
  // refuses, destroy and import are not offered either.
  if (!good || !good->GetSerial() || !CanSplitInPack(m_nPack) || !g_pGameData) return;
  CMenuManager& menu = g_pGameData->m_MenuManager;
  menu.BeginMenu();
  const intptr_t self = reinterpret_cast<intptr_t>(this);
  const int count = AddOfferedEntries(menu, std::begin(kItemMenu), std::end(kItemMenu), *good, self);
  tagMenuItem item;
  // Added whatever the table offered, so the menu has at least this one line.
  menu.AddItem(item.Set(kMenuOpenCode, 0, self, "关闭"));
  // The menu opens upward from above the mouse, one entry height a line.
  OpenMenuAtMouse(x, y, kMenuEntryHeight * (count + 1));
}

// Receives the chosen entries and box answers. A code handled here returns true even if the item
// has gone or the value is refused, so it does not travel on to the base class.
bool CCtrlGoodIcon::Msg(UINT code, intptr_t type, intptr_t data) {
  if (code == kMenuSplitReply) {
    tagGood* good = GetGood();
    // The conditions are tested again because the slot's contents may have changed while the menu
    // was open.
    if (good && CanSplitInPack(m_nPack) && IsSplitableGood(good, true)) {
      // Slot and pack travel in one number, the slot in the upper 16 bits: slot 3 of pack 6 gives
      // 3 * 65536 + 6 = 196614.
      PostWnd(827, m_nSlot << 16 | m_nPack, reinterpret_cast<intptr_t>(good));
    }
    return true;
  }
  if (code == kMenuCounterReply || code == kMenuPriceReply) {
    const tagGood* good = GetGood();
    if (!good || !good->GetSerial()) return true;
    if (code == kMenuCounterReply && type == 1) {
      // Nothing is sent yet; the price is handled by the last branch when the box's answer
      // arrives.
      CMsgBoxMgr::PopEditBox("请输入该物品单价", kMenuPriceBox, 0, reinterpret_cast<intptr_t>(this), true,
                             kMenuPriceDigits, 0, 0, 0);
    } else if (code == kMenuCounterReply) {
      SendCounter(0, 0);
    } else if (type >= 0 && static_cast<uint64_t>(type) <= kMostCounterPrice) {
      // A typed price: never negative, and no more than the request carries.
      SendCounter(1, static_cast<DWORD>(type));
    }
    return true;
  }
  // The menu's entry comes through the main window, which offers it to every
  // open window: only the slot it names takes it, the others let it pass on.
  if (code == kMenuOperateReply && data == reinterpret_cast<intptr_t>(this)) {
    // The type is the operation code: the index of a menu entry, or kOperateDestroy from the
    // confirm box.
    OperateGood(static_cast<int>(type));
    return true;
  }
  return CControl::Msg(code, type, data);
}

// Operation 1 puts the item up at the price, 0 takes it down. The price is cut to 16 bits, so
// callers keep it within 65535.
void CCtrlGoodIcon::SendCounter(int operation, DWORD price) {
  const tagGood* good = GetGood();
  if (!good || !good->GetSerial() || !g_pGameControl) return;
  // The point shop's counter window, or one derived from it, by its class
  // record.
  static const CTagClass* pointShop = CTagClass::FindType("CPointShopOperateWndQ");
  // Without a parent window or a class record the ordinary shop request is used.
  const bool points = GetParent() && pointShop && GetParent()->IsKindOf(pointShop);
  const int32_t shop = g_pGameData ? g_pGameData->m_nCurShopId : 0;
  const BYTE state = g_pGlobalData ? static_cast<BYTE>(g_pGlobalData->m_wPack8Selection) : 0;
  // Both requests take the same arguments, so only the method is chosen here and one call serves
  // both.
  const auto send = points ? &CGameControl::SEND_PointShop_Item_Operate : &CGameControl::SEND_Shop_Item_Operate;
  (g_pGameControl->*send)(shop, state, static_cast<BYTE>(operation), static_cast<WORD>(price), good->GetSerial(), 0, 0);
}

// Carries out an operation that Msg accepted for this slot. The item is looked up again, as the
// slot may have been emptied since the menu opened.
void CCtrlGoodIcon::OperateGood(int code) {
  CCharacter* me = g_pCharacter;
  tagGood* good = GetGood();
  if (!me || !good || !good->GetSerial()) return;
  switch (code) {
    case kOperateInlay:
    case kOperateTakeAttribute:
    case kOperateClearHoles: {
      // The jewel operations need a second item in the hand; the slot's item is the one worked on.
      if (me->m_nHoldMode != 1 || !me->m_HandItem.GetSerial()) return;
      // Inlay is sent as 0, the other two as their own enum value, so changing those enum values
      // changes the request.
      const BYTE operation = code == kOperateInlay ? 0 : static_cast<BYTE>(code);
      if (g_pGameControl) g_pGameControl->SEND_JEWEL_OPERATE(good->GetSerial(), me->m_HandItem.GetSerial(), operation);
      // Runs after the request, which still has to read the serial of the item in the hand.
      ReturnItems(0, 0);
      return;
    }
    case kOperateDeco:
      MoveToDecoration(*good);
      return;
    case kOperateUpgradeCookware:
      // The upgrade uses up a card of class 268, sub-type 1717; without one in pack 47 only the
      // alert appears.
      if (!PackHasItemClassShape(47, 268, 1717)) {
        CMsgBoxMgr::PopSimpleAlert("很抱歉，您包裹内没有\"厨具升级卡\"无法升级当前厨具！", 0, 0, 0, 0);
      } else if (good->GetByte(GOOD_OFS_NEED_LEVEL) > 30) {
        CMsgBoxMgr::PopSimpleAlert(
            "很抱歉，本次升级仅针对27-30级（含）以下等级的厨具，请选择低等级厨具进行升级！", 0, 0, 0, 0);
      } else {
        // Reached with a level byte of 30 or less: 30 passes, 31 gets the alert.
        PostWnd(4471, 141, reinterpret_cast<intptr_t>(this));
      }
      return;
    case kOperateToRestaurant:
      SendRestaurantItem(kRestaurantImport, good->GetSerial());
      return;
    case kOperateFromRestaurant:
      SendRestaurantItem(kRestaurantExport, good->GetSerial());
      return;
    case kOperateUseAll:
    case kOperateDestroy: {
      int slot = 0;
      // Finds the record and its slot by serial, as the requests below need the position within
      // the pack.
      tagGood* record = FindInPack(m_nPack, good->GetSerial(), slot);
      // The restaurant's store has its own destroy request and leaves before the usable test,
      // which applies to the other packs.
      if (record && code == kOperateDestroy && m_nPack == kMenuRestaurantPack) {
        SendRestaurantItem(kRestaurantDestroy, record->GetSerial());
        return;
      }
      if (!record || !IsUsableGood(record)) return;
      if (code == kOperateUseAll) {
        // A pet record has no amount, so 0 is sent for it instead of reading that field.
        const DWORD amount = record->IsPet() ? 0 : record->GetAmount();
        SendUse(*record, m_nPack, slot, amount);
      } else {
        PlayerSeams().SendGoodOperate(record, m_nPack, slot, kMenuDestroyPack, 0, 0, 0, 0);
      }
      return;
    }
    case kOperateAskDestroy:
      // Only asks. A yes comes back through Msg with this slot as data and kOperateDestroy as
      // type, and the case above then does the work.
      CMsgBoxMgr::PopSimpleComfirm("你确定要销毁该物品吗？", kMenuOperateReply, kOperateDestroy,
                                   reinterpret_cast<intptr_t>(this), 0, 4, 5);
      return;
    default:
      return;
  }
}

// Moves the slot's record into the decoration pack on the client; no request is sent from here.
void CCtrlGoodIcon::MoveToDecoration(tagGood& good) {
  const int kind = PlayerSeams().GetDecoOperType(good);
  tagGood* deco = FindPackHead(kMenuDecoPack);
  if (kind == 0 || !deco) return;
  // Posted with type 0 before the change and with type 1 and the kind after it. If the place
  // cannot be freed, only the first is posted.
  PostWnd(4442, 0, 0);
  // Class 350, and class 202 with sub-type 7, go to place 1, the rest to place 0: a 202 with
  // sub-type 3 lands in place 0.
  const bool second = good.GetStdMode() == 350 || (good.GetStdMode() == 202 && good.GetShape() == 7);
  tagGood& place = deco[second ? 1 : 0];
  // A record already waiting there goes back to where it came from first, so
  // that it is not overwritten.
  if (place.GetSerial()) ReturnItems(kMenuDecoPack, place.GetSerial());
  if (place.GetSerial()) return;  // it had nowhere to go: this item stays here
  place.CopyFrom(good);
  // The copy remembers its pack and slot, so that it can be returned there later.
  place.SetFromPack(m_nPack);
  place.SetFromPos(m_nSlot);
  // Must follow the copy: good is the slot's own record, and clearing it empties the slot.
  good.Clear();
  SetReserve(kMenuDecoPack, GetReserve(kMenuDecoPack) + 1);
  PostWnd(4442, 1, kind);
}

// Builds the header and an optional four-byte body; the sub-operation goes into param1, so first
// and second land in param2 and param3.
void CCtrlGoodIcon::SendRestaurant(WORD subOperation, int32_t recog, WORD first, WORD second, DWORD serial) {
  if (!g_pGameControl) return;
  MsgHeader head;
  head.recog = recog;
  head.param1 = subOperation;
  head.param2 = first;
  head.param3 = second;
  // Lowest byte first, whatever the machine's order: 0x12345678 is sent as 78 56 34 12.
  const BYTE body[4] = {static_cast<BYTE>(serial), static_cast<BYTE>(serial >> 8), static_cast<BYTE>(serial >> 16),
                        static_cast<BYTE>(serial >> 24)};
  // Serial 0 means a request without a body: null and length 0.
  g_pGameControl->SEND_Restaurant(head, serial ? body : nullptr, serial ? static_cast<int>(sizeof body) : 0);
}
