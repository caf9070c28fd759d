// ITipLines: where the item rules' templates write their lines. The tooltip
// control takes them; the data asks for nothing else of it.
#pragma once

#include "platform/win32/Types.h"

class ITipLines {
 public:
  // Adds a line (colour 0: the normal text colour); a null or empty text adds
  // none.
  virtual int AddText(const char* text, DWORD color, BYTE centred, BYTE outlined) = 0;

 protected:
  ~ITipLines() = default;
};
