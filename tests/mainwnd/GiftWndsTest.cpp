// The gift exchange windows opened by the main window over the server's
// texts: what OK sends (the typed text, the buffered items, the token) and
// when it refuses with the server's alert instead; the hint never counts as
// typed; the received gift shown in its slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "data/ClientGoodBuf.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlMultiEdit.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "mainwnd/HudFixture.h"
#include "engine/game/MsgBoxMgr.h"
#include "social/GiftWnds.h"
#include "social/ServerLists.h"
#include "tools/packwriter/RestaurantWriter.h"

namespace gift_wnds_test {

using packwriter::PropEntries;
using packwriter::PropList;

class GiftWndsTest : public hud_test::HudTest {
 protected:
  void TearDown() override {
    for (UINT code : {AUTO_VALENTINE_DAY_SEND, AUTO_VALENTINE_DAY_RESV}) Send(code, 0, 0);
    CMsgBoxMgr::ClearAllExistMsgBox();
    CGiftMgr::Instance().Clear();
    HudTest::TearDown();
  }
  // A new exchange with these records, and its window opened.
  CGiftExchangeWnd* OpenGift(UINT code, const PropEntries& records) {
    CGiftMgr::Instance().Clear();
    const std::string body = PropList(records);
    CGiftMgr::Instance().ParseData(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
    Send(code, 1, 0);
    return dynamic_cast<CGiftExchangeWnd*>(Auto(code));
  }
  // The text of the newest alert box, or "" when none is open.
  std::string NewestAlert() {
    std::string text;
    for (CControl* c = m_pRoot->FirstChild(); c; c = c->m_pNext) {
      if (c->IsKindOf(&CCtrlMsgBoxS::s_TagClass)) text = static_cast<CCtrlMsgBoxS*>(c)->Request().strText;
    }
    return text;
  }
  static std::string Record(uint16_t type, const std::string& value) { return PropList({{type, value}}); }
  // Types the text (null: the edit left alone), presses OK, and checks that
  // either the body went out as 26770 and the window closed, or nothing went
  // out, the alert opened and the window stayed.
  void OkAndExpect(UINT code, CGiftExchangeWnd* wnd, const char* typed, const std::string& alert, const std::string& body) {
    if (typed) {
      wnd->m_pEdit->OnSetFocus();
      wnd->m_pEdit->SetText(typed);
    }
    ForgetSent();
    wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pOk));
    const std::vector<hud_test::SRequest> sent = Sent();
    DrawFrame();
    if (alert.empty()) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].type, 26770);
      EXPECT_EQ(sent[0].body, body);
      EXPECT_EQ(Auto(code), nullptr);
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(NewestAlert(), alert);
      EXPECT_EQ(Auto(code), wnd);
    }
  }
};

TEST_F(GiftWndsTest, SendingOkSendsOrRefusesByTheServersAlerts) {
  const std::string token = Record(16, "\x34\x12");
  struct Case {
    const char* name;
    PropEntries records;
    const char* typed;  // null: left alone
    bool item;
    std::string alert;  // "" : sent
    std::string body;
  } cases[] = {
      {"types 1 and 16 only", {{1, "To Ann"}, {16, "\x34\x12"}}, nullptr, false, "", token},
      {"the hint is not a message", {{2, "write here"}, {16, "\x34\x12"}}, nullptr, false, "", token},
      {"no message", {{4, "Write something"}, {5, "Put a gift"}, {16, "\x34\x12"}}, nullptr, true, "Write something", ""},
      {"no item", {{4, "Write something"}, {5, "Put a gift"}, {16, "\x34\x12"}}, "hi", false, "Put a gift", ""},
      {"both", {{4, "Write something"}, {5, "Put a gift"}, {16, "\x34\x12"}}, "hi", true, "",
       Record(7, "hi") + Record(6, packwriter::U32Bytes(9001)) + token},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* wnd = dynamic_cast<CValentineDaySendWnd*>(OpenGift(AUTO_VALENTINE_DAY_SEND, c.records));
    ASSERT_NE(wnd, nullptr);
    ASSERT_EQ(g_ClientGoodBufMgr.GetSlotCount(), 1);
    ASSERT_NE(wnd->m_pSlot, nullptr);
    EXPECT_EQ(wnd->m_pSlot->GetPack(), 40);
    if (c.item) {
      tagGood* bag = CCtrlGoodIcon::FindPackHead(1);
      ASSERT_NE(bag, nullptr);
      bag[2].SetSerial(9001);
      g_ClientGoodBufMgr.PutGood(9001, false);
      ASSERT_EQ(g_ClientGoodBufMgr.GetGoodCount(), 1);
    }
    OkAndExpect(AUTO_VALENTINE_DAY_SEND, wnd, c.typed, c.alert, c.body);
    if (c.alert.empty()) EXPECT_EQ(g_ClientGoodBufMgr.GetGoodCount(), 0);  // the buffer emptied with the window
    Send(AUTO_VALENTINE_DAY_SEND, 0, 0);
    DrawFrame();
    CMsgBoxMgr::ClearAllExistMsgBox();
    if (c.item) {
      // The buffered gift went back into the bag with the window.
      EXPECT_EQ(g_ClientGoodBufMgr.GetGoodCount(), 0);
      tagGood* bag = CCtrlGoodIcon::FindPackHead(1);
      tagGood* back = std::find_if(bag, bag + CCtrlGoodIcon::FindPackMax(1), [](const tagGood& g) { return g.GetSerial() == 9001; });
      ASSERT_NE(back, bag + CCtrlGoodIcon::FindPackMax(1));
      back->Clear();
    }
  }
}

TEST_F(GiftWndsTest, ReceivingOkSendsTheAnswerWithAOneByteToken) {
  struct Case {
    const char* name;
    PropEntries records;
    const char* typed;
    std::string alert;
    std::string body;
  } cases[] = {
      {"no answer, no alert", {{11, "answer here"}, {16, "\x2A"}}, nullptr, "", Record(16, std::string("\x2A\0", 2))},
      {"no answer", {{12, "Say thanks"}, {16, "\x2A"}}, nullptr, "Say thanks", ""},
      {"answered", {{12, "Say thanks"}, {16, "\x2A"}}, "thanks", "", Record(15, "thanks") + Record(16, std::string("\x2A\0", 2))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* wnd = dynamic_cast<CValentineDayResvWnd*>(OpenGift(AUTO_VALENTINE_DAY_RESV, c.records));
    ASSERT_NE(wnd, nullptr);
    OkAndExpect(AUTO_VALENTINE_DAY_RESV, wnd, c.typed, c.alert, c.body);
    Send(AUTO_VALENTINE_DAY_RESV, 0, 0);
    CMsgBoxMgr::ClearAllExistMsgBox();
  }
}

TEST_F(GiftWndsTest, TheReceivedSlotShowsOnlyAWholeGiftItem) {
  std::string item(GetGoodDataSize(), '\0');
  item.replace(4, 4, packwriter::U32Bytes(4242));
  auto* wnd = dynamic_cast<CValentineDayResvWnd*>(OpenGift(AUTO_VALENTINE_DAY_RESV, {{13, item}, {14, "Bo"}}));
  ASSERT_NE(wnd, nullptr);
  ASSERT_NE(wnd->m_pIcon->GetGood(), nullptr);
  EXPECT_EQ(wnd->m_pIcon->GetGood()->GetSerial(), 4242u);
  // The slot is shown only: a press does not pick the gift up.
  EXPECT_FALSE(wnd->m_pIcon->OnLeftButtonDown(10, 10));
  // A new exchange whose item record is short.
  wnd = dynamic_cast<CValentineDayResvWnd*>(OpenGift(AUTO_VALENTINE_DAY_RESV, {{13, item.substr(1)}}));
  ASSERT_NE(wnd, nullptr);
  ASSERT_NE(wnd->m_pIcon->GetGood(), nullptr);
  EXPECT_EQ(wnd->m_pIcon->GetGood()->GetSerial(), 0u);  // a short record leaves an empty slot
}

}  // namespace gift_wnds_test
