/*
 * Reads and changes a movie's list of typed byte items. The calls run inside `movieError`, which
 * turns a failure into their result. A caller gets the list from `Movie_GetUserData` and passes it
 * to the others, which pick an item by its type and its place among the items of that type.
 */
#include "platform/user_data.h"

#include "framework/core/call_boundary.h"
#include "framework/core/limits.h"
#include "framework/memory/fill_block.h"
#include "framework/movies/records.h"

namespace movara {
namespace {

using Item = OpaqueBox;

// `UserDataNotFound` when there is none.
Item& ItemOf(UserDataRecord& list, FourCC type, std::int32_t index) {
    Require(index >= 0, Result::BadIndex);
    for (Item& item : list.items) {
        // Places count from one, and zero also means the first. With index 2, the first match
        // leaves 1 and the second leaves 0, which ends the search.
        if (item.type == type && --index <= 0) return item;
    }
    Fail(Result::UserDataNotFound);
}

void AddItem(UserDataRecord& list, FourCC type, std::span<const Byte> bytes) {
    // The limit covers all types together and is tested first, so a refused item leaves the list
    // as it was.
    Require(list.items.size() < limits::kUserDataItems, Result::LimitExceeded);
    list.items.push_back({type, {bytes.begin(), bytes.end()}});
}

}  // namespace

UserData Movie_GetUserData(Movie movie) noexcept {
    return movieError.Answer([&] { return &Required(movie)->settings.userData; });
}

Result UserData_GetItem(UserData list, void* buffer, std::size_t size, FourCC type,
                        std::int32_t index) noexcept {
    return movieError.Run([&] {
        const Item& item = ItemOf(*Required(list), type, index);
        // A smaller size copies just the front of the item. A larger one fails before the buffer
        // is touched.
        Require(item.payload.size() >= size, Result::UserDataNotFound);
        std::copy_n(item.payload.begin(), size, static_cast<Byte*>(Required(buffer)));
    });
}

Result UserData_SetItem(UserData list, const void* data, std::size_t size, FourCC type,
                        std::int32_t index) noexcept {
    return movieError.Run([&] {
        Require(data || size == 0, Result::BadParameter);
        const std::span bytes(static_cast<const Byte*>(data), size);
        const auto count = std::ranges::count(Required(list)->items, type, &Item::type);
        // One past the last item appends: with two items of the type, index 3 adds one and index 4
        // fails in `ItemOf`. Index 0 replaces the first item, or adds it when there is none.
        if ((index == 0 ? 1 : index) == count + 1) {
            AddItem(*list, type, bytes);
        } else {
            ItemOf(*list, type, index).payload.assign(bytes.begin(), bytes.end());
        }
    });
}

Result UserData_GetItemIntoHandle(UserData list, Block data, FourCC type,
                                  std::int32_t index) noexcept {
    return movieError.Run([&] { FillBlock(data, ItemOf(*Required(list), type, index).payload); });
}

Result UserData_AddItemFromHandle(UserData list, Block data, FourCC type) noexcept {
    return movieError.Run([&] { AddItem(*Required(list), type, BytesOf(Required(data))); });
}

}  // namespace movara
