#pragma once

#include "platform/memory.h"

namespace movara::zarv {

// Text collected in memory, with nothing between or behind the pieces. A piece for which there is
// no room is thrown as a failure, and leaves the text as it was.
class CLog : NonCopyable {
public:
    static constexpr std::size_t kMaxFormattedLength = 1023;

    virtual ~CLog() = default;

    // A longer result is cut.
    [[gnu::format(printf, 2, 3)]] virtual void Printf(const char* format, ...);
    virtual void Append(std::span<const Byte> bytes);

    // Valid until the next addition.
    [[nodiscard]] std::span<const Byte> Text() const { return BytesOf(text_.get()); }

private:
    OwnedBlock text_ = MakeBlock();
};

// A log that was the global one before lives on, and is the caller's to delete.
CLog& NewGlobalLog();

// Null when there is none.
CLog* GetGlobalLog();
void DeleteGlobalLog();

}  // namespace movara::zarv
