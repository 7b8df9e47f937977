/*
 * Keeps the open resource files in one process-wide chain and looks resources up in it. A
 * ResourceFile is filled first and then given to OpenResourceFile, which takes ownership, puts it
 * at the end of the chain and makes it current. Lookups start at the current file and walk towards
 * the front, so files opened after the current one are not seen. Handles are plain pointers into a
 * file's map and die when that file is closed. Several calls leave a result code in the chain for
 * ResError to read.
 */
#include "platform/carbon/Resources.h"

#include <algorithm>
#include <cstring>

#include "platform/PascalStrings.h"

namespace platform::carbon {

namespace {

// The most a single length byte can express.
constexpr std::size_t kMaxStringBytes = 255;

struct Chain {
    std::vector<std::pair<int16_t, std::unique_ptr<ResourceFile>>> files;  // the first opened first
    // 0 means no current file; OpenResourceFile refuses numbers below 1, so it cannot clash with a
    // real one.
    int16_t current = 0;
    OSErr error = 0;
};

Chain& TheChain() {
    static Chain chain;
    return chain;
}

// Answers -1 for a file that is not open, which makes the downward search loops end before their
// first step.
std::ptrdiff_t PositionOf(int16_t refNum) {
    const auto& files = TheChain().files;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i].first == refNum) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

void SetEmpty(unsigned char* out) {
    if (out != nullptr) out[0] = 0;
}

}  // namespace

Resource& ResourceFile::slot(ResType type, int16_t id, bool* added) {
    // Indexing creates a null entry for a new key, and that null is how a first use is told from a
    // repeated id.
    auto& r = resources_[{type, id}];
    *added = r == nullptr;
    if (r == nullptr) {
        r = std::make_unique<Resource>();
        r->type = type;
        r->id = id;
        // Still 0 while the file is being filled before opening; OpenResourceFile sets the real
        // number.
        r->home = refNum_;
    }
    return *r;
}

void ResourceFile::addStringList(int16_t id, std::vector<std::string> macRoman) {
    bool added = false;
    Resource& r = slot(kStringListResType, id, &added);
    if (!added) return;
    for (auto& s : macRoman) {
        if (s.size() > kMaxStringBytes) s.resize(kMaxStringBytes);
    }
    r.strings = std::move(macRoman);
}

void ResourceFile::addMenu(int16_t id, std::unique_ptr<Menu> menu) {
    bool added = false;
    Resource& r = slot(kMenuResType, id, &added);
    if (added) r.menu = std::move(menu);
}

void ResourceFile::add(ResType type, int16_t id) {
    bool added = false;
    slot(type, id, &added);
}

Handle ResourceFile::find(ResType type, int16_t id) const {
    auto it = resources_.find({type, id});
    return it == resources_.end() ? nullptr : it->second.get();
}

int16_t OpenResourceFile(int16_t refNum, std::unique_ptr<ResourceFile> file) {
    if (refNum <= 0 || file == nullptr) return -1;
    // Closing first keeps each number unique in the chain, which PositionOf relies on.
    CloseResFile(refNum);
    file->refNum_ = refNum;
    // Resources added before opening carry a home of 0, so they are all given the number here.
    for (auto& [key, r] : file->resources_) r->home = refNum;
    Chain& chain = TheChain();
    chain.files.emplace_back(refNum, std::move(file));
    chain.current = refNum;
    chain.error = 0;
    return refNum;
}

void CloseResFile(int16_t refNum) {
    Chain& chain = TheChain();
    const std::ptrdiff_t at = PositionOf(refNum);
    if (at < 0) return;
    chain.files.erase(chain.files.begin() + at);
    // After the erase, at - 1 still names the file below. With files 1, 5, 7 and 5 current, `at`
    // is 1 and file 1 becomes current, while 7 stays open but outside the search. Closing the
    // bottom file while it is current leaves 0.
    if (chain.current == refNum) chain.current = at > 0 ? chain.files[static_cast<std::size_t>(at - 1)].first : 0;
}

int16_t CurResFile() {
    const Chain& chain = TheChain();
    return chain.current != 0 ? chain.current : int16_t{1};
}

void UseResFile(int16_t refNum) {
    Chain& chain = TheChain();
    if (PositionOf(refNum) < 0) {
        chain.error = resFNotFound;
        return;
    }
    chain.current = refNum;
    chain.error = 0;
}

OSErr ResError() { return TheChain().error; }

std::vector<int16_t> ResourceSearchOrder() {
    const Chain& chain = TheChain();
    std::vector<int16_t> order;
    // The same walk as GetResource: with files 1, 5, 7 and 5 current, the order is 5, 1.
    for (std::ptrdiff_t i = PositionOf(chain.current); i >= 0; --i) {
        order.push_back(chain.files[static_cast<std::size_t>(i)].first);
    }
    return order;
}

Handle GetResource(ResType type, int16_t id) {
    Chain& chain = TheChain();
    for (std::ptrdiff_t i = PositionOf(chain.current); i >= 0; --i) {
        if (Handle h = chain.files[static_cast<std::size_t>(i)].second->find(type, id)) {
            chain.error = 0;
            return h;
        }
    }
    chain.error = resNotFound;
    return nullptr;
}

int16_t HomeResFile(Handle resource) {
    if (resource == nullptr) {
        TheChain().error = resNotFound;
        return -1;
    }
    // Success leaves the earlier error code as it was.
    return resource->home;
}

void GetIndString(unsigned char* out, int16_t strListId, int16_t index) {
    SetEmpty(out);
    if (out == nullptr) return;
    // This lookup sets ResError, so a missing list reports resNotFound, while a bad index into a
    // list that was found reports 0.
    const Handle list = GetResource(kStringListResType, strListId);
    if (list == nullptr || index < 1 || static_cast<std::size_t>(index) > list->strings.size()) return;
    const std::string& s = list->strings[static_cast<std::size_t>(index - 1)];
    // The length fits in one byte because addStringList cuts its strings to 255, so at most 256
    // bytes are written to `out`.
    out[0] = static_cast<unsigned char>(s.size());
    std::memcpy(out + 1, s.data(), s.size());
}

uint16_t CountMenuItems(Handle menu) {
    if (menu == nullptr || menu->menu == nullptr) return 0;
    // Menu* selects the MenuRef overload, so this is not a recursive call.
    return CountMenuItems(menu->menu.get());
}

void GetMenuItemText(Handle menu, uint16_t item, unsigned char* text) {
    SetEmpty(text);
    if (text == nullptr || menu == nullptr || menu->menu == nullptr) return;
    if (!PascalStrings::fromPlatformString(menu->menu->itemText(item), PascalEncoding::kMacRoman, text, 256)) {
        text[0] = 0;
    }
}

void ResetResourceManager() {
    Chain& chain = TheChain();
    // Frees every file, so all Handles become invalid.
    chain.files.clear();
    chain.current = 0;
    chain.error = 0;
}

}  // namespace platform::carbon
