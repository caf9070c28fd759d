// The pictures the item slot tests draw with: three item pictures (looks 1-3)
// in the items pack, and the slot's own pictures for the interface pack.
#pragma once

#include <string>

#include "gui/GuiFrameFixture.h"

namespace slot_test {

// Writes items.sgl into the data folder; false when it cannot.
inline bool WriteItemPictures(const std::string& data) {
  packwriter::PackWriter items;
  items.Add(1, gui_test::Framed(40, 40, 0xFFFF, 0xF48C));
  items.Add(2, gui_test::Framed(40, 40, 0xFFFF, 0xFC84));
  items.Add(3, gui_test::Framed(40, 40, 0xFFFF, 0xF4C8));
  return items.Write(data + "/items.sgl");
}

inline void AddSlotPictures(packwriter::PackWriter& interface) {
  interface.Add(3257, gui_test::Block(36, 36, 0xFF00));              // beyond the capacity
  interface.Add(3258, gui_test::Framed(56, 57, 0xFFFF, 0x0FFF));     // the quality frame: its border takes the colour
  interface.Add(3259, gui_test::Framed(128, 129, 0x8FFF, 0x0000));  // the glow: a ring
  interface.Add(3205, gui_test::Framed(40, 40, 0xF888, 0x0000));     // the slot frame
}

}  // namespace slot_test
