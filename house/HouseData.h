// The house data the engine loads and resets: furniture help and contents,
// the house elements, the house scene and the house managers.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/Good.h"
#include "data/XmlObj.h"
#include "engine/game/KeptBytes.h"
#include "house/DoodadAppear.h"
#include "house/HouseScene.h"
#include "platform/win32/Types.h"

struct tagGood;

// Reads "HERes.sbl" once and sets up the default floor and wall; later calls
// do nothing. False when it is missing.
bool LoadHouseElements(const char* path);
bool HouseElementsLoaded();
// Removes the doodads of the house scene and the held piece.
void ClearHouseScene();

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
  // A doodad whose animation ended sends its click message once (parameter 1:
  // the wardrobe); until the wardrobe request is built the last one is kept.
  static void DoodadClickMsg(int param, DWORD id);
  static std::pair<int, DWORD>& LastDoodadClick();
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
    enum { PROP_HOUSE_ID = 0, PROP_NAME = 1, PROP_OWNER = 2, PROP_TOPIC = 38 };
    // Applies the records in order; a house id other than the kept one
    // clears the record first. Fields not kept yet are skipped.
    void ParseData(const BYTE* bytes, int length);
    void Clear();
    DWORD m_dwHouseId = 0;
    std::string m_strName;
    std::string m_strOwner;
    DWORD m_dwTopic = 0;  // the board topic of the house; 0: none posted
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
  // The house entrance the player last clicked, read by the entry window.
  static DWORD& EntranceId();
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
