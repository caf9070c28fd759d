// Pack files: the index and the entries read through it, and memory files
// (pictures the server sends) read through the same handles.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/support/FuzzSupport.h"
#include "engine/gfx/Stream.h"

namespace {

const int kPack = 5;  // "items.sgl"

void ReadWhole(CStream& stream, SStreamHandle* handle) {
  if (!handle) return;
  BYTE buffer[512];
  for (int i = 0; i < 64 && stream.Read(buffer, 1, sizeof(buffer), handle) == sizeof(buffer); ++i) {
  }
  stream.Seek(handle, -3, 2);
  stream.Read(buffer, 2, 4, handle);
  stream.Seek(handle, 1, 0);
  stream.Read(buffer, 1, 7, handle);
  stream.Close(handle);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteGameFile("data/items.sgl", data, size);
  CStream stream;
  for (int index = 0; index < 8; ++index) ReadWhole(stream, stream.Open(kPack, index));
  ReadWhole(stream, stream.Open(static_cast<WORD>(kPack), static_cast<WORD>(65534)));
  DWORD id = CStream::MAPPED_ID + 7;
  if (stream.InsertMappedFile(id) && stream.FillMappedFile(id, data, static_cast<int>(size)))
    ReadWhole(stream, stream.Open(id));
  return 0;
}
