// The Launch Services, Navigation Services and Finder stand-ins: the default application of a file, display names,
// documents opened with an application recorded with their paths whole, the Navigation dialog answered by the
// responder, and the Finder's reveal event recorded, with every descriptor and alias released.
#include "TestSupport.h"

#include "platform/Record.h"
#include "platform/Reset.h"
#include "platform/Responder.h"
#include "platform/carbon/AppleEvents.h"
#include "platform/carbon/LaunchServices.h"
#include "platform/carbon/Navigation.h"
#include "platform/cocoa/PictureServices.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace platform::carbon;
using platform::RecordEntry;
using platform::testing::TempFolder;
using platform::testing::writeText;

namespace {

// The fixture lays out a picture file and a minimal application folder, with a reference to each,
// and the tests pass these through the launch, dialog and event calls. What would appear on screen
// is read back from platform::Record, and answers to dialogs are queued in platform::Responder
// before the call that uses them. Names, replies, descriptors and aliases belong to the caller, so
// each test has to release what it gets. TearDown checks that no alias or descriptor is left.
class CarbonLaunch : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Reset();
        // The space, semicolon and $( ) would split or change the path if it ever went through a
        // shell, so finding it unchanged in the record shows that it did not.
        picture_ = folder_.path() + "/a b;$(x).tif";
        writeText(picture_, "II*");
        app_ = folder_.path() + "/Editor.app";
        // The application is nothing more than a folder with this name and a Contents folder; it
        // holds no program.
        std::filesystem::create_directories(app_ + "/Contents");
        ASSERT_EQ(FSPathMakeRef(picture_.c_str(), &pictureRef_, nullptr), 0);
        ASSERT_EQ(FSPathMakeRef(app_.c_str(), &appRef_, nullptr), 0);
    }
    void TearDown() override
    {
        // Counted before Reset, so that the numbers are those the test itself left behind.
        EXPECT_EQ(LiveAliases(), 0);
        EXPECT_EQ(LiveDescriptors(), 0);
        platform::Reset();
    }

    TempFolder folder_;
    std::string picture_, app_;
    FSRef pictureRef_, appRef_;
};

TEST_F(CarbonLaunch, DefaultApplicationDisplayNameAndOpening)
{
    FSRef found;
    EXPECT_EQ(LSGetApplicationForItem(&pictureRef_, kLSRolesAll, &found, nullptr), kLSApplicationNotFoundErr);
    // The default is kept by file extension, written without its dot; before this call the lookup
    // above finds none.
    platform::cocoa::PictureServices::setDefaultApplication("tif", app_);
    ASSERT_EQ(LSGetApplicationForItem(&pictureRef_, kLSRolesAll, &found, nullptr), noErr);
    CFStringRef name = nullptr;
    ASSERT_EQ(LSCopyDisplayNameForRef(&found, &name), noErr);
    unsigned char text[256];
    // A Pascal string holds its length in byte 0 and its characters from byte 1, so text[0] is 6
    // here. The display name has lost the ".app".
    ASSERT_TRUE(CFStringGetPascalString(name, text, 256, kCFStringEncodingMacRoman));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "Editor");
    // A name obtained from a Copy call belongs to the caller.
    CFRelease(name);

    LSLaunchFSRefSpec spec;
    spec.appRef = &found;
    spec.numDocs = 1;
    spec.itemRefs = &pictureRef_;
    ASSERT_EQ(LSOpenFromRefSpec(&spec, nullptr), noErr);
    const auto launches = platform::Record::entries(RecordEntry::Kind::Launch);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].target, app_);
    // The whole path must arrive as one argument, not as pieces broken at the space.
    EXPECT_EQ(launches[0].arguments, std::vector<std::string>{picture_});

    FSRef none;
    // A reference not yet filled in has id 0. The refused opening adds no record, so the count
    // below stays at 1.
    spec.appRef = &none;
    EXPECT_NE(LSOpenFromRefSpec(&spec, nullptr), noErr) << "a reference that names nothing opens nothing";
    EXPECT_EQ(platform::Record::count(RecordEntry::Kind::Launch), 1u);
}

TEST_F(CarbonLaunch, NavigationDialogAnsweredByTheResponder)
{
    NavDialogOptions options;
    NavGetDefaultDialogOptions(&options);
    // The application to be chosen is a folder, and this flag asks the dialog to treat such
    // packages as items to pick.
    options.dialogOptionFlags |= kNavSupportPackages;
    NavTypeList types;
    types.osTypes = {0x4150504C};  // 'APPL'
    NavReplyRecord reply;
    // Cancelling is not an error: the call returns 0 and validRecord alone tells whether something
    // was chosen, so a caller has to test both.
    ASSERT_EQ(NavGetFile(nullptr, &reply, &options, nullptr, nullptr, nullptr, &types, nullptr), 0);
    EXPECT_FALSE(reply.validRecord) << "no answer queued: cancelled";

    platform::Responder::enqueue(platform::Answer::path(picture_));
    ASSERT_EQ(NavGetFile(nullptr, &reply, &options, nullptr, nullptr, nullptr, &types, nullptr), 0);
    EXPECT_FALSE(reply.validRecord) << "a file that is no application is not offered";

    // The earlier answer was used up by the call that turned it down, so this one is the next in
    // the queue.
    platform::Responder::enqueue(platform::Answer::path(app_));
    ASSERT_EQ(NavGetFile(nullptr, &reply, &options, nullptr, nullptr, nullptr, &types, nullptr), 0);
    ASSERT_TRUE(reply.validRecord);
    FSRef chosen;
    long size = 0;
    // Items in a descriptor list are numbered from 1. One file was chosen, so asking for item 2
    // fails.
    ASSERT_EQ(AEGetNthPtr(&reply.selection, 1, typeFSRef, nullptr, nullptr, &chosen, sizeof chosen, &size), 0);
    EXPECT_EQ(FSRefPath(chosen), app_);
    EXPECT_EQ(AEGetNthPtr(&reply.selection, 2, typeFSRef, nullptr, nullptr, &chosen, sizeof chosen, &size),
              errAEDescNotFound);
    FSSpec spec;
    ASSERT_EQ(FSGetCatalogInfo(&chosen, kFSCatInfoNone, nullptr, nullptr, &spec, nullptr), 0);
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(&spec, &info), 0);
    EXPECT_EQ(info.fdType, 0x4150504Cu);
    // The selection holds descriptors that TearDown would count. The two replies without a choice
    // needed no disposal, which is why the same record could be filled again.
    NavDisposeReply(&reply);
}

TEST_F(CarbonLaunch, TheFinderRevealsTheDirectObject)
{
    ProcessSerialNumber psn;
    ProcessInfoRec info;
    bool finder = false;
    // A new serial number stands before the first process and each call moves it on. The loop
    // leaves psn at the Finder, or ends with finder false when the list runs out.
    while (!finder && GetNextProcess(&psn) == 0) {
        finder = GetProcessInformation(&psn, &info) == 0 && info.processSignature == 0x4D414353;
    }
    ASSERT_TRUE(finder);
    FSSpec spec;
    ASSERT_EQ(FSGetCatalogInfo(&pictureRef_, kFSCatInfoNone, nullptr, nullptr, &spec, nullptr), 0);
    AliasHandle alias = nullptr;
    ASSERT_EQ(NewAlias(nullptr, &spec, &alias), 0);
    AEDesc target, event, direct;
    ASSERT_EQ(AECreateDesc(typeProcessSerialNumber, &psn, sizeof psn, &target), 0);
    ASSERT_EQ(AECreateAppleEvent(kAEMiscStandards, kAEMakeObjectsVisible, &target, kAutoGenerateReturnID,
                                 kAnyTransactionID, &event), 0);
    ASSERT_EQ(AECreateDesc(typeAlias, alias, sizeof *alias, &direct), 0);
    // Adding the parameter does not take over the descriptor: direct is still disposed of on its
    // own below, beside the event.
    ASSERT_EQ(AEPutParamDesc(&event, keyDirectObject, &direct), 0);
    ASSERT_EQ(AESend(&event, nullptr, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr), 0);
    const auto reveals = platform::Record::entries(RecordEntry::Kind::Reveal);
    ASSERT_EQ(reveals.size(), 1u);
    EXPECT_EQ(reveals[0].target, picture_);
    for (AEDesc* d : {&target, &event, &direct}) AEDisposeDesc(d);
    DisposeHandle(alias);

    // An event to this application instead of the Finder is refused.
    ProcessSerialNumber self;
    ASSERT_EQ(GetNextProcess(&self), 0);
    // target and event can be filled again because the loop above has disposed of their first
    // contents.
    ASSERT_EQ(AECreateDesc(typeProcessSerialNumber, &self, sizeof self, &target), 0);
    ASSERT_EQ(AECreateAppleEvent(kAEMiscStandards, kAEMakeObjectsVisible, &target, kAutoGenerateReturnID,
                                 kAnyTransactionID, &event), 0);
    EXPECT_NE(AESend(&event, nullptr, kAENoReply, kAENormalPriority, kAEDefaultTimeout, nullptr, nullptr), 0);
    for (AEDesc* d : {&target, &event}) AEDisposeDesc(d);
}

}  // namespace
