// The pet skill and riding requests, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/character/PetRequest.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "net/handlers/MsgTable.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/game/MsgBoxMgr.h"
#include "support/app/GameWorld.h"
#include "support/app/MsgBoxes.h"
#include "support/app/Recording.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/server/GameScript.h"
#include "world/Character.h"

namespace pet_requests_test {

using gamescript::Message;

// Each request is queued on the connection that g_pGameNet points to, so the test reads back the
// exact payloads in sending order. PendingPayloads must find the five messages and nothing else.
TEST(PetRequestsTest, PetSkillCarriesItsFieldsAndTheBufferedBodyAndRidingItsPet) {
  CGameControl control(kMsgFamilies, kMsgFamilyCount);
  CGameNet idle(1, nullptr, 1124, 51);
  g_pGameNet = &idle;
  PetRequestBuffer() = {0x41, 0x42, 0x43};
  // The fourth argument is a byte count into the buffer and the fifth lands in the last header
  // field: (-2, 3, 9, 2, 7) becomes the fields -2, 3, 9, 7 with the body "AB". A count of 0 sends
  // no body, and a count of 10 gets the three bytes there are.
  control.SEND_PetSkill(77, 1, 5, 0, 0);
  control.SEND_PetSkill(-2, 3, 9, 2, 7);   // two bytes of the buffer
  control.SEND_PetSkill(8, 8, 17, 10, 0);  // never more than the buffer holds
  control.SEND_Ride_Pet(0);
  control.SEND_Ride_Pet(501);
  EXPECT_EQ(PendingPayloads(idle),
            (std::vector<std::string>{Message(1299, 77, 1, 5, 0), Message(1299, -2, 3, 9, 7, "AB"),
                                      Message(1299, 8, 8, 17, 0, "ABC"), Message(12, 0), Message(12, 501)}));
  // The connection is a local of this test and the request buffer outlives it, so both are reset
  // before the scope ends.
  g_pGameNet = nullptr;
  PetRequestBuffer().clear();
}

// Fixture that points the game's globals at its own members, feeds messages through the control's
// normal dispatch and gives the player a small table of pet skills.
class PetFamilyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_pCharacter = &player;
    g_pGameNet = &idle;
    g_pMainWnd = &root;
    test::CallLog().clear();
    packwriter::XmlElement skills("petskills");
    // Only the ids 1, 11 and 20 are defined, each with levels 0 to 2. The tests rely on 12 and 30
    // having no definition.
    for (int id : {1, 11, 20}) {
      packwriter::XmlElement& s = skills.Add(packwriter::XmlElement("petskill"));
      s.Attr("Id", id);
      for (int level = 0; level < 3; level++) s.Add(packwriter::XmlElement("level"));
    }
    // A fatal failure here keeps the test body from running against an empty skill table.
    ASSERT_TRUE(test::InitFromXml(player.m_XmlPetSkillMgr, skills));
  }
  void TearDown() override {
    g_pMainWnd = nullptr;
    g_pGameNet = nullptr;
    g_pCharacter = nullptr;
    CMsgBoxMgr::Clear();
  }
  // The length comes from the string's size, so zero bytes inside a payload reach the handler.
  void Feed(const std::string& payload) {
    control.GCL_DoMsg(reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));
  }

  // Members are built in this order and destroyed in reverse, so the world is there before the
  // others and outlives them.
  test::GameWorld world;
  CCharacter player;
  CGameControl control{kMsgFamilies, kMsgFamilyCount};
  CGameNet idle{1, nullptr, 1124, 51};
  test::RecordingMainWnd root;
};

TEST_F(PetFamilyTest, PetSkillExCarriesTheCallersBodyUnlessTheSkillMayNotRun) {
  const BYTE body[] = {1, 0, 0, 0, 0x2A, 0, 0, 0};
  // The arguments change places on the wire: the last one, 5, becomes the second field and the
  // skill id 11 the third.
  control.SEND_PetSkillEx(900, 11, body, sizeof body, 5);
  control.SEND_PetSkillEx(900, 12, nullptr, 4, 5);  // no body
  // The shift binds before the or: 11 | 1024 = 1035, the skill id in the low bits with a 1 from
  // bit 10 up.
  player.m_XmlPetSkillMgr.UpdateSkill(11 | 1 << 10);  // learned while the bag skill is not: refused
  control.SEND_PetSkillEx(900, 11, body, sizeof body, 5);
  // The explicit length 8 keeps the zero bytes, which would otherwise end the body after the first
  // byte. The refused third call leaves no payload at all.
  EXPECT_EQ(PendingPayloads(idle),
            (std::vector<std::string>{Message(1299, 900, 5, 11, 0, std::string("\x01\0\0\0\x2A\0\0\0", 8)),
                                      Message(1299, 900, 5, 12, 0)}));
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));  // the reason was told
  EXPECT_EQ(box.strText, "你的宠物宝宝必须先学习背包技能！");
}

TEST_F(PetFamilyTest, SkillFeesAndTheStudyFlagArriveForOneSkill) {
  std::string fees;
  for (int fee : {100, 200, 300, 400}) fees.append(reinterpret_cast<const char*>(&fee), 4);
  // 0x0100 has the low byte 0 and the high byte 1, and the flag is the high byte. The later
  // message with 1 there has a high byte of 0, which clears the flag while its missing body leaves
  // the fees alone. Four fees arrive for three levels, so the fourth has no level to go to.
  Feed(Message(3604, 0, 11, 0x0100, 0, fees + "xy"));  // the byte at 8 is 0: a trailing part is no fee
  const CXmlPetSkill* skill = player.m_XmlPetSkillMgr.FindSkill(11);
  EXPECT_EQ(skill->GetLevel(0)->m_nFee, 100);
  EXPECT_EQ(skill->GetLevel(2)->m_nFee, 300);
  EXPECT_EQ(skill->m_byFlag, 1);
  EXPECT_EQ(test::JoinLog(), "root.Msg(1314)");
  Feed(Message(3604, 0, 11, 1, 0));
  EXPECT_EQ(skill->m_byFlag, 0);
  EXPECT_EQ(skill->GetLevel(0)->m_nFee, 100);
  Feed(Message(3604, 0, 30, 0, 0, fees));  // a skill of no definition changes nothing
  EXPECT_EQ(player.m_XmlPetSkillMgr.FindSkill(30), nullptr);
}

TEST_F(PetFamilyTest, ThePackListingPlacesItsImagesAndAPartialListingKeepsItsTrailerOut) {
  packwriter::ItemImage ore;
  ore.serial = 70;
  ore.name = "ore";
  // The block names pack 7 and puts the image in slot 4; the later blocks use slots 5 and 6, so
  // each message is checked on a slot of its own.
  const packwriter::Bytes block = packwriter::PackBlock(7, {{4, packwriter::ItemImageBytes(ore)}});
  const std::string blocks(block.begin(), block.end());
  Feed(Message(201, 0, 0, 0, 0, blocks));
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(7)[4].GetSerial(), 70u);
  ore.serial = 71;
  const packwriter::Bytes second = packwriter::PackBlock(7, {{5, packwriter::ItemImageBytes(ore)}});
  Feed(Message(201, 0, 2, 0, 0, std::string(second.begin(), second.end()) + std::string(24, '\x07')));
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(7)[5].GetSerial(), 71u);
  // A listing over 40,960 bytes is dropped whole, with a line in the log.
  ore.serial = 72;
  const packwriter::Bytes third = packwriter::PackBlock(7, {{6, packwriter::ItemImageBytes(ore)}});
  Feed(Message(201, 0, 0, 0, 0, std::string(third.begin(), third.end()) + std::string(40960, '\0')));
  // The block for slot 6 comes first and is well formed, so a 0 here shows that the length is
  // checked before a block is placed.
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(7)[6].GetSerial(), 0u);
  EXPECT_NE(world.Log().find("MSG_Package_All_Info"), std::string::npos);
}

}  // namespace pet_requests_test
