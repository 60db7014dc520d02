/*
 * Tests a settings store that keeps typed values under backslash-separated keys in two separate
 * roots, backed by a text file or, when built without a path, by none. A key has to be created
 * before a value can be set in it, and a successful change reaches the file at once, where a
 * second store can read it. The file tests share a fixture with a temporary folder; the others
 * cover key rules, the read-only switch, the default path and the replaceable current store.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/SettingsStore.h"
#include "tests/core/io/TestFiles.h"

namespace {

const std::string kClientKey = "Software\\Orvanta Software\\Velmarin SCM\\SCM Client";
constexpr SettingsRoot kUser = SettingsRoot::CurrentUser;

// Each test gets a fresh folder. The conf folder inside it is not made here, so a store that
// creates a key must make that folder itself.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vlmx-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        file = folder + "/conf/settings";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string ReadFile() const {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void WriteFile(const std::string& text) const {
        // An output stream does not create missing folders, so conf is made first.
        std::filesystem::create_directories(folder + "/conf");
        std::ofstream(file, std::ios::binary) << text;
    }

    std::string folder;
    std::string file;
};

TEST_F(SettingsFile, MissingFileIsAnEmptyStore) {
    SettingsStore store(file);
    std::vector<SettingsValue> values;
    SettingsValue v;
    EXPECT_FALSE(store.KeyExists(kUser, kClientKey));
    EXPECT_FALSE(store.ListValues(kUser, kClientKey, values));
    EXPECT_FALSE(store.QueryValue(kUser, kClientKey, "FileComparisonMethod", v));
    // Setting a value does not create its key, so this fails, and the failed call must not leave a
    // file behind.
    EXPECT_FALSE(store.SetValue(kUser, kClientKey, SettingsValue::Dword("X", 1)));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SettingsFile, EveryValueTypeSurvivesTheFile) {
    // Data with zero bytes is built with an explicit length, since a plain literal would end at
    // the first zero. The non-ASCII literal is split before the "e", which would otherwise be read
    // as another digit of the hex escape. Types 7 and 11 check that types without a helper here
    // keep their number and raw bytes.
    const std::vector<SettingsValue> written = {
        SettingsValue::String("Plain", "proxy.example.com"),
        SettingsValue::String("Escapes", "a \"quoted\" \\ back\nslash\r\t\x01\x7f end"),
        SettingsValue::String("Non-ASCII",
                              "Gr\xc3\xbc\xc3\x9f"
                              "e \xe2\x82\xac"),
        SettingsValue::String("Empty", ""),
        SettingsValue::String("name with \"quote\" = sign", "v"),
        SettingsValue::Dword("Zero", 0),
        SettingsValue::Dword("Max", 0xFFFFFFFFu),
        SettingsValue::Binary("Bytes", std::string("\x01\x00\xff\x7f", 4)),
        SettingsValue::Binary("NoBytes", ""),
        SettingsValue{"Multi", 7, std::string("a\0b\0\0", 5)},
        SettingsValue{"EmptyOther", 11, ""},
    };
    {
        SettingsStore store(file);
        ASSERT_TRUE(store.CreateKey(kUser, kClientKey)) << store.GetErrorText();
        for (const SettingsValue& v : written) ASSERT_TRUE(store.SetValue(kUser, kClientKey, v));
    }
    // A second store on the same path can get the values only from the file, which proves they
    // were written.
    SettingsStore reread(file);
    std::vector<SettingsValue> values;
    ASSERT_TRUE(reread.ListValues(kUser, kClientKey, values));
    // Stops the test on a wrong count, as the loop below indexes both lists; it also requires the
    // values in the order they were set.
    ASSERT_EQ(values.size(), written.size());
    for (size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(values[i].name, written[i].name);
        EXPECT_EQ(values[i].type, written[i].type) << written[i].name;
        EXPECT_EQ(values[i].data, written[i].data) << written[i].name;
    }
    EXPECT_EQ(values[6].DwordValue(), 0xFFFFFFFFu);
    // The two roots are separate.
    EXPECT_FALSE(reread.KeyExists(SettingsRoot::LocalMachine, kClientKey));
}

TEST_F(SettingsFile, AChangeLeavesEveryOtherLineAsItWas) {
    // Mixes line endings, spacing, a comment, a meaningless line and an overflowing number, so
    // that rewriting the file from parsed values, instead of editing one line, would show.
    const std::string before =
        "# settings written by hand\r\n"
        "\n"
        "[user] " +
        kClientKey +
        "\n"
        "  \"ProxyCompressFiles\"=binary 01020304   \n"
        "\"Dotted.Name\" = string \"kept\"\r\n"
        "this line means nothing to the reader\n"
        "\"FileComparisonMethod\" = dword 2\n"
        "\"Bad\" = dword 99999999999\n"
        "[machine] Software\\Other\n"
        "\"X\" = type 7 00\n";
    WriteFile(before);
    // Differs from the 0600 of a new file, so a replacement that lost the old mode would be
    // noticed below.
    chmod(file.c_str(), 0644);
    SettingsStore store(file);
    ASSERT_TRUE(store.SetValue(kUser, kClientKey, SettingsValue::Dword("FileComparisonMethod", 3)));
    std::string expected = before;
    // The 32 is the length of the searched text: 22 for the quoted name and 10 for " = dword 2".
    // Only the digit changes.
    expected.replace(expected.find("\"FileComparisonMethod\" = dword 2"), 32,
                     "\"FileComparisonMethod\" = dword 3");
    EXPECT_EQ(ReadFile(), expected);

    // The hand-written lines were understood.
    SettingsValue v;
    // Spaces around '=' are optional, and blanks before the name or after the value do not count.
    ASSERT_TRUE(store.QueryValue(kUser, kClientKey, "ProxyCompressFiles", v));
    EXPECT_EQ(v.data, "\x01\x02\x03\x04");
    ASSERT_TRUE(store.QueryValue(kUser, kClientKey, "Dotted.Name", v));
    EXPECT_EQ(v.data, "kept");
    // A number that does not fit is not a value, and its line is kept as it is.
    EXPECT_FALSE(store.QueryValue(kUser, kClientKey, "Bad", v));

    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);  // a replaced file keeps its mode
}

TEST_F(SettingsFile, NewFileIsPrivate) {
    SettingsStore store(file);
    // Creating a key is enough to write the file, even with no value in it.
    ASSERT_TRUE(store.CreateKey(kUser, kClientKey));
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SettingsFile, UnwritableFileFailsWithAReason) {
    // The folder the file should live in is a plain file (root ignores permission bits).
    std::ofstream(folder + "/conf") << "x";
    SettingsStore store(file);
    EXPECT_FALSE(store.CreateKey(kUser, kClientKey));
    // The reason must name the path that stood in the way.
    EXPECT_NE(store.GetErrorText().find(folder + "/conf"), std::string::npos);
}

TEST(SettingsStore, KeysAndNames) {
    SettingsStore store;
    const std::string sub = kClientKey + "\\qmcgi\\3";
    ASSERT_TRUE(store.CreateKey(kUser, sub));
    // A key exists through the keys below it; names ignore ASCII case.
    EXPECT_TRUE(store.KeyExists(kUser, kClientKey));
    EXPECT_TRUE(store.KeyExists(kUser, "software\\orvanta software"));
    // A path matches whole components only: "Software\Orvanta" is just the start of a longer key
    // name, so it does not exist.
    EXPECT_FALSE(store.KeyExists(kUser, "Software\\Orvanta"));
    // The empty path stands for the root itself.
    EXPECT_TRUE(store.KeyExists(kUser, ""));
    ASSERT_TRUE(store.SetValue(kUser, kClientKey, SettingsValue::String("Name", "a")));
    // Differs from the first name only in case, so it replaces that value: one value remains,
    // holding "b".
    ASSERT_TRUE(store.SetValue(kUser, kClientKey, SettingsValue::String("NAME", "b")));
    std::vector<SettingsValue> values;
    ASSERT_TRUE(store.ListValues(kUser, kClientKey, values));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].data, "b");

    EXPECT_FALSE(store.DeleteValue(kUser, kClientKey, "Absent"));
    EXPECT_TRUE(store.DeleteValue(kUser, kClientKey, "name"));
    EXPECT_FALSE(store.DeleteKey(kUser, kClientKey, "qmcgi\\4"));
    // Deleting a key takes the keys below it along, here "3" under "qmcgi", but leaves the parent.
    EXPECT_TRUE(store.DeleteKey(kUser, kClientKey, "qmcgi"));
    EXPECT_FALSE(store.KeyExists(kUser, sub));
    EXPECT_TRUE(store.KeyExists(kUser, kClientKey));

    // A key name with a line break is refused; in the file a key takes one line.
    EXPECT_FALSE(store.CreateKey(kUser, "Software\nX"));
}

TEST(SettingsStore, ReadOnlyRefusesEveryChange) {
    SettingsStore store;
    ASSERT_TRUE(store.CreateKey(kUser, kClientKey));
    ASSERT_TRUE(store.SetValue(kUser, kClientKey, SettingsValue::Dword("A", 1)));
    // The switch is set after the key and value exist, so the refusals below come from it and not
    // from something absent. Reading still works.
    store.SetReadOnly(true);
    EXPECT_FALSE(store.CreateKey(kUser, kClientKey + "\\Sub"));
    EXPECT_FALSE(store.SetValue(kUser, kClientKey, SettingsValue::Dword("A", 2)));
    EXPECT_FALSE(store.DeleteValue(kUser, kClientKey, "A"));
    EXPECT_FALSE(store.DeleteKey(kUser, "Software", "Orvanta Software"));
    EXPECT_FALSE(store.GetErrorText().empty());
    SettingsValue v;
    ASSERT_TRUE(store.QueryValue(kUser, kClientKey, "A", v));
    EXPECT_EQ(v.DwordValue(), 1u);
}

using test_files::ScopedEnv;

TEST(SettingsStore, DefaultPath) {
    struct Case {
        // The first path wins and is used as it stands. An empty VLMX_CONFIG counts as none, and a
        // relative XDG_CONFIG_HOME is passed over for the .config folder under HOME.
        std::optional<std::string> config, xdg, home;
        std::string expected;
    } cases[] = {
        {"/etc/x/vlmx.conf", "/xdg", "/home/u", "/etc/x/vlmx.conf"},
        {"", "/xdg", "/home/u", "/xdg/vlmx/settings"},
        {std::nullopt, "/xdg", "/home/u", "/xdg/vlmx/settings"},
        {std::nullopt, "relative", "/home/u", "/home/u/.config/vlmx/settings"},
        {std::nullopt, std::nullopt, "/home/u", "/home/u/.config/vlmx/settings"},
    };
    for (const Case& c : cases) {
        ScopedEnv config("VLMX_CONFIG", c.config), xdg("XDG_CONFIG_HOME", c.xdg),
            home("HOME", c.home);
        EXPECT_EQ(SettingsStore::DefaultPath(), c.expected);
    }
}

TEST_F(SettingsFile, CurrentFollowsTheEnvironmentUntilReplaced) {
    ScopedEnv config("VLMX_CONFIG", file);
    EXPECT_EQ(SettingsStore::Current().FilePath(), file);
    ASSERT_TRUE(SettingsStore::Current().CreateKey(kUser, kClientKey));
    EXPECT_TRUE(std::filesystem::exists(file));

    SettingsStore memory;
    // The call returns the store set before, which is null while the one from the environment is
    // in use.
    EXPECT_EQ(SettingsStore::SetCurrent(&memory), nullptr);
    EXPECT_EQ(&SettingsStore::Current(), &memory);
    EXPECT_FALSE(SettingsStore::Current().KeyExists(kUser, kClientKey));
    // The replacement is held by address, so it is taken out before the local store is destroyed.
    // Current then returns to the file's store, where the key is still found.
    EXPECT_EQ(SettingsStore::SetCurrent(nullptr), &memory);
    EXPECT_TRUE(SettingsStore::Current().KeyExists(kUser, kClientKey));
}

}  // namespace
