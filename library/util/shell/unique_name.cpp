/*
 * Builds names from a short base and a rising number, which starts at the tick count, until no
 * file has the name.
 */
#include "library/util/shell/unique_name.h"

#include "library/files/file.h"
#include "platform/kit/counted_strings.h"
#include "platform/system.h"
#include "platform/text.h"

namespace movara::zarv {

void MakeUniqueFileSpec(FileSpec& location) {
    constexpr std::size_t kBaseLength = 12;
    // Copied before the loop, because each pass overwrites the name. "Untitled movie" gives the
    // base "Untitled mov", and the numbers tried do not pile up behind it.
    const CountedString base(location.name.View().substr(0, kBaseLength));
    std::uint32_t number = Evt_GetTicks();
    do {
        CountedString digits;
        Text_FormatDecimal(static_cast<std::int32_t>(number++), &digits);
        CopyCountedString(base, location.name);
        AppendCountedString(location.name, digits);
    } while (FileSpecExists(location));
}

}  // namespace movara::zarv
