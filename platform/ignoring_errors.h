#pragma once

#include <utility>

#include "platform/error.h"

namespace platform {

// Runs each statement in turn; a statement that raises a toolkit error is abandoned and the next
// one runs. Used by the handlers that must go on past failures (start-up, the settings reader).
// The end of the process is not an error and still unwinds.
template <typename... Statements>
void IgnoringErrors(Statements&&... statements) {
  auto run = [](auto&& statement) {
    try {
      statement();
    } catch (const ToolkitError&) {
    }
  };
  (run(std::forward<Statements>(statements)), ...);
}

}  // namespace platform
