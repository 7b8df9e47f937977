/*
 * Simulates a row of one to eight equal displays and answers the device and desktop queries from
 * their shared count.
 */
#include "platform/carbon/Displays.h"

#include <algorithm>

namespace platform::carbon {

struct GDevice {
    int index = 0;
};

struct Region {};

namespace {

constexpr int kMaxDisplays = 8;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

int gCount = 1;
// Static entries for the maximum, so a handle stays valid after the count drops.
GDevice gDevices[kMaxDisplays] = {{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}};
Region gDesktop;

}  // namespace

GDHandle GetDeviceList() { return &gDevices[0]; }

GDHandle GetNextDevice(GDHandle device) {
    if (device == nullptr || device->index + 1 >= gCount) return nullptr;
    return &gDevices[device->index + 1];
}

bool TestDeviceAttribute(GDHandle device, int16_t attribute) {
    return device != nullptr && device->index < gCount && (attribute == screenDevice || attribute == screenActive);
}

RgnHandle GetGrayRgn() { return &gDesktop; }

bool PtInRgn(Point p, RgnHandle region) {
    if (region != &gDesktop) return false;
    // Two displays cover h from 0 to 3839; the right and bottom edges are outside.
    return p.v >= 0 && p.v < kHeight && p.h >= 0 && p.h < kWidth * gCount;
}

void Displays::setCount(int count) { gCount = std::clamp(count, 1, kMaxDisplays); }
int Displays::count() { return gCount; }

}  // namespace platform::carbon
