#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/Texture2D.h"

// Pictures and sounds the game makes by code, kept in one file per family (art, sounds) in the
// cache folder, so that a start after the first reads them back instead of making them again.
// The file is named after the family and a key of the code that makes its entries
// ("art-<key>.cache"), so a changed painter or synthesizer never reads an old file. A missing,
// damaged, truncated or foreign file counts as empty (a damaged one with one info line) and is
// written anew by Save; each entry carries its own checksum and is read only when asked for, so
// a start reads just what it shows, and an entry that fails its checksum is made again and
// replaced. A folder that cannot be written means no cache, never a failure. Good checksums
// alone earn no trust, since anyone who can write the folder can make them: an entry is read
// only as the picture or clip the caller asks for (see Pixels), the entries of a file may not
// share bytes nor add up to more than the cache's byte bound, and something other than a
// regular file at the file's name (a FIFO, a device) is neither waited on nor replaced: it
// means no cache, with one warning. Temporaries of a Save cut short by a kill are removed on
// construction.
// The file keeps what recent runs asked for, whatever their window sizes and screens, up to
// the byte bound: the entries used least recently (across runs) go first. A run that makes
// nothing writes nothing, so its reads do not refresh their entries' age.
// Entries are named freely: art drawn at several sizes names each size ("rabbit@96").
class AssetCache final {
  public:
    // Limits a file is held to when read.
    static constexpr std::size_t kMaxEntries = 4096;
    static constexpr std::size_t kMaxNameLength = 255;
    static constexpr std::uint32_t kMaxSide = 8192;
    // A picture asked for at its maker's own size is one of the game's own pieces of art, never
    // larger than this on a side.
    static constexpr std::uint32_t kMaxOwnSide = 1024;
    static constexpr std::uint32_t kMaxSamples = 44100U * 600U;
    static constexpr std::uint64_t kMaxFileBytes = std::uint64_t{512} << 20U;
    // The default byte bound: most bytes of entries in one file, and of made entries held for
    // the next Save, so that art painted at every size a window is dragged through is not all
    // kept. Room for the art of a dozen window sizes and shapes.
    static constexpr std::uint64_t kMaxKeptBytes = std::uint64_t{96} << 20U;

    // Save removes this family's files of other code keys once unused for this long; until then
    // two builds that share the folder (an installed game and a build tree) both keep theirs.
    static constexpr std::chrono::hours kPruneAge{24 * 14};

    using PixelMaker = std::function<engine::Texture2D()>;
    using SampleMaker = std::function<std::vector<float>()>;

    // Reads folder/<family>-<codeKey>.cache when it is there. An empty folder is no cache: every
    // entry is made and Save does nothing. family and codeKey must be non-empty letters, digits,
    // '_' or '-' (std::invalid_argument otherwise). maxBytes is the byte bound (see above); a
    // file holding more is refused.
    AssetCache(std::filesystem::path folder, std::string family, std::string codeKey,
               std::uint64_t maxBytes = kMaxKeptBytes);
    ~AssetCache();
    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;

    // The entry under name, read from the file, or made by make (and kept for Save) when the
    // file has no such entry of that kind, or one that is not what the caller asks for: a
    // picture of width x height (when both are 0, of any size up to kMaxOwnSide a side), a clip
    // of sampleCount finite samples. Exceptions from make pass through.
    engine::Texture2D Pixels(std::string_view name, std::uint32_t width, std::uint32_t height,
                             const PixelMaker& make);
    std::vector<float> Samples(std::string_view name, std::uint32_t sampleCount,
                               const SampleMaker& make);

    // Writes the file through engine::AtomicFile when an entry was made since it was read or
    // last written, and removes this family's files of other code keys unused for kPruneAge. Never
    // throws. The file keeps the entries it held and those made since, most recently used
    // first, as far as the byte bound allows; an entry of the old file is copied as it stands,
    // checksum and all, so a damaged one is still found out when next read.
    void Save();

    std::filesystem::path File() const;
    // Entries answered from the file since construction.
    int Hits() const { return m_hits; }

  private:
    enum class Kind : std::uint32_t { Pixels = 1, Samples = 2 };
    struct Entry {
        Kind kind = Kind::Pixels;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        // Where a read entry's bytes lie in the file, and their checksum.
        std::uint64_t offset = 0;
        std::uint64_t size = 0;
        std::uint32_t checksum = 0;
        // The bytes of an entry made (or copied for a rewrite) and not yet read back from the
        // file; empty for one in the file.
        std::vector<std::uint8_t> owned;
        // When the entry was last asked for, on a clock that runs on across runs: a file holds
        // each entry's rank in that order.
        std::uint64_t lastUse = 0;
    };

    void Read();
    // Reads the index the header points to; false when either is damaged or they do not
    // account for the open file's fileBytes exactly, or when entries share bytes or hold more
    // than the byte bound.
    bool ParseIndex(std::span<const std::uint8_t> header, std::uint64_t fileBytes);
    // A read entry's bytes into out (entry.size bytes); false when they cannot be read or fail
    // their checksum.
    bool Load(const Entry& entry, std::uint8_t* out) const;
    // The entry under name when it is of that kind; null otherwise.
    Entry* Find(std::string_view name, Kind kind);
    void Keep(std::string_view name, Entry entry);
    void Damaged();
    // The entries the next file keeps, most recently used first, within the byte bound.
    std::vector<std::pair<const std::string*, Entry*>> Kept();
    // Streams the new file of kept, in that order, to sink; returns where its payload starts.
    std::uint64_t WriteFile(const std::vector<std::pair<const std::string*, Entry*>>& kept,
                            const engine::AtomicFile::Sink& sink) const;
    void Prune() const;
    void Disable();
    void Refuse(const std::string& problem);
    void Close();

    std::filesystem::path m_folder;
    std::string m_family;
    std::string m_codeKey;
    // The file read, kept open so that entries are read when asked for and a rewrite can copy
    // the entries it keeps; -1 when there is none.
    int m_fd = -1;
    std::uint64_t m_payloadAt = 0;
    std::map<std::string, Entry, std::less<>> m_entries;
    std::uint64_t m_maxBytes;
    std::uint64_t m_keptBytes = 0;
    std::uint64_t m_clock = 0;
    bool m_dirty = false;
    bool m_reportedDamage = false;
    int m_hits = 0;
};
