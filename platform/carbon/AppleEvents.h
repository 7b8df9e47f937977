// The Process Manager, aliases and Apple events as the classic XTensions use them to have the Finder reveal an
// item: the processes (this application, then the Finder, signature 'MACS'), aliases of FSSpecs, and Apple events
// built from descriptors. Nothing is sent anywhere: the Finder's "make visible" event ('misc' 'mvis') is recorded as
// a reveal of its direct object's item; any other event sent is refused.
#pragma once

#include "platform/Api.h"
#include "platform/carbon/Controls.h"
#include "platform/carbon/Files.h"

#include <cstdint>
#include <string>

namespace platform::carbon {

inline constexpr uint32_t kNoProcess = 0;
inline constexpr OSErr procNotFound = -600;
inline constexpr OSErr errAENoUserInteraction = -1713;
inline constexpr OSErr connectionInvalid = -609;

struct ProcessSerialNumber {
    uint32_t highLongOfPSN = 0;
    uint32_t lowLongOfPSN = kNoProcess;
};

struct ProcessInfoRec {
    uint32_t processInfoLength = sizeof(ProcessInfoRec);
    unsigned char* processName = nullptr;
    ProcessSerialNumber processNumber;
    uint32_t processType = 0;
    uint32_t processSignature = 0;
    FSSpec* processAppSpec = nullptr;
};

// The next process after `psn` (kNoProcess: the first); procNotFound after the last.
PLATFORM_API OSErr GetNextProcess(ProcessSerialNumber* psn);
PLATFORM_API OSErr GetProcessInformation(const ProcessSerialNumber* psn, ProcessInfoRec* info);
PLATFORM_API OSErr SetFrontProcess(const ProcessSerialNumber* psn);
// What a test sets: whether the Finder runs (it does by default).
PLATFORM_API void SetFinderRunning(bool running);

// An alias of an item: the item's absolute path.
struct AliasRecord {
    std::string path;
};
using AliasHandle = AliasRecord*;
// fnfErr when the item is not there; the alias is released with DisposeHandle.
PLATFORM_API OSErr NewAlias(const FSSpec* fromFile, const FSSpec* target, AliasHandle* alias);
PLATFORM_API void DisposeHandle(AliasHandle alias);
// Aliases made and not yet released, for leak checks.
PLATFORM_API int LiveAliases();

inline constexpr uint32_t typeNull = 0x6E756C6C;                 // 'null'
inline constexpr uint32_t typeAlias = 0x616C6973;                // 'alis'
inline constexpr uint32_t typeAEList = 0x6C697374;               // 'list'
inline constexpr uint32_t typeAppleEvent = 0x61657674;           // 'aevt'
inline constexpr uint32_t typeProcessSerialNumber = 0x70736E20;  // 'psn '
inline constexpr uint32_t keyDirectObject = 0x2D2D2D2D;          // '----'
inline constexpr uint32_t keySelection = 0x6673656C;             // 'fsel'
inline constexpr uint32_t kAEMiscStandards = 0x6D697363;         // 'misc'
inline constexpr uint32_t kAEMakeObjectsVisible = 0x6D766973;    // 'mvis'
inline constexpr int16_t kAutoGenerateReturnID = -1;
inline constexpr int32_t kAnyTransactionID = 0;
inline constexpr int32_t kAEDefaultTimeout = -1;
inline constexpr int32_t kAENoReply = 0x00000001;
inline constexpr int32_t kAEAlwaysInteract = 0x00000030;
inline constexpr int32_t kAECanSwitchLayer = 0x00000040;
inline constexpr int16_t kAENormalPriority = 0;

struct AEDescData;
// A descriptor: a type and its data (made by the calls below, released with AEDisposeDesc).
struct AEDesc {
    uint32_t descriptorType = typeNull;
    AEDescData* dataHandle = nullptr;
};
using AppleEvent = AEDesc;
using AEAddressDesc = AEDesc;

// Descriptors of a process serial number or of an alias (the data: the AliasHandle's record).
PLATFORM_API OSErr AECreateDesc(uint32_t typeCode, const void* data, long size, AEDesc* result);
PLATFORM_API OSErr AECreateList(const void* factoring, long factoredSize, bool isRecord, AEDesc* list);
// Puts a copy of the descriptor at `index` of the list (0: at its end).
PLATFORM_API OSErr AEPutDesc(AEDesc* list, long index, const AEDesc* desc);
PLATFORM_API OSErr AECreateAppleEvent(uint32_t eventClass, uint32_t eventID, const AEAddressDesc* target,
                                      int16_t returnID, int32_t transactionID, AppleEvent* result);
PLATFORM_API OSErr AEPutParamDesc(AppleEvent* event, uint32_t keyword, const AEDesc* desc);
PLATFORM_API OSErr AEInteractWithUser(int32_t timeout, void* notification, void* idleProc);
PLATFORM_API OSErr AESend(const AppleEvent* event, AppleEvent* reply, int32_t sendMode, int16_t priority,
                          int32_t timeout, void* idleProc, void* filterProc);
PLATFORM_API OSErr AEDisposeDesc(AEDesc* desc);
// Descriptors made and not yet disposed of, for leak checks.
PLATFORM_API int LiveDescriptors();

// Back to the defaults (platform::Reset).
PLATFORM_API void ResetAppleEvents();

}  // namespace platform::carbon
