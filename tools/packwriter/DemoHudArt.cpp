#include "tools/packwriter/DemoHudArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "tools/packwriter/DemoArt.h"
#include "tools/packwriter/DemoInterface.h"

namespace packwriter {

namespace {

constexpr float kPi = 3.14159265f;
constexpr uint16_t kHudInk = Argb(15, 15, 14, 11), kHudOutline = Argb(15, 1, 1, 2);

// The function buttons' pictograms, in the buttons' order of looks: the
// figure (equipment), the bag, the flask (compose), two heads (friends), the
// flag (group), the house, the coins (trade), the scroll (missions), the star
// (skills) and the gear (settings).
enum EPanelIcon {
  kIconFigure,
  kIconBag,
  kIconFlask,
  kIconFriends,
  kIconFlag,
  kIconHouse,
  kIconCoins,
  kIconScroll,
  kIconStar,
  kIconGear,
  kPanelIcons
};
constexpr uint16_t kPanelFaces[kPanelIcons] = {
    Argb(15, 4, 5, 9), Argb(15, 7, 5, 3), Argb(15, 3, 7, 6), Argb(15, 7, 4, 7), Argb(15, 3, 6, 3),
    Argb(15, 8, 4, 3), Argb(15, 7, 6, 2), Argb(15, 5, 4, 8), Argb(15, 3, 5, 8), Argb(15, 5, 5, 6)};

bool InEllipse(float u, float v, float cu, float cv, float ru, float rv) {
  const float du = (u - cu) / ru, dv = (v - cv) / rv;
  return du * du + dv * dv <= 1.0f;
}

// Whether the pictogram covers the point (u, v) of its square, both from -1
// to 1.
bool PanelIconInk(int icon, float u, float v) {
  const float angle = std::atan2(v, u), radius = std::sqrt(u * u + v * v);
  switch (icon) {
    case kIconFigure:
      return InEllipse(u, v, 0, -0.45f, 0.3f, 0.3f) || (v > 0.0f && v < 0.9f && InEllipse(u, v, 0, 0.9f, 0.75f, 0.85f));
    case kIconBag:
      return InEllipse(u, v, 0, 0.3f, 0.7f, 0.6f) || (std::abs(u) < 0.2f && v > -0.6f && v < 0) ||
             InEllipse(u, v, 0, -0.7f, 0.45f, 0.17f);
    case kIconFlask:
      return InEllipse(u, v, 0, 0.4f, 0.6f, 0.5f) || (std::abs(u) < 0.18f && v > -0.8f && v < 0) ||
             (std::abs(u) < 0.33f && v >= -0.95f && v <= -0.8f);
    case kIconFriends:
      for (float cu : {-0.42f, 0.42f}) {
        if (InEllipse(u, v, cu, -0.35f, 0.25f, 0.25f)) return true;
        if (v > 0.0f && v < 0.85f && InEllipse(u, v, cu, 0.85f, 0.42f, 0.75f)) return true;
      }
      return false;
    case kIconFlag:
      return (std::abs(u + 0.55f) < 0.09f && std::abs(v) < 0.92f) ||
             (u > -0.5f && u < 0.75f && v > -0.88f && v < -0.05f &&
              !(u > 0.5f && std::abs(v + 0.465f) < (u - 0.5f) * 1.2f));
    case kIconHouse:
      if (v >= -0.95f && v < -0.1f && std::abs(u) <= (v + 0.95f) * 1.05f) return true;
      return std::abs(u) < 0.62f && v >= -0.1f && v < 0.85f && !(std::abs(u) < 0.18f && v > 0.3f);
    case kIconCoins:
      for (float cu : {-0.3f, 0.3f}) {
        const float cv = cu < 0 ? 0.25f : -0.25f;
        if (InEllipse(u, v, cu, cv, 0.55f, 0.55f) && !InEllipse(u, v, cu, cv, 0.3f, 0.3f)) return true;
      }
      return false;
    case kIconScroll:
      if (InEllipse(u, v, 0, -0.72f, 0.68f, 0.16f) || InEllipse(u, v, 0, 0.72f, 0.68f, 0.16f)) return true;
      return std::abs(u) < 0.56f && std::abs(v) < 0.72f &&
             !(std::abs(u) < 0.36f && std::abs(std::fmod(v + 0.9f, 0.3f) - 0.15f) < 0.05f);
    case kIconStar: {
      // Five points: the radius runs between the points' and the dents'.
      const float turn = std::fmod(angle + kPi / 2 + 4 * kPi, 2 * kPi / 5) / (2 * kPi / 5);
      return radius <= 0.42f + 0.53f * std::abs(1 - 2 * turn);
    }
    case kIconGear: {
      const float tooth = std::fmod(angle + 4 * kPi, 2 * kPi / 8) / (2 * kPi / 8);
      const float outer = std::abs(tooth - 0.5f) > 0.22f ? 0.95f : 0.72f;
      return radius <= outer && radius >= 0.3f;
    }
    default:
      return false;
  }
}

// A function button's face: a bevelled tile with its pictogram in the
// button row and a sunken plate below, where the panel writes its caption.
ImageFrame PanelButton(const SDemoPanelButtons& b, int icon, int piece) {
  const int width = b.pitch, height = b.height;
  ImageFrame tile = ButtonArt(width, height, kPanelFaces[icon], piece, "", nullptr);
  const int shift = piece == 2 ? 1 : 0;
  const float half = (b.rowHeight - 10) / 2.0f;
  const float cx = width / 2.0f + shift, cy = b.rowHeight / 2.0f + 1 + shift;
  const uint16_t ink = piece == 1 ? Argb(15, 15, 15, 14) : kHudInk;
  auto covers = [&](int x, int y) { return PanelIconInk(icon, (x + 0.5f - cx) / half, (y + 0.5f - cy) / half); };
  for (int y = 3; y < b.rowHeight; y++) {
    for (int x = 3; x < width - 3; x++) {
      uint16_t& p = tile.pixels[static_cast<size_t>(y) * width + x];
      if (covers(x, y)) {
        // Lit from the upper left: the pictogram's lower right edge is shaded.
        p = covers(x + 1, y + 1) ? ink : Darker(ink, 0.35f);
      } else if (covers(x - 1, y) || covers(x + 1, y) || covers(x, y - 1) || covers(x, y + 1)) {
        p = kHudOutline;
      }
    }
  }
  const int captionTop = b.rowHeight + DEMO_PANEL_CAPTION_GAP;
  Lay(tile, SlotArt(width - 6, height - captionTop + 1), 3, captionTop - 3);
  return tile;
}

void AddPanelButtons(PackWriter& pack) {
  for (const SDemoPanelButtons& b : {DEMO_WIDE_PANEL_BUTTONS, DEMO_NARROW_PANEL_BUTTONS}) {
    for (int icon = 0; icon < kPanelIcons; icon++) {
      for (int piece = 0; piece < 3; piece++) {
        pack.Add(LookPicture(b.firstLook + icon, piece), ArtRecord(PanelButton(b, icon, piece)));
      }
    }
  }
}

// The player's monitor (frame style 146): the portrait's well (the box 64 x
// 64 at (6, 5)), a badge under the level the monitor writes at (65, 47) over
// the box's lower right corner, the first character of each bar's label left
// of the health, mana and vigour bars (at x 92, y 4 / 19 / 34, 73 x 8) and
// the experience's label right of its box (22 x 12 at (88, 52)). The bars'
// outlines reach the monitor's last column (166; the pet's monitor stands at
// 167): each bar lies in a flat groove cut through the frame's right side,
// whose gold line runs between the grooves.
constexpr int kPlayerMonitorFrame = 146, kPlayerMonitorWidth = 167, kPlayerMonitorHeight = 76;
constexpr int kPlayerBarX = 92, kPlayerBarHeight = 8, kPlayerBarYs[] = {4, 19, 34};
constexpr int kLevelBadgeX = 62, kLevelBadgeY = 46, kLevelBadgeWidth = 25, kLevelBadgeHeight = 25;
ImageFrame PlayerMonitorFrame(const CaptionFont* font) {
  ImageFrame frame = BevelPanel(kPlayerMonitorWidth, kPlayerMonitorHeight, demoart::kSheet);
  const auto at = [&](int x, int y) -> uint16_t& { return frame.pixels[static_cast<size_t>(y) * kPlayerMonitorWidth + x]; };
  const int right = kPlayerMonitorWidth - 1;
  for (int y = 3; y < kPlayerMonitorHeight - 3; y++) {
    for (int x = right - 3; x < right; x++) at(x, y) = at(right - 4, y);
    at(right, y) = demoart::kRim;
  }
  const uint16_t groove = Argb(15, 1, 1, 3), grooveEdge = Argb(15, 0, 0, 1);
  for (int barY : kPlayerBarYs) {
    for (int y = barY - 2; y <= barY + kPlayerBarHeight; y++) {
      for (int x = kPlayerBarX - 2; x <= right; x++) {
        at(x, y) = y == barY - 2 || x == kPlayerBarX - 2 ? grooveEdge : groove;
      }
    }
  }
  Lay(frame, SlotArt(68, 68), 4, 3);
  Lay(frame, SlotArt(kLevelBadgeWidth, kLevelBadgeHeight, Argb(15, 2, 2, 5)), kLevelBadgeX, kLevelBadgeY);
  ShadowedLabel(frame, font, 77, 3, "体");
  ShadowedLabel(frame, font, 77, 18, "魔");
  ShadowedLabel(frame, font, 77, 33, "精");
  ShadowedLabel(frame, font, 114, 52, "经验");
  return frame;
}

// The portrait button (look 456) lies over the portrait box (at (6, 5)): a
// rim, clear inside, and clear where the level's badge covers the box's
// lower right corner, so that the level the monitor writes there stands on
// its badge alone.
constexpr int kPortraitLook = 456, kPortraitBoxX = 6, kPortraitBoxY = 5, kPortraitBoxSide = 64;
ImageFrame PortraitButton(int piece) {
  ImageFrame rim = ButtonArt(kPortraitBoxSide, kPortraitBoxSide, kClear, piece, "", nullptr);
  for (int y = kLevelBadgeY - kPortraitBoxY; y < kPortraitBoxSide; y++) {
    for (int x = kLevelBadgeX - kPortraitBoxX; x < kPortraitBoxSide; x++) {
      rim.pixels[static_cast<size_t>(y) * kPortraitBoxSide + x] = kClear;
    }
  }
  return rim;
}

// The pet's monitor (frame style 77): the portrait's well at the left, a
// badge under the level the monitor writes at (53, 32) with its label above,
// and the grooves of the vigour and intimacy bars (59 x 8 at x 77, y 29 /
// 43, which the monitor draws only while a pet is out) with their labels
// right of them.
constexpr int kPetMonitorFrame = 77, kPetBarX = 77, kPetBarWidth = 59, kPetBarHeight = 8;
ImageFrame PetMonitorFrame(const CaptionFont* font) {
  ImageFrame frame = BevelPanel(DEMO_PET_MONITOR_WIDTH, DEMO_PET_MONITOR_HEIGHT, demoart::kSheet);
  Lay(frame, SlotArt(46, 50), 4, 5);
  Lay(frame, SlotArt(22, 16, Argb(15, 2, 2, 5)), 50, 30);
  ShadowedLabel(frame, font, 54, 17, "级");
  for (int barY : {29, 43}) Lay(frame, SlotArt(kPetBarWidth + 2, kPetBarHeight + 2), kPetBarX - 1, barY - 1);
  ShadowedLabel(frame, font, 141, 27, "活力");
  ShadowedLabel(frame, font, 141, 41, "亲密");
  return frame;
}

// The pet monitor's portrait of the demo's pet (appearance 0: the pets'
// looks word the demo sends is 0), which the monitor also shows while no pet
// is out: the round creature of the town with its two ears, its head filling
// the portrait's well. The monitor draws it at (-3, -1): the well's inside
// (6-48, 7-53) lies at 9-51, 8-54 of the picture. Offset 0 is the portrait
// pressed, 1 the plain one; a pet with a state shows 96 + 3, 4 or 5 (states
// 1, 4 and 2): pleased, tired and sleepy.
constexpr int kPetPortraitBase = 1355, kPetStateShift = 96;
constexpr int kPetPortraitWidth = 54, kPetPortraitHeight = 56;
enum EPetFace { kPetPressed, kPetPlain, kPetPleased, kPetTired, kPetSleepy };
ImageFrame PetPortrait(EPetFace face) {
  const int shift = face == kPetPressed ? 1 : 0, cx = 30 + shift, cy = 35 + shift;
  const uint16_t fur = face == kPetPressed ? Argb(15, 13, 10, 6) : Argb(15, 15, 11, 7);
  const uint16_t ear = Argb(15, 12, 8, 4), eye = Argb(15, 2, 2, 2), mouth = Argb(15, 9, 3, 3);
  return Paint(kPetPortraitWidth, kPetPortraitHeight, [=](int x, int y) -> uint16_t {
    const int dx = x - cx, dy = y - cy;
    const bool head = dx * dx * 14 * 14 + dy * dy * 19 * 19 <= 19 * 19 * 14 * 14;
    if (head) {
      // Eyes: open dots, closed lines when sleepy, half shut when tired; the
      // mouth smiles when pleased and droops when tired.
      for (int side : {-7, 7}) {
        const int ex = dx - side, ey = dy + 3;
        if (face == kPetSleepy ? (ey == 0 && std::abs(ex) <= 2)
                               : (std::abs(ex) <= 1 && ey >= (face == kPetTired ? 0 : -1) && ey <= 1)) {
          return eye;
        }
      }
      const int my = face == kPetPleased ? 7 - std::abs(dx) / 2 : face == kPetTired ? 6 + std::abs(dx) / 2 : 6;
      if (std::abs(dx) <= 3 && dy == my) return mouth;
      if (std::abs(dx) >= 11 && std::abs(dx) <= 13 && dy >= 3 && dy <= 4) return Argb(15, 15, 8, 8);  // cheeks
      return Mix(Lighter(fur, 0.2f), Darker(fur, 0.25f), static_cast<float>(dy + 14) / 28);
    }
    // The ears above the head, and a dark edge round head and ears.
    const auto inEar = [&](int px, int py) {
      for (int side : {-10, 10}) {
        const int ex = px - cx - side, ey = py - (cy - 16);
        if (ey >= -7 && ey <= 2 && std::abs(ex) <= (ey + 8) / 2) return true;
      }
      return false;
    };
    if (inEar(x, y)) return ear;
    for (int oy = -1; oy <= 1; oy++) {
      for (int ox = -1; ox <= 1; ox++) {
        const int ex = x + ox - cx, ey = y + oy - cy;
        if (ex * ex * 14 * 14 + ey * ey * 19 * 19 <= 19 * 19 * 14 * 14 || inEar(x + ox, y + oy)) return kHudOutline;
      }
    }
    return kClear;
  });
}

void AddPetPortraits(PackWriter& pack) {
  pack.Add(kPetPortraitBase, ArtRecord(PetPortrait(kPetPressed)));
  pack.Add(kPetPortraitBase + 1, ArtRecord(PetPortrait(kPetPlain)));
  const struct {
    int offset;
    EPetFace face;
  } states[] = {{3, kPetPleased}, {4, kPetTired}, {5, kPetSleepy}};
  for (const auto& s : states) pack.Add(kPetPortraitBase + kPetStateShift + s.offset, ArtRecord(PetPortrait(s.face)));
}

// The player's portraits (3700 + the expression, kind 0: the demo's
// character, a man, is of that kind): the traveller as he stands in the
// town, an orange coat and a dark band of hair, with the expression's mouth.
constexpr int kTravellerPortrait = 3700, kExpressions = 6, kPortraitSide = 64;
ImageFrame TravellerPortrait(int expression) {
  constexpr int w = kPortraitSide, h = kPortraitSide, cx = w / 2, head = 11, headY = 19;
  const uint16_t coat = Argb(15, 14, 9, 3), hair = Argb(15, 2, 2, 2), skin = Argb(15, 15, 12, 10);
  return Paint(w, h, [=](int x, int y) {
    const int dx = x - cx, dy = y - headY;
    if (std::abs(dx) <= head + 1 && dy >= -head - 1 && dy < -head / 3 && dx * dx + dy * dy <= (head + 1) * (head + 1)) {
      return hair;
    }
    if (dx * dx + dy * dy <= head * head) {
      if ((dx == -4 || dx == 4) && (dy == -1 || dy == 0)) return expression == 5 && dy == -1 ? skin : kHudOutline;
      const int mouthY = 5 + (expression == 2 ? std::abs(dx) / 2 : expression == 4 ? -std::abs(dx) / 2 : 0);
      if (std::abs(dx) <= (expression == 1 ? 2 : 3) && (dy == mouthY || (expression == 1 && dy == mouthY + 1))) {
        return Argb(15, 10, 4, 4);
      }
      return skin;
    }
    const int top = headY + head, half = 9 + (y - top) * w / (3 * h);
    if (y >= top && y < h - 2 && std::abs(dx) < half) {
      return std::abs(dx) < half - 2 ? Mix(coat, Darker(coat, 0.4f), static_cast<float>(y) / h) : Darker(coat, 0.6f);
    }
    return kClear;
  });
}

// The lower right corner's second row: the help level (209), the ranking
// (766) and the help (452), each as narrow as the corner allows and its two
// characters written down it; the shortcut switch above them (451) keeps the
// windows' help mark it shares.
void AddCornerButtons(PackWriter& pack, const CaptionFont* font) {
  constexpr int kWidth = 16, kHeight = 30, kLine = CaptionFont::kHeight + 1;
  const struct {
    int look;
    uint16_t face;
    const char* glyphs[2];
  } buttons[] = {{209, Argb(15, 7, 5, 3), {"指", "引"}},
                 {766, Argb(15, 7, 6, 2), {"排", "行"}},
                 {452, Argb(15, 4, 6, 9), {"帮", "助"}}};
  for (const auto& b : buttons) {
    for (int piece = 0; piece < 3; piece++) {
      ImageFrame face = ButtonArt(kWidth, kHeight, b.face, piece, "", nullptr);
      const int shift = piece == 2 ? 1 : 0, top = (kHeight - 2 * kLine) / 2 + 1;
      DrawDown(face, font, (kWidth - CaptionFont::kGbkWidth) / 2 + shift, top + shift, kLine, b.glyphs,
               Argb(15, 15, 15, 13));
      pack.Add(LookPicture(b.look, piece), ArtRecord(face));
    }
  }
}

}  // namespace

void AddHudArt(PackWriter& pack, const CaptionFont* font) {
  AddPanelButtons(pack);
  AddWindowFrame(pack, kPlayerMonitorFrame, PlayerMonitorFrame(font));
  AddWindowFrame(pack, kPetMonitorFrame, PetMonitorFrame(font));
  for (int piece = 0; piece < 3; piece++) pack.Add(LookPicture(kPortraitLook, piece), ArtRecord(PortraitButton(piece)));
  AddPetPortraits(pack);
  for (int e = 0; e < kExpressions; e++) pack.Add(kTravellerPortrait + e, ArtRecord(TravellerPortrait(e)));
  AddCornerButtons(pack, font);
}

}  // namespace packwriter
