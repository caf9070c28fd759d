// The garden window's button pictures for the garden benchmarks' interface
// packs: the function column, the operation row, level-up, notify, honey
// cells and the castle, and any further styles a benchmark's windows use.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "gui/CtrlButton.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/PackWriter.h"

inline void AddGardenButtonPictures(packwriter::PackWriter& ui, int width, int height, std::initializer_list<int> more = {}) {
  const auto add = [&](int style) {
    for (int face = 0; face < 3; ++face) ui.Add(GetSkinTexId(style, face), packwriter::SolidImageRecord(width, height, 0x8C63));
  };
  for (int style : {845, 814, 815, 816, 817, 818, 819, 820, 805, 806, 807, 808, 809, 810, 811, 812, 813, 862, 878, 971}) add(style);
  for (int style : more) add(style);
}
