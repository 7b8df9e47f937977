// The File Manager stand-in.
#include "platform/carbon/Files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/PascalStrings.h"

namespace platform::carbon {

namespace {

constexpr OSErr kParamErr = -50;

// An open file, mapped read-only. Copies share the mapping and no destructor frees it, so the
// entry in State's forks is the one to Unmap. An empty file has null data and size 0.
struct Fork {
    std::string path;
    const uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t mark = 0;
};

// What the File Manager calls share, guarded by lock. Ids are derived from positions in paths and
// folders, which only grow, so an id keeps its meaning.
struct State {
    std::mutex lock;
    std::vector<std::string> paths{""};  // by reference id; 0 is none
    std::unordered_map<std::string, uint32_t> ids;
    std::vector<std::string> folders{""};  // by folder id - kFirstFolderId + 1
    std::unordered_map<std::string, int32_t> folderIds;
    std::map<FSIORefNum, Fork> forks;
    std::vector<ForkOpening> openings;
    int failReadCountdown = 0;
    OSErr failReadError = 0;
};

constexpr int32_t kFirstFolderId = 100;

State& state()
{
    static State* s = new State;  // outlives every static destructor that might still close a fork
    return *s;
}

// Works on the text alone: "/a/b/../c/" becomes "/a/c", and a symbolic link is not followed, so
// two routes to one folder keep different ids.
std::string Normal(const std::string& path)
{
    std::string normal = std::filesystem::path(path).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

uint32_t InternPath(State& s, const std::string& path)
{
    auto it = s.ids.find(path);
    if (it != s.ids.end()) return it->second;
    const auto id = static_cast<uint32_t>(s.paths.size());
    s.paths.push_back(path);
    s.ids.emplace(path, id);
    return id;
}

std::string PathOf(State& s, const FSRef* ref)
{
    if (ref == nullptr || ref->id == 0 || ref->id >= s.paths.size()) return {};
    return s.paths[ref->id];
}

bool SingleComponent(const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    // The explicit length puts the zero byte into the set; a plain literal would end before it.
    return name.find_first_of(std::string("/:\0", 3)) == std::string::npos;
}

void Unmap(Fork& fork)
{
    if (fork.data != nullptr) munmap(const_cast<uint8_t*>(fork.data), fork.size);
    fork.data = nullptr;
}

// The caller holds the lock. Outcomes past the refNum check go to the openings log with their
// path, a success as 0.
OSErr OpenPath(State& s, const std::string& path, int8_t permissions, FSIORefNum* refNum)
{
    auto log = [&](OSErr err) {
        s.openings.push_back({path, err});
        return err;
    };
    if (refNum == nullptr) return kParamErr;
    if (path.empty()) return log(fnfErr);
    if (permissions != fsCurPerm && permissions != fsRdPerm) return log(wrPermErr);
    // O_NONBLOCK keeps a FIFO without a writer from blocking the open before the file type is
    // checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return log(errno == ENOENT || errno == ENOTDIR ? fnfErr : permErr);
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        ::close(fd);
        return log(ioErr);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return log(S_ISDIR(st.st_mode) ? notAFileErr : permErr);
    }
    Fork fork;
    fork.path = path;
    fork.size = static_cast<std::size_t>(st.st_size);
    // mmap refuses a length of 0, so an empty file keeps null data. The mapping outlives the
    // descriptor, which is closed right after.
    if (fork.size > 0) {
        void* p = mmap(nullptr, fork.size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (p == MAP_FAILED) {
            ::close(fd);
            return log(ioErr);
        }
        fork.data = static_cast<const uint8_t*>(p);
    }
    ::close(fd);
    FSIORefNum num = 1;
    // Takes the lowest free number: with 1 and 3 open the next fork is 2. At the limit the mapping
    // is undone here, because no table entry owns it yet.
    while (s.forks.count(num) != 0) {
        if (num == INT16_MAX) {
            Unmap(fork);
            return log(tmfoErr);
        }
        ++num;
    }
    s.forks.emplace(num, fork);
    *refNum = num;
    return log(0);
}

Fork* ForkOf(State& s, FSIORefNum refNum)
{
    auto it = s.forks.find(refNum);
    return it == s.forks.end() ? nullptr : &it->second;
}

// The absolute position a mode and offset name; posErr before the start, eofErr past the end.
OSErr Resolve(const Fork& fork, uint16_t mode, int64_t offset, std::size_t* position)
{
    int64_t base = 0;
    // Only the low two bits of the mode choose the base. With fsAtMark the offset is ignored.
    switch (mode & 3) {
    case fsAtMark: *position = fork.mark; return 0;
    case fsFromStart: base = 0; break;
    case fsFromLEOF: base = static_cast<int64_t>(fork.size); break;
    default: base = static_cast<int64_t>(fork.mark); break;
    }
    // Both tests compare distances, so base + offset is not computed out of range. With size 100
    // and the mark at 40, -41 from the mark is posErr, 60 reaches the end and is allowed, and 61
    // is eofErr.
    if (offset < 0 && offset < -base) return posErr;
    if (offset > 0 && static_cast<uint64_t>(offset) > fork.size - static_cast<uint64_t>(base)) return eofErr;
    *position = static_cast<std::size_t>(base + offset);
    return 0;
}

OSErr ReadAt(State& s, Fork& fork, uint16_t mode, int64_t offset, uint32_t request, void* buffer, uint32_t* actual)
{
    if (actual != nullptr) *actual = 0;
    if (buffer == nullptr && request > 0) return kParamErr;
    std::size_t position = 0;
    if (const OSErr err = Resolve(fork, mode, offset, &position)) return err;
    // The mark moves before the forced failure is considered, so a read failed that way still
    // leaves it at the resolved position.
    fork.mark = position;
    // A countdown of 2 lets one read pass and fails the next, then stays at 0. Reads refused
    // earlier for their buffer or position are not counted.
    if (s.failReadCountdown > 0 && --s.failReadCountdown == 0) return s.failReadError;
    ByteReader reader(std::span<const uint8_t>(fork.data, fork.size));
    reader.seek(position);
    const std::size_t n = reader.read(buffer, request);
    fork.mark = reader.position();
    if (actual != nullptr) *actual = static_cast<uint32_t>(n);
    // A short read still delivers its bytes: 10 of 20 requested gives an actual count of 10
    // together with eofErr.
    return n < request ? eofErr : 0;
}

}  // namespace

// The file system is asked before the lock is taken. The ref holds the id of a path, not an open
// file, so the item can vanish later and the ref still names its path.
OSErr FSPathMakeRef(const char* path, FSRef* ref, bool* isDirectory)
{
    if (path == nullptr || ref == nullptr) return kParamErr;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec) return fnfErr;
    const auto status = std::filesystem::status(absolute, ec);
    if (ec || !std::filesystem::exists(status)) return fnfErr;
    State& s = state();
    std::lock_guard guard(s.lock);
    *ref = FSRef{};
    ref->id = InternPath(s, Normal(absolute.string()));
    if (isDirectory != nullptr) *isDirectory = std::filesystem::is_directory(status);
    return 0;
}

OSErr FSRefMakePath(const FSRef* ref, char* path, uint32_t maxLength)
{
    if (path == nullptr || maxLength == 0) return kParamErr;
    State& s = state();
    std::lock_guard guard(s.lock);
    const std::string p = PathOf(s, ref);
    if (p.empty()) return fnfErr;
    // The terminator needs a byte too: a path of 11 bytes takes a maxLength of 12.
    if (p.size() + 1 > maxLength) return bdNamErr;
    std::memcpy(path, p.c_str(), p.size() + 1);
    return 0;
}

std::string FSRefPath(const FSRef& ref)
{
    State& s = state();
    std::lock_guard guard(s.lock);
    return PathOf(s, &ref);
}

// Takes absolute paths and does not check that the folder exists; 0 means no id.
int32_t FSFolderIdOfPath(const std::string& folder)
{
    if (folder.empty() || folder[0] != '/') return 0;
    const std::string normal = Normal(folder);
    State& s = state();
    std::lock_guard guard(s.lock);
    auto it = s.folderIds.find(normal);
    if (it != s.folderIds.end()) return it->second;
    // The placeholder at index 0 is why 1 is taken off: the first folder finds size 1 and gets
    // 100, the next gets 101.
    const auto id = static_cast<int32_t>(kFirstFolderId + s.folders.size() - 1);
    s.folders.push_back(normal);
    s.folderIds.emplace(normal, id);
    return id;
}

std::string FSPathOfFolderId(int32_t folderId)
{
    State& s = state();
    std::lock_guard guard(s.lock);
    // Undoes the sum in FSFolderIdOfPath: 100 gives index 1. The 64-bit type keeps a very negative
    // id from overflowing.
    const int64_t index = static_cast<int64_t>(folderId) - kFirstFolderId + 1;
    if (index < 1 || index >= static_cast<int64_t>(s.folders.size())) return {};
    return s.folders[static_cast<std::size_t>(index)];
}

OSErr FSMakeFSSpec(int16_t vRefNum, int32_t dirID, const std::string& name, FSSpec* spec)
{
    if (spec == nullptr) return kParamErr;
    if (!SingleComponent(name)) return bdNamErr;
    const std::string folder = FSPathOfFolderId(dirID);
    if (folder.empty() || (vRefNum != 0 && vRefNum != kVolumeRefNum)) return dirNFErr;
    FSSpec made;
    made.vRefNum = kVolumeRefNum;
    made.parID = dirID;
    // The length test refuses names whose Mac OS Roman form is shorter than their UTF-8 form, such
    // as one with an é, so PathOfSpec can take the bytes back unchanged.
    if (!PascalStrings::fromPlatformString(name, PascalEncoding::kMacRoman, made.name, sizeof made.name) ||
        made.name[0] != name.size()) {
        return bdNamErr;
    }
    *spec = made;
    std::error_code ec;
    // The spec is already filled in, so with fnfErr it still names an item that does not exist
    // yet.
    return std::filesystem::exists(std::filesystem::path(folder) / name, ec) ? OSErr{0} : fnfErr;
}

namespace {

// Takes the lock through FSPathOfFolderId, so callers must not hold it: the mutex is not
// recursive. An empty result means that the spec does not resolve.
std::string PathOfSpec(const FSSpec* spec)
{
    if (spec == nullptr) return {};
    const std::string folder = FSPathOfFolderId(spec->parID);
    if (folder.empty()) return {};
    // A volume's FSSpec names its folder and nothing in it.
    if (spec->name[0] == 0) return folder;
    std::string name;
    // FSMakeFSSpec takes only names whose Mac OS Roman form has one byte per UTF-8 byte, so the bytes are the name.
    for (int i = 1; i <= spec->name[0] && i < static_cast<int>(sizeof spec->name); ++i) {
        name.push_back(static_cast<char>(spec->name[i]));
    }
    // A caller can fill in an FSSpec by hand, so the name is checked again; ".." gives an empty
    // path.
    if (!SingleComponent(name)) return {};
    return (std::filesystem::path(folder) / name).string();
}

}  // namespace

OSErr FSpMakeFSRef(const FSSpec* spec, FSRef* ref)
{
    if (spec == nullptr || ref == nullptr) return kParamErr;
    const std::string path = PathOfSpec(spec);
    if (path.empty()) return dirNFErr;
    return FSPathMakeRef(path.c_str(), ref, nullptr);
}

OSErr FSGetDataForkName(HFSUniStr255* dataForkName)
{
    if (dataForkName == nullptr) return kParamErr;
    *dataForkName = HFSUniStr255{};
    return 0;
}

OSErr FSOpenFork(const FSRef* ref, UniCharCount forkNameLength, const UniChar* forkName, int8_t permissions,
                 FSIORefNum* forkRefNum)
{
    if (forkNameLength != 0 && forkName == nullptr) return kParamErr;
    State& s = state();
    std::lock_guard guard(s.lock);
    // Only the unnamed data fork can be opened; a named one is refused without an entry in the
    // openings log.
    if (forkNameLength != 0) return errFSForkNotFound;
    return OpenPath(s, PathOf(s, ref), permissions, forkRefNum);
}

OSErr FSGetForkSize(FSIORefNum forkRefNum, int64_t* forkSize)
{
    State& s = state();
    std::lock_guard guard(s.lock);
    Fork* fork = ForkOf(s, forkRefNum);
    if (fork == nullptr) return rfNumErr;
    if (forkSize == nullptr) return kParamErr;
    *forkSize = static_cast<int64_t>(fork->size);
    return 0;
}

OSErr FSSetForkPosition(FSIORefNum forkRefNum, uint16_t positionMode, int64_t positionOffset)
{
    State& s = state();
    std::lock_guard guard(s.lock);
    Fork* fork = ForkOf(s, forkRefNum);
    if (fork == nullptr) return rfNumErr;
    std::size_t position = 0;
    if (const OSErr err = Resolve(*fork, positionMode, positionOffset, &position)) return err;
    fork->mark = position;
    return 0;
}

OSErr FSGetForkPosition(FSIORefNum forkRefNum, int64_t* position)
{
    State& s = state();
    std::lock_guard guard(s.lock);
    Fork* fork = ForkOf(s, forkRefNum);
    if (fork == nullptr) return rfNumErr;
    if (position == nullptr) return kParamErr;
    *position = static_cast<int64_t>(fork->mark);
    return 0;
}

OSErr FSReadFork(FSIORefNum forkRefNum, uint16_t positionMode, int64_t positionOffset, uint32_t requestCount,
                 void* buffer, uint32_t* actualCount)
{
    State& s = state();
    std::lock_guard guard(s.lock);
    Fork* fork = ForkOf(s, forkRefNum);
    if (actualCount != nullptr) *actualCount = 0;
    if (fork == nullptr) return rfNumErr;
    return ReadAt(s, *fork, positionMode, positionOffset, requestCount, buffer, actualCount);
}

OSErr FSCloseFork(FSIORefNum forkRefNum)
{
    State& s = state();
    std::lock_guard guard(s.lock);
    auto it = s.forks.find(forkRefNum);
    if (it == s.forks.end()) return rfNumErr;
    Unmap(it->second);
    s.forks.erase(it);
    return 0;
}

// The reader starts at the mark but works apart from the fork: reading through it neither moves
// the mark nor counts for FSFailNthRead. Its span covers the mapped bytes, which FSCloseFork
// unmaps.
ByteReader FSForkReader(FSIORefNum forkRefNum)
{
    State& s = state();
    std::lock_guard guard(s.lock);
    Fork* fork = ForkOf(s, forkRefNum);
    if (fork == nullptr) return ByteReader();
    ByteReader reader(std::span<const uint8_t>(fork->data, fork->size));
    reader.seek(fork->mark);
    return reader;
}

OSErr FSpOpenDF(const FSSpec* spec, int8_t permission, int16_t* refNum)
{
    if (spec == nullptr) return kParamErr;
    // Resolved before locking, because PathOfSpec takes the same lock.
    const std::string path = PathOfSpec(spec);
    State& s = state();
    std::lock_guard guard(s.lock);
    if (path.empty()) {
        s.openings.push_back({"", dirNFErr});
        return dirNFErr;
    }
    return OpenPath(s, path, permission, refNum);
}

OSErr FSRead(int16_t refNum, int32_t* count, void* buffer)
{
    // A negative count would turn into a huge unsigned request: -1 becomes 4294967295.
    if (count == nullptr || *count < 0) return kParamErr;
    State& s = state();
    std::lock_guard guard(s.lock);
    Fork* fork = ForkOf(s, refNum);
    if (fork == nullptr) {
        *count = 0;
        return rfNumErr;
    }
    uint32_t actual = 0;
    const OSErr err = ReadAt(s, *fork, fsAtMark, 0, static_cast<uint32_t>(*count), buffer, &actual);
    *count = static_cast<int32_t>(actual);
    return err;
}

OSErr SetFPos(int16_t refNum, int16_t posMode, int32_t posOff)
{
    return FSSetForkPosition(refNum, static_cast<uint16_t>(posMode), posOff);
}

OSErr GetEOF(int16_t refNum, int32_t* logEOF)
{
    if (logEOF == nullptr) return kParamErr;
    int64_t size = 0;
    // A larger fork is reported as 2147483647, the most the 32-bit result can hold.
    if (const OSErr err = FSGetForkSize(refNum, &size)) return err;
    *logEOF = size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size);
    return 0;
}

OSErr FSClose(int16_t refNum)
{
    return FSCloseFork(refNum);
}

const std::vector<ForkOpening>& FSForkOpenings()
{
    return state().openings;
}

std::size_t FSOpenForkCount()
{
    State& s = state();
    std::lock_guard guard(s.lock);
    return s.forks.size();
}

// Counts reads over all forks together and fails one of them: nth 1 hits the next read, and 0 or
// less cancels.
void FSFailNthRead(int nth, OSErr error)
{
    State& s = state();
    std::lock_guard guard(s.lock);
    s.failReadCountdown = nth > 0 ? nth : 0;
    s.failReadError = error;
}

void ResetFileManager()
{
    State& s = state();
    std::lock_guard guard(s.lock);
    // Unmapped by hand before the clear, since a Fork has no destructor. Paths and folder ids
    // stay, so refs and specs made earlier keep their meaning.
    for (auto& [num, fork] : s.forks) Unmap(fork);
    s.forks.clear();
    s.openings.clear();
    s.failReadCountdown = 0;
    s.failReadError = 0;
}

}  // namespace platform::carbon
