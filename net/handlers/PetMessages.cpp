// The pet family: pet skill requests and the fees of a pet skill.
#include <algorithm>
#include <vector>

#include "character/PetRequest.h"
#include "engine/core/ExceptionLog.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/handlers/MsgTable.h"
#include "world/Character.h"

namespace {

bool PetSkillMayRun(WORD skillId) {
  return !g_pCharacter || g_pCharacter->m_XmlPetSkillMgr.CheckAvailable(skillId);
}

}  // namespace

// Type 1299: recog, param1, param2 the pet skill id, param3; the body is the
// first bodyLength bytes of the pet request buffer (as many as it holds).
int CGameControl::SEND_PetSkill(int32_t recog, WORD param1, WORD skillId, int bodyLength, WORD param3) {
  GUARD("CGameControl::SEND_PetSkill");
  if (!PetSkillMayRun(skillId)) return 0;
  ByteWriter w = BeginRequest(1299, recog, param1, skillId, param3);
  const std::vector<BYTE>& body = PetRequestBuffer();
  const int length = std::clamp(bodyLength, 0, static_cast<int>(body.size()));
  if (length > 0) w.Bytes(body.data(), length);
  return SendRequest(w);
}

// Type 1299 with a body of the caller's: recog, param1, param2 the pet skill id.
int CGameControl::SEND_PetSkillEx(int32_t recog, WORD skillId, const BYTE* body, int bodyLength, WORD param1) {
  GUARD("CGameControl::SEND_PetSkillEx");
  if (!PetSkillMayRun(skillId)) return 0;
  ByteWriter w = BeginRequest(1299, recog, param1, skillId);
  if (body && bodyLength > 0) w.Bytes(body, bodyLength);
  return SendRequest(w);
}

// Type 3604: param1 the pet skill id, the byte at 8 a flag (0: the skill is
// open to study); the body the skill's fees, 32 bits each.
void CGameControl::MSG_PetSkillInfo(const SMsg& msg) {
  const BYTE flag = static_cast<BYTE>(msg.head.param2 & 0xFF);  // the byte at 8
  ByteReader body = msg.Body();
  std::vector<int> fees(static_cast<size_t>(msg.BodyLength() / 4));
  for (int& fee : fees) fee = body.I32();
  if (MsgGarbled(body)) return;
  if (!g_pCharacter) return;
  CXmlPetSkillMgr& skills = g_pCharacter->m_XmlPetSkillMgr;
  skills.SetSkillFee(msg.head.param1, fees.data(), static_cast<int>(fees.size()));
  skills.SetSkillFlag(msg.head.param1, flag == 0 ? 1 : 0);
  PostWnd(MW_PET_SKILLS_CHANGED);
}

namespace {

const CGameControl::SMsgHandler kPetRows[] = {
    MSG_HANDLER(3604, MSG_PetSkillInfo, MsgHeader::kSize),
};

}  // namespace

const CGameControl::SMsgTable kPetMsgs = {kPetRows, sizeof kPetRows / sizeof kPetRows[0]};
