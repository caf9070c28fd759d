// Test helpers: a hub that keeps every payload of chosen types, and a read
// delivered to a game connection's slot as the socket layer would.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "net/GameControl.h"
#include "net/GameNet.h"

class KeepingControl : public CGameControl {
 public:
  explicit KeepingControl(const std::vector<WORD>& types)
      : CGameControl(Table(types).data(), static_cast<int>(types.size())) {}

  void MSG_Keep(const BYTE* payload, int length) {
    got.emplace_back(reinterpret_cast<const char*>(payload), length);
  }

  std::vector<std::string> got;

 private:
  static std::vector<SMsgHandler> Table(const std::vector<WORD>& types) {
    std::vector<SMsgHandler> table;
    for (WORD type : types) {
      table.push_back({type, static_cast<MsgHandler>(&KeepingControl::MSG_Keep)});
    }
    return table;
  }
};

// Places bytes in slot 0's receive buffer as one read and parses them.
inline bool DeliverRead(CGameNet& net, const std::string& bytes) {
  tagNetSlot* slot = net.GetSlot(0);
  if (!slot || bytes.size() > sizeof(slot->recvBuf)) {
    return false;
  }
  memcpy(slot->recvBuf, bytes.data(), bytes.size());
  slot->nRecv = static_cast<int>(bytes.size());
  net.ProcessBuffer(0);
  return true;
}
