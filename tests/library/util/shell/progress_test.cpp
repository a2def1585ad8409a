/*
 * Sends progress reports to a listener that notes them and answers as told, then checks the naming
 * of files that must not collide. The listener travels through the callback as a reference value,
 * and its answer decides whether ReportProgress() returns or throws.
 */
#include "library/util/shell/progress.h"

#include "library/files/file.h"
#include "library/util/shell/unique_name.h"
#include "tests/support/framework_test.h"

namespace movara::zarv {
namespace {

struct Call {
    ProgressMessage message;
    ProgressOperation operation;
    Fixed fraction;
};

struct Listener {
    std::vector<Call> calls;
    Result answer = Result::Ok;

    static Result Hear(Movie /*movie*/, ProgressMessage message, ProgressOperation operation,
                       Fixed fraction, RefValue refValue) {
        auto& listener = *reinterpret_cast<Listener*>(refValue);
        listener.calls.push_back({message, operation, fraction});
        return listener.answer;
    }

    // The result holds the address of this listener, which must stay in place for as long as
    // reports are sent.
    [[nodiscard]] Progress AsProgress() { return {&Hear, reinterpret_cast<RefValue>(this)}; }
};

using ProgressTest = FrameworkTest;

TEST_F(ProgressTest, AnUpdateCarriesTheFractionAndAnyOtherAnswerThanOkIsThrown) {
    // With an empty progress there is nobody to call, and the report counts as a success.
    EXPECT_OK(CatchFailure([] { ReportProgress(1, 2, nullptr, {}, ProgressOperation::Flatten); }));

    Listener listener;
    ReportProgress(1, 4, nullptr, listener.AsProgress(), ProgressOperation::Export);
    ASSERT_EQ(listener.calls.size(), 1);
    EXPECT_EQ(listener.calls[0].message, ProgressMessage::Update);
    EXPECT_EQ(listener.calls[0].operation, ProgressOperation::Export);
    // A quarter in 16.16 fixed point: 65,536 / 4 = 0x4000.
    EXPECT_EQ(listener.calls[0].fraction, 0x4000);

    for (const Result answer : {Result::Stopped, Result::Cancelled}) {
        listener.answer = answer;
        EXPECT_THROWS_CODE(
            ReportProgress(3, 3, nullptr, listener.AsProgress(), ProgressOperation::Flatten),
            answer);
        // The call is noted before the answer is given, so the report that threw is in the list
        // too.
        EXPECT_EQ(listener.calls.back().fraction, kFixedOne);
    }
}

TEST_F(ProgressTest, AUniqueNameKeepsTwelveCharactersAndCountsUpFromTheTicks) {
    // The ticks are the first number tried after the name.
    controls::SetTickCount(41);
    const auto unique = [&](std::string_view name) {
        FileSpec location = LocationOf(name);
        MakeUniqueFileSpec(location);
        // The location is packed, so its fields are compared as copies.
        const FolderID folder = location.folder;
        EXPECT_EQ(folder, FolderID{LocationOf(name).folder});
        return std::string(location.name.View());
    };
    EXPECT_EQ(unique("twelve chars"), "twelve chars41");
    // Thirteen characters are cut to twelve before the number is added, so the final r is lost.
    EXPECT_EQ(unique("thirteen char"), "thirteen cha41");

    WriteFile(PathOf("movie41"), ToBytes("taken"));
    WriteFile(PathOf("movie42"), ToBytes("taken"));
    // 41 and 42 are taken on disk, so the count goes on to 43.
    EXPECT_EQ(unique("movie"), "movie43");
}

}  // namespace
}  // namespace movara::zarv
