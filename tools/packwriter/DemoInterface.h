// The interface pictures of the demo data: plain generated art for the login
// screen at 800 x 600 (logo, scenery, effects, band frames, particles, the
// guide fairy with her sparks and bubble), the account and server-group
// windows' frames, their buttons, the soft keyboard's keys and the load
// lights, and the windows of the character selection and of the login's
// verifications. The demo data and the golden frames of the login windows are
// drawn from them.
#pragma once

#include <cstdint>

#include "tools/packwriter/CaptionFont.h"
#include "tools/packwriter/PackWriter.h"

namespace packwriter {

// With a font, the buttons' pictures carry their captions (the demo data's);
// without one they are plain faces.

// Adds the login screen's pictures to an interface pack.
void AddLoginInterface(PackWriter& pack, const CaptionFont* font = nullptr);

// The frames of the character selection's windows (the two panels, creation,
// restore), of the token, security-card and authentication windows and of the
// message boxes they ask with.
struct SDemoFrame {
  int nStyle, nWidth, nHeight;
};
extern const SDemoFrame kCharacterFrames[];
extern const int kCharacterFrameCount;

// Adds the pictures of the character selection, the token, the security card
// and the authentication windows: their frames and buttons, the portraits'
// frames, the token's digit box, the card, and the rainbow.
void AddCharacterInterface(PackWriter& pack, const CaptionFont* font = nullptr);

// Adds the game screen's pictures: the game panel's frames and its function
// buttons, the chat box's channel tabs, buttons and scroll bar, the system menu and settings, the skill window's pictures, the
// guide's and house's notice frame, the health notices' picture, the
// activity bulletins' windows and picture, the story window's pictures for
// the guide's story, the mini map's marks.
void AddGameInterface(PackWriter& pack, const CaptionFont* font = nullptr);

// Adds the restaurant's progress bar (AddGameInterface adds it too): its back
// (picture 8086) and its fill (8087), 201 x 10 each, the fill stretched to the
// share done.
void AddRestaurantProgressBar(PackWriter& pack);

// The demo game server's bulletins: the picture bulletin's picture number
// (interface picture 4400 + it), and the animation bulletin's effect, whose
// DEMO_BULLETIN_CARTOON_FRAMES pictures follow DEMO_BULLETIN_CARTOON_BASE in
// the pack "magic2" (DemoBulletinCartoonPack).
constexpr uint16_t DEMO_BULLETIN_PICTURE = 1;
constexpr uint16_t DEMO_BULLETIN_CARTOON = 12;
constexpr uint16_t DEMO_BULLETIN_CARTOON_BASE = 0;
constexpr int DEMO_BULLETIN_CARTOON_FRAMES = 4;
PackWriter DemoBulletinCartoonPack();

// The demo data's interface pack: a few placeholder entries, the login and
// character selection pictures and the game panel's.
PackWriter DemoInterfacePack(const CaptionFont* font = nullptr);

// The mini map's frame (window style 39): expanded, the map picture's area
// over the strip with the map's name, the switch and the weather button;
// collapsed, the strip alone. The character creation window's frame has the
// same style number; the demo pack draws it for the mini map, which stands
// on the screen all through the game (the creation window is larger than
// this frame).
constexpr int DEMO_MINI_MAP_FRAME = 39;
constexpr int DEMO_MINI_MAP_WIDTH = 120, DEMO_MINI_MAP_HEIGHT = 174, DEMO_MINI_MAP_STRIP_HEIGHT = 58;
// The pet monitor's frame, and the portrait mask of that size.
constexpr int DEMO_PET_MONITOR_WIDTH = 170, DEMO_PET_MONITOR_HEIGHT = 60;
constexpr int DEMO_MINI_MAP_PICTURE_LEFT = 5, DEMO_MINI_MAP_PICTURE_TOP = 7, DEMO_MINI_MAP_PICTURE_RIGHT = 115,
              DEMO_MINI_MAP_PICTURE_BOTTOM = 116;

// The equipment window's guild skills (the guild skill data places each
// button): a strip under the window's own controls, two rows of at most six
// 40 x 40 buttons, DEMO_GUILD_SKILL_STEP_X apart in a row (a button writes its
// level right of its lower right corner, at (44, 32): the next button starts
// past it) and DEMO_GUILD_SKILL_STEP between the rows, the frame drawn as tall
// as the strip needs. DemoGuildSkillPlace gives skill i's corner (i from 1;
// skills past the eleven the window shows continue the rows).
constexpr int DEMO_GUILD_SKILL_COLUMNS = 6, DEMO_GUILD_SKILL_STEP = 46, DEMO_GUILD_SKILL_STEP_X = 56,
              DEMO_GUILD_SKILL_LEFT = 16, DEMO_GUILD_SKILL_TOP = 372;
constexpr int DEMO_EQUIPMENT_WIDTH = 360, DEMO_EQUIPMENT_HEIGHT = DEMO_GUILD_SKILL_TOP + 2 * DEMO_GUILD_SKILL_STEP + 6;
struct SDemoPlace {
  int x, y;
};
constexpr SDemoPlace DemoGuildSkillPlace(int skill) {
  return {DEMO_GUILD_SKILL_LEFT + (skill - 1) % DEMO_GUILD_SKILL_COLUMNS * DEMO_GUILD_SKILL_STEP_X,
          DEMO_GUILD_SKILL_TOP + (skill - 1) / DEMO_GUILD_SKILL_COLUMNS * DEMO_GUILD_SKILL_STEP};
}

// The demo data's mask pack: the shapes and hit masks its windows ask for
// (the mini map's shape, its picture's area, and its hit masks in both
// states, each over the whole frame so that every point hits).
PackWriter DemoMaskPack();

// A small verification picture as the login server sends it before packing:
// a 24-bit BMP of width x height with a few dark strokes.
Bytes DemoCodePicture(int width, int height);

}  // namespace packwriter
