#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/io/CQMRegistry.h"

namespace {

const std::string kClientKey = "Software\\Orvanta Software\\Velmarin SCM\\SCM Client";
constexpr SettingsRoot kUser = SettingsRoot::CurrentUser;

std::string Text(const CQMString& s) {
    return s.GetText();
}

// A memory store holding the client key with one value of every type.
class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store.CreateKey(kUser, kClientKey));
        for (const SettingsValue& v : {
                 SettingsValue::Dword("FileComparisonMethod", 2),
                 SettingsValue::String("ProxySpecificName", "proxy.example.com"),
                 SettingsValue::Binary("ProxyCompressFiles", std::string("\x00\x05", 2)),
                 SettingsValue::Binary("ProxyUserOption", "\x07"),
                 SettingsValue{"Multi", 7, std::string("a\0b\0", 4)},
             }) {
            ASSERT_TRUE(store.SetValue(kUser, kClientKey, v));
        }
    }

    SettingsValue Stored(const std::string& name, const std::string& key = kClientKey) {
        SettingsValue v;
        EXPECT_TRUE(store.QueryValue(kUser, key, name, v)) << name;
        return v;
    }

    SettingsStore store;
};

TEST_F(Registry, LoadsEveryValueTypeAsText) {
    CQMRegistry set(&store);
    EXPECT_EQ(set.OpenDefault(), 5u);
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"FileComparisonMethod", "2"}, {"ProxySpecificName", "proxy.example.com"},
        {"ProxyCompressFiles", "0"},  // by the first byte only
        {"ProxyUserOption", "1"},      {"Multi", "Invalid Data Type"},
    };
    for (const Case& c : cases) {
        CQMString value;
        ASSERT_TRUE(set.GetValue(c.name, value, 0)) << c.name;
        EXPECT_EQ(Text(value), c.text) << c.name;
    }
    CQMString value = "kept";
    // Names in memory respect case.
    EXPECT_FALSE(set.GetValue("filecomparisonmethod", value, 0));
    EXPECT_FALSE(set.GetValue("FileComparisonMethod", value, 3));
    EXPECT_EQ(Text(value), "kept");
    EXPECT_FALSE(set.IsDirty());
}

TEST_F(Registry, WritesBackByTheStoredType) {
    {
        CQMRegistry set(&store);
        set.OpenDefault();
        EXPECT_TRUE(set.SetValue("FileComparisonMethod", "4000000000", 0));
        EXPECT_TRUE(set.SetValue("ProxySpecificName", "other.example.com", 0));
        EXPECT_TRUE(set.SetValue("ProxyCompressFiles", "1", 0));
        EXPECT_TRUE(set.SetValue("ProxyUserOption", "yes", 0));  // anything but "1" is 0
        EXPECT_TRUE(set.SetValue("NewSetting", "12", 0));
        EXPECT_FALSE(set.SetValue("Multi", "x", 0));
        EXPECT_EQ(Text(set.GetErrorText()),
                  "Invalid registry value data type: " + kClientKey + "  Multi");
    }
    EXPECT_EQ(Stored("FileComparisonMethod").DwordValue(), 4000000000u);
    EXPECT_EQ(Stored("ProxySpecificName").data, "other.example.com");
    EXPECT_EQ(Stored("ProxyCompressFiles").data, "\x01");
    EXPECT_EQ(Stored("ProxyUserOption").data, std::string(1, '\0'));
    SettingsValue fresh = Stored("NewSetting");
    EXPECT_EQ(fresh.type, kSettingsString);  // an absent value is created as a string
    EXPECT_EQ(fresh.data, "12");
    EXPECT_EQ(Stored("Multi").data, std::string("a\0b\0", 4));

    // And they load again as they were set.
    CQMRegistry again(&store);
    again.OpenDefault();
    CQMString value;
    ASSERT_TRUE(again.GetValue("FileComparisonMethod", value, 0));
    EXPECT_EQ(Text(value), "4000000000");
    ASSERT_TRUE(again.GetValue("ProxyCompressFiles", value, 0));
    EXPECT_EQ(Text(value), "1");
}

TEST_F(Registry, IndexedNamesLiveInNumberedSubKeys) {
    CQMRegistry set(&store);
    set.OpenDefault();
    ASSERT_TRUE(set.SetValue("FileComparisonMethod", "9", 3));
    CQMString value;
    ASSERT_TRUE(set.GetValue("FileComparisonMethod.3", value, 0));
    EXPECT_EQ(Text(value), "9");
    const std::string sub = kClientKey + "\\qmcgi\\3";
    EXPECT_EQ(Stored("FileComparisonMethod", sub).data, "9");
    EXPECT_EQ(Stored("FileComparisonMethod").DwordValue(), 2u);

    EXPECT_TRUE(set.DeleteValue("FileComparisonMethod.3", false));
    SettingsValue gone;
    EXPECT_FALSE(store.QueryValue(kUser, sub, "FileComparisonMethod", gone));

    ASSERT_TRUE(set.SetValue("Path", "x", 4));
    EXPECT_TRUE(set.DeleteKey(4));
    EXPECT_FALSE(store.KeyExists(kUser, kClientKey + "\\qmcgi\\4"));
    EXPECT_FALSE(set.DeleteKey(4));
    EXPECT_EQ(Text(set.GetErrorText()),
              "Unable to delete registry value: " + kClientKey + "\\qmcgi\\4");
}

TEST_F(Registry, DeferredWritesWaitForTheFlush) {
    {
        CQMRegistry set(&store);
        set.SetDeferredWrites(true);
        set.OpenDefault();
        ASSERT_TRUE(set.SetValue("ProxySpecificName", "later.example.com", 0));
        EXPECT_TRUE(set.IsDirty());
        EXPECT_EQ(Stored("ProxySpecificName").data, "proxy.example.com");
        EXPECT_TRUE(set.DeleteValue("ProxyUserOption", false));  // memory only while deferred
    }
    EXPECT_EQ(Stored("ProxySpecificName").data, "later.example.com");
    EXPECT_EQ(Stored("ProxyUserOption").data, "\x07");
}

TEST(RegistryFile, AFlushLeavesUntouchedValuesAsTheyWere) {
    char pattern[] = "/tmp/vlmx-registry-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string file = std::string(pattern) + "/settings";
    const std::string before = "[user] " + kClientKey +
                               "\n"
                               "\"ProxyCompressFiles\" = binary 0708090a\n"
                               "\"Dotted.Name\" = string \"stays here\"\n"
                               "\"FileComparisonMethod\" = dword 2\n"
                               "\"ProxySpecificName\" = string \"proxy.example.com\"\n";
    std::ofstream(file) << before;
    SettingsStore store(file);
    {
        CQMRegistry set(&store);
        set.SetDeferredWrites(true);
        EXPECT_EQ(set.OpenDefault(), 4u);
        ASSERT_TRUE(set.SetValue("FileComparisonMethod", "3", 0));
    }
    std::ifstream in(file);
    std::ostringstream after;
    after << in.rdbuf();
    std::string expected = before;
    expected.replace(expected.find("dword 2"), 7, "dword 3");
    EXPECT_EQ(after.str(), expected);
    std::filesystem::remove_all(pattern);
}

TEST(RegistryFile, NoFileMeansDefaults) {
    SettingsStore store("/nonexistent-vlmx-folder/settings");
    CQMRegistry set(&store);
    EXPECT_EQ(set.OpenDefault(), 0u);
    EXPECT_EQ(Text(set.GetErrorText()), "Unable to open registry key: " + kClientKey);
    CQMString value;
    EXPECT_FALSE(set.GetValueOrDefault("FileComparisonMethod", value, "1", 0));
    EXPECT_EQ(Text(value), "1");
}

TEST(RegistryKeys, KeyTable) {
    struct Case {
        uint32_t kind;
        const char* keyPathBefore;
        uint32_t selectorBefore;
        SettingsRoot root;
        const char* keyPath;
    } cases[] = {
        {0, "", 0, SettingsRoot::CurrentUser,
         "Software\\Orvanta Software\\Velmarin SCM\\SCM Client"},
        {1, "", 0, SettingsRoot::CurrentUser, "Software\\Orvanta Software\\Quillmark Pro"},
        {2, "", 0, SettingsRoot::CurrentUser,
         "Software\\Orvanta Software\\Quillmark Pro\\Quillmark Client"},
        {3, "", 0, SettingsRoot::CurrentUser,
         "Software\\Orvanta Software\\Quillmark Pro\\Quillmark Admin"},
        {4, "", 0, SettingsRoot::CurrentUser,
         "Software\\Orvanta Software\\Quillmark Pro\\Quillmark Trivane"},
        {5, "", 0, SettingsRoot::CurrentUser, "Software\\Orvanta Software\\QMProAddIns"},
        {5, "Spell Checker", 0, SettingsRoot::CurrentUser,
         "Software\\Orvanta Software\\QMProAddIns\\Spell Checker"},
        {6, "Own\\Path", 2, SettingsRoot::CurrentUser, "Own\\Path"},
        {7, "Own\\Path", 0, SettingsRoot::LocalMachine, "Own\\Path"},
        {8, "", 2, SettingsRoot::LocalMachine,
         "Software\\Orvanta Software\\Quillmark Pro\\Quillmark Server"},
        {9, "", 0, SettingsRoot::CurrentUser,
         "Software\\Orvanta Software\\Quillmark Pro\\Quillmark URL Redirector"},
        {10, "", 0, SettingsRoot::CurrentUser,
         "Software\\Orvanta Software\\Velmarin SCM\\SCM Client\\Window Settings"},
        {11, "", 2, SettingsRoot::LocalMachine,
         "Software\\Orvanta Software\\Velmarin SCM\\SCM Server"},
        {12, "", 2, SettingsRoot::LocalMachine,
         "Software\\Orvanta Software\\Velmarin SCM\\SCM Proxy"},
        {13, "", 2, SettingsRoot::LocalMachine, "Software\\Orvanta Software\\Quillmark CGI"},
        {14, "", 0, SettingsRoot::CurrentUser,
         "Software\\Orvanta Software\\Velmarin SCM\\SCM Client\\Browse Paths"},
        {15, "Own\\Path", 2, SettingsRoot::CurrentUser, "Own\\Path"},
    };
    SettingsStore store;
    for (const Case& c : cases) {
        CQMRegistry set(&store);
        set.SetKind(c.kind);
        set.SetKeyPath(c.keyPathBefore);
        set.SetRootSelector(c.selectorBefore);
        set.SelectKey();
        EXPECT_EQ(Text(set.GetKeyPath()), c.keyPath) << "kind " << c.kind;
        EXPECT_EQ(set.GetRootKey(), c.root) << "kind " << c.kind;
    }
}

TEST_F(Registry, FailuresAndTheirTexts) {
    CQMRegistry set(&store);
    CQMString value;
    EXPECT_FALSE(set.GetValue("FileComparisonMethod", value, 0));  // nothing loaded yet
    set.OpenDefault();

    EXPECT_FALSE(set.SetValue("", "x", 0));
    EXPECT_EQ(Text(set.GetErrorText()), "Unable to set property with key .\n");
    EXPECT_FALSE(set.DeleteValue("Absent", false));
    EXPECT_EQ(Text(set.GetErrorText()), "Unable to delete property with key Absent.\n");

    store.SetReadOnly(true);
    struct Case {
        const char* name;
        const char* prefix;
    } cases[] = {
        {"FileComparisonMethod", "Unable to set DWORD registry value: "},
        {"ProxySpecificName", "Unable to set STRING registry value: "},
        {"ProxyCompressFiles", "Unable to set Binary registry value: "},
        {"Brand New", "Unable to set registry value: "},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(set.SetValue(c.name, "1", 0)) << c.name;
        EXPECT_EQ(Text(set.GetErrorText()), c.prefix + kClientKey + "  " + c.name);
        // A value that could not be written is gone from memory too.
        EXPECT_FALSE(set.GetValue(c.name, value, 0)) << c.name;
    }
    EXPECT_FALSE(set.SetValue("Name", "1", 7));
    EXPECT_EQ(Text(set.GetErrorText()),
              "Unable to create registry key: " + kClientKey + "\\qmcgi\\7");

    // The property leaves memory even when the store keeps the value.
    EXPECT_TRUE(set.DeleteValue("Multi", false));
    EXPECT_EQ(Text(set.GetErrorText()),
              "Unable to delete registry value: " + kClientKey + "  Multi");
    EXPECT_FALSE(set.GetValue("Multi", value, 0));
    ASSERT_TRUE(set.SetProperty("Gone.5", "x"));
    EXPECT_TRUE(set.DeleteValue("Gone.5", false));
    EXPECT_EQ(Text(set.GetErrorText()),
              "Unable to delete registry value: Unable to open registry key: " + kClientKey +
                  "\\qmcgi\\5");
    EXPECT_FALSE(set.DeleteKey(5));
    EXPECT_EQ(Text(set.GetErrorText()),
              "Unable to open registry key: " + kClientKey + "\\qmcgi\\5");

    // A failed flush still clears the dirty mark.
    set.SetDeferredWrites(true);
    ASSERT_TRUE(set.SetValue("ProxySpecificName", "x", 0));
    EXPECT_FALSE(set.FlushValues());
    EXPECT_FALSE(set.IsDirty());
}

TEST_F(Registry, ValuesTooLargeToReadAreLeftOut) {
    // 2,048 characters are 4,098 bytes in the registry's UTF-16 form, with the terminator.
    ASSERT_TRUE(
        store.SetValue(kUser, kClientKey, SettingsValue::String("Big", std::string(2048, 'b'))));
    ASSERT_TRUE(
        store.SetValue(kUser, kClientKey, SettingsValue::String("Fits", std::string(2047, 'f'))));
    ASSERT_TRUE(store.SetValue(kUser, kClientKey,
                               SettingsValue::Binary("BigBinary", std::string(4098, '\1'))));
    ASSERT_TRUE(store.SetValue(kUser, kClientKey,
                               SettingsValue::String(std::string(260, 'n'), "long name")));
    ASSERT_TRUE(store.SetValue(kUser, kClientKey, SettingsValue::String("After", "read")));
    CQMRegistry set(&store);
    EXPECT_EQ(set.OpenDefault(), 7u);
    CQMString value;
    EXPECT_FALSE(set.GetValue("Big", value, 0));
    EXPECT_FALSE(set.GetValue("BigBinary", value, 0));
    EXPECT_TRUE(set.GetValue("Fits", value, 0));
    // Unlike a buffer-bound enumeration, the values after them still load.
    ASSERT_TRUE(set.GetValue("After", value, 0));
    EXPECT_EQ(Text(value), "read");
}

}  // namespace
