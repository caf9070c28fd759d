// WAV files: 8-bit mono PCM at 22,050 Hz, a square-wave tone, the sound files
// of the demo data and of the audio tests.
#pragma once

#include "tools/packwriter/ImageWriter.h"

namespace packwriter {

constexpr int kWavRate = 22050;

// `samples` samples of a square wave whose half period is `halfPeriod` samples.
Bytes WavTone(int samples, int halfPeriod);

}  // namespace packwriter
