/*
 * Checks what a SettingsStore gives back to its caller, both in memory and through a file. Tests
 * about values alone use OpenInMemory; those about files work in a temporary folder of their own
 * and close the store before its settings.db is reopened or overwritten. Damage is written as raw
 * bytes, and the captured error lines and the files moved aside then show how Open dealt with it.
 * The last test uses the store installed for the whole process and uninstalls it before ending.
 */
#include "engine/store/SettingsStore.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

using engine::SettingsStore;
namespace fs = std::filesystem;

// Gives an empty string when the file can't be opened.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The length is passed on, so zero bytes in the text are written too.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // The database's -wal and -shm companions may be moved along with it; leaving them out
        // makes one damaged store count as one.
        if (name.starts_with("settings.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            found.push_back(entry.path());
    }
    // A folder is listed in no fixed order. Sorted, a plain name comes before the same name with
    // "-2" added.
    std::sort(found.begin(), found.end());
    return found;
}

TEST(SettingsStore, ValuesSurviveCloseAndReopenInNewFolders) {
    zorv::test::TempDir tmp;
    // Neither of the two folders exists yet; Open has to create both.
    const fs::path dir = tmp.Path() / "nested" / "data";
    {
        auto store = SettingsStore::Open(dir);
        EXPECT_EQ(store->FilePath(), dir / "settings.db");
        EXPECT_TRUE(store->IsPersistent());
        store->SetString("name", "Alice");
        store->SetInt("gold", -42);
        store->SetFloat("volume", 0.25f);
        store->SetInt("gold", 7);  // the last write wins
    }
    EXPECT_TRUE(fs::exists(dir / "settings.db"));
    auto store = SettingsStore::Open(dir);
    EXPECT_EQ(store->GetString("name"), "Alice");
    EXPECT_EQ(store->GetInt("gold"), 7);
    EXPECT_FLOAT_EQ(store->GetFloat("volume"), 0.25f);
    // The count belongs to the open store, not to the file, and opening adds nothing to it.
    EXPECT_EQ(store->WriteCount(), 0u);
}

TEST(SettingsStore, MissingKeysAndOtherTypesReadAsTheDefault) {
    auto store = SettingsStore::OpenInMemory();
    EXPECT_EQ(store->GetInt("none"), 0);
    EXPECT_EQ(store->GetInt("none", 5), 5);
    EXPECT_EQ(store->GetString("none", "x"), "x");
    EXPECT_FLOAT_EQ(store->GetFloat("none", 1.5f), 1.5f);

    // The same number is stored as three types to show that a read never converts: asking for
    // another type gives the default, as if the key were missing.
    store->SetString("s", "12");
    store->SetInt("i", 12);
    store->SetFloat("f", 12.f);
    EXPECT_EQ(store->GetInt("s", -1), -1);
    EXPECT_FLOAT_EQ(store->GetFloat("s", -1.f), -1.f);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_FLOAT_EQ(store->GetFloat("i", -1.f), -1.f);
    EXPECT_EQ(store->GetInt("f", -1), -1);

    // A key changes type when written again under another one.
    store->SetInt("s", 3);
    EXPECT_EQ(store->GetInt("s"), 3);
    EXPECT_EQ(store->GetString("s", "gone"), "gone");
}

TEST(SettingsStore, StringsComeBackByteForByte) {
    auto store = SettingsStore::OpenInMemory();
    // The length 3 keeps the zero byte, which would otherwise end the text after "a". Bytes that
    // aren't valid UTF-8, a valid two-byte character and a long tail follow, 100007 bytes in all.
    const std::string tricky = std::string("a\0b", 3) + "\xff\xfe" + "\xc3\xa9" + std::string(100000, 'z');
    store->SetString("blob", tricky);
    EXPECT_EQ(store->GetString("blob"), tricky);
    store->SetString("empty", "");
    // An empty string is a stored value, so the default must not take its place.
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
}

TEST(SettingsStore, HasKeyDeleteKeyAndDeleteAll) {
    auto store = SettingsStore::OpenInMemory();
    store->SetInt("a", 1);
    store->SetString("b", "2");
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("c"));
    store->DeleteKey("a");
    // Deleting a key that isn't there is allowed and leaves the others alone.
    store->DeleteKey("never-there");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    store->SetInt("a", 9);  // still usable after clearing
    EXPECT_EQ(store->GetInt("a"), 9);
}

TEST(SettingsStore, WriteCountCountsCommittedWritesOnly) {
    auto store = SettingsStore::OpenInMemory();
    store->SetInt("a", 1);
    store->SetString("b", "x");
    store->SetFloat("c", 1.f);
    store->DeleteKey("a");
    store->DeleteAll();
    // Three sets, one DeleteKey and one DeleteAll. The last counts once although it clears two
    // keys.
    EXPECT_EQ(store->WriteCount(), 5u);
    (void)store->GetInt("b");
    (void)store->HasKey("b");
    EXPECT_EQ(store->WriteCount(), 5u);
}

TEST(SettingsStore, KeysAndValuesWithSqlTextAreStoredVerbatim) {
    zorv::test::TempDir tmp;
    // Quotes, a whole statement, LIKE wildcards, an empty key, a parameter marker and non-ASCII
    // bytes: each would go wrong if keys were pasted into the SQL text or matched as patterns.
    const std::vector<std::string> keys = {
        "it's", "\"quoted\"", "x'); DROP TABLE kv; --", "a%b_c", "", "key with spaces", "?1", "\xe2\x9c\x93",
    };
    {
        auto store = SettingsStore::Open(tmp.Path());
        // The value repeats its key and position, as in "?1|6", so a row read under the wrong key
        // would show.
        for (std::size_t i = 0; i < keys.size(); ++i) store->SetString(keys[i], keys[i] + "|" + std::to_string(i));
    }
    auto store = SettingsStore::Open(tmp.Path());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(store->HasKey(keys[i])) << keys[i];
        EXPECT_EQ(store->GetString(keys[i]), keys[i] + "|" + std::to_string(i));
    }
    // Patterns are not wildcards and no key stands for another.
    EXPECT_FALSE(store->HasKey("a_b%c"));
    store->DeleteKey("it's");
    EXPECT_FALSE(store->HasKey("it's"));
    EXPECT_TRUE(store->HasKey("\"quoted\""));
}

TEST(SettingsStore, GarbageFileIsMovedAsideUnchangedAndAFreshStoreStarts) {
    zorv::test::TempDir tmp;
    // The name of the moved file carries the local time, so a fixed clock makes it predictable:
    // 14:05:07 on 9 March 2024 becomes 20240309-140507.
    engine::ScopedFakeClock clock(engine::MakeLocalTime(2024, 3, 9, 14, 5, 7));
    std::string garbage;
    // A fixed formula instead of random bytes, so each run sees the same file. It starts 11, 48,
    // 85 and passes through every byte value.
    for (int i = 0; i < 5000; ++i) garbage.push_back(static_cast<char>((i * 37 + 11) % 256));
    WriteBytes(tmp.Path() / "settings.db", garbage);

    engine::LogCapture log;
    auto store = SettingsStore::Open(tmp.Path());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("settings.db.corrupt-20240309-140507"), std::string::npos) << log.Errors()[0];

    const auto aside = AsideFiles(tmp.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].filename(), "settings.db.corrupt-20240309-140507");
    EXPECT_EQ(ReadBytes(aside[0]), garbage);

    EXPECT_FALSE(store->HasKey("anything"));
    store->SetInt("fresh", 1);
    store.reset();
    EXPECT_EQ(SettingsStore::Open(tmp.Path())->GetInt("fresh"), 1);
    // Still one: reopening the fresh store found nothing to complain about.
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(SettingsStore, ASecondDamagedFileInTheSameSecondGetsItsOwnName) {
    zorv::test::TempDir tmp;
    // The clock stands still, so both damaged files get the same time stamp and only the added
    // "-2" keeps the second from taking the first one's name.
    engine::ScopedFakeClock clock(engine::MakeLocalTime(2024, 12, 31, 23, 59, 59));
    engine::LogCapture log;
    WriteBytes(tmp.Path() / "settings.db", "first garbage, long enough to be looked at by the reader ........");
    // The store is closed at once, because the next line overwrites the fresh file it has just
    // made.
    SettingsStore::Open(tmp.Path()).reset();
    WriteBytes(tmp.Path() / "settings.db", "second garbage, also long enough to be looked at by the reader ...");
    SettingsStore::Open(tmp.Path()).reset();

    const auto aside = AsideFiles(tmp.Path());
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_EQ(aside[0].filename(), "settings.db.corrupt-20241231-235959");
    EXPECT_EQ(aside[1].filename(), "settings.db.corrupt-20241231-235959-2");
    EXPECT_EQ(ReadBytes(aside[0]).substr(0, 5), "first");
    EXPECT_EQ(ReadBytes(aside[1]).substr(0, 6), "second");
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST(SettingsStore, DamagedPagesInARealDatabaseAreMovedAside) {
    zorv::test::TempDir tmp;
    {
        auto store = SettingsStore::Open(tmp.Path());
        for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(500, 'v'));
    }
    // Keep the header (so the file still claims to be a database) and scribble over the pages.
    std::string bytes = ReadBytes(tmp.Path() / "settings.db");
    // More than two blocks of 4096 bytes, so there is plenty left to damage after the first one is
    // kept.
    ASSERT_GT(bytes.size(), 8192u);
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 13);
    WriteBytes(tmp.Path() / "settings.db", bytes);
    // A leftover write-ahead log could supply good pages in place of the damaged ones. Removing it
    // is no error when the file isn't there.
    fs::remove(tmp.Path() / "settings.db-wal");

    engine::LogCapture log;
    auto store = SettingsStore::Open(tmp.Path());
    EXPECT_EQ(log.Errors().size(), 1u);
    ASSERT_EQ(AsideFiles(tmp.Path()).size(), 1u);
    // The moved file must still hold the damaged bytes exactly, with no attempt at repair.
    EXPECT_EQ(ReadBytes(AsideFiles(tmp.Path())[0]), bytes);
    store->SetInt("after", 2);
    EXPECT_EQ(store->GetInt("after"), 2);
}

TEST(SettingsStore, AFolderThatCannotHoldTheFileStillGivesAWorkingStore) {
    zorv::test::TempDir tmp;
    // A plain file where the data folder should be: neither the folder nor the database can exist.
    WriteBytes(tmp.Path() / "blocked", "not a folder");
    engine::LogCapture log;
    auto store = SettingsStore::Open(tmp.Path() / "blocked");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("nothing will be kept after this run"), std::string::npos) << log.Errors()[0];
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a"), 1);
    // The file in the way is left alone, neither replaced nor moved.
    EXPECT_EQ(ReadBytes(tmp.Path() / "blocked"), "not a folder");
}

TEST(SettingsStore, CurrentIsTheInstalledStore) {
    zorv::test::TempDir tmp;
    SettingsStore::Install(SettingsStore::Open(tmp.Path()));
    engine::Prefs::SetInt("via-prefs", 4);
    EXPECT_EQ(SettingsStore::Current().FilePath(), tmp.Path() / "settings.db");
    // Also lets go of the installed store, so its file can be opened again at the end.
    SettingsStore::Install(nullptr);
    // With nothing installed the store is a fresh in-memory one, never the user's folder.
    EXPECT_TRUE(SettingsStore::Current().FilePath().empty());
    EXPECT_FALSE(SettingsStore::Current().IsPersistent());
    EXPECT_FALSE(engine::Prefs::HasKey("via-prefs"));
    // Proves that the write through Prefs reached the installed store's file and outlived the
    // uninstall.
    EXPECT_EQ(SettingsStore::Open(tmp.Path())->GetInt("via-prefs"), 4);
}

}  // namespace
