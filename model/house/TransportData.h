// What the server sends for the two transport devices: the magic fireplace
// (search for friends and houses around a point, then follow or enter) and
// the pointing transport (pick a map and a point, or a recent point). The
// bodies are GBK fields separated by single NUL bytes, numbers as decimal
// text; every list is read in whole groups and an incomplete last group is
// dropped.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/win32/Types.h"

class CTexture;

struct STransportMap {
  int nMapFile = 0;
  int nMapId = 0;
  std::string strName;
};

struct STransportTarget {
  int nKind = 0;  // 1 a house (the owner is not empty), 0 a player to follow
  std::string strName;
  std::string strOwner;
  int nX = 0, nY = 0;  // map cell
};

struct SRecentPoint {
  std::string strText;
  int nIndex = 0;  // in the server's list
};

// The bamboo-dragonfly texts both devices confirm with.
extern const char kTransportCostPrefix[];  // "是否传送到这个点，传送将消耗"
extern const char kTransportCostSuffix[];  // "个竹蜻蜓？"

// Loads the picture of a map file into the map's one picture slot and reads
// its size in cells; shared by both managers. A number outside 0..65535 loads
// nothing. False when the header cannot be read (the size is then 0 x 0).
bool LoadTransportMap(int mapFile, CTexture*& picture, WORD& width, WORD& height, int& mapWidth, int& mapHeight);

class CFireplaceTransportMgr {
 public:
  enum { TARGET_FIELDS = 4, MAP_FIELDS = 3 };

  static bool LoadMap(int mapFile);
  static void SetSearchMap(int mapId, int mapFile, const std::string& name);
  static void SelectTarget(const STransportTarget& target);
  static void Reset();

  // Sub-operation 34: the hits around the chosen centre, shown at once.
  static void ParseTargets(const BYTE* body, int length);
  // Sub-operation 39: the hits on another map, shown once paid for.
  static void ParseSearchResult(const BYTE* body, int length);
  // Sub-operation 36: the map the fireplace stands on.
  static void ParseFireplaceMap(const BYTE* body, int length);
  // Sub-operation 38 kind 0: the maps of the cross-map tab.
  static void ParseMapList(const BYTE* body, int length);

  static inline CTexture* s_pPicture = nullptr;
  static inline WORD s_wPicWidth = 0, s_wPicHeight = 0;
  static inline int s_nMapWidth = 0, s_nMapHeight = 0;
  static inline std::string s_strSearchMapId;
  static inline WORD s_wSearchMapId = 0;
  static inline WORD s_wSearchMapFile = 0;
  static inline std::string s_strSearchMapName;
  static inline std::vector<STransportTarget> s_Targets;
  static inline std::vector<STransportMap> s_Maps;
  static inline std::string s_strFireplaceMapId;
  static inline WORD s_wFireplaceMapId = 0;
  static inline WORD s_wFireplaceMapFile = 0;
  static inline std::string s_strFireplaceMapName;
  static inline BYTE s_byTargetsPaid = 0;
  static inline STransportTarget s_Selected;
  static inline BYTE s_byCrossMap = 0;
  static inline int s_nCentreX = 0, s_nCentreY = 0;
};

class CPointingTransportMgr {
 public:
  enum { SHOWN_RECENT = 10, MAP_FIELDS = 3 };
  enum { MODE_POINT = 0, MODE_RECENT = 1 };

  static bool LoadMap(int mapFile);
  static void Reset();
  // Sub-operation 40: device value, current map id, then the recent points.
  static void ParseDeviceInfo(const BYTE* body, int length);
  // Sub-operation 38 kind 1: the maps the device reaches, named with the
  // level they suit.
  static void ParseMapList(const BYTE* body, int length);
  // Map id -> the level the map suits; an id looked up that is not listed is
  // added with level 0.
  static std::map<int, int>& LevelTable();
  // Whether the map is one of the device's list (its map file may be loaded).
  static const STransportMap* FindMapById(int mapId);

  static inline std::vector<SRecentPoint> s_Recent;
  static inline std::vector<STransportMap> s_Maps;
  static inline int s_nDeviceValue = 0;
  static inline int s_nChosenRecent = -1;
  static inline CTexture* s_pPicture = nullptr;
  static inline WORD s_wPicWidth = 0, s_wPicHeight = 0;
  static inline int s_nMapWidth = 0, s_nMapHeight = 0;
  static inline STransportMap s_ChosenMap;
  static inline int s_nMode = MODE_POINT;
  static inline int s_nPointX = 0, s_nPointY = 0;
  static inline BYTE s_byHasRecent = 0;
  static inline int s_nCurrentMap = 0;
};

// The pointing request of sub-operation 41: map id, x, y and the party flag
// as decimal texts separated by NUL bytes (x and y their low 16 bits).
std::string PointingPointBody(int mapId, int x, int y, int party);
// Sub-operation 42: u16 chosen recent point, u32 device value, byte party flag.
std::string PointingRecentBody(int party);

// The fireplace's request of sub-operation 37: the chosen hit's name, a NUL
// and its owner.
std::string FireplaceGoBody();
// Sub-operations 34 (the fireplace's own map) and 39 (another map): u16 x,
// u16 y of the search centre, then the map id text without a terminator.
WORD FireplaceSearchOperation();
std::string FireplaceSearchBody();

// Sends a house operation with the body (nothing while not connected).
void SendTransportRequest(WORD operation, const std::string& body);

// 1 while the transport windows' marker glides after the mouse; 0 while a
// confirmation is pending.
extern int g_nTransportMarkerFollow;
