/*
 * Keeps one text for the whole process and holds its mutex for each clear, write and read. Setting
 * replaces the former text, and a null C string counts as empty.
 */
#include "api/c/LastErrorDetail.h"

#include <mutex>

namespace {

struct GuardedDetail {
    std::mutex mutex;
    CQMString text;
};

// Built on first use, so that no order of static initializers matters.
GuardedDetail& Detail() {
    static GuardedDetail detail;
    return detail;
}

}  // namespace

void ClearLastErrorDetail() {
    GuardedDetail& d = Detail();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.text.Clear();
}

void SetLastErrorDetail(const char* text) {
    GuardedDetail& d = Detail();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.text.SetFromUtf8Text(text ? text : "");
}

void SetLastErrorDetail(const CQMString& text) {
    GuardedDetail& d = Detail();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.text.Assign(text);
}

CQMString GetLastErrorDetail() {
    GuardedDetail& d = Detail();
    std::lock_guard<std::mutex> lock(d.mutex);
    // The returned copy is built before the lock guard is destroyed, so no other thread changes
    // the text meanwhile.
    return d.text;
}
