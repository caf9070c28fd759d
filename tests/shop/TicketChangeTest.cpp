// The prize-ticket exchange driven through the root window: a ticket put in
// asks for its prizes, the list shows up to twelve, a click chooses one and
// OK asks for it; the ticket goes back to the bag when the window closes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "controls/CtrlTemplateIcon.h"
#include "data/ClientGoodBuf.h"
#include "data/ItemTemplates.h"
#include "data/XmlDocument.h"
#include "gui/CtrlButton.h"
#include "net/handlers/FamilyFixture.h"
#include "shop/TicketChange.h"
#include "tools/packwriter/YuanBaoWriter.h"

namespace ticket_change_test {

using family_test::Message;
using packwriter::TicketPrizeList;

constexpr DWORD kTicketSerial = 0x1234;

class TicketChangeTest : public family_test::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    const std::string xml =
        "<m><item Index=\"4\" Name=\"Lamp\" StdMode=\"1\" Looks=\"1\"/>"
        "<item Index=\"6\" Name=\"Rope\" StdMode=\"1\" Looks=\"2\"/></m>";
    CXmlDocument doc;
    ASSERT_TRUE(doc.Parse(xml.c_str(), static_cast<int>(xml.size())));
    g_XmlSimItemMgr.Init(doc.RootElement());
    tagGood& ticket = Bag(3);
    ticket.SetSerial(kTicketSerial);
    ticket.SetStdMode(1);
    ticket.SetName("Ticket");
  }
  void TearDown() override {
    root.Msg(AUTO_TICKET_CHANGE, AUTO_TYPE_CLOSE, 0);
    g_XmlSimItemMgr.Clear();
    FamilyTest::TearDown();
  }
  static tagGood& Bag(int slot) { return CCtrlGoodIcon::FindPackHead(1)[slot]; }
  static bool TicketInBag() {
    for (int i = 0; i < CCtrlGoodIcon::FindPackMax(1); i++) {
      if (Bag(i).GetSerial() == kTicketSerial) return true;
    }
    return false;
  }
  CTicketChangeWnd* Wnd() { return dynamic_cast<CTicketChangeWnd*>(root.FindAutoWnd(AUTO_TICKET_CHANGE)); }
  std::vector<int> Shown() {
    std::vector<int> shown;
    for (CCtrlTemplateIcon* icon : Wnd()->m_pPrizes) shown.push_back(icon->IsShow() ? icon->GetTemplate() : -1);
    return shown;
  }
};

TEST_F(TicketChangeTest, ATicketPutInAsksForItsPrizesAndAChoiceIsSent) {
  root.Msg(AUTO_TICKET_CHANGE, AUTO_TYPE_OPEN, 0);
  ASSERT_NE(Wnd(), nullptr);
  EXPECT_FALSE(Wnd()->m_pOk->IsShow());
  g_ClientGoodBufMgr.PutGood(kTicketSerial, true);  // the ticket dropped into the slot
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1442, kTicketSerial, 0)});
  EXPECT_TRUE(TicketInBag());  // back in the bag until the answer

  Wnd()->SetAutoTitle("marked");  // a window made anew would not carry it
  Feed(Message(1443, kTicketSerial, 0, 0, 0, TicketPrizeList({4, 0, 6})));
  EXPECT_EQ(Wnd()->m_strTitle, "marked") << "the answer's opening request leaves the open window";
  EXPECT_FALSE(TicketInBag());  // in the slot again
  EXPECT_EQ(Shown(), (std::vector<int>{4, -1, 6, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_TRUE(Wnd()->m_pOk->IsShow());

  Wnd()->OnOk();  // nothing chosen
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"请先选择你要兑换的物品"});
  CCtrlTemplateIcon* rope = Wnd()->m_pPrizes[2];
  Wnd()->Msg(519, 0, reinterpret_cast<intptr_t>(rope));
  EXPECT_EQ(Wnd()->m_wPrize, 6);
  EXPECT_TRUE(rope->m_bSelected);
  Feed(Message(1443, kTicketSerial, 0, 0, 0, TicketPrizeList({4, 6})));  // a new list clears the choice
  EXPECT_EQ(Wnd()->m_wPrize, 0);
  Wnd()->Msg(519, 0, reinterpret_cast<intptr_t>(Wnd()->m_pPrizes[1]));
  Wnd()->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(Wnd()->m_pOk));
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1442, kTicketSerial, 6)});
  EXPECT_EQ(Wnd(), nullptr);
  EXPECT_TRUE(TicketInBag());  // closing gives the ticket back
}

TEST_F(TicketChangeTest, TheListTakesWholeWordsAndShowsTwelve) {
  struct Case {
    std::string body;
    int count;
  };
  const Case cases[] = {{TicketPrizeList({4, 6, 4}), 3}, {TicketPrizeList({4, 6}) + "x", 2}, {"", 0},
                        {TicketPrizeList(std::vector<uint16_t>(15, 4)), 15}};
  for (const Case& c : cases) {
    CTicketChangeMgr::ParseData(reinterpret_cast<const BYTE*>(c.body.data()), static_cast<int>(c.body.size()));
    EXPECT_EQ(CTicketChangeMgr::GetCount(), c.count);
  }
  root.Msg(AUTO_TICKET_CHANGE, AUTO_TYPE_OPEN, 0);
  EXPECT_EQ(Shown(), std::vector<int>(12, 4));
  EXPECT_EQ(CTicketChangeMgr::GetIndex(15), 0);
}

// The ticket and both linked-sale windows remember, each for its own class,
// whether their help was showing when one of them last closed.
TEST(TicketChangeHelpFlag, EachClassKeepsItsOwn) {
  const char* const classes[] = {"CTicketChangeWnd", "CLinkeItemSaleWnd", "CLinkeItemBuyWnd"};
  auto make = [](const char* name) {
    CTagClass* record = CTagClass::FindType(name);
    return std::unique_ptr<CCtrlWindowSAuto>(static_cast<CCtrlWindowSAuto*>(record->m_pfnCreateObject()));
  };
  for (const char* shown : classes) {
    SCOPED_TRACE(shown);
    make(shown)->SetAutoFlag(1);
    for (const char* name : classes) EXPECT_EQ(make(name)->GetAutoFlag(), name == shown) << name;
    make(shown)->SetAutoFlag(0);
    EXPECT_FALSE(make(shown)->GetAutoFlag());
  }
}

}  // namespace ticket_change_test
