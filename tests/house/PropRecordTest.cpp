/*
 * Round-trips property records through a byte string: AppendPropRecord writes them and
 * ReadPropListStr must give back the same types, lengths and data. Refused appends must leave the
 * list untouched.
 */
#include "model/house/PropRecord.h"

#include <gtest/gtest.h>

#include <vector>

#include "net/GameControl.h"

TEST(PropRecord, WrittenRecordsReadBackThroughTheHubReader) {
  std::string list;
  ASSERT_TRUE(AppendPropRecord(list, 0x0102, 3, "abc"));
  ASSERT_TRUE(AppendPropRecord(list, 7, 0, nullptr));
  // Type and length go out low byte first, so 0x0102 becomes 02 01. The explicit 11 (4 + 3 + 4
  // bytes) keeps the embedded NULs.
  EXPECT_EQ(list, std::string("\x02\x01\x03\x00" "abc" "\x07\x00\x00\x00", 11));
  std::vector<SPropRecord> records;
  ASSERT_EQ(ReadPropListStr(list, records), 2);
  EXPECT_EQ(records[0].wType, 0x0102);
  EXPECT_EQ(records[0].wLength, 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(records[0].pData), 3), "abc");
  EXPECT_EQ(records[1].wType, 7);
  EXPECT_EQ(records[1].wLength, 0);
}

TEST(PropRecord, RefusesLengthsTheFormatCannotHold) {
  std::string list = "x";
  std::string big(0x10000, 'b');
  EXPECT_FALSE(AppendPropRecord(list, 1, -1, "a"));
  EXPECT_FALSE(AppendPropRecord(list, 1, 0x10000, big.data()));
  EXPECT_FALSE(AppendPropRecord(list, 1, 2, nullptr));
  EXPECT_EQ(list, "x");
}
