#include "tools/packwriter/WavWriter.h"

namespace packwriter {

namespace {

void WavU32(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void WavU16(Bytes& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

Bytes WavTone(int samples, int halfPeriod) {
  if (samples < 0) samples = 0;
  if (halfPeriod < 1) halfPeriod = 1;
  Bytes b = {'R', 'I', 'F', 'F'};
  WavU32(b, 36 + static_cast<uint32_t>(samples));
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  WavU32(b, 16);
  WavU16(b, 1);  // PCM
  WavU16(b, 1);  // mono
  WavU32(b, kWavRate);
  WavU32(b, kWavRate);  // bytes a second
  WavU16(b, 1);         // bytes a sample
  WavU16(b, 8);         // bits a sample
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  WavU32(b, static_cast<uint32_t>(samples));
  for (int i = 0; i < samples; ++i) b.push_back((i / halfPeriod) % 2 ? 0xC0 : 0x40);
  return b;
}

}  // namespace packwriter
