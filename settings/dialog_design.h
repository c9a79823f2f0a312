/*
 * Fixes the look of the settings dialog as compile-time constants in twips, which the Dialog
 * constructor hands to its controls. The bars' ranges limit what the dialog can store. On load,
 * each bar's design value gives way to the current setting, and OK writes back whatever the bars
 * then show.
 */
#pragma once

#include "toolkit/form.h"
#include "toolkit/native_controls.h"

namespace zunk::dialog_design {

using platform::Alignment;

// Dialog: a fixed frame without title text, out of the task bar, at its place on the screen.
inline constexpr platform::FormDesign kForm{.caption = "",
                                            .border_style = platform::BorderStyle::FixedDialog,
                                            .show_in_taskbar = false,
                                            .client_left = 2760,
                                            .client_top = 3750,
                                            .client_width = 4380,
                                            .client_height = 1980,
                                            .scale_mode = platform::ScaleMode::Twips,
                                            .back_color = 0x00F0F0F0};

// Each bar has its title above it, and its minimum's label at its left end, its maximum's at the
// right.
inline constexpr platform::LabelDesign kLabel2{
    {540, 120, 1755, 255}, "移動速度", Alignment::Center};
// The minimum of 1 matters: ReadSettings takes a StepX of 0 as no setting and puts 10 in both
// steps.
inline constexpr platform::ScrollBarDesign kHScroll1{.place = {600, 360, 1755, 255},
                                                     .min = 1,
                                                     .max = 20,
                                                     .small_change = 1,
                                                     .large_change = 10,
                                                     .value = 20,
                                                     .tab_index = 2};
inline constexpr platform::LabelDesign kLabel3{
    {540, 720, 1755, 255}, "最大個体数", Alignment::Center};
// The value is the last slot's index, not a count: slots run from 0, so 10 means 11 slots and 100
// means 101. The maximum matches the colony's last slot. A stored 5 is below the range, so the bar
// stays at 100 and OK would then save 100.
inline constexpr platform::ScrollBarDesign kHScroll2{.place = {600, 960, 1755, 255},
                                                     .min = 10,
                                                     .max = 100,
                                                     .small_change = 1,
                                                     .large_change = 10,
                                                     .value = 100,
                                                     .tab_index = 6};
inline constexpr platform::LabelDesign kLabel4{
    {540, 1320, 1755, 255}, "増殖時間", Alignment::Center};
// Form_Load converts the setting to 16 bits first, so the maximum has to stay within 32767. A
// stored 500 leaves the bar at 2000.
inline constexpr platform::ScrollBarDesign kHScroll3{.place = {600, 1560, 1755, 255},
                                                     .min = 1000,
                                                     .max = 10000,
                                                     .small_change = 1,
                                                     .large_change = 10,
                                                     .value = 2000,
                                                     .tab_index = 10};

// Label1(0) to Label1(5): fast, slow, few, many, short, long.
inline constexpr platform::LabelDesign kLabel1[6] = {
    {{2400, 420, 495, 255}, "早い", Alignment::Left},
    {{60, 420, 495, 255}, "遅い", Alignment::Right},
    {{60, 1020, 495, 255}, "少", Alignment::Center},
    {{2400, 1020, 495, 255}, "多", Alignment::Center},
    {{60, 1620, 495, 255}, "短", Alignment::Center},
    {{2400, 1620, 495, 255}, "長", Alignment::Center}};

// Both buttons end 105 twips short of the right edge: 3060 + 1215 = 4275 of 4380.
inline constexpr platform::CommandButtonDesign kOKButton{{3060, 1020, 1215, 375}, "OK", 0};
// The caption is half-width katakana, a kind of character the ports' caption_sample has to include
// so that the chosen font can show it.
inline constexpr platform::CommandButtonDesign kCancelButton{{3060, 1500, 1215, 375}, "ｷｬﾝｾﾙ", 1};

}  // namespace zunk::dialog_design
