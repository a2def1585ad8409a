// How an array orders and finds its items.
#pragma once

#include <cstddef>
#include <memory>

namespace movara {

// Compares bytes. Every comparison answers less than, equal to or more than 0.
class LComparator {
public:
    virtual ~LComparator() = default;

    virtual int CompareItems(const void* a, const void* b, std::size_t sizeA,
                             std::size_t sizeB) const;
    virtual bool ItemsEqual(const void* a, const void* b, std::size_t sizeA,
                            std::size_t sizeB) const;

    // Here a key is another item.
    virtual int CompareItemToKey(const void* item, std::size_t size, const void* key) const;
    virtual bool ItemEqualsKey(const void* item, std::size_t size, const void* key) const;

    [[nodiscard]] virtual std::unique_ptr<LComparator> Duplicate() const;

    // Lives as long as the library.
    static const LComparator& Shared();
};

// Compares signed 32-bit items.
class LLongComparator : public LComparator {
public:
    int CompareItems(const void* a, const void* b, std::size_t sizeA,
                     std::size_t sizeB) const override;
    [[nodiscard]] std::unique_ptr<LComparator> Duplicate() const override;

    static const LComparator& Shared();
};

// -1, 0 or 1, where a difference could overflow.
template <typename T>
constexpr int CompareValues(T a, T b) {
    return (a > b) - (a < b);
}

}  // namespace movara
