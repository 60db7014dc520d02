#pragma once
// A property set: the named text values of one settings key, held in memory, with operations
// to read, set and delete them and to write changes back. CQMRegistry is the implementation
// over the per-user settings store; this base keeps the table and the state.

#include <cstdint>
#include <set>

#include "core/containers/AssocArray.h"
#include "core/text/CQMString.h"
#include "platform/SettingsStore.h"

// Which application key a property set opens (see CQMRegistry::SelectKey).
enum RegistryKind : uint32_t {
    kRegistryScmClient = 0,
    kRegistryTrackerPro = 1,
    kRegistryTrackerClient = 2,
    kRegistryTrackerAdmin = 3,
    kRegistryTrackerTrivane = 4,
    kRegistryTrackerAddIns = 5,  // the add-in's name is the key path set before Open
    kRegistryTrackerServer = 8,
    kRegistryTrackerUrlRedirector = 9,
    kRegistryScmWindowSettings = 10,
    kRegistryScmServer = 11,
    kRegistryScmProxy = 12,
    kRegistryTrackerCgi = 13,
    kRegistryScmBrowsePaths = 14,
};

// The root selector value that means the current user's settings; any other means the
// machine's.
inline constexpr uint32_t kRegistryRootUser = 2;
inline constexpr uint32_t kRegistryRootMachine = 1;

class CQMRegistryInd {
public:
    CQMRegistryInd() = default;
    virtual ~CQMRegistryInd() = default;
    CQMRegistryInd(const CQMRegistryInd&) = delete;
    CQMRegistryInd& operator=(const CQMRegistryInd&) = delete;

    virtual uint32_t Reopen(uint32_t argument) { return Open(argument); }
    virtual uint32_t OpenDefault() { return Open(0); }
    // Index 0 means the plain name; any other the name, a dot and the index ("Name.3").
    virtual bool GetValue(const CQMString& name, CQMString& value, int32_t index) = 0;
    virtual bool GetValueOrDefault(const CQMString& name, CQMString& value,
                                   const CQMString& defaultValue, int32_t index) = 0;
    virtual bool SetValue(const CQMString& name, const CQMString& value, int32_t index) = 0;
    virtual bool DeleteValueText(const char* name, bool memoryOnly) = 0;
    virtual bool DeleteValue(const CQMString& name, bool memoryOnly) = 0;
    virtual bool DeleteKey(int32_t index) = 0;
    virtual bool FlushValues() = 0;
    // Sets the property in memory only; marks the set dirty (even when it fails).
    virtual bool SetProperty(const CQMString& name, const CQMString& value);
    virtual void SetDeferredWrites(bool on) { deferredWrites = on ? 1 : 0; }
    virtual bool GetDeferredWrites() const { return deferredWrites != 0; }
    // SelectKey, then LoadValues; the number of properties in memory.
    virtual uint32_t Open(uint32_t argument);
    virtual void SelectKey() = 0;
    virtual uint32_t LoadValues(uint32_t argument) = 0;

    void SetKind(uint32_t k) { kind = k; }
    uint32_t GetKind() const { return kind; }
    void SetRootSelector(uint32_t selector) { rootSelector = selector; }
    void SetKeyPath(const CQMString& path) { keyPath = path; }
    const CQMString& GetKeyPath() const { return keyPath; }
    SettingsRoot GetRootKey() const { return rootKey; }
    const CQMString& GetErrorText() const { return errorText; }
    bool IsDirty() const { return dirty != 0; }
    uint32_t GetCount() const { return values.GetCount(); }

protected:
    // Name order, case respected.
    AssocArray values;
    CQMString errorText;
    uint32_t kind = kRegistryScmClient;
    uint32_t rootSelector = 0;
    CQMString keyPath = "";
    uint8_t deferredWrites = 0;
    uint8_t dirty = 0;
    SettingsRoot rootKey = SettingsRoot::LocalMachine;
    // Properties set since the load and not yet written: only these are written back, so a
    // value nobody changed is never rewritten in the converted form memory holds.
    std::set<CQMString> pending;
};
