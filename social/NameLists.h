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
  enum { kCapacity = 50 };
  // Appends a name (the oldest goes beyond 50); false for an empty name.
  bool PushName(const char* name);
  // Drops every entry of exactly that name.
  void RemoveName(const char* name);
  // The index of an entry of exactly that name, or -1.
  int FindName(const char* name) const;
  // The partner of the last private line sent, with the messenger's number.
  void SetLastTarget(const char* name, int key0, int key1);
  const std::string& GetLastTarget() const { return m_strLastTarget; }
  const int* GetLastTargetKey() const { return m_LastTargetKey; }
  void Clear() { m_Names.clear(); }
  int Count() const { return static_cast<int>(m_Names.size()); }
  const char* GetName(int index) const {
    return index >= 0 && index < Count() ? m_Names[index].c_str() : nullptr;
  }

 private:
  std::vector<std::string> m_Names;
  std::string m_strLastTarget;
  int m_LastTargetKey[2] = {0, 0};
};

class CLoverDataMgr {
 public:
  void Clear(int kind);
  // The entry of that player in the dating-centre list, or none.
  const char* FindByName(const char* name) const;
  std::vector<std::string> m_Entries;
};
