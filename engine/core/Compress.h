// zlib wrappers for compressed message bodies, item links and data files.
#pragma once

// Size of the one buffer that CompMsg and DeCompMsg share.
constexpr int COMPMSG_BUFFER_SIZE = 1048576;

// Compresses size bytes into out; outLength holds the room in out (0 means
// 262,144 bytes) and becomes the compressed size. Kind 0: deflate at level 1
// with the run-length strategy; 1: level 1; 2: level 9; any other: zlib's
// default level. Returns the zlib result (0, or -5 when out is too small).
int CompressBuffer(unsigned char* out, unsigned long& outLength, const unsigned char* data,
                   unsigned long size, int kind);
// Inflates size bytes into out the same way. Returns 0, -3 for damaged or
// truncated data, -5 when out is too small.
int UncompressBuffer(unsigned char* out, unsigned long& outLength, const unsigned char* data,
                     unsigned long size);

// The data compressed at the default level, or inflated, into the shared
// buffer, which stays valid until the next call of either; null on failure.
unsigned char* CompMsg(int& outLength, const void* data, int length);
unsigned char* DeCompMsg(int& outLength, const void* data, int length);
