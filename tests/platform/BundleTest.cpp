// Bundles: information dictionaries, resources, the main bundle, bundles by identifier and by address.
#include "TestSupport.h"

#include "platform/Reset.h"
#include "platform/cocoa/Bundle.h"
#include "platform/cocoa/Image.h"

#include <gtest/gtest.h>

using namespace platform::cocoa;
using platform::testing::dataPath;
using platform::testing::ScopedEnvironment;

namespace {

// Most checks here rest on the difference between a bundle that is absent and one that opens but
// lacks what was asked for. Paths given to atPath are opened directly, while the main bundle
// follows an environment variable and lookup by identifier also covers a list of registered
// bundles. That list outlives a single call, so a test that registers a bundle also empties the
// list again.
TEST(BundleTest, ReadsTheShortVersion)
{
    auto quark = Bundle::atPath(dataPath("bundles/QuarkXPress 2016.app"));
    ASSERT_TRUE(quark);
    auto version = quark->objectForInfoDictionaryKey("CFBundleShortVersionString");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->stringValue(), "12.2.1");
    EXPECT_EQ(quark->bundleIdentifier(), "com.quark.QuarkXPress");

    // A bundle without the key still opens and answers the key with nothing; a path with no bundle
    // there gives no bundle at all.
    auto none = Bundle::atPath(dataPath("bundles/NoVersion.app"));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->objectForInfoDictionaryKey("CFBundleShortVersionString"));
    EXPECT_FALSE(Bundle::atPath(dataPath("bundles/Missing.app")));

    // A bundle that opens is no promise of a readable dictionary: here the dictionary comes back
    // empty.
    auto damaged = Bundle::atPath(dataPath("malformed"));
    ASSERT_TRUE(damaged);
    EXPECT_TRUE(damaged->infoDictionary().dictionaryValue().empty());
}

TEST(BundleTest, MainBundleResources)
{
    // Set before Bundle::main() is called, and kept in scope because the image and identifier
    // lookups below go to the same main bundle.
    ScopedEnvironment mainBundle("TALLISK_MAIN_BUNDLE", dataPath("bundles/TalliskSetup.app").c_str());
    Bundle main = Bundle::main();
    EXPECT_EQ(main.path(), dataPath("bundles/TalliskSetup.app"));
    EXPECT_EQ(main.pathForResource("OrvanelProduct"), dataPath("bundles/TalliskSetup.app/Contents/Resources/OrvanelProduct"));
    EXPECT_EQ(main.pathForResource("completed", "aiff"),
        dataPath("bundles/TalliskSetup.app/Contents/Resources/completed.aiff"));
    EXPECT_FALSE(main.pathForResource("missing"));
    // From Contents/Resources this would lead up to Contents/Info.plist, so a name that climbs out
    // of the resources finds nothing.
    EXPECT_FALSE(main.pathForResource("../Info.plist"));
    auto stop = Image::named("stop.tiff");
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->path(), dataPath("bundles/TalliskSetup.app/Contents/Resources/stop.tiff"));
    EXPECT_TRUE(Image::named("stop"));
    EXPECT_FALSE(Image::named("nothing"));
    EXPECT_EQ(Bundle::withIdentifier("com.orvanelsoft.TalliskSetup")->path(), main.path());
}

TEST(BundleTest, RegisteredBundlesAreFoundByIdentifier)
{
    const std::string product =
        dataPath("bundles/TalliskSetup.app/Contents/Resources/OrvanelProduct/Orvanel Tallisk 7.xnt");
    EXPECT_FALSE(Bundle::withIdentifier("com.orvanelsoft.XTension.Tallisk7.Bundle"));
    Bundle::registerBundle(product);
    // The second registration adds nothing to undo: a single forgetRegisteredBundles call below is
    // enough.
    Bundle::registerBundle(product);
    auto found = Bundle::withIdentifier("com.orvanelsoft.XTension.Tallisk7.Bundle");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->path(), product);
    EXPECT_EQ(found->resourcePath(), product + "/Contents/Resources");
    Bundle::forgetRegisteredBundles();
    EXPECT_FALSE(Bundle::withIdentifier("com.orvanelsoft.XTension.Tallisk7.Bundle"));
}

TEST(BundleTest, NoBundleAroundATestProgram)
{
    static int here = 0;
    EXPECT_FALSE(Bundle::containingAddress(&here));
    EXPECT_FALSE(Bundle::containingAddress(nullptr));
}

}  // namespace
