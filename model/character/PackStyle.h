// CPackStyleHelper: which of the two pack windows the player uses: 0 the new
// pack (code 4360), 1 the classic pack (code 4380). Kept as "ClassicPack" in
// section "Config" of "data/config.ini", read at start-up and written back
// when the program ends; while it is set each pack code opens the other's
// window.
#pragma once

class CPackStyleHelper {
 public:
  static int GetStyle();
  static void SetStyle(int style);
  static void Load();
  static void Save();
  // The pack code that answers for `code` under the current style.
  static unsigned PackCode(unsigned code);
  // Closes the pack window, inverts the style and opens the pack again.
  static void Switch();
};
