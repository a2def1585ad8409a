/*
 * Makes small object movies, sends them through the object exporter and checks the stored result
 * by probing and decoding it with ffmpeg. A test builds the source, changes settings on the
 * fixture's one exporter instance, exports, and compares packets, pictures or result codes with
 * what it expects. In the exported video track a view owns a stretch of media time filled by a
 * chain of frames, from a key frame to the view's own picture, and several chains may use the same
 * stored frame. Frame numbers recognised in the decoded pictures tell which view appears at which
 * time.
 */
#include <map>
#include <numeric>
#include <set>

#include "library/vr/stored_record.h"
#include "objectexport/source_movie.h"
#include "platform/compressor.h"
#include "platform/tracks.h"
#include "platform/user_data.h"
#include "tests/support/plug_in.h"

namespace movara::zarv {
namespace {

using examples::MovieOptions;
using examples::ObjectNode;
using testing::ElementsAre;
using Numbers = std::vector<int>;

// Gives the frame numbers expected when views appear in order: Counting(12, 4) is 4 to 15.
Numbers Counting(int count, int first = 0) {
    Numbers numbers(count);
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}

Bytes Stored(BigEndian<std::uint32_t> number) {
    return ToBytes(BytesOfRecord(number));
}

// The hook changes one field of the object's stored record while the movie is being made. The type
// of value is kept out of template deduction, so a plain 2 converts to the field's own type
// instead of clashing with it.
template <typename Field>
examples::NodeHook SetInRecord(Field ObjectInfoRecord::*field, std::type_identity_t<Field> value) {
    return [=](AtomContainer, AtomContainer sample) {
        StoredRecord<ObjectInfoRecord>::Find(sample).Set(field, value);
    };
}

// Laid over a file's bytes from the edit list's type code on, so the fields must keep the order
// and sizes of the stored atom. The atom's size, which stands before the type, is left out, and
// only the first edit is reached.
struct StoredEdits {
    BigEndian<FourCC> type;
    std::array<Byte, 4> versionAndFlags;
    BigEndian<std::uint32_t> count;
    BigEndian<Time> duration;
    BigEndian<Time> mediaTime;
};

// Those of the first video track.
StoredEdits& EditsIn(Bytes& file) {
    // The last mvhd belongs to the newest movie when a file holds several. The first vmhd behind
    // it lies in the first video track, and a track stores its edit list ahead of its media, so
    // the nearest elst before that point is the wanted one.
    const std::string text = ToText(file);
    const std::size_t header = text.find("vmhd", text.rfind("mvhd"));
    // The reference points into file: a change through it edits those bytes, and it holds only
    // until file is resized or destroyed.
    return reinterpret_cast<StoredEdits&>(file.at(text.rfind("elst", header)));
}

// What a viewer sees at each view's time, with the duration in the media's time scale. The edit is
// applied here, because ffmpeg drops a frame that an edit begins in the middle of.
std::vector<DecodedFrame> DecodeViews(const Path& movie, int count, int viewDuration) {
    Bytes file = ReadFile(movie);
    StoredEdits& edits = EditsIn(file);
    // One media time is applied to the whole row of views below, which is right only for a single
    // edit.
    EXPECT_EQ(edits.count, 1U);
    // Renaming the atom hides the edit list from ffmpeg and leaves the sizes and offsets in the
    // file as they were. The media time can still be read through edits afterwards.
    edits.type = "free"_cc;
    const Path unedited = movie.parent_path() / "unedited.mov";
    WriteFile(unedited, file);

    const std::vector<Packet> packets = ProbePackets(unedited, "v:0");
    const std::vector<DecodedFrame> frames = DecodeFrames(unedited);
    std::vector<DecodedFrame> views;
    for (int view = 0; view < count; ++view) {
        // With a media time of 40 and views of 60 units, view 2 is looked up at 40 + 2 * 60 = 160.
        const std::int64_t time = edits.mediaTime + view * viewDuration;
        // Finds the first packet that starts after this time; the one before it is on show. This
        // needs packets sorted by time and one decoded frame for each of them. A time before the
        // first packet gives index -1, which at() rejects.
        const auto after = std::ranges::upper_bound(packets, time, {}, &Packet::time);
        views.push_back(frames.at(after - packets.begin() - 1));
    }
    return views;
}

Numbers ViewsShown(const Path& movie, int count, int viewDuration = 60) {
    return FrameNumbersOf(DecodeViews(movie, count, viewDuration));
}

// The last frame of each chain when the chain is all that a decoder is given. Only the first frame
// of a chain is a key frame, so cutting the media at its key frames gives one file per chain.
std::vector<DecodedFrame> DecodeChainsAlone(const Path& movie) {
    const Path folder = movie.parent_path() / "chains";
    // One test calls this for several block sizes, and chains left from the export before would be
    // taken for new ones.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    // The segment time is so short that a cut is due at each key frame, and copying the stream
    // keeps the exporter's own frames. The padded numbers make the order of names the order of the
    // chains, up to 1000 of them.
    Ffmpeg({"-ignore_editlist", "1", "-i", movie, "-map", "0:v:0", "-c", "copy", "-f", "segment",
            "-segment_time", "0.000001", "-segment_format", "nut", folder / "%03d.nut"});
    // A directory is listed in no fixed order; the set sorts the paths.
    const std::set<Path> chains(std::filesystem::directory_iterator(folder), {});
    std::vector<DecodedFrame> views;
    for (const Path& chain : chains) views.push_back(DecodeFrames(chain).back());
    return views;
}

// Average absolute difference per colour value. Both pictures must have the same size, since the
// second is read to the length of the first. The sum starts from 0.0 and so is a double, which
// keeps the division from dropping the fraction.
double MeanDifference(const DecodedFrame& first, const DecodedFrame& second) {
    const auto distance = [](int a, int b) { return std::abs(a - b); };
    return std::inner_product(first.rgb.begin(), first.rgb.end(), second.rgb.begin(), 0.0,
                              std::plus(), distance) /
           first.rgb.size();
}

// Gives a test its source path, its result path and one exporter. Settings stay on that exporter
// from one export to the next, so a test that exports repeatedly has to set again whatever should
// differ.
class ObjectExportTest : public FrameworkTest {
protected:
    void MakeSource(const ObjectNode& object = {}, const MovieOptions& options = {}) {
        std::filesystem::remove(source_);
        examples::MakeVrMovie(LocationOf("source.mov"), {object}, options);
    }

    Result Export() {
        // An export into a file that already holds a movie puts the new one behind it, which would
        // shift the offsets that tests compare. Removing the file also makes its presence
        // afterwards a sign that this export created it.
        std::filesystem::remove(result_);
        return ExportMovie(exporter_, source_, result_);
    }

    // Calls the exporter directly, for tests that pass a loaded movie, a certain track or a part
    // of the time. A duration of 0 exports the whole movie. Unlike the overload above, this one
    // leaves an existing result file in place.
    Result Export(Movie movie, Track track, Time start = 0, Time duration = 0) {
        const FileSpec location = LocationOf("result.mov");
        return CodeOf(
            Exporter_WriteFile(exporter_.get(), &location, movie, track, start, duration));
    }

    void SetBlockSize(std::uint32_t size) { ChangeSetting(exporter_, {"bsiz"_cc}, Stored(size)); }

    // Fills two fields of a 14-byte record, the codec at byte 0 and the quality at byte 10, and
    // leaves the rest as written here. Calling it without a quality sets normal quality again.
    void SetCodec(FourCC codecType, Quality quality = kNormalQuality) {
        Bytes spatial = FromHex("00000000 00000000 0020 00000000");
        StoreBigEndian(&spatial[0], codecType);
        StoreBigEndian(&spatial[10], quality);
        ChangeSetting(exporter_, {"vide"_cc, "sptl"_cc}, spatial);
    }

    // The rate takes the first four bytes of a 16-byte record; the other twelve stay fixed.
    void SetDataRate(std::uint32_t rate) {
        Bytes limits = FromHex("00000000 00000053 00000100 00000100");
        StoreBigEndian(limits.data(), rate);
        ChangeSetting(exporter_, {"vide"_cc, "drat"_cc}, limits);
    }

    const Path source_ = PathOf("source.mov");
    const Path result_ = PathOf("result.mov");
    const OwnedInstance exporter_ = OpenComponent(ObjectExporterComponent());
};

// The views whose frames make up a view's stretch of the media, with their durations.
using Stretch = std::vector<std::pair<int, std::int64_t>>;

// Checks three things for one object of 36 views: where frames lie in the file, which frames fill
// a view's stretch, and that the views still appear in order. A frame must lie behind those it is
// decoded from. With a block size of 3, view 6 needs 17 and 17 needs 16, so 17 is written before 6
// although its number is higher.
TEST_F(ObjectExportTest, FramesLieInTheOrderInWhichTheChainsNeedThem) {
    MakeSource({.columns = 12, .rows = 3});
    const struct {
        std::uint32_t blockSize;
        // Views in the order in which their own frames lie in the file.
        Numbers order;
        // A stretch of 60 is split into as many parts as the block size, and the first frame of a
        // shorter chain takes the spare parts. With size 4 a part is 15, so the three frames of
        // view 6 last 30, 15 and 15.
        std::map<int, Stretch> stretches;
    } cases[] = {
        {1, Counting(36), {{6, {{6, 60}}}}},
        {2,
         {13, 16, 19, 22, 0, 1,  2,  12, 14, 24, 25, 26, 3,  4,  5,  15, 17, 27,
          28, 29, 6,  7,  8, 18, 20, 30, 31, 32, 9,  10, 11, 21, 23, 33, 34, 35},
         {{6, {{19, 30}, {6, 30}}}}},
        {3,
         {13, 16, 21, 0,  1,  2, 12, 14, 24, 25, 26, 3,  4,  5,  17, 6,  15, 18,
          27, 28, 29, 30, 20, 7, 8,  9,  10, 22, 11, 19, 23, 31, 32, 33, 34, 35},
         {{0, {{13, 40}, {0, 20}}}, {6, {{16, 20}, {17, 20}, {6, 20}}}}},
        {4,
         {14, 20, 13, 0, 1, 2,  3,  15, 4,  12, 16, 24, 25, 26, 27, 28, 19, 18,
          5,  6,  7,  8, 9, 21, 10, 22, 11, 17, 23, 29, 30, 31, 32, 33, 34, 35},
         {{5, {{20, 15}, {19, 15}, {18, 15}, {5, 15}}}, {6, {{20, 30}, {19, 15}, {6, 15}}}}},
    };
    for (const auto& [blockSize, order, stretches] : cases) {
        SCOPED_TRACE(blockSize);
        SetBlockSize(blockSize);
        ASSERT_OK(Export());
        EXPECT_EQ(ViewsShown(result_, 36), Counting(36));

        // A view's own frame is the one that ends its stretch.
        const std::vector<Packet> packets = ProbePackets(result_, "v:0");
        // Keyed by file offset, so walking the map gives the order of writing. It also leads from
        // a packet back to the view whose own frame it holds.
        std::map<std::int64_t, int> viewAtOffset;
        std::int64_t bytes = 0;
        for (const Packet& packet : packets) {
            // A stored frame can serve in several stretches, but it ends only the one of its own
            // view. For view 6 with size 3 the packets start at 360, 380 and 400 and last 20 each;
            // just the last gives 40 + 20 = 60. Each frame's size is thus added once.
            if (packet.time % 60 + packet.duration != 60) continue;
            viewAtOffset[packet.offset] = static_cast<int>(packet.time / 60);
            bytes += packet.size;
        }
        Numbers written;
        for (const auto& [offset, writtenView] : viewAtOffset) written.push_back(writtenView);
        EXPECT_EQ(written, order);
        // The first frame follows two headers of 8 bytes: an atom that is nothing but its header,
        // and the header of the media data.
        EXPECT_EQ(viewAtOffset.begin()->first, 16);

        for (const auto& [view, stretch] : stretches) {
            Stretch frames;
            for (const Packet& packet : packets) {
                if (packet.time / 60 == view) {
                    // Frames borrowed from other views are named by the view they belong to, found
                    // through their offset.
                    frames.emplace_back(viewAtOffset.at(packet.offset), packet.duration);
                }
            }
            EXPECT_EQ(frames, stretch) << view;
        }

        const Bytes file = ReadFile(result_);
        EXPECT_EQ(ToBytes(std::span(file).first(8)), FromHex("00000008 77696465"));
        EXPECT_EQ(ToText(std::span(file).subspan(12, 4)), "mdat");
        // The atom's size counts its own 8-byte header as well.
        EXPECT_GE(LoadBigEndian<std::uint32_t>(&file[8]), 8 + bytes);
    }
}

// A chain that was decoded from other bytes than it was compressed from would blur its view.
TEST_F(ObjectExportTest, EveryViewIsAShortChainThatDecodesToItsOwnPicture) {
    // Fourteen columns make two blocks of seven at size 4. The key lies in the middle of a block
    // and its edge three steps away, so the longest chain has the full four frames.
    MakeSource({.columns = 14, .rows = 2}, {.frameWidth = 48, .frameHeight = 48, .scenery = true});
    const std::vector<DecodedFrame> originals = DecodeFrames(source_);
    SetDataRate(3000);
    for (int blockSize = 1; blockSize <= 4; ++blockSize) {
        SCOPED_TRACE(blockSize);
        SetBlockSize(blockSize);
        ASSERT_OK(Export());

        Numbers chainLengths(28);
        for (const Packet& packet : ProbePackets(result_, "v:0")) {
            // A chain starts with its view's stretch, and its key frame is the only one in it.
            EXPECT_EQ(packet.isKeyFrame, packet.time % 60 == 0);
            ++chainLengths.at(packet.time / 60);
        }
        EXPECT_EQ(std::ranges::max(chainLengths), blockSize);

        // The first list is decoded in one run through the track, the second from one chain at a
        // time. A frame that leaned on anything outside its chain would differ in the second.
        for (const auto& views : {DecodeViews(result_, 28, 60), DecodeChainsAlone(result_)}) {
            ASSERT_EQ(views.size(), 28);
            for (int view = 0; view < 28; ++view) {
                const auto distance = [&](int original) {
                    return MeanDifference(views[view], originals[original]);
                };
                // The picture must be nearer to its own original than to the other 27, and the
                // next check keeps that nearest one from being merely the least bad.
                EXPECT_EQ(std::ranges::min(Counting(28), {}, distance), view);
                EXPECT_LT(distance(view), 22);
            }
        }
    }
}

// Times must survive three steps: an export, a flatten of the result, and an export of the
// flattened movie with another block size, where the frames to be read are themselves parts of
// chains.
TEST_F(ObjectExportTest, ViewsKeepTheirTimesThroughASecondExportAndAFlatten) {
    const struct {
        const char* name;
        MovieOptions options;
        // In units of the exported image media. The frame durations count 600ths of a second: 20
        // of them at a scale of 1000 are 33.3, cut to 33, and the default 60 at a scale of 70 are
        // 7.
        int viewDuration;
    } cases[] = {
        {"no multiple of the block size", {.frameDuration = 50}, 50},
        {"as short as the block size", {.frameDuration = 3}, 3},
        {"slow", {.frameDuration = 3600}, 3600},
        {"too slow for a frame rate", {.frameDuration = 9000}, 9000},
        {"finer than the movie", {.frameDuration = 20, .imageTimeScale = 1000}, 33},
        {"coarser than the movie", {.imageTimeScale = 70, .movieTimeScale = 1000}, 7},
    };
    const OwnedInstance flattener = OpenComponent(FlattenerComponent());
    for (const auto& [name, options, viewDuration] : cases) {
        SCOPED_TRACE(name);
        MakeSource({.columns = 5, .rows = 3}, options);
        SetBlockSize(3);
        ASSERT_OK(Export());
        EXPECT_EQ(ViewsShown(result_, 15, viewDuration), Counting(15));

        // The flattened movie goes to the source path, so the second export below reads chains
        // instead of plain frames.
        ASSERT_OK(ExportMovie(flattener, result_, source_));
        EXPECT_EQ(ViewsShown(source_, 15, viewDuration), Counting(15));

        SetBlockSize(2);
        ASSERT_OK(Export());
        EXPECT_EQ(ViewsShown(result_, 15, viewDuration), Counting(15));
        // Blocks of size 2 are three columns wide, and five columns are split into two and three.
        // Two blocks have two keys, which leaves 15 - 2 = 13 other frames.
        EXPECT_EQ(std::ranges::count(ProbePackets(result_, "v:0"), false, &Packet::isKeyFrame), 13);
    }
}

TEST_F(ObjectExportTest, AGivenTrackOfAnotherTimeScaleIsConverted) {
    MakeSource({.columns = 9, .rows = 2}, {.frameDuration = 50});
    examples::MakeVrMovie(LocationOf("other.mov"), {ObjectNode{.columns = 9, .rows = 2}},
                          {.frameDuration = 50, .imageTimeScale = 1200});
    const OwnedMovie other = LoadMovie(PathOf("other.mov"));
    // The track belongs to other, which must stay loaded during the export; the temporary source
    // movie lives until the call returns. Fifty 600ths of a second are 100 units at the track's
    // scale of 1200.
    ASSERT_OK(Export(LoadMovie(source_).get(), LastTrackOfType(other.get(), kVideoMedia)));
    EXPECT_EQ(ViewsShown(result_, 18, 100), Counting(18));
}

// The image track gets a size and a mode that differ from those of the hot spot track, so that
// values left behind or mixed up would show.
TEST_F(ObjectExportTest, TheOtherTracksTheirReferencesAndTheControllerComeAlong) {
    MakeSource({}, {.hotSpotTrack = true, .soundTrack = true, .adjust = [](Movie movie) {
                        Track image = Movie_GetTrackByIndex(movie, 1);
                        Track_SetDimensions(image, 48 * kFixedOne, 16 * kFixedOne);
                        Track_SetAttr16_0x51(image, -3);
                        Track_SetAttr16_0x51(Movie_GetTrackByIndex(movie, 2), 7);
                    }});
    ASSERT_OK(Export());
    EXPECT_EQ(DecodeSound(result_), DecodeSound(source_));
    EXPECT_EQ(FrameChecksums(result_, "v:1"), FrameChecksums(source_, "v:1"));
    EXPECT_EQ(DecodeFrames(result_).at(0).width, 48);

    const OwnedMovie movie = LoadMovie(result_);
    ASSERT_EQ(Movie_GetTrackCount(movie.get()), 5);
    const auto track = [&](int index) { return Movie_GetTrackByIndex(movie.get(), index); };
    EXPECT_EQ(Track_GetReference(track(4), kObjectMedia, 1), track(5));
    EXPECT_EQ(Track_GetReference(track(5), kImageReference, 1), track(1));
    EXPECT_EQ(Track_GetReference(track(5), kHotSpotReference, 1), track(2));
    EXPECT_EQ(Track_GetAttr16_0x50(track(1)), -3);
    EXPECT_EQ(Track_GetAttr16_0x50(track(2)), 7);
    // Track 3 is left out because it holds the sound. The other four have the new width although
    // only the image track was resized.
    for (const int index : {1, 2, 4, 5}) {
        Fixed width = 0;
        Track_GetDimensions(track(index), &width, nullptr);
        EXPECT_EQ(width, 48 * kFixedOne) << index;
    }

    const OwnedBlock item = MakeBlock();
    UserData userData = Movie_GetUserData(movie.get());
    EXPECT_OK(UserData_GetItemIntoHandle(userData, item.get(), kControllerTypeItem, 1));
    EXPECT_EQ(ToText(BytesOf(item.get())), "zarv");
    EXPECT_EQ(UserData_GetItemIntoHandle(userData, item.get(), kNavigationItem, 1),
              Result::UserDataNotFound);
}

// Without its other tracks the new movie would be no object movie.
TEST_F(ObjectExportTest, ATrackThatCannotBeCopiedEndsTheExportAndNoMovieIsStored) {
    MakeSource({}, {.hotSpotTrack = true});
    const OwnedMovie movie = LoadMovie(source_);
    // Changes the movie in memory only, so that movie is exported instead of one loaded again from
    // the source file.
    AppendFrameBeyondFile(Movie_GetTrackByIndex(movie.get(), 2));
    EXPECT_EQ(Export(movie.get(), nullptr), Result::EndOfData);
    EXPECT_THROWS_CODE(LoadMovie(result_), Result::NotAMovie);
}

// The object track gets a second image reference, which points to the hot spot track, and the
// sample's record names reference 2. The exported views must then show hot spot colours instead of
// pictures.
TEST_F(ObjectExportTest, AmongSeveralImageReferencesTheObjectSampleChooses) {
    const auto nameTheSecond = [](AtomContainer, AtomContainer sample) {
        StoredRecord<TrackReferenceRecord>::Find(sample, kRootAtom, kImageTrackAtom)
            .Set(&TrackReferenceRecord::index, 2);
    };
    const auto referToTheHotSpots = [](Movie movie) {
        Track_AddReference(LastTrackOfType(movie, kObjectMedia), Movie_GetTrackByIndex(movie, 2),
                           kImageReference, nullptr);
    };
    MakeSource({.adjust = nameTheSecond}, {.hotSpotTrack = true, .adjust = referToTheHotSpots});
    ASSERT_OK(Export());
    EXPECT_EQ(ViewsShown(result_, 18), Counting(18, examples::kFirstHotSpotColour));
}

TEST_F(ObjectExportTest, FramesThatTheTrackDoesNotShowAreNoViews) {
    MakeSource({.adjust = SetInRecord(&ObjectInfoRecord::rows, 2)});
    Bytes file = ReadFile(source_);
    // The edit shows 12 frames from frame 4 on, so frames 0 to 3, 16 and 17 are outside it. Two
    // rows of six columns ask for just these 12 views, and view 0 has to be frame 4.
    EditsIn(file).duration = 12 * 60;
    EditsIn(file).mediaTime = 4 * 60;
    WriteFile(source_, file);

    ASSERT_OK(Export());
    EXPECT_EQ(ViewsShown(result_, 12), Counting(12, 4));
}

TEST_F(ObjectExportTest, EveryCodecGivesTheViewsAlsoWhenTheSourceMixesCodecs) {
    // The first eight frames are JPEG and the other ten PNG, each painted in the one colour that
    // stands for its number.
    MakeSource({}, {.makeFrame = [](int number) {
                   const auto flat = [=](double, double) {
                       return examples::ColourOfFrame(number);
                   };
                   return examples::PaintFrame(32, 24, number < 8 ? kJpegCodec : kPngCodec, flat);
               }});
    for (const auto& [codecType, stored] :
         {std::pair(kVectorQuantiserCodec, "SVQ1\n"), std::pair(kJpegCodec, "jpeg\n"),
          std::pair(kRawCodec, "WRAW\n")}) {
        SetCodec(codecType);
        ASSERT_OK(Export());
        EXPECT_EQ(Ffprobe({"-select_streams", "v:0", "-show_entries", "stream=codec_tag_string",
                           "-of", "csv=p=0", result_}),
                  stored);
        EXPECT_EQ(ViewsShown(result_, 18), Counting(18)) << stored;
    }

    // Without a codec the frames are copied, and each needs its own description to be read again.
    SetCodec(FourCC::None);
    ASSERT_OK(Export());
    // The copied movie becomes the source, and compressing it to PNG forces its frames to be
    // decoded.
    std::filesystem::rename(result_, source_);
    SetCodec(kPngCodec);
    ASSERT_OK(Export());
    EXPECT_EQ(ViewsShown(result_, 18), Counting(18));

    // This is a codec type that has no compressor, unlike FourCC::None above, which asks for
    // copying.
    SetCodec("none"_cc);
    EXPECT_EQ(Export(), Result::CodecNotFound);
}

// The five views form one block whose key is (5 + 1) / 2 - 1 = 2. View 3 is empty and shows the
// key again, while an empty view 2 would leave the chains without a start.
TEST_F(ObjectExportTest, AnEmptyFrameRepeatsTheOneBeforeItButAKeyMustHaveBytes) {
    const auto withEmptyFrame = [](int empty) {
        return MovieOptions{.makeFrame = [=](int number) {
            const auto flat = [=](double, double) { return examples::ColourOfFrame(number); };
            auto frame = examples::PaintFrame(32, 24, kJpegCodec, flat);
            if (number == empty) frame.data = MakeBlock();
            return frame;
        }};
    };
    SetCodec(FourCC::None);
    MakeSource({.columns = 5, .rows = 1}, withEmptyFrame(3));
    ASSERT_OK(Export());
    EXPECT_THAT(ViewsShown(result_, 5), ElementsAre(0, 1, 2, 2, 4));

    MakeSource({.columns = 5, .rows = 1}, withEmptyFrame(2));
    EXPECT_EQ(Export(), Result::BadParameter);
}

TEST_F(ObjectExportTest, ALowerQualityOrDataRateGivesASmallerFile) {
    MakeSource({.columns = 5, .rows = 1}, {.frameWidth = 96, .frameHeight = 96, .scenery = true});
    // Sets both quality and rate on every call, because the exporter keeps them from the call
    // before.
    const auto sizeWith = [&](Quality quality, std::uint32_t dataRate) {
        SetCodec(kVectorQuantiserCodec, quality);
        SetDataRate(dataRate);
        EXPECT_OK(Export());
        return std::filesystem::file_size(result_);
    };
    const auto normal = sizeWith(kNormalQuality, 0);
    const auto low = sizeWith(kLowQuality, 0);
    const auto limited = sizeWith(kNormalQuality, 7000);
    EXPECT_LT(low, limited);
    EXPECT_LT(limited, normal);

    // Ten views a second.
    for (const Packet& packet : ProbePackets(result_, "v:0")) EXPECT_LE(packet.size, 700);
    // A rate that cannot be met lowers the quality no further than low, and a generous rate gives
    // the same size as no limit.
    EXPECT_EQ(sizeWith(kNormalQuality, 1), low);
    EXPECT_EQ(sizeWith(kNormalQuality, 1'000'000), normal);
}

// The records are changed after a valid movie has been described, so the counts in them need not
// fit the frames. The row count 0x80000003 times six columns is 0x300000012, which 32 bits cut to
// 18, exactly the number of frames; the product must be checked in a wider type.
TEST_F(ObjectExportTest, AnUnusableMovieIsRefusedBeforeAFileIsMade) {
    using Record = ObjectInfoRecord;
    const auto dropImage = [](Movie movie) { Track_Dispose(Movie_GetTrackByIndex(movie, 1)); };
    const struct {
        const char* name;
        std::vector<examples::Node> nodes;
        MovieOptions options;
    } cases[] = {
        {"a panorama", {examples::PanoramaNode{}}},
        {"two objects", {ObjectNode{}, ObjectNode{.id = 2}}},
        {"a tour", {ObjectNode{}, examples::PanoramaNode{.id = 2}}},
        {"two view states", {ObjectNode{.viewStates = 2}}},
        {"no columns", {ObjectNode{.adjust = SetInRecord(&Record::columns, 0)}}},
        {"18 views modulo 2^32", {ObjectNode{.adjust = SetInRecord(&Record::rows, 0x80000003)}}},
        {"far more views than frames",
         {ObjectNode{.adjust = SetInRecord(&Record::rows, 100'000)}},
         {.frameDuration = 1'000'000}},
        {"views shorter than a chain", {ObjectNode{}}, {.frameDuration = 2}},
        {"no image track", {ObjectNode{}}, {.adjust = dropImage}},
    };
    for (const auto& [name, nodes, options] : cases) {
        // MakeSource takes a single object, so movies with other nodes are made here directly.
        std::filesystem::remove(source_);
        examples::MakeVrMovie(LocationOf("source.mov"), nodes, options);
        EXPECT_EQ(Export(), Result::BadParameter) << name;
        EXPECT_FALSE(exists(result_)) << name;
    }
    EXPECT_EQ(Export(nullptr, nullptr), Result::BadParameter);

    MakeSource();
    // Sizes 1 to 4 are valid. Blocks are 2 * size - 1 wide, and for 0x80000003 that wraps to 5 in
    // 32 bits, so the size has to be checked before a width is computed from it.
    for (const std::uint32_t blockSize : {0U, 5U, 0x80000003U}) {
        SetBlockSize(blockSize);
        EXPECT_EQ(Export(), Result::BadParameter) << blockSize;
    }
}

TEST_F(ObjectExportTest, ProgressCountsTheFramesWritten) {
    MakeSource({.columns = 4, .rows = 1});
    const ProgressLog log(exporter_);
    ASSERT_OK(Export());
    std::vector<std::pair<ProgressMessage, Fixed>> calls;
    for (const ProgressLog::Call& call : log.calls) {
        EXPECT_EQ(call.operation, ProgressOperation::Export);
        EXPECT_EQ(call.movie, nullptr);
        calls.emplace_back(call.message, call.fraction);
    }
    using enum ProgressMessage;
    // Fractions are 16.16 fixed-point numbers: one of four frames is 0x10000 / 4 = 0x4000.
    EXPECT_EQ(calls, (decltype(calls){{Open, 0},
                                      {Update, 0x4000},
                                      {Update, 0x8000},
                                      {Update, 0xC000},
                                      {Update, 0x10000},
                                      {Close, 0}}));
}

TEST_F(ObjectExportTest, AStopStoresNoMovieUnlessEveryViewIsWritten) {
    MakeSource({.columns = 4, .rows = 1});
    for (std::size_t call = 1; call <= 6; ++call) {
        ProgressLog log(exporter_);
        log.stopAtCall = call;
        // Call 1 opens, calls 2 to 5 report one to four frames written, and call 6 closes. A stop
        // loses views only at calls 2 to 4; at call 5 the last frame is already written.
        const bool losesViews = call >= 2 && call <= 4;
        EXPECT_EQ(Export(), losesViews ? Result::Cancelled : Result::Ok) << call;
        EXPECT_THROWS_CODE(LoadMovie(result_), losesViews ? Result::NotAMovie : Result::Ok) << call;
        EXPECT_EQ(log.calls.back().message, ProgressMessage::Close);
    }

    // The logs have ended with their loop, so the next export runs without a progress procedure.
    Exporter_SetProgressProc(exporter_.get(), nullptr, 0);
    // The last export of the loop stored a movie, and the overload used next does not remove it.
    std::filesystem::remove(result_);
    // Three views' time is given where the object has four.
    EXPECT_EQ(Export(LoadMovie(source_).get(), nullptr, 0, 3 * 60), Result::EndOfData);
    EXPECT_THROWS_CODE(LoadMovie(result_), Result::NotAMovie);
}

TEST_F(ObjectExportTest, ATargetThatHoldsAMovieGetsTheNewOneBehindIt) {
    MakeSource({.columns = 2, .rows = 1});
    ASSERT_OK(Export());
    const auto oldSize = static_cast<std::int64_t>(file_size(result_));
    MakeSource();
    // Calls ExportMovie directly because the fixture's Export would delete the target first. The
    // old movie has 2 views and the new one 18, so the check below cannot pass on the old one.
    ASSERT_OK(ExportMovie(exporter_, source_, result_));
    EXPECT_EQ(ViewsShown(result_, 18), Counting(18));
    EXPECT_EQ(std::ranges::min(ProbePackets(result_, "v:0"), {}, &Packet::offset).offset,
              oldSize + 16);

    const Bytes before = ReadFile(source_);
    EXPECT_EQ(ExportMovie(exporter_, source_, source_), Result::FileBusy);
    EXPECT_EQ(ReadFile(source_), before);
}

// At 600 units a second a step of 6 gives 100 frames a second and a step of 6000 gives 0.1, which
// is 0x1999 after truncation. The steps just outside, 5 and 6001, give 0 for no estimate.
TEST_F(ObjectExportTest, TheFrameRateIsEstimatedOnlyFromLikelySteps) {
    for (const auto& [step, rate] : std::map<Time, Fixed>{
             {5, 0}, {6, 100 * kFixedOne}, {40, 15 * kFixedOne}, {6000, 0x1999}, {6001, 0}}) {
        MakeSource({.columns = 3, .rows = 1}, {.frameDuration = step});
        EXPECT_EQ(EstimateFrameRate(LoadMovie(source_).get()), rate) << step;
    }
}

}  // namespace
}  // namespace movara::zarv
