#include "tools/packwriter/DemoWorld.h"

#include <filesystem>

#include "tools/packwriter/MagicFileWriter.h"
#include "tools/packwriter/MapWriter.h"
#include "tools/packwriter/PackWriter.h"

namespace packwriter {

bool WriteDemoWorld(const std::string& dataDir) {
  namespace fs = std::filesystem;
  const fs::path data = dataDir;
  bool ok = true;
  const fs::path map = data / "map" / (std::to_string(DEMO_MAP_NUMBER) + ".nmp");
  if (!fs::exists(map)) ok &= WriteFileBytes(map.string(), MapFileV3(DemoMap()));
  const fs::path pictures = data / "mmap.sgl";
  if (!fs::exists(pictures)) {
    PackWriter pack;
    pack.Add(DEMO_MAP_NUMBER, DemoMapPicture());
    ok &= pack.Write(pictures.string());
  }
  const fs::path magic = data / "magicfile.mag";
  if (!fs::exists(magic)) ok &= WriteFileBytes(magic.string(), MagicFileBytes(DemoMagicFile()));
  return ok;
}

}  // namespace packwriter
