#pragma once

#include <string>

#include "platform/render_list.hpp"
#include "platform/ui/graphic.hpp"

namespace tt {

// A line of text laid out by the backend inside the element's rectangle: aligned horizontally
// by `alignment`, centred vertically. fontSize is in canvas units.
//
// Unlike other graphics a text does not take presses by default: labels lie over buttons and
// over the board, and a label that swallowed taps would be a silent fault. Set raycastTarget for
// a button that is only a text.
class Text : public Graphic {
public:
    using Alignment = DrawCommand::Align;

    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 40;
    bool bold = false;
    Alignment alignment = Alignment::Center;
};

}  // namespace tt
