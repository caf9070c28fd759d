// Checks the one-way layering of the tree: every #include "..." of a source
// file against the layer table (tools/layers.txt), the headers that only
// platform/ may include, and the link graph of the build's libraries.
//   check_layers SOURCE_DIR [LINK_GRAPH_FILE]
// Prints one line per violation; exits 1 when there is any.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layer {
  std::string name;
  std::vector<std::string> folders;  // "net/*" holds only files directly in net/
  std::vector<std::string> below;
};

// System headers that belong to the replaced platform: only platform/ names them.
const char* const kPlatformOnly[] = {"SDL", "curl/", "jpeglib", "unistd.h", "sys/", "pthread.h", "dlfcn.h",
                                     "fcntl.h", "arpa/", "netinet/", "netdb.h", "iconv.h", "signal.h",
                                     "poll.h", "ifaddrs.h", "net/if.h", "termios.h", "dirent.h"};

std::vector<Layer> ReadTable(const fs::path& file) {
  std::vector<Layer> layers;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::istringstream head(line.substr(0, colon)), tail(line.substr(colon + 1));
    Layer layer;
    head >> layer.name;
    for (std::string f; head >> f;) layer.folders.push_back(f);
    for (std::string b; tail >> b;) layer.below.push_back(b);
    layers.push_back(layer);
  }
  return layers;
}

// The layer holding a path relative to the source folder, or "" for none.
std::string LayerOf(const std::vector<Layer>& layers, const std::string& path) {
  std::string best;
  size_t bestLen = 0;
  for (const Layer& layer : layers) {
    for (const std::string& folder : layer.folders) {
      bool flat = folder.size() > 2 && folder.compare(folder.size() - 2, 2, "/*") == 0;
      std::string dir = flat ? folder.substr(0, folder.size() - 2) : folder;
      if (path.compare(0, dir.size() + 1, dir + "/") != 0) continue;
      if (flat && path.find('/', dir.size() + 1) != std::string::npos) continue;
      if (dir.size() >= bestLen) best = layer.name, bestLen = dir.size();
    }
  }
  return best;
}

// Every layer a layer may use: itself and all below it.
std::set<std::string> Reachable(const std::vector<Layer>& layers, const std::string& name) {
  std::set<std::string> seen;
  std::vector<std::string> todo{name};
  while (!todo.empty()) {
    std::string n = todo.back();
    todo.pop_back();
    if (!seen.insert(n).second) continue;
    for (const Layer& l : layers)
      if (l.name == n) todo.insert(todo.end(), l.below.begin(), l.below.end());
  }
  return seen;
}

// A test, benchmark or fuzz target stands in the layer of the code it mirrors:
// tests/engine/gfx/X.cpp in gfx, tests/support/gui/Y.h in gui. Files at the top
// of tests/ (shared helpers) stand at the bottom.
std::string MirroredPath(const std::string& path) {
  for (const char* top : {"tests/", "bench/", "fuzz/"}) {
    std::string t = top;
    if (path.compare(0, t.size(), t) == 0) return path.substr(t.size());
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: check_layers SOURCE_DIR [LINK_GRAPH_FILE]\n";
    return 2;
  }
  const fs::path root = argv[1];
  const std::vector<Layer> layers = ReadTable(root / "tools/layers.txt");
  if (layers.empty()) {
    std::cerr << "no layer table in " << (root / "tools/layers.txt") << "\n";
    return 2;
  }
  int violations = 0;
  auto report = [&](const std::string& text) {
    std::cout << text << "\n";
    violations++;
  };

  std::vector<std::string> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    std::string rel = fs::relative(it->path(), root).generic_string();
    if (it->is_directory() && (rel[0] == '.' || rel.rfind("build", 0) == 0 || rel == "demo")) {
      it.disable_recursion_pending();
      continue;
    }
    std::string ext = it->path().extension().string();
    if (it->is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(rel);
  }
  std::sort(files.begin(), files.end());

  for (const std::string& file : files) {
    std::string mirrored = MirroredPath(file);
    bool isTest = !mirrored.empty();
    std::string layer = LayerOf(layers, isTest ? mirrored : file);
    // tests/support/<layer>/ holds the fixtures of a layer; benchmarks and
    // fuzz targets measure and feed whole programs; files at the top of tests/
    // are plain helpers.
    if (isTest && mirrored.rfind("support/", 0) == 0) {
      std::string name = mirrored.substr(8, mirrored.find('/', 8) - 8);
      for (const Layer& l : layers)
        if (l.name == name) layer = name;
    }
    if (isTest && layer.empty()) layer = file.rfind("tests/", 0) == 0 ? "platform" : "tools";
    if (layer.empty() && file.rfind("tools/", 0) == 0) layer = "tools";
    if (layer.empty()) {
      if (file.find('/') != std::string::npos) report(file + ": in no layer of tools/layers.txt");
      continue;
    }
    std::set<std::string> allowed = Reachable(layers, layer);
    if (isTest && (layer == "gui" || layer == "game" || layer == "app")) allowed = Reachable(layers, "tools");
    std::ifstream in(root / file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      number++;
      auto start = line.find_first_not_of(" \t");
      if (start == std::string::npos || line.compare(start, 8, "#include") != 0) continue;
      auto open = line.find_first_of("\"<", start + 8);
      if (open == std::string::npos) continue;
      auto close = line.find(line[open] == '"' ? '"' : '>', open + 1);
      std::string name = line.substr(open + 1, close - open - 1);
      std::string where = file + ":" + std::to_string(number) + ": ";
      if (line[open] == '<') {
        // The platform layer, the tools and the tests' own harness (listeners,
        // child processes) run on the host directly; the game code never does.
        if (layer == "platform" || isTest || file.rfind("tools/", 0) == 0) continue;
        for (const char* banned : kPlatformOnly)
          if (name.compare(0, strlen(banned), banned) == 0) report(where + "<" + name + "> belongs to platform/");
        continue;
      }
      std::string target = LayerOf(layers, name);
      if (target.empty()) {
        // Test and benchmark helpers: tests/<dir>/X.h is included as "<dir>/X.h".
        if (!isTest) continue;
        std::string mirror = LayerOf(layers, name);
        if (name.rfind("support/", 0) == 0) mirror = name.substr(8, name.find('/', 8) - 8);
        if (mirror.empty() || allowed.count(mirror)) continue;
        report(where + "\"" + name + "\" (test helper of " + mirror + ") is above " + layer);
        continue;
      }
      if (isTest && (target == "packwriter" || target == "testserver")) continue;  // they serve every test
      if (!allowed.count(target)) report(where + "\"" + name + "\" (" + target + ") is above " + layer);
    }
  }

  if (argc > 2) {
    // Lines "name:dep;dep" written by the build, one per library.
    std::ifstream graph(argv[2]);
    std::string line;
    int libraries = 0;
    while (std::getline(graph, line)) {
      auto colon = line.find(':');
      if (colon == std::string::npos) continue;
      libraries++;
      std::string name = line.substr(0, colon);
      std::set<std::string> allowed = Reachable(layers, name);
      std::stringstream deps(line.substr(colon + 1));
      for (std::string dep; std::getline(deps, dep, ';');) {
        if (dep.compare(0, 6, "orvek_") != 0) continue;  // third-party libraries
        dep = dep.substr(6);
        if (dep == name || !allowed.count(dep))
          report("library orvek_" + name + " links orvek_" + dep + ", which is not below it");
      }
    }
    if (libraries == 0) report(std::string(argv[2]) + ": no libraries in the link graph");
  }
  if (violations) std::cout << violations << " layering violation(s)\n";
  return violations ? 1 : 0;
}
