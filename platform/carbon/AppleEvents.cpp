// Processes, aliases and Apple events: the Finder's reveal recorded.
#include "platform/carbon/AppleEvents.h"

#include <sys/stat.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/Record.h"

namespace platform::carbon {

// One layout serves the four descriptor types made here; the descriptorType of the AEDesc pointing
// to it tells which members mean something. The nested AEDesc values own their data but have no
// destructor, so AEDisposeDesc must walk them before this block is deleted.
struct AEDescData {
    std::string alias;                           // typeAlias: the item's path
    ProcessSerialNumber process;                 // typeProcessSerialNumber
    std::vector<AEDesc> list;                    // typeAEList (owned copies)
    uint32_t eventClass = 0, eventID = 0;        // typeAppleEvent
    ProcessSerialNumber target;
    std::map<uint32_t, AEDesc> params;           // typeAppleEvent (owned copies)
};

namespace {

// Process numbers run on from kNoProcess (0) without gaps, because GetNextProcess steps by adding
// one.
constexpr uint32_t kThisProcess = 1;
constexpr uint32_t kFinderProcess = 2;
constexpr uint32_t kFinderSignature = 0x4D414353;  // 'MACS'
constexpr uint32_t kHostSignature = 0x58505233;    // 'XPR3'

bool gFinderRunning = true;
int gLiveAliases = 0;
// Counts data blocks, nested copies included, not AEDesc values: a list holding one alias counts
// as two.
int gLiveDescriptors = 0;

AEDesc Make(uint32_t type)
{
    ++gLiveDescriptors;
    return AEDesc{type, new AEDescData};
}

// Copies deeply, so that source and copy can be disposed of independently. The target is
// overwritten without being released, so it must be empty on entry.
OSErr Copy(const AEDesc& from, AEDesc& to)
{
    if (from.dataHandle == nullptr) return -50;
    to = Make(from.descriptorType);
    AEDescData& d = *to.dataHandle;
    const AEDescData& s = *from.dataHandle;
    d.alias = s.alias;
    d.process = s.process;
    d.eventClass = s.eventClass;
    d.eventID = s.eventID;
    d.target = s.target;
    for (const AEDesc& item : s.list) {
        AEDesc c;
        // The result can be ignored: AEPutDesc and AEPutParamDesc refuse a descriptor without
        // data, so a nested one has some.
        Copy(item, c);
        d.list.push_back(c);
    }
    for (const auto& [key, value] : s.params) {
        AEDesc c;
        Copy(value, c);
        d.params[key] = c;
    }
    return 0;
}

std::string AliasPath(const AEDesc& desc)
{
    if (desc.descriptorType == typeAlias && desc.dataHandle != nullptr) return desc.dataHandle->alias;
    return {};
}

}  // namespace

OSErr GetNextProcess(ProcessSerialNumber* psn)
{
    if (psn == nullptr) return -50;
    const uint32_t last = gFinderRunning ? kFinderProcess : kThisProcess;
    // Starting from 0 the calls give 1, then 2 while the Finder runs, then procNotFound, which
    // leaves the number unchanged. Without the Finder the walk ends after 1.
    if (psn->highLongOfPSN != 0 || psn->lowLongOfPSN >= last) return procNotFound;
    psn->lowLongOfPSN = psn->lowLongOfPSN + 1;
    return 0;
}

OSErr GetProcessInformation(const ProcessSerialNumber* psn, ProcessInfoRec* info)
{
    if (psn == nullptr || info == nullptr) return -50;
    const uint32_t n = psn->lowLongOfPSN;
    // The Finder's number is valid only while it runs, so a serial number fetched earlier can stop
    // resolving.
    if (psn->highLongOfPSN != 0 || (n != kThisProcess && !(n == kFinderProcess && gFinderRunning))) {
        return procNotFound;
    }
    info->processNumber = *psn;
    info->processType = 0x4150504C;  // 'APPL'
    info->processSignature = n == kFinderProcess ? kFinderSignature : kHostSignature;
    if (info->processName != nullptr) {
        const std::string name = n == kFinderProcess ? "Finder" : "QuarkXPress";
        // A Pascal string: the length byte, then the characters, with no terminator. The longer
        // name has 11 characters, so the caller's buffer needs 12 bytes.
        info->processName[0] = static_cast<unsigned char>(name.size());
        for (std::size_t i = 0; i < name.size(); ++i) info->processName[i + 1] = static_cast<unsigned char>(name[i]);
    }
    return 0;
}

OSErr SetFrontProcess(const ProcessSerialNumber* psn)
{
    ProcessInfoRec info;
    return GetProcessInformation(psn, &info);
}

void SetFinderRunning(bool running)
{
    gFinderRunning = running;
}

OSErr NewAlias(const FSSpec*, const FSSpec* target, AliasHandle* alias)
{
    if (alias == nullptr) return -50;
    *alias = nullptr;
    FSRef ref;
    // A target that cannot be resolved gives fnfErr whatever the cause, a missing parent folder
    // included.
    if (target == nullptr || FSpMakeFSRef(target, &ref) != 0) return fnfErr;
    const std::string path = FSRefPath(ref);
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return fnfErr;
    *alias = new AliasRecord{path};
    ++gLiveAliases;
    return 0;
}

void DisposeHandle(AliasHandle alias)
{
    if (alias == nullptr) return;
    --gLiveAliases;
    delete alias;
}

int LiveAliases()
{
    return gLiveAliases;
}

OSErr AECreateDesc(uint32_t typeCode, const void* data, long size, AEDesc* result)
{
    if (result == nullptr) return -50;
    *result = AEDesc{};
    // The result is already cleared, so a caller may dispose of it after a failure too. What it
    // held before is not released.
    if (data == nullptr) return -50;
    if (typeCode == typeProcessSerialNumber && size == static_cast<long>(sizeof(ProcessSerialNumber))) {
        *result = Make(typeCode);
        result->dataHandle->process = *static_cast<const ProcessSerialNumber*>(data);
        return 0;
    }
    if (typeCode == typeAlias && size == static_cast<long>(sizeof(AliasRecord))) {
        *result = Make(typeCode);
        // The data is the AliasRecord itself, and its path is copied, so the alias can be released
        // afterwards.
        result->dataHandle->alias = static_cast<const AliasRecord*>(data)->path;
        return 0;
    }
    return -1702;  // errAEWrongDataType
}

OSErr AECreateList(const void*, long, bool isRecord, AEDesc* list)
{
    if (list == nullptr || isRecord) return -50;
    *list = Make(typeAEList);
    return 0;
}

OSErr AEPutDesc(AEDesc* list, long index, const AEDesc* desc)
{
    if (list == nullptr || list->dataHandle == nullptr || list->descriptorType != typeAEList || desc == nullptr) {
        return -50;
    }
    std::vector<AEDesc>& items = list->dataHandle->list;
    // With two items in the list, 0 and 3 append, 1 and 2 replace, and 4 is refused.
    if (index < 0 || static_cast<std::size_t>(index) > items.size() + 1) return -1701;  // errAEDescNotFound
    AEDesc copy;
    // The copy is made before the list is touched, so a failure leaves the list unchanged.
    if (const OSErr err = Copy(*desc, copy); err != 0) return err;
    if (index == 0 || static_cast<std::size_t>(index) == items.size() + 1) {
        items.push_back(copy);
    } else {
        AEDisposeDesc(&items[static_cast<std::size_t>(index - 1)]);
        items[static_cast<std::size_t>(index - 1)] = copy;
    }
    return 0;
}

OSErr AECreateAppleEvent(uint32_t eventClass, uint32_t eventID, const AEAddressDesc* target, int16_t, int32_t,
                         AppleEvent* result)
{
    if (result == nullptr) return -50;
    *result = AEDesc{};
    // The target's number is copied but not looked up until AESend, so the Finder may start or
    // quit in between.
    if (target == nullptr || target->dataHandle == nullptr || target->descriptorType != typeProcessSerialNumber) {
        return -50;
    }
    *result = Make(typeAppleEvent);
    result->dataHandle->eventClass = eventClass;
    result->dataHandle->eventID = eventID;
    result->dataHandle->target = target->dataHandle->process;
    return 0;
}

OSErr AEPutParamDesc(AppleEvent* event, uint32_t keyword, const AEDesc* desc)
{
    if (event == nullptr || event->dataHandle == nullptr || event->descriptorType != typeAppleEvent || desc == nullptr) {
        return -50;
    }
    AEDesc copy;
    if (const OSErr err = Copy(*desc, copy); err != 0) return err;
    auto& params = event->dataHandle->params;
    if (auto it = params.find(keyword); it != params.end()) AEDisposeDesc(&it->second);
    params[keyword] = copy;
    return 0;
}

OSErr AEInteractWithUser(int32_t, void*, void*)
{
    return 0;
}

// Checks the event's shape, then its target, its class and ID, and its direct object, and records
// the reveal when they all pass. The event is just read, so the caller still has to dispose of it.
OSErr AESend(const AppleEvent* event, AppleEvent* reply, int32_t, int16_t, int32_t, void*, void*)
{
    if (reply != nullptr) *reply = AEDesc{};
    if (event == nullptr || event->dataHandle == nullptr || event->descriptorType != typeAppleEvent) return -50;
    const AEDescData& e = *event->dataHandle;
    ProcessInfoRec info;
    if (GetProcessInformation(&e.target, &info) != 0 || info.processSignature != kFinderSignature) {
        return connectionInvalid;
    }
    if (e.eventClass != kAEMiscStandards || e.eventID != kAEMakeObjectsVisible) return -1708;  // errAEEventNotHandled
    const auto direct = e.params.find(keyDirectObject);
    // The direct object must be an alias itself: a list holding an alias gives an empty path and
    // so -1701.
    const std::string path = direct == e.params.end() ? std::string() : AliasPath(direct->second);
    if (path.empty()) return -1701;
    RecordEntry entry;
    entry.kind = RecordEntry::Kind::Reveal;
    entry.target = path;
    Record::add(std::move(entry));
    return 0;
}

// Releases nested descriptors by recursion before the block that holds them. The descriptor is
// then reset, so a second call on it does nothing and returns 0. A plain copy of the AEDesc shares
// the data and must not be disposed of as well.
OSErr AEDisposeDesc(AEDesc* desc)
{
    if (desc == nullptr) return -50;
    if (desc->dataHandle != nullptr) {
        for (AEDesc& item : desc->dataHandle->list) AEDisposeDesc(&item);
        for (auto& [key, value] : desc->dataHandle->params) AEDisposeDesc(&value);
        delete desc->dataHandle;
        --gLiveDescriptors;
    }
    *desc = AEDesc{};
    return 0;
}

int LiveDescriptors()
{
    return gLiveDescriptors;
}

// The live counts stay as they are, because callers may still hold aliases and descriptors to
// release.
void ResetAppleEvents()
{
    gFinderRunning = true;
}

}  // namespace platform::carbon
