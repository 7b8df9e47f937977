// The File Manager stand-in: references and folder ids, read-only data forks, positions, short reads, the FSSpec
// calls, names that are not one path component, and the log of fork openings.
#include "TestSupport.h"

#include "platform/Reset.h"
#include "platform/carbon/Files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

using namespace platform::carbon;
using platform::testing::TempFolder;
using platform::testing::writeText;

namespace {

// The fixture writes a ten-byte file in a temporary folder and makes a reference to it, which the
// tests then open by way of the newer fork calls or the older FSSpec ones. References, folder ids,
// open forks and the log of openings are held outside the fixture, so Reset runs before and after
// each test. The file's digits equal their own offsets, which lets a string read back show exactly
// where the read began. Results are error codes, with 0 for success.
class CarbonFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Reset();
        file_ = folder_.path() + "/picture.eps";
        writeText(file_, "0123456789");
        ASSERT_EQ(FSPathMakeRef(file_.c_str(), &ref_, nullptr), 0);
    }
    void TearDown() override { platform::Reset(); }

    TempFolder folder_;
    std::string file_;
    FSRef ref_;
};

TEST_F(CarbonFiles, ReferencesAndFolderIdsNameOnePathEach)
{
    FSRef again;
    bool isDirectory = true;
    // The path is tidied before it is matched, so the "/./" spelling gets the id already given to
    // the plain one.
    ASSERT_EQ(FSPathMakeRef((folder_.path() + "/./picture.eps").c_str(), &again, &isDirectory), 0);
    EXPECT_EQ(again.id, ref_.id);
    EXPECT_FALSE(isDirectory);
    EXPECT_EQ(FSRefPath(ref_), file_);
    char small[4];
    // Four bytes cannot hold the path, and the call reports that instead of cutting it short.
    EXPECT_EQ(FSRefMakePath(&ref_, small, sizeof small), bdNamErr);
    FSRef none;
    EXPECT_EQ(FSPathMakeRef((folder_.path() + "/gone").c_str(), &none, nullptr), fnfErr);
    EXPECT_EQ(none.id, 0u);

    // Folder ids begin at 100. A trailing slash makes no difference, a relative path gets 0, and
    // an id that was not given out, such as 99, maps to an empty path.
    const int32_t id = FSFolderIdOfPath(folder_.path());
    EXPECT_GE(id, 100);
    EXPECT_EQ(FSFolderIdOfPath(folder_.path() + "/"), id);
    EXPECT_EQ(FSPathOfFolderId(id), folder_.path());
    EXPECT_EQ(FSFolderIdOfPath("relative"), 0);
    EXPECT_EQ(FSPathOfFolderId(99), "");

    FSSpec spec;
    ASSERT_EQ(FSMakeFSSpec(kVolumeRefNum, id, "picture.eps", &spec), 0);
    FSRef fromSpec;
    ASSERT_EQ(FSpMakeFSRef(&spec, &fromSpec), 0);
    EXPECT_EQ(fromSpec.id, ref_.id);
    EXPECT_EQ(FSMakeFSSpec(kVolumeRefNum, id, "picture.eps.1", &spec), fnfErr) << "a spec of a file not there";
    // A colon is refused like a slash because it separates the parts of a classic Mac path.
    for (const char* name : {"", ".", "..", "../picture.eps", "a/b", "a:b", "/etc/passwd"}) {
        EXPECT_EQ(FSMakeFSSpec(kVolumeRefNum, id, name, &spec), bdNamErr) << name;
    }
    // The length is given because a plain literal would end at the zero byte and pass as the valid
    // name "a".
    EXPECT_EQ(FSMakeFSSpec(kVolumeRefNum, id, std::string("a\0b", 3), &spec), bdNamErr);
    EXPECT_EQ(FSMakeFSSpec(kVolumeRefNum, 12345, "picture.eps", &spec), dirNFErr);
}

TEST_F(CarbonFiles, ADataForkReadsWithinItsEnd)
{
    HFSUniStr255 name;
    // Set to a wrong length first, so the 0 below proves that the call wrote it: the data fork's
    // name is empty.
    name.length = 9;
    ASSERT_EQ(FSGetDataForkName(&name), 0);
    EXPECT_EQ(name.length, 0);
    const UniChar rsrc[] = {'R', 'S', 'R', 'C'};
    FSIORefNum fork = 0;
    EXPECT_EQ(FSOpenFork(&ref_, 4, rsrc, fsRdPerm, &fork), errFSForkNotFound);
    EXPECT_EQ(FSOpenFork(&ref_, 0, nullptr, fsRdWrPerm, &fork), wrPermErr) << "read-only";
    ASSERT_EQ(FSOpenFork(&ref_, 0, nullptr, fsRdPerm, &fork), 0);
    int64_t size = 0;
    ASSERT_EQ(FSGetForkSize(fork, &size), 0);
    EXPECT_EQ(size, 10);

    char buffer[16] = {};
    uint32_t actual = 99;
    // Reading three bytes from 4 leaves the mark at 7. The next read starts there, asks for 16 and
    // gets "789" with eofErr, so actual still counts usable bytes when the result is an error.
    EXPECT_EQ(FSReadFork(fork, fsFromStart, 4, 3, buffer, &actual), 0);
    EXPECT_EQ(std::string(buffer, actual), "456");
    EXPECT_EQ(FSReadFork(fork, fsAtMark, 0, 16, buffer, &actual), eofErr) << "a short read";
    EXPECT_EQ(std::string(buffer, actual), "789");
    // Positions 0 to 10 are the valid range. Past the end gives eofErr and before the start gives
    // posErr: 11 is one too far, and -11 from the end is 10 - 11 = -1. The refused moves are
    // followed by -2 from the end, which lands on 8.
    EXPECT_EQ(FSSetForkPosition(fork, fsFromStart, 11), eofErr);
    EXPECT_EQ(FSSetForkPosition(fork, fsFromStart, -1), posErr);
    EXPECT_EQ(FSSetForkPosition(fork, fsFromLEOF, -11), posErr);
    EXPECT_EQ(FSSetForkPosition(fork, fsFromStart, INT64_MAX), eofErr);
    EXPECT_EQ(FSSetForkPosition(fork, fsFromLEOF, -2), 0);
    int64_t mark = 0;
    ASSERT_EQ(FSGetForkPosition(fork, &mark), 0);
    EXPECT_EQ(mark, 8);
    // The reader takes over the fork's mark as its starting position, not 0.
    platform::ByteReader reader = FSForkReader(fork);
    EXPECT_EQ(reader.position(), 8u);
    EXPECT_EQ(reader.size(), 10u);

    // Counting starts at this call, so the reads made earlier in the test do not use up the two.
    FSFailNthRead(2, ioErr);
    EXPECT_EQ(FSReadFork(fork, fsFromStart, 0, 1, buffer, &actual), 0);
    EXPECT_EQ(FSReadFork(fork, fsFromStart, 0, 1, buffer, &actual), ioErr);
    EXPECT_EQ(FSReadFork(fork, fsFromStart, 0, 1, buffer, &actual), 0) << "only the nth read fails";
    EXPECT_EQ(FSOpenForkCount(), 1u);
    EXPECT_EQ(FSCloseFork(fork), 0);
    EXPECT_EQ(FSCloseFork(fork), rfNumErr);
    EXPECT_EQ(FSReadFork(fork, fsAtMark, 0, 1, buffer, &actual), rfNumErr);
    EXPECT_EQ(FSOpenForkCount(), 0u);
}

TEST_F(CarbonFiles, OnlyRegularFilesOpenAndEveryOpeningIsLogged)
{
    FSRef folder;
    ASSERT_EQ(FSPathMakeRef(folder_.path().c_str(), &folder, nullptr), 0);
    FSIORefNum fork = 0;
    EXPECT_EQ(FSOpenFork(&folder, 0, nullptr, fsRdPerm, &fork), notAFileErr);
    const std::string fifo = folder_.path() + "/pipe";
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a
    // blocking open would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    FSRef pipe;
    ASSERT_EQ(FSPathMakeRef(fifo.c_str(), &pipe, nullptr), 0);
    EXPECT_EQ(FSOpenFork(&pipe, 0, nullptr, fsRdPerm, &fork), permErr) << "never blocks on a pipe";
    writeText(folder_.path() + "/empty", "");
    FSRef empty;
    ASSERT_EQ(FSPathMakeRef((folder_.path() + "/empty").c_str(), &empty, nullptr), 0);
    ASSERT_EQ(FSOpenFork(&empty, 0, nullptr, fsRdPerm, &fork), 0);
    char byte = 0;
    // Set to 1 so that the 0 expected below must come from the failed read.
    uint32_t actual = 1;
    EXPECT_EQ(FSReadFork(fork, fsFromStart, 0, 1, &byte, &actual), eofErr);
    EXPECT_EQ(actual, 0u);
    EXPECT_EQ(FSCloseFork(fork), 0);
    // The reference was made while the file existed; opening looks at the disk again.
    std::filesystem::remove(file_);
    EXPECT_EQ(FSOpenFork(&ref_, 0, nullptr, fsRdPerm, &fork), fnfErr) << "a file removed since";

    // The four are the folder, the pipe, the empty file and the removed file. Refused openings are
    // logged too, but reads and closes are not.
    ASSERT_EQ(FSForkOpenings().size(), 4u);
    EXPECT_EQ(FSForkOpenings()[0].path, folder_.path());
    EXPECT_EQ(FSForkOpenings()[0].result, notAFileErr);
    EXPECT_EQ(FSForkOpenings()[2].result, 0);
    EXPECT_EQ(FSForkOpenings()[3].path, file_);
    platform::Reset();
    EXPECT_TRUE(FSForkOpenings().empty());
}

TEST_F(CarbonFiles, TheOlderCallsReadTheSameFork)
{
    FSSpec spec;
    // Volume 0 is accepted here as well as kVolumeRefNum.
    ASSERT_EQ(FSMakeFSSpec(0, FSFolderIdOfPath(folder_.path()), "picture.eps", &spec), 0);
    int16_t ref = 0;
    EXPECT_EQ(FSpOpenDF(&spec, fsWrPerm, &ref), wrPermErr);
    ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &ref), 0);
    int32_t eof = 0;
    ASSERT_EQ(GetEOF(ref, &eof), 0);
    EXPECT_EQ(eof, 10);
    ASSERT_EQ(SetFPos(ref, fsFromStart, 7), 0);
    char buffer[8] = {};
    // The count goes in as the bytes wanted and comes back as the bytes read: from position 7,
    // eight becomes three.
    int32_t count = 8;
    EXPECT_EQ(FSRead(ref, &count, buffer), eofErr);
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(count)), "789");
    count = -1;
    EXPECT_NE(FSRead(ref, &count, buffer), 0);
    EXPECT_EQ(FSClose(ref), 0);
    EXPECT_EQ(FSOpenForkCount(), 0u);
}

}  // namespace
