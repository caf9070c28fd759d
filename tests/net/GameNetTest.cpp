/*
 * Follows bytes through a game connection in both directions. Incoming frames are placed in the
 * slot's receive buffer, parsed and passed to the hub through the global pointers, then drained
 * into a list of kept payloads. Outgoing requests start in the hub and end in the slot's pending
 * area, since the slot is never connected here, and the tests read that area back and decode it.
 * The fixture sets the globals before each test and clears them after it.
 */
#include "net/GameNet.h"

#include <gtest/gtest.h>

#include "support/core/LogCapture.h"

#include <memory>
#include <string>
#include <vector>

#include "net/GameControl.h"
#include "net/WireCodec.h"
#include "KeepingControl.h"

namespace {

std::string Header(WORD type, int32_t recog, int bodyLength = 0) {
  // The writer covers only the 12 header bytes; the three parameters after the type keep the zeros
  // the string starts with.
  std::string p(12 + bodyLength, '\0');
  BYTE* b = reinterpret_cast<BYTE*>(p.data());
  ByteWriter w(b, 12);
  w.I32(recog);
  w.U16(type);
  for (int i = 0; i < bodyLength; i++) {
    p[12 + i] = static_cast<char>('a' + i % 26);
  }
  return p;
}

// A frame as the server sends it: no sequence character.
std::string ServerFrame(const std::string& payload) {
  return "#" + EncodeMsg(payload.data(), static_cast<int>(payload.size())) + "!";
}

class GameNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    control = std::make_unique<KeepingControl>(std::vector<WORD>{77});
    net = std::make_unique<CGameNet>(1, nullptr, 1124, 51);
    g_pGameControl = control.get();
    g_pGameNet = net.get();
  }
  void TearDown() override {
    // The globals do not own the objects, so they are cleared here, before the fixture's members
    // are destroyed.
    g_pGameControl = nullptr;
    g_pGameNet = nullptr;
  }
  void Read(const std::string& bytes) { ASSERT_TRUE(DeliverRead(*net, bytes)); }
  std::string Pending() {
    tagNetSlot* s = net->GetSlot(0);
    // Built from a length, not a terminator, so zero bytes in unframed data would be kept.
    return std::string(reinterpret_cast<const char*>(s->pending), s->nPending);
  }

  std::unique_ptr<KeepingControl> control;
  std::unique_ptr<CGameNet> net;
};

TEST_F(GameNetTest, ReceivedFramesReachTheHubWholeAcrossReads) {
  const std::string a = Header(77, 1, 5);
  const std::string b = Header(77, 2);
  const std::string stream = ServerFrame(a) + "**" + "#;;;;;;;;;;;;;;;!" + ServerFrame(b);
  // Cut the stream between every pair of bytes: a frame of 15 characters is
  // discarded without disturbing the next, and nothing arrives twice.
  for (size_t cut = 0; cut <= stream.size(); cut++) {
    // At the first and last cut one of the two reads is empty, which must be harmless as well.
    Read(stream.substr(0, cut));
    Read(stream.substr(cut));
    control->ProcessMsgQueue();
    ASSERT_EQ(control->got, (std::vector<std::string>{a, b})) << "cut at " << cut;
    // Emptied so that each cut is judged alone and a late duplicate shows up in the next round.
    control->got.clear();
  }
}

TEST_F(GameNetTest, RequestsWaitInThePendingAreaWhileTheSlotIsDown) {
  ByteWriter first = control->BeginRequest(300, 7, 1, 2, 3);
  first.Text("abc", 4);
  EXPECT_EQ(control->SendRequest(first), 0);
  ByteWriter second = control->BeginRequest(301);  // the header is cleared for each request
  EXPECT_EQ(control->SendRequest(second), 0);

  std::string pending = Pending();
  size_t end = pending.find('!');
  ASSERT_NE(end, std::string::npos);
  ASSERT_EQ(pending[0], '#');
  // Skips the '#' and the sequence character that follows it in a client frame.
  std::string text = pending.substr(2, end - 2);
  std::string decoded = DecodeMsg(text.data(), static_cast<int>(text.size()));
  // 2C 01 is type 300, low byte first; the text field of 4 holds "abc" and its terminator, giving
  // 12 + 4 = 16 bytes.
  EXPECT_EQ(decoded, std::string("\x07\0\0\0\x2C\x01\x01\0\x02\0\x03\0abc\0", 16));

  std::string rest = pending.substr(end + 1);
  // A bare header encodes to 16 characters; '#', the sequence character and '!' make 19.
  ASSERT_EQ(rest.size(), 19u);
  std::string text2 = rest.substr(2, 16);
  EXPECT_EQ(DecodeMsg(text2.data(), 16), std::string("\0\0\0\0\x2D\x01\0\0\0\0\0\0", 12));

  std::string raw = "raw";
  net->SendBuf(0, raw.data(), 3, false);  // unframed bytes go as they are
  EXPECT_EQ(Pending().substr(pending.size()), "raw");
}

TEST_F(GameNetTest, FullPendingAreaDropsTheNewBlockAndKeepsEarlierOnes) {
  // Leaves exactly 10 bytes free, so the outcome of the next two sends depends on their size
  // alone.
  std::string big(tagNetSlot::kPendingSize - 10, 'x');
  net->SendBuf(0, big.data(), static_cast<int>(big.size()), false);
  std::string request = Header(300, 0);
  net->SendBuf(0, request.data(), 12, true);  // 19 bytes: no room
  EXPECT_EQ(Pending(), big);
  net->SendBuf(0, "0123456789", 10, false);  // fits exactly
  EXPECT_EQ(Pending(), big + "0123456789");
}

TEST_F(GameNetTest, RequestsWhileAwaitingTheProxyAreDropped) {
  net->GetSlot(0)->bAwaitProxy = 1;
  std::string request = Header(300, 0);
  EXPECT_EQ(net->SendBuf(0, request.data(), 12, true), 0);
  EXPECT_EQ(Pending(), "");
}

TEST_F(GameNetTest, OversizedRequestBodyIsNotSent) {
  ByteWriter w = control->BeginRequest(300);
  std::string body(CGameControl::kSendSize, 'b');
  // With the header in front, a body of kSendSize bytes makes the request larger than that size.
  // The failure surfaces only in SendRequest, which logs the type and returns 0.
  w.Bytes(body.data(), static_cast<int>(body.size()));
  test::ExceptionLogCapture capture;
  EXPECT_EQ(control->SendRequest(w), 0);
  EXPECT_NE(capture.Text().find("request of type 300"), std::string::npos);
  EXPECT_EQ(Pending(), "");
}

}  // namespace
