// The world's data files in a test's game folder, written by the tools'
// writers: map files and "magicfile.mag".
#pragma once

#include <string>

#include "TempDir.h"
#include "support/platform/TestProcess.h"
#include "tools/packwriter/CharInfoWriter.h"
#include "tools/packwriter/DemoHouse.h"
#include "tools/packwriter/DemoWorld.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/MagicFileWriter.h"
#include "tools/packwriter/MapWriter.h"
#include "tools/packwriter/PackWriter.h"

namespace test {

// "data/map/<name>.nmp": the client asks for "Data/Map/<name>.nmp", and names
// match without regard to case.
inline void WriteMapFile(const TempDir& dir, const std::string& name, const packwriter::Bytes& bytes) {
  packwriter::WriteFileBytes(dir.File("data/map/" + name + ".nmp"), bytes);
}

// A version-3 map of that size whose cell (1, 1) carries `mark` as its tile
// picture, so a test can tell the maps apart.
inline void WriteMarkedMap(const TempDir& dir, const std::string& name, int width, int height, uint16_t mark) {
  packwriter::MapGrid grid(width, height);
  grid.At(1, 1).tile = mark;
  WriteMapFile(dir, name, packwriter::MapFileV3(grid));
}

// A framed w x h picture standing with its feet at the canvas's (128, 148),
// where figures and the effects drawn at their feet stand.
inline packwriter::Bytes StandingPicture(int w, int h, uint16_t border, uint16_t inside) {
  return packwriter::FramedImageRecord(w, h, border, inside, 128 - w / 2, 148 - h);
}

inline void WriteMagicFile(const TempDir& dir, const packwriter::MagicFile& file) {
  packwriter::WriteFileBytes(dir.File("data/magicfile.mag"), packwriter::MagicFileBytes(file));
}

// The demo world's data files and the demo "charinfo.sbl" in the folder's
// data/; false when one cannot be written. Written once per ctest run (a
// fifth of the demo road's processor time under the sanitizers when every
// test wrote them) and copied; a file the test wrote there first stays, as
// the writers keep it (a test's own small maps' pack).
inline bool WriteDemoWorldData(const TempDir& dir) {
  return CopyMadeOnce("demo-world-data", dir.Path() + "/data", [](const std::string& data) {
    return packwriter::WriteDemoWorld(data) && packwriter::WriteDemoHouse(data) &&
           packwriter::WriteFileBytes(data + "/charinfo.sbl", packwriter::CharInfoFile(packwriter::DemoCharInfo()));
  }, /*keepExisting=*/true);
}

}  // namespace test
