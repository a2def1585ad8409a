#include "framework/images/codecs/avcodec.h"

#include <dlfcn.h>

#include <filesystem>

#include "framework/images/avcodec_module/module.h"

namespace movara {
namespace {

constexpr const char* kModuleName = "libmovara-avcodec.so";
constexpr std::size_t kHeaderBytes = 1024;

// The module lies beside this library, and stays loaded until the process ends.
const AvcodecModule& LoadModule() {
    Dl_info self{};
    Require(dladdr(kModuleName, &self) != 0, Result::CodecNotFound);
    const auto path = std::filesystem::path(self.dli_fname).replace_filename(kModuleName);
    void* library = Required(dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL), Result::CodecNotFound);
    void* entry = Required(dlsym(library, "MovaraOpenAvcodecModule"), Result::CodecNotFound);
    return *reinterpret_cast<decltype(&MovaraOpenAvcodecModule)>(entry)();
}

const AvcodecModule& Module() {
    static const AvcodecModule& loaded = LoadModule();
    return loaded;
}

}  // namespace

// Each row has a filter byte. Neither deflating nor the chunks can add a sixteenth.
std::size_t WorstCasePngSize(const FrameFormat& format) {
    const std::size_t rows =
        (PaddedRowBytes(format.size.width, format.depth) + 1) * format.size.height;
    return rows + rows / 16 + kHeaderBytes;
}

std::unique_ptr<Encoder> NewPngEncoder(const FrameFormat& format) {
    return Module().newEncoder(kPngCodec, format);
}

// The smallest vector has eight samples and takes less than eight bytes, and the two colour planes
// add an eighth to the samples.
std::size_t WorstCaseVectorQuantiserSize(const FrameFormat& format) {
    constexpr int kColourBlockSide = 64;
    const Extent padded{format.size.width + kColourBlockSide,
                        format.size.height + kColourBlockSide};
    return 2 * padded.Area() + kHeaderBytes;
}

std::unique_ptr<Encoder> NewVectorQuantiserEncoder(const FrameFormat& format) {
    return Module().newEncoder(kVectorQuantiserCodec, format);
}

std::unique_ptr<Decoder> NewAvcodecDecoder(std::span<const Byte> description) {
    return Module().newDecoder(description);
}

}  // namespace movara
