#pragma once

namespace platform::qt {

// Before the toolkit opens anything: raises the number of files the process may hold open to
// what Qt needs, where the system allows it, and ends the process with one line where it does
// not. Qt waits for ever on an X reply it has no file to receive with, full screen and holding
// the keyboard.
void EnsureFileLimit();

}  // namespace platform::qt
