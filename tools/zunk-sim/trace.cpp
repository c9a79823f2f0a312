/*
 * Formats the state of the form as one line of JSON, built by appending to a single string.
 * TickLine writes the header fields and calls AppendSlot for each colony index, which joins a slot
 * with the sprite of the same index.
 */
#include "tools/zunk-sim/trace.h"

#include <charconv>
#include <string_view>

namespace zunk::sim {
namespace {

// Fixed notation without a precision gives the shortest digits that read back as the same float,
// such as 12.5, and 64 characters hold even the longest.
void AppendPixels(std::string& out, float value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  out.append(buffer, result.ptr);
}

void AppendNumber(std::string& out, std::int64_t value) {
  out += std::to_string(value);
}

// The store member a sprite's picture comes from, as "Image2(k)".
std::string PictureName(Form1& form, const platform::Picture& picture) {
  const std::pair<std::string_view, platform::ControlArray<platform::ImageControl>*> store[] = {
      {"Image2", &form.Image2}, {"Image3", &form.Image3}, {"Image4", &form.Image4}};
  for (const auto& [name, images] : store) {
    for (std::int32_t k = images->LBound(); k <= images->UBound(); ++k) {
      // The first match wins, in the order Image2, Image3, Image4; a picture found in none gives
      // an empty name.
      if ((*images)(k).GetPicture() == picture) {
        return std::string(name) + "(" + std::to_string(k) + ")";
      }
    }
  }
  return "";
}

void AppendSlot(std::string& out, Form1& form, std::int32_t i) {
  const CritterSlot& slot = form.Colony(i);
  const platform::ImageControl& sprite = form.Image1(i);
  out += '[';
  // The values carry no names in the output, so their order is the format. The braced list needs a
  // single element type, hence the conversion of Visible.
  for (const std::int32_t field :
       {slot.Alive, slot.X, slot.Y, slot.Heading, slot.Frame, std::int32_t{sprite.Visible()}}) {
    AppendNumber(out, field);
    out += ',';
  }
  AppendPixels(out, sprite.Left());
  out += ',';
  AppendPixels(out, sprite.Top());
  out += ",\"" + PictureName(form, sprite.GetPicture()) + "\"]";
}

}  // namespace

std::string TickLine(std::int64_t tick, Form1& form) {
  std::string out = "{\"tick\":";
  AppendNumber(out, tick);
  out += ",\"started\":";
  AppendNumber(out, form.ScreenExtent.Started);
  out += ",\"maxx\":";
  AppendNumber(out, form.ScreenExtent.MaxX);
  out += ",\"maxy\":";
  AppendNumber(out, form.ScreenExtent.MaxY);
  out += ",\"slots\":[";
  for (std::int32_t i = form.Colony.LBound(); i <= form.Colony.UBound(); ++i) {
    if (i > form.Colony.LBound()) out += ',';
    AppendSlot(out, form, i);
  }
  out += "]}";
  return out;
}

}  // namespace zunk::sim
