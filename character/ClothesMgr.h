// CClothesMgr: the wardrobe's data from the server: the list of its items, its
// menu and patches of single items; the wardrobe window reads it.
#pragma once

#include <string>

#include "platform/win32/Types.h"

class CClothesMgr {
 public:
  // Until the wardrobe window reads them, the bodies are kept as they came.
  static void ParseItems(const BYTE* bytes, int length);
  static void ParseMenu(const BYTE* bytes, int length);
  // A patch list of {u16 length, u16 offset, bytes} for one wardrobe item.
  static void UpdateItem(const BYTE* patches, int length);
  static void SetOpen(bool open);
  static bool IsOpen();

  static std::string& Items();
  static std::string& Menu();
  static std::string& LastPatch();
};
