// The transport devices' field lists: the first byte picks the reader
// (0 the hits 34, 1 the own map 36, 2 the fireplace's maps 38, 3 the
// device's maps 38, 4 the paid hits 39, 5 the device information 40), the
// rest is its body. Every record comes from a whole group of fields.
#include <cstdint>

#include "fuzz/support/FuzzSupport.h"
#include "model/house/TransportData.h"
#include "engine/game/MsgBoxMgr.h"

namespace transport_fields {

size_t Fields(const uint8_t* data, size_t size) {
  size_t zeros = 0;
  for (size_t i = 0; i < size; i++) zeros += data[i] == 0;
  return size ? zeros + 1 : 0;
}

}  // namespace transport_fields

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const BYTE* body = data + 1;
  const int length = static_cast<int>(size - 1);
  const size_t fields = transport_fields::Fields(body, size - 1);
  switch (data[0] % 6) {
    case 0:
    case 4:
      if (data[0] % 6 == 0) CFireplaceTransportMgr::ParseTargets(body, length);
      else CFireplaceTransportMgr::ParseSearchResult(body, length);
      if (CFireplaceTransportMgr::s_Targets.size() * 4 > fields) fuzz::Fail("more hits than field groups");
      for (const STransportTarget& t : CFireplaceTransportMgr::s_Targets) {
        if (t.nKind != (t.strOwner.empty() ? 0 : 1)) fuzz::Fail("a hit's kind off its owner");
      }
      break;
    case 1:
      CFireplaceTransportMgr::ParseFireplaceMap(body, length);
      break;
    case 2:
      CFireplaceTransportMgr::ParseMapList(body, length);
      if (CFireplaceTransportMgr::s_Maps.size() * 3 > fields) fuzz::Fail("more maps than field groups");
      break;
    case 3:
      CPointingTransportMgr::ParseMapList(body, length);
      if (CPointingTransportMgr::s_Maps.size() * 3 > fields) fuzz::Fail("more maps than field groups");
      break;
    default:
      CPointingTransportMgr::ParseDeviceInfo(body, length);
      if (CPointingTransportMgr::s_Recent.size() + 2 > fields && !CPointingTransportMgr::s_Recent.empty()) {
        fuzz::Fail("more recent points than fields");
      }
      break;
  }
  CFireplaceTransportMgr::Reset();
  CPointingTransportMgr::Reset();
  CMsgBoxMgr::Clear();
  return 0;
}
