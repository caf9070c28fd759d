// Stand-ins for the outside modules the game loads (in-game community framework,
// messenger, client-identity reporter, DirectX version probe, traffic hook). One loader decides
// whether a module is present, so both paths of every caller run in tests:
// ORVEK_MISSING_MODULES lists missing ones by name ("igf,messenger,ident,dxprobe"
// or "all"), and tests set them directly. The traffic hook ("vorn") is optional
// and missing unless a test makes it present.
#pragma once

#include <vector>

#include "platform/win32/Types.h"

namespace platform {

enum Module { MODULE_IGF, MODULE_MESSENGER, MODULE_IDENT, MODULE_DXPROBE, MODULE_VORN, MODULE_COUNT };

bool ModuleAvailable(Module module);
void SetModuleMissing(Module module, bool missing);

// An entry point of the traffic hook, "VornRecv" or "VornSend": called as
// fn(0, block, length, 0), it transforms the block in place and keeps its
// length; the result means nothing. nullptr when the hook or the entry is
// missing. The stand-in leaves blocks as they are.
using VornFn = int (*)(int, BYTE* block, int length, int);
VornFn GetVornEntry(const char* name);

}  // namespace platform

// The callback object the program hands the community framework.
class IIGFCallBack {
 public:
  virtual ~IIGFCallBack() = default;
};

// The in-game community framework.
class CIGFMgr {
 public:
  static CIGFMgr* GetSingleton();
  // The program's callback object; the framework calls it from the main thread.
  void SetIGFCallBack(IIGFCallBack* callback) { m_pCallBack = callback; }
  IIGFCallBack* GetIGFCallBack() const { return m_pCallBack; }
  // A server message for the framework, whole. The stand-in keeps the last
  // one and counts them (nothing while the module is missing).
  void Recv(const BYTE* payload, int length);
  int RecvCount() const { return m_nRecvCount; }
  const BYTE* LastRecv() const { return m_LastRecv.data(); }
  int LastRecvLength() const { return static_cast<int>(m_LastRecv.size()); }
  // True when the framework consumed the message.
  bool WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void OpenVeltrim();
  void CloseVeltrim();
  bool IsVeltrimOpen() const { return m_bOpen; }
  void Render() {}

 private:
  bool m_bOpen = false;
  IIGFCallBack* m_pCallBack = nullptr;
  std::vector<BYTE> m_LastRecv;
  int m_nRecvCount = 0;
};

// The client-identity reporter.
int KvIdent_Init();
int KvIdent_Set_Int(int key, int value, int flag);
int KvIdent_Set_Counter(int key, int value);
int KvIdent_Fin();
// What the reporter was given (tests).
int KvIdent_Get(int key);

// The DirectX version probe: 0x888888 when the probe is missing.
DWORD GetDirectXVersion();
