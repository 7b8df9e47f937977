// The standard alert of the classic lineage, shown through the platform's recorded, scripted alerts; URLs opened
// with Launch Services; the current resource file.
#pragma once

#include "platform/Api.h"
#include "platform/carbon/Controls.h"

#include <cstdint>

namespace platform::carbon {

inline constexpr int16_t kAlertStopAlert = 0;
inline constexpr int16_t kAlertNoteAlert = 1;
inline constexpr int16_t kAlertCautionAlert = 2;
inline constexpr int16_t kAlertPlainAlert = 3;

// The system's own button titles ("OK", "Cancel").
inline const unsigned char* const kAlertDefaultOKText = reinterpret_cast<const unsigned char*>(-1);
inline const unsigned char* const kAlertDefaultCancelText = reinterpret_cast<const unsigned char*>(-1);

inline constexpr int16_t kAlertStdAlertOKButton = 1;
inline constexpr int16_t kAlertStdAlertCancelButton = 2;

struct AlertStdAlertParamRec {
    bool movable = false;
    bool helpButton = false;
    void* filterProc = nullptr;
    const unsigned char* defaultText = nullptr;  // Str255, kAlertDefaultOKText, or null for no button
    const unsigned char* cancelText = nullptr;
    const unsigned char* otherText = nullptr;
    int16_t defaultButton = kAlertStdAlertOKButton;
    int16_t cancelButton = 0;
    uint16_t position = 0;
};

// Shows the alert (error and explanation as length-prefixed Mac OS Roman strings, either may be null) and answers
// the item hit: 1 the default button, 2 the cancel button, 3 the other one.
PLATFORM_API OSErr StandardAlert(int16_t alertType, const unsigned char* error, const unsigned char* explanation,
                                 const AlertStdAlertParamRec* param, int16_t* itemHit);

// What CFRelease releases: URLs and strings.
struct PLATFORM_API CFObject {
    virtual ~CFObject() = default;
};
// A URL, made from bytes and released with CFRelease.
struct CFURL;
using CFURLRef = CFURL*;
using CFTypeRef = const void*;
inline constexpr uint32_t kCFStringEncodingUTF8 = 0x08000100;
inline constexpr uint32_t kCFStringEncodingMacRoman = 0;
PLATFORM_API CFURLRef CFURLCreateWithBytes(void* allocator, const uint8_t* bytes, long length, uint32_t encoding,
                                           CFURLRef base);
PLATFORM_API void CFRelease(CFTypeRef object);
// Opens the URL with its default application (recorded); 0 on success.
PLATFORM_API OSStatus LSOpenCFURLRef(CFURLRef url, CFURLRef* launched);
// The number of URLs made and not released, for leak checks.
PLATFORM_API int LiveURLs();

}  // namespace platform::carbon
