// The house family from the server: objects of the house scene added, removed
// and updated, and the house operations by sub-operation. The house request
// is in net/requests/HouseRequests.cpp.
#include <string>

#include "data/WishMgr.h"
#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlWindowSAuto.h"
#include "model/help/NewBieGuide.h"
#include "house/HomeHelpAssisWnd.h"
#include "model/house/HouseData.h"
#include "house/MouseGame.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/handlers/HandlerHelpers.h"
#include "net/handlers/MsgTable.h"

namespace {

const BYTE* HouseBody(const SMsg& msg) { return msg.pPayload + MsgHeader::kSize; }

// The u32 (or u16) at the start of the body.
DWORD HouseBodyU32(const SMsg& msg) { return msg.Body().U32(); }
WORD HouseBodyU16(const SMsg& msg) { return msg.Body().U16(); }

// The home windows are offered only while none is open and the house guide
// is idle.
bool HomeWndsOffered() { return !CHouseMiscMgr::IsHomeWndOpen() && g_HouseGuide.m_nCurStep == 0; }

void HouseProperty(const SMsg& msg, UINT window) {
  CHomeDetailMgr::Property().ParseData(HouseBody(msg), msg.BodyLength());
  if (HomeWndsOffered() && CHouseMiscMgr::HouseMode() != 0) {
    PostWnd(window, AUTO_TYPE_OPEN, 0);
    PostWnd(window, 8, 0);
  }
  PostWnd(AUTO_MAGIC_WISH, 6, 0);
  PostWnd(AUTO_MAGIC_WISH, 6, 0);
  PostWnd(AUTO_MAGIC_WISH_CFG, 6, 0);
}

void EnterHouse(const SMsg& msg) {
  CHouseScene::SetInHouse(1);
  CHomeDetailMgr::CHomeProperty& property = CHomeDetailMgr::Property();
  property.Clear();
  property.ParseData(HouseBody(msg), msg.BodyLength());
  CHouseScene::SetOwner(property.m_strOwner.c_str());
  if (HomeWndsOffered() && CHouseMiscMgr::HouseMode() == 0) {
    PostWnd(AUTO_HOME_DETAIL, AUTO_TYPE_OPEN, 0);
    PostWnd(AUTO_HOME_DETAIL, 8, 0);
  }
  CHouseScene::AutoOpenBBS();
}

// A wish: the u32 of the window, a flag at 16 and the learned wish ids from 17.
void HouseWish(const SMsg& msg) {
  const DWORD data = msg.BodyLength() >= 4 ? HouseBodyU32(msg) : 0;
  const bool flag = msg.nLength >= 17 && msg.pPayload[16] != 0;
  if (msg.nLength >= 18) g_WishMgr.SetLearned(msg.pPayload + 17, msg.nLength - 17);
  if (flag) g_WishMgr.GenerateRandomId();
  PostWnd(AUTO_MAGIC_WISH_LEARN, AUTO_TYPE_OPEN, data);
}

// Byte 12 chooses the reader of the map list after it: 0 the fireplace's
// cross-map tab, 1 the pointing transport; other kinds change nothing.
void TransportMapList(const SMsg& msg) {
  const BYTE* rest = HouseBody(msg) + 1;
  const int n = msg.BodyLength() - 1;
  if (msg.pPayload[MsgHeader::kSize] == 0) CFireplaceTransportMgr::ParseMapList(rest, n);
  else if (msg.pPayload[MsgHeader::kSize] == 1) CPointingTransportMgr::ParseMapList(rest, n);
}

void PointingTransport(const SMsg& msg) {
  CPointingTransportMgr::ParseDeviceInfo(HouseBody(msg), msg.BodyLength());
  if (CCtrlWindowSAuto* wnd = g_pMainWnd ? g_pMainWnd->FindAutoWnd(AUTO_POINTING_TRANSPORT) : nullptr) {
    wnd->ProcessParameter(0);
  } else {
    PostWnd(AUTO_POINTING_TRANSPORT, AUTO_TYPE_OPEN, 0);
  }
}

// A house device's introduction: the u32 names the device, and from body
// offset 6 comes the 68-byte record of where it stands in the house; a body
// too short for the whole record opens the window without one.
void FireplaceIntro(const SMsg& msg) {
  constexpr int kRecordOffset = 6, kRecordSize = 68;
  PostWnd(AUTO_FIREPLACE_INTRO, AUTO_TYPE_OPEN, HouseBodyU32(msg));
  if (msg.BodyLength() >= kRecordOffset + kRecordSize) {
    PostWnd(AUTO_FIREPLACE_INTRO, 6, reinterpret_cast<intptr_t>(HouseBody(msg) + kRecordOffset));
  }
}

void HouseText(CGameControl& hub, const SMsg& msg);

// A house operation: its sub-operation, the body it needs at least, and
// what it does.
struct SHouseOperation {
  int nSubOperation;
  int nMinBody;
  void (*pfn)(CGameControl& hub, const SMsg& msg);
};

const SHouseOperation kHouseOperations[] = {
    {3, 0, [](CGameControl&, const SMsg& m) { HouseProperty(m, AUTO_HOME_DETAIL); }},
    {5, 0, [](CGameControl&, const SMsg& m) { HouseProperty(m, AUTO_HOME_SETTING); }},
    {7, 0, [](CGameControl&, const SMsg& m) { EnterHouse(m); }},
    {10, 0, [](CGameControl&, const SMsg& m) { CHouseMiscMgr::WndFx(HouseBody(m), m.BodyLength(), 10); }},
    {13, 0, [](CGameControl&, const SMsg& m) { CHouseMiscMgr::WndFx(HouseBody(m), m.BodyLength(), 13); }},
    {14, 0, [](CGameControl&, const SMsg& m) { CHouseMiscMgr::WndFx(HouseBody(m), m.BodyLength(), 14); }},
    {15, 0, [](CGameControl&, const SMsg& m) { CHouseMiscMgr::WndFx(HouseBody(m), m.BodyLength(), 15); }},
    {17, 0, [](CGameControl&, const SMsg& m) { CHouseMiscMgr::WndFx(HouseBody(m), m.BodyLength(), 17); }},
    {21, 0, [](CGameControl&, const SMsg&) { PostWnd(AUTO_MAGIC_WISH, AUTO_TYPE_CLOSE, 0); }},
    {22, 0, [](CGameControl&, const SMsg& m) { HouseWish(m); }},
    {24, 0, [](CGameControl&, const SMsg& m) { CHomeHelpMgr::UpdateCard(HouseBody(m), m.BodyLength(), 1); }},
    {26, 0, [](CGameControl&, const SMsg& m) { CHomeHelpMgr::UpdateCard(HouseBody(m), m.BodyLength(), 0); }},
    {27, 0, [](CGameControl&, const SMsg&) { PostWnd(AUTO_FURNITURE_CONTENT, AUTO_TYPE_OPEN, 0); }},
    {28, 0, [](CGameControl&, const SMsg& m) { CHouseSearchMgr::ParseList(HouseBody(m), m.BodyLength()); }},
    {30, 0, [](CGameControl&, const SMsg& m) {
       PostWnd(AUTO_MAGIC_WISH, AUTO_TYPE_OPEN, m.BodyLength() >= 4 ? HouseBodyU32(m) : 0);
     }},
    {32, 0, [](CGameControl&, const SMsg&) { PostWnd(AUTO_HOME_SETTING, 10, 0); }},
    {33, 0, HouseText},
    {34, 0, [](CGameControl&, const SMsg& m) { CFireplaceTransportMgr::ParseTargets(HouseBody(m), m.BodyLength()); }},
    {36, 0, [](CGameControl&, const SMsg& m) {
       if (IsAutoWndOpen(AUTO_FIREPLACE_TRANSPORT)) return;
       CFireplaceTransportMgr::ParseFireplaceMap(HouseBody(m), m.BodyLength());
       PostWnd(AUTO_FIREPLACE_TRANSPORT, AUTO_TYPE_OPEN, 0);
     }},
    {37, 0, [](CGameControl&, const SMsg&) { PostWnd(AUTO_FIREPLACE_TRANSPORT, AUTO_TYPE_CLOSE, 0); }},
    {38, 1, [](CGameControl&, const SMsg& m) { TransportMapList(m); }},
    {39, 0, [](CGameControl&, const SMsg& m) {
       CFireplaceTransportMgr::ParseSearchResult(HouseBody(m), m.BodyLength());
     }},
    {40, 0, [](CGameControl&, const SMsg& m) { PointingTransport(m); }},
    {42, 0, [](CGameControl&, const SMsg&) { PostWnd(AUTO_POINTING_TRANSPORT, AUTO_TYPE_CLOSE, 0); }},
    {44, 0, [](CGameControl&, const SMsg& m) {
       CHomeDetailMgr::PopRand().Clear();
       CHomeDetailMgr::PopRand().ParseRecord(HouseBody(m), m.BodyLength());
       PostWnd(AUTO_HOUSE_POPULARITY, AUTO_TYPE_OPEN, 0);
     }},
    {45, 0, [](CGameControl&, const SMsg&) { CFireplaceTransportMgr::s_byTargetsPaid = 1; }},
    {46, 4, [](CGameControl&, const SMsg& m) { FireplaceIntro(m); }},
    {50, 2, [](CGameControl&, const SMsg& m) { PostWnd(AUTO_POWER_UPGRADE, 6, HouseBodyU16(m)); }},
    {53, 4, [](CGameControl&, const SMsg& m) { PostWnd(AUTO_FUR_ELE_CHANGE, 6, HouseBodyU32(m)); }},
    {54, 0, [](CGameControl&, const SMsg& m) {
       MouseGameData::Start(HouseBody(m), m.BodyLength());
       PostWnd(AUTO_MOUSE_GAME, AUTO_TYPE_OPEN, 0);
     }},
    {55, 0, [](CGameControl& hub, const SMsg& m) {
       if (!MouseGameData::SetResult(HouseBody(m), m.BodyLength())) hub.MsgDropped("no whole mouse-game bout");
     }},
    {56, 2, [](CGameControl&, const SMsg& m) {
       CFurUpgradeMgr::s_wGrowthGain = HouseBodyU16(m);
       CFurUpgradeMgr::s_nResultKind = CFurUpgradeMgr::RESULT_PLAIN;
     }},
    {57, 2, [](CGameControl&, const SMsg& m) {
       CFurUpgradeMgr::s_wGrowthGain = HouseBodyU16(m);
       CFurUpgradeMgr::s_nResultKind = CFurUpgradeMgr::RESULT_DOUBLE;
     }},
};

}  // namespace

// recog: the object's id; body: its data.
void CGameControl::MSG_HouseScene_Add(const SMsg& msg) {
  CHouseScene::AddDoodad(static_cast<DWORD>(msg.head.recog), HouseBody(msg), msg.BodyLength());
  CHouseMiscMgr::UpdateMappedItems();
}

void CGameControl::MSG_HouseScene_Remove(const SMsg& msg) {
  CHouseScene::RemoveDoodad(static_cast<DWORD>(msg.head.recog));
  CHouseMiscMgr::UpdateMappedItems();
}

// recog: the object's id; body: its field records. Shorter than one byte of
// body: dropped.
void CGameControl::MSG_HouseScene_Data(const SMsg& msg) {
  if (msg.nLength < MsgHeader::kSize + 1) return;
  CHouseScene::UpdateDoodadFields(static_cast<DWORD>(msg.head.recog), HouseBody(msg), msg.BodyLength());
}

std::vector<WORD> HouseOperationSubTypes() {
  std::vector<WORD> subTypes;
  for (const SHouseOperation& op : kHouseOperations) subTypes.push_back(static_cast<WORD>(op.nSubOperation));
  return subTypes;
}

// param1: the sub-operation (3-57).
void CGameControl::MSG_HouseOper(const SMsg& msg) {
  for (const SHouseOperation& op : kHouseOperations) {
    if (op.nSubOperation != msg.head.param1) continue;
    if (MsgTooShort(msg, MsgHeader::kSize + op.nMinBody)) return;
    op.pfn(*this, msg);
    return;
  }
}

namespace {

// The bodies of sub-operation 33 are collected for the house code, at most
// as much as the shared text buffer holds.
void HouseText(CGameControl& hub, const SMsg& msg) {
  if (!AppendHouseText(HouseBody(msg), msg.BodyLength())) {
    hub.MsgDropped("the house text is full");
    return;
  }
  CHomeHelpAssisWnd::ShowForHandbook();
}

}  // namespace

namespace {

const CGameControl::SMsgHandler kHouseRows[] = {
    MSG_HANDLER(1426, MSG_HouseScene_Add, MsgHeader::kSize),
    MSG_HANDLER(1427, MSG_HouseScene_Remove, MsgHeader::kSize),
    MSG_HANDLER(1428, MSG_HouseOper, MsgHeader::kSize),
    MSG_HANDLER(1457, MSG_HouseScene_Data, MsgHeader::kSize + 1),
};

}  // namespace

const CGameControl::SMsgTable kHouseMsgs = {kHouseRows, sizeof kHouseRows / sizeof kHouseRows[0]};
