/*
 * Carries classic Carbon-style calls over to the cocoa classes. An alert described by Pascal
 * strings becomes a cocoa::Alert that is run modally, and the button pressed is turned back into a
 * classic item number. A URL is made from bytes as a heap object, opened through the Workspace and
 * ended by CFRelease. One count shared by the file rises with each URL made and falls with each
 * released, so a caller must release each URL exactly once.
 */
#include "platform/carbon/Alerts.h"

#include <string>

#include "platform/PascalStrings.h"
#include "platform/cocoa/Alert.h"
#include "platform/cocoa/Workspace.h"

namespace platform::carbon {

struct CFURL : CFObject {
    explicit CFURL(std::string t) : text(std::move(t)) {}
    std::string text;
};

namespace {

int gLiveURLs = 0;


std::string ButtonTitle(const unsigned char* text, const char* system) {
    // The address -1 is a marker and not a string, so it has to be caught before the conversion
    // reads from it.
    if (text == reinterpret_cast<const unsigned char*>(-1)) return system;
    return PascalStrings::toPlatformString(text);
}

}  // namespace

OSErr StandardAlert(int16_t alertType, const unsigned char* error, const unsigned char* explanation,
                    const AlertStdAlertParamRec* param, int16_t* itemHit) {
    cocoa::Alert alert;
    alert.setStyle(alertType == kAlertStopAlert      ? cocoa::AlertStyle::Critical
                   : alertType == kAlertCautionAlert ? cocoa::AlertStyle::Warning
                                                     : cocoa::AlertStyle::Informational);
    alert.setMessageText(PascalStrings::toPlatformString(error));
    alert.setInformativeText(PascalStrings::toPlatformString(explanation));
    // Buttons in item order: default (1), cancel (2), other (3); with no parameters one "OK".
    int16_t items[3] = {};
    // Buttons left out shift the later ones: with only default and other, items starts with 1, 3,
    // so the second button (index 1) answers 3.
    int n = 0;
    if (param == nullptr || param->defaultText != nullptr) {
        alert.addButton(param == nullptr ? "OK" : ButtonTitle(param->defaultText, "OK"));
        items[n++] = 1;
    }
    if (param != nullptr && param->cancelText != nullptr) {
        alert.addButton(ButtonTitle(param->cancelText, "Cancel"));
        items[n++] = 2;
    }
    if (param != nullptr && param->otherText != nullptr) {
        alert.addButton(ButtonTitle(param->otherText, "Don't Save"));
        items[n++] = 3;
    }
    if (n == 0) {
        alert.addButton("OK");
        items[n++] = 1;
    }
    const int index = alert.runModal() - cocoa::Alert::FirstButtonReturn;
    // A result that matches none of the added buttons is reported as item 1.
    if (itemHit != nullptr) *itemHit = (index >= 0 && index < n) ? items[index] : 1;
    return 0;
}

CFURLRef CFURLCreateWithBytes(void*, const uint8_t* bytes, long length, uint32_t, CFURLRef) {
    // A refused URL is not counted, so the null result needs no release.
    if (bytes == nullptr || length <= 0 || length > 4096) return nullptr;
    ++gLiveURLs;
    return new CFURL(std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length)));
}

void CFRelease(CFTypeRef object) {
    if (object == nullptr) return;
    const auto* o = static_cast<const CFObject*>(object);
    // The pointer comes in untyped and must point to a CFObject. Its real type has to be checked
    // before the delete, as only URLs are counted.
    if (dynamic_cast<const CFURL*>(o) != nullptr) --gLiveURLs;
    delete o;
}

OSStatus LSOpenCFURLRef(CFURLRef url, CFURLRef* launched) {
    if (launched != nullptr) *launched = nullptr;
    if (url == nullptr) return paramErr;
    return cocoa::Workspace::openURL(url->text) ? noErr : paramErr;
}

int LiveURLs() { return gLiveURLs; }

}  // namespace platform::carbon
