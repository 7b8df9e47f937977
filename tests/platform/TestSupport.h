// Helpers of the platform tests: a temporary folder removed at the end, an environment variable set for a scope, and
// small file utilities.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace platform::testing {

// Gives tests a private folder and temporary environment settings, both undone by destructors so
// that a test which returns early still cleans up. The free functions write and read whole files
// as bytes and locate the test data folder.
class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable string that
        // outlives the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "tallisk-platform-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        path_ = made ? made : "";
    }
    ~TempFolder()
    {
        // With an error_code, remove_all reports failure without throwing, which would end the
        // program if it left a destructor.
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

private:
    std::string path_;
};

class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value)
        : name_(name)
    {
        // The old value is copied at once, since the setenv below may invalidate the pointer from
        // getenv.
        if (const char* old = std::getenv(name))
            previous_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        // A variable that did not exist before is removed again, not left behind as an empty one.
        if (previous_)
            ::setenv(name_.c_str(), previous_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

inline void writeText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

inline std::string dataPath(const std::string& relative)
{
    return std::string(TALLISK_PLATFORM_TEST_DATA) + "/" + relative;
}

}  // namespace platform::testing
