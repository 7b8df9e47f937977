#include "platform/carbon/Alerts.h"

#include <string>

#include "platform/cocoa/Alert.h"
#include "platform/cocoa/Workspace.h"

namespace platform::carbon {

struct CFURL : CFObject {
    explicit CFURL(std::string t) : text(std::move(t)) {}
    std::string text;
};

namespace {

int gLiveURLs = 0;

// Mac OS Roman to UTF-8; the upper half through its table.
std::string FromMacRoman(const unsigned char* s) {
    static const char16_t kHigh[128] = {
        0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
        0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
        0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
        0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
        0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
        0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
        0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
        0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
        0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
        0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};
    std::string out;
    if (s == nullptr) return out;
    for (int i = 1; i <= s[0]; ++i) {
        const unsigned char c = s[i];
        const char32_t u = c < 0x80 ? c : kHigh[c - 0x80];
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

std::string ButtonTitle(const unsigned char* text, const char* system) {
    if (text == reinterpret_cast<const unsigned char*>(-1)) return system;
    return FromMacRoman(text);
}

}  // namespace

OSErr StandardAlert(int16_t alertType, const unsigned char* error, const unsigned char* explanation,
                    const AlertStdAlertParamRec* param, int16_t* itemHit) {
    cocoa::Alert alert;
    alert.setStyle(alertType == kAlertStopAlert      ? cocoa::AlertStyle::Critical
                   : alertType == kAlertCautionAlert ? cocoa::AlertStyle::Warning
                                                     : cocoa::AlertStyle::Informational);
    alert.setMessageText(FromMacRoman(error));
    alert.setInformativeText(FromMacRoman(explanation));
    // Buttons in item order: default (1), cancel (2), other (3); with no parameters one "OK".
    int16_t items[3] = {};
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
    if (itemHit != nullptr) *itemHit = (index >= 0 && index < n) ? items[index] : 1;
    return 0;
}

CFURLRef CFURLCreateWithBytes(void*, const uint8_t* bytes, long length, uint32_t, CFURLRef) {
    if (bytes == nullptr || length <= 0 || length > 4096) return nullptr;
    ++gLiveURLs;
    return new CFURL(std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length)));
}

void CFRelease(CFTypeRef object) {
    if (object == nullptr) return;
    const auto* o = static_cast<const CFObject*>(object);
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
