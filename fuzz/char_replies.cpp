// The character server's replies: the character list, the deleted list, the
// game server's address, the verification pictures (read into a texture of
// the headless renderer), creation and restore answers, dispatched by the hub
// into the character selection with its creation or restore window open.
//
// The first byte chooses the type (and, by its top bit, which sub-window is
// open); the next six the header's first field and first parameter; the rest
// is the body.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/game/CharSlot.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/GraphicD3D.h"
#include "fuzz/support/FuzzSupport.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/handlers/MsgTable.h"
#include "platform/bytes/ByteReader.h"
#include "platform/d3d/D3d8.h"
#include "platform/win32/Display.h"

namespace {

const uint16_t kCharTypes[] = {544, 534, 525, 519, 107, 521, 522, 131, 532, 533};

// A small headless renderer, for the pictures' textures.
CGraphicD3Dn* g_pFuzzRenderer = nullptr;

bool Terminated(const char* text, size_t size) { return strnlen(text, size) < size; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::LoadDemoGameData();
  platform::ResetD3dAdapter();
  platform::SimulateDisplay();
  g_pFuzzRenderer = new CGraphicD3Dn;
  g_pGraphic = g_pFuzzRenderer;
  g_pFuzzRenderer->CreateWindowDX(nullptr, 0, 0, 800, 600, 3, 0, -1);
  g_pMainWnd = new CMainWnd;
  g_pGameControl = new CGameControl(kMsgFamilies, kMsgFamilyCount);
  g_pGameNet = new CGameNet(1, nullptr, 1124, 0);
  g_pGameData->SetAccount("acct");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 7) return 0;
  ByteReader in(data, static_cast<int>(size));
  const uint8_t choice = in.U8();
  const int32_t recog = in.I32();
  const uint16_t param1 = in.U16();
  // A fresh selection each run, with a list of two and one sub-window.
  for (int i = 0; i < CHAR_SLOT_RECORDS; i++) g_pGlobalData->m_CharSlots[i].Clear();
  g_pGlobalData->m_CharSlots[0].SetName("hero");
  g_pGlobalData->m_CharSlots[1].SetName("Mira");
  g_nSelectedCharSlot = 1;
  g_pMainWnd->m_nGameState = 0;
  g_pMainWnd->Msg(GAMESTATE_SELECT, 0, 0);
  g_pMainWnd->Msg(choice & 0x80 ? SELCHAR_RESTORE_WND : SELCHAR_CREATE_WND, 1, 0);

  std::string payload(12, '\0');
  ByteWriter head(payload.data(), 12);
  head.I32(recog);
  head.U16(kCharTypes[(choice & 0x7F) % (sizeof kCharTypes / sizeof kCharTypes[0])]);
  head.U16(param1);
  payload.append(reinterpret_cast<const char*>(data) + 7, size - 7);
  g_pGameControl->GCL_DoMsg(reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));

  for (int i = 0; i < CHAR_SLOT_RECORDS; i++) {
    const CharSlot& slot = g_pGlobalData->m_CharSlots[i];
    if (!Terminated(slot.szName, sizeof slot.szName) || !Terminated(slot.szDeletionText, sizeof slot.szDeletionText))
      fuzz::Fail("a character's text ran past its field");
  }
  if (g_nSelectedCharSlot < 0 || g_nSelectedCharSlot >= CHAR_LIVE_SLOTS) fuzz::Fail("the selection left the list");
  if (g_nSelectedDeletedSlot < 0 || g_nSelectedDeletedSlot >= CHAR_DELETED_SLOTS)
    fuzz::Fail("the deleted selection left its list");
  if (strnlen(g_pGameData->GetServerIp(), 32) >= 32) fuzz::Fail("the game server's address ran past its field");
  // Close everything the reply opened, and the requests and connection it made.
  g_pMainWnd->ClearChildControl();
  CMsgBoxMgr::Clear();
  g_pMainWnd->m_nGameState = 0;
  g_pGameNet->Close(0);
  g_pGameNet->GetSlot(0)->nPending = 0;
  return 0;
}
