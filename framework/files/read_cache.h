// The pages of a file that were read last. A page has one slot that it can lie in, so reads in any
// order within a stretch as long as the cache fetch each page once.
#pragma once

#include <span>
#include <vector>

#include "platform/types.h"

namespace movara {

class ReadCache {
public:
    static constexpr std::size_t kPageSize = std::size_t{32} << 10;

    // The range must lie in the file. `fetch(offset, bytes)` fills a page that is missing.
    template <typename Fetch>
    void Read(std::uint64_t offset, std::span<Byte> bytes, std::uint64_t fileSize, Fetch fetch) {
        while (!bytes.empty()) {
            const std::size_t start = offset % kPageSize;
            const std::size_t count = std::min(bytes.size(), kPageSize - start);
            const std::uint64_t pageOffset = offset - start;
            Page& page = SlotOf(pageOffset);
            if (page.offset != pageOffset || page.bytes.size() < start + count) {
                page.offset = kNoPage;
                page.bytes.resize(std::min<std::uint64_t>(kPageSize, fileSize - pageOffset));
                fetch(pageOffset, std::span(page.bytes));
                page.offset = pageOffset;
            }
            std::copy_n(&page.bytes[start], count, bytes.data());
            offset += count;
            bytes = bytes.subspan(count);
        }
    }

    // Drops the pages that the range touches.
    void Forget(std::uint64_t offset, std::uint64_t size) {
        for (std::uint64_t at = offset - offset % kPageSize; at < offset + size; at += kPageSize) {
            if (Page& page = SlotOf(at); page.offset == at) page.offset = kNoPage;
        }
    }

    void ForgetAll() {
        for (Page& page : pages_) page.offset = kNoPage;
    }

private:
    static constexpr std::size_t kPageCount = 32;
    static constexpr std::uint64_t kNoPage = UINT64_MAX;

    struct Page {
        std::uint64_t offset = kNoPage;
        std::vector<Byte> bytes;  // fewer than a page's where the file ended
    };

    Page& SlotOf(std::uint64_t offset) { return pages_[offset / kPageSize % kPageCount]; }

    std::array<Page, kPageCount> pages_;
};

}  // namespace movara
