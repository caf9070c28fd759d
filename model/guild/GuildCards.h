// The guild's cards: buildings, skills and powers, each with what every level
// costs and requires, read from the guild card file ("guildcard", packed or
// plain XML). The guild function window shows them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/XmlObj.h"

// One level of a card: entry n holds what going from level n to n + 1 takes.
class CLvlDetail : public CXmlTextRecord {
  DECLARE_XML_ATTRS()

 public:
  int coreCost = 0;         // magic cores the guild pays
  int castleLevelNeed = 0;  // main-building level required
  int schoolLevelNeed = 0;
  int coreCostSelf = 0;     // magic cores the player pays to learn it
  int honorNeed = 0;
  int levelNeed = 0;        // character level required
};

// A building, skill or power card; its text is the description.
class CCommenCard : public CXmlLeveled<CLvlDetail> {
  DECLARE_XML_ATTRS()

 public:
  CCommenCard() : CXmlLeveled("Level", false) {}

  std::string name;
  int id = 0;
  int coreCost = 0;  // powers: magic cores one use costs
  int maxUse = 0;    // powers: uses a day
};

class CGuildCardData : public CXmlObj {
 public:
  void Clear() override;
  // "Building", "Skill" and "Power" (case matters); a repeated ID replaces.
  bool InitChildElement(TiXmlElement* element) override;

  // The card under the key; a missing key gets an empty card.
  CCommenCard& Building(int id) { return buildings[id]; }
  CCommenCard& Skill(int id) { return skills[id]; }
  CCommenCard& Power(int id) { return powers[id]; }

  std::map<int, CCommenCard> buildings;
  std::map<int, CCommenCard> skills;
  std::map<int, CCommenCard> powers;
};
