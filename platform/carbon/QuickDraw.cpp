#include "platform/carbon/QuickDraw.h"

#include <utility>

namespace platform::carbon {

namespace {

// A runaway loop of the product stops being recorded here instead of eating memory.
constexpr std::size_t kMaxOperations = 1 << 16;

struct PortState {
    RGBColor fore;
    std::vector<QuickDrawOperation> operations;
};

PortState& Port() {
    static PortState port;
    return port;
}

void Note(QuickDrawOperation::Kind kind, const Rect* r) {
    if (r == nullptr || Port().operations.size() >= kMaxOperations) return;
    Port().operations.push_back({kind, *r, Port().fore});
}

// Advances of the printable ASCII characters, space to tilde.
constexpr int8_t kAsciiWidths[95] = {
    4, 3, 5, 9, 7, 10, 9, 3, 4, 4, 6, 8, 3, 5, 3, 5,   // space ! " # $ % & ' ( ) * + , - . /
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 3, 3, 7, 8, 7, 7,    // 0-9 : ; < = > ?
    11, 8, 8, 8, 9, 7, 7, 9, 9, 3, 6, 8, 7, 11, 9, 9,  // @ A-O
    8, 9, 8, 7, 7, 9, 8, 11, 8, 7, 7, 4, 5, 4, 6, 6,   // P-Z [ \ ] ^ _
    4, 7, 7, 6, 7, 7, 4, 7, 7, 3, 3, 6, 3, 11, 7, 7,   // ` a-o
    7, 7, 4, 6, 4, 7, 6, 9, 6, 6, 6, 4, 3, 4, 8};      // p-z { | } ~
// Control characters draw nothing; the characters above 127 (accented letters, signs) take the width of a
// lower-case letter.
constexpr int16_t kHighWidth = 7;

}  // namespace

int16_t StringWidth(const unsigned char* s) {
    if (s == nullptr) return 0;
    int width = 0;
    for (int i = 1; i <= s[0]; ++i) {
        const unsigned char c = s[i];
        if (c >= 0x20 && c < 0x7F) width += kAsciiWidths[c - 0x20];
        else if (c >= 0x80) width += kHighWidth;
    }
    return static_cast<int16_t>(width);
}

void RGBForeColor(const RGBColor* colour) {
    if (colour != nullptr) Port().fore = *colour;
}

void GetForeColor(RGBColor* colour) {
    if (colour != nullptr) *colour = Port().fore;
}

void PaintRect(const Rect* r) { Note(QuickDrawOperation::Kind::Paint, r); }

void FrameRect(const Rect* r) { Note(QuickDrawOperation::Kind::Frame, r); }

std::vector<QuickDrawOperation> TakeQuickDrawOperations() { return std::exchange(Port().operations, {}); }

void ResetQuickDraw() { Port() = PortState{}; }

}  // namespace platform::carbon
