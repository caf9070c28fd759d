/*
 * Queues incoming payloads, dispatches them by type to registered handlers, and builds outgoing
 * requests. AddMsg copies payloads back to back into one block; ProcessMsgQueue walks them in
 * order through GCL_DoMsg, which reads the header, finds the row and checks its minimum length
 * before the call. While a handler runs, m_pszRunning holds its name for the log lines of the
 * message checks. Requests go the other way through one shared buffer: BeginRequest writes the
 * header, the caller appends the body, and SendRequest passes the bytes to the connection.
 */
#include "net/GameControl.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "net/GameNet.h"
#include "engine/core/ExceptionLog.h"
#include "net/NetLog.h"

CGameControl* g_pGameControl = nullptr;

namespace {

const BYTE kEmptyText[1] = {0};

bool TypeBelow(const CGameControl::SMsgHandler& a, const CGameControl::SMsgHandler& b) {
  return a.wType < b.wType;
}

}  // namespace

// Fills out even when it returns false; GCL_DoMsg ignores the result and relies on that for
// payloads of 6 to 11 bytes.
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

ByteReader SMsg::Body() const {
  ByteReader r(pPayload, nLength);
  r.Seek(MsgHeader::kSize);
  return r;
}

std::string SMsg::BodyText(int limit) const {
  int n = std::min(BodyLength(), limit);
  ByteReader body = Body();
  const char* text = reinterpret_cast<const char*>(body.Span(n));
  return text ? std::string(text, strnlen(text, n)) : std::string();
}

CGameControl::CGameControl(const SMsgTable* const* tables, int count) {
  memset(m_SendBuf, 0, sizeof(m_SendBuf));
  for (int i = 0; i < count; i++) AddHandlers(tables[i]->pRows, tables[i]->nCount);
}

CGameControl::CGameControl(const SMsgHandler* rows, int count) {
  memset(m_SendBuf, 0, sizeof(m_SendBuf));
  AddHandlers(rows, count);
}

void CGameControl::AddHandlers(const SMsgHandler* rows, int count) {
  m_Handlers.insert(m_Handlers.end(), rows, rows + count);
  // The stable sort keeps rows of one type in the order they were added, which is what lets the
  // first one win below.
  std::stable_sort(m_Handlers.begin(), m_Handlers.end(), TypeBelow);
  // Every message is looked up by its type: one read of a table of all types
  // instead of a search of the rows.
  if (m_Handlers.size() >= 0xFFFF) {
    throw std::length_error("more handler rows than the type table indexes");
  }
  // Rebuilt whole, since sorting may have moved any row. Entries hold index + 1 so that 0 can mean
  // no handler: with rows 4 and 5 of one type, 6 is written first and then 5, and FindHandler
  // returns row 4.
  m_RowOfType.assign(0x10000, 0);
  for (size_t i = m_Handlers.size(); i-- > 0;) {
    m_RowOfType[m_Handlers[i].wType] = static_cast<uint16_t>(i + 1);  // the first row of a type is set last
  }
}

const CGameControl::SMsgHandler* CGameControl::FindHandler(WORD type) const {
  const uint16_t row = m_RowOfType[type];
  return row ? &m_Handlers[row - 1] : nullptr;
}

bool CGameControl::AddMsg(const BYTE* payload, int length) {
  if (m_nQueueCount >= kMaxQueued) {
    NetDebugText("GameControl msg num overflow");
    return false;
  }
  if (length < 0) {
    return false;
  }
  // The new payload starts where the last one ends. An empty queue takes at most 131070 bytes, as
  // 131071 + 1 already reaches kQueueSize.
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
  // The lines of the messages the pass drops go to the log together.
  CExceptionLogBatch batch;
  // A handler may queue a payload; it is dispatched in the same pass.
  for (int i = 0; i < m_nQueueCount; i++) {
    GCL_DoMsg(m_QueueData + m_Queue[i].offset, m_Queue[i].length);
  }
  // Space in the block is reclaimed only as a whole, so messages queued by handlers during the
  // pass still add to the used bytes.
  m_nQueueCount = 0;
}

void CGameControl::GCL_DoMsg(const BYTE* payload, int length) {
  GUARD("CGameControl::GCL_DoMsg");
  if (length < 6) {
    LogDroppedFrame("message of %d bytes dropped, shorter than its type", length);
    return;
  }
  SMsg msg;
  msg.pPayload = payload;
  msg.nLength = length;
  // Header fields past the end of a short payload read as 0; the handler's
  // minimum length decides whether it may run at all.
  ReadMsgHeader(payload, length, msg.head);
  if (msg.head.type == 0) {
    return;
  }
  const SMsgHandler* row = FindHandler(msg.head.type);
  if (!row) {
    return;
  }
  if (length < row->nMinLength) {
    LogDroppedFrame("%s: message of %d bytes dropped, %d needed", row->pszName, length, row->nMinLength);
    return;
  }
  // A handler may dispatch a further message: the outer handler's name comes
  // back afterwards, also when an exception leaves.
  struct SRunning {
    const char*& slot;
    const char* outer;
    ~SRunning() { slot = outer; }
  } running{m_pszRunning, m_pszRunning};
  // Set only after running has saved the outer name; the other way round, the inner name would be
  // restored.
  m_pszRunning = row->pszName;
  CExceptionGuard guard(row->pszName, __LINE__);
  (this->*row->pfn)(msg);
}

// All requests share m_SendBuf, so one must be sent before the next is begun, or its bytes are
// overwritten.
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
    // The type is read back from the buffer, low byte first: 0x92 and 0x02 give 658.
    LogDroppedFrame("request of type %d does not fit the send buffer", m_SendBuf[4] | m_SendBuf[5] << 8);
    return 0;
  }
  return g_pGameNet ? g_pGameNet->SendBuf(0, m_SendBuf, request.Pos(), true) : 0;
}

void CGameControl::MSG_Ignore(const SMsg&) {}

// A handler can check once after its reads, before it uses the values. The fallback name is logged
// when no handler is running.
bool CGameControl::MsgGarbled(const ByteReader& body) {
  if (!body.Failed()) {
    return false;
  }
  LogDroppedFrame("%s: message of %d bytes dropped, its body runs past the end",
                  m_pszRunning ? m_pszRunning : "CGameControl", body.Size());
  return true;
}

// The needed length counts the header too, as nLength does: 16 asks for 4 body bytes.
bool CGameControl::MsgTooShort(const SMsg& msg, int need) {
  if (msg.nLength >= need) {
    return false;
  }
  LogDroppedFrame("%s: message of %d bytes dropped, %d needed", m_pszRunning ? m_pszRunning : "CGameControl",
                  msg.nLength, need);
  return true;
}

bool CGameControl::MsgTooLong(const SMsg& msg, int limit) {
  if (msg.nLength <= limit) {
    return false;
  }
  LogDroppedFrame("%s: message of %d bytes dropped, at most %d taken", m_pszRunning ? m_pszRunning : "CGameControl",
                  msg.nLength, limit);
  return true;
}

// Only writes the log line; the handler itself must return.
void CGameControl::MsgDropped(const char* why) {
  LogDroppedFrame("%s: message dropped, %s", m_pszRunning ? m_pszRunning : "CGameControl", why);
}
