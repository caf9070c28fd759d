#include "tools/packwriter/DemoInterface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "platform/d3d/Bmp.h"
#include "tools/packwriter/DemoArt.h"
#include "tools/packwriter/DemoArtPictures.h"
#include "tools/packwriter/DemoGameWindows.h"
#include "tools/packwriter/DemoHudArt.h"
#include "tools/packwriter/MagicFileWriter.h"
#include "tools/packwriter/MaskWriter.h"

namespace packwriter {

namespace {

// The narrow game panel's bar (and its function buttons) and the house
// windows' depth; see AddGameInterface and AddHouseInterface.
constexpr int kNarrowPanelBar = 22, kHouseWindowHeight = 538;
// The login scenery asks for 30 frames of the selection's rainbow arc and 30
// of its glow; at the narrow screen the last glow frames' numbers are the mass
// quiz's boards (5471-5479), which the selection never shows (its count runs
// to 31 at most, a frame for each two).
constexpr int kRainbowFrames = 30, kMassQuizFirst = 5471, kMassQuizPictures = 9;

// Run-length coded: the demo's art is made of rows with few colours.
Bytes Record(const ImageFrame& frame) { return ArtRecord(frame); }

// A vertical gradient, in bands of eight rows so that rows repeat.
Painter Gradient(int height, uint16_t top, uint16_t bottom) {
  return [=](int, int y) { return Mix(top, bottom, static_cast<float>(y / 8 * 8) / height); };
}

// A panel: a border of one colour around a fill of another.
Painter Panel(int width, int height, uint16_t border, uint16_t fill) {
  return [=](int x, int y) {
    const bool edge = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
    return edge ? border : fill;
  };
}

// A button's three faces: normal, under the pointer, pressed.
// The captions of the demo's buttons by style, drawn into their pictures as
// a real interface pack has them. The server groups' buttons and the game
// panel's function buttons are captioned by the windows themselves.
const struct {
  int style;
  const char* caption;
} kButtonCaptions[] = {
    {71, "登录"},     {70, "保存帐号"}, {74, "帮助"},     {273, "软键盘"}, {73, "注册帐号"}, {75, "修改密码"},
    {72, "退出"},     {792, "刷新"},    {82, "取消"},     {76, "创建角色"}, {77, "恢复角色"}, {79, "删除角色"},
    {78, "进入游戏"}, {81, "确定"},     {84, "<"},        {85, ">"},        {274, "检查"},     {1, "x"},
    {4, "确定"},      {5, "取消"},      {455, "x"},       {885, "登录"},    {886, "返回"},
    {151, "系统设置"}, {153, "返回游戏"}, {152, "离开游戏"}, {380, "敬请期待"}, {159, "选择角色"}, {278, "选择角色"},
    {160, "返回登录"}, {161, "退出游戏"}, {162, "默认"},
    {88, "<"},        {89, ">"},
    {715, "家具图鉴"}, {716, "图鉴帮助"}, {717, "修理说明"}, {634, "修理"}, {633, "全部修理"}, {631, "取回"},
    {632, "全部取回"}, {629, "太阳能"}, {672, "能源水晶"}, {625, "充能"}, {646, "使用"}, {647, "设置"},
    {645, "领取"},
    // The house details' buttons: a name line's menu arrow (its menu talks to
    // or befriends the owner), enter, put the house out and take it back, the
    // message board (opened, and not opened yet), and inside another player's
    // house its magic furniture's functions.
    {699, "▼"}, {599, "进入小屋"}, {598, "放出小屋"}, {600, "收回小屋"}, {613, "留言板"}, {663, "开启留言"},
    {700, "魔法壁炉"}, {701, "水晶球"}, {702, "神秘之门"}, {703, "留言板"}, {704, "更多功能"},
    // The house settings: the name and mood's and the privacy's modify
    // buttons, the password button as it sets or lifts the password, and
    // the password's recovery.
    {698, "修改"}, {668, "设置密码"}, {667, "解除密码"}, {675, "找回密码"},
    // The chat box: its channel tabs, the function button, the switch buttons
    // to the side window and back, the hang-up button.
    {441, "综合"}, {442, "系统"}, {443, "战斗"}, {444, "私聊"}, {445, "队伍"}, {446, "旅团"}, {447, "喇叭"},
    {448, "功能"}, {449, "外置"}, {450, "内置"}, {454, "挂断"},
    // The skill window's list toggle, by the page it leads to: learning, and
    // back to looking at the skills.
    {203, "学习"}, {204, "察看"},
    // The dating centre's buttons.
    {425, "提交"}, {426, "关闭"}, {428, "结为宝贝"}, {429, "加为好友"}, {430, "搜索"}, {431, "登记资料"},
    {432, "按年龄"}, {433, "按星座"}, {434, "搜索"},
    // The club entries' main buttons and the party window's.
    {250, "+"}, {251, "-"}, {253, "组"}, {255, "友"}, {259, "团"}, {372, "侣"}, {778, "旅团功能"}, {794, "移组"},
    {263, "踢"}, {453, "音"},
    // The furnishing window's tools: turn, move one, put all back, cancel
    // (their tips say the rest).
    {593, "转"}, {588, "移"}, {590, "全"}, {589, "消"},
    // The love board's ring.
    {566, "发言"}, {567, "发言"}, {568, "红豆糕"}, {569, "点评"}, {570, "说明"}, {571, "销毁"},
    // The arena's and the shops' paging, sign-up, refresh, close, watch and
    // bet buttons (the lists' sort buttons stand under column heads the lists
    // write themselves).
    {90, "上"}, {91, "下"}, {97, "<"}, {98, ">"}, {312, "上页"}, {313, "下页"}, {99, "组队"},
    {299, "报名"}, {403, "刷新"}, {404, "关闭"}, {469, "成员"}, {492, "观战"}, {524, "取出"}, {542, "押注"},
};

// The caption of a button style: the table's, the soft keyboard's keys (28-69:
// enter, back, caps, shift, underscore, dot, the digits and the letters) and
// the security card's digits (887-896); empty for none.
std::string ButtonCaption(int style) {
  for (const auto& c : kButtonCaptions) {
    if (c.style == style) return c.caption;
  }
  static const char* const kSoftKeys[] = {"En", "Bk", "Cp", "Sh", "_", "."};
  const int key = style - 28;
  if (key >= 0 && key < 6) return kSoftKeys[key];
  if (key >= 6 && key < 16) return std::string(1, static_cast<char>('0' + key - 6));
  if (key >= 16 && key < 42) return std::string(1, static_cast<char>('a' + key - 16));
  if (style >= 887 && style <= 896) return std::string(1, static_cast<char>('0' + style - 887));
  return "";
}

// A button's three faces: normal, under the pointer, pressed (its caption a
// pixel lower and to the right), with the style's caption when there is a font.
void AddButton(PackWriter& pack, int style, int width, int height, uint16_t face, const CaptionFont* font) {
  const uint16_t hover = Mix(face, Argb(15, 15, 15, 15), 0.3f), pressed = Mix(face, Argb(15, 0, 0, 0), 0.3f);
  const uint16_t faces[3] = {face, hover, pressed};
  const std::string caption = font ? ButtonCaption(style) : "";
  for (int piece = 0; piece < 3; piece++) {
    const int id = 3 * style + piece + (style < 700 ? 500 : 7900);
    ImageFrame picture = Paint(width, height, Panel(width, height, Argb(15, 2, 2, 3), faces[piece]));
    if (!caption.empty()) font->DrawCentred(picture, caption, Argb(15, 15, 15, 13), piece == 2, piece == 2);
    pack.Add(id, Record(picture));
  }
}

// A tab of a vertical tab column: its three faces with the caption's
// characters one under another, as the column is narrower than a caption.
void AddColumnTab(PackWriter& pack, int style, int width, int height, uint16_t face, const std::string& caption,
                  const CaptionFont* font) {
  const uint16_t hover = Mix(face, Argb(15, 15, 15, 15), 0.3f), pressed = Mix(face, Argb(15, 0, 0, 0), 0.3f);
  const uint16_t faces[3] = {face, hover, pressed};
  std::vector<std::string> glyphs;
  for (size_t i = 0; i < caption.size(); i++) {
    const bool wide = static_cast<unsigned char>(caption[i]) >= 0x81 && i + 1 < caption.size();
    glyphs.push_back(caption.substr(i, wide ? 2 : 1));
    if (wide) i++;
  }
  constexpr int kLine = CaptionFont::kHeight + 1;
  const int top = (height - static_cast<int>(glyphs.size()) * kLine) / 2;
  for (int piece = 0; piece < 3; piece++) {
    const int id = 3 * style + piece + (style < 700 ? 500 : 7900);
    ImageFrame picture = Paint(width, height, Panel(width, height, Argb(15, 2, 2, 3), faces[piece]));
    for (size_t g = 0; font && g < glyphs.size(); g++) {
      const int shift = piece == 2 ? 1 : 0;
      font->Draw(picture, (width - font->Width(glyphs[g])) / 2 + shift, top + static_cast<int>(g) * kLine + shift,
                 glyphs[g], Argb(15, 15, 15, 13));
    }
    pack.Add(id, Record(picture));
  }
}

// The frame pictures of a window style (normal and switched state).
void AddFrame(PackWriter& pack, int style, int width, int height, const Painter& painter) {
  AddWindowFrame(pack, style, Paint(width, height, painter));
}
void AddFrame(PackWriter& pack, int style, int width, int height, uint16_t border, uint16_t fill) {
  AddFrame(pack, style, width, height, Panel(width, height, border, fill));
}


// A light spot of the scenery, drawn with the screen blend, which leaves what
// lies under black as it is: a disc on black, kept to the disc's square and
// placed by the picture's offset. As a screen-wide picture of black each spot
// took six of the device's largest pooled textures, more than the scroll
// between the scenery's halves could keep from frame to frame.
ImageFrame LightSpot(int cx, int cy, int r, uint16_t colour) {
  const int left = cx - r - 1, top = cy - r - 1, side = 2 * r + 3;
  ImageFrame spot = Paint(side, side, [=](int x, int y) {
    return InDisc(x + left, y + top, cx, cy, r) ? colour : Argb(15, 0, 0, 0);
  });
  spot.offsetX = left;
  spot.offsetY = top;
  return spot;
}

// A text in the caption font drawn `scale` times as large (each pixel of a
// glyph a square), with a dark shadow a square lower and to the right.
ImageFrame LargeText(const CaptionFont& font, const std::string& text, uint16_t colour, int scale) {
  ImageFrame small = Paint(CaptionFont::Width(text) + 1, CaptionFont::kHeight + 1, [](int, int) { return kClear; });
  font.Draw(small, 1, 1, text, Argb(15, 1, 1, 2));
  font.Draw(small, 0, 0, text, colour);
  return Paint(small.width * scale, small.height * scale, [&](int x, int y) {
    return small.pixels[static_cast<size_t>(y / scale) * small.width + x / scale];
  });
}

// The opening logo, full screen: the game's name in large gold letters in a
// ring on deep blue, a rule under the ring and, under it, the health notice
// a game's opening screen carries.
ImageFrame LogoPicture(int width, int height, const CaptionFont* font) {
  const int ringY = height * 7 / 15, ruleY = height * 47 / 60;
  ImageFrame logo = Paint(width, height, [=](int x, int y) {
    if (InRing(x, y, width / 2, ringY, 136, 150)) return Argb(15, 15, 13, 6);
    if (InRing(x, y, width / 2, ringY, 126, 130)) return Argb(15, 10, 8, 3);
    if (y >= ruleY && y < ruleY + 2 && x >= width / 2 - 200 && x < width / 2 + 200) return Argb(15, 12, 10, 5);
    return Gradient(height, Argb(15, 1, 2, 6), Argb(15, 0, 1, 3))(x, y);
  });
  if (!font) return logo;
  constexpr int kTitleScale = 4;
  const ImageFrame title = LargeText(*font, "奥维克境", Argb(15, 15, 13, 6), kTitleScale);
  Lay(logo, title, (width - title.width) / 2, ringY - title.height / 2);
  const char* const notice[] = {"健康游戏忠告", "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。",
                                "适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。"};
  int y = ruleY + 12;
  for (const char* line : notice) {
    const int x = (width - CaptionFont::Width(line)) / 2;
    font->Draw(logo, x + 1, y + 1, line, Argb(15, 0, 0, 1));
    font->Draw(logo, x, y, line, line == notice[0] ? Argb(15, 15, 13, 6) : Argb(15, 13, 13, 14));
    y += CaptionFont::kHeight + 6;
  }
  return logo;
}

// The login's scenery for a screen of width x height, its pictures from `base` (5000
// for 800 x 600, 6000 for 1024 x 768), and the logo.
void AddScenery(PackWriter& pack, int base, int width, int height, int logo, const CaptionFont* font) {
  pack.Add(logo, Record(LogoPicture(width, height, font)));
  // The emblem of the lower right corner, drawn at half size.
  // A golden star in a ring, clear around it.
  pack.Add(2604, Record(Paint(120, 60, [](int x, int y) {
             if (InRing(x, y, 60, 30, 24, 27)) return Argb(15, 15, 13, 6);
             const double a = std::atan2(y - 30.0, x - 60.0), r = std::hypot(x - 60.0, y - 30.0);
             const double reach = 10 + 10 * std::pow(std::abs(std::cos(2.5 * a)), 3);
             return r <= reach ? Argb(15, 14, 11, 3) : kClear;
           })));
  // The panorama: four half-screen tiles, sky over hills, the login half
  // bluer than the selection half.
  const uint16_t skies[4][2] = {{Argb(15, 3, 6, 12), Argb(15, 9, 11, 14)},
                                {Argb(15, 3, 6, 12), Argb(15, 9, 11, 14)},
                                {Argb(15, 6, 4, 10), Argb(15, 13, 9, 11)},
                                {Argb(15, 6, 4, 10), Argb(15, 13, 9, 11)}};
  for (int tile = 0; tile < 4; tile++) {
    const uint16_t top = skies[tile][0], bottom = skies[tile][1];
    pack.Add(base + 310 + tile, Record(Paint(width / 2, height, [=](int x, int y) {
               const int hill = 380 + static_cast<int>(40 * std::sin((x + tile * 400) / 90.0));
               if (y > hill) return Mix(Argb(15, 2, 7, 3), Argb(15, 1, 4, 2), static_cast<float>(y - hill) / 220);
               return Gradient(height, top, bottom)(x, y);
             })));
  }
  // The frame over everything: a dark border, clear inside.
  pack.Add(base + 335, Record(Paint(width, height, [=](int x, int y) {
             const bool border = x < 6 || y < 6 || x >= width - 6 || y >= height - 6;
             return border ? Argb(15, 1, 1, 2) : kClear;
           })));
  // The effects: a haze over the sky, a glow, and four light spots.
  pack.Add(base + 400, Record(Paint(width, 160, [=](int, int y) { return Argb(4 - y / 40, 15, 15, 15); })));
  pack.Add(base + 401, Record(Paint(300, 200, [](int x, int y) {
             return InDisc(x, y, 150, 140, 90) ? Argb(4, 6, 5, 2) : kClear;
           })));
  for (int i = 0; i < 4; i++) pack.Add(base + 402 + i, Record(LightSpot(120 + 180 * i, 60 + 30 * (i % 2), 14 + 4 * i, Argb(15, 5, 5, 3))));
  pack.Add(base + 410, Record(Paint(300, 200, [](int x, int y) {
             return InDisc(x, y, 150, 140, 90) ? Argb(4, 7, 3, 5) : kClear;
           })));
  pack.Add(base + 411, Record(LightSpot(600, 80, 20, Argb(15, 6, 4, 6))));
  // The band: 35 frames of a strip whose stripes move along; the two sets
  // of frames the scenery loads beside it (from the base and 200 on) are
  // the same strip in other hues. The base's first picture is the token's
  // digit box (drawn with the character selection's pictures).
  const uint16_t bands[3][2] = {{Argb(15, 14, 11, 4), Argb(15, 11, 7, 2)},
                                {Argb(15, 13, 9, 12), Argb(15, 9, 5, 9)},
                                {Argb(15, 8, 12, 14), Argb(15, 4, 8, 11)}};
  for (int set = 0; set < 3; set++) {
    for (int f = 0; f <= 34; f++) {
      const int id = base + (set == 0 ? 100 : set == 1 ? 0 : 200) + f;
      if (pack.Has(id)) continue;
      pack.Add(id, Record(Paint(372, 40, [=](int x, int y) {
                 if (y < 4 || y >= 36) return kClear;
                 return ((x + f * 4) / 24) % 2 ? bands[set][0] : bands[set][1];
               })));
    }
  }
  // The floating picture of the selection half (5350 on the narrow screen,
  // 5351 on the wide one).
  pack.Add(base == 5000 ? 5350 : 5351, Record(Paint(64, 64, [](int x, int y) {
             return InDisc(x, y, 32, 32, 28) ? Argb(15, 15, 12, 14) : kClear;
           })));
}

// A label a picture carries at (x, y).
struct SFrameLabel {
  int x, y;
  const char* text;
};

// The account window (351 x 500, as its code sizes it) in its two modes: a
// sheet as deep as its controls reach (the side buttons' row ends 80 below
// 154, or below 268 with the picture code), clear beneath, with the labels
// of the account and password boxes (and the code's, in the picture mode)
// left of the boxes' wells.
void AddAccountFrames(PackWriter& pack, const CaptionFont* font) {
  constexpr int kWidth = 351, kHeight = 500;
  const struct {
    int style, depth, boxWidth, boxCount;
    SFrameLabel boxes[3];  // the box's corner and label
  } modes[] = {
      {15, 240, 132, 2, {{96, 31, "帐号"}, {96, 64, "密码"}}},
      {281, 354, 137, 3, {{99, 58, "帐号"}, {99, 91, "密码"}, {99, 124, "验证码"}}},
  };
  for (const auto& m : modes) {
    ImageFrame frame = Paint(kWidth, kHeight, [](int, int) { return kClear; });
    Lay(frame, BevelPanel(kWidth, m.depth, demoart::kSheet), 0, 0);
    for (int b = 0; b < m.boxCount; b++) {
      const SFrameLabel& box = m.boxes[b];
      Lay(frame, SlotArt(m.boxWidth + 6, 20), box.x - 3, box.y - 3);  // the boxes write in white
      if (font) ShadowedLabel(frame, font, box.x - 10 - font->Width(box.text), box.y - 1, box.text);
    }
    AddWindowFrame(pack, m.style, frame);
  }
}

void AddWindows(PackWriter& pack, const CaptionFont* font) {
  // The account window in both modes and the server-group window.
  AddAccountFrames(pack, font);
  AddFrame(pack, 35, 220, 380, Argb(15, 12, 10, 5), Argb(13, 2, 4, 5));
  // The account window's two ornaments.
  pack.Add(6339, Record(Paint(24, 24, [](int x, int y) {
             return InDisc(x, y, 12, 12, 10) ? Argb(15, 15, 14, 8) : kClear;
           })));
  // Buttons: OK, save, help, quit, register, change password, soft keyboard,
  // refresh, the groups and the close button.
  AddButton(pack, 71, 80, 56, Argb(15, 4, 9, 4), font);
  AddButton(pack, 70, 96, 28, Argb(15, 5, 6, 10), font);
  AddButton(pack, 74, 96, 28, Argb(15, 5, 6, 10), font);
  AddButton(pack, 273, 96, 28, Argb(15, 5, 6, 10), font);
  AddButton(pack, 73, 88, 28, Argb(15, 7, 5, 9), font);
  AddButton(pack, 75, 88, 28, Argb(15, 7, 5, 9), font);
  AddButton(pack, 72, 88, 28, Argb(15, 9, 4, 4), font);
  AddButton(pack, 792, 64, 24, Argb(15, 6, 6, 6), font);
  AddButton(pack, 80, 120, 26, Argb(15, 3, 6, 9), font);
  AddButton(pack, 82, 64, 24, Argb(15, 9, 4, 4), font);
  // The load lights: blue, green, red, yellow.
  const uint16_t lights[4] = {Argb(15, 3, 5, 15), Argb(15, 3, 13, 3), Argb(15, 14, 2, 2), Argb(15, 14, 13, 2)};
  for (int i = 0; i < 4; i++) {
    pack.Add(3164 + i, Record(Paint(20, 20, [=](int x, int y) { return InDisc(x, y, 10, 10, 8) ? lights[i] : kClear; })));
  }
}

// The decoration of the login screens: the two particle glows, the guide
// fairy's three animations of 20 frames (wings beating, a different dress
// while turning and hovering), her three sparks, her speech bubble, and the
// 42 keys of the soft keyboard.
void AddDecoration(PackWriter& pack, const CaptionFont* font) {
  for (int kind = 0; kind < 2; kind++) {
    pack.Add(3168 + kind, Record(Paint(32, 32, [=](int x, int y) {
               const int d = (x - 16) * (x - 16) + (y - 16) * (y - 16);
               if (d > 225) return kClear;
               const int v = 15 - d / 16;
               return kind ? Argb(15, v, v, v / 2) : Argb(15, v, v, v);
             })));
  }
  const uint16_t dresses[3] = {Argb(15, 14, 6, 10), Argb(15, 12, 8, 14), Argb(15, 8, 12, 14)};
  for (int anim = 0; anim < 3; anim++) {
    for (int f = 0; f < 20; f++) {
      const int wing = 4 + (f < 10 ? f : 19 - f);  // the wings rise and fall
      pack.Add(6340 + anim * 20 + f, Record(Paint(40, 48, [=](int x, int y) {
                 if (InDisc(x, y, 20, 10, 6)) return Argb(15, 15, 13, 11);                  // head
                 if (y >= 16 && y < 40 && std::abs(x - 20) <= (y - 16) / 3 + 2) return dresses[anim];
                 if (y >= 14 && y < 14 + wing && (x < 12 || x >= 28) && std::abs(x - 20) < 19) return Argb(9, 13, 15, 15);
                 return kClear;
               })));
    }
  }
  for (int i = 0; i < 3; i++) {
    pack.Add(6336 + i, Record(Paint(12, 12, [=](int x, int y) {
               const bool star = x == 6 || y == 6 || std::abs(x - y) == i || std::abs(x + y - 12) == i;
               return star ? Argb(15, 15, 15, 10) : kClear;
             })));
  }
  pack.Add(3125, Record(Paint(220, 72, [](int x, int y) {
             const bool corner = (x < 4 || x >= 216) && (y < 4 || y >= 68);
             if (corner) return kClear;
             return x < 2 || y < 2 || x >= 218 || y >= 70 ? Argb(15, 12, 6, 10) : Argb(15, 15, 15, 14);
           })));
  for (int k = 0; k < 42; k++) AddButton(pack, 28 + k, 24, 24, Argb(15, 4, 6, 8 + k % 3), font);
}

// The rainbow of the selection: an arc, brighter in the later frames.
Painter RainbowArc(int step, int width) {
  return [=](int x, int y) {
    const int cx = width / 2;
    const int d = (x - cx) * (x - cx) + (y - 320) * (y - 320);
    if (d < 220 * 220 || d > 260 * 260 || y > 300) return Argb(15, 0, 0, 0);
    const int band = (static_cast<int>(std::sqrt(static_cast<double>(d))) - 220) / 8;
    const uint16_t colours[5] = {Argb(15, 9, 2, 2), Argb(15, 9, 6, 1), Argb(15, 8, 8, 1), Argb(15, 2, 8, 2),
                                 Argb(15, 2, 3, 9)};
    return Mix(Argb(15, 0, 0, 0), colours[band % 5], static_cast<float>(step + 1) / 16);
  };
}

// A check box's faces: an empty box, lighter under the pointer, and ticked.
void AddCheckBox(PackWriter& pack, int style) {
  constexpr int kSide = 16;
  for (int piece = 0; piece < 3; piece++) {
    const int id = 3 * style + piece + 500;
    pack.Add(id, Record(Paint(kSide, kSide, [=](int x, int y) {
               if (x < 2 || y < 2 || x >= kSide - 2 || y >= kSide - 2) return Argb(15, 12, 10, 5);
               const bool tick = piece == 2 && (x - 4 == y - 8 || (x - 7 == 11 - y && x >= 7)) && x >= 4 && x < 12;
               if (tick) return Argb(15, 15, 15, 12);
               return piece == 1 ? Argb(15, 4, 4, 7) : Argb(15, 2, 2, 4);
             })));
  }
}

// A window frame whose picture carries its labels, as the settings pages
// have them; without a font the labels are left out.
void AddLabelledFrame(PackWriter& pack, int style, int width, int height, uint16_t fill,
                      std::initializer_list<SFrameLabel> labels, const CaptionFont* font) {
  ImageFrame picture = Paint(width, height, Panel(width, height, Argb(15, 12, 10, 5), fill));
  if (font) {
    for (const SFrameLabel& l : labels) font->Draw(picture, l.x, l.y, l.text, Argb(15, 15, 14, 11));
  }
  AddWindowFrame(pack, style, picture);
}

// The skill window (frame styles 66 and 67, one a page) and the pictures it
// lays over its frame. The window places its mode tabs (a radio of looks 102
// and 103 from (27, 25), a tab every 81 pixels), the skill points' label (at
// (212, 465), the points right of it), the learn toggle (look 203 at (254,
// 487)) and the toggle's words at (40, 505); the tree's buttons are centred
// on their points from (48, 70), the highest at y 70 and the lowest at
// 427, between x 48 and 274, each with its count's badge at its lower right
// corner and its key's under it (to 62 below and 57 right of a button's
// corner). So the tabs are 22 high, clear of the highest button; the tree's
// sunken panel reaches from under the tabs to under the lowest key badge,
// round every button and badge of every tree, with a notch at its lower
// right for the skill points' label; and the frame is 530 high, with a well
// under the toggle's words above its rim.
constexpr int kSkillWidth = 330, kSkillHeight = 530;
constexpr int kSkillTabX = 27, kSkillTabY = 25, kSkillTabStep = 81, kSkillTabWidth = 80, kSkillTabHeight = 22;
constexpr int kSkillWordsX = 40, kSkillWordsY = 505;
constexpr int kSkillBadgeWidth = 22, kSkillBadgeHeight = 20;

// The panel's shape: its rectangle less the notch for the points' label.
bool InSkillPanel(int x, int y) {
  constexpr int kLeft = 14, kTop = kSkillTabY + kSkillTabHeight, kRight = 316, kBottom = 475;
  constexpr int kNotchLeft = 206, kNotchTop = 461;
  return x >= kLeft && x < kRight && y >= kTop && y < kBottom && !(x >= kNotchLeft && y >= kNotchTop);
}
// The panel with a two-pixel rim that follows its shape, `inside` within.
Painter SkillPanel(const Painter& inside) {
  const uint16_t edge = Argb(15, 8, 7, 4);
  return [=](int x, int y) {
    if (!InSkillPanel(x, y)) return kClear;
    for (int dy = -2; dy <= 2; dy++) {
      for (int dx = -2; dx <= 2; dx++) {
        if (!InSkillPanel(x + dx, y + dy)) return edge;
      }
    }
    return inside(x, y);
  };
}

void AddSkillWindowFrames(PackWriter& pack, const CaptionFont* font) {
  const uint16_t sheet = Argb(15, 3, 3, 6);
  ImageFrame frame = BevelPanel(kSkillWidth, kSkillHeight, sheet);
  Lay(frame, SlotArt(100, 20), kSkillWordsX - 6, kSkillWordsY - 4);
  if (font) {
    const char* const names[] = {"技能树", "技能列表"};
    for (int tab = 0; tab < 2; tab++) {
      const int x = kSkillTabX + kSkillTabStep * tab + (kSkillTabWidth - font->Width(names[tab])) / 2;
      font->Draw(frame, x, kSkillTabY + 5, names[tab], Argb(15, 15, 14, 11));
    }
  }
  for (int page : {66, 67}) AddWindowFrame(pack, page, frame);
  // The tabs frame the names on the sheet and leave them readable: a dim
  // rim, a lighter one under the pointer, and for the chosen tab (pressed)
  // a golden rim over a light wash.
  for (int look : {102, 103}) {
    for (int piece = 0; piece < 3; piece++) {
      const uint16_t rim = piece == 2 ? demoart::kRim : piece == 1 ? Argb(15, 10, 10, 13) : Argb(15, 6, 6, 9);
      const uint16_t wash = piece == 2 ? Argb(3, 12, 10, 4) : kClear;
      pack.Add(LookPicture(look, piece), ArtRecord(Paint(kSkillTabWidth, kSkillTabHeight, [=](int x, int y) {
                 const bool edge = x < 2 || y < 2 || x >= kSkillTabWidth - 2 || y >= kSkillTabHeight - 2;
                 return edge ? rim : wash;
               })));
    }
  }
}

// The skill tree's background, one for each profession byte (0-4, the
// novice's 9), with a trunk and its branches behind the skills; the list
// page's background with a band for each of its 16 rows; the skill points'
// label; and the badge under a skill's count and under its function key's
// name: a dark plate in a wooden rim, the count centred in it and the key's
// name six pixels in, a line of the 12-pixel font six rows down; at 22 wide
// the two badges of a button meet without covering each other.
void AddSkillBackgrounds(PackWriter& pack, const CaptionFont* font) {
  const uint16_t fill = Argb(15, 2, 3, 4), wood = Argb(15, 5, 4, 2), edge = Argb(15, 8, 7, 4);
  const Bytes tree = Record(Paint(kSkillWidth, kSkillHeight, SkillPanel([=](int x, int y) {
    const bool trunk = std::abs(x - kSkillWidth / 2) < 4 && y > 70 && y < 455;
    const bool branch = (y - 62) % 64 / 2 == 20 && x > 44 && x < 286;
    return trunk || branch ? wood : fill;
  })));
  for (int profession : {0, 1, 2, 3, 4, 9}) pack.Add(3220 + profession, tree);
  constexpr int kRowTop = 74, kRowHeight = 23, kRows = 16;
  pack.Add(4341, Record(Paint(kSkillWidth, kSkillHeight, SkillPanel([=](int, int y) {
             const int row = (y - kRowTop) / kRowHeight;
             const bool band = y >= kRowTop && row < kRows && row % 2 == 0;
             return band ? Argb(14, 3, 4, 6) : fill;
           }))));
  // The points' label with the well the window writes the points into
  // (their digits centred 75 pixels in, 5 down; room for three digits).
  constexpr int kPointsWidth = 100, kPointsHeight = 20, kWellLeft = 54;
  ImageFrame points = Paint(kPointsWidth, kPointsHeight, Panel(kPointsWidth, kPointsHeight, edge, Argb(15, 2, 2, 4)));
  Lay(points, SlotArt(kPointsWidth - kWellLeft - 2, kPointsHeight - 4, Argb(15, 0, 0, 1)), kWellLeft, 2);
  if (font) font->Draw(points, (kWellLeft - font->Width("技能点")) / 2, 4, "技能点", Argb(15, 15, 14, 11));
  pack.Add(3256, Record(points));
  pack.Add(3216, Record(Paint(kSkillBadgeWidth, kSkillBadgeHeight,
                              Panel(kSkillBadgeWidth, kSkillBadgeHeight, edge, Argb(15, 1, 1, 2)))));
}

// The system menu, its exit choices and the settings window's three pages
// (frame styles 49, 54 and 51-53) with their buttons and check boxes.
void AddSystemInterface(PackWriter& pack, const CaptionFont* font) {
  const uint16_t fill = Argb(13, 3, 3, 6);
  AddLabelledFrame(pack, 49, 150, 215, fill, {}, font);
  for (int look : {151, 152, 153, 380}) AddButton(pack, look, 110, 36, Argb(15, 4, 6, 9), font);
  AddLabelledFrame(pack, 54, 190, 205, fill, {}, font);
  for (int look : {159, 160, 161, 278}) AddButton(pack, look, 112, 36, Argb(15, 4, 6, 9), font);
  // The settings pages carry the three tabs' names; the tab buttons (a look
  // each, the next but one when shown, so that looks are shared) only frame them.
  constexpr int kLabelX = 60, kTabX = 21, kTabY = 40, kTabStep = 51;
  const SFrameLabel tabs[] = {{kTabX, kTabY, "画面"}, {kTabX, kTabY + kTabStep, "声音"}, {kTabX, kTabY + 2 * kTabStep, "游戏"}};
  AddLabelledFrame(pack, 51, 250, 215, fill,
                   {tabs[0], tabs[1], tabs[2], {kLabelX, 30, "1024x768"}, {kLabelX, 54, "窗口模式"},
                    {kLabelX, 77, "光影效果"}, {kLabelX, 101, "天气效果"}, {kLabelX, 125, "平滑动画"},
                    {kLabelX, 155, "界面颜色"}},
                   font);
  AddLabelledFrame(pack, 52, 250, 215, fill, {tabs[0], tabs[1], tabs[2], {kLabelX, 47, "音效"}, {kLabelX, 110, "音乐"}},
                   font);
  AddLabelledFrame(pack, 53, 250, 215, fill,
                   {tabs[0], tabs[1], tabs[2], {kLabelX, 30, "物品掉落提示"}, {kLabelX, 54, "显示自己光标"},
                    {kLabelX, 79, "显示敌人血量"}, {kLabelX, 102, "显示名字"}, {kLabelX, 127, "屏幕保护时间"}},
                   font);
  for (int tab = 163; tab <= 167; tab++) AddButton(pack, tab, 30, 48, Argb(4, 8, 8, 12), font);
  // The skill window's two pages with the names of its two modes, the mode
  // radio (looks 102 and 103) that frames them and the list toggle (203, 204).
  // The window stands over the HUD and the chat box, tall as the screen: its
  // sheet is opaque, so that their texts do not mix with its own.
  AddSkillWindowFrames(pack, font);
  AddSkillBackgrounds(pack, font);
  for (int look : {203, 204}) AddLookButton(pack, look, 64, 24, demoart::kButton, ButtonCaption(look), font);
  AddButton(pack, 162, 60, 24, Argb(15, 5, 6, 10), font);
  for (int arrow : {88, 89}) AddButton(pack, arrow, 16, 16, Argb(15, 10, 9, 3), font);
  for (int check : {146, 166, 180}) AddCheckBox(pack, check);
}

// The activity bulletins' windows (frame styles 156, words, and 189, picture
// and animation) and the picture of bulletin picture 1, the treasure hunt: its
// top rows stay clear for the title the window writes under it.
constexpr int kBulletinWidth = 290, kBulletinHeight = 120, kBulletinTitleRows = 28;
// The health notices' picture (the greeting's, 404 x 428): a dark sheet for
// their white text in a golden rim, a band along its top.
void AddNoticePicture(PackWriter& pack) {
  constexpr int kWidth = 404, kHeight = 428;
  const uint16_t rim = Argb(15, 13, 11, 5), band = Argb(15, 5, 4, 8);
  pack.Add(364, Record(Paint(kWidth, kHeight, [=](int x, int y) {
             if (x < 3 || y < 3 || x >= kWidth - 3 || y >= kHeight - 3) return rim;
             if (y < 24) return y == 22 || y == 23 ? rim : band;
             return Argb(15, 2, 2, 5);
           })));
}

void AddBulletinInterface(PackWriter& pack) {
  const uint16_t rim = Argb(15, 12, 10, 5);
  AddFrame(pack, 156, 170, 70, rim, Argb(13, 2, 3, 6));
  AddFrame(pack, 189, kBulletinWidth, kBulletinHeight, rim, Argb(13, 3, 2, 5));
  const uint16_t sand = Argb(15, 12, 10, 6), path = Argb(15, 6, 4, 2), cross = Argb(15, 13, 2, 2);
  pack.Add(4400 + DEMO_BULLETIN_PICTURE, Record(Paint(kBulletinWidth, kBulletinHeight, [=](int x, int y) {
             if (y < kBulletinTitleRows || x < 6 || x >= kBulletinWidth - 6 || y >= kBulletinHeight - 6) return kClear;
             // A dashed way over the sand to a red cross.
             const bool way = std::abs(y - 90 + (x - 20) / 6) < 2 && (x / 8) % 2 == 0 && x < 220;
             const bool mark = x >= 222 && x < 250 && y >= 50 && y < 78 && (std::abs((x - 222) - (y - 50)) < 3 ||
                                                                          std::abs((x - 222) + (y - 50) - 27) < 3);
             return mark ? cross : way ? path : Mix(sand, Argb(15, 10, 8, 4), static_cast<float>(y / 8 * 8) / kBulletinHeight);
           })));
}

// The story window (frame style 187, 560 x 300) as its page 3 needs it: the
// six pictures of the world the guide tells of (4700-4705, and 4706/4707 for
// the last by the player's level), the guide's portrait 4602, the speech
// bubble 4959 that takes white text, the page-turn overlays (a paper edge
// 4820-4827 growing from the left, its light 4800-4807) and the progress
// dots (4840-4849, 4860-4869). Each picture's caption names its place when
// there is a font.
void AddStoryInterface(PackWriter& pack, const CaptionFont* font) {
  constexpr int kWidth = 560, kHeight = 300;
  AddFrame(pack, 187, kWidth, kHeight, Argb(15, 12, 10, 5), Argb(15, 2, 2, 3));
  const struct {
    uint16_t sky, ground;
    const char* caption;
  } scenes[] = {
      {Argb(15, 6, 9, 14), Argb(15, 4, 9, 4), "奥维克境"},   {Argb(15, 9, 8, 13), Argb(15, 8, 8, 8), "城镇与集市"},
      {Argb(15, 5, 8, 12), Argb(15, 3, 7, 9), "港口与海岛"}, {Argb(15, 12, 8, 6), Argb(15, 7, 5, 3), "田野与野兽"},
      {Argb(15, 4, 4, 9), Argb(15, 3, 6, 3), "伙伴与旅团"},  {Argb(15, 13, 10, 8), Argb(15, 6, 8, 4), "小屋与花园"},
      {Argb(15, 8, 10, 14), Argb(15, 5, 9, 6), "勇者之路"},  {Argb(15, 10, 12, 14), Argb(15, 6, 10, 5), "新手之路"},
  };
  for (int i = 0; i < 8; i++) {
    const uint16_t sky = scenes[i].sky, ground = scenes[i].ground, sun = Argb(15, 15, 14, 8);
    const int sunX = 80 + i * 55, horizon = 190 + (i % 3) * 10;
    // Rolling hills over the horizon, a height for each column.
    std::vector<int> hills(kWidth);
    for (int x = 0; x < kWidth; x++) hills[x] = horizon - static_cast<int>(18 * std::sin((x + i * 40) / 45.0));
    ImageFrame picture = Paint(kWidth, kHeight, [=](int x, int y) {
      if (InDisc(x, y, sunX, 70, 22)) return sun;
      const int hill = hills[x];
      if (y >= hill) return Mix(ground, Argb(15, 1, 3, 1), static_cast<float>((y - hill) / 8 * 8) / kHeight);
      return Mix(sky, Argb(15, 15, 15, 15), static_cast<float>(y / 8 * 8) / (2 * kHeight));
    });
    if (font) font->Draw(picture, 24, kHeight - 30, scenes[i].caption, Argb(15, 15, 15, 13));
    pack.Add(4700 + i, Record(picture));
  }
  // The guide: a robed figure with a staff, standing at the left of the
  // screen. On an 800-pixel screen the guide's page sets the portrait 112
  // pixels past the screen's left edge, so the figure keeps to the columns
  // right of those.
  constexpr int kPortraitWidth = 192, kPortraitHeight = 520, kCentre = 152;
  pack.Add(4602, Record(Paint(kPortraitWidth, kPortraitHeight, [](int x, int y) {
             if (x >= 118 && x < 122 && y >= 150 && y < 510) return Argb(15, 9, 7, 3);  // staff
             if (InDisc(x, y, 120, 144, 6)) return Argb(15, 14, 14, 6);
             if (InDisc(x, y, kCentre, 200, 26)) return Argb(15, 15, 12, 10);
             if (y < 200 && InDisc(x, y, kCentre, 192, 32)) return Argb(15, 9, 6, 3);  // hair
             const int half = 12 + (y - 226) / 10;
             if (y >= 226 && y < 500 && std::abs(x - kCentre) < half) return Argb(15, 4, 6, 12);
             return kClear;
           })));
  pack.Add(4959, Record(Paint(412, 70, Panel(412, 70, Argb(15, 13, 11, 6), Argb(13, 2, 2, 4)))));
  // The window turns its pages with the first eight; it loads twenty of each.
  for (int r = 0; r < 20; r++) {
    const int edge = 20 + 20 * r;
    pack.Add(4820 + r, Record(Paint(edge, kHeight, [=](int x, int y) {
               return x >= edge - 4 ? Argb(15, 8, 7, 5) : y / 8 % 2 ? Argb(15, 14, 13, 11) : Argb(15, 13, 12, 10);
             })));
    pack.Add(4800 + r, Record(Paint(edge, kHeight, [=](int x, int) {
               return x >= edge - 12 ? Argb(6, 4, 4, 3) : kClear;
             })));
  }
  // The dots: the window draws ten of each set and loads 4840-4869.
  for (int d = 0; d < 20; d++) {
    const int width = 12 * (d % 10 + 1);
    for (int set : {4840, 4860}) {
      if (set == 4860 && d >= 10) continue;
      pack.Add(set + d, Record(Paint(width, 10, [=](int x, int y) {
                 return InDisc(x % 12, y, 6, 5, 3) ? (set == 4840 ? Argb(15, 15, 14, 8) : Argb(15, 8, 12, 15)) : kClear;
               })));
    }
  }
}

}  // namespace

void AddCharacterInterface(PackWriter& pack, const CaptionFont* font) {
  for (int i = 0; i < kCharacterFrameCount; i++) {
    const SDemoFrame& f = kCharacterFrames[i];
    AddFrame(pack, f.nStyle, f.nWidth, f.nHeight, Argb(15, 12, 10, 5), Argb(13, 2 + i % 3, 3, 6));
  }
  // The panels' and windows' buttons.
  const struct {
    int style, width, height;
    uint16_t face;
  } buttons[] = {
      {76, 96, 28, Argb(15, 4, 8, 5)},  {77, 96, 28, Argb(15, 4, 7, 8)},  {79, 96, 28, Argb(15, 8, 4, 4)},
      {78, 96, 28, Argb(15, 4, 9, 4)},  {81, 64, 24, Argb(15, 4, 9, 4)},  {84, 16, 16, Argb(15, 10, 9, 3)},
      {85, 16, 16, Argb(15, 10, 9, 3)}, {274, 64, 22, Argb(15, 5, 6, 10)}, {1, 16, 16, Argb(15, 9, 3, 3)},
      {4, 64, 24, Argb(15, 4, 9, 4)},   {5, 64, 24, Argb(15, 9, 4, 4)},   {455, 16, 16, Argb(15, 9, 3, 3)},
      {885, 96, 28, Argb(15, 4, 9, 4)}, {886, 96, 28, Argb(15, 9, 4, 4)},
  };
  for (const auto& b : buttons) AddButton(pack, b.style, b.width, b.height, b.face, font);
  for (int digit = 0; digit < 10; digit++) AddButton(pack, 887 + digit, 26, 20, Argb(15, 5, 5, 8), font);
  // The portraits' frames: the selected one golden, the others grey. The
  // selected one is also the creation window's preview frame, 123 x 123: the
  // figure drawn full size stands with its feet 104 pixels below the frame's
  // top, past an 87-pixel frame (the others hold the reduced figure).
  pack.Add(6318, Record(Paint(123, 123, Panel(123, 123, Argb(15, 15, 12, 3), Argb(6, 3, 3, 5)))));
  pack.Add(6319, Record(Paint(87, 87, Panel(87, 87, Argb(15, 8, 8, 9), Argb(6, 2, 2, 3)))));
  // The token's digit box.
  pack.Add(5000, Record(Paint(22, 18, Panel(22, 18, Argb(15, 3, 3, 3), Argb(15, 14, 14, 13)))));
  // The security card: a light card with the lines of its cells.
  pack.Add(7455, Record(Paint(212, 308, [](int x, int y) {
             if (x < 2 || y < 2 || x >= 210 || y >= 306) return Argb(15, 4, 4, 6);
             if (x >= 22 && (x - 22) % 23 == 22) return Argb(15, 10, 10, 11);
             if (y >= 19 && (y - 19) % 19 == 18) return Argb(15, 10, 10, 11);
             return Argb(15, 15, 15, 14);
           })));
  // The rainbow's glow and its frames, for both screen widths: the arc rising
  // (from the base plus 420) and its glow (plus 450), up to the mass quiz's
  // pictures.
  for (const auto& [base, width, glow] : {std::tuple{5000, 800, 5352}, std::tuple{6000, 1024, 5353}}) {
    pack.Add(glow, Record(Paint(120, 80, [](int x, int y) {
               return InDisc(x, y, 60, 40, 36) ? Argb(15, 15, 14, 10) : kClear;
             })));
    for (int frame = 1; frame <= kRainbowFrames; frame++) {
      pack.Add(base + 419 + frame, Record(Paint(width, 300, RainbowArc(frame / 2, width))));
      const int glowPicture = base + 449 + frame;
      if (glowPicture >= kMassQuizFirst && glowPicture < kMassQuizFirst + kMassQuizPictures) continue;
      pack.Add(glowPicture, Record(Paint(width, 300, RainbowArc(frame / 4, width))));
    }
  }
}

const SDemoFrame kCharacterFrames[] = {
    {37, 320, 270},  // the information panel
    {38, 300, 140},  // the button panel
    {39, 320, 330},  // creation
    {36, 340, 230},  // restore
    {40, 330, 150},  // the password token
    {41, 420, 360},  // the security card
    {42, 300, 140},  // the authentication's waiting window
    {43, 650, 490},  // the authentication's page
    {44, 300, 150},  // the message box
    {45, 300, 150},  // the message box with an input field
};
const int kCharacterFrameCount = sizeof kCharacterFrames / sizeof kCharacterFrames[0];

void AddLoginInterface(PackWriter& pack, const CaptionFont* font) {
  AddScenery(pack, 5000, 800, 600, 2601, font);
  AddScenery(pack, 6000, 1024, 768, 2602, font);
  AddWindows(pack, font);
  AddDecoration(pack, font);
}

// The arena windows' frames (the lists, the question, the announcement's two
// halves, the scores, the board, the skill teacher) and their buttons.
static void AddArenaInterface(PackWriter& pack, const CaptionFont* font) {
  const SDemoFrame frames[] = {{162, 350, 430}, {163, 330, 190}, {164, 350, 430}, {165, 350, 440}, {166, 200, 230},
                               {167, 350, 430}, {178, 570, 510}, {179, 520, 530}, {184, 790, 595}, {185, 420, 430}};
  for (const SDemoFrame& f : frames) AddFrame(pack, f.nStyle, f.nWidth, f.nHeight, Argb(15, 12, 10, 5), Argb(13, 3, 2, 5));
  for (int style : {90, 91, 97, 98, 99, 101, 299, 311, 312, 313, 403, 404, 469, 470, 471, 472, 473, 474, 475, 476, 477,
                    478, 479, 483, 484, 485, 486, 487, 488, 489, 491, 492, 524, 541, 542, 543}) {
    // 48 wide: the windows set some of them 49 pixels apart.
    AddButton(pack, style, 48, 22, Argb(15, 5 + style % 5, 5, 9 - style % 4), font);
  }
}

// A house window's frame (190 wide): the demo's bevelled sheet with its
// title strip (the window writes its title centred on x 90 at y 8 and has
// its close button at (143, 9)), and down the left edge the sunken rail the
// owner's column of tabs hangs on (the window leaves presses left of x 30
// to the tabs), so that the column reads as part of the window.
static ImageFrame HouseWindowArt(int height, uint16_t fill, const CaptionFont* font) {
  constexpr int kWidth = 190, kRailLeft = 3, kRailWidth = 25;
  ImageFrame frame = WindowArt(kWidth, height, nullptr, font, false, fill);
  Lay(frame, SlotArt(kRailWidth, height - 2 * kRailLeft, Darker(fill, 0.5f)), kRailLeft, kRailLeft);
  return frame;
}

// The house service windows: the power window's two page frames (225, 215),
// the energy meter's eleven levels (a column filling upwards with its scale:
// the ten energies at which the window changes level, 0 at the foot and 满,
// the capacity, at the top, written over the column's left side at their
// marks; a level's energies lie between two marks, so its fill ends halfway
// between them, and the full meter at 满), the popularity ranking's background and trend arrows,
// the wish pictures and their highlight, the sun of the solar page and the
// help assistant.
static void AddHouseServiceInterface(PackWriter& pack, const CaptionFont* font) {
  AddWindowFrame(pack, 225, HouseWindowArt(545, Argb(15, 4, 4, 3), font));
  AddWindowFrame(pack, 215, HouseWindowArt(545, Argb(15, 3, 4, 5), font));
  constexpr int kMeterW = 122, kMeterH = 213, kMeterFoot = 210, kMarkRows = 23;
  const char* const scale[] = {"0", "500", "1000", "3000", "7000", "11000", "15000", "20000", "25000", "满"};
  constexpr int kMarks = static_cast<int>(std::size(scale));
  for (int level = 0; level <= 10; level++) {
    // Level 0 is empty; level l (1-9) holds the energies between marks l - 1
    // and l; level 10 is full.
    const int filled = level == 0 ? -1 : level >= kMarks ? (kMarks - 1) * kMarkRows : (2 * level - 1) * kMarkRows / 2;
    ImageFrame meter = Paint(kMeterW, kMeterH, [=](int x, int y) {
      if (x < 2 || y < 2 || x >= kMeterW - 2 || y >= kMeterH - 2) return Argb(15, 3, 3, 4);
      const int rise = kMeterFoot - y;
      if (x < 8 && rise >= 0 && rise % kMarkRows == 0 && rise / kMarkRows < kMarks) return Argb(15, 14, 14, 12);
      return rise <= filled ? Argb(15, 2, 7, 12) : Argb(10, 1, 2, 4);
    });
    for (int mark = 0; font && mark < kMarks; mark++) {
      const int y = kMeterFoot - mark * kMarkRows - CaptionFont::kHeight / 2;
      font->Draw(meter, 11, std::max(2, std::min(y, kMeterFoot - CaptionFont::kHeight)), scale[mark], Argb(15, 1, 1, 2));
      font->Draw(meter, 10, std::max(2, std::min(y - 1, kMeterFoot - CaptionFont::kHeight - 1)), scale[mark],
                 Argb(15, 15, 15, 14));
    }
    pack.Add(4477 + level, Record(meter));
  }
  pack.Add(7313, Record(Paint(330, 390, Panel(330, 390, Argb(15, 12, 10, 5), Argb(14, 3, 3, 5)))));
  for (int t = 0; t < 3; t++) {
    const uint16_t colour = t == 0 ? Argb(15, 12, 12, 12) : t == 1 ? Argb(15, 4, 14, 4) : Argb(15, 15, 4, 4);
    pack.Add(7314 + t, Record(Paint(12, 12, [=](int x, int y) {
               if (t == 0) return y >= 5 && y <= 7 ? colour : kClear;
               const int row = t == 1 ? y : 11 - y;
               return std::abs(x - 6) <= row / 2 ? colour : kClear;
             })));
  }
  for (int tex = 0; tex < 6; tex++) {
    const uint16_t colour = Argb(15, static_cast<uint8_t>(5 + 2 * tex), 8, static_cast<uint8_t>(15 - 2 * tex));
    pack.Add(7200 + tex, Record(Paint(100, 210, [=](int x, int y) {
               if (x < 2 || y < 2 || x >= 98 || y >= 208) return Argb(15, 14, 12, 6);
               return InDisc(x, y, 50, 90, 30 + 3 * tex) ? colour : Argb(15, 2, 2, 4);
             })));
  }
  pack.Add(4491, Record(Paint(112, 222, [](int x, int y) {
             return x < 3 || y < 3 || x >= 109 || y >= 219 ? Argb(15, 15, 15, 4) : kClear;
           })));
  pack.Add(7338, Record(Paint(40, 40, [](int x, int y) { return InDisc(x, y, 20, 20, 16) ? Argb(15, 15, 13, 3) : kClear; })));
  pack.Add(7300, Record(Paint(60, 96, [](int x, int y) {
             if (InDisc(x, y, 30, 20, 16)) return Argb(15, 15, 13, 11);
             return y > 36 && std::abs(x - 30) < 8 + (y - 36) / 3 ? Argb(15, 6, 9, 14) : kClear;
           })));
}

// The drop-down button (type 405, 16 x 14) beside the choice edits of the
// house, restaurant and shop windows: a grey face with a dark arrow pointing
// down, so that it reads as the list it opens.
static void AddDropDownButton(PackWriter& pack) {
  constexpr int kWidth = 16, kHeight = 14, kArrowTop = 4, kArrowHalf = 4;
  const uint16_t face = Argb(15, 8, 8, 8);
  const uint16_t faces[3] = {face, Mix(face, Argb(15, 15, 15, 15), 0.3f), Mix(face, Argb(15, 0, 0, 0), 0.3f)};
  for (int piece = 0; piece < 3; piece++) {
    const Painter panel = Panel(kWidth, kHeight, Argb(15, 2, 2, 3), faces[piece]);
    const int shift = piece == 2 ? 1 : 0;
    pack.Add(LookPicture(405, piece), Record(Paint(kWidth, kHeight, [&](int x, int y) {
               const int row = y - kArrowTop - shift, centre = kWidth / 2 + shift;
               const bool arrow = row >= 0 && row <= kArrowHalf && x >= centre - kArrowHalf + row && x < centre + kArrowHalf - row;
               return arrow ? Argb(15, 1, 1, 2) : panel(x, y);
             })));
  }
}

// The house windows' frames (edit 207, settings 208, details 209, 235 and
// 236) and their buttons: the tab column, the category tabs, the tools, the
// page arrows, the detail and settings buttons, the function buttons and the
// buttons of the repair, recycle, power, popularity and wish windows.
static void AddHouseInterface(PackWriter& pack, const CaptionFont* font) {
  // The house windows stand at the screen's top right: as deep as their
  // controls reach (the details' lowest buttons and scroll bar end at 535),
  // so that on an 800 x 600 screen they end above the game panel's buttons.
  // Their sheet is opaque: they stand over the HUD's corner and the house.
  for (int style : {207, 208, 209, 235, 236}) {
    AddWindowFrame(pack, style, HouseWindowArt(style == 208 ? 530 : kHouseWindowHeight, Argb(15, 3, 4, 6), font));
  }
  const struct {
    int style, width, height;
    uint16_t face;
  } buttons[] = {
      {588, 26, 26, Argb(15, 6, 9, 5)},  {589, 26, 26, Argb(15, 9, 5, 5)},
      {590, 26, 26, Argb(15, 9, 8, 4)},  {593, 26, 26, Argb(15, 5, 7, 9)},  {97, 16, 16, Argb(15, 8, 8, 8)},
      {98, 16, 16, Argb(15, 8, 8, 8)},   {598, 96, 26, Argb(15, 5, 8, 5)},  {599, 96, 26, Argb(15, 5, 7, 9)},
      {600, 96, 26, Argb(15, 9, 6, 4)},  {613, 96, 26, Argb(15, 6, 8, 9)},  {663, 96, 26, Argb(15, 6, 6, 6)},
      {699, 40, 16, Argb(15, 6, 6, 9)},  {698, 80, 22, Argb(15, 5, 8, 5)},
      {667, 90, 26, Argb(15, 9, 6, 4)},  {668, 90, 26, Argb(15, 5, 8, 5)},  {675, 90, 26, Argb(15, 6, 6, 9)},
      {700, 96, 26, Argb(15, 9, 5, 3)},  {701, 96, 26, Argb(15, 5, 5, 9)},  {702, 96, 26, Argb(15, 7, 4, 9)},
      {703, 96, 26, Argb(15, 4, 8, 6)},  {704, 96, 26, Argb(15, 7, 7, 7)},
      // the service windows'
      {715, 90, 26, Argb(15, 5, 7, 9)},  {716, 90, 26, Argb(15, 6, 8, 5)},
      {717, 90, 26, Argb(15, 8, 6, 4)},  {634, 90, 26, Argb(15, 5, 8, 5)},  {633, 90, 26, Argb(15, 8, 7, 4)},
      {631, 96, 26, Argb(15, 5, 7, 9)},  {632, 96, 26, Argb(15, 7, 5, 8)},  {629, 122, 30, Argb(15, 9, 8, 3)},
      {672, 122, 30, Argb(15, 4, 7, 9)}, {625, 80, 26, Argb(15, 5, 8, 5)},  {676, 72, 24, Argb(15, 6, 6, 8)},
      {646, 80, 26, Argb(15, 5, 8, 5)},  {647, 80, 26, Argb(15, 6, 6, 9)},  {724, 20, 20, Argb(15, 9, 8, 3)},
      {645, 36, 20, Argb(15, 7, 7, 5)},
  };
  for (const auto& b : buttons) AddButton(pack, b.style, b.width, b.height, b.face, font);
  AddDropDownButton(pack);
  // The tab column of the owner's house windows, captioned with the titles
  // of the windows they open.
  const struct {
    int style;
    uint16_t face;
    const char* caption;
  } tabs[] = {{621, Argb(15, 8, 5, 5), "详细信息"}, {622, Argb(15, 5, 8, 8), "制造家具"}, {617, Argb(15, 6, 8, 4), "布置家居"},
              {619, Argb(15, 8, 7, 3), "补充能源"}, {620, Argb(15, 5, 6, 9), "小屋设置"}};
  for (const auto& t : tabs) AddColumnTab(pack, t.style, 24, 70, t.face, t.caption, font);
  // The furnishing window's two categories of the bag's furniture (its first
  // button, 592, lists pieces of upgrade word 100 at most, the second, 591,
  // the upgraded ones), captioned down their bars.
  AddColumnTab(pack, 592, 26, 110, Argb(15, 4, 6, 7), "普通家具", font);
  AddColumnTab(pack, 591, 26, 110, Argb(15, 7, 6, 4), "升级家具", font);
  // The repair window's three places share one look (the window captions
  // each with its place's name): a tab the height of a row of slots, ending
  // where the slots' quality frames begin.
  AddLookButton(pack, 635, 22, 60, Argb(15, 6, 7, 5), "", font);
  AddHouseServiceInterface(pack, font);
}

void AddRestaurantProgressBar(PackWriter& pack) {
  constexpr int kWidth = 201, kHeight = 10;
  pack.Add(8086, Record(Paint(kWidth, kHeight, Panel(kWidth, kHeight, Argb(15, 10, 9, 6), Argb(15, 2, 2, 3)))));
  pack.Add(8087, Record(Paint(kWidth, kHeight, [](int, int y) { return y < 2 || y >= kHeight - 2 ? Argb(15, 6, 12, 4) : Argb(15, 4, 14, 3); })));
}

// The house devices' buttons (zoom, teleport, the fireplace's tabs, the ring
// menus' buttons, the house list's; the entry button's face is also the map
// view's start picture 2285) and the search hits' house and player icons.
static void AddHouseDeviceInterface(PackWriter& pack, const CaptionFont* font) {
  for (int look : {111, 112}) AddButton(pack, look, 20, 20, Argb(15, 6, 8, 10), font);
  for (int look : {657, 462, 374, 375}) AddButton(pack, look, 56, 22, Argb(15, 5, 8, 6), font);
  for (int look : {685, 686}) AddButton(pack, look, 80, 24, Argb(15, 8, 6, 4), font);
  for (int look : {595, 597, 639, 640, 567, 649, 570, 705}) AddButton(pack, look, 40, 40, Argb(15, 9, 7, 3), font);
  pack.Add(7317, Record(Paint(16, 16, Panel(16, 16, Argb(15, 2, 2, 2), Argb(15, 14, 9, 3)))));
  pack.Add(2609, Record(Paint(12, 12, Panel(12, 12, Argb(15, 2, 2, 2), Argb(15, 4, 12, 15)))));
}

// The chat box over the game panel: a tab for each channel (looks 441-447)
// whose third face, the chosen tab's, is bright, so that a tab with unread
// lines, which pulses with that face drawn over it, lights up; the function
// button (448), the switch buttons (449 built in, 450 in the side window) and
// the hang-up button (454); and the scroll bar of its text view: the thumb of
// skin 338 and the three track pieces of skin 339 (top, stretched middle,
// bottom).
void AddChatBoxInterface(PackWriter& pack, const CaptionFont* font) {
  constexpr int kTabWidth = 31, kTabHeight = 22;
  const uint16_t tabFaces[3] = {Argb(11, 3, 4, 7), Argb(13, 5, 6, 10), Argb(15, 12, 9, 3)};
  for (int look = 441; look <= 447; look++) {
    const std::string caption = font ? ButtonCaption(look) : "";
    for (int piece = 0; piece < 3; piece++) {
      ImageFrame tab = Paint(kTabWidth, kTabHeight, [&](int x, int y) {
        const bool corner = y < 2 && (x < 2 - y || x >= kTabWidth - 2 + y);
        if (corner) return kClear;
        return y == 0 || x == 0 || x == kTabWidth - 1 ? Argb(15, 9, 8, 5) : tabFaces[piece];
      });
      if (!caption.empty()) font->DrawCentred(tab, caption, piece == 2 ? Argb(15, 1, 1, 2) : Argb(15, 15, 15, 13));
      pack.Add(3 * look + piece + 500, Record(tab));
    }
  }
  AddButton(pack, 448, 32, 20, Argb(15, 4, 6, 9), font);
  for (int look : {449, 450}) AddButton(pack, look, 32, 20, Argb(15, 5, 7, 5), font);
  AddButton(pack, 454, 32, 20, Argb(15, 10, 4, 4), font);
  // The thumb is a light block with two grip lines that stands out on the
  // dark track; it is short enough to move in the one-row box (12 pixels).
  constexpr int kScrollSkin = 338, kTrackSkin = 339, kBarWidth = 10, kThumbHeight = 10;
  const uint16_t thumbs[3] = {Argb(15, 13, 12, 8), Argb(15, 15, 14, 11), Argb(15, 11, 10, 6)};
  const uint16_t thumbRim = Argb(15, 2, 2, 3), grip = Argb(15, 6, 5, 3);
  for (int piece = 0; piece < 3; piece++) {
    const uint16_t face = thumbs[piece];
    pack.Add(3 * kScrollSkin + piece + 500, Record(Paint(kBarWidth, kThumbHeight, [=](int x, int y) {
               if (x == 0 || y == 0 || x == kBarWidth - 1 || y == kThumbHeight - 1) return thumbRim;
               const bool gripLine = (y == 4 || y == 6) && x >= 3 && x < kBarWidth - 3;
               return gripLine ? grip : face;
             })));
  }
  const uint16_t track = Argb(9, 1, 1, 2), rim = Argb(12, 6, 6, 7);
  for (int piece = 0; piece < 3; piece++) {
    const int height = piece == 1 ? 4 : 2;
    pack.Add(3 * kTrackSkin + piece + 500, Record(Paint(kBarWidth, height, [=](int x, int y) {
               const bool edge = x == 0 || x == kBarWidth - 1 || (piece == 0 && y == 0) || (piece == 2 && y == height - 1);
               return edge ? rim : track;
             })));
  }
}

// The dating centre's pages (frames 127-136), the recruit list (139) and
// their buttons.
static void AddDatingInterface(PackWriter& pack, const CaptionFont* font) {
  const SDemoFrame frames[] = {{127, 440, 290}, {128, 440, 290}, {129, 440, 290}, {130, 440, 290}, {131, 300, 330},
                               {132, 300, 305}, {133, 440, 410}, {134, 440, 290}, {135, 440, 290}, {136, 440, 290},
                               {139, 310, 310}};
  for (const SDemoFrame& f : frames) AddFrame(pack, f.nStyle, f.nWidth, f.nHeight, Argb(15, 14, 9, 11), Argb(13, 4, 2, 4));
  for (int style : {425, 426, 428, 429, 430, 431, 432, 433, 434}) {
    AddButton(pack, style, style == 428 || style == 429 || style == 431 ? 60 : 48, 20, Argb(15, 9, 4, 7), font);
  }
}

// The club window's entries and the party window: the titles of the
// assistant (picture number 603), friends, guild and partner entries (normal,
// hover, open) with their captions, the open entry's body (2999), the
// entries' main buttons, the folder headers (captioned by the folders), and
// the party window's expel and voice buttons and the leader's mark (3230).
void AddSocialInterface(PackWriter& pack, const CaptionFont* font) {
  const struct {
    int first;
    const char* caption;
  } titles[] = {{500 + 3 * 603, "小助手"}, {500 + 3 * 245, "好友"}, {500 + 3 * 246, "旅团"}, {500 + 3 * 247, "伴侣"}};
  const uint16_t face = Argb(15, 4, 6, 9);
  const uint16_t faces[3] = {face, Mix(face, Argb(15, 15, 15, 15), 0.3f), Mix(face, Argb(15, 9, 7, 2), 0.5f)};
  for (const auto& t : titles) {
    for (int piece = 0; piece < 3; piece++) {
      ImageFrame title = Paint(188, 35, Panel(188, 35, Argb(15, 12, 10, 5), faces[piece]));
      if (font) font->DrawCentred(title, t.caption, Argb(15, 15, 15, 13));
      pack.Add(t.first + piece, Record(title));
    }
  }
  for (int look : {250, 251, 253, 255, 259, 372, 263, 453}) AddButton(pack, look, 20, 20, Argb(15, 5, 7, 9), font);
  constexpr int kOpenBody = 2999;  // the club entry's shared open picture
  pack.Add(kOpenBody, Record(Paint(178, 260, Panel(178, 260, Argb(15, 8, 7, 4), Argb(13, 2, 3, 5)))));
  for (int look : {778, 794}) AddButton(pack, look, 72, 20, Argb(15, 5, 7, 9), font);
  AddButton(pack, 252, 150, 16, Argb(15, 3, 5, 8), nullptr);
  // The party writes its leader's mark two pixels above the leader's row:
  // the mark's clear top rows keep it on the party window.
  pack.Add(3230, Record(Paint(12, 13, [](int x, int y) {
             return std::abs(x - 6) + std::abs(y - 7) <= 5 ? Argb(15, 15, 12, 2) : kClear;
           })));
}

// The love board: its message window's picture (380 x 210, two boxes for the
// title and the message, each named by a label written down the narrow
// margin left of it, where the window's edits leave room for one character
// across) and the ring's buttons that no other ring shares.
static void AddLoveBoardInterface(PackWriter& pack, const CaptionFont* font) {
  constexpr int kWidth = 380, kHeight = 210, kLabelX = 4;
  const uint16_t rim = Argb(15, 14, 8, 10), sheet = Argb(15, 5, 2, 4), box = Argb(15, 2, 1, 2);
  ImageFrame board = Paint(kWidth, kHeight, [=](int x, int y) {
    if (x < 3 || y < 3 || x >= kWidth - 3 || y >= kHeight - 3) return rim;
    const bool title = x >= 18 && x < 372 && y >= 7 && y < 31;
    const bool message = x >= 18 && x < 372 && y >= 38 && y < 82;
    return title || message ? box : sheet;
  });
  const struct {
    const char* glyphs[2];
    int top;
  } labels[] = {{{"标", "题"}, 7}, {{"留", "言"}, 48}};
  for (const auto& label : labels) {
    DrawDown(board, font, kLabelX, label.top, CaptionFont::kHeight, label.glyphs, Argb(15, 15, 13, 14));
  }
  pack.Add(444, Record(board));
  // The ring's buttons are 40 square: a caption wider than two characters
  // (红豆糕) is written on two lines.
  constexpr int kRingSide = 40;
  const uint16_t ringFace = Argb(15, 12, 5, 7);
  for (int look : {566, 569, 571}) AddLookButton(pack, look, kRingSide, kRingSide, ringFace, ButtonCaption(look), font);
  const char* const cake[] = {"红豆", "糕"};
  for (int piece = 0; piece < 3; piece++) {
    ImageFrame face = ButtonArt(kRingSide, kRingSide, ringFace, piece, "", font);
    const int shift = piece == 2 ? 1 : 0;
    for (int line = 0; font && line < 2; line++) {
      const int x = (kRingSide - font->Width(cake[line])) / 2 + shift;
      const int y = kRingSide / 2 - CaptionFont::kHeight - 1 + line * (CaptionFont::kHeight + 2) + shift;
      font->Draw(face, x + 1, y + 1, cake[line], Argb(15, 1, 1, 2));
      font->Draw(face, x, y, cake[line], Argb(15, 15, 15, 13));
    }
    pack.Add(LookPicture(568, piece), ArtRecord(face));
  }
}

void AddGameInterface(PackWriter& pack, const CaptionFont* font) {
  // The game panel along the bottom of the screen, one for each screen width
  // (frame styles 2 and 1): clear on the left, where the chat box lies over
  // the world, a bar behind the function buttons on the right. With the
  // 38-pixel input row under it the narrow panel is 60 pixels high, the
  // bottom margin of the bulletins, and the house windows at the top right
  // end above it. The buttons reach into the input row below the bar: the
  // bar spans their row exactly, so that none of it shows beside them and
  // the tiles stand as the panel's one block.
  const struct {
    int style, width, height;
    SDemoPanelButtons buttons;
  } panels[] = {{2, 800, kNarrowPanelBar, DEMO_NARROW_PANEL_BUTTONS}, {1, 1024, 48, DEMO_WIDE_PANEL_BUTTONS}};
  for (const auto& p : panels) {
    const int left = p.buttons.firstX, right = left + DEMO_PANEL_BUTTON_COUNT * p.buttons.pitch;
    const Painter bar = Panel(right - left, p.height, Argb(15, 12, 10, 5), Argb(13, 3, 3, 6));
    AddFrame(pack, p.style, p.width, p.height,
             [=](int x, int y) { return x < left || x >= right ? kClear : bar(x - left, y); });
  }
  // Its function buttons, the monitors and the lower right corner.
  AddHudArt(pack, font);
  AddChatBoxInterface(pack, font);
  AddSystemInterface(pack, font);
  AddNoticePicture(pack);
  AddBulletinInterface(pack);
  AddStoryInterface(pack, font);
  AddArenaInterface(pack, font);
  AddHouseInterface(pack, font);
  AddRestaurantProgressBar(pack);
  AddHouseDeviceInterface(pack, font);
  AddLoveBoardInterface(pack, font);
  AddDatingInterface(pack, font);
  AddSocialInterface(pack, font);
  const uint16_t kMark = Argb(15, 15, 15, 15);
  // The icons of the skills 1-14 (the tree of profession 1): a disc in the
  // skill's colour with the first character of its name, lighter under the
  // pointer, darker pressed. The demo character knows the demo's skills; the
  // others of the tree, shown while learning, are grey with the first
  // character of the client's name for them.
  const DemoSkill kTreeSkills[] = {{1, "灵", 0xF889}, {4, "急", 0xF889},  {5, "调", 0xF889}, {8, "生", 0xF889},
                                   {6, "霹", 0xF889}, {12, "摇", 0xF889}, {14, "钻", 0xF889}};
  std::vector<DemoSkill> skills(std::begin(DEMO_SKILLS), std::end(DEMO_SKILLS));
  skills.insert(skills.end(), std::begin(kTreeSkills), std::end(kTreeSkills));
  for (const DemoSkill& skill : skills) {
    for (int piece = 0; piece < 3; piece++) {
      const uint16_t disc = piece == 1 ? Mix(skill.colour, kMark, 0.3f) : piece == 2 ? Mix(skill.colour, Argb(15, 0, 0, 0), 0.3f) : skill.colour;
      constexpr int kWidth = DEMO_SKILL_ICON_WIDTH, kHeight = DEMO_SKILL_ICON_HEIGHT;
      ImageFrame icon = Paint(kWidth, kHeight, [=](int x, int y) {
        if (x < 1 || y < 1 || x >= kWidth - 1 || y >= kHeight - 1) return Argb(15, 2, 2, 3);
        return InDisc(x, y, kWidth / 2, kHeight / 2, kWidth / 2 - 3) ? disc : Argb(15, 3, 3, 6);
      });
      if (font) font->DrawCentred(icon, std::string(skill.name, 2), Argb(15, 1, 1, 2));
      pack.Add(DemoSkillIcon(skill.id) + piece, Record(icon));
    }
  }
  // The guide's and the house's notices (a rich text of 360 x 185 with the
  // buttons at 207 below it): frame style 243.
  AddFrame(pack, 243, 382, 240, Argb(15, 12, 10, 5), Argb(14, 3, 3, 6));
  // The mini map's marks, white for the colour it draws them in: the player's
  // and the team's dot (2605), the others' square (2606), the NPCs' diamond (2607).
  pack.Add(2605, Record(Paint(6, 6, [=](int x, int y) { return InDisc(x, y, 3, 3, 3) ? kMark : kClear; })));
  pack.Add(2606, Record(Paint(4, 4, [=](int, int) { return kMark; })));
  pack.Add(2607, Record(Paint(5, 5, [=](int x, int y) { return std::abs(x - 2) + std::abs(y - 2) <= 2 ? kMark : kClear; })));
}

// The animation of the demo's third bulletin (effect DEMO_BULLETIN_CARTOON):
// a troop of puppets hopping across the window in DEMO_BULLETIN_CARTOON_FRAMES
// pictures of the pack "magic2", clear under the title.
PackWriter DemoBulletinCartoonPack() {
  PackWriter pack;
  for (int frame = 0; frame < DEMO_BULLETIN_CARTOON_FRAMES; frame++) {
    pack.Add(DEMO_BULLETIN_CARTOON_BASE + 1 + frame, Record(Paint(kBulletinWidth, kBulletinHeight, [=](int x, int y) {
               if (y < kBulletinTitleRows || x < 6 || x >= kBulletinWidth - 6 || y >= kBulletinHeight - 6) return kClear;
               for (int puppet = 0; puppet < 5; puppet++) {
                 const int cx = 30 + puppet * 56 + frame * 4, hop = (puppet + frame) % 2 * 8;
                 if (InDisc(x, y, cx, 58 - hop, 9)) return Argb(15, 15, 12, 10);
                 if (x >= cx - 10 && x < cx + 10 && y >= 66 - hop && y < 94 - hop) return puppet % 2 ? Argb(15, 12, 3, 3) : Argb(15, 3, 5, 12);
               }
               return y >= 94 ? Argb(15, 4, 6, 3) : Argb(12, 2, 2, 4);
             })));
  }
  return pack;
}

PackWriter DemoMaskPack() {
  constexpr int kMiniMapShape = 10000, kHitMasks = 20000;
  PackWriter pack;
  pack.Add(kMiniMapShape, MaskRect(DEMO_MINI_MAP_WIDTH, DEMO_MINI_MAP_HEIGHT, DEMO_MINI_MAP_PICTURE_LEFT,
                                   DEMO_MINI_MAP_PICTURE_TOP, DEMO_MINI_MAP_PICTURE_RIGHT, DEMO_MINI_MAP_PICTURE_BOTTOM));
  const int heights[2] = {DEMO_MINI_MAP_HEIGHT, DEMO_MINI_MAP_STRIP_HEIGHT};
  for (int state = 0; state < 2; state++) {
    pack.Add(kHitMasks + 2 * DEMO_MINI_MAP_FRAME + state,
             MaskRect(DEMO_MINI_MAP_WIDTH, heights[state], 0, 0, DEMO_MINI_MAP_WIDTH, heights[state]));
  }
  // The pet monitor's portrait mask, of the monitor's size: the portrait's
  // square at its left.
  constexpr int kPetPortraitMask = 3143;
  pack.Add(kPetPortraitMask, MaskRect(DEMO_PET_MONITOR_WIDTH, DEMO_PET_MONITOR_HEIGHT, 5, 5, 55, 55));
  return pack;
}

PackWriter DemoInterfacePack(const CaptionFont* font) {
  auto paint = [font] {
    static const uint16_t kPlaceholders[] = {0xF800, 0xF080, 0xF008, 0xFFF0, 0xF0FF, 0xFF0F, 0xF888, 0xFFFF};
    PackWriter pack;
    for (int i = 1; i <= 8; ++i) pack.Add(i, SolidImageRecord(16, 16, kPlaceholders[i - 1]));
    AddLoginInterface(pack, font);
    AddCharacterInterface(pack, font);
    AddGameInterface(pack, font);
    // Last: its frames leave the pictures above alone.
    AddGameWindowsArt(pack, font);
    // After all the above: it only fills the numbers they leave free.
    AddWindowPicturesArt(pack, font);
    return pack;
  };
  if (font) return paint();
  // Painting the pictures takes a good part of a second; the pack without
  // captions is the same every time, so a process (a test executable above
  // all) paints it once.
  static const PackWriter painted = paint();
  return painted;
}

Bytes DemoCodePicture(int width, int height) {
  std::vector<uint32_t> argb(static_cast<size_t>(width) * height, 0xFFF0F0E0u);
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      // Four slanted strokes, as letters of a code.
      const int letter = x * 4 / width, local = x - letter * width / 4;
      if (y > height / 5 && y < height * 4 / 5 && std::abs(local - width / 16 - (y - height / 2) / 3) < 2) {
        argb[static_cast<size_t>(y) * width + x] = 0xFF203080u + 0x300000u * letter;
      }
    }
  }
  return platform::d3d::EncodeBmp(argb.data(), width, height, width, false);
}

}  // namespace packwriter
