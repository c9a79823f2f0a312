/*
 * Describes three xdg-shell interfaces to libwayland as tables, which it uses to encode requests
 * and decode events. A message's place in its table is its number on the wire, so the order must
 * match the protocol and the request enums: set_fullscreen is the twelfth entry, number 11.
 * Messages that are not used still hold their places.
 */
#include "bench/wayland/xdg_shell.h"

namespace bench::xdg {
namespace {

// Each message's argument types in its signature's order (Wayland's tables are not const); null
// where an argument is no object, and for the positioner and popup, which this window never
// makes.
const wl_interface* kNoObjects[] = {nullptr, nullptr, nullptr, nullptr};
const wl_interface* kGetSurfaceTypes[] = {&kSurface, &wl_surface_interface};
const wl_interface* kGetToplevelTypes[] = {&kToplevel};
const wl_interface* kParentTypes[] = {&kToplevel};
// Shared by three requests of different length, each of which reads only as many entries as its
// signature has arguments.
const wl_interface* kSeatTypes[] = {&wl_seat_interface, nullptr, nullptr, nullptr};
const wl_interface* kOutputTypes[] = {&wl_output_interface};

// In a signature n is a new object, o an object, u and i are integers, s a string, a an array, and
// ? allows null.
const wl_message kWmBaseRequests[] = {
    {"destroy", "", kNoObjects},
    {"create_positioner", "n", kNoObjects},
    {"get_xdg_surface", "no", kGetSurfaceTypes},
    {"pong", "u", kNoObjects},
};
const wl_message kWmBaseEvents[] = {
    {"ping", "u", kNoObjects},
};

const wl_message kSurfaceRequests[] = {
    {"destroy", "", kNoObjects},        {"get_toplevel", "n", kGetToplevelTypes},
    {"get_popup", "n?oo", kNoObjects},  {"set_window_geometry", "iiii", kNoObjects},
    {"ack_configure", "u", kNoObjects},
};
const wl_message kSurfaceEvents[] = {
    {"configure", "u", kNoObjects},
};

const wl_message kToplevelRequests[] = {
    {"destroy", "", kNoObjects},
    {"set_parent", "?o", kParentTypes},
    {"set_title", "s", kNoObjects},
    {"set_app_id", "s", kNoObjects},
    {"show_window_menu", "ouii", kSeatTypes},
    {"move", "ou", kSeatTypes},
    {"resize", "ouu", kSeatTypes},
    {"set_max_size", "ii", kNoObjects},
    {"set_min_size", "ii", kNoObjects},
    {"set_maximized", "", kNoObjects},
    {"unset_maximized", "", kNoObjects},
    {"set_fullscreen", "?o", kOutputTypes},
    {"unset_fullscreen", "", kNoObjects},
    {"set_minimized", "", kNoObjects},
};
// Events are numbered the same way, and the number picks the function in ToplevelListener, so both
// keep one order.
const wl_message kToplevelEvents[] = {
    {"configure", "iia", kNoObjects},
    {"close", "", kNoObjects},
};

}  // namespace

// The counts must equal the lengths of the tables beside them.
const wl_interface kWmBase{"xdg_wm_base", 1, 4, kWmBaseRequests, 1, kWmBaseEvents};
const wl_interface kSurface{"xdg_surface", 1, 5, kSurfaceRequests, 1, kSurfaceEvents};
const wl_interface kToplevel{"xdg_toplevel", 1, 14, kToplevelRequests, 2, kToplevelEvents};

}  // namespace bench::xdg
