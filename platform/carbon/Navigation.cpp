// Navigation Services over the recorded open panel.
#include "platform/carbon/Navigation.h"

#include <cstring>

#include "platform/cocoa/OpenPanel.h"

namespace platform::carbon {

namespace {

std::string FromPascal(const unsigned char* s)
{
    // The first byte is the length, so the bytes 3, 'a', 'b', 'c' give "abc" and no terminator is
    // needed.
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

std::string ExtensionOfType(uint32_t type)
{
    if (type == 0x4150504C) return "app";  // 'APPL'
    std::string code;
    // Takes the high byte first, so 0x54455854 gives "TEXT".
    for (int shift = 24; shift >= 0; shift -= 8) code.push_back(static_cast<char>((type >> shift) & 0xFF));
    return code;
}

}  // namespace

OSErr NavGetDefaultDialogOptions(NavDialogOptions* options)
{
    if (options == nullptr) return -50;
    *options = NavDialogOptions{};
    return 0;
}

OSErr NavGetFile(const void*, NavReplyRecord* reply, const NavDialogOptions* options, void*, void*, void*,
                 const NavTypeList* typeList, void*)
{
    if (reply == nullptr) return -50;
    *reply = NavReplyRecord{};
    cocoa::OpenPanel panel;
    if (options != nullptr) panel.setMessage(FromPascal(options->message));
    if (typeList != nullptr) {
        std::vector<std::string> types;
        for (uint32_t t : typeList->osTypes) {
            // The wildcard is no real type and is left out; a list holding only wildcards hands
            // the panel an empty list.
            if (t != typeWildCard) types.push_back(ExtensionOfType(t));
        }
        panel.setAllowedFileTypes(std::move(types));
    }
    // The message and this flag are all that is read from the options. The default flags come to
    // 0x00D0, which lacks 0x1000, so directories stay off unless the caller adds the flag.
    const bool packages = options != nullptr && (options->dialogOptionFlags & kNavSupportPackages) != 0;
    panel.setCanChooseDirectories(packages);
    // The reply was reset before the panel ran, so a cancel leaves validRecord false; callers must
    // test that, not just the result code.
    if (panel.runModal() != cocoa::ModalResponse::OK) return 0;
    reply->validRecord = true;
    reply->selection.items = panel.paths();
    return 0;
}

OSErr NavDisposeReply(NavReplyRecord* reply)
{
    if (reply == nullptr) return -50;
    *reply = NavReplyRecord{};
    return 0;
}

OSErr AEGetNthPtr(const AEDescList* list, long index, uint32_t desiredType, uint32_t* keyword, uint32_t* typeCode,
                  void* data, long maximumSize, long* actualSize)
{
    if (list == nullptr || data == nullptr) return -50;
    // Testing for less than 1 first keeps a negative index from turning into a huge unsigned one
    // in the cast.
    if (index < 1 || static_cast<std::size_t>(index) > list->items.size()) return errAEDescNotFound;
    if (desiredType != typeFSRef || maximumSize < static_cast<long>(sizeof(FSRef))) return -1702;  // errAEWrongDataType
    // Filled locally first, so the caller's buffer is untouched when the path cannot be resolved.
    // The copy is by bytes because `data` is untyped and may not be aligned for an FSRef.
    FSRef ref;
    const OSErr err = FSPathMakeRef(list->items[static_cast<std::size_t>(index - 1)].c_str(), &ref, nullptr);
    if (err != 0) return err;
    std::memcpy(data, &ref, sizeof ref);
    if (keyword != nullptr) *keyword = 0x2D2D2D2D;  // '----'
    if (typeCode != nullptr) *typeCode = typeFSRef;
    if (actualSize != nullptr) *actualSize = sizeof ref;
    return 0;
}

}  // namespace platform::carbon
