/*
 * Turns a data reference into a file location and opens a media's file when a caller first reads
 * or writes it; the first write reopens it with write access.
 */
#include "framework/movies/data_store.h"

#include "platform/data_handlers.h"

namespace movara {

FileSpec LocationOfDataRef(DataRef dataRef, FourCC dataRefType) {
    Required(dataRef);
    if (dataRefType == kFileSpecDataRef) {
        return RecordFromBytes<FileSpec>(BytesOf(dataRef), Result::BadParameter);
    }
    Require(dataRefType == kAliasDataRef, Result::BadParameter);
    FileSpec location;
    bool changed = false;
    Check(File_FindAliasTarget(nullptr, dataRef, &location, &changed));
    return location;
}

OpenFile& DataStore::ForReading() {
    if (!file_ && location_) file_ = OpenFile::Open(*location_, Permission::Read);
    return *Required(file_.get(), Result::InvalidMedia);
}

OpenFile& DataStore::ForWriting() {
    if (location_) {
        // The location goes only after the open succeeded, so a failed attempt can be repeated.
        file_ = OpenFile::Open(*location_, Permission::ReadWrite);
        location_.reset();
    }
    return ForReading();
}

}  // namespace movara
