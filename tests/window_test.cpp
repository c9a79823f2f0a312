// The toolkit's windows route a press on an image control to its handler.
#include "toolkit/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory/memory_port.h"
#include "port/window_host.h"
#include "toolkit/runtime.h"
#include "toolkit/window_events.h"

namespace {

class NoEvents final : public platform::WindowEvents {
 public:
  bool KeyDown(std::int16_t, std::int16_t) override { return false; }
  void CloseRequested() override {}
  void MouseDown(std::int16_t, std::int16_t, std::int32_t, std::int32_t) override {}
  void MouseUp(std::int16_t, std::int16_t, std::int32_t, std::int32_t) override {}
};

platform::Picture Tile() {
  return platform::Picture({platform::IconImage{4, 4, std::vector<std::uint32_t>(16, 0xFF000000)}});
}

// A handler that replaces itself and adds image controls with handlers of their own still runs
// to its end on what it was given; the press lands relative to the control, on the topmost one.
TEST(Window, PressesReachTheHandlerOfTheImageUnderThem) {
  platform::memory::MemoryPort port({});
  platform::Runtime runtime(port);
  NoEvents events;
  platform::Window window(runtime, platform::WindowDesign{}, 0, events, nullptr);
  window.Contents().SetExtent(20, 20);
  const std::size_t below = window.Contents().Add(Tile(), 2, 3, true);
  const std::size_t above = window.Contents().Add(Tile(), 4, 4, true);
  const std::size_t hidden = window.Contents().Add(Tile(), 10, 10, false);
  std::vector<std::string> ran;
  window.SetPressHandler(
      hidden, [&](std::int16_t, std::int16_t, float, float) { ran.push_back("hidden"); });
  window.SetPressHandler(above, [&](std::int16_t, std::int16_t, float x, float y) {
    ran.push_back("above " + std::to_string(x) + "," + std::to_string(y));
  });
  window.SetPressHandler(
      below, [&, tag = std::string(100, 'b')](std::int16_t, std::int16_t, float x, float y) {
        window.SetPressHandler(below, nullptr);
        for (int k = 0; k < 100; ++k) {
          window.SetPressHandler(window.Contents().Add(Tile(), 0, 0, false),
                                 [](std::int16_t, std::int16_t, float, float) {});
        }
        ran.push_back(tag.substr(0, 1) + " " + std::to_string(x) + "," + std::to_string(y));
      });
  EXPECT_TRUE(window.PressImage(1, 0, 3, 4));
  EXPECT_TRUE(window.PressImage(1, 0, 5, 6));
  EXPECT_TRUE(window.PressImage(1, 0, 3, 4)) << "a control without a handler still takes the press";
  EXPECT_FALSE(window.PressImage(1, 0, 11, 11)) << "a hidden control takes no press";
  EXPECT_EQ(ran, (std::vector<std::string>{"b 1.000000,1.000000", "above 1.000000,2.000000"}));
}

}  // namespace
