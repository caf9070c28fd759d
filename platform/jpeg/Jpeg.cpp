#include "platform/jpeg/Jpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "platform/win32/FileName.h"

namespace platform::jpeg {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return:
// it jumps back to Decode, which holds nothing that needs a destructor.
struct ErrorManager {
  jpeg_error_mgr base;
  jmp_buf escape;
};

void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1); }
void OnMessage(j_common_ptr) {}

// Reads the parameters and the rows; the source is set by the caller.
bool ReadImage(jpeg_decompress_struct* info, BgrImage* out) {
  if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) return false;
  if (info->num_components != 1 && info->num_components != 3) return false;
  if (info->image_width < 1 || info->image_height < 1) return false;
  if (info->image_width > MAX_SIDE || info->image_height > MAX_SIDE) return false;
  info->out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(info);
  int width = static_cast<int>(info->output_width);
  int height = static_cast<int>(info->output_height);
  out->pixels.resize(static_cast<size_t>(width) * height * 3);
  while (info->output_scanline < info->output_height) {
    JSAMPROW row = &out->pixels[static_cast<size_t>(info->output_scanline) * width * 3];
    jpeg_read_scanlines(info, &row, 1);
  }
  jpeg_finish_decompress(info);
  out->width = width;
  out->height = height;
  return true;
}

// from is a FILE* or null for the memory source.
bool Decode(FILE* file, const uint8_t* data, size_t size, BgrImage* out) {
  jpeg_decompress_struct info;
  ErrorManager error;
  info.err = jpeg_std_error(&error.base);
  error.base.error_exit = OnError;
  error.base.output_message = OnMessage;
  jpeg_create_decompress(&info);
  volatile bool ok = false;
  if (setjmp(error.escape) == 0) {
    if (file) {
      jpeg_stdio_src(&info, file);
    } else {
      jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    }
    ok = ReadImage(&info, out);
  }
  jpeg_destroy_decompress(&info);
  return ok;
}

}  // namespace

bool DecodeFile(const char* path, BgrImage* out) {
  if (!path || !out) return false;
  FILE* file = OpenFile(path, "rb");
  if (!file) return false;
  BgrImage image;
  bool ok = Decode(file, nullptr, 0, &image);
  std::fclose(file);
  if (ok) *out = std::move(image);
  return ok;
}

bool DecodeMemory(const uint8_t* data, size_t size, BgrImage* out) {
  if (!data || !size || !out) return false;
  BgrImage image;
  bool ok = Decode(nullptr, data, size, &image);
  if (ok) *out = std::move(image);
  return ok;
}

}  // namespace platform::jpeg
