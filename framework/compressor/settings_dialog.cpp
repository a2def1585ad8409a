// The standard compressor's dialogs. The one for movies is the one for images with more items.
#include <charconv>

#include "framework/compressor/compressor.h"
#include "framework/compressor/picture_cost.h"
#include "framework/dialogs/dialog.h"
#include "framework/images/codec.h"

namespace movara {
namespace {

// Decides which items the dialog has, and whether a chosen quality also applies to the temporal
// settings.
enum class Subject { Image, Movie };

// These numbers are positions in the item list of `LayoutFor`, counted from 1 with OK and Cancel
// first. Moving an item there means changing its number here.
constexpr ItemNumber kCodecStepper = 3;
constexpr ItemNumber kQualityStepper = 4;
constexpr ItemNumber kDepthStepper = 5;
constexpr ItemNumber kCostText = 6;
constexpr ItemNumber kKeyFrameText = 10;
constexpr ItemNumber kDataRateText = 11;

// Twenty steps make 21 choices from 0% to 100%, 5% apart.
constexpr Quality kQualitySteps = 20;

DialogLayout LayoutFor(Subject subject) {
    // The rest hangs on this row. For an image the cost text is on row 6 and the height is 9; for
    // a movie they are row 11 and 14, which leaves rows 7 and 9 for the two text fields.
    const int buttonRow = subject == Subject::Movie ? 13 : 8;
    DialogLayout layout{.title = "Compression",
                        .width = 62,
                        .height = buttonRow + 1,
                        .items = {
                            {ItemType::Button, {buttonRow, 40, 10}, "OK"},
                            {ItemType::Button, {buttonRow, 52, 10}, "Cancel"},
                            {ItemType::Stepper, {0, 18, 22}},
                            {ItemType::Stepper, {2, 18, 22}},
                            {ItemType::Stepper, {4, 18, 22}},
                            {ItemType::StaticText, {buttonRow - 2, 0, 62}},
                            {ItemType::StaticText, {0, 0, 17}, "Compressor:"},
                            {ItemType::StaticText, {2, 0, 17}, "Quality:"},
                            {ItemType::StaticText, {4, 0, 17}, "Depth:"},
                        }};
    if (subject == Subject::Movie) {
        // Added at the end so that items 1 to 9 keep their numbers in both dialogs. The two
        // editable fields must come first here, as items 10 and 11.
        layout.items.insert(layout.items.end(),
                            {
                                {ItemType::EditableText, {7, 18, 13}},
                                {ItemType::EditableText, {9, 18, 13}},
                                {ItemType::StaticText, {7, 0, 17}, "Key frame every:"},
                                {ItemType::StaticText, {7, 32, 30}, "frames; 0 sets no limit"},
                                {ItemType::StaticText, {9, 0, 17}, "Data rate:"},
                                {ItemType::StaticText, {9, 32, 30}, "bytes/s; 0 sets no limit"},
                            });
    }
    return layout;
}

// Returns true when the event has been dealt with and the dialog should not act on it.
bool OnlyDigitsFilter(Dialog dialog, Event* event, ItemNumber* itemHit) {
    // The standard filter goes first, so the keys it handles are never judged as text.
    if (Evt_StandardDialogFilter(dialog, event, itemHit, nullptr)) return true;
    const char key = event->Character();
    // Only printable characters are refused. Other keys pass, so that the field can still be
    // edited.
    const bool refused = event->IsKey() && IsPrintable(key) && (key < '0' || key > '9');
    if (refused) Sys_SoundAlert(1);
    return refused;
}

// No digits are 0, and too many the largest number.
std::uint32_t NumberIn(const ItemRecord& item) {
    const std::string_view digits = item.text.View();
    std::uint32_t number = 0;
    // `from_chars` leaves `number` at 0 both for empty text and on overflow, so the error code has
    // to tell them apart. "4294967296" is one too many for 32 bits and becomes 4294967295.
    const std::errc error = std::from_chars(digits.begin(), digits.end(), number).ec;
    return error == std::errc::result_out_of_range ? UINT32_MAX : number;
}

std::string NameOfDepth(std::int16_t depth) {
    return std::to_string(depth) + " bits";
}

// The values behind a stepper's choices.
template <typename Value>
class Choices {
public:
    // The value in force is offered too, so that nothing changes which the user has not changed.
    void Offer(ItemRecord& stepper, std::vector<Value> values, Value current,
               std::string (*nameOf)(Value)) {
        values_ = std::move(values);
        // The missing value goes before the first larger one, or at the end if there is none. With
        // 8 and 24 offered and 16 in force, the list becomes 8, 16, 24 and the stepper starts at
        // index 1. An ascending list stays ascending.
        if (std::ranges::count(values_, current) == 0) {
            const auto isAbove = [&](Value value) { return value > current; };
            values_.insert(std::ranges::find_if(values_, isAbove), current);
        }
        std::vector<std::string> names(values_.size());
        std::ranges::transform(values_, names.begin(), nameOf);
        // The index is looked up after the insertion, which may have shifted it. Names and values
        // must keep the same order, because the stepper gives back only an index.
        stepper.SetChoices(std::move(names), std::ranges::find(values_, current) - values_.begin());
    }

    // The stepper must be the one last passed to `Offer`, since its value is used as an index into
    // that list.
    [[nodiscard]] Value ChosenIn(const ItemRecord& stepper) const { return values_[stepper.value]; }

private:
    std::vector<Value> values_;
};

class CompressionDialog {
public:
    // Works on a copy of the compressor's settings, so nothing reaches the compressor until
    // `RunDialog` stores the result.
    CompressionDialog(const Compressor& compressor, Subject subject)
        : subject_(subject),
          settings_(compressor.settings),
          cost_(compressor.previewPicture),
          dialog_(LayoutFor(subject)) {
        OfferCodecs();
        OfferQualities();
        // An image dialog has no such items, so their texts may only be set for a movie.
        if (subject_ == Subject::Movie) {
            dialog_.Item(kKeyFrameText).SetText(std::to_string(settings_.temporal.keyFrameRate));
            dialog_.Item(kDataRateText).SetText(std::to_string(settings_.dataRate.dataRate));
        }
        FollowCodec();
        ShowCost();
    }

    // The new settings; no value for Cancel.
    std::optional<CompressionSettings> Run() {
        // Each step returns the item that was used. Edits gather in `settings_` until OK returns
        // them or Cancel drops them.
        while (true) {
            const ItemNumber item = dialog_.RunModalStep(OnlyDigitsFilter);
            if (item == kCancelItem) return std::nullopt;
            if (item == kOkItem) return settings_;
            TakeValueOf(item);
        }
    }

private:
    void OfferCodecs() {
        std::vector<FourCC> types;
        for (const Compression& compression : Compressions())
            types.push_back(compression.codecType);
        // A codec in force that is not among the known ones still becomes a choice, under the name
        // that `NameOfCodec` gives it.
        codecs_.Offer(dialog_.Item(kCodecStepper), types, settings_.spatial.codecType, NameOfCodec);
    }

    // Rounded up, so that each reads as a whole percentage.
    void OfferQualities() {
        std::vector<Quality> qualities;
        for (Quality step = 0; step <= kQualitySteps; ++step) {
            // `Percentage` rounds down, so rounding up here cancels it. On a scale of 1024, say,
            // step 1 gives 1043 / 20 = 52, which reads as 5%; rounded down it would be 51 and read
            // as 4%. The first and last steps stay exactly 0 and lossless.
            qualities.push_back((step * kLosslessQuality + kQualitySteps - 1) / kQualitySteps);
        }
        qualities_.Offer(dialog_.Item(kQualityStepper), qualities, settings_.spatial.quality,
                         Percentage);
    }

    // Dims what the chosen codec has no use for, and shows the depth that it would take.
    void FollowCodec() {
        const auto known = Compressions();
        const FourCC type = settings_.spatial.codecType;
        const auto codec = std::ranges::find(known, type, &Compression::codecType);
        const bool isKnown = codec != known.end();
        // An unknown codec dims all four items, as nothing is known of what it can use.
        Enable(kQualityStepper, isKnown && !codec->isLossless);
        // A single depth leaves nothing to choose.
        Enable(kDepthStepper, isKnown && codec->depths.size() > 1);
        Enable(kKeyFrameText, isKnown && codec->hasDifferenceFrames);
        Enable(kDataRateText, isKnown && !codec->isLossless);
        // `codec` is the end iterator here and must not be read. The depth stepper keeps whatever
        // choices it had.
        if (!isKnown) return;
        // The stepper shows the depth the codec would take, but `settings_` keeps the one asked
        // for until the user picks another. Trying a codec and going back therefore loses nothing.
        depths_.Offer(dialog_.Item(kDepthStepper), {codec->depths.begin(), codec->depths.end()},
                      codec->FormatFor({1, 1}, settings_.spatial.depth).depth, NameOfDepth);
    }

    void Enable(ItemNumber number, bool enabled) {
        // `FollowCodec` also names the movie items, which an image dialog lacks; those are passed
        // over.
        if (ItemRecord* item = dialog_.FindItem(number)) {
            item->highlight = enabled ? Highlight::Active : Highlight::Dimmed;
        }
    }

    void ShowCost() {
        const std::optional<std::size_t> bytes = cost_.With(settings_.spatial);
        // Without a cost the text is emptied, so that no figure from earlier settings stays on
        // view.
        dialog_.Item(kCostText).SetText(
            bytes ? "A sample picture takes " + std::to_string(*bytes) + " bytes like this." : "");
    }

    // Cases that end in `break` changed the spatial settings, on which the cost depends, and go on
    // to `ShowCost`. The others return, as the sample's cost would be the same.
    void TakeValueOf(ItemNumber number) {
        const ItemRecord* item = dialog_.FindItem(number);
        switch (number) {
            case kCodecStepper:
                settings_.spatial.codecType = codecs_.ChosenIn(*item);
                FollowCodec();
                break;
            case kQualityStepper:
                settings_.spatial.quality = qualities_.ChosenIn(*item);
                // The movie dialog has one quality for both kinds of frame. The image dialog
                // leaves the temporal quality as it was.
                if (subject_ == Subject::Movie) {
                    settings_.temporal.quality = settings_.spatial.quality;
                }
                break;
            case kDepthStepper: settings_.spatial.depth = depths_.ChosenIn(*item); break;
            case kKeyFrameText: settings_.temporal.keyFrameRate = NumberIn(*item); return;
            case kDataRateText: settings_.dataRate.dataRate = NumberIn(*item); return;
            default: return;
        }
        ShowCost();
    }

    Subject subject_;
    CompressionSettings settings_;
    PictureCost cost_;
    DialogRecord dialog_;
    Choices<FourCC> codecs_;
    Choices<Quality> qualities_;
    Choices<std::int16_t> depths_;
};

Result RunDialog(ComponentInstance instance, Subject subject) {
    return CatchFailure([&] {
        Compressor& compressor = CompressorOf(instance);
        // Cancel makes `Required` throw `Stopped` before the assignment, so the compressor keeps
        // its old settings and the caller can tell Cancel from OK.
        compressor.settings =
            *Required(CompressionDialog(compressor, subject).Run(), Result::Stopped);
    });
}

}  // namespace

Result Compress_RunImageDialog(ComponentInstance compressor) noexcept {
    return RunDialog(compressor, Subject::Image);
}

Result Compress_RunMovieDialog(ComponentInstance compressor) noexcept {
    return RunDialog(compressor, Subject::Movie);
}

Result Compress_SetPreviewPicture(ComponentInstance compressor, Picture picture, Unused,
                                  std::uint16_t /*flags*/) noexcept {
    return CatchFailure([&] { CompressorOf(compressor).previewPicture = picture; });
}

}  // namespace movara
