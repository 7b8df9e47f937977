// An image view (NSImageView): shows one image, or none.
#pragma once

#include "platform/Api.h"
#include "platform/cocoa/Image.h"
#include "platform/cocoa/View.h"

#include <optional>

namespace platform::cocoa {

class PLATFORM_API ImageView : public View {
public:
    explicit ImageView(std::string outletName = {});

    const std::optional<Image>& image() const { return image_; }
    void setImage(std::optional<Image> image) { image_ = std::move(image); }

    std::string describe() const override;

private:
    std::optional<Image> image_;
};

}  // namespace platform::cocoa
