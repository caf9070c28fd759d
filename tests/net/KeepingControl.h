// Test helpers: a hub that keeps every payload of chosen types, and a read
// delivered to a game connection's slot as the socket layer would.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/WireCodec.h"

class KeepingControl : public CGameControl {
 public:
  explicit KeepingControl(const std::vector<WORD>& types)
      : CGameControl(Table(types).data(), static_cast<int>(types.size())) {}

  void MSG_Keep(const SMsg& msg) { got.emplace_back(reinterpret_cast<const char*>(msg.pPayload), msg.nLength); }

  std::vector<std::string> got;

 private:
  static std::vector<SMsgHandler> Table(const std::vector<WORD>& types) {
    std::vector<SMsgHandler> table;
    for (WORD type : types) {
      table.push_back({type, static_cast<MsgHandler>(&KeepingControl::MSG_Keep), "KeepingControl::MSG_Keep", 0});
    }
    return table;
  }
};

// A payload of a type with a body: the header carries the id 42 and no parameters.
inline std::string TestPayload(WORD type, const std::string& body) {
  std::string p(12, '\0');
  p[0] = 0x2A;
  p[4] = static_cast<char>(type & 0xFF);
  p[5] = static_cast<char>(type >> 8);
  return p + body;
}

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

// The request frames a slot holds while it is not connected, as payloads.
inline std::vector<std::string> PendingPayloads(CGameNet& net) {
  tagNetSlot* s = net.GetSlot(0);
  std::vector<std::string> out;
  std::string all(reinterpret_cast<const char*>(s->pending), s->nPending);
  for (size_t pos = 0; (pos = all.find('#', pos)) != std::string::npos;) {
    size_t end = all.find('!', pos);
    if (end == std::string::npos) break;
    out.push_back(DecodeMsg(all.data() + pos + 2, static_cast<int>(end - pos - 2)));
    pos = end + 1;
  }
  return out;
}
