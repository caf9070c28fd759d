// The drawing pieces of the demo's interface art, in A4R4G4B4: bevelled
// window frames with a title strip, buttons with their captions in the demo
// fonts, slot frames, item icons, edit boxes, tabs, meters and scroll bars.
// Every demo window is built from these, so that the demo's windows share one
// look: a dark blue sheet in a golden rim, lit from the upper left.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "tools/packwriter/CaptionFont.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/PackWriter.h"

namespace packwriter {

constexpr uint16_t Argb(int a, int r, int g, int b) {
  return static_cast<uint16_t>((a & 15) << 12 | (r & 15) << 8 | (g & 15) << 4 | (b & 15));
}
constexpr uint16_t kClear = Argb(0, 0, 0, 0);

// Mixes two pixels, t from 0 (a) to 1 (b), per nibble.
uint16_t Mix(uint16_t a, uint16_t b, float t);
// The pixel lightened towards white or darkened towards black by t (0-1),
// its alpha kept.
uint16_t Lighter(uint16_t p, float t);
uint16_t Darker(uint16_t p, float t);
// Whether (x, y) lies in the ring about (cx, cy) between the two radii (both
// included), or in the disc of radius r.
bool InRing(int x, int y, int cx, int cy, int inner, int outer);
bool InDisc(int x, int y, int cx, int cy, int r);

// The palette of the demo's windows.
namespace demoart {
constexpr uint16_t kRim = Argb(15, 12, 10, 5);       // golden rim
constexpr uint16_t kRimDark = Argb(15, 5, 4, 2);
constexpr uint16_t kSheet = Argb(14, 2, 3, 6);       // the window's sheet
constexpr uint16_t kTitle = Argb(15, 5, 4, 9);       // the title strip
constexpr uint16_t kText = Argb(15, 15, 14, 11);     // captions and labels
constexpr uint16_t kButton = Argb(15, 4, 6, 9);      // a plain button's face
constexpr uint16_t kSlot = Argb(15, 1, 1, 3);        // the inside of a slot or box
}  // namespace demoart

// A run-length coded record of one frame.
Bytes ArtRecord(const ImageFrame& frame);

// A sheet of `fill` in a two-pixel rim, lit from the upper left (its top and
// left edges lighter, the bottom and right darker), the sheet shaded darker
// towards the bottom.
ImageFrame BevelPanel(int width, int height, uint16_t fill, uint16_t rim = demoart::kRim);

// A window's frame: a bevelled sheet with a title strip along its top (its
// title centred when there is a font and a title) and, when `closeMark` is
// set, an "x" at the right of the strip where the window's close button lies.
// The strip ends at y `strip` (deeper for a window whose code writes its
// title or sets its close button lower than the common strip holds).
ImageFrame WindowArt(int width, int height, const char* title, const CaptionFont* font, bool closeMark = false,
                     uint16_t fill = demoart::kSheet, int strip = 22);

// A label in the windows' text colour, its top-left corner at (x, y), over
// its shadow a pixel down and to the right; nothing without a font.
void ShadowedLabel(ImageFrame& frame, const CaptionFont* font, int x, int y, const std::string& text);
// Writes the glyphs one under another in the colour, the first's top-left
// corner at (x, top), each `pitch` pixels below the one before; nothing
// without a font.
void DrawDown(ImageFrame& frame, const CaptionFont* font, int x, int top, int pitch,
              std::span<const char* const> glyphs, uint16_t colour);

// A button's face: piece 0 normal, 1 under the pointer (lighter), 2 pressed
// (the bevel turned in, the caption a pixel lower and to the right).
ImageFrame ButtonArt(int width, int height, uint16_t face, int piece, const std::string& caption,
                     const CaptionFont* font);

// A sunken frame: a slot of the bag, an edit box, a list's well.
ImageFrame SlotArt(int width, int height, uint16_t inside = demoart::kSlot);

// An item's icon: a rounded gem of the colour with a light spark, and the
// first character of the name over it when there is a font.
ImageFrame ItemIconArt(int side, uint16_t colour, const std::string& name, const CaptionFont* font);

// Lays `part` into `frame` with its top-left corner at (x, y); its clear
// pixels leave the frame's, and what falls outside the frame is cut.
void Lay(ImageFrame& frame, const ImageFrame& part, int x, int y);

// The first of a window style's two frame pictures, as the windows number them.
int FramePicture(int style);
// Adds a picture a window draws as its sheet. A window hides what lies behind
// it: every pixel of the sheet that is not clear is written opaque, so only
// the holes a window leaves on purpose (for what it draws under its frame)
// show through.
void AddWindowPicture(PackWriter& pack, int picture, const ImageFrame& frame);
// Adds a window style's two frame pictures (normal and switched state), as
// window sheets.
void AddWindowFrame(PackWriter& pack, int style, const ImageFrame& frame);
// The picture of a look's button face (0 normal, 1 under the pointer, 2 pressed).
int LookPicture(int look, int piece);
// Adds a look's three button faces.
void AddLookButton(PackWriter& pack, int look, int width, int height, uint16_t face, const std::string& caption,
                   const CaptionFont* font);

}  // namespace packwriter
