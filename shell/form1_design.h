#pragma once

#include "toolkit/form.h"
#include "toolkit/picture_box.h"

namespace zunk::form1_design {

// Form1: borderless, maximized, out of the task bar, previewing keys, measured in twips.
inline constexpr platform::FormDesign kForm{.caption = "Form1",
                                            .border_style = platform::BorderStyle::None,
                                            .show_in_taskbar = false,
                                            .key_preview = true,
                                            .client_width = 7200,
                                            .client_height = 4320,
                                            .window_state = platform::WindowState::Maximized,
                                            .scale_mode = platform::ScaleMode::Twips};

inline constexpr std::int32_t kTimerInterval = 10;  // ms

// Picture1: the play surface, hidden until the capture, light pink where no picture reaches.
inline constexpr platform::PictureBoxDesign kPicture1{.left = 1200,
                                                      .top = 840,
                                                      .width = 1875,
                                                      .height = 1635,
                                                      .back_color = 0x00C0C0FF,
                                                      .visible = false};

// The sprites Image1(0..100) lie hidden at Picture1's top-left corner.
inline constexpr std::int16_t kLastSprite = 100;

// The picture store stands in four columns right of Picture1's design place, one row per index.
inline constexpr float kStoreLeft = 4200;
inline constexpr float kStoreColumn = 620;
inline constexpr float kStoreTop = 60;
inline constexpr float kStoreRow = 450;

}  // namespace zunk::form1_design
