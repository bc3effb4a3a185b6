// SPDX-FileCopyrightText: 2026 The FrogKit authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/colorref.h"
#include "platform/fonts.h"
#include "platform/fromutf8.h"

#include <QString>

#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace biotest {

// A control's rectangle in twips within its container's client area.
struct TwipsRect
{
    int left;
    int top;
    int width;
    int height;
};

struct FontSize
{
    double points;
    bool bold;
    bool italic;
};

// One control of a window's table.
struct ControlRow
{
    std::string_view name;
    std::string_view container; // the control it lies in; empty: the window's client area
    TwipsRect at;
    std::string_view caption; // UTF-8; empty where the start-up fills it in
    std::optional<kit::ColorRef> background; // none: the platform's, or transparent
    std::optional<kit::ColorRef> text; // none: the platform's
    std::optional<FontSize> font; // none: the default font, 8.25 pt regular
    bool cutOff; // reaches past its container, whose edge cuts it off
};

// A window's table: its size, its colour and its controls, topmost first within each
// container, and the pairs of controls that are meant to overlap.
struct WindowLayout
{
    std::string_view name;
    std::string_view caption;
    int width; // of the client area, in twips
    int height;
    kit::ColorRef background;
    std::vector<ControlRow> controls;
    std::vector<std::pair<std::string_view, std::string_view>> overlaps;

    // The row of the control named `name`; every control a window makes has one.
    const ControlRow &row(std::string_view controlName) const;
};

// The test window `Form1` and the welcome window `Form2`.
const WindowLayout &testWindowLayout();
const WindowLayout &welcomeWindowLayout();

namespace detail {
template<class Control, class = void>
struct HasCaption : std::false_type
{
};
template<class Control>
struct HasCaption<Control, std::void_t<decltype(std::declval<Control *>()->caption(QString()))>>
    : std::true_type
{
};
template<class Control, class = void>
struct HasBackground : std::false_type
{
};
template<class Control>
struct HasBackground<Control, std::void_t<decltype(std::declval<Control *>()->background(kit::ColorRef()))>>
    : std::true_type
{
};
} // namespace detail

// Places `control` and gives it the caption, colours and font of its row in
// `layout`, found by the control's object name.
template<class Control>
Control *laidOut(const WindowLayout &layout, Control *control)
{
    const ControlRow &row = layout.row(control->objectName().toStdString());
    control->at(row.at.left, row.at.top, row.at.width, row.at.height);
    if constexpr (detail::HasCaption<Control>::value) {
        if (!row.caption.empty())
            control->caption(kit::fromUtf8(row.caption));
    }
    if constexpr (detail::HasBackground<Control>::value) {
        if (row.background)
            control->background(*row.background);
    }
    if (row.text)
        control->textColour(*row.text);
    if (row.font)
        control->withFont(kit::kitFont(row.font->points, row.font->bold, row.font->italic));
    return control;
}

} // namespace biotest
