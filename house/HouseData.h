// The house data the engine loads and resets: furniture help and contents,
// the house elements, the house scene and the house managers.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/Good.h"
#include "data/XmlObj.h"
#include "engine/game/KeptBytes.h"
#include "house/Doodad.h"
#include "platform/win32/Types.h"

struct tagGood;

// Reads "HERes.sbl" once; later calls do nothing. False when it is missing.
bool LoadHouseElements(const char* path);
bool HouseElementsLoaded();
// Removes the doodads of the house scene.
void ClearHouseScene();

class CHouseScene {
 public:
  // Draws the furniture held under the pointer while a house is furnished;
  // the main window calls it once a frame after the windows.
  static void DrawHeldDoodad() {}
  // Places an object (its id and data); an object of the same id is replaced.
  static CDoodad* AddDoodad(DWORD id, const BYTE* data, int length);
  static void RemoveDoodad(DWORD id);
  // The placed object of the id, or none; with `remove` it is taken out of
  // the scene and the caller owns it.
  static CDoodad* FindDoodadById(DWORD id, bool remove = false);
  // Entering (1) or leaving (0) a house; the old flags. Leaving clears the scene.
  static int SetInHouse(int flag);
  static int IsInHouse();
  static void SetOwner(const char* name);
  static const std::string& GetOwner();
  // Opens the board of the house entered; until the scene shows its board
  // it counts the requests.
  static void AutoOpenBBS();
  static int AutoOpenedBBS();

  // What the world view asks of the house while the player is inside: the
  // view (origin tile, screen corner, size), the house's base elements, the
  // house grid's blocked bit at a tile, the doodad of a cell's slot (0 lying,
  // 1 standing), the doodad under the mouse, the marker of the held doodad,
  // and whether a doodad is held in edit mode. Until the house scene is
  // drawn they draw and hold nothing.
  static void SetHouseView(int, int, int, int, int, int) {}
  static void DrawBaseElements() {}
  static bool IsCellBlocked(int, int) { return false; }
  static void DrawCellDoodad(int, int, int, int, int) {}
  static CDoodad* GetHoverDoodad() { return nullptr; }
  static void DrawHeldMarker() {}
  static bool IsHoldingDoodad() { return false; }
  // The mouse and keys the house scene takes first while it edits (true:
  // taken), and the doodad of the hovered object whose menu a click opens.
  // Until the house editing is built it takes nothing.
  static bool OnLeftButtonDown(int, int) { return false; }
  static bool OnLeftButtonUp(int, int) { return false; }
  static bool OnRightButtonUp(int, int) { return false; }
  static bool OnKeyDown(int) { return false; }
  static CDoodad* PickMenuDoodad(void*) { return nullptr; }
};

// A show on a placed object: its number, flags, owner and target.
struct SObjectShow {
  WORD wShow;
  DWORD dwFlags;
  DWORD dwOwner;
  DWORD dwTarget;
};
// Starts a show on a placed object (none: nothing). Until the house scene
// draws them, the shows and effects are noted in HouseSceneEvents() as
// "show S on ID" and "effect ID/DIRECTION".
void StartObjectShow(CDoodad* object, const SObjectShow& show);
// The house scene's effect at the object's place, in one of two directions.
void HouseObjectEffect(DWORD id, int direction);
std::vector<std::string>& HouseSceneEvents();

// Appear effects that run between two screen points (the soul absorption,
// the volcano's group points).
class CDoodadAppearMgr {
 public:
  struct SAppear {
    int nFromX, nFromY, nToX, nToY, nKind;
  };
  static void Add(int fromX, int fromY, int toX, int toY, int kind, int flag);
  static std::vector<SAppear>& Appears();
};
int HouseSceneDoodadCount();

// The furniture help data ("../data/help/furniture") and the card info.
class CHomeHelpMgr : public CXmlFileStandIn {
 public:
  static void ClearCardInfo();
  static std::string& CardInfo();
  // A handbook card update (flag 1) or removal (flag 0): kept as sent.
  static void UpdateCard(const BYTE* body, int length, int flag);
  static int LastCardFlag();
};

// The furniture handbook's contents ("../data/help/furniturecontent").
class CSeriesContentMgr : public CXmlFileStandIn {
 public:
  // Opens the furniture handbook.
  void OpenBook();
};

extern CHomeHelpMgr g_HomeHelpMgr;
extern CSeriesContentMgr g_SeriesContentMgr;

class CHouseMiscMgr {
 public:
  static void Clear();
  static std::vector<int>& Items();
  // After a house item changed: the furnishing window refreshes its pack view
  // (window code 4356, type 9), the records of the placed furniture are
  // rebuilt, and the furniture upgrade is handed the item when it is its
  // target. The placed furniture and the upgrade are not kept yet: the two
  // last only count the requests.
  static void UpdatePackMap();
  static void UpdateMappedItems();
  static void UpdateFurUpgradeTarget(const tagGood* good);
  // The item the furniture upgrade works on (serial 0: none).
  static tagGood& FurUpgradeTarget();
  static int MappedItemRebuilds();
  static int UpgradeTargetOffers();
  // The effects of house operations 10, 13, 14, 15 and 17 on the house
  // windows; kept as sent, with the operation, until the windows take them.
  static void WndFx(const BYTE* body, int length, int operation);
  static inline SKeptBytes s_WndFxKept;
  static int LastWndFx();
  // The house operation mode (0: the house windows are not offered).
  static int& HouseMode();
  // The house state the game panel's house button acts by: 0, 2 or another.
  static int& HouseState();
  // Whether one of the seven house windows is open; closes all of them.
  static bool IsHomeWndOpen();
  static void CloseAllHomeWnd();
  // Opens the house furnishing window.
  static void CreateEditWnd();
  // What the house windows leave for the root's confirmations: two texts, a
  // flag and three values.
  static std::string& Text(int index);
  static BYTE& Flag();
  static int& Value(int index);
};

// The description of a house (the one entered or asked about), a property
// list of numbered fields, and the popularity records.
class CHomeDetailMgr {
 public:
  class CHomeProperty {
   public:
    enum { PROP_HOUSE_ID = 0, PROP_NAME = 1, PROP_OWNER = 2 };
    // Applies the records in order; a house id other than the kept one
    // clears the record first. Fields not kept yet are skipped.
    void ParseData(const BYTE* bytes, int length);
    void Clear();
    DWORD m_dwHouseId = 0;
    std::string m_strName;
    std::string m_strOwner;
  };
  // Records {text, u16, u32}: type 0 starts one with its text, type 1 sets
  // the last one's u16, type 2 its u32.
  class CPopRandProperty {
   public:
    struct SRecord {
      std::string strText;
      WORD wValue = 0;
      DWORD dwValue = 0;
    };
    void ParseRecord(const BYTE* bytes, int length);
    void Clear() { m_Records.clear(); }
    std::vector<SRecord> m_Records;
  };

  static CHomeProperty& Property();
  static CPopRandProperty& PopRand();
};

// The house search list, kept as sent until it is read.
class CHouseSearchMgr {
 public:
  static void ParseList(const BYTE* body, int length) { s_Kept.Keep(body, length); }
  static inline SKeptBytes s_Kept;
};

// The magic fireplace's data: its list, window, point and record forms, each
// kept as sent until it is read, and its flag.
class CFireplaceTransportMgr {
 public:
  enum EForm { FORM_LIST, FORM_WINDOW, FORM_POINT, FORM_RECORD, FORM_COUNT };
  static void Read(EForm form, const BYTE* body, int length) { Kept(form).Keep(body, length); }
  static SKeptBytes& Kept(int form);
  static int& Flag();
};

// The pointing transport's data, kept as sent until it is read.
class CPointingTransportMgr {
 public:
  static void Read(const BYTE* body, int length) { s_Kept.Keep(body, length); }
  static inline SKeptBytes s_Kept;
};

// The house mouse mini-game: its start and its result.
class MouseGameData {
 public:
  static void Start(const BYTE* body, int length) { s_Started.Keep(body, length); }
  static void SetResult(const BYTE* body, int length) { s_Result.Keep(body, length); }
  static inline SKeptBytes s_Started;
  static inline SKeptBytes s_Result;
};

// The furniture upgrade: a 16-bit value and a mode word, the furniture being
// upgraded (the target) and the furniture the player used last.
class CFurUpgradeMgr {
 public:
  static WORD& Value();
  static DWORD& Mode();
  // Copies of the item, or cleared (serial 0) for none.
  static void SetTarget(const tagGood* item);
  static void SetUsedItem(const tagGood* item);
  // The furniture used last becomes the target (none: the target is cleared).
  static void TakeUsedItem();
  // The target has a serial and one of its five element levels is not 0.
  static bool HasElements();
  static tagGood& Target();
  static tagGood& UsedItem();
};

// The text the house code collects from the bodies of house operation 33:
// false (nothing appended) when the body would not fit with what is
// collected beside a terminator in the shared text buffer. Taking it empties it.
bool AppendHouseText(const BYTE* body, int length);
std::string TakeHouseText();
