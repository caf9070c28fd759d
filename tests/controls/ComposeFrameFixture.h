// The compose frame inside a stand-in compose window, on the real renderer
// and the program's input road: the window forwards the compose codes 3842-
// 3844 to its frame and asks it to compose when its OK control is clicked. The
// interface pack holds the ring, the two flashes, the title and the slot and
// glow pictures; the effect pack the count-down digits of effect 3032; the item
// pack one icon per looks.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "model/character/PetRequest.h"
#include "controls/ComposeFrame.h"
#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "engine/core/WindowCodes.h"
#include "gui/DrivenFrameFixture.h"
#include "platform/win32/Clock.h"
#include "tools/packwriter/MagicFileWriter.h"
#include "tools/server/GameScript.h"
#include "world/Character.h"

namespace compose_test {

using gui_test::Block;
using gui_test::Framed;

constexpr char kComposeGoldenFolder[] = "tests/controls/golden/";
constexpr DWORD kComposePlayer = 4321;
constexpr int kComposeKind = 10;
constexpr WORD kComposeParam = 0x0102;
constexpr uint16_t kComposeRequestType = 1299;
constexpr int kFrameLeft = 20, kFrameTop = 40, kFrameSide = 240;
constexpr WORD kDigitBase = 600;  // digit c is picture 600 + c - '0' + 1 of the effect pack

// The compose window of a feature as far as the frame needs one.
class ComposeHost : public CControlContainer {
 public:
  bool Msg(UINT code, intptr_t type, intptr_t data) override {
    if (frame && code >= PET_COMPOSE_COUNTDOWN && code <= PET_COMPOSE_REFUSED) {
      frame->Msg(code, type, data);
      return true;
    }
    return CControlContainer::Msg(code, type, data);
  }
  CComposeFrame* frame = nullptr;
};

class ComposeOk : public CControl {
 public:
  bool OnClick(int) override {
    if (frame) frame->DoCompose();
    return true;
  }
  CComposeFrame* frame = nullptr;
};

inline std::string U32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

class ComposeFrameTest : public gui_test::DrivenFrameTest {
 protected:
  void SetUp() override {
    gui_test::DrivenFrameTest::SetUp();
    const std::string data = dir.Path() + "/data";
    std::filesystem::create_directories(data);
    packwriter::PackWriter items;
    const uint16_t iconColours[] = {0xF48C, 0xFC84, 0xF4C8, 0xFCC4, 0xF8C4, 0xF84C, 0xFC4C, 0xF4CC};
    for (int looks = 1; looks <= 8; looks++) items.Add(looks, Framed(40, 40, 0xFFFF, iconColours[looks - 1]));
    ASSERT_TRUE(items.Write(data + "/items.sgl"));
    packwriter::PackWriter effects;
    for (int d = 0; d < 10; d++) effects.Add(kDigitBase + 1 + d, Framed(14, 20, 0xFFFF, static_cast<uint16_t>(0xF000 | (d * 0x111))));
    ASSERT_TRUE(effects.Write(data + "/effect.sgl"));
    packwriter::PackWriter interface;
    for (int i = 0; i < 25; i++) interface.Add(2700 + i, Framed(60 + 4 * i, 60 + 4 * i, 0xF0F0, 0x0000));
    for (int i = 0; i < 15; i++) {
      // 128-pixel squares about the slot, lit inside by the picture's
      // number: yellow for success, red for failure.
      interface.Add(2725 + i, Framed(128, 128, 0xFFF0, static_cast<uint16_t>(0xF000 | i << 8 | i << 4)));
      interface.Add(2740 + i, Framed(128, 128, 0xFF00, static_cast<uint16_t>(0xF000 | i << 8)));
    }
    interface.Add(4492, Framed(120, 20, 0xFFFF, 0xF840));  // the title of kind 10
    interface.Add(3258, Framed(56, 57, 0xFFFF, 0x0FFF));     // the slot's frame, tinted by the glow
    interface.Add(3259, Framed(128, 129, 0x8FFF, 0x0000));   // the glow's ring
    interface.Add(3205, Framed(40, 40, 0xF888, 0x0000));     // the slot frame
    StartDriven(interface, 280, 300);
    platform::SeedRandom(7);
    g_pCharacter = &player;
    player.SetId(kComposePlayer);
    packwriter::MagicFile catalogue;
    packwriter::EffectDes digits;
    digits.id = 3032;
    digits.base = kDigitBase;
    digits.imageCount = 10;
    digits.duration = 10;
    catalogue.effects.push_back(digits);
    const packwriter::Bytes bytes = packwriter::MagicFileBytes(catalogue);
    ASSERT_GT(player.m_MagicShow.ReadMagicFile(bytes.data(), static_cast<int>(bytes.size())), 0);
    PetRequestBuffer().clear();
    CCtrlGoodIcon::SetReserve(CComposeFrame::kComposePack, 0);

    host = new ComposeHost;
    g_pMainWnd->AddControl(host, 0);
    host->Create(g_pMainWnd, 0, 0, 280, 300, CS_FILLBACK, 0xFF202830, nullptr);
    frame = new CComposeFrame;
    frame->SetComposeType(kComposeKind);
    frame->SetComposeParam(kComposeParam);
    host->AddControl(frame, -1);
    frame->Create(host, kFrameLeft, kFrameTop, kFrameSide, kFrameSide, CS_FILLBACK, 0xFF303850, nullptr);
    host->frame = frame;
    ok = new ComposeOk;
    host->AddControl(ok, 0);
    ok->Create(host, 120, 282, 40, 16, CS_FILLBACK, 0xFF808080, nullptr);
    ok->frame = frame;
  }
  void TearDown() override {
    g_pMainWnd->m_pPetPack = nullptr;
    CCtrlGoodIcon::ClearItems(CComposeFrame::kComposePack, 0);
    CCtrlGoodIcon::SetReserve(CComposeFrame::kComposePack, 0);
    CCtrlGoodIcon::SetPackMode(CComposeFrame::kComposePack, 0);
    PetRequestBuffer().clear();
    gui_test::DrivenFrameTest::TearDown();
    g_pCharacter = nullptr;
  }

  // Puts an item (serial, looks) into a compose slot as if it came from a bag
  // slot, and counts it in the pack's reserve.
  static void PutItem(int slot, DWORD serial, WORD looks, int fromSlot) {
    BYTE image[GOOD_IMAGE_SIZE] = {};
    std::memcpy(image + GOOD_OFS_SERIAL, &serial, 4);
    image[GOOD_OFS_STDMODE] = 1;
    image[GOOD_OFS_LOOKS] = static_cast<BYTE>(looks);
    tagGood& good = CCtrlGoodIcon::FindPackHead(CComposeFrame::kComposePack)[slot];
    good.SetWire(image, 1);
    good.SetFromPack(1);
    good.SetFromPos(fromSlot);
  }
  // Eight items put in, then those of the given slots taken out again: the
  // reserve still counts eight.
  static void FillEightEmptying(std::initializer_list<int> emptied) {
    for (int i = 0; i < 8; i++) PutItem(i, 100 + i, static_cast<WORD>(i + 1), i);
    for (int i : emptied) CCtrlGoodIcon::FindPackHead(CComposeFrame::kComposePack)[i].Clear();
    CCtrlGoodIcon::SetReserve(CComposeFrame::kComposePack, 8);
  }
  // The request the frame sends for the serials.
  static std::string ComposeRequest(std::initializer_list<DWORD> serials) {
    std::string body = U32(static_cast<uint32_t>(serials.size()));
    for (DWORD s : serials) body += U32(s);
    return gamescript::Message(kComposeRequestType, kComposePlayer, 5, kComposeKind, kComposeParam, body);
  }
  // Moves the clock to `ms` and draws one frame there.
  void FrameAt(DWORD ms) {
    SetTime(ms);
    RunUntilFrame();
  }
  // A frame drawn at `ms` with every picture it asks for loaded (the passes
  // that load them move the driven clock on).
  void SettledFrameAt(DWORD ms) {
    SetTime(ms);
    Settle();
    FrameAt(ms);
  }
  // The slots' glow colours, slot by slot.
  std::vector<DWORD> Glows() const {
    std::vector<DWORD> out;
    for (int i = 0; i < 8; i++) out.push_back(frame->GetItemSlot(i)->m_dwGlowColour);
    return out;
  }

  CCharacter player;
  ComposeHost* host = nullptr;
  CComposeFrame* frame = nullptr;
  ComposeOk* ok = nullptr;
};

}  // namespace compose_test
