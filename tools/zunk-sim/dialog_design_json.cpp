/*
 * Builds the JSON text of the settings dialog's layout from the constants in dialog_design. Number
 * formats a value, Place joins four of them into members without braces, and Control wraps those
 * with a name and a kind; DialogDesignJson puts the form and the list of controls together.
 */
#include "tools/zunk-sim/dialog_design_json.h"

#include <charconv>
#include <string_view>

#include "settings/dialog_design.h"

namespace zunk::sim {
namespace {

// to_chars writes the shortest text that reads back as the same double, with a point in any
// locale; 32 characters are enough for that. The value must be finite, since JSON has no form for
// infinity.
std::string Number(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

std::string Place(double left, double top, double width, double height) {
  return "\"left\":" + Number(left) + ",\"top\":" + Number(top) + ",\"width\":" + Number(width) +
         ",\"height\":" + Number(height);
}

// Name and kind go in unescaped, so they must hold no quotes or backslashes.
std::string Control(std::string_view name, std::string_view kind,
                    const platform::ControlPlace& place) {
  return "{\"name\":\"" + std::string(name) + "\",\"kind\":\"" + std::string(kind) + "\"," +
         Place(place.left, place.top, place.width, place.height) + "}";
}

}  // namespace

std::string DialogDesignJson() {
  using namespace dialog_design;
  const std::string controls[] = {
      Control("Label2", "label", kLabel2.place),
      Control("HScroll1", "scroll-bar", kHScroll1.place),
      Control("Label3", "label", kLabel3.place),
      Control("HScroll2", "scroll-bar", kHScroll2.place),
      Control("Label4", "label", kLabel4.place),
      Control("HScroll3", "scroll-bar", kHScroll3.place),
      Control("Label1(0)", "label", kLabel1[0].place),
      Control("Label1(1)", "label", kLabel1[1].place),
      Control("Label1(2)", "label", kLabel1[2].place),
      Control("Label1(3)", "label", kLabel1[3].place),
      Control("Label1(4)", "label", kLabel1[4].place),
      Control("Label1(5)", "label", kLabel1[5].place),
      Control("OKButton", "button", kOKButton.place),
      Control("CancelButton", "button", kCancelButton.place),
  };
  std::string json =
      "{\"form\":{" +
      Place(kForm.client_left, kForm.client_top, kForm.client_width, kForm.client_height) +
      "},\"controls\":[";
  for (const auto& control : controls) {
    // The loop variable is a reference, so its address equals the array's start for the first
    // control only, which gets no comma before it.
    if (&control != controls) json += ',';
    json += control;
  }
  return json + "]}";
}

}  // namespace zunk::sim
