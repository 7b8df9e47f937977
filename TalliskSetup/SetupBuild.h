// What differs between the installer for host 2015/2016 and the one for host 10. TALLISK_HOST_VERSION picks the
// build, as in the XTension.
#pragma once

#include <string_view>

#ifndef TALLISK_HOST_VERSION
#error "TALLISK_HOST_VERSION must be 2016 or 10"
#endif

namespace setup::build {

inline constexpr bool kHost10 = TALLISK_HOST_VERSION == 10;

// The XTension file the installer carries in "OrvanelProduct" and puts into the host's "XTensions" folder.
inline constexpr std::string_view kProductFileName = kHost10 ? "Orvanel Tallisk 6.xnt" : "Orvanel Tallisk 7.xnt";

inline constexpr std::string_view kPrompt = kHost10 ? "Please choose your QuarkXPress 10.5 Application:"
                                                    : "Please choose your QuarkXPress 2015/2016 Application:";
inline constexpr std::string_view kVersionRequired =
    kHost10 ? "QuarkXPress 10 required." : "QuarkXPress 2015/2016 required.";
inline constexpr std::string_view kRunning =
    kHost10 ? "QuarkXPress 10 is running." : "QuarkXPress 2015/2016 is running.";

// The major versions recognised from the start of the short version string run from 6 to this one.
inline constexpr int kHighestRecognisedVersion = kHost10 ? 11 : 14;

inline constexpr bool IsAcceptedVersion(long version) {
  if constexpr (kHost10) return version == 10;
  return version == 11 || version == 12;
}

}  // namespace setup::build
