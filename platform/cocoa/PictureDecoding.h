// Pictures decoded for drawing: PNG (cairo), JPEG (libjpeg) and TIFF (libtiff) files as cairo image surfaces. Used
// by the window drawing only; not part of the platform's interface.
#pragma once

#include <cairo.h>

#include <string>

namespace platform::cocoa {

// Pictures larger than this on either side are not decoded: a damaged header must not size an allocation.
constexpr int kMaximumPictureSide = 8192;

// The picture in the file, or null when it is missing, damaged, too large or of another format. The caller destroys
// the surface.
cairo_surface_t* decodePicture(const std::string& path);

}  // namespace platform::cocoa
