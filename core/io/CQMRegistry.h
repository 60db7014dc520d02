#pragma once
// The property set over the per-user settings store (platform/SettingsStore.h), which keeps
// these settings under registry key paths, value names and value types. Values load as texts:
// strings as they are, dwords in decimal, binary values as "1" or "0" by their first byte; other
// types as "Invalid Data Type".
//
// Writing converts back by the stored type (a binary value becomes one byte). Only properties
// set since the load are written, so a value nobody changed is never replaced by the form it
// has in memory (a binary value cut to one byte, a dotted name moved to a sub-key).

#include "core/io/CQMRegistryInd.h"

class CQMRegistry : public CQMRegistryInd {
public:
    // Works on the given store, or on SettingsStore::Current() when null.
    explicit CQMRegistry(SettingsStore* store = nullptr);
    // Writes pending changes when deferred writes are on.
    ~CQMRegistry() override;

    bool GetValue(const CQMString& name, CQMString& value, int32_t index) override;
    bool GetValueOrDefault(const CQMString& name, CQMString& value, const CQMString& defaultValue,
                           int32_t index) override;
    bool SetValue(const CQMString& name, const CQMString& value, int32_t index) override;
    bool DeleteValueText(const char* name, bool memoryOnly) override;
    bool DeleteValue(const CQMString& name, bool memoryOnly) override;
    bool DeleteKey(int32_t index) override;
    bool FlushValues() override;
    void SelectKey() override;
    uint32_t LoadValues(uint32_t argument) override;

    // The largest value name (UTF-16 units, terminator included) and value data (bytes; a
    // string counts as UTF-16 with its terminator) that a property set reads.
    static constexpr uint32_t kNameRoom = 260;
    static constexpr uint32_t kDataRoom = 4097;

private:
    bool WriteProperty(const CQMString& name, const CQMString& value);

    SettingsStore* store;
};
