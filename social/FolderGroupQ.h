// CFolderGroupQ: the folder page of the party entry, one line per party
// member, picked by hovering alone. Its colours by member state are shared
// with the party window.
#pragma once

#include "social/CtrlFolderR.h"

class CFolderGroupQ : public CCtrlFolderR {
  DECLARE_TAG_CLASS()

 public:
  // 1 the colour of text kind 5, 2 that of kind 8, any other state kind 6.
  static DWORD ParseColor(int state);

  tagFolderExtent DrawFolder() override;
  void OnOpenFolder() override;
};
