#include "engine/core/Compress.h"

#include <cstdint>
#include <vector>

#include <zlib.h>

namespace {

const unsigned long DEFAULT_OUT = 262144;

unsigned char g_compBuffer[COMPMSG_BUFFER_SIZE];

void SetBuffers(z_stream& stream, unsigned char* out, unsigned long outLength,
                const unsigned char* data, unsigned long size) {
  stream.next_in = const_cast<unsigned char*>(data);
  stream.avail_in = static_cast<uInt>(size);
  stream.next_out = out;
  stream.avail_out = static_cast<uInt>(outLength);
}

// The result of one call with Z_FINISH: the end of the stream is success and
// gives the output size; stopping short of it means the room ran out.
int FinishResult(int result, const z_stream& stream, unsigned long& outLength) {
  if (result == Z_STREAM_END) {
    outLength = stream.total_out;
    return Z_OK;
  }
  return result == Z_OK ? Z_BUF_ERROR : result;
}

int DeflateRle(unsigned char* out, unsigned long& outLength, const unsigned char* data,
               unsigned long size) {
  z_stream stream{};
  int result = deflateInit2(&stream, 1, Z_DEFLATED, 15, 8, Z_RLE);
  if (result != Z_OK) return result;
  SetBuffers(stream, out, outLength, data, size);
  result = FinishResult(deflate(&stream, Z_FINISH), stream, outLength);
  deflateEnd(&stream);
  return result;
}

// Runs one of the wrappers into the shared buffer. The input may itself lie
// in that buffer (a body inflated by the last call); it is copied out first.
unsigned char* IntoSharedBuffer(int& outLength, const void* data, int length, bool compress) {
  outLength = 0;
  if (!data || length < 0) return nullptr;
  const unsigned char* in = static_cast<const unsigned char*>(data);
  std::vector<unsigned char> copy;
  const uintptr_t at = reinterpret_cast<uintptr_t>(in);
  const uintptr_t buffer = reinterpret_cast<uintptr_t>(g_compBuffer);
  if (at < buffer + COMPMSG_BUFFER_SIZE && at + length > buffer) {
    copy.assign(in, in + length);
    in = copy.data();
  }
  unsigned long size = COMPMSG_BUFFER_SIZE;
  const int result = compress ? CompressBuffer(g_compBuffer, size, in, length, 3)
                              : UncompressBuffer(g_compBuffer, size, in, length);
  if (result != Z_OK) return nullptr;
  outLength = static_cast<int>(size);
  return g_compBuffer;
}

}  // namespace

int CompressBuffer(unsigned char* out, unsigned long& outLength, const unsigned char* data,
                   unsigned long size, int kind) {
  if (outLength == 0) outLength = DEFAULT_OUT;
  if (kind == 0) return DeflateRle(out, outLength, data, size);
  const int level = kind == 1 ? 1 : kind == 2 ? 9 : Z_DEFAULT_COMPRESSION;
  uLongf length = outLength;
  const int result = compress2(out, &length, data, size, level);
  if (result == Z_OK) outLength = length;
  return result;
}

int UncompressBuffer(unsigned char* out, unsigned long& outLength, const unsigned char* data,
                     unsigned long size) {
  if (outLength == 0) outLength = DEFAULT_OUT;
  z_stream stream{};
  int result = inflateInit(&stream);
  if (result != Z_OK) return result;
  SetBuffers(stream, out, outLength, data, size);
  result = inflate(&stream, Z_FINISH);
  // a dictionary we never have, or input that ends before the stream does
  if (result == Z_NEED_DICT || (result == Z_BUF_ERROR && stream.avail_in == 0)) {
    result = Z_DATA_ERROR;
  }
  result = FinishResult(result, stream, outLength);
  inflateEnd(&stream);
  return result;
}

unsigned char* CompMsg(int& outLength, const void* data, int length) {
  return IntoSharedBuffer(outLength, data, length, true);
}

unsigned char* DeCompMsg(int& outLength, const void* data, int length) {
  return IntoSharedBuffer(outLength, data, length, false);
}
