// Writes a resource pack from files: make_pack OUT.sgl INDEX=FILE ...
// Indexes not given are missing entries of the pack.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "tools/packwriter/PackWriter.h"

// Gathers each INDEX=FILE argument into a pack, then writes the pack to the path given first, so
// Write isn't reached if an argument is bad or a file can't be opened. The exit code is 2 for bad
// arguments and 1 for a file that failed.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_pack OUT.sgl INDEX=FILE ...\n");
    return 2;
  }
  packwriter::PackWriter pack;
  for (int i = 2; i < argc; ++i) {
    const char* eq = std::strchr(argv[i], '=');
    char* end = nullptr;
    long index = std::strtol(argv[i], &end, 10);
    // strtol has to stop right at the '=': "12=a.bin" does, while "12x=a.bin" stops at the x and
    // is refused.
    if (!eq || end != eq || index < 0 || index >= 65535) {
      std::fprintf(stderr, "make_pack: bad entry \"%s\" (INDEX=FILE, INDEX 0-65534)\n", argv[i]);
      return 2;
    }
    std::ifstream in(eq + 1, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "make_pack: can't read %s\n", eq + 1);
      return 1;
    }
    pack.Add(static_cast<int>(index), packwriter::Bytes(std::istreambuf_iterator<char>(in), {}));
  }
  if (!pack.Write(argv[1])) {
    std::fprintf(stderr, "make_pack: can't write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
