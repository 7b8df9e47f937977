// What differs between the classic builds at compile time (TALLISK_HOST_VERSION 9, 8, 7 or 6).
#pragma once

#include <cstdint>

#include "sdk/callback_codes.h"
#include "sdk/func_groups.h"
#include "sdk/host_version.h"

namespace build {
inline constexpr bool kHost9 = kBuildHostVersion == HostVersion::k9;
inline constexpr bool kHost8 = kBuildHostVersion == HostVersion::k8;
inline constexpr bool kHost7 = kBuildHostVersion == HostVersion::k7;
inline constexpr bool kHost6 = kBuildHostVersion == HostVersion::k6;
static_assert(kHost9 || kHost8 || kHost7 || kHost6, "the classic sources build for host 9, 8, 7 or 6");
// Hosts 7 and 6 have no nib, no help tags and number their words and menus their own way.
inline constexpr bool kOlderHost = kHost7 || kHost6;

// The host-8 graphics groups carry version byte 1.
inline constexpr uint32_t kGraphicsGroupVersion = kHost8 ? 1 : 2;
// The host-8 Layers XTension also answers its group id under its callback code.
inline constexpr bool kLayersGroupUnderCallbackCode = kHost8;
// The arrow-key hook (callback 407) exists from host 9 on.
inline constexpr bool kHasPreBoxMove = kHost9;
// Host 6 has no Find pane; it has a separate tabs palette and a page in the host's Preferences dialog instead.
inline constexpr bool kHasFindPane = !kHost6;
inline constexpr bool kHasTabsPalette = kHost6;
// Hosts 7 and 6 read their string list and menus from the bundle's resource file: no resource spec.
inline constexpr bool kHasResourceSpec = kHost9 || kHost8;
// Host 6 does not ask for the DropShadow XTension.
inline constexpr bool kAsksDropShadow = !kHost6;

// The codes of the callbacks host 6 numbers differently.
inline constexpr int32_t kSetLanguageCode = kHost6 ? cbcode::kSetLanguageHost6 : cbcode::kSetLanguage;
inline constexpr int32_t kAddMenuItemsCode = kHost6 ? cbcode::kAddMenuItemsHost6 : cbcode::kAddMenuItems;
inline constexpr int32_t kUpdateMenuItemsCode = kHost6 ? cbcode::kUpdateMenuItemHost6 : cbcode::kUpdateMenuItems;
inline constexpr int32_t kOpenPalettesCode = kHost6 ? cbcode::kOpenPalettesHost6 : cbcode::kOpenPalettes;

// The Item menu's content commands (menu 148); host 6 numbers them from 1901.
inline constexpr int16_t kContentMenu = 148;
inline constexpr int16_t kContentTextCommand = kHost6 ? 1902 : 2002;
inline constexpr int16_t kContentPictureCommand = kHost6 ? 1901 : 2001;
inline constexpr int16_t kContentNoneCommand = kHost6 ? 1903 : 2003;

inline constexpr const char* kBundleIdentifier =
    kHost9   ? "com.quark.QuarkXPress.XTensions.Orvanel Tallisk 5.5.Bundle"
    : kHost8 ? "com.quark.QuarkXPress.XTensions.Orvanel Tallisk 5.01.Bundle"
    : kHost7 ? "com.quark.QuarkXPress.XTensions.Orvanel Tallisk 4.01.Bundle"
             : "com.quark.QuarkXPress.XTensions.Orvanel Tallisk 3.2.Bundle";
inline constexpr const char* kStringTableName = "Master.strings";
inline constexpr const char* kNibName = "Tallisk5.nib";
}  // namespace build
