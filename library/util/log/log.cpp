/*
 * Gathers formatted text and raw bytes in one memory block, and keeps a pointer to a single global
 * log.
 */
#include "library/util/log/log.h"

#include <cstdarg>
#include <cstdio>

namespace movara::zarv {
namespace {

CLog* globalLog = nullptr;

}  // namespace

void CLog::Printf(const char* format, ...) {
    std::array<char, kMaxFormattedLength + 1> text{};
    std::va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    Require(length >= 0, Result::BadParameter);
    // `vsnprintf` answers the full length even when it cuts the text: for 2000 characters, only
    // the 1023 in the buffer are appended, without the terminator.
    Append(BytesOfRecord(text).first(std::min<std::size_t>(length, kMaxFormattedLength)));
}

void CLog::Append(std::span<const Byte> bytes) {
    Check(Mem_AppendBytes(bytes.data(), text_.get(), bytes.size()));
}

CLog& NewGlobalLog() {
    globalLog = new CLog;
    return *globalLog;
}

CLog* GetGlobalLog() {
    return globalLog;
}

void DeleteGlobalLog() {
    // The pointer is cleared as it is taken, so a second call deletes null, which does nothing.
    delete std::exchange(globalLog, nullptr);
}

}  // namespace movara::zarv
