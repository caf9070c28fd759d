// The blessing bulletin: the server's offer through the program's hub, the
// window it opens ten frames later, and the answer the window sends.
#include <memory>
#include <string>

#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "mainwnd/BlessBulletinWnd.h"
#include "support/app/ConnectedMainWndFixture.h"
#include "support/app/MsgBoxes.h"
#include "support/core/LogCapture.h"
#include "tools/server/GameScript.h"

namespace {

using gamescript::Message;

// Low byte first, whatever the host's byte order: 300 (0x012C) gives 0x2C, 0x01. The braces build
// the string from a list of chars, so a zero byte stays in it instead of ending it.
std::string Le16(int v) { return std::string{char(v), char(v >> 8)}; }
// The length counts bytes, not characters, so a Chinese name has a larger length than its
// character count. Empty bytes still give a four-byte record: type, then length 0.
std::string Record(int type, const std::string& bytes) {
  return Le16(type) + Le16(static_cast<int>(bytes.size())) + bytes;
}

// The offer is reached through a static call and outlives any one window, so it is reset on both
// sides of each test; a leftover token or limit would otherwise leak into the next one.
class BlessBulletinTest : public mainwnd_test::ConnectedMainWndTest {
 protected:
  void SetUp() override {
    ConnectedMainWndTest::SetUp();
    CBlessBulletinWnd::Offer() = SBlessBulletinOffer();
  }
  void TearDown() override {
    CBlessBulletinWnd::Offer() = SBlessBulletinOffer();
    ConnectedMainWndTest::TearDown();
  }

  CBlessBulletinWnd* Window() {
    return static_cast<CBlessBulletinWnd*>(m_pRoot->FindAutoWnd(AUTO_BLESS_BULLETIN));
  }
  // The offer, then the frames until its window is open.
  CBlessBulletinWnd* Offered(const std::string& offer) {
    // Feeding only schedules the opening; the window comes from the frame messages run below. The
    // result is null if none opened, so callers assert on it.
    Feed(offer);
    for (int frame = 0; frame < CBlessBulletinWnd::kOpenDelayFrames; frame++) CSelfHelper::ExecuteFrameMsg();
    return Window();
  }

};

TEST_F(BlessBulletinTest, TheServersLimitsAreBroughtIntoOneTo147) {
  const struct {
    int param1, param2, nameLimit, textLimit;
  } cases[] = {{0, 0, 1, 1}, {200, 200, 147, 147}, {16, 60, 16, 60}, {147, 148, 147, 147}, {1, 0xFFFF, 1, 147}};
  for (const auto& c : cases) {
    const std::string offer = Message(2068, 3, static_cast<uint16_t>(c.param1), static_cast<uint16_t>(c.param2));
    ASSERT_TRUE(CBlessBulletinWnd::SetBlessBulletin(reinterpret_cast<const BYTE*>(offer.data()),
                                                    static_cast<int>(offer.size())));
    EXPECT_EQ(CBlessBulletinWnd::Offer().nNameLimit, c.nameLimit) << c.param1;
    EXPECT_EQ(CBlessBulletinWnd::Offer().nTextLimit, c.textLimit) << c.param2;
    // Only the derived limits are clamped. The header keeps the raw value, since the answer sends
    // the header's numbers back.
    EXPECT_EQ(CBlessBulletinWnd::Offer().head.param2, c.param2);
    EXPECT_TRUE(CBlessBulletinWnd::Offer().strData.empty());
  }
}

TEST_F(BlessBulletinTest, TheOfferOpensTheWindowTenFramesLaterWithTheNameFocused) {
  Feed(Message(2068, 3, 16, 200, 0, "token"));
  EXPECT_EQ(CBlessBulletinWnd::Offer().strData, "token");
  // Starting at 1 runs one frame fewer than the delay, so the window must still be missing here
  // and appear with the single frame after it.
  for (int frame = 1; frame < CBlessBulletinWnd::kOpenDelayFrames; frame++) CSelfHelper::ExecuteFrameMsg();
  EXPECT_EQ(Window(), nullptr);
  CSelfHelper::ExecuteFrameMsg();
  CBlessBulletinWnd* wnd = Window();
  ASSERT_NE(wnd, nullptr);
  // The text box holds 147 bytes, the name 16; the root raises the new
  // window, and the name takes the focus back on the next frame.
  EXPECT_EQ(wnd->m_pText->m_nMaxLength, 147);
  EXPECT_EQ(wnd->m_pName->m_nMaxLength, CBlessBulletinWnd::kNameBytes);
  EXPECT_EQ(CSelfHelper::CountFrameMsg(AUTO_BLESS_BULLETIN, CBlessBulletinWnd::kFocusType, 0), 1);
  // Moves the focus away on purpose, so that the next check can pass only if the pending frame
  // message brings it back to the name.
  wnd->m_pText->SetFocus();
  CSelfHelper::ExecuteFrameMsg();
  EXPECT_EQ(m_pRoot->GetFocusControl(), wnd->m_pName);

  // A new offer makes the window anew with its limit.
  wnd->m_pName->SetText("old");
  // The text limit of 0 is raised to 1. From here on only the returned pointer is used, as the
  // earlier window has been replaced.
  CBlessBulletinWnd* again = Offered(Message(2068, 4, 1, 0));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->m_pText->m_nMaxLength, 1);
  EXPECT_STREQ(again->m_pName->GetText(), "");
}

TEST_F(BlessBulletinTest, ConfirmSendsTheOfferTheNameAndTheTextAsThreeRecords) {
  const struct {
    std::string offerBody;
  } cases[] = {{"ticket-9"}, {""}};
  for (const auto& c : cases) {
    CBlessBulletinWnd* wnd = Offered(Message(2068, 77, 16, 60, 5, c.offerBody));
    ASSERT_NE(wnd, nullptr);
    wnd->m_pName->SetText("亚瑟");
    wnd->m_pText->SetText("生日快乐");
    wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pConfirm));
    const std::string body = Record(0, c.offerBody) + Record(1, "亚瑟") + Record(2, "生日快乐");
    // Comparing the whole list also proves that a click sends exactly one message, with the
    // offer's five header values unchanged.
    EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(2068, 77, 16, 60, 5, body)});
    EXPECT_EQ(Window(), nullptr);
  }
}

TEST_F(BlessBulletinTest, AnEmptyFieldAlertsAndTheWindowStays) {
  const struct {
    const char* name;
    const char* text;
    const char* alert;
  } cases[] = {{"", "text", "请输入公告对象名称！"}, {"bob", "", "请输入公告内容！"}, {"", "", "请输入公告对象名称！"}};
  CBlessBulletinWnd* wnd = Offered(Message(2068, 1, 16, 60));
  ASSERT_NE(wnd, nullptr);
  for (const auto& c : cases) {
    wnd->m_pName->SetText(c.name);
    wnd->m_pText->SetText(c.text);
    wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pConfirm));
    tagMsgBoxInfo box;
    ASSERT_TRUE(test::TakeMsgBox(box)) << c.alert;
    EXPECT_EQ(box.strText, c.alert);
    EXPECT_EQ(Window(), wnd);
  }
  EXPECT_TRUE(TakeSent().empty());
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pCancel));
  EXPECT_EQ(Window(), nullptr);
  EXPECT_TRUE(TakeSent().empty());
}

// A body longer than a property record carries cannot be sent back: the
// offer is dropped with a log line and the last one stays; so is a message
// shorter than its header.
TEST_F(BlessBulletinTest, AnOfferTooLongForItsRecordIsDroppedWithALogLine) {
  test::ExceptionLogCapture log;
  Feed(Message(2068, 1, 16, 60, 0, "kept"));
  // Drops the opening scheduled by the accepted offer, so that the empty queue checked below shows
  // that the rejected one scheduled nothing.
  CSelfHelper::FrameMsgs().clear();
  Feed(Message(2068, 2, 16, 60, 0, std::string(CBlessBulletinWnd::kMaxOfferData + 1, 'x')));
  EXPECT_EQ(CBlessBulletinWnd::Offer().strData, "kept");
  EXPECT_EQ(CBlessBulletinWnd::Offer().head.recog, 1);
  EXPECT_TRUE(CSelfHelper::FrameMsgs().empty());
  // 65548 is the 12-byte header plus a body of 65536, one more than a record's 16-bit length can
  // express.
  EXPECT_NE(log.Text().find("blessing bulletin: offer of 65548 bytes dropped"), std::string::npos) << log.Text();

  // Eleven bytes are one short of the header.
  const std::string shortOffer = Message(2068).substr(0, 11);
  EXPECT_FALSE(CBlessBulletinWnd::SetBlessBulletin(reinterpret_cast<const BYTE*>(shortOffer.data()), 11));
  EXPECT_FALSE(CBlessBulletinWnd::SetBlessBulletin(nullptr, 0));
  EXPECT_EQ(CBlessBulletinWnd::Offer().strData, "kept");

  // The longest body allowed, 65535 bytes, is still accepted and replaces the kept offer, which
  // pins the limit from both sides.
  Feed(Message(2068, 3, 16, 60, 0, std::string(CBlessBulletinWnd::kMaxOfferData, 'y')));
  EXPECT_EQ(CBlessBulletinWnd::Offer().strData.size(), static_cast<size_t>(CBlessBulletinWnd::kMaxOfferData));
}

}  // namespace
