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

}  // namespace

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
