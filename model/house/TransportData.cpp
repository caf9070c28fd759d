/*
 * Keeps the shared state of two ways of transport, the fireplace and the pointing device. The
 * parse methods cut the server's NUL-separated answers into target, map and recent-point lists,
 * and the load methods fetch the picture and size of a map. The fireplace and recent-point request
 * bodies are built from the same static fields, so the choice must be stored before they are
 * called. Reset forgets both lists and choices.
 */
#include "model/house/TransportData.h"

#include <cstdlib>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/core/TextFields.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"
#include "world/GameMap.h"

const char kTransportCostPrefix[] = "是否传送到这个点，传送将消耗";
const char kTransportCostSuffix[] = "个竹蜻蜓？";

namespace {

const char kNoTargets[] = "没有搜索到该地图上的任何目标点！";

// The body cut at every NUL; empty for no body.
std::vector<std::string> TransportFields(const BYTE* body, int length) {
  std::vector<std::string> fields;
  if (body && length > 0) ParsePara(fields, reinterpret_cast<const char*>(body), length, '\0');
  return fields;
}

// Groups of three {map id, map file, name}; the name as `nameOf` makes it.
template <class NameOf>
void ReadTransportMaps(std::vector<STransportMap>& maps, const BYTE* body, int length, NameOf nameOf) {
  maps.clear();
  const std::vector<std::string> fields = TransportFields(body, length);
  // A trailing group short of three fields is dropped: seven fields give two maps.
  for (size_t i = 0; i + 3 <= fields.size(); i += 3) {
    STransportMap map;
    map.nMapId = atoi(fields[i].c_str());
    map.nMapFile = atoi(fields[i + 1].c_str());
    map.strName = nameOf(map.nMapId, fields[i + 2]);
    maps.push_back(std::move(map));
  }
}

// Level pairs {first id, last id, level} the device's map names carry.
struct SLevelRange {
  int nFirst, nLast, nLevel;
};
constexpr SLevelRange kMapLevels[] = {
    {1, 1, 10},     {2, 2, 10},     {3, 3, 45},     {4, 4, 55},     {9, 9, 10},     {201, 201, 30},
    {202, 202, 35}, {203, 203, 38}, {205, 205, 20}, {206, 206, 25}, {207, 207, 25}, {208, 208, 25},
    {210, 218, 40}, {219, 219, 45}, {220, 221, 50}, {230, 233, 50}, {234, 237, 55}, {238, 241, 60},
    {242, 244, 65}, {245, 246, 70}, {247, 248, 75}, {569, 569, 45}, {570, 570, 60}, {571, 571, 70},
    {572, 572, 80},
};

}  // namespace

bool LoadTransportMap(int mapFile, CTexture*& picture, WORD& width, WORD& height, int& mapWidth, int& mapHeight) {
  GUARD("LoadTransportMap");
  mapWidth = mapHeight = 0;
  // The number comes from the server: only a real map file number is looked up.
  if (!g_pGameMap || mapFile < 0 || mapFile > 0xFFFF) return false;
  const WORD number = static_cast<WORD>(mapFile);
  // The picture and the header load apart: when the picture fails, the caller keeps its earlier
  // picture and size, and the result tells only of the header.
  if (g_pGameMap->LoadMapPicture(number)) {
    picture = g_pGameMap->m_pPictureTex;
    width = g_pGameMap->m_Picture.wWidth;
    height = g_pGameMap->m_Picture.wHeight;
  }
  if (!g_pGameMap->ReadMapHeader(number, mapWidth, mapHeight)) {
    mapWidth = mapHeight = 0;
    return false;
  }
  return true;
}

// ---- the magic fireplace

bool CFireplaceTransportMgr::LoadMap(int mapFile) {
  return LoadTransportMap(mapFile, s_pPicture, s_wPicWidth, s_wPicHeight, s_nMapWidth, s_nMapHeight);
}

void CFireplaceTransportMgr::SetSearchMap(int mapId, int mapFile, const std::string& name) {
  s_wSearchMapId = static_cast<WORD>(mapId);
  s_wSearchMapFile = static_cast<WORD>(mapFile);
  s_strSearchMapName = name;
  // The search body sends this text, which keeps the whole id; the WORD above holds only its low
  // 16 bits.
  s_strSearchMapId = std::to_string(mapId);
}

// Stored as a copy, so the choice outlives the clearing of s_Targets by the next parse.
void CFireplaceTransportMgr::SelectTarget(const STransportTarget& target) { s_Selected = target; }

void CFireplaceTransportMgr::Reset() {
  // The pointer was copied from the game map's picture, so it is dropped without being released.
  s_pPicture = nullptr;
  s_wPicWidth = s_wPicHeight = 0;
  s_nMapWidth = s_nMapHeight = 0;
  s_Targets.clear();
  s_Maps.clear();
  s_strSearchMapId.clear();
  s_strSearchMapName.clear();
  s_strFireplaceMapId.clear();
  s_strFireplaceMapName.clear();
  s_wSearchMapId = s_wSearchMapFile = 0;
  s_wFireplaceMapId = s_wFireplaceMapFile = 0;
  s_byTargetsPaid = 0;
  s_byCrossMap = 0;
  s_Selected = STransportTarget{};
  s_nCentreX = s_nCentreY = 0;
}

void CFireplaceTransportMgr::ParseTargets(const BYTE* body, int length) {
  GUARD("CFireplaceTransportMgr::ParseTargets");
  s_Targets.clear();
  // Only an empty body alerts; a body too short for one full group just leaves the list empty.
  if (length <= 0) {
    CMsgBoxMgr::PopSimpleAlert(kNoTargets, 0, 0, 0, 0);
    return;
  }
  const std::vector<std::string> fields = TransportFields(body, length);
  for (size_t i = 0; i + TARGET_FIELDS <= fields.size(); i += TARGET_FIELDS) {
    STransportTarget target;
    target.strName = fields[i];
    target.strOwner = fields[i + 1];
    target.nKind = target.strOwner.empty() ? 0 : 1;
    target.nX = atoi(fields[i + 2].c_str());
    target.nY = atoi(fields[i + 3].c_str());
    s_Targets.push_back(std::move(target));
  }
}

void CFireplaceTransportMgr::ParseSearchResult(const BYTE* body, int length) {
  GUARD("CFireplaceTransportMgr::ParseSearchResult");
  // Cleared first, so payment for an earlier search does not count for this one. The prompt below
  // only asks; nothing here sets the flag.
  s_byTargetsPaid = 0;
  ParseTargets(body, length);
  if (s_Targets.empty()) return;
  const std::string text = "已经搜索到该地图上的" + std::to_string(s_Targets.size()) +
                           "个目标点，显示这些目标需要消耗一个竹蜻蜓";
  CMsgBoxMgr::PopSimpleComfirm(text.c_str(), MB_FIREPLACE_PAY, 0, 0, 0, 4, 5);
}

void CFireplaceTransportMgr::ParseFireplaceMap(const BYTE* body, int length) {
  GUARD("CFireplaceTransportMgr::ParseFireplaceMap");
  const std::vector<std::string> fields = TransportFields(body, length);
  // Each full group overwrites the same fields, so the last one stands; with no full group the
  // earlier map is kept.
  for (size_t i = 0; i + MAP_FIELDS <= fields.size(); i += MAP_FIELDS) {
    s_strFireplaceMapId = fields[i];
    s_wFireplaceMapId = static_cast<WORD>(atoi(fields[i].c_str()));
    s_wFireplaceMapFile = static_cast<WORD>(atoi(fields[i + 1].c_str()));
    s_strFireplaceMapName = fields[i + 2];
  }
}

void CFireplaceTransportMgr::ParseMapList(const BYTE* body, int length) {
  GUARD("CFireplaceTransportMgr::ParseMapList");
  ReadTransportMaps(s_Maps, body, length, [](int, const std::string& name) { return name; });
}

// ---- the pointing transport

std::map<int, int>& CPointingTransportMgr::LevelTable() {
  static std::map<int, int> table = [] {
    std::map<int, int> levels;
    for (const SLevelRange& r : kMapLevels) {
      // Both ends are included: {210, 218, 40} gives nine ids level 40.
      for (int id = r.nFirst; id <= r.nLast; id++) levels[id] = r.nLevel;
    }
    return levels;
  }();
  return table;
}

bool CPointingTransportMgr::LoadMap(int mapFile) {
  return LoadTransportMap(mapFile, s_pPicture, s_wPicWidth, s_wPicHeight, s_nMapWidth, s_nMapHeight);
}

void CPointingTransportMgr::Reset() {
  s_Recent.clear();
  s_Maps.clear();
  s_nDeviceValue = 0;
  s_nChosenRecent = -1;
  s_pPicture = nullptr;
  s_wPicWidth = s_wPicHeight = 0;
  s_nMapWidth = s_nMapHeight = 0;
  s_byHasRecent = 0;
  s_nCurrentMap = 0;
}

void CPointingTransportMgr::ParseDeviceInfo(const BYTE* body, int length) {
  GUARD("CPointingTransportMgr::ParseDeviceInfo");
  // The recent points go even when the body is empty, while the device value and current map then
  // keep their old values.
  s_Recent.clear();
  if (length > 0) {
    const std::vector<std::string> fields = TransportFields(body, length);
    if (!fields.empty()) s_nDeviceValue = atoi(fields[0].c_str());
    if (fields.size() > 1) s_nCurrentMap = atoi(fields[1].c_str());
    for (size_t i = 2; i < fields.size(); i++) s_Recent.push_back({fields[i], static_cast<int>(i - 2)});
  }
  // The first entry decides alone: if its text is empty, the flag is 0 whatever follows.
  s_byHasRecent = !s_Recent.empty() && !s_Recent[0].strText.empty();
}

void CPointingTransportMgr::ParseMapList(const BYTE* body, int length) {
  GUARD("CPointingTransportMgr::ParseMapList");
  ReadTransportMaps(s_Maps, body, length, [](int mapId, const std::string& name) {
    if (mapId == 1 || mapId == 2 || mapId == 9) return name;
    // A map id the table lacks reads as level 0, and the lookup adds it to the table.
    return name + "，适合" + std::to_string(LevelTable()[mapId]) + "级";
  });
}

// The pointer aims into s_Maps and is void after the next ParseMapList or Reset.
const STransportMap* CPointingTransportMgr::FindMapById(int mapId) {
  for (const STransportMap& map : s_Maps) {
    if (map.nMapId == mapId) return &map;
  }
  return nullptr;
}

// Map 3, point (120, 80) and party 1 give the texts 3, 120, 80 and 1 with a NUL between them and
// none at the end, ten bytes in all. Coordinates are cut to 16 bits: 70,000 is sent as 4,464.
std::string PointingPointBody(int mapId, int x, int y, int party) {
  std::string body = std::to_string(mapId);
  body += '\0';
  body += std::to_string(static_cast<WORD>(x));
  body += '\0';
  body += std::to_string(static_cast<WORD>(y));
  body += '\0';
  body += std::to_string(party);
  return body;
}

std::string PointingRecentBody(int party) {
  // Two bytes, four and one fill the array exactly; a new field needs a larger one. After Reset
  // the chosen index is -1, which goes out as 0xFFFF.
  BYTE bytes[7];
  ByteWriter w(bytes, sizeof bytes);
  w.U16(static_cast<WORD>(CPointingTransportMgr::s_nChosenRecent));
  w.U32(static_cast<DWORD>(CPointingTransportMgr::s_nDeviceValue));
  w.U8(party ? 1 : 0);
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

int g_nTransportMarkerFollow = 0;

std::string FireplaceGoBody() {
  const STransportTarget& target = CFireplaceTransportMgr::s_Selected;
  // Adding the NUL as a char keeps it in the body; as a string literal it would count as empty
  // text and the two names would run together.
  return target.strName + '\0' + target.strOwner;
}

// The flag picks the operation here and the map id in FireplaceSearchBody, so it must not change
// between the two calls: 39 goes with the search map, 34 with the fireplace's own.
WORD FireplaceSearchOperation() { return CFireplaceTransportMgr::s_byCrossMap ? 39 : 34; }

std::string FireplaceSearchBody() {
  BYTE bytes[4];
  ByteWriter w(bytes, sizeof bytes);
  w.U16(static_cast<WORD>(CFireplaceTransportMgr::s_nCentreX));
  w.U16(static_cast<WORD>(CFireplaceTransportMgr::s_nCentreY));
  const std::string& id = CFireplaceTransportMgr::s_byCrossMap ? CFireplaceTransportMgr::s_strSearchMapId
                                                               : CFireplaceTransportMgr::s_strFireplaceMapId;
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes) + id;
}

// The length is passed along because bodies can hold NULs. Without a game connection the request
// is dropped silently.
void SendTransportRequest(WORD operation, const std::string& body) {
  if (g_pGameControl) g_pGameControl->SEND_HouseOper(operation, body.data(), static_cast<int>(body.size()));
}
