#include "platform/text_file.h"

#include <QFile>
#include <QSaveFile>

namespace textfile {

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string cur;
  bool pending = false;  // cur holds a started line
  for (char ch : bytes) {
    if (ch == 26) break;
    if (ch == '\n') {
      lines.push_back(std::move(cur));
      cur.clear();
      pending = false;
    } else if (ch == '\r') {
      // dropped: CR LF ends at the LF, and a lone CR is no line end
    } else {
      cur.push_back(ch);
      pending = true;
    }
  }
  if (pending) lines.push_back(std::move(cur));
  return lines;
}

bool ReadAll(const QString& path, std::string& bytes, QString* error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = f.errorString();
    return false;
  }
  const QByteArray b = f.readAll();
  if (f.error() != QFileDevice::NoError) {
    if (error) *error = f.errorString();
    return false;
  }
  bytes.assign(b.constData(), static_cast<size_t>(b.size()));
  return true;
}

bool ReadLines(const QString& path, std::vector<std::string>& lines, QString* error) {
  std::string bytes;
  if (!ReadAll(path, bytes, error)) return false;
  lines = SplitLines(bytes);
  return true;
}

bool WriteAll(const QString& path, std::string_view bytes, QString* error) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) {
    if (error) *error = f.errorString();
    return false;
  }
  if (f.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
    if (error) *error = f.errorString();
    f.cancelWriting();
    return false;
  }
  if (!f.commit()) {
    if (error) *error = f.errorString();
    return false;
  }
  return true;
}

bool LineWriter::Save(const QString& path, QString* error) const { return WriteAll(path, buf_, error); }

}  // namespace textfile
