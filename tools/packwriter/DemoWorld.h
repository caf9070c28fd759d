// The world files of the demo data, written under its data folder: the demo
// map "map/1.nmp", the pack "mmap.sgl" with its small-map picture, the ground
// tiles, the figures of the NPCs, the monsters (with the neighbour mouse's
// game figures) and the players (bodies 0 and 1 in "cloth1.sgl", hair 1 in
// "hair1.sgl"), the magic catalogue "magicfile.mag" with the demo skills'
// shows and their pictures in "effect.sgl", the animation bulletin's pictures
// in "magic2.sgl", the demo pet's figure in "pet1.sgl". Files that exist
// already are kept.
#pragma once

#include <cstdint>
#include <string>

namespace packwriter {

// The demo pet's figure: a creature of this body, eight frames standing
// (pictures body x 700 and on, the same from every side).
constexpr uint16_t DEMO_PET_FIGURE = 3;

// Another player's looks: the second body and the hair drawn over it (the
// player's own figure is body 0 without hair), the hair tinted golden by
// hair colour 6; and the 13 looks bytes that say so.
constexpr uint16_t DEMO_PARTNER_BODY = 1, DEMO_PARTNER_HAIR = 1;
constexpr uint8_t DEMO_PARTNER_HAIR_COLOUR = 6;
constexpr uint8_t DEMO_PARTNER_LOOKS[13] = {0, 0, DEMO_PARTNER_BODY, 0, 0, 0, 0, 0, DEMO_PARTNER_HAIR, 0,
                                            DEMO_PARTNER_HAIR_COLOUR, 0, 0};

// The monster looks of the neighbour mouse's game figures.
constexpr uint16_t DEMO_MOUSE_FIGURES[] = {104, 106, 109};

// False when a file could not be written.
bool WriteDemoWorld(const std::string& dataDir);

}  // namespace packwriter
