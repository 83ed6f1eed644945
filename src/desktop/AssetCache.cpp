/*
 * Reads the index of a cache file at construction and leaves the payload on disk, behind an open
 * descriptor that Load reads from entry by entry. Pixels and Samples look an entry up, check it
 * against the request, and otherwise run the maker and hand the bytes to Keep, which holds them in
 * memory. Save merges both sorts of entry into one new file, then moves descriptor, payload start
 * and offsets over to it together. An empty m_folder is the state of having no cache; Refuse and
 * Disable switch to it at run time. The destructor does not save, so the owner must call Save.
 */
#include "desktop/AssetCache.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/RegularFile.h"

namespace {

constexpr std::array<char, 8> kMagic = {'M', 'D', 'C', 'A', 'C', 'H', 'E', '\n'};
// Bumped whenever the layout below changes.
constexpr std::uint32_t kVersion = 2;
constexpr std::size_t kKeyBytes = 16;
// magic, version, entry count, index bytes, payload bytes, code key, index checksum, reserved.
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 8 + 8 + kKeyBytes + 4 + 4;
// name length, kind, width, height, offset, size, checksum, reserved; then the name.
constexpr std::uint64_t kIndexEntryBytes = 4 + 4 + 4 + 4 + 8 + 8 + 4 + 4;
// 4096 entries of at most 40 + 255 bytes each give 1,208,320 bytes, the largest index ParseIndex
// will allocate for.
constexpr std::uint64_t kMaxIndexBytes =
    AssetCache::kMaxEntries * (kIndexEntryBytes + AssetCache::kMaxNameLength);
constexpr const char* kSuffix = ".cache";

// Shared by the constructor and Prune. With no '/' or '.' allowed, a family or key cannot lead out
// of the folder or blur where the suffix starts. Empty text is refused.
bool IsPlainName(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

// crc32_z takes a size_t length, so large entries need no splitting. An empty range gives 0, which
// is what an index without entries carries.
std::uint32_t Checksum(const std::uint8_t* bytes, std::size_t size) {
    return static_cast<std::uint32_t>(crc32_z(0UL, bytes, size));
}

// Reads fixed-size fields in the host's byte order; a file from another byte order fails its
// checks and is made again.
class Reader final {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    template <typename T>
    bool Take(T& value) {
        // m_at never passes the end, so the subtraction cannot wrap. A field that does not fit
        // leaves both value and position untouched.
        if (m_bytes.size() - m_at < sizeof(T)) {
            return false;
        }
        // Copied rather than cast in place, since a field after a name of odd length may not be
        // aligned for T.
        std::memcpy(&value, m_bytes.data() + m_at, sizeof(T));
        m_at += sizeof(T);
        return true;
    }
    bool Take(std::string& text, std::size_t length) {
        if (m_bytes.size() - m_at < length) {
            return false;
        }
        text.assign(reinterpret_cast<const char*>(  // NOLINT(*-reinterpret-cast)
                        m_bytes.data() + m_at),
                    length);
        m_at += length;
        return true;
    }
    std::size_t At() const { return m_at; }

  private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};

class Writer final {
  public:
    // Writes the object's own bytes, so the argument's type sets the field's width: callers cast a
    // size_t to the 4 or 8 bytes the layout wants. T must be a plain value without pointers.
    template <typename T>
    void Put(const T& value) {
        const auto* first =
            reinterpret_cast<const std::byte*>(&value);  // NOLINT(*-reinterpret-cast)
        m_bytes.insert(m_bytes.end(), first, first + sizeof(T));
    }
    void Put(std::span<const std::uint8_t> bytes) {
        const auto* first =
            reinterpret_cast<const std::byte*>(bytes.data());  // NOLINT(*-reinterpret-cast)
        m_bytes.insert(m_bytes.end(), first, first + bytes.size());
    }
    // Callers must pass a string_view. A std::string would match the template above and have its
    // object bytes written instead of its characters.
    void Put(std::string_view text) {
        const auto* first =
            reinterpret_cast<const std::byte*>(text.data());  // NOLINT(*-reinterpret-cast)
        m_bytes.insert(m_bytes.end(), first, first + text.size());
    }
    std::vector<std::byte>& Bytes() { return m_bytes; }

  private:
    std::vector<std::byte> m_bytes;
};

// Shorter keys are padded with zeros and longer ones cut: "abc" becomes three letters and 13 zero
// bytes. Two keys that share their first 16 characters give the same field; the file name still
// tells them apart.
std::array<char, kKeyBytes> KeyField(const std::string& codeKey) {
    std::array<char, kKeyBytes> field{};
    std::copy_n(codeKey.begin(), std::min(codeKey.size(), kKeyBytes), field.begin());
    return field;
}

// Used on both sides, by ParseIndex on what a file claims and by Keep on what a maker returned, so
// that an entry accepted for saving passes again when read. The products are taken in 64 bits. A
// clip of 44100 samples must hold 176400 bytes; one of no samples and no bytes is valid, while a
// picture needs both sides above 0.
bool SizesFit(std::uint32_t kind, std::uint32_t width, std::uint32_t height, std::uint64_t bytes) {
    if (kind == 1U) {
        return width > 0 && height > 0 && width <= AssetCache::kMaxSide &&
               height <= AssetCache::kMaxSide &&
               bytes == std::uint64_t{width} * height * engine::Texture2D::kBytesPerPixel;
    }
    return kind == 2U && height == 1U && width <= AssetCache::kMaxSamples &&
           bytes == std::uint64_t{width} * sizeof(float);
}

// Exactly size bytes from offset; false when the file holds fewer.
bool ReadAt(int fd, std::uint8_t* out, std::uint64_t size, std::uint64_t offset) {
    while (size > 0) {
        // pread leaves the descriptor's position alone, so reads in any order do not disturb each
        // other. It may return less than asked, hence the loop.
        const ssize_t got = ::pread(fd, out, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // 0 is the end of the file: the bytes still owed do not exist.
        if (got <= 0) {
            return false;
        }
        out += got;
        size -= static_cast<std::uint64_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

// Whether no two of the spans (offset, size) share a byte.
bool Disjoint(std::vector<std::pair<std::uint64_t, std::uint64_t>> spans) {
    // Once sorted by offset, comparing neighbours is enough. (0, 16) and (16, 8) only touch and
    // pass; (0, 16) and (8, 8) fail since 8 - 0 < 16. An empty span at the same offset as a full
    // one sorts first and passes. Subtracting offsets avoids the overflow that offset + size could
    // have.
    std::sort(spans.begin(), spans.end());
    for (std::size_t i = 1; i < spans.size(); ++i) {
        if (spans[i].first - spans[i - 1].first < spans[i - 1].second) {
            return false;
        }
    }
    return true;
}

// Whether a picture read as width x height is the one asked for.
bool AskedSize(std::uint32_t width, std::uint32_t height, std::uint32_t askedWidth,
               std::uint32_t askedHeight) {
    // With only one side given as 0 the exact comparison below applies, and no stored picture has
    // a side of 0, so it is made again.
    if (askedWidth == 0 && askedHeight == 0) {
        return width <= AssetCache::kMaxOwnSide && height <= AssetCache::kMaxOwnSide;
    }
    return width == askedWidth && height == askedHeight;
}

}  // namespace

// The names are checked even when the folder is empty, so a bad family or key throws with or
// without a cache. The folder itself is not created until Save.
AssetCache::AssetCache(std::filesystem::path folder, std::string family, std::string codeKey,
                       std::uint64_t maxBytes)
    : m_folder(std::move(folder)),
      m_family(std::move(family)),
      m_codeKey(std::move(codeKey)),
      m_maxBytes(maxBytes) {
    if (!IsPlainName(m_family) || !IsPlainName(m_codeKey)) {
        throw std::invalid_argument("AssetCache: family and code key must be plain names");
    }
    if (!m_folder.empty()) {
        // What a writer killed while saving left behind is never read nor renamed into place.
        engine::AtomicFile::RemoveAbandoned(File());
        Read();
    }
}

AssetCache::~AssetCache() {
    Close();
}

void AssetCache::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

std::filesystem::path AssetCache::File() const {
    return m_folder.empty() ? std::filesystem::path()
                            : m_folder / (m_family + "-" + m_codeKey + kSuffix);
}

// Ends in one of three states: a file open with its entries indexed, no file but a folder Save may
// write to, or no cache at all after Refuse. A missing file is the ordinary first start and is not
// logged.
void AssetCache::Read() {
    std::string problem;
    m_fd = engine::RegularFile::Open(File(), kMaxFileBytes, &problem);
    if (m_fd < 0) {
        if (problem.starts_with(engine::RegularFile::kTooLarge)) {
            Damaged();
        } else if (problem != engine::RegularFile::kMissing) {
            Refuse(problem);
        }
        return;
    }
    struct stat info {};
    std::array<std::uint8_t, kHeaderBytes> header{};
    // An empty file is treated like a missing one: no message, and nothing marked for rewriting.
    if (::fstat(m_fd, &info) != 0 || info.st_size == 0) {
        Close();
        return;
    }
    if (!ReadAt(m_fd, header.data(), header.size(), 0) ||
        !ParseIndex(header, static_cast<std::uint64_t>(info.st_size))) {
        // ParseIndex adds entries as it goes, so a failure half way leaves some behind. They must
        // go, as their offsets belong to a file that is about to be closed.
        m_entries.clear();
        Close();
        Damaged();
        return;
    }
    // A file in use stays young, so that another build's Prune leaves it alone.
    std::error_code ignored;
    std::filesystem::last_write_time(File(), std::filesystem::file_time_type::clock::now(),
                                     ignored);
}

bool AssetCache::ParseIndex(std::span<const std::uint8_t> header, std::uint64_t fileBytes) {
    Reader fields(header);
    std::array<char, 8> magic{};
    std::uint32_t version = 0;
    std::uint32_t count = 0;
    std::uint64_t indexBytes = 0;
    std::uint64_t payloadBytes = 0;
    std::array<char, kKeyBytes> key{};
    std::uint32_t checksum = 0;
    std::uint32_t reserved = 0;
    if (!fields.Take(magic) || !fields.Take(version) || !fields.Take(count) ||
        !fields.Take(indexBytes) || !fields.Take(payloadBytes) || !fields.Take(key) ||
        !fields.Take(checksum) || !fields.Take(reserved)) {
        return false;
    }
    // Both lengths are held to their limits before anything is allocated from them. The file size
    // must match exactly: two entries with names of 3 and 5 letters and 1000 payload bytes need 56
    // + 88 + 1000 = 1144.
    if (magic != kMagic || version != kVersion || key != KeyField(m_codeKey) ||
        count > kMaxEntries || indexBytes > kMaxIndexBytes || payloadBytes > m_maxBytes ||
        fileBytes != kHeaderBytes + indexBytes + payloadBytes) {
        return false;
    }
    std::vector<std::uint8_t> index(indexBytes);
    if (!ReadAt(m_fd, index.data(), indexBytes, kHeaderBytes) ||
        Checksum(index.data(), index.size()) != checksum) {
        return false;
    }
    // Entry offsets count from here, not from the start of the file.
    m_payloadAt = kHeaderBytes + indexBytes;
    Reader entries(index);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> spans;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t nameLength = 0;
        std::uint32_t kind = 0;
        std::uint32_t rank = 0;
        Entry entry;
        std::string name;
        // Must take the fields in the order WriteFile puts them. The order of the checks matters
        // too: the name length is bounded before the name is read, and the offset is known to lie
        // within the payload before it is subtracted from it. The last fixed field, called
        // reserved in the layout note, carries the rank.
        if (!entries.Take(nameLength) || !entries.Take(kind) || !entries.Take(entry.width) ||
            !entries.Take(entry.height) || !entries.Take(entry.offset) ||
            !entries.Take(entry.size) || !entries.Take(entry.checksum) || !entries.Take(rank) ||
            nameLength > kMaxNameLength || !entries.Take(name, nameLength) ||
            !SizesFit(kind, entry.width, entry.height, entry.size) || entry.offset > payloadBytes ||
            entry.size > payloadBytes - entry.offset || m_entries.contains(name)) {
            return false;
        }
        // SizesFit has let through only kinds 1 and 2, so the cast yields a named Kind.
        entry.kind = static_cast<Kind>(kind);
        // Any rank is harmless: it only orders what a later Save lets go first.
        entry.lastUse = rank;
        // The clock resumes from the highest rank read, so anything used in this run counts as
        // younger than all that was read.
        m_clock = std::max<std::uint64_t>(m_clock, rank);
        spans.emplace_back(entry.offset, entry.size);
        m_entries.emplace(std::move(name), std::move(entry));
    }
    // Bytes left over after the last entry mean the count and the index disagree. Spans that lie
    // within the payload and do not overlap cannot add up to more than payloadBytes, which is
    // already within m_maxBytes.
    return entries.At() == index.size() && Disjoint(std::move(spans));
}

void AssetCache::Refuse(const std::string& problem) {
    // Logged before the folder is cleared, because File() is an empty path afterwards.
    engine::Log::Warning("Asset cache: " + File().string() + " " + problem +
                         "; running without a cache");
    m_folder.clear();
}

void AssetCache::Damaged() {
    // Makes the next Save write a file even if no entry is made until then.
    m_dirty = true;
    if (!m_reportedDamage) {
        m_reportedDamage = true;
        engine::Log::Info(
            "Asset cache: a damaged or foreign cache file was ignored and is made anew");
    }
}

// out needs room for entry.size bytes. On false it may be partly filled or hold bad data, so
// callers drop it.
bool AssetCache::Load(const Entry& entry, std::uint8_t* out) const {
    return m_fd >= 0 && ReadAt(m_fd, out, entry.size, m_payloadAt + entry.offset) &&
           Checksum(out, entry.size) == entry.checksum;
}

// The pointer stays good until the entry is replaced by Keep or the map is rebuilt by Save.
AssetCache::Entry* AssetCache::Find(std::string_view name, Kind kind) {
    const auto found = m_entries.find(name);
    if (found == m_entries.end() || found->second.kind != kind) {
        return nullptr;
    }
    return &found->second;
}

void AssetCache::Keep(std::string_view name, Entry entry) {
    // An entry turned away here is simply not cached; the caller has its result regardless.
    // m_keptBytes never exceeds m_maxBytes, so the subtraction cannot wrap.
    if (m_folder.empty() || name.size() > kMaxNameLength ||
        !SizesFit(static_cast<std::uint32_t>(entry.kind), entry.width, entry.height,
                  entry.owned.size()) ||
        entry.owned.size() > m_maxBytes - m_keptBytes) {
        return;
    }
    entry.size = entry.owned.size();
    m_keptBytes += entry.size;
    entry.lastUse = ++m_clock;
    // Replaces whatever stood under the name, including an entry of the other kind.
    m_entries.insert_or_assign(std::string(name), std::move(entry));
    m_dirty = true;
}

engine::Texture2D AssetCache::Pixels(std::string_view name, std::uint32_t width,
                                     std::uint32_t height, const PixelMaker& make) {
    Entry* found = Find(name, Kind::Pixels);
    if (found != nullptr && !AskedSize(found->width, found->height, width, height)) {
        Damaged();
        found = nullptr;
    }
    if (found != nullptr) {
        engine::Texture2D texture(static_cast<int>(found->width), static_cast<int>(found->height));
        // An entry with owned bytes was made in this run and is copied from memory. A picture
        // always has bytes, so an empty owned means that it lies in the file.
        const bool loaded =
            found->owned.empty()
                ? Load(*found, texture.Pixels().data())
                : (std::copy(found->owned.begin(), found->owned.end(), texture.Pixels().begin()),
                   true);
        if (loaded) {
            ++m_hits;
            // Does not set m_dirty: the new age reaches the file only if something else causes a
            // Save to write.
            found->lastUse = ++m_clock;
            return texture;
        }
        Damaged();
    }
    // found is not used from here on, as Keep may replace the entry it points to.
    engine::Texture2D texture = make();
    Entry entry;
    entry.kind = Kind::Pixels;
    // The size is the made picture's own, not the one asked for. A maker that returns another size
    // has its picture stored, but the next call finds a mismatch and makes it again.
    entry.width = static_cast<std::uint32_t>(texture.Width());
    entry.height = static_cast<std::uint32_t>(texture.Height());
    entry.owned.assign(texture.Pixels().begin(), texture.Pixels().end());
    Keep(name, std::move(entry));
    return texture;
}

std::vector<float> AssetCache::Samples(std::string_view name, std::uint32_t sampleCount,
                                       const SampleMaker& make) {
    Entry* found = Find(name, Kind::Samples);
    if (found != nullptr && found->width != sampleCount) {
        Damaged();
        found = nullptr;
    }
    if (found != nullptr) {
        std::vector<float> samples(found->width);
        auto* out = reinterpret_cast<std::uint8_t*>(samples.data());  // NOLINT(*-reinterpret-cast)
        bool loaded = true;
        // A clip of no samples has an empty owned even when made in this run. It skips Load, which
        // would fail when no file is open.
        if (!found->owned.empty()) {
            std::memcpy(out, found->owned.data(), found->owned.size());
        } else if (!samples.empty()) {
            loaded = Load(*found, out);
        }
        // Whatever a file holds, the audio device is given only numbers.
        loaded = loaded && std::all_of(samples.begin(), samples.end(),
                                       [](float sample) { return std::isfinite(sample); });
        if (loaded) {
            ++m_hits;
            found->lastUse = ++m_clock;
            return samples;
        }
        Damaged();
    }
    std::vector<float> samples = make();
    Entry entry;
    entry.kind = Kind::Samples;
    // Capped so that a huge count does not wrap to a small one. The capped value is above
    // kMaxSamples, so Keep turns the clip away.
    entry.width = static_cast<std::uint32_t>(std::min<std::size_t>(samples.size(), UINT32_MAX));
    entry.height = 1;
    const auto* first =
        reinterpret_cast<const std::uint8_t*>(samples.data());  // NOLINT(*-reinterpret-cast)
    entry.owned.assign(first, first + samples.size() * sizeof(float));
    Keep(name, std::move(entry));
    return samples;
}

// The result points into m_entries, so the map must not change while it is in use.
std::vector<std::pair<const std::string*, AssetCache::Entry*>> AssetCache::Kept() {
    std::vector<std::pair<const std::string*, Entry*>> kept;
    for (auto& [name, entry] : m_entries) {
        kept.emplace_back(&name, &entry);
    }
    std::sort(kept.begin(), kept.end(),
              [](const auto& a, const auto& b) { return a.second->lastUse > b.second->lastUse; });
    // Strictly by age: once one does not fit, it and every older one go.
    std::uint64_t total = 0;
    std::size_t fitting = 0;
    // total stays within m_maxBytes, so the subtraction cannot wrap. With a bound of 100 and sizes
    // 60, 50 and 10 from youngest to oldest, only the 60 is kept, although the 10 would still fit.
    while (fitting < kept.size() && kept[fitting].second->size <= m_maxBytes - total &&
           fitting < kMaxEntries) {
        total += kept[fitting].second->size;
        ++fitting;
    }
    kept.resize(fitting);
    return kept;
}

// Goes through kept twice in the same order, for the index and then the payload, so each offset is
// the sum of the sizes before it. Sizes 300, 100 and 50 get offsets 0, 300 and 400 and ranks 3, 2
// and 1. The checksums of owned entries must be set beforehand, which Save does.
std::uint64_t AssetCache::WriteFile(const std::vector<std::pair<const std::string*, Entry*>>& kept,
                                    const engine::AtomicFile::Sink& sink) const {
    Writer index;
    std::uint64_t offset = 0;
    std::uint32_t rank = static_cast<std::uint32_t>(kept.size());
    for (const auto& [name, entry] : kept) {
        index.Put(static_cast<std::uint32_t>(name->size()));
        index.Put(static_cast<std::uint32_t>(entry->kind));
        index.Put(entry->width);
        index.Put(entry->height);
        index.Put(offset);
        index.Put(entry->size);
        index.Put(entry->checksum);
        index.Put(rank--);
        index.Put(std::string_view(*name));
        offset += entry->size;
    }
    const std::vector<std::byte>& indexBytes = index.Bytes();
    // Built after the index, since it holds the index's length and checksum, but sent first.
    Writer header;
    header.Put(kMagic);
    header.Put(kVersion);
    header.Put(static_cast<std::uint32_t>(kept.size()));
    header.Put(static_cast<std::uint64_t>(indexBytes.size()));
    header.Put(offset);
    header.Put(KeyField(m_codeKey));
    header.Put(Checksum(reinterpret_cast<const std::uint8_t*>(  // NOLINT(*-reinterpret-cast)
                            indexBytes.data()),
                        indexBytes.size()));
    header.Put(std::uint32_t{0});
    sink(header.Bytes());
    sink(indexBytes);
    // An entry of the old file goes across in pieces, so that a Save never holds the whole
    // cache in memory; what can no longer be read becomes zeros, which fail the checksum.
    constexpr std::uint64_t kPiece = std::uint64_t{1} << 18U;
    std::vector<std::uint8_t> piece;
    offset = 0;
    for (const auto& [name, entry] : kept) {
        if (!entry->owned.empty()) {
            sink(std::as_bytes(std::span<const std::uint8_t>(entry->owned)));
        } else {
            // An entry of 600000 bytes goes out as 262144, 262144 and 75712.
            for (std::uint64_t done = 0; done < entry->size; done += kPiece) {
                const std::uint64_t size = std::min(kPiece, entry->size - done);
                piece.assign(size, 0);
                if (m_fd >= 0) {
                    // The result is not needed: the piece is sent at its full length either way,
                    // so the entries after it stay at their promised offsets.
                    ReadAt(m_fd, piece.data(), size, m_payloadAt + entry->offset + done);
                }
                sink(std::as_bytes(std::span<const std::uint8_t>(piece)));
            }
        }
    }
    return kHeaderBytes + indexBytes.size();
}

void AssetCache::Save() {
    if (!m_dirty || m_folder.empty()) {
        return;
    }
    m_dirty = false;
    const auto kept = Kept();
    // Made entries get their checksum here, as WriteFile puts it in the index before it sends any
    // payload.
    for (const auto& [name, entry] : kept) {
        if (!entry->owned.empty()) {
            entry->checksum = Checksum(entry->owned.data(), entry->owned.size());
        }
    }
    std::uint64_t payloadAt = 0;
    try {
        std::filesystem::create_directories(m_folder);
        engine::AtomicFile::Write(File(),
                                  [this, &kept, &payloadAt](const engine::AtomicFile::Sink& sink) {
                                      payloadAt = WriteFile(kept, sink);
                                  });
    } catch (const std::exception&) {
        Disable();
        return;
    }
    // Until the new file is open the old one serves, at the old offsets.
    const int written = engine::RegularFile::Open(File(), kMaxFileBytes);
    // The entries are left as they were, with made ones still in memory and read ones in the old
    // file.
    if (written < 0) {
        return;
    }
    // The old descriptor had to stay open until now, because WriteFile copies from it. From here
    // descriptor, payload start and offsets must change together, or Load would read the wrong
    // bytes.
    Close();
    m_fd = written;
    m_payloadAt = payloadAt;
    std::map<std::string, Entry, std::less<>> entries;
    std::uint64_t offset = 0;
    std::uint64_t rank = kept.size();
    // Walks kept as WriteFile did, to arrive at the same offsets and ranks without reading the
    // index back. Entries that were not kept drop out of the map and are made again when asked
    // for.
    for (const auto& [name, entry] : kept) {
        Entry& moved = entries.emplace(*name, std::move(*entry)).first->second;
        // Their bytes are read from the new file from now on.
        moved.owned = {};
        moved.offset = offset;
        moved.lastUse = rank--;
        offset += moved.size;
    }
    // Frees the map that kept points into; kept must not be used after this.
    m_entries = std::move(entries);
    // Equals the highest rank just given out, so the next use is younger than every entry.
    m_clock = m_entries.size();
    m_keptBytes = 0;
    Prune();
}

void AssetCache::Disable() {
    engine::Log::Info("Asset cache: the cache folder cannot be written; running without a cache");
    m_folder.clear();
}

void AssetCache::Prune() const {
    const std::string prefix = m_family + "-";
    const std::string ours = File().filename().string();
    const auto staleBefore = std::filesystem::file_time_type::clock::now() - kPruneAge;
    std::error_code error;
    // A folder that cannot be listed gives an empty loop, and failures on single files are passed
    // over, since pruning is only housekeeping.
    for (const auto& item : std::filesystem::directory_iterator(m_folder, error)) {
        const std::string name = item.path().filename().string();
        // For family "art", "art-old.cache" leaves "old" as the key to check, while "art-.cache"
        // leaves nothing and is spared. The prefix ends in '-' and the suffix starts with '.', so
        // they cannot overlap and the length cannot wrap. The age is the time of last writing,
        // which Read renews on each successful start.
        if (name != ours && name.starts_with(prefix) && name.ends_with(kSuffix) &&
            IsPlainName(
                name.substr(prefix.size(), name.size() - prefix.size() - std::strlen(kSuffix))) &&
            item.is_regular_file(error) && item.last_write_time(error) < staleBefore) {
            std::filesystem::remove(item.path(), error);
        }
    }
}
