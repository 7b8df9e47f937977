// The Document tab's free functions: the current view scale, the file facts of a path, the texts of the versions a
// project and a layout were made with, the units pull-downs' codes, and the guide wrappers over xtguide.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/fixed.h"
#include "sdk/xtypes.h"

// The view scale of the selection status's document (1.0 = 100 %).
Fixed GetCurrentViewScale();

// File facts of a path through the platform's file metadata; nothing when the path, the item or the fact is missing.
std::optional<double> GetModifiedDateFromFinder(const std::string& path);
std::optional<double> GetCreationDateFromFinder(const std::string& path);
std::optional<int64_t> GetFileSizeFromFinder(const std::string& path);

// The host's project version code as text: 68 "7.0" ... 76 "2016" (host 10: up to 74 "10.5"), -1 "Mixed layout
// versions", any other "Unknown".
std::string ProjectVersionText(int16_t code);
// The host version a layout was made with (0xMM00) as text, by thresholds.
std::string LayoutCreationVersionText(int16_t version);

// The units pull-downs: item index to the host's unit code and back; codes 2, 8 and 9 (and any other) have no item.
inline constexpr int kUnitItemCount = 8;
uint8_t UnitCodeOfItem(int item);
std::optional<int> UnitItemOfCode(uint8_t code);
// The item titles, in item order.
const char* UnitItemTitle(int item);

// Sizes as "%qi bytes", "%1.1f KB", "%1.1f MB", "%1.1f GB" with a decimal point whatever the locale.
std::string DocumentFileSizeText(int64_t bytes);

// Guides of the current document. Direction 2 horizontal, 1 vertical; kind 0 a page (number = page number), 1 a
// spread (number = spread number).
inline constexpr int16_t kGuideHorizontal = 2;
inline constexpr int16_t kGuideVertical = 1;
inline constexpr int16_t kGuideOfPage = 0;
inline constexpr int16_t kGuideOfSpread = 1;
int16_t xtCountGuides(int16_t number, int16_t direction, int16_t kind);
int16_t xtGetAllGuides(int16_t number, int16_t kind, XTHandle handle);
int16_t xtDelGuideByIndex(int16_t number, int16_t direction, int16_t index, int16_t kind);
