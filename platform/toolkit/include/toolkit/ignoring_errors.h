#pragma once

#include <exception>
#include <utility>

#include "toolkit/error.h"

namespace platform {

// Runs each statement in turn; a statement that fails (a toolkit error, or any other exception
// such as a failed allocation) is abandoned and the next one runs. Used by the handlers that must
// go on past failures (start-up, the settings reader). A fatal error still reaches the report,
// and the end of the process, which is not an error, still unwinds.
template <typename... Statements>
void IgnoringErrors(Statements&&... statements) {
  auto run = [](auto&& statement) {
    try {
      statement();
    } catch (const FatalError&) {
      throw;
    } catch (const std::exception&) {
    }
  };
  (run(std::forward<Statements>(statements)), ...);
}

}  // namespace platform
