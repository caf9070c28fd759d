/*
 * Stores the results of the card, wheel and capsule games and finds the key that opens a card.
 * ParseData receives one tagged element per call and either appends a prize or overwrites the card
 * EXP or wheel values, while the capsule bodies have parsers of their own. SetOpenMode has to run
 * before FindKeySlot, because a key fits only when its shape equals the cardMode set there. The
 * box and the capsule machine are separate instances and share no prizes.
 */
#include "model/events/TreasureBox.h"

#include "world/GoodPacks.h"
#include "engine/core/Config.h"
#include "net/NetLog.h"
#include "platform/bytes/ByteReader.h"
#include "world/AutoFightState.h"

CTreasureBoxMgr g_TreasureBox;
CTreasureBoxMgr g_CapsuleBox;

namespace {

// The card kinds by shape 1-5: the texts' name, the key's template index
// and the picture in the middle of the card window.
struct SCardMode {
  const char* szName;
  int nKey;
  int nPicture;
};
// Row n holds shape n + 1, so the rows must stay in shape order.
const SCardMode kCardModes[] = {
    {"传说", 2614, 7751}, {"魔幻", 2617, 7752}, {"艺术", 6061, 7753}, {"精纯", 2623, 2111}, {"周年庆", 2890, 2109},
};
constexpr int kSecondKeyMode = 6;  // kind 2's second key: its name, key and picture are kind 2's
constexpr int kSettingChars = 64;

// The match is a plain function pointer, so only lambdas without captures can be passed. A slot
// with serial 0 is empty and is skipped before the match is asked.
bool BagHolds(bool (*match)(const tagGood&, int), int shape) {
  const tagGood* bag = TreasureBag();
  if (!bag) return false;
  for (int i = 0; i < kBagSlots; ++i) {
    if (bag[i].GetSerial() && match(bag[i], shape)) return true;
  }
  return false;
}

bool LoadQuickOpen(const char* key) {
  char value[kSettingChars + 1] = {};
  GetConfigString(key, value, sizeof value, "no");
  return std::string(value) == "yes";
}

}  // namespace

tagGood* TreasureBag() { return CGoodPacks::FindPackHead(1); }

bool CTreasureBoxMgr::ParseData(BYTE tag, int length, const BYTE* payload, BYTE) {
  ByteReader r(payload, length);
  const bool prize = tag == PRIZE_ITEM || tag == PRIZE_PET || tag == PRIZE_EMPTY;
  // The cap applies to prize tags only; card EXP and wheel values still get through when the
  // prizes are full.
  if (prize && prizeRecords.size() >= kMaxPrizes) {
    LogDroppedFrame("prize of tag %d past the %zu kept", tag, kMaxPrizes);
    return true;
  }
  switch (tag) {
    case PRIZE_ITEM:
    case PRIZE_PET: {
      // A short image would be a prize of zeroes: it is not a prize.
      const BYTE* image = r.Span(GOOD_IMAGE_SIZE);
      if (!image) {
        LogDroppedFrame("prize of tag %d with a %d-byte image", tag, length);
        break;
      }
      TreasureBoxRecord prize;
      prize.nKind = tag;
      prize.bPresent = 1;
      prize.item.SetData(image);
      // The picture is read from the item, so SetData has to come first.
      prize.nPicture = prize.item.GetLooks();
      prizeRecords.push_back(prize);
      break;
    }
    case PRIZE_EMPTY: {
      // bPresent stays 0 here, unlike for an item or pet, so MoveRecord refuses an empty prize
      // until SetRecordPresent marks it.
      TreasureBoxRecord prize;
      prize.nKind = tag;
      prize.nPicture = kEmptyPrizePicture;
      prizeRecords.push_back(prize);
      break;
    }
    case TAG_CARD_EXP:
      cardExp = r.I32();
      cardExpFull = r.I32();
      break;
    case TAG_WHEEL:
      wheelStatus = r.I32();
      wheelValue = r.I32();
      break;
    default:
      break;
  }
  return true;
}

void CTreasureBoxMgr::Clear() {
  CStreamBlockBase::Clear();
  prizeRecords.clear();
  keyItem = cardMode = cardSerial = 0;
  dataArrived = cardActive = 0;
  numberWon = numberVerdict = numberTired = 0;
  wheelStatus = wheelValue = 0;
  machineKind = 0;
}

void CTreasureBoxMgr::ParseCapsuleCounts(const BYTE* body, int length) {
  ByteReader r(body, length);
  while (r.Remaining() >= 4) {
    // Read in its own statement because C++ does not fix the order in which arguments are
    // evaluated; two reads inside one call could swap the pair.
    const WORD remaining = r.U16();
    capsuleCounts.emplace_back(remaining, r.U16());
  }
}

void CTreasureBoxMgr::ParseCapsuleTexts(const BYTE* body, int length) {
  // Both texts are emptied first, so a body that breaks off leaves no text of an earlier one
  // behind.
  capsuleTitle.clear();
  capsuleNotice.clear();
  ByteReader r(body, length);
  const int n = r.U16();
  const BYTE* title = n > 0 ? r.Span(n) : nullptr;
  // A title length of 0 ends here as well, and the notice then stays empty.
  if (!title) return;
  capsuleTitle.assign(reinterpret_cast<const char*>(title), n);
  r.Skip(2);
  if (r.Failed()) return;
  // The notice is all that is left: with a 6-byte title it starts at 2 + 6 + 2 = 10 and runs to
  // the body's end.
  capsuleNotice.assign(reinterpret_cast<const char*>(body) + r.Pos(), r.Remaining());
}

void CTreasureBoxMgr::ClearResult() { sideWon = sideVerdict = sideTired = 0; }

const char* CTreasureBoxMgr::ModeName(int mode) {
  if (mode == kSecondKeyMode) mode = 2;
  return mode >= 1 && mode <= 5 ? kCardModes[mode - 1].szName : "";
}

void CTreasureBoxMgr::SetOpenMode(int shape, int serial) {
  // The serial is stored before the shape is checked, so it changes even for a shape outside 1-5.
  cardSerial = serial;
  if (shape < 1 || shape > 5) return;
  cardMode = shape;
  keyItem = kCardModes[shape - 1].nKey;
  modePicture = kCardModes[shape - 1].nPicture;
  if (shape != 2) return;
  const auto anyKey = [](const tagGood& g, int s) {
    return (g.GetStdMode() == STDMODE_KEY || g.GetStdMode() == STDMODE_KEY2) && g.GetShape() == s;
  };
  const auto firstKey = [](const tagGood& g, int s) { return g.GetStdMode() == STDMODE_KEY && g.GetShape() == s; };
  // One shape-2 key of either class keeps kind 2. Otherwise a shape-6 key of the first class
  // switches only cardMode, which makes IsFittingKey look for shape 6, while keyItem and
  // modePicture remain those of kind 2.
  if (!BagHolds(anyKey, 2) && BagHolds(firstKey, kSecondKeyMode)) cardMode = kSecondKeyMode;
}

bool CTreasureBoxMgr::LoadQuickOpen1() {
  quickOpen1 = LoadQuickOpen("QuickOpen1");
  return quickOpen1;
}

bool CTreasureBoxMgr::LoadQuickOpen4() {
  quickOpen4 = LoadQuickOpen("QuickOpen4");
  return quickOpen4;
}

void CTreasureBoxMgr::SetQuickOpen1(bool on) {
  quickOpen1 = on;
  SetConfigString("QuickOpen1", on ? "yes" : "no");
}

void CTreasureBoxMgr::SetQuickOpen4(bool on) {
  quickOpen4 = on;
  SetConfigString("QuickOpen4", on ? "yes" : "no");
}

void CTreasureBoxMgr::SetRecordPresent(int index, BYTE present) {
  if (index >= 0 && index < static_cast<int>(prizeRecords.size())) prizeRecords[index].bPresent = present;
}

// Overwrites the target record. The source stays in the vector and is only marked absent, so the
// indices of the other prizes do not shift.
void CTreasureBoxMgr::MoveRecord(int to, int from) {
  const int count = static_cast<int>(prizeRecords.size());
  if (to < 0 || to >= count || from < 0 || from >= count || !prizeRecords[from].bPresent) return;
  TreasureBoxRecord& target = prizeRecords[to];
  const TreasureBoxRecord& source = prizeRecords[from];
  target.bPresent = source.bPresent;
  target.nPicture = source.nPicture;
  target.nKind = source.nKind;
  target.item.CopyFrom(source.item);
  prizeRecords[from].bPresent = 0;
}

bool CTreasureBoxMgr::IsFittingKey(const tagGood& good) const {
  const WORD stdMode = good.GetStdMode();
  // The serial test keeps empty slots out, which lets FindKeySlot pass each slot without checking
  // it.
  return good.GetSerial() && (stdMode == STDMODE_KEY || stdMode == STDMODE_KEY2) && good.GetShape() == cardMode;
}

int CTreasureBoxMgr::FindKeySlot() const {
  const tagGood* bag = TreasureBag();
  if (!bag) return -1;
  for (int i = 0; i < kBagSlots; ++i) {
    if (IsFittingKey(bag[i])) return i;
  }
  return -1;
}
