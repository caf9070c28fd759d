#include "world/MagicDataMgr.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/GbkText.h"
#include "platform/bytes/ByteReader.h"

namespace {

constexpr int kNoPoint = -9999;  // the selection point while none stands
constexpr int kStillDistance = 2;

struct SCastSelection {
  SCastInfo info{CAST_NONE, 0, 0, 0, kNoPoint, kNoPoint};
  BYTE bMoved = 0;
};

SCastSelection g_Cast;
DWORD g_dwSharedCoolStart = 0, g_dwSharedCoolEnd = 0;

}  // namespace

tagKnownSkill::tagKnownSkill()
    : m_byBody{}, m_dwCoolStart(g_dwSharedCoolStart), m_dwCoolEnd(g_dwSharedCoolEnd) {}

void tagKnownSkill::CopyBody(const BYTE (&body)[kBodySize]) { memcpy(m_byBody, body, kBodySize); }

WORD tagKnownSkill::GetSkillId() const {
  ByteReader r(m_byBody, kBodySize);
  return r.U16();
}

void tagKnownSkill::GetName(char* out, int outSize) const {
  char name[17] = {};
  memcpy(name, m_byBody + 4, 16);
  BoundedGbkCopy(out, outSize, name);
}

void CMagicDataMgr::SetMagicAbility(const BYTE* table, int length) {
  if (!table || length <= 0) {
    m_Ability.clear();
    return;
  }
  m_Ability.assign(table, table + length);
}

void CMagicDataMgr::ShutDown() {
  m_Ability.clear();
  m_KnownSkills.clear();
  m_dwArmedSkill = 0;
  m_nRelativeUpdates = 0;
  ClearCastSkill();
}

int CMagicDataMgr::SelectCastSkill(int kind, int skill, int from, int flag, int x, int y) {
  const int previous = g_Cast.info.nSkill;
  if (skill == 0 || (skill == previous && GetCastSkill() != 0)) {
    ClearCastSkill();
    return previous;
  }
  // A new selection keeps the moved mark of one that was already moved.
  g_Cast.info = SCastInfo{kind, skill, from, flag, x, y};
  return previous;
}

void CMagicDataMgr::ClearCastSkill() { g_Cast = SCastSelection{}; }

int CMagicDataMgr::GetCastSkill() {
  const int kind = g_Cast.info.nKind;
  return kind == CAST_OWN_SKILL || kind == CAST_PET_SKILL ? g_Cast.info.nSkill : 0;
}

bool CMagicDataMgr::GetCastInfo(SCastInfo& out) {
  out = g_Cast.info;
  return out.nKind == CAST_OWN_SKILL || out.nKind == CAST_PET_SKILL;
}

bool CMagicDataMgr::CanCastAt(int x, int y) {
  if (g_Cast.bMoved) return true;
  if (abs(x - g_Cast.info.nX) <= kStillDistance && abs(y - g_Cast.info.nY) <= kStillDistance) return false;
  g_Cast.bMoved = 1;
  return true;
}

void CMagicDataMgr::SetSharedCoolDown(DWORD start, DWORD end) {
  g_dwSharedCoolStart = start;
  g_dwSharedCoolEnd = end;
}

DWORD CMagicDataMgr::SharedCoolStart() { return g_dwSharedCoolStart; }
DWORD CMagicDataMgr::SharedCoolEnd() { return g_dwSharedCoolEnd; }
