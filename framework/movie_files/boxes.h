// The boxes of a movie header, from the leaves up.
#pragma once

#include "framework/core/limits.h"
#include "framework/movie_files/box_stream.h"
#include "framework/movies/records.h"

namespace movara {

// How most boxes begin. Version 1 widens times to 64 bits, and is only read.
struct VersionAndFlags {
    // The version is the top byte and the flags are the other three: 0x01000001 is version 1 with
    // flags 1.
    std::uint32_t word = 0;

    void Layout(auto& stream) {
        stream.Fields(word);
        Require(Version() <= 1, Result::UnsupportedMovie);
    }

    [[nodiscard]] std::uint32_t Version() const { return word >> 24; }

    // `Short` is the field's type in version 0.
    template <typename Short = std::uint32_t>
    void TimeField(auto& stream, std::int64_t& time) const {
        // Version 0 goes through a narrower copy in both directions: a writer sends it as taken
        // from `time`, and a reader overwrites it before it is widened again. A signed `Short`
        // keeps the sign, so 0xFFFFFFFF reads as -1 and not as 4294967295.
        if (Version() == 1) return stream.Fields(time);
        auto shortTime = static_cast<Short>(time);
        stream.Fields(shortTime);
        time = shortTime;
    }

    // The times of creation and of the last change.
    void SkipDates(auto& stream) const {
        // Two times of 4 bytes each in version 0, of 8 each in version 1: 8 or 16 bytes in all.
        if (Version() == 1) stream.Fields(Reserved<8>{});
        stream.Fields(Reserved<8>{});
    }
};

template <FourCC type, typename Entry>
struct TableBox {
    static constexpr FourCC kType = type;
    std::vector<Entry> entries;

    void Layout(auto& stream) {
        // A reader overwrites the temporary, so the file's flags are accepted and dropped. A
        // writer puts out version 0 without flags.
        stream.Fields(VersionAndFlags{});
        TransferTable(stream, entries, [&](Entry& entry) { stream.Fields(entry); });
    }
};

// A count, and as many boxes of any type.
template <FourCC type, std::size_t limit>
struct CountedListBox {
    static constexpr FourCC kType = type;
    std::vector<OpaqueBox> entries;

    void Layout(auto& stream) {
        auto count = static_cast<std::uint32_t>(entries.size());
        stream.Fields(VersionAndFlags{}, count);
        stream.AnyChildren(entries, limit);
        // For a reader, a count above the boxes found is damage, and boxes beyond the count are
        // dropped: with two boxes, a count of 1 keeps the first and a count of 3 is refused. For a
        // writer both lines change nothing.
        Require(count <= entries.size(), Result::DamagedMovie);
        entries.resize(count);
    }
};

template <FourCC type, std::size_t limit>
struct ListBox {
    static constexpr FourCC kType = type;
    std::vector<OpaqueBox> entries;

    void Layout(auto& stream) { stream.AnyChildren(entries, limit); }
};

// A box that has nothing to say but its type.
template <FourCC type, std::uint32_t flags, std::size_t size>
struct MarkerBox {
    static constexpr FourCC kType = type;

    void Layout(auto& stream) {
        // The flags matter only to a writer. A reader overwrites them without comparing, and does
        // not ask for the padding.
        stream.Fields(VersionAndFlags{flags});
        stream.Padding(size);
    }
};

// How the payload of a sound media's description begins.
struct SoundDescription {
    std::uint16_t channels = 0;
    std::uint16_t bitsPerChannel = 0;

    // The channels are at offset 16 of the payload, the bits per channel at 18.
    void Layout(auto& stream) { stream.Fields(Reserved<16>{}, channels, bitsPerChannel); }
};

// Consecutive samples of equal duration: a count of 3 and a duration of 100 cover 300 units.
struct DurationRun {
    std::uint32_t count = 0;
    std::uint32_t duration = 0;

    void Layout(auto& stream) { stream.Fields(count, duration); }
};

// Holds for the chunks up to the next entry's first. Both indices count from 1.
struct ChunkRun {
    // With entries beginning at chunks 1 and 5, the first holds for chunks 1 to 4.
    std::uint32_t firstChunk = 0;
    std::uint32_t samplesPerChunk = 0;
    std::uint32_t description = 0;

    void Layout(auto& stream) { stream.Fields(firstChunk, samplesPerChunk, description); }
};

struct SampleSizeBox {
    static constexpr FourCC kType = "stsz"_cc;
    std::uint32_t commonSize = 0;  // 0: each sample's is listed
    // The number of samples in either form. A writer puts it out as it stands, so with listed
    // sizes it must equal their number.
    std::uint32_t count = 0;
    std::vector<std::uint32_t> sizes;

    void Layout(auto& stream) {
        stream.Fields(VersionAndFlags{}, commonSize, count);
        // With a common size no list follows and `sizes` stays empty, so nothing in the payload
        // bounds `count`.
        if (commonSize != 0) return;
        stream.Entries(sizes, count, [&](std::uint32_t& size) { stream.Fields(size); });
    }
};

struct SampleTableBox {
    static constexpr FourCC kType = "stbl"_cc;
    std::optional<CountedListBox<"stsd"_cc, limits::kDescriptionsPerMedia>> descriptions;
    TableBox<"stts"_cc, DurationRun> durations;
    std::optional<TableBox<"stss"_cc, std::uint32_t>> keyFrames;  // none: every sample is one
    TableBox<"stsc"_cc, ChunkRun> chunks;
    SampleSizeBox sizes;
    std::optional<TableBox<"stco"_cc, std::uint32_t>> shortOffsets;
    std::optional<TableBox<"co64"_cc, std::uint64_t>> longOffsets;

    void Layout(auto& stream) {
        // Refused before the children are read. If passed over, 'ctts' would leave frames at wrong
        // times, and 'stz2' would end as a missing 'stsz', which is DamagedMovie instead of
        // UnsupportedMovie.
        stream.Refuse("ctts"_cc);  // reordered frames
        stream.Refuse("stz2"_cc);  // packed sizes
        stream.Children(descriptions, durations, keyFrames, chunks, sizes, shortOffsets,
                        longOffsets);
    }
};

struct DataInformationBox {
    static constexpr FourCC kType = "dinf"_cc;

    // In the flags with which each reference begins.
    static constexpr std::uint32_t kInThisFile = 1;

    CountedListBox<"dref"_cc, limits::kDescriptionsPerMedia> references;

    void Layout(auto& stream) { stream.Children(references); }
};

struct MediaInformationBox {
    static constexpr FourCC kType = "minf"_cc;
    std::optional<MarkerBox<"vmhd"_cc, 1, 8>> videoHeader;
    std::optional<MarkerBox<"smhd"_cc, 0, 4>> soundHeader;
    std::optional<MarkerBox<"nmhd"_cc, 0, 0>> otherHeader;
    std::optional<DataInformationBox> data;
    SampleTableBox samples;

    void Layout(auto& stream) {
        stream.Children(videoHeader, soundHeader, otherHeader, data, samples);
    }
};

struct MediaHeaderBox {
    static constexpr FourCC kType = "mdhd"_cc;
    static constexpr std::uint16_t kUndeterminedLanguage = 0x55C4;
    TimeScale scale = 0;
    std::int64_t duration = 0;

    void Layout(auto& stream) {
        // Zero for a writer, so the short form is written. A reader fills it first, because the
        // dates and the duration depend on it.
        VersionAndFlags version;
        stream.Fields(version);
        version.SkipDates(stream);
        stream.Fields(scale);
        version.TimeField(stream, duration);
        stream.Fields(std::uint16_t{kUndeterminedLanguage}, Reserved<2>{});
    }
};

struct HandlerBox {
    static constexpr FourCC kType = "hdlr"_cc;
    FourCC mediaType = FourCC::None;

    void Layout(auto& stream) {
        stream.Fields(VersionAndFlags{}, Reserved<4>{}, mediaType);
        // A reader stops after the media type, and whatever name follows is left unread.
        stream.Padding(13);  // three reserved words and an empty name
    }
};

struct MediaBox {
    static constexpr FourCC kType = "mdia"_cc;
    MediaHeaderBox header;
    HandlerBox handler;
    MediaInformationBox information;

    void Layout(auto& stream) { stream.Children(header, handler, information); }
};

struct EditListBox {
    static constexpr FourCC kType = "elst"_cc;

    struct Entry {
        std::int64_t duration = 0;
        std::int64_t mediaTime = 0;
        Fixed rate = 0;
    };
    std::vector<Entry> entries;

    void Layout(auto& stream) {
        VersionAndFlags version;
        stream.Fields(version);
        // The box's version sets the width for each entry: duration and media time take 4 bytes
        // each in version 0, 8 each in version 1. In the short form only the media time is signed,
        // for the -1 of an empty edit.
        TransferTable(stream, entries, [&](Entry& entry) {
            version.TimeField(stream, entry.duration);
            version.TimeField<std::int32_t>(stream, entry.mediaTime);
            stream.Fields(entry.rate);
        });
    }
};

struct EditBox {
    static constexpr FourCC kType = "edts"_cc;
    // An edit box without a list is accepted, and ReadTrack treats it like a missing one.
    std::optional<EditListBox> list;

    void Layout(auto& stream) { stream.Children(list); }
};

struct TrackHeaderBox {
    static constexpr FourCC kType = "tkhd"_cc;
    static constexpr std::uint32_t kEnabled = 1;
    static constexpr std::uint32_t kInMovie = 2;
    // A member, not a local as in the media and movie headers, because ReadTrack takes the enabled
    // flag from it.
    VersionAndFlags version;
    TrackID id = 0;
    std::int64_t duration = 0;
    TrackSettings settings;

    void Layout(auto& stream) {
        stream.Fields(version);
        version.SkipDates(stream);
        stream.Fields(id, Reserved<4>{});
        version.TimeField(stream, duration);
        stream.Fields(Reserved<8>{}, settings.layer, Reserved<2>{}, settings.volume, Reserved<2>{},
                      settings.matrix, settings.width, settings.height);
    }
};

struct TrackBox {
    static constexpr FourCC kType = "trak"_cc;
    // The reader's vector form of Child asks for this: one track more is LimitExceeded.
    static constexpr std::size_t kLimit = limits::kTracksPerMovie;
    TrackHeaderBox header;
    std::optional<EditBox> edits;
    std::optional<ListBox<"tref"_cc, limits::kReferenceTypesPerTrack>> references;
    std::optional<MediaBox> media;

    void Layout(auto& stream) { stream.Children(header, edits, references, media); }
};

struct MovieHeaderBox {
    static constexpr FourCC kType = "mvhd"_cc;
    TimeScale scale = 0;
    std::int64_t duration = 0;
    Fixed preferredRate = 0;
    Volume preferredVolume = 0;
    Matrix matrix;
    TrackID nextTrackID = 0;

    void Layout(auto& stream) {
        VersionAndFlags version;
        stream.Fields(version);
        version.SkipDates(stream);
        stream.Fields(scale);
        version.TimeField(stream, duration);
        stream.Fields(preferredRate, preferredVolume, Reserved<10>{}, matrix, Reserved<24>{},
                      nextTrackID);
    }
};

struct MovieBox {
    static constexpr FourCC kType = "moov"_cc;
    MovieHeaderBox header;
    std::vector<TrackBox> tracks;
    std::optional<ListBox<"udta"_cc, limits::kUserDataItems>> userData;

    void Layout(auto& stream) {
        // Each is refused by name before Children runs. Otherwise a fragmented movie would open
        // without the samples of its fragments, and a header lacking 'mvhd' would be called
        // damaged rather than unsupported.
        stream.Refuse("mvex"_cc);  // fragments
        stream.Refuse("cmov"_cc);  // a compressed header
        stream.Refuse("rmra"_cc);  // a movie that only names others
        stream.Children(header, tracks, userData);
    }
};

}  // namespace movara
