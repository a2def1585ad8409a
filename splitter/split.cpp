#include "splitter/split.h"

#include "library/util/shell/unique_name.h"
#include "splitter/hot_spots.h"
#include "splitter/html_page.h"
#include "splitter/names.h"
#include "splitter/node_movie.h"
#include "splitter/node_world.h"

namespace movara::zarv {
namespace {

constexpr ProgressOperation kOperation = ProgressOperation::Flatten;

class Split : NonCopyable {
public:
    Split(Movie movie, const FileSpec& destination, const Progress& progress,
          const SplitOptions& options)
        : source_(movie),
          workingLocation_(destination),
          base_(MakeNodeMovieBaseName(destination.name.View())),
          progress_(progress),
          options_(options) {}

    void Run() {
        source_.CollectTracks();
        world_ = Required(CollectSamplesOf(kWorldMedia), Result::InvalidMovie);
        nodeCount_ = world_->GetSampleTimeRange().count;
        const CTrackMedia* panoramas = CollectSamplesOf(kPanoramaMedia);
        const CTrackMedia* objects = CollectSamplesOf(kObjectMedia);
        Require(panoramas || objects, Result::InvalidMovie);

        if (objects) WriteNodes(*objects);
        if (panoramas) WriteNodes(*panoramas);
        if (options_.writeHtmlPage) {
            WriteHtmlPage(workingLocation_, written_, base_.full, options_.showController);
        }
    }

private:
    // Answers the first track of the type, or null.
    CTrackMedia* CollectSamplesOf(FourCC mediaType) {
        CTrackMedia* track = source_.FindTrackMediaOfType(mediaType, 1);
        if (track) track->CollectSamples();
        return track;
    }

    void WriteNodes(const CTrackMedia& nodeTrack) {
        for (CMediaSample* sample : nodeTrack.Samples()) {
            // The node's information stays loaded, since the page lists its hot spots.
            WriteNode(LoadSourceNode(source_, *world_, *sample));
            sample->DisposeHandles();
            ReportProgress(written_.GetCount(), nodeCount_, source_.GetMovie(), progress_,
                           kOperation);
        }
    }

    void WriteNode(const SourceNode& node) {
        const CountedString locationName = FormatNodeMovieLocationName(base_.full, node.id);
        const CountedString fileName(FormatNodeMovieName(base_.fileName, node.id));
        // Two nodes of one ID, or two without a header, are given one name. Whatever the overwrite
        // setting, the second must not take the place of the first: that would lose a node and
        // still end in success. Only a file of an earlier split is a matter for the setting.
        Require(!HasWritten(fileName), Result::InvalidMovie);

        ReduceWorldToNode(node.information.Description(), node.id, node.Type());
        ConvertLinkHotSpots(node.information, base_.fileName, options_.targetMyself);

        // A temporary name ends in a digit, so it is never that of a node movie or the page.
        MakeUniqueFileSpec(workingLocation_);
        auto temporary = std::make_unique<TemporaryMovieFile>(workingLocation_);
        BuildNodeMovie(*temporary, source_.GetMovie(), node, options_.showController);
        WriteNodeMovie(std::move(temporary), locationName, options_.output);
        written_.Append({node.id, fileName, node.Size(), &node.information});
    }

    [[nodiscard]] bool HasWritten(const CountedString& fileName) const {
        return std::ranges::any_of(written_, [&](const NodeMovieRecord& record) {
            return record.fileName.View() == fileName.View();
        });
    }

    CMovieFile source_;
    FileSpec workingLocation_;
    BaseNames base_;
    Progress progress_;
    SplitOptions options_;

    CTrackMedia* world_ = nullptr;
    std::int32_t nodeCount_ = 0;
    NodeMovieList written_;
};

}  // namespace

void SplitNodeMovies(Movie movie, const FileSpec& destination, const Progress& progress,
                     const SplitOptions& options) {
    Check(progress.Send(movie, ProgressMessage::Open, kOperation, 0));
    const Result result = CatchFailure([&] { Split(movie, destination, progress, options).Run(); });
    CloseProgress(progress, kOperation, movie);
    Check(result);
}

void CloseProgress(const Progress& progress, ProgressOperation operation, Movie movie) {
    Check(progress.Send(movie, ProgressMessage::Close, operation, kFixedOne));
}

}  // namespace movara::zarv
