// CRestaurantEmloyeeEquipMgr: the restaurant's item pack (pack 48: nine pages
// of 48 slots), and per employee its three decorations (pack 49) and four
// pieces of cookware (pack 50); which employee and which category the
// equipment window shows; the cookware tips and colours.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/Good.h"
#include "platform/win32/Types.h"

struct SMsg;

// The seven item slots of one employee: 0 hat, 1 weapon, 2 coat, 3 chopping
// board, 4 kitchen knife, 5 spatula, 6 wok.
struct RestaurantEmployeeEquip {
  static constexpr int kSlots = 7;
  DWORD dwEmployee = 0;
  tagGood slots[kSlots];
};

// A category cell of the equipment window: the pack page and its label.
struct SRestaurantEquipCell {
  DWORD dwPage = 0;
  std::string strLabel;
};

class CRestaurantEmloyeeEquipMgr {
 public:
  static constexpr int kPackSlots = 432;
  static constexpr int kPageSlots = 48;
  static constexpr int kPack = 48, kEquipPack = 49, kCookwarePack = 50;
  static constexpr int kEquipSlots = 3, kCookwareSlots = 4;
  static constexpr int kCookwareDescSize = 36;

  CRestaurantEmloyeeEquipMgr();
  CRestaurantEmloyeeEquipMgr(const CRestaurantEmloyeeEquipMgr&) = delete;
  CRestaurantEmloyeeEquipMgr& operator=(const CRestaurantEmloyeeEquipMgr&) = delete;

  // ---- parsers (the whole message, header included)
  void ParseEquipData(const SMsg& msg);
  void ParseEquipUpdate(const SMsg& msg);
  // A pack update list: entries of type 0, a slot number and an item image.
  void ParseEquipDataCompress(const BYTE* data, int length);
  void ParseEmployeeEquip(const SMsg& msg);
  void ParseGoodMoveFail(const SMsg& msg);

  void Clear();
  bool IsHaveEquipData() const;
  void SubmitCurEmployeeId(DWORD id);
  DWORD GetCurEmployeeId() const { return m_dwCurEmployee; }
  tagGood* GetEmployeeEquipHead();
  tagGood* GetEmployeeChujuHead();
  tagGood* GetEmployeeChujuById(DWORD id);
  void DeleteEmpDismissed(DWORD id);
  // Copies of the items of cookware page 5-8 in slot order; empty otherwise.
  void GetChujuByType(int page, std::list<tagGood>& out) const;
  int GetCellCount(int list) const;
  const SRestaurantEquipCell* GetCell(int list, int index) const;
  void SubmitType(int list, int index);
  int GetSelectedList() const { return m_nList; }
  int GetSelectedCell() const { return m_nCell; }
  tagGood* GetPackHead() { return m_Pack.get(); }
  const RestaurantEmployeeEquip* FindEquip(DWORD id) const;

  static int GetQualityColorIndex(const tagGood* item);
  static int GetDescQualityColorIndex(const BYTE* desc);
  static DWORD GetChujuBackColor(const tagGood* item);
  static DWORD GetDescChujuBackColor(const BYTE* desc);
  static DWORD GetQualityArgb(const tagGood* item);
  // A piece of cookware's bonus: its value and what its strengthening adds;
  // 0 for no item.
  static int GetChujuBonus(const tagGood* item);
  static BYTE GetChujuLevel(const tagGood* item);
  // The cookware tip on the hover tip panel; level -1 the item's own.
  void PopChuJuTips(const tagGood* item, int level) const;
  void PopChuJuTips2(const BYTE* desc, int level) const;

 private:
  RestaurantEmployeeEquip& EquipOf(DWORD id);
  void InitEquipCell();

  std::map<DWORD, RestaurantEmployeeEquip> m_Equip;
  std::unique_ptr<tagGood[]> m_Pack;
  std::vector<SRestaurantEquipCell> m_Cells[3];
  int m_nList = 0, m_nListCopy = 0, m_nCell = 0, m_nCellCopy = 0;
  DWORD m_dwCurEmployee = 0;
};

extern CRestaurantEmloyeeEquipMgr g_RestaurantEquipMgr;
