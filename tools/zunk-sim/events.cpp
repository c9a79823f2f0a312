/*
 * Plays scripted input into a program that runs on the memory port, and prints what came of it as
 * JSON lines. DeliverEvents turns each event of a tick into a mouse or key call on the port, then
 * reports the pointer and the sounds that began meanwhile. AnswerDialog prints the scroll bars'
 * values and then clicks a button or closes the window. Both find the port's own objects from the
 * program's through HostOf and ButtonOf, which throw logic_error if there is no match.
 */
#include "tools/zunk-sim/events.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace zunk::sim {
namespace {

using platform::memory::MemoryControl;
using platform::memory::MemoryPort;
using platform::memory::MemoryWindow;
using platform::memory::SoundStart;

constexpr std::int16_t kLeftButton = 1;

struct Pixel {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// The port's window that shows this window's scene.
MemoryWindow& HostOf(MemoryPort& port, platform::Window& window) {
  // Windows are matched by the address of their scene, so two scenes with equal contents are still
  // told apart.
  for (MemoryWindow* host : port.Windows()) {
    if (&host->Contents() == &window.Contents()) return *host;
  }
  throw std::logic_error("zunk-sim: a window the port does not hold");
}

// A place in pixels as the system passes it: a sprite far off the screen is pressed at the edge
// of what 32 bits hold.
std::int32_t PixelAt(double place) {
  constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  // The clamp must come before the cast, as converting a double outside the range of int32 is
  // undefined. floor rounds down on both sides of zero: 26.5 becomes 26 and -0.5 becomes -1.
  return static_cast<std::int32_t>(std::clamp(std::floor(place), kLowest, kHighest));
}

// The sprite's middle, in Picture1's pixels.
Pixel MiddleOf(const platform::ImageControl& sprite) {
  // Halving as a double keeps the fraction until PixelAt rounds: left 10 and width 33 give 26.5,
  // so pixel 26.
  return {PixelAt(static_cast<double>(sprite.Left()) + static_cast<double>(sprite.Width()) / 2),
          PixelAt(static_cast<double>(sprite.Top()) + static_cast<double>(sprite.Height()) / 2)};
}

// The first pixel of Picture1, row by row, where no shown sprite lies.
std::optional<Pixel> FreePixel(Form1& form) {
  const platform::Scene& scene = form.Picture1.OwnWindow().Contents();
  const auto width = static_cast<std::int32_t>(form.Picture1.ScaleWidth());
  const auto height = static_cast<std::int32_t>(form.Picture1.ScaleHeight());
  // The scan stops at the first miss, so an uncovered top left corner gives {0, 0}. An area
  // without pixels gives nullopt, just like a fully covered one.
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      if (!scene.HitTest(x, y)) return Pixel{x, y};
    }
  }
  return std::nullopt;
}

// False when the event has no place to land.
bool Deliver(const Event& event, MemoryPort& port, Form1& form) {
  MemoryWindow& picture = HostOf(port, form.Picture1.OwnWindow());
  switch (event.kind) {
    case Event::Kind::PressCritter: {
      // The press goes to the picture's window at the sprite's middle, not to the sprite itself,
      // so whatever the window finds at that place receives it.
      const Pixel at = MiddleOf(form.Image1(event.value));
      port.DeliverMouseDown(picture, kLeftButton, at.x, at.y);
      return true;
    }
    case Event::Kind::PressBackground: {
      const std::optional<Pixel> at = FreePixel(form);
      if (at) port.DeliverMouseDown(picture, kLeftButton, at->x, at->y);
      return at.has_value();
    }
    case Event::Kind::ReleaseBackground:
      // A release needs no free pixel, so it uses a fixed place and cannot fail as a background
      // press can.
      port.DeliverMouseUp(picture, kLeftButton, 0, 0);
      return true;
    case Event::Kind::Key:
      port.DeliverKey(HostOf(port, form.OwnWindow()), event.value, 0);
      return true;
  }
  return false;
}

// The M_Icon member whose picture is Picture1's pointer, as "M_Icon(k)".
std::string CursorName(Program& program) {
  Form1* form = program.form1();
  // The event just delivered may have unloaded the form, so its absence is a normal case and gives
  // an empty name, as does a pointer that matches no member.
  if (form == nullptr) return "";
  for (std::int32_t k = form->M_Icon.LBound(); k <= form->M_Icon.UBound(); ++k) {
    if (form->Picture1.MouseIcon() == form->M_Icon(k).GetPicture()) {
      return "M_Icon(" + std::to_string(k) + ")";
    }
  }
  return "";
}

std::string EventLine(const Event& event, Program& program, std::span<const SoundStart> sounds) {
  std::string out =
      "{\"event\":\"" + event.text + "\",\"cursor\":\"" + CursorName(program) + "\",\"sounds\":[";
  for (std::size_t k = 0; k < sounds.size(); ++k) {
    if (k > 0) out += ',';
    // Only the file name is printed. Without a backslash rfind gives npos, and npos + 1 wraps to
    // 0, so the whole path is kept.
    out += '"' + sounds[k].path.substr(sounds[k].path.rfind('\\') + 1) + '"';
  }
  return out + "]}";
}

std::string DialogLine(const Dialog& dialog) {
  return "{\"dialog\":{\"HScroll1\":" + std::to_string(dialog.HScroll1.Value()) +
         ",\"HScroll2\":" + std::to_string(dialog.HScroll2.Value()) +
         ",\"HScroll3\":" + std::to_string(dialog.HScroll3.Value()) + "}}";
}

// The port's control for one of the window's command buttons.
MemoryControl& ButtonOf(MemoryPort& port, const MemoryWindow& window,
                        const platform::CommandButton& button) {
  // A button is known by its kind, its parent window and its caption; if two in one window shared
  // a caption, the first would be taken.
  for (MemoryControl* control : port.Controls()) {
    if (control->Design().kind == platform::ControlDesign::Kind::CommandButton &&
        &control->Parent() == &window && control->Design().caption == button.Caption()) {
      return *control;
    }
  }
  throw std::logic_error("zunk-sim: a button the port does not hold");
}

}  // namespace

void DeliverEvents(std::int64_t tick, std::span<const Event> events, MemoryPort& port,
                   Program& program) {
  for (const Event& event : events) {
    // Checked anew for each event, since an earlier one in the same tick may end the program or
    // unload the form. The whole list is scanned on every call, so events of different ticks need
    // not be sorted.
    if (event.tick != tick || port.Ended() || program.form1() == nullptr) continue;
    // The count before delivery marks where this event's own sounds begin: with 3 before and 5
    // after, the line lists the last two.
    const std::size_t before = port.Memory().Sounds().size();
    if (!Deliver(event, port, *program.form1())) {
      std::cerr << "zunk-sim: " << event.text << " at tick " << tick
                << ": a shown sprite lies on every pixel of Picture1\n";
      continue;
    }
    // The span is taken only after delivery, because new sounds may move the list's storage.
    const std::span<const SoundStart> sounds(port.Memory().Sounds());
    std::cout << EventLine(event, program, sounds.subspan(before)) << '\n';
  }
}

void AnswerDialog(DialogAnswer answer, MemoryPort& port, Program& program) {
  Dialog* dialog = program.dialog();
  if (dialog == nullptr || !dialog->Visible()) return;
  // Printed before the answer is delivered, so the values are those the dialog held while it was
  // still open.
  std::cout << DialogLine(*dialog) << '\n';
  MemoryWindow& window = HostOf(port, dialog->OwnWindow());
  switch (answer) {
    case DialogAnswer::Ok: port.DeliverClick(ButtonOf(port, window, dialog->OKButton)); break;
    case DialogAnswer::Cancel:
      port.DeliverClick(ButtonOf(port, window, dialog->CancelButton));
      break;
    case DialogAnswer::Close: port.DeliverClose(window); break;
  }
}

}  // namespace zunk::sim
