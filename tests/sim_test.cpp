/*
 * Checks the simulator's command line and the trace line made for a tick. ParseOptions takes the
 * words and gives a variant: an Options value when it accepts them, or a one-line message when it
 * does not, so a test learns from the alternative held whether the words were accepted. The trace
 * test runs a program for two ticks and compares the JSON text that TickLine makes of its form.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tests/program_run.h"
#include "tools/zunk-sim/options.h"
#include "tools/zunk-sim/trace.h"

namespace {

using zunk::sim::DialogAnswer;
using zunk::sim::Options;
using zunk::sim::ParseOptions;

TEST(SimOptions, ParseIntoSettingsAndArgumentText) {
  const auto parsed =
      ParseOptions(std::vector<std::string>{"--screen", "1280x1024", "--dpi", "120", "--ticks", "7",
                                            "--trace", "--windir", "/tmp/w", "/c", "1234"});
  // The message is built only if the assertion fails, when the variant does hold the string; at
  // any other time this std::get would throw.
  ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<std::string>(parsed);
  const Options& options = std::get<Options>(parsed);
  EXPECT_EQ(options.width, 1280);
  EXPECT_EQ(options.height, 1024);
  EXPECT_EQ(options.dpi, 120);
  EXPECT_EQ(options.ticks, 7);
  EXPECT_TRUE(options.trace);
  EXPECT_EQ(options.windir, "/tmp/w");
  EXPECT_EQ(options.arguments, "/c 1234");

  const auto defaults = std::get<Options>(ParseOptions(std::vector<std::string>{}));
  EXPECT_EQ(defaults.width, 1024);
  EXPECT_EQ(defaults.height, 768);
  EXPECT_EQ(defaults.dpi, 96);
  EXPECT_EQ(defaults.ticks, 100);
  EXPECT_FALSE(defaults.trace);
  EXPECT_FALSE(defaults.windir);
  EXPECT_EQ(defaults.arguments, "");

  // A bare -- ends the options: --trace after it is plain text and leaves the flag off.
  const auto after_dashes =
      std::get<Options>(ParseOptions(std::vector<std::string>{"--", "--trace", "x"}));
  EXPECT_FALSE(after_dashes.trace);
  EXPECT_EQ(after_dashes.arguments, "--trace x");
}

TEST(SimOptions, RefuseBadOptionsWithOneLine) {
  // The refusals mark the limits. A critter number runs from 0 to 100, so 101 and -1 fail; a key
  // must fit 16 signed bits, so 32768 fails; a background press takes no value; the dialog word is
  // lower case; and an option that ends the line lacks its value.
  const std::vector<std::vector<std::string>> bad = {
      {"--screen", "1024"},
      {"--screen", "0x768"},
      {"--screen", "axb"},
      {"--dpi", "-1"},
      {"--ticks", "many"},
      {"--ticks"},
      {"--windir", ""},
      {"--frobnicate"},
      {"--dpi", "96x"},
      {"--at", "3:bogus"},
      {"--at", "x:key:1"},
      {"--at", "-1:key:1"},
      {"--at", "key:1"},
      {"--at", "1:key:"},
      {"--at", "1:key:32768"},
      {"--at", "1:press-critter:101"},
      {"--at", "1:press-critter:-1"},
      {"--at", "1:press-background:0"},
      {"--at"},
      {"--dialog", "OK"},
      {"--dialog", ""},
      {"--dialog"},
  };
  for (const auto& words : bad) {
    const auto parsed = ParseOptions(words);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << words[0];
    const std::string& message = std::get<std::string>(parsed);
    EXPECT_EQ(message.find('\n'), std::string::npos);
    EXPECT_TRUE(message.starts_with("zunk-sim: ")) << message;
  }
}

TEST(SimOptions, ParseEventsInTheirOrderAndTheDialogAnswer) {
  using Kind = zunk::sim::Event::Kind;
  const auto parsed = ParseOptions(std::vector<std::string>{
      "--at", "3:press-critter:100", "--at", "0:press-background", "--at", "3:release-background",
      "--at", "12:key:-32768", "--running", "--dialog", "ok", "/c"});
  ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<std::string>(parsed);
  const Options& options = std::get<Options>(parsed);
  struct Expected {
    std::int64_t tick;
    Kind kind;
    std::int16_t value;
    std::string text;
  };
  // The events keep the order of the words and are not sorted by tick, so tick 0 stays between the
  // two at tick 3. In 3:press-critter:100 the 3 becomes the tick, 100 the value, and the text is
  // what follows the first colon; an event without a value gets 0.
  const std::vector<Expected> expected = {{3, Kind::PressCritter, 100, "press-critter:100"},
                                          {0, Kind::PressBackground, 0, "press-background"},
                                          {3, Kind::ReleaseBackground, 0, "release-background"},
                                          {12, Kind::Key, -32768, "key:-32768"}};
  ASSERT_EQ(options.events.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(options.events[k].tick, expected[k].tick) << k;
    EXPECT_EQ(options.events[k].kind, expected[k].kind) << k;
    EXPECT_EQ(options.events[k].value, expected[k].value) << k;
    EXPECT_EQ(options.events[k].text, expected[k].text) << k;
  }
  EXPECT_TRUE(options.running);
  EXPECT_EQ(options.dialog, DialogAnswer::Ok);
  EXPECT_EQ(options.arguments, "/c");

  const auto defaults = std::get<Options>(ParseOptions(std::vector<std::string>{}));
  EXPECT_FALSE(defaults.running);
  EXPECT_TRUE(defaults.events.empty());
  EXPECT_EQ(defaults.dialog, DialogAnswer::Cancel);
  for (const auto& [word, answer] :
       {std::pair{"cancel", DialogAnswer::Cancel}, std::pair{"close", DialogAnswer::Close}}) {
    EXPECT_EQ(std::get<Options>(ParseOptions(std::vector<std::string>{"--dialog", word})).dialog,
              answer);
  }
}

TEST(SimTrace, OneLineWithTheExtentAndEverySlot) {
  zunk::testing::ProgramRun run;
  run.Ticks(2);
  const std::string line = zunk::sim::TickLine(2, run.form());
  // The raw strings need the delimiter x: the JSON has a closing parenthesis followed by a quote
  // after each picture name, which would end a plain raw string.
  EXPECT_TRUE(line.starts_with(
      R"x({"tick":2,"started":1,"maxx":1024,"maxy":768,"slots":[[1,1,-9,0,1,1,-15,-25,"Image3(0)"],)x"))
      << line;
  EXPECT_TRUE(line.ends_with(R"x([0,0,0,0,0,0,0,0,"Image2(0)"]]})x")) << line;
  // One bracket opens the list and one opens each of the 101 slots, 0 to 100.
  EXPECT_EQ(std::count(line.begin(), line.end(), '['), 102);
  EXPECT_EQ(line.find('\n'), std::string::npos);

  // The seventh and eighth numbers of a slot are the sprite's Left and Top. 1.5e9 must come out in
  // full digits, with no exponent, and -0.5 keeps its fraction.
  run.form().Image1(100).SetLeft(1.5e9f);
  run.form().Image1(100).SetTop(-0.5f);
  EXPECT_TRUE(zunk::sim::TickLine(2, run.form())
                  .ends_with(R"x([0,0,0,0,0,0,1500000000,-0.5,"Image2(0)"]]})x"));
}

}  // namespace
