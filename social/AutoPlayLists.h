// The item lists of the hands-free settings window: CAutoDrugType, the
// half-made potions that automatic drinking may use, and CHandsFreeType, the
// item groups of the auto-pick settings with a tick per item. Each row is a
// caption with its tick; a click on a row switches its setting.
#pragma once

#include <string>
#include <vector>

#include "gui/Control.h"

class CAutoPlayList : public CControl {
 public:
  enum { ROW_HEIGHT = 16, WIDTH = 120 };
  struct SRow {
    std::string strName;
    int nIndent;  // a group's items lie 12 pixels in
    bool bSwitch; // a row with a tick
  };

  // Places the list at (x, y) in the parent and fills its rows.
  bool Open(CControl* parent, int x, int y);
  bool OnLeftButtonUp(int x, int y) override;
  void Draw() override;
  const std::vector<SRow>& Rows() const { return m_Rows; }

 protected:
  virtual void Fill() = 0;
  virtual bool IsOn(const SRow& row) const = 0;
  virtual void Switch(const SRow& row, bool on) = 0;

  std::vector<SRow> m_Rows;
};

class CAutoDrugType : public CAutoPlayList {
 protected:
  void Fill() override;
  bool IsOn(const SRow& row) const override;
  void Switch(const SRow& row, bool on) override;
};

class CHandsFreeType : public CAutoPlayList {
 protected:
  void Fill() override;
  bool IsOn(const SRow& row) const override;
  void Switch(const SRow& row, bool on) override;
};
