#include "net/GameNet.h"

#include <cstring>

#include "net/GameControl.h"
#include "net/NetLog.h"
#include "net/WireCodec.h"

CGameNet* g_pGameNet = nullptr;

namespace {

// A frame text shorter than an encoded header is noise.
const int kMinFrameText = 16;

}  // namespace

CNet::CNet(int slotCount, HWND window, UINT message, int eventMask)
    : m_nEventMask(eventMask), m_hWnd(window), m_nMessage(message) {
  for (int i = 0; i < slotCount; i++) {
    m_Slots.push_back(new tagNetSlot);
  }
}

CNet::~CNet() {
  for (tagNetSlot* s : m_Slots) {
    delete s;
  }
}

tagNetSlot* CNet::GetSlot(int slot) {
  return slot >= 0 && slot < static_cast<int>(m_Slots.size()) ? m_Slots[slot] : nullptr;
}

void CNet::SetServer(int slot, const char* addr, int port) {
  if (tagNetSlot* s = GetSlot(slot)) {
    s->strAddr = addr ? addr : "";
    s->nPort = port;
  }
}

// Socket events arrive once the socket layer is attached.
void CNet::OnCommand(WPARAM, LPARAM) {}

void CNet::Close(int slot) {
  if (tagNetSlot* s = GetSlot(slot)) {
    s->nSocket = 0;
  }
}

bool CNet::AppendPending(tagNetSlot& s, const BYTE* bytes, int length) {
  if (length < 0 || length > tagNetSlot::kPendingSize - s.nPending) {
    return false;
  }
  memcpy(s.pending + s.nPending, bytes, length);
  s.nPending += length;
  return true;
}

int CNet::Send(int slot, const BYTE* bytes, int length) {
  tagNetSlot* s = GetSlot(slot);
  if (!s) {
    return -1;
  }
  // No socket layer yet: every write fails the way a broken socket does.
  AppendPending(*s, bytes, length);
  return -1;
}

CGameNet::CGameNet(int slotCount, HWND window, UINT message, int eventMask)
    : CNet(slotCount, window, message, eventMask) {}

void CGameNet::Close(int slot) {
  m_bWasConnected = 0;
  if (tagNetSlot* s = GetSlot(slot)) {
    s->bConnected = 0;
  }
  CNet::Close(slot);
}

int CGameNet::SendBuf(int slot, const void* bytes, int count, bool encode) {
  tagNetSlot* s = GetSlot(slot);
  if (!s || s->bAwaitProxy) {
    return 0;
  }
  const BYTE* out = static_cast<const BYTE*>(bytes);
  int length = count;
  if (encode) {
    m_strFrame = FrameRequest(bytes, count);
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
  net->m_strDecoded = DecodeMsg(text, length);
  int n = static_cast<int>(net->m_strDecoded.size());
  if (n < 12) {
    NetDebugText("Error : ProcessBuffer");
    return;
  }
  net->AddMsg(reinterpret_cast<const BYTE*>(net->m_strDecoded.data()), n);
}

bool CGameNet::AddMsg(const BYTE* payload, int length) {
  return g_pGameControl && g_pGameControl->AddMsg(payload, length);
}
