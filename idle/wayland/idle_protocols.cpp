/*
 * Describes two idle protocols to libwayland in static tables, from which the Wayland idle source
 * binds a manager and creates its notice. A message's place in its table is its opcode, so the
 * rows must keep the order of the header's request enums and of NoticeListener.
 */
#include "idle/wayland/idle_protocols.h"

namespace idle::protocols {
namespace {

// Each message's argument types, in the order its signature names them (Wayland's tables are not
// const); null where an argument is no object.
const wl_interface* kNoObjects[] = {nullptr, nullptr, nullptr};
const wl_interface* kGetIdleNotificationTypes[] = {&kIdleNotification, nullptr, &wl_seat_interface};
// Signature "nou": the seat comes before the timeout, the reverse of "nuo" above, and Watch passes
// its arguments accordingly.
const wl_interface* kGetIdleTimeoutTypes[] = {&kKdeIdleTimeout, &wl_seat_interface, nullptr};

const wl_message kIdleNotifierRequests[] = {
    {"destroy", "", kNoObjects},
    {"get_idle_notification", "nuo", kGetIdleNotificationTypes},
};

const wl_message kIdleNotificationRequests[] = {
    {"destroy", "", kNoObjects},
};
const wl_message kIdleNotificationEvents[] = {
    {"idled", "", kNoObjects},
    {"resumed", "", kNoObjects},
};

const wl_message kKdeIdleRequests[] = {
    {"get_idle_timeout", "nou", kGetIdleTimeoutTypes},
};

const wl_message kKdeIdleTimeoutRequests[] = {
    {"release", "", kNoObjects},
    {"simulate_user_activity", "", kNoObjects},
};
// Event 0 calls NoticeListener's idle, event 1 its resumed.
const wl_message kKdeIdleTimeoutEvents[] = {
    {"idle", "", kNoObjects},
    {"resumed", "", kNoObjects},
};

}  // namespace

// Version 1, then each table's row count, which must change with the table: libwayland trusts it
// as the bound for opcodes.
const wl_interface kIdleNotifier{"ext_idle_notifier_v1", 1, 2, kIdleNotifierRequests, 0, nullptr};
const wl_interface kIdleNotification{"ext_idle_notification_v1", 1, 1,
                                     kIdleNotificationRequests,  2, kIdleNotificationEvents};
const wl_interface kKdeIdle{"org_kde_kwin_idle", 1, 1, kKdeIdleRequests, 0, nullptr};
const wl_interface kKdeIdleTimeout{"org_kde_kwin_idle_timeout", 1, 2,
                                   kKdeIdleTimeoutRequests,     2, kKdeIdleTimeoutEvents};

}  // namespace idle::protocols
