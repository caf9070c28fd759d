#include "social/ServerLists.h"

CGiftMgr& CGiftMgr::Instance() {
  static CGiftMgr gifts;
  return gifts;
}

CWeddingListMgr& CWeddingListMgr::Instance() {
  static CWeddingListMgr weddings;
  return weddings;
}

CCommonListMgr& CCommonListMgr::Instance() {
  static CCommonListMgr lists;
  return lists;
}

CVoteMgr& CVoteMgr::Instance() {
  static CVoteMgr votes;
  return votes;
}
