// Element streams of the arena lists and the treasure box: elements of a
// length byte, a tag byte, an extra byte and the payload. The walk must stay
// inside the stream and end at or before its end; every element handed on
// lies inside it. The first byte chooses the reader: the plain walk, one of
// the PK manager's readers, or the treasure-box manager.
#include <cstdint>
#include <cstring>
#include <string>

#include "model/events/TreasureBox.h"
#include "fuzz/support/FuzzSupport.h"
#include "model/pk/ArenaBlocks.h"
#include "model/pk/PKMgr.h"
#include "model/pk/StreamBlock.h"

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

void ReadSingles(const BYTE* body, int length, int, WORD face, BYTE status, WORD param) {
  CPKMgr::ReadSingleList(body, length, face, status, param);
}

using PKReader = void (*)(const BYTE*, int, int, WORD, BYTE, WORD);
const PKReader kPKReaders[] = {CPKMgr::ReadGroupList, CPKMgr::ReadMatchList, CPKMgr::ReadChallengerList,
                               CPKMgr::ReadMeleeMap,  CPKMgr::ReadPKScore,   CPKMgr::ReadScoreRank,
                               ReadSingles};

// Texts stay inside their fields.
void CheckText(const char* text, size_t capacity) {
  if (strnlen(text, capacity + 1) > capacity) fuzz::Fail("a text past its field");
}

void CheckPlayer(const CArenaBlock::CSingleData* r) {
  if (!r) fuzz::Fail("a record inside the count is missing");
  CheckText(r->m_szName, 16);
  CheckText(r->m_szSubTitle, 14);
}

// Sorts every list by every tag and reads each record back.
void SortAndRead() {
  CArenaBlock* players[] = {&CPKMgr::m_SingleList, &CPKMgr::m_GroupList, &CPKMgr::m_MatchList,
                            &CPKMgr::m_ChallengeList, &CPKMgr::m_Score, &CPKMgr::m_ScoreRank};
  for (CArenaBlock* block : players) {
    for (int tag = 0; tag < 26; tag++) block->SortByElem(static_cast<BYTE>(tag));
    block->SortData();
    for (unsigned i = 0; i < block->GetCount(); i++) CheckPlayer(block->GetData(i));
    if (block->GetData(block->GetCount())) fuzz::Fail("a record past the count");
    (void)block->GetAverageLevel();
  }
  for (CGroupArena* block : {&CPKMgr::m_GroupList, static_cast<CGroupArena*>(&CPKMgr::m_MatchList),
                             static_cast<CGroupArena*>(&CPKMgr::m_ChallengeList)}) {
    for (unsigned i = 0; i < block->GetGroupCount(); i++) CheckPlayer(block->GetGroupData(i));
  }
  for (CMatchArena* block : {&CPKMgr::m_MatchList, &CPKMgr::m_ChallengeList}) {
    for (unsigned i = 0; i < block->GetMatchCount(); i++) CheckPlayer(block->GetMatchData(i));
  }
  CMapBlock& maps = CPKMgr::m_MeleeMaps;
  maps.SortByElem(13);
  maps.SortByElem(14);
  for (unsigned i = 0; i < maps.GetCount(); i++) {
    CheckText(maps.GetData(i)->m_szName, 16);
    CheckText(maps.GetData(i)->m_szKey, 16);
  }
  for (unsigned team = 0; team < 2; team++) {
    CheckPlayer(&CPKMgr::m_Score.GetTeam(static_cast<int>(team)));
    for (unsigned i = 0; i < CPKMgr::m_Score.GetMemberCount(team); i++) CheckPlayer(CPKMgr::m_Score.GetMember(team, i));
  }
  for (unsigned i = 0; i < CPKMgr::m_ScoreRank.GetCount(); i++) CheckPlayer(CPKMgr::m_ScoreRank.GetRecord(i));
}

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
    const int reader = (mode - 1 + data[0] / 8 % 2 * 6) % 7;
    kPKReaders[reader](stream, length, data[0] / 16 % 3, 1, 2, 3);
    SortAndRead();
    CPKMgr::Clear();
  }
  return 0;
}
