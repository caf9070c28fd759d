// Non-blocking IPv4 TCP sockets with window-message notification, with the
// Winsock names and values the connection code is written against. A socket
// handed to WSAAsyncSelect is polled by the message pump: each pass posts the
// selected events that became due as the chosen message, with the socket in
// wParam and the event (low word) and error (high word) in lParam.
//
// Notification rules, as Winsock keeps them:
// - FD_CONNECT once when a connect finishes, with the error word of a failure;
//   after a good one FD_WRITE follows once.
// - FD_READ while data waits, posted again only after the program called
//   WSARecv (one notification per read, never a flood).
// - FD_WRITE again only after a send reported WSAEWOULDBLOCK and room came back.
// - FD_CLOSE once when the peer closed, after the data before the close was read.
// Main thread only. The names live in namespace winsock so that they do not meet
// the C library's socket functions.
#pragma once

#include "platform/win32/Types.h"

namespace winsock {

using SOCKET = uintptr_t;
constexpr SOCKET INVALID_SOCKET = ~SOCKET(0);
constexpr int SOCKET_ERROR = -1;

// Events of WSAAsyncSelect.
constexpr long FD_READ = 1;
constexpr long FD_WRITE = 2;
constexpr long FD_CONNECT = 16;
constexpr long FD_CLOSE = 32;

// shutdown directions.
constexpr int SD_RECEIVE = 0;
constexpr int SD_SEND = 1;
constexpr int SD_BOTH = 2;

// Error words (WSAGetLastError and the high word of a notification).
constexpr int WSAEBADF = 10009;
constexpr int WSAEACCES = 10013;
constexpr int WSAEINVAL = 10022;
constexpr int WSAEMFILE = 10024;
constexpr int WSAEWOULDBLOCK = 10035;
constexpr int WSAEALREADY = 10037;
constexpr int WSAENOTSOCK = 10038;
constexpr int WSAEADDRINUSE = 10048;
constexpr int WSAEADDRNOTAVAIL = 10049;
constexpr int WSAENETDOWN = 10050;
constexpr int WSAENETUNREACH = 10051;
constexpr int WSAECONNABORTED = 10053;
constexpr int WSAECONNRESET = 10054;
constexpr int WSAENOBUFS = 10055;
constexpr int WSAEISCONN = 10056;
constexpr int WSAENOTCONN = 10057;
constexpr int WSAESHUTDOWN = 10058;
constexpr int WSAETIMEDOUT = 10060;
constexpr int WSAECONNREFUSED = 10061;
constexpr int WSAEHOSTUNREACH = 10065;
constexpr int WSANOTINITIALISED = 10093;

inline WORD WSAGETSELECTEVENT(LPARAM lParam) { return LOWORD(static_cast<uintptr_t>(lParam)); }
inline WORD WSAGETSELECTERROR(LPARAM lParam) { return HIWORD(static_cast<uintptr_t>(lParam)); }
inline WORD MAKEWORD(BYTE lo, BYTE hi) { return static_cast<WORD>(lo | (hi << 8)); }

// One buffer of a scatter/gather send or receive.
struct WSABUF {
  DWORD len;
  char* buf;
};

// 0 on success. Calls are counted; the last WSACleanup closes every socket left.
int WSAStartup(WORD version);
int WSACleanup();
int WSAGetLastError();

// A new TCP socket over IPv4, or INVALID_SOCKET. Handles are never 0 and are
// not reused while the program runs, so a late notification of a closed socket
// cannot be taken for a newer one's.
SOCKET socket();
// Registers the socket for notification (events 0 stops it) and makes it
// non-blocking. 0 or SOCKET_ERROR.
int WSAAsyncSelect(SOCKET s, HWND wnd, UINT message, long events);
// TCP_NODELAY on or off. 0 or SOCKET_ERROR.
int SetNoDelay(SOCKET s, BOOL on);
// Starts connecting to address (network order, as inet_addr gives it) and port
// (host order). A non-blocking socket answers SOCKET_ERROR with WSAEWOULDBLOCK
// and reports the outcome with FD_CONNECT.
int connect(SOCKET s, DWORD address, WORD port);
// Sends or receives through the first buffer. 0 or SOCKET_ERROR; the byte count
// goes to *done. A receive of 0 bytes means the peer closed.
int WSASend(SOCKET s, const WSABUF* buffers, DWORD count, DWORD* sent, DWORD flags);
int WSARecv(SOCKET s, WSABUF* buffers, DWORD count, DWORD* received, DWORD* flags);
int shutdown(SOCKET s, int how);
int closesocket(SOCKET s);

// A dotted IPv4 text in network order, or 0xFFFFFFFF (not an address). No
// name is resolved.
DWORD inet_addr(const char* text);

// The result of a name look-up: the IPv4 addresses of a host, each four bytes
// in network order, the list ending with null.
struct hostent {
  char* h_name;
  short h_addrtype;
  short h_length;
  char** h_addr_list;
};
// Looks up a host name (or takes a dotted address); null when it has no IPv4
// address. The result stays valid until the next call (main thread only).
hostent* gethostbyname(const char* name);

// Sockets open now (for tests that check nothing leaks).
int OpenSocketCount();

}  // namespace winsock
