// The answers the local player asks of other windows, recorded: every call is
// one line of Calls() ("SendDropGold(5,1)"), and the answers are the fields a
// test sets. Installed for the life of the object.
#pragma once

#include <string>
#include <vector>

#include "data/Good.h"
#include "world/MagicDataMgr.h"
#include "world/PlayerSeams.h"

namespace test {

// Registers itself as the player's seams while it exists, so what the code under test asks of
// other windows lands here. Sends and commands go through Note(), which appends their text to
// calls in the order they happen. Plain questions are answered from the public fields and leave no
// text, except IsUsableGood, which does both. A test sets the fields, runs the helper, then
// compares Joined() and clears calls before the next step.
class RecordingSeams : public IPlayerSeams {
 public:
  RecordingSeams() { SetPlayerSeams(this); }
  // Leaves no seams installed rather than putting back earlier ones, so the lifetimes of two such
  // objects must not overlap.
  ~RecordingSeams() override { SetPlayerSeams(nullptr); }

  // Entries are separated by one space in call order, so a comparison checks the sequence too; no
  // calls give an empty string.
  std::string Joined() const {
    std::string out;
    for (const std::string& c : calls) out += (out.empty() ? "" : " ") + c;
    return out;
  }

  bool IsUsableGood(const tagGood& good) override {
    Note("IsUsableGood(" + std::to_string(good.GetSerial()) + ")");
    return usable;
  }
  // Recorded first, then passed to the base class, so the items really move and a test can look
  // for them in the bag.
  void ReturnItems(int pack, DWORD serial) override {
    Note("ReturnItems(" + std::to_string(pack) + "," + std::to_string(serial) + ")");
    IPlayerSeams::ReturnItems(pack, serial);
  }
  // The last three arguments are left out of the text; a null item is written as serial 0.
  void SendGoodOperate(tagGood* good, int fromPack, int fromSlot, int toPack, int toSlot, int, DWORD, DWORD) override {
    Note("SendGoodOperate(" + std::to_string(good ? good->GetSerial() : 0) + "," + std::to_string(fromPack) + "," +
         std::to_string(fromSlot) + "," + std::to_string(toPack) + "," + std::to_string(toSlot) + ")");
  }
  void SendDropGold(int amount, int operation) override {
    Note("SendDropGold(" + std::to_string(amount) + "," + std::to_string(operation) + ")");
  }
  void SendEggPactExtDate() override { Note("SendEggPactExtDate"); }
  // The name goes straight into a std::string, so it must not be null.
  void SendGroupAdd(const char* name) override { Note(std::string("SendGroupAdd(") + name + ")"); }
  void SendTradeGoin(DWORD id) override { Note("SendTradeGoin(" + std::to_string(id) + ")"); }
  void SendAddFriend(const char* name) override { Note(std::string("SendAddFriend(") + name + ")"); }
  void SendBlockList(int flag) override { Note("SendBlockList(" + std::to_string(flag) + ")"); }
  void SendPlayerFaceAction(int action, int dir, DWORD target) override {
    Note("SendPlayerFaceAction(" + std::to_string(action) + "," + std::to_string(dir) + "," + std::to_string(target) +
         ")");
  }
  bool FireMagic(const tagKnownSkill* skill) override {
    Note("FireMagic(" + std::to_string(skill ? skill->GetSkillId() : 0) + ")");
    return true;
  }
  bool GetMouseTile(int& x, int& y) override {
    x = mouseX;
    y = mouseY;
    return true;
  }
  void ReloadAutoPick(const char* name) override { Note(std::string("ReloadAutoPick(") + name + ")"); }
  // Answers for bit 0 alone. SetAutoPickFlagOn records its call but does not change autoPickOn.
  bool IsAutoPickFlagOn(int bit) override { return bit == 0 && autoPickOn; }
  void SetAutoPickFlagOn(int bit, bool on) override {
    Note("SetAutoPickFlagOn(" + std::to_string(bit) + "," + std::to_string(on) + ")");
  }
  // Even kinds read semiOn[0] and odd kinds semiOn[1]; kind 2 shares the answer of kind 0.
  bool IsUseSemiOn(const char*, int kind) override { return semiOn[kind & 1]; }
  void ResetClothesLooks() override { Note("ResetClothesLooks"); }
  void UpdateHousePrivacy() override { Note("UpdateHousePrivacy"); }
  void ZerbMoveTo(const char* mapDisplayName, const char* mapName, int x, int y) override {
    Note(std::string("ZerbMoveTo(") + mapDisplayName + "," + mapName + "," + std::to_string(x) + "," +
         std::to_string(y) + ")");
  }
  bool IsMessengerInstalled() override { return messenger; }
  bool IsMessengerFriend(const char* name) override { return friendName == name; }
  bool IsTrading() override { return trading; }
  bool IsNpcWndOpen() override { return npcWndOpen; }
  DWORD GetMarketNpc() override { return marketNpc; }

  std::vector<std::string> calls;
  bool usable = true;
  bool autoPickOn = false;
  bool semiOn[2] = {};
  bool messenger = false;
  std::string friendName;
  bool trading = false;
  bool npcWndOpen = false;
  DWORD marketNpc = 0;
  int mouseX = 0, mouseY = 0;

 private:
  void Note(const std::string& call) { calls.push_back(call); }
};

}  // namespace test
