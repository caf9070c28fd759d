/*
 * Drives the message hub from queue to handler, and the readers for message headers and property
 * lists. Payloads built by one helper go in through AddMsg, wait in the hub and reach their
 * handlers when ProcessMsgQueue drains it. The handlers append to a vector, so a test sees both
 * what arrived and in which order. Expectations on that vector therefore come after the drain,
 * while refusals show at once in AddMsg's result.
 */
#include "net/GameControl.h"

#include <gtest/gtest.h>

#include "support/core/LogCapture.h"
#include "support/platform/ScopedEnv.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "net/GameNet.h"
#include "net/WireCodec.h"

namespace {

// The type goes in low byte first at offsets 4 and 5, so 999 (0x03E7) becomes E7 03. A payload
// under 6 bytes has no room for it and holds only the fill.
std::string Payload(WORD type, int length, BYTE fill = 0) {
  std::string p(length, static_cast<char>(fill));
  if (length >= 6) {
    p[4] = static_cast<char>(type & 0xFF);
    p[5] = static_cast<char>(type >> 8);
  }
  return p;
}

// A hub with handlers that record what reaches them.
class RecordingControl : public CGameControl {
 public:
  RecordingControl();

  void MSG_Record(const SMsg& msg) { seen.push_back(msg.nLength); }
  void MSG_RecordAndQueue(const SMsg& msg) {
    seen.push_back(msg.nLength);
    std::string follow = Payload(10, 7);
    AddMsg(reinterpret_cast<const BYTE*>(follow.data()), 7);
  }
  // Needs a u32 and a 4-byte name after the header.
  void MSG_Sized(const SMsg& msg) {
    ByteReader body = msg.Body();
    BYTE count = body.U8();
    // The count byte sits at offset 12, straight after the header, and each record it announces is
    // 4 bytes long.
    body.Skip(count * 4);
    // Tested before anything is recorded, so a count that runs past the message leaves no entry in
    // seen.
    if (MsgGarbled(body)) {
      return;
    }
    seen.push_back(count);
  }

  std::vector<int> seen;
};

// The last field is the shortest message the row's handler accepts, header included; 0 sets no
// minimum. The casts to the base handler type are valid only while the rows serve a
// RecordingControl object.
const CGameControl::SMsgHandler kTestHandlers[] = {
    {30, static_cast<CGameControl::MsgHandler>(&RecordingControl::MSG_Sized), "MSG_Sized", 16},
    {10, static_cast<CGameControl::MsgHandler>(&RecordingControl::MSG_Record), "MSG_Record", 0},
    {20, static_cast<CGameControl::MsgHandler>(&RecordingControl::MSG_RecordAndQueue), "MSG_RecordAndQueue", 0},
};

// Defined after the table because the table needs the complete class and the constructor needs the
// table. The 3 must match the number of rows.
RecordingControl::RecordingControl() : CGameControl(kTestHandlers, 3) {}

bool Add(CGameControl& hub, const std::string& payload) {
  return hub.AddMsg(reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));
}

TEST(GameControl, QueueRefusesThe8197thPayloadUntilDrained) {
  auto hub = std::make_unique<RecordingControl>();
  std::string p = Payload(10, 12);
  // 8196 payloads of 12 bytes take 98,352 bytes, well under the 131,070 the block holds, so the
  // limit on count is reached before the one on bytes.
  for (int i = 0; i < CGameControl::kMaxQueued; i++) {
    ASSERT_TRUE(Add(*hub, p)) << i;
  }
  test::ScopedEnv debug("ORVEK_DEBUG", "1");  // the overflow's debug line
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Add(*hub, p));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("GameControl msg num overflow"),
            std::string::npos);
  hub->ProcessMsgQueue();
  EXPECT_EQ(hub->seen.size(), 8196u);
  // Draining frees the queue, so the same payload that was just refused is now taken.
  EXPECT_TRUE(Add(*hub, p));
}

TEST(GameControl, QueueRefusesAPayloadReachingTheEndOfItsBlock) {
  auto hub = std::make_unique<RecordingControl>();
  test::ScopedEnv debug("ORVEK_DEBUG", "1");  // the overflow's debug line
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Add(*hub, Payload(10, 131071)));  // would end at byte 131,071
  // The refused payload before this used up no room: 131,000 and 70 still fit and make exactly
  // 131,070, after which a single byte is too much.
  EXPECT_TRUE(Add(*hub, Payload(10, 131000)));
  EXPECT_TRUE(Add(*hub, Payload(10, 70)));       // ends at byte 131,070: taken
  EXPECT_FALSE(Add(*hub, Payload(10, 1)));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("GameControl msg length overflow"),
            std::string::npos);
  hub->ProcessMsgQueue();
  EXPECT_EQ(hub->seen, (std::vector<int>{131000, 70}));
}

TEST(GameControl, DispatchesInArrivalOrderAndSkipsUnknownShortAndZeroTypes) {
  auto hub = std::make_unique<RecordingControl>();
  Add(*hub, Payload(10, 12));
  Add(*hub, Payload(999, 13));    // no handler
  Add(*hub, Payload(10, 5));      // too short to carry a type
  Add(*hub, Payload(10, 6));      // just long enough
  Add(*hub, Payload(0, 14));      // type 0
  Add(*hub, Payload(20, 15));     // queues a 7-byte type 10 while draining
  Add(*hub, Payload(10, 16));
  hub->ProcessMsgQueue();
  // The 7 comes last because its payload joins the queue behind the 16 already waiting, and the
  // same drain carries on until it has been handled too.
  EXPECT_EQ(hub->seen, (std::vector<int>{12, 6, 15, 16, 7}));
  EXPECT_EQ(hub->QueueCount(), 0);
}

// Rows of two tables, at both ends of the type range and a type in both: a
// type finds its first row, any other type none.
TEST(GameControl, EachTypeFindsItsFirstRowAcrossTables) {
  const auto record = static_cast<CGameControl::MsgHandler>(&RecordingControl::MSG_Record);
  // Neither table is sorted by type, so a lookup that relied on ascending rows would miss some of
  // them.
  const CGameControl::SMsgHandler first[] = {{0xFFFF, record, "last type", 0}, {7, record, "first of 7", 0},
                                             {1, record, "type 1", 0}};
  const CGameControl::SMsgHandler second[] = {{7, record, "second of 7", 0}, {0xFFFE, record, "next to last", 0},
                                              {300, record, "type 300", 0}};
  const CGameControl::SMsgTable tables[] = {{first, 3}, {second, 3}};
  const CGameControl::SMsgTable* const both[] = {&tables[0], &tables[1]};
  auto hub = std::make_unique<CGameControl>(both, 2);
  const struct {
    WORD type;
    const char* name;
  } cases[] = {{1, "type 1"},   {7, "first of 7"}, {300, "type 300"}, {0xFFFE, "next to last"},
               {0xFFFF, "last type"}, {0, nullptr},  {2, nullptr},   {6, nullptr},
               {8, nullptr},    {301, nullptr},    {0xFFFD, nullptr}};
  for (const auto& c : cases) {
    const CGameControl::SMsgHandler* row = hub->FindHandler(c.type);
    // EXPECT_STREQ treats two null pointers as equal, so types without a handler go through the
    // same check as those with one.
    EXPECT_STREQ(row ? row->pszName : nullptr, c.name) << "type " << c.type;
    if (row) EXPECT_EQ(row->wType, c.type);
  }
  auto empty = std::make_unique<CGameControl>(both, 0);  // a hub given no table finds no handler
  EXPECT_EQ(empty->FindHandler(7), nullptr);
  EXPECT_EQ(empty->FindHandler(0xFFFF), nullptr);
}

TEST(GameControl, HandlerDropsShortAndGarbledMessagesWithALogLine) {
  auto hub = std::make_unique<RecordingControl>();
  // 17 bytes are the 12-byte header, the count byte and one record of 4.
  std::string ok = Payload(30, 17);
  ok[12] = 1;  // one 4-byte record follows
  std::string garbled = ok;
  // Two records need 8 bytes where 4 remain. The length still passes the table's minimum of 16, so
  // only the handler's own check can catch it, unlike the 15-byte message below.
  garbled[12] = 2;  // claims two
  test::ExceptionLogCapture capture;
  Add(*hub, Payload(30, 15));
  Add(*hub, garbled);
  Add(*hub, ok);
  hub->ProcessMsgQueue();
  std::string log = capture.Text();
  EXPECT_EQ(hub->seen, std::vector<int>{1});
  EXPECT_NE(log.find("MSG_Sized: message of 15 bytes dropped, 16 needed"), std::string::npos) << log;
  EXPECT_NE(log.find("MSG_Sized: message of 17 bytes dropped, its body runs past the end"),
            std::string::npos) << log;
}

TEST(GameControl, ReadsTheHeaderFieldByField) {
  // Fields are stored low byte first: FE FF FF FF reads as -2 and 12 03 as 0x0312. The last field
  // is unsigned, so FF FF is 65535.
  const BYTE raw[] = {0xFE, 0xFF, 0xFF, 0xFF, 0x12, 0x03, 1, 0, 2, 0, 0xFF, 0xFF};
  MsgHeader h;
  ASSERT_TRUE(ReadMsgHeader(raw, 12, h));
  EXPECT_EQ(h.recog, -2);
  EXPECT_EQ(h.type, 0x0312);
  EXPECT_EQ(h.param1, 1);
  EXPECT_EQ(h.param2, 2);
  EXPECT_EQ(h.param3, 0xFFFF);
  EXPECT_FALSE(ReadMsgHeader(raw, 11, h));
}

TEST(PropList, SplitsRecordsAndDropsOneThatRunsPastTheEnd) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> records;  // "type:bytes"
    bool logged;
  };
  // A record is a u16 type, a u16 length and then its bytes, so the two records take 4 + 2 + 4 + 1
  // = 11. The string sizes are given explicitly because the zero bytes would otherwise end the
  // literals early.
  const Case cases[] = {
      {"empty", "", {}, false},
      {"two records", std::string("\x01\x00\x02\x00xy\x07\x00\x01\x00z", 11), {"1:xy", "7:z"}, false},
      {"last of length 0", std::string("\x01\x00\x01\x00q\x02\x00\x00\x00", 9), {"1:q", "2:"}, false},
      {"claims more than remains", std::string("\x01\x00\x01\x00q\x02\x00\x09\x00" "abc", 12), {"1:q"}, true},
      {"cut inside a head", std::string("\x01\x00\x01\x00q\x02\x00", 7), {"1:q"}, true},
  };
  for (const Case& c : cases) {
    std::vector<SPropRecord> out = {{9, 9, nullptr}};  // cleared first
    test::ExceptionLogCapture capture;
    int n = ReadPropListStr(c.bytes, out);
    bool logged = !capture.Text().empty();
    EXPECT_EQ(logged, c.logged) << c.name;
    ASSERT_EQ(n, static_cast<int>(c.records.size())) << c.name;
    ASSERT_EQ(out.size(), c.records.size()) << c.name;
    for (int i = 0; i < n; i++) {
      ASSERT_NE(out[i].pData, nullptr) << c.name;
      std::string got = std::to_string(out[i].wType) + ":" +
                        std::string(reinterpret_cast<const char*>(out[i].pData), out[i].wLength);
      EXPECT_EQ(got, c.records[i]) << c.name;
    }
  }
}

TEST(PropList, EmptyRecordPointsAtAnEmptyText) {
  const BYTE raw[] = {5, 0, 0, 0};
  std::vector<SPropRecord> out;
  // The head fills the whole buffer, so there is no byte after it to point at; the text comparison
  // needs a readable terminator all the same.
  ASSERT_EQ(ReadPropList(raw, 4, out), 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(out[0].pData), "");
}

}  // namespace
