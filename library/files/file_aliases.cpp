// How a `CFile` is found again, and how it says where it is.
#include "library/files/file.h"
#include "library/files/folder_paths.h"
#include "platform/byte_order.h"
#include "platform/kit/counted_strings.h"
#include "platform/text.h"

namespace movara::zarv {
namespace {

OwnedBlock MakeAlias(const FileSpec* reference, const FileSpec& target) {
    OwnedBlock alias;
    Check(File_MakeAliasRecord(reference, &target, Out(alias)));
    return alias;
}

bool MatchLeniently(const CountedString& a, const CountedString& b) {
    return Text_StringsMatch(&a, &b, false, false);
}

}  // namespace

void CFile::MakeFileAlias(const FileSpec* reference) {
    if (locationKnown_) fileAlias_ = MakeAlias(reference, location_);
}

void CFile::SetFolderAlias(const FileSpec& location, const FileSpec* reference,
                           bool locationKnown) {
    // Asked for before any member changes, so a failure here leaves the object as it was.
    const FileSpec folder = GetFolderLocation(location);
    location_.name = location.name;
    folderAlias_ = MakeAlias(reference, folder);
    // The alias's first bytes tell whether its target is a whole volume, which is so when the
    // folder's parent is kParentOfRoot. GetAliasPathText reads this mark to avoid giving the
    // volume's name twice.
    StoreBigEndian(folderAlias_->address,
                   folder.folder == kParentOfRoot ? kVolumeAliasMark : FourCC::None);
    locationKnown_ = locationKnown;
}

bool CFile::ResolveFileAlias(const FileSpec* reference, bool& changed) {
    changed = false;
    // The alias is consulted only while the location is unknown; if it cannot be resolved, the
    // failure is thrown and the location stays unknown.
    if (!locationKnown_ && fileAlias_) {
        Check(File_FindAliasTarget(reference, fileAlias_.get(), &location_, &changed));
        locationKnown_ = true;
    }
    return locationKnown_;
}

bool CFile::ResolveFolderAlias(FileSpec& location, const FileSpec* reference) {
    bool changed = false;
    if (!locationKnown_ && folderAlias_) {
        FileSpec folder;
        Check(File_FindAliasTarget(reference, folderAlias_.get(), &folder, &changed));
        // The alias leads to the folder's name and its parent, but a file's location needs the
        // folder's own ID. For a folder with ID 42 inside folder 7, the target says 7 and
        // location_.folder becomes 42, while the file name is kept.
        const FolderID id = FindFolderID(folder);
        Require(id != kNoFolder, Result::FileNotFound);
        location_.volume = folder.volume;
        location_.folder = id;
    }
    location = location_;
    return changed;
}

bool CFile::LocateFile(const FileSpec* reference, bool& changed) {
    changed = false;
    if (locationKnown_ && FileSpecExists(location_)) return true;

    FileSpec candidate;
    if (folderAlias_) {
        // A failing alias means not found here and is not thrown. With a folder alias the answer
        // is final: the reference's folder is not tried.
        const Result result =
            CatchFailure([&] { changed = ResolveFolderAlias(candidate, reference); });
        locationKnown_ = result == Result::Ok && FileSpecExists(candidate);
        return locationKnown_;
    }

    if (!reference || searchReferenceFolder_ == 0) return false;
    candidate = {reference->volume, reference->folder, location_.name};
    if (!FileSpecExists(candidate)) return false;
    location_ = candidate;
    locationKnown_ = true;
    return true;
}

bool CFile::SettleInAliasFolder(const FileSpec* reference) {
    if (!folderAlias_) return false;
    const bool changed = ResolveFolderAlias(location_, reference);
    // Known means that the place is settled, not that the file exists; the callers create it next.
    locationKnown_ = true;
    return changed;
}

bool CFile::CreateFileInFolder(FourCC creator, FourCC type, const FileSpec* reference) {
    Required(folderAlias_.get(), Result::FileBusy);
    const bool changed = SettleInAliasFolder(reference);
    CreateFile(creator, type, Script::System);
    return changed;
}

bool CFile::CreateResourceForkInFolder(FourCC creator, FourCC type, const FileSpec* reference) {
    Required(folderAlias_.get(), Result::FileBusy);
    const bool changed = SettleInAliasFolder(reference);
    CreateResourceFork(creator, type, Script::System);
    return changed;
}

void CFile::RebaseAliases(const FileSpec* oldReference, const FileSpec* newReference) {
    FileSpec location = location_;
    if (folderAlias_) {
        // The old reference is used for finding the target before an alias relative to the new one
        // replaces it.
        ResolveFolderAlias(location, oldReference);
        SetFolderAlias(location, newReference, locationKnown_);
    } else if (locationKnown_) {
        MakeFileAlias(newReference);
    } else if (fileAlias_) {
        bool changed = false;
        Check(File_FindAliasTarget(oldReference, fileAlias_.get(), &location, &changed));
        fileAlias_ = MakeAlias(newReference, location);
    }
}

CountedString CFile::GetPathText(bool withoutServerParts) const {
    if (locationKnown_) return GetSpecPathText(location_);

    CountedString path;
    if (fileAlias_) {
        path = GetAliasPathText(fileAlias_.get(), !withoutServerParts);
        // Each step of an alias path ends in a colon, so a file gives Disk:Tours:a.mov: and loses
        // the last character.
        if (path.length > 0) --path.length;  // the closing colon
        return path;
    }
    if (folderAlias_) path = GetAliasPathText(folderAlias_.get(), !withoutServerParts);
    AppendCountedString(path, location_.name);
    return path;
}

CountedString GetSpecPathText(const FileSpec& location) {
    return GetFullPathText(location, CountedString::kCapacity, false);
}

bool IsSameFile(const CFile& a, const CFile& b) {
    // Server parts are left out since a path made from a known location has none; otherwise the
    // same file could differ by how it was found.
    return MatchLeniently(a.GetFileSpec().name, b.GetFileSpec().name) &&
           MatchLeniently(a.GetPathText(true), b.GetPathText(true));
}

}  // namespace movara::zarv
