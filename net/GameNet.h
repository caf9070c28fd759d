// The client's connection table and the game connection on top of it: slots,
// connecting directly or through the proxy, the socket notifications of the
// main window, the pending area for requests made while a slot is down, the
// queue of bytes a busy socket could not take yet, and the framing of requests
// and received frames.
#pragma once

#include <string>
#include <vector>

#include "net/Framing.h"
#include "platform/modules/Modules.h"
#include "platform/net/Socket.h"
#include "platform/win32/Types.h"

struct tagNetSlot {
  static constexpr int kRecvSize = 131072;
  static constexpr int kPendingSize = 10240;

  BYTE recvBuf[kRecvSize];
  BYTE pending[kPendingSize];  // frames written while the slot is down; flushed on connect
  std::string strUnsent;       // bytes the socket would not take yet; flushed on FD_WRITE
  CFrameSplitter frame;        // the frame being received
  int nPending = 0;
  winsock::SOCKET nSocket = 0;  // 0 when closed
  int nRecv = 0;                // bytes returned by the last read
  std::string strAddr;          // dotted IPv4 address of the server
  int nPort = 0;
  BYTE bConnected = 0;
  BYTE bViaProxy = 0;
  BYTE bAwaitProxy = 0;  // between the proxy request and its reply
  BYTE bReadHeld = 0;    // a read waits for the next frame's budget
};

// The network figures of a connection, as the network overlay shows them.
struct SNetTraffic {
  unsigned nRecvTotal = 0, nSentTotal = 0;    // bytes since start
  unsigned nRecvSample = 0, nSentSample = 0;  // bytes since the last sample
};

// The optional traffic hook (see platform/modules/Modules.h).
struct STrafficHook {
  platform::VornFn pfnVornRecv = nullptr;  // sees every block a read returned, first
  platform::VornFn pfnVornSend = nullptr;  // sees every block handed to Send before it is written
};

class CNet {
 public:
  // The proxy request and reply are 16 and at least 10 bytes.
  static const int kProxyRequestSize = 16;
  static const int kProxyReplySize = 10;
  // Bytes a busy socket may hold back before new blocks are dropped.
  static const int kMaxUnsent = 16 * 1024 * 1024;
  // Bytes read in one frame at most: what the hub's queue, drained once a
  // frame, can always take. More waits in the socket for the next frame.
  static constexpr int kReadBudget = tagNetSlot::kRecvSize;

  CNet(int slotCount, HWND window, UINT message, int eventMask);
  virtual ~CNet();

  virtual void Close(int slot);
  virtual void OnClose(winsock::SOCKET s, LPARAM lParam);
  virtual void OnWrite(winsock::SOCKET s, LPARAM lParam);
  virtual void OnConnect(winsock::SOCKET s, LPARAM lParam);
  // error: the notification's error word.
  virtual void OnError(winsock::SOCKET s, int error);
  virtual void ProcessBuffer(int slot) = 0;
  virtual void OnRead(winsock::SOCKET s, LPARAM lParam);

  void SetServer(int slot, const char* addr, int port);
  void SetProxy(const char* addr, int port);
  // Opens a socket and starts connecting; the outcome arrives as FD_CONNECT.
  // True only when the connection completed at once, which it never does.
  bool Connect(int slot, bool proxyAllowed);
  // Writes bytes to the slot's socket. What the socket would not take now is
  // kept and written on FD_WRITE, in order; the byte count taken, or -1.
  int Send(int slot, const BYTE* bytes, int length);
  // The handler of the socket notification message.
  virtual void OnCommand(WPARAM socket, LPARAM lParam);
  int FindSlot(winsock::SOCKET s) const;
  bool IsOwnSocket(winsock::SOCKET s) const { return FindSlot(s) >= 0; }
  bool SelectEvents(winsock::SOCKET s);

  tagNetSlot* GetSlot(int slot);
  // The byte counters the network-rate overlay reads (it is given them at
  // construction); the overlay zeroes the sample pair after each reading.
  void GetTraffic(SNetTraffic& out) const;
  void ClearTrafficSample();
  // Init takes the hook from the module loader; tests install their own.
  void SetTrafficHook(const STrafficHook& hook) { m_Hook = hook; }
  // A new frame: the read budget is whole again, and a read held back for it
  // is notified anew.
  void StartFrame();

 protected:
  // Appends a block to the pending area; a block that does not fit is dropped.
  bool AppendPending(tagNetSlot& s, const BYTE* bytes, int length);
  // Sends the pending area and empties it.
  void FlushPending(int slot);
  void SendProxyRequest(int slot);
  // Checks the proxy's reply in the slot's last read; a bad one falls back to
  // a direct connection.
  void CheckProxyReply(int slot);

  int m_nEventMask;
  HWND m_hWnd;
  UINT m_nMessage;
  std::vector<tagNetSlot*> m_Slots;
  DWORD m_dwSentSample = 0;
  DWORD m_dwRecvSample = 0;
  DWORD m_dwSentTotal = 0;
  DWORD m_dwRecvTotal = 0;
  std::string m_strProxyAddr;
  int m_nProxyPort = 0;
  STrafficHook m_Hook;
  int m_nReadBudget = kReadBudget;  // bytes this frame may still read

 private:
  // Writes bytes until the socket is full or fails; the count written.
  int WriteSome(tagNetSlot& s, const BYTE* bytes, int length, bool& failed);
  void FlushUnsent(tagNetSlot& s);
};

class CGameNet : public CNet {
 public:
  CGameNet(int slotCount, HWND window, UINT message, int eventMask);

  void Close(int slot) override;
  void OnClose(winsock::SOCKET s, LPARAM lParam) override;
  void OnConnect(winsock::SOCKET s, LPARAM lParam) override;
  void OnError(winsock::SOCKET s, int error) override;
  // Parses the slot's last read: splits frames, decodes them and queues the
  // payloads in the message hub.
  void ProcessBuffer(int slot) override;
  // Frames (encode true) or passes through a request; sends it when the slot
  // is connected, else keeps it in the pending area. The result of Send, or 0
  // when the request was stored or dropped.
  int SendBuf(int slot, const void* bytes, int count, bool encode);
  virtual bool AddMsg(const BYTE* payload, int length);

  bool WasConnected() const { return m_bWasConnected != 0; }

 private:
  static void OnFrameText(void* self, const char* text, int length);
  // The 12-byte message 65533 that tells the login code the connection failed.
  void QueueConnectError();

  BYTE m_bWasConnected = 0;
  std::string m_strFrame;    // the outgoing frame
  std::string m_strDecoded;  // the last decoded frame
};

// The type of the failure message the connection queues.
constexpr WORD kMsgConnectError = 65533;

extern CGameNet* g_pGameNet;
