/*
 * Computes an MD5 digest of bytes that may arrive in pieces. Update collects them in a 64-byte
 * buffer, Transform mixes each full block into the four state words, and Final pads the message,
 * writes the state out and makes the object ready for a new message. UpperHex does all this in one
 * call. Working copies of the message and the digest are overwritten after use.
 */
#include "engine/core/MD5.h"

#include <cstring>

namespace {

// The per-step shift amounts and sine constants of the four rounds.
const uint32_t kMd5Shift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                             5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                             4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                             6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

const uint32_t kMd5Sine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// n must be 1 to 31, since a shift by 32 is undefined; the shift table holds 4 to 23.
uint32_t Md5RotateLeft(uint32_t x, uint32_t n) { return (x << n) | (x >> (32 - n)); }

}  // namespace

void WipeSecret(void* bytes, size_t length) {
  volatile uint8_t* p = static_cast<volatile uint8_t*>(bytes);
  while (length--) *p++ = 0;
}

void CMD5::Init() {
  m_State[0] = 0x67452301;
  m_State[1] = 0xefcdab89;
  m_State[2] = 0x98badcfe;
  m_State[3] = 0x10325476;
  m_nBits = 0;
  m_nBuffered = 0;
}

void CMD5::Wipe() {
  WipeSecret(m_Buffer, sizeof m_Buffer);
  WipeSecret(m_State, sizeof m_State);
  m_nBits = 0;
  m_nBuffered = 0;
}

// One 64-byte block: the message words are little-endian.
void CMD5::Transform(const uint8_t block[64]) {
  uint32_t m[16];
  // Building words from single bytes gives the same result on any processor: 01 02 03 04 becomes
  // 0x04030201.
  for (int i = 0; i < 16; i++) {
    m[i] = static_cast<uint32_t>(block[i * 4]) | static_cast<uint32_t>(block[i * 4 + 1]) << 8 |
           static_cast<uint32_t>(block[i * 4 + 2]) << 16 | static_cast<uint32_t>(block[i * 4 + 3]) << 24;
  }
  uint32_t a = m_State[0], b = m_State[1], c = m_State[2], d = m_State[3];
  for (int i = 0; i < 64; i++) {
    uint32_t f;
    int g;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (d & b) | (~d & c);
      // Each round reads all 16 words once in its own order; this one starts with words 1, 6 and
      // 11.
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) % 16;
    }
    // Only one word is new in each step; the other three move along by one place.
    const uint32_t next = b + Md5RotateLeft(a + f + kMd5Sine[i] + m[g], kMd5Shift[i]);
    a = d;
    d = c;
    c = b;
    b = next;
  }
  // The block's result is added to the earlier state rather than replacing it; without this the
  // steps could be run backwards.
  m_State[0] += a;
  m_State[1] += b;
  m_State[2] += c;
  m_State[3] += d;
  WipeSecret(m, sizeof m);
}

void CMD5::Update(const void* bytes, size_t length) {
  const uint8_t* p = static_cast<const uint8_t*>(bytes);
  m_nBits += static_cast<uint64_t>(length) * 8;
  while (length > 0) {
    // With 60 bytes buffered and 10 given, 4 complete the block and 6 start the next. A full
    // buffer is transformed at once, so m_nBuffered is 0 to 63 between calls.
    const size_t take = length < 64 - m_nBuffered ? length : 64 - m_nBuffered;
    std::memcpy(m_Buffer + m_nBuffered, p, take);
    m_nBuffered += take;
    p += take;
    length -= take;
    if (m_nBuffered == 64) {
      Transform(m_Buffer);
      m_nBuffered = 0;
    }
  }
}

void CMD5::Final(uint8_t digest[kDigestSize]) {
  // Taken before padding, because Update counts the padding bytes too.
  const uint64_t bits = m_nBits;
  const uint8_t pad = 0x80;
  Update(&pad, 1);
  // Zeros run up to byte 56, leaving 8 for the length: a 3-byte message takes the 0x80 byte and 52
  // zeros. With 56 or more bytes buffered, the padding spills into one more block.
  const uint8_t zero = 0;
  while (m_nBuffered != 56) Update(&zero, 1);
  uint8_t length[8];
  for (int i = 0; i < 8; i++) length[i] = static_cast<uint8_t>(bits >> (8 * i));
  Update(length, 8);
  for (int i = 0; i < 4; i++) {
    for (int b = 0; b < 4; b++) digest[i * 4 + b] = static_cast<uint8_t>(m_State[i] >> (8 * b));
  }
  // Wipe leaves the state all zero, so Init must follow it to restore the starting values.
  Wipe();
  Init();
}

void CMD5::UpperHex(const void* bytes, size_t length, char out[kHexSize]) {
  static const char kDigits[] = "0123456789ABCDEF";
  CMD5 md5;
  md5.Update(bytes, length);
  uint8_t digest[kDigestSize];
  md5.Final(digest);
  for (int i = 0; i < kDigestSize; i++) {
    out[i * 2] = kDigits[digest[i] >> 4];
    out[i * 2 + 1] = kDigits[digest[i] & 0xF];
  }
  out[kHexSize - 1] = '\0';
  // Only the local digest is cleared; the text in out remains for the caller.
  WipeSecret(digest, sizeof digest);
}
