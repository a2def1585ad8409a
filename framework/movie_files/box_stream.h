// A box describes its layout once, in a `Layout` that takes either of the two streams here. Both
// know these fields: numbers and codes, matrices, and records that have a `Layout` of their own.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "framework/movies/opaque_box.h"
#include "platform/byte_order.h"
#include "platform/maths.h"

namespace movara {

constexpr FourCC kMediaDataBox = "mdat"_cc;

struct BoxHeader {
    static constexpr std::size_t kShortSize = 8;
    static constexpr std::size_t kLongSize = 16;

    // Values of the 32-bit size that are no sizes.
    static constexpr std::uint32_t kRunsToEnd = 0;
    static constexpr std::uint32_t kLongSizeFollows = 1;

    // `room` is what is left of the enclosing box or file, and `bytes` is its beginning. No value
    // when the header is cut short. The size is not checked.
    static std::optional<BoxHeader> Parse(std::span<const Byte> bytes, std::uint64_t room);

    [[nodiscard]] bool FitsInto(std::uint64_t room) const {
        return size >= headerSize && size <= room;
    }

    // In the long form only where the size needs it.
    static std::vector<Byte> Stored(FourCC type, std::uint64_t size);

    FourCC type = FourCC::None;
    std::uint64_t size = 0;  // with the header
    std::size_t headerSize = kShortSize;
};

// Bytes that are written as zeros and not read.
template <std::size_t size>
struct Reserved {
    std::array<Byte, size> bytes{};

    void Layout(auto& stream) {
        for (Byte& byte : bytes) stream.Fields(byte);
    }
};

template <typename Stream, typename Field>
void TransferField(Stream& stream, Field& field) {
    if constexpr (std::is_scalar_v<Field>) {
        stream.Number(field);
    } else if constexpr (std::is_same_v<Field, Matrix>) {
        stream.Fields(field.a, field.b, field.u, field.c, field.d, field.v, field.tx, field.ty,
                      field.w);
    } else {
        field.Layout(stream);
    }
}

// Reads one box's payload and cannot leave it: whatever would is `DamagedMovie`.
class BoxReader {
public:
    explicit BoxReader(std::span<const Byte> payload) : rest_(payload) {}

    void Fields(auto&&... fields) { (TransferField(*this, fields), ...); }

    template <typename T>
    void Number(T& number) {
        number = LoadBigEndian<T>(Take(sizeof(T)).data());
    }

    // Zeros at the end of a box, which need not be there.
    void Padding(std::size_t /*count*/) const {}

    // `count` entries, each of at least four bytes.
    template <typename Entry>
    void Entries(std::vector<Entry>& entries, std::uint32_t count, auto transfer) {
        Require(count <= rest_.size() / sizeof(std::uint32_t), Result::DamagedMovie);
        entries.resize(count);
        for (Entry& entry : entries) transfer(entry);
    }

    // The rest of the payload is boxes in any order. A plain one is required, an optional one is
    // the first of its type, and a vector takes all of its type.
    void Children(auto&... children) { (Child(children), ...); }

    void AnyChildren(std::vector<OpaqueBox>& children, std::size_t limit);

    // `UnsupportedMovie` when there is such a child.
    void Refuse(FourCC type) const;

private:
    struct Found {
        FourCC type;
        std::span<const Byte> payload;
    };

    std::span<const Byte> Take(std::size_t count);
    std::optional<Found> NextChild();
    std::optional<Found> NextChild(FourCC type);

    template <typename Box>
    static Box Parse(const Found& found) {
        Box box;
        BoxReader reader(found.payload);
        box.Layout(reader);
        return box;
    }

    template <typename Box>
    void Child(Box& box) const {
        box = Parse<Box>(*Required(BoxReader(rest_).NextChild(Box::kType), Result::DamagedMovie));
    }

    template <typename Box>
    void Child(std::optional<Box>& box) const {
        if (const auto found = BoxReader(rest_).NextChild(Box::kType)) box = Parse<Box>(*found);
    }

    template <typename Box>
    void Child(std::vector<Box>& boxes) const {
        BoxReader children(rest_);
        while (const auto found = children.NextChild(Box::kType)) {
            Require(boxes.size() < Box::kLimit, Result::LimitExceeded);
            boxes.push_back(Parse<Box>(*found));
        }
    }

    std::span<const Byte> rest_;
};

class BoxWriter {
public:
    void Fields(auto&&... fields) { (TransferField(*this, fields), ...); }

    template <typename T>
    void Number(T number) {
        bytes_.resize(bytes_.size() + sizeof(T));
        StoreBigEndian(&bytes_[bytes_.size() - sizeof(T)], number);
    }

    void Padding(std::size_t count) { bytes_.resize(bytes_.size() + count); }

    template <typename Entry>
    void Entries(std::vector<Entry>& entries, std::uint32_t /*count*/, auto transfer) {
        for (Entry& entry : entries) transfer(entry);
    }

    void Children(auto&... children) { (Child(children), ...); }
    void AnyChildren(const std::vector<OpaqueBox>& children, std::size_t limit);
    void Refuse(FourCC /*type*/) const {}

    std::vector<Byte> TakeBytes() { return std::move(bytes_); }

private:
    // Answers where the box begins.
    std::size_t BeginBox(FourCC type);
    void EndBox(std::size_t start);

    template <typename Box>
    void Child(Box& box) {
        const std::size_t start = BeginBox(Box::kType);
        box.Layout(*this);
        EndBox(start);
    }

    template <typename Box>
    void Child(std::optional<Box>& box) {
        if (box) Child(*box);
    }

    template <typename Box>
    void Child(std::vector<Box>& boxes) {
        for (Box& box : boxes) Child(box);
    }

    std::vector<Byte> bytes_;
};

// A count and that many entries.
template <typename Entry>
void TransferTable(auto& stream, std::vector<Entry>& entries, auto transfer) {
    auto count = static_cast<std::uint32_t>(entries.size());
    stream.Fields(count);
    stream.Entries(entries, count, transfer);
}

}  // namespace movara
