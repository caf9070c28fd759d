// Requests of the social family: friends, name groups and friend teams. The
// requests that carry a name send nothing for a missing, empty or blank one.
#include <string>

#include "net/handlers/HandlerHelpers.h"

int CGameControl::SEND_Add_Friend(const char* name) { return SendNameRequest(*this, 66, name); }

int CGameControl::SEND_Group_Create(const char* name) { return SendNameRequest(*this, 1020, name); }

int CGameControl::SEND_Group_Add(const char* name) { return SendNameRequest(*this, 1021, name); }

int CGameControl::SEND_Group_Delete(const char* name) { return SendNameRequest(*this, 1022, name); }

int CGameControl::SEND_Del_Frined_Team(const char* name) { return SendNameRequest(*this, 71, name); }

// "old/new".
int CGameControl::SEND_Ren_Frined_Team(const char* oldName, const char* newName) {
  if (!RequestNameGiven(oldName) || !RequestNameGiven(newName)) return 0;
  const std::string body = std::string(oldName) + "/" + newName;
  ByteWriter w = BeginRequest(72);
  w.Bytes(body.data(), static_cast<int>(body.size()));
  return SendRequest(w);
}
