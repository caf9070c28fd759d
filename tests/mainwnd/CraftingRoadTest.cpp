// Automatic crafting on the whole road: the scripted game server fills the
// packs through the socket, the platform queue and the hub; the root's frame
// recounts them on a driven clock and, ten seconds after its last recount,
// sends the crafting request with the materials' serials, which the server
// reads byte for byte.
#include <memory>

#include "controls/CtrlGoodIcon.h"
#include "mainwnd/MainWndRoad.h"
#include "support/app/HeldWait.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Message;
using packwriter::XmlElement;

constexpr DWORD kPetId = 900;
constexpr int kCooking = 10;

std::string U32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

class CraftingRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    // A soup of three fish and water in a pot; the pet cooks at level 2.
    XmlElement recipes("autocomposite");
    recipes.children.push_back(packwriter::RecipeElement("烹饪", "汤", 2, {"fish soup", 1},
                                                         {{"fish", 3}, {"water", 1}, {"pot", 1, true}}));
    ASSERT_TRUE(test::InitFromXml(m_Player.m_ACMethodMgr, recipes));
    XmlElement skills("petskills");
    skills.Add(XmlElement("petskill")).Attr("Id", kCooking);
    ASSERT_TRUE(test::InitFromXml(m_Player.m_XmlPetSkillMgr, skills));
    m_Player.m_XmlPetSkillMgr.UpdateSkill(kCooking | 2 << 10 | PETSKILL_PASSES);
    CACMethod* soup = m_Player.m_ACMethodMgr.FindMethod(CACMethodMgr::FindCraft("烹饪"), "汤", "fish soup");
    ASSERT_NE(soup, nullptr);
    soup->ChangeActive();
    m_Player.m_ACMethodMgr.SetConfig({{"fish soup", {"fish", 3}}});
    m_Player.m_ACMethodMgr.m_dwRunState = CACMethodMgr::RUN_SWITCH | CACMethodMgr::RUN_CRAFT;
  }
  unsigned Sent(const CGameNet& net) const {
    SNetTraffic traffic;
    net.GetTraffic(traffic);
    return traffic.nSentTotal;
  }
  static std::string Item(uint32_t serial, const char* name, int amount) {
    packwriter::ItemImage item;
    item.serial = serial;
    item.name = name;
    item.amount = static_cast<uint16_t>(amount);
    const packwriter::Bytes image = packwriter::ItemImageBytes(item);
    return std::string(image.begin(), image.end());
  }
  // The pet that is out, in the pets' pack.
  static std::string Pet() {
    std::string image = Item(kPetId, "pet", 0);
    image[GOOD_OFS_KIND] = static_cast<char>(GOOD_KIND_PET);
    image[GOOD_OFS_PET_MOOD] = 1;
    return image;
  }
  // A full listing: it empties the player's packs and fills them anew.
  static std::string Listing() {
    std::string body;
    const struct {
      uint8_t pack, slot;
      std::string image;
    } entries[] = {{1, 0, Item(31, "fish", 2)}, {1, 5, Item(32, "water", 1)}, {7, 2, Item(33, "fish", 1)},
                   {7, 9, Item(34, "pot", 1)},  {3, 0, Pet()}};
    for (const auto& e : entries) body += std::string{char(e.pack), 1, char(e.slot)} + e.image;
    return Message(201, 0, 0, 0, 0, body);
  }
};

TEST_F(CraftingRoadTest, TheServersPacksAreCraftedTenSecondsAfterTheLastRecount) {
  const std::string request =
      Message(1299, kPetId, 5, kCooking, 0, U32(4) + U32(31) + U32(33) + U32(32) + U32(34));
  CScriptServer server({SServerStep::Send(Listing()), SServerStep::Expect(request)});
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());

  // The first frame recounts the still empty packs; the listing follows. It
  // is awaited without frames: frames run while it is on its way would move
  // the clock toward the crafting, however long the server took.
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_dwLastComposite != 0; }));
  const DWORD recounted = m_pRoot->m_dwLastComposite;
  ASSERT_TRUE(test::TakeMessagesUntil([] { return CCtrlGoodIcon::FindPackHead(7)[9].GetSerial() == 34; }, 60000))
      << server.Error();
  ASSERT_LT(road.clock.now - recounted, 10000u);
  EXPECT_EQ(Sent(*net), 0u);

  // Ten seconds after the recount nothing is sent yet; the next frame crafts.
  road.clock.now = recounted + 10000 - 5;
  road.RunUntilFrame();
  EXPECT_EQ(m_pRoot->m_dwLastComposite, recounted);
  EXPECT_EQ(Sent(*net), 0u);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_dwLastComposite != recounted; }));
  EXPECT_GT(m_pRoot->m_dwLastComposite - recounted, 10000u);
  EXPECT_TRUE(server.Wait()) << server.Error();
  EXPECT_GT(Sent(*net), 0u);
}

}  // namespace
