// The blessing bulletin's offer (server message 2068) dispatched by the hub
// into the program's root window: the offer is kept, its window opens ten
// frames later with the offer's text limit, and a confirm with a name and a
// text sends the offer back as a property record.
//
// The input is the offer's payload after its type word: the first four bytes
// the header's first field, then the three parameters, then the body; the
// last byte of a long input also chooses the length of the text typed.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/app/GameObjects.h"
#include "engine/core/SharedTables.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Stream.h"
#include "fuzz/support/FuzzSupport.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "mainwnd/BlessBulletinWnd.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/handlers/MsgTable.h"
#include "platform/bytes/ByteReader.h"
#include "support/gfx/FontFiles.h"
#include "tools/packwriter/CharInfoWriter.h"
#include "tools/packwriter/PackWriter.h"
#include "world/SelfHelper.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string& game = fuzz::ScratchGame();
  packwriter::WriteFileBytes(game + "/data/charinfo.sbl", packwriter::CharInfoFile(packwriter::DemoCharInfo()));
  test::WriteBlankFonts(game + "/data");
  g_pStream = new CStream;
  g_pGameData = new CGameData;
  if (!LoadGameData()) fuzz::Fail("the game data did not load");
  BuildShareText();
  g_pMainWnd = new CMainWnd;
  g_pMainWnd->m_nGameState = GAMESTATE_GAME;
  g_pGameControl = new CGameControl(kMsgFamilies, kMsgFamilyCount);
  g_pGameNet = new CGameNet(1, nullptr, 1124, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string payload(12, '\0');
  ByteWriter head(payload.data(), 12);
  ByteReader in(data, static_cast<int>(size));
  head.U32(in.U32());
  head.U16(2068);
  head.U16(in.U16());
  head.U16(in.U16());
  head.U16(in.U16());
  const size_t used = size < 10 ? size : 10;
  payload.append(reinterpret_cast<const char*>(data) + used, size - used);
  g_pGameControl->GCL_DoMsg(reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));

  const SBlessBulletinOffer& offer = CBlessBulletinWnd::Offer();
  if (offer.nTextLimit < 1 || offer.nTextLimit > 147 || offer.nNameLimit < 1 || offer.nNameLimit > 147)
    fuzz::Fail("a limit outside 1-147");
  if (offer.strData.size() > 0xFFFF) fuzz::Fail("an offer longer than its record was kept");
  for (int frame = 0; frame < CBlessBulletinWnd::kOpenDelayFrames + 1; frame++) CSelfHelper::ExecuteFrameMsg();
  auto* wnd = static_cast<CBlessBulletinWnd*>(g_pMainWnd->FindAutoWnd(AUTO_BLESS_BULLETIN));
  if (wnd) {
    if (wnd->m_pText->m_nMaxLength != offer.nTextLimit) fuzz::Fail("the text box does not hold the offer's limit");
    wnd->m_pName->SetText("name");
    const int typed = size ? data[size - 1] : 0;
    wnd->m_pText->SetText(std::string(static_cast<size_t>(typed), 'a').c_str());
    if (wnd->m_pText->GetLength() > offer.nTextLimit) fuzz::Fail("the text ran past its limit");
    wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pConfirm));
  }
  g_pMainWnd->ClearChildControl();
  CSelfHelper::ClearFrameMsgs();
  CMsgBoxMgr::Clear();
  g_pGameNet->Close(0);
  return 0;
}
