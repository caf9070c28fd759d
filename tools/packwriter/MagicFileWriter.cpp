#include "tools/packwriter/MagicFileWriter.h"

#include <algorithm>
#include <iterator>

#include "tools/packwriter/Append.h"
#include "tools/packwriter/DemoInterface.h"

namespace packwriter {

namespace {

// Pre-order: a node, its children's subtree, then its next sibling's.
void AppendStage(Bytes& out, const std::vector<MagicNode>& stage) {
  for (size_t i = 0; i < stage.size(); ++i) {
    const MagicNode& n = stage[i];
    AppendMagicNode(out, n.effectId, n.mask, !n.children.empty(), i + 1 < stage.size());
    AppendStage(out, n.children);
  }
}

void AppendFixedText(Bytes& out, const std::string& text, size_t size) {
  for (size_t i = 0; i < size; ++i) out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

}  // namespace

void AppendMagicNode(Bytes& out, uint32_t effectId, uint32_t mask, bool hasChild, bool hasSibling) {
  AppendU32(out, effectId);
  AppendU32(out, mask);
  AppendU16(out, hasChild ? 1 : 0);
  AppendU16(out, hasSibling ? 1 : 0);
}

Bytes MagicFileBytes(const MagicFile& file) {
  Bytes out;
  AppendFixedText(out, file.header, 16);
  AppendU32(out, file.version);
  AppendU32(out, static_cast<uint32_t>(file.magics.size()));
  for (const MagicDes& m : file.magics) {
    AppendU32(out, m.key);
    AppendU32(out, m.flags);
    AppendFixedText(out, m.name, 16);
    AppendU32(out, m.switchNumber);
    AppendU32(out, m.stateNumber);
    AppendU32(out, m.aura);
    AppendU32(out, m.unused);
    AppendU16(out, m.stage.empty() ? 0 : 1);
    AppendU16(out, m.ignored);
    AppendStage(out, m.stage);
  }
  AppendU32(out, static_cast<uint32_t>(file.effects.size()));
  for (const EffectDes& e : file.effects) {
    AppendU16(out, e.id);
    AppendU16(out, e.base);
    AppendU16(out, e.imageCount);
    AppendU16(out, e.duration);
    AppendU16(out, static_cast<uint16_t>(e.offsetX));
    AppendU16(out, static_cast<uint16_t>(e.offsetY));
    out.insert(out.end(), 16, 0);
    out.push_back(e.directions);
    out.push_back(e.perDirection);
    out.push_back(e.pack);
    out.push_back(e.blend);
  }
  return out;
}

MagicFile DemoMagicFile() {
  MagicFile file;
  const uint32_t kFollowOwner = 0x20, kLoop = 0x100;
  // Plain one-stage shows: the level-up light, the hit digits and sparks.
  const uint32_t kPlain[] = {350, 356, 358, 360, 362, 501, 504, 560, 565, 566, 570, 572, 574, 575};
  uint16_t base = 0;
  for (uint32_t key : kPlain) {
    MagicDes m;
    m.key = key;
    m.stage = {{key, kFollowOwner, {}}};
    file.magics.push_back(m);
  }
  // The level-up value list (draw kind 4) and its two bars (draw kind 2).
  file.magics.push_back({353, 0, "", 0, 0, 0, 0, 0, {{353, kFollowOwner | 4u << 16, {}}}});
  file.magics.push_back({517, 0, "", 0, 0, 0, 0, 0, {{517, kFollowOwner | 2u << 16, {}}}});
  // A state loop (state bit 3) started by a flash, and an aura (index 1).
  file.magics.push_back({600, 0, "", 0, 3, 0, 0, 0, {{600, kFollowOwner, {{601, kFollowOwner | kLoop, {}}}}}});
  file.magics.push_back({610, 1, "", 0, 0, 1, 0, 0, {{610, kFollowOwner | kLoop, {}}}});
  for (uint32_t key : kPlain) file.effects.push_back({static_cast<uint16_t>(key), base += 4, 4, 8});
  for (uint16_t id : {353, 517, 600, 601, 610}) file.effects.push_back({id, base += 4, 4, 8});
  return file;
}

// Skills of the tree that need no target and whose buttons show their
// function key (the tree's skills 1 and 5 show none), so that each key's tag
// is drawn.
const DemoSkill DEMO_SKILLS[DEMO_SKILL_COUNT] = {
    {2, "火焰术", 0xFF52}, {3, "寒冰术", 0xF5CF}, {10, "疾风术", 0xF5E6}, {7, "雷击术", 0xFFE4},
    {9, "岩甲术", 0xFC84}, {11, "毒雾术", 0xFB5E}, {13, "治愈术", 0xFFFF},
};

MagicFile DemoWorldMagicFile() {
  MagicFile file = DemoMagicFile();
  constexpr uint32_t kFollowOwner = 0x20;
  // The damage over a struck figure (foe, plain, own, team): a thrown number
  // whose digits are the effect's images 1-10 (11 the minus).
  constexpr uint32_t kHitDigits[] = {501, 560, 565, 566};
  constexpr uint32_t kThrownNumber = 1u << 16;
  constexpr uint16_t kDigitImages = 11, kDigitFrames = 40;
  for (MagicDes& m : file.magics) {
    if (std::find(std::begin(kHitDigits), std::end(kHitDigits), m.key) != std::end(kHitDigits)) m.stage[0].mask |= kThrownNumber;
  }
  for (EffectDes& e : file.effects) {
    if (std::find(std::begin(kHitDigits), std::end(kHitDigits), e.id) == std::end(kHitDigits)) continue;
    e.base = DEMO_HIT_DIGIT_PICTURE;
    e.imageCount = kDigitImages;
    e.duration = kDigitFrames;
  }
  for (int i = 0; i < DEMO_SKILL_COUNT; i++) {
    MagicDes m;
    m.key = DEMO_SKILLS[i].id;
    m.name = DEMO_SKILLS[i].name;
    m.stage = {{DemoSkillEffect(i), kFollowOwner, {}}};
    file.magics.push_back(m);
    file.effects.push_back({DemoSkillEffect(i), DemoSkillPicture(i), DEMO_SKILL_FRAMES, DEMO_SKILL_FRAMES * 2});
  }
  // The animation bulletin's troop of puppets, in the pack "magic2" (34).
  EffectDes troop{DEMO_BULLETIN_CARTOON, DEMO_BULLETIN_CARTOON_BASE, DEMO_BULLETIN_CARTOON_FRAMES,
                  DEMO_BULLETIN_CARTOON_FRAMES * 6};
  troop.pack = 1;
  file.effects.push_back(troop);
  return file;
}

}  // namespace packwriter
