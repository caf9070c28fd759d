// CGoodIconEx: a light item slot whose behaviour is left to a strategy
// object chosen by its pack (an executor): pack 3 the pet-egg slots, pack 4
// the equipment with its paired slots, any other pack the plain executor.
// The executors are made once, on first use, and kept for the program.
#pragma once

#include "gui/Control.h"

struct tagGood;
class CGoodIconEx;

class IIconExecutor : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  virtual ~IIconExecutor() = default;
  virtual bool IsLocked(CGoodIconEx& icon);
  // A red frame with the pack and slot, then the over-capacity picture for
  // a slot without a record (a pack the icon does not serve), or the item
  // over the slot frame (dimmed while locked) with the amount of a stack; a
  // hovered item names itself to the root's tooltip.
  virtual void DrawGood(CGoodIconEx& icon);
  virtual const char* GetEmptyTips(CGoodIconEx& icon);
  virtual bool TackMouse(CGoodIconEx& icon);
  virtual bool UnTackItem(CGoodIconEx& icon);
  virtual bool MergeItem(CGoodIconEx& icon);
  virtual bool UnTackSplit(CGoodIconEx& icon);
  virtual bool MergeSplit(CGoodIconEx& icon);
  virtual bool CallSplitDialog(CGoodIconEx& icon);
  virtual bool UseItem(CGoodIconEx& icon);

  // The pack table restricted to packs 1-7, 9-13, 15 and 17-25.
  static tagGood* PackHead(const CGoodIconEx& icon);
  static int PackMaxNum(const CGoodIconEx& icon);
  static tagGood* GetGood(const CGoodIconEx& icon);
  // Its own stacking rule (not the slots' one): classes 174, 175 and two
  // looks of class 21 stack, else only classes above 250; with the amount
  // test a pet or fewer than two units do not.
  static bool IsStackable(const tagGood* good, bool amountTest);
  static bool CanMerge(const tagGood* a, const tagGood* b);
};

// The equipment: drops only from the bag or back to the same slot, no
// merging or splitting, slot names as empty tips.
class IEquipExecutor : public IIconExecutor {
  DECLARE_TAG_CLASS()

 public:
  const char* GetEmptyTips(CGoodIconEx& icon) override;
  bool UnTackItem(CGoodIconEx& icon) override;
  bool MergeItem(CGoodIconEx&) override { return false; }
  bool UnTackSplit(CGoodIconEx&) override { return false; }
  bool MergeSplit(CGoodIconEx&) override { return false; }
  bool CallSplitDialog(CGoodIconEx&) override { return false; }
};

// The equipment with paired slots: an item of slot 4 dropped on an empty 11
// (or of 9 on 10) while its own slot is empty goes back there.
class IEquipExecutorEx : public IEquipExecutor {
  DECLARE_TAG_CLASS()

 public:
  bool UnTackItem(CGoodIconEx& icon) override;
};

class IPetEggExecutor : public IEquipExecutor {
  DECLARE_TAG_CLASS()

 public:
  // The egg background (a hatching egg's own picture) under the plain drawing.
  void DrawGood(CGoodIconEx& icon) override;
  const char* GetEmptyTips(CGoodIconEx& icon) override;
};

class CGoodIconEx : public CControl {
  DECLARE_TAG_CLASS()

 public:
  using CControl::Create;
  // 52 by 52, centred on (x, y), with the executor's empty tip.
  virtual bool Create(CControl* parent, int x, int y, int pack, int slot);
  bool OnLeftButtonUp(int x, int y) override;
  bool OnLeftButtonDClick(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  // Notes whether the root's pointer lies strictly inside, then lets the
  // executor draw.
  void Draw() override;
  IIconExecutor& GetExecutor() const;

  int m_nPack = 0;
  int m_nSlot = 0;
  bool m_bHovered = false;
};
