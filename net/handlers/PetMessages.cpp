// Requests of the pet family: pet skills.
#include <algorithm>

#include "character/PetRequest.h"
#include "engine/core/ExceptionLog.h"
#include "net/GameControl.h"
#include "world/Character.h"

// Type 1299: recog, param1, param2 the pet skill id, param3; the body is the
// first bodyLength bytes of the pet request buffer (as many as it holds).
int CGameControl::SEND_PetSkill(int32_t recog, WORD param1, WORD skillId, int bodyLength, WORD param3) {
  GUARD("CGameControl::SEND_PetSkill");
  if (g_pCharacter && !g_pCharacter->m_XmlPetSkillMgr.CheckAvailable(skillId)) return 0;
  ByteWriter w = BeginRequest(1299, recog, param1, skillId, param3);
  const std::vector<BYTE>& body = PetRequestBuffer();
  const int length = std::clamp(bodyLength, 0, static_cast<int>(body.size()));
  if (length > 0) w.Bytes(body.data(), length);
  return SendRequest(w);
}
