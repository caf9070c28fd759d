// The item family: the pack listing and riding pets.
#include "controls/CtrlGoodIcon.h"
#include "data/PackContents.h"
#include "engine/core/ExceptionLog.h"
#include "net/GameControl.h"
#include "net/handlers/MsgTable.h"

namespace {

// The largest pack listing the server sends.
constexpr int kPackListingLimit = 40960;
// A partial listing (mode 2) ends with six 32-bit values after its blocks.
constexpr int kPartialListingMode = 2;
constexpr int kPartialListingTrailer = 24;

}  // namespace

// Type 201: param1 the mode; the body pack blocks, each image stored in its
// pack's slot by the placement rule.
void CGameControl::MSG_Package_All_Info(const SMsg& msg) {
  int length = msg.BodyLength();
  if (length > kPackListingLimit) {
    MsgDropped("pack listing over 40,960 bytes");
    return;
  }
  if (msg.head.param1 == kPartialListingMode) {
    if (MsgTooShort(msg, MsgHeader::kSize + kPartialListingTrailer)) return;
    length -= kPartialListingTrailer;
  }
  PlacePackContents(msg.pPayload + MsgHeader::kSize, length, CCtrlGoodIcon::FindPackHead);
}

// Type 12: recog 0 mounts the current pet; the ridden pet's item id leaves it.
int CGameControl::SEND_Ride_Pet(int32_t petId) {
  GUARD("CGameControl::SEND_Ride_Pet");
  return SendRequest(BeginRequest(12, petId));
}

namespace {

const CGameControl::SMsgHandler kItemRows[] = {
    MSG_HANDLER(201, MSG_Package_All_Info, MsgHeader::kSize),
};

}  // namespace

const CGameControl::SMsgTable kItemMsgs = {kItemRows, sizeof kItemRows / sizeof kItemRows[0]};
