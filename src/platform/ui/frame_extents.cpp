/*
 * Asks the X server for the frame borders of a top-level window over Qt's own xcb connection.
 * FrameExtents reads the window's _NET_FRAME_EXTENTS property and, when that is not set, searches
 * the root window's _NET_SUPPORTED list to tell a frame still to come from a window manager that
 * tells none. Builds without KORVAL2_HAVE_XCB give nothing.
 */
#include "platform/ui/frame_extents.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef KORVAL2_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>
#endif

namespace plat {

#ifdef KORVAL2_HAVE_XCB
namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(r);
  return a;
}

// The property's 32-bit values (at most `count`); empty when it is not set.
std::vector<uint32_t> Values(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                             uint32_t count) {
  std::vector<uint32_t> values;
  xcb_get_property_reply_t* r = xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, count), nullptr);
  // A property of another type comes back with its real type and no value, so type and format are
  // tested before the bytes are read as 32-bit words.
  if (r && r->type == type && r->format == 32) {
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
    values.assign(v, v + xcb_get_property_value_length(r) / 4);
  }
  std::free(r);
  return values;
}

}  // namespace
#endif

std::optional<QMargins> FrameExtents(const QWidget* w) {
#ifdef KORVAL2_HAVE_XCB
  if (!w || !w->isWindow() || QGuiApplication::platformName() != QLatin1String("xcb")) return {};
  // internalWinId does not create a native window, as winId would.
  const WId id = w->internalWinId();
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!id || !c) return {};
  // Atom numbers belong to one X server, so they are kept only while the connection stays the
  // same.
  static xcb_connection_t* atomsOf = nullptr;
  static xcb_atom_t extents = XCB_ATOM_NONE, supported = XCB_ATOM_NONE;
  if (atomsOf != c) {
    extents = Atom(c, "_NET_FRAME_EXTENTS");
    supported = Atom(c, "_NET_SUPPORTED");
    atomsOf = c;
  }
  if (extents == XCB_ATOM_NONE) return {};
  const std::vector<uint32_t> m = Values(c, static_cast<xcb_window_t>(id), extents, XCB_ATOM_CARDINAL, 4);
  if (m.size() == 4) {
    // Left, right, top, bottom, in the device's pixels.
    const qreal ratio = w->devicePixelRatioF() > 0 ? w->devicePixelRatioF() : 1.0;
    const auto px = [ratio](uint32_t v) { return static_cast<int>(std::lround(v / ratio)); };
    // QMargins takes left, top, right, bottom, hence the indexes 0, 2, 1, 3. At ratio 2 the words
    // 8, 8, 60, 8 become QMargins(4, 30, 4, 4).
    return QMargins(px(m[0]), px(m[2]), px(m[1]), px(m[3]));
  }
  // Not set: not framed yet by a window manager that tells frames, or no
  // such window manager at all.
  const xcb_setup_t* setup = xcb_get_setup(c);
  const xcb_screen_iterator_t screen = xcb_setup_roots_iterator(setup);
  if (!screen.rem) return {};
  const std::vector<uint32_t> told = Values(c, screen.data->root, supported, XCB_ATOM_ATOM, 1024);
  for (const uint32_t a : told)
    if (a == extents) return QMargins();
  return {};
#else
  (void)w;
  return {};
#endif
}

}  // namespace plat
