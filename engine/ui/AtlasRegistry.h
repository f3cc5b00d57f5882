// AtlasRegistry: sprite atlases as named groups of pictures, registered at run time (the demo
// builds one from generated pictures; asset bundles register theirs). An engine service.
// A sprite name that is not registered finds nothing; nothing is an error here.
//
// A picture registered by its file is read when it is first looked up and let go once nothing
// shows it any more (the last ones let go are kept within a budget, so a screen shown again
// soon does not read them again); it is read again when it is next looked up.
//
// A file picture larger than the screen is kept shrunk to kMaxKeptSide as it decodes, as a
// bundle's pictures are: no sprite of the game is drawn larger, and the whole picture is
// never held.
//
// Reading ahead: a screen that knows what it shows next names those file pictures with
// ReadAhead; the engine's workers read them, and each lands among the last read (within the
// same budget) at the first lookup after its read ended. A lookup of one still on its way
// finishes it then, so nothing is read twice. What a read ahead will keep is counted from the
// file's header before it is queued, and the reads on their way stay within kKeptBytes: one
// that does not fit what is left is not read ahead but left to its lookup, so pictures that
// large cost no memory and no worker time before they are shown. The reads ahead run in one
// lane of two at a time (readAheadLane), which the game's own pictures read ahead share.
// Main thread only.
#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Workers.h"

#include "engine/image/Image.h"
#include "engine/render/Picture.h"

namespace hl {

class Engine;

class AtlasRegistry {
public:
    // The registry of the current engine, or nullptr when none is installed.
    static AtlasRegistry* Current();

    // Adds or replaces one picture of an atlas (the atlas is made when new).
    void Add(const std::string& atlas, const std::string& sprite, PicturePtr picture);
    void Add(const std::string& atlas, const std::string& sprite, Image image);
    // Adds or replaces one picture read from a PNG file when it is looked up.
    void AddFile(const std::string& atlas, const std::string& sprite, std::filesystem::path file);
    void RemoveAtlas(const std::string& atlas);

    // Reads a picture registered by its file when it is not in memory; nothing when it cannot.
    PicturePtr Find(std::string_view atlas, std::string_view sprite) const;
    // Whether the atlas names the sprite (a file is not read for it).
    bool Has(std::string_view atlas, std::string_view sprite) const;
    bool HasAtlas(std::string_view atlas) const { return m_Atlases.find(atlas) != m_Atlases.end(); }
    // Reads the named pictures of the atlas off the main thread, those registered by their file
    // and neither in memory nor on their way yet, in the order given.
    void ReadAhead(Workers& workers, std::string_view atlas, const std::vector<std::string>& sprites,
                   WorkOrder order = WorkOrder::Later);
    // Reads ahead still on their way, and the bytes of pixels they will keep.
    size_t readingAhead() const;
    size_t readingAheadBytes() const { return m_AheadBytes; }
    // The lane every picture read ahead goes through, file or bundle: two decode at once.
    const std::shared_ptr<WorkerLane>& readAheadLane() const { return m_Lane; }
    // Goes up with every change, so sprites know when to look their picture up again.
    uint64_t generation() const { return m_Generation; }

    // The bytes of pixels of the pictures read last, held for a return.
    static constexpr size_t kKeptBytes = 8u << 20;
    // Pictures read from their files so far (a test sees a let-go picture read again).
    size_t filesRead() const { return m_FilesRead; }
    // Of them, those a lookup read, or waited for, on the main thread (a test sees that a
    // screen's pictures were read before it showed them).
    size_t filesReadWhenAsked() const { return m_FilesReadWhenAsked; }

private:
    struct Entry {
        PicturePtr picture;          // a picture of pixels, held
        std::filesystem::path file;  // else read from here
        mutable std::weak_ptr<const Picture> read;
        mutable WorkerTask<std::optional<Image>> ahead;  // its read ahead, until it lands
    };
    // The picture read, held among the last read; counted.
    PicturePtr Keep(const Entry& e, Image image) const;
    // The reads ahead that ended, landed; with `wanted`, that one too, finished first if needed.
    void LandReadsAhead(const Entry* wanted) const;
    std::map<std::string, std::map<std::string, Entry, std::less<>>, std::less<>> m_Atlases;
    uint64_t m_Generation = 1;
    // The pictures read last, newest first, within kKeptBytes.
    mutable std::deque<PicturePtr> m_Kept;
    mutable size_t m_KeptBytes = 0;
    mutable size_t m_FilesRead = 0;
    mutable size_t m_FilesReadWhenAsked = 0;
    // The entries read ahead, by atlas and sprite, with the bytes each will keep.
    struct Ahead {
        std::string atlas, sprite;
        size_t bytes = 0;
    };
    mutable std::vector<Ahead> m_Ahead;
    mutable size_t m_AheadBytes = 0;
    // Two reads at a time: small pictures, which more threads would not bring sooner than
    // the screen a tap away needs them, only keep more threads' memory.
    std::shared_ptr<WorkerLane> m_Lane = std::make_shared<WorkerLane>(2);
};

}  // namespace hl
