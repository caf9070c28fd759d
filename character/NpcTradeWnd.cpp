/*
 * Runs the two windows in which the player trades with an NPC: a service window whose mode decides
 * its goods, title, picture and OK action, and a buy window with a shelf above and a basket below.
 * Both are built on a base that remembers the NPC and empties the shared tray pack on opening,
 * then returns its goods on closing. Titles, prices and totals are worked out again from the packs
 * and the exchange state on each draw, so the windows keep few figures of their own. OK checks the
 * tray or the selection, then closes the window, sends a request or opens a confirmation whose
 * message code carries the answer on; for the service window that is MB_NPC_TRADE, handled in its
 * Msg.
 */
#include "character/NpcTradeWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "character/NpcWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "data/ItemTemplates.h"
#include "data/StringMgr.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/CtrlScroll.h"
#include "gui/PlainPanel.h"
#include "gui/TextContext.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "model/shop/ExchangeState.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kForgeStatusBit = 3;
constexpr int kShopColumns = 5, kShopRows = 3;
constexpr int kShopOkSkin = 4, kMoneyBoxSkin = 238, kMoneySkin = 92;
constexpr int kShopSelection = 3258;
constexpr int kServicePriceRight = 298;

// What OK does in a mode.
enum EOk { OK_SALE, OK_SUBMIT, OK_PAID, OK_CLOSES, OK_BUY };

// One row per mode. Mode 7, for example, shows pack 9 under its own title with picture 3262, and
// its OK only closes the window; mode 3 uses pack 13, takes the NPC's title and asks for payment
// before it repairs.
struct SModeRow {
  int nMode;
  int nPack;
  const char* pszTitle;  // null: the NPC's title
  int nPicture;          // 0: none
  EOk eOk;
  const char* pszService;  // the paid service's words
};
const SModeRow kModes[] = {
    {1, 13, nullptr, 3263, OK_SALE, nullptr},
    {2, 13, nullptr, 0, OK_SUBMIT, nullptr},
    {3, 13, nullptr, 3260, OK_PAID, "修理"},
    {4, 13, nullptr, 3266, OK_PAID, "治疗"},
    {5, 13, nullptr, 3260, OK_PAID, "修理"},
    {6, 13, nullptr, 0, OK_CLOSES, nullptr},
    {7, 9, "我的仓库", 3262, OK_CLOSES, nullptr},
    {8, 9, "宠物寄养", 3261, OK_CLOSES, nullptr},
    {9, 13, nullptr, 0, OK_CLOSES, nullptr},
    {10, 18, nullptr, 0, OK_BUY, nullptr},
    {11, 13, nullptr, 0, OK_SUBMIT, nullptr},
    {12, 13, nullptr, 2667, OK_SUBMIT, nullptr},
    {13, 13, nullptr, 3126, OK_SALE, nullptr},
    {14, 13, "装备打孔", 4451, OK_PAID, "进行打孔"},
    {15, 13, "除去装备镶嵌宝石", 4451, OK_PAID, "去除宝石"},
    {16, 13, nullptr, 0, OK_CLOSES, nullptr},
    {17, 13, nullptr, 0, OK_CLOSES, nullptr},
    {22, 13, nullptr, 2667, OK_SUBMIT, nullptr},
    {23, 13, nullptr, 2667, OK_SUBMIT, nullptr},
};
const SModeRow kSubmitMode = {0, 13, nullptr, 0, OK_SUBMIT, nullptr};  // 18-21 and the others

// The first row with the mode wins, and a mode without a row gets kSubmitMode. Both are static
// tables, so the reference stays valid.
const SModeRow& ModeRow(int mode) {
  for (const SModeRow& row : kModes) {
    if (row.nMode == mode) return row;
  }
  return kSubmitMode;
}

// The point shop's currencies by kind: title, picture, the refusal.
struct SCurrency {
  int nKind;
  const char* pszTitle;
  int nPicture;
  const char* pszShort;
};
const SCurrency kCurrencies[] = {
    {0, "高级物料", 2660, "交易不成功，您身上的现金不够。"},
    {1, "神秘商店", 2674, "交易不成功，您身上的现金不够。"},
    {2, "神秘商店", 3124, "交易不成功，您身上的%s不够。"},
    {4, "兑换清单", 3189, "交易不成功，您的声望不够。"},
    {8, "兑换物品", 4351, "交易不成功，您的兑奖券不够。"},
    {16, "兑换物品", 4476, "交易不成功，您的积分不够。"},
};
// Null for a kind that is not in the table, such as 3; callers then leave out the title, the
// picture or the refusal.
const SCurrency* FindCurrency(int kind) {
  for (const SCurrency& c : kCurrencies) {
    if (c.nKind == kind) return &c;
  }
  return nullptr;
}

// The clothes shop's list codes by kind: clothes, coats, hats, gloves.
const int kClothesCodes[] = {10, 30, 31, 25};
// Female hats do not follow the rule of the other kinds, whose female code is the male one plus 1.
constexpr int kHatKind = 2, kFemaleHatExtra = 9;
const char* const kKindTips[] = {"衣服都分男女两种！购买\n之前要先看清哦！", "每件衣服都有很\n配的外套，看名\n字就知啦",
                                 "这里有各种各样\n好看的帽子哦！",
                                 "除了我这里手套和护腕，\n戒指也可以戴在手上，不\n过要到饰品店去买了"};

bool StatusBit(int bit) { return g_pCharacter && g_pCharacter->m_SelfHelper.CheckStatus(bit); }

int64_t Money() { return g_pCharacter ? g_pCharacter->GetCurrencyAmount(0) : 0; }

// The player carries more than the maximum load.
bool Overloaded() { return g_pCharacter && g_pCharacter->GetWord(PLAYER_LOAD) > g_pCharacter->GetWord(PLAYER_LOAD_MAX); }

// snprintf cuts the result at 255 bytes and ends it with a zero, so a long text cannot run past
// the buffer.
std::string Format(const char* format, int64_t value, const char* text = "") {
  char out[256];
  std::snprintf(out, sizeof out, format, static_cast<unsigned>(value), text);
  return out;
}

// The tray is closed on the next frame: a close asked for by a click on the
// window must not delete it under its own feet.
void CloseTray() {
  // Both windows are named because the base's close button serves either of them.
  CSelfHelper::PushFrameMsg(WND_NPC_TRADE_S, 0, 0);
  CSelfHelper::PushFrameMsg(WND_NPC_TRADE_Q, 0, 0);
}

CCtrlGoodIcon* NewSlot(CControlContainer* parent, int x, int y, int pack, int slot) {
  auto* icon = new CCtrlGoodIcon;
  parent->AddControl(icon, -1);
  icon->Create(parent, x, y, pack, slot);
  return icon;
}

// A box a figure of the window is written in: it only carries its tip.
CCtrlEdit* NewFigureBox(CControlContainer* parent, int x, int y, int w, int h, const char* tip) {
  auto* box = new CCtrlEdit;
  box->m_bFocusToParent = 1;  // nothing is typed here
  parent->AddControl(box, -1);
  box->Create(parent, 1, -1, 0xFFFFFFFF, CS_NOBACK, x, y, w, h);
  box->SetEnable(0);
  box->SetTips(tip);
  return box;
}

// The sale and storage boxes span the price column, which ends at x 298.
constexpr int kFigureBoxX = 198, kFigureBoxWidth = 100, kFigureBoxHeight = 18;
constexpr int kBasketTop = 215;  // the buy window's goods lie above, the basket below
constexpr int kNoteLineHeight = 12;  // a line of the 12-pixel font
const char kSaleBoxTip[] = "看看你的宠物包裹有没有要卖\n的东东！卖得越多，包裹越轻！\n当然赚的钱也会多多哟！";
const char kBasketBoxTip[] = "买得太多，包裹会变沉！当然花的钱也要注意哟";

CCtrlScroll* NewScroll(CControlContainer* parent, int x, int y) {
  auto* bar = new CCtrlScroll(SCROLL_DEFAULT_SKIN);
  parent->AddControl(bar, -1);
  bar->Create(parent, x, y, 17, 144, 0);
  return bar;
}

// The rows a pack of `count` records needs beyond the three shown.
int ScrollRange(int count) { return std::max(kShopRows, (count + kShopColumns - 1) / kShopColumns) - kShopRows; }

bool PackHasTradeRoad(int pack) { return CCtrlGoodIcon::PackHasItemClassShape(pack, 257, 1); }

}  // namespace

// Counts occupied slots, not pieces: a stack of 20 is one record. Empty slots have serial 0 and
// may lie between full ones, so the whole pack is walked. An unknown pack counts as 0.
int PackRecords(int pack) {
  int slots = 0;
  const tagGood* head = CCtrlGoodIcon::FindPack(pack, slots);
  int records = 0;
  for (int i = 0; head && i < slots; ++i) records += head[i].GetSerial() != 0;
  return records;
}

// The pieces a record is charged for. An amount of 0 counts as one piece, as otherwise the record
// would cost nothing in NpcPackTotal; a pet is one whatever its amount says.
int NpcGoodCount(const tagGood& good) {
  const int amount = good.GetAmount();
  return good.IsPet() || amount == 0 ? 1 : amount;
}

// What the NPC pays: the sum of the records' own stack totals. NpcPackTotal instead multiplies the
// tag value by the pieces, so the two are not interchangeable.
int64_t NpcSaleValue(int pack) {
  int slots = 0;
  const tagGood* head = CCtrlGoodIcon::FindPack(pack, slots);
  int64_t total = 0;
  for (int i = 0; head && i < slots; ++i) {
    if (head[i].GetSerial()) total += head[i].GetGoodStackTotal();
  }
  return total;
}

std::string NpcLoadText() {
  const int load = g_pCharacter ? g_pCharacter->GetWord(PLAYER_LOAD) : 0;
  const int most = g_pCharacter ? g_pCharacter->GetWord(PLAYER_LOAD_MAX) : 0;
  char out[32];
  // A load of 45 out of 60 gives "75.00%". A maximum of 0, as without a character, gives "0.00%"
  // instead of a division by zero.
  std::snprintf(out, sizeof out, "%3.2f%%", most > 0 ? load * 100.0 / most : 0.0);
  return out;
}

int64_t NpcPackTotal(int pack) {
  int slots = 0;
  const tagGood* head = CCtrlGoodIcon::FindPack(pack, slots);
  int64_t total = 0;
  for (int i = 0; head && i < slots; ++i) {
    // The count is widened before the multiplication, so that a large stack at a high price does
    // not overflow 32 bits. Three pieces with a tag value of 250 add 750.
    if (head[i].GetSerial()) total += static_cast<int64_t>(NpcGoodCount(head[i])) * head[i].GetTagValue();
  }
  return total;
}

// ---- the base ----------------------------------------------------------

CNpcBaseWnd::CNpcBaseWnd() {
  const SExchangeState* state = GetExchangeState();
  m_dwNpc = state ? state->talkTargetId : 0;
  const bool onMap = g_pGlobalData && g_pGlobalData->m_MapArray.FindCharacter(m_dwNpc);
  m_nPortrait = onMap ? CNpcWndQ::kPortraitBase + MapNpcFace(m_dwNpc) : 0;
  CCtrlGoodIcon::ClearItems(kTrayPack, 0);
  PostWnd(WND_NPC, -1, 0);
}

// Goods still in the tray go back however the window is closed, because the return sits here and
// not in the close button. The forge needs are cleared only while the forge status is set.
CNpcBaseWnd::~CNpcBaseWnd() {
  CCtrlGoodIcon::ReturnItems(kTrayPack, 0);
  if (StatusBit(kForgeStatusBit)) g_XmlItemMgr.ClearForgeNeed();
}

void CNpcBaseWnd::OnClickCloseButton() { CloseTray(); }

void CNpcBaseWnd::Draw() {
  GUARD("CNpcBaseWnd::Draw");
  CCtrlWindowS::Draw();
  if (m_nPortrait) {
    // The portrait is placed by its bottom edge, so pictures of different heights stand on the
    // same line: with a bottom of 28 and a height of 100 it starts at -72, above the window.
    if (CTexture* tex = GetInterfaceTex(m_nPortrait)) DrawTex(m_nPortraitX, m_nPortraitBottom - tex->GetHeight(), tex, 0xFFFFFFFF);
  }
  const std::string title = GetTitle();
  TextOutAlign(m_nTitleX - 100, m_nTitleY, 200, title.c_str(), 1, NpcTextColour(6), 0, 0, 0, 1);
}

// ---- the service window ----------------------------------------------------------

CNpcTradeWndQ::~CNpcTradeWndQ() {
  SExchangeState* state = GetExchangeState();
  if (state && m_nMode == kPointShop) state->flagB = 0;
  if (state && m_nMode == 13) state->valueC = 0;
  if (m_nMode == 7 && g_pCharacter) g_pCharacter->m_SelfHelper.CancelGoldMove(2);
}

// Returns the needs of the first tray record that has any. The result is null outside the forge
// mode, without the forge status, or while no such record lies in the tray, and Draw then leaves
// the two need texts out.
const tagForgeNeed* CNpcTradeWndQ::ForgedNeed() const {
  if (m_nMode != kForgeMode || !StatusBit(kForgeStatusBit)) return nullptr;
  int slots = 0;
  const tagGood* head = CCtrlGoodIcon::FindPack(kTrayPack, slots);
  for (int i = 0; head && i < slots; ++i) {
    if (!head[i].GetSerial()) continue;
    if (const tagForgeNeed* need = g_XmlItemMgr.GetForgeNeed(head[i].GetSerial())) return need;
  }
  return nullptr;
}

// These modes take one item and get a small layout without a scroll bar or portrait.
bool CNpcTradeWndQ::SingleSlot() const { return m_nMode == 11 || (m_nMode >= 18 && m_nMode <= 21); }

int CNpcTradeWndQ::Pack() const { return ModeRow(m_nMode).nPack; }

// The kind of currency the point shop takes. Without an exchange state it is 0, which is also a
// real kind in the table.
int CNpcTradeWndQ::Currency() const {
  const SExchangeState* state = GetExchangeState();
  return state ? state->flagB : 0;
}

// The point shop is titled by its currency, a mode with its own title by that, and the others by
// the menu text in the exchange state.
std::string CNpcTradeWndQ::GetTitle() {
  if (m_nMode == kPointShop) {
    const SCurrency* c = FindCurrency(Currency());
    return c ? c->pszTitle : "";
  }
  if (const char* title = ModeRow(m_nMode).pszTitle) return title;
  const SExchangeState* state = GetExchangeState();
  return state ? state->menuText : "";
}

void CNpcTradeWndQ::OnCreate() {
  GUARD("CNpcTradeWndQ::OnCreate");
  // Without its frame picture (the demo's pack) the window is a plain panel of its size.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, 320, 260);
  const bool single = SingleSlot();
  m_nPortraitX = single ? 0 : 150;
  m_nPortraitBottom = single ? 0 : 28;
  if (single) m_nPortrait = 0;
  m_nTitleX = single ? 87 : 72;
  m_nTitleY = single ? 28 : 19;
  CreateButton(single ? 20 : 80, single ? 135 : 225, &m_pOk, kShopOkSkin, 1, 1, nullptr);
  SetCloseButton(single ? 95 : 195, single ? 135 : 225, 5);
  m_pScroll = NewScroll(this, 288, 78);
  if (single) {
    m_pScroll->SetShow(0);
    m_pSlots[0] = NewSlot(this, 66, 58, Pack(), 0);
  } else {
    // Five slots to a row, 53 apart across and 50 down: slot 7 is column 2 of row 1, at x 137 and
    // y 130. In a single-slot mode the other entries of m_pSlots stay null, so loops over them
    // test each one.
    for (int i = 0; i < kSlots; ++i) m_pSlots[i] = NewSlot(this, 31 + 53 * (i % kShopColumns), 80 + 50 * (i / kShopColumns), Pack(), i);
  }
  if (m_nMode == kPointShop) {
    for (CCtrlGoodIcon* slot : m_pSlots) {
      if (slot) slot->m_bDropOnly = 1;  // a click selects the goods
    }
  }
  // The pack has to learn the window's mode, because the tray is shared by every mode and by the
  // buy window.
  CCtrlGoodIcon::SetPackMode(kTrayPack, m_nMode);
  switch (m_nMode) {
    case 1:
      SetTips("左键拖动任意物品，就可以全部提取到\n出售栏，准备卖出了。右键点击，可以\n提取部分物品，进行出售！");
      m_pBoxes[0] = NewFigureBox(this, kFigureBoxX, 33, kFigureBoxWidth, kFigureBoxHeight, kSaleBoxTip);
      m_pBoxes[1] = NewFigureBox(this, kFigureBoxX, 55, kFigureBoxWidth, kFigureBoxHeight, kSaleBoxTip);
      break;
    case 7:
      SetTips("除了正在孵化中的宠物蛋和宠物\n不能放在这里，任何东西都可以放！");
      CreateButton(150, 40, &m_pMoneyBox, kMoneyBoxSkin, 1, 1, "仓库存放的金钱，点击钱箱可以提取");
      m_pBoxes[0] = NewFigureBox(this, kFigureBoxX, 45, kFigureBoxWidth, kFigureBoxHeight, "仓库存放的金钱，点击钱箱可以提取");
      // OK only closes in this mode, so the close button is hidden as a duplicate and OK moves to
      // the middle of the window.
      if (m_pCloseButton) m_pCloseButton->SetShow(0);
      if (m_pOk) m_pOk->Move((m_nWidth - m_pOk->m_nWidth) / 2, m_pOk->m_nY);
      break;
    case 8:
      SetTips("寄养栏里，左键拖动任意一个，\n就可以立即领回一个宠物宝宝了！\n如果想寄存未孵化过的宠物蛋，\n要找客栈老板或者仓库管理员哟！");
      m_pBoxes[0] = NewFigureBox(this, 188, 46, 107, 18, "自己所持金钱数量！");
      m_pNote = new CControl;
      AddControl(m_pNote, -1);
      m_pNote->Create(this, 29, 45, 94, 27, CS_NOBACK, 0, nullptr);
      m_pNote->SetText("注意拉！带宠物宝宝数\n量是有限的！要看你的\n宠物蛋包包有多大啦.");
      break;
    default: break;
  }
}

bool CNpcTradeWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CNpcTradeWndQ::Msg");
  if (IsClickFrom(code, data, m_pOk)) {
    // OnOk returns false when the window is finished; true keeps it open for an alert, a
    // confirmation or further goods.
    if (!OnOk()) CloseTray();
    return true;
  }
  if (IsClickFrom(code, data, m_pMoneyBox)) {
    if (g_pCharacter) g_pCharacter->m_SelfHelper.MoveGold(2);
    return true;
  }
  if (code == 519) {
    auto* slot = reinterpret_cast<CCtrlGoodIcon*>(data);
    const tagGood* good = slot ? slot->GetGood() : nullptr;
    if (!good) return true;
    m_dwSelected = good->GetSerial();
    // With currency kind 0 the click also sends the goods with their full count at once. With the
    // other kinds it only marks the record, and OK buys it.
    if (Currency() == 0 && g_pGameControl && m_dwSelected) {
      g_pGameControl->SEND_Exchange_Put_Good(static_cast<int32_t>(m_dwNpc), static_cast<WORD>(m_nMode), m_dwSelected,
                                             static_cast<WORD>(NpcGoodCount(*good)));
    }
    return true;
  }
  // Reached from the confirmations opened in OnOk, and directly from OnOk in the modes that submit
  // without asking.
  if (code == MB_NPC_TRADE) {
    if (g_pGameControl && g_pCharacter) {
      g_pGameControl->SEND_Exchange_Submit_Goods(static_cast<int32_t>(m_dwNpc),
                                                 static_cast<WORD>(g_pCharacter->m_nSubmitValue[0]));
    }
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// Chooses by the mode's row, not by the mode number, what OK does. Returns false when the caller
// should close the window.
bool CNpcTradeWndQ::OnOk() {
  GUARD("CNpcTradeWndQ::OnOk");
  const SModeRow& row = ModeRow(m_nMode);
  const int placed = PackRecords(kTrayPack);
  const int64_t total = m_nMode == kSaleMode ? NpcSaleValue(kTrayPack) : NpcPackTotal(kTrayPack);
  switch (row.eOk) {
    case OK_SALE: {
      // An empty tray is ignored without a message; OK_PAID below answers it with an alert.
      if (placed == 0) return true;
      std::string text;
      // The question depends on what is earned: voucher points if the tray holds such goods, gold
      // if the total is not 0, and otherwise the goods are handed over for nothing.
      if (PackHasTradeRoad(kTrayPack)) text = Format("您确认出售这些商品吗？将获得%d货币凭证点数", total);
      else if (total != 0) text = Format("您确认出售这些商品吗？将获得%d金币", total);
      else text = "您确认要提交这些原料吗？";
      CMsgBoxMgr::PopSimpleComfirm(text.c_str(), MB_NPC_TRADE, 1, 0, 0, 4, 5);
      return true;
    }
    case OK_PAID: {
      const bool punch = m_nMode == 14 || m_nMode == 15;
      if (placed == 0) {
        CMsgBoxMgr::PopSimpleAlert(punch ? "放入物品呢" : "您还没有给我要修理的东西，放在修理栏里即可。", 0, 0, 0, 0);
      } else if (Money() < total) {
        CMsgBoxMgr::PopSimpleAlert(g_StringMgr.m_szNoMoney, 0, 0, 0, 0);
      } else if (total != 0) {
        const std::string text =
            Format(punch ? "您确认支付%u金币%s吗？" : "您确认支付%u金币进行%s吗？", total, row.pszService);
        CMsgBoxMgr::PopSimpleComfirm(text.c_str(), MB_NPC_TRADE, 1, 0, 0, 4, 5);
      }
      return true;
    }
    case OK_BUY: {
      const tagGood* good = nullptr;
      int slots = 0;
      const tagGood* head = CCtrlGoodIcon::FindPack(Pack(), slots);
      for (int i = 0; head && i < slots && m_dwSelected; ++i) {
        // Only the serial was kept at the click, so the record is looked up again; if it has left
        // the pack, the player is told to choose.
        if (head[i].GetSerial() == m_dwSelected) good = &head[i];
      }
      if (!good) {
        CMsgBoxMgr::PopSimpleAlert("您还没有选择想买的物料啊！", 0, 0, 0, 0);
        return true;
      }
      const int kind = Currency();
      const int have = g_pCharacter ? g_pCharacter->GetCurrencyAmount(kind) : 0;
      if (have < good->GetTagValue()) {
        const SCurrency* c = FindCurrency(kind);
        const std::string text = c ? Format(c->pszShort, 0, g_StringMgr.m_szPointName) : "";
        if (!text.empty()) CMsgBoxMgr::PopSimpleAlert(text.c_str(), 0, 0, 0, 0);
        return true;
      }
      if (g_pGameControl) g_pGameControl->SEND_Exchange_Buy_Ok(static_cast<int32_t>(m_dwNpc), m_dwSelected, 0, 0);
      return false;
    }
    case OK_CLOSES: return false;
    // Sends through the same branch of Msg that a confirmation would reach, without asking first.
    case OK_SUBMIT: Msg(MB_NPC_TRADE, 1, 0); return true;
  }
  return true;
}

void CNpcTradeWndQ::OnDraw() {
  GUARD("CNpcTradeWndQ::OnDraw");
  if (m_nMode == 11) TextOut(20, 110, "你确定要鉴定吗?", NpcTextColour(0), 0, 0, 0, 1);
  if (m_nMode >= 18 && m_nMode <= 21) TextOut(20, 110, "请放入物品", NpcTextColour(0), 0, 0, 0, 1);
  if (m_pNote) LineTextOut(m_pNote->m_nX, m_pNote->m_nY, m_pNote->GetText(), NpcTextColour(0), 0, kNoteLineHeight);
  // These modes show a whole stored or offered pack, so the scroll range comes from its slot
  // count; the others show the tray and count only its occupied slots.
  const bool whole = m_nMode == 7 || m_nMode == 8 || m_nMode == kPointShop;
  int slots = 0;
  CCtrlGoodIcon::FindPack(Pack(), slots);
  if (m_pScroll) m_pScroll->SetRange(ScrollRange(whole ? slots : PackRecords(kTrayPack)));
  if (m_nMode != kPointShop || !m_dwSelected) return;
  for (CCtrlGoodIcon* slot : m_pSlots) {
    const tagGood* good = slot ? slot->GetGood() : nullptr;
    // Compares serials, so the frame stays with the chosen goods in whichever slot shows them.
    if (good && good->GetSerial() == m_dwSelected) {
      DrawTexById(slot->m_nX + 4 - 5, slot->m_nY + 4 - 3, kShopSelection, kInterfacePack, 0xFFFFFFFF);
    }
  }
}

// The order matters: the base draws the window, portrait and title first, then the mode's picture
// goes over them at the window's corner, and the figures are written last so that the picture does
// not cover them.
void CNpcTradeWndQ::Draw() {
  GUARD("CNpcTradeWndQ::Draw");
  CNpcBaseWnd::Draw();
  int picture = ModeRow(m_nMode).nPicture;
  if (m_nMode == kForgeMode && StatusBit(kForgeStatusBit)) picture = 3210;
  if (m_nMode == kPointShop) {
    const SCurrency* c = FindCurrency(Currency());
    picture = c ? c->nPicture : 0;
  }
  if (picture) DrawTexById(0, 0, picture, kInterfacePack, 0xFFFFFFFF);
  const DWORD plain = NpcTextColour(0);
  // Writes right-aligned text ending at the given edge, in a box 150 wide: the default edge of 298
  // gives x 148 to 298.
  const auto right = [&](int y, const std::string& text, DWORD colour, int edge = kServicePriceRight) {
    TextOutAlign(edge - 150, y, 150, text.c_str(), 2, colour, 0, 0, 0, 1);
  };
  m_nTotal = m_nMode == kSaleMode ? NpcSaleValue(kTrayPack) : NpcPackTotal(kTrayPack);
  m_nCount = 0;
  switch (m_nMode) {
    case kSaleMode:
      right(37, NpcLoadText(), plain);
      right(60, std::to_string(m_nTotal), plain);
      break;
    case 3:
    case 4:
    case 5:
    case 14:
    case 15: {
      const tagForgeNeed* need = ForgedNeed();
      // While forging, the price moves up from 50 to 37 to leave room for the two need texts at
      // 59.
      right(m_nMode == kForgeMode && StatusBit(kForgeStatusBit) ? 37 : 50, std::to_string(m_nTotal), plain);
      if (need) {
        right(59, need->szFirst, plain);
        right(59, need->szSecond, plain, 198);
      }
      break;
    }
    case 7: right(50, std::to_string(g_pCharacter ? g_pCharacter->GetWarehouseGold() : 0), plain); break;
    case 8:
      DrawTexById(152, 42, 776, kInterfacePack, 0xFFFFFFFF);
      right(50, std::to_string(Money()), plain, 293);
      break;
    case kPointShop: {
      const int kind = Currency();
      const int have = g_pCharacter ? g_pCharacter->GetCurrencyAmount(kind) : 0;
      // Kind 4 also shows what the player holds, at 60, so its price is written higher, at 36
      // instead of 50.
      if (kind == 4) right(60, std::to_string(have), plain);
      int slots = 0;
      const tagGood* head = CCtrlGoodIcon::FindPack(Pack(), slots);
      for (int i = 0; head && i < slots && m_dwSelected; ++i) {
        if (head[i].GetSerial() != m_dwSelected) continue;
        right(kind == 4 ? 36 : 50, std::to_string(head[i].GetTagValue()),
              have < head[i].GetTagValue() ? g_pGameData->GetColor(CTextColor::GetColorIndex(5)) : plain);
      }
      break;
    }
    case 13: {
      int placed = 0;
      int slots = 0;
      const tagGood* head = CCtrlGoodIcon::FindPack(kTrayPack, slots);
      for (int i = 0; head && i < slots; ++i) placed += head[i].GetSerial() ? NpcGoodCount(head[i]) : 0;
      const SExchangeState* state = GetExchangeState();
      // What is still to be handed in: the state's count less the pieces in the tray. With 10
      // wanted and a stack of 4 placed, 6 is shown.
      m_nCount = (state ? state->valueC : 0) - placed;
      right(37, std::to_string(m_nCount), plain);
      right(60, std::to_string(m_nTotal), plain);
      break;
    }
    default: break;
  }
}

// ---- the buy window ----------------------------------------------------------

void CNpcTradeWndS::TakeHandArgument(intptr_t arg) {
  const int kind = static_cast<int>(arg);
  m_nListKind = kind == LIST_CLOTHES || kind == LIST_GIFTS ? kind : LIST_SHOP;
}

CNpcTradeWndS::~CNpcTradeWndS() {
  // A goods record picked from the list and still on the mouse is dropped.
  if (g_pCharacter && g_pCharacter->m_nHoldPack == kShelfPack) CCtrlGoodIcon::EmptyMouse(*g_pCharacter);
}

void CNpcTradeWndS::OnCreate() {
  GUARD("CNpcTradeWndS::OnCreate");
  // Without its frame picture (the demo's pack) the window is a plain panel of its size.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, 320, 450);
  m_nPortraitX = 150;
  m_nPortraitBottom = 35;
  m_nTitleX = 80;
  m_nTitleY = 19;
  SetCloseButton(195, 420, 5);
  CreateButton(80, 420, &m_pOk, kShopOkSkin, 1, 1, nullptr);
  for (int i = 0; i < kSlots; ++i) {
    const int x = 31 + 52 * (i % kShopColumns), row = i / kShopColumns;
    // Shelf and basket share their columns, 52 apart, and differ only in height: slot 7 lies at x
    // 135, at y 119 in the shelf and y 320 in the basket.
    m_pGoods[i] = NewSlot(this, x, 70 + 49 * row, kShelfPack, i);
    m_pBasket[i] = NewSlot(this, x, 271 + 49 * row, kTrayPack, i);
  }
  m_pGoodsScroll = NewScroll(this, 288, 65);
  m_pBasketScroll = NewScroll(this, 288, 266);
  // Gifts cost nothing, so their window has no boxes for money, load or cost, and OnDraw leaves
  // those figures out as well.
  if (m_nListKind != LIST_GIFTS) {
    CreateButton(17, 238, &m_pMoney, kMoneySkin, 1, 0, "自己所持金钱数量");
    m_pMoneyBox = NewFigureBox(this, 49, 242, 94, 16, "自己所持金钱数量");
    m_pLoadBox = NewFigureBox(this, 205, 218, 106, 19, kBasketBoxTip);
    m_pCostBox = NewFigureBox(this, 205, 240, 106, 18, kBasketBoxTip);
  }
  if (m_nListKind == LIST_CLOTHES) {
    m_pKinds = new CCtrlRadioGroup;
    AddControl(m_pKinds, -1);
    m_pKinds->Create(this, 78, 39, 0, 4, 0, 0, 1);
    for (int i = 0; i < 4; ++i) m_pKinds->SetRadioTips(kKindTips[i], i);
    m_pSexes = new CCtrlRadioGroup;
    AddControl(m_pSexes, -1);
    // The sex group starts on the player's own sex, so the first list asked for suits the
    // character.
    const int sex = g_pCharacter && g_pCharacter->GetSex() ? 1 : 0;
    m_pSexes->Create(this, 18, 37, 0, 2, sex, 0, 1);
    m_pSexes->SetRadioText("男式", 0);
    m_pSexes->SetRadioText("女式", 1);
    // Sent after both groups exist, because the list code is made from their selections.
    SendTypeChange();
  }
}

// Turns a kind and a sex into the list code. Clothes are 10, or 11 for sex 1; hats are 31, or 31 +
// 9 = 40. A negative sex leaves the kind's base code, and an unknown kind gives 0.
int CNpcTradeWndS::ClothesCode(int kind, int sex) {
  if (kind < 0 || kind >= 4) return 0;
  int code = kClothesCodes[kind];
  if (sex < 0) return code;
  if (kind != kHatKind) code += sex;
  else if (sex == 1) code += kFemaleHatExtra;
  return code;
}

void CNpcTradeWndS::SendTypeChange() {
  const int kind = m_pKinds ? m_pKinds->m_nSelected : 0;
  // A hidden sex group counts as no sex. This matters for the coats: their code 30 plus 1 would be
  // 31, which is the code of the hats.
  const int sex = m_pSexes && m_pSexes->IsShow() ? m_pSexes->m_nSelected : -1;
  if (g_pGameControl) g_pGameControl->SEND_Exchange_Buy_Kind_Ok(static_cast<int32_t>(m_dwNpc), static_cast<WORD>(ClothesCode(kind, sex)), 0, 0, 0);
}

int64_t CNpcTradeWndS::GetBasketMoney() const { return NpcPackTotal(kTrayPack); }

int CNpcTradeWndS::GetBasketCount() const { return PackRecords(kTrayPack); }

bool CNpcTradeWndS::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CNpcTradeWndS::Msg");
  if (IsClickFrom(code, data, m_pOk)) {
    OnOk();
    return true;
  }
  if (code == CN_CLICK && m_pKinds && reinterpret_cast<CControl*>(data) == m_pKinds) {
    // The sex group shows for the clothes and the hats, which both come in two.
    const bool sexed = m_pKinds->m_nSelected == 0 || m_pKinds->m_nSelected == kHatKind;
    if (m_pSexes) {
      // Done before the request, since SendTypeChange looks at whether the group is shown.
      m_pSexes->SetShow(sexed ? 1 : 0);
      m_pSexes->SetEnable(sexed ? 1 : 0);
    }
    SendTypeChange();
    return true;
  }
  if (code == CN_CLICK && m_pSexes && reinterpret_cast<CControl*>(data) == m_pSexes) {
    SendTypeChange();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// Checks money, then load, and asks for confirmation only when both pass. Nothing is sent from
// here; a yes comes back as MB_NPC_BUY, or as MB_ENGAGE for gifts, which skip the checks.
void CNpcTradeWndS::OnOk() {
  GUARD("CNpcTradeWndS::OnOk");
  if (m_nListKind == LIST_GIFTS) {
    CMsgBoxMgr::PopSimpleComfirm("您确认要收下这些礼物吗？", MB_ENGAGE, 1, 0, 0, 4, 5);
    return;
  }
  const int64_t cost = NpcPackTotal(kTrayPack);
  const int64_t money = CCtrlGoodIcon::GetUserPackGold();
  // The trade decides the currency: both the refusal and the question speak of voucher points
  // instead of gold when it is set.
  const bool road = CCtrlGoodIcon::IsTradeRode();
  if (money < cost) {
    CMsgBoxMgr::PopSimpleAlert(road ? g_StringMgr.m_szNoVoucher : g_StringMgr.m_szNoMoney, 0, 0, 0, 0);
    return;
  }
  if (Overloaded()) {
    CMsgBoxMgr::PopSimpleAlert("您会背不动这些物品的，整理一下行囊吧。", 0, 0, 0, 0);
    return;
  }
  // An empty basket costs 0 and ends here without a message.
  if (cost == 0) return;
  const std::string text =
      Format(road ? "您确认支付%u货币凭证点数购买这些物品吗？" : "您确认支付%u金币购买这些物品或服务吗？", cost);
  CMsgBoxMgr::PopSimpleComfirm(text.c_str(), MB_NPC_BUY, 1, 0, 0, 4, 5);
}

void CNpcTradeWndS::OnDraw() {
  GUARD("CNpcTradeWndS::OnDraw");
  int goods = 0;
  CCtrlGoodIcon::FindPack(kShelfPack, goods);
  if (m_pGoodsScroll) m_pGoodsScroll->SetRange(ScrollRange(goods));
  if (m_pBasketScroll) m_pBasketScroll->SetRange(ScrollRange(PackRecords(kTrayPack)));
  // The bars move by rows while slots are numbered singly, so a position of 2 makes slot 10 the
  // first one shown.
  const int goodsTop = m_pGoodsScroll ? m_pGoodsScroll->GetPos() * kShopColumns : 0;
  const int basketTop = m_pBasketScroll ? m_pBasketScroll->GetPos() * kShopColumns : 0;
  for (int i = 0; i < kSlots; ++i) {
    if (m_pGoods[i]) m_pGoods[i]->m_nSlot = goodsTop + i;
    if (m_pBasket[i]) m_pBasket[i]->m_nSlot = basketTop + i;
  }
  if (m_nListKind == LIST_GIFTS) return;
  // The tip says what a click does in the half under the mouse.
  const int mouseY = m_pRoot ? m_pRoot->m_nPointerY - m_nScreenY : 0;
  const char* tip = mouseY < kBasketTop ? "左键点击任意物品，可以提取到购物栏" : "左键点击任意物品，可以退给出售栏";
  // The tip is set only when its words change, as this runs on each draw.
  if (!GetTips() || std::strcmp(GetTips(), tip) != 0) SetTips(tip);
  m_nCost = NpcPackTotal(kTrayPack);
  const int64_t money = CCtrlGoodIcon::GetUserPackGold();
  TextOutAlign(138 - 120, 245, 120, std::to_string(money).c_str(), 2, NpcTextColour(0), 0, 0, 0, 1);
  // The cost turns to the warning colour under the same comparison that makes OnOk refuse the
  // purchase, so the player sees it beforehand.
  TextOutAlign(306 - 120, 245, 120, std::to_string(m_nCost).c_str(), 2,
               money < m_nCost ? g_pGameData->GetColor(CTextColor::GetColorIndex(5)) : NpcTextColour(0), 0, 0, 0, 1);
  TextOutAlign(306 - 120, 224, 120, NpcLoadText().c_str(), 2, NpcTextColour(0), 0, 0, 0, 1);
}
