/*
 * Flushes the C streams by hand, because _exit skips that along with destructors and exit
 * handlers.
 */
#include "qt/process_end.h"

#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>
#include <iostream>

namespace platform::qt {

void EndWithMessage(std::string_view what) {
  std::cerr << QCoreApplication::applicationName().toStdString() << ": " << what << std::endl;
  std::fflush(nullptr);
  _exit(1);
}

}  // namespace platform::qt
