// The house windows' test world under the real main window: the house
// element table, the player "Owner", house window frames of 190 x 545, and
// helpers that open a window in a house mode, read back the house requests,
// fill bag slots and apply property records.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/Good.h"
#include "model/house/HElement.h"
#include "model/house/HomeDetail.h"
#include "house/HouseFixture.h"
#include "model/house/HouseMiscMgr.h"
#include "model/house/HouseScene.h"
#include "house/HouseWndBase.h"
#include "model/house/PropRecord.h"
#include "platform/win32/Clock.h"
#include "support/app/ConnectedMainWndFixture.h"

namespace house_wnd_test {

constexpr int kWndW = 190, kWndH = 545;

// Lowest byte first, whatever the host's order: 88 becomes 58 00 00 00 in hex. Building from a
// character list keeps the zero bytes, which a C string would end at.
inline std::string HouseU32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

class HouseWndTest : public mainwnd_test::ConnectedMainWndTest {
 protected:
  void SetUp() override {
    ConnectedMainWndTest::SetUp();
    for (int state = 0; state < 2; ++state) {
      for (int style : {207, 208, 209, 215, 225, 235, 236}) {
        test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(style, state))] = {kWndW, kWndH};
      }
    }
    m_Player.SetName("Owner");
    // Starting above zero lets a time stamp taken from this clock be told from 0, which stands for
    // no time.
    clock.now = 100000;
    const std::vector<uint8_t> elements = house_test::FixtureElementFile();
    // A failure here leaves SetUp at once and gtest skips the test body, but TearDown still runs.
    ASSERT_GT(g_HElementMgr.LoadBytes(elements.data(), static_cast<int>(elements.size())), 0);
    // This state is static and would outlive a test, so it is reset here and again in TearDown.
    CHouseMiscMgr::Clear();
    CHomeDetailMgr::Property().Clear();
    CHouseWndBase::SharedX() = CHouseWndBase::SharedY() = 0;
  }
  void TearDown() override {
    int count = 0;
    const UINT* windows = CHouseMiscMgr::HomeWindows(count);
    // The windows are closed first, while the properties, the element table and the main window
    // they stand on still exist.
    for (int i = 0; i < count; i++) Send(windows[i], AUTO_TYPE_CLOSE);
    CHouseScene::EndEdit();
    CHouseMiscMgr::Clear();
    CHomeDetailMgr::Property().Clear();
    CHouseWndBase::SharedX() = CHouseWndBase::SharedY() = 0;
    g_HElementMgr.Clear();
    CHouseScene::InitDefaultFloorAndWall();
    ConnectedMainWndTest::TearDown();
  }
  template <class T>
  T* Open(UINT code, int mode) {
    // The mode must be set before the open message, because the window takes its tabs, title and
    // buttons from it.
    CHouseMiscMgr::HouseMode() = mode;
    Send(code, AUTO_TYPE_OPEN);
    // Null when no window has the code or it is of another class, so callers check the result
    // before using it.
    return dynamic_cast<T*>(Auto(code));
  }
  // The house operations sent since the last call: sub-operation and body.
  std::vector<std::pair<int, std::string>> HouseOps() {
    std::vector<std::pair<int, std::string>> ops;
    for (const std::string& sent : TakeSent()) {
      // Bytes 4 and 5 hold the message type, low byte first: 1428 arrives as 94 05 in hex. The
      // unsigned casts keep 94 from turning negative. The length check covers bytes 10 and 11 and
      // keeps substr(12) in range; a packet of exactly 12 bytes gives an empty body.
      if (sent.size() < 12 || static_cast<uint8_t>(sent[4]) + (static_cast<uint8_t>(sent[5]) << 8) != 1428) continue;
      ops.push_back({static_cast<uint8_t>(sent[10]) + (static_cast<uint8_t>(sent[11]) << 8), sent.substr(12)});
    }
    return ops;
  }
  // A furniture item in a bag slot.
  void Furniture(int slot, DWORD serial, int upgrade, const char* name = "chair") {
    tagGood& good = CCtrlGoodIcon::FindPackHead(47)[slot];
    good.SetSerial(serial);
    good.SetStdMode(CHouseMiscMgr::FURNITURE_MODE);
    good.SetAC1(house_test::E_CHAIR);
    good.SetAC2(upgrade);
    good.SetDura(3000);
    good.SetName(name);
  }
  // An occupied slot that is not furniture: it moves the first empty slot on without showing in
  // the edit window's list.
  void Filler(int slot, DWORD serial) {
    tagGood& good = CCtrlGoodIcon::FindPackHead(47)[slot];
    good.SetSerial(serial);
    good.SetStdMode(1);
  }
  void Props(const std::string& records) {
    CHomeDetailMgr::Property().ParseData(reinterpret_cast<const BYTE*>(records.data()), static_cast<int>(records.size()));
  }
  static std::string Record(WORD id, const std::string& bytes) {
    std::string out;
    AppendPropRecord(out, id, static_cast<int>(bytes.size()), bytes.data());
    return out;
  }
  platform::ScopedManualClock clock;
};

}  // namespace house_wnd_test
