// The pet skill and riding requests, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/PetRequest.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "net/handlers/MsgTable.h"
#include "tools/server/GameScript.h"

namespace pet_requests_test {

using gamescript::Message;

TEST(PetRequestsTest, PetSkillCarriesItsFieldsAndTheBufferedBodyAndRidingItsPet) {
  CGameControl control(kMsgFamilies, kMsgFamilyCount);
  CGameNet idle(1, nullptr, 1124, 51);
  g_pGameNet = &idle;
  PetRequestBuffer() = {0x41, 0x42, 0x43};
  control.SEND_PetSkill(77, 1, 5, 0, 0);
  control.SEND_PetSkill(-2, 3, 9, 2, 7);   // two bytes of the buffer
  control.SEND_PetSkill(8, 8, 17, 10, 0);  // never more than the buffer holds
  control.SEND_Ride_Pet(0);
  control.SEND_Ride_Pet(501);
  EXPECT_EQ(PendingPayloads(idle),
            (std::vector<std::string>{Message(1299, 77, 1, 5, 0), Message(1299, -2, 3, 9, 7, "AB"),
                                      Message(1299, 8, 8, 17, 0, "ABC"), Message(12, 0), Message(12, 501)}));
  g_pGameNet = nullptr;
  PetRequestBuffer().clear();
}

}  // namespace pet_requests_test
