// The client's connection table and the game connection on top of it: slots,
// the pending area for requests made while a slot is down, and the framing of
// requests and received frames.
#pragma once

#include <string>
#include <vector>

#include "net/Framing.h"
#include "platform/win32/Types.h"

struct tagNetSlot {
  static const int kRecvSize = 131072;
  static const int kPendingSize = 10240;

  BYTE recvBuf[kRecvSize];
  BYTE pending[kPendingSize];  // frames waiting for the connection; flushed on connect
  CFrameSplitter frame;        // the frame being received
  int nPending = 0;
  int nSocket = 0;             // 0 when closed
  int nRecv = 0;               // bytes returned by the last read
  std::string strAddr;         // dotted IPv4 address of the server
  int nPort = 0;
  BYTE bConnected = 0;
  BYTE bViaProxy = 0;
  BYTE bAwaitProxy = 0;        // between the proxy request and its reply
};

class CNet {
 public:
  CNet(int slotCount, HWND window, UINT message, int eventMask);
  virtual ~CNet();

  virtual void Close(int slot);
  virtual void ProcessBuffer(int slot) = 0;

  void SetServer(int slot, const char* addr, int port);
  // The socket notification (window message 1124): socket, event and error.
  virtual void OnCommand(WPARAM socket, LPARAM eventAndError);
  // Writes bytes to the slot's socket; the byte count, or -1 when the write
  // failed (the block is then kept in the pending area if it fits).
  int Send(int slot, const BYTE* bytes, int length);
  tagNetSlot* GetSlot(int slot);

 protected:
  // Appends a block to the pending area; a block that does not fit is dropped.
  bool AppendPending(tagNetSlot& s, const BYTE* bytes, int length);

  int m_nEventMask;
  HWND m_hWnd;
  UINT m_nMessage;
  std::vector<tagNetSlot*> m_Slots;
  DWORD m_dwSentSample = 0;
  DWORD m_dwRecvSample = 0;
  DWORD m_dwSentTotal = 0;
  DWORD m_dwRecvTotal = 0;
};

class CGameNet : public CNet {
 public:
  CGameNet(int slotCount, HWND window, UINT message, int eventMask);

  void Close(int slot) override;
  // Parses the slot's last read: splits frames, decodes them and queues the
  // payloads in the message hub.
  void ProcessBuffer(int slot) override;
  // Frames (encode true) or passes through a request; sends it when the slot
  // is connected, else keeps it in the pending area. The result of Send, or 0
  // when the request was stored or dropped.
  int SendBuf(int slot, const void* bytes, int count, bool encode);
  virtual bool AddMsg(const BYTE* payload, int length);

 private:
  static void OnFrameText(void* self, const char* text, int length);

  BYTE m_bWasConnected = 0;
  std::string m_strFrame;    // the outgoing frame
  std::string m_strDecoded;  // the last decoded frame
};

extern CGameNet* g_pGameNet;
