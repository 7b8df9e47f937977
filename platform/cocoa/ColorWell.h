// A colour well (NSColorWell), as the classic dialogs' swatches are drawn: a small square filled with one colour and
// framed, or only framed when it shows no colour.
#pragma once

#include "platform/Api.h"
#include "platform/cocoa/View.h"

#include <cstdint>
#include <optional>

namespace platform::cocoa {

struct WellColour {
    uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const WellColour&) const = default;
};

class PLATFORM_API ColorWell : public View {
public:
    explicit ColorWell(std::optional<WellColour> colour = std::nullopt, std::string outletName = {});

    const std::optional<WellColour>& colour() const { return colour_; }
    void setColour(std::optional<WellColour> colour) { colour_ = colour; }

    std::string describe() const override;

private:
    std::optional<WellColour> colour_;
};

}  // namespace platform::cocoa
