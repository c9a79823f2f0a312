#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "toolkit/alignment.h"
#include "toolkit/control_events.h"

namespace platform {

class ControlHost;
class Form;
class Runtime;

// Where a native control lies on its form, in twips of the form's inner area.
struct ControlPlace {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

struct LabelDesign {
  ControlPlace place;
  const char* caption = "";  // UTF-8
  Alignment alignment = Alignment::Left;
};

struct CommandButtonDesign {
  ControlPlace place;
  const char* caption = "";  // UTF-8
  std::int16_t tab_index = 0;
};

struct ScrollBarDesign {
  ControlPlace place;
  std::int16_t min = 0;
  std::int16_t max = 32767;
  std::int16_t small_change = 1;
  std::int16_t large_change = 1;
  std::int16_t value = 0;
  std::int16_t tab_index = 0;
};

// A text on a form; it takes no focus and raises no event.
class Label {
 public:
  Label(Form& form, const LabelDesign& design);
  Label(Label&&) noexcept;
  ~Label();

  const std::string& Caption() const noexcept { return caption_; }
  Alignment GetAlignment() const noexcept { return alignment_; }

 private:
  std::string caption_;
  Alignment alignment_;
  std::unique_ptr<ControlHost> host_;
};

// A push button; the mouse, the space bar or Enter while it has the focus click it.
class CommandButton final : private ControlEvents {
 public:
  CommandButton(Form& form, const CommandButtonDesign& design);
  ~CommandButton() override;
  CommandButton(const CommandButton&) = delete;
  CommandButton& operator=(const CommandButton&) = delete;

  const std::string& Caption() const noexcept { return caption_; }
  bool HasFocus() const;

  // The Click event.
  std::function<void()> OnClick;

 private:
  void Click() override;
  void Scroll(ScrollAction, std::int32_t) override {}

  Runtime& runtime_;
  std::string caption_;
  std::unique_ptr<ControlHost> host_;
};

// A horizontal scroll bar whose value the user moves within its range: the arrows by the small
// change, a click in the trough by the large change, the thumb to any value.
class HScrollBar final : private ControlEvents {
 public:
  HScrollBar(Form& form, const ScrollBarDesign& design);
  ~HScrollBar() override;
  HScrollBar(const HScrollBar&) = delete;
  HScrollBar& operator=(const HScrollBar&) = delete;

  std::int16_t Value() const noexcept { return value_; }
  // A value outside the range raises ErrorCode::InvalidPropertyValue and changes nothing.
  void SetValue(std::int16_t value);
  std::int16_t Min() const noexcept { return design_.min; }
  std::int16_t Max() const noexcept { return design_.max; }
  std::int16_t SmallChange() const noexcept { return design_.small_change; }
  std::int16_t LargeChange() const noexcept { return design_.large_change; }
  bool HasFocus() const;

 private:
  void Click() override {}
  void Scroll(ScrollAction action, std::int32_t position) override;
  void Show(std::int32_t value);

  ScrollBarDesign design_;
  std::int16_t value_;
  std::unique_ptr<ControlHost> host_;
};

}  // namespace platform
