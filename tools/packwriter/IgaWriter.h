// The login screen's advertisement file, data/help/iga_bmp.pkt: one picture
// file (a BMP here) compressed with zlib at the default level.
#pragma once

#include "tools/packwriter/PackWriter.h"

namespace packwriter {

// The file's bytes for a picture file; empty when it does not compress.
Bytes IgaPacket(const Bytes& picture);
// A demo advertisement: a 24-bit BMP of width x height with coloured bands
// and a frame.
Bytes DemoIgaPicture(int width, int height);

}  // namespace packwriter
