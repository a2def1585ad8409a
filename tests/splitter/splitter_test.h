// The fixture of the splitter's tests.
#pragma once

#include "library/movie/movie_file.h"
#include "tests/support/plug_in.h"

namespace movara::zarv {

// Gives each test its own splitter and a folder to work in. A test builds source.mov from node
// plans with MakeSource, runs Split and then examines the files by name.
class SplitterTest : public FrameworkTest {
protected:
    using Names = std::vector<std::string>;

    static constexpr const char* kSource = "source.mov";

    // Node movies are written directly unless a test says otherwise.
    SplitterTest() { SetFlag("Usef"_cc, false); }

    // The flag is a single byte, 1 or 0, in the splitter's own atom. The other settings keep their
    // values.
    void SetFlag(FourCC setting, bool on) { ChangeSetting(splitter_, {"VRSp"_cc, setting}, {on}); }

    // Two frames each.
    static examples::ObjectNode Object(NodeID id, std::vector<HotSpot> hotSpots = {}) {
        return {.id = id, .columns = 2, .rows = 1, .hotSpots = std::move(hotSpots)};
    }
    static examples::PanoramaNode Panorama(NodeID id, std::vector<HotSpot> hotSpots = {}) {
        return {.id = id, .framesDown = 2, .hotSpots = std::move(hotSpots)};
    }

    // Takes the node by value and returns the changed copy, so it works for both kinds of node and
    // leaves the caller's plan alone.
    template <typename Plan>
    static Plan With(Plan node, examples::NodeHook adjust) {
        node.adjust = std::move(adjust);
        return node;
    }

    void MakeSource(const std::vector<examples::Node>& nodes,
                    const examples::MovieOptions& options = {}) const {
        examples::MakeVrMovie(LocationOf(kSource), nodes, options);
    }

    // Loads the source afresh on each call. With the default destination, node 2 goes to
    // tour_002.mov and the page to tour_HS.html.
    Result Split(std::string_view destination = "tour.mov") {
        return ExportMovie(splitter_, PathOf(kSource), PathOf(destination));
    }

    [[nodiscard]] std::string Page() const { return ToText(ReadFile(PathOf("tour_HS.html"))); }

    // The first sample of a written movie's track.
    [[nodiscard]] SampleContents SampleOf(std::string_view name, FourCC mediaType) const {
        const OwnedMovie movie = LoadMovie(PathOf(name));
        return CTrackMedia(movie.get(), mediaType, 1).GetSampleAtTime(0, 1, true);
    }

    // From the root down. `kNoAtom` when a step is missing.
    static Atom AtomAt(AtomContainer container,
                       std::initializer_list<std::pair<FourCC, AtomID>> path) {
        Atom atom = kRootAtom;
        for (const auto& [type, id] : path) {
            atom = Atom_FindChildByID(container, atom, type, id, nullptr);
            // Stops at once, so that a missing atom is never searched as a parent. An empty path
            // gives the root.
            if (atom == kNoAtom) break;
        }
        return atom;
    }

    // The ID picks the hot spot; its parent and the child looked for both have ID 1.
    static Atom HotSpotAtom(AtomContainer information, AtomID id, FourCC child) {
        return AtomAt(information, {{"hspa"_cc, 1}, {"hots"_cc, id}, {child, 1}});
    }

    // Initialized before the constructor's body, which already needs it for SetFlag, and closed
    // before the base class checks for anything left alive.
    OwnedInstance splitter_ = OpenComponent(SplitterComponent());
};

}  // namespace movara::zarv
