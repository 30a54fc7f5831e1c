#pragma once
// Windows virtual-key numbers of Qt keys, as the key handlers of the
// windows test them (VK_LEFT 37, VK_DELETE 46, 'A' 65 ...).
#include <Qt>

namespace plat {

// The virtual-key number of a Qt key; 0 when the key has none here.
int VirtualKey(int qtKey);

}  // namespace plat
