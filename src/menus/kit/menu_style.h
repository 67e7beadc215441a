/*
 * Colour and size constants fixed at compile time for the code that builds menu panels, labels and
 * buttons; colour channels run from 0 to 1, with alpha last.
 */
#pragma once
// The menus' look in one place: colours and sizes on the 1920x1080 reference canvas.
#include "platform/engine/color.h"

namespace game::menu::style {

constexpr engine::Color kPanel{0.08f, 0.07f, 0.06f, 0.9f};
constexpr engine::Color kPanelEdge{0.95f, 0.55f, 0.1f, 1};
constexpr engine::Color kBand{0.16f, 0.13f, 0.1f, 1};
// Black at 62 percent opacity, so what lies behind stays faintly visible.
constexpr engine::Color kDim{0, 0, 0, 0.62f};
constexpr engine::Color kAccent{0.95f, 0.55f, 0.1f, 1};
constexpr engine::Color kAccentEdge{0.7f, 0.36f, 0.04f, 1};
constexpr engine::Color kPlain{0.26f, 0.24f, 0.22f, 1};
constexpr engine::Color kPlainEdge{0.15f, 0.14f, 0.12f, 1};
constexpr engine::Color kDanger{0.78f, 0.22f, 0.17f, 1};
constexpr engine::Color kDangerEdge{0.52f, 0.12f, 0.09f, 1};
constexpr engine::Color kText{0.97f, 0.95f, 0.9f, 1};
constexpr engine::Color kDimText{0.72f, 0.68f, 0.62f, 1};
constexpr engine::Color kDarkText{0.12f, 0.07f, 0.03f, 1};
constexpr engine::Color kGold{1, 0.8f, 0.25f, 1};

constexpr float kBandHeight = 120;
constexpr float kTitleSize = 64;
constexpr float kCaptionSize = 44;
constexpr float kBodySize = 40;
// Layouts calculate with this height: three stacked buttons with gaps of 24 take 3 * 110 + 2 * 24
// = 378.
constexpr float kButtonHeight = 110;

}  // namespace game::menu::style
