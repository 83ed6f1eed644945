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
constexpr std::uint64_t kMaxIndexBytes =
    AssetCache::kMaxEntries * (kIndexEntryBytes + AssetCache::kMaxNameLength);
constexpr const char* kSuffix = ".cache";

bool IsPlainName(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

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
        if (m_bytes.size() - m_at < sizeof(T)) {
            return false;
        }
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
    void Put(std::string_view text) {
        const auto* first =
            reinterpret_cast<const std::byte*>(text.data());  // NOLINT(*-reinterpret-cast)
        m_bytes.insert(m_bytes.end(), first, first + text.size());
    }
    std::vector<std::byte>& Bytes() { return m_bytes; }

  private:
    std::vector<std::byte> m_bytes;
};

std::array<char, kKeyBytes> KeyField(const std::string& codeKey) {
    std::array<char, kKeyBytes> field{};
    std::copy_n(codeKey.begin(), std::min(codeKey.size(), kKeyBytes), field.begin());
    return field;
}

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
        const ssize_t got = ::pread(fd, out, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) {
            continue;
        }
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
    if (askedWidth == 0 && askedHeight == 0) {
        return width <= AssetCache::kMaxOwnSide && height <= AssetCache::kMaxOwnSide;
    }
    return width == askedWidth && height == askedHeight;
}

}  // namespace

AssetCache::AssetCache(std::filesystem::path folder, std::string family, std::string codeKey)
    : m_folder(std::move(folder)), m_family(std::move(family)), m_codeKey(std::move(codeKey)) {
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
    if (::fstat(m_fd, &info) != 0 || info.st_size == 0) {
        Close();
        return;
    }
    if (!ReadAt(m_fd, header.data(), header.size(), 0) ||
        !ParseIndex(header, static_cast<std::uint64_t>(info.st_size))) {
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
    if (magic != kMagic || version != kVersion || key != KeyField(m_codeKey) ||
        count > kMaxEntries || indexBytes > kMaxIndexBytes || payloadBytes > kMaxKeptBytes ||
        fileBytes != kHeaderBytes + indexBytes + payloadBytes) {
        return false;
    }
    std::vector<std::uint8_t> index(indexBytes);
    if (!ReadAt(m_fd, index.data(), indexBytes, kHeaderBytes) ||
        Checksum(index.data(), index.size()) != checksum) {
        return false;
    }
    m_payloadAt = kHeaderBytes + indexBytes;
    Reader entries(index);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> spans;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t nameLength = 0;
        std::uint32_t kind = 0;
        std::uint32_t spare = 0;
        Entry entry;
        std::string name;
        if (!entries.Take(nameLength) || !entries.Take(kind) || !entries.Take(entry.width) ||
            !entries.Take(entry.height) || !entries.Take(entry.offset) ||
            !entries.Take(entry.size) || !entries.Take(entry.checksum) || !entries.Take(spare) ||
            nameLength > kMaxNameLength || !entries.Take(name, nameLength) ||
            !SizesFit(kind, entry.width, entry.height, entry.size) || entry.offset > payloadBytes ||
            entry.size > payloadBytes - entry.offset || m_entries.contains(name)) {
            return false;
        }
        entry.kind = static_cast<Kind>(kind);
        spans.emplace_back(entry.offset, entry.size);
        m_entries.emplace(std::move(name), std::move(entry));
    }
    return entries.At() == index.size() && Disjoint(std::move(spans));
}

void AssetCache::Refuse(const std::string& problem) {
    engine::Log::Warning("Asset cache: " + File().string() + " " + problem +
                         "; running without a cache");
    m_folder.clear();
}

void AssetCache::Damaged() {
    m_dirty = true;
    if (!m_reportedDamage) {
        m_reportedDamage = true;
        engine::Log::Info(
            "Asset cache: a damaged or foreign cache file was ignored and is made anew");
    }
}

bool AssetCache::Load(const Entry& entry, std::uint8_t* out) const {
    return m_fd >= 0 && ReadAt(m_fd, out, entry.size, m_payloadAt + entry.offset) &&
           Checksum(out, entry.size) == entry.checksum;
}

AssetCache::Entry* AssetCache::Find(std::string_view name, Kind kind) {
    const auto found = m_entries.find(name);
    if (found == m_entries.end() || found->second.kind != kind) {
        return nullptr;
    }
    return &found->second;
}

void AssetCache::Keep(std::string_view name, Entry entry) {
    if (m_folder.empty() || name.size() > kMaxNameLength ||
        !SizesFit(static_cast<std::uint32_t>(entry.kind), entry.width, entry.height,
                  entry.owned.size()) ||
        entry.owned.size() > kMaxKeptBytes - m_keptBytes) {
        return;
    }
    entry.size = entry.owned.size();
    m_keptBytes += entry.size;
    entry.used = true;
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
        const bool loaded =
            found->owned.empty()
                ? Load(*found, texture.Pixels().data())
                : (std::copy(found->owned.begin(), found->owned.end(), texture.Pixels().begin()),
                   true);
        if (loaded) {
            ++m_hits;
            found->used = true;
            return texture;
        }
        Damaged();
    }
    engine::Texture2D texture = make();
    Entry entry;
    entry.kind = Kind::Pixels;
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
            found->used = true;
            return samples;
        }
        Damaged();
    }
    std::vector<float> samples = make();
    Entry entry;
    entry.kind = Kind::Samples;
    entry.width = static_cast<std::uint32_t>(std::min<std::size_t>(samples.size(), UINT32_MAX));
    entry.height = 1;
    const auto* first =
        reinterpret_cast<const std::uint8_t*>(samples.data());  // NOLINT(*-reinterpret-cast)
    entry.owned.assign(first, first + samples.size() * sizeof(float));
    Keep(name, std::move(entry));
    return samples;
}

std::vector<std::byte> AssetCache::Serialize() {
    // Entries still in the old file are copied from it; one that no longer reads back, or was
    // not asked for in this run, is left out (and made again when next asked for).
    std::uint64_t total = 0;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        Entry& entry = it->second;
        if (entry.used && entry.size > kMaxKeptBytes - total) {
            entry.used = false;
        }
        if (entry.owned.empty() && entry.size > 0 && entry.used) {
            entry.owned.resize(entry.size);
            if (!Load(entry, entry.owned.data())) {
                entry.owned.clear();
                entry.used = false;
            }
        }
        total += entry.used ? entry.size : 0;
        it = entry.used ? std::next(it) : m_entries.erase(it);
    }
    Writer index;
    std::uint64_t offset = 0;
    for (auto& [name, entry] : m_entries) {
        entry.offset = offset;
        entry.size = entry.owned.size();
        entry.checksum = Checksum(entry.owned.data(), entry.owned.size());
        index.Put(static_cast<std::uint32_t>(name.size()));
        index.Put(static_cast<std::uint32_t>(entry.kind));
        index.Put(entry.width);
        index.Put(entry.height);
        index.Put(entry.offset);
        index.Put(entry.size);
        index.Put(entry.checksum);
        index.Put(std::uint32_t{0});
        index.Put(std::string_view(name));
        offset += entry.size;
    }
    const std::vector<std::byte>& indexBytes = index.Bytes();
    Writer file;
    file.Put(kMagic);
    file.Put(kVersion);
    file.Put(static_cast<std::uint32_t>(m_entries.size()));
    file.Put(static_cast<std::uint64_t>(indexBytes.size()));
    file.Put(offset);
    file.Put(KeyField(m_codeKey));
    file.Put(Checksum(reinterpret_cast<const std::uint8_t*>(  // NOLINT(*-reinterpret-cast)
                          indexBytes.data()),
                      indexBytes.size()));
    file.Put(std::uint32_t{0});
    file.Bytes().reserve(kHeaderBytes + indexBytes.size() + offset);
    file.Bytes().insert(file.Bytes().end(), indexBytes.begin(), indexBytes.end());
    for (const auto& [name, entry] : m_entries) {
        file.Put(std::span<const std::uint8_t>(entry.owned));
    }
    m_payloadAt = kHeaderBytes + indexBytes.size();
    return std::move(file.Bytes());
}

void AssetCache::Save() {
    if (!m_dirty || m_folder.empty()) {
        return;
    }
    m_dirty = false;
    try {
        std::filesystem::create_directories(m_folder);
        engine::AtomicFile::Write(File(), Serialize());
    } catch (const std::exception&) {
        Disable();
        return;
    }
    // Entries are read from the new file from now on, so their bytes need not stay in memory;
    // when it cannot be opened they do.
    Close();
    m_fd = engine::RegularFile::Open(File(), kMaxFileBytes);
    if (m_fd >= 0) {
        for (auto& [name, entry] : m_entries) {
            entry.owned = {};
        }
        m_keptBytes = 0;
    }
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
    for (const auto& item : std::filesystem::directory_iterator(m_folder, error)) {
        const std::string name = item.path().filename().string();
        if (name != ours && name.starts_with(prefix) && name.ends_with(kSuffix) &&
            IsPlainName(
                name.substr(prefix.size(), name.size() - prefix.size() - std::strlen(kSuffix))) &&
            item.is_regular_file(error) && item.last_write_time(error) < staleBefore) {
            std::filesystem::remove(item.path(), error);
        }
    }
}
