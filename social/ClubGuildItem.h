// The guild entry of the club windows (CClubGuildItem).
#pragma once

#include "social/ClubItem.h"

class CClubGuildItem : public CCtrlSingleItem {
  DECLARE_TAG_CLASS()

 public:
  CClubGuildItem();
  void OnOpenItem() override;
};
