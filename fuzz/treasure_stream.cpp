// The treasure games' server data (message 837): the element stream of the
// card, wheel and capsule prizes, the capsule's count pairs and texts, and
// yesterday's ranking records. The first byte chooses the reader; what each
// keeps must lie within what it read: whole prizes, names inside their
// fields, pairs and texts no longer than the body.
#include <cstdint>
#include <cstring>

#include "model/events/EventData.h"
#include "model/events/TreasureBox.h"
#include "fuzz/support/FuzzSupport.h"

namespace treasure_stream {

void CheckBox(const CTreasureBoxMgr& box, int length) {
  // Each prize takes at least its three-byte element head.
  if (static_cast<int>(box.prizeRecords.size()) * 3 > length) fuzz::Fail("more prizes than elements");
  for (const TreasureBoxRecord& prize : box.prizeRecords) {
    if (prize.nKind != 25 && prize.nKind != 26 && prize.nKind != 27) fuzz::Fail("a prize of another tag");
  }
}

}  // namespace treasure_stream

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const BYTE* body = data + 1;
  const int length = static_cast<int>(size - 1);
  CTreasureBoxMgr box;
  switch (data[0] % 4) {
    case 0:
      box.ReadData(body, length);
      treasure_stream::CheckBox(box, length);
      break;
    case 1:
      box.ParseCapsuleCounts(body, length);
      if (static_cast<int>(box.capsuleCounts.size()) * 4 > length) fuzz::Fail("more pairs than the body holds");
      break;
    case 2:
      box.ParseCapsuleTexts(body, length);
      if (static_cast<int>(box.capsuleTitle.size() + box.capsuleNotice.size()) > length) fuzz::Fail("texts longer than the body");
      break;
    default:
      CTreasureBoxRecMgr::Clear();
      CTreasureBoxRecMgr::ReadData(body, length);
      for (const STreasureRank& rank : CTreasureBoxRecMgr::Records()) {
        if (rank.strName.size() > STreasureRank::kNameSize) fuzz::Fail("a name past its field");
      }
      if (static_cast<int>(CTreasureBoxRecMgr::Records().size()) * 43 > length) fuzz::Fail("more records than elements");
      CTreasureBoxRecMgr::Clear();
      break;
  }
  return 0;
}
