// Element streams of the arena lists and the treasure box: elements of a
// length byte, a tag byte, an extra byte and the payload. The walk must stay
// inside the stream and end at or before its end; every element handed on
// lies inside it. The first byte chooses the reader: the plain walk, one of
// the PK manager's readers, or the treasure-box manager.
#include <cstdint>
#include <string>

#include "events/TreasureBox.h"
#include "fuzz/support/FuzzSupport.h"
#include "pk/PKMgr.h"
#include "pk/StreamBlock.h"

namespace {

// Checks every element against the stream it came from.
class CheckingBlock : public CStreamBlockBase {
 public:
  CheckingBlock(const BYTE* data, int size) : m_pData(data), m_nSize(size) {}
  bool ParseData(BYTE tag, int length, const BYTE* payload, BYTE extra) override {
    if (length > 0 && (payload < m_pData || payload + length > m_pData + m_nSize)) fuzz::Fail("element outside its stream");
    return CStreamBlockBase::ParseData(tag, length, payload, extra);
  }

 private:
  const BYTE* m_pData;
  int m_nSize;
};

using PKReader = void (*)(const BYTE*, int, int, WORD, BYTE, WORD);
const PKReader kPKReaders[] = {CPKMgr::ReadGroupList, CPKMgr::ReadMatchList, CPKMgr::ReadChallengerList,
                               CPKMgr::ReadMeleeMap,  CPKMgr::ReadPKScore,   CPKMgr::ReadScoreRank};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int mode = data[0] % 8;
  const BYTE* stream = data + 1;
  const int length = static_cast<int>(size - 1);
  if (mode == 0) {
    CheckingBlock block(stream, length);
    const BYTE* end = stream;
    // Lists back to back, as the arena readers walk them.
    for (int left = length; left > 0; left = length - static_cast<int>(end - stream)) {
      const BYTE* next = block.ReadData(end, left);
      if (next < end || next > stream + length) fuzz::Fail("the walk left its stream");
      if (next == end) break;
      end = next;
    }
  } else if (mode == 7) {
    CTreasureBoxMgr box;
    if (box.ReadData(stream, length) != stream + length && length > 0) fuzz::Fail("the box stopped early");
  } else {
    kPKReaders[(mode - 1) % 6](stream, length, data[0] / 8 % 3, 1, 2, 3);
    CPKMgr::Clear();
  }
  return 0;
}
