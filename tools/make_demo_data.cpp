// Writes the small demo data folder the client runs on: DIR/bin (where the
// client starts) beside DIR/data. Later tools add packs, fonts and maps here.
#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_data DIR\n");
    return 2;
  }
  namespace fs = std::filesystem;
  fs::path root = argv[1];
  fs::create_directories(root / "bin");
  fs::create_directories(root / "data");
  fs::create_directories(root / "web");
  auto writeIfMissing = [](const fs::path& p, const char* text) {
    if (fs::exists(p)) return;
    std::ofstream(p, std::ios::binary) << text;
  };
  writeIfMissing(root / "data" / "config.ini", "[Config]\r\nFullScreen=no\r\nScreenMode=800\r\n");
  writeIfMissing(root / "data" / "game.ini", "[Config]\r\nAreaID=1\r\n");
  return 0;
}
