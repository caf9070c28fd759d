// CGuildData: the own guild as the server's guild message (753) describes it:
// its name and head, the bulletin, the teams and two name lists. A member of
// the session state; leaving the game clears it.
#pragma once

#include <deque>
#include <list>
#include <string>

// One team of the guild: its name and its members.
struct GuildTeam {
  std::string text1;
  std::string name;
  std::list<std::string> members;
};

class CGuildData {
 public:
  // Restores the state of construction, except listB, which is kept.
  void Clear();
  void SetGuildName(const char* text) { guildName = text ? text : ""; }
  void SetHeaderName(const char* text) { headName = text ? text : ""; }
  // Appends one line to the bulletin.
  void SetBulletin(const char* text) { bulletin.push_back(text ? text : ""); }
  // The team of that name; none when the guild has no such team.
  GuildTeam* FindTeam(const std::string& name);

  std::string guildName;
  std::list<std::string> bulletin;     // "旅团公告", " ", the bulletin's lines, " "
  std::list<GuildTeam> teams;
  std::deque<std::string> queueA;      // the guild's chat lines
  std::deque<std::string> queueB;
  std::list<std::string> listC;        // the eighth field of the guild message
  std::list<std::string> listB;        // the seventh field
  std::list<std::string> listD;
  std::list<std::string> lines;        // the bulletin followed by listC, for display
  int flagA = 0;                       // the third field read 1
  std::string headName;
  int stateValue = 0;                  // the fourth field; -1: no refresh
  std::list<std::string> teamNames;
  std::string textA;
  std::string textB;
  std::list<std::string> listE;
  int valueM1 = -1;
  int value0 = 0;
};
