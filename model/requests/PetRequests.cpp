// The pet requests: a pet skill (only when the player's pet skills allow
// it), the pet's state, its skill points, the pet pack, and the resource
// query.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/ExceptionLog.h"
#include "model/character/PetRequest.h"
#include "net/GameControl.h"
#include "world/Character.h"

namespace {

// The availability check of the player's pet skill data (every skill may
// run while there is no player).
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

int CGameControl::SEND_Player_Pet_State(int32_t petId) { return SendRequest(BeginRequest(34967, petId)); }

int CGameControl::SEND_PetUseSP(int32_t recog, WORD param1) { return SendRequest(BeginRequest(221, recog, param1, 0, 1)); }

int CGameControl::SEND_PetPack_Clear() { return SendRequest(BeginRequest(1031)); }

// The low byte of param1: the kind. Kind 1 carries the id and the data;
// kind 0 a name (param1 then 1) or, without one, the id. A given name pointer
// always counts its length in the request.
int CGameControl::SEND_QueryResource(int kind, int32_t id, int32_t data, const char* name) {
  const int nameLength = name ? static_cast<int>(strlen(name)) : 0;
  WORD param1 = static_cast<WORD>(kind & 0xFF);
  int32_t recog = 0;
  DWORD value = 0;
  if (kind == 1) {
    recog = id;
    value = static_cast<DWORD>(data);
  } else if (kind == 0 && nameLength > 0) {
    param1 = 1;
  } else if (kind == 0) {
    recog = id;
  }
  ByteWriter w = BeginRequest(1091, recog, param1, static_cast<WORD>(value), static_cast<WORD>(value >> 16));
  if (kind == 0 && nameLength > 0) w.Bytes(name, nameLength);
  else w.Zeros(nameLength);
  return SendRequest(w);
}
