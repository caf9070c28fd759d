// A hostile server through a whole session, from the game's start to the
// program's exit: each input opens the game's objects afresh, then plays its
// steps (see tools/server/SessionScript.h) — messages of every registered
// family dispatched through the program's handler table, the player
// answering the newest message box, time passing — with the program's frame
// between them, drawing every window the messages opened on the headless
// renderer; at its end the program exits as closing its window does
// (DeleteGame), so that the windows the session left open go as the
// program's teardown deletes them.
// A message of a type no family registers takes the registered type its
// type picks (type modulo their count), so that mutated steps stay messages
// the handlers read. The seeds hold a sample of every registered type, family
// by family, and one message of every sub-type of the families that dispatch
// on header param1.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/MsgSession.h"
#include "net/GameControl.h"
#include "net/handlers/MsgTable.h"
#include "platform/win32/Clock.h"
#include "tools/server/SessionScript.h"

namespace {

constexpr DWORD kSessionSecond = 1000;

// Every type the handler table registers, in ascending order.
const std::vector<uint16_t>& SessionTypes() {
  static const std::vector<uint16_t> types = [] {
    std::vector<uint16_t> all;
    for (int f = 0; f < kMsgFamilyCount; f++) {
      for (int i = 0; i < kMsgFamilies[f]->nCount; i++) all.push_back(kMsgFamilies[f]->pRows[i].wType);
    }
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
  }();
  return types;
}

void DispatchSessionMessage(std::string message) {
  const uint16_t type = gamescript::SessionMessageType(message);
  if (message.size() >= 6 && !g_pGameControl->FindHandler(type)) {
    const uint16_t registered = SessionTypes()[type % SessionTypes().size()];
    message[4] = static_cast<char>(registered & 0xFF);
    message[5] = static_cast<char>(registered >> 8);
  }
  // The string holds exactly the message's bytes, so that a read past it is seen.
  g_pGameControl->GCL_DoMsg(reinterpret_cast<const BYTE*>(message.data()), static_cast<int>(message.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::OpenGameSession();
  for (gamescript::SSessionStep& step : gamescript::ReadSessionSteps(data, size)) {
    if (step.op == gamescript::kSessionAnswerBox) {
      fuzz::CMsgSession::AnswerNewestBox();
      continue;
    }
    if (step.op == gamescript::kSessionSecondPasses) {
      platform::Clock().Sleep(kSessionSecond);
    } else {
      DispatchSessionMessage(std::move(step.message));
    }
    fuzz::CMsgSession::FramePass();
  }
  fuzz::CMsgSession::FramePass();
  fuzz::ExitGameSession();
  return 0;
}
