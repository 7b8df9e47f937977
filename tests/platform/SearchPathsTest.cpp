// The standard folders: the caches folder comes only from an absolute location.
#include "TestSupport.h"

#include "platform/cocoa/SearchPaths.h"

#include <gtest/gtest.h>

using platform::cocoa::SearchPaths;
using platform::testing::ScopedEnvironment;

namespace {

// Checks how the caches and applications folders follow from environment variables, which
// ScopedEnvironment sets for each case and puts back afterwards.
TEST(SearchPathsTest, CachesFolderRules)
{
    struct Case {
        const char* cacheHome;
        const char* home;
        std::vector<std::string> expected;
    };
    // An absolute XDG_CACHE_HOME wins and loses its final slash. Otherwise .cache is added to
    // HOME, with "/" giving "/.cache" and not "//.cache". If HOME is not absolute either, the list
    // is empty.
    const Case cases[] = {
        {"/xdg/cache", "/home/u", {"/xdg/cache"}},
        {"/xdg/cache/", "/home/u", {"/xdg/cache"}},
        {"relative/cache", "/home/u", {"/home/u/.cache"}},
        {"", "/home/u", {"/home/u/.cache"}},
        {nullptr, "/home/u", {"/home/u/.cache"}},
        {nullptr, "/", {"/.cache"}},
        {nullptr, "home/u", {}},
        {"relative", "", {}},
        {nullptr, nullptr, {}},
    };
    for (const Case& c : cases) {
        // A null value unsets the variable, so a setting from the developer's own shell cannot
        // leak into the case.
        ScopedEnvironment cache("XDG_CACHE_HOME", c.cacheHome);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(SearchPaths::userCachesDirectories(), c.expected)
            << (c.cacheHome ? c.cacheHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST(SearchPathsTest, ApplicationsFolder)
{
    {
        ScopedEnvironment apps("TALLISK_APPLICATIONS_DIR", "/srv/Applications");
        EXPECT_EQ(SearchPaths::localApplicationsDirectory(), "/srv/Applications");
    }
    {
        // A relative setting is ignored, and the default folder is used.
        ScopedEnvironment apps("TALLISK_APPLICATIONS_DIR", "Applications");
        EXPECT_EQ(SearchPaths::localApplicationsDirectory(), "/Applications");
    }
}

}  // namespace
