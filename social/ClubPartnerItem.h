// The partner, message and help-assistant entries of the club windows.
#pragma once

#include "social/ClubItem.h"

class CElfItem : public CCtrlSingleItem {
  DECLARE_TAG_CLASS()

 public:
  CElfItem();
  void OnOpenItem() override;
};

class CClubPartnerItem : public CCtrlSingleItem {
  DECLARE_TAG_CLASS()

 public:
  CClubPartnerItem();
  void OnOpenItem() override;
};

class CClubMsgItem : public CCtrlSingleItem {
  DECLARE_TAG_CLASS()

 public:
  CClubMsgItem();
  void OnOpenItem() override;
};
