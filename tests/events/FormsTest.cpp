// The sign-up forms: the bodies they send as the NPC box's answer, the checks
// that keep them open, the choice lists of the fields and the item that goes
// back to its pack when a form closes, and the code that opens and closes them.
#include <gtest/gtest.h>

#include "controls/CtrlGoodIcon.h"
#include "events/ActivityForms.h"
#include "events/EventsFixture.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "tools/server/GameScript.h"

namespace events_test {
namespace {

using std::string_literals::operator""s;

// Each test drives the forms through the WND_SEND_EGG code or by calling their OnOK directly, then
// compares the alerts and the exact bytes of the messages waiting to be sent. Forms come and go
// between steps, so the tests fetch the window from the root again rather than hold on to a
// pointer.
class FormsTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    // The forms' frames, of the size their controls are laid out for.
    for (int style : {92, 93, 111, 112, 113, 114, 154}) {
      for (int state = 0; state < 2; ++state) {
        test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(style, state))] = {300, 220};
      }
    }
    // This id comes back as the first number of the 26769 messages the tests expect.
    SetTalkTargetId(5150);
  }
  void TearDown() override {
    Send(WND_SEND_EGG, 0, 1);  // closes every form
    // The choice list is static and outlives the form, so entries left here would show up in the
    // next test.
    CEditPoper::ClearChoice();
    EventsTest::TearDown();
  }
  // The cast is unchecked, but a null pointer stays null through it, so a closed form can be
  // tested for with nullptr.
  CActivityWndQ* Form() { return static_cast<CActivityWndQ*>(m_pRoot->m_pActivityWnd); }
  // Reading also forgets what was sent, so each call returns only the payloads since the one
  // before.
  std::vector<std::string> SentPayloads() {
    std::vector<std::string> sent = PendingPayloads(*net);
    ForgetSent();
    return sent;
  }
  static std::vector<std::string> Choices() {
    std::vector<std::string> texts;
    for (const auto& c : CEditPoper::Choices()) texts.push_back(c.strText);
    return texts;
  }
  // Returns a reference into the player's own items, so a test places an item by setting its
  // serial here.
  tagGood& Aside(int slot) { return m_Player.m_Items[PACKS_MAIL + slot]; }
};

TEST_F(FormsTest, TheKindThreeFormSendsItsBodyByteForByte) {
  Send(WND_SEND_EGG, 3, 0);
  ASSERT_NE(Form(), nullptr);
  EXPECT_EQ(Form()->m_nKind, 3);
  EXPECT_EQ(Form()->m_nNpcRecog, 5150);
  ASSERT_EQ(Form()->m_Edits.size(), 3u);
  EXPECT_FALSE(Form()->m_pSlots[1]->IsEnable());
  const char* texts[] = {"a", "b", "c"};
  for (int i = 0; i < 3; ++i) Form()->m_Edits[i]->SetText(texts[i]);
  // No item: the first alert, nothing sent, the form stays.
  Form()->OnOK();
  EXPECT_EQ(Alerts(), std::vector<std::string>{"您的提交失败了，可能是以下原因：\n1、没有放入相关物品\n2、相关信息没有填写完整\n请再检查一下！"});
  EXPECT_TRUE(SentPayloads().empty());
  ASSERT_NE(Form(), nullptr);
  // Only the serial differs from the refused attempt above: a nonzero one is what makes the slot
  // count as filled.
  Aside(0).SetSerial(123456);
  Form()->OnOK();
  // The body is 15, the item's serial, four zeros and the three texts, parted by NULs with none
  // after the last. The literals are split because "\0" followed directly by a digit would be read
  // as a longer octal escape, and the s suffix keeps the embedded NULs.
  EXPECT_EQ(SentPayloads(), std::vector<std::string>{gamescript::Message(
                                26769, 5150, 0, 0, 0, "15\0" "123456\0" "0\0" "0\0" "0\0" "0\0" "a\0" "b\0" "c"s)});
  Frame();
  EXPECT_EQ(Form(), nullptr);
}

TEST_F(FormsTest, TheKiltorFormSendsKind25WithoutSlots) {
  Send(WND_SEND_EGG, 6, 0);
  ASSERT_NE(Form(), nullptr);
  auto* kiltor = static_cast<CActivityKiltorWndQ*>(Form());
  EXPECT_EQ(kiltor->m_pSlots[0], nullptr);
  EXPECT_EQ(kiltor->m_pSlotCover, nullptr);
  // Fills the four fields with w, x, y and z but leaves the note empty, which alone must be enough
  // to refuse the first OK.
  for (int i = 0; i < 4; ++i) kiltor->m_Edits[i]->SetText(std::string(1, static_cast<char>('w' + i)).c_str());
  kiltor->OnOK();
  EXPECT_EQ(Alerts(), std::vector<std::string>{"您的提交失败了，请填写完整您的个人信息！"});
  kiltor->m_pNote->SetText("note");
  kiltor->OnOK();
  // Five zeros stand where the kind 3 form sends its serial and four zeros; the note comes last,
  // without a closing NUL.
  EXPECT_EQ(SentPayloads(), std::vector<std::string>{gamescript::Message(
                                26769, 5150, 0, 0, 0, "25\0" "0\0" "0\0" "0\0" "0\0" "0\0" "w\0" "x\0" "y\0" "z\0" "note"s)});
}

TEST_F(FormsTest, TheEggFormSendsItsFiveFields) {
  Send(WND_SEND_EGG, 0, 0);
  auto* egg = static_cast<CSendEggWndQ*>(m_pRoot->m_pSendEgg);
  ASSERT_NE(egg, nullptr);
  const int limits[] = {20, 20, 36, 36};
  for (int i = 0; i < 4; ++i) {
    egg->m_pFields[i]->SetFocus();
    // Forty characters overflow every limit, so 20, 20, 36 and 36 of them must remain. They are
    // typed into the focused field, so the limits are tested on keyboard input.
    Type(std::string(40, static_cast<char>('p' + i)));
    EXPECT_EQ(strlen(egg->m_pFields[i]->GetText()), static_cast<size_t>(limits[i])) << i;
  }
  egg->OnOK();
  EXPECT_EQ(Alerts(), std::vector<std::string>{"您填写的资料不完全，请正确填写后再提交！"});
  egg->m_pNote->SetText("to home");
  SetTalkTargetId(77);  // read when sent
  egg->OnOK();
  // The NULs are added as characters, since appending the literal "\0" would add nothing.
  const std::string body = std::string(20, 'p') + '\0' + std::string(20, 'q') + '\0' + std::string(36, 'r') + '\0' +
                           std::string(36, 's') + '\0' + "to home";
  EXPECT_EQ(SentPayloads(), std::vector<std::string>{gamescript::Message(26769, 77, 0, 0, 0, body)});
  Frame();
  EXPECT_EQ(m_pRoot->m_pSendEgg, nullptr);
}

TEST_F(FormsTest, ChoiceListsOfTheFields) {
  const struct {
    const char* name;
    int kind;
    int field;
    const char* zone;  // the Rill form's zone field before
    std::vector<std::string> choices;
  } cases[] = {
      {"zones of the Zumo form", 2, 0, nullptr,
       {"跳跳轩一区（开心乐园）B01", "跳跳轩二区（欢乐海岸）B02", "跳跳轩三区（童话世界）B03", "跳跳轩四区（缘分天空）B04",
        "跳跳轩五区（星光大道）B05"}},
      {"Zumo's plain field has none", 2, 1, nullptr, {}},
      {"account kinds", 4, 1, nullptr, {"升级帐号", "普通帐号"}},
      {"Rill zones", 5, 1, nullptr, {"岩舟一区", "岩舟二区"}},
      {"no rooms before a zone", 5, 2, "", {}},
      {"no rooms for a zone not named exactly", 5, 2, "岩舟一区 ", {}},
      {"rooms of zone two", 5, 2, "岩舟二区", {"升级银子版（二区）", "斗地主银子版（二区）", "斗地主（二区）", "升级（二区）", "挖哈哈（二区）"}},
  };
  for (const auto& c : cases) {
    // Closes the last case's form first: sending the same kind again would toggle it shut, and
    // kinds 2 and 5 follow themselves in the table.
    Send(WND_SEND_EGG, 0, 1);
    Send(WND_SEND_EGG, c.kind, 0);
    ASSERT_NE(Form(), nullptr) << c.name;
    // A null zone leaves the field as the form opened it, while an empty string sets it to empty.
    if (c.zone) Form()->m_Edits[1]->SetText(c.zone);
    CEditPoper::ClearChoice();
    Form()->FillChoices(Form()->m_Edits[c.field]);
    EXPECT_EQ(Choices(), c.choices) << c.name;
  }
  // Zone one offers its 22 rooms.
  Form()->m_Edits[1]->SetText("岩舟一区");
  // The form is still the kind 5 one from the last case, now with its zone changed.
  CEditPoper::ClearChoice();
  Form()->FillChoices(Form()->m_Edits[2]);
  EXPECT_EQ(Choices().size(), 22u);
  EXPECT_EQ(Choices().back(), "新三扣一（一区）");
}

// Code 834 step by step: the forms open after it, as (egg form, mail form,
// activity kind; 0 for none).
TEST_F(FormsTest, TheFormCodeOpensClosesAndReplacesForms) {
  // The steps share one run and each starts from the forms the step before left open, so a row
  // can't be moved or dropped without reworking those after it. Sending 4 twice, for example,
  // first opens that form and then closes it.
  const struct {
    const char* name;
    intptr_t type, data;
    bool egg, mail;
    int kind;
  } steps[] = {
      {"0 opens the egg form", 0, 0, true, false, 0},
      {"a kind opens its activity form beside it", 3, 0, true, false, 3},
      {"another kind replaces it", 4, 0, true, false, 4},
      {"the same kind closes it", 4, 0, true, false, 0},
      {"1 opens the mail form", 1, 0, true, true, 0},
      {"a kind closes the mail form", 2, 0, true, false, 2},
      {"1 closes the activity form for the mail form", 1, 0, true, true, 0},
      {"1 again closes the mail form", 1, 0, true, false, 0},
      {"no form for kind 7", 7, 0, true, false, 0},
      {"5 then", 5, 0, true, false, 5},
      {"data closes every form", 5, 1, false, false, 0},
      {"0 toggles the egg form", 0, 0, true, false, 0},
      {"and off", 0, 0, false, false, 0},
  };
  for (const auto& step : steps) {
    Send(WND_SEND_EGG, step.type, step.data);
    EXPECT_EQ(m_pRoot->m_pSendEgg != nullptr, step.egg) << step.name;
    EXPECT_EQ(m_pRoot->m_pMailInfo != nullptr, step.mail) << step.name;
    EXPECT_EQ(Form() ? Form()->m_nKind : 0, step.kind) << step.name;
  }
}

TEST_F(FormsTest, AnItemInTheFirstSlotGoesBackWhenTheFormCloses) {
  Send(WND_SEND_EGG, 3, 0);
  ASSERT_NE(Form(), nullptr);
  Aside(0).SetSerial(4711);
  // The pack and position record where the item came from. The search below accepts any of the
  // bag's 36 slots, so the exact place is not checked.
  Aside(0).SetFromPack(1);
  Aside(0).SetFromPos(3);
  Send(WND_SEND_EGG, 3, 0);  // the same kind closes it
  EXPECT_EQ(Form(), nullptr);
  int found = 0;
  // Counts matches instead of stopping at the first, so a lost item (0) and a duplicated one (2)
  // both fail.
  for (int i = 0; i < 36; ++i) found += m_Player.m_Items[PACKS_BAG + i].GetSerial() == 4711u;
  EXPECT_EQ(found, 1);  // back in the bag
  EXPECT_EQ(Aside(0).GetSerial(), 0u);
}

}  // namespace
}  // namespace events_test
