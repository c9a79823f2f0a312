/*
 * Describes two Wayland extension protocols as the tables libwayland uses to encode requests and
 * decode events. Each wl_interface at the end points to its message tables, whose entries point to
 * the types of their object arguments. A message's position is its opcode, so the order must agree
 * with the header's request numbers and listener structs.
 */
#include "qt/wayland/wayland_extensions.h"

namespace platform::qt::extensions {
namespace {

// Each message's argument types, in the order its signature names them (Wayland's tables are not
// const); null where an argument
// is no object.
const wl_interface* kGetLayerSurfaceTypes[] = {&kLayerSurface, &wl_surface_interface,
                                               &wl_output_interface, nullptr, nullptr};
const wl_interface* kGetOutputPlaceTypes[] = {&kOutputPlace, &wl_output_interface};
// libwayland looks up one entry per argument, so four suffice for the longest user, set_margin
// with "iiii".
const wl_interface* kNoObjects[] = {nullptr, nullptr, nullptr, nullptr};

// In a signature, n is a new object, o an object, ? marks the next argument as nullable, and a
// leading digit is the version that introduced the message.
const wl_message kLayerShellRequests[] = {
    {"get_layer_surface", "no?ous", kGetLayerSurfaceTypes},
    {"destroy", "3", kNoObjects},
};

const wl_message kLayerSurfaceRequests[] = {
    {"set_size", "uu", kNoObjects},
    {"set_anchor", "u", kNoObjects},
    {"set_exclusive_zone", "i", kNoObjects},
    {"set_margin", "iiii", kNoObjects},
    {"set_keyboard_interactivity", "u", kNoObjects},
    {"get_popup", "o", kNoObjects},
    {"ack_configure", "u", kNoObjects},
    {"destroy", "", kNoObjects},
};
const wl_message kLayerSurfaceEvents[] = {
    {"configure", "uuu", kNoObjects},
    {"closed", "", kNoObjects},
};

const wl_message kOutputManagerRequests[] = {
    {"destroy", "", kNoObjects},
    {"get_xdg_output", "no", kGetOutputPlaceTypes},
};

const wl_message kOutputPlaceRequests[] = {
    {"destroy", "", kNoObjects},
};
const wl_message kOutputPlaceEvents[] = {
    {"logical_position", "ii", kNoObjects},
    {"logical_size", "ii", kNoObjects},
    {"done", "", kNoObjects},
    {"name", "2s", kNoObjects},
    {"description", "2s", kNoObjects},
};

}  // namespace

// The numbers are the version, then the request and event counts, which must equal the array
// lengths.
const wl_interface kLayerShell{"zwlr_layer_shell_v1", 3, 2, kLayerShellRequests, 0, nullptr};
const wl_interface kLayerSurface{"zwlr_layer_surface_v1", 3, 8,
                                 kLayerSurfaceRequests,   2, kLayerSurfaceEvents};
const wl_interface kOutputManager{"zxdg_output_manager_v1", 2, 2,
                                  kOutputManagerRequests,   0, nullptr};
const wl_interface kOutputPlace{"zxdg_output_v1",     2, 1,
                                kOutputPlaceRequests, 5, kOutputPlaceEvents};

}  // namespace platform::qt::extensions
