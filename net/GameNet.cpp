#include "net/GameNet.h"

#include <algorithm>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "net/GameControl.h"
#include "net/NetLog.h"
#include "net/WireCodec.h"
#include "net/WireSettings.h"
#include "platform/win32/Window.h"

using namespace winsock;

CGameNet* g_pGameNet = nullptr;

namespace {

// A frame text shorter than an encoded header is noise.
const int kMinFrameText = 16;

const WORD kProxyMark = 0xAAEE;
const WORD kProxyLength = 0x0008;
const BYTE kProxyVersion = 1;

// Debug texts of the proxy's status words 1..10; anything else is unknown.
const char* const kProxyStatusTexts[] = {
    "代理服务器内部错误", "认证失败",           "远程网络不可达",   "远程主机不可达",
    "远程主机拒绝连接",   "DNS失败",            "代理服务器不允许该连接", "非法的协议状态",
    "连接远程服务器失败", "非法的协议包格式",
};

WORD ProxyCheckWord(WORD length) {
  return static_cast<WORD>((length ^ g_WireSettings.wProxyMask1) & g_WireSettings.wProxyMask2);
}


void ProxyStatusDebugText(BYTE version, BYTE status) {
  if (version != kProxyVersion) {
    DebugPrint("代理服务器版本不对 - Server 0x%2x,Client 0x%2x\n", version, kProxyVersion);
  } else if (status >= 1 && status <= 10) {
    DebugPrint("%s\n", kProxyStatusTexts[status - 1]);
  } else {
    DebugPrint("未知代理服务器错误\n");
  }
}

}  // namespace

CNet::CNet(int slotCount, HWND window, UINT message, int eventMask)
    : m_nEventMask(eventMask), m_hWnd(window), m_nMessage(message) {
  GUARD("CNet::Init");
  if (WSAStartup(MAKEWORD(2, 2)) != 0) {
    ShowFatalError("Socket 初始化失败！", 0);
  }
  for (int i = 0; i < slotCount; i++) {
    m_Slots.push_back(new tagNetSlot);
  }
  m_Hook.pfnVornRecv = platform::GetVornEntry("VornRecv");
  m_Hook.pfnVornSend = platform::GetVornEntry("VornSend");
}

CNet::~CNet() {
  for (tagNetSlot* s : m_Slots) {
    if (s->nSocket) {
      closesocket(s->nSocket);
    }
    delete s;
  }
  m_Hook = STrafficHook();
  WSACleanup();
}

tagNetSlot* CNet::GetSlot(int slot) {
  return slot >= 0 && slot < static_cast<int>(m_Slots.size()) ? m_Slots[slot] : nullptr;
}

int CNet::FindSlot(SOCKET s) const {
  if (s == 0) {
    return -1;
  }
  for (int i = 0; i < static_cast<int>(m_Slots.size()); i++) {
    if (m_Slots[i]->nSocket == s) {
      return i;
    }
  }
  return -1;
}

void CNet::GetTraffic(SNetTraffic& out) const {
  out.nRecvTotal = m_dwRecvTotal;
  out.nSentTotal = m_dwSentTotal;
  out.nRecvSample = m_dwRecvSample;
  out.nSentSample = m_dwSentSample;
}

void CNet::ClearTrafficSample() {
  m_dwSentSample = 0;
  m_dwRecvSample = 0;
}

void CNet::SetServer(int slot, const char* addr, int port) {
  GUARD("CNet::SetServer");
  if (tagNetSlot* s = GetSlot(slot)) {
    s->strAddr = addr ? addr : "";
    s->nPort = port;
  }
}

void CNet::SetProxy(const char* addr, int port) {
  GUARD("CNet::SetProxy");
  m_strProxyAddr = addr ? addr : "";
  m_nProxyPort = port;
}

bool CNet::SelectEvents(SOCKET s) {
  GUARD("CNet::SelectEvents");
  return WSAAsyncSelect(s, m_hWnd, m_nMessage, m_nEventMask) == 0;
}

bool CNet::Connect(int slot, bool proxyAllowed) {
  GUARD("CNet::Connect");
  tagNetSlot* s = GetSlot(slot);
  if (!s) {
    return false;
  }
  // A slot holds one connection: the one it still has is closed, not left
  // open beside the new one (the peer would wait on it for ever, and a
  // server that serves one client at a time would never take the new one).
  if (s->nSocket) {
    Close(slot);
  }
  DWORD address;
  int port;
  if (proxyAllowed && !m_strProxyAddr.empty() && m_nProxyPort > 0) {
    address = inet_addr(m_strProxyAddr.c_str());
    port = m_nProxyPort;
    s->bViaProxy = 1;
  } else {
    address = inet_addr(s->strAddr.c_str());
    port = s->nPort;
    s->bViaProxy = 0;
  }
  SOCKET sock = socket();
  if (sock == INVALID_SOCKET) {
    s->nSocket = 0;
    return false;
  }
  s->nSocket = sock;
  SelectEvents(sock);
  SetNoDelay(sock, TRUE);
  return connect(sock, address, static_cast<WORD>(port)) != SOCKET_ERROR;
}

void CNet::Close(int slot) {
  GUARD("CNet::Close");
  tagNetSlot* s = GetSlot(slot);
  if (!s) {
    return;
  }
  if (s->nSocket) {
    shutdown(s->nSocket, SD_BOTH);
    closesocket(s->nSocket);
  }
  s->nSocket = 0;
  s->bReadHeld = 0;
  // Held-back bytes belong to the closed stream: half a frame must not open
  // the next connection.
  s->strUnsent.clear();
  DebugPrint("断开连接B");
}

bool CNet::AppendPending(tagNetSlot& s, const BYTE* bytes, int length) {
  if (length < 0 || length > tagNetSlot::kPendingSize - s.nPending) {
    return false;
  }
  memmove(s.pending + s.nPending, bytes, length);  // the area itself when a flush fails
  s.nPending += length;
  return true;
}

void CNet::FlushPending(int slot) {
  tagNetSlot* s = GetSlot(slot);
  if (s && s->nPending != 0) {
    int length = s->nPending;
    s->nPending = 0;
    Send(slot, s->pending, length);
  }
}

int CNet::WriteSome(tagNetSlot& s, const BYTE* bytes, int length, bool& failed) {
  failed = false;
  int sent = 0;
  while (sent < length) {
    WSABUF buf = {static_cast<DWORD>(length - sent), reinterpret_cast<char*>(const_cast<BYTE*>(bytes + sent))};
    DWORD n = 0;
    if (WSASend(s.nSocket, &buf, 1, &n, 0) == SOCKET_ERROR) {
      if (WSAGetLastError() == WSAEWOULDBLOCK) {
        break;
      }
      failed = true;
      break;
    }
    sent += static_cast<int>(n);
  }
  m_dwSentSample += sent;
  m_dwSentTotal += sent;
  return sent;
}

int CNet::Send(int slot, const BYTE* bytes, int length) {
  GUARD("CNet::Send");
  tagNetSlot* s = GetSlot(slot);
  if (!s || length < 0) {
    return -1;
  }
  // The hook transforms in place; the caller's block stays as it was.
  std::string block(reinterpret_cast<const char*>(bytes), length);
  BYTE* data = reinterpret_cast<BYTE*>(block.data());
  if (m_Hook.pfnVornSend && length > 0) {
    m_Hook.pfnVornSend(0, data, length, 0);
  }
  if (!s->strUnsent.empty()) {
    // Earlier bytes are still waiting for FD_WRITE: keep the order.
    if (static_cast<int>(s->strUnsent.size()) + length > kMaxUnsent) {
      LogDroppedFrame("send queue full: a block of %d bytes was dropped", length);
      return -1;
    }
    s->strUnsent += block;
    return length;
  }
  bool failed;
  int sent = WriteSome(*s, data, length, failed);
  if (failed) {
    // The connection broke. A block none of which left is kept for the next
    // connection; a block partly sent is dropped, since its rest would garble it.
    if (sent == 0) {
      AppendPending(*s, bytes, length);
    }
    return -1;
  }
  s->strUnsent.assign(block, sent, std::string::npos);
  return length;
}

void CNet::FlushUnsent(tagNetSlot& s) {
  if (s.strUnsent.empty() || !s.nSocket) {
    return;
  }
  bool failed;
  int sent = WriteSome(s, reinterpret_cast<const BYTE*>(s.strUnsent.data()),
                       static_cast<int>(s.strUnsent.size()), failed);
  // After an error the rest is lost with the connection; FD_CLOSE or an
  // error notification follows.
  s.strUnsent.erase(0, failed ? std::string::npos : sent);
}

void CNet::OnCommand(WPARAM socket, LPARAM lParam) {
  GUARD("CNet::OnCommand");
  SOCKET s = static_cast<SOCKET>(socket);
  if (!IsOwnSocket(s)) {
    return;
  }
  if (WSAGETSELECTERROR(lParam) != 0) {
    OnError(s, WSAGETSELECTERROR(lParam));
    return;
  }
  switch (WSAGETSELECTEVENT(lParam)) {
    case FD_READ:
      OnRead(s, lParam);
      break;
    case FD_WRITE:
      OnWrite(s, lParam);
      break;
    case FD_CONNECT:
      OnConnect(s, lParam);
      break;
    case FD_CLOSE:
      OnClose(s, lParam);
      break;
    default:
      break;
  }
}

void CNet::OnRead(SOCKET sock, LPARAM) {
  GUARD("CNet::OnRead");
  int slot = FindSlot(sock);
  if (slot < 0) {
    return;
  }
  tagNetSlot* s = m_Slots[slot];
  // Past the frame's budget the data stays in the socket: no read, so no new
  // notification either, until StartFrame. A server that sends without pause
  // can then neither hold the frame loop nor overrun the hub's queue. The
  // proxy's reply, checked as one block, is read whole whatever is left.
  const bool proxyReply = s->bViaProxy && s->bAwaitProxy;
  if (m_nReadBudget <= 0 && !proxyReply) {
    s->bReadHeld = 1;
    return;
  }
  const int room = proxyReply ? tagNetSlot::kRecvSize : std::min(m_nReadBudget, tagNetSlot::kRecvSize);
  WSABUF buf = {static_cast<DWORD>(room), reinterpret_cast<char*>(s->recvBuf)};
  DWORD n = 0;
  DWORD flags = 0;
  if (WSARecv(sock, &buf, 1, &n, &flags) == SOCKET_ERROR) {
    return;
  }
  m_nReadBudget -= static_cast<int>(n);
  if (m_Hook.pfnVornRecv && n > 0) {
    m_Hook.pfnVornRecv(0, s->recvBuf, static_cast<int>(n), 0);
  }
  m_dwRecvSample += n;
  m_dwRecvTotal += n;
  s->nRecv = static_cast<int>(n);
  if (proxyReply) {
    CheckProxyReply(slot);
  } else {
    ProcessBuffer(slot);
  }
}

void CNet::StartFrame() {
  GUARD("CNet::StartFrame");
  m_nReadBudget = kReadBudget;
  for (tagNetSlot* s : m_Slots) {
    if (!s->bReadHeld || !s->nSocket) continue;
    s->bReadHeld = 0;
    PostMessage(m_hWnd, m_nMessage, s->nSocket, MAKELPARAM(FD_READ, 0));
  }
}

void CNet::OnWrite(SOCKET sock, LPARAM) {
  GUARD("CNet::OnWrite");
  int slot = FindSlot(sock);
  if (slot >= 0) {
    FlushUnsent(*m_Slots[slot]);
  }
}

void CNet::OnClose(SOCKET, LPARAM) { DebugPrint("断开连接A"); }

void CNet::OnConnect(SOCKET, LPARAM) {}

void CNet::OnError(SOCKET, int) {}

void CNet::SendProxyRequest(int slot) {
  tagNetSlot* s = GetSlot(slot);
  BYTE req[kProxyRequestSize] = {};
  ByteWriter w(req, sizeof(req));
  w.U16BE(kProxyMark);
  w.U16BE(ProxyCheckWord(kProxyLength));
  w.U16BE(kProxyLength);
  w.Seek(8);
  w.U8(1);
  // The address in network order as it stands, then the port.
  DWORD address = inet_addr(s->strAddr.c_str());
  w.Bytes(&address, 4);
  w.U16BE(static_cast<WORD>(s->nPort));
  Send(slot, req, sizeof(req));
}

void CNet::CheckProxyReply(int slot) {
  GUARD("CNet::CheckProxyReply");
  tagNetSlot* s = m_Slots[slot];
  const BYTE* r = s->recvBuf;
  bool valid = false;
  BYTE version = 0;
  BYTE status = 0;
  if (s->nRecv >= kProxyReplySize) {
    ByteReader reply(r, s->nRecv);
    WORD mark = reply.U16BE();
    WORD check = reply.U16BE();
    WORD b = reply.U16BE();
    reply.Skip(1);
    BYTE extra = reply.U8();
    version = reply.U8();
    status = reply.U8();
    valid = mark == kProxyMark && check == ProxyCheckWord(b) && b + extra + 8 == kProxyReplySize;
  }
  s->frame.Clear();
  s->bAwaitProxy = 0;
  if (valid && version == kProxyVersion && status == 0) {
    FlushPending(slot);
    return;
  }
  if (valid) {
    ProxyStatusDebugText(version, status);
  }
  Close(slot);
  Connect(slot, false);
}

CGameNet::CGameNet(int slotCount, HWND window, UINT message, int eventMask)
    : CNet(slotCount, window, message, eventMask) {}

void CGameNet::Close(int slot) {
  GUARD("CGameNet::Close");
  m_bWasConnected = 0;
  if (tagNetSlot* s = GetSlot(slot)) {
    s->bConnected = 0;
  }
  CNet::Close(slot);
}

void CGameNet::QueueConnectError() {
  BYTE payload[MsgHeader::kSize] = {};
  payload[4] = static_cast<BYTE>(kMsgConnectError & 0xFF);
  payload[5] = static_cast<BYTE>(kMsgConnectError >> 8);
  AddMsg(payload, sizeof(payload));
}

void CGameNet::OnConnect(SOCKET sock, LPARAM lParam) {
  GUARD("CGameNet::OnConnect");
  int slot = FindSlot(sock);
  if (WSAGETSELECTERROR(lParam) != 0) {
    const tagNetSlot* failed = GetSlot(slot);
    LogConnectionFailed(failed ? failed->strAddr.c_str() : "", failed ? failed->nPort : 0, WSAGETSELECTERROR(lParam));
    QueueConnectError();
    return;
  }
  if (slot < 0) {
    return;
  }
  tagNetSlot* s = m_Slots[slot];
  s->bConnected = 1;
  if (s->bViaProxy) {
    SendProxyRequest(slot);
    s->bAwaitProxy = 1;
    m_bWasConnected = 1;
    return;
  }
  s->bAwaitProxy = 0;
  FlushPending(slot);
  m_bWasConnected = 1;
}

void CGameNet::OnClose(SOCKET sock, LPARAM) {
  GUARD("CGameNet::OnClose");
  int slot = FindSlot(sock);
  if (slot < 0) {
    return;
  }
  m_Slots[slot]->bConnected = 0;
  if (m_bWasConnected) {
    QueueConnectError();
  }
}

// The error word comes with the notification: the thread's last error still
// holds whatever the last call left there (a non-blocking connect's
// would-block).
void CGameNet::OnError(SOCKET sock, int error) {
  GUARD("CGameNet::OnError");
  DebugPrint("连接错误： %d\n", error);
  int slot = FindSlot(sock);
  if (slot < 0) {
    return;
  }
  LogConnectionFailed(m_Slots[slot]->strAddr.c_str(), m_Slots[slot]->nPort, error);
  m_Slots[slot]->bConnected = 0;
  QueueConnectError();
}

int CGameNet::SendBuf(int slot, const void* bytes, int count, bool encode) {
  GUARD("CGameNet::SendBuf");
  tagNetSlot* s = GetSlot(slot);
  if (!s || s->bAwaitProxy) {
    return 0;
  }
  const BYTE* out = static_cast<const BYTE*>(bytes);
  int length = count;
  if (encode) {
    FrameRequestInto(bytes, count, m_strFrame);
    out = reinterpret_cast<const BYTE*>(m_strFrame.data());
    length = static_cast<int>(m_strFrame.size());
  }
  if (s->bConnected) {
    return Send(slot, out, length);
  }
  AppendPending(*s, out, length);
  return 0;
}

void CGameNet::ProcessBuffer(int slot) {
  GUARD("CGameNet::ProcessBuffer");
  tagNetSlot* s = GetSlot(slot);
  if (!s) {
    return;
  }
  s->frame.Feed(s->recvBuf, s->nRecv, OnFrameText, this);
}

void CGameNet::OnFrameText(void* self, const char* text, int length) {
  if (length < kMinFrameText) {
    return;
  }
  CGameNet* net = static_cast<CGameNet*>(self);
  // The splitter caps the text, so the payload always fits the scratch buffer.
  DecodeMsgInto(text, length, net->m_strDecoded);
  int n = static_cast<int>(net->m_strDecoded.size());
  if (n < 12) {
    NetDebugText("Error : ProcessBuffer");
    return;
  }
  net->AddMsg(reinterpret_cast<const BYTE*>(net->m_strDecoded.data()), n);
}

bool CGameNet::AddMsg(const BYTE* payload, int length) {
  GUARD("CGameNet::AddMsg");
  return g_pGameControl && g_pGameControl->AddMsg(payload, length);
}
