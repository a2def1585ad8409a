// The sample descriptions of a media.
#pragma once

#include <map>
#include <span>
#include <vector>

#include "framework/movies/opaque_box.h"
#include "platform/media.h"

namespace movara {

// Descriptions are counted from 1, and kept in their memory form without the fields that do not
// count in a comparison.
class Descriptions : NonCopyable {
public:
    explicit Descriptions(FourCC mediaType) : isVideo_(mediaType == kVideoMedia) {}

    [[nodiscard]] std::int32_t Count() const { return static_cast<std::int32_t>(list_.size()); }
    [[nodiscard]] std::size_t LargestSize() const;

    // `BadIndex` when there is none.
    [[nodiscard]] std::span<const Byte> At(std::int32_t index) const;

    // Fills the block. A video description gets the data size.
    void CopyOut(std::int32_t index, std::uint32_t dataSize, Block block) const;

    // The index of an equal description, which is added when there is none.
    std::uint16_t FindOrAdd(std::span<const Byte> description);

    // The same description as a file has it: a box whose type is the data format.
    [[nodiscard]] OpaqueBox StoredForm(std::int32_t index) const;
    void AddStored(const OpaqueBox& stored);

private:
    // In place of the vector's own order, over which g++ 12 warns falsely when it optimises.
    struct ByBytes {
        bool operator()(std::span<const Byte> a, std::span<const Byte> b) const {
            return std::ranges::lexicographical_compare(a, b);
        }
    };

    using Description = std::vector<Byte>;

    void ClearUncompared(Description& description) const;
    [[nodiscard]] bool IsImageDescription(std::span<const Byte> description) const;
    std::uint16_t Add(const Description& description);

    bool isVideo_;
    std::map<Description, std::uint16_t, ByBytes> indices_;
    std::vector<const Description*> list_;  // the keys of `indices_`
    Description candidate_;                 // spares `FindOrAdd` an allocation for each sample
};

}  // namespace movara
