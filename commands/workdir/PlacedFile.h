#pragma once
// Putting a received file in place, with the system calls the case needs and no more: where no
// local file is yet, one link or rename that never replaces (so that one that appeared
// meanwhile is never replaced unasked); where one is, the question the command asks and one
// rename that replaces it and passes its mode on. Then its time when one is asked for, one
// status read and a mode change only when the mode must change. Nothing local changes before
// the file is in its place, so a failure leaves the local file as it was, its mode too.

#include <functional>

#include "core/text/CQMString.h"
#include "core/time/COVDateTime.h"

struct FileTransferFields;

// What became of a received file.
enum class Placing {
    New,       // in place where no local file was: it has the mode a create gives
    Replaced,  // in place of a local file, whose mode it took
    Kept,      // the local file stays, as the question said; the received file goes with its answer
    Failed,    // nothing changed; the reason says why
};
struct PlacingResult {
    Placing placing = Placing::Failed;
    CQMString reason;  // Failed: the system's reason (may be empty)
};
// Asked when a local file is in the way of the received one: true replaces it. An empty one
// replaces it unasked (the command asked before it sent the request).
using ReplaceQuestion = std::function<bool()>;

// Puts the received file of an answer at localPath (linked: a link thread put it there
// already). Only a file this client made for the body is moved, never a path the server named;
// an empty file, which travels without a body, is one of our own made beside the target. On
// Placed and Replaced the answer no longer removes the file when it goes.
PlacingResult PlaceReceivedFile(FileTransferFields& answer, const CQMString& localPath, bool linked,
                                const ReplaceQuestion& mayReplace);

// What a placed file's write bits become.
enum class PlacedMode { Keep, Writable, ReadOnly };

// Sets the time (none: the file keeps the time of its arrival) and the mode, and gives the
// modification time the file now has when modified is not null. False when the file's status
// cannot be read.
bool FinishPlacedFile(const CQMString& path, const COVDateTime* time, PlacedMode mode,
                      COVDateTime* modified);
