#pragma once

#include "library/files/file.h"
#include "library/vr/node.h"

namespace movara::zarv {

// A VR world, which builds its world container as nodes and cursors are added and then writes the
// samples of a VR movie. Failures are thrown.
class CZarvWorld : NonCopyable {
public:
    CZarvWorld(const CountedString& name, NodeID defaultNodeID);

    // A world without a container, good only for being destroyed.
    explicit CZarvWorld(std::uint32_t /*ignored*/) {}

    virtual ~CZarvWorld() = default;

    [[nodiscard]] AtomContainer GetContainer() const { return container_.get(); }

    // A node with ID 0 is listed under the next of 1, 2, 3... A node that cannot be added, such as
    // one whose ID is taken, is deleted, and the world stays as it was.
    void AddNode(std::unique_ptr<CZarvNode> node);

    void AddCursorID(std::int16_t cursorID);

    // Copies those of the cursors that the file's resource fork has.
    void AddCursorsFromFile(CFile& file);

    // One sample per node in the world track, and beside it one in the track of the node's type,
    // which may be null when no node needs it. What is added to the world later does not get there.
    void AddSamplesToTracks(CTrackMedia& worldTrack, CTrackMedia* panoramaTrack,
                            CTrackMedia* objectTrack) const;

private:
    void InitFields();
    void AddImagingRecords();
    void AddCursor(Atom parent, FourCC type, std::int16_t cursorID);

    OwnedBlock container_;
    std::array<ImagingRecord, 2> imaging_;
    bool imagingWritten_ = false;
    NodeID nextNodeID_ = 0;
    TOwningArray<CZarvNode> nodes_;
    TArray<std::int16_t> cursorIDs_;
};

// Lists a node under the world container's node parent, whole or not at all, and answers its atom.
Atom InsertNodeLocation(AtomContainer world, NodeID id, FourCC nodeType);

// Resizes a world track's sample description to carry the container behind its header.
void PutWorldInDescription(AtomContainer world, Block description);

}  // namespace movara::zarv
