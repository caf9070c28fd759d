// CGardenMgr: the client's model of the garden game, fed by the garden
// message (884, sub-type at header offset 6, 501-542). It keeps the shown
// garden (the player's own or a visited one) and the player's own garden,
// stores, lists, rankings and weather forecast, and tells the garden window
// (4453) and its children what changed. The windows read it through the
// accessors below.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/WindowCodes.h"
#include "garden/GardenRecords.h"
#include "garden/GardenWeather.h"

class CTexture;

// Pending hints of the garden window: plant a Christmas tree (538), a money
// tree (541).
extern bool g_bChristmasTreeHint;
extern bool g_bMoneyTreeHint;
// The seed strip's pointers at the tree seeds, set when the hints above are
// followed to it; the yield estimate of a seed clears them.
extern bool g_bSeedChristmasTreeHint;
extern bool g_bSeedMoneyTreeHint;

class CGardenMgr {
 public:
  static constexpr int kLands = 15, kLoveLandFirst = 11;
  static constexpr int kTileStages = 5, kLandLevels = 6, kLandTexCount = kTileStages * kLandLevels;
  static constexpr int kForecastPeriods = 4;
  static constexpr int kFriendLists = 3;
  static constexpr int kLandPack = 91;
  enum { RANK_WEALTH = 0, RANK_PICK = 1, RANK_FARM = 2, RANK_VISIT = 3, RANK_PLANT = 4 };

  // The state after construction: everything empty, yield estimate 2.
  static void Construct();
  // Forgets the shown garden (see the list in the source); stores, rankings
  // and forecast stay.
  static void ResetGarden();
  // Leaving the game: ResetGarden and the garden guide cleared.
  static void OutGame();
  // One whole garden message (header and body).
  static void ParseMsg(const BYTE* message, int length);
  // Every sub-type (header param1) ParseMsg takes, those it ignores included.
  static std::vector<WORD> SubTypes();

  // Garden requests (type 884): the header's value, sub-type and parameters,
  // and a body. Nothing without the message hub.
  static void SendRequest(WORD subType, int32_t value = 0, WORD p2 = 0, WORD p3 = 0, const void* body = nullptr,
                          int length = 0);
  // PostWnd (nothing without a main window).
  static void Post(UINT code, intptr_t type, intptr_t data);
  // A notice for the garden window's children (4453/16).
  static void Notice(WORD code, WORD type, intptr_t value, WORD a, WORD b);
  // A text notice: the text (kept until the next one) as the value, the land
  // number and the text length.
  static void TextNotice(WORD code, WORD type, WORD land, const std::string& text);
  static const std::string& LastNoticeText() { return s_strNoticeText; }

  // The forecast, period 0 the current one.
  static CGardenWeather& Forecast(int i) { return s_Forecast[i & 3]; }
  // The four periods' times from the local clock.
  static void InitWeatherTime();
  static void SetForecastTimes(int32_t start);

  static bool IsOwnGarden() { return s_bOwnGarden; }
  static const std::string& GetOwner() { return s_strOwner; }
  static GardenInfoBlock& ShownInfo() { return s_ShownInfo; }
  static GardenInfoBlock& OwnInfo() { return s_OwnInfo; }
  static const std::map<BYTE, LandRecord>& Lands() { return s_Lands; }
  static const std::map<BYTE, CropRecord>& Crops() { return s_Crops; }
  static const std::vector<WORD>& SeedShop() { return s_SeedShop; }
  static const std::vector<SSeedStock>& SeedStore() { return s_SeedStore; }
  static const std::vector<SGardenItem>& FruitStore() { return s_FruitStore; }
  static const std::vector<SGardenWord>& GardenWords() { return s_Words; }
  static const std::vector<SGardenItem>& MyToolCards() { return s_MyToolCards; }
  static const std::vector<SGardenItem>& ToolCardStore() { return s_ToolCardStore; }
  static const std::vector<SFriendGarden>& FriendGardens(int list) { return s_Friends[list % kFriendLists]; }
  // The friend window empties a list when it asks for it again.
  static void ClearFriendGardens(int list) { s_Friends[list % kFriendLists].clear(); }
  static const std::vector<std::string>& PresentFriends() { return s_PresentFriends; }
  static const std::vector<std::string>& GardenRecords() { return s_Records; }
  static const std::vector<SGardenTask>& Tasks() { return s_Tasks; }
  static int GetTaskCount() { return static_cast<int>(s_Tasks.size()); }
  static const std::vector<SPlantKind>& PlantKinds() { return s_ShownKinds; }
  static const std::vector<SPlantKind>& OwnPlantKinds() { return s_OwnKinds; }
  static const std::vector<SGardenBg>& Backgrounds() { return s_Backgrounds; }
  static const std::vector<SWealthRank>& WealthRanking() { return s_WealthRank; }
  // Lists 1-3 (picking, farming, visits).
  static const std::vector<SCountRank>& CountRanking(int list);
  static const std::map<std::string, std::vector<SPlantRank>>& PlantRankings() { return s_PlantRanks; }
  // The plant ranking of a plant name; an absent name gets an empty one.
  static const std::vector<SPlantRank>& PlantRanking(const std::string& plant) { return s_PlantRanks[plant]; }
  static const SGardenBytes<20>& ResearchResult() { return s_Research; }
  // The research result kind (0 failure ... 7 advanced integration): the
  // research window writes 7 and 0 itself.
  static WORD GetResearchKind() { return s_Research.U16(0); }
  static void SetResearchKind(WORD kind) { s_Research.SetU16(0, kind); }
  static const SGardenBytes<9>& PlantLevelUp() { return s_PlantLevelUp; }
  // The overlay picture over the garden background: 7898, 7901, 7899 or 7900.
  static int GetEventOverlayPicture();
  static bool GetOverlayFlag(int i) { return s_bOverlay[(i - 1) % 3]; }
  static bool s_bPickingCard;
  static int GetYieldEstimate() { return s_nYieldEstimate; }

  static bool GetSeedStock(WORD seedId, SSeedStock& out);
  static bool GetPlantKind(WORD plantId, SPlantKind& out);
  static bool GetOwnPlantKind(WORD plantId, SPlantKind& out);
  static int GetPlantKindLevel(WORD plantId);
  static int GetOwnPlantKindLevel(WORD plantId);
  static bool GetLand(BYTE land, LandRecord& out);
  static bool GetCrop(BYTE land, CropRecord& out);
  static bool HasCrop(BYTE land) { return s_Crops.count(land) != 0; }
  // The names the garden windows use for the look-ups above.
  static bool HasLandPlant(BYTE land) { return HasCrop(land); }
  static bool GetLandPlant(BYTE land, CropRecord& out) { return GetCrop(land, out); }
  static bool FindShownPlantLevel(WORD plantId, SPlantKind& out) { return GetPlantKind(plantId, out); }
  static bool FindOwnPlantLevel(WORD plantId, SPlantKind& out) { return GetOwnPlantKind(plantId, out); }
  static int GetOwnPlantLevel(WORD plantId) { return GetOwnPlantKindLevel(plantId); }
  // The own garden reaches the plant's need (a plant outside the data: yes).
  static bool IsPlantReachable(WORD plantId);
  static int GetLevelFramePic(int level) { return GetPlantLevelTex(level); }
  static bool IsLandOpened(BYTE land);
  static bool IsLandNeedPlow(BYTE land);
  static bool IsLandFullWatered(BYTE land);
  static bool IsPlantMature(BYTE land);
  static bool CanPlantKind(WORD plantId);
  static bool HasStealCard();
  static int GetPlantLevelTex(int kindLevel);

  // The land tile pictures: set A for lands 1-10, B for the love lands.
  static void InitLandTex();
  static void ClearLandTex();
  static CTexture* GetLandTex(const LandRecord& land, int stage);
  static WORD GetLandTexId(bool loveLand, int index) { return (loveLand ? s_LandTexIdB : s_LandTexIdA)[index]; }

 private:
  static void OnGardenData(const BYTE* message, int length);
  static void OnGardenInfo(const BYTE* message, int length);
  static void OnBuySeed(int32_t wealth);
  static void OnSeedShop(const BYTE* message, int length);
  static void OnSeedStore(const BYTE* message, int length);
  static void OnFruitStore(const BYTE* message, int length);
  static void OnReap(const BYTE* message, int length);
  static void OnSteal(const BYTE* message, int length);
  static void OnFruitCount(const BYTE* message, int length);
  static void OnTipsConfig(const BYTE* message, int length);
  static void OnFriendGardens(const BYTE* message, int length, int list);
  static void OnItemList(const BYTE* message, int length, std::vector<SGardenItem>& list);
  static void OnGetRecord(const BYTE* message, int length);
  static void OnGetRank(const BYTE* message, int length);
  static void OnGetGardenPresentFriends(const BYTE* message, int length);
  static void OnUseBackgroundCard(const BYTE* message, int length);
  static void OnGetWeather(const BYTE* message, int length);
  static void OnOwnGardenInfo(const BYTE* message, int length);
  static void OnGetPlantLvlup(const BYTE* message, int length);
  static void OnTaskList(const BYTE* message, int length);
  static void OnGetStealLvlup(WORD previousLevel);
  static void OnGardenRgList(const BYTE* message, int length);
  static void OnGardenHint(DWORD state);
  static void OnPlantKinds(const BYTE* data, int length);
  static void SortFriends(std::vector<SFriendGarden>& list);
  static bool IsGardenWndOpen();
  static void NotifyStoreChild(const char* childClass, UINT childCode, intptr_t orOpenType);

  static bool s_bOwnGarden;
  static std::string s_strOwner;
  static GardenInfoBlock s_ShownInfo, s_OwnInfo;
  static std::map<BYTE, LandRecord> s_Lands;
  static std::map<BYTE, CropRecord> s_Crops;
  static std::vector<WORD> s_SeedShop;
  static std::vector<SSeedStock> s_SeedStore;
  static std::vector<SGardenItem> s_FruitStore;
  static std::vector<SGardenWord> s_Words;
  static std::vector<SGardenItem> s_MyToolCards, s_ToolCardStore;
  static std::vector<SFriendGarden> s_Friends[kFriendLists];
  static std::vector<std::string> s_PresentFriends;
  static std::vector<std::string> s_Records;
  static std::vector<SGardenTask> s_Tasks;
  static std::vector<SPlantKind> s_ShownKinds, s_OwnKinds;
  static std::vector<SGardenBg> s_Backgrounds;
  static std::vector<SWealthRank> s_WealthRank;
  static std::vector<SCountRank> s_CountRank[3];
  static std::map<std::string, std::vector<SPlantRank>> s_PlantRanks;
  static SGardenBytes<20> s_Research;
  static SGardenBytes<9> s_PlantLevelUp;
  static CGardenWeather s_Forecast[kForecastPeriods];
  static bool s_bOverlay[3];
  static int s_nYieldEstimate;
  static std::string s_strNoticeText;
  static CTexture* s_LandTexA[kLandTexCount];
  static CTexture* s_LandTexB[kLandTexCount];
  static WORD s_LandTexIdA[kLandTexCount];
  static WORD s_LandTexIdB[kLandTexCount];
};
