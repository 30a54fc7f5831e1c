#pragma once
// Shared helpers of the test programs.
#include <QString>
#include <string>

namespace testenv {

// A fresh empty folder below the process's scratch root.
QString ScratchDir(const QString& name);

// The whole file as bytes.
std::string ReadBytes(const QString& path);
void WriteBytes(const QString& path, const std::string& bytes);

// Path of a file in tests/fixtures.
QString Fixture(const QString& name);

}  // namespace testenv
