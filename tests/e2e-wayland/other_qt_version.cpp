// Preloaded into zunk, it makes the running Qt seem another than the one zunk was built with.
extern "C" const char* qVersion() noexcept {
  return "6.99.0";
}
