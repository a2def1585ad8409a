/*
 * Runs the compressor's settings dialog and turns compression settings into text for the user. The
 * dialog and the full description each open a compressor with the given settings for that one
 * call. The short summary opens none: it joins a codec name, a quality name and a percentage.
 */
#include "flattener/compression_choice.h"

#include "flattener/settings.h"
#include "platform/kit/counted_strings.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace movara::zarv {
namespace {

constexpr ResourceID kQualityNames = -19550;

// The least quality that has each name of that list.
constexpr std::array kNamedQualities{kLosslessQuality, kMaxQuality,     kHighQuality,
                                     kNormalQuality,   kMinQuality + 1, kMinQuality};

CountedString NameOfQuality(Quality quality) {
    // The thresholds run from best to worst, so the first one that the quality reaches names it.
    // String entries count from 1: kHighQuality stops at index 2 and fetches entry 3.
    const auto named =
        std::ranges::find_if(kNamedQualities, [&](Quality least) { return quality >= least; });
    const auto entry = static_cast<std::int16_t>(named - kNamedQualities.begin() + 1);
    CountedString name;
    Res_FetchListString(&name, kQualityNames, entry);
    return name;
}

CountedString PercentageOf(Quality quality, FourCC codecType) {
    // The last 0.5 rounds to the nearest whole number, as the cast below drops the fraction. On a
    // scale where lossless is 1024, a quality of 512 gives 50.55, shown as 50.
    const double percentage =
        codecType == kRawCodec ? 100 : (quality + 0.5) / kLosslessQuality * 100 + 0.5;
    CountedString text;
    Text_FormatDecimal(static_cast<std::int32_t>(percentage), &text);
    return text;
}

}  // namespace

Result RunCodecSettingsDialog(SpatialSettings& settings) {
    return CatchFailure([&] {
        const OwnedInstance compressor = OpenCompressorWith(settings);
        Check(Compress_RunImageDialog(compressor.get()));
        // Filled apart from the caller's settings, so that a failed read leaves those unchanged.
        SpatialSettings chosen;
        Check(Compress_GetSetting(compressor.get(), kSpatialSetting, &chosen));
        settings = chosen;
    });
}

CountedString DescribeSpatialSettings(const SpatialSettings& settings) {
    OwnedBlock text;
    Check(Compress_DescribeSettings(OpenCompressorWith(settings).get(), Out(text)));
    const std::span<const Byte> bytes = BytesOf(text.get());
    return CountedString({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

CountedString BuildSettingsSummary(Quality quality, FourCC codecType) {
    // A codec without a known name appears as its four-character code in single quotes.
    CountedString built =
        FindCodecName(codecType).value_or(CountedString('\'' + ToText(codecType) + '\''));
    for (const CountedString& piece :
         {CountedString(" "), NameOfQuality(quality), CountedString(" ("),
          PercentageOf(quality, codecType), CountedString(")")}) {
        AppendCountedText(built, piece);
    }
    CountedString summary;
    return CopyCountedText(built, summary);
}

std::optional<CountedString> FindCodecName(FourCC codecType) {
    OwnedCodecList list;
    // A list that cannot be had counts as a name not found, so the summary can still be built.
    if (Image_ListCodecNames(Out(list), true) != Result::Ok) return std::nullopt;
    for (const CodecName& codec : std::span(list->names, static_cast<std::size_t>(list->count))) {
        if (codec.codecType != codecType) continue;
        return CountedString({codec.name.data(), codec.nameLength});
    }
    return std::nullopt;
}

CountedString& AppendCountedText(CountedString& destination, const CountedString& source) {
    AppendCountedString(destination, source);
    return destination;
}

CountedString& CopyCountedText(const CountedString& source, CountedString& destination) {
    CopyCountedString(source, destination, CountedString::kCapacity);
    return destination;
}

}  // namespace movara::zarv
