/*
 * Compresses the views along their chains, then builds the output track from references to the
 * stored frames. `WriteFrames` has to finish first, because it fills the plan's `frameOfView`,
 * which `FillOutputTrack` reads for every view. Chains overlap, so a frame may be compressed many
 * times, but its bytes are stored once and several stretches can refer to them.
 */
#include "objectexport/view_writer.h"

#include "platform/tracks.h"

namespace movara::zarv {
namespace {

void AddSampleReference(Media media, const WrittenFrame& frame, Time duration) {
    const SampleReference64 reference{
        .offset = frame.offset, .size = frame.size, .duration = duration, .flags = frame.flags};
    Check(Media_AddSampleReferences64(media, frame.description, 1, &reference, nullptr));
}

}  // namespace

ExportProgress::ExportProgress(const Progress& progress) : progress_(progress) {
    Send(ProgressMessage::Open, 0);
}

ExportProgress::~ExportProgress() {
    Send(ProgressMessage::Close, 0);
}

Result ExportProgress::Update(std::size_t done, std::size_t total) const {
    const Fixed fraction =
        Math_DoubleToFixed(static_cast<double>(done) / static_cast<double>(total));
    return Send(ProgressMessage::Update, std::min(fraction, kFixedOne));
}

Result ExportProgress::Send(ProgressMessage message, Fixed fraction) const {
    return progress_.Send(nullptr, message, ProgressOperation::Export, fraction);
}

// The source is kept by reference and must outlive the writer. Its sample gets a new block here,
// whose size `RecordFrame` reads after a compression.
ViewWriter::ViewWriter(ViewPlan plan, const ViewTiming& timing, ExportDataSource& source)
    : plan_(std::move(plan)), timing_(timing), source_(source) {
    source_.sample.data = MakeBlock();
}

void ViewWriter::WriteFrames(Destination& destination, const ExportProgress& progress) {
    Result stop = Result::Ok;
    for (std::size_t position = 0; position < plan_.order.size() && stop == Result::Ok;
         ++position) {
        // The span points into the temporary chain, which lives until the call returns.
        stop = WriteChain(GetReferenceChain(plan_, position).Views(), destination, progress);
    }

    // A stop that comes after the last frame loses nothing.
    const auto isWritten = [](const auto& frame) { return frame.has_value(); };
    // A view ends the chain of its own position, so a loop that runs through leaves no frame
    // missing; if one is, `stop` holds the reason.
    Require(std::ranges::all_of(plan_.frameOfView, isWritten), stop);
}

Result ViewWriter::WriteChain(std::span<const View> chain, Destination& destination,
                              const ExportProgress& progress) {
    std::optional<View> previous;
    for (const View view : chain) {
        if (!FetchFrame(source_, timing_.SourceTimeOf(view))) return Result::EndOfData;

        // A frame that is written already is still compressed, for the sake of those after it.
        CompressFrame(source_, !previous);
        if (!plan_.frameOfView[view] && RecordFrame(view, previous, destination)) {
            const Result answer = progress.Update(++framesWritten_, plan_.order.size());
            if (answer != Result::Ok) return answer;
        }
        previous = view;
    }
    return Result::Ok;
}

// Answers whether there was anything to write. An empty frame says that the view looks like the one
// before it, so it takes that one's bytes.
bool ViewWriter::RecordFrame(View view, std::optional<View> previous, Destination& destination) {
    const Sample& sample = source_.sample;
    const auto size = static_cast<std::uint32_t>(Mem_GetBlockSize(sample.data.get()));
    std::optional<WrittenFrame>& frame = plan_.frameOfView[view];
    if (size == 0) {
        // The frame before it in the chain is recorded by now. Only a chain's first view, its key,
        // has none before it.
        frame = plan_.frameOfView[*Required(previous)];
        frame->flags = SampleFlags::KeyFrame;
        return false;
    }
    frame = {destination.AppendFrame(sample.data.get()), size, sample.flags,
             KeepDescription(sample.description)};
    return true;
}

// The answer is a block that `descriptions_` owns, so a written frame's description outlasts a
// change of the source's own.
Block ViewWriter::KeepDescription(Block description) {
    const std::span<const Byte> bytes = BytesOf(description);
    for (const OwnedBlock& kept : descriptions_) {
        if (std::ranges::equal(BytesOf(kept.get()), bytes)) return kept.get();
    }
    return descriptions_.emplace_back(MakeBlock(bytes)).get();
}

void ViewWriter::FillOutputTrack() const {
    const Output& output = source_.output;
    for (View view = 0; view < plan_.order.size(); ++view) {
        const ReferenceChain chain = GetReferenceChain(plan_, plan_.positionOfView[view]);
        // The key takes what the others leave: in a stretch of 17 with frames of 4, a chain of
        // three lasts 9, 4 and 4.
        Time duration = timing_.KeyDuration(view, chain.Views().size());
        for (const View element : chain.Views()) {
            AddSampleReference(output.media, *plan_.frameOfView[element], duration);
            duration = timing_.FrameDuration();
        }
    }
    Check(Media_EndEdits(output.media));

    // Cuts view 0's stretch down to its last frame. With stretches of 16 and frames of 4, the
    // track starts at media time 12, and view 1's own frame, at 28, appears at 16.
    const Time start = timing_.TrackStart();
    const Time duration = Checked(Media_GetDuration(output.media)) - start;
    Check(Track_InsertMedia(output.track, 0, start, duration, kFixedOne));
}

}  // namespace movara::zarv
