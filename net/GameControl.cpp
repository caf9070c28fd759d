#include "net/GameControl.h"

#include <algorithm>
#include <cstring>

#include "net/GameNet.h"
#include "net/NetLog.h"

CGameControl* g_pGameControl = nullptr;

namespace {

const BYTE kEmptyText[1] = {0};

bool TypeBelow(const CGameControl::SMsgHandler& a, const CGameControl::SMsgHandler& b) {
  return a.wType < b.wType;
}

}  // namespace

bool ReadMsgHeader(const BYTE* payload, int length, MsgHeader& out) {
  ByteReader r(payload, length);
  out.recog = r.I32();
  out.type = r.U16();
  out.param1 = r.U16();
  out.param2 = r.U16();
  out.param3 = r.U16();
  return !r.Failed();
}

int ReadPropList(const BYTE* bytes, int length, std::vector<SPropRecord>& out) {
  out.clear();
  ByteReader r(bytes, length);
  while (r.Remaining() > 0) {
    SPropRecord rec;
    rec.wType = r.U16();
    rec.wLength = r.U16();
    rec.pData = r.Span(rec.wLength);
    if (r.Failed()) {
      LogDroppedFrame("property record of type %d runs past the end of its list", rec.wType);
      break;
    }
    if (rec.wLength == 0) {
      rec.pData = kEmptyText;
    }
    out.push_back(rec);
  }
  return static_cast<int>(out.size());
}

int ReadPropListStr(const std::string& bytes, std::vector<SPropRecord>& out) {
  return ReadPropList(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<int>(bytes.size()),
                      out);
}

CGameControl::CGameControl() : CGameControl(kMsgHandlers, kMsgHandlerCount) {}

CGameControl::CGameControl(const SMsgHandler* handlers, int count) {
  memset(m_SendBuf, 0, sizeof(m_SendBuf));
  SetHandlers(handlers, count);
}

void CGameControl::SetHandlers(const SMsgHandler* handlers, int count) {
  m_Handlers.assign(handlers, handlers + count);
  std::stable_sort(m_Handlers.begin(), m_Handlers.end(), TypeBelow);
}

CGameControl::MsgHandler CGameControl::FindHandler(WORD type) const {
  SMsgHandler key = {type, nullptr};
  auto it = std::lower_bound(m_Handlers.begin(), m_Handlers.end(), key, TypeBelow);
  return it != m_Handlers.end() && it->wType == type ? it->pfn : nullptr;
}

bool CGameControl::AddMsg(const BYTE* payload, int length) {
  if (m_nQueueCount >= kMaxQueued) {
    NetDebugText("GameControl msg num overflow");
    return false;
  }
  if (length < 0) {
    return false;
  }
  int used = 0;
  if (m_nQueueCount > 0) {
    const SQueueEntry& last = m_Queue[m_nQueueCount - 1];
    used = last.offset + last.length;
  }
  // The payload and one spare byte must end before the block does.
  if (used + length + 1 >= kQueueSize) {
    NetDebugText("GameControl msg length overflow");
    return false;
  }
  m_Queue[m_nQueueCount] = {used, length};
  if (length > 0) {
    memcpy(m_QueueData + used, payload, length);
  }
  m_nQueueCount++;
  return true;
}

void CGameControl::ProcessMsgQueue() {
  // A handler may queue a payload; it is dispatched in the same pass.
  for (int i = 0; i < m_nQueueCount; i++) {
    GCL_DoMsg(m_QueueData + m_Queue[i].offset, m_Queue[i].length);
  }
  m_nQueueCount = 0;
}

void CGameControl::GCL_DoMsg(const BYTE* payload, int length) {
  if (length < 6) {
    return;
  }
  ByteReader r(payload, length);
  r.Seek(4);
  WORD type = r.U16();
  if (type == 0) {
    return;
  }
  if (MsgHandler handler = FindHandler(type)) {
    (this->*handler)(payload, length);
  }
}

ByteWriter CGameControl::BeginRequest(WORD type, int32_t recog, WORD param1, WORD param2,
                                      WORD param3) {
  memset(m_SendBuf, 0, MsgHeader::kSize);
  ByteWriter w(m_SendBuf, kSendSize);
  w.I32(recog);
  w.U16(type);
  w.U16(param1);
  w.U16(param2);
  w.U16(param3);
  return w;
}

int CGameControl::SendRequest(const ByteWriter& request) {
  if (request.Failed()) {
    LogDroppedFrame("request of type %d does not fit the send buffer", m_SendBuf[4] | m_SendBuf[5] << 8);
    return 0;
  }
  return g_pGameNet ? g_pGameNet->SendBuf(0, m_SendBuf, request.Pos(), true) : 0;
}

void CGameControl::MSG_Ignore(const BYTE*, int) {}

bool CGameControl::MsgTooShort(const char* handler, int length, int need) {
  if (length >= need) {
    return false;
  }
  LogDroppedFrame("%s: message of %d bytes dropped, %d needed", handler, length, need);
  return true;
}

bool CGameControl::MsgGarbled(const char* handler, const ByteReader& body) {
  if (!body.Failed()) {
    return false;
  }
  LogDroppedFrame("%s: message of %d bytes dropped, its body runs past the end", handler,
                  body.Size());
  return true;
}
