// Navigation Services as the classic XTensions choose a file: the default dialog options, the get-file dialog run as
// the platform's recorded open panel (answered by the scripted responder: a path confirms it, anything else cancels
// it), and the reply's chosen items read as FSRefs.
#pragma once

#include "platform/Api.h"
#include "platform/carbon/Controls.h"
#include "platform/carbon/Files.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::carbon {

inline constexpr OSErr userCanceledErr = -128;
inline constexpr OSErr errAEDescNotFound = -1701;
inline constexpr uint32_t typeFSRef = 0x66737266;  // 'fsrf'
inline constexpr uint32_t typeWildCard = 0x2A2A2A2A;

// Dialog option flags.
inline constexpr uint32_t kNavNoTypePopup = 0x0001;
inline constexpr uint32_t kNavDontAutoTranslate = 0x0002;
inline constexpr uint32_t kNavAllFilesInPopup = 0x0010;
inline constexpr uint32_t kNavAllowStationery = 0x0020;
inline constexpr uint32_t kNavAllowPreviews = 0x0040;
inline constexpr uint32_t kNavAllowMultipleFiles = 0x0080;
inline constexpr uint32_t kNavAllowInvisibleFiles = 0x0100;
inline constexpr uint32_t kNavSupportPackages = 0x1000;
inline constexpr uint32_t kNavAllowOpenPackages = 0x2000;
inline constexpr uint32_t kNavDefaultNavDlogOptions = kNavAllowPreviews | kNavAllowMultipleFiles | kNavAllFilesInPopup;

struct NavDialogOptions {
    uint16_t version = 0;
    uint32_t dialogOptionFlags = kNavDefaultNavDlogOptions;
    int16_t locationV = -1;
    int16_t locationH = -1;
    unsigned char clientName[256] = {};
    unsigned char windowTitle[256] = {};
    unsigned char actionButtonLabel[256] = {};
    unsigned char cancelButtonLabel[256] = {};
    unsigned char savedFileName[256] = {};
    unsigned char message[256] = {};
    uint32_t preferenceKey = 0;
    void* popupExtension = nullptr;
};

// The types a get-file dialog offers: Mac OS type codes ('APPL' offers applications).
struct NavTypeList {
    uint32_t componentSignature = 0;
    std::vector<uint32_t> osTypes;
};

// The items chosen: absolute paths, in order.
struct AEDescList {
    std::vector<std::string> items;
};

struct NavReplyRecord {
    uint16_t version = 0;
    bool validRecord = false;
    bool replacing = false;
    bool isStationery = false;
    bool translationNeeded = false;
    AEDescList selection;
};

PLATFORM_API OSErr NavGetDefaultDialogOptions(NavDialogOptions* options);
// Runs the dialog: the prompt (`message`) is the panel's message; the type list becomes its allowed types. A
// confirmed path gives a valid reply with one item; a cancel gives noErr and an invalid reply.
PLATFORM_API OSErr NavGetFile(const void* defaultLocation, NavReplyRecord* reply, const NavDialogOptions* options,
                              void* eventProc, void* previewProc, void* filterProc, const NavTypeList* typeList,
                              void* callBackUD);
PLATFORM_API OSErr NavDisposeReply(NavReplyRecord* reply);
// The item at `index` (from 1) of a list as an FSRef (`desiredType` 'fsrf'); errAEDescNotFound beyond its end.
PLATFORM_API OSErr AEGetNthPtr(const AEDescList* list, long index, uint32_t desiredType, uint32_t* keyword,
                               uint32_t* typeCode, void* data, long maximumSize, long* actualSize);

}  // namespace platform::carbon
