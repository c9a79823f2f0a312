#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace platform::qt {

// An xcb reply, freed with it.
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyOf = std::unique_ptr<Reply, FreeReply>;

// Qt's own connection to the X server; none when Qt does not run on X.
xcb_connection_t* QtConnection();

}  // namespace platform::qt
