// COtherSimpleData: tables the client builds in code and a few state values
// other subsystems set and read, held by CGameData: the two 16-colour tables
// that tint character appearances, the chat faces and the body actions with
// their level requirements, and the binding of Ctrl+0 to Ctrl+9 to faces,
// kept in "data/config.ini" under "CtrlKey0" to "CtrlKey9".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/win32/Types.h"

constexpr int FACE_COUNT = 27;
constexpr int ACTION_COUNT = 9;
constexpr int CTRL_KEY_SLOTS = 10;

// A face or an action: its id, the Ctrl slot it is bound to (-1 none), its
// name and the character level it needs.
struct tagFaceAction {
  WORD wId;
  int nCtrlSlot;
  const char* pszName;
  int nLevel;
};

class COtherSimpleData {
 public:
  // Builds the tables and binds each slot to the face its setting names
  // (default: the slot's own number; above 26 or negative binds nothing).
  COtherSimpleData();
  // Writes the ten bindings back.
  ~COtherSimpleData();
  COtherSimpleData(const COtherSimpleData&) = delete;
  COtherSimpleData& operator=(const COtherSimpleData&) = delete;

  // At every map entry: the small-map value and the per-map data are
  // emptied and the tables written again; the bindings stay.
  void Clear();

  // Binds a face (0-26, or -1 for none) to a slot (0-9); a face bound
  // elsewhere leaves its old slot, the slot's old face loses its slot.
  void SetCtrlKey(int slot, int face);
  // The face of a slot, -1 for none or another slot.
  int GetCtrlKey(int slot) const;
  // Actions are never bound: -1.
  int GetCtrlKeyEmote(int slot) const;
  DWORD GetLooksColor1(int i) const;  // 0 beyond entry 15
  DWORD GetLooksColor2(int i) const;
  const tagFaceAction& GetFace(int i) const { return m_Faces[i]; }
  const tagFaceAction& GetAction(int i) const { return m_Actions[i]; }

  std::string m_strServerName;  // the chosen server; "未知服务器" until then
  std::string m_strSecondName;
  int m_nSmallMapValue = 0;
  std::vector<std::string> m_MapData;  // the per-map simple data
  std::vector<int> m_Lists[4];
  std::map<int, std::string> m_SystemMsgs;
  std::string m_strSystemText;
  int m_nMission[3] = {0, 0, -1};
  BYTE m_bWeather = 1;
  DWORD m_dwExpDropTick = 0;  // when a forge's experience change lowered the level's percentage
  // The association ranks: name and a second text (at most 15 bytes each,
  // terminated) and three values.
  struct SAssnRank {
    char szName[16] = {};
    char szSecond[16] = {};
    int32_t nValue[3] = {};
  };
  std::vector<SAssnRank> m_AssnRanks;

 private:
  void BuildTables();

  tagFaceAction m_Faces[FACE_COUNT];
  tagFaceAction m_Actions[ACTION_COUNT];
  int m_nCtrlKey[CTRL_KEY_SLOTS];
};
