/*
 * Converts text both ways between Java's UTF-16 strings and NUL-terminated UTF-8. Going in, Take
 * copies the units into a short-lived JavaUnits, encodes them one code point at a time into a
 * buffer sized beforehand, and keeps that buffer until the next Take or the destructor. Going out,
 * NewJavaString decodes the bytes into a unit array from which the JVM makes its string. The unit
 * arrays of both directions are wiped after use.
 */
#include "api/java/JavaText.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "api/java/JniChecks.h"
#include "core/io/SecureWipe.h"
#include "core/text/TextEncoding.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(jchar unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(jchar unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The UTF-16 units of a Java string, wiped when they go.
class JavaUnits {
public:
    // An empty string allocates nothing and still counts as Ok; a null array with a count above
    // zero means memory ran out.
    JavaUnits(JNIEnv* env, jstring string) : count(env->GetStringLength(string)) {
        if (count > 0) {
            units.reset(new (std::nothrow) jchar[size_t(count)]);
            if (units) env->GetStringRegion(string, 0, count, units.get());
        }
    }
    ~JavaUnits() {
        if (units) WipeBytes(units.get(), size_t(count) * sizeof(jchar));
    }
    JavaUnits(const JavaUnits&) = delete;
    JavaUnits& operator=(const JavaUnits&) = delete;
    bool Ok() const { return count == 0 || units; }

    jsize count;
    std::unique_ptr<jchar[]> units;
};

}  // namespace

JavaUtf8Text::~JavaUtf8Text() {
    Wipe();
}

void JavaUtf8Text::Wipe() {
    // Wiping covers the whole room, not just the text's length, so room must change together with
    // bytes.
    if (bytes) WipeBytes(bytes.get(), room);
    bytes.reset();
    room = 0;
}

bool JavaUtf8Text::Take(JNIEnv* env, jstring string) {
    Wipe();
    heldNul = false;
    if (!env || !string) return env != nullptr;
    JavaUnits source(env, string);
    if (CheckJniException(env, "GetStringRegion") || !source.Ok()) return false;
    // A unit takes at most three bytes, a surrogate pair four: the room never grows.
    room = size_t(source.count) * 3 + 1;
    bytes.reset(new (std::nothrow) char[room]);
    if (!bytes) {
        room = 0;
        return false;
    }
    size_t n = 0;
    for (jsize k = 0; k < source.count; ++k) {
        const jchar unit = source.units[size_t(k)];
        if (unit == 0) {
            // Drops the part already encoded. Wipe leaves heldNul alone, and the flag is what
            // tells this failure from lack of memory.
            Wipe();
            heldNul = true;
            return false;
        }
        char32_t cp = unit;
        if (IsHighSurrogate(unit) && k + 1 < source.count &&
            IsLowSurrogate(source.units[size_t(k) + 1])) {
            // U+1F600 arrives as D83D DE00: 0x3D shifted left by ten is 0xF400, plus 0x200 and
            // 0x10000 gives 0x1F600.
            cp = 0x10000 + ((char32_t(unit) - 0xD800) << 10) +
                 (char32_t(source.units[size_t(k) + 1]) - 0xDC00);
            ++k;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            cp = kReplacement;
        }
        n += size_t(EncodeUtf8(cp, bytes.get() + n));
    }
    bytes[n] = '\0';
    return true;
}

jstring NewJavaString(JNIEnv* env, const char* utf8) {
    if (!env || !utf8) return nullptr;
    const size_t length = std::strlen(utf8);
    // Every byte gives at most one unit.
    if (length > size_t(INT32_MAX)) return nullptr;
    std::unique_ptr<jchar[]> units(new (std::nothrow) jchar[length + 1]);
    if (!units) return nullptr;
    jsize count = 0;
    for (size_t at = 0; at < length;) {
        char32_t cp = 0;
        const int32_t used = DecodeUtf8Sequence(utf8 + at, uint32_t(length - at), &cp);
        if (used <= 0) {
            cp = kReplacement;
            // Stepping a single byte lets decoding pick up again at the next good sequence.
            at += 1;
        } else {
            at += size_t(used);
        }
        if (cp >= 0x10000) {
            units[size_t(count++)] = jchar(0xD800 + ((cp - 0x10000) >> 10));
            units[size_t(count++)] = jchar(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            units[size_t(count++)] = jchar(cp);
        }
    }
    jstring string = env->NewString(units.get(), count);
    WipeBytes(units.get(), size_t(count) * sizeof(jchar));
    if (CheckJniException(env, "NewString")) return nullptr;
    return string;
}
