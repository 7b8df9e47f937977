// The File Manager as the classic XTensions use it: file references made from paths, folder ids, the data fork
// opened read-only and read through one bounded byte reader over the file's bytes (mapped, never copied whole), and
// the older FSSpec calls of hosts 7 and 6 over the same forks. Every fork opened is logged (path and result) so that
// tests and the shell can tell which files the product read; only regular files open.
#pragma once

#include "platform/Api.h"
#include "platform/ByteReader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::carbon {

using OSErr = int16_t;
using FSIORefNum = int16_t;
using UniChar = uint16_t;
using UniCharCount = unsigned long;

inline constexpr OSErr eofErr = -39;
inline constexpr OSErr posErr = -40;
inline constexpr OSErr fnfErr = -43;
inline constexpr OSErr rfNumErr = -51;
inline constexpr OSErr permErr = -54;
inline constexpr OSErr wrPermErr = -61;
inline constexpr OSErr memFullErr = -108;
inline constexpr OSErr dirNFErr = -120;
inline constexpr OSErr tmfoErr = -42;
inline constexpr OSErr ioErr = -36;
inline constexpr OSErr bdNamErr = -37;
inline constexpr OSErr notAFileErr = -1302;
inline constexpr OSErr errFSForkNotFound = -1409;

// Access the fork is opened with; only reading is granted.
inline constexpr int8_t fsCurPerm = 0;
inline constexpr int8_t fsRdPerm = 1;
inline constexpr int8_t fsWrPerm = 2;
inline constexpr int8_t fsRdWrPerm = 3;

// Position modes of FSSetForkPosition, FSReadFork and SetFPos.
inline constexpr uint16_t fsAtMark = 0;
inline constexpr uint16_t fsFromStart = 1;
inline constexpr uint16_t fsFromLEOF = 2;
inline constexpr uint16_t fsFromMark = 3;

// The one volume every file lives on.
inline constexpr int16_t kVolumeRefNum = -100;

// A file or folder, by a process-wide number for its absolute path (0: none). Plain data, copied freely.
struct FSRef {
    uint32_t id = 0;
    uint8_t reserved[76] = {};
};

struct HFSUniStr255 {
    uint16_t length = 0;
    UniChar unicode[255] = {};
};

// A file by volume, folder id and name (length-prefixed Mac OS Roman, 63 characters at most); a volume by the id of
// its folder and an empty name.
#pragma pack(push, 2)
struct FSSpec {
    int16_t vRefNum = 0;
    int32_t parID = 0;
    unsigned char name[64] = {};
};
#pragma pack(pop)

// One fork open attempt: the file's path and what the open answered.
struct ForkOpening {
    std::string path;
    OSErr result = 0;
};

// References. FSPathMakeRef takes an absolute UTF-8 path (made absolute and normalised); fnfErr when nothing is
// there. FSRefMakePath writes the path and a NUL; bdNamErr when it does not fit in `maxLength` bytes.
PLATFORM_API OSErr FSPathMakeRef(const char* path, FSRef* ref, bool* isDirectory);
PLATFORM_API OSErr FSRefMakePath(const FSRef* ref, char* path, uint32_t maxLength);
// The path of a reference as a string ("" for none).
PLATFORM_API std::string FSRefPath(const FSRef& ref);
// The folder id of a folder path (made on first use, stable for the process); 0 for a path that is not absolute.
PLATFORM_API int32_t FSFolderIdOfPath(const std::string& folder);
PLATFORM_API std::string FSPathOfFolderId(int32_t folderId);
// An FSSpec for a file in a folder. `name` is a single path component in UTF-8: bdNamErr for an empty name, "."
// or "..", or one holding "/", ":" or NUL; dirNFErr for an unknown folder. fnfErr (with the FSSpec filled) when the
// file does not exist, as the File Manager does.
PLATFORM_API OSErr FSMakeFSSpec(int16_t vRefNum, int32_t dirID, const std::string& name, FSSpec* spec);
PLATFORM_API OSErr FSpMakeFSRef(const FSSpec* spec, FSRef* ref);

// Forks. The data fork's name is empty; any other fork is errFSForkNotFound. Opening asks for read access only
// (anything else is wrPermErr); a folder gives notAFileErr, any other non-regular file permErr.
PLATFORM_API OSErr FSGetDataForkName(HFSUniStr255* dataForkName);
PLATFORM_API OSErr FSOpenFork(const FSRef* ref, UniCharCount forkNameLength, const UniChar* forkName,
                              int8_t permissions, FSIORefNum* forkRefNum);
PLATFORM_API OSErr FSGetForkSize(FSIORefNum forkRefNum, int64_t* forkSize);
// Positions outside 0..end of fork give posErr (before the start) or eofErr (past the end), the mark unchanged.
PLATFORM_API OSErr FSSetForkPosition(FSIORefNum forkRefNum, uint16_t positionMode, int64_t positionOffset);
PLATFORM_API OSErr FSGetForkPosition(FSIORefNum forkRefNum, int64_t* position);
// Reads up to `requestCount` bytes at the position; fewer than asked (the end met) gives eofErr with the bytes read.
PLATFORM_API OSErr FSReadFork(FSIORefNum forkRefNum, uint16_t positionMode, int64_t positionOffset,
                              uint32_t requestCount, void* buffer, uint32_t* actualCount);
PLATFORM_API OSErr FSCloseFork(FSIORefNum forkRefNum);
// The open fork's bytes behind a reader positioned at its mark (the stand-in's own view, for bounded parsing); an
// empty reader for an unknown fork.
PLATFORM_API ByteReader FSForkReader(FSIORefNum forkRefNum);

// The FSSpec calls of hosts 7 and 6, over the same forks.
PLATFORM_API OSErr FSpOpenDF(const FSSpec* spec, int8_t permission, int16_t* refNum);
PLATFORM_API OSErr FSRead(int16_t refNum, int32_t* count, void* buffer);
PLATFORM_API OSErr SetFPos(int16_t refNum, int16_t posMode, int32_t posOff);
PLATFORM_API OSErr GetEOF(int16_t refNum, int32_t* logEOF);
PLATFORM_API OSErr FSClose(int16_t refNum);

// What tests and the shell read: the fork openings in order, and how many forks are open now.
PLATFORM_API const std::vector<ForkOpening>& FSForkOpenings();
PLATFORM_API std::size_t FSOpenForkCount();
// Fails the `nth` next fork read (FSReadFork or FSRead) with `error`; 0 clears it.
PLATFORM_API void FSFailNthRead(int nth, OSErr error);
// Closes every fork, forgets the log and the injected failure (references and folder ids stay valid).
PLATFORM_API void ResetFileManager();

}  // namespace platform::carbon
