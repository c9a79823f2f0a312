#include "toolkit/native_controls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "memory/memory_port.h"
#include "toolkit/error.h"
#include "toolkit/form.h"
#include "toolkit/runtime.h"

namespace {

using platform::Form;
using platform::Runtime;
using platform::memory::MemoryPort;

constexpr platform::FormDesign kDesign{
    .key_preview = true, .client_width = 3000, .client_height = 2000};

TEST(HScrollBar, SetValueOutsideTheRangeFailsAndKeepsTheValue) {
  MemoryPort port({});
  Runtime runtime(port);
  Form form(runtime, kDesign);
  platform::HScrollBar bar(
      form, {.place = {0, 0, 1500, 255}, .min = 10, .max = 100, .large_change = 10, .value = 50});
  const platform::memory::MemoryControl& shown = *port.Controls().at(0);
  for (const std::int16_t value : {std::int16_t{9}, std::int16_t{101}, std::int16_t{-32768},
                                   std::int16_t{32767}, std::int16_t{0}}) {
    try {
      bar.SetValue(value);
      ADD_FAILURE() << value << " was taken";
    } catch (const platform::ToolkitError& error) {
      EXPECT_EQ(error.Code(), platform::ErrorCode::InvalidPropertyValue) << value;
    }
    EXPECT_EQ(bar.Value(), 50) << value;
    EXPECT_EQ(shown.Value(), 50) << value;
  }
  for (const std::int16_t value : {std::int16_t{10}, std::int16_t{100}, std::int16_t{11}}) {
    bar.SetValue(value);
    EXPECT_EQ(bar.Value(), value);
    EXPECT_EQ(shown.Value(), value);
  }
}

// A window with a button, so that a handler of its own can unload it.
class ButtonForm final : public Form {
 public:
  explicit ButtonForm(Runtime& runtime)
      : Form(runtime, kDesign), Button(*this, {{60, 60, 1200, 375}, "Go", 0}) {}
  platform::CommandButton Button;
};

// Two windows shown at start; the program records which ones the toolkit releases.
class TwoWindows final : public platform::ProgramDescription {
 public:
  explicit TwoWindows(Runtime& runtime) : runtime_(runtime) {}

  Form& LoadStartupForm() override {
    first = std::make_unique<ButtonForm>(runtime_);
    second = std::make_unique<ButtonForm>(runtime_);
    second->Show();
    return *first;
  }
  void ReleaseForm(Form& form) override {
    const bool is_first = &form == first.get();
    released.push_back(is_first ? "first" : "second");
    (is_first ? first : second).reset();
  }

  std::unique_ptr<ButtonForm> first;
  std::unique_ptr<ButtonForm> second;
  std::vector<std::string> released;

 private:
  Runtime& runtime_;
};

struct TwoWindowRun {
  MemoryPort port{{}};
  Runtime runtime{port};
  TwoWindows program{runtime};
  TwoWindowRun() { port.Start(runtime, program); }
};

// The unloaded window stays usable until its handler returns; then it goes, and the other one
// keeps the process alive until it is closed too.
TEST(FormUnload, ReleasesTheWindowAfterTheHandlerAndEndsWithTheLastOne) {
  TwoWindowRun run;
  ASSERT_EQ(run.port.Windows().size(), 2u);
  bool checked = false;
  run.program.first->Button.OnClick = [&] {
    run.program.first->Unload();
    EXPECT_TRUE(run.program.released.empty()) << "released while its handler ran";
    ASSERT_NE(run.program.first, nullptr);
    EXPECT_TRUE(run.program.first->Unloaded());
    EXPECT_FALSE(run.program.first->Visible());
    checked = true;
  };
  run.port.DeliverClick(*run.port.Controls().at(0));
  EXPECT_TRUE(checked);
  EXPECT_EQ(run.program.released, std::vector<std::string>{"first"});
  EXPECT_FALSE(run.port.Ended());
  ASSERT_EQ(run.port.Windows().size(), 1u);
  EXPECT_TRUE(run.port.Windows()[0]->Shown());

  run.port.DeliverClose(*run.port.Windows()[0]);
  EXPECT_TRUE(run.port.Ended());
  EXPECT_TRUE(run.port.Errors().empty());
}

// A key handler may unload its own window while another stays: the toolkit must not touch the
// released window after the handler.
TEST(FormUnload, KeyHandlerMayUnloadItsOwnWindow) {
  TwoWindowRun run;
  run.program.first->OnKeyDown = [&](std::int16_t, std::int16_t) { run.program.first->Unload(); };
  run.port.DeliverKey(*run.port.Windows().at(0), 9, 0);
  EXPECT_EQ(run.program.released, std::vector<std::string>{"first"});
  EXPECT_FALSE(run.port.Ended());
  EXPECT_TRUE(run.port.Errors().empty());
}

}  // namespace
