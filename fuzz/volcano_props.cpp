// The volcano island's server data dispatched by the hub into the program's
// root window: the island's property lists (1744) with the reward window's
// random bag over the bags they mark opened, the death countdown's
// data (841), a team member's protection state by name (857), and the quick
// purchase's centred custom text.
//
// The input: a selector byte (0 1744, 1 841, 2 857, 3 the custom text), the
// message's word at 6 (two bytes, little-endian), then the body.
#include <cstdint>
#include <cstring>
#include <string>

#include "events/AltarReward.h"
#include "model/events/VolcanoIsland.h"
#include "fuzz/support/FuzzSupport.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"

namespace {

void Feed(uint16_t type, uint16_t word6, const uint8_t* body, size_t length) {
  std::string payload(12, '\0');
  ByteWriter head(payload.data(), 12);
  head.U32(0);
  head.U16(type);
  head.U16(word6);
  head.U16(static_cast<uint16_t>(length));
  payload.append(reinterpret_cast<const char*>(body), length);
  g_pGameControl->GCL_DoMsg(reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));
}

void CheckIsland(size_t bodyLength) {
  const CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
  if (island.m_nSlotIndex < 0 || island.m_nSlotIndex >= CVolcanoIslandMgr::kRewardSlots) fuzz::Fail("a slot index out of range");
  size_t names = island.m_strChooser.size();
  for (const SVolcanoRewardRow& row : island.m_Rows) names += row.strName.size();
  if (names > bodyLength) fuzz::Fail("names longer than the list");
  if (island.m_strChooser.find('\0') != std::string::npos) fuzz::Fail("a name past its zero");
  // The bag picked for a chooser who let the time run out: an unopened one,
  // 0 only when all ten are open, whatever numbers the list marked opened.
  const int bag = CAltarGetRewardWnd::RandomUnopenedBag(island);
  bool allOpen = true;
  for (int b = 1; b <= CVolcanoIslandMgr::kBags; b++) allOpen = allOpen && island.IsBagOpened(b);
  if (bag < 0 || bag > CVolcanoIslandMgr::kBags || (bag && island.IsBagOpened(bag)) || (bag == 0) != allOpen) {
    fuzz::Fail("a random bag that is open or missing");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::OpenGameWorld();
  g_VolcanoTeamAdcMgr.AddMember("hero");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3 || !g_pGameControl) return 0;
  const uint16_t word6 = static_cast<uint16_t>(data[1] | data[2] << 8);
  const uint8_t* body = data + 3;
  const size_t length = size - 3;
  switch (data[0] % 4) {
    case 0:
      g_VolcanoIslandMgr = CVolcanoIslandMgr();
      Feed(1744, word6, body, length);
      CheckIsland(length);
      break;
    case 1:
      Feed(841, word6, body, length);
      if (g_CountDownReliveMgr.m_nVariant < -1 || g_CountDownReliveMgr.m_nVariant > 6) fuzz::Fail("a variant out of range");
      break;
    case 2: {
      Feed(857, word6, body, length);
      if (g_VolcanoTeamAdcMgr.m_Teams.size() != 1) fuzz::Fail("an entry added by a state");
      const SVolcanoTeamState* state = g_VolcanoTeamAdcMgr.GetTeamInfo("hero");
      if (!state || state->nState < 0 || state->nState > 3) fuzz::Fail("a state out of range");
      break;
    }
    default: {
      const std::string text(reinterpret_cast<const char*>(body), strnlen(reinterpret_cast<const char*>(body), length));
      g_XmlVolcanoMgr.SetCustomText(text.c_str());
      const std::string& custom = g_XmlVolcanoMgr.m_strCustom;
      if (text.find('/') != std::string::npos) {
        // Every piece of up to 31 bytes fills a line of 31; longer ones are kept.
        size_t pieces = 1, expected = 0, start = 0;
        for (size_t at = text.find('/'); ; at = text.find('/', start)) {
          const size_t n = (at == std::string::npos ? text.size() : at) - start;
          expected += n > CXmlVolcanoMgr::kLineBytes ? n : CXmlVolcanoMgr::kLineBytes;
          if (at == std::string::npos) break;
          start = at + 1;
          pieces++;
        }
        if (custom.size() != expected || pieces == 0) fuzz::Fail("a centred text of the wrong length");
      } else if (custom != text) {
        fuzz::Fail("a text without pieces changed");
      }
      break;
    }
  }
  PostWnd(AUTO_COUNT_DOWN_RELIVE, 0, 0);
  PostWnd(AUTO_ALTAR_GET_REWARD, 0, 0);
  PostWnd(AUTO_COMMON_VOLCANO_MSG, 0, 0);
  return 0;
}
