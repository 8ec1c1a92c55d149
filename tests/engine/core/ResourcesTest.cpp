/*
 * Exercises the loading of text resources and the search for the folder they come from, on real
 * files, links and FIFOs in temporary folders. LoadText maps a name to a file below the content
 * root and answers with an empty optional when there is no text; a name that breaks the path rules
 * also logs an error, a missing one does not. The root is program-wide state, so the fixture
 * points it at its own folder and gives it back afterwards. The last tests cover how the root is
 * chosen and what is reported when none is found.
 */
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Resources;

// Creates the parent folders first, as ofstream does not. Binary mode writes line ends and marks
// exactly as given, and the unnamed stream closes at the end of the statement, so the file is
// complete before a test reads it.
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
    // An empty path returns to the default root. This runs before temp is destroyed, so the next
    // test does not inherit this folder.
    ~ResourcesTest() override { Resources::SetContentRoot({}); }

    // Must stay above content: members are initialized in the order they are declared, and content
    // is built from temp's path.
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
    // The next name in line answers now, so the earlier load was not remembered.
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

// What stands under a resource's name decides the answer; nothing that is not a regular file
// is opened (a FIFO would block the reader until a writer came).
TEST_F(ResourcesTest, TellsWhyThereIsNoText) {
    using Kind = Resources::TextError::Kind;
    struct Case {
        const char* what;
        std::function<void(const fs::path& json)> make;  // puts something at "<content>/doc.json"
        Kind kind;
        const char* reason;  // a fragment
    };
    const Case cases[] = {
        {"nothing", [](const fs::path&) {}, Kind::NotFound, "no such file"},
        {"a folder", [](const fs::path& json) { fs::create_directories(json / "inner"); }, Kind::NotAFile,
         "doc.json is a folder, not a regular file"},
        {"a FIFO", [](const fs::path& json) { ASSERT_EQ(::mkfifo(json.c_str(), 0600), 0); }, Kind::NotAFile,
         "doc.json is a FIFO, not a regular file"},
        {"a link to a FIFO",
         [](const fs::path& json) {
             ASSERT_EQ(::mkfifo((json.parent_path() / "pipe").c_str(), 0600), 0);
             // A relative link target is resolved from the folder the link stands in, so this is
             // the FIFO made just above.
             fs::create_symlink("pipe", json);
         },
         Kind::NotAFile, "doc.json is a FIFO"},
        {"a loop of links", [](const fs::path& json) { fs::create_symlink("doc.json", json); }, Kind::Unreadable,
         "doc.json can't be read"},
        {"a dangling link", [](const fs::path& json) { fs::create_symlink("gone.json", json); }, Kind::NotFound,
         "no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case puts something else at doc.json, so each gets a folder of its own.
        zorv::test::TempDir dir;
        Resources::SetContentRoot(dir.Path());
        c.make(dir.Path() / "doc.json");
        engine::LogCapture log;
        Resources::TextError error;
        EXPECT_FALSE(Resources::LoadText("doc", error).has_value());
        // doc.txt and doc are absent in every case, yet what stands at doc.json decides the kind;
        // the missing names around it do not turn NotAFile into NotFound.
        EXPECT_EQ(error.kind, c.kind);
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
        EXPECT_TRUE(log.Errors().empty()) << "the caller decides whether this is an error";

        // a regular file under a later name is still found
        Write(dir.Path() / "doc", "bare");
        // NotFound and NotAFile let the search go on to the bare name, but Unreadable ends it:
        // with the loop of links at doc.json the answer stays empty although doc exists.
        EXPECT_EQ(Resources::LoadText("doc", error),
                  c.kind == Kind::Unreadable ? std::nullopt : std::optional<std::string>("bare"));
    }
}

TEST_F(ResourcesTest, AFileThatCannotBeReadIsUnreadable) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its permissions";
    Write(content / "locked.json", "{}");
    fs::permissions(content / "locked.json", fs::perms::none);
    Resources::TextError error;
    EXPECT_FALSE(Resources::LoadText("locked", error).has_value());
    EXPECT_EQ(error.kind, Resources::TextError::Kind::Unreadable);
    EXPECT_NE(error.reason.find("locked.json can't be read: Permission denied"), std::string::npos) << error.reason;
}

TEST_F(ResourcesTest, KeepsTheTextExactlyButDropsAByteOrderMark) {
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows, and the A of Ann is one.
    Write(content / "names.txt",
          "\xEF\xBB\xBF"
          "Ann\r\nBo\n\n");
    EXPECT_EQ(Resources::LoadText("names"), "Ann\r\nBo\n\n");
    // An empty file is a text of length zero, not a missing resource.
    Write(content / "empty.txt", "");
    EXPECT_EQ(Resources::LoadText("empty"), "");
}

TEST_F(ResourcesTest, RefusesPathsThatCouldLeaveTheContentFolder) {
    Write(temp.Path() / "secret.txt", "outside");
    Write(content / "sub/inner.txt", "inside");
    // The form of the path decides, not where it leads: "sub//inner" and "./sub/inner" would reach
    // an existing file and are refused all the same.
    for (const char* path : {"", "/etc/passwd", "../secret", "sub/../../secret", "sub/../inner", "..\\secret",
                             "sub\\inner", "./sub/inner", "sub//inner", "sub/", "sub/."}) {
        engine::LogCapture log;
        EXPECT_FALSE(Resources::LoadText(path).has_value()) << path;
        EXPECT_EQ(log.Errors().size(), 1u) << path;
    }
    // The length is given because the text would otherwise end at the zero byte and become the
    // valid "sub/inner": 9 characters, the zero and 4 more make 14.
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

    // Neither name looks unusual, so the refusal has to come from where the links end, both for a
    // linked file and for a file below a linked folder.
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
    // The comparison has to use the resolved root: names.txt really lies in content, which would
    // look like outside if it were held against the link's own path.
    Resources::SetContentRoot(temp.Path() / "content-link");
    EXPECT_EQ(Resources::LoadText("names"), "inside");
}

TEST_F(ResourcesTest, DefaultRootComesFromTheEnvironment) {
    fs::create_directories(content / "scenes");
    const char* previous = std::getenv("ZORV_CONTENT_DIR");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string saved = previous ? previous : "";
    ::setenv("ZORV_CONTENT_DIR", content.c_str(), 1);
    // An empty root makes the default be looked up again, now with the variable set.
    Resources::SetContentRoot({});
    EXPECT_EQ(Resources::ContentRoot(), content);
    // A variable that was unset is removed again, not left behind as an empty one.
    if (previous)
        ::setenv("ZORV_CONTENT_DIR", saved.c_str(), 1);
    else
        ::unsetenv("ZORV_CONTENT_DIR");
}

// The content folder's lookup on a temp layout: an installed tree (bin/ beside share/zorv/),
// a build tree (share/zorv a link to the source tree's content/), and folders that are not content.
TEST(ContentLookupTest, TheOptionThenTheEnvironmentThenTheFolderBesideTheProgram) {
    zorv::test::TempDir temp;
    const fs::path t = temp.Path();
    // A folder counts as content only if it holds scenes/, so all four real candidates get one and
    // "empty" does not.
    for (const fs::path& content : {t / "opt", t / "env", t / "inst/share/zorv", t / "src/content"}) {
        fs::create_directories(content / "scenes");
    }
    fs::create_directories(t / "empty");
    fs::create_directories(t / "build/share");
    fs::create_directory_symlink(t / "src/content", t / "build/share/zorv");
    const fs::path installed = t / "inst/bin/zorv-sim";
    const fs::path built = t / "build/app/zorv-sim";
    // Case keeps plain char pointers, so these strings must live as long as the table.
    const std::string env = (t / "env").string();
    const std::string gone = (t / "gone").string();

    struct Case {
        const char* what;
        // An empty option means none was given, a null env that the variable is unset, and an
        // empty exe that the program's path is unknown.
        fs::path option;
        const char* env;
        fs::path exe;
        std::optional<fs::path> root;
        std::string looked;  // a part of the one place named when nothing is found
    };
    // The folder beside the program is share/zorv next to the folder that holds it:
    // inst/bin/zorv-sim leads to inst/share/zorv, and empty/zorv-sim to share/zorv directly under
    // the temp folder.
    const Case cases[] = {
        {"the option first", t / "opt", env.c_str(), installed, t / "opt", ""},
        {"then the environment", {}, env.c_str(), installed, t / "env", ""},
        {"an empty environment is unset", {}, "", installed, t / "inst/share/zorv", ""},
        {"then share/zorv of an install", {}, nullptr, installed, t / "inst/share/zorv", ""},
        {"a build tree's link to the sources", {}, nullptr, built, t / "build/share/zorv", ""},
        {"an option that is no content is the only one tried", t / "empty", env.c_str(), installed, std::nullopt,
         "--content-dir " + (t / "empty").string() + " (no scenes/ in it)"},
        {"so is an environment folder",
         {},
         gone.c_str(),
         installed,
         std::nullopt,
         "$ZORV_CONTENT_DIR = " + (t / "gone").string() + " (no such folder)"},
        {"a program with nothing beside it",
         {},
         nullptr,
         t / "empty/zorv-sim",
         std::nullopt,
         "beside the program: " + (t / "share/zorv").string() + " (no such folder)"},
        {"an unknown program path", {}, nullptr, {}, std::nullopt, "its path is unknown"},
    };
    for (const Case& c : cases) {
        const Resources::ContentLookup found = Resources::FindContentRoot(c.option, c.env, c.exe);
        // For the build tree this expects the path of the link itself, not the source folder it
        // points to.
        EXPECT_EQ(found.root, c.root) << c.what;
        if (c.root) continue;
        // A single entry shows that a bad option or variable ends the search instead of falling
        // through to the next place.
        ASSERT_EQ(found.looked.size(), 1u) << c.what;
        EXPECT_NE(found.looked[0].find(c.looked), std::string::npos) << c.what << ": " << found.looked[0];
    }
}

TEST(ContentLookupTest, AProgramWithoutContentIsToldWhereItLookedAndHowToPointElsewhere) {
    zorv::test::TempDir temp;
    // A returned line means failure; an empty optional means that the folder was accepted and is
    // now the root.
    const std::optional<std::string> line = Resources::UseContentRoot(temp.Path());
    ASSERT_TRUE(line);
    EXPECT_NE(line->find(temp.Path().string() + " (no scenes/ in it)"), std::string::npos) << *line;
    EXPECT_NE(line->find("--content-dir DIR or ZORV_CONTENT_DIR=DIR"), std::string::npos) << *line;
    EXPECT_EQ(line->find('\n'), std::string::npos);

    fs::create_directories(temp.Path() / "scenes");
    EXPECT_FALSE(Resources::UseContentRoot(temp.Path()));
    EXPECT_EQ(Resources::ContentRoot(), temp.Path());
    // There is no fixture here to give the root back, so the test does it before its folder goes
    // away.
    Resources::SetContentRoot({});
}

}  // namespace
