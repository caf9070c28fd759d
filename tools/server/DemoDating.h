// The demo's dating centre and social lists, behind the village head's
// "交友与名册" link: the love tree shared with Ann (watering, fertilising and
// the other care answered with the tree's new state), the player search, the
// master search in batches of six, the wedding register, the sincere vote, a
// common list and the festival gift exchange (a gift sent, Ann's gift back).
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
// Answers the dating page's links and its requests; false for other requests.
bool ServeDemoDating(const std::string& character, const std::string& request, std::vector<std::string>& replies);

}  // namespace demogame
