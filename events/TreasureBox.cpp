/*
 * Turns the game data sent by the server into the prize list and the EXP, wheel and capsule
 * fields. ParseData takes one tagged element at a time, while the two capsule parsers take whole
 * bodies. Prizes are appended in arrival order, so Clear has to run before a new set is read.
 */
#include "events/TreasureBox.h"

#include "platform/bytes/ByteReader.h"

CTreasureBoxMgr g_TreasureBox;
CTreasureBoxMgr g_CapsuleBox;

bool CTreasureBoxMgr::ParseData(BYTE tag, int length, const BYTE* payload, BYTE) {
  ByteReader r(payload, length);
  switch (tag) {
    case PRIZE_ITEM:
    case PRIZE_PET: {
      TreasureBoxRecord prize;
      prize.nKind = tag;
      prize.bPresent = 1;
      // Without a whole image the record is still appended, so later prizes keep their index.
      if (const BYTE* image = r.Span(GOOD_IMAGE_SIZE)) prize.item.SetData(image);
      prize.nPicture = prize.item.GetLooks();
      prizeRecords.push_back(prize);
      break;
    }
    case PRIZE_EMPTY: {
      TreasureBoxRecord prize;
      prize.nKind = tag;
      prize.nPicture = kEmptyPrizePicture;
      prize.bPresent = 1;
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
    // Read into a local first, because C++ leaves the order of two reads in one argument list
    // open.
    const WORD remaining = r.U16();
    capsuleCounts.emplace_back(remaining, r.U16());
  }
}

void CTreasureBoxMgr::ParseCapsuleTexts(const BYTE* body, int length) {
  capsuleTitle.clear();
  capsuleNotice.clear();
  ByteReader r(body, length);
  // A zero length or a cut-off title leaves both strings empty, as they were cleared above.
  const int n = r.U16();
  const BYTE* title = n > 0 ? r.Span(n) : nullptr;
  if (!title) return;
  capsuleTitle.assign(reinterpret_cast<const char*>(title), n);
  r.Skip(2);
  if (r.Failed()) return;
  capsuleNotice.assign(reinterpret_cast<const char*>(body) + r.Pos(), r.Remaining());
}
