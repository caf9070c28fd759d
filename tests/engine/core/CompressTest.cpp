/*
 * Packs data, unpacks it again and compares it with the original, using zlib's own functions as
 * the other side where the format matters. The length arguments of CompressBuffer and
 * UncompressBuffer work both ways: they bring in the room and take back the bytes used, so they
 * must be set again before each call. CompMsg and DeCompMsg return a pointer into a shared buffer
 * instead, so a result has to be used before a later call overwrites it.
 */
#include "engine/core/Compress.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// A text with long runs and some variety, as message bodies have.
std::vector<unsigned char> Sample() {
  std::string text;
  // The number runs from 0 to 7363. No entry exceeds 23 bytes, so all 200 stay below 4600 and fit
  // the 8192 bytes used for packing.
  for (int i = 0; i < 200; ++i) text += "物品/" + std::to_string(i * 37) + "/0000000000/";
  return std::vector<unsigned char>(text.begin(), text.end());
}

}  // namespace

TEST(Compress, EveryKindRoundTripsThroughUncompressBuffer) {
  const std::vector<unsigned char> data = Sample();
  for (int kind = 0; kind <= 3; ++kind) {
    std::vector<unsigned char> packed(8192);
    unsigned long packedLength = packed.size();
    ASSERT_EQ(CompressBuffer(packed.data(), packedLength, data.data(), data.size(), kind), 0) << kind;
    EXPECT_LT(packedLength, data.size()) << kind;

    // The 16 spare bytes make the length check below meaningful: it passes only if the call
    // reports the inflated size, not the room it was given.
    std::vector<unsigned char> plain(data.size() + 16);
    unsigned long plainLength = plain.size();
    ASSERT_EQ(UncompressBuffer(plain.data(), plainLength, packed.data(), packedLength), 0) << kind;
    ASSERT_EQ(plainLength, data.size()) << kind;
    EXPECT_EQ(memcmp(plain.data(), data.data(), data.size()), 0) << kind;

    // what we write is plain zlib data that any peer inflates
    uLongf peerLength = plain.size();
    EXPECT_EQ(uncompress(plain.data(), &peerLength, packed.data(), packedLength), Z_OK) << kind;
  }
}

TEST(Compress, ZeroOutputLengthMeansTheDefaultRoom) {
  const std::vector<unsigned char> zeros(200000, 0);
  std::vector<unsigned char> packed(262144);
  // With 0 the caller sets no limit of its own, so the buffer itself must be large enough for the
  // default.
  unsigned long packedLength = 0;
  ASSERT_EQ(CompressBuffer(packed.data(), packedLength, zeros.data(), zeros.size(), 0), 0);
  std::vector<unsigned char> plain(262144, 1);
  unsigned long plainLength = 0;
  ASSERT_EQ(UncompressBuffer(plain.data(), plainLength, packed.data(), packedLength), 0);
  EXPECT_EQ(plainLength, zeros.size());
}

TEST(Compress, TooLittleRoomAndDamagedDataFailCleanly) {
  const std::vector<unsigned char> data = Sample();
  unsigned char tiny[8];
  for (int kind : {0, 3}) {
    unsigned long length = sizeof(tiny);
    EXPECT_EQ(CompressBuffer(tiny, length, data.data(), data.size(), kind), Z_BUF_ERROR) << kind;
  }

  std::vector<unsigned char> packed(8192);
  unsigned long packedLength = packed.size();
  ASSERT_EQ(CompressBuffer(packed.data(), packedLength, data.data(), data.size(), 2), 0);
  std::vector<unsigned char> plain(data.size());
  // The limit is this number, not the size of the vector, which could hold the whole text.
  unsigned long length = 16;
  EXPECT_EQ(UncompressBuffer(plain.data(), length, packed.data(), packedLength), Z_BUF_ERROR);
  length = plain.size();
  // Half a stream is reported as damaged data, although there is room enough for the output.
  EXPECT_EQ(UncompressBuffer(plain.data(), length, packed.data(), packedLength / 2), Z_DATA_ERROR);
  packed[packedLength / 2] ^= 0x55;
  length = plain.size();
  // Which error comes back depends on where the damage lands, so only success is ruled out.
  EXPECT_NE(UncompressBuffer(plain.data(), length, packed.data(), packedLength), Z_OK);
}

TEST(Compress, CompMsgAndDeCompMsgRoundTripInTheSharedBuffer) {
  const std::vector<unsigned char> data = Sample();
  int packedLength = 0;
  const unsigned char* packed = CompMsg(packedLength, data.data(), static_cast<int>(data.size()));
  ASSERT_NE(packed, nullptr);
  // inflating straight out of the shared buffer it came in
  int plainLength = 0;
  const unsigned char* plain = DeCompMsg(plainLength, packed, packedLength);
  ASSERT_NE(plain, nullptr);
  ASSERT_EQ(plainLength, static_cast<int>(data.size()));
  EXPECT_EQ(memcmp(plain, data.data(), data.size()), 0);

  const unsigned char garbage[] = {1, 2, 3, 4, 5};
  EXPECT_EQ(DeCompMsg(plainLength, garbage, sizeof(garbage)), nullptr);
  EXPECT_EQ(plainLength, 0);
}

TEST(Compress, DeCompMsgRefusesDataThatInflatesPastItsBuffer) {
  const std::vector<unsigned char> zeros(COMPMSG_BUFFER_SIZE + 1, 0);
  uLongf bombLength = compressBound(zeros.size());
  std::vector<unsigned char> bomb(bombLength);
  ASSERT_EQ(compress2(bomb.data(), &bombLength, zeros.data(), zeros.size(), 9), Z_OK);
  // Starts at -1, so the 0 checked below must have been written by the refusing call.
  int length = -1;
  EXPECT_EQ(DeCompMsg(length, bomb.data(), static_cast<int>(bombLength)), nullptr);
  EXPECT_EQ(length, 0);

  // exactly the buffer's size still inflates
  bombLength = compressBound(zeros.size());
  // One byte less than the refused input. The packed length was set again above because compress2
  // replaces the room with the size it used.
  ASSERT_EQ(compress2(bomb.data(), &bombLength, zeros.data(), zeros.size() - 1, 9), Z_OK);
  EXPECT_NE(DeCompMsg(length, bomb.data(), static_cast<int>(bombLength)), nullptr);
  EXPECT_EQ(length, COMPMSG_BUFFER_SIZE);
}
