/*
 * Checks MemoryPort, which answers Windows calls from memory and from host folders. Tests act
 * through System(), as a program would, and then read what happened through Memory(), Errors() and
 * the like. Each test builds its own port with just the settings it needs, so nothing passes from
 * one to the next; the timer test adds a Runtime that carries events to the timers.
 */
#include "memory/memory_port.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "toolkit/timer.h"

namespace {

using platform::memory::MemoryPort;

TEST(MemoryPort, WindowsDirectoryAnswersLikeTheSystem) {
  MemoryPort port({.windows_directory = "/tmp/windows"});
  auto& system = port.System();
  std::string buffer(256, ' ');
  // On success the count leaves out the terminating zero, 12 for this path; the size asked for on
  // failure includes it, 13.
  EXPECT_EQ(system.GetWindowsDirectoryA(buffer.data(), 256), 12u);
  // The length is given so that the zero takes part in the comparison.
  EXPECT_EQ(buffer.substr(0, 13), std::string("/tmp/windows\0", 13));
  // Too small by the terminating zero: nothing written, the size needed returned.
  std::string small(12, '#');
  EXPECT_EQ(system.GetWindowsDirectoryA(small.data(), 12), 13u);
  EXPECT_EQ(small, std::string(12, '#'));

  MemoryPort none({});
  EXPECT_EQ(none.System().GetWindowsDirectoryA(buffer.data(), 256), 0u);
}

TEST(MemoryPort, WindowsPathsLandInHostFolders) {
  MemoryPort port({.windows_directory = "/w", .drive_root = "/drive"});
  // A path below the Windows folder stays there, one that starts with a backslash goes below the
  // drive root; in both, backslashes become slashes.
  EXPECT_EQ(port.HostPath("/w\\ZUNK.ini"), "/w/ZUNK.ini");
  EXPECT_EQ(port.HostPath("\\ZUNK.ini"), "/drive/ZUNK.ini");
  EXPECT_EQ(port.HostPath("\\sub\\x.txt"), "/drive/sub/x.txt");
}

// Without a drive root of the caller's, the drive is a new folder of the port's own, never the
// host's root, and it goes with the port.
TEST(MemoryPort, DriveRootIsAFolderOfItsOwn) {
  std::filesystem::path root;
  {
    MemoryPort port({});
    root = port.HostPath("\\ZUNK.ini").parent_path();
    EXPECT_NE(root, "/");
    EXPECT_TRUE(std::filesystem::is_directory(root));
    // Leaves a file behind, so removing the folder has to take its contents along.
    port.ReplaceFile("\\ZUNK.ini", "x");
    EXPECT_TRUE(std::filesystem::exists(root / "ZUNK.ini"));
  }
  EXPECT_FALSE(std::filesystem::exists(root));
}

TEST(MemoryPort, RefusesScreensItCannotHold) {
  using platform::memory::ScreenFits;
  EXPECT_TRUE(ScreenFits({8192, 8192, 96}));
  EXPECT_TRUE(ScreenFits({640, 0, 2880}));
  // 100000 by 10 is only a million pixels, so the sides are limited and not just the area. 46341
  // squared is 2147488281, just more than a 32-bit int holds.
  for (const platform::ScreenInfo screen : {platform::ScreenInfo{100000, 10, 96},
                                            {46341, 46341, 96},
                                            {8193, 8192, 96},
                                            {-1, 5, 96},
                                            {640, 480, 100000},
                                            {640, 480, 0}}) {
    EXPECT_FALSE(ScreenFits(screen)) << screen.width << "x" << screen.height << "@" << screen.dpi;
    EXPECT_THROW(MemoryPort({.screen = screen}), std::invalid_argument);
  }
}

TEST(MemoryPort, RecordsSoundsAndCopiesBlocksWithinBothImages) {
  MemoryPort port({.screen = {8, 6, 96}});
  auto& system = port.System();
  EXPECT_EQ(system.sndPlaySoundA("C:\\zunk\\pon.wav", 3), 1);
  ASSERT_EQ(port.Memory().Sounds().size(), 1u);
  EXPECT_EQ(port.Memory().Sounds()[0].path, "C:\\zunk\\pon.wav");
  EXPECT_EQ(port.Memory().Sounds()[0].flags, 3u);

  const auto surface = port.NewSurface(4, 4, 0x123456);
  const platform::Hwnd desktop = system.GetDesktopWindow();
  const platform::Hdc screen = system.GetDC(desktop);
  // Asks for 100 by 100 pixels, but only 2 by 2 fit from (2, 2) on: (1, 1) keeps its fill and (3,
  // 3) gets the screen's (1, 1).
  EXPECT_EQ(system.BitBlt(surface->Handle(), 2, 2, 100, 100, screen, 0, 0, platform::kSrcCopy), 1);
  const platform::memory::PixelImage& image = *port.Memory().Find(surface->Handle());
  EXPECT_EQ(image.At(1, 1), 0x123456u);
  EXPECT_EQ(image.At(2, 2), port.Memory().Screen().At(0, 0));
  EXPECT_EQ(image.At(3, 3), port.Memory().Screen().At(1, 1));
  // A resize keeps the handle and the pixels that still fit.
  surface->Resize(6, 2);
  EXPECT_EQ(port.Memory().Find(surface->Handle())->At(3, 1), 0x123456u);
  // Column 5 is new after the resize and has the surface's fill colour.
  EXPECT_EQ(port.Memory().Find(surface->Handle())->At(5, 1), 0x123456u);
  EXPECT_EQ(system.ReleaseDC(desktop, screen), 1);
  EXPECT_EQ(port.Memory().ScreenDcsHeld(), 0);
}

TEST(MemoryPort, DeliversTimerEventsUntilTheProcessEnds) {
  MemoryPort port({});
  platform::Runtime runtime(port);
  int ticks = 0;
  platform::Timer timer(runtime, 10, true);
  platform::Timer disabled(runtime, 10, false);
  disabled.OnTimer = [] { FAIL() << "a disabled timer fired"; };
  timer.OnTimer = [&] {
    if (++ticks == 3) runtime.End();
  };
  // Ten events are sent, but the third tick ends the process, so the other seven must not reach
  // the handler.
  for (int k = 0; k < 10; ++k) port.DeliverTimerEvent();
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(port.Ended());
  EXPECT_TRUE(port.Errors().empty());
}

}  // namespace
