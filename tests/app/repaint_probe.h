/*
 * A sheet counts as repainted once the centre pixel of its canvas differs from the marker, so
 * painting that misses the centre goes unseen. The probe installs its canvases as the shared sheet
 * targets for its lifetime, and Reset refills them between two commands.
 */
#pragma once
// Gives the four sheet windows small backing canvases filled with a marker
// colour, to see which sheets a command repainted.
#include "block/target_canvases.h"
#include "platform/canvas.h"
#include "model/surface_state.h"

#include <array>
#include <memory>

class RepaintProbe {
 public:
  static constexpr gdi::ColorRef kMarker = 0x00FF00FF;
  RepaintProbe() {
    for (int s = 1; s <= 4; ++s) {
      canvases_[static_cast<size_t>(s)] = std::make_unique<gdi::ImageCanvas>(20, 20, kMarker);
      block::TargetCanvases.Sheet[static_cast<size_t>(s)] = canvases_[static_cast<size_t>(s)].get();
      sheets::View(s).ClientWidth = 20;
      sheets::View(s).ClientHeight = 20;
    }
  }
  // The targets are raw pointers into canvases_, so they are cleared before the members are
  // destroyed.
  ~RepaintProbe() {
    for (int s = 1; s <= 4; ++s) block::TargetCanvases.Sheet[static_cast<size_t>(s)] = nullptr;
  }
  bool Repainted(int s) const { return canvases_[static_cast<size_t>(s)]->GetPixel(10, 10) != kMarker; }
  int Count() const {
    int n = 0;
    for (int s = 1; s <= 4; ++s) n += Repainted(s) ? 1 : 0;
    return n;
  }
  void Reset() {
    for (int s = 1; s <= 4; ++s) canvases_[static_cast<size_t>(s)]->Resize(20, 20, kMarker);
  }

 private:
  // Indexed by sheet number; slot 0 stays null.
  std::array<std::unique_ptr<gdi::ImageCanvas>, 5> canvases_;
};
