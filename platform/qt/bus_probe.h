#pragma once

#include <chrono>
#include <string>

namespace platform::qt {

// Whether a D-Bus bus at `address` (a bus address: entries separated by ';') took a connection
// and then kept the client waiting: it did not finish the handshake and answer a first call
// within `limit`. D-Bus clients wait on a bus without end while they connect, Qt's too, so a
// stopped bus daemon would hold up any program that touches it. A bus that is missing or
// refuses at once, or that this cannot reach (a transport other than a Unix socket), is not
// silent: a client learns that in no time.
bool BusIsSilent(const std::string& address, std::chrono::milliseconds limit);

// The session bus's address as D-Bus clients find it: DBUS_SESSION_BUS_ADDRESS, else the
// socket "bus" in the user's runtime folder.
std::string SessionBusAddress();

}  // namespace platform::qt
