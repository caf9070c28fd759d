/*
 * Runs the treasure card game: a light circles a ring of prizes, stops on a target chosen
 * beforehand, and a prize from the waiting row flies into the emptied place. OnCreate sends the
 * start request, and the first Draw after it enlarges the window and makes it ready. From then on
 * Draw drives each opening through spin and result by elapsed time, and RunResult goes back to
 * ready, starts another card or closes. Prizes, EXP and the quick-open flags live in
 * g_TreasureBox, which the settings window changes too. The spin is only display: the opening is
 * requested when the ring stops.
 */
#include "events/TreasureBoxWnd.h"

#include <algorithm>
#include <cstdio>

#include "controls/CtrlGoodIcon.h"
#include "controls/CtrlTip.h"
#include "engine/core/Audio.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "model/events/TreasureBox.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "model/character/PetPortraits.h"
#include "controls/LookButton.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/AutoFightState.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kCardInterfacePack = 3, kCardItemPack = 5;
constexpr int kCardCloseSkin = 455;
constexpr int kCardPlaceSize = 32;
constexpr DWORD kCardWhite = 0xFFFFFFFF, kCardYellow = 0xFFFFFF00, kCardHalfAlpha = 0x80FFFFFF;
constexpr int kCardHighlightDx = 104, kCardHighlightDy = 118, kCardTrailDx = 100, kCardTrailDy = 120;
constexpr int kCardEffectDx = 90, kCardEffectDy = 80;
constexpr int kCardPetIconDx = 11, kCardPetIconDy = 10;
constexpr int kCardTitleX = 158, kCardTitleY = 12;
constexpr int kCardPictureX = 112, kCardPictureY = 89;
constexpr int kCardBarX = 25, kCardBarY = 397;
constexpr int kCardBarLeft = 25, kCardBarRight = 231, kCardBarTop = 404, kCardBarBottom = 421;
// The key spot of state 0: right of 176 up to 227, below 96 up to 135.
constexpr int kCardKeyLeft = 176, kCardKeyRight = 227, kCardKeyTop = 96, kCardKeyBottom = 135;
constexpr int kCardSetWnd = AUTO_TREASURE_BOX_SET;
constexpr int kCardSaleWnd = 4414;

// The coin prize's pictures by its count.
struct SCardCoinPicture {
  int nCount, nPicture;
};
const SCardCoinPicture kCardCoinPictures[] = {{1, 7762},  {2, 7763},  {4, 7764},  {8, 7765},
                                      {10, 7766}, {16, 7767}, {20, 7768}, {40, 7769}};
constexpr int kCardMaxCountShown = 40;

const char* const kCardPriceLines[] = {"每2点券可购买一把持久1的传说钥匙", "每点点券可购买一把持久1的魔幻钥匙",
                                   "每点点券可购买两把持久1的艺术钥匙", "每5万金币可购买一把持久1的精纯钥匙", " "};
const char kCardNoKey[] = "包裹中已没有相应的纸牌钥匙";
const char kCardBagFull[] = "包裹空间已满,请先整理包裹";

// Ages are taken as unsigned differences of this tick, which stay right when the tick count wraps
// to zero.
DWORD CardNow() { return GetTickCount(); }

void CardAlert(const char* text) { CMsgBoxMgr::PopSimpleAlert(text, 0, 0, 0, 0); }

// Gives null when there is no texture manager, so callers test the result before drawing.
CTexture* CardTex(int id) { return g_pTexManage ? g_pTexManage->GetTex(0, kCardInterfacePack, id, 0, 0) : nullptr; }

// An unavailable bag counts as not full, so it doesn't block an opening.
bool CardBagIsFull() {
  const tagGood* bag = TreasureBag();
  if (!bag) return false;
  for (int i = 0; i < kBagSlots; ++i) {
    if (!bag[i].GetSerial()) return false;
  }
  return true;
}

// A negative slot, FindKeySlot's answer when there is no key, gives serial 0 instead of indexing
// the bag.
DWORD CardKeySerial(int slot) {
  const tagGood* bag = TreasureBag();
  return bag && slot >= 0 ? bag[slot].GetSerial() : 0;
}

}  // namespace

// ---- the ring ------------------------------------------------------------------------------

void STreasureRing::Run(DWORD now, DWORD elapsed, int target) {
  if (elapsed < kFastMs) {
    slowing = false;
    if (now - lastStep > kStepMs) Advance(now);
  }
  if (!slowing && now - lastStep > kStepMs) Advance(now);
  // Slowing starts only when the target lies exactly kSlowPlaces ahead and kSlowAfterMs has
  // passed. If the time runs out elsewhere on the ring, the light keeps its fast pace until it
  // reaches that spot.
  if (static_cast<int>((counter + kSlowPlaces) % kPlaces) == target && elapsed > kSlowAfterMs) slowing = true;
  if (!slowing) return;
  // Finds how many places k are still to go and waits SlowStepMs(k) before the next step, so each
  // remaining place can have its own delay. On the target itself no k matches, as long as
  // kSlowPlaces is below kPlaces, and the light rests there.
  for (int k = kSlowPlaces; k >= 1; --k) {
    if (static_cast<int>((counter + k) % kPlaces) != target || elapsed <= kSlowAfterMs) continue;
    if (now - lastStep <= SlowStepMs(k)) break;
    Advance(now);
  }
}

// Entries 0 to 15 run clockwise round the ring from the top left corner; 16 to 18 are the waiting
// row below it. Code that steps along the ring or adds to kWaitingPlace depends on this order.
const STreasurePlace kTreasurePlaces[19] = {
    {25, 35},   {85, 35},   {143, 35},  {200, 35},  {258, 35},  {258, 88},  {258, 141},
    {258, 192}, {258, 245}, {200, 245}, {143, 245}, {85, 245},  {25, 245},  {25, 192},
    {25, 141},  {25, 88},   {84, 311},  {143, 311}, {200, 311},
};

// Each place is a 32-pixel square without its far edges, and the gaps between squares give -1.
// Place 0 covers x 25 to 56 and place 1 starts at 85, so x 60 in the top row hits nothing.
int TreasurePlaceAt(int x, int y, int count) {
  for (int p = 0; p < count && p < 19; ++p) {
    const STreasurePlace& at = kTreasurePlaces[p];
    if (x >= at.x && x < at.x + kCardPlaceSize && y >= at.y && y < at.y + kCardPlaceSize) return p;
  }
  return -1;
}

void DrawTreasureHighlight(CControl& wnd, int place) {
  // Only the 16 ring places can be lit, so a waiting place is refused.
  if (place < 0 || place >= 16 || !g_pGraphic) return;
  CTexture* tex = CardTex(CTreasureBoxWnd::kHighlight);
  if (!tex) return;
  g_pGraphic->SetBlendMode(2);
  g_pGraphic->DrawTex(wnd.m_nScreenX + kTreasurePlaces[place].x - kCardHighlightDx,
                      wnd.m_nScreenY + kTreasurePlaces[place].y - kCardHighlightDy, tex, kCardWhite);
  // The blend mode is shared drawing state, so it is put back before anything else is drawn.
  g_pGraphic->SetBlendMode(0);
}

// Returns true only for a present, splittable item, which it leaves undrawn for the caller to draw
// with its count. False means that the picture is already drawn or there is nothing to draw.
bool DrawPrizePicture(CControl& wnd, const TreasureBoxRecord& prize, int x, int y, DWORD colour, int petDx, int petDy,
                      int& count) {
  count = 0;
  if (!prize.bPresent) return false;
  if (prize.nKind == CTreasureBoxMgr::PRIZE_PET) {
    wnd.DrawTexById(x - petDx, y - petDy, PetIconBase(prize.nPicture) + 1, kCardInterfacePack, colour);
    return false;
  }
  if (prize.nKind != CTreasureBoxMgr::PRIZE_ITEM) return false;
  if (!CCtrlGoodIcon::IsSplitableGood(&prize.item, false)) {
    wnd.DrawTexById(x, y, prize.nPicture, kCardItemPack, colour);
    return false;
  }
  // A pet or an amount of 0 counts as one piece; an amount of 8 stays 8.
  count = prize.item.IsPet() || prize.item.GetAmount() == 0 ? 1 : prize.item.GetAmount();
  return true;
}

// ---- the card window -----------------------------------------------------------------------

STreasureRing& CTreasureBoxWnd::Ring() {
  static STreasureRing ring;
  return ring;
}

CTreasureBoxWnd::SFlight& CTreasureBoxWnd::Flight() {
  static SFlight flight;
  return flight;
}

DWORD& CTreasureBoxWnd::LastOffer() {
  // Static, so closing and reopening the window doesn't restart the interval between key offers.
  static DWORD tick = 0;
  return tick;
}

CTreasureBoxWnd::CTreasureBoxWnd() {
  m_dwAutoFlags &= ~AUTO_REOPEN;
  // Fills slotOrder before any drawing or mouse code can use it as an index.
  ShuffleSlots();
}

CTreasureBoxWnd::~CTreasureBoxWnd() {
  // The manager is global and outlives the window, so the prizes and card state are dropped here.
  g_TreasureBox.Clear();
}

// Share of the EXP bar to fill, kept within 0.01 and 1 so that a sliver is always visible. 50 of
// 200 gives 0.25, and 300 of 200 gives 1. The zero test also prevents a division by zero.
float CTreasureBoxWnd::ExpRatio(int exp, int full) {
  if (exp == 0 || full == 0) return 0.01f;
  return std::clamp(static_cast<float>(exp) / static_cast<float>(full), 0.01f, 1.0f);
}

// Gives every opening its own place even when targets repeat. Targets 5, 9, 5, 5 become 5, 9,
// kWaitingPlace + 0 and kWaitingPlace + 2, because each repeat is matched with the nearest earlier
// equal one.
void CTreasureBoxWnd::SpreadEqualTargets(const int targets[kOpenings], int places[kOpenings]) {
  std::copy(targets, targets + kOpenings, places);
  // A target equal to an earlier one shows its result in the waiting row, at
  // the place below that earlier opening.
  for (int j = kOpenings - 1; j >= 1; --j) {
    for (int m = j - 1; m >= 0; --m) {
      if (places[j] == places[m]) {
        places[j] = kWaitingPlace + m;
        break;
      }
    }
  }
}

// Decides where each opening stops and which prize record each place shows. slotOrder maps a place
// to a record index; the first kOpenings records are the results and go to resultPlaces, while the
// others are scattered over the places left.
void CTreasureBoxWnd::ShuffleSlots() {
  platform::SeedRandom(CardNow());
  for (int& target : spinTargets) target = platform::Random() % kRingPlaces;
  platform::SeedRandom(CardNow());
  SpreadEqualTargets(spinTargets, resultPlaces);
  std::fill(std::begin(slotOrder), std::end(slotOrder), -1);
  for (int k = 0; k < kOpenings; ++k) slotOrder[resultPlaces[k]] = k;
  bool used[kPlaces] = {};
  // Result records are already placed, so the random filling below must not pick them again.
  for (int k = 0; k < kOpenings; ++k) used[k] = true;
  for (int p = 0; p < kPlaces; ++p) {
    if (slotOrder[p] >= 0) continue;
    int pick;
    // Draws again until an unused index comes up. This ends because the result places are all
    // different, which leaves as many free indexes as free places: with 19 places and four
    // openings, 15 of each.
    do {
      pick = platform::Random() % kPlaces;
    } while (used[pick]);
    used[pick] = true;
    slotOrder[p] = pick;
  }
}

void CTreasureBoxWnd::SendOper(int op, int value, int data) {
  if (!g_pGameControl) return;
  const int id = g_pCharacter ? static_cast<int>(g_pCharacter->GetId()) : 0;
  g_pGameControl->SEND_TreasureBoxOper(id, static_cast<WORD>(op), value, data);
}

// Starts the card with the given key and then asks for its data. cardSerial has to be set
// beforehand, and requestSent stops Draw from closing the window while it is still in the key
// state.
void CTreasureBoxWnd::SendStart(DWORD keySerial) {
  requestSent = 1;
  SendOper(OP_START, g_TreasureBox.cardSerial, static_cast<int>(keySerial));
  SendOper(OP_DATA, 0, 0);
}

// Posts a close message instead of closing directly, because callers go on using the window
// afterwards; OnCreate, for one, still moves it and adds the tip.
void CTreasureBoxWnd::DeferClose() { CSelfHelper::PushFrameMsg(AUTO_TREASURE_BOX, AUTO_TYPE_CLOSE, 0); }

void CTreasureBoxWnd::OnCreate() {
  GUARD("CTreasureBoxWnd::OnCreate");
  SetCloseButton(296, 2, kCardCloseSkin);
  g_TreasureBox.SetQuickOpen1(false);
  g_TreasureBox.SetQuickOpen4(false);
  keySlot = g_TreasureBox.FindKeySlot();
  if (keySlot >= 0) {
    keyFound = 1;
    SendStart(CardKeySerial(keySlot));
    boxState = STATE_SENT;
  } else {
    OfferKey(180, 0);
    DeferClose();
  }
  openTick = CardNow();
  // Draw takes the same shift off again when the small panel grows to full size.
  Move(m_nX + kShift, m_nY + kShift);
  MakePlainPanel(*this, kSmallWidth, kSmallHeight);
  tip = new CCtrlTip;
  AddControl(tip, -1);
  tip->Create(this);
}

void CTreasureBoxWnd::CreateButtons() {
  // The start button doubles as the mark that the set exists, so a second call adds nothing.
  if (startButton) return;
  settingsButton = AddLookButton(this, 50, 368, 762, "开纸牌的设置");
  startButton = AddLookButton(this, 180, 368, 763, "点击“开始”按钮，纸牌就要开启！\n祝你好运哦！");
  extractButton = AddLookButton(this, 251, 405, 706, "经验值积累满了就可以提取出来！");
  if (extractButton) extractButton->SetText("提取经验");
  // Shares its position with the start button, so ShowButtons should show only one of the two.
  againButton = AddLookButton(this, 180, 368, 764, "再来一次");
  ShowButtons(true, false);
}

void CTreasureBoxWnd::ShowButtons(bool start, bool again) {
  if (startButton) {
    startButton->SetShow(start);
    startButton->SetEnable(start);
  }
  if (againButton) {
    againButton->SetShow(again);
    againButton->SetEnable(again);
  }
}

// The card may have left the bag for the hand or the submit slot, so both are searched after the
// bag.
bool CTreasureBoxWnd::CardStillHeld() const {
  const DWORD serial = static_cast<DWORD>(g_TreasureBox.cardSerial);
  if (const tagGood* bag = TreasureBag()) {
    for (int i = 0; i < kBagSlots; ++i) {
      if (bag[i].GetSerial() == serial) return true;
    }
  }
  if (!g_pCharacter) return false;
  return g_pCharacter->m_HandItem.GetSerial() == serial || g_pCharacter->m_SubmitItem.GetSerial() == serial;
}

// Returns true, with keySlot refreshed, when a key is in the bag. Otherwise it opens the sale
// window beside this one and returns false; while that window is already open it returns false at
// once, so no second offer is posted.
bool CTreasureBoxWnd::OfferKey(int dx, int dy) {
  if (RootWindow() && RootWindow()->FindAutoWnd(kCardSaleWnd)) return false;
  const int slot = g_TreasureBox.FindKeySlot();
  if (slot >= 0) {
    keyFound = 1;
    keySlot = slot;
    return true;
  }
  const int mode = g_TreasureBox.cardMode;
  // The mode minus one indexes the five price lines, so values outside 1 to 5 must stop here.
  if (mode < 1 || mode > 5) return false;
  // Static because the posted message carries only its address, which must still be valid after
  // this function returns.
  static PopNoticeData request;
  request.nKind = g_TreasureBox.keyItem;
  request.nX = m_nScreenX + dx;
  request.nY = m_nScreenY + dy;
  char text[256];
  snprintf(text, sizeof text, "快点买把%s钥匙，再来一次吧！%s，每开启一次纸牌消耗1点钥匙持久",
           CTreasureBoxMgr::ModeName(mode), kCardPriceLines[mode - 1]);
  request.strText = text;
  PostWnd(kCardSaleWnd, AUTO_TYPE_OPEN, reinterpret_cast<intptr_t>(&request));
  return false;
}

// Begins another card of the same kind from the bag, for the quick-open modes. Returns false and
// closes the window when either the card or its key has run out.
bool CTreasureBoxWnd::StartCard() {
  cardStart = CardNow();
  const tagGood* bag = TreasureBag();
  const tagGood* card = nullptr;
  for (int i = 0; bag && i < kBagSlots; ++i) {
    if (bag[i].GetSerial() && bag[i].GetStdMode() == CTreasureBoxMgr::STDMODE_CARD &&
        bag[i].GetShape() == g_TreasureBox.cardMode) {
      card = &bag[i];
      break;
    }
  }
  // Both searches come before Clear, which zeroes the cardMode and keyItem they depend on.
  const int key = g_TreasureBox.FindKeySlot();
  if (!card || key < 0) {
    DeferClose();
    return false;
  }
  const int shape = card->GetShape();
  const int serial = static_cast<int>(card->GetSerial());
  g_TreasureBox.Clear();
  // Has to follow Clear, which would reset it; the new mode and serial are set after Clear for the
  // same reason, before SendStart reads cardSerial.
  g_TreasureBox.cardActive = 1;
  g_TreasureBox.SetOpenMode(shape, serial);
  keySlot = key;
  SendStart(CardKeySerial(key));
  ShuffleSlots();
  // openCount is the zero-based number of the current opening, so -1 means none has begun.
  openCount = -1;
  boxState = STATE_READY;
  ShowButtons(true, false);
  return true;
}

void CTreasureBoxWnd::StartFirst() {
  ++openCount;
  spinTarget = spinTargets[0];
  spinStart = CardNow();
  boxState = STATE_SPIN;
}

// Starts the next spin, or returns false if it can't. The key and bag checks begin with the second
// opening, as openCount is still -1 before the first.
bool CTreasureBoxWnd::OpenNext() {
  if (openCount >= 0) {
    if (g_TreasureBox.FindKeySlot() < 0) {
      CardAlert(kCardNoKey);
      DeferClose();
      return false;
    }
    if (CardBagIsFull()) {
      CardAlert(kCardBagFull);
      DeferClose();
      return false;
    }
  }
  // Refuses clicks during a spin or result, and any opening after the last: with four openings,
  // openCount 3 gives 4 and is rejected.
  if (boxState != STATE_READY || openCount + 1 >= kOpenings) return false;
  ++openCount;
  // No opening can follow this one, so the again button goes.
  if (openCount == kOpenings - 1) ShowButtons(startButton && startButton->IsShow(), false);
  spinTarget = spinTargets[openCount];
  spinStart = CardNow();
  boxState = STATE_SPIN;
  return true;
}

// Continues without a click and returns true if something was started, which tells RunResult to
// leave the state alone. With quickOpen1 a new card follows opening 0. With quickOpen4 and four
// openings, 0 to 2 lead to the next opening and 3 leads to a new card.
bool CTreasureBoxWnd::AutoNext() {
  if (g_TreasureBox.quickOpen1 && openCount == 0) return StartCard();
  if (g_TreasureBox.quickOpen4 && openCount < kOpenings - 1) {
    // OpenNext refuses any other state, and RunResult calls this while still in the result state.
    boxState = STATE_READY;
    return OpenNext();
  }
  if (g_TreasureBox.quickOpen4 && openCount == kOpenings - 1) return StartCard();
  return false;
}

void CTreasureBoxWnd::Draw() {
  GUARD("CTreasureBoxWnd::Draw");
  const DWORD now = CardNow();
  // Takes the focus on every frame for a short time after opening, in case another window claims
  // it meanwhile.
  if (now - openTick < kFocusMs) SetFocus();
  if (boxState == STATE_KEY) {
    // Once the request is sent the card may leave the bag, so its absence closes the window only
    // before that.
    if (!requestSent && !CardStillHeld()) DeferClose();
    return;
  }
  // Runs for a single frame: it undoes the shift from OnCreate, grows the window and moves on to
  // the ready state, so drawing starts with the next frame.
  if (boxState == STATE_SENT) {
    Move(m_nX - kShift, m_nY - kShift);
    ReSize(kWidth, kHeight);
    boxState = STATE_READY;
    CreateButtons();
    if (g_TreasureBox.dataArrived) CCtrlGoodIcon::ReturnItems(0, 0);
    return;
  }
  // The tip goes over everything the frame draws.
  const bool tipShown = tip && tip->IsShow();
  if (tipShown) tip->m_bVisible = 0;
  CCtrlWindowSAuto::Draw();
  // In a quick mode the ready state needs no click, and this starts the first opening as well.
  if (boxState == STATE_READY && openCount < kOpenings && (g_TreasureBox.quickOpen1 || g_TreasureBox.quickOpen4)) {
    OpenNext();
  }
  if (boxState == STATE_SPIN) RunSpin(now);
  else if (boxState == STATE_RESULT) RunResult(now);
  if (tipShown && tip) {
    tip->m_bVisible = 1;
    tip->Draw();
  }
}

void CTreasureBoxWnd::RunSpin(DWORD now) {
  STreasureRing& ring = Ring();
  const DWORD elapsed = now - spinStart;
  if (elapsed < STreasureRing::kShowMs) {
    ring.Run(now, elapsed, spinTarget);
    DrawTreasureHighlight(*this, ring.Place());
  }
  // Until the ring has stopped on the target nothing is sent, so the request goes out once per
  // spin.
  if (!ring.Stopped(elapsed, spinTarget)) return;
  // Restarts the clock, since RunResult measures its stages from the moment the ring stopped.
  spinStart = now;
  const int key = g_TreasureBox.FindKeySlot();
  // The first opening goes on without a key in the bag and then sends serial 0; later ones need a
  // key.
  if (key < 0 && openCount != 0) {
    CardAlert(kCardNoKey);
    DeferClose();
    return;
  }
  SendOper(OP_OPEN, 0, static_cast<int>(CardKeySerial(key)));
  boxState = STATE_RESULT;
  m_EffectA.Clear();
  m_EffectB.Clear();
  m_EffectA.Push(kEffect);
  AudioPlayUiSound(kSound);
  // The again button already shows during the result, but OpenNext starts nothing until the state
  // is ready again.
  ShowButtons(false, openCount < kOpenings - 1);
}

// Plays the result in stages timed from the stop: the flight is held at its waiting place, then
// the won prize disappears and the waiting one flies over, and after kResultEndMs the records are
// updated and the next step is chosen. The last opening has no flight.
void CTreasureBoxWnd::RunResult(DWORD now) {
  const DWORD elapsed = now - spinStart;
  DrawTreasureHighlight(*this, spinTarget);
  m_EffectA.Draw(m_nScreenX - kCardEffectDx, m_nScreenY - kCardEffectDy);
  SFlight& flight = Flight();
  // There is one waiting place fewer than openings, so the clamp keeps the last opening inside the
  // table.
  const int waiting = kWaitingPlace + std::clamp(openCount, 0, kOpenings - 2);
  if (elapsed < kResultFlyMs) {
    flight.x = kTreasurePlaces[waiting].x;
    flight.y = kTreasurePlaces[waiting].y;
    flight.trail.clear();
  }
  const bool quick1 = g_TreasureBox.quickOpen1;
  if (elapsed > kResultMoveMs && openCount < kOpenings - 1) {
    g_TreasureBox.SetRecordPresent(openCount, 0);
    if (!quick1 && g_pGraphic) {
      if (CTexture* glow = CardTex(kTrailPicture)) {
        g_pGraphic->SetBlendMode(2);
        g_pGraphic->DrawTex(m_nScreenX + flight.x - kCardTrailDx, m_nScreenY + flight.y - kCardTrailDy, glow, kCardWhite);
        g_pGraphic->SetBlendMode(0);
      }
    }
    if (now - flight.lastMove > kFlyStepMs) {
      flight.lastMove = now;
      // Covers a tenth of the remaining distance per step, so the flight slows down as it arrives.
      // From x 84 towards 258 it goes to 101, then 116. Integer division adds 0 once fewer than 10
      // pixels remain, so it rests slightly short.
      flight.x += (kTreasurePlaces[spinTarget].x - flight.x) / 10;
      flight.y += (kTreasurePlaces[spinTarget].y - flight.y) / 10;
      flight.trail.push_back(POINT{flight.x, flight.y});
      while (flight.trail.size() > static_cast<size_t>(kTrail)) flight.trail.pop_front();
    }
    const auto& prizes = g_TreasureBox.prizeRecords;
    const int from = slotOrder[kWaitingPlace + openCount];
    // slotOrder may hold any index below kPlaces, so a shorter prize list must not be indexed with
    // it.
    if (prizes.size() >= static_cast<size_t>(kPlaces) && !quick1 && from >= 0 && prizes[from].bPresent) {
      const DWORD colour = GetColor();
      // The mask leaves only the top alpha bit, so an opaque colour of 0xFFFFFFFF draws the trail
      // at 0x80, about half.
      for (const POINT& p : flight.trail) DrawPrize(prizes[from], p.x, p.y, colour & kCardHalfAlpha, true);
      DrawPrize(prizes[from], flight.x, flight.y, colour, true);
    }
  }
  if (elapsed <= kResultEndMs) return;
  if (openCount < kOpenings - 1) {
    // Picks the record shown at the ring place that was hit. With targets 5, 9, 5, 5 the third
    // opening has result place kWaitingPlace + 0, so it passes record 0, the one slotOrder shows
    // at place 5. The second opening hit a place of its own and passes 1.
    const int e = resultPlaces[openCount];
    g_TreasureBox.MoveRecord(e >= kWaitingPlace ? e - kWaitingPlace : openCount, slotOrder[kWaitingPlace + openCount]);
  }
  // Comes after the record move, because StartCard clears the prizes and shuffles the places anew.
  if (AutoNext()) return;
  if (openCount < kOpenings - 1) {
    boxState = STATE_READY;
    ShowButtons(false, true);
  } else {
    ShowButtons(false, false);
    DeferClose();
  }
}

// Draws what DrawPrizePicture left open: a coin prize by its count, another item as its picture
// when flying, or the count alone when it lies at its place.
void CTreasureBoxWnd::DrawPrize(const TreasureBoxRecord& prize, int x, int y, DWORD colour, bool flying) {
  int count = 0;
  if (!DrawPrizePicture(*this, prize, x, y, colour, kCardPetIconDx, kCardPetIconDy, count)) return;
  const bool coin = prize.item.GetLooks() == kCoinLooks;
  if (coin) {
    for (const SCardCoinPicture& c : kCardCoinPictures) {
      if (c.nCount == count) {
        DrawTexById(x, y, c.nPicture, kCardInterfacePack, colour);
        return;
      }
    }
  }
  if (flying) {
    DrawTexById(x, y, prize.nPicture, kCardItemPack, colour);
    return;
  }
  // A coin count up to 40 without a picture of its own, such as 3, shows no number; 50 is written
  // out.
  if (coin && count <= kCardMaxCountShown) return;
  char text[16];
  snprintf(text, sizeof text, "%d", count);
  TextOut(x, y, text, kCardYellow, 0, 0, 0, 1);
}

void CTreasureBoxWnd::OnDraw() {
  GUARD("CTreasureBoxWnd::OnDraw");
  if (boxState < STATE_READY) return;
  char title[64];
  snprintf(title, sizeof title, "%s纸牌", CTreasureBoxMgr::ModeName(g_TreasureBox.cardMode));
  TextOut(kCardTitleX - STRLEN(title, 1) / 2, kCardTitleY, title, kCardWhite, 0, 0, 1, 1);
  const DWORD colour = GetColor();
  DrawTexById(kCardPictureX, kCardPictureY, g_TreasureBox.modePicture, kCardInterfacePack, colour);
  const auto& prizes = g_TreasureBox.prizeRecords;
  // Nothing is drawn until the full set has arrived, since slotOrder spreads indexes over all
  // places.
  if (prizes.size() >= static_cast<size_t>(kPlaces)) {
    for (int p = 0; p < kPlaces; ++p) {
      const int index = slotOrder[p];
      if (index >= 0 && index < static_cast<int>(prizes.size())) {
        DrawPrize(prizes[index], kTreasurePlaces[p].x, kTreasurePlaces[p].y, colour, false);
      }
    }
  }
  if (CTexture* bar = CardTex(kExpBar); bar && g_pGraphic) {
    // Cuts the bar picture to the filled share: 50 of 200 EXP on a picture 200 pixels wide draws
    // 50 pixels.
    const int width = static_cast<int>(ExpRatio(g_TreasureBox.cardExp, g_TreasureBox.cardExpFull) * bar->GetWidth());
    g_pGraphic->DrawTexturePart(m_nScreenX + kCardBarX, m_nScreenY + kCardBarY, bar, width, 0, colour);
  }
  // If a card's prizes don't arrive in time, the quick modes try again. StartCard resets
  // cardStart, so each retry waits the full time.
  if (boxState == STATE_READY && prizes.empty() && CardNow() - cardStart > kWaitCardMs &&
      (g_TreasureBox.quickOpen1 || g_TreasureBox.quickOpen4)) {
    StartCard();
  }
}

bool CTreasureBoxWnd::OnMouseMove(int x, int y) {
  const DWORD now = CardNow();
  // Limits the bag search and the sale offer to one per kOfferMs, however often the mouse moves.
  if (now - LastOffer() >= kOfferMs) {
    LastOffer() = now;
    if (boxState <= STATE_SENT) OfferKey(180, 0);
    else OfferKey(320, 200);
  }
  if (!tip) return CCtrlWindowSAuto::OnMouseMove(x, y);
  const int lx = x, ly = y;  // the window's own coordinates
  const auto& prizes = g_TreasureBox.prizeRecords;
  const int place = TreasurePlaceAt(lx, ly, kPlaces);
  if (place >= 0) {
    // The place under the mouse has to go through slotOrder to reach the same record that OnDraw
    // shows there.
    const int index = slotOrder[place];
    if (place < static_cast<int>(prizes.size()) && index >= 0 && index < static_cast<int>(prizes.size()) &&
        prizes[index].bPresent) {
      tip->DumpInfo(&prizes[index].item);
      tip->Move(lx + 16, ly + 16);
      tip->SetShow(1);
    }
  } else if (lx >= kCardBarLeft && lx <= kCardBarRight && ly >= kCardBarTop && ly <= kCardBarBottom) {
    // A full value of 0 means there is no goal to show yet, so the bar gives no tip.
    if (g_TreasureBox.cardExpFull != 0) {
      char text[256];
      snprintf(text, sizeof text, "     每次开纸牌可以积累一定的经验值\n当前积累经验值为%d，积累到%d\n可以全部提取出来",
               g_TreasureBox.cardExp, g_TreasureBox.cardExpFull);
      tip->SetText(text, 0, 0);
      tip->Move(lx + 16, ly - 60);
      tip->SetShow(1);
    }
  } else {
    tip->SetText("", 0, 0);
    tip->SetShow(0);
  }
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}

// In the key state a click starts the card, either with the key found in the bag when it hits the
// key spot or with the item held in the hand. Both quick modes are switched off first, so the card
// begins under manual control.
bool CTreasureBoxWnd::OnLeftButtonUp(int x, int y) {
  if (boxState != STATE_KEY) return CCtrlWindowSAuto::OnLeftButtonUp(x, y);
  g_TreasureBox.SetQuickOpen1(false);
  g_TreasureBox.SetQuickOpen4(false);
  const int dx = x, dy = y;  // the window's own coordinates
  if (keyFound && dx > kCardKeyLeft && dx <= kCardKeyRight && dy > kCardKeyTop && dy <= kCardKeyBottom) {
    SendStart(CardKeySerial(keySlot));
  } else if (g_pCharacter && g_pCharacter->m_HandItem.GetSerial()) {
    SendStart(g_pCharacter->m_HandItem.GetSerial());
  }
  return CCtrlWindowSAuto::OnLeftButtonUp(x, y);
}

bool CTreasureBoxWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CTreasureBoxWnd::Msg");
  if (code == CN_CLICK) {
    const auto is = [data](const CCtrlButtonS* b) { return b && data == reinterpret_cast<intptr_t>(b); };
    if (is(startButton)) {
      // The click is consumed in other states too, but StartFirst would raise openCount in the
      // middle of a spin.
      if (boxState == STATE_READY) StartFirst();
      return true;
    }
    if (is(againButton)) {
      OpenNext();
      return true;
    }
    if (is(settingsButton)) {
      PostWnd(kCardSetWnd, AUTO_TYPE_TOGGLE, 0);
      return true;
    }
    if (is(extractButton)) {
      // Extraction needs a goal above zero and the EXP to reach it: 100 of 100 passes, 99 of 100
      // only gives the notice.
      if (g_TreasureBox.cardExpFull != 0 && g_TreasureBox.cardExp >= g_TreasureBox.cardExpFull) {
        SendOper(OP_EXTRACT, 0, 0);
        // Asks for the data again, so the EXP shown can follow the extraction.
        SendOper(OP_DATA, 0, 0);
      } else {
        CardAlert("您的经验值还没有积累满,暂时不能提取");
      }
      return true;
    }
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

// Closing by hand ends quick opening, so the flags don't carry over, and takes the settings window
// along.
void CTreasureBoxWnd::OnClickCloseButton() {
  g_TreasureBox.SetQuickOpen1(false);
  g_TreasureBox.SetQuickOpen4(false);
  CCtrlWindowSAuto::OnClickCloseButton();
  PostWnd(kCardSetWnd, AUTO_TYPE_CLOSE, 0);
}

// ---- the settings window -------------------------------------------------------------------

CTreasureBoxSetWnd::CTreasureBoxSetWnd() { m_dwAutoFlags &= ~AUTO_REOPEN; }

void CTreasureBoxSetWnd::OnCreate() {
  GUARD("CTreasureBoxSetWnd::OnCreate");
  MakePlainPanel(*this, kWidth, kHeight);
  SetCloseButton(294, 2, kCardCloseSkin);
  okButton = AddLookButton(this, 130, 95, 4, nullptr);
  box1 = AddLookButton(this, 36, 42, 146, nullptr, true);
  box2 = AddLookButton(this, 36, 67, 146, nullptr, true);
  const bool one = g_TreasureBox.LoadQuickOpen1();
  const bool four = g_TreasureBox.LoadQuickOpen4();
  if (box1) box1->SetState(one ? 1 : 0);
  // The two modes exclude each other. If both are stored as on, the first wins here and the second
  // is switched off below.
  if (box2) box2->SetState(four && !one ? 1 : 0);
  if (one && four) g_TreasureBox.SetQuickOpen4(false);
}

void CTreasureBoxSetWnd::OnDraw() {
  TextOut(kCardTitleX - STRLEN("开纸牌设置", 1) / 2, kCardTitleY, "开纸牌设置", kCardWhite, 0, 0, 1, 1);
  TextOut(80, 45, "自动开启下一个纸牌,每个纸牌开一次", kCardWhite, 0, 0, 0, 1);
  TextOut(80, 70, "自动开启下一个纸牌,每个纸牌开四次", kCardWhite, 0, 0, 0, 1);
}

bool CTreasureBoxSetWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CTreasureBoxSetWnd::Msg");
  if (code == CN_CLICK) {
    const auto is = [data](const CCtrlButtonS* b) { return b && data == reinterpret_cast<intptr_t>(b); };
    if (is(box1) || is(box2)) {
      CCtrlButtonS* other = is(box1) ? box2 : box1;
      CCtrlButtonS* self = is(box1) ? box1 : box2;
      // Switching one box on switches the other off; switching it off leaves both off.
      if (self->IsOn() && other) other->SetState(0);
      return true;
    }
    if (is(okButton)) {
      const bool one = box1 && box1->IsOn(), four = box2 && box2->IsOn();
      // Without a key neither mode can be switched on and the flags stay as they were, but
      // switching both off is always accepted. The window closes either way.
      if (g_TreasureBox.FindKeySlot() < 0 && (one || four)) {
        CardAlert("包裹中已没有相应的纸牌钥匙,无法设置自动开启");
      } else {
        g_TreasureBox.SetQuickOpen1(one);
        g_TreasureBox.SetQuickOpen4(four);
      }
      OnClickCloseButton();
      return true;
    }
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}
