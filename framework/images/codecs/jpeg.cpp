/*
 * Compresses X,R,G,B frames to JPEG and back in memory, through libjpeg. A session joins the
 * library's state to an error trap, and the library's work runs as steps inside that trap, where
 * an error jumps out and is thrown as a `Result`. The encoder uses a new session for each frame
 * but one output buffer for all. The decoder makes a reader for each frame, whose calls have a
 * fixed order: the constructor reads the header, `Start` settles the scale, and `Read` fetches the
 * rows.
 */
#include "framework/images/codecs/jpeg.h"

#include <csetjmp>
#include <cstdio>

// These need <cstdio> before them, and each other in this order.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "framework/images/description.h"

namespace movara {
namespace {

// Silences the library, and turns its errors into failures.
class ErrorTrap : jpeg_error_mgr, NonCopyable {
public:
    // `jpeg_std_error` fills in all the handlers, so the two replacements must come after it.
    ErrorTrap() : jpeg_error_mgr() {
        jpeg_std_error(this);
        error_exit = OnError;
        emit_message = OnMessage;
    }

    jpeg_error_mgr* Manager() { return this; }

    // An error leaves the steps by a long jump, so they own nothing that has a destructor.
    template <typename Steps>
    void Run(const Steps& steps) {
        // `setjmp` answers 0 at first and 1 after a jump from `Leave`. The exception is thus
        // thrown from this frame and never passes through the library's C code. The landing is
        // good only while `Run` is active, so a library call that can fail must not be made
        // outside it.
        if (setjmp(landing_) != 0) Fail(code_);
        steps();
    }

    [[noreturn]] static void Leave(jpeg_error_mgr* manager, Result code) {
        // The cast holds because `state.err` is set from `Manager()`, so each manager that arrives
        // here is the base of a trap.
        auto* trap = static_cast<ErrorTrap*>(manager);
        trap->code_ = code;
        std::longjmp(trap->landing_, 1);
    }

private:
    // The library relies on this handler not to return. `Leave` never does, so no case falls into
    // the next.
    static void OnError(j_common_ptr state) {
        switch (state->err->msg_code) {
            case JERR_OUT_OF_MEMORY: Leave(state->err, Result::OutOfMemory);
            case JERR_BAD_PRECISION:
            case JERR_CONVERSION_NOTIMPL:
            case JERR_SOF_UNSUPPORTED: Leave(state->err, Result::UnsupportedImage);
            default: Leave(state->err, Result::DamagedImage);
        }
    }

    // After these warnings the library would make up the pixels that it has lost.
    static void OnMessage(j_common_ptr state, int /*level*/) {
        // Other warnings and trace messages are dropped, and the work goes on.
        const int code = state->err->msg_code;
        if (code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE || code == JWRN_ARITH_BAD_CODE ||
            code == JWRN_MUST_RESYNC) {
            Leave(state->err, Result::DamagedImage);
        }
    }

    std::jmp_buf landing_{};
    Result code_ = Result::Ok;
};

// The library's state for one image.
template <typename State>
struct Session {
    // Creating the library's object clears the rest of the state but keeps `err`, so the manager
    // is set first and catches errors during creation too.
    Session() { state.err = errors.Manager(); }
    // The state starts as zeros, so this frees nothing if creation failed before there was any
    // memory to free.
    ~Session() { jpeg_destroy(reinterpret_cast<j_common_ptr>(&state)); }

    ErrorTrap errors;
    State state{};
};

// The library's quality, from 1 to 100, at each of the named qualities and evenly between them.
int PercentOf(Quality quality) {
    // One entry for each step of `kStep`, with a straight line between them: halfway from the
    // second to the third is 45 + 30 / 2 = 60. `kMaxQuality` must not exceed four steps, or the
    // entry above would lie outside the table.
    constexpr std::array kPercents{5, 45, 75, 90, 100};
    constexpr Quality kStep = kLowQuality;
    if (quality >= kMaxQuality) return kPercents.back();
    const int below = kPercents[quality / kStep];
    const int above = kPercents[quality / kStep + 1];
    return below + (above - below) * (quality % kStep) / kStep;
}

class JpegEncoder : public Encoder {
public:
    explicit JpegEncoder(const FrameFormat& format)
        : size_(format.size),
          frame_(Pool::Temporary, WorstCaseJpegSize(format), Allocation::Contents::Any) {}

    // Each frame stands alone, so the wish is ignored and the flags keep their default, a key
    // frame.
    EncodedFrame Encode(const PixelView& pixels, Quality quality, SampleFlags /*wish*/) override {
        Require(pixels.size == size_, Result::BadParameter);
        // This and the session live outside the steps, because a long jump out of them would run
        // no destructors.
        jpeg_destination_mgr output = Output();
        Session<jpeg_compress_struct> session;
        jpeg_compress_struct& state = session.state;
        session.errors.Run([&] {
            jpeg_create_compress(&state);
            // Set after creation, which would have cleared it.
            state.dest = &output;
            SetUp(state, quality);
            jpeg_start_compress(&state, TRUE);
            for (int y = 0; y < size_.height; ++y) {
                JSAMPROW row = pixels.Row(y);
                jpeg_write_scanlines(&state, &row, 1);
            }
            jpeg_finish_compress(&state);
        });
        // The library has moved `next_output_byte` just past the image. The next call writes over
        // the same buffer.
        return {.data = {frame_.Bytes(), output.next_output_byte}};
    }

private:
    [[nodiscard]] jpeg_destination_mgr Output() const {
        return {.next_output_byte = frame_.Bytes(),
                .free_in_buffer = frame_.Size(),
                .init_destination = [](j_compress_ptr) {},
                .empty_output_buffer = [](j_compress_ptr state) -> boolean {
                    // Called when the buffer is full. There is nowhere to flush it to, so the
                    // frame fails rather than being cut short.
                    ErrorTrap::Leave(state->err, Result::LimitExceeded);
                },
                .term_destination = [](j_compress_ptr) {}};
    }

    void SetUp(jpeg_compress_struct& state, Quality quality) const {
        state.image_width = size_.width;
        state.image_height = size_.height;
        state.input_components = kBytesPerPixel;
        // Must be set before the defaults, which choose the file's colour space from it. The
        // quality and sampling below change those defaults, so they follow.
        state.in_color_space = JCS_EXT_XRGB;
        jpeg_set_defaults(&state);
        jpeg_set_quality(&state, PercentOf(quality), TRUE);
        if (quality >= kMaxQuality) {  // colour at full resolution
            // By default the first component, luma, has factors of 2 against 1 for the two
            // colours, which halves colour both ways. With 1 for all three nothing is reduced.
            state.comp_info->h_samp_factor = state.comp_info->v_samp_factor = 1;
        }
    }

    Extent size_;
    Allocation frame_;
};

class JpegReader {
public:
    // The library keeps the pointer to `data`, which must outlive the reader.
    explicit JpegReader(std::span<const Byte> data) {
        session_.errors.Run([&] {
            jpeg_create_decompress(&session_.state);
            session_.state.progress = &progress_;
            jpeg_mem_src(&session_.state, data.data(), data.size());
            jpeg_read_header(&session_.state, TRUE);
        });
    }

    [[nodiscard]] Extent Size() const {
        return CheckImageSize({static_cast<int>(session_.state.image_width),
                               static_cast<int>(session_.state.image_height)});
    }

    // Answers the size that the pixels will have.
    Extent Start(Extent leastSize) {
        jpeg_decompress_struct& state = session_.state;
        state.out_color_space = JCS_EXT_XRGB;
        state.scale_num = 1;
        state.scale_denom = DivisorFor(leastSize);
        session_.errors.Run([&] { jpeg_start_decompress(&state); });
        // The library rounds up: 100 columns at an eighth become 13.
        return {static_cast<int>(state.output_width), static_cast<int>(state.output_height)};
    }

    // The view must have the size that `Start` answered, as each row of it takes one row of the
    // image. The session's destructor ends the decompression.
    void Read(const PixelView& pixels) {
        session_.errors.Run([&] {
            for (int y = 0; y < pixels.size.height; ++y) {
                JSAMPROW row = pixels.Row(y);
                jpeg_read_scanlines(&session_.state, &row, 1);
            }
        });
    }

private:
    [[nodiscard]] int DivisorFor(Extent leastSize) const {
        const Extent size = Size();
        // Tries 8, 4, 2 and 1. For 1000 by 800 and a least size of 200 by 150, 8 gives a width of
        // 125, too small, and 4 gives 250 by 200. An image smaller than the least size is decoded
        // at full size, not enlarged.
        int divisor = DCTSIZE;
        while (divisor > 1 && (size.width / divisor < leastSize.width ||
                               size.height / divisor < leastSize.height)) {
            divisor /= 2;
        }
        return divisor;
    }

    // The library calls this as it works. A progressive image can go over the whole picture again
    // for very few bytes, so the scans are limited and not just the data.
    static void LimitScans(j_common_ptr state) {
        if (reinterpret_cast<j_decompress_ptr>(state)->input_scan_number > limits::kJpegScans) {
            ErrorTrap::Leave(state->err, Result::LimitExceeded);
        }
    }

    // Declared before the session, whose state points to it.
    jpeg_progress_mgr progress_{.progress_monitor = LimitScans};
    Session<jpeg_decompress_struct> session_;
};

class JpegDecoder : public Decoder {
public:
    explicit JpegDecoder(const ImageDescription& description)
        : mostPixels_(MostPixelsOf(SizeOf(description))) {}

    PixelView Decode(std::span<const Byte> data, Extent leastSize) override {
        JpegReader reader(data);
        // Checked before `Start`, where the library allocates for the image. Only the area counts,
        // so other sides than the description's are accepted.
        Require(reader.Size().Area() <= mostPixels_, Result::DamagedImage);
        const Extent size = reader.Start(leastSize);
        // The pixels are kept while the decoded size stays the same; a different `leastSize` can
        // change it.
        if (size != pixels_.View().size) pixels_ = Pixels(size);
        reader.Read(pixels_.View());
        return pixels_.View();
    }

private:
    std::int64_t mostPixels_;
    Pixels pixels_;
};

}  // namespace

// The library's own bound: two bytes for each sample of the whole blocks, and the tables.
std::size_t WorstCaseJpegSize(const FrameFormat& format) {
    // Adding a whole block to each side covers rounding up to whole blocks. For 640 by 480 this
    // makes 656 * 496 * 6 + 2048 = 1954304 bytes.
    constexpr int kBlockSide = 16;
    constexpr int kMostBytesPerPixel = 6;
    constexpr int kHeaderBytes = 2048;
    const Extent padded{format.size.width + kBlockSide, format.size.height + kBlockSide};
    return padded.Area() * kMostBytesPerPixel + kHeaderBytes;
}

std::unique_ptr<Encoder> NewJpegEncoder(const FrameFormat& format) {
    return std::make_unique<JpegEncoder>(format);
}

std::unique_ptr<Decoder> NewJpegDecoder(const ImageDescription& description) {
    return std::make_unique<JpegDecoder>(description);
}

// Reads the header alone and decodes no pixels.
Extent SizeOfJpeg(std::span<const Byte> data) {
    return JpegReader(data).Size();
}

}  // namespace movara
