#include "qt/bus_probe.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "posix/file_descriptor.h"

namespace platform::qt {
namespace {

using Clock = std::chrono::steady_clock;

// The value of a key in an address entry ("unix:path=/run/user/1000/bus,guid=..."), with its
// %-escapes undone.
std::optional<std::string> Value(std::string_view entry, std::string_view key) {
  const std::string wanted = std::string(key) + "=";
  std::string_view rest = entry.substr(entry.find(':') + 1);
  while (!rest.empty()) {
    const std::string_view pair = rest.substr(0, rest.find(','));
    rest = pair.size() < rest.size() ? rest.substr(pair.size() + 1) : std::string_view();
    if (!pair.starts_with(wanted)) continue;
    std::string value;
    for (std::size_t k = wanted.size(); k < pair.size(); ++k) {
      if (pair[k] == '%' && k + 2 < pair.size()) {
        value +=
            static_cast<char>(std::strtol(std::string(pair.substr(k + 1, 2)).c_str(), nullptr, 16));
        k += 2;
      } else {
        value += pair[k];
      }
    }
    return value;
  }
  return std::nullopt;
}

// The socket address of a "unix:" entry with a path or an abstract name.
std::optional<sockaddr_un> UnixAddress(std::string_view entry) {
  if (!entry.starts_with("unix:")) return std::nullopt;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::size_t at = 0;
  std::optional<std::string> name = Value(entry, "path");
  if (!name) {
    name = Value(entry, "abstract");
    at = 1;  // an abstract name starts with a zero byte
  }
  if (!name || at + name->size() >= sizeof address.sun_path) return std::nullopt;
  std::memcpy(address.sun_path + at, name->data(), name->size());
  return address;
}

// Waits for the events on the socket until the deadline; false when the time ran out first.
bool Await(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd wanted{fd, events, 0};
    const int ready = ::poll(&wanted, 1, static_cast<int>(left.count()));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return true;  // the next step finds the fault
  }
}

void Put32(std::string& message, std::uint32_t value, std::size_t at) {
  for (int k = 0; k < 4; ++k)
    message[at + static_cast<std::size_t>(k)] = static_cast<char>((value >> (8 * k)) & 0xFF);
}

// The bus's Hello call, which a client makes first, in the wire format (little-endian).
std::string HelloCall() {
  std::string message{'l', 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  const auto field = [&message](char code, char type, std::string_view value) {
    message.resize((message.size() + 7) / 8 * 8, '\0');
    message += {code, 1, type, 0};
    const std::size_t at = message.size();
    message.resize(at + 4);
    Put32(message, static_cast<std::uint32_t>(value.size()), at);
    message += value;
    message += '\0';
  };
  field(1, 'o', "/org/freedesktop/DBus");
  field(6, 's', "org.freedesktop.DBus");
  field(2, 's', "org.freedesktop.DBus");
  field(3, 's', "Hello");
  Put32(message, static_cast<std::uint32_t>(message.size() - 16), 12);
  message.resize((message.size() + 7) / 8 * 8, '\0');
  return message;
}

constexpr char kHex[] = "0123456789abcdef";

// The EXTERNAL mechanism names the user by the digits of its id, each as two hex digits.
std::string AuthLine() {
  std::string uid;
  for (const char digit : std::to_string(::geteuid())) {
    uid += kHex[(digit >> 4) & 0xF];
    uid += kHex[digit & 0xF];
  }
  return std::string(1, '\0') + "AUTH EXTERNAL " + uid + "\r\n";
}

bool Send(int fd, const std::string& bytes, Clock::time_point deadline) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    if (!Await(fd, POLLOUT, deadline)) return false;
    const ssize_t done = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (done < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (done <= 0) return true;  // a closed bus is not a silent one
    sent += static_cast<std::size_t>(done);
  }
  return true;
}

// Reads until `enough` says the bytes so far are a whole answer; false on a timeout.
template <typename Enough>
bool Receive(int fd, Clock::time_point deadline, Enough enough) {
  std::string bytes;
  char chunk[256];
  while (!enough(bytes)) {
    if (!Await(fd, POLLIN, deadline)) return false;
    const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (got <= 0) return true;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return true;
}

enum class Probe { kAnswered, kUnreachable, kSilent };

// A Unix socket refuses more connections while its queue is full, as a stopped bus's soon is;
// a client that connects without a limit waits until there is room.
Probe Connect(int fd, const sockaddr_un& address, Clock::time_point deadline) {
  while (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (errno == EINPROGRESS)
      return Await(fd, POLLOUT, deadline) ? Probe::kAnswered : Probe::kSilent;
    if (errno != EAGAIN && errno != EINTR) return Probe::kUnreachable;
    if (Clock::now() >= deadline) return Probe::kSilent;
    ::usleep(10'000);
  }
  return Probe::kAnswered;
}

// The handshake and the first call, as a client makes them.
Probe Talk(const sockaddr_un& address, Clock::time_point deadline) {
  const posix::FileDescriptor socket(
      ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (socket.Get() < 0) return Probe::kUnreachable;
  if (const Probe connected = Connect(socket.Get(), address, deadline);
      connected != Probe::kAnswered) {
    return connected;
  }
  std::string line;
  const auto whole_line = [&line](const std::string& bytes) {
    line = bytes;
    return bytes.find("\r\n") != bytes.npos;
  };
  if (!Send(socket.Get(), AuthLine(), deadline) || !Receive(socket.Get(), deadline, whole_line)) {
    return Probe::kSilent;
  }
  if (!line.starts_with("OK ")) return Probe::kAnswered;  // the bus has its say: it answers
  const auto header = [](const std::string& bytes) { return bytes.size() >= 16; };
  if (!Send(socket.Get(), "BEGIN\r\n" + HelloCall(), deadline) ||
      !Receive(socket.Get(), deadline, header)) {
    return Probe::kSilent;
  }
  return Probe::kAnswered;
}

}  // namespace

bool BusIsSilent(const std::string& address, std::chrono::milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  std::string_view rest = address;
  while (!rest.empty()) {
    const std::string_view entry = rest.substr(0, rest.find(';'));
    rest = entry.size() < rest.size() ? rest.substr(entry.size() + 1) : std::string_view();
    // A client takes the first entry that connects; one that cannot be tried here ends the
    // search, since the client may well take it.
    const std::optional<sockaddr_un> socket = UnixAddress(entry);
    if (!socket) return false;
    const Probe probe = Talk(*socket, deadline);
    if (probe != Probe::kUnreachable) return probe == Probe::kSilent;
  }
  return false;
}

std::string SessionBusAddress() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) {
    return address;
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && *runtime ? std::string("unix:path=") + runtime + "/bus" : std::string();
}

}  // namespace platform::qt
