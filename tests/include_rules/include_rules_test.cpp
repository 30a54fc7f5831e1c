// The three tiers, read from the includes of every source file under src/:
//   platform/ includes nothing of the project but platform/;
//   model/ includes only platform/ and model/;
//   outside the window folders (app/, sheets/, every ui/) and the program
//   entry no file includes a Qt Widgets header or a header of a window
//   folder;
//   the engines form a ladder (KORVAL_ENGINES): an engine includes only
//   engines below it, and every engine folder has its rung;
//   no two files include each other, directly or in a circle;
//   the sheet windows (sheets/) include nothing of the main window folder
//   (app/) nor of an engine's ui/ folder, and the units of sheets/ and the
//   ui/ folders, and those of app/ (across its sub-folders), never include
//   each other in a circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Agreed breaches, by file (relative to src/), with the reason each is
// allowed. Keep it empty: a breach is mended, not listed.
const std::map<std::string, std::string> kExceptions = {};

// The engines from the bottom up: KORVAL_ENGINES of cmake/korval.cmake, the
// order the libraries link in. A file of an engine folder includes
// platform/, model/, its own folder and the engines before it; the window
// folders sit above them all.
const std::vector<std::string>& EngineOrder() {
  static const std::vector<std::string> order = [] {
    std::vector<std::string> out;
    std::istringstream in(KORVAL_ENGINE_ORDER);
    for (std::string folder; in >> folder;) out.push_back(folder);
    return out;
  }();
  return order;
}

int EngineRung(const std::string& folder) {
  const std::vector<std::string>& order = EngineOrder();
  const auto it = std::find(order.begin(), order.end(), folder);
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

struct Include {
  std::string target;  // as written
  bool angled = false;
  int line = 0;
};

std::vector<Include> IncludesOf(const fs::path& file) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> out;
  std::ifstream in(file);
  std::string text;
  int n = 0;
  while (std::getline(in, text)) {
    ++n;
    std::smatch m;
    if (std::regex_search(text, m, kInclude)) out.push_back({m[2].str(), m[1].str() == "<", n});
  }
  return out;
}

std::string TopFolder(const std::string& rel) {
  const auto slash = rel.find('/');
  return slash == std::string::npos ? std::string() : rel.substr(0, slash);
}

// app/, sheets/ and every ui/ sub-folder hold windows; the program entry
// (src/main.cpp) sits above them.
bool InWindowFolder(const std::string& rel) {
  const std::string top = TopFolder(rel);
  return top.empty() || top == "app" || top == "sheets" || rel.find("/ui/") != std::string::npos;
}

bool IsWidgetsHeader(const std::string& name, const fs::path& widgetsDir) {
  if (name.rfind("QtWidgets/", 0) == 0) return true;
  if (widgetsDir.empty() || name.find('/') != std::string::npos) return false;
  std::error_code ec;
  return fs::is_regular_file(widgetsDir / name, ec);
}

// The sources under src, sorted.
std::vector<fs::path> SourceFiles(const fs::path& src) {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(src))
    if (e.is_regular_file() && (e.path().extension() == ".h" || e.path().extension() == ".cpp"))
      files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The project file a quoted include names, relative to src; "" when it names
// none. Project headers are named from src/; a bare name is the including
// file's neighbour.
std::string ProjectTarget(const fs::path& src, const fs::path& file, const std::string& written) {
  std::string target = written;
  if (!fs::exists(src / target) && fs::exists(file.parent_path() / target))
    target = fs::relative(file.parent_path() / target, src).generic_string();
  if (!fs::exists(src / target)) return {};
  return fs::path(target).lexically_normal().generic_string();
}

// Circles of a graph, one line each ("a -> b -> a<what>"): a depth-first
// walk that finds an edge back to a node on its path.
template <typename Edges>
std::vector<std::string> Circles(std::map<std::string, Edges>& graph, const std::string& what) {
  std::vector<std::string> out;
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::set<std::string> reported;
  std::function<void(const std::string&)> walk = [&](const std::string& f) {
    state[f] = 1;
    path.push_back(f);
    for (const std::string& t : graph[f]) {
      if (state[t] == 1) {
        std::vector<std::string> circle(std::find(path.begin(), path.end(), t), path.end());
        std::rotate(circle.begin(), std::min_element(circle.begin(), circle.end()), circle.end());
        std::string text;
        for (const std::string& c : circle) text += c + " -> ";
        text += circle.front();
        if (reported.insert(text).second) out.push_back(text + what);
      } else if (state[t] == 0) {
        walk(t);
      }
    }
    path.pop_back();
    state[f] = 2;
  };
  for (const auto& [f, edges] : graph)
    if (state[f] == 0) walk(f);
  return out;
}

// Every breach of the tiers under src, one line each.
std::vector<std::string> Breaches(const fs::path& src, const fs::path& widgetsDir) {
  std::map<std::string, std::vector<std::string>> graph;  // file -> project files it includes
  std::vector<std::string> out;
  const std::vector<fs::path> files = SourceFiles(src);
  std::set<std::string> unranked;
  for (const fs::path& file : files) {
    const std::string rel = fs::relative(file, src).generic_string();
    const std::string top = TopFolder(rel);
    if (!InWindowFolder(rel) && top != "platform" && top != "model" && EngineRung(top) < 0 &&
        unranked.insert(top).second)
      out.push_back(top + "/: an engine folder without its rung in the engine order");
  }
  for (const fs::path& file : files) {
    const std::string rel = fs::relative(file, src).generic_string();
    const std::string top = TopFolder(rel);
    const bool excepted = kExceptions.count(rel) != 0;
    std::vector<std::string>& edges = graph[rel];
    for (const Include& inc : IncludesOf(file)) {
      const std::string where = rel + ":" + std::to_string(inc.line) + " includes " +
                                (inc.angled ? "<" + inc.target + ">" : "\"" + inc.target + "\"");
      if (inc.angled) {
        if (!excepted && !InWindowFolder(rel) && IsWidgetsHeader(inc.target, widgetsDir))
          out.push_back(where + ": a Qt Widgets header outside the window folders (app/, sheets/, ui/)");
        continue;
      }
      const std::string target = ProjectTarget(src, file, inc.target);
      if (target.empty()) continue;  // not a project file
      edges.push_back(target);
      if (excepted) continue;
      const std::string to = TopFolder(target);
      if (top == "platform" && to != "platform")
        out.push_back(where + ": platform/ includes nothing of the project but platform/");
      else if (top == "model" && to != "model" && to != "platform")
        out.push_back(where + ": model/ includes only platform/ and model/");
      else if (!InWindowFolder(rel) && InWindowFolder(target))
        out.push_back(where + ": a window header outside the window folders (app/, sheets/, ui/)");
      else if (!InWindowFolder(rel) && top != to && EngineRung(top) >= 0 && EngineRung(to) > EngineRung(top))
        out.push_back(where + ": " + top + "/ sits below " + to + "/ in the engine order");
    }
  }
  for (std::string& c : Circles(graph, ": files include each other")) out.push_back(std::move(c));
  return out;
}

// The window folders keep an order of their own: the sheet windows (sheets/)
// sit below the main window and its commands (app/), so sheets/ includes
// nothing of app/; a sheet window reaches the main window through the hooks
// of sheets/main_window_hooks.h. The tool windows of the ui/ folders sit
// below app/ too and reach it through the same hooks, and above sheets/:
// sheets/ includes nothing of an engine's ui/ folder (platform/ui/, the
// platform layer's own windows, sits below everything) and reaches the tool
// windows through hooks (sheets/parts_box_hooks.h). And among the units (a
// .cpp with its .h) of sheets/ and the ui/ folders none include each other,
// directly or in a circle, within a folder or across, nor do those of app/
// (all its sub-folders together): a window's parts
// either sit below it or share its header, and a lower window reaches a
// higher one through a hook it declares.
bool IsUiFolder(const std::string& folder) {
  return folder.size() > 3 && folder.compare(folder.size() - 3, 3, "/ui") == 0;
}

bool InUnitFolder(const std::string& folder) { return folder == "sheets" || IsUiFolder(folder); }

std::string TextOf(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A window's parts that define its members elsewhere belong to its unit: a
// .cpp of app/ that defines members of a class a header of another unit of
// app/ declares (the main window's menus in main_menus.cpp are the main
// window). Unit -> the unit it belongs to; a unit not named belongs to itself.
std::map<std::string, std::string> MemberParts(const fs::path& src, const std::vector<fs::path>& files) {
  static const std::regex kClass(R"(^\s*class\s+(\w+)\s*(?:final\s*)?(?::[^;{]*)?\{)");
  static const std::regex kMember(R"(^[A-Za-z_][^;(]*?\b(\w+)::~?\w+\s*\()");
  std::map<std::string, std::string> declaredIn;  // class -> unit of its header
  for (const fs::path& file : files) {
    const std::string rel = fs::relative(file, src).generic_string();
    if (TopFolder(rel) != "app" || file.extension() != ".h") continue;
    std::istringstream in(TextOf(file));
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (std::regex_search(line, m, kClass))
        declaredIn[m[1].str()] = fs::path(rel).replace_extension().generic_string();
    }
  }
  std::map<std::string, std::string> owner;
  std::function<std::string(const std::string&)> find = [&](const std::string& u) {
    const auto it = owner.find(u);
    return it == owner.end() || it->second == u ? u : find(it->second);
  };
  for (const fs::path& file : files) {
    const std::string rel = fs::relative(file, src).generic_string();
    if (TopFolder(rel) != "app" || file.extension() != ".cpp") continue;
    const std::string unit = fs::path(rel).replace_extension().generic_string();
    std::istringstream in(TextOf(file));
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (!std::regex_search(line, m, kMember)) continue;
      const auto it = declaredIn.find(m[1].str());
      if (it == declaredIn.end()) continue;
      const std::string a = find(unit), b = find(it->second);
      if (a != b) owner[a] = b;
    }
  }
  std::map<std::string, std::string> out;
  for (const auto& [u, o] : owner) out[u] = find(u);
  return out;
}

std::vector<std::string> WindowOrderBreaches(const fs::path& src) {
  std::vector<std::string> out;
  const std::vector<fs::path> files = SourceFiles(src);
  const std::map<std::string, std::string> parts = MemberParts(src, files);
  auto unitOf = [&parts](const std::string& rel) {
    const std::string u = fs::path(rel).replace_extension().generic_string();
    const auto it = parts.find(u);
    return it == parts.end() ? u : it->second;
  };
  // unit (path without extension, relative to src) -> units of its folder it includes
  std::map<std::string, std::set<std::string>> units;
  for (const fs::path& file : files) {
    const std::string rel = fs::relative(file, src).generic_string();
    const std::string unit = unitOf(rel);
    const std::string folder = fs::path(rel).parent_path().generic_string();
    std::set<std::string>& edges = units[unit];
    for (const Include& inc : IncludesOf(file)) {
      if (inc.angled) continue;
      const std::string target = ProjectTarget(src, file, inc.target);
      if (target.empty()) continue;
      if (TopFolder(rel) == "sheets" && TopFolder(target) == "app")
        out.push_back(rel + ":" + std::to_string(inc.line) + " includes \"" + inc.target +
                      "\": the sheet windows (sheets/) sit below the main window (app/)");
      if (IsUiFolder(folder) && TopFolder(target) == "app")
        out.push_back(rel + ":" + std::to_string(inc.line) + " includes \"" + inc.target +
                      "\": the tool windows (" + folder + "/) sit below the main window (app/)");
      const std::string targetFolder = fs::path(target).parent_path().generic_string();
      if (TopFolder(rel) == "sheets" && IsUiFolder(targetFolder) && TopFolder(target) != "platform")
        out.push_back(rel + ":" + std::to_string(inc.line) + " includes \"" + inc.target +
                      "\": the sheet windows (sheets/) sit below the tool windows (" + targetFolder + "/)");
      const std::string to = unitOf(target);
      const bool windowUnits = InUnitFolder(folder) && InUnitFolder(targetFolder);
      const bool withinApp = TopFolder(rel) == "app" && TopFolder(target) == "app";
      if ((windowUnits || withinApp) && to != unit) edges.insert(to);
    }
  }
  for (std::string& c : Circles(units, ": units of a window folder include each other")) out.push_back(std::move(c));
  return out;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += "\n  " + l;
  return s;
}

// One rule on a small tree of its own, and a part of the one breach it must
// report (empty: none).
struct TreeCase {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;  // path under src, text
  std::string expected;
};

// Writes each case's tree as scratch/src and checks what find reports on it.
void CheckCases(const std::vector<TreeCase>& cases, const fs::path& scratch,
                const std::function<std::vector<std::string>(const fs::path& src)>& find) {
  for (const TreeCase& c : cases) {
    const fs::path root = scratch / "src";
    fs::remove_all(root);
    for (const auto& [path, text] : c.files) {
      fs::create_directories((root / path).parent_path());
      std::ofstream(root / path) << text;
    }
    const std::vector<std::string> found = find(root);
    if (c.expected.empty()) {
      EXPECT_TRUE(found.empty()) << c.what << ":" << Joined(found);
    } else {
      ASSERT_EQ(found.size(), 1u) << c.what << ":" << Joined(found);
      EXPECT_NE(found[0].find(c.expected), std::string::npos) << c.what << ": " << found[0];
    }
  }
}

TEST(IncludeRules, SourceTreeKeepsTheThreeTiers) {
  const std::vector<std::string> breaches = Breaches(KORVAL_SOURCE_DIR "/src", KORVAL_QT_WIDGETS_DIR);
  EXPECT_TRUE(breaches.empty()) << breaches.size() << " include(s) break the tiers:" << Joined(breaches);
}

// Each rule on a small tree of its own: the breach is found and named.
TEST(IncludeRules, EachBreachIsFound) {
  const std::vector<TreeCase> cases = {
      {"platform on model", {{"platform/a.h", "#include \"model/b.h\"\n"}, {"model/b.h", ""}},
       "platform/a.h:1 includes \"model/b.h\": platform/ includes nothing"},
      {"platform on platform", {{"platform/a.h", "#include \"platform/b.h\"\n"}, {"platform/b.h", ""}}, ""},
      {"model on an engine", {{"model/a.h", "\n#include \"block/b.h\"\n"}, {"block/b.h", ""}},
       "model/a.h:2 includes \"block/b.h\": model/ includes only"},
      {"engine on a window header", {{"block/a.cpp", "#include \"sheets/w.h\"\n"}, {"sheets/w.h", ""}},
       "block/a.cpp:1 includes \"sheets/w.h\": a window header"},
      {"engine on a ui header", {{"files/a.cpp", "  #  include \"block/ui/box.h\"\n"}, {"block/ui/box.h", ""}},
       "a window header outside"},
      {"engine on Qt Widgets", {{"free/geometry/a.cpp", "#include <QWidget>\n"}}, "<QWidget>: a Qt Widgets header"},
      {"engine on Qt Widgets by module", {{"undo/a.cpp", "#include <QtWidgets/QLabel>\n"}}, "a Qt Widgets header"},
      {"engine on Qt Gui", {{"undo/a.cpp", "#include <QGuiApplication>\n#include <QImage>\n"}}, ""},
      {"window folders may", {{"sheets/a.cpp", "#include <QWidget>\n#include \"app/b.h\"\n"},
                              {"block/ui/c.cpp", "#include <QLabel>\n#include \"app/b.h\"\n"},
                              {"app/b.h", "#include \"block/d.h\"\n"},
                              {"block/d.h", ""}},
       ""},
      {"engine on an engine above", {{"block/a.cpp", "#include \"free/edit/b.h\"\n"}, {"free/edit/b.h", ""}},
       "block/a.cpp:1 includes \"free/edit/b.h\": block/ sits below free/ in the engine order"},
      {"engine on engines below and itself",
       {{"files/a.cpp", "#include \"generators/b.h\"\n#include \"parts/c.h\"\n#include \"files/d.h\"\n"},
        {"generators/b.h", "#include \"free/e.h\"\n"}, {"parts/c.h", "#include \"model/f.h\"\n"},
        {"files/d.h", ""}, {"free/e.h", ""}, {"model/f.h", ""}},
       ""},
      {"the lowest engine on the highest", {{"parts/a.h", "#include \"files/b.h\"\n"}, {"files/b.h", ""}},
       "parts/ sits below files/"},
      {"a sub-folder counts as its engine", {{"text/a.cpp", "#include \"free/edit/b.h\"\n"}, {"free/edit/b.h", ""}},
       "text/ sits below free/"},
      {"a window folder on any engine", {{"free/ui/a.cpp", "#include \"files/b.h\"\n"}, {"files/b.h", ""}}, ""},
      {"an engine folder without a rung", {{"newengine/a.cpp", "#include \"model/b.h\"\n"}, {"model/b.h", ""}},
       "newengine/: an engine folder without its rung"},
      {"a commented include", {{"block/a.cpp", "// #include \"app/b.h\"\n"}, {"app/b.h", ""}}, ""},
      {"two files", {{"block/a.h", "#include \"block/b.h\"\n"}, {"block/b.h", "#include \"block/a.h\"\n"}},
       "block/a.h -> block/b.h -> block/a.h: files include each other"},
      {"a circle of three",
       {{"parts/a.h", "#include \"parts/b.h\"\n"}, {"parts/b.h", "#include \"c.h\"\n"}, {"parts/c.h", "#include \"parts/a.h\"\n"}},
       "parts/a.h -> parts/b.h -> parts/c.h -> parts/a.h"},
  };
  const fs::path scratch = fs::temp_directory_path() / ("korval2-include-rules-" + std::to_string(getpid()));
  const fs::path widgets = scratch / "QtWidgets";
  fs::create_directories(widgets);
  for (const char* h : {"QWidget", "QLabel"}) std::ofstream(widgets / h) << "";
  CheckCases(cases, scratch, [&](const fs::path& root) { return Breaches(root, widgets); });
  fs::remove_all(scratch);
}

TEST(IncludeRules, WindowFoldersKeepTheirOrder) {
  const std::vector<std::string> breaches = WindowOrderBreaches(KORVAL_SOURCE_DIR "/src");
  EXPECT_TRUE(breaches.empty()) << breaches.size() << " include(s) break the order of the window folders:"
                                << Joined(breaches);
}

// The window-folder rules on small trees of their own.
TEST(IncludeRules, EachWindowOrderBreachIsFound) {
  const std::vector<TreeCase> cases = {
      {"sheets on app", {{"sheets/a.cpp", "#include \"sheets/a.h\"\n\n#include \"app/window/m.h\"\n"},
                         {"sheets/a.h", ""}, {"app/window/m.h", ""}},
       "sheets/a.cpp:3 includes \"app/window/m.h\": the sheet windows (sheets/) sit below the main window"},
      {"app on sheets", {{"app/a.cpp", "#include \"sheets/w.h\"\n"}, {"sheets/w.h", ""}}, ""},
      {"a ui folder on app", {{"generators/ui/d.cpp", "#include \"generators/ui/d.h\"\n#include \"app/window/m.h\"\n"},
                              {"generators/ui/d.h", ""}, {"app/window/m.h", ""}},
       "generators/ui/d.cpp:2 includes \"app/window/m.h\": the tool windows (generators/ui/) sit below the main window"},
      {"a ui folder deeper down on app", {{"free/input/ui/p.cpp", "#include \"app/commands/c.h\"\n"}, {"app/commands/c.h", ""}},
       "free/input/ui/p.cpp:1 includes \"app/commands/c.h\": the tool windows (free/input/ui/)"},
      {"app on a ui folder", {{"app/a.cpp", "#include \"text/ui/f.h\"\n"}, {"text/ui/f.h", ""}}, ""},
      {"a unit with its own header", {{"block/ui/box.cpp", "#include \"block/ui/box.h\"\n"}, {"block/ui/box.h", ""}}, ""},
      {"two units through their .cpp files",
       {{"block/ui/box.h", ""}, {"block/ui/box.cpp", "#include \"block/ui/box.h\"\n#include \"block/ui/tools.h\"\n"},
        {"block/ui/tools.h", ""}, {"block/ui/tools.cpp", "#include \"block/ui/tools.h\"\n#include \"box.h\"\n"}},
       "block/ui/box -> block/ui/tools -> block/ui/box: units of a window folder include each other"},
      {"a circle of three units",
       {{"text/ui/a.cpp", "#include \"text/ui/b.h\"\n"}, {"text/ui/b.h", ""},
        {"text/ui/b.cpp", "#include \"text/ui/c.h\"\n"}, {"text/ui/c.h", ""},
        {"text/ui/c.cpp", "#include \"text/ui/a.h\"\n"}, {"text/ui/a.h", ""}},
       "text/ui/a -> text/ui/b -> text/ui/c -> text/ui/a"},
      {"parts sharing the window's header",
       {{"block/ui/box.h", ""}, {"block/ui/box.cpp", "#include \"block/ui/box.h\"\n"},
        {"block/ui/box_tools.cpp", "#include \"block/ui/box.h\"\n"}},
       ""},
      {"two sheet-window units",
       {{"sheets/overview.h", ""}, {"sheets/overview.cpp", "#include \"sheets/overview.h\"\n#include \"sheets/sheet_window.h\"\n"},
        {"sheets/sheet_window.h", ""}, {"sheets/sheet_window.cpp", "#include \"sheets/overview.h\"\n"}},
       "sheets/overview -> sheets/sheet_window -> sheets/overview: units of a window folder include each other"},
      {"sheets on a ui folder", {{"sheets/m.cpp", "#include \"sheets/m.h\"\n#include \"block/ui/box.h\"\n"},
                                 {"sheets/m.h", ""}, {"block/ui/box.h", ""}},
       "sheets/m.cpp:2 includes \"block/ui/box.h\": the sheet windows (sheets/) sit below the tool windows (block/ui/)"},
      {"sheets on a ui folder deeper down", {{"sheets/k.cpp", "#include \"free/input/ui/p.h\"\n"}, {"free/input/ui/p.h", ""}},
       "the sheet windows (sheets/) sit below the tool windows (free/input/ui/)"},
      {"sheets on the platform's windows", {{"sheets/w.cpp", "#include \"platform/ui/screen.h\"\n"},
                                           {"platform/ui/screen.h", ""}},
       ""},
      {"a ui folder on sheets", {{"block/ui/box.cpp", "#include \"block/ui/box.h\"\n#include \"sheets/sheet_window.h\"\n"},
                                 {"block/ui/box.h", ""}, {"sheets/sheet_window.h", ""}, {"sheets/sheet_window.cpp", ""}},
       ""},
      {"units of two ui folders",
       {{"block/ui/box.h", ""}, {"block/ui/box.cpp", "#include \"block/ui/box.h\"\n#include \"text/ui/font.h\"\n"},
        {"text/ui/font.h", ""}, {"text/ui/font.cpp", "#include \"text/ui/font.h\"\n#include \"block/ui/box.h\"\n"}},
       "block/ui/box -> text/ui/font -> block/ui/box: units of a window folder include each other"},
      {"main-window units across app's sub-folders",
       {{"app/window/main_window.h", ""},
        {"app/window/main_window.cpp", "#include \"app/window/main_window.h\"\n#include \"app/settings/switches.h\"\n"},
        {"app/settings/switches.h", ""}, {"app/settings/switches.cpp", "#include \"app/window/main_window.h\"\n"}},
       "app/settings/switches -> app/window/main_window -> app/settings/switches: units of a window folder include each other"},
      {"a circle over three of app's sub-folders",
       {{"app/commands/c.cpp", "#include \"app/document/d.h\"\n"}, {"app/commands/c.h", ""},
        {"app/document/d.cpp", "#include \"app/settings/s.h\"\n"}, {"app/document/d.h", ""},
        {"app/settings/s.cpp", "#include \"app/commands/c.h\"\n"}, {"app/settings/s.h", ""}},
       "app/commands/c -> app/document/d -> app/settings/s -> app/commands/c"},
      {"a dialog on a main window that includes no dialog",
       {{"app/window/main_window.h", ""}, {"app/window/main_window.cpp", "#include \"app/window/main_window.h\"\n"},
        {"app/settings/dialog.h", ""},
        {"app/settings/dialog.cpp", "#include \"app/settings/dialog.h\"\n#include \"app/window/main_window.h\"\n"}},
       ""},
      {"menus sharing the main window's header without its members open a dialog on it",
       {{"app/window/main_window.h", ""}, {"app/window/main_window.cpp", "#include \"app/window/main_window.h\"\n"},
        {"app/window/main_menus.cpp", "#include \"app/window/main_window.h\"\n#include \"app/settings/dialog.h\"\n"},
        {"app/settings/dialog.h", ""}, {"app/settings/dialog.cpp", "#include \"app/window/main_window.h\"\n"}},
       ""},
      {"the main window's menus defining its members open a dialog on it",
       {{"app/window/main_window.h", "class TForm1 : public QMainWindow {\n  void BuildMenus();\n};\n"},
        {"app/window/main_window.cpp", "#include \"app/window/main_window.h\"\n"},
        {"app/window/main_menus.cpp",
         "#include \"app/window/main_window.h\"\n#include \"app/settings/dialog.h\"\nvoid TForm1::BuildMenus() {}\n"},
        {"app/settings/dialog.h", ""}, {"app/settings/dialog.cpp", "#include \"app/window/main_window.h\"\n"}},
       "app/settings/dialog -> app/window/main_window -> app/settings/dialog: units of a window folder include each other"},
      {"the main window's menus open a dialog on the form below it",
       {{"app/window/main_form.h", "class TMainForm : public QMainWindow {\n  QAction* Item() const;\n};\n"},
        {"app/window/main_form.cpp", "#include \"app/window/main_form.h\"\nQAction* TMainForm::Item() const { return nullptr; }\n"},
        {"app/window/main_window.h", "#include \"app/window/main_form.h\"\nclass TForm1 : public TMainForm {\n  void BuildMenus();\n};\n"},
        {"app/window/main_menus.cpp",
         "#include \"app/window/main_window.h\"\n#include \"app/settings/dialog.h\"\nvoid TForm1::BuildMenus() {}\n"},
        {"app/settings/dialog.h", ""}, {"app/settings/dialog.cpp", "#include \"app/window/main_form.h\"\n"}},
       ""},
      {"units of an engine folder", {{"block/a.cpp", "#include \"block/b.h\"\n"}, {"block/a.h", ""},
                                     {"block/b.cpp", "#include \"block/a.h\"\n"}, {"block/b.h", ""}},
       ""},
  };
  const fs::path scratch = fs::temp_directory_path() / ("korval2-window-order-" + std::to_string(getpid()));
  CheckCases(cases, scratch, WindowOrderBreaches);
  fs::remove_all(scratch);
}

}  // namespace
