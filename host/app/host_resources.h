// The host's own resource file (menus and string lists the classic XTensions read through the Resource Manager, the
// host's dialogs), and the resource file the older hosts open for each classic XTension bundle.
#pragma once

#include <cstdint>
#include <filesystem>

namespace host {

// The reference number of the host's own resource file, always the first in the chain.
inline constexpr int16_t kHostResourceFile = 1;

// Opens the host's file: MENU 50 units, 68 vertical alignment, 77 preferences, 90 rule length, 142 item, 182 text
// alignment; STR# 500, 504, 513, 545 (host words) and 24700 (the Item menu's Table and Gridlines items); the
// Preferences dialog.
void OpenHostResourceFile();
void CloseHostResourceFile();

// Opens a bundle's resource files (string tables, dialogs, menus) as one resource file under `refNum`; the file that
// was current stays current.
void OpenBundleResourceFile(int16_t refNum, const std::filesystem::path& bundle);
void CloseBundleResourceFile(int16_t refNum);

}  // namespace host
