// CListPager: the paging of a CRecvDataList, whose rows arrive in batches
// from the server: the page shown, the rows it spans and the rows the next
// page needs. A locked list has all its rows (nothing more is parsed).
#pragma once

class CRecvDataList;

class CListPager {
 public:
  static int GetCount(const CRecvDataList& list);
  // The first row of the current page, never below 0.
  static int GetPageBegin(const CRecvDataList& list);
  // The row after the last one of the current page.
  static int GetPageEnd(const CRecvDataList& list);
  // Advances the page; `held` receives the rows held and `needed` the rows
  // the new page needs (held when the list is locked or needs no more).
  // False (nothing changed) with a page size of 0 or less.
  static bool NextPage(CRecvDataList& list, int& held, int& needed);
  // Page 0, page count 0, unlocked, no rows.
  static void Reset(CRecvDataList& list);
};

// Marks a list complete (locked) or not; a complete list counts its pages
// from its rows.
void UpdateListPages(CRecvDataList& list, bool complete);
