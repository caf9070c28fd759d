// The social lists the local player and the game-wide object hold: friend
// groups, name cards, name histories and the dating-centre data.
#pragma once

#include <string>
#include <vector>

class CNameGroup {
 public:
  void Clear() { m_Teams.clear(); }
  std::vector<std::string> m_Teams;  // group names
};

class CNameCard {
 public:
  static const int kFieldCount = 16;
  // Blanks the 16 text fields.
  void ClearInfo();
  void AssignInfo(int index, const char* text);
  const char* GetInfoText(int index) const;

 private:
  std::string m_strInfo[kFieldCount];
};

class CNameHistory {
 public:
  void PushName(const char* name) { m_Names.push_back(name ? name : ""); }
  void Clear() { m_Names.clear(); }
  int Count() const { return static_cast<int>(m_Names.size()); }
  const char* GetName(int index) const {
    return index >= 0 && index < Count() ? m_Names[index].c_str() : nullptr;
  }

 private:
  std::vector<std::string> m_Names;
};

class CLoverDataMgr {
 public:
  void Clear(int kind);
  std::vector<std::string> m_Entries;
};
