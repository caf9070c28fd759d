// The partner, message and help-assistant entries of the club windows. The
// partner entry (CClubPartnerItem) leads the player through the dating steps
// (find a partner, date, plant a friendship tree, fall in love, marry), lists
// up to three partners with fatigue, intimacy and title, and opens the dating
// centre, help texts and private chat. The message entry and the assistant
// entry never open; the assistant's folder page (CFolderElf) is a button.
#pragma once

#include "social/ClubItem.h"
#include "social/CtrlFolderR.h"
#include "controls/VTextLink.h"

class CLoverData;

// What the entry reads of a partner's 976-byte dating record.
struct SPartnerFacts {
  bool bBright = false;  // the flag at 118
  const char* pszTitle = "";
  int nFatigue = 0, nFatigueMax = 0;
  int nIntimacy = 0, nIntimacyMax = 0;
  DWORD dwState = 0, dwMarker = 0;
};
SPartnerFacts ReadPartnerFacts(const CLoverData& record);

class CClubPartnerItem : public CCtrlSingleItem {
  DECLARE_TAG_CLASS()

 public:
  enum { kLinks = 10, kBaseY = 35, kIntimacyForTree = 3600 };
  enum ELink { LINK_CARD = 0, LINK_PARTNER = 1, LINK_STEP = 4, LINK_CENTRE = 9 };
  static constexpr DWORD kLinkColour = 0xff10315a, kActive = 0xffdea500, kPassive = 0xffb5a594;

  CClubPartnerItem();
  void OnCreate() override;
  void OnOpenItem() override;
  void OnDraw() override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  // The fatigue picture and tip of a fatigue ratio (a maximum of 0 counts 1).
  static int FatigueTexture(int fatigue, int maximum, const char** tip);

  tagTextLink m_Links[kLinks];
  int m_nStep = -1;
  int m_nBaseY = kBaseY;

 private:
  const CLoverData* PartnerRecord(int slot) const;
  // The first link holding the point, or -1.
  int LinkAt(int x, int y) const;
  void OpenDatingCentre();
};

class CClubMsgItem : public CCtrlSingleItem {
  DECLARE_TAG_CLASS()

 public:
  CClubMsgItem();
  void OnCreate() override;
};

class CElfItem : public CCtrlSingleItem {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kPictureNumber = 603;  // its own title pictures, not 243's

  CElfItem();
  bool OnLeftButtonUp(int x, int y) override;
};

class CFolderElf : public CCtrlFolderR {
  DECLARE_TAG_CLASS()

 public:
  void OnOpenFolder() override;
};
