#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Resources;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() : content(temp.Path() / "content") {
        fs::create_directories(content);
        Resources::SetContentRoot(content);
    }
    ~ResourcesTest() override { Resources::SetContentRoot({}); }

    zorv::test::TempDir temp;
    fs::path content;
};

TEST_F(ResourcesTest, TriesTxtThenJsonThenTheBareName) {
    Write(content / "both.txt", "from txt");
    Write(content / "both.json", "from json");
    Write(content / "both", "bare");
    Write(content / "levels/Level_0_0.json", "{\"a\":1}");
    Write(content / "notes.md", "bare with its own extension");

    EXPECT_EQ(Resources::LoadText("both"), "from txt");
    EXPECT_EQ(Resources::LoadText("levels/Level_0_0"), "{\"a\":1}");
    EXPECT_EQ(Resources::LoadText("notes.md"), "bare with its own extension");
    fs::remove(content / "both.txt");
    EXPECT_EQ(Resources::LoadText("both"), "from json");
}

TEST_F(ResourcesTest, MissingResourceIsNothingWithoutAnError) {
    fs::create_directories(content / "folder");
    engine::LogCapture log;
    EXPECT_FALSE(Resources::LoadText("missing").has_value());
    EXPECT_FALSE(Resources::LoadText("folder").has_value());  // a folder is not a text
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ResourcesTest, KeepsTheTextExactlyButDropsAByteOrderMark) {
    Write(content / "names.txt",
          "\xEF\xBB\xBF"
          "Ann\r\nBo\n\n");
    EXPECT_EQ(Resources::LoadText("names"), "Ann\r\nBo\n\n");
    Write(content / "empty.txt", "");
    EXPECT_EQ(Resources::LoadText("empty"), "");
}

TEST_F(ResourcesTest, RefusesPathsThatCouldLeaveTheContentFolder) {
    Write(temp.Path() / "secret.txt", "outside");
    Write(content / "sub/inner.txt", "inside");
    for (const char* path : {"", "/etc/passwd", "../secret", "sub/../../secret", "sub/../inner", "..\\secret",
                             "sub\\inner", "./sub/inner", "sub//inner", "sub/", "sub/."}) {
        engine::LogCapture log;
        EXPECT_FALSE(Resources::LoadText(path).has_value()) << path;
        EXPECT_EQ(log.Errors().size(), 1u) << path;
    }
    const std::string withNul("sub/inner\0.txt", 14);
    EXPECT_FALSE(Resources::LoadText(withNul).has_value());
    EXPECT_EQ(Resources::LoadText("sub/inner"), "inside");
}

TEST_F(ResourcesTest, FollowsSymbolicLinksOnlyWhileTheyStayInside) {
    Write(temp.Path() / "outside/secret.txt", "outside");
    Write(content / "real/names.txt", "inside");
    fs::create_symlink(temp.Path() / "outside/secret.txt", content / "leak.txt");
    fs::create_directory_symlink(temp.Path() / "outside", content / "escape");
    fs::create_symlink(content / "real/names.txt", content / "alias.txt");
    fs::create_directory_symlink(content / "real", content / "linked");

    for (const char* path : {"leak", "escape/secret"}) {
        engine::LogCapture log;
        EXPECT_FALSE(Resources::LoadText(path).has_value()) << path;
        EXPECT_EQ(log.Errors().size(), 1u) << path;
    }
    EXPECT_EQ(Resources::LoadText("alias"), "inside");
    EXPECT_EQ(Resources::LoadText("linked/names"), "inside");
}

TEST_F(ResourcesTest, ContentRootMayItselfBeALink) {
    Write(content / "names.txt", "inside");
    fs::create_directory_symlink(content, temp.Path() / "content-link");
    Resources::SetContentRoot(temp.Path() / "content-link");
    EXPECT_EQ(Resources::LoadText("names"), "inside");
}

TEST_F(ResourcesTest, DefaultRootComesFromTheEnvironment) {
    const char* previous = std::getenv("ZORV_CONTENT_DIR");
    const std::string saved = previous ? previous : "";
    ::setenv("ZORV_CONTENT_DIR", content.c_str(), 1);
    Resources::SetContentRoot({});
    EXPECT_EQ(Resources::ContentRoot(), content);
    if (previous)
        ::setenv("ZORV_CONTENT_DIR", saved.c_str(), 1);
    else
        ::unsetenv("ZORV_CONTENT_DIR");
}

}  // namespace
