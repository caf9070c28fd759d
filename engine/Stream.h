// CStream: the file layer over resource packs and loose files.
#pragma once

class CStream {
 public:
  CStream() = default;
  virtual ~CStream() = default;
};

extern CStream* g_pStream;
