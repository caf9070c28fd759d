/*
 * Runs three windows around the trees a player shares with up to three partners: the tree itself,
 * the purchase of supplies and the care of a tree. They share the character's lover data.
 * CirculateLover picks a slot and writes its tree id into the player's own record, and the care
 * window finds its tree by that id, so the choice made in the first window steers the other.
 * Drawing reads the data afresh, while actions leave through SendTree as an operation code, a tree
 * id and optional count records; no handler here changes stocks, money or tree values itself.
 */
#include "social/LoveTreeWnds.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "controls/ShopWndParts.h"
#include "model/social/LoverData.h"
#include "world/Character.h"
#include "gui/CtrlWindow.h"

REGISTER_TAG_CLASS(CLoveTreeWnd, CCtrlWindowS, "CLoveTreeWnd", 1);
REGISTER_TAG_CLASS(CLoveTreeStockWnd, CCtrlWindowS, "CLoveTreeStockWnd", 1);
REGISTER_TAG_CLASS(CLoveTreeConsignWnd, CCtrlWindowS, "CLoveTreeConsignWnd", 1);

namespace {

// kTreeShort colours a sum that is above the player's money.
constexpr DWORD kTreeWhite = 0xFFFFFFFF, kTreeGreen = 0xFF00FF00, kTreeShort = 0xFFFF6757;
constexpr DWORD kTreeBackdrop = 0x80150800;
constexpr int kTreeCloseSkin = 1, kTreeGauge = 2626, kTreeGaugeStep = 9, kTreeSegments = 12;
// Base numbers: the stage is added to kTreeFirstPicture and the weather to kTreeFirstWeather, so
// stages 0 to 6 use 4910 to 4916, just below the withered picture.
constexpr int kTreeWithered = 4917, kTreeFirstPicture = 4910, kTreeFirstWeather = 4920;
constexpr int kTreeOpPictures[4] = {4950, 4951, 4952, 4953};  // water, fertilise, insects, fruit
// Message code under which the felling question comes back to the care window's Msg.
constexpr UINT kFellConfirm = 3091;
constexpr int kTreeOkStyle = 4, kTreeCancelStyle = 5;
// Both limits are lengths in digits, not largest values.
constexpr int kTreeDaysLimit = 3, kTreeEditLimit = 3;

CLoverDataMgr* LoverMgr() { return g_pCharacter ? &g_pCharacter->m_LoverData : nullptr; }
CLoverData* OwnRecord() { return LoverMgr() ? LoverMgr()->GetOwnData() : nullptr; }
int TreePlayerMoney() { return g_pCharacter ? g_pCharacter->GetCurrencyAmount(0) : 0; }
const char* TreeOwnName() { return g_pCharacter ? g_pCharacter->GetName() : ""; }

// Without a game control the request is dropped silently. An empty body goes out as a null pointer
// with size 0.
void SendTree(DWORD id, int operation, const std::string& body = std::string()) {
  if (!g_pGameControl) return;
  g_pGameControl->SEND_TreeOperation(static_cast<int32_t>(id), static_cast<DWORD>(operation),
                                     body.empty() ? nullptr : reinterpret_cast<const BYTE*>(body.data()),
                                     static_cast<int>(body.size()));
}

// {2, 4, value}: the one record kind of the tree requests.
std::string CountRecord(DWORD value) {
  // Two 16-bit numbers and a 32-bit value, low byte first: 1000 becomes 2, 0, 4, 0, 0xE8, 3, 0, 0.
  const char bytes[8] = {2, 0, 4, 0, static_cast<char>(value), static_cast<char>(value >> 8),
                         static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
  // The length is passed explicitly because the record contains zero bytes, which would end a C
  // string early.
  return std::string(bytes, sizeof bytes);
}

// A typed count: digits only, 0 for an empty edit.
int EditCount(CCtrlEdit* edit) { return edit ? std::atoi(edit->GetText()) : 0; }

// The whole part of a price, kept within the int range so that a huge index
// the server sends cannot wrap it.
double WholePrice(double value) {
  // Written as a negated test so that a NaN also ends up as 0, together with zero and negative
  // prices.
  if (!(value > 0)) return 0;
  return std::min(std::floor(value), static_cast<double>(INT_MAX));
}

struct SOpArea {
  int op, page, left, top;
};
constexpr int kOpSize = 40;
// Page 1 has the fruit button and page 0 does not, which leaves water alone in its upper row.
// Areas of one page must not overlap, since OperationAt returns the first match.
constexpr SOpArea kOpAreas[] = {
    {TREE_WATER, 1, 212, 161},     {TREE_FERTILISE, 1, 274, 208}, {TREE_INSECTS, 1, 212, 208}, {TREE_PICK, 1, 274, 161},
    {TREE_WATER, 0, 241, 161},     {TREE_FERTILISE, 0, 274, 208}, {TREE_INSECTS, 0, 212, 208},
};

}  // namespace

// ---- the tree window ----

CLoveTreeWnd::CLoveTreeWnd() {
  m_nPageCount = 2;
  m_bUseClassPage = 0;
  // CirculateLover also selects the first tree here; the page it returns is kept until OnCreate
  // applies it.
  m_nStartPage = CirculateLover();
}

// Moves on to the next slot with a known partner, records its tree as the selected one and returns
// the page that suits it: 1 for stage 6, otherwise 0.
int CLoveTreeWnd::CirculateLover() {
  // An open box holds the record of the tree being left, so it is closed before the slot changes.
  if (m_pDisasterBox) ToggleDisasterBox();
  CLoverDataMgr* lover = LoverMgr();
  if (!lover) return 0;
  for (int i = 0; i < 3; i++) {
    // Slots run 1, 2, 3 and back to 1. Starting from 2 the tries are 3, 1, 2, so a search without
    // a match ends on the slot it started from.
    m_nSlot = m_nSlot % 3 + 1;
    const std::string& name = lover->GetName(m_nSlot);
    if (!name.empty() && lover->FindByName(name.c_str())) break;
  }
  CLoveTreeData* tree = lover->GetTree(m_nSlot);
  CLoverData* own = lover->GetOwnData();
  if (tree && own) {
    const DWORD id = tree->GetValue(CLoveTreeData::TAG_ID);
    // The id is stored as four bytes, low byte first. SelectedTree in the care window reads it
    // back from the own record.
    const BYTE bytes[4] = {static_cast<BYTE>(id), static_cast<BYTE>(id >> 8), static_cast<BYTE>(id >> 16),
                           static_cast<BYTE>(id >> 24)};
    own->SetField(CLoverData::TAG_TREE_ID, bytes, 4);
  }
  return tree && tree->GetValue(CLoveTreeData::TAG_STAGE) == 6 ? 1 : 0;
}

CLoveTreeData* CLoveTreeWnd::Tree() const { return LoverMgr() ? LoverMgr()->GetTree(m_nSlot) : nullptr; }

// Coordinates are relative to the window and both edges count: the area at left 212 takes x from
// 212 to 252. Returns -1 outside the page's areas.
int CLoveTreeWnd::OperationAt(int page, int x, int y) {
  for (const SOpArea& a : kOpAreas) {
    if (a.page == page && x >= a.left && x <= a.left + kOpSize && y >= a.top && y <= a.top + kOpSize) return a.op;
  }
  return -1;
}

int CLoveTreeWnd::GaugeSegments(int value, int maximum) {
  if (maximum <= 0) return 0;
  // Multiplied in 64 bits before dividing, so large values do not overflow and small shares are
  // not lost: 50 of 120 gives 600 / 120 = 5 segments. The clamp keeps an overfull gauge at 12.
  return std::clamp(static_cast<int>(static_cast<int64_t>(value) * kTreeSegments / maximum), 0, kTreeSegments);
}

// Tests run from worst shortage to worst excess, and the first that fits decides. With a need of
// 200, water 20 is a share of 0.10 and reads as 180 points short and about to wither, while water
// 150 reads as merely 50 short.
std::string CLoveTreeWnd::WaterLine(int water, int need, int overWatering) {
  char line[64];
  if (water == 0) return "树宝宝已经枯萎";
  // The share in double against the threshold as a 32-bit float (0.15000000596...):
  // exactly 15 % is still short of water.
  const double ratio = need > 0 ? static_cast<double>(water) / need : 1.0;
  if (need > 0 && ratio < static_cast<double>(kDryRatio)) {
    std::snprintf(line, sizeof line, "缺水%d点，将要枯萎", need - water);
  } else if (need > 0 && ratio < 1.0) {
    std::snprintf(line, sizeof line, "缺水%d点", need - water);
  } else if (overWatering == 0) {
    // Reached when there is no shortage, so from here the excess alone decides.
    return "旱涝度正常";
  } else if (overWatering < need / 2) {
    // The limit is half the need in whole numbers: with a need of 100, an excess of 49 is reported
    // in points and 50 counts as flooded.
    std::snprintf(line, sizeof line, "过度浇水%d点", overWatering);
  } else {
    return "水淹严重，成长缓慢";
  }
  return line;
}

void CLoveTreeWnd::OnCreate() {
  GUARD("CLoveTreeWnd::OnCreate");
  shopwnd::EnsurePanel(*this, kWidth, kHeight);
  // The start page was worked out in the constructor, from the stage of the tree selected there.
  m_nCurPage = m_nStartPage;
  SetCloseButton(297, 14, kTreeCloseSkin);
  CreateButton(259, 259, &m_pDisaster, 436, 1, 1, nullptr);
  CreateButton(25, 347, &m_pNextLover, 437, 1, 1, nullptr);
  CreateButton(132, 347, &m_pSupplies, 438, 1, 1, nullptr);
  CreateButton(238, 347, &m_pCare, 439, 1, 1, nullptr);
}

// Removes the box when it is there and makes it otherwise. CirculateLover relies on the first half
// to close it.
void CLoveTreeWnd::ToggleDisasterBox() {
  if (m_pDisasterBox) {
    RemoveControl(&m_pDisasterBox);
    return;
  }
  const CLoveTreeData* tree = Tree();
  if (!tree) return;
  constexpr int kBoxWidth = 180, kBoxLines = 12, kBoxChars = 512;
  const int height = m_nHeight - 110;
  // The size in characters follows from the size in pixels: 180 / 6 = 30 columns and one row per
  // 12 pixels of height, at least one.
  m_pDisasterBox = new CCtrlMultiEdit(kBoxChars, kBoxWidth / 6, std::max(1, height / kBoxLines), 0);
  AddControl(m_pDisasterBox, -1);
  m_pDisasterBox->Create(this, 0, m_nWidth + 10, 100, kBoxWidth, height);
  const char* record = tree->GetText(CLoveTreeData::TAG_DISASTER);
  // An empty record is replaced by a line saying there is none, so the box does not open blank.
  m_pDisasterBox->SetText(*record ? record : "没有相关灾害记录");
}

void CLoveTreeWnd::OnDraw() {
  GUARD("CLoveTreeWnd::OnDraw");
  // The tip is cleared first and set again below only while the pointer is over an operation, so
  // it disappears when the pointer leaves.
  SetTips(nullptr);
  CLoverDataMgr* lover = LoverMgr();
  CLoveTreeData* tree = Tree();
  // A name counts as a partner only if its record is found; otherwise the title carries the
  // player's name alone.
  const std::string partner = lover && lover->FindByName(lover->GetName(m_nSlot).c_str()) ? lover->GetName(m_nSlot) : "";
  const int page = m_nCurPage;
  const DWORD water = tree ? tree->GetValue(CLoveTreeData::TAG_WATER) : 1;
  const DWORD stage = tree ? tree->GetValue(CLoveTreeData::TAG_STAGE) : 7;
  char title[96];
  const char* kind = "友谊之林";
  if (!partner.empty()) {
    std::snprintf(title, sizeof title, "%s和%s的", partner.c_str(), TreeOwnName());
    if (page == 1) kind = water == 0 ? "枯萎之树" : "爱情之树";
    else kind = water == 0 ? "枯萎之树" : (stage > 6 || !tree ? "友谊之树" : CLoveTreeData::kStageTexts[stage]);
  } else {
    std::snprintf(title, sizeof title, "%s 的", TreeOwnName());
  }
  // Both parts are measured together to centre the title as a whole, then drawn one after the
  // other in their own colours.
  const int titleWidth = STRLEN(title, 1) + STRLEN(kind, 1);
  TextOut((m_nWidth - titleWidth) / 2, 14, title, kTreeWhite, 0, 0, 0, 1);
  TextOut((m_nWidth - titleWidth) / 2 + STRLEN(title, 1), 14, kind, kTreeGreen, 0, 0, 0, 1);
  // Page 1 belongs to stage 6 and page 0 to the other stages. When the stage has changed since the
  // page was set, the page is switched and the rest is left to the next drawing, as the page read
  // above is now out of date.
  if (tree && (stage == 6) != (page == 1)) {
    m_nCurPage = page == 1 ? 0 : 1;
    return;
  }
  CLoverData* own = lover ? lover->GetOwnData() : nullptr;
  if (!own) return;
  if (!tree) {
    // Overwrites the selected id when the slot has no tree, so the care window does not go on
    // working with the one chosen before.
    own->SetField(CLoverData::TAG_TREE_ID, "\0\0\0\0", 4);
    return;
  }
  const struct {
    CLoveTreeData::ETag value, maximum;
  } gauges[] = {{CLoveTreeData::TAG_WATER, CLoveTreeData::TAG_WATER_NEED},
                {CLoveTreeData::TAG_BAR2, CLoveTreeData::TAG_BAR2_MAX},
                {CLoveTreeData::TAG_BAR3, CLoveTreeData::TAG_BAR3_MAX}};
  for (int row = 0; row < 3; row++) {
    const int value = static_cast<int>(tree->GetValue(gauges[row].value));
    const int maximum = static_cast<int>(tree->GetValue(gauges[row].maximum));
    const int y = 46 + row * 37;
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", value, maximum);
    TextOut(30, y, text, kTreeWhite, 0, 0, 0, 1);
    const int filled = GaugeSegments(value, maximum);
    // Segments start 9 pixels apart, so a full gauge begins its last one at 30 + 11 * 9 = 129.
    for (int s = 0; s < filled; s++) DrawTexById(30 + s * kTreeGaugeStep, y + 16, kTreeGauge, kInterfacePack, 0xFFFFFFFF);
  }
  const DWORD weather = own->GetValue(CLoverData::TAG_WEATHER);
  DrawTexById(212, 46, kTreeFirstWeather + static_cast<int>(weather), kInterfacePack, 0xFFFFFFFF);
  DrawTexById(150, 120, water == 0 ? kTreeWithered : kTreeFirstPicture + static_cast<int>(stage), kInterfacePack, 0xFFFFFFFF);
  // The bound protects the text table against a number from the data; the same goes for the
  // condition below.
  if (weather < 9) TextOut(212, 110, CLoveTreeData::kWeatherTexts[weather], kTreeWhite, 0, 0, 0, 1);
  const DWORD condition = tree->GetValue(CLoveTreeData::TAG_CONDITION);
  if (condition < 9) TextOut(212, 126, CLoveTreeData::kConditionTexts[condition], kTreeWhite, 0, 0, 0, 1);
  TextOut(30, 290, tree->GetText(CLoveTreeData::TAG_STATUS), kTreeWhite, 0, 0, 0, 1);
  const std::string line = WaterLine(static_cast<int>(water), static_cast<int>(tree->GetValue(CLoveTreeData::TAG_WATER_NEED)),
                                     static_cast<int>(tree->GetValue(CLoveTreeData::TAG_OVER_WATER)));
  TextOut(30, 160, line.c_str(), kTreeWhite, 0, 0, 0, 1);

  const CCtrlMainWin* root = GetRoot();
  // The pointer is turned into window coordinates to match the areas. Without a root it becomes
  // -1, which lies in none of them.
  const int px = root ? root->m_nPointerX - m_nScreenX : -1, py = root ? root->m_nPointerY - m_nScreenY : -1;
  // Indexed like the pictures and tips by a.op - TREE_WATER, so the operation codes must stay
  // consecutive in the order water, fertilise, insects, fruit. Fruit has no stock and takes the 0.
  const DWORD supply[] = {own->GetValue(CLoverData::TAG_WATER_STOCK), own->GetValue(CLoverData::TAG_FERTILISER_STOCK),
                          own->GetValue(CLoverData::TAG_INSECTICIDE_STOCK), 0};
  for (const SOpArea& a : kOpAreas) {
    if (a.page != page) continue;
    const int index = a.op - TREE_WATER;
    // A pressed button is drawn one pixel to the right and down.
    const int shift = m_nPending == a.op ? 1 : 0;
    DrawTexById(a.left + shift, a.top + shift, kTreeOpPictures[index], kInterfacePack, 0xFFFFFFFF);
    if (a.op != TREE_PICK) {
      char count[16];
      std::snprintf(count, sizeof count, "%u", static_cast<unsigned>(supply[index]));
      TextOut(a.left + kOpSize + 2, a.top + kOpSize - 12, count, kTreeWhite, 0, 0, 0, 1);
    }
    if (OperationAt(page, px, py) == a.op) {
      char tip[64];
      const char* const tips[] = {"浇水，您当前的水量%d", "施肥，您当前的肥料%d", "除虫，您当前的除虫剂%d", "采摘你们的爱情果实"};
      // The fruit tip has no %d; the extra argument is then ignored by snprintf.
      std::snprintf(tip, sizeof tip, tips[index], static_cast<int>(supply[index]));
      SetTips(tip);
    }
  }
  if (m_bWaiting) {
    // Elapsed share of the reply time, 0 to 1, which also drives the progress line. The tick
    // difference is unsigned and stays right when the tick count wraps round.
    const float t = static_cast<float>(GetTickCount() - m_dwSendTick) / static_cast<float>(kReplyMs);
    if (t > 1.0f) {
      m_bWaiting = false;
      // The reply text is cleared when the time is up, so the next operation does not start by
      // showing an old answer.
      tree->ClearText(CLoveTreeData::TAG_REPLY);
    } else {
      TextOut(30, 222, tree->GetText(CLoveTreeData::TAG_REPLY), kTreeWhite, 0, 0, 0, 1);
      DrawPerLine(RECT{30, 241, 160, 2}, t, 1);
    }
  }
  if (m_pDisasterBox) DrawLightingRect(kTreeBackdrop, m_pDisasterBox->m_nX, m_pDisasterBox->m_nY, m_pDisasterBox->m_nWidth,
                                       m_pDisasterBox->m_nHeight);
}

bool CLoveTreeWnd::OnLeftButtonDown(int x, int y) {
  // A press outside the areas stores -1, which the release then ignores.
  m_nPending = OperationAt(m_nCurPage, x, y);
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

bool CLoveTreeWnd::OnLeftButtonUp(int x, int y) {
  CLoveTreeData* tree = Tree();
  // The operation comes from the press; the release position goes only to the base class. The test
  // against 0 needs operation codes above 0.
  if (m_nPending > 0 && tree) {
    SendTree(tree->GetValue(CLoveTreeData::TAG_ID), m_nPending);
    m_nPending = -1;
    m_bWaiting = true;
    // The tick starts the reply time that OnDraw measures while m_bWaiting is set.
    m_dwSendTick = GetTickCount();
  }
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

bool CLoveTreeWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CLoveTreeWnd::Msg");
  if (code != CN_CLICK || !data) return CCtrlWindowS::Msg(code, type, data);
  if (shopwnd::From(data, m_pDisaster)) {
    ToggleDisasterBox();
  } else if (shopwnd::From(data, m_pNextLover)) {
    // The returned page fits the new tree, so OnDraw need not switch pages first.
    m_nCurPage = CirculateLover();
  } else if (shopwnd::From(data, m_pSupplies)) {
    // The same post opens the supplies from here and closes them from their own buttons.
    PostWnd(WND_LOVE_TREE_STOCK, 0, 0);
  } else if (shopwnd::From(data, m_pCare)) {
    PostWnd(WND_LOVE_TREE_CONSIGN, 0, 0);
  } else {
    return CCtrlWindowS::Msg(code, type, data);
  }
  return true;
}

void CLoveTreeWnd::OnClickCloseButton() { PostWnd(WND_LOVE_TREE, 0, 0); }

// ---- the supplies ----

double CLoveTreeStockWnd::Price(int count, int unit, float index) {
  // The product is formed in double, so it cannot overflow an int before WholePrice rounds it down
  // and caps it.
  return WholePrice(static_cast<double>(count) * unit * static_cast<double>(index));
}

void CLoveTreeStockWnd::OnCreate() {
  GUARD("CLoveTreeStockWnd::OnCreate");
  shopwnd::EnsurePanel(*this, kWidth, kHeight);
  CreateButton(60, 140, &m_pOk, 4, 1, 1, nullptr);
  CreateButton(206, 140, &m_pCancel, 5, 1, 1, nullptr);
  // Without an own record no edits are made, and OnOk then refuses because they are null.
  if (!OwnRecord()) return;
  for (int i = 0; i < SUPPLIES; i++) {
    auto* edit = new CCtrlEdit;
    AddControl(edit, -1);
    edit->Create(this, 1, -1, kTreeWhite, 0, 139, 49 + i * 22, 28, 14);
    edit->m_bNumberOnly = 1;
    edit->m_nMaxLength = kTreeEditLimit;
    m_pEdits[i] = edit;
  }
}

void CLoveTreeStockWnd::OnDraw() {
  GUARD("CLoveTreeStockWnd::OnDraw");
  shopwnd::Centred(*this, m_nWidth / 2, 10, "采购", kTreeWhite);
  const CLoverData* own = OwnRecord();
  if (!own) return;
  const float index = own->GetFloat(CLoverData::TAG_FORESTRY);
  char text[64];
  std::snprintf(text, sizeof text, "当前林业指数：%f", static_cast<double>(index));
  TextOut(30, 28, text, kTreeWhite, 0, 0, 0, 1);
  const char* const labels[SUPPLIES] = {"养分水(<=%d)", "肥  料(<=%d)", "除虫剂(<=%d)"};
  const int stocks[SUPPLIES] = {static_cast<int>(own->GetValue(CLoverData::TAG_WATER_STOCK)),
                                static_cast<int>(own->GetValue(CLoverData::TAG_FERTILISER_STOCK)),
                                static_cast<int>(own->GetValue(CLoverData::TAG_INSECTICIDE_STOCK))};
  double total = 0;
  for (int i = 0; i < SUPPLIES; i++) {
    const int y = 50 + i * 22;
    // The label shows the room left, not the cap: a cap of 150 with 40 in stock would read 110.
    std::snprintf(text, sizeof text, labels[i], kCaps[i] - stocks[i]);
    TextOut(30, y, text, kTreeWhite, 0, 0, 0, 1);
    TextOut(172, y, "=", kTreeWhite, 0, 0, 0, 1);
    // The edits are read at each drawing, so prices and total follow the typing. An empty edit
    // costs 0.
    const double price = Price(EditCount(m_pEdits[i]), kUnits[i], index);
    total += price;
    std::snprintf(text, sizeof text, "%.0f", price);
    TextOut(186, y, text, kTreeWhite, 0, 0, 0, 1);
    TextOut(260, y, "奥维币", kTreeWhite, 0, 0, 0, 1);
    if (m_pEdits[i]) {
      std::snprintf(text, sizeof text, "当前拥有数量%d", stocks[i]);
      m_pEdits[i]->SetTips(text);
    }
  }
  std::snprintf(text, sizeof text, "%.0f", WholePrice(total));
  // The colour compares the uncapped sum, while the text shows the capped one.
  TextOut(186, 118, text, total > TreePlayerMoney() ? kTreeShort : kTreeWhite, 0, 0, 0, 1);
}

// Checks the three counts together and sends them in one request; a single count over its cap
// stops the whole purchase and leaves the window open.
bool CLoveTreeStockWnd::OnOk() {
  const CLoverData* own = OwnRecord();
  for (CCtrlEdit* edit : m_pEdits) {
    if (!edit) return false;
  }
  if (!own) return false;
  const int counts[SUPPLIES] = {EditCount(m_pEdits[WATER]), EditCount(m_pEdits[FERTILISER]), EditCount(m_pEdits[INSECTICIDE])};
  const int stocks[SUPPLIES] = {static_cast<int>(own->GetValue(CLoverData::TAG_WATER_STOCK)),
                                static_cast<int>(own->GetValue(CLoverData::TAG_FERTILISER_STOCK)),
                                static_cast<int>(own->GetValue(CLoverData::TAG_INSECTICIDE_STOCK))};
  for (int i = 0; i < SUPPLIES; i++) {
    // The cap applies to stock and purchase together: with a cap of 30 and 25 in stock, 5 passes
    // and 6 is refused.
    if (counts[i] + stocks[i] > kCaps[i]) {
      CMsgBoxMgr::PopSimpleAlert("养分水最多购买150份\n肥料最多购买30份\n除虫剂最多900份", 0, 0, 0, 0);
      return false;
    }
  }
  std::string body;
  // The records do not name their supply, so their order tells them apart. A count of 0 is sent
  // too, which keeps the others in place: three records, 24 bytes.
  for (int count : counts) body += CountRecord(static_cast<DWORD>(count));
  // The id is 0 because supplies go to the player and not to a tree.
  SendTree(0, TREE_BUY, body);
  PostWnd(WND_LOVE_TREE_STOCK, 0, 0);
  return true;
}

bool CLoveTreeStockWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CLoveTreeStockWnd::Msg");
  if (code == CN_CLICK && shopwnd::From(data, m_pOk)) {
    // The click is used up whether or not the purchase went out, so the result is not needed here.
    OnOk();
    return true;
  }
  if (code == CN_CLICK && shopwnd::From(data, m_pCancel)) {
    PostWnd(WND_LOVE_TREE_STOCK, 0, 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CLoveTreeStockWnd::OnClickCloseButton() { PostWnd(WND_LOVE_TREE_STOCK, 0, 0); }

// ---- the care window ----

CLoveTreeConsignWnd::CLoveTreeConsignWnd() {
  m_nPageCount = 2;
  m_bUseClassPage = 0;
}

double CLoveTreeConsignWnd::ConsignFee(int days, float index) {
  return WholePrice(static_cast<double>(days) * kDailyFee * static_cast<double>(index));
}

// Looks up the id that the tree window stored in the own record. The result points into the
// manager's map and is null when the id has no entry there.
CLoveTreeData* CLoveTreeConsignWnd::SelectedTree() const {
  CLoverDataMgr* lover = LoverMgr();
  const CLoverData* own = OwnRecord();
  if (!lover || !own) return nullptr;
  auto found = lover->m_Trees.find(own->GetValue(CLoverData::TAG_TREE_ID));
  return found == lover->m_Trees.end() ? nullptr : &found->second;
}

// Builds the current page and also serves to rebuild it after a page change, so what an earlier
// run made is replaced or kept, not doubled.
void CLoveTreeConsignWnd::OnCreate() {
  GUARD("CLoveTreeConsignWnd::OnCreate");
  shopwnd::EnsurePanel(*this, kWidth, kHeight);
  if (!m_pCloseButton) SetCloseButton(302, 10, kTreeCloseSkin);
  // Starts from an empty set of links; otherwise those of the other page would stay clickable.
  m_Links = CVTextLink();
  if (m_pDays) RemoveControl(&m_pDays);
  if (m_nCurPage == 0) {
    m_Links.AddLink(236, 120, "进 行 修 剪", LINK_PRUNE, kTreeGreen);
    m_Links.AddLink(236, 232, "委 托 园 丁", LINK_GARDENER, kTreeGreen);
    m_Links.AddLink(236, 323, "砍       伐", LINK_FELL, kTreeGreen);
    return;
  }
  m_Links.AddLink(58, 392, "委托/追加委托", LINK_CONSIGN, kTreeGreen);
  m_Links.AddLink(220, 392, "取消已有委托", LINK_CANCEL, kTreeGreen);
  const CLoverData* own = OwnRecord();
  // The days edit exists only on page 1 and only with a selected tree. OnDraw and the consign link
  // both cope with its absence.
  if (own && own->GetValue(CLoverData::TAG_TREE_ID) != 0) {
    m_pDays = new CCtrlEdit;
    AddControl(m_pDays, -1);
    m_pDays->Create(this, 1, -1, kTreeWhite, 0, 162, 338, 99, 14);
    m_pDays->m_bNumberOnly = 1;
    m_pDays->m_nMaxLength = kTreeDaysLimit;
  }
}

void CLoveTreeConsignWnd::OnDraw() {
  GUARD("CLoveTreeConsignWnd::OnDraw");
  const CCtrlMainWin* root = GetRoot();
  if (root) m_Links.UpdateHover(root->m_nPointerX - m_nScreenX, root->m_nPointerY - m_nScreenY, 1);
  m_Links.Draw(m_nScreenX, m_nScreenY);
  const CLoveTreeData* tree = SelectedTree();
  char text[96];
  if (m_nCurPage == 0) {
    if (tree) {
      std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(tree->GetValue(CLoveTreeData::TAG_COUNT18)));
      TextOut(236, 150, text, kTreeWhite, 0, 0, 0, 1);
    }
    return;
  }
  const CLoverData* own = OwnRecord();
  // Without the days edit, page 1 shows nothing but its links.
  if (!m_pDays || !own) return;
  TextOut(20, 20, "关于委托", kTreeWhite, 0, 0, 0, 1);
  if (!tree) {
    TextOut(20, 40, "请选择一颗友谊树或者爱情树", kTreeWhite, 0, 0, 0, 1);
    return;
  }
  const float index = own->GetFloat(CLoverData::TAG_FORESTRY);
  std::snprintf(text, sizeof text, "当前林业指数：%f", static_cast<double>(index));
  // The second entry points at the text buffer itself, so these lines must be drawn before the
  // buffer is used again for the fee.
  const char* const lines[] = {"委托时间： 3～21天", text, "每日的维护费用：13万奥维币 × 当前林业指数", "确定委托时需一次性支付全额",
                               "声明：", "由于园丁人数有限，客户众多，所以目前仅", "为您的树木提供基本的浇水和除虫服务。在委托期间，",
                               "您可以进行施肥，等其他具有针对性的养护措施。", "委托：", "缴纳一定费用，由系统为您照看您的小树",
                               "追加委托：", "如果您的剩余委托天数未达到委托上限，", "可以追加委托时间，但委托的总天数不能超过21天",
                               "取消委托：", "如在委托后您需要提前终止服务，我们", "将收取一定的违约金。最后退还您的奥维币为：",
                               "10万 × 提前天数", "由于林业指数波动带来的损失我们无法估计和负责"};
  int y = 40;
  for (const char* line : lines) {
    TextOut(20, y, line, kTreeWhite, 0, 0, 0, 1);
    y += 14;
  }
  char date[64];
  SYSTEMTIME end{};
  // The end date is shown only if the tree is consigned and its time converts to local time; in
  // other cases the line says there is no consignment.
  if (tree->GetValue(CLoveTreeData::TAG_CONSIGNED) &&
      platform::Clock().LocalTimeOf(tree->GetValue(CLoveTreeData::TAG_CONSIGN_END), end)) {
    std::snprintf(date, sizeof date, "您的委托将于%d年%d月%d日过期", end.wYear, end.wMonth, end.wDay);
  } else {
    std::snprintf(date, sizeof date, "您当前并未进行任何委托");
  }
  TextOut(20, 316, date, kTreeWhite, 0, 0, 0, 1);
  TextOut(20, 340, "委托/追加委托天数", kTreeWhite, 0, 0, 0, 1);
  // Worked out from the edit at each drawing, so the fee follows the typing.
  const double fee = ConsignFee(EditCount(m_pDays), index);
  std::snprintf(text, sizeof text, " 委托所需的费用 %.0f", fee);
  TextOut(20, 360, text, fee > TreePlayerMoney() ? kTreeShort : kTreeWhite, 0, 0, 0, 1);
}

void CLoveTreeConsignWnd::OnLink(int id) {
  const CLoverData* own = OwnRecord();
  const DWORD tree = own ? own->GetValue(CLoverData::TAG_TREE_ID) : 0;
  switch (id) {
    case LINK_PRUNE:
      if (own) SendTree(tree, TREE_PRUNE);
      break;
    case LINK_GARDENER:
      SwitchToPage(1);
      if (GetClassFrame() < 1) OnCreate();  // without a frame picture the page is rebuilt here
      break;
    case LINK_FELL:
      // Felling only asks here. The request is sent from Msg when the question comes back as
      // kFellConfirm.
      CMsgBoxMgr::PopSimpleComfirm("真的要砍伐这颗树嘛？", kFellConfirm, 0, 0, 0, kTreeOkStyle, kTreeCancelStyle);
      break;
    case LINK_CONSIGN:
      // An empty or missing edit counts as 0, and then nothing is sent.
      if (own && EditCount(m_pDays) != 0) SendTree(tree, TREE_CONSIGN, CountRecord(static_cast<DWORD>(EditCount(m_pDays))));
      break;
    case LINK_CANCEL:
      if (own) SendTree(tree, TREE_CANCEL_CONSIGN);
      break;
    default: break;
  }
}

bool CLoveTreeConsignWnd::OnLeftButtonUp(int x, int y) {
  const tagTextLink* link = m_Links.HitTest(x, y);
  // Only a release outside the links reaches the base class; a hit is used up here.
  if (!link) return CCtrlWindowS::OnLeftButtonUp(x, y);
  OnLink(link->code);
  return true;
}

bool CLoveTreeConsignWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  if (code == kFellConfirm) {
    // The id is read again on confirmation, so the tree selected at that moment is the one named
    // in the request.
    if (const CLoverData* own = OwnRecord()) SendTree(own->GetValue(CLoverData::TAG_TREE_ID), TREE_FELL);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CLoveTreeConsignWnd::OnClickCloseButton() { PostWnd(WND_LOVE_TREE_CONSIGN, 0, 0); }
