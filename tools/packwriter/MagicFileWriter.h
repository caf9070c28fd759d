// Writer of "magicfile.mag", the catalogue of magic shows: a 16-byte header,
// the version 65537, the magic descriptions each followed by its stage tree,
// then the 32-byte effect descriptions. Little-endian.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/packwriter/ImageWriter.h"

namespace packwriter {

// A node of a stage tree; its children form the stage that follows it.
struct MagicNode {
  uint32_t effectId = 0;
  uint32_t mask = 0;
  std::vector<MagicNode> children;
};

struct MagicDes {
  uint32_t key = 0;
  uint32_t flags = 0;
  std::string name;          // at most 16 bytes (GBK)
  uint32_t switchNumber = 0;
  uint32_t stateNumber = 0;
  uint32_t aura = 0;
  uint32_t unused = 0;
  uint16_t ignored = 0;      // the word after the has-tree flag
  std::vector<MagicNode> stage;  // the first stage; empty: no tree follows
};

struct EffectDes {
  uint16_t id = 0;
  uint16_t base = 0;         // images base + 1 onward
  uint16_t imageCount = 0;
  uint16_t duration = 0;     // frames of one cycle
  int16_t offsetX = 0, offsetY = 0;
  uint8_t directions = 0;    // direction count minus one
  uint8_t perDirection = 0;
  uint8_t pack = 21;         // image pack minus 33 (21: "effect")
  uint8_t blend = 0;
};

struct MagicFile {
  std::string header = std::string("magic des", 10);  // with its zero byte
  uint32_t version = 65537;
  std::vector<MagicDes> magics;
  std::vector<EffectDes> effects;
};

Bytes MagicFileBytes(const MagicFile& file);
// One node record {effect id, mask, has-child, has-sibling}, for trees built by hand.
void AppendMagicNode(Bytes& out, uint32_t effectId, uint32_t mask, bool hasChild, bool hasSibling);

// The demo catalogue: the level-up shows, the hit digits and sparks, a state
// loop and an aura, each effect a run of four pictures of the pack "effect".
MagicFile DemoMagicFile();

// The demo character's skills, one on each of the keys F1-F7 in this order,
// each with the colour of its show: a ring widening around the caster in
// DEMO_SKILL_FRAMES pictures of the pack "effect" from DemoSkillPicture(i) + 1.
struct DemoSkill {
  uint16_t id;
  const char* name;
  uint16_t colour;  // A4R4G4B4
};
constexpr int DEMO_SKILL_COUNT = 7;
extern const DemoSkill DEMO_SKILLS[DEMO_SKILL_COUNT];
constexpr int DEMO_SKILL_FRAMES = 8;
constexpr int DEMO_SKILL_RING_WIDTH = 128, DEMO_SKILL_RING_HEIGHT = 64;
constexpr uint16_t DemoSkillEffect(int i) { return static_cast<uint16_t>(1000 + i); }
// The first of a skill's three pictures in the interface pack (normal, under
// the pointer, pressed), as the client's skill table numbers them for ids 1-14.
constexpr int DemoSkillIcon(uint16_t id) { return 3300 + 3 * id; }
// The size of every skill icon of the demo pack (and of the skill buttons'
// frame, 3300): a skill button takes its icon's size, and draws the badges of
// its count and key at fixed places from its corner, (35, 35) and (13, 42):
// over the lower right corner and from the lower edge down of an icon 40
// wide and 42 high. Forty is also the pet skills' buttons' width, which lie
// over the skill buttons on the shortcut bar, and no two points of a skill
// tree stand closer than 41 across or 59 down unless 42 across.
constexpr int DEMO_SKILL_ICON_WIDTH = 40, DEMO_SKILL_ICON_HEIGHT = 42;
constexpr uint16_t DemoSkillPicture(int i) { return static_cast<uint16_t>(200 + 10 * i); }
// The hit digits of the demo world: the pictures of 0-9 and the minus in the
// pack "effect" from DEMO_HIT_DIGIT_PICTURE + 1, each DEMO_HIT_DIGIT_WIDTH wide.
constexpr uint16_t DEMO_HIT_DIGIT_PICTURE = 300;
constexpr int DEMO_HIT_DIGIT_WIDTH = 14, DEMO_HIT_DIGIT_HEIGHT = 20;
// The catalogue of the demo world: DemoMagicFile with the hit digits drawn as
// thrown numbers from the digit pictures, a cast show for each demo skill,
// keyed by the skill's id, and the animation bulletin's effect.
MagicFile DemoWorldMagicFile();

}  // namespace packwriter
