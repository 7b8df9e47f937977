// The Resource Manager: a chain of open resource files, searched from the current file down to the first one opened.
// Files live in memory; whoever opens one (the host, from its own table or from a bundle's resource files) fills it
// with string lists ('STR#'), menus ('MENU') and resources known by type and id only.
#pragma once

#include "platform/Api.h"
#include "platform/carbon/Controls.h"
#include "platform/carbon/Menus.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::carbon {

using ResType = uint32_t;

constexpr ResType MakeResType(const char (&code)[5]) {
    return (static_cast<ResType>(static_cast<unsigned char>(code[0])) << 24) |
           (static_cast<ResType>(static_cast<unsigned char>(code[1])) << 16) |
           (static_cast<ResType>(static_cast<unsigned char>(code[2])) << 8) |
           static_cast<ResType>(static_cast<unsigned char>(code[3]));
}

inline constexpr ResType kStringListResType = MakeResType("STR#");
inline constexpr ResType kMenuResType = MakeResType("MENU");
inline constexpr OSErr resNotFound = -192;
inline constexpr OSErr resFNotFound = -193;

// A resource held by its file, valid until that file is closed.
struct PLATFORM_API Resource {
    ResType type = 0;
    int16_t id = 0;
    int16_t home = 0;                  // the file that holds it
    std::vector<std::string> strings;  // 'STR#': string 1 first, Mac OS Roman bytes, at most 255 each
    std::unique_ptr<Menu> menu;        // 'MENU'
};
using Handle = Resource*;

class PLATFORM_API ResourceFile {
public:
    // Texts in Mac OS Roman; longer ones are cut to 255 bytes. An id given twice keeps the first.
    void addStringList(int16_t id, std::vector<std::string> macRoman);
    void addMenu(int16_t id, std::unique_ptr<Menu> menu);
    // A resource whose contents the opener keeps elsewhere (a dialog, an icon): found, with its home file, by id.
    void add(ResType type, int16_t id);
    Handle find(ResType type, int16_t id) const;

private:
    friend PLATFORM_API int16_t OpenResourceFile(int16_t, std::unique_ptr<ResourceFile>);
    Resource& slot(ResType type, int16_t id, bool* added);

    int16_t refNum_ = 0;
    std::map<std::pair<ResType, int16_t>, std::unique_ptr<Resource>> resources_;
};

// Puts the file at the top of the chain under `refNum` (> 0) and makes it current; a file already open under that
// number is replaced. Answers refNum, or -1 for a refNum of 0 or less.
PLATFORM_API int16_t OpenResourceFile(int16_t refNum, std::unique_ptr<ResourceFile> file);
// Closes the file; when it was current, the file below it becomes current.
PLATFORM_API void CloseResFile(int16_t refNum);
// 1 when no file is open; the host's own file is 1.
PLATFORM_API int16_t CurResFile();
// A file that is not open leaves the current one (ResError resFNotFound).
PLATFORM_API void UseResFile(int16_t refNum);
PLATFORM_API OSErr ResError();
// The resource from the current file down the chain; null with ResError resNotFound.
PLATFORM_API Handle GetResource(ResType type, int16_t id);
PLATFORM_API int16_t HomeResFile(Handle resource);
// String `index` (from 1) of the string list, found like GetResource; an empty string when the list is missing or
// has no such string.
PLATFORM_API void GetIndString(unsigned char* out, int16_t strListId, int16_t index);
// Over a 'MENU' handle: its item count, and an item's text (from 1) in Mac OS Roman, empty beyond the last item.
PLATFORM_API uint16_t CountMenuItems(Handle menu);
PLATFORM_API void GetMenuItemText(Handle menu, uint16_t item, unsigned char* text);
// The files GetResource searches, current first.
PLATFORM_API std::vector<int16_t> ResourceSearchOrder();
// Closes every file (between tests).
PLATFORM_API void ResetResourceManager();

}  // namespace platform::carbon
