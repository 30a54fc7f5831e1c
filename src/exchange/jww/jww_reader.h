#pragma once
// The JWW drawing and JWS parts file reader: the reader object over one
// file, the two header checks and the object stream, whose objects become
// Free Mode elements of the current work surface.
#include <QString>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace jww {

// The file holds a length this format does not use.
struct JwwReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// The file ended inside a value, or a length reaches past its end.
struct JwwEndOfFile : JwwReadError {
  JwwEndOfFile() : JwwReadError("end of file") {}
};

// One file held for reading; the figure library reads its own figure files
// through it as well.
class JwwReader {
 public:
  bool Open(const QString& path);  // false when it cannot be read
  void OpenBytes(std::string bytes);
  void Close();
  bool IsOpen() const { return open_; }
  bool AtEnd() const { return pos_ >= data_.size(); }
  size_t Position() const { return pos_; }
  size_t Size() const { return data_.size(); }

  // Each throws JwwReadError when fewer bytes are left than it reads.
  void Take(void* out, size_t n) { std::memcpy(out, Bytes(n), n); }
  uint8_t U8() { return *Bytes(1); }
  uint16_t U16() {
    const unsigned char* b = Bytes(2);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
  }
  uint32_t U32() {
    const unsigned char* b = Bytes(4);
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
           (static_cast<uint32_t>(b[3]) << 24);
  }
  double F64() {
    const unsigned char* b = Bytes(8);
    uint64_t u = 0;
    for (int k = 7; k >= 0; --k) u = (u << 8) | b[k];
    double d;
    std::memcpy(&d, &u, 8);
    return d;
  }
  void Skip(size_t n) { Bytes(n); }
  // A string: a length byte, 255 followed by a u16 length; the bytes kept.
  std::string String();

 private:
  // The next n bytes, passed over.
  const unsigned char* Bytes(size_t n) {
    if (n > data_.size() - pos_) throw JwwEndOfFile();
    const unsigned char* b = reinterpret_cast<const unsigned char*>(data_.data()) + pos_;
    pos_ += n;
    return b;
  }

  std::string data_;
  size_t pos_ = 0;
  bool open_ = false;
};

// Clears out, then appends the next n bytes of the file (none for n <= 0).
void JwwReadBytes(JwwReader& reader, int n, std::string& out);

struct JwwHeaderRecord {
  std::string magic;
  uint32_t version = 0;
  std::string memo;
  uint32_t paper = 0;
};
struct JwsHeaderRecord {
  std::string magic;
  uint32_t version = 0;
  double values[16] = {};
};
inline JwwHeaderRecord JWWHead;
inline JwsHeaderRecord JWSHead;

// The class list of one object stream.
class TJWWList {
 public:
  struct Entry {
    std::string name;
    int32_t index = 0;
  };
  void AddClass(int32_t index, const std::string& name);
  Entry FindClass(int32_t index) const;  // the last entry of that index
 private:
  std::vector<Entry> entries_;
};

bool ReadJwsHeader(const QString& path);
bool ReadJwwHeader(const QString& path);

// What the last ReadJwwObjects met besides its elements.
struct JwwReadStatus {
  bool readError = false;     // the file holds a bad length
  bool truncated = false;     // the file ended inside an object: that object is not stored
  bool textsDropped = false;  // texts past the last text slot
};
inline JwwReadStatus LastJwwRead;

// Reads the objects of a JWS (format 0) or JWW (format 1) file into the
// current surface from firstIndex on; the result is the index after the
// last element written. stateMode 2 normal, 1 selected, 0 deleted.
int ReadJwwObjects(const QString& path, int firstIndex, int stateMode, int format);
// The same over bytes in memory.
int ReadJwwObjectsFromBytes(std::string bytes, int firstIndex, int stateMode, int format);

// The colour of a JWW colour number (COLORREF); others are taken as RGB.
int32_t JwwColorCode(uint32_t n);

}  // namespace jww
