// Image views.
#include "platform/cocoa/ImageView.h"

#include "platform/Quoting.h"

namespace platform::cocoa {

ImageView::ImageView(std::string outletName)
    : View(std::move(outletName))
{
}

std::string ImageView::describe() const
{
    // Only the name is printed, so two images with equal names and different paths read the same.
    return image_ ? "image " + quoted(image_->name()) : std::string("image none");
}

}  // namespace platform::cocoa
