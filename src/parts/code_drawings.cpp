// The program's library: the data files compiled into the program's
// resources, and the drawings written in C++ rather than as data (those that
// loop over a count, use trigonometry or take a parameter). Each family adds
// its registrations here. The library's parser and interpreter
// (part_library.cpp) know nothing of either.
#include "parts/part_library.h"

#include "parts/code_drawings_group_a.h"
#include "parts/code_drawings_group_b.h"
#include "parts/code_drawings_group_d.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <string>
#include <vector>

// Resource initialisation must be called outside any namespace.
static void InitPartsLibraryResources() { Q_INIT_RESOURCE(parts_library); }

namespace parts {

void RegisterBuiltInCodeDrawings(PartLibrary& library) {
  RegisterGroupACodeDrawings(library);
  RegisterGroupBCodeDrawings(library);
  RegisterGroupDCodeDrawings(library);
}

std::vector<std::string> LibraryResourceFiles() {
  InitPartsLibraryResources();
  std::vector<std::string> out;
  const QStringList names = QDir(QStringLiteral(":/parts")).entryList({QStringLiteral("*.parts")}, QDir::Files,
                                                                       QDir::Name);
  for (const QString& n : names) out.push_back(n.toStdString());
  return out;
}

PartLibrary& Library() {
  static PartLibrary* library = [] {
    auto* lib = new PartLibrary();
    for (const std::string& name : LibraryResourceFiles()) {
      QFile f(QStringLiteral(":/parts/") + QString::fromStdString(name));
      if (!f.open(QIODevice::ReadOnly)) continue;
      const QByteArray bytes = f.readAll();
      lib->AddFile(name, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    }
    RegisterBuiltInCodeDrawings(*lib);
    lib->Finish();
    for (const LibraryError& e : lib->Errors()) std::fprintf(stderr, "parts library: %s\n", e.Text().c_str());
    return lib;
  }();
  return *library;
}

}  // namespace parts
