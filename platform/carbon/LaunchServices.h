// Launch Services and the catalog calls as the classic XTensions use them: the application that opens a file, the
// display name of an item, a document opened with an application, the FSSpec and Finder information of an item.
// Nothing is launched: an opening is recorded as a launch of the application with the document as its one argument
// (an absolute path, never a command string).
#pragma once

#include "platform/Api.h"
#include "platform/carbon/Alerts.h"
#include "platform/carbon/Files.h"

#include <cstdint>
#include <string>

namespace platform::carbon {

inline constexpr uint32_t kLSRolesAll = 0xFFFFFFFFu;
inline constexpr uint32_t kLSLaunchDefaults = 1;
inline constexpr OSStatus kLSApplicationNotFoundErr = -10814;
inline constexpr OSStatus kLSLaunchInProgressErr = -10817;

// A string made by the stand-ins and released with CFRelease: UTF-8 text.
struct PLATFORM_API CFString : CFObject {
    explicit CFString(std::string t) : text(std::move(t)) {}
    std::string text;
};
using CFStringRef = const CFString*;

// The application that opens the file by default; kLSApplicationNotFoundErr when none is known or there is no file.
// `outAppURL` is not made (left null).
PLATFORM_API OSStatus LSGetApplicationForItem(const FSRef* item, uint32_t roles, FSRef* outAppRef,
                                              CFURLRef* outAppURL);
// The name the Finder shows for the item (its last component; an application bundle without ".app").
PLATFORM_API OSStatus LSCopyDisplayNameForRef(const FSRef* ref, CFStringRef* displayName);
// Converts the text into a length-prefixed string of the encoding (Mac OS Roman or UTF-8), at most `capacity` - 1
// bytes; false when a character has no byte in it.
PLATFORM_API bool CFStringGetPascalString(CFStringRef string, unsigned char* buffer, long capacity, uint32_t encoding);

struct LSLaunchFSRefSpec {
    const FSRef* appRef = nullptr;
    unsigned long numDocs = 0;
    const FSRef* itemRefs = nullptr;
    const void* passThruParams = nullptr;
    uint32_t launchFlags = kLSLaunchDefaults;
    void* asyncRefCon = nullptr;
};

// Opens the documents with the application: recorded as a launch of the application with the documents' paths as
// its arguments. paramErr without an application or with a reference that names nothing; fnfErr when a document
// or the application is not there.
PLATFORM_API OSStatus LSOpenFromRefSpec(const LSLaunchFSRefSpec* spec, FSRef* launchedRef);

// The catalog entry of an item as the older FSSpec; fnfErr for a reference that names nothing.
inline constexpr uint32_t kFSCatInfoNone = 0;
PLATFORM_API OSErr FSGetCatalogInfo(const FSRef* ref, uint32_t whichInfo, void* catalogInfo, HFSUniStr255* outName,
                                    FSSpec* fsSpec, FSRef* parentRef);

// Finder information: type and creator codes.
#pragma pack(push, 2)
struct FInfo {
    uint32_t fdType = 0;
    uint32_t fdCreator = 0;
    uint16_t fdFlags = 0;
    int16_t fdLocationV = 0;
    int16_t fdLocationH = 0;
    int16_t fdFldr = 0;
};
#pragma pack(pop)
// The Finder information of a file: the codes a test set for its path, else type 'APPL' for an application bundle
// (0 for any other item) and creator '????'; fnfErr when nothing is there.
PLATFORM_API OSErr FSpGetFInfo(const FSSpec* spec, FInfo* info);
// What a test sets: the type and creator codes of a path.
PLATFORM_API void SetFinderInfo(const std::string& path, uint32_t type, uint32_t creator);
// Forgets the codes set (platform::Reset).
PLATFORM_API void ResetLaunchServices();

}  // namespace platform::carbon
