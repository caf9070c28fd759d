// The two entries of the hands-free settings window, club items whose pages
// are folders: the auto pick-up entry (CHandsFreeType), a page per item group
// (CHandsFreeItem) with a tickable line per item, and the auto-potion entry
// (CAutoDrugType), a page per potion colour (CAutoDrugItem). The ticks are read
// from the auto-pick settings every frame; a click turns the picked line's
// switch over on the release.
#pragma once

#include "social/ClubItem.h"
#include "social/CtrlFolderR.h"

class CHandsFreeItem : public CCtrlFolderR {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kBoxX = 120;
  tagFolderExtent DrawFolder() override;
  bool OnLeftButtonUp(int x, int y) override;
};

class CAutoDrugItem : public CCtrlFolderR {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kBoxX = 96;
  explicit CAutoDrugItem(int kind = 0) : m_nKind(kind) {}
  tagFolderExtent DrawFolder() override;
  bool OnLeftButtonUp(int x, int y) override;

  int m_nKind;  // 0 red, 1 blue
};

// The list area of an entry and the opening that fills it with pages.
class CHandsFreeEntry : public CCtrlClubItem {
 public:
  static constexpr int kMargin = 5, kScrollWidth = 18;
  explicit CHandsFreeEntry(int width = 250, int height = 220) : CCtrlClubItem(KIND_GROUP), m_nListWidth(width), m_nListHeight(height) {
    m_nPicture = 0;  // no title: the entry is its list
  }
  void OnCreate() override;
  // The list and its scroll bar only.
  void Draw() override { CControlContainer::Draw(); }
  void OnOpenItem() override;

  int m_nListWidth, m_nListHeight;

 protected:
  virtual void MakePages() {}
};

class CHandsFreeType : public CHandsFreeEntry {
  DECLARE_TAG_CLASS()

 public:
  CHandsFreeType() : CHandsFreeEntry(250, 220) {}

 protected:
  void MakePages() override;
};

class CAutoDrugType : public CHandsFreeEntry {
  DECLARE_TAG_CLASS()

 public:
  CAutoDrugType() : CHandsFreeEntry(126, 218) {}

 protected:
  void MakePages() override;
};
