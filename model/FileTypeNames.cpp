/*
 * Turns a file type code into its display name by indexing a static table, whose order must
 * therefore follow the enum values.
 */
#include "model/FileTypeNames.h"

#include "core/text/CQMString.h"

const CQMString& GetFileTypeName(uint32_t code) {
    static const CQMString kNames[] = {
        CQMString("Unknown"),     CQMString("Auto Detect"), CQMString("Text"),
        CQMString("Binary"),      CQMString("Mac Binary"),  CQMString("UTF-8 Text"),
        CQMString("UTF-16 Text"), CQMString("Symlink"),
    };
    return code < sizeof(kNames) / sizeof(kNames[0]) ? kNames[code] : kNames[0];
}
