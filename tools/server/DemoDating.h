// The demo's dating centre and social lists, behind the village head's
// "交友与名册" link: the love tree shared with Ann (watering, fertilising and
// the other care answered with the tree's new state), the player search, the
// master search in batches of six, the wedding register, the sincere vote, a
// common list and the festival gift exchange (a gift sent, Ann's gift back);
// the dating centre: the character's profile kept as it was last uploaded
// and sent back with the lover data, and searches that find six players.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demogame {

constexpr char kDemoDatingCommand[] = "@dating";
constexpr uint32_t kDemoTreeId = 21;

// The lover-data block (the character and Ann, bonded) and the tree data of
// their love tree, then the NPC box that opens the tree window.
std::vector<std::string> DemoLoveTree(const std::string& character);
// The tree after a care operation: watered ten points up, with the reply text.
std::string DemoTreeAfter(const std::string& character, int operation);
// The player search's results (1096 part 3).
std::string DemoSearchReply();
// A batch of the master search (2017): six rows from `first`, and the
// continuation value of the next batch.
std::string DemoMasterRows(int32_t continuation, int first);
// The dating centre's lover data: the character's section with the kept
// profile (the properties of its last upload; the demo's own before one).
std::string DemoDatingBlock(const std::string& character, const std::string& profile);
// The six players every dating search finds (1096 part 1).
std::string DemoDatingResults();
// Answers the dating page's links and its requests; false for other requests.
// `profile` keeps the character's last uploaded profile.
bool ServeDemoDating(const std::string& character, std::string& profile, const std::string& request,
                     std::vector<std::string>& replies);
bool ServeDemoDating(const std::string& character, const std::string& request, std::vector<std::string>& replies);

}  // namespace demogame
