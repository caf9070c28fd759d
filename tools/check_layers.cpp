// Checks the one-way layering of the tree: every #include "..." of a source
// file against the layer table (tools/layers.txt), the headers that only
// platform/ may include, and the link graph of the build's libraries.
//   check_layers SOURCE_DIR [LINK_GRAPH_FILE]
// The folders of a layer written "apart" in the table may not include one
// another. Includes that break the table but are still there are listed in
// tools/layers.allow as "from-folder to-folder count": the count of those
// lines may only go down, and the check asks for the allowance to be lowered
// when it does, so the list shrinks with the tree.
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

struct Table {
  std::vector<Layer> layers;
  std::set<std::string> apart;                                // layers whose folders stay apart
  std::map<std::string, std::vector<std::string>> libraries;  // a library built of several layers
};

Table ReadTable(const fs::path& file) {
  Table table;
  std::vector<Layer>& layers = table.layers;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "apart") {
      for (std::string name; words >> name;) table.apart.insert(name);
      continue;
    }
    if (first == "library") {
      std::string name;
      words >> name;
      for (std::string layer; words >> layer;) table.libraries[name].push_back(layer);
      continue;
    }
    auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::istringstream head(line.substr(0, colon)), tail(line.substr(colon + 1));
    Layer layer;
    head >> layer.name;
    for (std::string f; head >> f;) layer.folders.push_back(f);
    for (std::string b; tail >> b;) layer.below.push_back(b);
    layers.push_back(layer);
  }
  return table;
}

// The layer holding a path relative to the source folder, or "" for none;
// FOLDER receives the table's folder that holds it.
std::string LayerOf(const std::vector<Layer>& layers, const std::string& path, std::string* folder = nullptr) {
  std::string best;
  size_t bestLen = 0;
  for (const Layer& layer : layers) {
    for (const std::string& entry : layer.folders) {
      bool flat = entry.size() > 2 && entry.compare(entry.size() - 2, 2, "/*") == 0;
      std::string dir = flat ? entry.substr(0, entry.size() - 2) : entry;
      if (path.compare(0, dir.size() + 1, dir + "/") != 0) continue;
      if (flat && path.find('/', dir.size() + 1) != std::string::npos) continue;
      if (dir.size() >= bestLen) {
        best = layer.name, bestLen = dir.size();
        if (folder) *folder = dir;
      }
    }
  }
  return best;
}

// Every layer a layer may use: itself and all below it. For a library built
// of several layers, what any of them may use.
std::set<std::string> Reachable(const Table& table, const std::string& name) {
  const std::vector<Layer>& layers = table.layers;
  std::set<std::string> seen;
  auto library = table.libraries.find(name);
  std::vector<std::string> todo =
      library != table.libraries.end() ? library->second : std::vector<std::string>{name};
  while (!todo.empty()) {
    std::string n = todo.back();
    todo.pop_back();
    if (!seen.insert(n).second) continue;
    for (const Layer& l : layers)
      if (l.name == n) todo.insert(todo.end(), l.below.begin(), l.below.end());
  }
  return seen;
}

// The layer a library of the build holds: a layer's own library is named after
// it; a library named after one folder of a layer (each feature folder when
// the game is built by floors) holds that folder's layer.
std::string LayerOfLibrary(const Table& table, const std::string& library) {
  for (const Layer& layer : table.layers) {
    if (layer.name == library) return library;
    for (const std::string& folder : layer.folders)
      if (folder == library) return layer.name;
  }
  return library;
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
  const Table table = ReadTable(root / "tools/layers.txt");
  const std::vector<Layer>& layers = table.layers;
  if (layers.empty()) {
    std::cerr << "no layer table in " << (root / "tools/layers.txt") << "\n";
    return 2;
  }
  int violations = 0;
  auto report = [&](const std::string& text) {
    std::cout << text << "\n";
    violations++;
  };

  // tools/layers.allow: "from-folder to-folder count" per line.
  std::map<std::pair<std::string, std::string>, int> allowance;
  {
    std::ifstream in(root / "tools/layers.allow");
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream words(line);
      std::string from, to;
      int count = 0;
      if (words >> from >> to >> count) allowance[{from, to}] = count;
    }
  }
  // The include lines that break the table, by the folders they join.
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> breaking;

  // The tests of the GUI, the game tier and the app drive the whole program.
  const std::set<std::string> belowGame = [&] {
    std::set<std::string> below = Reachable(table, "gui"), net = Reachable(table, "net");
    below.insert(net.begin(), net.end());
    return below;
  }();
  const std::set<std::string> wholeProgram = Reachable(table, "app");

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
    std::string folder;
    std::string layer = LayerOf(layers, isTest ? mirrored : file, &folder);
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
    std::set<std::string> allowed = Reachable(table, layer);
    if (isTest && (layer == "gui" || (wholeProgram.count(layer) && !belowGame.count(layer))))
      allowed = Reachable(table, "tools");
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
      std::string targetFolder;
      std::string target = LayerOf(layers, name, &targetFolder);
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
      std::string fault;
      if (!allowed.count(target))
        fault = "\"" + name + "\" (" + target + ") is above " + layer;
      else if (!isTest && target == layer && table.apart.count(layer) && targetFolder != folder)
        fault = "\"" + name + "\" is in " + targetFolder + "/, another folder of " + layer + ", which stay apart";
      if (!fault.empty()) breaking[{folder, targetFolder}].push_back(where + fault);
    }
  }

  // Each pair of folders may keep at most the lines its allowance names; one
  // that has fewer asks for the allowance to be lowered.
  for (const auto& [pair, lines] : breaking) {
    auto it = allowance.find(pair);
    int allowed = it == allowance.end() ? 0 : it->second;
    int count = static_cast<int>(lines.size());
    if (count > allowed) {
      for (const std::string& text : lines) report(text);
      if (allowed > 0)
        std::cout << "  (" << count << " such lines from " << pair.first << "/ to " << pair.second << "/, "
                  << allowed << " allowed by tools/layers.allow)\n";
    }
  }
  for (const auto& [pair, allowed] : allowance) {
    auto it = breaking.find(pair);
    int count = it == breaking.end() ? 0 : static_cast<int>(it->second.size());
    if (count < allowed)
      report("tools/layers.allow: " + pair.first + " " + pair.second + " allows " + std::to_string(allowed) +
             " lines, " + std::to_string(count) + " remain: lower it to " + std::to_string(count));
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
      std::set<std::string> allowed = Reachable(table, LayerOfLibrary(table, name));
      std::stringstream deps(line.substr(colon + 1));
      for (std::string dep; std::getline(deps, dep, ';');) {
        if (dep.compare(0, 6, "orvek_") != 0) continue;  // third-party libraries
        dep = dep.substr(6);
        const std::string depLayer = LayerOfLibrary(table, dep);
        // A library of several layers is below when all of them are.
        auto library = table.libraries.find(depLayer);
        bool below = allowed.count(depLayer) > 0 && depLayer != LayerOfLibrary(table, name);
        if (library != table.libraries.end())
          below = std::all_of(library->second.begin(), library->second.end(),
                              [&](const std::string& layer) { return allowed.count(layer) > 0; });
        if (dep == name || !below)
          report("library orvek_" + name + " links orvek_" + dep + ", which is not below it");
      }
    }
    if (libraries == 0) report(std::string(argv[2]) + ": no libraries in the link graph");
  }
  if (violations) std::cout << violations << " layering violation(s)\n";
  return violations ? 1 : 0;
}
