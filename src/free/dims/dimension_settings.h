#pragma once
// The dimension settings read each time a dimension is drawn. They are the
// sheet's own (the sheet file carries them), so they live in the live
// settings; these accessors give them their names.
#include "model/live_settings.h"

namespace freedims {

inline int& DimensionTerminator() { return app::Live.ElementDrawSettings[0]; }   // 0 .. 3
inline int& DimensionArrowLength() { return app::Live.ElementDrawSettings[1]; }  // sheet units
inline int& DimensionArrowAngle() { return app::Live.ElementDrawSettings[2]; }   // degrees
inline int& DimensionTextHeight() { return app::Live.ElementDrawSettings[3]; }   // sheet units
inline int& DimensionTextWidth() { return app::Live.ElementDrawSettings[4]; }    // sheet units
inline int& DimensionFont() { return app::Live.ElementDrawSettings[5]; }         // font code
inline int& DimensionItalic() { return app::Live.ElementDrawSettings[6]; }       // 0 or 1
inline int& DimensionTextColour() { return app::Live.ElementDrawSettings[7]; }   // BasicColor index

// How far the extension lines of a painted dimension run past its line, and
// how far the rubber band lets them start from the measured object.
constexpr int kExtensionOvershoot = 400;
constexpr int kBandExtensionOvershoot = 300;

}  // namespace freedims
