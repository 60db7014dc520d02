/*
 * Holds the values of one settings key as texts in memory and moves them to and from a settings
 * store. SelectKey turns the kind into the root and key path that loading, writing and deleting
 * then use. SetValue changes memory first, then writes at once or, with deferred writes on, leaves
 * the name in pending for FlushValues, which the destructor runs when the set is dirty. Failures
 * of the store are described in errorText, sometimes beside a return value that does not show
 * them.
 */
#include "core/io/CQMRegistry.h"

#include <cstdlib>
#include <string>

namespace {

enum class Root : uint8_t { User, Machine, Unchanged };

struct KeyEntry {
    uint32_t kind;
    Root root;
    const char* path;  // null: the key path stays as it is
};

const KeyEntry kKeys[] = {
    {kRegistryScmClient, Root::User, "Software\\Orvanta Software\\Velmarin SCM\\SCM Client"},
    {kRegistryTrackerPro, Root::User, "Software\\Orvanta Software\\Quillmark Pro"},
    {kRegistryTrackerClient, Root::User,
     "Software\\Orvanta Software\\Quillmark Pro\\Quillmark Client"},
    {kRegistryTrackerAdmin, Root::User,
     "Software\\Orvanta Software\\Quillmark Pro\\Quillmark Admin"},
    {kRegistryTrackerTrivane, Root::User,
     "Software\\Orvanta Software\\Quillmark Pro\\Quillmark Trivane"},
    {kRegistryTrackerAddIns, Root::User, "Software\\Orvanta Software\\QMProAddIns"},
    {kRegistryTrackerServer, Root::Machine,
     "Software\\Orvanta Software\\Quillmark Pro\\Quillmark Server"},
    {kRegistryTrackerUrlRedirector, Root::User,
     "Software\\Orvanta Software\\Quillmark Pro\\Quillmark URL Redirector"},
    {kRegistryScmWindowSettings, Root::User,
     "Software\\Orvanta Software\\Velmarin SCM\\SCM Client\\Window Settings"},
    {kRegistryScmServer, Root::Machine, "Software\\Orvanta Software\\Velmarin SCM\\SCM Server"},
    {kRegistryScmProxy, Root::Machine, "Software\\Orvanta Software\\Velmarin SCM\\SCM Proxy"},
    {kRegistryTrackerCgi, Root::Machine, "Software\\Orvanta Software\\Quillmark CGI"},
    {kRegistryScmBrowsePaths, Root::User,
     "Software\\Orvanta Software\\Velmarin SCM\\SCM Client\\Browse Paths"},
};

// Both separators belong here: SplitName appends the index directly after the last one, and
// DeleteKey strips it.
constexpr const char* kIndexedKey = "\\qmcgi\\";

std::string Text(const CQMString& s) {
    return std::string(s.GetText(), s.GetLength());
}

CQMString FromStd(const std::string& s) {
    CQMString out;
    out.SetFromUtf8(s.data(), static_cast<uint32_t>(s.size()));
    return out;
}

uint32_t Utf16Units(const std::string& utf8) {
    CQMString s = FromStd(utf8);
    // The count stops at the first zero unit, and a null conversion counts as 0.
    const char16_t* wide = s.ToWide();
    uint32_t n = 0;
    while (wide && wide[n]) ++n;
    return n;
}

// The data size the value has in the registry's own form.
uint64_t StoredSize(const SettingsValue& v) {
    // The terminator is included: "abc" takes (3 + 1) * 2 = 8 bytes. The 64-bit sum keeps a very
    // long text from wrapping to a small size.
    if (v.type == kSettingsString) return (uint64_t{Utf16Units(v.data)} + 1) * 2;
    return v.data.size();
}

CQMString PropertyName(const CQMString& name, int32_t index) {
    CQMString full = name;
    if (index != 0) {
        full.AppendChar('.');
        full.AppendInt(index);
    }
    return full;
}

// "Name.3" is the value Name in the sub-key qmcgi\3 below the key path.
void SplitName(const CQMString& name, const CQMString& keyPath, std::string& valueName,
               std::string& key) {
    std::string text = Text(name);
    size_t dot = text.find('.');
    // Without a dot, substr takes the whole name and the key stays the plain key path.
    valueName = text.substr(0, dot);
    key = Text(keyPath);
    if (dot == std::string::npos) return;
    size_t next = text.find('.', dot + 1);
    key += kIndexedKey;
    // Only the piece between the first and second dot selects the sub-key, so "A.3.x" gives the
    // value A in qmcgi\3.
    key += text.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1);
}

// What a dword property's text stands for ("%u" reading; a sign wraps, as scanf does).
uint32_t ParseUnsigned(const CQMString& text) {
    // The cast keeps the low 32 bits, so "-1" becomes 4294967295. Text that does not start with a
    // number becomes 0.
    return static_cast<uint32_t>(std::strtoul(text.GetText(), nullptr, 10));
}

CQMString LoadedText(const SettingsValue& v) {
    switch (v.type) {
        case kSettingsString: {
            // The stored text ends at its first zero, as a registry string does.
            return FromStd(v.data.substr(0, v.data.find('\0')));
        }
        case kSettingsDword: {
            CQMString s;
            s.SetUnsigned(v.DwordValue());
            return s;
        }
        case kSettingsBinary:
            // Empty data reads as "0"; bytes after the first have no influence.
            return (!v.data.empty() && v.data[0] != 0) ? "1" : "0";
        default:
            // This is only a display text: WriteProperty refuses to write over a stored value of
            // such a type.
            return "Invalid Data Type";
    }
}

}  // namespace

// The store is not owned. It must outlive this object, because the destructor may still write to
// it.
CQMRegistry::CQMRegistry(SettingsStore* settings)
    : store(settings ? settings : &SettingsStore::Current()) {}

CQMRegistry::~CQMRegistry() {
    if (deferredWrites && dirty) FlushValues();
}

// A kind that is not in the table leaves the root selector and key path as the caller set them;
// rootKey is derived from the selector in either case.
void CQMRegistry::SelectKey() {
    for (const KeyEntry& entry : kKeys) {
        if (entry.kind != kind) continue;
        if (entry.root != Root::Unchanged) {
            rootSelector = entry.root == Root::User ? kRegistryRootUser : kRegistryRootMachine;
        }
        // For an add-in, the key path holds just its name on entry and is placed below the common
        // key, so "Foo" ends up as QMProAddIns\Foo. With an empty name the table's own path is
        // used.
        if (entry.kind == kRegistryTrackerAddIns && !keyPath.IsEmpty()) {
            CQMString path = "Software\\Orvanta Software\\QMProAddIns\\";
            path += keyPath;
            keyPath = path;
        } else if (entry.path) {
            keyPath = entry.path;
        }
    }
    rootKey =
        rootSelector == kRegistryRootUser ? SettingsRoot::CurrentUser : SettingsRoot::LocalMachine;
}

// Loaded values are merged into the table, not swapped for it: properties the store does not have
// stay. The result is therefore the total count, not the number just read.
uint32_t CQMRegistry::LoadValues(uint32_t) {
    std::vector<SettingsValue> list;
    if (!store->ListValues(rootKey, Text(keyPath), list)) {
        errorText = "Unable to open registry key: ";
        errorText += keyPath;
        // A failed load also returns the current count, so errorText is what tells it apart.
        return GetCount();
    }
    for (const SettingsValue& v : list) {
        // A value too large for the reading buffers is left out; the loading goes on, so the
        // values after it still count.
        if (Utf16Units(v.name) + 1 > kNameRoom || StoredSize(v) > kDataRoom) continue;
        CQMString name = FromStd(v.name);
        // A key's default value has no name, so it cannot become a property.
        if (name.IsEmpty()) continue;
        CQMString text = LoadedText(v);
        values.Set(&name, &text);
        // The stored value has just replaced the one in memory, so there is no change left to
        // write.
        pending.erase(name);
    }
    return GetCount();
}

bool CQMRegistry::GetValue(const CQMString& name, CQMString& value, int32_t index) {
    if (values.GetCount() == 0) return false;
    CQMString full = PropertyName(name, index);
    return values.Lookup(&full, value);
}

bool CQMRegistry::GetValueOrDefault(const CQMString& name, CQMString& value,
                                    const CQMString& defaultValue, int32_t index) {
    // The result tells whether the property exists; value is filled in both cases.
    if (GetValue(name, value, index)) return true;
    value = defaultValue;
    return false;
}

bool CQMRegistry::SetValue(const CQMString& name, const CQMString& value, int32_t index) {
    CQMString full = PropertyName(name, index);
    if (!SetProperty(full, value)) {
        errorText = "Unable to set property with key ";
        errorText += full;
        errorText += ".\n";
        return false;
    }
    // Success here means only that memory has the value. A write error can first show up in
    // FlushValues.
    if (deferredWrites) return true;
    if (!WriteProperty(full, value)) {
        // Memory must not go on showing a value the store did not take. Removing it from memory
        // only leaves the stored value alone, and as the name was just set, the removal succeeds
        // and errorText keeps the reason from WriteProperty.
        DeleteValue(full, true);
        return false;
    }
    pending.erase(full);
    return true;
}

bool CQMRegistry::DeleteValueText(const char* name, bool memoryOnly) {
    return DeleteValue(CQMString(name), memoryOnly);
}

bool CQMRegistry::DeleteValue(const CQMString& name, bool memoryOnly) {
    // The name must be in its full form, such as "Name.3", and present in memory; a value that is
    // only in the store is not found here.
    if (!values.Remove(&name)) {
        errorText = "Unable to delete property with key ";
        errorText += name;
        errorText += ".\n";
        return false;
    }
    pending.erase(name);
    if (deferredWrites || memoryOnly) return true;

    std::string valueName, key;
    SplitName(name, keyPath, valueName, key);
    if (!store->KeyExists(rootKey, key)) {
        errorText = "Unable to delete registry value: Unable to open registry key: ";
        errorText += FromStd(key);
    } else if (!store->DeleteValue(rootKey, key, valueName)) {
        errorText = "Unable to delete registry value: ";
        errorText += FromStd(key + "  " + valueName);
    }
    // The property is gone from memory either way; only the text tells of the store.
    return true;
}

bool CQMRegistry::DeleteKey(int32_t index) {
    // For index 3, parent ends in \qmcgi and sub is "3". Only the store is changed: properties
    // such as "Name.3" stay in memory.
    std::string parent = Text(keyPath) + kIndexedKey;
    parent.pop_back();  // the sub-key is named without the trailing separator
    std::string sub = std::to_string(index);
    CQMString shown = FromStd(parent + "\\" + sub);
    if (!store->KeyExists(rootKey, parent)) {
        errorText = "Unable to open registry key: ";
        errorText += shown;
        return false;
    }
    if (!store->DeleteKey(rootKey, parent, sub)) {
        errorText = "Unable to delete registry value: ";
        errorText += shown;
        return false;
    }
    return true;
}

bool CQMRegistry::FlushValues() {
    bool ok = true;
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
        CQMString value;
        // One failed write does not stop the others, and errorText ends up with the reason of the
        // last failure.
        if (values.Lookup(&*it, value) && !WriteProperty(*it, value)) ok = false;
    }
    // Names whose write failed leave the list as well, so they are written again only after being
    // set again.
    pending.clear();
    dirty = 0;
    return ok;
}

bool CQMRegistry::WriteProperty(const CQMString& name, const CQMString& value) {
    std::string valueName, key;
    SplitName(name, keyPath, valueName, key);
    // The key has to exist before the value can be set; for an indexed name it is the sub-key that
    // gets created.
    if (!store->KeyExists(rootKey, key) && !store->CreateKey(rootKey, key)) {
        errorText = "Unable to create registry key: ";
        errorText += FromStd(key);
        return false;
    }

    SettingsValue stored;
    // A stored value above the size limit counts as absent, as it does in LoadValues, and is then
    // replaced by a string.
    bool found =
        store->QueryValue(rootKey, key, valueName, stored) && StoredSize(stored) <= kDataRoom;
    const char* failure = "Unable to set registry value: ";
    SettingsValue next;
    if (!found) {
        next = SettingsValue::String(valueName, Text(value));
    } else if (stored.type == kSettingsString) {
        failure = "Unable to set STRING registry value: ";
        next = SettingsValue::String(valueName, Text(value));
        if (next.data == stored.data) return true;
    } else if (stored.type == kSettingsDword) {
        failure = "Unable to set DWORD registry value: ";
        // The converted numbers are compared, not the texts, so setting "007" over a stored 7
        // writes nothing.
        next = SettingsValue::Dword(valueName, ParseUnsigned(value));
        if (next.data == stored.data) return true;
    } else if (stored.type == kSettingsBinary) {
        failure = "Unable to set Binary registry value: ";
        // Only the exact text "1" gives a one; "true" or "2" gives a zero byte.
        next = SettingsValue::Binary(valueName, std::string(1, value == "1" ? '\1' : '\0'));
        // Comparing just the first byte lets a longer value survive: stored bytes 1, 2 stay when
        // "1" is set, whereas 5, 2 also loads as "1" but is replaced by the single byte 1.
        if (!stored.data.empty() && stored.data[0] == next.data[0]) return true;
    } else {
        errorText = "Invalid registry value data type: ";
        errorText += FromStd(key + "  " + valueName);
        return false;
    }
    if (!store->SetValue(rootKey, key, next)) {
        errorText = failure;
        errorText += FromStd(key + "  " + valueName);
        return false;
    }
    return true;
}
