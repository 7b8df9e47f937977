// Launch Services and the catalog calls, over the workspace's recorded launches and the picture services' default
// applications.
#include "platform/carbon/LaunchServices.h"

#include <sys/stat.h>

#include <map>
#include <utility>

#include "platform/PascalStrings.h"
#include "platform/Record.h"
#include "platform/cocoa/PictureServices.h"

namespace platform::carbon {

namespace {

// Type and creator codes by path, in that order in the pair. SetFinderInfo fills the map,
// FSpGetFInfo reads it and ResetLaunchServices empties it.
std::map<std::string, std::pair<uint32_t, uint32_t>>& finderInfo()
{
    static std::map<std::string, std::pair<uint32_t, uint32_t>> codes;
    return codes;
}

// stat follows symbolic links, so a link whose target is gone counts as missing.
bool Exists(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool IsApplicationBundle(const std::string& path)
{
    // The length test keeps `size() - 4` from wrapping on short paths and rejects a bare ".app".
    // Only the ending is compared; the disk is not consulted.
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".app") == 0;
}

// Packs four characters with the first in the highest byte: "APPL" gives 0x4150504C. The uint8_t
// casts stop characters above 127 from sign-extending into the other bytes.
constexpr uint32_t Code(const char (&s)[5])
{
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
           uint32_t(uint8_t(s[3]));
}

}  // namespace

OSStatus LSGetApplicationForItem(const FSRef* item, uint32_t, FSRef* outAppRef, CFURLRef* outAppURL)
{
    // Cleared before the argument checks, so the caller finds null here even on failure.
    if (outAppURL != nullptr) *outAppURL = nullptr;
    if (item == nullptr || outAppRef == nullptr) return paramErr;
    const auto app = cocoa::PictureServices::defaultApplicationForFile(FSRefPath(*item));
    if (!app) return kLSApplicationNotFoundErr;
    // A default application whose path no longer resolves is reported as not found, in place of
    // the path error.
    return FSPathMakeRef(app->c_str(), outAppRef, nullptr) == 0 ? noErr : kLSApplicationNotFoundErr;
}

// The caller owns the new string. Existence is not tested here: only a null reference or one
// without a path gives fnfErr.
OSStatus LSCopyDisplayNameForRef(const FSRef* ref, CFStringRef* displayName)
{
    if (displayName == nullptr) return paramErr;
    *displayName = nullptr;
    const std::string path = ref == nullptr ? std::string() : FSRefPath(*ref);
    if (path.empty()) return fnfErr;
    *displayName = new CFString(cocoa::PictureServices::displayName(path));
    return noErr;
}

bool CFStringGetPascalString(CFStringRef string, unsigned char* buffer, long capacity, uint32_t encoding)
{
    // A negative capacity must be refused here, since the cast to size_t below would turn it into
    // a huge one.
    if (string == nullptr || buffer == nullptr || capacity <= 0) return false;
    const PascalEncoding e =
        encoding == kCFStringEncodingUTF8 ? PascalEncoding::kUtf8 : PascalEncoding::kMacRoman;
    return PascalStrings::fromPlatformString(string->text, e, buffer, static_cast<std::size_t>(capacity));
}

OSStatus LSOpenFromRefSpec(const LSLaunchFSRefSpec* spec, FSRef* launchedRef)
{
    // A null `itemRefs` is fine when `numDocs` is 0; the launch is then recorded without
    // arguments.
    if (spec == nullptr || spec->appRef == nullptr || (spec->numDocs > 0 && spec->itemRefs == nullptr)) {
        return paramErr;
    }
    const std::string app = FSRefPath(*spec->appRef);
    if (app.empty()) return paramErr;
    if (!Exists(app)) return fnfErr;
    RecordEntry entry;
    entry.kind = RecordEntry::Kind::Launch;
    entry.target = app;
    for (unsigned long i = 0; i < spec->numDocs; ++i) {
        const std::string doc = FSRefPath(spec->itemRefs[i]);
        if (doc.empty()) return paramErr;
        if (!Exists(doc)) return fnfErr;
        entry.arguments.push_back(doc);
    }
    // Added only once every document has passed its checks, so a failure on the last one leaves no
    // partial launch behind.
    Record::add(std::move(entry));
    if (launchedRef != nullptr) *launchedRef = *spec->appRef;
    return noErr;
}

OSErr FSGetCatalogInfo(const FSRef* ref, uint32_t, void*, HFSUniStr255*, FSSpec* fsSpec, FSRef* parentRef)
{
    const std::string path = ref == nullptr ? std::string() : FSRefPath(*ref);
    if (path.empty() || !Exists(path)) return fnfErr;
    const std::size_t slash = path.rfind('/');
    // "/Users/a.txt" splits at 6 into "/Users" and "a.txt". For "/a.txt" the slash is at 0 and
    // substr would give an empty folder, so the root is named explicitly.
    const std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
    if (fsSpec != nullptr) {
        const OSErr err = FSMakeFSSpec(kVolumeRefNum, FSFolderIdOfPath(folder), path.substr(slash + 1), fsSpec);
        if (err != 0) return err;
    }
    if (parentRef != nullptr) return FSPathMakeRef(folder.c_str(), parentRef, nullptr);
    return 0;
}

OSErr FSpGetFInfo(const FSSpec* spec, FInfo* info)
{
    if (spec == nullptr || info == nullptr) return -50;
    FSRef ref;
    if (FSpMakeFSRef(spec, &ref) != 0) return fnfErr;
    const std::string path = FSRefPath(ref);
    *info = FInfo{};
    const auto it = finderInfo().find(path);
    // Codes set for the path win over the defaults, even for an application bundle. The other
    // fields of `info` stay zero either way.
    if (it != finderInfo().end()) {
        info->fdType = it->second.first;
        info->fdCreator = it->second.second;
    } else {
        info->fdType = IsApplicationBundle(path) ? Code("APPL") : 0;
        info->fdCreator = Code("????");
    }
    return 0;
}

void SetFinderInfo(const std::string& path, uint32_t type, uint32_t creator)
{
    // Replaces earlier codes for the path. The key is used as given, so it must match the text
    // FSRefPath returns for FSpGetFInfo to find it.
    finderInfo()[path] = {type, creator};
}

void ResetLaunchServices()
{
    finderInfo().clear();
}

}  // namespace platform::carbon
