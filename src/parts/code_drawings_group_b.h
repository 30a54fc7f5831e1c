#pragma once
// The group B drawings written in C++ (code_drawings_group_b.cpp).
#include "parts/part_library.h"

namespace parts {

void RegisterGroupBCodeDrawings(PartLibrary& library);

}  // namespace parts
