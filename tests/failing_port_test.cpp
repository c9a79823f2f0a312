// The program on a port whose system cannot make what it asks for: the failure reaches the user
// as a reported error, whatever error mode the program is in, and the program ends.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "memory/memory_port.h"
#include "shell/program.h"
#include "toolkit/error.h"

namespace {

using platform::memory::MemoryPort;

// The in-memory port, but the nth window or the nth persistent image cannot be made.
class FailingPort final : public platform::Port {
 public:
  // The failing numbers count from 1. Both counters are raised before they are compared, so 0
  // matches no request and turns that failure off.
  FailingPort(MemoryPort& inner, int failing_window, int failing_surface, bool report_fails)
      : inner_(inner),
        failing_window_(failing_window),
        failing_surface_(failing_surface),
        report_fails_(report_fails) {}

  platform::SystemServices& System() override { return inner_.System(); }
  platform::ScreenInfo Screen() const override { return inner_.Screen(); }
  std::string ArgumentText() const override { return inner_.ArgumentText(); }
  bool PreviousInstance() const override { return inner_.PreviousInstance(); }
  std::string ProgramFolder() const override { return inner_.ProgramFolder(); }
  std::filesystem::path HostPath(const std::string& path) const override {
    return inner_.HostPath(path);
  }
  void ReplaceFile(const std::string& path, std::string_view contents) override {
    inner_.ReplaceFile(path, contents);
  }
  std::unique_ptr<platform::Surface> NewSurface(std::int32_t width, std::int32_t height,
                                                platform::Color background) override {
    // The count goes up on every request, but only the one that equals failing_surface_ throws,
    // before inner_ is asked for anything. With 1 the first image fails and a second would be
    // passed on.
    if (++surfaces_ == failing_surface_) Fail("CreateDIBSection");
    return inner_.NewSurface(width, height, background);
  }
  std::unique_ptr<platform::WindowHost> NewWindow(const platform::WindowDesign& design,
                                                  platform::Scene& scene,
                                                  platform::WindowEvents& events,
                                                  platform::WindowHost* parent) override {
    // Top-level and child windows share this one count, so a change in the order the program makes
    // its windows moves the failure to another window.
    if (++windows_ == failing_window_) Fail("CreateWindowExW");
    return inner_.NewWindow(design, scene, events, parent);
  }
  std::unique_ptr<platform::ControlHost> NewControl(const platform::ControlDesign& design,
                                                    platform::ControlEvents& events,
                                                    platform::WindowHost& parent) override {
    return inner_.NewControl(design, events, parent);
  }
  void ArmTimer(platform::Timer& timer) override { inner_.ArmTimer(timer); }
  void DisarmTimer(platform::Timer& timer) override { inner_.DisarmTimer(timer); }
  // The inner port records the error before the throw, so the test still finds one entry in
  // Errors() when the report itself fails. The exception is a plain std::runtime_error, not a
  // ToolkitError.
  void ReportUncaughtError(const platform::ToolkitError& error) override {
    inner_.ReportUncaughtError(error);
    if (report_fails_) throw std::runtime_error("the message box cannot be shown");
  }
  [[noreturn]] void EndProcess(platform::ExitStatus status) override { inner_.EndProcess(status); }

 private:
  // Only the text after the "Out of memory: " prefix is given here; the test expects the whole
  // message, so the wording in both places must change together.
  [[noreturn]] static void Fail(const char* call) {
    throw platform::FatalError(platform::ErrorCode::OutOfMemory,
                               std::string(call) + " failed: Not enough memory");
  }

  // Not owned: the inner port must outlive this one, and the test reads the outcome from it after
  // the run.
  MemoryPort& inner_;
  int failing_window_;
  int failing_surface_;
  bool report_fails_;
  // Requests seen so far by this port; each test case builds a new port, so its counts start from
  // 0.
  int windows_ = 0;
  int surfaces_ = 0;
};

TEST(FailingPort, WhatTheSystemCannotMakeIsReportedAndEnds) {
  const struct {
    const char* what;
    const char* arguments;
    int failing_window;
    int failing_surface;
    const char* call;
    bool report_fails;
  } cases[] = {
      // Form1 is window 1 and Picture1 window 2; in settings mode the dialog is window 3, made
      // where start-up ignores errors, which must not hide this one.
      {"the play window", "/s", 1, 0, "CreateWindowExW", false},
      {"the play surface's window", "/s", 2, 0, "CreateWindowExW", false},
      {"the play surface's image", "/s", 0, 1, "CreateDIBSection", false},
      {"the settings dialog", "/c", 3, 0, "CreateWindowExW", false},
      // The report itself fails: the process ends all the same.
      {"the play window, and the report", "/s", 1, 0, "CreateWindowExW", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryPort inner({.arguments = c.arguments});
    FailingPort port(inner, c.failing_window, c.failing_surface, c.report_fails);
    platform::Runtime runtime(port);
    zunk::Program program(runtime);
    // The runtime was built on the failing port, so what it asks of its port passes through the
    // counters, while the inner port drives the start and keeps the status and errors.
    inner.Start(runtime, program);
    EXPECT_TRUE(inner.Ended());
    EXPECT_EQ(inner.Status(), platform::ExitStatus::AfterError);
    // An assertion rather than an expectation, because the lines below index the first error. If
    // it fails, the remaining cases do not run.
    ASSERT_EQ(inner.Errors().size(), 1u);
    EXPECT_EQ(inner.Errors()[0].number, 7);
    EXPECT_EQ(inner.Errors()[0].message,
              std::string("Out of memory: ") + c.call + " failed: Not enough memory");
  }
}

}  // namespace
