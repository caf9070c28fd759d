// CMD5: the MD5 message digest (RFC 1321) of the password the login sends.
// The object clears its working state when it finalises, and the digest text
// helper clears what it was given to hold.
#pragma once

#include <cstddef>
#include <cstdint>

class CMD5 {
 public:
  static constexpr int kDigestSize = 16;
  static constexpr int kHexSize = 33;  // 32 hexadecimal characters and a terminator

  CMD5() { Init(); }
  ~CMD5() { Wipe(); }
  CMD5(const CMD5&) = delete;
  CMD5& operator=(const CMD5&) = delete;

  void Init();
  void Update(const void* bytes, size_t length);
  // Writes the digest and clears the working state (Init starts again).
  void Final(uint8_t digest[kDigestSize]);

  // The digest of the bytes as 32 upper-case hexadecimal characters.
  static void UpperHex(const void* bytes, size_t length, char out[kHexSize]);

 private:
  void Transform(const uint8_t block[64]);
  void Wipe();

  uint32_t m_State[4];
  uint64_t m_nBits;
  uint8_t m_Buffer[64];
  size_t m_nBuffered;
};

// Overwrites a secret in memory so that it does not stay behind in a buffer
// that is freed or reused (the compiler may not drop the stores).
void WipeSecret(void* bytes, size_t length);
