/*
 * Builds a whole WAV file in memory: a 44-byte header, then one byte per sample.
 */
#include "tools/packwriter/WavWriter.h"

#include "tools/packwriter/Append.h"

namespace packwriter {

Bytes WavTone(int samples, int halfPeriod) {
  if (samples < 0) samples = 0;
  // Keeps the division in the sample loop from dividing by zero.
  if (halfPeriod < 1) halfPeriod = 1;
  Bytes b = {'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own first 8 bytes: 44 + samples - 8.
  AppendU32(b, 36 + static_cast<uint32_t>(samples));
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  AppendU32(b, 16);
  AppendU16(b, 1);  // PCM
  AppendU16(b, 1);  // mono
  AppendU32(b, kWavRate);
  AppendU32(b, kWavRate);  // bytes a second
  AppendU16(b, 1);         // bytes a sample
  AppendU16(b, 8);         // bits a sample
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  AppendU32(b, static_cast<uint32_t>(samples));
  // With a half period of 2 the samples run 40 40 C0 C0.
  for (int i = 0; i < samples; ++i) b.push_back((i / halfPeriod) % 2 ? 0xC0 : 0x40);
  return b;
}

}  // namespace packwriter
