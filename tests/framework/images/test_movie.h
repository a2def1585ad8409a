#pragma once

#include "platform/media.h"
#include "tests/support/framework_test.h"

namespace movara {

struct TestFrame {
    Bytes data;
    SampleFlags flags = SampleFlags::KeyFrame;
};

constexpr Time kTestFrameDuration = 60;

// A movie file with one video track that shows the frames in turn.
void WriteTestMovie(const Path& path, Block description, const std::vector<TestFrame>& frames);

}  // namespace movara
