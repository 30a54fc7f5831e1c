#pragma once
// The layout of a drawing file container, checked as a whole before a
// container is split: the 22-line head, then one block per sheet from its
// name line through its "EOF" line.
#include <QString>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace files {

struct ContainerBlock {
  std::string name;    // the sheet name; made unique when two would share a work file
  size_t first = 0;    // line of the name
  size_t end = 0;      // one past the "EOF" line
};

struct ContainerLayout {
  bool hasSettings = false;  // line 4 is not "sp"
  std::array<int, 43> settings{};
  int count = 0;
  int active = 0;            // 0 when the file names no such sheet
  int cutSheet = 0;          // 1.. the sheet the file ends inside (no end line), 0 whole
  std::vector<ContainerBlock> blocks;
};

// False with *detail when the lines are not a whole container.
bool ParseContainer(const std::vector<std::string>& lines, ContainerLayout& out, QString* detail);
bool ParseContainer(const std::vector<std::string_view>& lines, ContainerLayout& out, QString* detail);

}  // namespace files
