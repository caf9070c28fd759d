#include "platform/bytes/ByteReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ByteReader, ReadsLittleEndianFieldsInOrder) {
  const BYTE data[] = {0x81, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFE, 0xFF, 0xFF,
                       0xFF, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x80};
  ByteReader r(data, sizeof(data));
  EXPECT_EQ(r.U8(), 0x81);
  EXPECT_EQ(r.U16(), 0x1234);
  EXPECT_EQ(r.U32(), 0x12345678u);
  EXPECT_EQ(r.I16(), -2);
  EXPECT_EQ(r.I32(), -2);
  EXPECT_EQ(r.U64(), 0x0807060504030201ull);
  EXPECT_EQ(r.I8(), -128);
  EXPECT_EQ(r.Remaining(), 0);
  EXPECT_FALSE(r.Failed());
}

TEST(ByteReader, ReadPastTheEndFailsGivesZeroAndStaysFailed) {
  const BYTE data[] = {1, 2, 3, 4, 5, 6};
  ByteReader r(data, sizeof(data));
  r.Skip(3);
  EXPECT_EQ(r.U32(), 0u);  // only 3 bytes left: nothing of them is read
  EXPECT_TRUE(r.Failed());
  EXPECT_EQ(r.U8(), 0);
  EXPECT_EQ(r.Remaining(), 0);

  ByteReader spans(data, sizeof(data));
  BYTE out[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_NE(spans.Span(2), nullptr);
  EXPECT_FALSE(spans.Bytes(out, 5));
  EXPECT_EQ(out[0], 9);  // a failed copy leaves the target alone
  EXPECT_EQ(spans.Span(0), nullptr);

  ByteReader seeks(data, sizeof(data));
  seeks.Seek(6);
  EXPECT_FALSE(seeks.Failed());
  seeks.Seek(7);
  EXPECT_TRUE(seeks.Failed());

  ByteReader negative(data, sizeof(data));
  negative.Skip(-1);
  EXPECT_TRUE(negative.Failed());

  ByteReader empty(nullptr, 10);  // no buffer: nothing to read whatever the size says
  EXPECT_EQ(empty.U8(), 0);
  EXPECT_TRUE(empty.Failed());
}

TEST(ByteReader, TextFieldsCopyBoundedAndTerminated) {
  struct Case {
    const char* field;  // wire bytes, fieldLen of them
    int fieldLen;
    int outSize;
    const char* expect;
  };
  const Case cases[] = {
      {"abc\0\0\0\0\0", 8, 16, "abc"},         // padded name
      {"abcdefgh", 8, 16, "abcdefgh"},         // full field, no terminator on the wire
      {"abcdefgh", 8, 4, "abc"},               // small target: cut, terminated
      {"\xD6\xD0\xCE\xC4\0\0", 6, 16, "\xD6\xD0\xCE\xC4"},  // GBK bytes as they are
  };
  for (const Case& c : cases) {
    char wire[32] = {};
    memcpy(wire, c.field, c.fieldLen);
    wire[c.fieldLen] = 'Z';  // the next field
    ByteReader r(wire, c.fieldLen + 1);
    char out[16];
    memset(out, 'x', sizeof(out));
    r.Text(out, c.outSize, c.fieldLen);
    EXPECT_STREQ(out, c.expect) << c.field;
    EXPECT_EQ(r.U8(), 'Z') << "the whole field is consumed: " << c.field;
  }

  ByteReader shortField("abc", 3);
  char out[8] = "old";
  shortField.Text(out, sizeof(out), 16);
  EXPECT_STREQ(out, "");
  EXPECT_TRUE(shortField.Failed());
}

TEST(ByteWriter, WritesWhatTheReaderReads) {
  BYTE buf[40];
  ByteWriter w(buf, sizeof(buf));
  w.U8(0xAB);
  w.U16(0x1234);
  w.U32(0xDEADBEEF);
  w.I16(-3);
  w.I32(-70000);
  w.U64(0x1122334455667788ull);
  w.Text("ab", 5);
  w.Zeros(2);
  EXPECT_EQ(w.Pos(), 1 + 2 + 4 + 2 + 4 + 8 + 5 + 2);
  EXPECT_FALSE(w.Failed());

  EXPECT_EQ(buf[1], 0x34);  // little-endian on the wire
  EXPECT_EQ(buf[2], 0x12);
  ByteReader r(buf, w.Pos());
  EXPECT_EQ(r.U8(), 0xAB);
  EXPECT_EQ(r.U16(), 0x1234);
  EXPECT_EQ(r.U32(), 0xDEADBEEFu);
  EXPECT_EQ(r.I16(), -3);
  EXPECT_EQ(r.I32(), -70000);
  EXPECT_EQ(r.U64(), 0x1122334455667788ull);
  const BYTE* text = r.Span(5);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(text), 5), std::string("ab\0\0\0", 5));
}

TEST(ByteWriter, OverflowFailsAndNeverWritesPastTheEnd) {
  BYTE buf[8];
  memset(buf, 0xCC, sizeof(buf));
  ByteWriter w(buf, 6);  // the last two bytes stand guard
  w.U32(0x01020304);
  w.U32(0x05060708);  // does not fit: nothing of it is written
  EXPECT_TRUE(w.Failed());
  w.U8(0xEE);  // failed stays failed
  EXPECT_EQ(buf[4], 0xCC);
  EXPECT_EQ(buf[6], 0xCC);
  EXPECT_EQ(w.Pos(), 4);

  BYTE field[8];
  memset(field, 0xCC, sizeof(field));
  ByteWriter names(field, sizeof(field));
  names.Text("toolongname", 4);  // refused whole, never cut
  EXPECT_TRUE(names.Failed());
  EXPECT_EQ(field[0], 0xCC);
}

}  // namespace
