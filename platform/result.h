// Result codes, and the one exception type that carries them.
#pragma once

#include <cstdint>
#include <new>
#include <stdexcept>
#include <type_traits>

namespace movara {

// Any 16-bit value may occur: a progress procedure's answer becomes an export's result.
enum class Result : std::int16_t {
    Ok = 0,
    Stopped = 1,            // a pixel progress procedure or a compressor's dialog said stop
    BadStreamVersion = 11,  // a stream form older than the class that reads it

    DoesNotFit = -34,  // a movie header is larger than its room; never a full disk
    InputOutput = -36,
    BadName = -37,
    FileNotOpen = -38,
    EndOfData = -39,
    FileNotFound = -43,
    FileBusy = -47,
    NameInUse = -48,
    BadParameter = -50,
    PermissionDenied = -54,
    OutOfMemory = -108,
    Cancelled = -128,
    ResourceNotFound = -192,

    InvalidMedia = -2009,  // a media or sample is missing, or has no place in this movie
    InvalidMovie = -2010,  // not a VR movie of a supported structure
    WrongSampleCount = -2011,
    SplitCompleted = -2019,  // how the splitter reports success
    CodecNotFound = -8961,

    DiskFull = -3001,
    FolderNotFound = -3002,
    BlockLocked = -3003,
    LimitExceeded = -3004,  // more than the framework or a 32-bit field can hold
    ComponentNotFound = -3005,
    DamagedResourceFile = -3006,
    NoDialogEvents = -3007,  // a dialog is needed and there is nobody to answer it
    NotAFile = -3008,        // a folder, pipe or device where a file is needed
    AtomNotFound = -3010,
    AtomIDInUse = -3011,
    DamagedAtom = -3012,
    NotAMovie = -3020,
    DamagedMovie = -3021,
    UnsupportedMovie = -3022,  // data in another file, reordered frames, fragments
    BadIndex = -3023,
    BadTime = -3024,
    UserDataNotFound = -3025,
    NotEditing = -3026,
    DamagedImage = -3030,
    UnsupportedImage = -3031,
};

// What a component answers: a sign-extended `Result`, or a value such as a version.
using ComponentResult = std::int32_t;
constexpr auto kBadSelector = static_cast<ComponentResult>(0x80008002);

constexpr ComponentResult ToComponentResult(Result code) {
    return static_cast<ComponentResult>(code);
}

// The code in the low 16 bits of a component's answer.
constexpr Result CodeOf(ComponentResult answer) {
    return static_cast<Result>(static_cast<std::int16_t>(answer));
}

// Never crosses a dispatcher, a callback or a framework call: see `CatchFailure`.
class Failure : public std::exception {
public:
    explicit Failure(Result code) : code_(code) {}

    [[nodiscard]] Result Code() const { return code_; }
    [[nodiscard]] const char* what() const noexcept override { return "movara::Failure"; }

private:
    Result code_;
};

[[noreturn]] inline void Fail(Result code) {
    throw Failure(code);
}

inline void Check(Result code) {
    if (code != Result::Ok) Fail(code);
}

inline void Require(bool condition, Result otherwise) {
    if (!condition) Fail(otherwise);
}

// For a pointer or an optional: hands it on when it holds something.
template <typename T>
T Required(T value, Result otherwise = Result::BadParameter) {
    if (!value) Fail(otherwise);
    return value;
}

// Runs work that returns nothing or a `Result`, and answers how it went.
template <typename Work>
Result CatchFailure(Work&& work) noexcept {
    try {
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            return Result::Ok;
        } else {
            return work();
        }
    } catch (const Failure& failure) {
        return failure.Code();
    } catch (const std::bad_alloc&) {
        return Result::OutOfMemory;
    } catch (const std::length_error&) {
        // A container asked to grow beyond what it can ever hold, as a count from a file may ask:
        // memory that cannot be had, as for `std::bad_alloc`.
        return Result::OutOfMemory;
    }
}

}  // namespace movara
