// The password digest against the test suite of RFC 1321, and the text the
// login request carries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/MD5.h"

namespace md5_test {

// Each byte gives its high nibble first, so 0xD4 becomes "d4". The digits are lower case to match
// the table below.
std::string Hex(const uint8_t digest[CMD5::kDigestSize]) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < CMD5::kDigestSize; i++) {
    out += kDigits[digest[i] >> 4];
    out += kDigits[digest[i] & 0xF];
  }
  return out;
}

struct Vector {
  const char* input;
  const char* digest;
};

// The tests below pick rows by position: row 1 is "a" and row 6 the text of 80 digits. New rows
// belong at the end, or those tests compare the wrong digests.
const Vector kRfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(MD5, DigestsOfTheRfcTestSuite) {
  for (const Vector& v : kRfc1321) {
    CMD5 md5;
    md5.Update(v.input, strlen(v.input));
    uint8_t digest[CMD5::kDigestSize];
    md5.Final(digest);
    EXPECT_EQ(Hex(digest), v.digest) << '"' << v.input << '"';
  }
}

TEST(MD5, InputFedInPiecesAcrossBlockEdgesGivesTheSameDigest) {
  const std::string text = kRfc1321[6].input;
  // The sizes sit around MD5's 64-byte block: with 63 the second piece completes the block with
  // one byte and leaves 16 over, with 64 a piece fills it exactly, and with 65 one byte spills
  // into the next.
  for (size_t piece : {1u, 7u, 55u, 56u, 63u, 64u, 65u}) {
    CMD5 md5;
    for (size_t at = 0; at < text.size(); at += piece) md5.Update(text.data() + at, std::min(piece, text.size() - at));
    uint8_t digest[CMD5::kDigestSize];
    md5.Final(digest);
    EXPECT_EQ(Hex(digest), kRfc1321[6].digest) << piece;
  }
}

TEST(MD5, FinalStartsAFreshDigest) {
  CMD5 md5;
  md5.Update("abc", 3);
  uint8_t digest[CMD5::kDigestSize];
  md5.Final(digest);
  // No reset call comes between: if Final left any state of "abc" behind, this digest would differ
  // from that of "a" alone.
  md5.Update("a", 1);
  md5.Final(digest);
  EXPECT_EQ(Hex(digest), kRfc1321[1].digest);
}

TEST(MD5, UpperHexIsTheDigestInCapitals) {
  char hex[CMD5::kHexSize];
  CMD5::UpperHex("abc", 3, hex);
  EXPECT_STREQ(hex, "900150983CD24FB0D6963F7D28E17F72");
  // GBK bytes are hashed as they stand.
  CMD5::UpperHex("\xC3\xDC\xC2\xEB", 4, hex);
  EXPECT_EQ(strlen(hex), 32u);
}

TEST(MD5, WipeSecretZeroesTheBuffer) {
  char secret[] = "hunter2";
  WipeSecret(secret, sizeof secret);
  for (char c : secret) EXPECT_EQ(c, 0);
}

}  // namespace md5_test
