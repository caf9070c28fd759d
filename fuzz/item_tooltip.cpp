// The item tooltip over arbitrary records: the input is a 156-byte item or
// pet image (short inputs padded with zeros), then one byte choosing the
// player's level, and the player's profession and sex from the next, whose
// bit 5 puts the record in the restaurant pack, read against an employee of
// that profession and sex. Every section, class description and property line
// must stay within its buffers and add whole lines.
#include <cstdint>
#include <cstring>

#include "controls/CtrlTip.h"
#include "data/Good.h"
#include "fuzz/support/FuzzSupport.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "model/restaurant/RestaurantMgr.h"
#include "tools/packwriter/RestaurantWriter.h"
#include "world/Character.h"

namespace {

CCharacter& Player() {
  static CCharacter* player = new CCharacter;
  return *player;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  g_pCharacter = &Player();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BYTE image[GOOD_IMAGE_SIZE] = {};
  const size_t head = size < sizeof image ? size : sizeof image;
  memcpy(image, data, head);
  const uint8_t level = size > head ? data[head] : 0;
  const uint8_t who = size > head + 1 ? data[head + 1] : 0;
  Player().SetLevel(level);
  Player().SetSex(who & 1);
  Player().SetInfoByte(PLAYER_PROFESSION, who >> 1 & 15);
  tagGood good;
  good.SetWire(image, 1);
  if (who & 0x20) {
    constexpr int kRestaurantPack = 48;
    good.SetFromPack(kRestaurantPack);
    packwriter::RestaurantEmployeeImage employee;
    employee.id = 1;
    employee.decoration = static_cast<uint8_t>(who >> 1 & 15);
    employee.sex = static_cast<uint8_t>(who & 1);
    const std::string msg = packwriter::RestaurantMsg(
        3, 0, 0, 0, packwriter::PropList({{2, packwriter::RestaurantEmployeeBytes(employee)}}));
    g_RestaurantMgr.ParseRestaurantMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
    g_RestaurantEquipMgr.SubmitCurEmployeeId(1);
  }
  CCtrlTip tip;
  tip.DumpInfo(&good);
  for (const CCtrlTip::SLine& line : tip.Lines()) {
    if (line.strText.empty()) fuzz::Fail("an empty tooltip line");
    if (line.strText.size() > 255) fuzz::Fail("a tooltip line beyond its buffer");
  }
  return 0;
}
