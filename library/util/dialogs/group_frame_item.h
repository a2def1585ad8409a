#pragma once

#include "platform/dialogs.h"

namespace movara::zarv {

// Has a user item drawn as a grey frame round a group of items. The item before it is the group's
// title, and is cut out of the frame.
class GroupFrameItem {
public:
    GroupFrameItem(Dialog dialog, ItemNumber item);
};

// In the current port.
void DrawGroupFrame(const Rect& frame);

constexpr bool RectsOverlap(const Rect& a, const Rect& b) {
    return a.top < b.bottom && a.bottom > b.top && a.left < b.right && a.right > b.left;
}

}  // namespace movara::zarv
