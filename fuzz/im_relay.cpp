// Relay records of another player's messenger, as the game server hands them
// on (message 2570), of any length, against every pending state of the
// adapter: the first byte chooses what waits (nothing, a friend request, a
// voice invitation, a call to replace, a friend to delete, a friend to add, a
// handshake) and whether a call is running, the second the answer given
// afterwards; the rest is the record. The pending record stays in its room,
// the voice peer stays a terminated name and every relay sent fits its
// message.
#include <cstdint>
#include <cstring>
#include <string>

#include "model/chat/ZerbOrvek.h"
#include "fuzz/support/FuzzSupport.h"
#include "platform/modules/Messenger.h"
#include "tools/packwriter/MessengerRecords.h"

namespace im_relay {

void Pend(int state) {
  switch (state) {
    case 1: CZerbOrvek::IM_MSG(reinterpret_cast<const BYTE*>(packwriter::RelayRecord(1, 0, "amy", true, 5, "abcdefgh").data()), 36); break;
    case 2: CZerbOrvek::IM_MSG(reinterpret_cast<const BYTE*>(packwriter::RelayRecord(5, 1, "amy").data()), 20); break;
    case 3:
      CZerbOrvek::SetVoicePeer("bob", 1, false);
      CZerbOrvek::InviteVoice("amy", "amyIM", 0);
      break;
    case 4: CZerbOrvek::PromptDelFriend("amy", 5, 0, nullptr); break;
    case 5: CZerbOrvek::QueryPeerIM("amy", 5, 0, 2); break;
    case 6: CZerbOrvek::IM_MSG(reinterpret_cast<const BYTE*>(packwriter::RelayRecord(18, 0, "amy", true, 5, "abcdefgh").data()), 36); break;
    default: break;
  }
}

void Check() {
  if (CZerbOrvek::s.nPendingLength < 0 || CZerbOrvek::s.nPendingLength > static_cast<int>(sizeof CZerbOrvek::s.pending)) {
    fuzz::Fail("the pending record past its room");
  }
  if (strnlen(CZerbOrvek::s.szVoicePeer, sizeof CZerbOrvek::s.szVoicePeer) >= sizeof CZerbOrvek::s.szVoicePeer) {
    fuzz::Fail("the voice peer unterminated");
  }
  if (strnlen(CZerbOrvek::s.szTeamGroup, sizeof CZerbOrvek::s.szTeamGroup) >= sizeof CZerbOrvek::s.szTeamGroup) {
    fuzz::Fail("the team voice group unterminated");
  }
}

}  // namespace im_relay

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::OpenGameWorld();
  g_bIMEnable = 1;
  CZerbOrvek::Init("fuzz");
  CZerbOrvek::StartService("account", "server", 0, "127.0.0.1", 7000, "area", 0, "hero", 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  CZerbOrvek::IM_Answer(2, 5);  // nothing left waiting from the last input
  CZerbOrvek::SetVoicePeer(data[0] & 0x80 ? "bob" : nullptr, data[0] & 3, (data[0] & 0x40) != 0);
  im_relay::Pend(data[0] % 7);
  CZerbOrvek::IM_MSG(data + 2, static_cast<int>(size - 2));
  im_relay::Check();
  CZerbOrvek::IM_Answer(data[1] % 8, data[1] & 0x10 ? 6 : 5);
  im_relay::Check();
  fuzz::CloseCommonDialogs();
  return 0;
}
