#include "qt/qt_start.h"

namespace platform::qt {

QtStart::QtStart(const char* program_path, const char* name)
    : path_(program_path != nullptr ? program_path : name), argv_{path_.data(), nullptr} {}

}  // namespace platform::qt
