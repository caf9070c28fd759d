// Stand-ins for the outside modules the game loads (in-game community framework,
// messenger, client-identity reporter, DirectX version probe, traffic hook). One loader decides
// whether a module is present, so both paths of every caller run in tests:
// ORVEK_MISSING_MODULES lists missing ones by name ("igf,messenger,ident,dxprobe"
// or "all"), and tests set them directly. The traffic hook ("vorn") and the
// question service's client ("qz") are optional and missing unless a test
// makes them present.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/Types.h"

namespace platform {

enum Module { MODULE_IGF, MODULE_MESSENGER, MODULE_IDENT, MODULE_DXPROBE, MODULE_VORN, MODULE_QZ, MODULE_COUNT };

bool ModuleAvailable(Module module);
void SetModuleMissing(Module module, bool missing);

// An entry point of the traffic hook, "VornRecv" or "VornSend": called as
// fn(0, block, length, 0), it transforms the block in place and keeps its
// length; the result means nothing. nullptr when the hook or the entry is
// missing. The stand-in leaves blocks as they are.
using VornFn = int (*)(int, BYTE* block, int length, int);
VornFn GetVornEntry(const char* name);

// The question service's client: connect, then one blocking call per
// request that fills the result type, the reply buffer (up to three
// NUL-terminated texts) and the capacity it used. Called on a worker thread;
// a request abandoned at its time-out may still run when the next one starts.
class IQZClient {
 public:
  virtual ~IQZClient() = default;
  virtual int Connect(const char* host, int port, int, int) = 0;
  virtual bool AskQuestion(int clientKind, unsigned serverNumber, const char* accountFlag, const char* account,
                           const char* question, const char* logIndex, DWORD* resultType, char* reply,
                           DWORD* capacity) = 0;
  virtual bool AskHotQuestions(int clientKind, unsigned serverNumber, const char* accountFlag, const char* account,
                               DWORD* resultType, char* reply, DWORD* capacity) = 0;
};

// The client of the "qz" module: null while the module is missing or no
// client was installed (the program ships none; tests install a scripted one).
// Shared: a request still running on its worker keeps the client alive after
// the program has let go of it.
std::shared_ptr<IQZClient> CreateQZClient();
void SetQZClient(std::shared_ptr<IQZClient> client);

}  // namespace platform

// A character figure the community framework asks the program to draw.
class IIGFDrawCharacter {
 public:
  virtual ~IIGFDrawCharacter() = default;
  // A looks block of at most 12 bytes.
  virtual void SetLooks(const BYTE* block, int length) = 0;
  virtual void SetSex(int sex) = 0;
  virtual void SetAction(int action) = 0;
  virtual bool IsLoaded() = 0;
  virtual void Draw(int x, int y) = 0;
};

// The callback object the program hands the community framework: the game's
// connection, pictures (image, pack), texts, rectangles, portraits, figures
// and packs, in the framework's order.
class IIGFCallBack {
 public:
  virtual ~IIGFCallBack() = default;
  virtual void SendToServer(const BYTE* buffer, int length) = 0;
  virtual void GetTextureSize(int image, int pack, int* width, int* height) = 0;
  // Alignment 0 keeps the coordinate, 1 centres, 2 ends the picture on it.
  virtual void DrawTexture(int x, int y, int image, int pack, DWORD colour, int alignX, int alignY) = 0;
  virtual void DrawTextureZoom(int x, int y, int image, int pack, float scaleX, float scaleY, DWORD colour) = 0;
  virtual bool HitTest(int x, int y, int image, int pack) = 0;
  virtual void DrawText(int x, int y, const char* text, DWORD colour, int align, int unused, int wordA, int wordB,
                        int fontMode, int wordC) = 0;
  virtual void DrawRect(DWORD colour, int x, int y, int width, int height) = 0;
  virtual void FillRect(DWORD colour, int x, int y, int width, int height) = 0;
  virtual int GetScreenWidth() = 0;
  virtual int GetScreenHeight() = 0;
  virtual const char* GetPlayerName() = 0;
  virtual IIGFDrawCharacter* CreateDrawCharacter() = 0;
  virtual void DeleteDrawCharacter(IIGFDrawCharacter* figure) = 0;
  virtual void VisitRestaurant(const char* owner) = 0;
  virtual void VisitGarden(const char* owner) = 0;
  virtual void StartTextureAnimation(int image, int pack, int msPerFrame, int repeats) = 0;
  virtual void StopTextureAnimation(int image, int pack) = 0;
  virtual void UpdateTextureAnimation(int image, int pack) = 0;
  virtual void SetTextureFrame(int image, int pack, int flag, int frame) = 0;
  virtual void DrawSector(int x, int y, int radius, float angle, DWORD colour) = 0;
  virtual void DrawOwnPortrait(int x, int y) = 0;
  virtual void DrawPortrait(int x, int y, WORD look0, WORD look1, BYTE sex) = 0;
  virtual int CountItemsByLook(int look) = 0;
  virtual int GetPlayerLevel() = 0;
  virtual void ShowWorld(bool show) = 0;
  virtual void FeedMouseMove(LPARAM position) = 0;
  virtual bool PackHasItemClass(int pack, int itemClass) = 0;
  virtual bool PackHasItemClassShape(int pack, int itemClass, int shape) = 0;
  virtual bool PackHasItemInList(int pack, const WORD* indices, int count) = 0;
  virtual bool PackHasItemId(int pack, int index) = 0;
};

// The in-game community framework.
class CIGFMgr {
 public:
  // What a test's stand-in framework does when the program calls it: on a
  // message (the callback object and the message) and on opening the view
  // (the callback object and the player's name).
  using RecvHook = void (*)(IIGFCallBack* callback, const BYTE* payload, int length);
  using OpenHook = void (*)(IIGFCallBack* callback, const char* name);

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
  // Opens the view of a player's community place with the callback object.
  void OpenVeltrim(IIGFCallBack* callback, const char* name);
  void CloseVeltrim();
  bool IsVeltrimOpen() const { return m_bOpen; }
  const char* OpenedName() const { return m_strOpened.c_str(); }
  void Render() {}
  // The stand-in's test hooks (none: the call only does what is above).
  void SetTestHooks(RecvHook recv, OpenHook open) {
    m_pfnRecv = recv;
    m_pfnOpen = open;
  }

 private:
  bool m_bOpen = false;
  IIGFCallBack* m_pCallBack = nullptr;
  std::vector<BYTE> m_LastRecv;
  int m_nRecvCount = 0;
  std::string m_strOpened;
  RecvHook m_pfnRecv = nullptr;
  OpenHook m_pfnOpen = nullptr;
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
