// The prize mail form's checks, confirmation and body, and the teleport
// list's destinations, selection, paging and request.
#include <gtest/gtest.h>

#include "controls/CtrlGoodIcon.h"
#include "events/EventsFixture.h"
#include "events/PrizeWnds.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "tools/server/GameScript.h"

namespace events_test {
namespace {

using std::string_literals::operator""s;

// Packs one list record of exactly 20 bytes: the number as 4 bytes, then up to 16 bytes of name
// padded with zeros. A one-letter name gets 15 zeros, while a 16-letter name fills its field and
// leaves no terminator, which DestinationRecords relies on.
std::string Destination(int32_t number, const std::string& name) {
  std::string record = gamescript::Le32(static_cast<uint32_t>(number)) + name.substr(0, 16);
  return record + std::string(20 - record.size(), '\0');
}

// Both windows are driven through the main window's messages and read back through its pointers,
// so a test can also check that a window has closed.
class PrizeWndsTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    // Registers a fake 300 by 260 picture for both states of the two frame styles, four in all,
    // before a test opens a window.
    for (int style : {44, 92}) {
      for (int state = 0; state < 2; ++state) {
        test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(style, state))] = {300, 260};
      }
    }
  }
  void TearDown() override {
    Send(WND_SEND_EGG, 0, 1);
    Send(WND_JUMP_ITEM, 0, 0);
    EventsTest::TearDown();
  }
  // The cast is unchecked, but a null pointer stays null through it, so comparing the result with
  // nullptr tells whether the form is open.
  CMailInfoWndQ* Mail() { return static_cast<CMailInfoWndQ*>(m_pRoot->m_pMailInfo); }
  CJumpItemWnd* Jump() { return static_cast<CJumpItemWnd*>(m_pRoot->m_pJumpItem); }
  void Fill(const char* name, const char* phone1, const char* phone2, const char* email, const char* postcode,
            const char* address) {
    Mail()->m_pName->SetText(name);
    Mail()->m_pPhone1->SetText(phone1);
    Mail()->m_pPhone2->SetText(phone2);
    Mail()->m_pEmail->SetText(email);
    Mail()->m_pPostcode->SetText(postcode);
    Mail()->m_pAddress->SetText(address);
  }
  // Reads the pending payloads and then forgets them, so a call returns what was sent since the
  // previous call. Tests depend on this to check one step at a time.
  std::vector<std::string> SentPayloads() {
    std::vector<std::string> sent = PendingPayloads(*net);
    ForgetSent();
    return sent;
  }
  // Returns a reference into the player's own item array, counted from PACKS_BAG, so SetSerial on
  // the result changes the bag itself.
  tagGood& Bag(int slot) { return m_Player.m_Items[PACKS_BAG + slot]; }
  // A bag slot control as the item use hands it to 883.
  CCtrlGoodIcon* BagSlot(int slot) {
    // The control is added to the main window and is not deleted here; the returned pointer is
    // just for passing along in a message.
    auto* icon = new CCtrlGoodIcon;
    m_pRoot->AddControl(icon, -1);
    icon->Create(m_pRoot, 0, 0, 1, slot);
    return icon;
  }
};

// CheckBlank reports one message even when several fields are wrong, and a later check replaces
// the message of an earlier one.
TEST_F(PrizeWndsTest, MailChecks) {
  Send(WND_MAIL_INFO, 0, 0);
  ASSERT_NE(Mail(), nullptr);
  Bag(2).SetSerial(900);
  // The prize has to be in place before the table runs. Its check comes last, so an empty slot
  // would hide the message each case expects.
  Send(WND_MAIL_INFO, 1, reinterpret_cast<intptr_t>(BagSlot(2)));
  // The values sit at the edges of the rules: a name of 4 passes and one of 3 fails, and phones of
  // 7 and 4 digits fail together although one phone of 8 is enough. Postcode 009999 has six digits
  // but is too small, while 10000 is large enough as a number and fails on its length.
  const struct {
    const char* name;
    // Same order as the parameters of Fill: name, phone 1, phone 2, e-mail, postcode, address.
    const char* fields[6];
    const char* message;  // empty: accepted
  } cases[] = {
      {"3-byte name and empty e-mail: the later check wins",
       {"abc", "12345678", "", "", "010000", "street 1"}, "您的电子邮件地址为空"},
      {"short name only", {"abc", "12345678", "", "a@b", "010000", "street 1"}, "您的姓名长度少于4个字符"},
      {"no phone of 8", {"abcd", "1234567", "1234", "a@b", "010000", "street 1"},
       "请至少填写移动电话和固定电话中的一项，且号码长度不少于8个字符"},
      {"postcode 009999", {"abcd", "12345678", "", "a@b", "009999", "street 1"}, "您的邮政编码不为6位或者小于010000"},
      {"postcode of five digits", {"abcd", "12345678", "", "a@b", "10000", "street 1"}, "您的邮政编码不为6位或者小于010000"},
      {"short address", {"abcd", "12345678", "", "a@b", "010000", "st 1"}, "您的邮寄地址少于6个字符"},
      {"postcode 010000 is accepted", {"abcd", "12345678", "", "a@b", "010000", "street 1"}, ""},
      {"only phone 2 is accepted", {"abcd", "", "87654321", "a@b", "123456", "street 1"}, ""},
  };
  for (const auto& c : cases) {
    Fill(c.fields[0], c.fields[1], c.fields[2], c.fields[3], c.fields[4], c.fields[5]);
    EXPECT_EQ(Mail()->CheckBlank(), c.message) << c.name;
  }
  // Without a prize the last check fails.
  Mail()->m_pPrizeSlot->GetGood()->SetSerial(0);
  // The fields still hold the last accepted case, so the missing prize is the one thing left to
  // report.
  EXPECT_EQ(Mail()->CheckBlank(), "您尚未放入任何实物奖品");
}

TEST_F(PrizeWndsTest, ThePrizeLeavesTheBagAndTheConfirmedFormIsSent) {
  Bag(2).SetSerial(900);
  Bag(5).SetSerial(901);
  // Opening the form with a slot control moves that slot's item into the prize slot at once,
  // leaving serial 0 in the bag.
  Send(WND_MAIL_INFO, 0, reinterpret_cast<intptr_t>(BagSlot(2)));
  ASSERT_NE(Mail(), nullptr);
  EXPECT_EQ(Mail()->m_pPrizeSlot->GetGood()->GetSerial(), 900u);
  EXPECT_EQ(Bag(2).GetSerial(), 0u);
  // A second prize replaces the first, which goes back.
  Send(WND_MAIL_INFO, 1, reinterpret_cast<intptr_t>(BagSlot(5)));
  EXPECT_EQ(Mail()->m_pPrizeSlot->GetGood()->GetSerial(), 901u);
  EXPECT_EQ(Bag(5).GetSerial(), 0u);
  int back = 0;
  // The returned prize may land in any of the 36 bag slots, so the loop counts matches instead of
  // naming a slot. Exactly one match shows it was neither lost nor doubled.
  for (int i = 0; i < 36; ++i) back += Bag(i).GetSerial() == 900u;
  EXPECT_EQ(back, 1);

  Fill("abcd", "12345678", "", "a@b", "123456", "street 1");
  // OnOK just raises the confirmation box. Nothing goes out until the box answers with
  // kConfirmCode and 1.
  Mail()->OnOK();
  std::vector<std::string> boxes = Alerts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("即将提交您的信息"), std::string::npos);
  EXPECT_TRUE(SentPayloads().empty());
  Mail()->Msg(CMailInfoWndQ::kConfirmCode, 0, 0);  // cancelled: nothing
  EXPECT_TRUE(SentPayloads().empty());
  // The box's OK reaches the form through the main window.
  PostWnd(CMailInfoWndQ::kConfirmCode, 1, 0);
  // The body is the prize serial and the six fields, separated by zero bytes, with none after the
  // address; the empty phone 2 shows as two zeros in a row. The s suffix keeps the text from
  // ending at the first zero. The literal is split before 12345678 and 123456 because \0 followed
  // by those digits would be read as one octal escape.
  EXPECT_EQ(SentPayloads(),
            std::vector<std::string>{gamescript::Message(1120, 0, 0, 0, 0, "901\0abcd\0" "12345678\0\0a@b\0" "123456\0street 1"s)});
  Frame();
  EXPECT_EQ(Mail(), nullptr);
}

TEST_F(PrizeWndsTest, AnOverlongMailBodyKeepsTheFormOpen) {
  Send(WND_MAIL_INFO, 0, 0);
  ASSERT_NE(Mail(), nullptr);
  // These fields add up to 20 + 24 + 24 + 36 + 6 + 128 = 238 characters, so the serial and
  // separators still leave the body far below the limit.
  Fill(std::string(20, 'n').c_str(), std::string(24, '1').c_str(), std::string(24, '2').c_str(),
       std::string(36, 'e').c_str(), "123456", std::string(128, 'a').c_str());
  // The fields' limits keep the body below 1,000 bytes; past it (an address
  // edit allowed more) the body is refused and the form keeps its contents.
  EXPECT_LE(Mail()->BuildRequest().size(), 1000u);
  // The limit is raised before the text is set so that all 1000 characters are kept; with the
  // other fields added, the body passes 1000 bytes.
  Mail()->m_pAddress->m_nMaxLength = 2000;
  Mail()->m_pAddress->SetText(std::string(1000, 'a').c_str());
  ASSERT_GT(Mail()->BuildRequest().size(), 1000u);
  // Called directly, without OnOK and the confirmation, since this form holds no prize and
  // CheckBlank would report that.
  Mail()->SendForm();
  EXPECT_EQ(Alerts(), std::vector<std::string>{"    您所填写的资料过长，请修改"});
  EXPECT_TRUE(SentPayloads().empty());
  Frame();
  // A form that had been sent would be gone after this frame, as in the test above.
  ASSERT_NE(Mail(), nullptr);
  EXPECT_EQ(strlen(Mail()->m_pAddress->GetText()), 1000u);
}

TEST_F(PrizeWndsTest, TheTeleportListSendsTheChosenDestination) {
  std::string buffer;
  // Each number carries i + 1 in its high 16 bits and 100 + i in its low ones, so a request that
  // used the full number would differ from the expected one. Place 4 is 0x50000 + 104.
  for (int i = 0; i < 12; ++i) buffer += Destination(0x10000 * (i + 1) + 100 + i, "place" + std::to_string(i));
  buffer += "rest";
  const std::string msg = gamescript::Message(1154, 4321, 0, 0, 0, buffer);
  hub.GCL_DoMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
  ASSERT_NE(Jump(), nullptr);
  // The buffer is 12 * 20 + 4 = 244 bytes; the trailing "rest" is too short for a record and adds
  // no entry.
  EXPECT_EQ(Jump()->m_Destinations.size(), 12u);
  EXPECT_EQ(Jump()->m_nItemRecog, 4321);
  EXPECT_TRUE(Jump()->m_pChoices[8]->IsShow());
  EXPECT_STREQ(Jump()->m_pChoices[4]->m_szAppText, "place4");
  // The page buttons show with more than nine destinations.
  EXPECT_TRUE(Jump()->m_pPageDown->IsShow());
  // OK without a choice alerts and keeps the list.
  Jump()->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(Jump()->m_pOkButton));
  EXPECT_EQ(Alerts(), std::vector<std::string>{"您还没有选择目标地点"});
  Jump()->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(Jump()->m_pChoices[2]));
  Jump()->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(Jump()->m_pChoices[4]));
  // Choosing another place releases the earlier one, so a single choice stays pressed.
  EXPECT_EQ(Jump()->m_pChoices[2]->GetState(), 0);
  EXPECT_EQ(Jump()->m_pChoices[4]->GetState(), 1);
  // The second page holds the last three.
  Jump()->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(Jump()->m_pPageDown));
  // Pages count from 0. With nine places on the first, 12 - 9 = 3 remain, so choices 0 to 2 show
  // and 3 is hidden.
  EXPECT_EQ(Jump()->m_nPage, 1);
  EXPECT_TRUE(Jump()->m_pChoices[2]->IsShow());
  EXPECT_FALSE(Jump()->m_pChoices[3]->IsShow());
  Jump()->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(Jump()->m_pPageUp));
  Jump()->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(Jump()->m_pOkButton));
  // The choice made on the first page survives paging away and back. Place 4 has number 0x50068,
  // whose low half 0x0068 is 104.
  EXPECT_EQ(SentPayloads(), std::vector<std::string>{gamescript::Message(1155, 4321, 104)});  // low 16 bits
  Frame();
  EXPECT_EQ(Jump(), nullptr);
}

// Uses a list that is not opened through the main window, as AssignData alone is under test.
TEST_F(PrizeWndsTest, DestinationRecords) {
  CJumpItemWnd list;
  // The second name fills all 16 bytes, and the ten z bytes are half a record: 20 + 20 + 10 = 50.
  const std::string two = Destination(1, "a") + Destination(2, std::string(16, 'x')) + std::string(10, 'z');
  list.AssignData(reinterpret_cast<const BYTE*>(two.data()), static_cast<int>(two.size()));  // 50 bytes
  ASSERT_EQ(list.m_Destinations.size(), 2u);
  // At most 15 characters of a name are kept, so a field without a terminator does not run into
  // the next record.
  EXPECT_EQ(list.m_Destinations[1].strName, std::string(15, 'x'));
  EXPECT_EQ(list.m_Destinations[1].nNumber, 2);
  // A null buffer empties the list even with a nonzero length, so the two earlier records must not
  // remain.
  list.AssignData(nullptr, 40);
  EXPECT_TRUE(list.m_Destinations.empty());
}

}  // namespace
}  // namespace events_test
